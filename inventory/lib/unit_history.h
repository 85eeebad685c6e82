// The history of sold specific units (the tracking file, TRK, slot 8): the checks of
// a corrected history record, the records a purge takes (those sold before the
// purging date), and the record steps that rewrite or purge one record.
//
// Invariants:
// - A record dated on the purging date is kept; only earlier ones are purged.
// - A record leaves under both keys (item key and serial number), in one unit of
//   work; a rewrite goes to the record the serial number leads to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "inventory/lib/inventory_records.h"

namespace suite {

// "071" for a unit price of zero or less; "041" for a unit cost of zero or less.
std::string CheckHistoryPrice(double unitPrice);
std::string CheckHistoryCost(double unitCost);
// A price below the cost is asked to be confirmed (message 075).
bool PriceBelowCost(double unitPrice, double unitCost);

bool IsPurgeable(const SerialTrackingRecord& record, int16_t purgingDate);

struct HistoryEntry {
  int32_t position = 0;
  SerialTrackingRecord record;
};
// The records sold before the purging date, in item-key order. `status` 0 or the failure.
std::vector<HistoryEntry> PurgeCandidates(int16_t purgingDate, int16_t& status);

// The record of `entry` re-read at its position: false when it is no longer there
// (purged or changed by another workstation).
bool RereadHistory(HistoryEntry& entry);
// Removes the record at the entry under both keys. 0, or the failing status.
int16_t PurgeHistoryRecord(const HistoryEntry& entry);
// Rewrites the record its serial number leads to. 0, 105 when it is gone, or the failure.
int16_t RewriteHistoryRecord(const SerialTrackingRecord& record);

}  // namespace suite
