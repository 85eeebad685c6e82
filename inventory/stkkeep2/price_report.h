// The lines of the "Change Item Prices Control Report" (132 columns): the type of
// change and the column heads under each page heading, an item's lines with its old
// and new prices, and the totals with the footnote of items whose prices did not
// change. Without point of sale the prices are A, B and C of the item record; with it
// the five price breaks of the supplement.
#pragma once

#include <string>
#include <vector>

#include "inventory/lib/inventory_records.h"
#include "inventory/lib/price_changes.h"

namespace suite::stkkeep2 {

inline constexpr const char* kPriceReportTitle = "Change Item Prices Control Report";

std::vector<std::string> PriceReportHeads(const PriceAdjustment& adjustment, bool pointOfSale);
// "------ HW  ------" and a blank line: the start of a department (item prices).
std::vector<std::string> PriceDepartmentLines(const std::string& department);
// The item's lines: its identification ("  *" behind it when it counts as not
// changed), and when changed its prices.
std::vector<std::string> PriceItemLines(const InventoryItemRecord& item, const ItemPriceChange& change,
                                        bool pointOfSale);

// The counts of a visit and the footnote armed by the first item not changed.
struct PriceRunCounts {
  long changed = 0;
  long notChanged = 0;
  std::string footnote;  // empty until an item was not changed
  void Add(bool itemChanged, PriceChangeKind kind);
};
std::vector<std::string> PriceReportEndLines(const PriceRunCounts& counts);

}  // namespace suite::stkkeep2
