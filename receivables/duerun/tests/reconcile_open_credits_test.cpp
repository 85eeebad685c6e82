// Reconcile Open Credits driven by keys over customer C100 with two credit
// invoices and three open ones: all customers automatically, a selected
// customer reviewed with the credit applied to one invoice or in invoice order,
// a debit pool left alone, a customer passed over while another program keeps
// the transaction file busy, and a balance-forward customer refused. The balance,
// the G/L file and the sum of the transactions never change.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "receivables/duerun/tests/duerun_fixture.h"
#include "receivables/lib/ar_ledger.h"
#include "runtime/core/money.h"

namespace suite::testing_ar {
namespace {

class ReconcileTest : public DuerunTest {
 protected:
  void AddEntry(const char* invoice, const char* type, double amount) {
    TransactionRecord t = NewTransactionRecord("C100", invoice, type, "01");
    t.productCode = '1';
    t.date = ParseDate("03/01/24").dayNumber;
    t.amount = amount;
    ASSERT_EQ(AddTransaction(ArShared().TransactionFileSlot, t), 0);
  }
  // 000501-000503 owe 100, 200, 300; 000504 holds a credit of 70, 000505 one of 80.
  void TwoCreditsThreeOpen() {
    AddEntry("000501", "SA", 100);
    AddEntry("000502", "SA", 200);
    AddEntry("000503", "SA", 300);
    AddEntry("000504", "SA", 50);
    AddEntry("000504", "CR", -120);
    AddEntry("000505", "RE", -80);
    CustomerRecord c = Customer("C100");
    c.balance = 450;
    RewriteCustomer(c);
  }
  static std::vector<LedgerInvoice> Ledger() {
    int16_t status = -1;
    auto ledger = ReadCustomerLedger(ArShared().TransactionFileSlot, "C100", status);
    EXPECT_EQ(status, 0);
    return ledger;
  }
  static double Balance(const std::vector<LedgerInvoice>& ledger, const char* invoice) {
    const LedgerInvoice* found = FindLedgerInvoice(ledger, invoice);
    return found ? found->balance : 0;
  }
  // Nothing outside the customer's invoices moved.
  static void ExpectTotalsKept() {
    const auto ledger = Ledger();
    EXPECT_DOUBLE_EQ(LedgerTotal(ledger), 450);
    EXPECT_DOUBLE_EQ(Customer("C100").balance, 450);
    EXPECT_TRUE(ReadAll(ArShared().TempGLFileSlot, TempGLTransactionLayout()).empty());
    for (const auto& invoice : ledger) {
      if (invoice.number == "0     ") continue;
      EXPECT_GE(invoice.balance, 0) << invoice.number;
    }
  }
};

TEST_F(ReconcileTest, AllCustomersAutomaticallyMoveTheCreditsAndApplyThemInOrder) {
  Open(4);
  TwoCreditsThreeOpen();
  Keys("NAA");
  EXPECT_THROW(ReconcileOpenCredits(), KeyScriptExhausted);
  const std::string shown = Snapshots();
  Reopen();
  const auto ledger = Ledger();
  EXPECT_DOUBLE_EQ(Balance(ledger, "000501"), 0) << shown;
  EXPECT_DOUBLE_EQ(Balance(ledger, "000502"), 150);
  EXPECT_DOUBLE_EQ(Balance(ledger, "000503"), 300);
  EXPECT_DOUBLE_EQ(Balance(ledger, "000504"), 0);
  EXPECT_DOUBLE_EQ(Balance(ledger, "000505"), 0);
  EXPECT_DOUBLE_EQ(Balance(ledger, "0     "), 0);
  // The pool holds one OC of -150 (both moves) and the two applications' ODs.
  const LedgerInvoice* pool = FindLedgerInvoice(ledger, "0     ");
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->entries.size(), 3u);
  ExpectTotalsKept();
}

TEST_F(ReconcileTest, AReviewAppliesTheCreditToTheInvoiceChosen) {
  Open(4);
  TwoCreditsThreeOpen();
  // Selected, Review; C100; S: invoice 000502, apply; then no credit is left:
  // the message, and F10 at the next customer.
  auto& keys = Keys("Y{Enter}SRC100{Enter}S000502{Enter}Y{Enter}{F10}{Enter}");
  EXPECT_THROW(ReconcileOpenCredits(), KeyScriptExhausted);
  const std::string shown = Snapshots();
  EXPECT_TRUE(keys.Showed("Open Credits...:")) << shown;
  EXPECT_TRUE(keys.Showed("Customer C100 has no open credit to apply.")) << shown;
  Reopen();
  const auto ledger = Ledger();
  EXPECT_DOUBLE_EQ(Balance(ledger, "000501"), 100);
  EXPECT_DOUBLE_EQ(Balance(ledger, "000502"), 50) << "150 of the pool";
  EXPECT_DOUBLE_EQ(Balance(ledger, "0     "), 0);
  ExpectTotalsKept();
  const auto& lines = SharedReport().ScreenLines;
  bool printed = false;
  for (const auto& line : lines)
    if (line.find("C100       Bayside Marine Supply") == 0 && line.find("000502") != std::string::npos &&
        line.find("150.00") != std::string::npos)
      printed = true;
  EXPECT_TRUE(printed) << "the application on the control report";
}

TEST_F(ReconcileTest, AReviewInInvoiceOrderAppliesAsTheAutomaticModeDoes) {
  Open(4);
  TwoCreditsThreeOpen();
  Keys("NSRC100{Enter}I{F10}");
  EXPECT_THROW(ReconcileOpenCredits(), KeyScriptExhausted);
  Reopen();
  const auto ledger = Ledger();
  EXPECT_DOUBLE_EQ(Balance(ledger, "000501"), 0) << Snapshots();
  EXPECT_DOUBLE_EQ(Balance(ledger, "000502"), 150);
  ExpectTotalsKept();
}

TEST_F(ReconcileTest, ADebitPoolIsLeftAloneAndReported) {
  Open(4);
  TwoCreditsThreeOpen();
  // The pool holds a debit of 225; the credits of 000504 and 000505 (150) join
  // it and leave a debit of 75.
  AddEntry("0     ", "AD", 225);
  auto& keys = Keys("NAA{Enter}");
  EXPECT_THROW(ReconcileOpenCredits(), KeyScriptExhausted);
  EXPECT_TRUE(keys.Showed("Customer C100 has a debit of 75.00 on invoice 0")) << Snapshots();
  Reopen();
  const auto ledger = Ledger();
  EXPECT_DOUBLE_EQ(Balance(ledger, "0     "), 75) << "the moves were made, nothing applied";
  EXPECT_DOUBLE_EQ(Balance(ledger, "000501"), 100);
  EXPECT_DOUBLE_EQ(LedgerTotal(ledger), 675);
}

TEST_F(ReconcileTest, AFileKeptBusyElsewherePassesTheCustomerOverInTheAutomaticMode) {
  Open(4);
  TwoCreditsThreeOpen();
  CloseAllFiles();
  // Another program holds the transaction file's write lock for the whole run
  // (it is started while this one has no file open, and takes the lock after the
  // table is open).
  const std::string transactions = Name("TRAN");
  sqlite3* held = nullptr;
  suite::testing::PartnerProcess other({[&]() -> int16_t {
                                          if (sqlite3_open(transactions.c_str(), &held) != SQLITE_OK) return 1;
                                          return static_cast<int16_t>(
                                              sqlite3_exec(held, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
                                        },
                                        [&]() -> int16_t {
                                          sqlite3_exec(held, "COMMIT", nullptr, nullptr, nullptr);
                                          return static_cast<int16_t>(sqlite3_close(held));
                                        }});
  Reopen();
  ASSERT_EQ(other.Run(0), SQLITE_OK);
  // Selected, automatic: C100, then F10 and the note of the customer passed over.
  auto& keys = Keys("NSAC100{Enter}{F10}{Enter}");
  EXPECT_THROW(ReconcileOpenCredits(), KeyScriptExhausted);
  other.Run(1);
  EXPECT_TRUE(keys.Showed("Customer C100: a file is in use by another program; the customer")) << Snapshots();
  Reopen();
  const auto ledger = Ledger();
  EXPECT_DOUBLE_EQ(Balance(ledger, "000504"), -70) << "nothing was moved";
  EXPECT_FALSE(FindLedgerInvoice(ledger, "0     "));
  EXPECT_DOUBLE_EQ(LedgerTotal(ledger), 450);
}

TEST_F(ReconcileTest, ABalanceForwardCustomerIsNotReconciled) {
  Open(4);
  CustomerRecord b = NewCustomerRecord("B200", "T51");
  b.name = "Quayside Chandlery";
  b.accountType = 'B';
  ASSERT_EQ(Add(ArShared().CustomerFileSlot, CustomerLayout().Pack(b), {CustomerKey(b.id), CustomerClassKey(b), CustomerNameKey(b)}), 0);
  auto& keys = Keys("NSRB200{Enter}{Enter}{F10}");
  EXPECT_THROW(ReconcileOpenCredits(), KeyScriptExhausted);
  EXPECT_TRUE(keys.Showed("Customer B200 is a balance forward account.")) << Snapshots();
}

}  // namespace
}  // namespace suite::testing_ar
