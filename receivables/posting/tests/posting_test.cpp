// Posting a receivables transaction over a fixture company: the customer's
// balance and statistics, the transaction record, the balanced G/L pairs with
// their accounts, and the sales-tax totals, for each kind of type.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <sqlite3.h>

#include "receivables/posting/tests/posting_fixture.h"
#include "receivables/posting/transaction_types.h"
#include "runtime/core/dates.h"
#include "runtime/files/tests/partner_process.h"

namespace suite::testing_ar {
namespace {

// Amounts are signed, plus for a debit and minus for a credit, so a balanced set adds up to zero:
// 100 - 100 + 5 - 5 + 1 - 1. Callers compare with a small tolerance because the amounts are
// doubles.
double Sum(const std::vector<TempGLTransactionRecord>& records) {
  double sum = 0;
  for (const auto& r : records) sum += r.amount;
  return sum;
}

TEST_F(PostingTest, SaleOf100WithStateAndCountyTaxOnATaxableCustomer) {
  AddCustomer("C100", 0);
  AddTax(StateAndCounty(5, 1));
  PostingEntry sale = Entry("SA", 100);
  // The taxes are worked out by the caller and carried in the entry: 5 and 1 percent of 100 give
  // 5.00 and 1.00, and the posting adds them to the net for a gross of 106.00.
  sale.taxes = CalculateSalesTax(100, StateAndCounty(5, 1));
  const PostingOutcome outcome = PostTransaction(sale, Distribution("SA", "4000  ", "1200  "));
  ASSERT_EQ(outcome.status, 0) << PostingFailureText(outcome);

  const CustomerRecord c = Customer();
  EXPECT_DOUBLE_EQ(c.balance, 106.00);
  EXPECT_DOUBLE_EQ(c.lastDebitAmount, 106.00);
  EXPECT_DOUBLE_EQ(c.ytdDebits, 106.00);
  EXPECT_DOUBLE_EQ(c.ageingCurrent, 106.00);
  EXPECT_EQ(c.lastDebitDate, 27000);

  // Text fields come back padded to their fixed width, so "01" is compared as "01  " and "JONES"
  // with three trailing spaces. The salesperson is not in the entry; it comes from the customer
  // record.
  const auto transactions = ReadAll(3, TransactionLayout());
  ASSERT_EQ(transactions.size(), 1u);
  EXPECT_DOUBLE_EQ(transactions[0].amount, 106.00);
  EXPECT_EQ(transactions[0].status, 'O');
  EXPECT_EQ(transactions[0].period, "01  ");
  EXPECT_EQ(transactions[0].salesperson, "JONES   ");
  EXPECT_EQ(transactions[0].dueDate, 27030);
  EXPECT_FLOAT_EQ(transactions[0].discountPercent, 2);

  const auto gl = ReadAll(4, TempGLTransactionLayout());
  // City tax is zero here and gets no pair, which is why there are six records and not eight.
  ASSERT_EQ(gl.size(), 6u);  // three pairs: the sale, state tax, county tax
  EXPECT_NEAR(Sum(gl), 0, 1e-9);
  // Accounts are checked in the plan, where the order is that of the posting: the net first, then
  // each tax, with the plus record of a pair before its minus record. ReadAll returns the file in
  // key order, which need not be the same.
  const auto& plan = outcome.plan.glRecords;
  EXPECT_EQ(plan[0].account, "1200  ");
  EXPECT_DOUBLE_EQ(plan[0].amount, 100);
  EXPECT_EQ(plan[1].account, "4000  ");
  EXPECT_DOUBLE_EQ(plan[1].amount, -100);
  // The description is the reference padded to 10 characters, a dash, and a text padded to 14, 25
  // characters in all. The tax records differ from the sale's only in that last text.
  EXPECT_EQ(plan[0].description, "PO 4471   -Sale          ");
  EXPECT_EQ(plan[0].reference, "001001  ");
  EXPECT_EQ(plan[0].source, 'R');
  EXPECT_EQ(plan[2].account, "1200  ");
  EXPECT_DOUBLE_EQ(plan[2].amount, 5);
  EXPECT_EQ(plan[3].account, "2100  ");
  EXPECT_DOUBLE_EQ(plan[3].amount, -5);
  EXPECT_EQ(plan[3].description, "PO 4471   -State Tax     ");
  EXPECT_EQ(plan[5].account, "2110  ");
  EXPECT_DOUBLE_EQ(plan[5].amount, -1);

  const SalesTaxRecord tax = Tax();
  // The net counts as taxable in all three parts, even in the city part, which collects nothing.
  // Only the tax collected follows the separate tax amounts.
  for (size_t k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(tax.parts[k].taxableSales, 100) << k;
  EXPECT_DOUBLE_EQ(tax.parts[kStateTax].taxCollected, 5);
  EXPECT_DOUBLE_EQ(tax.parts[kCountyTax].taxCollected, 1);
  EXPECT_DOUBLE_EQ(tax.parts[kCityTax].taxCollected, 0);
}

// One posting on a balance of 500 and what the plan must say. The side is 'C' for the types and
// signs treated as credits and a blank for the payment and the beginning balance, though a payment
// lowers the balance as well.
struct TypeCase {
  const char* name;
  const char* type;
  double net;
  double tax;         // state tax of the entry
  double balance;     // after posting on a balance of 500
  double stored;      // transaction amount
  char side;
  const char* firstAccount;  // account of the +amount record, "" when no G/L
  bool noDates;
};

// Calls PlanPosting directly, so no record has to be on file and the plan alone is judged. For the
// return, 50 + 2.50 is 52.50, stored as -52.50, and 500 - 52.50 leaves 447.50.
TEST_F(PostingTest, EachTypeMovesTheBalanceAndTheAccountsByItsSide) {
  const TypeCase cases[] = {
      {"return of 50 with 2.50 tax credits the customer", "RE", 50, 2.5, 447.50, -52.50, 'C', "1200  ", true},
      {"misc credit of 20", "MC", 20, 0, 480.00, -20.00, 'C', "1200  ", true},
      {"beginning balance of 300", "BB", 300, 0, 800.00, 300.00, ' ', "", false},
      {"negative adjustment of 40 is a credit, accounts swap", "AD", -40, 0, 460.00, -40.00, 'C', "4000  ", true},
      {"payment of 125", "PA", 125, 0, 375.00, -125.00, ' ', "1200  ", true},
      {"negative freight of 15 loses its dates, accounts swap", "FR", -15, 0, 485.00, -15.00, 'C', "4000  ", true},
  };
  for (const auto& c : cases) {
    // Only the id and the balance are set, since the plan starts from the customer record it is
    // handed and does not read one.
    CustomerRecord customer;
    customer.id = "C100  ";
    customer.balance = 500;
    PostingEntry e = Entry(c.type, c.net);
    e.taxes[kStateTax] = c.tax;
    // The tax accounts are left empty because the checks below look at the net pair's account
    // only; the return's tax pair still has to balance.
    const PostingPlan plan = PlanPosting(customer, e, Distribution(c.type, "4000  ", "1200  "), TaxAccounts{});
    EXPECT_DOUBLE_EQ(plan.customer.balance, c.balance) << c.name;
    EXPECT_DOUBLE_EQ(plan.transaction.amount, c.stored) << c.name;
    EXPECT_EQ(plan.side, c.side) << c.name;
    // Entry gives every case a due date, so kNoDate in the plan means that the posting removed it.
    // Of these cases only the beginning balance keeps its date.
    EXPECT_EQ(plan.transaction.dueDate == kNoDate, c.noDates) << c.name;
    if (*c.firstAccount == 0) {
      EXPECT_TRUE(plan.glRecords.empty()) << c.name;
    } else {
      // This must be an ASSERT, because the lines below index the first record and would read past
      // the end of an empty plan.
      ASSERT_GE(plan.glRecords.size(), 2u) << c.name;
      EXPECT_EQ(plan.glRecords[0].account, c.firstAccount) << c.name;
      // The first record is positive even when the net is negative. The sign is expressed by
      // swapping the accounts: an adjustment of -40 gives 4000 +40 and 1200 -40. The tax is not
      // part of this amount, so the return shows 50 and not 52.50.
      EXPECT_DOUBLE_EQ(plan.glRecords[0].amount, std::fabs(c.net)) << c.name;
      EXPECT_NEAR(Sum(plan.glRecords), 0, 1e-9) << c.name;
    }
  }
}

// The sales-tax record of each type, from a record with 1000.00 taxable, 500.00
// exempt and 50.00 tax collected in every part: SA MD FR add, MC and RE subtract
// (taxable sales and the tax of each part, or exempt sales); CI CO ST add to their
// own part's tax collected; the other types leave the record alone.
TEST_F(PostingTest, EachTypeMovesTheSalesTaxTotalsWithItsSign) {
  // The last four fields are the totals expected after the posting, not the changes. For ST and CO
  // the net itself is the tax, so their stateTax is 0.
  struct Case {
    const char* name;
    const char* type;
    char status;
    double net;
    double stateTax;
    double taxable, exempt, stateCollected, countyCollected;
  };
  const Case cases[] = {
      {"sale of 100 with 5 tax", "SA", 'T', 100, 5, 1100, 500, 55, 50},
      {"misc debit of 10, exempt", "MD", 'E', 10, 0, 1000, 510, 50, 50},
      {"freight of 12", "FR", 'T', 12, 0.60, 1012, 500, 50.60, 50},
      {"misc credit of 20 with 1 tax subtracts", "MC", 'T', 20, 1, 980, 500, 49, 50},
      {"misc credit of 30, exempt, subtracts", "MC", 'E', 30, 0, 1000, 470, 50, 50},
      {"return of 40 with 2 tax subtracts", "RE", 'T', 40, 2, 960, 500, 48, 50},
      {"state tax of 7 adds to the state's tax only", "ST", 'T', 7, 0, 1000, 500, 57, 50},
      {"county tax of 3 adds to the county's tax only", "CO", 'T', 3, 0, 1000, 500, 50, 53},
      {"payment leaves the record", "PA", 'T', 100, 0, 1000, 500, 50, 50},
      {"credit leaves the record", "CR", 'T', 100, 0, 1000, 500, 50, 50},
  };
  for (const Case& c : cases) {
    SalesTaxRecord tax = NewSalesTaxRecord("001");
    // Starting from totals other than zero lets a subtraction, an addition and an untouched field
    // be told apart: a misc credit of 20 with 1 tax must leave 980 and 49.
    for (auto& part : tax.parts) {
      part.taxableSales = 1000;
      part.exemptSales = 500;
      part.taxCollected = 50;
    }
    PostingEntry e = Entry(c.type, c.net);
    e.taxStatus = c.status;
    e.taxes[kStateTax] = c.stateTax;
    ApplyToSalesTaxRecord(e, tax);
    // Taxable sales are read from the state and city parts and exempt sales from the county part,
    // to show that the net reaches parts for which the entry carries no tax.
    EXPECT_DOUBLE_EQ(tax.parts[kStateTax].taxableSales, c.taxable) << c.name;
    EXPECT_DOUBLE_EQ(tax.parts[kCityTax].taxableSales, c.taxable) << c.name;
    EXPECT_DOUBLE_EQ(tax.parts[kCountyTax].exemptSales, c.exempt) << c.name;
    EXPECT_DOUBLE_EQ(tax.parts[kStateTax].taxCollected, c.stateCollected) << c.name;
    EXPECT_DOUBLE_EQ(tax.parts[kCountyTax].taxCollected, c.countyCollected) << c.name;
  }
}

// Payment figures keep the sign of the stored transaction, so a payment of 125 shows as -125 in
// the statistics. The entry comes with a discount of 2 percent, which the plan must set to 0.
TEST_F(PostingTest, PaymentUpdatesPaymentStatisticsNeverCredits) {
  CustomerRecord customer;
  customer.id = "C100  ";
  customer.balance = 500;
  const PostingPlan plan = PlanPosting(customer, Entry("PA", 125), Distribution("PA", "1200  ", "1000  "), {});
  EXPECT_DOUBLE_EQ(plan.customer.lastPaymentAmount, -125);
  EXPECT_DOUBLE_EQ(plan.customer.ytdPayments, -125);
  EXPECT_EQ(plan.customer.lastPaymentDate, 27000);
  EXPECT_DOUBLE_EQ(plan.customer.ytdCredits, 0);
  EXPECT_DOUBLE_EQ(plan.customer.lastCreditAmount, 0);
  EXPECT_DOUBLE_EQ(plan.transaction.discountPercent, 0);
}

TEST_F(PostingTest, ReturnTaxesReverseTheirAccountsAndReduceTheTaxTotals) {
  AddCustomer("C100", 200);
  AddTax(StateAndCounty(5, 0));
  // The net and tax of a return are entered as positive figures, and the type turns them round:
  // 200 - 40 - 2 leaves 158. The tax totals start at zero and may go below it, here to -40 and -2.
  PostingEntry ret = Entry("RE", 40);
  ret.taxes[kStateTax] = 2;
  const PostingOutcome outcome = PostTransaction(ret, Distribution("RE", "1200  ", "4000  "));
  ASSERT_EQ(outcome.status, 0);
  const auto& gl = outcome.plan.glRecords;
  ASSERT_EQ(gl.size(), 4u);
  EXPECT_EQ(gl[2].account, "2100  ");  // the tax credit account gets +2 on a return
  EXPECT_DOUBLE_EQ(gl[2].amount, 2);
  EXPECT_EQ(gl[3].account, "1200  ");
  EXPECT_DOUBLE_EQ(Customer().balance, 158);
  EXPECT_DOUBLE_EQ(Tax().parts[kStateTax].taxableSales, -40);
  EXPECT_DOUBLE_EQ(Tax().parts[kStateTax].taxCollected, -2);
}

// Here the sign comes from the net and not from the type, yet the result is that of a credit: -15
// - 0.75 is -15.75, and 100 - 15.75 leaves 84.25. The last credit amount keeps the minus sign.
TEST_F(PostingTest, NegativeFreightWithTaxReversesItsTaxAccountsAndLosesItsDates) {
  AddCustomer("C100", 100);
  AddTax(StateAndCounty(5, 0));
  PostingEntry freight = Entry("FR", -15);
  freight.taxes = CalculateSalesTax(-15, StateAndCounty(5, 0));  // -0.75
  const PostingOutcome outcome = PostTransaction(freight, Distribution("FR", "4000  ", "1200  "));
  ASSERT_EQ(outcome.status, 0) << PostingFailureText(outcome);
  EXPECT_DOUBLE_EQ(Customer().balance, 84.25);
  EXPECT_DOUBLE_EQ(Customer().lastCreditAmount, -15.75);
  const auto transactions = ReadAll(3, TransactionLayout());
  ASSERT_EQ(transactions.size(), 1u);
  EXPECT_DOUBLE_EQ(transactions[0].amount, -15.75);
  EXPECT_EQ(transactions[0].dueDate, kNoDate);
  EXPECT_EQ(transactions[0].discountDate, kNoDate);
  const auto& gl = outcome.plan.glRecords;
  ASSERT_EQ(gl.size(), 4u);
  EXPECT_EQ(gl[0].account, "4000  ");  // a negative net swaps the freight accounts
  EXPECT_DOUBLE_EQ(gl[0].amount, 15);
  EXPECT_EQ(gl[1].account, "1200  ");
  EXPECT_DOUBLE_EQ(gl[1].amount, -15);
  EXPECT_EQ(gl[2].account, "2100  ");  // and the tax credit account gets the +0.75
  EXPECT_DOUBLE_EQ(gl[2].amount, 0.75);
  EXPECT_EQ(gl[3].account, "1200  ");
  EXPECT_DOUBLE_EQ(gl[3].amount, -0.75);
  EXPECT_DOUBLE_EQ(Tax().parts[kStateTax].taxableSales, -15);
  EXPECT_DOUBLE_EQ(Tax().parts[kStateTax].taxCollected, -0.75);
}

TEST_F(PostingTest, BeginningBalanceWritesNoGLAndNoTaxTotals) {
  AddCustomer("C100", 0);
  AddTax(StateAndCounty(5, 1));
  // A distribution is passed as for other types, but its accounts lead to no G/L records for BB.
  const PostingOutcome outcome = PostTransaction(Entry("BB", 750), Distribution("BB", "3000  ", "1200  "));
  ASSERT_EQ(outcome.status, 0);
  const CustomerRecord c = Customer();
  EXPECT_DOUBLE_EQ(c.balance, 750);
  // The opening amount goes into the balance forward and the current ageing as well as the
  // balance, so all three must move together.
  EXPECT_DOUBLE_EQ(c.balanceForward, 750);
  EXPECT_DOUBLE_EQ(c.ageingCurrent, 750);
  EXPECT_TRUE(ReadAll(4, TempGLTransactionLayout()).empty());
  EXPECT_DOUBLE_EQ(Tax().parts[kStateTax].taxableSales, 0);
}

TEST_F(PostingTest, ExemptSaleAddsExemptSalesOnly) {
  AddCustomer("C100", 0);
  AddTax(StateAndCounty(5, 1));
  PostingEntry sale = Entry("SA", 80);
  // Exemption is decided by the status in the entry. The customer and the tax record are those of
  // a taxable sale, and without this line the 80 would count as taxable.
  sale.taxStatus = 'E';
  ASSERT_EQ(PostTransaction(sale, Distribution("SA", "4000  ", "1200  ")).status, 0);
  const SalesTaxRecord tax = Tax();
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_DOUBLE_EQ(tax.parts[k].exemptSales, 80);
    EXPECT_DOUBLE_EQ(tax.parts[k].taxableSales, 0);
  }
}

TEST_F(PostingTest, TheTransactionFileAddsUpToTheBalance) {
  AddCustomer("C100", 0);
  AddTax(StateAndCounty(5, 1));
  // Types that raise and lower the balance are mixed, and their signed totals are 105, -50, -21,
  // -3.50, 12, -7.25 and 1.50. The balance runs 105, 55, 34, 30.50, 42.50, 35.25 and ends at
  // 36.75.
  const struct { const char* type; double net; double tax; } run[] = {
      {"SA", 100, 5}, {"PA", 50, 0}, {"RE", 20, 1}, {"AD", -3.5, 0}, {"FR", 12, 0}, {"MC", 7.25, 0}, {"SC", 1.5, 0}};
  int invoice = 1;
  for (const auto& r : run) {
    // The prefix of five zeros gives six-character invoice numbers up to invoice 9; a run of ten
    // or more entries needs another way to pad them.
    PostingEntry e = Entry(r.type, r.net, "00000" + std::to_string(invoice++));
    e.taxes[kStateTax] = r.tax;
    ASSERT_EQ(PostTransaction(e, Distribution(r.type, "4000  ", "1200  ")).status, 0) << r.type;
  }
  double sum = 0;
  for (const auto& t : ReadAll(3, TransactionLayout())) sum += t.amount;
  EXPECT_NEAR(sum, Customer().balance, 1e-9);
  // The expected balance is written out by hand, because the sum of the transactions and the
  // balance could agree with each other and both be wrong.
  EXPECT_DOUBLE_EQ(Customer().balance, 100 + 5 - 50 - 21 - 3.5 + 12 - 7.25 + 1.5);
  EXPECT_NEAR(Sum(ReadAll(4, TempGLTransactionLayout())), 0, 1e-9);
}

TEST_F(PostingTest, AMissingCustomerStopsBeforeAnyWrite) {
  // The tax record is there, so the missing customer is the only thing that can stop the posting.
  AddTax(StateAndCounty(5, 1));
  const PostingOutcome outcome = PostTransaction(Entry("SA", 10), Distribution("SA", "4000  ", "1200  "));
  EXPECT_NE(outcome.status, 0);
  EXPECT_EQ(outcome.failedStep, "customer");
  EXPECT_TRUE(ReadAll(3, TransactionLayout()).empty());
}

TEST_F(PostingTest, TheTaxRecordIsWaitedForAndItsTotalsReadAfterTheLock) {
  AddCustomer("C100", 0);
  SalesTaxRecord tax = StateAndCounty(5, 1);
  AddTax(tax);
  // The files are closed before the partner process is set up, and this process opens them again
  // only once the partner holds its lock.
  CloseAllFiles();
  const std::string taxFile = names_[1];
  // Another terminal holds the tax record and adds 10 of taxable sales before it lets go.
  suite::testing::PartnerProcess other({[taxFile] {
                                          // The partner has its own file table and puts the tax
                                          // file in slot 1, where this process has it in slot 2.
                                          // Names from slot 2 on are cleared so that it opens
                                          // nothing else.
                                          auto& s = Shared();
                                          s.Files.FileName[1] = taxFile;
                                          s.Files.FileMode[1] = kModeShared;
                                          ClearSlotNamesFrom(2);
                                          int16_t failed = 0, status = 0;
                                          OpenSlotFiles(failed, status);
                                          s.FileSlot = 1;
                                          s.Files.KeyNumber[1] = 1;
                                          s.Files.KeyValue[1] = SalesTaxKey("001");
                                          s.RecordOperation = kSeekExact;
                                          SeekKey();
                                          // The record is read into the buffer and then locked.
                                          // The second step changes this same buffer, so both
                                          // steps depend on the partner keeping its state between
                                          // them.
                                          ReadRecord();
                                          int16_t granted = 0;
                                          LockRecord(2, granted);
                                          return granted;
                                        },
                                        [] {
                                          auto& s = Shared();
                                          SalesTaxRecord t = SalesTaxLayout().Unpack(s.Files.RecordBuffer[1]);
                                          t.parts[kStateTax].taxableSales += 10;
                                          PackRecord(SalesTaxLayout(), t);
                                          // The rewrite has to come before the unlock; the other
                                          // way round, the waiting posting could read the totals
                                          // without the 10.
                                          RewriteRecord();
                                          UnlockRecord(2);
                                          return s.FileStatus;
                                        }});
  // The first step returns what LockRecord granted, and -1 is the answer for a lock obtained.
  // Without it the posting would not wait and the test would prove nothing.
  ASSERT_EQ(other.Run(0), -1);
  OpenInSlots(names_);
  PostingEntry sale = Entry("SA", 100);
  sale.taxes = CalculateSalesTax(100, tax);
  std::vector<std::string> waits;
  // The callback runs inside PostTransaction each time it finds the record in use. Letting the
  // partner go at the second call shows that the posting tries again after a first wait, and
  // exactly two waits show that it then goes through.
  const PostingOutcome outcome = PostTransaction(sale, Distribution("SA", "4000  ", "1200  "), [&](const std::string& text) {
    waits.push_back(text);
    if (waits.size() == 2) {
      EXPECT_EQ(other.Run(1), 0);
    }
  });
  other.Stop();
  ASSERT_EQ(outcome.status, 0) << PostingFailureText(outcome);
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_NE(waits[0].find("Tax File record: 001 in use by another program."), std::string::npos) << waits[0];
  EXPECT_NE(waits[0].find("is waiting to post SA 001001 for customer C100"), std::string::npos) << waits[0];
  // A posting that used totals read before it had the lock would write 0 + 100 and lose the
  // partner's 10.
  EXPECT_DOUBLE_EQ(Tax().parts[kStateTax].taxableSales, 110) << "the other terminal's 10 is kept";
  EXPECT_DOUBLE_EQ(Customer().balance, 106);
}

TEST_F(PostingTest, APostingStoppedAtTheTaxRecordLeavesNothingOfItWritten) {
  AddCustomer("C100", 25);
  AddTax(StateAndCounty(5, 1));
  // The tax file open for reading only: its rewrite, the last step, is refused.
  CloseAllFiles();
  // Opening still succeeds in this mode, as the status check below requires, so the failure comes
  // from the rewrite and not from the open.
  Shared().Files.FileMode[2] = kModeReadShared;
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  ASSERT_EQ(status, 0);
  PostingEntry sale = Entry("SA", 100);
  sale.taxes = CalculateSalesTax(100, StateAndCounty(5, 1));
  const PostingOutcome outcome = PostTransaction(sale, Distribution("SA", "4000  ", "1200  "));
  EXPECT_EQ(outcome.status, kStatusReadOnly);
  EXPECT_EQ(outcome.failedStep, "sales tax");
  EXPECT_NE(PostingFailureText(outcome).find("nothing of it was written"), std::string::npos);
  // By the time the tax step fails, the customer, transaction and G/L steps have been done. A
  // balance of 131 here, 25 + 106, would mean that they were not undone.
  EXPECT_DOUBLE_EQ(Customer().balance, 25) << "the customer as it was";
  EXPECT_TRUE(ReadAll(3, TransactionLayout()).empty());
  EXPECT_TRUE(ReadAll(4, TempGLTransactionLayout()).empty());
  EXPECT_DOUBLE_EQ(Tax().parts[kStateTax].taxableSales, 0);
}

TEST_F(PostingTest, AFileAnotherProgramIsWritingAnswersInUseSoonAndNothingIsWritten) {
  AddCustomer("C100", 0);
  AddTax(StateAndCounty(5, 1));
  CloseAllFiles();
  // Another program holds the transaction file's write transaction until told.
  const std::string transactions = names_[2];
  // The connection is kept here between the partner's two steps: the first opens it and begins the
  // transaction, the second rolls back and closes it.
  sqlite3* held = nullptr;
  suite::testing::PartnerProcess other(
      {[&]() -> int16_t {
         if (sqlite3_open(transactions.c_str(), &held) != SQLITE_OK) return -1;
         // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing anything. A plain
         // BEGIN would take no lock until its first statement, and the posting would find the file
         // free.
         return static_cast<int16_t>(sqlite3_exec(held, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
       },
       [&]() -> int16_t {
         sqlite3_exec(held, "ROLLBACK", nullptr, nullptr, nullptr);
         return static_cast<int16_t>(sqlite3_close(held));
       }});
  OpenInSlots(names_);
  ASSERT_EQ(other.Run(0), SQLITE_OK);
  PostingEntry sale = Entry("SA", 100);
  sale.taxes = CalculateSalesTax(100, StateAndCounty(5, 1));
  const auto start = std::chrono::steady_clock::now();
  PostingOutcome outcome = PostTransaction(sale, Distribution("SA", "4000  ", "1200  "));
  // The limit shows that the posting gives up soon and does not wait for the holder, which lets go
  // only when told to further down.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_TRUE(PostingInUse(outcome)) << PostingFailureText(outcome);
  EXPECT_EQ(outcome.failedStep, "transaction");
  EXPECT_EQ(PostingFileDescription(outcome), transactions);
  // The customer step comes before the transaction step that failed, so a balance of 0 means that
  // its rewrite was undone and did not stay alone on file.
  EXPECT_DOUBLE_EQ(Customer().balance, 0) << "the customer rewrite went with the posting";
  EXPECT_TRUE(ReadAll(4, TempGLTransactionLayout()).empty());
  ASSERT_EQ(other.Run(1), SQLITE_OK);
  // The same entry is posted again unchanged. One transaction and a balance of 106, not 212,
  // confirm that the refused attempt left nothing behind.
  outcome = PostTransaction(sale, Distribution("SA", "4000  ", "1200  "));
  ASSERT_EQ(outcome.status, 0) << "posted when tried again";
  EXPECT_DOUBLE_EQ(Customer().balance, 106);
  EXPECT_EQ(ReadAll(3, TransactionLayout()).size(), 1u);
}

TEST(TransactionTypes, FifteenTypesInPickListOrderEachWithAnElevenCharacterText) {
  const auto& types = TransactionTypes();
  ASSERT_EQ(types.size(), 15u);
  // The codes are joined in list order and compared as one string of 30 characters, so a type that
  // is moved, missing or repeated fails the last check.
  std::string order;
  for (const auto& t : types) {
    order += std::string(t.code);
    EXPECT_EQ(t.text.size(), 11u) << t.code;
    EXPECT_NE(kEntryTypeCodes.find(t.code), std::string_view::npos) << t.code;
  }
  EXPECT_EQ(order, "SACICOSTFRSCPACRADREEPBDMDMCBB");
}

}  // namespace
}  // namespace suite::testing_ar
