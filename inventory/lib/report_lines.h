// The pieces of the inventory reports' fixed-column lines: numbers in the pictures
// the reports print ("########.##-" and its kin) and text placed at a column.
#pragma once

#include <string>
#include <string_view>

namespace suite {

// `value` in a picture of `whole` places before the point and `decimals` after it,
// with a trailing sign place: right-aligned in whole + 1 + decimals + 1 columns
// ("########.##-" is PictureNumber(v, 8, 2)), rounded half away from zero, "-"
// behind a negative value and a blank behind any other. A value too wide for the
// picture is printed whole, never cut.
std::string PictureNumber(double value, int whole, int decimals);

// Puts `text` into `line` from column `column` (1-based), widening the line with
// blanks as needed.
void PlaceInLine(std::string& line, int column, std::string_view text);

}  // namespace suite
