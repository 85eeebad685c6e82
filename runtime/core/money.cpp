// Money rounding and exact decimals; see money.h.
//
// The decimal reading of a double is found in integers: the double is m x 2^e
// exactly (m below 2^53), so |v| x 10^s is m x 5^s x 2^(e+s) for s >= 0 and
// m x 2^e / 10^-s otherwise, both exact in 128 bits over the range read here. Its
// floor and the side of one half that the rest falls on give the 15 digits, rounded
// half to even as the C library prints them; the places are then cut from those
// digits in integers.
#include "runtime/core/money.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace suite {
namespace {

__extension__ typedef unsigned __int128 UInt128;

constexpr int kMaxPower = 38;  // 10^38 is the largest power of ten below 2^128

constexpr std::array<UInt128, kMaxPower + 1> MakePowersOfTen() {
  std::array<UInt128, kMaxPower + 1> p{};
  p[0] = 1;
  for (int i = 1; i <= kMaxPower; ++i) p[static_cast<size_t>(i)] = p[static_cast<size_t>(i - 1)] * 10;
  return p;
}
constexpr std::array<UInt128, kMaxPower + 1> kPowersOfTen = MakePowersOfTen();

constexpr UInt128 PowerOfTen(int n) { return kPowersOfTen[static_cast<size_t>(n)]; }
// 5^n = 10^n / 2^n.
constexpr UInt128 PowerOfFive(int n) { return PowerOfTen(n) >> n; }

constexpr uint64_t kFifteenDigits = 1000000000000000ULL;  // 10^15
constexpr uint64_t kFourteenDigits = 100000000000000ULL;  // 10^14

// The range of magnitudes read in integers: below it a value reads as 0, above it
// there are no places left to round.
constexpr int kLowestExponent = -13;
constexpr int kHighestExponent = 36;

// floor(|v| x 10^s) and where the rest lies against one half (-1 below, 0 at, 1 above).
void ScaledFloor(uint64_t m, int e, int s, UInt128& floor, int& half) {
  if (s >= 0) {
    const UInt128 n = static_cast<UInt128>(m) * PowerOfFive(s);
    const int shift = e + s;
    if (shift >= 0) {
      floor = n << shift;
      half = -1;
      return;
    }
    const int k = -shift;
    if (k >= 128) {
      floor = 0;
      half = -1;
      return;
    }
    floor = n >> k;
    const UInt128 rest = n & ((static_cast<UInt128>(1) << k) - 1);
    const UInt128 halfUnit = static_cast<UInt128>(1) << (k - 1);
    half = rest < halfUnit ? -1 : rest == halfUnit ? 0 : 1;
    return;
  }
  const UInt128 numerator = static_cast<UInt128>(m) << (e > 0 ? e : 0);
  const UInt128 denominator = PowerOfTen(-s) << (e < 0 ? -e : 0);
  floor = numerator / denominator;
  const UInt128 twiceRest = (numerator % denominator) * 2;
  half = twiceRest < denominator ? -1 : twiceRest == denominator ? 0 : 1;
}

// The decimal reading of a finite magnitude above 0: digits (10^14 <= digits < 10^15)
// and the power of ten of the first digit, |v| reading as digits x 10^(power - 14).
// False outside the range read.
bool ReadDecimal(double magnitude, uint64_t& digits, int& power) {
  int binaryExponent = 0;
  const double fraction = std::frexp(magnitude, &binaryExponent);  // magnitude = fraction x 2^exp
  const uint64_t m = static_cast<uint64_t>(std::ldexp(fraction, 53));
  const int e = binaryExponent - 53;
  power = static_cast<int>(std::floor(std::log10(magnitude)));
  for (int tries = 0; tries < 4; ++tries) {
    if (power < kLowestExponent || power > kHighestExponent) return false;
    UInt128 floor = 0;
    int half = 0;
    ScaledFloor(m, e, 14 - power, floor, half);
    if (floor < kFourteenDigits) {
      --power;
      continue;
    }
    if (floor >= kFifteenDigits) {
      ++power;
      continue;
    }
    digits = static_cast<uint64_t>(floor);
    if (half > 0 || (half == 0 && (digits & 1) != 0)) ++digits;
    if (digits == kFifteenDigits) {
      digits = kFourteenDigits;
      ++power;
      if (power > kHighestExponent) return false;
    }
    return true;
  }
  return false;
}

// The reading's digits cut at `places`, half away from zero: the count of units of
// 10^-places. False when the value keeps more than 15 digits at those places
// (the reading itself is the answer then).
bool RoundReading(uint64_t digits, int power, int places, uint64_t& units) {
  const int keep = power + places;  // index of the last digit kept
  if (keep >= 14) return false;
  if (keep < -1) {
    units = 0;
    return true;
  }
  const uint64_t unit = static_cast<uint64_t>(PowerOfTen(14 - keep));
  units = digits / unit;
  if (digits % unit >= unit / 2) ++units;
  return true;
}

// The nearest double to digits x 10^exponent for the cases met here; both
// operands exact, so IEEE multiplication or division rounds correctly.
double ScaleExact(uint64_t digits, int exponent) {
  const double d = static_cast<double>(digits);
  if (exponent >= 0) return d * static_cast<double>(PowerOfTen(exponent));
  return d / static_cast<double>(PowerOfTen(-exponent));
}

// ---- exact decimals -----------------------------------------------------------

UInt128 Magnitude(DecimalMantissa m) { return m < 0 ? static_cast<UInt128>(0) - static_cast<UInt128>(m) : static_cast<UInt128>(m); }

int DigitCount(UInt128 n) {
  int count = 1;
  while (count <= kMaxPower && n >= PowerOfTen(count)) ++count;
  return count;
}

constexpr int kMantissaDigits = 36;  // mantissas are kept below 10^36

ExactDecimal Normalised(ExactDecimal d) {
  if (d.mantissa == 0) return {0, 0};
  while (d.mantissa % 10 == 0) {
    d.mantissa /= 10;
    ++d.exponent;
  }
  return d;
}

// `magnitude` / 10^k rounded half away from zero.
UInt128 DivideHalfAway(UInt128 magnitude, int k) {
  if (k <= 0) return magnitude;
  if (k > kMaxPower) return 0;
  const UInt128 unit = PowerOfTen(k);  // even, so a rest of unit / 2 is the half exactly
  UInt128 q = magnitude / unit;
  if (magnitude % unit >= unit / 2) ++q;
  return q;
}

DecimalMantissa Signed(UInt128 magnitude, bool negative) {
  const auto m = static_cast<DecimalMantissa>(magnitude);
  return negative ? -m : m;
}

// d at exponent `exponent`: multiplied up exactly, or divided with half-away rounding.
ExactDecimal AtExponent(const ExactDecimal& d, int exponent) {
  if (d.mantissa == 0) return {0, exponent};
  const bool negative = d.mantissa < 0;
  if (exponent <= d.exponent)
    return {Signed(Magnitude(d.mantissa) * PowerOfTen(d.exponent - exponent), negative), exponent};
  return {Signed(DivideHalfAway(Magnitude(d.mantissa), exponent - d.exponent), negative), exponent};
}

// The exponent both operands of a sum take: the finer one, unless that would carry a
// mantissa past the limit.
int CommonExponent(const ExactDecimal& a, const ExactDecimal& b) {
  int target = a.exponent < b.exponent ? a.exponent : b.exponent;
  for (const ExactDecimal* d : {&a, &b}) {
    if (d->mantissa == 0) continue;
    const int lowest = DigitCount(Magnitude(d->mantissa)) + d->exponent - kMantissaDigits;
    if (target < lowest) target = lowest;
  }
  return target;
}

// Makes room for a product: the longer operand loses digits until both fit.
void FitForProduct(ExactDecimal& a, ExactDecimal& b) {
  while (true) {
    const int da = DigitCount(Magnitude(a.mantissa));
    const int db = DigitCount(Magnitude(b.mantissa));
    if (da + db <= kMantissaDigits + 1) return;
    ExactDecimal& longer = da >= db ? a : b;
    longer = AtExponent(longer, longer.exponent + 1);
  }
}

}  // namespace

double RoundToPlaces(double value, int places) {
  if (!std::isfinite(value) || value == 0.0) return value;
  if (places < 0) places = 0;
  if (places > 10) places = 10;
  const bool negative = value < 0;
  uint64_t digits = 0;
  int power = 0;
  if (!ReadDecimal(std::fabs(value), digits, power)) return power < kLowestExponent ? 0.0 : value;
  uint64_t units = 0;
  const double rounded = RoundReading(digits, power, places, units) ? ScaleExact(units, -places)
                                                                    : ScaleExact(digits, power - 14);
  if (rounded == 0.0) return 0.0;
  return negative ? -rounded : rounded;
}

int64_t MoneyToCents(double value) {
  if (std::isnan(value) || value == 0.0) return 0;
  const bool negative = value < 0;
  constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
  uint64_t digits = 0;
  int power = 0;
  int64_t cents = kMost;
  if (std::isinf(value)) {
    cents = kMost;
  } else if (!ReadDecimal(std::fabs(value), digits, power)) {
    cents = power < kLowestExponent ? 0 : kMost;
  } else {
    uint64_t units = 0;
    if (RoundReading(digits, power, 2, units)) {
      cents = static_cast<int64_t>(units);
    } else if (power - 12 <= 3) {  // the reading is whole cents: digits x 10^(power - 12)
      cents = static_cast<int64_t>(digits * static_cast<uint64_t>(PowerOfTen(power - 12)));
    }
  }
  return negative ? -cents : cents;
}

double CentsToMoney(int64_t cents) { return static_cast<double>(cents) / 100.0; }

ExactDecimal DecimalOfAmount(double value) {
  if (!std::isfinite(value) || value == 0.0) return {};
  uint64_t digits = 0;
  int power = 0;
  if (!ReadDecimal(std::fabs(value), digits, power)) return {};
  return Normalised({Signed(digits, value < 0), power - 14});
}

ExactDecimal DecimalOfSingle(float value) {
  if (!std::isfinite(value) || value == 0.0f) return {};
  char text[48];
  const auto written = std::to_chars(text, text + sizeof text, value);  // the shortest form
  UInt128 mantissa = 0;
  int exponent = 0;
  bool negative = false;
  bool afterPoint = false;
  for (const char* p = text; p < written.ptr; ++p) {
    if (*p == '-') {
      negative = true;
    } else if (*p == '.') {
      afterPoint = true;
    } else if (*p == 'e') {
      int power = 0;
      std::from_chars(p + 1 + (p[1] == '+'), written.ptr, power);
      exponent += power;
      break;
    } else {
      mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
      if (afterPoint) --exponent;
    }
  }
  return Normalised({Signed(mantissa, negative), exponent});
}

ExactDecimal operator+(const ExactDecimal& a, const ExactDecimal& b) {
  if (a.mantissa == 0) return Normalised(b);
  if (b.mantissa == 0) return Normalised(a);
  const int exponent = CommonExponent(a, b);
  return Normalised({AtExponent(a, exponent).mantissa + AtExponent(b, exponent).mantissa, exponent});
}

ExactDecimal operator-(const ExactDecimal& a) { return {-a.mantissa, a.exponent}; }

ExactDecimal operator-(const ExactDecimal& a, const ExactDecimal& b) { return a + (-b); }

ExactDecimal operator*(const ExactDecimal& a, const ExactDecimal& b) {
  ExactDecimal x = Normalised(a);
  ExactDecimal y = Normalised(b);
  if (x.mantissa == 0 || y.mantissa == 0) return {};
  FitForProduct(x, y);
  return Normalised({x.mantissa * y.mantissa, x.exponent + y.exponent});
}

int CompareDecimals(const ExactDecimal& a, const ExactDecimal& b) {
  const ExactDecimal difference = a - b;
  return difference.mantissa < 0 ? -1 : difference.mantissa > 0 ? 1 : 0;
}

bool IsNegative(const ExactDecimal& d) { return d.mantissa < 0; }

ExactDecimal AbsoluteValue(const ExactDecimal& d) { return {d.mantissa < 0 ? -d.mantissa : d.mantissa, d.exponent}; }

ExactDecimal RoundDecimal(const ExactDecimal& d, int places) {
  if (d.exponent >= -places) return Normalised(d);
  return Normalised(AtExponent(d, -places));
}

ExactDecimal FloorDecimal(const ExactDecimal& d) {
  const ExactDecimal n = Normalised(d);
  if (n.exponent >= 0) return n;
  const int k = -n.exponent;
  if (k > kMaxPower) return n.mantissa < 0 ? ExactDecimal{-1, 0} : ExactDecimal{};
  const auto unit = static_cast<DecimalMantissa>(PowerOfTen(k));
  DecimalMantissa whole = n.mantissa / unit;
  if (n.mantissa < 0 && n.mantissa % unit != 0) --whole;
  return Normalised({whole, 0});
}

double DecimalToDouble(const ExactDecimal& d) {
  const ExactDecimal n = Normalised(d);
  if (n.mantissa == 0) return 0.0;
  const UInt128 magnitude = Magnitude(n.mantissa);
  if (magnitude < (static_cast<UInt128>(1) << 53) && n.exponent >= -22 && n.exponent <= 22) {
    const double result = ScaleExact(static_cast<uint64_t>(magnitude), n.exponent);
    return n.mantissa < 0 ? -result : result;
  }
  // Long mantissas and far exponents: the library's correctly rounded reading.
  char text[64];
  char* p = text;
  if (n.mantissa < 0) *p++ = '-';
  char digits[48];
  int count = 0;
  for (UInt128 rest = magnitude; rest != 0; rest /= 10) digits[count++] = static_cast<char>('0' + static_cast<int>(rest % 10));
  while (count > 0) *p++ = digits[--count];
  *p++ = 'e';
  p = std::to_chars(p, text + sizeof text, n.exponent).ptr;
  double result = 0;
  std::from_chars(text, p, result);
  return result;
}

}  // namespace suite
