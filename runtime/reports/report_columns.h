// Report lines laid out in columns: numbers in report pictures and text placed at a
// column, as every area's printed reports build their lines.
#pragma once

#include <string>

namespace suite {

// A number in a report picture such as "########.##-" or "#,###,###,###.##-":
// right-aligned, rounded to the picture's decimals, a trailing "-" for negatives.
// A value too wide for the picture is shown whole rather than cut.
std::string FormatPicture(double value, const std::string& picture);
// Places `text` so that it starts at `column` (1-based) of `line`.
void PutAt(std::string& line, int column, const std::string& text);

}  // namespace suite
