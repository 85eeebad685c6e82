// Time cards worked by hand: in and out times on both clocks, with hundredths and
// with minutes, cards over midnight, the 744-hour limit and the report's lines.
#include "payroll/lib/time_card.h"

#include <gtest/gtest.h>

namespace suite {
namespace {

// Checks the time card functions against times and hours worked out by hand. A typed time goes
// through TimeInHours, which turns minutes into hundredths where the clock uses them;
// On24HourClock then applies the A.M. or P.M. letter, and LineHours takes the difference. The last
// two tests cover the hours allowed in a period and the printed report.
constexpr TimeClock k24Hundredths{true, false};
constexpr TimeClock k24Minutes{true, true};
constexpr TimeClock k12Hundredths{false, false};

// The hours of a line typed on `clock`, with the letters of the 12-hour clock.
double Hours(const TimeClock& clock, double in, bool inPm, double out, bool outPm) {
  // TimeInHours returns an empty optional for a time the clock cannot show, so the cases passed in
  // here must be valid ones.
  const double a = *TimeInHours(in, clock), b = *TimeInHours(out, clock);
  if (clock.twentyFourHour) return LineHours(a, b);
  return LineHours(On24HourClock(a, inPm), On24HourClock(b, outPm));
}

// An out time that is not later than the in time belongs to the next day: 6 - 22 + 24 = 8, and
// equal times give 24, not 0. On the 12-hour clock 12.50 A.M. becomes 0.50, so 8.00 - 0.50 = 7.50.
TEST(TimeCards, HoursOfALine) {
  struct Case {
    const char* what;
    TimeClock clock;
    double in;
    bool inPm;
    double out;
    bool outPm;
    double hours;
  } cases[] = {
      {"8.00 to 16.50", k24Hundredths, 8.00, false, 16.50, false, 8.50},
      {"22.00 to 6.00 over midnight", k24Hundredths, 22.00, false, 6.00, false, 8.00},
      {"8:30 to 17:15 in minutes", k24Minutes, 8.30, false, 17.15, false, 8.75},
      {"12.50 A.M. to 8.00 A.M.", k12Hundredths, 12.50, false, 8.00, false, 7.50},
      {"9.00 A.M. to 5.00 P.M.", k12Hundredths, 9.00, false, 5.00, true, 8.00},
      {"12.00 P.M. (noon) to 12.50 P.M.", k12Hundredths, 12.00, true, 12.50, true, 0.50},
      {"the same time in and out is a whole day", k24Hundredths, 7.00, false, 7.00, false, 24.00},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Hours(c.clock, c.in, c.inPm, c.out, c.outPm), c.hours) << c.what;
}

TEST(TimeCards, TimesTheClockCannotShowAreRefused) {
  EXPECT_FALSE(TimeInHours(8.75, k24Minutes)) << "75 minutes";
  // 59 / 60 is 0.9833, rounded to hundredths.
  EXPECT_DOUBLE_EQ(*TimeInHours(8.59, k24Minutes), 8.98);
  EXPECT_FALSE(TimeWithinLimits(0.50, k12Hundredths)) << "below 1.00";
  EXPECT_TRUE(TimeWithinLimits(12.99, k12Hundredths));
  EXPECT_FALSE(TimeWithinLimits(12.60, {false, true}));
  EXPECT_TRUE(TimeWithinLimits(0, k24Hundredths));
  EXPECT_TRUE(TimeWithinLimits(23.99, k24Hundredths));
  EXPECT_FALSE(TimeWithinLimits(24.00, k24Hundredths));
  EXPECT_FALSE(TimeWithinLimits(23.60, k24Minutes));
}

TEST(TimeCards, APeriodHoldsAtMost744Hours) {
  EXPECT_TRUE(WithinPeriodHours(8, {0, 0, 0}, {40, 0, 0}));
  EXPECT_TRUE(WithinPeriodHours(24, {680, 20, 4}, {16, 0, 0}));  // 720 + 24 = 744
  EXPECT_FALSE(WithinPeriodHours(24.01, {680, 20, 4}, {16, 0, 0}));
}

TEST(TimeCards, TheReportLinesOfACard) {
  std::vector<TimeCardLine> lines(3);
  // The times as typed come first, then the same times on the 24-hour clock in hundredths, the
  // P.M. marks, the hours and the letter that picks their column.
  lines[0] = {8.30, 12.00, 8.5, 12.0, false, true, 3.50, 'R'};
  lines[1] = {1.00, 6.30, 13.0, 18.5, true, true, 5.50, '1'};
  lines[2] = {0, 0, 0, 0, false, false, 0, 'R'};  // no hours: not printed
  EXPECT_EQ(CardTotals(lines), (std::array<double, 3>{3.50, 5.50, 0}));
  const auto printed = TimeCardReportLines("01", "1001", "BAKER, ANN", lines, k12Hundredths);
  ASSERT_EQ(printed.size(), 6u);
  EXPECT_EQ(printed[0], "011001  BAKER, ANN" + std::string(14, ' ') + "    8.30A  12.00P    R     3.50    0.00    0.00");
  // The employee appears on the first line of the card alone, so this one starts with blanks.
  EXPECT_EQ(printed[1], std::string(35, ' ') + " 1.00P   6.30P    1     0.00    5.50    0.00");
  EXPECT_EQ(printed[2], std::string(55, ' ') + "  ------  ------  ------");
  EXPECT_EQ(printed[3], std::string(55, ' ') + "    3.50    5.50    0.00");
  EXPECT_EQ(printed[4], "");
  const auto headings = TimeCardReportHeadings();
  EXPECT_EQ(headings[1].substr(37, 4), "IN  ");
  EXPECT_EQ(headings[0].substr(15, 8), "EMPLOYEE");
  const auto clock24 = TimeCardReportLines("01", "1001", "BAKER, ANN", {lines[0]}, k24Hundredths);
  // Skips the 6 + 2 + 24 columns of numbers, gap and padded name.
  EXPECT_EQ(clock24[0].substr(32), "     8.30   12.00    R     3.50    0.00    0.00");
}

}  // namespace
}  // namespace suite
