// The receipt-number question of LIFO and FIFO transactions: which costing bucket a
// reversing or adjusting transaction concerns (row 17 of the transaction form), and the
// pop-up list of the item's buckets behind F2.
//
// Invariants:
// - Only a used bucket (1-12) or 0 (a new bucket, after the user confirms it and gives
//   its unit cost, never below zero) is ever returned with InputResult below 2.
// - Except for sales, a bucket that the transaction would drive below zero is refused
//   before the answer is returned.
// - Record data reaches the screen only as literal text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "inventory/lib/inventory_records.h"

namespace suite {

// Asks the bucket. Reads the item's costing record (CurrentCostingItem()); Escape, Up or
// Shift-Tab leave with InputResult 2; a record that cannot be read also ends with 2.
void EnterReceiptNumber(int16_t& bucket, double& unitCost, const std::string& transactionCode, double& quantity);
// The pick list of the used buckets; bucket = the chosen line, or 201 when left.
void SelectReceiptNumber(int16_t& bucket);

// The lines of the pick list for a record (one per used bucket, up to the first unused).
std::vector<std::string> ReceiptNumberLines(const CostRecord& record);
// "2.50" from 2.5: the cost plus 1E-9, cut after two decimals, right-aligned in 13
// (13 asterisks when it does not fit).
std::string ReceiptCostText(double cost);
// "3.00" from 3, "2.5" from 2.5: a point and two decimals at most.
std::string ReceiptQuantityText(double quantity);

}  // namespace suite
