// The printed copies of the item query, line by line for an item worked by hand:
// the item report with its extended description and point-of-sale data, the
// costing report with a merged bucket as each side marks it, the unit list, and
// the stock figures of products and services.
#include "inventory/lib/item_query.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/core/text.h"

namespace suite {
namespace {

// Matches a whole line exactly, so a wrong column or a stray trailing space fails. It serves the
// rows whose position in the report is not fixed by the test.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Joins the lines so that a failed check prints the whole report. The joined text is also searched
// when a heading must be absent from every line.
std::string All(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

// A product with 12 + 5 received - 3 sold - 1 used = 13 on hand, 4 of them on
// unposted invoices.
InventoryItemRecord Hammer() {
  InventoryItemRecord item = BlankInventoryItem(kProductItem);
  item.department = "HW ";
  // Text fields are padded to the record's width, here 15 characters for the number and 20 for the
  // description.
  item.itemNumber = PadText("HAMMER-16", 15);
  item.description = PadText("CLAW HAMMER 16 OZ", 20);
  item.costingType = 'A';
  item.currentCost = 9.5;
  item.lastCost = 9.75;
  item.prices = {16.99, 16.14, 15.29};
  item.beginningQuantity = 12;
  item.periodReceived = 5;
  item.periodSold = 3;
  item.periodComponents = 1;
  item.unitsPending = 4;
  item.unitsOnOrder = 24;
  item.periodSales = 50.97;
  // Negative on purpose: the report prints the minus sign after the amount, as 1234.50-.
  item.yearSales = -1234.5;
  item.valuation = 123.50;
  item.reorderReportDate = 27102;  // 03/15/24
  return item;
}

TEST(ItemQueryStock, OnHandAvailableAndAServiceShowsNothing) {
  // Available is on hand less pending, 13 - 4 = 9. The 24 on order are reported separately and not
  // added to it.
  const ItemStock stock = StockOf(Hammer());
  EXPECT_DOUBLE_EQ(stock.onHand, 13);
  EXPECT_DOUBLE_EQ(stock.pending, 4);
  EXPECT_DOUBLE_EQ(stock.available, 9);
  EXPECT_DOUBLE_EQ(stock.onOrder, 24);
  // The copy keeps all of the hammer's quantities, so the zeros below can come only from the item
  // type.
  InventoryItemRecord service = Hammer();
  service.itemType = kServiceItem;
  const ItemStock none = StockOf(service);
  EXPECT_EQ(none.onHand, 0);
  EXPECT_EQ(none.pending, 0);
  EXPECT_EQ(none.available, 0);
  EXPECT_EQ(none.onOrder, 0);
}

TEST(ItemQueryReport, TheItemReportLineByLine) {
  ItemQueryView view;
  view.item = Hammer();
  view.hasExtended = true;
  // The two blank lines in the middle hold their places: the fourth text line must still land on
  // the fourth row, lines[6], beside the selling unit.
  view.extended.lines = {"Drop-forged steel head.", "", "", "Line four"};
  const std::vector<std::string> lines = ItemReportLines(view, false);
  // Stops the test before the indexed checks below could read past the end of a short report.
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[0], "ITEM TYPE: P     DEPARTMENT: HW" + std::string(6, ' ') + "ITEM NUMBER: HAMMER-16");
  EXPECT_EQ(lines[1], std::string(80, '-'));
  // The left half is 40 columns, a 20-column label and the 20-character description, so the
  // extended description always starts in column 41.
  EXPECT_EQ(lines[2], "ITEM DESCRIPTION..: CLAW HAMMER 16 OZ   --------- Extended Description ---------");
  EXPECT_EQ(lines[3], "PRODUCT CODE......:                     Drop-forged steel head.");
  // Hammer() sets neither a selling unit nor a conversion factor, so EACH and 1.0000000 are what a
  // blank item gives.
  EXPECT_EQ(lines[6], "SELLING UNIT......: EACH                Line four");
  EXPECT_EQ(lines[7], "CONVERSION FACTOR.:        1.0000000    ----------------------------------------");
  const std::string all = All(lines);
  // From here rows are looked for by content, so adding a row elsewhere in the report does not
  // break these checks.
  EXPECT_TRUE(Has(lines, "COSTING METHOD....: CURRENT AVG.")) << all;
  EXPECT_TRUE(Has(lines, "CURRENT COST......:     9.5000000")) << all;
  EXPECT_TRUE(Has(lines, "ON RO REPORT DATE.: 03/15/24")) << all;
  EXPECT_TRUE(Has(lines, "LAST COST / UNIT..:     9.7500000")) << all;
  EXPECT_TRUE(Has(lines, "PRICE B...........:       16.14")) << all;
  // The period's figure stands on the left and the year's on the right of the same row.
  EXPECT_TRUE(Has(lines, "SALES...........:       50.97           SALES...........:     1234.50-")) << all;
  EXPECT_TRUE(Has(lines, "BEGINNING QTY...:       12.0000")) << all;
  EXPECT_TRUE(Has(lines, "# COMPONENTS....:        1.0000         # COMPONENTS....:        0.0000")) << all;
  EXPECT_TRUE(Has(lines, "QUANTITY-ON-HAND..:       13.0000")) << all;
  EXPECT_TRUE(Has(lines, "(-) UNITS PENDING.:        4.0000")) << all;
  EXPECT_TRUE(Has(lines, "# UNITS AVAILABLE.:        9.0000")) << all;
  EXPECT_TRUE(Has(lines, "ITEM VALUATION....:      123.50")) << all;
  EXPECT_EQ(all.find("POINT-OF-SALE"), std::string::npos) << "no point of sale, no block";
}

TEST(ItemQueryReport, AComponentOnlyItemPrintsNoPricesAndPointOfSaleDataPrintsWhenLinked) {
  ItemQueryView view;
  view.item = Hammer();
  // With status 'N' the price rows are left out although the item still has its three prices.
  // Status 'C' below brings them back.
  view.item.componentStatus = 'N';
  EXPECT_FALSE(Has(ItemReportLines(view, false), "PRICE A...........:       16.99"));

  view.item.componentStatus = 'C';
  view.hasSupplement = true;
  view.supplement = ItemSupplementLayout().Blank();
  view.supplement.posDepartment = "TOOL";
  view.supplement.classCode = "HAND";
  view.supplement.categories = {"STEEL", "", "", "", ""};
  // Quantities and prices alternate: 1 at 16.99, then 6 at 15.50. The remaining pairs are zero.
  view.supplement.quantityBreaks = {1, 16.99, 6, 15.50, 0, 0, 0, 0, 0, 0};
  // One digit for each tax table in order, so table 1 prints 1 and table 3 prints 0.
  view.supplement.taxDigits = "120";
  view.supplement.hasExtendedDescription = 'N';
  const std::vector<std::string> lines = ItemReportLines(view, true);
  const std::string all = All(lines);
  EXPECT_TRUE(Has(lines, "PRICE A...........:       16.99")) << all;
  EXPECT_TRUE(Has(lines, "-------- POINT-OF-SALE INFORMATION --------")) << all;
  EXPECT_TRUE(Has(lines, "P-O-S DEPARTMENT: TOOL")) << all;
  EXPECT_TRUE(Has(lines, "P-O-S CLASS.....: HAND")) << all;
  EXPECT_TRUE(Has(lines, "PRINT EXTENDEDED DESCRIPTION? N")) << all;
  EXPECT_TRUE(Has(lines, "QTYS                PRICES              CATEGORIES")) << all;
  // Each quantity break shares its row with the category of the same position. The second category
  // is empty, so the next row must end right after 15.50.
  EXPECT_TRUE(Has(lines, "       1.0000" + std::string(9, ' ') + "16.99" + std::string(13, ' ') + "STEEL")) << all;
  EXPECT_TRUE(Has(lines, "       6.0000" + std::string(9, ' ') + "15.50")) << all;
  EXPECT_TRUE(Has(lines, "TAX TABLE 1: 1")) << all;
  EXPECT_TRUE(Has(lines, "TAX TABLE 3: 0")) << all;
}

TEST(ItemQueryReport, TheCostingReportMarksAMergedBucketAsEachSideDoes) {
  InventoryItemRecord drill = Hammer();
  drill.itemNumber = PadText("DRILL-38", 15);
  drill.description = PadText("CORDLESS DRILL 3/8", 20);
  drill.costingType = 'L';
  CostRecord layers = BlankCostRecord("HW", "DRILL-38", 'L');
  layers.dates[0] = 27102;  // 03/15/24
  layers.quantities[0] = 4;
  layers.costs[0] = 48;
  layers.dates[1] = 27000;  // 12/04/23
  layers.quantities[1] = 6.5f;
  layers.costs[1] = 45.12345;
  // This flag marks the bucket as merged. The last argument of CostingReportLines chooses how that
  // is shown: false adds "(Avg. Cost)" to the row, true adds "*" and a footnote at the end.
  layers.flags[1] = 'Y';
  const std::vector<std::string> inventory = CostingReportLines(drill, layers, false);
  EXPECT_EQ(inventory[0], "ITEM: P HW  DRILL-38" + std::string(19, ' ') + "CORDLESS DRILL 3/8");
  EXPECT_EQ(inventory[1], "COSTING METHOD: LIFO");
  EXPECT_EQ(inventory[3], "RECEIPT #    Purchased            Unit Cost       Amount Remaining");
  // Seven lines are five of heading and one for each of the two filled buckets.
  ASSERT_EQ(inventory.size(), 7u) << All(inventory);
  EXPECT_EQ(inventory[5], "  1.         03/15/24" + std::string(14, ' ') + "48.0000" + std::string(19, ' ') + "4.00");
  // Unit costs print with four decimals, so 45.12345 is expected rounded up to 45.1235.
  EXPECT_EQ(inventory[6], "  2.         12/04/23" + std::string(14, ' ') + "45.1235" + std::string(19, ' ') + "6.50  (Avg. Cost)");
  const std::vector<std::string> invoicing = CostingReportLines(drill, layers, true);
  // The same seven lines and two more, the last being the footnote that explains the star.
  ASSERT_EQ(invoicing.size(), 9u) << All(invoicing);
  EXPECT_EQ(invoicing[6], "  2.         12/04/23" + std::string(14, ' ') + "45.1235" + std::string(19, ' ') + "6.50  *");
  EXPECT_EQ(invoicing[8], "* - Receipts merged at their average cost.");
}

TEST(ItemQueryReport, TheUnitListNumbersEveryUnit) {
  InventoryItemRecord saw = Hammer();
  saw.itemNumber = PadText("SAW-CIRC", 15);
  saw.costingType = 'U';
  SerialUnitRecord a = SerialUnitLayout().Blank();
  a.serialNumber = PadText("CS-10041", 25);
  a.unitCost = 61;
  a.status = 'A';
  // Copied from the first unit, so only the serial number, cost and status set below differ.
  SerialUnitRecord b = a;
  b.serialNumber = PadText("CS-10042", 25);
  b.unitCost = 62.5;
  b.status = 'C';
  const std::vector<std::string> lines = UnitReportLines(saw, {a, b});
  // Four heading lines and one row per unit. The unit with status C is listed too, so the list
  // does not filter by status.
  ASSERT_EQ(lines.size(), 6u) << All(lines);
  EXPECT_EQ(lines[2], "     Serial Number                 Unit Cost     Status");
  EXPECT_EQ(lines[4], "  1. CS-10041" + std::string(25, ' ') + "61.00" + std::string(8, ' ') + "A");
  EXPECT_EQ(lines[5], "  2. CS-10042" + std::string(25, ' ') + "62.50" + std::string(8, ' ') + "C");
}

TEST(ItemQueryReport, CostingMethodNames) {
  // Every name is padded to 14 characters, and an unknown letter such as X gives 14 spaces. The
  // comparison is exact, so the padding counts, although the reports above end their lines without
  // it.
  const std::pair<char, const char*> cases[] = {{'S', "STANDARD COST "}, {'A', "CURRENT AVG.  "},
                                                {'L', "LIFO          "}, {'F', "FIFO          "},
                                                {'U', "SPECIFIC UNIT "}, {'X', "              "}};
  for (const auto& [letter, text] : cases) EXPECT_EQ(CostingMethodText(letter), text) << letter;
}

}  // namespace
}  // namespace suite
