// The rules of Enter Inventory Transactions that decide what the form asks and what
// it refuses, as pure functions of the item, the transaction code and the numbers
// typed; the screen (enter_transactions.cpp) calls them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "inventory/lib/costing_rules.h"
#include "inventory/lib/inventory_records.h"

namespace suite::stkrun {

// "REC", "SAL", "RET", "ADJ"; nothing for any other code.
std::optional<TransactionKind> KindOfCode(std::string_view code);

// The checks of the quantity (selling units) of a "P" or "S" item: the message code
// of a refusal (0 accepted), and whether the returns warning (082, "RETURNS > YTD #
// SOLD") applies to an accepted quantity.
struct QuantityCheck {
  int messageCode = 0;
  bool returnsWarning = false;
};
QuantityCheck CheckTransactionQuantity(TransactionKind kind, const InventoryItemRecord& item, double quantity);

// Whether the unit price is asked: not for receipts and adjustments, nor for
// specific-unit returns and negative sales when unit history is kept (the price
// recorded at the sale stands).
bool AsksUnitPrice(TransactionKind kind, const InventoryItemRecord& item, double quantity, bool keepUnitHistory);

// What the unit-cost line shows: the field, or a note of the costing type.
enum class CostLine { Asked, LayerCosting, SpecificUnitCosting };
CostLine CostLineFor(TransactionKind kind, const InventoryItemRecord& item, double quantity, bool keepUnitHistory);
// "(LIFO Costing)", "(FIFO Costing)", "(Specific Unit Costing)"; empty when asked.
std::string CostLineNote(CostLine line, const InventoryItemRecord& item);

// The default of the unit-cost field: the previous transaction's cost when not 0,
// else the conversion factor x current cost for a receipt (a receiving unit), else
// the current cost.
double DefaultUnitCost(TransactionKind kind, const InventoryItemRecord& item, double previousCost);

// The price code of a price: the first of the item's prices A, B, C (or, with point
// of sale, of the five quantity-break prices 1 to 5) equal to it; ' ' for none.
char PriceCodeOf(double price, const InventoryItemRecord& item, const ItemSupplementRecord* supplement);

// "(PRICE A)" beside the total price, nine blanks without a code.
std::string PriceCodeNote(char code);

}  // namespace suite::stkrun
