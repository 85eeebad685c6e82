// The rules of invoice entry and automatic invoices, as tables of cases worked by hand.
#include "payables/owerun1/invoice_rules.h"

#include <gtest/gtest.h>

#include "payables/lib/ap_layouts.h"
#include "runtime/core/dates.h"
#include "runtime/core/record_layout.h"

namespace suite {
namespace {

int16_t Day(int year, int month, int day) { return DayNumberFromCivil({year, month, day}).value(); }

// Day numbers are 16-bit: 32760 + 30 = 32790 is beyond 32767, so there is no result. The two
// special values for a missing date give none either, so they are never counted from as if they
// were real days.
TEST(InvoiceRules, DatesMoveOnlyInsideTheRangeOfDayNumbers) {
  EXPECT_EQ(DaysAfter(Day(2024, 3, 15), 30), Day(2024, 4, 14));
  EXPECT_EQ(DaysAfter(Day(2024, 2, 20), 10), Day(2024, 3, 1)) << "2024 is a leap year";
  EXPECT_EQ(DaysAfter(kNoDate, 30), std::nullopt);
  EXPECT_EQ(DaysAfter(kDateNotSet, 30), std::nullopt);
  EXPECT_EQ(DaysAfter(32760, 30), std::nullopt) << "refused, never wrapped";
}

TEST(InvoiceRules, DiscountAndPercentageFollowEachOther) {
  // The results are compared exactly, so they must be rounded to cents before they are returned.
  const struct { double amount, percentage, discount; } cases[] = {
      {1234.56, 2, 24.69},   // 24.6912
      {100, 2.5, 2.50},
      {33.33, 15, 5.00},     // 4.9995 rounds half away from zero
      {0, 10, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(DiscountOfPercentage(c.amount, c.percentage), c.discount) << c.amount;
  // The way back also rounds: 24.69 / 1,234.56 is 1.9999%, giving 2.00. An amount of 0 gives 0, so
  // nothing is divided by zero.
  EXPECT_EQ(PercentageOfDiscount(24.69, 1234.56), 2.00);
  EXPECT_EQ(PercentageOfDiscount(5, 0), 0) << "no percentage of an amount below a cent";
}

// The common starting point of the schedule tests. Frequency 4 stands for a step of six months,
// and no invoice has been generated yet.
AutoInvoiceSchedule Every6MonthsFromMarch() {
  AutoInvoiceSchedule s;
  s.status = 'A';
  s.amount = 500;
  s.invoiceDay = 15;
  s.frequency = 4;
  s.startMonth = 3;
  s.duration = 12;
  return s;
}

TEST(AutoInvoiceSchedule, EverySixMonthsForTwelveMonthsGivesTwoInvoices) {
  AutoInvoiceSchedule s = Every6MonthsFromMarch();
  const auto march = PlanAutoInvoice(s, Day(2024, 3, 1));
  ASSERT_TRUE(march);
  EXPECT_EQ(march->invoiceDate, Day(2024, 3, 15));
  EXPECT_EQ(march->lastMonth, 3);
  EXPECT_EQ(march->generated, 1);
  // Planning returns the new state and leaves the schedule as it was, so the test copies it back
  // by hand. Without this the September call would still be judged as a first invoice.
  s.lastMonth = march->lastMonth;
  s.generated = march->generated;
  const auto september = PlanAutoInvoice(s, Day(2024, 9, 1));
  ASSERT_TRUE(september);
  EXPECT_EQ(september->invoiceDate, Day(2024, 9, 15));
  EXPECT_EQ(september->generated, 2);
  s.lastMonth = september->lastMonth;
  s.generated = september->generated;
  // The month itself would fit, since September plus six is March again. It is the count of 2
  // against 12 / 6 = 2 that ends the schedule.
  EXPECT_FALSE(PlanAutoInvoice(s, Day(2025, 3, 1))) << "2 invoices reach 12 months div 6";
}

TEST(AutoInvoiceSchedule, WhenARecordIsNotDue) {
  // Changes a fresh copy of the March schedule for one row, so the rows cannot affect each other.
  const auto with = [](auto change) {
    AutoInvoiceSchedule s = Every6MonthsFromMarch();
    change(s);
    return s;
  };
  // After month 3 with frequency 1 the next month is April and the day is 15: a run from 04/10
  // still has it ahead, one from 04/20 does not, and one from 03/01 is in the wrong month.
  // Frequency 5 steps 12 months, so month 3 comes round to 3, and a duration of 24 leaves room for
  // a second invoice.
  const struct {
    const char* what;
    AutoInvoiceSchedule schedule;
    int16_t begin;
    bool due;
  } cases[] = {
      {"a later invoice whose day has passed", with([](auto& s) { s.lastMonth = 3; s.generated = 1; s.frequency = 1; }),
       Day(2024, 4, 20), false},
      {"a later invoice before its day", with([](auto& s) { s.lastMonth = 3; s.generated = 1; s.frequency = 1; }),
       Day(2024, 4, 10), true},
      {"a first invoice does not test the day", with([](auto& s) { s.startMonth = 9; }), Day(2024, 9, 20), true},
      {"the same month a second time", with([](auto& s) { s.lastMonth = 3; s.generated = 1; s.frequency = 1; }),
       Day(2024, 3, 1), false},
      {"every 12 months lands on its month again", with([](auto& s) { s.lastMonth = 3; s.generated = 1; s.frequency = 5; s.duration = 24; }),
       Day(2025, 3, 1), true},
      {"a first invoice outside its starting month", Every6MonthsFromMarch(), Day(2024, 4, 1), false},
      {"never generated (starting month 0)", with([](auto& s) { s.startMonth = 0; }), Day(2024, 3, 1), false},
      {"inactive", with([](auto& s) { s.status = 'I'; }), Day(2024, 3, 1), false},
      {"a later invoice without a step (frequency 0)", with([](auto& s) { s.lastMonth = 3; s.generated = 1; s.frequency = 0; }),
       Day(2024, 3, 1), false},
  };
  for (const auto& c : cases) EXPECT_EQ(PlanAutoInvoice(c.schedule, c.begin).has_value(), c.due) << c.what;
}

TEST(AutoInvoiceSchedule, TheDiscountDateNeedsADiscountAndADiscountDay) {
  AutoInvoiceSchedule s = Every6MonthsFromMarch();
  s.discountPercent = 2;
  s.discountDay = 10;
  auto due = PlanAutoInvoice(s, Day(2024, 3, 1));
  ASSERT_TRUE(due);
  // 2% of 500 is 10. The discount day falls in the month of the invoice, here 03/10, before the
  // invoice date itself.
  EXPECT_EQ(due->discount, 10);
  EXPECT_EQ(due->discountDate, Day(2024, 3, 10));
  s.discountDay = 0;
  EXPECT_EQ(PlanAutoInvoice(s, Day(2024, 3, 1))->discountDate, kDateNotSet);
  s.discountDay = 10;
  s.discountPercent = 0;
  due = PlanAutoInvoice(s, Day(2024, 3, 1));
  EXPECT_EQ(due->discount, 0);
  EXPECT_EQ(due->discountDate, kDateNotSet);
}

TEST(AutoInvoiceSchedule, TheInvoiceBuiltFromTheRecord) {
  // There is no fixture here to load the layouts, and the field functions below need both of them.
  LoadAutoInvoiceLayout();
  LoadInvoiceLayout();
  std::string a = ClearRecordFields(kAutoInvoiceSlot);
  SetFieldText(kAutoInvoiceSlot, kAutoVendor, "DELTA2", a);
  SetFieldText(kAutoInvoiceSlot, kAutoId, "01", a);
  SetFieldNumber(kAutoInvoiceSlot, kAutoAmount, 205.33, a);
  SetFieldNumber(kAutoInvoiceSlot, kAutoAPCode, 1, a);
  SetFieldNumber(kAutoInvoiceSlot, kAutoCashCode, 2, a);
  SetFieldNumber(kAutoInvoiceSlot, kAutoFirstAccount, 63000, a);
  SetFieldNumber(kAutoInvoiceSlot, kAutoFirstAmount, 205.33, a);
  SetFieldText(kAutoInvoiceSlot, kAutoComment, "Monthly power", a);
  std::string jobCost(110, ' ');
  jobCost.replace(0, 14, "J1001 02CONC  ");
  PutDouble(jobCost, 14, 55.5);
  PutField(kAutoInvoiceSlot, kAutoJobCostLines, jobCost, a);

  // The due data is filled in by hand instead of being planned, so this test covers just the
  // building of the record.
  AutoInvoiceDue due;
  due.invoiceDate = Day(2024, 3, 15);
  due.discount = 4.11;
  due.discountDate = Day(2024, 3, 10);
  std::string r = ClearRecordFields(kInvoiceSlot);
  r = AutoInvoiceRecord(r, a, due);
  EXPECT_EQ(GetField(kInvoiceSlot, kInvVendor, r), "DELTA2");
  EXPECT_EQ(GetField(kInvoiceSlot, kInvNumber, r), "01 Auto Inv. - 03/15/24");
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvDate, r), Day(2024, 3, 15));
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvDueDate, r), Day(2024, 3, 15));
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvAmount, r), 205.33);
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvDiscount, r), 4.11);
  // Account 63000 is a number in the automatic invoice and becomes six digits with a leading zero
  // in the invoice.
  EXPECT_EQ(GetField(kInvoiceSlot, kInvFirstAccount, r), "063000");
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvFirstAmount, r), 205.33);
  EXPECT_EQ(GetField(kInvoiceSlot, kInvAPCode, r), "1");
  EXPECT_EQ(GetField(kInvoiceSlot, kInvCashCode, r), "2");
  EXPECT_EQ(GetField(kInvoiceSlot, kInvComment, r), PadText("Monthly power", 25));
  const JobCostLines lines = AutoJobCostLines(a);
  EXPECT_EQ(lines[0].job, "J1001 ");
  EXPECT_EQ(lines[0].phase, "02");
  EXPECT_EQ(lines[0].costCode, "CONC  ");
  EXPECT_EQ(lines[0].amount, 55.5);
  // Only the first line was filled in. The blanks of the second, read as a binary double, would be
  // a tiny number other than 0, so they have to be recognised as empty.
  EXPECT_EQ(lines[1].amount, 0) << "eight blank bytes are no amount";

  // The values are the last month, the number generated, the invoice date, the discount and its
  // date. The first two are stored as digits with leading zeros, three and four wide.
  AdvanceAutoSchedule(a, {3, 1, Day(2024, 3, 15), 0, kDateNotSet});
  EXPECT_EQ(GetField(kAutoInvoiceSlot, kAutoLastMonth, a), "003");
  EXPECT_EQ(GetField(kAutoInvoiceSlot, kAutoGenerated, a), "0001");
  EXPECT_EQ(FieldNumber(kAutoInvoiceSlot, kAutoLastDate, a), Day(2024, 3, 15));
}

}  // namespace
}  // namespace suite
