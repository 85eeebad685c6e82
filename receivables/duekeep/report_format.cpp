// Report number formats; see report_format.h.
#include "receivables/duekeep/report_format.h"

#include <cstdint>
#include <cstdlib>

#include "runtime/core/money.h"

namespace suite {
namespace {

// Turns numbers into fixed-width report text: Digits builds the unsigned digits, the two public
// functions add the sign, and RightJustified pads on the left, returning text that is too wide
// uncut.
std::string RightJustified(const std::string& text, int width) {
  return static_cast<int>(text.size()) >= width ? text : std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

// The digits of |value| at `decimals` places, rounded half away from zero.
std::string Digits(double value, int decimals, bool grouped) {
  int64_t scale = 1;
  for (int k = 0; k < decimals; ++k) scale *= 10;
  // The value is already rounded, so the added 0.5 only keeps the cast from dropping a unit when
  // the product falls just short, as 0.29 x 100 does in binary.
  const int64_t units = std::llabs(static_cast<int64_t>(RoundToPlaces(std::abs(value), decimals) * static_cast<double>(scale) + 0.5));
  std::string whole = std::to_string(units / scale);
  if (grouped)
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<size_t>(at), ",");
  if (decimals == 0) return whole;
  std::string fraction = std::to_string(units % scale);
  fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
  return whole + "." + fraction;
}

}  // namespace

std::string FormatReportAmount(double amount) {
  // The sign is taken after rounding, so -0.001 prints as 0.00 without a minus.
  const bool negative = RoundMoney(amount) < 0;
  return RightJustified((negative ? "-" : "") + Digits(amount, 2, true), 14);
}

std::string FormatReportNumber(double value, int width, int decimals, bool trailingSign) {
  const bool negative = RoundToPlaces(value, decimals) < 0;
  const std::string digits = Digits(value, decimals, false);
  if (trailingSign) return RightJustified(digits, width - 1) + (negative ? "-" : " ");
  return RightJustified((negative ? "-" : "") + digits, width);
}

}  // namespace suite
