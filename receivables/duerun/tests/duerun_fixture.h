// Fixture of the DUERUN tests: the receivables screen fixture with company "01"
// set up with its demo data (without its automatic transaction and its accounts
// with a history), plus customer "C100" (balance 0, terms 1, tax code "T51": 5 %
// state, 1 % county), and the processing function of the test opened as DUERUN
// opens it.
#pragma once

#include "receivables/duerun/close_period.h"
#include "receivables/duerun/duerun.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/tests/ar_screen_fixture.h"
#include <memory>

#include "runtime/core/dates.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/tests/partner_process.h"
#include "runtime/reports/report_output.h"

namespace suite::testing_ar {

class DuerunTest : public ArScreenTest {
 protected:
  void SetUp() override {
    ArScreenTest::SetUp();
    CreateCompany();
    ASSERT_EQ(CreateReceivablesCompanyFiles("", "01", true), 0);
    OpenInSlots({Name("CUST"), Name("TAX"), Name("DIST"), Name("AUTO"), Name("TRAN")});
    // The tests bring their own automatic transactions and accounts with a
    // history: the demo's go.
    Shared().FileSlot = 4;
    ASSERT_TRUE(SeekExactKey(4, 1, AutoTransactionKey("ALDER1", "01")));
    DeleteKey();
    ASSERT_EQ(Shared().FileStatus, 0);
    for (const char* id : {"ELMWOD", "FERNHL", "GRANGE"}) {
      ASSERT_EQ(DeleteCustomerTransactions(5, id), 0);
      ASSERT_TRUE(ReadRecordByExactKey(1, 1, CustomerKey(id)));
      const CustomerRecord demo = CustomerLayout().Unpack(Shared().Files.RecordBuffer[1]);
      const int32_t at = Shared().Files.RecordPosition[1];
      ASSERT_EQ(DeleteEntryAt(1, 3, CustomerNameKey(demo), at), 0);
      ASSERT_EQ(DeleteEntryAt(1, 2, CustomerClassKey(demo), at), 0);
      ASSERT_EQ(DeleteEntryAt(1, 1, CustomerKey(id), at), 0);
    }
    CustomerRecord c = NewCustomerRecord("C100", "T51");
    c.name = "Bayside Marine Supply";
    c.salesperson = "JONES";
    c.creditLimit = 5000;
    ASSERT_EQ(Add(1, CustomerLayout().Pack(c), {CustomerKey(c.id), CustomerClassKey(c), CustomerNameKey(c)}), 0);
    SalesTaxRecord tax = NewSalesTaxRecord("T51");
    tax.parts[kStateTax].percent = 5;
    tax.parts[kCountyTax].percent = 1;
    ASSERT_EQ(Add(2, SalesTaxLayout().Pack(tax), {SalesTaxKey("T51")}), 0);
    CloseAllFiles();
    SharedReport() = ReportOutput{};
  }

  static std::string Name(const char* base) { return ArDataFileName("", "01", base, "01").value(); }

  // The function's files opened as the dispatch loop opens them.
  void Open(int selection) {
    RunningFunction(2, selection);
    ProgramShared().WorkingDate = "03/15/24";
    Keys("");
    OpenDuerunFiles();
    ASSERT_EQ(Shared().FileStatus, 0);
  }

  // The table again after the function's end (the module menu closes it).
  void Reopen() {
    Keys("");
    OpenDuerunFiles();
    ASSERT_EQ(Shared().FileStatus, 0);
  }

  template <class R>
  static std::vector<R> ReadAll(int16_t slot, const RecordLayout<R>& layout, const std::string& from = " ") {
    auto& s = Shared();
    std::vector<R> out;
    s.FileSlot = slot;
    s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
    s.Files.KeyValue[static_cast<size_t>(slot)] = from;
    s.RecordOperation = kSeekEqualOrGreater;
    while (true) {
      SeekKey();
      if (s.FileStatus != 0 && s.FileStatus != 101 && s.FileStatus != 105) break;
      ReadRecord();
      out.push_back(layout.Unpack(s.Files.RecordBuffer[static_cast<size_t>(slot)]));
      s.RecordOperation = kSeekNext;
    }
    return out;
  }

  static CustomerRecord Customer(const std::string& id) {
    for (const auto& c : ReadAll(ArShared().CustomerFileSlot, CustomerLayout()))
      if (c.id == PadText(id, 6)) return c;
    return {};
  }
  // Writes `c` over the customer of its ID in the open table.
  static void RewriteCustomer(const CustomerRecord& c) {
    ASSERT_TRUE(ReadRecordByExactKey(ArShared().CustomerFileSlot, 1, CustomerKey(c.id)));
    Shared().FileSlot = ArShared().CustomerFileSlot;
    PackRecord(CustomerLayout(), c);
    RewriteRecord();
    ASSERT_EQ(Shared().FileStatus, 0);
  }

  // Another terminal that opens the customer file and locks customer `id`; it
  // must start while this one has no file open. Run(0) answers -1 once it holds it.
  static std::unique_ptr<suite::testing::PartnerProcess> HoldCustomerElsewhere(const std::string& id) {
    return std::make_unique<suite::testing::PartnerProcess>(std::vector<suite::testing::PartnerProcess::Action>{[id] {
      auto& s = Shared();
      s.Files.FileName[1] = Name("CUST");
      s.Files.FileMode[1] = kModeShared;
      ClearSlotNamesFrom(2);
      int16_t failed = 0, status = 0;
      OpenSlotFiles(failed, status);
      if (!SeekExactKey(1, 1, CustomerKey(id))) return int16_t{-2};
      int16_t granted = 0;
      LockRecord(1, granted);
      return static_cast<int16_t>(status == 0 ? granted : status);
    }});
  }

  static ArOptionsRecord Options() { return ReadAll(ArShared().ArOptionsFileSlot, ArOptionsLayout()).at(0); }

  // Invoice 000500 of C100: a sale of 100.00 on file, for the types that must name
  // an existing invoice.
  static void AddSaleOnFile() {
    TransactionRecord sale = NewTransactionRecord("C100", "000500", "SA", "01");
    sale.productCode = '1';
    sale.date = ParseDate("03/01/24").dayNumber;
    sale.dueDate = sale.discountDate = sale.date;
    sale.amount = 100;
    ASSERT_EQ(AddTransaction(ArShared().TransactionFileSlot, sale), 0);
  }

  // C100's transactions of one type.
  static size_t TransactionsOf(const std::string& type) {
    size_t count = 0;
    for (const auto& t : ReadAll(ArShared().TransactionFileSlot, TransactionLayout(), "C100"))
      if (t.transactionType == type) ++count;
    return count;
  }
};

}  // namespace suite::testing_ar
