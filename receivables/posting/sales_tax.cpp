// Sales-tax calculation in exact decimals; see sales_tax.h.
#include "receivables/posting/sales_tax.h"

#include "runtime/core/money.h"

namespace suite {

SalesTaxAmounts CalculateSalesTax(double netAmount, const SalesTaxRecord& tax) {
  const ExactDecimal amount = AbsoluteValue(DecimalOfAmount(netAmount));
  const bool negative = netAmount < 0;
  const ExactDecimal wholeDollars = FloorDecimal(amount);
  const ExactDecimal hundredth = DecimalOfUnits(1, -2);
  std::array<ExactDecimal, 3> rate{};
  std::array<bool, 3> brackets{};
  std::array<ExactDecimal, 3> maximum{};
  std::array<ExactDecimal, 3> taxes{};
  bool anyBrackets = false;
  for (size_t k = 0; k < 3; ++k) {
    rate[k] = DecimalOfSingle(tax.parts[k].percent) * hundredth;
    brackets[k] = tax.useBrackets[k] == 'Y';
    // The state maximum is forced to zero, which the cap test below reads as no maximum.
    maximum[k] = k == kStateTax ? ExactDecimal{} : DecimalOfAmount(tax.parts[k].maximumTaxable);
    anyBrackets = anyBrackets || brackets[k];
    // With brackets the rate applies to whole dollars only; the table supplies the tax on the
    // cents.
    taxes[k] = rate[k] * (brackets[k] ? wholeDollars : amount) + DecimalOfUnits(5, -7);
  }
  if (anyBrackets) {
    const ExactDecimal cents = RoundDecimal((amount - wholeDollars) * DecimalOfUnits(100), 0);
    for (size_t k = 0; k < 3; ++k) {
      if (!brackets[k]) continue;
      for (size_t j = 0; j < tax.parts[k].brackets.size(); ++j) {
        // The first limit not below the cents decides, and its index is the tax in cents. For
        // 12.37 at 5 % with limits 10, 25, 50, index 2 adds 0.02 to 0.60, giving 0.62. Cents above
        // the last limit add nothing.
        if (!(DecimalOfUnits(tax.parts[k].brackets[j]) < cents)) {
          taxes[k] = taxes[k] + DecimalOfUnits(static_cast<int64_t>(j), -2);
          break;
        }
      }
      taxes[k] = RoundDecimal(taxes[k], 2);
    }
  }
  SalesTaxAmounts result{};
  for (size_t k = 0; k < 3; ++k) {
    const ExactDecimal cap = rate[k] * maximum[k];
    // A rate of 1 % and a maximum of 5000.00 cap the tax at 50.00.
    if (maximum[k] > ExactDecimal{} && taxes[k] > cap) taxes[k] = cap;
    const ExactDecimal rounded = RoundDecimal(taxes[k], 2);
    result[k] = DecimalToDouble(negative ? -rounded : rounded);
  }
  return result;
}

}  // namespace suite
