// The walk over the programs' sources that finds the help numbers and message codes
// their screens use: every quoted string of a C++ source, read as the markup,
// menu items and message codes the programs write.
//
// Found in a string:
// - the three-digit number of an input field ("<A{2 0*0}000006126>": 126), in a
//   field group or in a string that is field definitions only ("Q142106056");
// - the help number of a menu item ("<045>") and the one an open answer line is
//   closed with (the string "247>");
// - a message code: a string of exactly three digits ("020") that stands alone,
//   "000" (a zero fill) excepted.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace suite::testing {

struct QuotedString {
  std::string text;  // escapes decoded
  int line = 0;
  bool joined = false;  // a piece of a longer string ("..." + x, x + "...", "a" "b")
};

// The string literals of C++ source text (comments and character literals skipped).
std::vector<QuotedString> QuotedStrings(std::string_view source);

struct ScreenNumbers {
  std::set<int> helpNumbers;
  std::set<int> messageCodes;
};

// What one string uses; a joined string of three digits is a piece of a definition
// ("{    }01Y" + ... + "021" + ...), not a message code.
ScreenNumbers NumbersInString(std::string_view text, bool joined = false);

// The C++ sources below `folder`, test folders left out.
std::vector<std::filesystem::path> ProgramSources(const std::filesystem::path& folder);

}  // namespace suite::testing
