// Adding an inventory item on the fly from inside a processing screen, when an item
// number that is not on file was accepted for adding: one pop-up "< Add New Inventory
// Item >" asks every master field, the opening quantity and year-to-last-period
// figures, the specific units of a specific-unit item, the point-of-sale data and the
// extended description, then writes the item with its keys, its extended
// description, its costing record and its supplement record.
//
// Invariants:
// - The item number is reserved at once (a default record under key 1, locked):
//   a second workstation adding the same number is told it is in use.
// - Abandoned (Escape, F8) nothing of the item stays: the reserved record and any
//   units entered are deleted.
// - The accepted item is written in one unit of work: item record at its reserved
//   position with keys 2 and 3, extended description, costing record, supplement.
// - The opening quantity is the item's beginning quantity; its valuation is the
//   opening quantity x current cost, or for a specific-unit item the sum of its
//   units' costs.
#pragma once

#include <cstdint>
#include <string>

#include "inventory/lib/inventory_records.h"

namespace suite {

// The form's pure checks: the message code a field's value is refused with (0 when
// accepted), in the order the form asks them. `vendorOnFile` tells whether the vendor
// was found (the check runs only with payables installed).
enum class NewItemField { Description, ExtendedFlag, ProductCode, Location, ReceivingUnit, SellingUnit,
                          ConversionFactor, VendorId, VendorItemNumber, NegativeAllowed, CostingType,
                          ComponentStatus, CurrentCost, LastCost, TaxStatus, ReorderLevel, ReorderQuantity,
                          ReorderDate, PriceA, PriceB, PriceC };
int CheckNewItemField(NewItemField field, const InventoryItemRecord& item, bool payablesInstalled, bool vendorOnFile);
// Every field in the form's order; the first refusal, or 0.
int CheckNewItem(const InventoryItemRecord& item, bool payablesInstalled, bool vendorOnFile, NewItemField& failed);

// The item record a new item starts as (see the file comment of the defaults).
InventoryItemRecord NewItemDefaults(const std::string& itemKey, const std::string& vendorId, char defaultCostingType);

// AddInventoryItem: the slots are those of the open inventory file table. `itemKey`
// comes in as typed and goes out upper-cased. InputResult 2 when abandoned.
void AddInventoryItem(std::string& itemKey, char defaultCostingType);

// Whether the vendor is on file in payables (true when payables is not installed:
// there is nothing to check against).
bool VendorOnFile(const std::string& vendor);
// The payables vendors' pick list (when payables is installed); the chosen ID in
// `vendorId`, false when none was chosen.
bool PickVendor(std::string& vendorId);

// The opening units of a new specific-unit item: asks "INFORMATION FOR UNIT #" n " OF "
// m for each unit, adds each to the serial file, and gives the sum of their costs in
// `value`. InputResult 2 when left on the first unit.
void EnterSerialUnits(const std::string& itemKey, int16_t serialSlot, int16_t trackingSlot, int count,
                      double unitCost, double& value);

}  // namespace suite
