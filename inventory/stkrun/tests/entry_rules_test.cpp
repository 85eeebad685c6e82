// The rules of the entry form: the quantity checks of each code, which lines are
// asked for each costing type, the price code, and the control report's columns.
#include "inventory/stkrun/entry_rules.h"

#include <gtest/gtest.h>

#include "inventory/stkrun/transaction_report.h"
#include "runtime/core/dates.h"

namespace suite::stkrun {
namespace {

using Kind = TransactionKind;

// Calls the entry rules and the report functions directly on records built in memory, with no
// files or terminal. Item supplies the records of the first three tests: the stock goes in as the
// beginning quantity, and the three prices are fixed, which the price code checks rely on. The two
// rule tests loop over case tables, while the report test changes one line step by step, so its
// statements depend on their order.
InventoryItemRecord Item(char type, char costing, double onHand, char negative = 'N') {
  InventoryItemRecord item = BlankInventoryItem(type);
  item.costingType = costing;
  item.beginningQuantity = static_cast<float>(onHand);
  item.negativeAllowed = negative;
  item.prices = {5.00, 4.75, 4.50};
  return item;
}

// Code 0 means no refusal. The warning is a separate flag, so a return can raise it and still be
// accepted.
TEST(CheckTransactionQuantity, TheRefusalOfEachCase) {
  struct Case {
    const char* name;
    Kind kind;
    InventoryItemRecord item;
    double quantity;
    int code;
    bool warning;
  };
  InventoryItemRecord sold = Item('P', 'A', 10);
  // Year and period sales add up to 3 + 2 = 5, so the return of 6 below warns and the return of 5,
  // exactly at the limit, does not.
  sold.yearSold = 3;
  sold.periodSold = 2;
  // The stock limits are met from both sides: a receipt of -3 on a stock of 2 would leave -1 and
  // is refused, while an adjustment of -2 leaves exactly 0 and passes.
  const Case cases[] = {
      {"zero", Kind::Sale, Item('P', 'A', 10), 0, 129, false},
      {"two specific units", Kind::Receipt, Item('P', 'U', 0), 2, 123, false},
      {"negative return", Kind::Return, Item('P', 'A', 10), -1, 80, false},
      {"sale beyond available", Kind::Sale, Item('P', 'A', 10), 10.5, 81, false},
      {"sale beyond available, negative allowed", Kind::Sale, Item('P', 'A', 10, 'Y'), 11, 0, false},
      {"sale of a service beyond nothing", Kind::Sale, Item('S', 'S', 0), 3, 0, false},
      {"reversal below zero", Kind::Receipt, Item('P', 'A', 2), -3, 104, false},
      {"adjustment to exactly zero", Kind::Adjustment, Item('P', 'A', 2), -2, 0, false},
      {"receipt of a service", Kind::Receipt, Item('S', 'S', 0), 1, 133, false},
      {"return of more than sold this year warns", Kind::Return, sold, 6, 0, true},
      {"return of what was sold", Kind::Return, sold, 5, 0, false},
  };
  for (const Case& c : cases) {
    const QuantityCheck check = CheckTransactionQuantity(c.kind, c.item, c.quantity);
    EXPECT_EQ(check.messageCode, c.code) << c.name;
    EXPECT_EQ(check.returnsWarning, c.warning) << c.name;
  }
}

TEST(EntryLines, PriceAndCostAskedForEachCostingType) {
  struct Case {
    char costing;
    Kind kind;
    double quantity;
    bool history;
    bool price;
    CostLine cost;
  };
  // The sign of the quantity and the history flag both steer the answer. A LIFO receipt of 5 asks
  // for its cost, but one of -5 leaves it to the layers. A specific-unit return with history takes
  // the unit's cost and asks no price; without history it asks for both.
  const Case cases[] = {
      {'L', Kind::Receipt, 5, true, false, CostLine::Asked},
      {'L', Kind::Receipt, -5, true, false, CostLine::LayerCosting},
      {'F', Kind::Sale, 5, true, true, CostLine::LayerCosting},
      {'U', Kind::Receipt, 1, true, false, CostLine::Asked},
      {'U', Kind::Sale, 1, true, true, CostLine::SpecificUnitCosting},
      {'U', Kind::Return, 1, true, false, CostLine::SpecificUnitCosting},
      {'U', Kind::Return, 1, false, true, CostLine::Asked},
      {'U', Kind::Sale, -1, false, true, CostLine::Asked},
      {'U', Kind::Adjustment, -1, true, false, CostLine::SpecificUnitCosting},
      {'A', Kind::Adjustment, -2, true, false, CostLine::Asked},
      {'S', Kind::Return, 1, true, true, CostLine::Asked},
  };
  for (const Case& c : cases) {
    const InventoryItemRecord item = Item('P', c.costing, 5);
    EXPECT_EQ(AsksUnitPrice(c.kind, item, c.quantity, c.history), c.price) << c.costing << static_cast<int>(c.kind);
    EXPECT_EQ(CostLineFor(c.kind, item, c.quantity, c.history), c.cost) << c.costing << static_cast<int>(c.kind);
  }
  EXPECT_EQ(CostLineNote(CostLine::LayerCosting, Item('P', 'L', 0)), "(LIFO Costing)");
  EXPECT_EQ(CostLineNote(CostLine::SpecificUnitCosting, Item('P', 'U', 0)), "(Specific Unit Costing)");
}

TEST(EntryDefaults, TheUnitCostAndThePriceCode) {
  InventoryItemRecord item = Item('P', 'F', 5);
  item.currentCost = 2.10;
  item.conversionFactor = 12;
  EXPECT_DOUBLE_EQ(DefaultUnitCost(Kind::Receipt, item, 0), 25.20);  // a case of 12
  // The sale keeps the cost of a single unit, where the receipt above multiplies 2.10 by the
  // conversion factor. A third argument of 0 falls back on the item's current cost; 1.95 replaces
  // it.
  EXPECT_DOUBLE_EQ(DefaultUnitCost(Kind::Sale, item, 0), 2.10);
  EXPECT_DOUBLE_EQ(DefaultUnitCost(Kind::Sale, item, 1.95), 1.95);
  EXPECT_EQ(PriceCodeOf(4.75, item, nullptr), 'B');
  EXPECT_EQ(PriceCodeOf(4.80, item, nullptr), ' ');
  ItemSupplementRecord breaks = ItemSupplementLayout().Blank();
  // Quantities and prices alternate, so 4.60 belongs to the second pair and gives '2'. It equals
  // none of the item's own prices, so no letter can be returned for it.
  breaks.quantityBreaks = {1, 5.00, 10, 4.60, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(PriceCodeOf(4.60, item, &breaks), '2');
  EXPECT_EQ(PriceCodeNote('C'), "(PRICE C)");
  EXPECT_EQ(PriceCodeNote(' '), std::string(9, ' '));
  EXPECT_EQ(KindOfCode("ADJ"), Kind::Adjustment);
  EXPECT_FALSE(KindOfCode("ASM").has_value());
}

TEST(EntryReport, ColumnsOfALineAndTheTotals) {
  EntryReportLine line;
  line.date = ParseDate("12/01/26").dayNumber;
  line.kind = Kind::Sale;
  line.itemKey = ItemKey('P', "HW", "NAIL-10D");
  line.productCode = '1';
  line.quantity = 30;
  line.salesAmount = 104.70;
  line.quantityEffect = -30;
  line.valueEffect = -63.75;
  line.comment = "PO 77";
  line.warning = "UNIT COST > UNIT PRICE";
  // Offsets count from 0 and report columns from 1: column 55 is read at 54. An amount takes 12
  // characters, the last being the minus sign or a blank.
  const std::string text = EntryReportLineText(line);
  EXPECT_EQ(text.substr(0, 8), "12/01/26");
  EXPECT_EQ(text.substr(10, 3), "SAL");
  EXPECT_EQ(text.substr(16, 19), "PHW NAIL-10D       ");
  EXPECT_EQ(text.substr(37, 1), "1");
  EXPECT_EQ(text.substr(40, 12), "      30.00 ");
  EXPECT_EQ(text.substr(54, 12), "     104.70 ");
  EXPECT_EQ(text.substr(68, 12), "      30.00-");
  EXPECT_EQ(text.substr(82, 12), "      63.75-");
  EXPECT_EQ(text.substr(95, 10), "PO 77     ");
  EXPECT_EQ(text.substr(107), "UNIT COST > UNIT PRICE");

  // The sales amount is still 104.70 here, so the blanks show that the kind decides whether it
  // prints. The kind must return to Sale before the totals, which add by kind.
  line.kind = Kind::Adjustment;
  EXPECT_EQ(EntryReportLineText(line).substr(54, 12), std::string(12, ' ')) << "no sales amount";
  line.kind = Kind::Sale;

  EntryReportTotals totals;
  totals.Add(line);
  line.kind = Kind::Return;
  line.salesAmount = -7.00;
  line.quantityEffect = 2;
  line.valueEffect = 4.50;
  totals.Add(line);
  const auto lines = EntryReportTotalLines(totals);
  // A blank line, four rows by code, the rule and the sums make seven, so index 2 is the return
  // row and index 6 the sums.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[1].substr(21, 14), "SALE TOTALS  :");
  EXPECT_EQ(lines[2].substr(54, 12), "       7.00-");
  EXPECT_EQ(lines[6].substr(54, 12), "      97.70 ");   // 104.70 - 7.00
  EXPECT_EQ(lines[6].substr(68, 12), "      28.00-");   // -30 + 2
  EXPECT_EQ(lines[6].substr(82, 12), "      59.25-");   // -63.75 + 4.50
  EXPECT_FALSE(totals.anyReceipt);
}

}  // namespace
}  // namespace suite::stkrun
