#include "runtime/core/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace suite {
namespace {

struct RoundCase {
  double value;
  int places;
  double expected;
};

TEST(RoundToPlaces, RoundsHalfAwayFromZeroOnTheDecimalValue) {
  const RoundCase cases[] = {
      {2.005, 2, 2.01},   {1.005, 2, 1.01},     {2.675, 2, 2.68},   {-2.125, 2, -2.13}, {2.004, 2, 2.00},
      {0.285, 2, 0.29},   {-0.005, 2, -0.01},   {0.0049, 2, 0.0},   {99.995, 2, 100.0}, {1234567.125, 2, 1234567.13},
      {1.0005, 3, 1.001}, {2.5, 0, 3.0},        {-2.5, 0, -3.0},    {0.0, 2, 0.0},      {106.0, 2, 106.0},
      {0.1 + 0.2, 2, 0.3}, {1e-20, 2, 0.0},     {0.5, 0, 1.0},      {9.9999, 2, 10.0},  {0.004999999, 2, 0.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(RoundToPlaces(c.value, c.places), c.expected) << c.value << " to " << c.places;
}

TEST(RoundToPlaces, KeepsValuesAlreadyAtThePlaces) {
  for (int cents = -100000; cents <= 100000; cents += 37) {
    const double v = cents / 100.0;
    EXPECT_EQ(RoundMoney(v), v);
  }
}

// Every amount meant as a decimal with a half cent, 0.005 to 20,000.005 and the same
// negated: the double nearest that decimal rounds to the cent above in magnitude, as
// exact decimal arithmetic gives ((thousandths + 5) / 10 cents). Among them 564.885,
// whose double lies below the half cent.
TEST(RoundToPlaces, EveryHalfCentAmountRoundsAwayFromZeroAsItsDecimalDoes) {
  char printed[32];
  std::snprintf(printed, sizeof printed, "%.17g", 564.885);
  EXPECT_STREQ(printed, "564.88499999999999");  // the double itself lies below the half cent
  EXPECT_EQ(RoundMoney(564.885), 564.89);
  EXPECT_EQ(MoneyToCents(564.885), 56489);
  int wrong = 0;
  for (int64_t thousandths = 5; thousandths <= 20000005; thousandths += 10) {
    const int64_t cents = (thousandths + 5) / 10;
    const double amount = static_cast<double>(thousandths) / 1000.0;  // nearest double to the decimal
    const double expected = static_cast<double>(cents) / 100.0;
    if (RoundMoney(amount) != expected || RoundMoney(-amount) != -expected || MoneyToCents(amount) != cents ||
        MoneyToCents(-amount) != -cents) {
      if (++wrong <= 5) ADD_FAILURE() << thousandths << " thousandths";
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Half cents that come out of arithmetic: a half, an eighth or a quarter of an
// amount (exact in binary, so the product is the double nearest its decimal).
TEST(RoundToPlaces, HalfCentsFromProductsRoundAsTheirExactDecimals) {
  const RoundCase cases[] = {
      {1129.77 * 0.5, 2, 564.89},   // 564.885
      {4519.08 * 0.125, 2, 564.89}, // 564.885
      {0.01 * 0.5, 2, 0.01},        // 0.005
      {-8.02 * 0.125, 2, -1.00},    // -1.0025
      {10.01 * 0.25, 2, 2.50},      // 2.5025
      {10.02 * 0.25, 2, 2.51},      // 2.505
      {0.125 * 0.1, 3, 0.013},      // 0.0125
  };
  for (const auto& c : cases) EXPECT_EQ(RoundToPlaces(c.value, c.places), c.expected) << c.value;
}

// The reading is the C library's 15-significant-digit form of the double: for
// random values of every size the integer rounding gives what cutting that printed
// form gives.
double RoundPrinted(double value, int places) {
  char text[40];
  std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
  std::string digits = std::string(1, text[0]) + std::string(text + 2, 14);
  const int exponent = std::atoi(std::strchr(text, 'e') + 1);
  const int keep = exponent + places;
  if (keep >= 14) return std::copysign(std::strtod(text, nullptr), value);
  if (keep < -1) return 0.0;
  long long kept = keep >= 0 ? std::atoll(digits.substr(0, static_cast<size_t>(keep) + 1).c_str()) : 0;
  if (digits[static_cast<size_t>(keep + 1)] >= '5') ++kept;
  const double rounded = std::strtod((std::to_string(kept) + "e" + std::to_string(-places)).c_str(), nullptr);
  return rounded == 0.0 ? 0.0 : std::copysign(rounded, value);
}

TEST(RoundToPlaces, AgreesWithThePrintedFifteenDigitReading) {
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> exponent(-11.0, 16.0);
  std::uniform_int_distribution<int> places(0, 10);
  int wrong = 0;
  for (int i = 0; i < 100000; ++i) {
    const double value = std::pow(10.0, exponent(random)) * (i % 2 == 0 ? 1 : -1);
    const int p = places(random);
    if (RoundToPlaces(value, p) != RoundPrinted(value, p) && ++wrong <= 5)
      ADD_FAILURE() << value << " to " << p << ": " << RoundToPlaces(value, p) << " not " << RoundPrinted(value, p);
  }
  EXPECT_EQ(wrong, 0);
}

TEST(MoneyToCents, WholeCentsOfTheRoundedAmount) {
  EXPECT_EQ(MoneyToCents(0.1 + 0.2), 30);
  EXPECT_EQ(MoneyToCents(-2.125), -213);
  EXPECT_EQ(MoneyToCents(21474836.47), 2147483647);
  EXPECT_EQ(MoneyToCents(1e-15), 0);
  EXPECT_EQ(MoneyToCents(1e30), INT64_MAX);
  EXPECT_EQ(CentsToMoney(56489), 564.89);
  EXPECT_EQ(CentsToMoney(-1), -0.01);
}

TEST(ExactDecimal, ASingleRateReadsAsItsShortestDecimal) {
  struct Case { float rate; int64_t mantissa; int exponent; };
  const Case cases[] = {{6.35f, 635, -2}, {7.3f, 73, -1}, {2.9f, 29, -1}, {8.875f, 8875, -3},
                        {5.0f, 5, 0},     {0.1f, 1, -1},  {-1.5f, -15, -1}, {1e-5f, 1, -5}, {2.5e8f, 25, 7}};
  for (const Case& c : cases) {
    const ExactDecimal d = DecimalOfSingle(c.rate);
    EXPECT_TRUE(d == DecimalOfUnits(c.mantissa, c.exponent)) << c.rate;
  }
  EXPECT_NE(static_cast<double>(6.35f), 6.35);  // the single itself is 6.34999990463...
}

TEST(ExactDecimal, ArithmeticIsExactAndRoundsOnceHalfAwayFromZero) {
  const ExactDecimal amount = DecimalOfAmount(550.00);
  const ExactDecimal tax = DecimalOfSingle(6.35f) * amount * DecimalOfUnits(1, -2);
  EXPECT_TRUE(tax == DecimalOfUnits(34925, -3));
  EXPECT_EQ(DecimalToDouble(RoundDecimal(tax, 2)), 34.93);
  EXPECT_EQ(DecimalToDouble(RoundDecimal(-tax, 2)), -34.93);
  EXPECT_TRUE(DecimalOfAmount(0.1 + 0.2) == DecimalOfUnits(3, -1));
  EXPECT_TRUE(DecimalOfAmount(0.1) + DecimalOfAmount(0.2) == DecimalOfUnits(3, -1));
  EXPECT_TRUE(DecimalOfAmount(10.37) - FloorDecimal(DecimalOfAmount(10.37)) == DecimalOfUnits(37, -2));
  EXPECT_TRUE(FloorDecimal(DecimalOfUnits(-25, -1)) == DecimalOfUnits(-3));
  EXPECT_TRUE(RoundDecimal(DecimalOfUnits(1250), -2) == DecimalOfUnits(13, 2));
  EXPECT_FALSE(DecimalOfUnits(1, -2) < DecimalOfUnits(2, -3));
  EXPECT_GT(CompareDecimals(DecimalOfUnits(1, -2), DecimalOfUnits(9, -3)), 0);
  // A long product, worked by hand: 123456789.123456 x 98765.4321 = 12193263123456.7120853376.
  const ExactDecimal product = DecimalOfAmount(123456789.123456) * DecimalOfAmount(98765.4321);
  EXPECT_TRUE(product == DecimalOfUnits(121932631234567120, -4) + DecimalOfUnits(853376, -10));
  EXPECT_EQ(DecimalToDouble(RoundDecimal(product, 2)), 12193263123456.71);
  EXPECT_EQ(DecimalToDouble(DecimalOfUnits(1, 30)), 1e30);
}

}  // namespace
}  // namespace suite
