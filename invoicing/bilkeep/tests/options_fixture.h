// Fixture of the invoicing options tests: the invoicing fixture's company "01" with
// receivables, invoicing and inventory installed, the suite menu among the
// programs, BILKEEP's selection 2 running, and readers of what the options store.
#pragma once

#include "invoicing/bilkeep/bilkeep.h"
#include "invoicing/lib/invoice_layouts.h"
#include "invoicing/lib/invoicing_routines.h"
#include "invoicing/lib/tests/invoicing_fixture.h"
#include "receivables/lib/ar_files.h"
#include "runtime/program/program_start.h"

namespace suite::testing_si {

class InvoicingOptionsTest : public InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    InstallProgram("MENU.RTM");
  }
  // The company's files (flags as CreateCompanyFiles takes them) and selection 2.
  void Company(char invoicing = 'Y', char inventory = 'Y') {
    CreateCompanyFiles('Y', invoicing, inventory);
    RunningFunction(1, 2, "SI");
  }

  // Runs the options over `keys`; how it ended: "menu" waiting in the module menu
  // (the keys ran out there), "program" when it started another program, "keys"
  // when the keys ran out elsewhere.
  std::string Run(const std::string& keys) {
    Keys(keys);
    try {
      MaintainInvoicingOptions();
    } catch (const KeyScriptExhausted&) {
      return terminal_->Snapshots().empty() ? "keys"
             : terminal_->Snapshots().back().find("Invoicing Program Selections") != std::string::npos ? "menu"
                                                                                                    : "keys";
    } catch (const ProgramEnded&) {
      return "program";
    }
    return "returned";
  }

  // What the options file holds now.
  ArOptionsRecord StoredOptions() {
    CloseAllFiles();
    OpenInSlots({*ArOptionsFileName("", "01")});
    ArOptionsRecord o = ReadRecord1<ArOptionsRecord>(ArOptionsLayout(), "AR");
    CloseAllFiles();
    return o;
  }
  void StoreOptions(const std::function<void(ArOptionsRecord&)>& change) {
    CloseAllFiles();
    OpenInSlots({*ArOptionsFileName("", "01")});
    ArOptionsRecord o = ReadRecord1<ArOptionsRecord>(ArOptionsLayout(), "AR");
    change(o);
    RewriteCurrent(1, ArOptionsLayout(), o);
    CloseAllFiles();
  }
  // A record of the options file as stored ("" when it is not on file).
  std::string StoredRecord(const std::string& key) {
    CloseAllFiles();
    OpenInSlots({*ArOptionsFileName("", "01")});
    std::string bytes = ReadArRecordByKey(1, key) ? Shared().Files.RecordBuffer[1] : "";
    CloseAllFiles();
    return bytes;
  }
  InvoiceFormLayout StoredLayout(int kind) {
    const auto keys = FormLayoutKeysOf(kind);
    InvoiceFormLayout l;
    l.first = InvoiceFormFirstLayout().Unpack(StoredRecord(std::string(keys->first)));
    l.second = InvoiceFormSecondLayout().Unpack(StoredRecord(std::string(keys->second)));
    return l;
  }
  void StoreLayout(int kind, const InvoiceFormLayout& layout) {
    CloseAllFiles();
    SetInvoicingSlots({{InvoicingRole::Options, *ArOptionsFileName("", "01"), "options", kModeShared}});
    int16_t failed = 0, status = 0;
    OpenSlotFiles(failed, status);
    ASSERT_EQ(status, 0);
    InvoiceFormLayout copy = layout;
    ReadWriteInvoiceLayout(kind, copy.first, copy.second, 1);
    ASSERT_EQ(Shared().FileStatus, 0);
    SetInvoicingSlots({});
  }
  CompanyRecord StoredCompany() { return ReadCompany(); }
};

}  // namespace suite::testing_si
