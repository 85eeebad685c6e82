// The point-of-sale set-up of a company's inventory: the supplement record (SUP) each
// item sold at the point of sale gets, the supplemental tax file's name and creation
// block, the point-of-sale department made from an inventory department, and the
// checks of the item and serial numbers the point of sale cannot use (item numbers
// read by their first 12 characters, in capitals).
//
// Invariants:
// - Only items sold at the point of sale (component status other than "N") get a
//   supplement; a tax-exempt item's tax digits are "000"; a specific-unit item is
//   flagged "Y" at position 186.
// - Price break 1 is quantity 1 at price A when price A is not zero, breaks 2 and 3
//   are prices B and C at quantity 0, breaks 4 and 5 are zero.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "inventory/lib/inventory_records.h"

namespace suite {

// The supplement a set-up gives `item`: `taxTables` the city, county and state digits
// of the default tax tables; with `useDepartments` the inventory department (and a
// blank) as the point-of-sale department, else "0000".
ItemSupplementRecord BuildSupplementalRecord(const InventoryItemRecord& item, const std::string& taxTables,
                                             bool useDepartments);
// The supplement the verification gives an item that has none: its key, description,
// blank codes, every break zero, blank tax digits and the two flags.
ItemSupplementRecord VerificationSupplement(const InventoryItemRecord& item);

// data path + "PSTAX.D" + company (no generation); RuntimeError kBadFileNameError
// when the path or the company code is refused.
std::string PosTaxFileName(std::string_view dataPath, std::string_view companyCode);
FileCreateBlock PosTaxCreateBlock(const std::string& dataFileName);

// The point-of-sale department of an inventory department: its code and name as the
// department file keeps them ("HW" gives code "HW" and name "INVENTORY DEPART. HW").
struct PosDepartment {
  std::string code, name;
};
PosDepartment PosDepartmentOf(const std::string& inventoryDepartment);

// ---- problems ---------------------------------------------------------------------

bool HasLowerCase(std::string_view text);
// The problems of an item number: "Contains lower case characters", "Greater than
// 12 characters" (trailing blanks not counted), in that order.
std::vector<std::string> ItemNumberProblems(std::string_view itemNumber);

// A supplement as the duplicate check reads it (by item number, key 3).
struct SupplementEntry {
  std::string itemNumber, itemKey, description;
};
// The groups of two or more entries whose item numbers agree in their first 12
// characters; `entries` in item-number order.
std::vector<std::vector<SupplementEntry>> NonUniqueItemNumbers(const std::vector<SupplementEntry>& entries);

}  // namespace suite
