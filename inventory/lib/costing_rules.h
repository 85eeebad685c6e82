// Costing rules of inventory transactions: for each transaction kind and costing type,
// the unit cost a transaction is posted at and the item's new current cost, and then the
// item-record effects every transaction has (period figures, valuation, last cost).
// Pure functions: transaction entry and assembly read the records, call these, and write.
//
// Invariants:
// - For LIFO and FIFO items whose on-hand quantity does not go negative, the buckets'
//   quantities add up to the quantity on hand and CostLayersValue equals the item
//   valuation: every quantity posted to the item is posted to the buckets at the same C.
// - The current cost is never stored negative; a quantity on hand of 0 (to 2 decimals)
//   leaves a valuation of exactly 0.
// - A refused costing step (a bucket would fall below zero, a new bucket for a negative
//   adjustment) changes neither record.
#pragma once

#include <cstdint>

#include "inventory/lib/cost_layers.h"
#include "inventory/lib/inventory_records.h"

namespace suite {

enum class TransactionKind { Sale, Return, Receipt, Adjustment };
// "SAL", "RET", "REC", "ADJ".
std::string_view TransactionCode(TransactionKind kind);

struct CostingInput {
  TransactionKind kind = TransactionKind::Sale;
  CostingType type = CostingType::Average;
  int16_t date = 0;          // transaction date: the date of a new bucket
  double quantity = 0;       // Q, selling units, signed
  double unitCost = 0;       // C as entered (the unit's own cost for specific units)
  double onHand = 0;         // H before the transaction, rounded to 2 decimals
  double available = 0;     // V before the transaction
  double currentCost = 0;    // K
  int bucket = 0;            // receipt number chosen for LIFO/FIFO (0 = new bucket / none asked)
};

enum class CostingRefusal { None, BucketBelowZero, NewBucketForNegative };

struct CostingOutcome {
  CostingRefusal refusal = CostingRefusal::None;
  int messageCode = 0;       // 085 or 113 when refused
  double unitCost = 0;       // C the transaction posts at
  double newCurrentCost = 0; // new K (before the never-negative rule)
  bool layersChanged = false;// the costing record must be rewritten
  bool Posted() const { return refusal == CostingRefusal::None; }
};

// Applies the rule of `in.kind` x `in.type`. `layers` is the item's costing record for
// LIFO/FIFO items (ignored for the others); it is changed only when the outcome is posted.
CostingOutcome ApplyCostingRule(const CostingInput& in, CostRecord& layers);

// The inputs an item record gives: H (rounded), V and K.
CostingInput CostingInputFor(const InventoryItemRecord& item, TransactionKind kind, double quantity,
                             double unitCost, int16_t date, int bucket);

// Posts a costed transaction to the item record: period figures (sales, cost of sales,
// units), valuation (products only), last cost on receipts, the new current cost (0 when
// negative) and the valuation zeroed with the quantity on hand.
void PostTransactionToItem(InventoryItemRecord& item, TransactionKind kind, double quantity, double unitPrice,
                           const CostingOutcome& costing);

// Whether transaction entry asks the receipt number of a LIFO/FIFO item before costing.
bool AsksReceiptNumber(TransactionKind kind, double quantity, double onHand);

}  // namespace suite
