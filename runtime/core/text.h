// Text fitted to fixed widths, as records, keys and screen columns hold it. Text is
// code-page-437 bytes throughout; these work on bytes and never look inside them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace suite {

// `text` cut or padded with blanks to exactly `width` bytes.
std::string PadText(std::string_view text, size_t width);

// `text` without its trailing blanks (other bytes, NUL included, stay).
std::string TrimTrailingBlanks(std::string_view text);

// True when `text` holds nothing but blanks (or nothing at all).
bool IsBlankText(std::string_view text);

// `text` without its trailing blanks and NULs, the padding of a field that a
// program outside the suite may have filled with either.
std::string TrimTrailingPadding(std::string_view text);

}  // namespace suite
