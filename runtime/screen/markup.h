// The markup interpreter: draws markup lines into the screen model and reports
// the input fields they declare. Internal to runtime/screen.
//
// A line is read left to right once: an optional key block at its very start,
// bracket groups of display tokens, angle groups of fields, "<>", and plain text.
// A field group left open at the end of a line is closed by the "!" or ">" that
// starts the next line. Drawing is clipped to the current window (text) or the
// screen (fields); every fault is logged and reading goes on after it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/screen/screen_state.h"

namespace suite {

struct FieldSpec {
  char type = 'A';
  std::vector<uint16_t> keys;  // function keys that end the field besides the usual ones
  bool bang = false;           // "!" in the first place of the key block
  int row = 1, column = 1;     // on the screen, inside it
  int length = 1;              // columns on the screen (at least 1)
  int declaredLength = 0;      // as written (0 is a fault)
  int number = -1;             // help and message reference; -1 none
  uint8_t attr = kAttrNormal;
  bool editable = true;        // group closed by ">" (false for "!")
};

// Length of the literal run ("[Tnnn]" and its nnn bytes, cut at the end of the
// text) that starts at text[at]; 0 when none starts there. Plain-text places
// (menu titles and items, message texts) step over these runs whole, so record
// data inside them is never taken for a delimiter.
size_t LiteralRunLength(std::string_view text, size_t at);

// Key code of the tag at text[at] ("2" F2, "0" F10, "*0" Shift-F10, "@1" Alt-F1),
// as key blocks and hot-key bar items write it; 0 when none starts there.
// `length` is the tag's bytes.
uint16_t TagKeyAt(std::string_view text, size_t at, size_t& length);

// Key codes of a key block's text (between the braces); `bang` tells a leading "!".
std::vector<uint16_t> ParseKeyBlock(std::string_view block, bool& bang);

struct MarkupRun {
  std::vector<FieldSpec> fields;
  int linesUsed = 0;
  bool ended = false;  // the last line read ended the markup
};

// Draws lines[start..] up to the line that ends the markup (or an empty line, or
// the end of the list: both logged).
MarkupRun RunMarkup(const std::vector<std::string>& lines, size_t start);
// Draws the lines given, all of them, as one run.
MarkupRun RunMarkupLines(const std::vector<std::string_view>& lines);
MarkupRun RunMarkupLine(std::string_view line);

}  // namespace suite
