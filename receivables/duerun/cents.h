// Whole cents of an amount, for the exact comparisons of the DUERUN rules (a
// payment against its parts, a pool against a cent). Internal to receivables/duerun.
#pragma once

#include <cmath>
#include <cstdint>

#include "runtime/core/money.h"

namespace suite::duerun {

// The amount rounded to cents (RoundMoney) as a count of cents; exact for every
// amount the files hold.
inline int64_t CentsOf(double amount) { return static_cast<int64_t>(std::llround(RoundMoney(amount) * 100.0)); }

}  // namespace suite::duerun
