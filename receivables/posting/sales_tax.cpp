// Sales-tax calculation; see sales_tax.h.
#include "receivables/posting/sales_tax.h"

#include <cmath>

#include "runtime/core/money.h"

namespace suite {

SalesTaxAmounts CalculateSalesTax(double netAmount, const SalesTaxRecord& tax) {
  const double amount = std::fabs(netAmount);
  const double sign = netAmount < 0 ? -1.0 : 1.0;
  const double wholeDollars = std::floor(amount);
  std::array<double, 3> rate{};
  std::array<bool, 3> brackets{};
  std::array<double, 3> maximum{};
  SalesTaxAmounts result{};
  bool anyBrackets = false;
  for (size_t k = 0; k < 3; ++k) {
    rate[k] = static_cast<double>(tax.parts[k].percent) / 100.0;
    brackets[k] = tax.useBrackets[k] == 'Y';
    maximum[k] = k == kStateTax ? 0.0 : tax.parts[k].maximumTaxable;
    anyBrackets = anyBrackets || brackets[k];
    result[k] = rate[k] * (brackets[k] ? wholeDollars : amount) + 0.0000005;
  }
  if (anyBrackets) {
    const long cents = std::lround((amount - wholeDollars) * 100.0);
    for (size_t k = 0; k < 3; ++k) {
      if (!brackets[k]) continue;
      for (size_t j = 0; j < tax.parts[k].brackets.size(); ++j) {
        if (tax.parts[k].brackets[j] >= cents) {
          result[k] += static_cast<double>(j) / 100.0;
          break;
        }
      }
      result[k] = RoundToPlaces(result[k], 2);
    }
  }
  for (size_t k = 0; k < 3; ++k) {
    if (maximum[k] > 0 && result[k] > rate[k] * maximum[k]) result[k] = rate[k] * maximum[k];
    result[k] = RoundToPlaces(sign * result[k], 2);
  }
  return result;
}

}  // namespace suite
