// Numbers in report pictures and text at columns, worked by hand: rounding half away
// from zero on the exact decimal value, then the picture's fill, signs and width.
#include "runtime/reports/report_columns.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace suite {
namespace {

// Checks number formatting and column placement against strings worked out by hand. Each picture
// test hands a table of values, pictures and options to one helper, which compares the whole
// result, blanks included. The column cases edit a line in place and compare what it then holds.
struct PictureCase {
  double value;
  const char* picture;
  PictureOptions options;
  const char* expected;
};

// A mismatch is reported at this helper's line, so the message names the value and picture to
// identify the row; the rows after it still run.
void ExpectAll(const std::vector<PictureCase>& cases) {
  for (const PictureCase& c : cases)
    EXPECT_EQ(FormatPicture(c.value, c.picture, c.options), c.expected) << c.value << " in " << c.picture;
}

constexpr PictureOptions kPlain{};
constexpr PictureOptions kMark{.markOverflow = true};
constexpr PictureOptions kZero{.nonFiniteAsZero = true};

// A double holds 2.005 as slightly less, so 2.01 shows that rounding follows the decimal digits;
// half to even would turn 2.125 into 2.12. A trailing minus has its own column, blank for positive
// numbers.
TEST(ReportPictures, DigitsSignsAndThousands) {
  ExpectAll({
      {2.005, "####.##", kPlain, "   2.01"},
      {-2.125, "####.##-", kPlain, "   2.13-"},
      {-2.125, "####.##", kPlain, "  -2.13"},
      {2.004, "####.##-", kPlain, "   2.00 "},
      {-0.004, "###.##-", kPlain, "  0.00 "},  // rounds to zero: no "-0.00"
      {1234567.891, "#,###,###,###.##-", kPlain, "    1,234,567.89 "},
      {999.5, "####", kPlain, "1000"},
      {42, "     #####", kPlain, "        42"},
      {123456, "###.##", kPlain, "123456.00"},  // too wide: whole, never cut
  });
}

// The picture is 13 characters wide: $1,234,567.50 fills it and leaves no asterisks, while
// $12,345,678.00 runs to 14.
TEST(ReportPictures, AsteriskFillWithDollarSign) {
  ExpectAll({
      {1234.56, "**$###,###.##", kPlain, "****$1,234.56"},
      {0.005, "**$###,###.##", kPlain, "********$0.01"},
      {1234567.5, "**$###,###.##", kPlain, "$1,234,567.50"},
      {12345678, "**$###,###.##", kPlain, "$12,345,678.00"},
  });
}

// Without a trailing minus in the picture, the sign stands between the dollar sign and the digits.
TEST(ReportPictures, FloatingDollarSign) {
  ExpectAll({
      {1234.56, "$$#,###,###.##-", kPlain, "     $1,234.56 "},
      {-12, "$$#,###,###.##-", kPlain, "        $12.00-"},
      {-2.125, "$$##,###.##", kPlain, "     $-2.13"},
      {123456789.5, "$$##,###.##", kPlain, "$123,456,789.50"},
  });
}

// The brackets keep their columns and turn blank when the rounded value is not negative; the
// overflow mark goes inside them.
TEST(ReportPictures, NegativeInBrackets) {
  ExpectAll({
      {-37.5, "!#####.##!", kPlain, "(   37.50)"},
      {2.005, "!#####.##!", kPlain, "     2.01 "},
      {-2.125, "!#####.##!", kPlain, "(    2.13)"},
      {-0.004, "!#####.##!", kPlain, "     0.00 "},
      {-1234567.5, "!#####.##!", kMark, "(%1234567.50)"},
  });
}

TEST(ReportPictures, OverflowMarkOnlyWhenTooWide) {
  ExpectAll({
      {123456.785, "###.##-", kMark, "%123456.79 "},
      {-12345, "###.##", kMark, "%-12345.00"},
      {999.994, "###.##-", kMark, "999.99 "},
      {999.995, "###.##-", kMark, "%1000.00 "},  // the rounding carries it over
      {-99.994, "###.##", kMark, "-99.99"},
  });
}

TEST(ReportPictures, NonFiniteAsZeroWhenAsked) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  ExpectAll({
      {nan, "**$###,###.##", kZero, "********$0.00"},
      {-inf, "####.##-", kZero, "   0.00 "},
      {inf, "$$##,###.##", kZero, "      $0.00"},
  });
}

// Columns count from 1 and text overwrites what is there. TOTAL ending at column 10 starts at 10 -
// 5 + 1 = 6; ending at 3 it would start at -1, so it moves to column 1 and stays whole.
TEST(ReportColumns, TextStartsOrEndsAtItsColumn) {
  struct Case {
    const char* line;
    int column;
    bool ending;
    const char* text;
    const char* expected;
  };
  for (const Case& c : std::vector<Case>{
           {"", 5, false, "AB", "    AB"},
           {"ABCDEFGH", 3, false, "xy", "ABxyEFGH"},
           {"ABC", 3, false, "xyz", "ABxyz"},
           {"AB", 0, false, "x", "xB"},  // left of the first column: the first
           {"", 10, true, "TOTAL", "     TOTAL"},
           {"ABCDEFGH", 4, true, "xy", "ABxyEFGH"},  // columns 3 and 4
           {"", 3, true, "TOTAL", "TOTAL"},
       }) {
    std::string line = c.line;
    if (c.ending) PutEndingAt(line, c.column, c.text);
    else PutAt(line, c.column, c.text);
    EXPECT_EQ(line, c.expected) << c.text << " at " << c.column;
  }
}

}  // namespace
}  // namespace suite
