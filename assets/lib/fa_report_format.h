// Print formats of the fixed-asset reports over the suite's report pictures
// (runtime/reports/report_columns.h), with what these reports do their own way:
// - a value too wide for its picture is printed whole behind a "%", as the old
//   print formats did, so a total is never cut and never passes for a fitting one;
// - columns are counted from 0.
#pragma once

#include <string>
#include <string_view>

#include "runtime/reports/report_columns.h"

namespace suite {

// `value` in `picture` ("########.##-", "#####"), the too-wide mark on.
std::string FaPicture(double value, std::string_view picture);

// "!" + `picture` + "!": the amount between "(" and ")" when it is negative (a loss),
// between blanks otherwise; the width is the picture's + 2.
std::string FaBracketedPicture(double value, std::string_view picture);

// `text` written over `line` from `column` (0-based), the line widened with blanks.
void PlaceAt(std::string& line, int column, std::string_view text);
// `text` placed so that it ends at `lastColumn` (0-based): a heading over a number.
void PlaceEndingAt(std::string& line, int lastColumn, std::string_view text);

}  // namespace suite
