// Receivables calculations: the rounding the books rely on, day-of-month terms, the
// 10-character amount and the missing-tax-code message, each shown with its numbers.
#include "receivables/lib/ar_calculations.h"

#include <gtest/gtest.h>

#include "runtime/core/dates.h"

namespace suite {
namespace {

// Runs the receivables arithmetic on fixed inputs and compares the results with literal answers,
// opening no file or screen. Day and Text translate between calendar dates and the int16_t day
// numbers the functions work on, so the cases can be written as dates. Several functions return
// their answer through an argument they change in place, so the tests hand them local variables
// and look at those afterwards. No state passes from one test to the next.
int16_t Day(int year, int month, int day) { return DayNumberFromCivil({year, month, day}).value(); }
std::string Text(int16_t date) { return DateToText(date); }

// The first three ties are not exact in binary: 2.005 is held as slightly less than 2.005, so
// scaling by 100 and rounding plainly would give 2.00 instead of 2.01. -2.125 is held exactly and
// shows a true tie going away from zero, to -2.13 and not -2.12.
TEST(ArRounding, HalfAwayFromZeroOnTheValueAsWritten) {
  struct Case { double value; int places; double expected; };
  const Case cases[] = {
      {2.005, 2, 2.01}, {1.005, 2, 1.01}, {2.675, 2, 2.68}, {-2.125, 2, -2.13},
      {2.004, 2, 2.00}, {-0.5, 0, -1.0},  {19.995, 2, 20.0}, {1234.5678, 3, 1234.568},
  };
  for (const Case& c : cases) {
    double result = -1;
    RoundToPlaces(c.value, c.places, result);
    EXPECT_DOUBLE_EQ(result, c.expected) << c.value << " at " << c.places << " places";
  }
}

TEST(ArTerms, DayOfMonthTermsGiveTheDatesOfTheTermsTable) {
  struct Case {
    const char* name; int16_t base; int discountDay; bool discountNext; int dueDay; bool dueNext;
    int expectedResult; const char* discount; const char* due;
  };
  // Worked through for the first case: day 10 has passed on March 15, so the discount moves to
  // April 10; March 30 would then fall before it, so the due date moves to April 30. With discount
  // day 20 nothing has passed and both stay in March.
  const Case cases[] = {
      {"discount 10 due 30 on the 15th: due moved past the discount", Day(2024, 3, 15), 10, false, 30, false,
       -1, "04/10/24", "04/30/24"},
      {"discount 20 due 30 on the 15th stay in this month", Day(2024, 3, 15), 20, false, 30, false,
       -1, "03/20/24", "03/30/24"},
      {"discount day 30 in February of a leap year is the 29th", Day(2024, 2, 1), 30, false, 30, true,
       -1, "02/29/24", "03/30/24"},
      {"discount day 30 in February of another year is the 28th", Day(2023, 2, 1), 30, false, 30, true,
       -1, "02/28/23", "03/30/23"},
      {"both next month", Day(2023, 12, 5), 10, true, 25, true, -1, "01/10/24", "01/25/24"},
      {"due day only, already passed this month", Day(2023, 6, 20), 0, false, 15, false,
       -1, "06/20/23", "07/15/23"},
      {"no days: both dates are the base date", Day(2023, 6, 20), 0, false, 0, false,
       -1, "06/20/23", "06/20/23"},
      {"day above 30 is invalid", Day(2023, 6, 20), 31, false, 30, false, 0, "", ""},
      {"negative day is invalid", Day(2023, 6, 20), 10, false, -1, false, 0, "", ""},
      {"discount day without due day is invalid", Day(2023, 6, 20), 10, false, 0, false, 0, "", ""},
      {"discount-next-month without a discount day is invalid", Day(2023, 6, 20), 0, true, 10, false, 0, "", ""},
      {"due-next-month without a due day is invalid", Day(2023, 6, 20), 0, false, 0, true, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two arguments go in as days of the month and come out as day numbers, so each case
    // passes its own copies and the table stays unchanged.
    int16_t discount = static_cast<int16_t>(c.discountDay);
    int16_t due = static_cast<int16_t>(c.dueDay);
    EXPECT_EQ(ComputeTermsDates(c.base, discount, c.discountNext, due, c.dueNext), c.expectedResult);
    if (c.expectedResult == 0) {
      // Refused terms overwrite both arguments with kNoDate, so a caller cannot go on to use a
      // leftover day such as 10 as if it were a date.
      EXPECT_EQ(discount, kNoDate);
      EXPECT_EQ(due, kNoDate);
    } else {
      EXPECT_EQ(Text(discount), c.discount);
      EXPECT_EQ(Text(due), c.due);
    }
  }
}

TEST(ArTerms, SetDayOfMonthKeepsToTheMonthAndCrossesTheYear) {
  int16_t date = Day(2023, 1, 31);
  // Day 0 means keep the day the date already has, limited to the length of the new month.
  EXPECT_TRUE(SetDayOfMonth(date, 0, true));  // January 31 a month on is February 28
  EXPECT_EQ(Text(date), "02/28/23");
  date = Day(1999, 12, 15);
  EXPECT_TRUE(SetDayOfMonth(date, 5, true));
  EXPECT_EQ(Text(date), "01/05/00");
  // The text carries only two digits of the year, so "00" alone would not show that the century
  // was crossed correctly.
  EXPECT_EQ(CivilFromDayNumber(date).year, 2000);
  // The last month of the day-number range cannot move on: the date stays.
  int16_t last = 32767;
  // 32767 is the largest int16_t, so a date in the following month has no day number to hold it.
  const int16_t before = last;
  EXPECT_FALSE(SetDayOfMonth(last, 1, true));
  EXPECT_EQ(last, before);
}

TEST(ArFormat, AmountInTenCharactersCutAtCents) {
  EXPECT_EQ(FormatAmount10(0.0f), "      0.00");
  EXPECT_EQ(FormatAmount10(-15.25f), "      0.00");
  EXPECT_EQ(FormatAmount10(12.34f), "     12.34");
  EXPECT_EQ(FormatAmount10(0.29f), "      0.29");  // held as 0.28999...; the 0.001 lifts it
  EXPECT_EQ(FormatAmount10(1234.5f), "   1234.50");
  // 7.999 plus 0.001 reaches 8.000 before the cut, so this amount goes up to the next cent
  // although nothing is rounded.
  EXPECT_EQ(FormatAmount10(7.999f), "      8.00");
  EXPECT_EQ(FormatAmount10(99999.99f), "  99999.99");
  EXPECT_EQ(FormatAmount10(5e8f), "500000000.00");  // too wide: whole, not cut
}

TEST(ArTaxCodes, MessageNamesOnlyTheMissingTypes) {
  // The text after the type names is the same for each combination; only the names in front depend
  // on the flags.
  const std::string tail = "tax codes have not been set up in the G/L Accounts Distribution File in A/R.\r\r"
                           "Use the Maintain G/L Accounts Dist File program on the A/R Maintenance Menu to add them.";
  EXPECT_EQ(MissingTaxCodesMessage(kMissingCityTax), "The CI (City) " + tail);
  EXPECT_EQ(MissingTaxCodesMessage(kMissingStateTax | kMissingCityTax), "The ST (State) and CI (City) " + tail);
  // 7 sets the three lowest bits and names all three types. "and" stands only before the last
  // name, and no comma separates the first two.
  EXPECT_EQ(MissingTaxCodesMessage(7), "The ST (State) CO (County) and CI (City) " + tail);
}

TEST(ArLists, FixedWidthListMembership) {
  // Membership is answered with -1 for yes and 0 for no, so a caller must not test for 1.
  EXPECT_EQ(IsInFixedList("RBT", 1, "B"), -1);
  EXPECT_EQ(IsInFixedList("RBT", 1, "X"), 0);
  EXPECT_EQ(IsInFixedList("SASCFR", 2, "SC"), -1);
  // A list that does not divide evenly into pieces matches nothing, even though SA is a whole
  // piece at its start.
  EXPECT_EQ(IsInFixedList("SASCF", 2, "SA"), 0);  // length 5, width 2
  EXPECT_EQ(IsInFixedList("SASCFR", 2, "AS"), 0);  // only whole pieces count
}

}  // namespace
}  // namespace suite
