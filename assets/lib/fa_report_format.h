// Print formats of the fixed-asset reports: an amount in a picture of "#" digits
// ("########.##-" with its sign position, "#####" for counts), the bracketed form
// "!#######.##!" that shows a loss in parentheses, and text placed at a column.
//
// Invariants:
// - Amounts are rounded half away from zero on their decimal value (RoundToPlaces)
//   to the picture's decimals before they are printed.
// - A value never prints short of its digits: one too wide for its picture is printed
//   whole behind a "%", as the old print formats did, so a total is never cut.
#pragma once

#include <string>
#include <string_view>

namespace suite {

// `value` in `picture`: "#" digit places, one "." for the decimals, a trailing "-"
// for the sign ("-" for a negative value, a blank otherwise). Without the trailing
// sign a negative value takes a "-" in front of its digits. Right-aligned in the
// picture's width.
std::string FaPicture(double value, std::string_view picture);

// "!" + `picture` + "!": the amount between "(" and ")" when it is negative (a loss),
// between blanks otherwise; the width is the picture's + 2.
std::string FaBracketedPicture(double value, std::string_view picture);

// `text` written over `line` from `column` (0-based), the line widened with blanks.
void PlaceAt(std::string& line, int column, std::string_view text);
// `text` placed so that it ends at `lastColumn` (0-based): a heading over a number.
void PlaceEndingAt(std::string& line, int lastColumn, std::string_view text);

}  // namespace suite
