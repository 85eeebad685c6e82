// The rules of Enter Inventory Transactions; see entry_rules.h.
#include "inventory/stkrun/entry_rules.h"

#include "runtime/core/money.h"

namespace suite::stkrun {
namespace {

// Answers, from the item record, the transaction kind and the typed quantity or price, whether a
// quantity is accepted, whether a price or cost is asked, and what the form shows beside them. The
// functions share no state and write nothing back. The costing type drives most branches: 'U'
// moves single units, while 'L' and 'F' count as layered on product items only.
bool IsSpecificUnit(const InventoryItemRecord& item) { return item.costingType == 'U'; }
bool IsLayered(const InventoryItemRecord& item) {
  return item.itemType == kProductItem && (item.costingType == 'L' || item.costingType == 'F');
}

}  // namespace

std::optional<TransactionKind> KindOfCode(std::string_view code) {
  for (TransactionKind kind : {TransactionKind::Receipt, TransactionKind::Sale, TransactionKind::Return,
                               TransactionKind::Adjustment})
    if (TransactionCode(kind) == code) return kind;
  return std::nullopt;
}

QuantityCheck CheckTransactionQuantity(TransactionKind kind, const InventoryItemRecord& item, double q) {
  QuantityCheck check;
  const bool product = item.itemType == kProductItem;
  // Any flag other than 'Y', a blank included, holds a product to its available stock.
  const bool strict = product && item.negativeAllowed != 'Y';
  const double available = RoundToPlaces(QuantityAvailable(item), 2);
  const bool inOrOut = kind == TransactionKind::Receipt || kind == TransactionKind::Adjustment;
  // The first matching refusal wins, so a zero quantity of a specific unit gives 129, not 123.
  if (!product && inOrOut) check.messageCode = 133;
  else if (q == 0) check.messageCode = 129;
  else if (IsSpecificUnit(item) && q != 1 && q != -1) check.messageCode = 123;
  else if (kind == TransactionKind::Return && q < 0) check.messageCode = 80;
  else if (kind == TransactionKind::Sale && strict && q > available) check.messageCode = 81;
  else if (inOrOut && strict && available + q < 0) check.messageCode = 104;
  // The warning never refuses: with 30 sold in yearSold and 2 in periodSold, a return of 33 is
  // accepted and flagged, 32 is not.
  if (check.messageCode == 0 && kind == TransactionKind::Return &&
      q > static_cast<double>(item.yearSold) + item.periodSold)
    check.returnsWarning = true;
  return check;
}

bool AsksUnitPrice(TransactionKind kind, const InventoryItemRecord& item, double q, bool keepUnitHistory) {
  if (kind == TransactionKind::Receipt || kind == TransactionKind::Adjustment) return false;
  // A negative sale brings goods back, so it is treated like a return.
  const bool comesBack = kind == TransactionKind::Return || (kind == TransactionKind::Sale && q < 0);
  return !(IsSpecificUnit(item) && keepUnitHistory && comesBack);
}

CostLine CostLineFor(TransactionKind kind, const InventoryItemRecord& item, double q, bool keepUnitHistory) {
  // A negative receipt takes the layer costing too, since only incoming layers need a typed cost.
  if (IsLayered(item)) return kind == TransactionKind::Receipt && q >= 0 ? CostLine::Asked : CostLine::LayerCosting;
  if (IsSpecificUnit(item)) {
    const bool newUnit = (kind == TransactionKind::Receipt || kind == TransactionKind::Adjustment) && q > 0;
    const bool comesBack = kind == TransactionKind::Return || (kind == TransactionKind::Sale && q < 0);
    // Without unit history a returned unit has no recorded cost to reuse, so it is asked.
    return newUnit || (comesBack && !keepUnitHistory) ? CostLine::Asked : CostLine::SpecificUnitCosting;
  }
  return CostLine::Asked;
}

std::string CostLineNote(CostLine line, const InventoryItemRecord& item) {
  switch (line) {
    case CostLine::Asked: return "";
    case CostLine::LayerCosting: return item.costingType == 'L' ? "(LIFO Costing)" : "(FIFO Costing)";
    case CostLine::SpecificUnitCosting: return "(Specific Unit Costing)";
  }
  return "";
}

double DefaultUnitCost(TransactionKind kind, const InventoryItemRecord& item, double previousCost) {
  if (previousCost != 0) return previousCost;
  // With a factor of 12 and a current cost of 2.10, a receipt defaults to 25.20.
  if (kind == TransactionKind::Receipt) return item.conversionFactor * item.currentCost;
  return item.currentCost;
}

char PriceCodeOf(double price, const InventoryItemRecord& item, const ItemSupplementRecord* supplement) {
  if (supplement != nullptr) {
    // With a supplement the item's own prices are not tried, even when no break matches.
    for (int n = 1; n <= 5; ++n)
      if (supplement->BreakPrice(n) == price) return static_cast<char>('0' + n);
    return ' ';
  }
  for (size_t k = 0; k < item.prices.size(); ++k)
    if (item.prices[k] == price) return static_cast<char>('A' + k);
  return ' ';
}

// Nine blanks match the width of "(PRICE A)".
std::string PriceCodeNote(char code) { return code == ' ' ? std::string(9, ' ') : std::string("(PRICE ") + code + ")"; }

}  // namespace suite::stkrun
