// The amount of a check as text with exactly two decimals, the form the amount in
// words is built from: the cents are the amount x 100 rounded half away from zero
// (runtime/core/money.h), so 12.995 reads "13.00" and 0.05 reads ".05" (a zero
// whole part is not written, except for an amount of no cents at all, "0.00").
// A negative amount keeps its sign in front.
#pragma once

#include <string>

namespace suite {

std::string FormatAmountText(double amount);

}  // namespace suite
