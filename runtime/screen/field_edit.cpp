// Editing one field (see field_edit.h).
#include "runtime/screen/field_edit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/screen/debug_log.h"
#include "runtime/screen/message_file.h"

namespace suite {

namespace {

bool IsNumberType(char t) { return t == 'N' || t == 'Q' || t == 'S' || t == 'V' || t == 'R' || t == 'O'; }
bool IsDateType(char t) { return t == 'D' || t == 'B'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Decimal places a number field shows and accepts.
int DecimalsOf(char type) {
  switch (type) {
    case 'Q': case 'S': return 2;
    case 'V': return 4;
    case 'R': return 3;
    default: return 0;  // N and O: whole numbers
  }
}

double NumberOf(const FieldValue& value) {
  if (auto* d = std::get_if<double*>(&value)) return **d;
  if (auto* i = std::get_if<int16_t*>(&value)) return **i;
  return std::atof((*std::get_if<std::string*>(&value))->c_str());
}

std::string FormatNumber(char type, double value, int width) {
  int decimals = DecimalsOf(type);
  char buffer[64];
  for (; decimals >= 0; --decimals) {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, RoundToPlaces(value, decimals));
    if (static_cast<int>(std::string_view(buffer).size()) <= width) break;
  }
  std::string text = decimals >= 0 ? buffer : std::string(static_cast<size_t>(width), '*');
  if (text == "-0") text = "0";
  return std::string(static_cast<size_t>(width - static_cast<int>(text.size())), ' ') + text;
}

int16_t DayOf(const FieldValue& value) {
  if (auto* i = std::get_if<int16_t*>(&value)) return **i;
  if (auto* s = std::get_if<std::string*>(&value)) {
    const DateParse parsed = ParseDate(**s);
    return parsed.status == 0 ? parsed.dayNumber : kNoDate;
  }
  return static_cast<int16_t>(**std::get_if<double*>(&value));
}

bool YesOf(const FieldValue& value) {
  if (auto* s = std::get_if<std::string*>(&value)) return !(*s)->empty() && ((**s)[0] == 'Y' || (**s)[0] == 'y');
  return NumberOf(value) != 0;
}

std::string TextOf(const FieldValue& value) {
  if (auto* s = std::get_if<std::string*>(&value)) return **s;
  const double v = NumberOf(value);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.10g", v);
  return buffer;
}

std::string Fit(std::string text, int width) {
  text.resize(static_cast<size_t>(width), ' ');
  return text;
}

// The text a field starts editing with.
std::string InitialBuffer(const FieldSpec& spec, const FieldValue& value) {
  if (spec.type == 'Y') return YesOf(value) ? "Y" : "N";
  if (IsDateType(spec.type)) return DateToText(DayOf(value)).find_first_not_of(' ') == std::string::npos ? "" : DateToText(DayOf(value));
  if (IsNumberType(spec.type)) {
    std::string text = FormatNumber(spec.type, NumberOf(value), 30);
    return text.substr(text.find_first_not_of(' '));
  }
  return TextOf(value);
}

bool TypeTakes(char type, uint8_t c, const std::string& buffer) {
  switch (type) {
    case 'N': case 'O': return IsDigit(c);
    case 'R': return IsDigit(c) || (c == '.' && buffer.find('.') == std::string::npos);
    // Amounts, adjustments and unit costs take a sign, in front or (as the printed
    // forms write it) behind; the programs refuse negatives where they must.
    case 'Q': case 'S': case 'V': return IsDigit(c) || (c == '.' && buffer.find('.') == std::string::npos) || c == '-';
    case 'D': case 'B': return IsDigit(c) || c == '/' || c == '-';
    case 'Y': return c == 'Y' || c == 'N';
    default: return c >= 32 && c != 127;
  }
}

// Digits after the point of a number being typed.
int DecimalsTyped(const std::string& buffer) {
  const size_t point = buffer.find('.');
  if (point == std::string::npos) return 0;
  int count = 0;
  for (size_t i = point + 1; i < buffer.size(); ++i)
    if (IsDigit(buffer[i])) ++count;
  return count;
}

// The limits of a number field `width` columns wide, as text ("-9999.99", "99999.99").
std::string LimitText(int digits, int decimals) {
  if (digits <= 0) return "0";
  std::string text(static_cast<size_t>(digits), '9');
  if (decimals > 0) text += "." + std::string(static_cast<size_t>(decimals), '9');
  return text;
}

// Whether `number` shows whole, with all its decimals, in `width` columns; when not,
// the message gives the range the field holds.
bool FitsField(char type, double number, int width, std::string& message) {
  const int decimals = DecimalsOf(type);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, RoundToPlaces(number, decimals));
  if (static_cast<int>(std::string_view(buffer).size()) <= width) return true;
  const int whole = width - (decimals > 0 ? decimals + 1 : 0);
  message = "Enter a number from -" + LimitText(whole - 1, decimals) + " to " + LimitText(whole, decimals) + ".";
  return false;
}

// A date typed over a stored one keeps the stored century while its two-digit year
// is left as it was: "04/10/45" over 03/10/1945 is 1945, not 2045.
std::string WithKeptCentury(const std::string& text, int16_t original) {
  if (original == kNoDate || original == kDateNotSet) return text;
  const size_t separator = text.find_last_of("/-");
  if (separator == std::string::npos || text.size() - separator - 1 != 2) return text;
  const CivilDate stored = CivilFromDayNumber(original);
  char twoDigits[8];
  std::snprintf(twoDigits, sizeof twoDigits, "%02d", stored.year % 100);
  if (text.compare(separator + 1, 2, twoDigits) != 0) return text;
  return text.substr(0, separator + 1) + std::to_string(stored.year);
}

// Writes the buffer into the variable; false (with a message) when it makes no value.
// `width` is the field's columns, `originalDay` the date the field held before.
bool Commit(const FieldSpec& spec, const FieldValue& value, std::string buffer, std::string& message, int width,
            int16_t originalDay) {
  while (!buffer.empty() && buffer.back() == ' ') buffer.pop_back();
  if (spec.type == 'Y') {
    const bool yes = !buffer.empty() && buffer[0] == 'Y';
    if (auto* s = std::get_if<std::string*>(&value)) **s = yes ? "Y" : "N";
    else if (auto* i = std::get_if<int16_t*>(&value)) **i = yes ? -1 : 0;
    else **std::get_if<double*>(&value) = yes ? -1 : 0;
    return true;
  }
  if (IsDateType(spec.type)) {
    int16_t day = kNoDate;
    size_t start = buffer.find_first_not_of(' ');
    std::string text = start == std::string::npos ? "" : buffer.substr(start);
    if (text.empty()) {
      if (spec.type == 'D') {
        message = "Enter a date as MM/DD/YY.";
        return false;
      }
    } else {
      if (text.size() == 6 && text.find_first_not_of("0123456789") == std::string::npos)
        text = text.substr(0, 2) + "/" + text.substr(2, 2) + "/" + text.substr(4, 2);
      const DateParse parsed = ParseDate(WithKeptCentury(text, originalDay));
      if (parsed.status != 0) {
        message = parsed.message.empty() ? "Enter a date as MM/DD/YY." : parsed.message;
        return false;
      }
      day = parsed.dayNumber;
    }
    if (auto* s = std::get_if<std::string*>(&value)) **s = DateToText(day);
    else if (auto* i = std::get_if<int16_t*>(&value)) **i = day;
    else **std::get_if<double*>(&value) = day;
    return true;
  }
  if (IsNumberType(spec.type) || !std::holds_alternative<std::string*>(value)) {
    const size_t start = buffer.find_first_not_of(' ');
    const std::string text = start == std::string::npos ? "" : buffer.substr(start);
    double number = 0;
    if (!text.empty()) {
      // A sign may stand in front or, as on the printed forms, behind.
      std::string digits = text;
      bool negative = false;
      if (digits.front() == '-') { negative = true; digits.erase(0, 1); }
      else if (digits.back() == '-') { negative = true; digits.pop_back(); }
      char* end = nullptr;
      number = std::strtod(digits.c_str(), &end);
      if (digits.empty() || end == nullptr || *end != '\0' || digits.find('-') != std::string::npos ||
          !std::isfinite(number)) {
        message = "Enter a number.";
        return false;
      }
      if (negative) number = -number;
      if (IsNumberType(spec.type)) {
        if (DecimalsTyped(text) > DecimalsOf(spec.type)) {
          message = DecimalsOf(spec.type) == 0 ? "Enter a whole number."
                                               : "Enter at most " + std::to_string(DecimalsOf(spec.type)) + " decimals.";
          return false;
        }
        if (!FitsField(spec.type, number, width, message)) return false;
      }
    }
    if (auto* i = std::get_if<int16_t*>(&value)) {
      if (number < -32768 || number > 32767) {
        message = "The number must lie between -32768 and 32767.";
        return false;
      }
      **i = static_cast<int16_t>(std::lround(number));
    } else if (auto* d = std::get_if<double*>(&value)) {
      **d = number;
    } else {
      **std::get_if<std::string*>(&value) = text;
    }
    return true;
  }
  **std::get_if<std::string*>(&value) = buffer;
  return true;
}

// Shows `lines` in a box over the middle of the screen until a key is pressed.
void ShowTextBox(const std::string& title, const std::vector<std::string>& lines) {
  int width = static_cast<int>(title.size()) + 4;
  for (const std::string& line : lines) width = std::max(width, static_cast<int>(line.size()));
  width = std::min(width + 4, kScreenColumns - 2);
  const int shown = std::min(static_cast<int>(lines.size()), kProgramRows - 6);
  WindowRect rect;
  rect.number = 98;
  rect.style = 2;
  rect.top = std::max(2, (kProgramRows - shown - 2) / 2);
  rect.bottom = rect.top + shown + 1;
  rect.left = (kScreenColumns - width) / 2 + 1;
  rect.right = rect.left + width - 1;
  rect.title = title;
  ScreenModel& m = State().model;
  const bool cursorVisible = m.cursorVisible;
  OpenBox(rect, true);
  const size_t index = State().windows.size() - 1;
  for (int i = 0; i < shown; ++i) PutText(rect.top + 1 + i, rect.left + 2, lines[static_cast<size_t>(i)], kAttrNormal, rect.right - 1);
  m.cursorVisible = false;
  try {
    NextKey();
  } catch (...) {
    CloseBox(index);
    throw;
  }
  CloseBox(index);
  m.cursorVisible = cursorVisible;
}

}  // namespace

std::string FormatField(const FieldSpec& spec, const FieldValue& value) {
  const int width = spec.length;
  if (spec.type == 'I') return std::string(static_cast<size_t>(width), ' ');  // never shown
  if (spec.type == 'Y') return Fit(YesOf(value) ? "Y" : "N", width);
  if (IsDateType(spec.type)) return Fit(DateToText(DayOf(value)), width);
  if (IsNumberType(spec.type)) return FormatNumber(spec.type, NumberOf(value), width);
  return Fit(TextOf(value), width);
}

void DrawField(const FieldSpec& spec, const FieldValue& value) {
  PutText(spec.row, spec.column, FormatField(spec, value), spec.attr);
}

void ShowHelpBox(int number) {
  char code[8];
  std::snprintf(code, sizeof code, "%03d", std::clamp(number, 0, 999));
  std::vector<std::string> lines;
  // Several help files may be named, blank-separated; the first that has the code
  // wins, and the run time's own help file is asked last.
  const std::string names = SharedScreen().HelpFileName + " " + std::string(kRunTimeHelpFile);
  size_t pos = 0;
  while (lines.empty() && pos < names.size()) {
    const size_t end = std::min(names.find(' ', pos), names.size());
    if (end > pos) lines = LookupMessage(names.substr(pos, end - pos), code);
    pos = end + 1;
  }
  if (lines.empty()) lines.push_back(std::string("No help text for ") + code + ".");
  ShowTextBox(" Help ", lines);
}

void ShowHotKeyList() {
  std::vector<std::string> lines;
  for (const HotKeyItem& item : State().hotKeys) {
    std::string label = item.label;
    while (!label.empty() && label.front() == ' ') label.erase(0, 1);
    if (!label.empty()) lines.push_back(label);
  }
  if (lines.empty()) lines.push_back("No hot keys.");
  ShowTextBox(" Hot Keys ", lines);
}

EditOutcome EditField(const FieldSpec& spec, const FieldValue& value, const EditOptions& options) {
  ScreenState& s = State();
  ScreenModel& m = s.model;
  s.activeKeys = spec.keys;
  DrawHotKeyBar();

  // A one-column I field is "press a key": any key ends it.
  if (spec.type == 'I' && spec.declaredLength <= 1) {
    m.cursorRow = spec.row;
    m.cursorColumn = spec.column;
    m.cursorVisible = true;
    uint16_t key = NextKey();
    while (key == kKeyF1 && spec.number >= 0) {
      ShowHelpBox(spec.number);
      key = NextKey();
    }
    m.cursorVisible = false;
    s.activeKeys.clear();
    return {key, key == kKeyEscape ? 2 : 0};
  }

  const bool isNumber = IsNumberType(spec.type);
  int capacity = spec.length;
  if (options.maxLength > 0) capacity = std::min(capacity, options.maxLength);
  if (spec.declaredLength == 0 && options.maxLength > 0)
    capacity = std::min(options.maxLength, kScreenColumns - spec.column + 1);
  capacity = std::max(capacity, 1);
  const int width = std::max(spec.length, capacity);

  std::string buffer = InitialBuffer(spec, value);
  if (static_cast<int>(buffer.size()) > capacity) buffer.resize(static_cast<size_t>(capacity));
  const int16_t originalDay = IsDateType(spec.type) ? DayOf(value) : kNoDate;
  s.insertMode = false;  // every field starts typing over: Insert is never carried on unseen
  int cursor = isNumber ? static_cast<int>(buffer.size()) : 0;
  bool untouched = true;  // the first character typed into a number replaces it
  bool changed = false;   // nothing typed: the variable keeps its exact value

  EditOutcome outcome;
  for (;;) {
    std::string shown = spec.type == 'I' ? std::string() : buffer;
    PutText(spec.row, spec.column, Fit(shown, width), spec.attr);
    m.cursorRow = spec.row;
    m.cursorColumn = std::min(spec.column + (spec.type == 'I' ? 0 : std::min(cursor, width - 1)), kScreenColumns);
    m.cursorVisible = true;
    const uint16_t key = NextKey();

    const bool forward = key == kKeyEnter || key == kKeyTab || key == kKeyDown;
    const bool back = key == kKeyUp || key == kKeyShiftTab;
    const bool blockKey = std::find(spec.keys.begin(), spec.keys.end(), key) != spec.keys.end();
    if (key == kKeyEscape) {
      outcome = {key, 2};
      break;
    }
    if (forward || back || blockKey) {
      std::string message;
      // Untouched fields keep their exact value, except that a D field left with
      // Enter or a cursor key must hold a date, and a Y field always answers Y or N.
      // Whatever key leaves, what was typed is taken or refused with the reason.
      const bool blankDate = spec.type == 'D' && !blockKey && buffer.find_first_not_of(' ') == std::string::npos;
      const bool keep = !changed && !blankDate && spec.type != 'Y';
      if (keep || Commit(spec, value, buffer, message, width, originalDay)) {
        outcome = {key, back ? 1 : 0};
        break;
      }
      SoundBell();
      ShowBarMessage(message);
      continue;
    }
    if (key == kKeyF1) {
      if (spec.number >= 0) ShowHelpBox(spec.number);
      else SoundBell();
      continue;
    }
    if (key == kKeyAltF1) {
      ShowHotKeyList();
      continue;
    }
    const int size = static_cast<int>(buffer.size());
    switch (key) {
      case kKeyLeft: if (cursor > 0) --cursor; untouched = false; continue;
      case kKeyRight: if (cursor < size && cursor < capacity - 1) ++cursor; untouched = false; continue;
      case kKeyHome: cursor = 0; untouched = false; continue;
      case kKeyEnd: cursor = std::min(size, capacity - 1); untouched = false; continue;
      case kKeyInsert: s.insertMode = !s.insertMode; continue;
      case kKeyBackspace:
        if (cursor > 0 && spec.type != 'Y') {  // a yes/no answer changes only by Y or N
          buffer.erase(static_cast<size_t>(cursor - 1), 1);
          --cursor;
          changed = true;
        } else {
          SoundBell();
        }
        untouched = false;
        continue;
      case kKeyDelete:
        if (spec.type == 'Y') {
          SoundBell();
        } else if (cursor < size) {
          buffer.erase(static_cast<size_t>(cursor), 1);
          changed = true;
        }
        untouched = false;
        continue;
      default:
        break;
    }
    if (key >= 256 || key < 32 || key == 127) {  // a key this field does not take
      SoundBell();
      continue;
    }
    uint8_t c = static_cast<uint8_t>(key);
    // Yes/no answers and the codes and choices of C fields are kept in capitals.
    if ((spec.type == 'Y' || spec.type == 'C') && c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
    if (!options.allowed.empty() && options.allowed.find(static_cast<char>(c)) == std::string::npos) {
      const uint8_t upper = c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c;
      if (options.allowed.find(static_cast<char>(upper)) == std::string::npos) {
        SoundBell();
        continue;
      }
      c = upper;
    }
    std::string probe = (isNumber && untouched) ? std::string() : buffer;
    if (!TypeTakes(spec.type, c, probe)) {
      SoundBell();
      continue;
    }
    changed = true;
    if (spec.type == 'Y') {
      buffer = std::string(1, static_cast<char>(c));
      cursor = 0;
      if (options.answerAtOnce) {
        std::string message;
        Commit(spec, value, buffer, message, width, kNoDate);
        PutText(spec.row, spec.column, Fit(buffer, width), spec.attr);
        outcome = {key, 0};
        break;
      }
      continue;
    }
    if (isNumber && untouched) {
      buffer.clear();
      cursor = 0;
    }
    untouched = false;
    if (isNumber && c == '.' && DecimalsOf(spec.type) == 0) {
      SoundBell();
      continue;
    }
    // Typing over a date steps over its slashes, so "070450" typed over
    // "03/01/26" gives "07/04/50" as it does in a blank field.
    if (IsDateType(spec.type) && !s.insertMode && IsDigit(c) && cursor < static_cast<int>(buffer.size()) &&
        buffer[static_cast<size_t>(cursor)] == '/')
      ++cursor;
    std::string typed = buffer;
    if (s.insertMode || cursor >= static_cast<int>(typed.size())) {
      if (static_cast<int>(typed.size()) >= capacity) {
        SoundBell();
        continue;
      }
      typed.insert(typed.begin() + cursor, static_cast<char>(c));
    } else {
      typed[static_cast<size_t>(cursor)] = static_cast<char>(c);
    }
    // No more decimals than the field shows, however the point or digit came in;
    // a digit typed over a decimal keeps their count.
    if (isNumber && DecimalsTyped(typed) > DecimalsOf(spec.type)) {
      SoundBell();
      continue;
    }
    buffer = std::move(typed);
    ++cursor;
  }
  m.cursorVisible = false;
  s.activeKeys.clear();
  DrawHotKeyBar();
  DrawField(spec, value);
  return outcome;
}

}  // namespace suite
