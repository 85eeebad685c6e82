// The price-change control report lines; see price_report.h.
#include "inventory/stkkeep2/price_report.h"

#include "runtime/core/text.h"
#include "runtime/reports/report_columns.h"

namespace suite::stkkeep2 {
namespace {

// Price changes worked out elsewhere are turned here into report text; nothing is read, computed
// anew or printed, apart from the difference between new and old price. One flag, pointOfSale,
// chooses between two layouts, and the heads and the item lines must be built with the same value
// or their columns won't match. PriceRunCounts gathers the outcome item by item, and the end lines
// are made from it after the last item.
constexpr const char* kItemPriceMask = "#######.####-";   // 13 columns
constexpr const char* kBreakPriceMask = "#########.####-";
// Blocks start 44 columns apart and are 41 wide: three 13-column prices at offsets 0, 14 and 28,
// with a blank between them. The last one ends in column 129, inside the 132 of the page.
constexpr int kLevelColumns[3] = {1, 45, 89};  // old price of A, B, C; change +14, new +28

// Centres the label between dashes, the right side taking the odd one. "PRICE A" in 41 columns
// leaves 41 - 7 - 2 = 32, so 16 on each side. The label must be at least two characters shorter
// than the width, since a negative count would turn into a huge one in the cast.
std::string Dashed(const std::string& label, int width) {
  const int left = (width - static_cast<int>(label.size()) - 2) / 2;
  const int right = width - static_cast<int>(label.size()) - 2 - left;
  return std::string(static_cast<size_t>(left), '-') + " " + label + " " + std::string(static_cast<size_t>(right), '-');
}

}  // namespace

std::vector<std::string> PriceReportHeads(const PriceAdjustment& a, bool pointOfSale) {
  // The kind of change carries the direction, so a decrease entered as 5 is shown as -5.
  const double shown = a.kind == PriceChangeKind::Decrease ? -a.entered : a.entered;
  std::vector<std::string> lines = {
      "TYPE OF CHANGE: " + std::string(a.by == PriceAdjustBy::Amount ? "AMOUNT" : "PERCENT") + "  " +
          FormatPicture(shown, "########.##-"),
      ""};
  std::string first, second;
  if (pointOfSale) {
    PutAt(first, 64, "PRICE");
    PutAt(first, 77, "PRICE");
    PutAt(first, 94, "PRICE");
    PutAt(first, 110, "AMOUNT");
    PutAt(second, 11, "ITEM ID");
    PutAt(second, 32, "DESCRIPTION");
    PutAt(second, 55, "VENDOR");
    PutAt(second, 64, "LEVEL");
    PutAt(second, 77, "BEFORE CHANGE");
    PutAt(second, 94, "AFTER CHANGE");
    PutAt(second, 110, "OF CHANGE");
  } else {
    const char* const names[3] = {"PRICE A", "PRICE B", "PRICE C"};
    for (int k = 0; k < 3; ++k) {
      const int at = kLevelColumns[k];
      PutAt(first, at, Dashed(names[k], 41));
      // The three words end where their figures end: OLD at offset 12, CHANGE at 26 and NEW at 40,
      // the last columns of the masks at offsets 0, 14 and 28.
      PutAt(second, at + 10, "OLD");
      PutAt(second, at + 21, "CHANGE");
      PutAt(second, at + 38, "NEW");
    }
  }
  lines.push_back(first);
  lines.push_back(second);
  lines.push_back("");
  return lines;
}

std::vector<std::string> PriceDepartmentLines(const std::string& department) {
  return {"------ " + PadText(department, 3) + " ------", ""};
}

// An item that didn't change gives its identification line alone; otherwise point of sale adds a
// line for each level, and item prices add a single line.
std::vector<std::string> PriceItemLines(const InventoryItemRecord& item, const ItemPriceChange& change,
                                        bool pointOfSale) {
  std::vector<std::string> lines;
  std::string head;
  if (pointOfSale) {
    PutAt(head, 11, ItemKeyOf(item));
    PutAt(head, 32, PadText(item.description, 20));
    PutAt(head, 55, PadText(item.vendorId, 6));
  } else {
    head = TrimTrailingBlanks(item.itemNumber) + " - " + TrimTrailingBlanks(item.description);
  }
  // Added before the trailing blanks are trimmed, so with point of sale the padded vendor field
  // keeps the star in column 63. Without it the star follows the description directly.
  if (!change.itemChanged) head += "  *";
  lines.push_back(TrimTrailingBlanks(head));
  if (!change.itemChanged) return lines;
  if (pointOfSale) {
    for (size_t k = 0; k < change.levels.size(); ++k) {
      const PriceLevelChange& level = change.levels[k];
      std::string line;
      PutAt(line, 65, "(" + std::to_string(k + 1) + ")");
      PutAt(line, 72, FormatPicture(level.oldPrice, kBreakPriceMask));
      PutAt(line, 90, FormatPicture(level.newPrice, kBreakPriceMask));
      // An item can count as changed while some of its levels did not, so each level is tested. A
      // price going from 12.50 to 11.25 shows -1.25 as its change.
      if (level.changed)
        PutAt(line, 108, FormatPicture(level.newPrice - level.oldPrice, kItemPriceMask));
      else
        PutAt(line, 109, "NO CHANGE");
      lines.push_back(TrimTrailingBlanks(line));
    }
  } else {
    std::string line;
    // The limit of 3 keeps the index inside kLevelColumns. A level that did not change is printed
    // here too, with a difference of zero.
    for (size_t k = 0; k < change.levels.size() && k < 3; ++k) {
      const PriceLevelChange& level = change.levels[k];
      const int at = kLevelColumns[k];
      PutAt(line, at, FormatPicture(level.oldPrice, kItemPriceMask));
      PutAt(line, at + 14, FormatPicture(level.newPrice - level.oldPrice, kItemPriceMask));
      PutAt(line, at + 28, FormatPicture(level.newPrice, kItemPriceMask));
    }
    lines.push_back(TrimTrailingBlanks(line));
  }
  return lines;
}

// The first unchanged item fixes the footnote, and the `kind` of later ones is not looked at. One
// set of counts should therefore serve one kind of change, or the reason printed fits only the
// first.
void PriceRunCounts::Add(bool itemChanged, PriceChangeKind kind) {
  if (itemChanged) {
    ++changed;
    return;
  }
  ++notChanged;
  if (footnote.empty())
    footnote = std::string(" * Prices not changed -- ") +
               (kind == PriceChangeKind::Decrease ? "change would cause prices to fall below zero. "
                                                  : "initial prices were zero. ");
}

std::vector<std::string> PriceReportEndLines(const PriceRunCounts& counts) {
  std::vector<std::string> lines = {" ", "TOTAL NUMBER OF ITEMS CHANGED.....: " + std::to_string(counts.changed),
                                    "TOTAL NUMBER OF ITEMS NOT CHANGED.: " + std::to_string(counts.notChanged)};
  // The footnote explains the stars, so it is left out when no item was marked.
  if (!counts.footnote.empty()) lines.push_back(counts.footnote);
  lines.push_back("");
  lines.push_back("");
  lines.push_back(" *** End of CHANGE INVENTORY ITEMS PRICES Control Report ***");
  return lines;
}

}  // namespace suite::stkkeep2
