/*
 * Checks date text against 16-bit day numbers in both directions, mostly at the edges: the
 * two-digit year pivot, the first and last days that fit, and text that is no date. Status 1 marks
 * malformed text and 2 a real date out of range.
 */
#include "runtime/core/dates.h"

#include <gtest/gtest.h>

#include <ctime>

namespace suite {
namespace {

TEST(Dates, DayZeroIsFirstOfJanuary1950) {
  // Both start at values the test doesn't expect, so a call that writes nothing fails.
  int16_t n = 1;
  int status = -1;
  TextToDate("01/01/50", n, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(DateToText(0), "01/01/50");
}

TEST(Dates, TwoDigitYearsPivotAt50) {
  EXPECT_EQ(ParseDate("12/31/99").dayNumber, *DayNumberFromCivil({1999, 12, 31}));
  EXPECT_EQ(ParseDate("01/01/00").dayNumber, *DayNumberFromCivil({2000, 1, 1}));
  EXPECT_EQ(ParseDate("09/18/39").dayNumber, 32767);
}

// Against the C library's calendar (timegm), every day of the 16-bit range.
TEST(Dates, EveryDayMatchesTheSystemCalendar) {
  // The counter is an int because an int16_t could never exceed 32767 and the loop would not end.
  for (int n = -32767; n <= 32767; ++n) {
    const time_t t = static_cast<time_t>(n) * 86400 + static_cast<time_t>(-631152000);  // 1950-01-01 UTC
    std::tm tm{};
    gmtime_r(&t, &tm);
    const CivilDate c = CivilFromDayNumber(static_cast<int16_t>(n));
    ASSERT_EQ(c.year, tm.tm_year + 1900) << n;
    ASSERT_EQ(c.month, tm.tm_mon + 1) << n;
    ASSERT_EQ(c.day, tm.tm_mday) << n;
    char text[16];
    // Four year digits are needed: 04/15/60 would read as 1960, not 1860.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", c.month, c.day, c.year);
    const DateParse p = ParseDate(text);
    ASSERT_EQ(p.status, 0) << text;
    ASSERT_EQ(p.dayNumber, n) << text;
  }
}

TEST(Dates, OutOfRangeIsRefusedNeverWrapped) {
  // 01/01/40 and 12/31/49 read as 2040 and 2049, past the last day; 04/14/1860 is one day too
  // early.
  const char* refused[] = {"09/19/2039", "01/01/40", "12/31/49", "04/14/1860", "01/01/1800"};
  for (const char* t : refused) {
    const DateParse p = ParseDate(t);
    EXPECT_EQ(p.status, 2) << t;
    EXPECT_FALSE(p.message.empty());
  }
  EXPECT_EQ(ParseDate("09/18/2039").dayNumber, 32767);
  EXPECT_EQ(ParseDate("04/15/1860").dayNumber, -32767);
}

TEST(Dates, MalformedTextIsNotADate) {
  const char* bad[] = {"", "13/01/26", "02/30/26", "02/29/25", "1/1/2", "ab/cd/ef", "01/01/026", "01/01/26/1"};
  for (const char* t : bad) EXPECT_EQ(ParseDate(t).status, 1) << t;
  // Shows that 02/29/25 fails for its year, not for the day itself.
  EXPECT_EQ(ParseDate("02/29/24").status, 0);
}

TEST(Dates, MarkersAreNeverShownAsDates) {
  EXPECT_EQ(DateToText(kNoDate), "        ");
  EXPECT_EQ(DateToText(kDateNotSet), "        ");
}

}  // namespace
}  // namespace suite
