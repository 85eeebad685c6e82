// Price-change rules; see price_changes.h.
#include "inventory/lib/price_changes.h"

namespace suite {
namespace {

constexpr int kPosPlaces = 4;

double Round4(double value) { return DecimalToDouble(RoundDecimal(DecimalOfAmount(value), kPosPlaces)); }

// price + adjustment, or price + price x adjustment, exactly.
ExactDecimal Adjusted(const ExactDecimal& price, const PriceAdjustment& a) {
  const ExactDecimal by = AdjustmentOf(a);
  return a.by == PriceAdjustBy::Amount ? price + by : price + price * by;
}

}  // namespace

// The percentage is scaled in decimal, not in binary: a decrease by 10 percent gives -0.10.
ExactDecimal AdjustmentOf(const PriceAdjustment& a) {
  ExactDecimal by = DecimalOfAmount(a.entered);
  if (a.by == PriceAdjustBy::Percentage) by = by * DecimalOfUnits(1, -2);
  return a.kind == PriceChangeKind::Decrease ? -by : by;
}

std::string CheckAdjustmentAmount(double amount) {
  if (amount < 0) return "086";
  if (amount == 0) return "087";
  return "";
}

bool AsksFullDecreaseConfirmation(const PriceAdjustment& a) {
  return a.kind == PriceChangeKind::Decrease && a.by == PriceAdjustBy::Percentage &&
         !(DecimalOfAmount(a.entered) < DecimalOfUnits(100));
}

ItemPriceChange ChangeItemPrices(const std::array<double, 3>& prices, const PriceAdjustment& a) {
  ItemPriceChange out;
  for (const double price : prices) {
    PriceLevelChange level{price, price, false};
    if (price != 0) {
      const ExactDecimal result = Adjusted(DecimalOfAmount(price), a);
      // Set before the sign test so that the amount case below can clear it again. A decrease by 5
      // on 20, 10 and 3 gives 15, 5 and 3 with the flag false.
      out.itemChanged = true;
      if (!IsNegative(result)) {
        level.newPrice = DecimalToDouble(result);
      } else if (a.by == PriceAdjustBy::Amount) {
        out.itemChanged = false;  // the old price stays
      } else {
        // Reached only by percentage: 10 less 150 percent would be -5 and becomes 0.
        level.newPrice = 0;
      }
      level.changed = level.newPrice != level.oldPrice;
    }
    out.levels.push_back(level);
  }
  return out;
}

ItemPriceChange ChangeBreakPrices(const std::array<double, 5>& prices, const PriceAdjustment& a) {
  ItemPriceChange out;
  for (const double price : prices) {
    // The rounded price is the base of the sum and is also reported as the old price. 1.23456
    // becomes 1.2346, and 10 percent more is 1.35806, stored as 1.3581. A price that rounds to 0
    // counts as absent.
    const double old = Round4(price);
    PriceLevelChange level{old, old, false};
    if (old != 0) {
      const ExactDecimal result = RoundDecimal(Adjusted(DecimalOfAmount(old), a), kPosPlaces);
      if (!IsNegative(result)) {
        level.newPrice = DecimalToDouble(result);
        level.changed = level.newPrice != old;
        // Set for a result that is not negative, even when rounding brings back the old price, and
        // not cleared by a later price. 0.0001 plus 1 percent stays 0.0001: the level is
        // unchanged, yet the item is flagged.
        out.itemChanged = true;
      }
    }
    out.levels.push_back(level);
  }
  return out;
}

}  // namespace suite
