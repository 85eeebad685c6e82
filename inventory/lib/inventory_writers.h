// Adding inventory records with all their keys, in the order every writer of these files
// keeps: an item under key 1, then key 2 (vendor) and, for a department that has no item
// yet, key 3 (the department index); a specific unit under key 2 (its unique serial
// number) first, so a serial number on file is refused before anything is written, then
// key 1; a register transaction under key 1, key 2 and, once per generation, key 3.
//
// Invariants:
// - The slot's record is the current entry when each further key is added: any look-up
//   of another key is done before the record is added.
// - status is 0 when every key is in place, 125 when the unique first key exists
//   (nothing was written), or the file status of the failing call.
#pragma once

#include <cstdint>

#include "inventory/lib/inventory_records.h"

namespace suite {

void AddItemRecord(int16_t slot, const InventoryItemRecord& item, int16_t& status);
void AddSerialUnitRecord(int16_t slot, const SerialUnitRecord& unit, int16_t& status);
void AddTransactionRecord(int16_t slot, const InventoryTransactionRecord& transaction, int16_t& status);
void AddCostingRecord(int16_t slot, const CostRecord& record, int16_t& status);

}  // namespace suite
