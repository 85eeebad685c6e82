// The department and item-number fields every inventory function asks an item by,
// with their pick lists and the not-on-file handling, over the item file (slot 3:
// key 3 the department index, key 1 the item key).
//
// Invariants:
// - A field edits the markup line at MarkupStart (its one field, closed by ">" or a
//   field number and ">") over EditText, and leaves the value blank padded in
//   CurrentDepartment / CurrentItemNumber.
// - InputResult 2 when the user went back (Escape, Up, Shift-Tab), 3 after F10 or
//   Shift-F10 (LastKey tells which); otherwise the value is on file, or the user
//   agreed to add it (AddNewKeyFlag -1, add mode -1 only).
// - A pick list that chooses nothing puts the field's markup line back as it was.
#pragma once

#include <cstdint>
#include <string>

#include "inventory/lib/inventory_shared.h"

namespace suite {

// Add modes: -1 offers to add a department or item that is not on file, 0 refuses.
// kLeaveToCaller (item number only) takes any number typed: the caller reads the
// item and says when it is not on file.
inline constexpr int kOfferToAdd = -1;
inline constexpr int kRefuseNew = 0;
inline constexpr int kLeaveToCaller = 1;

// The one-letter item type, P or S, in the field of `fieldLine` (a C field of one
// character), starting from CurrentItemType; any other letter is taken as a product
// and asked again. Chosen leaves the type in CurrentItemType; Back after Escape,
// Done after F10, Home after Shift-F10.
enum class TypeEntry { Chosen, Back, Done, Home };
TypeEntry EnterInventoryItemType(const std::string& fieldLine);

// `itemSlot` is the slot of the item file: kItemFileSlot in the inventory file table,
// where its plan puts it in an invoicing table.
void EnterInventoryDepartment(int addMode, int16_t itemSlot = kItemFileSlot);
void EnterInventoryItemNumber(int addMode, int16_t itemSlot = kItemFileSlot);

// The departments of CurrentItemType from `department` on (key 3, positions 2-4,
// twelve lines). result 1 with the choice in `department`, else -1 and blank.
void LookupDepartment(std::string& department, int16_t& result, int16_t itemSlot = kItemFileSlot);
// The items of CurrentItemType + CurrentDepartment (key 1): item number and
// description. result 1 with the choice in `itemNumber`, else -1.
void LookupItemNumber(std::string& itemNumber, int16_t& result, int16_t itemSlot = kItemFileSlot);

// The display-only form of an edited field line (its closing ">" becomes "!").
std::string DisplayOnly(const std::string& fieldLine);

}  // namespace suite
