// Report lines in columns; see report_columns.h.
#include "runtime/reports/report_columns.h"

#include <cmath>
#include <cstdio>

#include "runtime/core/money.h"

namespace suite {
namespace {

// The "#"s after the picture's point.
int DecimalsOf(std::string_view picture) {
  const size_t point = picture.find('.');
  if (point == std::string_view::npos) return 0;
  // Counting stops at the first character that is not "#", so the sign place in "###.##-" is left
  // out and the result is 2.
  const size_t end = picture.find_first_not_of('#', point + 1);
  return static_cast<int>((end == std::string_view::npos ? picture.size() : end) - point - 1);
}

std::string WithThousands(const std::string& digits) {
  const size_t dot = digits.find('.');
  std::string whole = digits.substr(0, dot);
  const std::string rest = dot == std::string::npos ? "" : digits.substr(dot);
  // Works from the right so that the positions still to come do not shift: "1234567" becomes
  // "1234,567" at 4, then "1,234,567" at 1.
  for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<size_t>(at), ",");
  return whole + rest;
}

// Builds the number without padding, adds dollar and sign, and fits it to the picture's width
// last. The width is simply the picture's length, so blanks, commas and the sign place all count.
std::string PlainPicture(double value, std::string_view picture, PictureOptions options) {
  const bool fill = picture.substr(0, 3) == "**$";
  const int decimals = DecimalsOf(picture);
  const bool commas = picture.find(',') != std::string_view::npos;
  const bool signPlace = !picture.empty() && picture.back() == '-';
  if (options.nonFiniteAsZero && !std::isfinite(value)) value = 0;
  const double rounded = RoundToPlaces(value, decimals);
  // The sign comes from the rounded value, so -0.001 with two decimals prints as 0.00 without a
  // minus.
  const bool negative = rounded < 0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(rounded));
  std::string text = commas ? WithThousands(buffer) : std::string(buffer);
  if (fill) text = "$" + text;
  if (negative && !signPlace) text = "-" + text;
  // The blank behind a positive value keeps its digits in line with those of negative ones.
  if (signPlace) text += negative ? "-" : " ";
  // Marked before the padding test; a text already too wide gets no padding, so it is shown whole
  // with the mark in front.
  if (text.size() > picture.size() && options.markOverflow) text = "%" + text;
  if (text.size() < picture.size()) text.insert(0, picture.size() - text.size(), fill ? '*' : ' ');
  return text;
}

// "$$...": the digits' picture with the dollar sign in the blank in front of the number.
std::string FloatingDollar(double value, std::string_view picture, PictureOptions options) {
  std::string digits(picture);
  // With each "$" turned into "#", the picture keeps its length and so the column its width.
  for (char& c : digits)
    if (c == '$') c = '#';
  std::string text = PlainPicture(value, digits, options);
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return text;
  // The sign replaces a padding blank; only when there is none does the text grow by one
  // character.
  if (first > 0) text[first - 1] = '$';
  else text.insert(0, "$");
  return text;
}

}  // namespace

std::string FormatPicture(double value, std::string_view picture, PictureOptions options) {
  if (picture.size() >= 2 && picture.front() == '!' && picture.back() == '!') {
    const std::string_view inner = picture.substr(1, picture.size() - 2);
    // The sign is judged after rounding to the inner picture's decimals, because the inner text
    // shows only the absolute value. With "!##.##!", -5 gives "( 5.00)" and 5 gives "  5.00 ".
    const bool negative = RoundToPlaces(value, DecimalsOf(inner)) < 0;
    return std::string(negative ? "(" : " ") + PlainPicture(std::fabs(value), inner, options) + (negative ? ")" : " ");
  }
  if (picture.substr(0, 2) == "$$") return FloatingDollar(value, picture, options);
  return PlainPicture(value, picture, options);
}

void PutAt(std::string& line, int column, std::string_view text) {
  // Columns count from 1; zero and negative ones fall back to the first.
  const size_t at = column > 1 ? static_cast<size_t>(column - 1) : 0;
  if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
  line.replace(at, text.size(), text);
}

void PutEndingAt(std::string& line, int lastColumn, std::string_view text) {
  // Four characters ending at column 10 start at column 7. A text longer than `lastColumn` starts
  // at column 1 and so ends further right.
  PutAt(line, lastColumn - static_cast<int>(text.size()) + 1, text);
}

}  // namespace suite
