// The rules of the period close: the next period code (99 is followed by 00),
// the G/L transfer period, the carry rules by account type and the detail kept,
// the twelve-period history and the final pass over a customer.
#include <gtest/gtest.h>

#include "receivables/duerun/period_close_rules.h"
#include "runtime/core/dates.h"

namespace suite {
namespace {

// Both functions return an empty result for a code they cannot read, which is what the
// EXPECT_FALSE lines test. They wrap differently: the period code runs through 00, while the
// transfer period goes from its last period straight to 01.
TEST(PeriodCloseRules, TheNextPeriodCodeWrapsFrom99To00) {
  EXPECT_EQ(NextPeriodCode("01"), "02");
  EXPECT_EQ(NextPeriodCode("09"), "10");
  EXPECT_EQ(NextPeriodCode("98"), "99");
  EXPECT_EQ(NextPeriodCode("99"), "00");
  EXPECT_EQ(NextPeriodCode("00"), "01");
  // A code is exactly two digits. A blank in either place, letters, and one or three characters
  // are all turned away.
  for (const char* bad : {"7 ", " 7", "AB", "1", "123", "../"}) EXPECT_FALSE(NextPeriodCode(bad)) << bad;
  EXPECT_EQ(NextTransferPeriod("05", 12), "06");
  EXPECT_EQ(NextTransferPeriod("12", 12), "01");
  EXPECT_EQ(NextTransferPeriod("12", 13), "13");
  EXPECT_EQ(NextTransferPeriod("13", 13), "01");
  EXPECT_FALSE(NextTransferPeriod("X1", 12));
  EXPECT_EQ(GLPeriodCount('N', "13"), 12) << "no general ledger: twelve periods";
  EXPECT_EQ(GLPeriodCount('Y', "13"), 13);
  // A blank period count falls back to twelve even with a general ledger.
  EXPECT_EQ(GLPeriodCount('Y', "  "), 12);
}

TEST(PeriodCloseRules, AgeingOlderThanAnAgeingPeriodIsWarnedAbout) {
  const int16_t ending = ParseDate("03/31/24").dayNumber;
  // 02/15 plus 30 days is 03/16, before the closing date of 03/31, so the warning is due. From
  // 03/01 the 30 days end on 03/31 itself.
  EXPECT_TRUE(AgeingOutOfDate(ParseDate("02/15/24").dayNumber, 30, ending));
  EXPECT_FALSE(AgeingOutOfDate(ParseDate("03/01/24").dayNumber, 30, ending)) << "03/31 is not after it";
  // A customer never aged has no date to count from and gives no warning.
  EXPECT_FALSE(AgeingOutOfDate(kDateNotSet, 30, ending));
}

// All lines go to one invoice of C100 in period 01 and share one status, so a case can tell a
// status changed by the close from one that came in.
std::vector<TransactionRecord> Invoice(std::initializer_list<std::pair<const char*, double>> lines,
                                       char status = 'O') {
  std::vector<TransactionRecord> invoice;
  for (const auto& [type, amount] : lines) {
    TransactionRecord t = NewTransactionRecord("C100", "000500", type, "01");
    t.amount = amount;
    t.status = status;
    invoice.push_back(t);
  }
  return invoice;
}

TEST(PeriodCloseRules, WhatTheNewPeriodCarries) {
  CustomerRecord regular = NewCustomerRecord("C100", "T51");
  CustomerRecord forward = regular;
  forward.accountType = 'B';
  CustomerRecord temporary = regular;
  temporary.accountType = 'T';
  // This one still owes 60, the next one nothing. That balance is what separates open from paid in
  // the cases below.
  const auto open = Invoice({{"SA", 100}, {"PA", -40}});
  const auto paid = Invoice({{"SA", 100}, {"PA", -100}});
  struct Case {
    const char* what;
    std::vector<TransactionRecord> invoice;
    // A pointer, because null stands for a customer not on file.
    const CustomerRecord* customer;
    // The first flag keeps detail; the second marks a year end that carries only open detail and
    // overrides the first for paid invoices.
    CarrySettings settings;
    size_t carried;
    // The blank in cases that carry nothing is a filler: the loop over the carried transactions
    // does not run, so it is never compared.
    char status;
  } cases[] = {
      {"an open invoice stays open", open, &regular, {false, false}, 2, 'O'},
      {"a paid invoice goes without kept detail", paid, &regular, {false, false}, 0, ' '},
      {"a paid invoice stays, closed, with kept detail", paid, &regular, {true, false}, 2, 'C'},
      {"... until a year end that carries only open detail", paid, &regular, {true, true}, 0, ' '},
      {"an open invoice at such a year end stays", open, &regular, {true, true}, 2, 'O'},
      {"a balance-forward customer's detail goes without kept detail", open, &forward, {false, false}, 0, ' '},
      {"... and stays, closed, with it", open, &forward, {true, false}, 2, 'C'},
      {"a temporary customer's open invoice stays, closed", open, &temporary, {false, false}, 2, 'C'},
      {"a customer not on file loses its invoices", open, nullptr, {true, false}, 0, ' '},
      {"a closed transaction stays closed", Invoice({{"SA", 100}}, 'C'), &regular, {false, false}, 1, 'C'},
  };
  for (const Case& c : cases) {
    const auto carried = CarriedTransactions(c.invoice, c.customer, c.settings);
    ASSERT_EQ(carried.size(), c.carried) << c.what;
    for (const auto& t : carried) {
      EXPECT_EQ(t.status, c.status) << c.what;
      EXPECT_EQ(t.period, "01  ") << "the period it was entered in stays";
    }
  }
}

TEST(PeriodCloseRules, ThreeClosesLeaveTheirBalancesNewestFirst) {
  CustomerRecord c = NewCustomerRecord("C100", "T51");
  // The 7 marks slots no close has written yet, which shows how far the balances have moved.
  c.periodBalances.fill(7);
  for (double balance : {100.0, 250.5, -30.0}) {
    c.balance = balance;
    // Each plan's customer goes into the next close. The slots read 100, 7, ... after the first,
    // 250.5, 100, 7, ... after the second, and -30, 250.5, 100, 7, ... after the third.
    c = PlanFinalPass(c, 27000, false, true, false).customer;
  }
  EXPECT_DOUBLE_EQ(c.periodBalances[0], -30);
  EXPECT_DOUBLE_EQ(c.periodBalances[1], 250.5);
  EXPECT_DOUBLE_EQ(c.periodBalances[2], 100);
  EXPECT_DOUBLE_EQ(c.periodBalances[3], 7);
  EXPECT_DOUBLE_EQ(c.periodBalances[11], 7);
  EXPECT_DOUBLE_EQ(c.balanceForward, -30);
  EXPECT_EQ(c.lastCloseDate, 27000);
}

TEST(PeriodCloseRules, TheFinalPassOfACustomer) {
  CustomerRecord c = NewCustomerRecord("T300", "T51");
  c.accountType = 'T';
  c.ytdDebits = 500;
  c.ytdCredits = -300;
  c.ytdPayments = -200;
  c.ytdServiceCharges = 4.5;
  // The year-to-date figures set above do not hold the customer back; removal looks at other
  // things.
  EXPECT_TRUE(PlanFinalPass(c, 27000, false, false, false).remove) << "nothing left";
  EXPECT_FALSE(PlanFinalPass(c, 27000, false, false, true).remove) << "activity in the closed period";
  c.invoicesPending = 12;
  EXPECT_FALSE(PlanFinalPass(c, 27000, false, false, false).remove) << "an invoice waiting";
  c.invoicesPending = 0;
  // Less than half a cent counts as no balance, so the customer still goes.
  c.balance = 0.004;
  EXPECT_TRUE(PlanFinalPass(c, 27000, false, false, false).remove);
  // This is the year-end run. The activity flag keeps the customer from being removed, yet its
  // transactions are dropped all the same.
  const FinalPassPlan kept = PlanFinalPass(c, 27000, true, false, true);
  EXPECT_TRUE(kept.dropTransactions) << "a temporary customer's detail is not kept";
  EXPECT_DOUBLE_EQ(kept.customer.ytdDebits, 0);
  EXPECT_DOUBLE_EQ(kept.customer.ytdCredits, 0);
  EXPECT_DOUBLE_EQ(kept.customer.ytdPayments, 0);
  EXPECT_DOUBLE_EQ(kept.customer.ytdServiceCharges, 0);
  c.accountType = 'R';
  // The plan works on its own copy: ytdDebits is still 500 here although the year-end plan above
  // cleared it. With the same balance of 0.004, a regular customer is not removed.
  const FinalPassPlan regular = PlanFinalPass(c, 27000, false, false, false);
  EXPECT_FALSE(regular.remove);
  EXPECT_FALSE(regular.dropTransactions);
  EXPECT_DOUBLE_EQ(regular.customer.ytdDebits, 500) << "not at a year end";
}

}  // namespace
}  // namespace suite
