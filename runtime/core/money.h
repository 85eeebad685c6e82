// Money rounding and exact decimal arithmetic for the whole suite.
//
// A double holding an amount is read as the decimal a bookkeeper means by it: its
// value to 15 significant digits (the double nearest 564.885 reads 564.885, and
// 0.1 + 0.2 reads 0.3). Rounding is half away from zero on that decimal (2.005
// gives 2.01, -2.125 gives -2.13, 2.004 gives 2.00), computed in integers: no text
// is made and no binary error decides a half cent. Every area rounds through
// RoundToPlaces; nothing rounds on the binary value.
//
// Where a result must come out of exact arithmetic (a tax rate times an amount, a
// percentage of a cost), the operands are taken as ExactDecimal values, combined
// exactly, and rounded once at the end.
//
// Invariants:
// - RoundToPlaces(v, p) is the nearest double to the decimal reading of v rounded
//   half away from zero at p places; a value already at p places comes back as it is.
// - ExactDecimal arithmetic is exact while mantissas stay below 10^36 (money amounts
//   and rates are far inside); beyond that the operand with the finer exponent is
//   rounded half away from zero to fit, never wrapped.
#pragma once

#include <cstdint>

namespace suite {

// `value` rounded to `places` decimals (0..10); NaN and infinities come back unchanged,
// and so do values of 10^37 and above (they have no places left to round).
double RoundToPlaces(double value, int places);

// Two places: the common case.
inline double RoundMoney(double value) { return RoundToPlaces(value, 2); }

// The amount in whole cents, rounded as RoundMoney rounds it. Amounts beyond
// +-9.2e16 saturate at the int64 range.
int64_t MoneyToCents(double value);
// The amount of a count of cents, the nearest double (exact to the cent it prints as).
double CentsToMoney(int64_t cents);

// ---- Exact decimals -------------------------------------------------------------
__extension__ typedef __int128 DecimalMantissa;

// mantissa x 10^exponent, exactly.
struct ExactDecimal {
  DecimalMantissa mantissa = 0;
  int exponent = 0;
};

// The decimal reading of an amount held in a double (15 significant digits, as
// RoundToPlaces reads it); NaN and infinities read as 0.
ExactDecimal DecimalOfAmount(double value);
// The shortest decimal that gives back the same single: a rate stored as the single
// nearest 6.35 reads 6.35. NaN and infinities read as 0.
ExactDecimal DecimalOfSingle(float value);
// units x 10^exponent: DecimalOfUnits(5, -7) is 0.0000005.
inline ExactDecimal DecimalOfUnits(int64_t units, int exponent = 0) { return {units, exponent}; }

ExactDecimal operator+(const ExactDecimal& a, const ExactDecimal& b);
ExactDecimal operator-(const ExactDecimal& a, const ExactDecimal& b);
ExactDecimal operator-(const ExactDecimal& a);
ExactDecimal operator*(const ExactDecimal& a, const ExactDecimal& b);
// -1, 0 or 1 as a is below, equal to or above b.
int CompareDecimals(const ExactDecimal& a, const ExactDecimal& b);
inline bool operator<(const ExactDecimal& a, const ExactDecimal& b) { return CompareDecimals(a, b) < 0; }
inline bool operator>(const ExactDecimal& a, const ExactDecimal& b) { return CompareDecimals(a, b) > 0; }
inline bool operator==(const ExactDecimal& a, const ExactDecimal& b) { return CompareDecimals(a, b) == 0; }
bool IsNegative(const ExactDecimal& d);
ExactDecimal AbsoluteValue(const ExactDecimal& d);

// Rounded half away from zero to `places` decimals (places may be negative: -2
// rounds to hundreds). The result's exponent is -places at most.
ExactDecimal RoundDecimal(const ExactDecimal& d, int places);
// Rounded towards minus infinity to a whole number.
ExactDecimal FloorDecimal(const ExactDecimal& d);
// The nearest double.
double DecimalToDouble(const ExactDecimal& d);

}  // namespace suite
