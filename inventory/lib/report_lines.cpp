// Report line pieces; see report_lines.h.
#include "inventory/lib/report_lines.h"

#include "runtime/reports/report_columns.h"

namespace suite {

// Builds the picture for FormatPicture, leaving out the point when no decimals are wanted (5 and 0
// give "#####-"), and hands column placement on to PutAt.
std::string PictureNumber(double value, int whole, int decimals) {
  const std::string picture = std::string(static_cast<size_t>(whole), '#') +
                              (decimals > 0 ? "." + std::string(static_cast<size_t>(decimals), '#') : "") + "-";
  return FormatPicture(value, picture);
}

void PlaceInLine(std::string& line, int column, std::string_view text) { PutAt(line, column, text); }

}  // namespace suite
