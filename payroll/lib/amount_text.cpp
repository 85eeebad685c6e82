// FormatAmountText; see amount_text.h.
#include "payroll/lib/amount_text.h"

#include <cmath>
#include <cstdio>

#include "runtime/core/money.h"

namespace suite {

// Builds the text from whole cents, so 12.995 becomes 1300 and splits into "13" and "00"; an
// infinite or NaN amount gives an empty string.
std::string FormatAmountText(double amount) {
  if (!std::isfinite(amount)) return {};
  const double cents = std::fabs(RoundMoney(amount)) * 100;
  const long long whole = std::llround(cents) / 100;
  const int fraction = static_cast<int>(std::llround(cents) % 100);
  // Taken from the rounded amount, so -0.004 counts as zero.
  const std::string sign = RoundMoney(amount) < 0 ? "-" : "";
  if (whole == 0 && fraction == 0) return "0.00";
  char text[48];
  std::snprintf(text, sizeof text, "%02d", fraction);
  return sign + (whole == 0 ? std::string() : std::to_string(whole)) + "." + text;
}

}  // namespace suite
