// The item query: one inventory item at a time, read-only, on its master screen,
// its activity screen, its costing buckets, its specific units, its extended
// description and its point-of-sale data, each with a printed copy. STKRUN's Query
// Inventory Items and invoicing's item query (BILRUN2) run this one piece; where
// their screens differ the difference is a value of ItemQueryStyle.
//
// What the query shows of an item (ItemQueryView): the item record, its extended
// description when the item's flag is "Y" and the record is on file, and its
// point-of-sale supplement when point of sale is linked and the item is sold there
// (component status not "N"). Stock figures are those of the item record: on hand
// = beginning - sold + received + returned + adjusted - components, available = on
// hand - units pending; a service item shows 0 for all of them.
//
// Invariants:
// - Nothing is written to any file; record data reaches the screen only through
//   MarkupLiteral.
// - The printed reports are built by the pure line builders below, so a test reads
//   the very lines the printer gets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "inventory/lib/inventory_records.h"

namespace suite {

// How one side's query differs from the other's.
struct ItemQueryStyle {
  int typeHelp, departmentHelp, itemHelp;  // help numbers of the three selection fields
  bool checksItemAtField;     // the item-number field refuses a number not on file (025)
  bool stockOnMasterScreen;   // the master screen shows the INVENTORY STATUS block
  bool pricesGiveWayToPos;    // with point of sale the master screen shows no prices
  bool posCodesOnMaster;      // with point of sale the master screen shows its department, class, sub-class
  bool stockBlockForServices; // a service item still shows the stock block (all 0)
  bool printsUnitList;        // 'P' on the unit view prints the unit tracking report
  bool marksMergedWithStar;   // the printed costing report marks a merged bucket "*"
};
// STKRUN's Query Inventory Items.
inline constexpr ItemQueryStyle kInventoryItemQuery{.typeHelp = 69,
                                                    .departmentHelp = 56,
                                                    .itemHelp = 57,
                                                    .checksItemAtField = true,
                                                    .stockOnMasterScreen = true,
                                                    .pricesGiveWayToPos = true,
                                                    .posCodesOnMaster = false,
                                                    .stockBlockForServices = true,
                                                    .printsUnitList = false,
                                                    .marksMergedWithStar = false};
// Invoicing's item query: the quantity available for invoicing is on the activity
// screen, the unit list prints, a merged bucket prints with "*".
inline constexpr ItemQueryStyle kInvoicingItemQuery{.typeHelp = 11,
                                                    .departmentHelp = 12,
                                                    .itemHelp = 13,
                                                    .checksItemAtField = false,
                                                    .stockOnMasterScreen = false,
                                                    .pricesGiveWayToPos = false,
                                                    .posCodesOnMaster = true,
                                                    .stockBlockForServices = false,
                                                    .printsUnitList = true,
                                                    .marksMergedWithStar = true};

// The slots of the files the query reads (0: not open).
struct ItemQueryFiles {
  int16_t items = 0;
  int16_t extendedDescriptions = 0;
  int16_t costing = 0;
  int16_t serialUnits = 0;
  int16_t supplement = 0;
};

struct ItemQuerySetup {
  ItemQueryStyle style = kInventoryItemQuery;
  ItemQueryFiles files;
  bool pointOfSale = false;
  std::string printerNumbers;  // the workstation's 20 report printer numbers
  int reportNumber = 1;        // the report whose printer the copies go to
  std::string companyName;
  std::string workingDate;     // "MM/DD/YY", the date of the printed copies
};

// ---- What is shown --------------------------------------------------------------

struct ItemQueryView {
  InventoryItemRecord item;
  bool hasExtended = false;
  ExtendedDescriptionRecord extended;
  bool hasSupplement = false;
  ItemSupplementRecord supplement;
};

struct ItemStock {
  double onHand = 0;
  double pending = 0;
  double available = 0;
  double onOrder = 0;
};
// The stock figures as the screens show them (0 for a service item).
ItemStock StockOf(const InventoryItemRecord& item);

// "STANDARD COST ", "CURRENT AVG.  ", "LIFO          ", "FIFO          ",
// "SPECIFIC UNIT ", 14 blanks for any other letter.
std::string CostingMethodText(char costingType);

// The labelled lines of the master data, "ITEM DESCRIPTION..: ..." to
// "ON RO REPORT DATE.: ...", as the master screen and the report show them.
std::vector<std::string> MasterDataLines(const InventoryItemRecord& item);

// ---- The printed copies ---------------------------------------------------------

inline constexpr const char* kItemQueryReportTitle = "Query Inventory Items Report";
inline constexpr const char* kCostingQueryReportTitle = "Query Inventory Items Costing Report";
inline constexpr const char* kUnitQueryReportTitle = "Query Inventory Items Unit Tracking Report";

// The body of the item report (80 columns, after the page heading).
std::vector<std::string> ItemReportLines(const ItemQueryView& view, bool pointOfSale);
// The body of the costing report: the item, the column headings and one line per
// used bucket; a merged bucket marked "(Avg. Cost)", or "*" when `star`.
std::vector<std::string> CostingReportLines(const InventoryItemRecord& item, const CostRecord& layers, bool star);
// The body of the unit tracking report: one line per unit.
std::vector<std::string> UnitReportLines(const InventoryItemRecord& item, const std::vector<SerialUnitRecord>& units);

// ---- The query -------------------------------------------------------------------

// Runs the query until the user leaves it from the item type with F10 (InputResult
// 3) or Shift-F10 (InputResult kKeyShiftF10). The caller's help and message files
// stay named.
void RunItemQuery(const ItemQuerySetup& setup);

}  // namespace suite
