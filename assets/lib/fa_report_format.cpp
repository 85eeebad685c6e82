// Print formats of the fixed-asset reports; see fa_report_format.h.
#include "assets/lib/fa_report_format.h"

namespace suite {

// Adapts the shared picture and column helpers to these reports: both number formats switch the
// overflow mark on, and both placing functions add 1, so column 0 is passed on as 1.
std::string FaPicture(double value, std::string_view picture) {
  return FormatPicture(value, picture, {.markOverflow = true});
}

std::string FaBracketedPicture(double value, std::string_view picture) {
  return FormatPicture(value, "!" + std::string(picture) + "!", {.markOverflow = true});
}

void PlaceAt(std::string& line, int column, std::string_view text) { PutAt(line, column + 1, text); }

void PlaceEndingAt(std::string& line, int lastColumn, std::string_view text) {
  PutEndingAt(line, lastColumn + 1, text);
}

}  // namespace suite
