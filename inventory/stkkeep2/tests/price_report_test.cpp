// The price-change control report lines, column by column as the report lays them
// out: the item-price layout (old, change and new of A at columns 1, 15, 29, B at
// 45, 59, 73, C at 89, 103, 117) and the point-of-sale layout (item key at 11, the
// five breaks at 65 with old price at 72, new at 90, change at 108 or "NO CHANGE").
#include <gtest/gtest.h>

#include "inventory/stkkeep2/price_report.h"

namespace suite::stkkeep2 {
namespace {

// Builds price changes with the calculating functions and checks the report text made from them,
// with no files or screen. A change goes to PriceItemLines with a flag that picks the item-price
// or the point-of-sale layout, and At then cuts out single columns for comparison. The run's
// totals and footnote come from PriceRunCounts, and the heading from the change request alone.
InventoryItemRecord Hammer() {
  InventoryItemRecord item = BlankInventoryItem('P');
  item.department = "HW ";
  item.itemNumber = "HAMMER-16";
  item.description = "CLAW HAMMER 16 OZ";
  item.vendorId = "FAST01";
  return item;
}

// Columns count from 1 as on paper. A line that ends before the column gives an empty text, where
// substr would throw, so a short line fails the comparison instead of ending the test.
std::string At(const std::string& line, int column, size_t length) {
  return line.size() >= static_cast<size_t>(column - 1) ? line.substr(static_cast<size_t>(column - 1), length) : "";
}

TEST(PriceReportLines, ItemPricesShowOldChangeAndNewOfEachLevel) {
  // Each level rises by 1.00: 16.99 to 17.99, 16.14 to 17.14 and 15.29 to 16.29.
  const ItemPriceChange change = ChangeItemPrices({16.99, 16.14, 15.29}, {PriceChangeKind::Increase, PriceAdjustBy::Amount, 1});
  const auto lines = PriceItemLines(Hammer(), change, false);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "HAMMER-16 - CLAW HAMMER 16 OZ");
  // The thirteenth place belongs to the sign, which is blank for a value that is not negative.
  EXPECT_EQ(At(lines[1], 1, 13), "     16.9900 ");
  EXPECT_EQ(At(lines[1], 15, 13), "      1.0000 ");
  EXPECT_EQ(At(lines[1], 29, 13), "     17.9900 ");
  EXPECT_EQ(At(lines[1], 45, 13), "     16.1400 ");
  EXPECT_EQ(At(lines[1], 73, 13), "     17.1400 ");
  EXPECT_EQ(At(lines[1], 89, 13), "     15.2900 ");
  EXPECT_EQ(At(lines[1], 117, 12), "     16.2900");
}

TEST(PriceReportLines, AnItemNotChangedIsStarredAndArmsTheFootnoteOnce) {
  // With all three prices zero there is nothing to change, so the item gets its heading line with
  // a star and no price line.
  const ItemPriceChange none = ChangeItemPrices({0, 0, 0}, {PriceChangeKind::Increase, PriceAdjustBy::Amount, 1});
  const auto lines = PriceItemLines(Hammer(), none, false);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "HAMMER-16 - CLAW HAMMER 16 OZ  *");
  PriceRunCounts counts;
  counts.Add(true, PriceChangeKind::Increase);
  counts.Add(false, PriceChangeKind::Increase);
  // Increases and decreases that changed nothing share one total, here 2. This mixed run prints
  // the footnote about zero prices, while the run below, with a decrease alone, prints the one
  // about falling below zero.
  counts.Add(false, PriceChangeKind::Decrease);
  const auto end = PriceReportEndLines(counts);
  EXPECT_EQ(end[1], "TOTAL NUMBER OF ITEMS CHANGED.....: 1");
  EXPECT_EQ(end[2], "TOTAL NUMBER OF ITEMS NOT CHANGED.: 2");
  EXPECT_EQ(end[3], " * Prices not changed -- initial prices were zero. ");
  EXPECT_EQ(end.back(), " *** End of CHANGE INVENTORY ITEMS PRICES Control Report ***");
  PriceRunCounts down;
  down.Add(false, PriceChangeKind::Decrease);
  EXPECT_EQ(PriceReportEndLines(down)[3], " * Prices not changed -- change would cause prices to fall below zero. ");
}

TEST(PriceReportLines, BreakPricesShowFiveLevelsWithTheirChange) {
  // Each break is decided by itself: 1.50 less 2.00 would be -0.50, so it stays, while 3.00
  // becomes 1.00.
  const ItemPriceChange change =
      ChangeBreakPrices({1.5, 3.0, 0, 0, 0}, {PriceChangeKind::Decrease, PriceAdjustBy::Amount, 2});
  const auto lines = PriceItemLines(Hammer(), change, true);
  ASSERT_EQ(lines.size(), 6u);
  // The nineteen characters are the type, the three of the department and the item number padded
  // to fifteen.
  EXPECT_EQ(At(lines[0], 11, 19), "PHW HAMMER-16      ");
  EXPECT_EQ(At(lines[0], 32, 17), "CLAW HAMMER 16 OZ");
  EXPECT_EQ(At(lines[0], 55, 6), "FAST01");
  EXPECT_EQ(At(lines[1], 65, 3), "(1)");
  EXPECT_EQ(At(lines[1], 72, 15), "        1.5000 ");
  EXPECT_EQ(At(lines[1], 109, 9), "NO CHANGE") << "the first break would have fallen below zero";
  EXPECT_EQ(At(lines[2], 72, 15), "        3.0000 ");
  EXPECT_EQ(At(lines[2], 90, 15), "        1.0000 ");
  // A fall is printed with its minus after the digits, in column 120.
  EXPECT_EQ(At(lines[2], 108, 13), "      2.0000-");
}

TEST(PriceReportLines, TheTypeOfChangeCarriesTheSignOfTheChange) {
  // The sign follows the number here too, and an increase keeps a blank in its place.
  EXPECT_EQ(PriceReportHeads({PriceChangeKind::Decrease, PriceAdjustBy::Percentage, 12.5}, false)[0],
            "TYPE OF CHANGE: PERCENT        12.50-");
  EXPECT_EQ(PriceReportHeads({PriceChangeKind::Increase, PriceAdjustBy::Amount, 1}, true)[0],
            "TYPE OF CHANGE: AMOUNT         1.00 ");
}

}  // namespace
}  // namespace suite::stkkeep2
