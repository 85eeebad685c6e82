// The display, input, window, hot-key bar and message-box services over the
// shared screen variables (see screen.h).
#include "runtime/screen/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "runtime/screen/debug_log.h"
#include "runtime/screen/field_edit.h"
#include "runtime/screen/markup.h"
#include "runtime/screen/message_file.h"
#include "runtime/screen/screen_state.h"

namespace suite {

namespace {

// Provides the screen services programs call, with requests and answers passing through one shared
// block of variables. A typical call runs a markup line, which draws it and yields its fields,
// lets EditField edit one or more of them, stores the ending key in LastKey and the outcome in
// InputResult, and then calls Present. Windows and message boxes are opened over the screen and
// closed again through the window list in State(). The message box also wraps its text and puts
// its own position in front of the prompt markup.
constexpr int kMessageWindow = 97;  // the message box; programs number theirs 01..10

// These two sets move InputField between the fields of a line; apart from Escape, any other key
// that ends a field ends the whole line.
bool IsForward(uint16_t key) { return key == kKeyEnter || key == kKeyTab || key == kKeyDown; }
bool IsBack(uint16_t key) { return key == kKeyUp || key == kKeyShiftTab; }

// Edits the one field of the markup from MarkupStart on (the last field of the run).
void SingleFieldInput(const FieldValue& value, bool textService, const char* service) {
  SharedScreenBlock& sh = SharedScreen();
  // A negative MarkupStart would turn into a huge index in the unsigned cast, so it is raised to 0
  // first.
  const MarkupRun run = RunMarkup(sh.MarkupLines, static_cast<size_t>(std::max<int16_t>(sh.MarkupStart, 0)));
  if (run.fields.empty()) {
    LogScreenFault(std::string(service) + ": the markup has no field",
                   sh.MarkupLines[static_cast<size_t>(std::clamp<int>(sh.MarkupStart, 0, kMarkupLineCount - 1))]);
    sh.InputResult = 0;
    Present();
    return;
  }
  const FieldSpec& spec = run.fields.back();
  if (!spec.editable) {
    // Works on a copy. A text field declared without a length takes EditTextLength, cut so that it
    // ends at the last screen column.
    FieldSpec shown = spec;
    if (textService && spec.declaredLength == 0 && sh.EditTextLength > 0)
      shown.length = std::min<int>(sh.EditTextLength, kScreenColumns - spec.column + 1);
    DrawField(shown, value);
    sh.InputResult = 0;
    Present();
    return;
  }
  EditOptions options;
  // The allowed characters and the maximum length belong to the text service; number and integer
  // fields go in with default options.
  if (textService) {
    options.allowed = sh.EditTextAllowed;
    options.maxLength = sh.EditTextLength;
  }
  const EditOutcome outcome = EditField(spec, value, options);
  sh.LastKey = static_cast<int16_t>(outcome.key);
  sh.InputResult = static_cast<int16_t>(outcome.result);
  Present();
}

// Word-wraps one paragraph of CP437 text into lines of at most `width` columns.
// Blanks are kept as written (two after a full stop stay two); only the blanks
// where a line is broken are dropped.
void WrapParagraph(std::string_view text, size_t width, std::vector<std::string>& lines) {
  // `width` must be at least 1. With 0, the cutting loop below would find no room and push empty
  // lines without end.
  std::string line;
  bool lineStarted = false;  // the paragraph's first line keeps its leading blanks
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t gapStart = pos;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size()) break;  // blanks at the end show nothing
    std::string gap(text.substr(gapStart, pos - gapStart));
    size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    std::string word(text.substr(pos, end - pos));
    pos = end;
    // The gap counts towards the width and is dropped if the line breaks here. At width 10, "alpha
    // beta gamma" gives "alpha beta" (exactly 10) and then "gamma".
    if (lineStarted && line.size() + gap.size() + word.size() > width) {
      lines.push_back(line);
      line.clear();
      gap.clear();
    }
    lineStarted = true;
    line += gap;
    while (line.size() + word.size() > width) {  // a word longer than the box is cut into pieces
      // Sizes are unsigned, so the comparison keeps leading blanks wider than the box from
      // wrapping round to a huge room. A 23-byte word at width 10 is cut into pieces of 10, 10 and
      // 3.
      const size_t room = width > line.size() ? width - line.size() : 0;
      // Reached when leading blanks fill the whole line; pushing them empties it, so the next turn
      // has room.
      if (room == 0) {
        lines.push_back(line);
        line.clear();
        continue;
      }
      line += word.substr(0, room);
      word.erase(0, room);
      lines.push_back(line);
      line.clear();
    }
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
}

// The line breaks of a message at text[at]: a carriage return, a line feed or the
// pair (1), or the markup line-break token "[R]" ("[RR]" two); 0 when none is there.
// `length` is the bytes they take.
int LineBreaksAt(std::string_view text, size_t at, size_t& length) {
  if (text[at] == '\r' || text[at] == '\n') {
    // The pair counts as one break, so text with CR LF line ends does not come out double-spaced.
    length = text.compare(at, 2, "\r\n") == 0 ? 2 : 1;
    return 1;
  }
  if (text[at] != '[') return 0;
  size_t i = at + 1;
  while (i < text.size() && text[i] == 'R') ++i;
  // Needs at least one "R" directly followed by "]"; any other bracket group is left in the text.
  if (i == at + 1 || i >= text.size() || text[i] != ']') return 0;
  length = i + 1 - at;
  return static_cast<int>(i - at - 1);
}

// Word-wraps a message: each line break starts a new line, so two in a row leave
// one blank line between two paragraphs. Literal runs are stepped over whole and
// unwrapped: a carriage return inside record data shows as its glyph, and breaks
// nothing.
std::vector<std::string> Wrap(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  for (;;) {
    size_t length = 0;
    int breaks = 0;
    while (i < text.size() && (breaks = LineBreaksAt(text, i, length)) == 0) {
      const size_t run = LiteralRunLength(text, i);
      i += run > 0 ? run : 1;
    }
    const size_t before = lines.size();
    // Unwrapped after the search for breaks, so a carriage return from a literal run reaches
    // WrapParagraph as an ordinary character.
    WrapParagraph(UnwrapLiteral(text.substr(start, i - start)), width, lines);
    if (i >= text.size()) break;
    if (lines.size() == before) lines.emplace_back();  // an empty paragraph is a blank line
    // The first break just ends the line and each further one adds a blank line: "A[RR]B" gives
    // "A", a blank line and "B", the same as two carriage returns in a row.
    for (int extra = 1; extra < breaks; ++extra) lines.emplace_back();
    i += length;
    start = i;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace

SharedScreenBlock& SharedScreen() {
  static SharedScreenBlock block;
  return block;
}

void FillKeyCodes(SharedScreenBlock& block) {
  // Places outside the four ranges below, such as 11, 12, 23 and 24, stay 0. The ranges give the
  // codes 316 to 324, 340 to 349, 360 to 369 and 350 to 359, so the last two blocks are not in
  // ascending order.
  block.KeyCode.fill(0);
  for (int k = 2; k <= 10; ++k) block.KeyCode[static_cast<size_t>(k)] = static_cast<int16_t>(314 + k);
  for (int k = 13; k <= 22; ++k) block.KeyCode[static_cast<size_t>(k)] = static_cast<int16_t>(327 + k);
  for (int k = 25; k <= 34; ++k) block.KeyCode[static_cast<size_t>(k)] = static_cast<int16_t>(335 + k);
  for (int k = 37; k <= 46; ++k) block.KeyCode[static_cast<size_t>(k)] = static_cast<int16_t>(313 + k);
}

std::string MarkupLiteral(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    // The head has three digits for the length, so longer text is split: 1500 bytes become a run
    // of 999 and one of 501. Empty text gives no run at all.
    const size_t n = std::min<size_t>(text.size(), 999);
    char head[8];
    std::snprintf(head, sizeof head, "[T%03zu]", n);
    out += head;
    out.append(text.substr(0, n));
    text.remove_prefix(n);
  }
  return out;
}

std::string UnwrapLiteral(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (const size_t run = LiteralRunLength(text, i); run > 0) {
      // The head "[Tnnn]" is 6 bytes: "[T005]A<B>C" is a run of 11 and yields "A<B>C". Bytes
      // outside the runs are copied unchanged.
      out.append(text.substr(i + 6, run - 6));
      i += run;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string CentreText(std::string_view text, int width) {
  if (width <= 0) return {};
  std::string t(text.substr(0, static_cast<size_t>(width)));
  // An odd blank goes to the right: "ABC" in width 10 gets 3 blanks before it and 4 after. Longer
  // text is cut to the width first.
  const size_t left = (static_cast<size_t>(width) - t.size()) / 2;
  std::string out(left, ' ');
  out += t;
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

// The prompts begin in the middle of a bracket group because ShowMessageBox puts the window and
// row in front. The open forms leave the field group unclosed, so that the next line can close it
// with ">" or "!".
std::string PromptEnterToContinueOpen() { return "03K][H]PRESS " + kEnterGlyph + " TO CONTINUE<I003601"; }
std::string PromptEnterToContinue() { return "03K][H]PRESS " + kEnterGlyph + " TO CONTINUE<I003601>"; }
std::string PromptContinueYesNoOpen() { return "03K][H]CONTINUE - Y/N:<Y001901"; }
std::string PromptContinueYesNo() { return "03K][H]CONTINUE - Y/N:<Y001901>"; }

void ShowMarkup() {
  SharedScreenBlock& sh = SharedScreen();
  RunMarkup(sh.MarkupLines, static_cast<size_t>(std::max<int16_t>(sh.MarkupStart, 0)));
  Present();
}

void ShowMarkup(std::string_view markupLine) {
  RunMarkupLine(markupLine);
  Present();
}

void ClearScreenRows(int first, int last) {
  std::string markup;
  // The range is clipped to rows 1 to 24, and a reversed or outlying range draws nothing. Rows 3
  // to 4 give "[M0301K][M0401K]<>".
  for (int row = std::max(first, 1); row <= std::min(last, 24); ++row) {
    char token[12];
    std::snprintf(token, sizeof token, "[M%02d01K]", row);
    markup += token;
  }
  if (!markup.empty()) ShowMarkup(markup + "<>");
}

void SaveScreen(std::string_view windowDefinition, int16_t& status) {
  WindowRect rect;
  const bool ok = ParseWindowDefinition(windowDefinition, rect);
  // The box is opened even when the definition is malformed; `status` then reports 1 with the
  // window in place.
  OpenBox(rect, false);
  State().model.cursorRow = rect.FirstRow();
  State().model.cursorColumn = rect.FirstColumn();
  status = ok ? 0 : 1;
  Present();
}

void SaveScreen(std::string_view windowDefinition) {
  int16_t status = 0;
  SaveScreen(windowDefinition, status);
}

void RestoreScreen(std::string_view windowDefinition, int16_t& status) {
  const int number = TwoDigitsAt(windowDefinition, 0);
  auto& windows = State().windows;
  // Searches from the newest window down, so if a number is open twice the later one closes first.
  // Menu boxes are passed over, being left to ClosePopupMenu.
  for (size_t i = windows.size(); i-- > 0;) {
    if (!windows[i].isMenu && windows[i].rect.number == number) {
      if (i + 1 != windows.size()) LogScreenFault("window closed while windows opened after it were open", windowDefinition);
      CloseBox(i);
      status = 0;
      Present();
      return;
    }
  }
  LogScreenFault("RestoreScreen of a window that is not open", windowDefinition);
  status = 1;
}

void RestoreScreen(std::string_view windowDefinition) {
  int16_t status = 0;
  RestoreScreen(windowDefinition, status);
}

void SetHotKeyBar(std::string_view legend, int16_t& status) {
  std::vector<HotKeyItem> items;
  size_t pos = 0;
  // `end` is at most the legend's size, so after the last item `pos` lies beyond it and the loop
  // stops. Empty items, as between two bars in a row, are skipped.
  while (pos <= legend.size()) {
    const size_t end = std::min(legend.find('|', pos), legend.size());
    std::string_view item = legend.substr(pos, end - pos);
    pos = end + 1;
    if (item.empty()) continue;
    HotKeyItem hot;
    size_t tag = 0;
    hot.key = TagKeyAt(item, 0, tag);
    item.remove_prefix(tag);
    hot.label = std::string(item);
    items.push_back(std::move(hot));
  }
  State().hotKeys = std::move(items);
  DrawHotKeyBar();
  Present();
  status = 0;
}

void SetHotKeyBar(std::string_view legend) {
  int16_t status = 0;
  SetHotKeyBar(legend, status);
}

void SoundBell() { CurrentTerminal().Bell(); }

void InputField(std::string_view markupLine, std::span<const FieldRef> values) {
  SharedScreenBlock& sh = SharedScreen();
  sh.FieldNumber = static_cast<int16_t>(values.size());
  const MarkupRun run = RunMarkupLine(markupLine);
  const size_t count = std::min(run.fields.size(), values.size());
  if (run.fields.size() != values.size())
    LogScreenFault("InputField: " + std::to_string(values.size()) + " variables for " +
                       std::to_string(run.fields.size()) + " fields",
                   markupLine);
  // All the fields are drawn before any is edited, so the user sees the whole line filled in from
  // the start.
  for (size_t k = 0; k < count; ++k) DrawField(run.fields[k], values[k].value);

  // Holds indexes into run.fields, and `at` below is a place in this list. CurrentField, by
  // contrast, counts all the fields of the line.
  std::vector<size_t> editable;
  for (size_t k = 0; k < count; ++k)
    if (run.fields[k].editable) editable.push_back(k);
  if (editable.empty()) {
    sh.InputResult = 0;
    Present();
    return;
  }
  // Start at CurrentField, or the next field that can be edited.
  size_t at = 0;
  // With fields 0, 2 and 3 editable, a CurrentField of 1 starts at field 2. A value beyond the
  // last editable field starts at that last one.
  const size_t wanted = static_cast<size_t>(std::max<int16_t>(sh.CurrentField, 0));
  if (sh.CurrentField < 0 || wanted >= count) LogScreenFault("InputField: CurrentField outside the line", markupLine);
  while (at + 1 < editable.size() && editable[at] < wanted) ++at;

  for (;;) {
    const FieldSpec& spec = run.fields[editable[at]];
    const EditOutcome outcome = EditField(spec, values[editable[at]].value, {});
    sh.LastKey = static_cast<int16_t>(outcome.key);
    sh.CurrentField = static_cast<int16_t>(editable[at]);
    // Escape goes back one field at a time and leaves the line just from the first editable one,
    // with 2; a back key there leaves with 1.
    if (outcome.key == kKeyEscape) {
      if (at == 0) {
        sh.InputResult = 2;
        break;
      }
      --at;
      continue;
    }
    if (IsForward(outcome.key)) {
      // Moving forward from the last editable field completes the line with 0.
      if (at + 1 == editable.size()) {
        sh.InputResult = 0;
        break;
      }
      ++at;
      continue;
    }
    if (IsBack(outcome.key)) {
      if (at == 0) {
        sh.InputResult = 1;
        break;
      }
      --at;
      continue;
    }
    sh.InputResult = static_cast<int16_t>(outcome.result);  // a key of the block (or of a key-press field)
    break;
  }
  Present();
}

void InputField(std::string_view markupLine, std::initializer_list<FieldRef> values) {
  // The span views the caller's list, which lives until the call returns.
  InputField(markupLine, std::span<const FieldRef>(values.begin(), values.size()));
}

void InputText() { SingleFieldInput(&SharedScreen().EditText, true, "InputText"); }
void InputNumber() { SingleFieldInput(&SharedScreen().EditNumber, false, "InputNumber"); }
void InputInteger() { SingleFieldInput(&SharedScreen().EditInteger, false, "InputInteger"); }

void AskYesNo() {
  SharedScreenBlock& sh = SharedScreen();
  const MarkupRun run = RunMarkupLine(sh.MarkupText());
  auto it = std::find_if(run.fields.begin(), run.fields.end(), [](const FieldSpec& f) { return f.type == 'Y'; });
  if (it == run.fields.end()) {
    LogScreenFault("AskYesNo: the question has no Y field", sh.MarkupText());
    // With no field to ask in, the result is the same 2 that Escape gives elsewhere, and
    // YesNoAnswer is left untouched.
    if (run.fields.empty()) {
      sh.InputResult = 2;
      Present();
      return;
    }
    // Falls back to the last field, which the copy below turns into a Y field so that it still
    // edits YesNoAnswer.
    it = run.fields.end() - 1;
  }
  FieldSpec spec = *it;
  spec.type = 'Y';
  EditOptions options;
  options.answerAtOnce = true;
  const EditOutcome outcome = EditField(spec, &sh.YesNoAnswer, options);
  sh.LastKey = static_cast<int16_t>(outcome.key);
  sh.InputResult = static_cast<int16_t>(outcome.result);
  Present();
}

void ShowMessageBox() {
  SharedScreenBlock& sh = SharedScreen();
  std::string text;
  if (!sh.MessageCode.empty()) text = MessageTextFor(sh.ErrorFileName, sh.MessageCode);
  // With both a code and a text given, the text follows the file's entry after one blank.
  if (!sh.MessageText.empty()) text += (text.empty() ? "" : " ") + sh.MessageText;
  // The box spans columns 5 to 76 and its text starts at 8, so 66 columns end at 73 and leave two
  // blanks inside the frame on either side.
  std::vector<std::string> lines = Wrap(text, 66);
  if (lines.size() > 14) {
    LogScreenFault("message longer than the box is cut", text);
    lines.resize(14);
  }
  const std::string prompt = sh.MessagePrompt.empty() ? PromptEnterToContinue() : sh.MessagePrompt;

  WindowRect rect;
  rect.number = kMessageWindow;
  rect.style = 2;
  rect.left = 5;
  rect.right = 76;
  // At the limit of 14 lines the box is 18 rows high.
  const int height = static_cast<int>(lines.size()) + 4;  // frame, text, blank, prompt
  rect.top = std::max(2, (kProgramRows - height) / 2 + 2);
  rect.bottom = rect.top + height - 1;
  // Read before OpenBox so that both ways out below can put back the caller's cursor.
  const bool cursorVisible = State().model.cursorVisible;
  OpenBox(rect, false);
  const size_t index = State().windows.size() - 1;
  for (size_t i = 0; i < lines.size(); ++i)
    PutText(rect.top + 1 + static_cast<int>(i), rect.left + 3, lines[i], kAttrHigh, rect.right - 1);

  char head[32];
  // Completes the prompt's opening group: for 3 lines of text this is "[W97M05", the row after the
  // blank one, and "03K]" from the prompt follows.
  std::snprintf(head, sizeof head, "[W%02dM%02d", kMessageWindow, static_cast<int>(lines.size()) + 2);
  // Reading input may throw; the box is then closed and the cursor restored before the exception
  // goes on.
  try {
    const MarkupRun run = RunMarkupLine(head + prompt);
    // A prompt without a field waits for a single key: Escape gives 2, any other key 0.
    if (run.fields.empty()) {
      const uint16_t key = NextKey();
      sh.LastKey = static_cast<int16_t>(key);
      sh.InputResult = key == kKeyEscape ? 2 : 0;
    } else {
      const FieldSpec& spec = run.fields.back();
      EditOutcome outcome;
      if (spec.type == 'Y') {
        EditOptions options;
        options.answerAtOnce = true;
        outcome = EditField(spec, &sh.YesNoAnswer, options);
      } else {
        // Whatever is typed in a field of another type is dropped; just the key and the result are
        // reported.
        std::string answer;
        outcome = EditField(spec, &answer, {});
      }
      sh.LastKey = static_cast<int16_t>(outcome.key);
      sh.InputResult = static_cast<int16_t>(outcome.result);
    }
  } catch (...) {
    CloseBox(index);
    State().model.cursorVisible = cursorVisible;
    throw;
  }
  CloseBox(index);
  State().model.cursorVisible = cursorVisible;
  Present();
}

void SetHelpFiles(int16_t& status) {
  SharedScreenBlock& sh = SharedScreen();
  // Joined and split at blanks, so either variable may hold several names. Names are checked and
  // faults logged here, but no file is read.
  std::string names = sh.HelpFileName + " " + sh.ErrorFileName;
  size_t pos = 0;
  while (pos < names.size()) {
    const size_t end = std::min(names.find(' ', pos), names.size());
    const std::string name = names.substr(pos, end - pos);
    pos = end + 1;
    if (name.empty()) continue;
    if (!IsValidMessageFileName(name)) {
      LogScreenFault("message or help file name refused: " + name);
    } else if (!std::filesystem::exists(ProgramDirectory() / name)) {
      LogScreenFault("message or help file not in the program directory: " + name);
    }
  }
  status = 0;  // missing texts show their numbers; the program goes on
}

void SetHelpFiles() {
  int16_t status = 0;
  SetHelpFiles(status);
}

const ScreenModel& CurrentScreen() { return State().model; }

void ResetScreen() {
  // The window list goes first and the menu stack right after it, so no menu is left without its
  // box. The shared variables keep their values.
  State() = ScreenState{};
  ForgetMenus();
}

}  // namespace suite
