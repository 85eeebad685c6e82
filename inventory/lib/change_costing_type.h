// Changing the costing type of product items: all of them, a range of departments or
// vendors, or items chosen one by one, to one desired type, with each item's costing
// data converted so that its current cost and quantity on hand carry over.
//
// The types fall in two groups: standard, average and specific unit keep no costing
// record; LIFO and FIFO keep one, the buckets of cost_layers.h.
// Converting (ConvertCostRecord):
// - into LIFO or FIFO from the first group: a new costing record whose bucket 1 holds
//   the quantity on hand at the current cost, dated the working date and flagged
//   merged ("Y"), or no bucket when nothing is on hand;
// - between LIFO and FIFO: the buckets sorted for the new type, the record filed
//   under its new key, and the current cost that of the new bucket 1;
// - out of LIFO or FIFO into the first group: the costing record removed.
// Leaving specific units removes the item's units; an item becomes a specific-unit
// item only with nothing on hand, no negative quantities and no component status.
//
// Invariants:
// - Each item is changed in one unit of work (its units, its costing record, its
//   item record) while it is locked; an item in use elsewhere is left as it was.
// - Over a range every item whose key lies in it is visited (key 1 from type +
//   first department to type + last department; key 2 over the vendors).
#pragma once

#include <cstdint>
#include <string>

#include "inventory/lib/inventory_records.h"

namespace suite {

// Why an item cannot take the desired type: 0 when it can, 088 (units on hand), 103
// (negative quantities allowed) or 125 (a component) for a specific-unit item.
int CostingTypeRefusal(const InventoryItemRecord& item, char desiredType);

struct CostConversion {
  enum class Action { None, Add, Refile, Remove };
  Action action = Action::None;
  CostRecord record;          // Add and Refile: the record as it is to be filed
  double currentCost = 0;     // the item's current cost afterwards
};
// The conversion of an item's costing data from its type to `newType`; `old` is its
// costing record when its type is LIFO or FIFO. `date` dates a bucket made from the
// quantity on hand.
CostConversion ConvertCostRecord(const InventoryItemRecord& item, char newType, double onHand, double currentCost,
                                 int16_t date, const CostRecord& old);

// What changing one item did.
enum class CostingChange { Changed, Skipped, InUse, Refused, Failed };
struct CostingChangeOutcome {
  CostingChange result = CostingChange::Skipped;
  int messageCode = 0;      // Refused: 088, 103, 125; Failed: 039, 040, 003
  std::string messageText;  // Failed: what could not be written
  InventoryItemRecord item; // as read (and as changed)
  char oldType = ' ';
};
// Changes the item `itemKey` of the open inventory file table (items 3, costing 5,
// units 7) to `desiredType`: services and items of that type already are skipped.
CostingChangeOutcome ChangeItemCostingType(const std::string& itemKey, char desiredType, int16_t date);

// The control report's line of a changed item (80 columns): key, description, the
// old type at column 59 and the new one at column 69; an item in use gets the
// in-use line instead.
std::string CostingChangeReportLine(const CostingChangeOutcome& outcome, char desiredType);

// ChangeCostingType: the function with its screens; ends through ShowInventoryMenu.
void ChangeCostingType();

}  // namespace suite
