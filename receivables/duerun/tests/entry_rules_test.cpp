// Rules of transaction entry without a screen: automatic-transaction dates and
// skip rules, automatic invoice numbers and their give-back, the field order by
// type and the accept checks.
#include <gtest/gtest.h>

#include "receivables/duerun/entry_rules.h"
#include "receivables/lib/ar_invoice_field.h"
#include "runtime/core/dates.h"

namespace suite {
namespace {

// Turns a calendar date into the day number that the date rules take, so the cases below can be
// written as dates and compared as whole days.
int16_t Day(int year, int month, int day) { return DayNumberFromCivil({year, month, day}).value(); }

TEST(AutomaticDates, FrequenciesMoveTheDateAndClampTheDayToTheMonth) {
  // The month-based codes move by calendar months first and then cut the day back to the end of
  // the target month, never spilling into the month after. Quarterly from 11/30/24 aims at
  // 02/30/25 and gives 02/28/25; semi-annually from 08/31/24 aims at 02/31/25 and gives the same
  // day. Only W and T add a fixed number of days.
  const struct { char frequency; int16_t from, to; const char* name; } cases[] = {
      {'W', Day(2024, 3, 1), Day(2024, 3, 8), "weekly adds 7 days"},
      {'T', Day(2024, 3, 1), Day(2024, 3, 15), "bi-weekly adds 14 days"},
      {'M', Day(2024, 1, 31), Day(2024, 2, 29), "monthly from Jan 31 lands on Feb 29 in a leap year"},
      {'M', Day(2025, 1, 31), Day(2025, 2, 28), "monthly from Jan 31 lands on Feb 28"},
      {'M', Day(2025, 3, 31), Day(2025, 4, 30), "monthly from Mar 31 lands on Apr 30"},
      {'M', Day(2024, 12, 15), Day(2025, 1, 15), "a month past December moves into the next year"},
      {'B', Day(2024, 12, 31), Day(2025, 2, 28), "bi-monthly"},
      {'Q', Day(2024, 11, 30), Day(2025, 2, 28), "quarterly"},
      {'S', Day(2024, 8, 31), Day(2025, 2, 28), "semi-annually"},
      {'A', Day(2024, 2, 29), Day(2025, 2, 28), "annually (and any other code)"},
  };
  for (const auto& c : cases) EXPECT_EQ(NextAutomaticDate(c.frequency, c.from), c.to) << c.name;
}

TEST(AutomaticDates, AMonthlyTransactionOnThe31stStaysOnThe28thAfterFebruary) {
  int16_t date = Day(2025, 1, 31);
  date = NextAutomaticDate('M', date);
  EXPECT_EQ(date, Day(2025, 2, 28));
  // The second step sees only 02/28 and not the original 31st, so a day lost to a short month is
  // not regained: the result is 03/28 rather than 03/31.
  date = NextAutomaticDate('M', date);
  EXPECT_EQ(date, Day(2025, 3, 28));
}

TEST(AutomaticDates, SkipRules) {
  // The status is not set here, so the first expectation also relies on a new record counting as
  // active.
  AutoTransactionRecord r = NewAutoTransactionRecord("C100", "01");
  r.frequency = 'M';
  r.periodsToBill = 3;
  r.beginningDate = Day(2024, 1, 31);
  r.lastBilledDate = kDateNotSet;
  const int16_t run = Day(2024, 3, 1);
  EXPECT_TRUE(AutomaticTransactionIsDue(r, run)) << "never billed: due on or after its start";
  EXPECT_EQ(NextLastBilledDate(r), Day(2024, 1, 31)) << "the first last date is the start date, not the run date";
  EXPECT_FALSE(AutomaticTransactionIsDue(r, Day(2024, 1, 30))) << "before its start date";
  // Once billed, the record is judged by its last billed date plus one period: 02/29/24 gives
  // 03/29/24. That day itself counts as due, while the run of 03/01/24 comes too early.
  r.lastBilledDate = Day(2024, 2, 29);
  EXPECT_FALSE(AutomaticTransactionIsDue(r, run)) << "next date 03/29/24 is after the run";
  EXPECT_TRUE(AutomaticTransactionIsDue(r, Day(2024, 3, 29)));
  // From here one field at a time is spoiled against 03/29/24, a date just shown to be due, so the
  // refusal can only come from that field. The status is put back before the periods are set to
  // zero.
  r.status = 'I';
  EXPECT_FALSE(AutomaticTransactionIsDue(r, Day(2024, 3, 29))) << "inactive";
  r.status = 'A';
  r.periodsToBill = 0;
  EXPECT_FALSE(AutomaticTransactionIsDue(r, Day(2024, 3, 29))) << "no periods left";
}

TEST(InvoiceNumbers, NextRestartAndGiveBackOnlyWhenNobodyTookTheNext) {
  ArOptionsRecord options;
  options.highestInvoiceNumber = "999999";
  options.restartInvoiceNumber = "000001";
  EXPECT_EQ(NextInvoiceNumber(options, "001001"), "001002");
  // With the highest number lowered to 001001, the successor 001002 would pass it, so counting
  // starts over at 000001.
  options.highestInvoiceNumber = "001001";
  EXPECT_EQ(NextInvoiceNumber(options, "001001"), "000001") << "above the highest: the restart number";
  // A number can be given back only while the stored next number is the one right after it. Moving
  // back from 001003 to 001001 would hand out 001002 a second time. The highest number is still
  // 001001 here, and the give-back of 001001 with 001002 stored is accepted all the same.
  options.nextInvoiceNumber = "001002";
  EXPECT_TRUE(GiveBackInvoiceNumber(options, "001001"));
  EXPECT_EQ(options.nextInvoiceNumber, "001001");
  options.nextInvoiceNumber = "001003";  // another workstation took 001002 meanwhile
  EXPECT_FALSE(GiveBackInvoiceNumber(options, "001001"));
  EXPECT_EQ(options.nextInvoiceNumber, "001003");
}

TEST(InvoiceNumbers, TypedNumbers) {
  // The invoice field of the receivables library keeps what entry types.
  std::string number;
  // With true, only digits are accepted and they are filled with zeros on the left to six places.
  // With false, the text is kept as typed and filled with blanks on the right, so a lone 0 becomes
  // "0     " and not 000000.
  ASSERT_TRUE(NormaliseTypedInvoiceNumber("123", true, number));
  EXPECT_EQ(number, "000123");
  EXPECT_FALSE(NormaliseTypedInvoiceNumber("12A", true, number));
  ASSERT_TRUE(NormaliseTypedInvoiceNumber("0", false, number));
  EXPECT_EQ(number, "0     ");
  ASSERT_TRUE(NormaliseTypedInvoiceNumber("A-17", false, number));
  EXPECT_EQ(number, "A-17  ");
}

TEST(EntryFields, OrderByType) {
  EXPECT_EQ(EntryFieldOrder("PA"), (std::vector<int>{1, 3, 6, 7}));
  EXPECT_EQ(EntryFieldOrder("RE"), (std::vector<int>{1, 3, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(EntryFieldOrder("SC"), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(EntryFieldOrder("BB").size(), 11u);
}

TEST(EntryAccept, BlankInvoiceZeroTotalAndTheCreditLimitWarning) {
  // The balance of 10 is above the limit of 0 and the warning is on, yet the blank invoice and the
  // zero total are what is reported: those checks come ahead of the credit limit. A total of 0.004
  // counts as zero because it is less than half a cent.
  EXPECT_EQ(CheckBeforeAccept("SA", "      ", 10, 10, 10, 0, 'Y'), AcceptCheck::BlankInvoice);
  EXPECT_EQ(CheckBeforeAccept("SA", "001001", 0.004, 0.004, 10, 0, 'Y'), AcceptCheck::ZeroTotal);
  EXPECT_EQ(CheckBeforeAccept("SA", "001001", 100, 100, 5000, 5000, 'Y'), AcceptCheck::CreditLimit)
      << "a new balance at the limit warns";
  EXPECT_EQ(CheckBeforeAccept("SA", "001001", 100, 100, 4999.99, 5000, 'Y'), AcceptCheck::Ok);
  EXPECT_EQ(CheckBeforeAccept("PA", "001001", 100, 100, 9000, 5000, 'Y'), AcceptCheck::Ok) << "payments never warn";
  EXPECT_EQ(CheckBeforeAccept("SA", "001001", 100, 100, 9000, 5000, 'N'), AcceptCheck::Ok) << "warning off";
}

// Negative amounts are refused except for AD BB ST CI CO FR, whatever way the
// entry reached Accept.
TEST(EntryAccept, NegativeAmountsOnlyForTheTypesThatTakeThem) {
  for (const char* type : {"AD", "BB", "ST", "CI", "CO", "FR"})
    EXPECT_EQ(CheckBeforeAccept(type, "000500", -5, -5, -5, 0, 'N'), AcceptCheck::Ok) << type;
  // The credit warning is off in both loops and -5 is no zero total, so the sign and the type
  // alone decide the answer.
  for (const char* type : {"SA", "SC", "PA", "CR", "RE", "EP", "BD", "MD", "MC"})
    EXPECT_EQ(CheckBeforeAccept(type, "000500", -5, -5, 0, 0, 'N'), AcceptCheck::NegativeAmount) << type;
}

TEST(EntryFields, TheFinalPassBeforeAccept) {
  // For PA and RE the pass leaves out field 1, and RE also stops after field 8 although entry goes
  // on to 11. SA and ST go through their full entry order again.
  EXPECT_EQ(FinalPassFieldOrder("PA"), (std::vector<int>{3, 6, 7}));
  EXPECT_EQ(FinalPassFieldOrder("RE"), (std::vector<int>{3, 6, 7, 8}));
  EXPECT_EQ(FinalPassFieldOrder("SA"), EntryFieldOrder("SA"));
  EXPECT_EQ(FinalPassFieldOrder("ST"), EntryFieldOrder("ST"));
}

TEST(EntryFields, TheTotalMustFitTheAmountFields) {
  EXPECT_TRUE(TotalFitsEntry(999999999.99, {0, 0, 0}));
  EXPECT_TRUE(TotalFitsEntry(-999999999.99, {0, 0, 0}));
  EXPECT_FALSE(TotalFitsEntry(999999999.99, {0.01, 0, 0})) << "the taxes take it past the field";
  // Each part fits by itself, but the sum is 1,007,000,000, past the limit of 999,999,999.99. The
  // sum has to be tested, not the parts.
  EXPECT_FALSE(TotalFitsEntry(950000000, {47500000, 9500000, 0}));
}

// The control report's columns (1-based): amount at 64 (14 wide), credit amount at
// 98 (13), debit account at 112, debit amount at 119 (13).
TEST(EntryReport, NegativeAndTheLargestAmountsPrintWholeWithTheirSigns) {
  DistributionRecord distribution = DistributionLayout().Blank();
  distribution.creditAccount = " 49500";
  distribution.debitAccount = " 12000";
  const TaxAccounts accounts;
  CustomerRecord customer = NewCustomerRecord("C100", "T51");
  // Signs print after the number, with a blank there for a positive one. The negative adjustment
  // swaps the sides: its 5.00 is debited to 49500, the credit account of the distribution, while
  // the sale debits 12000. The largest sale fills all 13 places of the credit and debit columns,
  // sign place included.
  struct Case {
    const char* what;
    const char* type;
    double net;
    std::string amount, credit, debitAccount, debit;
  } cases[] = {
      {"an adjustment of -5.00", "AD", -5, std::string(9, ' ') + "5.00-", std::string(8, ' ') + "5.00-", " 49500",
       std::string(8, ' ') + "5.00 "},
      {"the largest sale", "SA", 999999999.99, " 999999999.99 ", "999999999.99-", " 12000", "999999999.99 "},
  };
  for (const Case& c : cases) {
    PostingEntry entry;
    entry.transaction = NewTransactionRecord("C100", "000500", c.type, "01");
    entry.netAmount = c.net;
    const PostingPlan plan = PlanPosting(customer, entry, distribution, accounts);
    // The lines are built from the plan, so it has to be made first. The totals start afresh for
    // each case, so neither case carries into the other.
    EntryReportTotals totals;
    const std::vector<std::string> lines = EntryReportLines(plan, entry, distribution, accounts, totals);
    ASSERT_FALSE(lines.empty());
    const std::string& line = lines[0];
    // The last column read ends at 118 + 13 = 131, so a shorter line would give cut-off text or
    // make substr throw.
    ASSERT_GE(line.size(), 131u) << c.what;
    EXPECT_EQ(line.substr(63, 14), c.amount) << c.what;
    EXPECT_EQ(line.substr(97, 13), c.credit) << c.what;
    EXPECT_EQ(line.substr(111, 6), c.debitAccount) << c.what;
    EXPECT_EQ(line.substr(118, 13), c.debit) << c.what;
  }
}

TEST(EntryTerms, NetDaysFromTheTermsTableUnlessTyped) {
  ArOptionsRecord options;
  // Terms code '2' picks the second entry of each table, 30 net days and 10 discount days, counted
  // from day 27000.
  options.termsDueDays = {30, 30, 10, 0, 10};
  options.termsDiscountDays = {0, 10, 0, 0, 0};
  int16_t due = 0, discount = 0;
  ApplyTermsDates(options, '2', 27000, false, false, due, discount);
  EXPECT_EQ(due, 27030);
  EXPECT_EQ(discount, 27010);
  due = 27100;
  ApplyTermsDates(options, '2', 27000, true, false, due, discount);
  EXPECT_EQ(due, 27100) << "a typed due date stays";
}

}  // namespace
}  // namespace suite
