// The costing rule table of inventory transactions and the item-record effects after
// every transaction. One function per costing type; the table row is picked by kind.
#include "inventory/lib/costing_rules.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/money.h"

namespace suite {
namespace {

// Turns one transaction into the unit cost it posts at and the item's next current cost, then
// applies both to the item record. Inputs are taken from the item before it changes,
// ApplyCostingRule picks a rule by costing type, and PostTransactionToItem runs last with the
// outcome. Only LIFO and FIFO items touch the buckets, on a copy that replaces the caller's record
// once no refusal is possible.
CostingOutcome Refused(CostingRefusal why, int code) {
  CostingOutcome out;
  out.refusal = why;
  out.messageCode = code;
  return out;
}

// Moving average of receipts and adjustments (and of returns, over V).
double AverageAfter(double k, double base, double c, double q, bool zeroUsesReceiptCost) {
  // 10 units at 2.00 plus 5 at 3.00 give 35 / 15 = 2.33. The test keeps a combined quantity that
  // rounds to 0 from being the divisor.
  if (RoundToPlaces(base + q, 2) != 0) return std::fabs((k * base + c * q) / (base + q));
  // With no quantity to weight by, the two costs count equally: 2.00 and 4.00 give 3.00.
  if (RoundToPlaces(k, 2) > 0) return std::fabs((k + c) / 2);
  return zeroUsesReceiptCost ? std::fabs(c) : std::fabs(k);
}

CostingOutcome StandardRule(const CostingInput& in) {
  CostingOutcome out;
  out.unitCost = in.unitCost;
  out.newCurrentCost = in.currentCost;
  return out;
}

CostingOutcome AverageRule(const CostingInput& in) {
  CostingOutcome out;
  out.unitCost = in.unitCost;
  out.newCurrentCost = in.currentCost;
  const double q = in.quantity;
  switch (in.kind) {
    case TransactionKind::Sale:
      break;
    case TransactionKind::Return:
      // Averages over the available quantity, where receipts and adjustments use the quantity on
      // hand.
      out.newCurrentCost = AverageAfter(in.currentCost, in.available, in.unitCost, q, false);
      break;
    case TransactionKind::Receipt:
    case TransactionKind::Adjustment:
      // Negative receipts and adjustments leave the current cost alone.
      if (q > 0) out.newCurrentCost = AverageAfter(in.currentCost, in.onHand, in.unitCost, q, true);
      break;
  }
  return out;
}

CostingOutcome SpecificUnitRule(const CostingInput& in) {
  CostingOutcome out;
  out.unitCost = in.unitCost;  // the unit's own cost
  const bool positiveSale = in.kind == TransactionKind::Sale && in.quantity > 0;
  // A sale of zero or negative quantity moves the current cost to the unit's cost, as the other
  // kinds do.
  out.newCurrentCost = positiveSale ? in.currentCost : in.unitCost;
  return out;
}

CostingOutcome LayerRule(const CostingInput& in, CostRecord& layers) {
  const double q = in.quantity;
  const double h = in.onHand;
  const double k = in.currentCost;
  CostRecord work = layers;  // changes land only when the step is posted
  CostingOutcome out;
  out.unitCost = in.unitCost;

  // Posts `amount` to the chosen bucket; false when refused.
  auto post = [&](double amount) {
    LayerPost p = PostToLayer(work, in.date, amount, in.bucket, in.unitCost, kInventoryLayerPolicy);
    if (!p.posted) return false;
    // The item must post at the bucket's own cost, not the entered one, or its valuation would
    // drift from the bucket total.
    out.unitCost = p.unitCost;
    out.layersChanged = true;
    return true;
  };
  auto add = [&](double amount) {
    if (AddLayer(work, in.date, amount, in.unitCost, h).added) out.layersChanged = true;
  };

  switch (in.kind) {
    case TransactionKind::Sale:
      if (q > 0) {
        if (h > 0) {
          LayerIssue issue = IssueFromLayers(work, q, k, h, kInventoryLayerPolicy);
          // Spreads the issue over all units: 6 at 2.00 and 4 at 3.00 total 24.00, so 10 units
          // post at 2.40.
          out.unitCost = issue.totalCost / q;
          out.layersChanged = issue.changed;
        }
      } else {
        // Units coming back settle a negative balance first: with -2 on hand and a quantity of -5,
        // b is 3. With -8 on hand b is -3, so no bucket is touched and the current cost is used.
        const double b = h >= 0 ? -q : h - q;
        if (b > 0) {
          if (!post(b)) return Refused(CostingRefusal::BucketBelowZero, 85);
        } else {
          out.unitCost = k;
        }
      }
      out.newCurrentCost = NextLayerCost(work, k);
      break;

    case TransactionKind::Return:
      if (in.bucket > 0) {
        const double b = h >= 0 ? q : q + h;
        if (b > 0) {
          if (!post(b)) return Refused(CostingRefusal::BucketBelowZero, 85);
        } else {
          out.unitCost = k;
        }
      } else {
        // The whole quantity is passed because AddLayer itself nets off a negative balance.
        add(q);
      }
      out.newCurrentCost = NextLayerCost(work, k);
      break;

    case TransactionKind::Receipt:
      if (q >= 0) {
        add(q);
      } else if (h > 0) {
        // Takes out no more than is on hand: with 3 on hand and a quantity of -5, b is -3.
        const double b = h + q >= 0 ? q : -h;
        if (!post(b)) return Refused(CostingRefusal::BucketBelowZero, 85);
      } else {
        out.unitCost = k;
      }
      // While the balance stays at or below 0, the current cost follows the cost this receipt
      // posted at.
      out.newCurrentCost = q + h > 0 ? NextLayerCost(work, k) : out.unitCost;
      break;

    case TransactionKind::Adjustment:
      if (in.bucket > 0) {
        // Only the part that moves stock above 0 reaches the bucket: -4 on hand plus 6 gives 2, -4
        // plus 3 gives 0 and posts nothing, and 5 minus 8 gives -5.
        const double b = h < 0 ? std::max(h + q, 0.0) : (h + q >= 0 ? q : -h);
        if (b != 0 && !post(b)) return Refused(CostingRefusal::BucketBelowZero, 85);
      } else if (q > 0) {
        add(q);
      } else if (AsksReceiptNumber(in.kind, q, h)) {
        return Refused(CostingRefusal::NewBucketForNegative, 113);
      }
      out.newCurrentCost = NextLayerCost(work, k);
      break;
  }
  if (out.layersChanged) layers = work;
  return out;
}

}  // namespace

std::string_view TransactionCode(TransactionKind kind) {
  switch (kind) {
    case TransactionKind::Sale: return "SAL";
    case TransactionKind::Return: return "RET";
    case TransactionKind::Receipt: return "REC";
    case TransactionKind::Adjustment: return "ADJ";
  }
  return "";
}

bool AsksReceiptNumber(TransactionKind kind, double quantity, double onHand) {
  switch (kind) {
    case TransactionKind::Return: return onHand + quantity > 0;
    // Asked when stock is above 0 before or after the adjustment; going from -5 to -2 involves no
    // bucket.
    case TransactionKind::Adjustment: return !(onHand <= 0 && onHand + quantity <= 0);
    case TransactionKind::Sale:
    case TransactionKind::Receipt: return quantity < 0 && onHand > 0;
  }
  return false;
}

CostingOutcome ApplyCostingRule(const CostingInput& in, CostRecord& layers) {
  switch (in.type) {
    case CostingType::Standard: return StandardRule(in);
    case CostingType::Average: return AverageRule(in);
    case CostingType::Lifo:
    case CostingType::Fifo: return LayerRule(in, layers);
    case CostingType::SpecificUnit: return SpecificUnitRule(in);
  }
  // Reached only by a value outside the enumeration.
  return StandardRule(in);
}

CostingInput CostingInputFor(const InventoryItemRecord& item, TransactionKind kind, double quantity,
                             double unitCost, int16_t date, int bucket) {
  CostingInput in;
  in.kind = kind;
  // An unknown letter is costed as Standard, so no costing record is needed.
  in.type = CostingTypeFromLetter(item.costingType).value_or(CostingType::Standard);
  in.date = date;
  in.quantity = quantity;
  in.unitCost = unitCost;
  // Rounding makes a residue such as 0.004 count as 0, so the rules' sign tests do not see it as
  // stock.
  in.onHand = RoundToPlaces(QuantityOnHand(item), 2);
  in.available = QuantityAvailable(item);
  in.currentCost = item.currentCost;
  in.bucket = bucket;
  return in;
}

void PostTransactionToItem(InventoryItemRecord& item, TransactionKind kind, double quantity, double unitPrice,
                           const CostingOutcome& costing) {
  const bool product = item.itemType == kProductItem;
  const double q = quantity;
  const double c = costing.unitCost;
  auto addTo = [](float& field, double amount) { field = static_cast<float>(field + amount); };
  switch (kind) {
    case TransactionKind::Sale:
      if (product) item.valuation -= c * q;
      item.periodSales += unitPrice * q;
      item.periodCostOfSales += c * q;
      addTo(item.periodSold, q);
      break;
    case TransactionKind::Return:
      if (product) item.valuation += c * q;
      item.periodSales -= unitPrice * q;
      item.periodCostOfSales -= c * q;
      addTo(item.periodReturned, q);
      break;
    case TransactionKind::Receipt:
      addTo(item.periodReceived, q);
      item.valuation += c * q;
      // A negative receipt leaves the last cost alone.
      if (q > 0) item.lastCost = c;
      break;
    case TransactionKind::Adjustment:
      addTo(item.periodAdjusted, q);
      item.valuation += c * q;
      break;
  }
  if (!product) return;
  item.currentCost = std::max(costing.newCurrentCost, 0.0);
  // Must follow the switch, so that it sees the quantity after this transaction; it clears the
  // cents left when units leave at a cost other than the average they were valued at.
  if (RoundToPlaces(QuantityOnHand(item), 2) == 0) item.valuation = 0;
}

}  // namespace suite
