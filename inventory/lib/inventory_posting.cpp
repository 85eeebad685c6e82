// The posting of one inventory transaction; see inventory_posting.h.
#include "inventory/lib/inventory_posting.h"

#include <cmath>
#include <cstdio>

#include "inventory/lib/cost_layers.h"
#include "inventory/lib/costing_file.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_writers.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

// Written() tests for status 0, so a refusal that arrives with status 0 is turned into -1;
// otherwise the caller would take it for a posted transaction.
InventoryPostingOutcome NotWritten(int16_t status, const std::string& code, const std::string& text = {}) {
  InventoryPostingOutcome out;
  out.status = status == 0 ? -1 : status;
  out.messageCode = code;
  out.messageText = text;
  return out;
}

}  // namespace

ReceiptUnits ReceiptInSellingUnits(double keyedQuantity, double keyedUnitCost, double conversionFactor) {
  const double factor = conversionFactor > 0 ? conversionFactor : 1;  // a factor is never stored below 0
  ReceiptUnits r;
  r.quantity = keyedQuantity * factor;
  // Two cases keyed at 24.00 with 12 units per case give quantity 24, total 24 / 12 x 24 = 48.00
  // and unit cost 2.00.
  r.totalCost = keyedUnitCost / factor * r.quantity;
  // A zero quantity cannot be divided by, so the unit cost then comes straight from the keyed
  // cost.
  r.unitCost = r.quantity != 0 ? std::fabs(r.totalCost / r.quantity) : keyedUnitCost / factor;
  return r;
}

InventoryPostingPlan PlanInventoryPosting(const InventoryItemRecord& item, const CostRecord& layers,
                                          const InventoryTransactionEntry& entry) {
  InventoryPostingPlan plan;
  plan.item = item;
  plan.layers = layers;
  const double q = entry.quantity;
  const CostingInput in = CostingInputFor(item, entry.kind, q, entry.unitCost, entry.date, entry.bucket);
  // The rule works on plan.layers in place, which is why the caller's record was copied into the
  // plan first.
  const CostingOutcome costing = ApplyCostingRule(in, plan.layers);
  if (!costing.Posted()) {
    plan.messageCode = costing.messageCode;
    // A refused plan hands back the layers as they came in, whatever the rule did to its copy. The
    // item is still unchanged, since it is posted only after the rule accepts.
    plan.layers = layers;
    return plan;
  }
  plan.layersChanged = costing.layersChanged;
  plan.unitCost = costing.unitCost;
  PostTransactionToItem(plan.item, entry.kind, q, entry.unitPrice, costing);

  const double c = costing.unitCost;
  const bool product = item.itemType == kProductItem;
  // Selling 3 products at price 5.00 and cost 2.00 gives sales 15.00, quantity -3 and value -6.00;
  // a return gives the same figures with opposite signs. A service has a sales amount but no stock
  // effect.
  switch (entry.kind) {
    case TransactionKind::Sale:
      plan.salesAmount = entry.unitPrice * q;
      if (product) {
        plan.quantityEffect = -q;
        plan.valueEffect = -c * q;
      }
      break;
    case TransactionKind::Return:
      plan.salesAmount = -(entry.unitPrice * q);
      if (product) {
        plan.quantityEffect = q;
        plan.valueEffect = c * q;
      }
      break;
    case TransactionKind::Receipt:
    case TransactionKind::Adjustment:
      plan.quantityEffect = product ? q : 0;
      plan.valueEffect = c * q;
      break;
  }

  InventoryTransactionRecord& t = plan.registerRecord;
  t = InventoryTransactionLayout().Blank();
  t.itemType = item.itemType;
  t.department = item.department;
  t.itemNumber = item.itemNumber;
  t.generation = entry.generation;
  t.date = entry.date;
  t.code = std::string(TransactionCode(entry.kind));
  // The register stores a single, exact for whole numbers only up to 16,777,216; the plan's
  // effects are computed from the double.
  t.quantity = static_cast<float>(q);
  t.unitPrice = entry.unitPrice;
  t.unitCost = c;
  return plan;
}

InventoryPostingOutcome PostInventoryTransaction(const std::string& itemKey, const InventoryTransactionEntry& given,
                                                 bool keepUnitHistory) {
  auto& s = Shared();
  InventoryTransactionEntry entry = given;
  // The unit of work opens before the first read, and every early return below leaves it without
  // Commit.
  UnitOfWork unit;

  if (!ReadRecordByExactKey(kItemFileSlot, 1, itemKey)) {
    const bool missing = s.FileStatus == kStatusKeyNotFound || s.FileStatus == kStatusEndOfKey ||
                         s.FileStatus == kStatusNoEntries;
    return NotWritten(s.FileStatus, missing ? "004" : "005");
  }
  // The item is unpacked into its own copy because ApplyUnitMove is given the same file slot and
  // may reuse its buffer.
  const InventoryItemRecord item = InventoryItemLayout().Unpack(s.Files.RecordBuffer[kItemFileSlot]);
  const auto type = CostingTypeFromLetter(item.costingType);

  // The unit moves first: its stored (or recorded) cost is the cost of the transaction.
  if (type == CostingType::SpecificUnit && entry.unit.kind != UnitMoveKind::None) {
    const UnitMoveResult moved =
        ApplyUnitMove(itemKey, entry.unit, keepUnitHistory, kSerialUnitSlot, kSerialTrackingSlot, kItemFileSlot);
    if (!moved.Done()) return NotWritten(moved.status, moved.messageCode, moved.messageText);
    // A returned unit takes its cost and price from history only when the entry asks for it and
    // history is kept; otherwise the entered figures stand.
    const bool fromHistory = entry.unit.kind == UnitMoveKind::Return && entry.unit.fromHistory && keepUnitHistory;
    if (entry.unit.kind == UnitMoveKind::Sell || entry.unit.kind == UnitMoveKind::Remove || fromHistory)
      entry.unitCost = moved.unitCost;
    if (fromHistory) entry.unitPrice = moved.unitPrice;
  }

  CostRecord layers = BlankCostRecord(item.department, item.itemNumber, item.costingType);
  // An unknown costing letter leaves type empty and so counts as not layered; the plan then
  // receives the blank costing record.
  const bool layered = type && UsesCostLayers(*type) && item.itemType == kProductItem;
  if (layered) {
    // ReadCostRecordQuietly takes no arguments, so the item, costing type and slot must be set in
    // this shared structure before the call.
    CurrentCostingItem().department = item.department;
    CurrentCostingItem().itemNumber = item.itemNumber;
    CurrentCostingItem().costingType = item.costingType;
    CurrentCostingItem().slot = kCostingFileSlot;
    const std::string problem = ReadCostRecordQuietly();
    if (!problem.empty()) return NotWritten(s.FileStatus, "", problem);
    layers = CostRecordLayout().Unpack(s.Files.RecordBuffer[kCostingFileSlot]);
  }

  InventoryPostingOutcome out;
  out.plan = PlanInventoryPosting(item, layers, entry);
  if (!out.plan.Posted()) {
    char code[8];
    // The rule's number becomes a three-digit code, 85 giving "085".
    std::snprintf(code, sizeof code, "%03d", out.plan.messageCode);
    return NotWritten(-1, code);
  }

  // RewriteRecord takes no arguments and relies on this seek to select the file and record, so
  // nothing may move the position between the two.
  if (!SeekExactKey(kItemFileSlot, 1, itemKey)) return NotWritten(s.FileStatus, "003");
  std::string& buffer = s.Files.RecordBuffer[kItemFileSlot];
  buffer.assign(kInventoryItemLength, ' ');
  InventoryItemLayout().Pack(out.plan.item, buffer);
  RewriteRecord();
  if (s.FileStatus != kStatusOk) return NotWritten(s.FileStatus, "003");

  // The costing record is rewritten only when the rule changed a layer.
  if (layered && out.plan.layersChanged) {
    if (!SeekExactKey(kCostingFileSlot, 1, CostRecordKeyOf(out.plan.layers)))
      return NotWritten(s.FileStatus, "", "ERROR ENCOUNTERED WHILE WRITING COSTING RECORD");
    std::string& layerBuffer = s.Files.RecordBuffer[kCostingFileSlot];
    layerBuffer.assign(kCostRecordLength, ' ');
    CostRecordLayout().Pack(out.plan.layers, layerBuffer);
    RewriteRecord();
    if (s.FileStatus != kStatusOk) return NotWritten(s.FileStatus, "", "ERROR ENCOUNTERED WHILE WRITING COSTING RECORD");
  }

  int16_t status = 0;
  AddTransactionRecord(kTransactionFileSlot, out.plan.registerRecord, status);
  if (status != kStatusOk) return NotWritten(status, "090");

  out.status = unit.Commit();
  if (out.status != kStatusOk) {
    out.messageText = s.Files.FileDescription[kItemFileSlot] + " in use by another program.";
    return out;
  }
  // The shared status is cleared because the module menu continues a function in the running
  // program only when FileStatus is 0.
  s.FileStatus = kStatusOk;
  return out;
}

}  // namespace suite
