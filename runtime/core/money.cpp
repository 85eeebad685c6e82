#include "runtime/core/money.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace suite {

double RoundToPlaces(double value, int places) {
  if (!std::isfinite(value) || value == 0.0) return value;
  if (places < 0) places = 0;
  if (places > 10) places = 10;
  // The decimal reading: 15 significant digits, d0.d1...d14 x 10^exponent.
  char text[40];
  std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
  std::string digits;
  digits.push_back(text[0]);
  digits.append(text + 2, 14);
  const int exponent = std::atoi(std::strchr(text, 'e') + 1);
  // Index of the last digit kept: the one worth 10^-places.
  const int keep = exponent + places;
  const bool negative = value < 0;
  if (keep >= 14) {
    const double exact = std::strtod(text, nullptr);
    return negative ? -exact : exact;
  }
  if (keep < -1) return 0.0;
  std::string kept = keep >= 0 ? digits.substr(0, static_cast<size_t>(keep) + 1) : std::string("0");
  const char next = digits[static_cast<size_t>(keep + 1)];
  int scale = keep >= 0 ? exponent - keep : exponent + 1;  // power of ten of the last kept digit
  if (next >= '5') {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
    if (i >= 0) ++kept[static_cast<size_t>(i)];
    else kept.insert(kept.begin(), '1');
  }
  std::string out = kept + "e" + std::to_string(scale);
  const double rounded = std::strtod(out.c_str(), nullptr);
  if (rounded == 0.0) return 0.0;
  return negative ? -rounded : rounded;
}

}  // namespace suite
