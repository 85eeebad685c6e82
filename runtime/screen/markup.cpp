// The markup interpreter (see markup.h).
#include "runtime/screen/markup.h"

#include <algorithm>

#include "runtime/screen/debug_log.h"
#include "runtime/screen/screen.h"

namespace suite {

namespace {

// Used only to test whether a letter is a type, so the order here carries no meaning; the letter
// itself is stored in the FieldSpec.
constexpr std::string_view kFieldTypes = "YIACNQSVRDBO";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Needs exactly `count` digits: "07" gives 7, while "7 " or text that ends too soon gives -1.
// Callers must test for -1, since 0 is a valid value with its own meaning.
int DigitsAt(std::string_view text, size_t pos, size_t count) {
  if (pos + count > text.size()) return -1;
  int value = 0;
  for (size_t i = 0; i < count; ++i) {
    if (!IsDigit(text[pos + i])) return -1;
    value = value * 10 + (text[pos + i] - '0');
  }
  return value;
}

// Line is called once for each markup line, then Finish once, and then `run` is taken. Window,
// attribute, key block and literal count start afresh on each line; the collected fields, an open
// field group and clipLogged_ carry over. The cursor lives in the shared screen model, so it also
// continues from line to line. Faults are logged and reading goes on with whatever can still be
// used.
class Interpreter {
 public:
  MarkupRun run;

  void Line(std::string_view line) {
    line_ = line;
    i_ = 0;
    window_ = WindowRect{};
    attr_ = kAttrNormal;
    lineKeys_.clear();
    lineBang_ = false;
    hasLineKeys_ = false;
    ends_ = false;
    literal_ = 0;

    if (!line.empty() && line[0] == '{') {
      const size_t close = line.find('}');
      if (close == std::string_view::npos) {
        Fault("unclosed key block at the start of the line");
        // Without the closing brace the end of the keys is unknown, so nothing of the line is
        // shown.
        i_ = line.size();
      } else {
        lineKeys_ = ParseKeyBlock(line.substr(1, close - 1), lineBang_);
        hasLineKeys_ = true;
        i_ = close + 1;
      }
    }
    // A group left open by the previous line can only be closed by the first character here, after
    // any key block. Otherwise it is closed as editable and this line is read as usual.
    if (openGroup_) {
      if (i_ < line.size() && (line[i_] == '!' || line[i_] == '>')) {
        CloseGroup(line[i_] == '>');
        ++i_;
        ends_ = true;
      } else {
        Fault("field group left open and not closed by the next line");
        CloseGroup(true);
      }
    }
    while (i_ < line_.size()) {
      // Counted characters are shown before tokens are looked for, so after "[T003]" the text
      // "[M]" appears as it stands.
      if (literal_ > 0) {
        PutTextChar(line_[i_++]);
        --literal_;
        continue;
      }
      const char c = line_[i_];
      if (c == '[') {
        ++i_;
        DisplayGroup();
        ends_ = false;
      } else if (c == '<') {
        // An empty group ends the markup without adding a field.
        if (i_ + 1 < line_.size() && line_[i_ + 1] == '>') {
          i_ += 2;
          ends_ = true;
        } else {
          ++i_;
          FieldGroup();
        }
      } else {
        PutTextChar(c);
        ++i_;
        ends_ = false;
      }
    }
    if (literal_ > 0) Fault("literal text shorter than its count");
    // Only a closed group or "<>" as the last thing on the line ends the markup: "<Y010101>" ends
    // it, "<Y010101>x" does not, because the text after the group resets ends_.
    run.ended = ends_ && !openGroup_;
    ++run.linesUsed;
  }

  // Fields of a group that was never closed become editable, as if it had ended with ">".
  void Finish() {
    if (openGroup_) {
      Fault("field group left open at the end of the markup");
      CloseGroup(true);
    }
  }

 private:
  std::string_view line_;
  size_t i_ = 0;
  WindowRect window_;
  uint8_t attr_ = kAttrNormal;
  std::vector<uint16_t> lineKeys_;
  bool lineBang_ = false;
  bool hasLineKeys_ = false;
  bool ends_ = false;
  int literal_ = 0;
  bool openGroup_ = false;
  size_t groupStart_ = 0;  // first field of the open group in run.fields
  // Set once and never reset, so cut text is logged at most once per interpreter.
  bool clipLogged_ = false;

  ScreenModel& Model() { return State().model; }

  void Fault(std::string_view what) { LogScreenFault(what, line_); }

  // The cursor advances even when the character is cut, and text never wraps. In a window ending
  // at column 40, three characters from column 39 show two and leave the cursor at 42.
  void PutTextChar(char c) {
    ScreenModel& m = Model();
    const int row = m.cursorRow, column = m.cursorColumn;
    if (row >= window_.FirstRow() && row <= window_.LastRow() && column >= window_.FirstColumn() &&
        column <= window_.LastColumn()) {
      PutChar(row, column, static_cast<uint8_t>(c), attr_);
    } else if (!clipLogged_) {
      clipLogged_ = true;
      Fault("text outside the window or screen is cut");
    }
    m.cursorColumn = column + 1;
  }

  void MoveTo(int row, int column) {
    Model().cursorRow = std::clamp(row, 1, kScreenRows);
    // One column past the edge is allowed, because that is where the cursor stands after a field
    // that reaches the last column.
    Model().cursorColumn = std::clamp(column, 1, kScreenColumns + 1);
  }

  // Entered just after "[" and reads tokens until "]"; one group may hold several. A token with
  // bad digits is skipped over its expected width and the rest of the group still runs.
  void DisplayGroup() {
    while (i_ < line_.size()) {
      const char t = line_[i_++];
      switch (t) {
        case ']':
          return;
        case 'M': {
          const int row = DigitsAt(line_, i_, 2);
          const int column = DigitsAt(line_, i_ + 2, 2);
          if (row < 0 || column < 0) {
            Fault("move token without four digits (placeholder not filled?)");
            i_ = std::min(i_ + 4, line_.size());
            break;
          }
          i_ += 4;
          // Zero keeps the cursor's row or column; other numbers count from the window's origin.
          // "M0010" stays on the row and goes to OriginColumn() + 10.
          MoveTo(row == 0 ? Model().cursorRow : window_.OriginRow() + row,
                 column == 0 ? Model().cursorColumn : window_.OriginColumn() + column);
          break;
        }
        case 'W': {
          const int number = DigitsAt(line_, i_, 2);
          if (number < 0) {
            Fault("window token without two digits");
            i_ = std::min(i_ + 2, line_.size());
            break;
          }
          i_ += 2;
          bool found = false;
          WindowRect rect = FindWindow(number, found);
          if (!found) {
            Fault("window " + std::to_string(number) + " is not open; the whole screen is used");
            rect = WindowRect{};
          }
          // The window holds for the rest of this line only, and choosing it moves the cursor, so
          // a move has to come after it.
          window_ = rect;
          MoveTo(window_.FirstRow(), window_.FirstColumn());
          break;
        }
        case 'C':
          ClearArea(window_.FirstRow(), window_.FirstColumn(), window_.LastRow(), window_.LastColumn());
          MoveTo(window_.FirstRow(), window_.FirstColumn());
          break;
        case 'H':
          attr_ = kAttrHigh;
          break;
        case 'L':
          attr_ = kAttrNormal;
          break;
        case 'K':
        case 'Z': {
          const int row = Model().cursorRow;
          if (row >= window_.FirstRow() && row <= window_.LastRow())
            ClearArea(row, std::max(Model().cursorColumn, window_.FirstColumn()), row, window_.LastColumn());
          break;
        }
        case 'R':
          // On the last screen row MoveTo clamps, so the cursor stays on that row and nothing
          // scrolls.
          MoveTo(Model().cursorRow + 1, window_.FirstColumn());
          break;
        case 'S': {
          const int count = DigitsAt(line_, i_, 2);
          if (count < 0) {
            Fault("skip token without two digits");
            i_ = std::min(i_ + 2, line_.size());
            break;
          }
          i_ += 2;
          // Only moves the cursor; what is already on the screen in those columns stays.
          MoveTo(Model().cursorRow, Model().cursorColumn + count);
          break;
        }
        case 'B':
          SoundBell();
          break;
        case 'T': {
          const int count = DigitsAt(line_, i_, 3);
          if (count < 0) {
            Fault("literal token without three digits");
            i_ = std::min(i_ + 3, line_.size());
            break;
          }
          i_ += 3;
          // The count takes effect once this group is closed, so later tokens in it still run.
          // Counts add up: "[T002T003]" makes five characters literal.
          literal_ += count;
          break;
        }
        default:
          // Only the letter is skipped, so in "X12" the two digits are reported as unknown tokens
          // as well.
          Fault(std::string("unknown display token '") + t + "'");
          break;
      }
    }
    Fault("display group not closed by ']'");
  }

  void CloseGroup(bool edited) {
    // Only fields added since groupStart_ are touched, so earlier groups keep their own setting.
    for (size_t f = groupStart_; f < run.fields.size(); ++f) run.fields[f].editable = edited;
    openGroup_ = false;
    ends_ = true;
  }

  // Skips to the group's closing character after a fault.
  void AbandonGroup() {
    while (i_ < line_.size() && line_[i_] != '>' && line_[i_] != '!') ++i_;
    if (i_ < line_.size()) {
      CloseGroup(line_[i_] == '>');
      ++i_;
    } else {
      // The group stays open with the fields read before the fault, and the next line may still
      // close it.
      openGroup_ = true;
    }
  }

  // Each field is a type letter, an optional key block, two digits each for row, column and
  // length, and an optional three-digit number. Fields follow one another without a separator
  // until ">" or "!".
  void FieldGroup() {
    groupStart_ = run.fields.size();
    openGroup_ = true;
    ends_ = false;
    while (i_ < line_.size()) {
      const char c = line_[i_];
      if (c == '>' || c == '!') {
        ++i_;
        CloseGroup(c == '>');
        return;
      }
      if (kFieldTypes.find(c) == std::string_view::npos) {
        Fault(std::string("unknown field type '") + c + "'");
        AbandonGroup();
        return;
      }
      ++i_;
      FieldSpec field;
      field.type = c;
      field.attr = attr_;
      bool ownBlock = false;
      if (i_ < line_.size() && line_[i_] == '{') {
        const size_t close = line_.find('}', i_);
        if (close == std::string_view::npos) {
          Fault("unclosed key block in a field");
          // The group stays open, so a closing character at the start of the next line still
          // applies to the fields already read.
          i_ = line_.size();
          return;
        }
        field.keys = ParseKeyBlock(line_.substr(i_ + 1, close - i_ - 1), field.bang);
        ownBlock = true;
        i_ = close + 1;
      } else if (i_ + 1 < line_.size() && line_[i_] == '!' && IsDigit(line_[i_ + 1])) {
        // "<Q!086708044>": a "!" block written without its braces.
        field.bang = true;
        ownBlock = true;
        ++i_;
      }
      // A field's own block replaces the line's block entirely; an empty "{}" therefore leaves the
      // field without keys.
      if (!ownBlock && hasLineKeys_) {
        field.keys = lineKeys_;
        field.bang = lineBang_;
      }
      const int row = DigitsAt(line_, i_, 2);
      const int column = DigitsAt(line_, i_ + 2, 2);
      const int length = DigitsAt(line_, i_ + 4, 2);
      if (row < 0 || column < 0 || length < 0) {
        Fault("field without row, column and length digits");
        AbandonGroup();
        return;
      }
      i_ += 6;
      // In "<Q!086708044>" the row is 08, the column 67, the length 08 and the number 044. Without
      // three digits here the field keeps the default number.
      const int number = DigitsAt(line_, i_, 3);
      if (number >= 0) {
        field.number = number;
        i_ += 3;
      }
      // Keeps the length as written, even 0, while `length` below is at least 1 and may be cut at
      // the screen edge.
      field.declaredLength = length;
      int absRow = row == 0 ? Model().cursorRow : window_.OriginRow() + row;
      int absColumn = column == 0 ? Model().cursorColumn : window_.OriginColumn() + column;
      int shown = std::max(length, 1);
      // "<I000000>" is the press-a-key prompt: it needs no columns.
      if (length == 0 && c != 'I') Fault("field of length 0");
      // The limits are those of the screen, not of the window, and rows stop at kProgramRows.
      if (absRow < 1 || absRow > kProgramRows || absColumn < 1 || absColumn > kScreenColumns) {
        Fault("field outside the screen is moved inside it");
        absRow = std::clamp(absRow, 1, kProgramRows);
        absColumn = std::clamp(absColumn, 1, kScreenColumns);
      }
      if (absColumn + shown - 1 > kScreenColumns) {
        Fault("field running past the right edge is cut");
        shown = kScreenColumns - absColumn + 1;
      }
      field.row = absRow;
      field.column = absColumn;
      field.length = shown;
      run.fields.push_back(std::move(field));
      // Text or a field with row and column 00 that follows continues right behind this field.
      MoveTo(absRow, absColumn + shown);
    }
    // Left open: the next line (or the program) closes it.
  }
};

// Closes an open group before the result is moved out; the interpreter must not be used
// afterwards.
MarkupRun Finish(Interpreter& interpreter) {
  interpreter.Finish();
  return std::move(interpreter.run);
}

}  // namespace

// Length of a "[Tnnn]" token together with its literal text, cut to what is there: "[T005]abc"
// gives 6 + 3 = 9. Returns 0 when no such token stands alone in its brackets at `at`, which must
// not be past the end of the text.
size_t LiteralRunLength(std::string_view text, size_t at) {
  if (text.compare(at, 2, "[T") != 0 || at + 6 > text.size() || text[at + 5] != ']') return 0;
  const int count = DigitsAt(text, at + 2, 3);
  if (count < 0) return 0;
  return 6 + std::min(static_cast<size_t>(count), text.size() - (at + 6));
}

// A digit counts 1 to 9, with 0 as 10, and is added to a base chosen by the prefix: "1" gives 315,
// "0" gives 324, "*1" gives 340 and "@0" gives 369. `length` becomes 1 or 2, or 0 when no key is
// found.
uint16_t TagKeyAt(std::string_view text, size_t at, size_t& length) {
  length = 0;
  if (at >= text.size()) return 0;
  int base = 314;
  size_t digit = at;
  if ((text[at] == '*' || text[at] == '@') && at + 1 < text.size() && IsDigit(text[at + 1])) {
    base = text[at] == '*' ? 339 : 359;
    digit = at + 1;
  } else if (!IsDigit(text[at])) {
    return 0;
  }
  length = digit - at + 1;
  const int n = text[digit] == '0' ? 10 : text[digit] - '0';
  return static_cast<uint16_t>(base + n);
}

// Keys keep their order and duplicates. "!1*2" sets `bang` and gives 315 and 341; "1-3" is no
// range, as the dash is skipped, and gives only 315 and 317.
std::vector<uint16_t> ParseKeyBlock(std::string_view block, bool& bang) {
  std::vector<uint16_t> keys;
  bang = !block.empty() && block[0] == '!';
  for (size_t i = bang ? 1 : 0; i < block.size();) {
    size_t length = 0;
    const uint16_t key = TagKeyAt(block, i, length);
    if (key == 0) {
      ++i;  // blanks and placeholder characters
      continue;
    }
    keys.push_back(key);
    i += length;
  }
  return keys;
}

// Stops after the first line that ends the markup, so later lines are not run. An empty line or
// the end of the list also stops it, with a logged fault; the fields found so far are still
// returned.
MarkupRun RunMarkup(const std::vector<std::string>& lines, size_t start) {
  Interpreter interpreter;
  for (size_t i = start; i < lines.size(); ++i) {
    if (lines[i].empty()) {
      LogScreenFault("markup not ended before an empty line", i > start ? lines[i - 1] : std::string_view{});
      break;
    }
    interpreter.Line(lines[i]);
    if (interpreter.run.ended) return Finish(interpreter);
    if (i + 1 == lines.size()) LogScreenFault("markup not ended by its last line", lines[i]);
  }
  return Finish(interpreter);
}

// Unlike RunMarkup, runs every line given, even empty ones or those after an end, so `ended` tells
// about the last line.
MarkupRun RunMarkupLines(const std::vector<std::string_view>& lines) {
  Interpreter interpreter;
  for (std::string_view line : lines) interpreter.Line(line);
  return Finish(interpreter);
}

MarkupRun RunMarkupLine(std::string_view line) { return RunMarkupLines({line}); }

}  // namespace suite
