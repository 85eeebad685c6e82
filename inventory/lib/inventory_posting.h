// Posting one inventory transaction (a receipt, sale, return or adjustment of one
// item): a pure plan, and one writer that carries it out inside one unit of work.
//
// PlanInventoryPosting takes the item record, its costing record and the transaction
// as entry accepted it, and gives the item after the transaction, the costing record
// after it, the register record, the cost C the transaction posts at and the effects
// the control report prints. It reads nothing and writes nothing.
//
// PostInventoryTransaction reads what the plan needs inside a unit of work (the
// item, its costing record, for a specific unit the unit itself), plans, and writes
// in this order: the unit moves, the item record, the costing record, the register
// record with its keys. Everything or nothing of the transaction is written.
//
// Invariants:
// - On hand = beginning - sold + received + returned + adjusted - components; no
//   other item figure moves the quantity, and only the figure of the transaction's
//   kind changes.
// - For a LIFO or FIFO item whose stock does not go negative the buckets hold the
//   quantity on hand and their value is the valuation; for a standard or average
//   item the valuation is on hand x current cost when sales are posted at the
//   current cost; for a specific-unit item it is the sum of the costs of its units.
// - A costing record that is missing or cannot be read refuses the transaction: the
//   layer procedures never work on a stale buffer.
// - Units pending, units on order, the beginning quantity and the year-to-last-
//   period figures are never changed here.
#pragma once

#include <cstdint>
#include <string>

#include "inventory/lib/costing_rules.h"
#include "inventory/lib/inventory_records.h"
#include "inventory/lib/specific_units.h"

namespace suite {

// One transaction as entry accepted it.
struct InventoryTransactionEntry {
  TransactionKind kind = TransactionKind::Sale;
  int16_t date = 0;
  std::string generation = "00";
  double quantity = 0;   // selling units: a receipt's keyed quantity times the conversion factor
  double unitPrice = 0;  // P
  double unitCost = 0;   // C per selling unit as entered (the current cost where it is not asked)
  int bucket = 0;        // receipt number of a LIFO/FIFO transaction (0: a new bucket, or none asked)
  SpecificUnitMove unit; // the unit a specific-unit transaction moves
};

struct InventoryPostingPlan {
  int messageCode = 0;          // refused by the costing rule: 085 or 113
  InventoryItemRecord item;     // the item after the transaction
  bool layersChanged = false;
  CostRecord layers;            // the costing record after it (LIFO/FIFO)
  InventoryTransactionRecord registerRecord;
  double unitCost = 0;          // C the transaction posts at
  double salesAmount = 0;       // P x Q for a sale, -(P x Q) for a return, 0 otherwise
  double quantityEffect = 0;    // on the inventory quantity (0 for services)
  double valueEffect = 0;       // on the inventory value
  bool Posted() const { return messageCode == 0; }
};

// A receipt keyed in receiving units: the quantity in selling units (keyed quantity x
// conversion factor), the total cost (keyed cost per receiving unit / factor x that
// quantity) and the cost per selling unit, abs(total / quantity).
struct ReceiptUnits {
  double quantity = 0;
  double unitCost = 0;
  double totalCost = 0;
};
ReceiptUnits ReceiptInSellingUnits(double keyedQuantity, double keyedUnitCost, double conversionFactor);

InventoryPostingPlan PlanInventoryPosting(const InventoryItemRecord& item, const CostRecord& layers,
                                          const InventoryTransactionEntry& entry);

// The files of the posting: the open inventory file table (item slot 3, costing 5,
// units 7, history 8, register 9) and whether unit history is kept.
struct InventoryPostingOutcome {
  int16_t status = 0;        // 0 written; kStatusBusy: in use by another program; else why not
  std::string messageCode;   // what to tell the user when nothing was written
  std::string messageText;
  InventoryPostingPlan plan; // as written
  bool Written() const { return status == 0; }
};

InventoryPostingOutcome PostInventoryTransaction(const std::string& itemKey, const InventoryTransactionEntry& entry,
                                                 bool keepUnitHistory);

}  // namespace suite
