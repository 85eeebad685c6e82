// Changing the selling prices of items by an amount or a percentage: the three
// prices A, B and C of the item record, or, with point of sale linked, the five
// price-break prices of the item's supplement record instead.
//
// Invariants:
// - A price of zero is never changed (an item without that price level keeps none).
// - Item prices are computed exactly on their decimal values and not rounded (they
//   keep the places the arithmetic gives); point-of-sale prices are rounded half away
//   from zero to 4 places, the old price first.
// - Item prices: by amount, a price that would fall below zero keeps its old value;
//   by percentage it becomes 0. Point-of-sale prices that would fall below zero keep
//   their old (rounded) value.
// - Whether an item counts as changed is the item's flag as the rules leave it: with
//   item prices it tells about the last non-zero price handled (so a decrease that
//   leaves price C alone counts the item as not changed even when A or B changed);
//   with point-of-sale prices it is set by any price that changed.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "runtime/core/money.h"

namespace suite {

enum class PriceChangeKind { Increase = 1, Decrease = 2 };
enum class PriceAdjustBy { Amount = 1, Percentage = 2 };

struct PriceAdjustment {
  PriceChangeKind kind = PriceChangeKind::Increase;
  PriceAdjustBy by = PriceAdjustBy::Amount;
  double entered = 0;  // the amount, or the percentage (10 for 10 %), as typed (positive)
};

// The amount, or the percentage / 100, negated for a decrease.
ExactDecimal AdjustmentOf(const PriceAdjustment& adjustment);

// The refusal of a typed adjustment amount: "086" negative, "087" zero; "" accepted.
std::string CheckAdjustmentAmount(double amount);
// A decrease by 100 percent or more asks to be confirmed (message 106).
bool AsksFullDecreaseConfirmation(const PriceAdjustment& adjustment);

struct PriceLevelChange {
  double oldPrice = 0;
  double newPrice = 0;
  bool changed = false;  // the price took a new value
};

struct ItemPriceChange {
  std::vector<PriceLevelChange> levels;
  bool itemChanged = false;  // the item's changed flag (see the file comment)
};

// Prices A, B and C of the item record.
ItemPriceChange ChangeItemPrices(const std::array<double, 3>& prices, const PriceAdjustment& adjustment);
// The five price-break prices of a point-of-sale supplement.
ItemPriceChange ChangeBreakPrices(const std::array<double, 5>& prices, const PriceAdjustment& adjustment);

}  // namespace suite
