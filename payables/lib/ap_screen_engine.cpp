// The payables screen-field engine and form loop; see ap_screen_engine.h.
#include "payables/lib/ap_screen_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_shared.h"
#include "runtime/core/dates.h"
#include "runtime/core/errors.h"
#include "runtime/core/text.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// A fault of the program's own screen text: it is told and the program ends.
[[noreturn]] void StopProgram(const std::string& text) {
  // The message code is cleared first so that a code left by an earlier message does not stay
  // beside this text. The throw comes after the box, so the user has seen the reason before the
  // program unwinds; callers can rely on never getting control back.
  auto& screen = SharedScreen();
  screen.MessageCode.clear();
  screen.MessageText = text;
  screen.MessagePrompt = PromptEnterToContinue();
  ShowMessageBox();
  throw ProgramEnded{1};
}

// Items of one definition line, split at commas outside double quotes.
std::vector<std::string> SplitItems(std::string_view line) {
  // Starts with one empty item, so even an empty line yields one. Quotes are dropped and empty
  // items are kept, which is why the end line "0,0,0,0,0,,000" still counts seven items.
  std::vector<std::string> items(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      items.emplace_back();
    } else {
      items.back() += c;
    }
  }
  return items;
}

// Text without leading digits gives 0, so a blank width item ends a definition just as a written 0
// does. Leading zeros are decimal: "020" is 20.
int Number(const std::string& item) { return std::atoi(item.c_str()); }

bool IsForward(int key) { return key == kKeyEnter || key == kKeyTab || key == kKeyDown; }

enum class EditKind { Text, Integer, Number };

// Picks the edit array for a field, and RefOf, ToEditValue and FromEditValue must all go through
// it or they would read and write different arrays. The width tested is the layout's, not the
// screen's. Four digits reach at most 9999, which an int16_t holds; five digits could not be held,
// so wider N fields are kept as doubles.
EditKind KindOf(const LayoutField& f) {
  switch (f.type) {
    case 'Y': case 'D': return EditKind::Integer;
    case 'N': return f.width <= 4 ? EditKind::Integer : EditKind::Number;
    case 'Q': case 'L': return EditKind::Number;
    default: return EditKind::Text;
  }
}

size_t Index(int i) {
  if (i < 0 || i >= kEditValueCount) throw RuntimeError(9, "Subscript out of range: edit value " + std::to_string(i));
  return static_cast<size_t>(i);
}

FieldRef RefOf(const LayoutField& f, int i) {
  auto& v = PayablesEditValues();
  switch (KindOf(f)) {
    case EditKind::Integer: return v.ScreenIntegers[Index(i)];
    case EditKind::Number: return v.ScreenNumbers[Index(i)];
    default: return v.ScreenTexts[Index(i)];
  }
}

// Converting an out-of-range double to int16_t is undefined in C++, so the value is clamped first:
// 40000 becomes 32767. NaN and infinities become 0, and a fraction is cut off toward zero.
int16_t ClampedInteger(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int16_t>(std::clamp(value, -32768.0, 32767.0));
}

// Record field -> edit value `i`; `width` the screen width of text fields (0: as stored).
void ToEditValue(int slot, int field, std::string_view record, int i, int width) {
  auto& v = PayablesEditValues();
  const LayoutField& f = LayoutFieldOf(slot, field);
  const double number = FieldNumber(slot, field, record);
  switch (KindOf(f)) {
    case EditKind::Integer:
      v.ScreenIntegers[Index(i)] = ClampedInteger(number);
      // A date fills two arrays at the same index. FromEditValue reads back only the day number,
      // so a change made to the text alone never reaches the record.
      if (f.type == 'D') v.ScreenTexts[Index(i)] = DateToText(v.ScreenIntegers[Index(i)]);
      break;
    case EditKind::Number:
      v.ScreenNumbers[Index(i)] = number;
      break;
    case EditKind::Text: {
      const std::string text = GetField(slot, field, record);
      v.ScreenTexts[Index(i)] = width > 0 ? PadText(text, static_cast<size_t>(width)) : text;
      break;
    }
  }
}

// Edit value `i` -> record field; false when its N field cannot hold it.
bool FromEditValue(int slot, int field, std::string& record, int i) {
  auto& v = PayablesEditValues();
  const LayoutField& f = LayoutFieldOf(slot, field);
  switch (KindOf(f)) {
    case EditKind::Integer: return SetFieldNumber(slot, field, v.ScreenIntegers[Index(i)], record);
    case EditKind::Number: return SetFieldNumber(slot, field, v.ScreenNumbers[Index(i)], record);
    // Text is never refused here; only the two numeric kinds can return false.
    case EditKind::Text: SetFieldText(slot, field, v.ScreenTexts[Index(i)], record); return true;
  }
  return true;
}

// Codes and refs are appended in the same pass, so the nth code belongs to the nth ref; skipping a
// field-0 line has to skip both. The terminator sets the mode: ShowFormFields passes "!" to show
// the values without editing them.
std::string FieldsLine(const PayablesForm& form, char terminator, std::vector<FieldRef>& refs) {
  std::string line = "[H]<";
  for (int k = 1; k <= ScreenLineCount(form.screen); ++k) {
    const ScreenFieldLine& l = ScreenLine(form.screen, k);
    if (l.field == 0) continue;
    line += l.fieldCode;
    refs.push_back(RefOf(LayoutFieldOf(form.slot, l.field), form.start + k - 1));
  }
  return line + terminator;
}

bool IsFieldLine(const PayablesForm& form, int k) {
  return k >= 1 && k <= ScreenLineCount(form.screen) && ScreenLine(form.screen, k).field != 0;
}

// The next (or previous) line with a field, wrapping round.
int Step(const PayablesForm& form, int k, int direction) {
  // At most n steps are tried, so a screen without fields ends the search instead of looping for
  // ever. The line returned is then not a field line, and the caller must test it with
  // IsFieldLine. With a single field the search wraps back to that same line.
  const int n = ScreenLineCount(form.screen);
  for (int tries = 0; tries < n; ++tries) {
    k += direction;
    if (k > n) k = 1;
    if (k < 1) k = n;
    if (IsFieldLine(form, k)) return k;
  }
  return k;
}

// Starts one place outside the screen, at 0 or count + 1, so that the first step lands on the
// first or last line itself.
int FirstFieldLine(const PayablesForm& form) { return Step(form, 0, +1); }
int LastFieldLine(const PayablesForm& form) { return Step(form, ScreenLineCount(form.screen) + 1, -1); }

}  // namespace

// One table serves the whole program: loading a screen number again replaces that screen for every
// user of it.
ScreenFieldTable& PayablesScreens() {
  static ScreenFieldTable table;
  return table;
}

// The edit values are shared by all screens, so a form overwrites what an earlier one left at the
// same indexes. Code that needs values after another form has run must save them or use a
// different start.
ScreenEditValues& PayablesEditValues() {
  static ScreenEditValues values;
  return values;
}

int ScreenLineCount(int screen) {
  if (screen < 1 || screen > kPayablesScreens) return 0;
  const auto& lines = PayablesScreens().screens[static_cast<size_t>(screen)];
  // Element 0 is a placeholder, so a loaded screen holds one element more than it has lines.
  return lines.empty() ? 0 : static_cast<int>(lines.size()) - 1;
}

// The reference points into the table and is good only until the same screen is loaded again.
const ScreenFieldLine& ScreenLine(int screen, int index) {
  if (index < 1 || index > ScreenLineCount(screen))
    throw RuntimeError(9, "Subscript out of range: line " + std::to_string(index) + " of screen " + std::to_string(screen));
  return PayablesScreens().screens[static_cast<size_t>(screen)][static_cast<size_t>(index)];
}

std::string ResolveFieldMask(std::string_view mask) {
  std::string out(mask);
  const bool ledger = GLInterfaced();
  const bool purchaseOrders = ProgramShared().ModuleCode == "PO";
  for (char& c : out) {
    // Each letter is replaced by exactly one character, so the rest of the mask keeps its columns:
    // "!G 80" becomes "!2 80" with the ledger interfaced and "!  80" without.
    if (c == 'G') c = ledger ? '2' : ' ';
    else if (c == 'P') c = purchaseOrders ? '7' : ' ';
  }
  return out;
}

std::string BuildFieldSpec(int slot, int field, int row, int column, int width, std::string_view mask, int help) {
  const char type = LayoutFieldOf(slot, field).type;
  std::string spec(1, type == 'L' ? 'Q' : type);
  const std::string block = TrimTrailingBlanks(mask);
  if (!block.empty()) spec += "{" + block + "}";
  char number[8];
  // The clamp keeps the help number at exactly three digits, which the fixed-width tail of the
  // code needs and the buffer has room for.
  std::snprintf(number, sizeof number, "%03d", std::clamp(help, 0, 999));
  return spec + TwoDigits(row) + TwoDigits(column) + TwoDigits(width) + number;
}

void LoadScreenDefinition(int slot, int screen, int markupLine, std::string_view definition) {
  if (screen < 1 || screen > kPayablesScreens) StopProgram("screen number error");
  // The new lines are collected apart and moved into the table only at the end, so a definition
  // that fails halfway leaves the screen loaded before it in place.
  std::vector<ScreenFieldLine> lines(1);
  std::string codes = "[H]<";
  size_t at = 0;
  for (;;) {
    if (at >= definition.size()) break;
    size_t end = definition.find('\n', at);
    if (end == std::string_view::npos) end = definition.size();
    std::string_view text = definition.substr(at, end - at);
    at = end + 1;
    // Accepts definitions with CR LF line ends; a left-over CR would also keep an empty line from
    // being seen as blank.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (text.find_first_not_of(' ') == std::string_view::npos) continue;
    const std::vector<std::string> items = SplitItems(text);
    if (items.size() < 7) throw RuntimeError(5, "Screen definition line \"" + std::string(text) + "\" is short");
    ScreenFieldLine line;
    line.field = Number(items[0]);
    line.label = items[1];
    const int row = Number(items[2]), column = Number(items[3]);
    line.width = Number(items[4]);
    line.help = Number(items[6]);
    // The width is tested before the count, so the end line may follow a full 30 lines. Anything
    // after it is ignored.
    if (line.width <= 0) break;
    // The size includes the placeholder: it is 31 once 30 lines are stored, so the 31st line stops
    // the program.
    if (static_cast<int>(lines.size()) > kScreenLinesMax) StopProgram("field count error");
    line.position = row * 100 + column;
    // A line with field 0 gets no code but is still stored, so the lines after it keep their
    // numbers and edit-value indexes.
    if (line.field != 0) {
      line.fieldCode = BuildFieldSpec(slot, line.field, row, column, line.width, ResolveFieldMask(items[5]), line.help);
      codes += line.fieldCode;
    }
    lines.push_back(std::move(line));
  }
  PayablesScreens().screens[static_cast<size_t>(screen)] = std::move(lines);
  PayablesScreens().slotOf[screen] = slot;
  auto& markup = SharedScreen().MarkupLines;
  if (markupLine >= 0 && markupLine < static_cast<int>(markup.size())) markup[static_cast<size_t>(markupLine)] = codes;
}

// Undoes the packing of row x 100 + column: 326 gives row 3 and column 26. This works only for
// columns below 100.
int ScreenFieldRow(int screen, int index) { return ScreenLine(screen, index).position / 100; }
int ScreenFieldColumn(int screen, int index) {
  return ScreenLine(screen, index).position - 100 * ScreenFieldRow(screen, index);
}

void FieldToText(int slot, std::string_view record, int start, int screen) {
  for (int k = 1; k <= ScreenLineCount(screen); ++k) {
    const ScreenFieldLine& l = ScreenLine(screen, k);
    // The edit value of a field-0 line is left as it was, not cleared.
    if (l.field != 0) ToEditValue(slot, l.field, record, start + k - 1, l.width);
  }
  SharedScreen().CurrentField = static_cast<int16_t>(start);
}

// Goes on after a refusal, so later lines are still written and the record may end up partly
// changed. A caller that needs all or nothing must pass a copy, as RunPayablesForm does.
int TextToField(int slot, std::string& record, int start, int screen) {
  int refused = 0;
  for (int k = 1; k <= ScreenLineCount(screen); ++k) {
    const ScreenFieldLine& l = ScreenLine(screen, k);
    if (l.field != 0 && !FromEditValue(slot, l.field, record, start + k - 1) && refused == 0) refused = k;
  }
  return refused;
}

void RecordToArrays(int slot, std::string_view record) {
  // Here the field number is the index, so a layout with a field above 63 raises error 9 from
  // Index.
  for (int field = 1; field <= FieldCount(slot); ++field) ToEditValue(slot, field, record, field, 0);
}

int ArraysToRecord(int slot, std::string& record) {
  int refused = 0;
  for (int field = 1; field <= FieldCount(slot); ++field)
    if (!FromEditValue(slot, field, record, field) && refused == 0) refused = field;
  return refused;
}

void InputScreenField(int slot, int screen, int index) {
  const ScreenFieldLine& l = ScreenLine(screen, index);
  if (l.field == 0) return;
  // The line number is used directly as the edit-value index, which matches only a form whose
  // start is 1.
  InputField("<" + l.fieldCode + "!", {RefOf(LayoutFieldOf(slot, l.field), index)});
}

// Only the display changes; the edit value keeps its content and returns when the fields are shown
// again.
void BlankScreenField(int screen, int index) {
  const ScreenFieldLine& l = ScreenLine(screen, index);
  ShowMarkup("[M" + TwoDigits(ScreenFieldRow(screen, index)) + TwoDigits(ScreenFieldColumn(screen, index)) + "]" +
             MarkupLiteral(std::string(static_cast<size_t>(std::max(l.width, 0)), ' ')) + "<>");
}

AcceptResult AskAcceptForm(int lineOnBack) {
  const std::string answer = InputPromptField("Accept (Y/N):", 20, 1, "Y", "YN", "{  8}", "");
  // The key is read before the prompt's row is redrawn, so the tests below do not depend on what
  // ShowMarkup leaves in LastKey.
  const int key = SharedScreen().LastKey;
  ShowMarkup("[M2001K]<>");
  if (key == kKeyF8) return {FormAnswer::Abandon, 0};
  if (IsBackKey(key) || SharedScreen().InputResult > 1) return {FormAnswer::No, lineOnBack};
  return {answer == "Y" ? FormAnswer::Yes : FormAnswer::No, 0};
}

// Lets a validator show and return in one statement. The line must not be 0, since the form loop
// takes 0 as passed.
int FormCheckFails(const std::string& code, int line) {
  ShowFormMessage(code);
  return line;
}

// The box waits for a key of its own, which would otherwise replace the one the user left the
// field with; validators and callers of the form still test that key afterwards.
void ShowFormMessage(const std::string& code, const std::string& text) {
  auto& screen = SharedScreen();
  const int16_t field = screen.CurrentField;
  const int16_t key = screen.LastKey;
  ShowPayablesMessage(code, text);
  screen.CurrentField = field;
  screen.LastKey = key;
}

void ShowFormLabels(const PayablesForm& form) {
  auto& screen = SharedScreen();
  auto& markup = screen.MarkupLines;
  // Stops short of markupLine, because a label copied there would overwrite the field codes that
  // LoadScreenDefinition stored.
  const size_t count = std::min(form.labels.size(), static_cast<size_t>(std::max(form.markupLine, 0)));
  for (size_t k = 0; k < count; ++k) markup[k] = form.labels[k];
  // The labels are runs of lines, each run ended by a line that ends in "<>".
  for (size_t start = 0; start < count;) {
    size_t end = start;
    const auto endsRun = [&](size_t k) {
      return markup[k].size() >= 2 && markup[k].compare(markup[k].size() - 2, 2, "<>") == 0;
    };
    while (end + 1 < count && !endsRun(end)) ++end;
    screen.MarkupStart = static_cast<int16_t>(start);
    ShowMarkup();
    start = end + 1;
  }
  // Reset so that later markup does not start at the last run of labels.
  screen.MarkupStart = 0;
}

void ShowFormFields(const PayablesForm& form) {
  std::vector<FieldRef> refs;
  const std::string line = FieldsLine(form, '!', refs);
  if (!refs.empty()) InputField(line, std::span<const FieldRef>(refs.data(), refs.size()));
}

int RunPayablesForm(const PayablesForm& form, std::string& record) {
  auto& screen = SharedScreen();
  auto& markup = screen.MarkupLines;
  ShowFormLabels(form);
  // The edit values are filled before anything is shown or checked, since both the display and the
  // validator read them and not the record.
  FieldToText(form.slot, record, form.start, form.screen);
  if (form.markupLine >= 0 && form.markupLine + 1 < static_cast<int>(markup.size()))
    markup[static_cast<size_t>(form.markupLine + 1)] = form.showOnlyFirst ? "!" : ">";
  ShowFormFields(form);
  if (!IsFieldLine(form, FirstFieldLine(form))) return 2;  // a screen without a field has nothing to edit

  int line = FirstFieldLine(form);
  screen.CurrentField = 0;
  screen.LastKey = 0;
  // Skips the fields for the first round only; the flag is cleared before the prompt, so answering
  // No opens the fields.
  bool toAccept = form.showOnlyFirst;
  const auto validate = [&](int k, uint16_t key) { return form.validate ? form.validate(k, key) : 0; };
  for (;;) {
    if (!toAccept) {
      const ScreenFieldLine& l = ScreenLine(form.screen, line);
      screen.CurrentField = 0;
      InputField("[H]<" + l.fieldCode + ">", {RefOf(LayoutFieldOf(form.slot, l.field), form.start + line - 1)});
      const int key = screen.LastKey;
      // F8 is tested before the validator, so the user can abandon the form even from a field that
      // fails its check.
      if (key == kKeyF8) return 2;
      int target = 0;
      if (key == kKeyF10) {
        target = validate(0, kKeyF10);
        toAccept = target == 0;
      } else {
        // The field's own check runs before the direction is looked at, so a failing field holds
        // the cursor even on a back key. A validator may also return another line to redirect the
        // cursor.
        target = validate(line, static_cast<uint16_t>(key));
        if (target == 0) {
          if (IsBackKey(key)) {
            target = Step(form, line, -1);
          } else if (IsForward(key) && line == LastFieldLine(form)) {
            target = validate(0, static_cast<uint16_t>(key));
            toAccept = target == 0;
          } else {
            target = Step(form, line, +1);
          }
        }
      }
      // All fields are shown again because a validator may have changed other values than the one
      // just edited.
      ShowFormFields(form);
      if (!toAccept) {
        // A target that is not a field line is ignored and the cursor stays where it was.
        if (IsFieldLine(form, target)) line = target;
        continue;
      }
    }
    toAccept = false;
    const AcceptResult answer = form.accept ? form.accept() : AskAcceptForm(0);
    switch (answer.answer) {
      case FormAnswer::Abandon: return 2;
      case FormAnswer::Delete: return 1;
      case FormAnswer::No:
        if (IsFieldLine(form, answer.line)) line = answer.line;
        continue;
      case FormAnswer::Yes: {
        // Works on a copy, so a refused value leaves the caller's record untouched and the user
        // goes back to the refused line with the typed values still there.
        std::string written = record;
        const int refused = TextToField(form.slot, written, form.start, form.screen);
        if (refused != 0) {
          ShowFormMessage("", "The value of this field is too large, or negative, for its digits.");
          line = refused;
          continue;
        }
        record = written;
        return -1;
      }
    }
  }
}

}  // namespace suite
