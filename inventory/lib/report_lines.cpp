// Report line pieces; see report_lines.h.
#include "inventory/lib/report_lines.h"

#include <cmath>
#include <cstdio>

#include "runtime/core/money.h"

namespace suite {

std::string PictureNumber(double value, int whole, int decimals) {
  double rounded = RoundToPlaces(value, decimals);
  if (rounded == 0) rounded = 0;  // no "-0.00"
  const int width = whole + (decimals > 0 ? decimals + 1 : 0);
  char text[96];
  std::snprintf(text, sizeof text, "%*.*f%c", width, decimals, std::fabs(rounded), rounded < 0 ? '-' : ' ');
  return text;
}

void PlaceInLine(std::string& line, int column, std::string_view text) {
  const size_t from = static_cast<size_t>(column > 0 ? column - 1 : 0);
  if (line.size() < from + text.size()) line.resize(from + text.size(), ' ');
  line.replace(from, text.size(), text);
}

}  // namespace suite
