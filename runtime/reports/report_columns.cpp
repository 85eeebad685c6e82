// Report lines in columns; see report_columns.h.
#include "runtime/reports/report_columns.h"

#include <cmath>
#include <cstdio>

#include "runtime/core/money.h"

namespace suite {

std::string FormatPicture(double value, const std::string& picture) {
  const size_t point = picture.find('.');
  const int decimals = point == std::string::npos
                           ? 0
                           : static_cast<int>(picture.find_first_not_of('#', point + 1) == std::string::npos
                                                  ? picture.size() - point - 1
                                                  : picture.find_first_not_of('#', point + 1) - point - 1);
  const bool commas = picture.find(',') != std::string::npos;
  const bool trailingMinus = !picture.empty() && picture.back() == '-';
  const double rounded = RoundToPlaces(value, decimals);
  const bool negative = rounded < 0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(rounded));
  std::string digits = buffer;
  if (commas) {
    const size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot == std::string::npos ? digits.size() : dot);
    const std::string rest = dot == std::string::npos ? "" : digits.substr(dot);
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<size_t>(at), ",");
    digits = whole + rest;
  }
  std::string text = digits + (trailingMinus ? (negative ? "-" : " ") : "");
  if (!trailingMinus && negative) text = "-" + text;
  if (text.size() < picture.size()) text = std::string(picture.size() - text.size(), ' ') + text;
  return text;
}

void PutAt(std::string& line, int column, const std::string& text) {
  const size_t at = static_cast<size_t>(column - 1);
  if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
  line.replace(at, text.size(), text);
}

}  // namespace suite
