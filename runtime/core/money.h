// Money rounding for the whole suite: half away from zero on the value as a
// bookkeeper reads it, that is the decimal form of the double to 15 significant
// digits (2.005 gives 2.01, 1.005 gives 1.01, -2.125 gives -2.13, 2.004 gives 2.00).
// Every area rounds through this one routine; nothing rounds on the binary value.
#pragma once

namespace suite {

// `value` rounded to `places` decimals (0..10); NaN and infinities come back unchanged.
double RoundToPlaces(double value, int places);

// Two places: the common case.
inline double RoundMoney(double value) { return RoundToPlaces(value, 2); }

}  // namespace suite
