// The walk over the programs' sources; see markup_walk.h.
#include "tools/help_texts/tests/markup_walk.h"

#include <algorithm>

namespace suite::testing {
namespace {

// The letters that can open a field definition. ReadFields stops at any other character, so a
// window definition starting with a digit yields no fields.
constexpr std::string_view kFieldTypes = "YIACNQSVRDBO";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// False when fewer than `count` characters remain, so callers can probe near the end of the text
// without a bounds check of their own.
bool DigitsAt(std::string_view text, size_t at, size_t count) {
  if (at + count > text.size()) return false;
  for (size_t i = 0; i < count; ++i)
    if (!IsDigit(text[at + i])) return false;
  return true;
}

// Reads three characters unchecked: call it only after DigitsAt(text, at, 3) has succeeded.
int NumberAt(std::string_view text, size_t at) {
  return (text[at] - '0') * 100 + (text[at + 1] - '0') * 10 + (text[at + 2] - '0');
}

// Reads the field definitions from text[at] on; returns where they stop, and adds
// the field numbers. `fields` counts the definitions read.
size_t ReadFields(std::string_view text, size_t at, std::set<int>& numbers, int& fields) {
  fields = 0;
  while (at < text.size() && kFieldTypes.find(text[at]) != std::string_view::npos) {
    size_t i = at + 1;
    // Between the letter and the digits may stand a brace block, skipped up to its first "}", or a
    // bare "!" that counts only when a digit follows. In "Q!086708044" the "!" is passed, 086708
    // are the six digits and 044 is the number.
    if (i < text.size() && text[i] == '{') {
      const size_t close = text.find('}', i);
      if (close == std::string_view::npos) break;
      i = close + 1;
    } else if (i + 1 < text.size() && text[i] == '!' && IsDigit(text[i + 1])) {
      ++i;
    }
    // `at` moves only after a whole definition, so on a break the returned position is the letter
    // of the one that failed. Numbers of earlier definitions stay in the set.
    if (!DigitsAt(text, i, 6)) break;
    i += 6;
    // The number is optional: in "A022606A024925Y063101239" the two A fields have none, since a
    // letter follows their six digits, and the Y field gives 239.
    if (DigitsAt(text, i, 3)) {
      numbers.insert(NumberAt(text, i));
      i += 3;
    }
    ++fields;
    at = i;
  }
  return at;
}

// Whether the string between `open` (its opening quote) and `close` (one past its
// closing quote) is joined to others by "+" or by standing next to another string.
bool Joined(std::string_view s, size_t open, size_t close) {
  // Line ends count as space here, so a literal continued on the next source line is joined too.
  size_t before = open;
  while (before > 0 && std::isspace(static_cast<unsigned char>(s[before - 1]))) --before;
  if (before > 0 && (s[before - 1] == '+' || s[before - 1] == '"')) return true;
  size_t after = close;
  while (after < s.size() && std::isspace(static_cast<unsigned char>(s[after]))) ++after;
  return after < s.size() && (s[after] == '+' || s[after] == '"');
}

}  // namespace

// One pass in which each branch consumes a whole comment, character literal or string, so a quote
// inside one of them can't open a string. Text is returned with its escapes decoded, along with
// the line the string starts on.
std::vector<QuotedString> QuotedStrings(std::string_view s) {
  std::vector<QuotedString> out;
  int line = 1;
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (s.compare(i, 2, "//") == 0) {
      while (i < s.size() && s[i] != '\n') ++i;
    } else if (s.compare(i, 2, "/*") == 0) {
      const size_t end = s.find("*/", i + 2);
      const size_t stop = end == std::string_view::npos ? s.size() : end + 2;
      // Line ends inside the comment must be counted, or later strings would report too low a
      // line.
      line += static_cast<int>(std::count(s.begin() + static_cast<std::ptrdiff_t>(i),
                                          s.begin() + static_cast<std::ptrdiff_t>(stop), '\n'));
      i = stop;
    } else if (c == 'R' && i + 1 < s.size() && s[i + 1] == '"' &&
               (i == 0 || !(std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_'))) {
      const size_t open = s.find('(', i + 2);
      if (open == std::string_view::npos) break;
      // A raw string ends only at its own delimiter: R"x(a)x" closes at )x", so plain quotes
      // inside it are text. With no delimiter the closing is )".
      const std::string closing = ")" + std::string(s.substr(i + 2, open - i - 2)) + "\"";
      const size_t end = s.find(closing, open + 1);
      const size_t stop = end == std::string_view::npos ? s.size() : end;
      out.push_back({std::string(s.substr(open + 1, stop - open - 1)), line, Joined(s, i, stop + closing.size())});
      line += static_cast<int>(std::count(s.begin() + static_cast<std::ptrdiff_t>(i),
                                          s.begin() + static_cast<std::ptrdiff_t>(stop), '\n'));
      i = stop + closing.size();
    } else if (c == '\'' && !(i > 0 && IsDigit(s[i - 1]))) {  // not a digit separator
      // Skips the whole literal, stepping two characters over a backslash, so that '"' doesn't
      // start a string.
      ++i;
      while (i < s.size() && s[i] != '\'' && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
      ++i;
    } else if (c == '"') {
      std::string text;
      const int at = line;
      const size_t open = i;
      ++i;
      while (i < s.size() && s[i] != '"' && s[i] != '\n') {
        if (s[i] != '\\' || i + 1 >= s.size()) {
          text += s[i++];
          continue;
        }
        const char e = s[i + 1];
        i += 2;
        switch (e) {
          case 'n': text += '\n'; break;
          case 'r': text += '\r'; break;
          case 't': text += '\t'; break;
          case '0': text += '\0'; break;
          // Takes as many hex digits as follow, as C++ does: \x1B gives 1 * 16 + 11 = 27.
          case 'x': {
            int value = 0;
            while (i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i]))) {
              value = value * 16 + (IsDigit(s[i]) ? s[i] - '0' : (std::tolower(s[i]) - 'a' + 10));
              ++i;
            }
            text += static_cast<char>(value);
            break;
          }
          // Other escapes stand for the character itself, which covers \" and \\.
          default: text += e; break;
        }
      }
      ++i;
      out.push_back({std::move(text), at, Joined(s, open, i)});
    } else {
      ++i;
    }
  }
  return out;
}

// Tries the whole-string shapes first, then looks for markup inside the text. The sets drop
// duplicates.
ScreenNumbers NumbersInString(std::string_view text, bool joined) {
  ScreenNumbers found;
  // Returns even when the digits are not taken as a code, so a joined piece such as "021" yields
  // nothing at all.
  if (text.size() == 3 && DigitsAt(text, 0, 3)) {
    // "000" is a zero fill (tax digits, counters), never a message: codes start at 001.
    if (!joined && NumberAt(text, 0) != 0) found.messageCodes.insert(NumberAt(text, 0));
    return found;
  }
  if (text.size() == 4 && DigitsAt(text, 0, 3) && text[3] == '>') {
    found.helpNumbers.insert(NumberAt(text, 0));
    return found;
  }
  // A string of field definitions only, as programs keep a form's fields.
  int fields = 0;
  const size_t end = ReadFields(text, 0, found.helpNumbers, fields);
  // The definitions must fill the string, apart from one closing ">" or "!". "A{!280}132103080"
  // qualifies and gives 80.
  const bool onlyFields = fields > 0 && (end == text.size() || (end + 1 == text.size() && (text[end] == '>' || text[end] == '!')));
  // ReadFields has already inserted what it read, so ordinary text that merely begins like a field
  // must be undone here, before the scan below adds its own numbers.
  if (!onlyFields) found.helpNumbers.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '<') continue;
    if (i + 4 < text.size() && DigitsAt(text, i + 1, 3) && text[i + 4] == '>') {
      found.helpNumbers.insert(NumberAt(text, i + 1));  // a menu item's help number
      continue;
    }
    // A "<" that opens no field adds nothing, because ReadFields stops at once.
    ReadFields(text, i + 1, found.helpNumbers, fields);
  }
  return found;
}

std::vector<std::filesystem::path> ProgramSources(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> sources;
  // A missing folder gives an empty list, which the caller takes as not built yet and skips.
  if (!std::filesystem::is_directory(folder)) return sources;
  for (auto it = std::filesystem::recursive_directory_iterator(folder); it != std::filesystem::recursive_directory_iterator();
       ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name == "tests" || name == "fuzz")) {
      // Without this the iterator would still descend into the folder, and the strings of test
      // sources would be checked as program screens.
      it.disable_recursion_pending();
      continue;
    }
    const std::string extension = it->path().extension().string();
    if (it->is_regular_file() && (extension == ".cpp" || extension == ".h")) sources.push_back(it->path());
  }
  // Directory iteration has no set order; sorting keeps reports the same from run to run.
  std::sort(sources.begin(), sources.end());
  return sources;
}

}  // namespace suite::testing
