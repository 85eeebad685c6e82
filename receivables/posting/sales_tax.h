// Sales tax of one receivables transaction from its net amount and the three
// parts (state, county, city) of the customer's sales-tax record.
//
// Invariants: the arithmetic is exact decimal. A rate is the shortest decimal that
// gives back its stored single (6.35, never 6.3499999...), an amount its decimal
// reading (runtime/core/money.h), and tax = rate / 100 x amount + 0.0000005 is
// rounded half away from zero once, so 6.35 % of 550.00 is 34.925 and gives 34.93.
// Brackets are looked up on the absolute amount and the tax takes the amount's sign
// back, so a credit or a negative freight gets the same tax as the matching debit
// with the opposite sign; the cents of the amount are a whole number (0.37 is 37);
// every tax comes back rounded to 2 places, ready to store. County and city maxima
// cap the tax at rate x maximum; a state maximum has no effect.
#pragma once

#include <array>

#include "receivables/lib/ar_records.h"

namespace suite {

// Taxes by part: kStateTax, kCountyTax, kCityTax.
using SalesTaxAmounts = std::array<double, 3>;

SalesTaxAmounts CalculateSalesTax(double netAmount, const SalesTaxRecord& tax);

}  // namespace suite
