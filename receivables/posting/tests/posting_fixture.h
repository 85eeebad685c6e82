// Fixture of the posting tests: a company "01" with a customer file, sales-tax
// file, transaction file and temporary G/L file of period "01" open in slots
// 1-4 of the receivables file table, distribution accounts for sales, payments
// and the three taxes, and a helper that reads a file back.
#pragma once

#include <vector>

#include "receivables/lib/tests/ar_fixture.h"
#include "receivables/posting/posting.h"

namespace suite::testing_ar {

// The order of names_ and the slot numbers go together: names_[0] is slot 1 and so on up to slot
// 4. The helpers and tests give slots as plain numbers, so moving a file means changing them too.
class PostingTest : public ArFileTest {
 protected:
  void SetUp() override {
    ArFileTest::SetUp();
    names_ = {CreateArFile(ArFile::Customer), CreateArFile(ArFile::SalesTax), CreateArFile(ArFile::Transaction),
              CreateArFile(ArFile::TempGL)};
    OpenInSlots(names_);
    auto& ar = ArShared();
    ar.CustomerFileSlot = 1;
    ar.TaxFileSlot = 2;
    ar.TransactionFileSlot = 3;
    ar.TempGLFileSlot = 4;
    // Row k holds the credit and debit account of tax part k, while the shared arrays start at 1:
    // row 1, county tax, goes to index 2.
    const char* accounts[3][2] = {{"2100  ", "1200  "}, {"2110  ", "1200  "}, {"2120  ", "1200  "}};
    for (size_t k = 0; k < 3; ++k) {
      ar.TaxCreditAccount[k + 1] = accounts[k][0];
      ar.TaxDebitAccount[k + 1] = accounts[k][1];
    }
  }

  // City tax keeps the percent of a new record; a test that needs one sets it on the result.
  static SalesTaxRecord StateAndCounty(double statePercent, double countyPercent) {
    SalesTaxRecord tax = NewSalesTaxRecord("001");
    tax.parts[kStateTax].percent = static_cast<float>(statePercent);
    tax.parts[kCountyTax].percent = static_cast<float>(countyPercent);
    return tax;
  }

  // A failed ASSERT here returns from the helper only, so the calling test goes on without the
  // record.
  static void AddCustomer(const std::string& id, double balance, const std::string& taxCode = "001") {
    CustomerRecord c = NewCustomerRecord(id, taxCode);
    c.name = "Bayside Marine Supply";
    c.balance = balance;
    c.salesperson = "JONES";
    ASSERT_EQ(Add(1, CustomerLayout().Pack(c), {CustomerKey(id), CustomerClassKey(c), CustomerNameKey(c)}), 0);
  }
  static void AddTax(const SalesTaxRecord& tax) {
    ASSERT_EQ(Add(2, SalesTaxLayout().Pack(tax), {SalesTaxKey(tax.code)}), 0);
  }

  // Credit comes before debit: "4000  ", "1200  " on a sale of 100 gives 1200 +100 and 4000 -100.
  static DistributionRecord Distribution(const std::string& type, const std::string& credit,
                                         const std::string& debit) {
    DistributionRecord d;
    d.transactionType = type;
    d.productCode = '1';
    d.description = "Distribution";
    d.creditAccount = credit;
    d.debitAccount = debit;
    return d;
  }

  static PostingEntry Entry(const std::string& type, double net, const std::string& invoice = "001001") {
    PostingEntry e;
    e.transaction = NewTransactionRecord("C100", invoice, type, "01");
    e.transaction.productCode = '1';
    e.transaction.date = 27000;
    e.transaction.dueDate = 27030;
    e.transaction.discountDate = 27010;
    e.transaction.discountPercent = 2;
    e.transaction.reference = "PO 4471";
    e.netAmount = net;
    return e;
  }

  // Walks key 1 from its first record. Statuses 0 and 101 both count as found; another status ends
  // the walk, so a read error looks like a short list. It leaves the shared slot, key number and
  // operation changed.
  template <class R>
  static std::vector<R> ReadAll(int16_t slot, const RecordLayout<R>& layout) {
    auto& s = Shared();
    std::vector<R> out;
    s.FileSlot = slot;
    s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
    s.RecordOperation = kSeekFirst;
    while (true) {
      SeekKey();
      if (s.FileStatus != 0 && s.FileStatus != 101) break;
      ReadRecord();
      out.push_back(layout.Unpack(s.Files.RecordBuffer[static_cast<size_t>(slot)]));
      s.RecordOperation = kSeekNext;
    }
    return out;
  }
  // The first record by key 1; at(0) throws when the file is empty.
  static CustomerRecord Customer() { return ReadAll(1, CustomerLayout()).at(0); }
  static SalesTaxRecord Tax() { return ReadAll(2, SalesTaxLayout()).at(0); }

  std::vector<std::string> names_;
};

}  // namespace suite::testing_ar
