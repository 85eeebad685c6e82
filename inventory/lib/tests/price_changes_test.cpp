// The price-change rules against prices worked by hand: item prices by amount and by
// percentage (computed on the exact decimals, never rounded), point-of-sale break
// prices (rounded to 4 places, half away from zero), and the item's changed flag as
// the control report counts it.
#include <gtest/gtest.h>

#include "inventory/lib/price_changes.h"

namespace suite {
namespace {

// Each table row gives the old prices, one adjustment and the prices expected after it, and a
// single loop runs all the rows through the function under test. Results are compared with
// EXPECT_EQ, not with a tolerance, so the arithmetic must end on exactly the double that the
// decimal literal gives. Item prices and break prices have separate tables because they differ in
// rounding. The last test covers the checks on the entered adjustment itself.
PriceAdjustment By(PriceChangeKind kind, PriceAdjustBy by, double entered) { return {kind, by, entered}; }
constexpr auto kUp = PriceChangeKind::Increase;
constexpr auto kDown = PriceChangeKind::Decrease;
constexpr auto kAmount = PriceAdjustBy::Amount;
constexpr auto kPercent = PriceAdjustBy::Percentage;

TEST(ItemPriceChange, TableOfCases) {
  struct Case {
    const char* what;
    std::array<double, 3> prices;
    PriceAdjustment adjustment;
    // An amount and a percentage treat a result below zero differently. 5.00 less 6 would be -1
    // and keeps 5.00, but 5.00 less 150 % would be -2.50 and becomes 0.
    std::array<double, 3> expected;
    // In these rows the flag agrees with the last price that is not zero. With {20, 15, 5} less 6,
    // A and B change but C is refused, so it is false; with {5, 15, 7} less 6, A is refused but C
    // becomes 1, so it is true.
    bool itemChanged;
  } cases[] = {
      {"increase by 1.25; a zero price C stays zero", {10.00, 9.50, 0}, By(kUp, kAmount, 1.25), {11.25, 10.75, 0}, true},
      {"increase of an item without prices changes nothing", {0, 0, 0}, By(kUp, kAmount, 1.00), {0, 0, 0}, false},
      {"decrease by 6: C would fall below zero and keeps 5; the item counts as not changed",
       {20.00, 15.00, 5.00}, By(kDown, kAmount, 6), {14.00, 9.00, 5.00}, false},
      {"decrease by 6: only A would fall below zero; C decides", {5.00, 15.00, 7.00}, By(kDown, kAmount, 6),
       {5.00, 9.00, 1.00}, true},
      {"10 % up: 3.49 x 1.1 = 3.839, not rounded", {3.49, 3.32, 3.14}, By(kUp, kPercent, 10), {3.839, 3.652, 3.454}, true},
      {"33.333 % down: 10 - 3.3333 = 6.6667", {10.00, 0, 0}, By(kDown, kPercent, 33.333), {6.6667, 0, 0}, true},
      {"100 % down sets every price to zero", {5.00, 4.00, 0}, By(kDown, kPercent, 100), {0, 0, 0}, true},
      {"150 % down: the prices become zero, not negative", {5.00, 4.00, 3.00}, By(kDown, kPercent, 150), {0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    const ItemPriceChange r = ChangeItemPrices(c.prices, c.adjustment);
    // The loop indexes the levels, so a wrong count must end the test before that.
    ASSERT_EQ(r.levels.size(), 3u) << c.what;
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(r.levels[k].oldPrice, c.prices[k]) << c.what << " level " << k;
      // 3.49 x 1.1 worked in binary could miss 3.839 in the last bit, and this exact comparison
      // would then fail.
      EXPECT_EQ(r.levels[k].newPrice, c.expected[k]) << c.what << " level " << k;
    }
    EXPECT_EQ(r.itemChanged, c.itemChanged) << c.what;
  }
}

TEST(BreakPriceChange, TableOfCases) {
  struct Case {
    const char* what;
    std::array<double, 5> prices;
    PriceAdjustment adjustment;
    // The new price is rounded to 4 places as well: 2.0001 x 1.125 = 2.2501125 gives 2.2501.
    std::array<double, 5> expected;
    // A break counts as changed only if its price really moves. A zero price stays false, and so
    // does a refused one: 1.5 less 2 would be -0.5, so 1.5 is kept.
    std::array<bool, 5> changed;
    bool itemChanged;
  } cases[] = {
      {"old prices rounded to 4 places first: 2.12345 is 2.1235, 1.00004 is 1.0000",
       {2.12345, 0, 1.00004, 3, 4}, By(kUp, kAmount, 0.5), {2.6235, 0, 1.5, 3.5, 4.5},
       {true, false, true, true, true}, true},
      {"1.0004 + 0.00005 = 1.00045 rounds half away to 1.0005", {1.0004, 0, 0, 0, 0}, By(kUp, kAmount, 0.00005),
       {1.0005, 0, 0, 0, 0}, {true, false, false, false, false}, true},
      {"12.5 % up: 1.2345 x 1.125 = 1.3888125 gives 1.3888", {1.2345, 2.0001, 0, 0, 0}, By(kUp, kPercent, 12.5),
       {1.3888, 2.2501, 0, 0, 0}, {true, true, false, false, false}, true},
      {"down by 2: the first price would be negative and stays; the second changes", {1.5, 3.0, 0, 0, 0},
       By(kDown, kAmount, 2), {1.5, 1.0, 0, 0, 0}, {false, true, false, false, false}, true},
      {"down by 5: every price would be negative: the item counts as not changed", {1, 2, 3, 0, 0},
       By(kDown, kAmount, 5), {1, 2, 3, 0, 0}, {false, false, false, false, false}, false},
      {"an item with all prices zero", {0, 0, 0, 0, 0}, By(kUp, kPercent, 10), {0, 0, 0, 0, 0},
       {false, false, false, false, false}, false},
  };
  for (const Case& c : cases) {
    const ItemPriceChange r = ChangeBreakPrices(c.prices, c.adjustment);
    ASSERT_EQ(r.levels.size(), 5u) << c.what;
    for (size_t k = 0; k < 5; ++k) {
      // Breaks are numbered from 1 in the failure text, while the array starts at 0.
      EXPECT_EQ(r.levels[k].newPrice, c.expected[k]) << c.what << " break " << k + 1;
      EXPECT_EQ(r.levels[k].changed, c.changed[k]) << c.what << " break " << k + 1;
    }
    EXPECT_EQ(r.itemChanged, c.itemChanged) << c.what;
  }
}

TEST(PriceAdjustmentChecks, AmountsAndTheFullDecrease) {
  // The checks return a message code, and an empty text means the amount is accepted. Negative and
  // zero amounts have codes of their own.
  EXPECT_EQ(CheckAdjustmentAmount(-0.01), "086");
  EXPECT_EQ(CheckAdjustmentAmount(0), "087");
  EXPECT_EQ(CheckAdjustmentAmount(0.01), "");
  // The question needs three things together: a decrease, a percentage, and a value of 100 or
  // more. Each of the false cases below misses just one of them.
  EXPECT_TRUE(AsksFullDecreaseConfirmation(By(kDown, kPercent, 100)));
  EXPECT_TRUE(AsksFullDecreaseConfirmation(By(kDown, kPercent, 250)));
  EXPECT_FALSE(AsksFullDecreaseConfirmation(By(kDown, kPercent, 99.99)));
  EXPECT_FALSE(AsksFullDecreaseConfirmation(By(kUp, kPercent, 100)));
  EXPECT_FALSE(AsksFullDecreaseConfirmation(By(kDown, kAmount, 100)));
}

}  // namespace
}  // namespace suite
