// Report lines laid out in columns: numbers in report pictures and text placed at a
// column, as every area's printed reports build their lines.
//
// Invariants:
// - A number is rounded half away from zero on its exact decimal value
//   (RoundToPlaces) to the picture's decimals before it is printed.
// - A value too wide for its picture is never cut: it is shown whole (behind a "%"
//   where the report asks for the mark).
// - Placing text never fails: a column left of the first counts as the first, and
//   the line is widened with blanks as needed.
#pragma once

#include <string>
#include <string_view>

namespace suite {

// How a report shows what its picture cannot.
struct PictureOptions {
  bool markOverflow = false;     // a value too wide is shown whole behind a "%"
  bool nonFiniteAsZero = false;  // NaN and infinities print as 0 (a check never shows "nan")
};

// A number in a report picture, right-aligned in the picture's width:
// - "#" digit places, "," anywhere for thousands separators, "." then the decimals'
//   "#"s; blanks in front widen the picture ("     #######.##");
// - a trailing "-": the sign place ("-" behind a negative value, a blank otherwise);
//   without it a negative value takes a "-" in front of its digits;
// - a leading "**$": asterisk fill with a dollar sign ("**$###,###.##" gives
//   "****$1,234.56");
// - a leading "$$": a floating dollar sign just in front of the number
//   ("$$#,###,###.##-" gives "     $1,234.56 ");
// - "!" around the picture ("!#######.##!"): a negative value between "(" and ")"
//   as a positive one, any other between blanks; the width is the inner picture's + 2.
std::string FormatPicture(double value, std::string_view picture, PictureOptions options = {});

// Places `text` so that it starts at `column` (1-based) of `line`.
void PutAt(std::string& line, int column, std::string_view text);
// Places `text` so that it ends at `lastColumn` (1-based): a heading over a number.
void PutEndingAt(std::string& line, int lastColumn, std::string_view text);

}  // namespace suite
