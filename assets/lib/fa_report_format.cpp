// Print formats of the fixed-asset reports; see fa_report_format.h.
#include "assets/lib/fa_report_format.h"

#include <cmath>
#include <cstdio>

#include "runtime/core/money.h"

namespace suite {

std::string FaPicture(double value, std::string_view picture) {
  const bool signPlace = !picture.empty() && picture.back() == '-';
  const std::string_view digits = signPlace ? picture.substr(0, picture.size() - 1) : picture;
  const size_t point = digits.find('.');
  const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(digits.size() - point - 1);
  const double rounded = RoundToPlaces(value, decimals);
  const bool negative = rounded < 0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(rounded));
  std::string text = buffer;
  if (negative && !signPlace) text = "-" + text;
  if (text.size() > digits.size()) text = "%" + text;
  if (text.size() < digits.size()) text.insert(0, digits.size() - text.size(), ' ');
  if (signPlace) text += negative ? "-" : " ";
  return text;
}

std::string FaBracketedPicture(double value, std::string_view picture) {
  const bool loss = RoundToPlaces(value, 2) < 0;
  return std::string(loss ? "(" : " ") + FaPicture(std::fabs(value), picture) + (loss ? ")" : " ");
}

void PlaceAt(std::string& line, int column, std::string_view text) {
  const size_t at = static_cast<size_t>(column < 0 ? 0 : column);
  if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
  line.replace(at, text.size(), text);
}

void PlaceEndingAt(std::string& line, int lastColumn, std::string_view text) {
  PlaceAt(line, lastColumn - static_cast<int>(text.size()) + 1, text);
}

}  // namespace suite
