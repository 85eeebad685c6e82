// Fixed-width text; see text.h.
#include "runtime/core/text.h"

#include <algorithm>

namespace suite {

std::string PadText(std::string_view text, size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  // After the cut the text is at most `width` long, so this only ever adds blanks.
  out.resize(width, ' ');
  return out;
}

std::string TrimTrailingBlanks(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

// Empty text also finds no non-blank, so it counts as blank.
bool IsBlankText(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::string TrimTrailingPadding(std::string_view text) {
  // The length 2 is needed: without it the set would end at the NUL and hold only the blank.
  const size_t end = text.find_last_not_of(std::string_view(" \0", 2));
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

}  // namespace suite
