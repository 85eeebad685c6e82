// Fixture of the invoicing tests: the receivables screen fixture's work directory,
// in-memory terminal, parameter-string store and program directory, plus a company
// "01" with receivables, invoicing and inventory installed (every data path the work
// directory), a printer record for terminal "01", and the empty files of all three
// areas ("Use Inventory in Invoicing" on). Tests add the records they need.
#pragma once

#include <filesystem>

#include "invoicing/lib/area_records.h"
#include "inventory/lib/company_files.h"
#include "invoicing/lib/invoicing_files.h"
#include "invoicing/lib/invoicing_records.h"
#include "invoicing/lib/invoicing_setup.h"
#include "invoicing/lib/invoicing_shared.h"
#include "receivables/lib/tests/ar_screen_fixture.h"
#include "runtime/files/record_steps.h"

namespace suite::testing_si {

class InvoicingTest : public testing_ar::ArScreenTest {
 protected:
  void SetUp() override {
    ArScreenTest::SetUp();
    InvoicingShared() = InvoicingSharedBlock{};
    for (const char* file : {"inventory/messages/INERROR"})
      std::filesystem::copy_file(std::filesystem::path(SUITE_SOURCE_DIR) / file,
                                 dir_.path() / "programs" / std::filesystem::path(file).filename());
    ForgetMessageFiles();
  }

  // The company record with the flags given (receivables, invoicing, inventory,
  // payables), the printer record of terminal "01", and the three areas' files.
  // With `demo` the three areas' demo data too (the demo company's customers, items
  // and current invoices).
  void CreateCompanyFiles(char receivables = 'Y', char invoicing = 'Y', char inventory = 'Y', char payables = 'N',
                          bool demo = false) {
    CreateCompany(receivables, invoicing);
    OpenInSlots({std::string(kCompanyFileName)});
    CompanyRecord company = ReadRecord1<CompanyRecord>(CompanyRecordLayout(), CompanyRecordKey("01"));
    company.installed[1] = payables;
    company.installed[3] = invoicing;
    company.installed[4] = inventory;
    company.moduleDataPath[3] = "";
    RewriteCurrent(1, CompanyRecordLayout(), company);
    CloseAllFiles();
    ASSERT_EQ(CreateReceivablesCompanyFiles("", "01", demo), 0);
    ASSERT_EQ(CreateInventoryCompanyFiles("", "01", demo), 0);
    ASSERT_EQ(CreateInvoicingCompanyFiles("", "01", demo), 0);
    OpenInSlots({*ArOptionsFileName("", "01")});
    ArOptionsRecord options = ReadRecord1<ArOptionsRecord>(ArOptionsLayout(), "AR");
    options.useInventory = 'Y';
    RewriteCurrent(1, ArOptionsLayout(), options);
    CloseAllFiles();
  }

  // Reads the record of key 1 `key` in slot 1.
  template <class R>
  static R ReadRecord1(const RecordLayout<R>& layout, const std::string& key) {
    EXPECT_TRUE(ReadRecordByExactKey(1, 1, key)) << key;
    return layout.Unpack(Shared().Files.RecordBuffer[1]);
  }
  template <class R>
  static void RewriteCurrent(int16_t slot, const RecordLayout<R>& layout, const R& record) {
    Shared().FileSlot = slot;
    layout.Pack(record, Shared().Files.RecordBuffer[static_cast<size_t>(slot)]);
    RewriteRecord();
    ASSERT_EQ(Shared().FileStatus, 0);
  }

  static std::string ArName(const char* base) { return ArDataFileName("", "01", base, "01").value(); }
  static std::string SiName(InvoicingFile file) { return InvoicingFileName("", file, "01").value(); }
  static std::string InName(InventoryFile file) { return InventoryFileName("", "00", file, "01"); }

  std::string Snapshots() const {
    std::string all;
    int n = 0;
    for (const auto& shot : terminal_->Snapshots()) all += "---- key " + std::to_string(++n) + "\n" + shot;
    return all;
  }
};

}  // namespace suite::testing_si
