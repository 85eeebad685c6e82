// The payables number and text routines as tables of cases worked by hand.
#include "payables/lib/ap_numbers.h"

#include <gtest/gtest.h>

#include "payables/lib/ap_reports.h"

#include "runtime/core/dates.h"

namespace suite {
namespace {

// Checks the number and text helpers against results written out by hand, mostly as a local table
// walked by one loop that streams the input into the failure text, so a broken row names itself.
// There is no fixture; each test builds its own values. Two checks chain a pair of helpers:
// ParseDate feeds DateKeyText and PositionBytes feeds PositionFromBytes, so a failure there can
// lie in either one.
TEST(PayablesNumbers, RoundCentsIsHalfAwayFromZeroOnTheDecimalValue) {
  // Binary doubles make the halves hard: 1.005 is held slightly below its decimal value, so 1.005
  // * 100 is 100.49999999999999 and plain rounding would give 1.00.
  const struct { double in, out; } cases[] = {
      {2.675, 2.68}, {-2.675, -2.68}, {2.665, 2.67}, {1.005, 1.01}, {2.004, 2.00},
      {24.6912, 24.69},  // 2 % of 1,234.56
      {0.0, 0.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundCents(c.in), c.out) << c.in;
  double r = 0;
  RoundPayablesAmount(12.3456, 3, r);
  EXPECT_DOUBLE_EQ(r, 12.346);
}

TEST(PayablesNumbers, ZeroPaddedDigits) {
  const struct { long value; int width; const char* out; } cases[] = {
      {7, 3, "007"}, {1234, 3, "234"}, {1234, 6, "001234"}, {0, 6, "000000"}, {12345678, 8, "12345678"},
  };
  for (const auto& c : cases) EXPECT_EQ(ZeroPadInteger(c.value, c.width), c.out) << c.value;
  EXPECT_EQ(ZeroPadNumber(40000, 6), "040000");
  // 1e15 has sixteen digits and the last six are zeros; exponent text would leave letters and a
  // sign in the key.
  EXPECT_EQ(ZeroPadNumber(1e15, 6), "000000") << "fixed-point digits, never exponent notation";
  EXPECT_EQ(ZeroPadNumber(123456789012.0, 12), "123456789012");
}

TEST(PayablesNumbers, WhatAnNFieldCanHold) {
  // Six digits hold at most 999999. The check has to come before padding, because ZeroPadInteger
  // silently drops high digits, as 1234 in width 3 becomes 234.
  EXPECT_TRUE(FitsNumericField(999999, 6));
  EXPECT_FALSE(FitsNumericField(1000000, 6)) << "would be cut to 000000";
  EXPECT_FALSE(FitsNumericField(-5, 6)) << "would be stored as 0000-5";
  EXPECT_FALSE(FitsNumericField(12.5, 6));
  EXPECT_TRUE(FitsNumericField(9, 1));
  EXPECT_FALSE(FitsNumericField(10, 1)) << "account codes are one digit";
  EXPECT_TRUE(FitsNumericField(99999999, 8));
  EXPECT_FALSE(FitsNumericField(100000000, 8)) << "check numbers have at most 8 digits";
}

TEST(PayablesNumbers, DateKeyTextIsYearMonthDay) {
  EXPECT_EQ(DateKeyText(ParseDate("03/15/24").dayNumber), "240315");
  EXPECT_EQ(DateKeyText(0), "500101") << "day 0 is 01/01/50";
  // A missing date still fills six characters, so whatever follows it in a key keeps its place.
  EXPECT_EQ(DateKeyText(kNoDate), "      ");
  EXPECT_EQ(DateKeyText(kDateNotSet), "      ");
}

TEST(PayablesNumbers, FormatAmountRoundsTheMagnitudeAndSignsAfter) {
  // A magnitude that rounds to zero loses its sign: -0.001 gives 0.00, not -0.00.
  const struct { double in; const char* out; } cases[] = {
      {1.999, "2.00"}, {-1.999, "-2.00"}, {5, "5.00"}, {1.994, "1.99"}, {1.995, "2.00"},
      {-0.001, "0.00"}, {1234567.891, "1234567.89"}, {1e15, "1000000000000000.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatAmount(c.in), c.out) << c.in;
}

TEST(PayablesNumbers, NormalizeGLAccountForBothLengths) {
  // With digit 5, three digits are a main account and are multiplied by 100, five pass unchanged,
  // and four fit neither form and give -1.
  const struct { double account; char digit; double out; } cases[] = {
      {123, '5', 12300}, {1234, '5', -1}, {12345, '5', 12345}, {99, '5', -1}, {100000, '5', -1},
      {999, '5', 99900}, {0, '5', -1},
      {1234, '6', 123400}, {123, '6', -1}, {123456, '6', 123456}, {12345, '6', -1}, {1000000, '6', -1},
      {123, ' ', 12300},  // a company without a digit has the default length 5
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NormalizeGLAccount(c.account, c.digit), c.out) << c.account << " " << c.digit;
  EXPECT_EQ(InvalidAccountLengthText('6'), "Invalid account length.  The valid account length is 6.");
}

TEST(PayablesNumbers, PositionsThroughTheirFourBytes) {
  int32_t position = 0;
  EXPECT_TRUE(PositionFromBytes(PositionBytes(70000), position));
  EXPECT_EQ(position, 70000);
  EXPECT_EQ(PositionBytes(1), std::string("\x01\x00\x00\x00", 4));
  // Four blanks read as an integer would be 538976288, a positive position, so the test for zero
  // and below would not catch them.
  EXPECT_FALSE(PositionFromBytes("    ", position)) << "an empty L field";
  EXPECT_FALSE(PositionFromBytes(PositionBytes(0), position));
  EXPECT_FALSE(PositionFromBytes(PositionBytes(-3), position));
  EXPECT_FALSE(PositionFromBytes("ab", position));
}

TEST(PayablesNumbers, CenteredTextPutsTheOddBlankRight) {
  EXPECT_EQ(CenterPayablesText("Enter Invoices", 17), " Enter Invoices  ");
  EXPECT_EQ(CenterPayablesText("ABCDEFGH", 4), "ABCD");
  EXPECT_EQ(YesNoLetter(-1), "Y");
  EXPECT_EQ(YesNoLetter(0), "N");
}

TEST(PayablesNumbers, PrintPicturesFillTheirFieldsInOrder) {
  const struct {
    const char* picture;
    // An entry is text, a number or nothing, and entries pair with the picture's fields from left
    // to right.
    std::vector<PrintValue> values;
    const char* line;
  } cases[] = {
      {"\\    \\ \\  \\", {std::string("ACME01"), std::string("Acme Office")}, "ACME01 Acme"},
      {"##,###,###.##-", {-1234.5}, "     1,234.50-"},
      {"##,###,###.##-", {1234567.891}, " 1,234,567.89 "},
      {"###### ##,###.##-", {61000.0, 0.005}, " 61000      0.01 "},
      {"\\\\   #/#", {std::string("Y"), 1.0, 2.0}, "Y    1/2"},
      {"No.:#####", {12345678.0}, "No.:12345678"},  // too wide: shown whole
      {"[\\  \\] [###]", {}, "[    ] [   ]"},       // no value: blank fields
      {"\\  \\|#####", {PrintValue(), std::string("AB")}, "    |   AB"},
  };
  for (const auto& c : cases) EXPECT_EQ(FillPrintPicture(c.picture, c.values), c.line) << c.picture;
}

}  // namespace
}  // namespace suite
