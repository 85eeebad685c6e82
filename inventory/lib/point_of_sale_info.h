// The point-of-sale information of an item: when the inventory is linked to a point
// of sale, every sold item has a supplement record (SUP) with its point-of-sale
// department, class and sub-class, five quantity breaks with prices, five category
// codes, three tax-table digits and two flags. ShowPointOfSaleInfo builds, shows and
// edits that record for one item, checking departments and classes against the
// point-of-sale files "DEPT.DAT" and "CLASS.DAT" and tax codes against "TAXTBL.DAT".
// The add-item form and the item queries of inventory and invoicing call it.
//
// Invariants:
// - An item whose component status is "N" gets no supplement record.
// - A tax-exempt item ("E") always has "000" in its tax digits.
// - A specific-unit item is flagged "Y" at position 186.
// - The point-of-sale files' codes are NUL padded on file and blank padded on screen.
#pragma once

#include <cstdint>
#include <string>

#include "inventory/lib/inventory_records.h"

namespace suite {

// Modes: 1 add (from the add-item form), 3 view (item queries), any other edit.
inline constexpr int kPointOfSaleAdd = 1;
inline constexpr int kPointOfSaleEdit = 2;
inline constexpr int kPointOfSaleView = 3;

// A new supplement record built from the item: item key, description, blank codes
// and categories, the first break quantity 1 and every other break and price 0, tax
// digits "000", the extended-description flag, "Y" for a specific-unit item.
ItemSupplementRecord NewSupplementRecord(const InventoryItemRecord& item);

// The record with the item's rules applied: the tax digits "000" for a tax-exempt item.
void ApplyItemToSupplement(const InventoryItemRecord& item, ItemSupplementRecord& supplement);

// The refusal of a tax-table digit ("" when accepted): a digit other than "0" on a
// tax-exempt item, or a table not on file.
std::string TaxDigitFault(char digit, char taxStatus, bool tableOnFile);

// Shows and edits the supplement of `item`. result 0 when the record was accepted (or
// viewed), 2 when the user left it, -1 when the item gets no supplement.
void ShowPointOfSaleInfo(const InventoryItemRecord& item, ItemSupplementRecord& supplement, bool newRecord, int mode,
                         int16_t& result);

}  // namespace suite
