// Payables prompts, pop-up lists and messages; see ap_prompts.h.
#include "payables/lib/ap_prompts.h"

#include <algorithm>

#include "common/frame/module_frame.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/parameter_string.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// The prompt line up to the field's type letter: prefix + place + prompt + "<".
std::string PromptHead(std::string_view prompt, int row, int column, std::string_view prefix, int& fieldColumn) {
  // An "@" in the prompt marks where the entry field goes; without one the field follows the
  // prompt text. For "OK? @" at column 1 the "@" has index 4, so the field is at column 5.
  const size_t at = prompt.find('@');
  fieldColumn = at == std::string_view::npos ? column + static_cast<int>(prompt.size())
                                             : column + static_cast<int>(at);
  return std::string(prefix) + "[M" + TwoDigits(row) + TwoDigits(column) + "ZL]" + std::string(prompt) + "<";
}

// Only a three-character help code goes into the markup; any other length is dropped.
std::string HelpPart(std::string_view help) { return help.size() == 3 ? std::string(help) : std::string(); }

int EvenUp(int n) { return n % 2 == 0 ? n : n + 1; }

}  // namespace


// Builds a one-character entry field in the shared markup and repeats the input until the answer
// is one of `allowed`. A default of "%" selects field type I, any other type C. The result also
// depends on screen.InputResult, which callers must check.
std::string InputPromptField(std::string_view prompt, int row, int column, std::string_view defaultValue,
                             std::string_view allowed, std::string_view prefix, std::string_view help) {
  auto& screen = SharedScreen();
  int fieldColumn = 0;
  const std::string head = PromptHead(prompt, row, column, prefix, fieldColumn);
  const std::string type = defaultValue == "%" ? "I" : "C";
  screen.MarkupStart = 0;
  screen.MarkupText() = head + type + "00" + TwoDigits(fieldColumn) + "01" + HelpPart(help) + ">";
  for (;;) {
    // Set again on each pass, so a refused answer is replaced by the default.
    screen.EditText = std::string(defaultValue);
    screen.EditTextAllowed.clear();
    screen.EditTextLength = 1;
    InputText();
    // A result above 1 ends the prompt without checking the text, so the returned answer may then
    // be outside `allowed`. An empty `allowed` accepts any answer.
    if (screen.InputResult > 1 || allowed.empty()) break;
    // The comparison is case-sensitive, and an empty answer is refused.
    if (!screen.EditText.empty() && allowed.find(screen.EditText[0]) != std::string_view::npos) break;
    SoundBell();
  }
  // The one-character limit must not outlive this prompt.
  screen.EditTextLength = 0;
  return screen.EditText;
}

int16_t InputDateField(std::string_view prompt, int row, int column, int16_t date, std::string_view prefix,
                       std::string_view help) {
  auto& screen = SharedScreen();
  int fieldColumn = 0;
  const std::string head = PromptHead(prompt, row, column, prefix, fieldColumn);
  screen.MarkupStart = 0;
  screen.MarkupText() = head + "D00" + TwoDigits(fieldColumn) + "08" + HelpPart(help) + ">";
  // EditInteger carries the date both ways: the default goes in and the entered day number comes
  // out. It is returned whatever key ended the entry, so a caller that can be cancelled has to
  // look at InputResult.
  screen.EditInteger = date;
  InputInteger();
  return screen.EditInteger;
}

bool AnswersYesAtRow20(std::string_view prompt, std::string_view prefix) {
  auto& screen = SharedScreen();
  const std::string answer = InputPromptField(prompt, 20, 1, "Y", "YN", prefix, "");
  // Copied before the row is cleared, so the test uses the key that ended the prompt.
  const int key = screen.LastKey;
  ShowMarkup("[M2001K]<>");
  // The default is "Y", so the text alone does not prove a yes: a back key, F8 or a result above 1
  // counts as no even with "Y" in the field.
  return !IsBackKey(key) && key != kKeyF8 && screen.InputResult <= 1 && answer == "Y";
}

void WaitForEnterAtRow20(std::string_view prompt) {
  // With no allowed letters the entry is asked once and its answer ignored.
  InputPromptField(prompt, 20, 1, "%", "", "", "");
  ShowMarkup("[M2001K]<>");
}

void ShowTextAt(int row, int column, std::string_view text) {
  ShowMarkup("[M" + TwoDigits(row) + TwoDigits(column) + "]" + MarkupLiteral(text) + "<>");
}

// Builds the pop-up's definition text. A row, column, end row or end column of 0 is worked out
// here to place the box; other values are used as given.
std::string ChooseFromListDefinition(int menuType, int flag, int defaultChoice, int code, int lineSpacing, int row,
                                     int column, int endRow, int endColumn, int columns,
                                     const std::vector<std::string>& items, std::string_view title,
                                     std::string_view prefix) {
  const int count = static_cast<int>(items.size());
  // At least 1, since the row count is divided by it.
  columns = std::max(1, columns);
  lineSpacing = std::max(1, lineSpacing);
  size_t longest = 0;
  // Measured on the text inside the literal form, so markup wrapping does not widen the box.
  for (const std::string& item : items) longest = std::max(longest, UnwrapLiteral(item).size());
  const int width = EvenUp(static_cast<int>(longest) + 2);
  int rows = lineSpacing * count / columns;
  if ((lineSpacing * count) % columns != 0) ++rows;
  if (columns > 1) --rows;
  // Ten items in one column, the longest 18 characters, give width 20 and 10 rows: row (25 - 10) /
  // 2 - 4 = 3, column (80 - 20) / 2 = 30, end column 50, end row 14.
  if (row == 0) row = std::max(1, (25 - rows) / 2 - 4);
  if (column == 0) column = std::max(1, (80 - columns * width) / 2);
  if (endColumn == 0) endColumn = std::min(80, columns * width + column);
  if (endRow == 0) endRow = std::min(24, rows + row + 1);
  // The fields have fixed widths and a fixed order; line spacing is a single digit, hence the
  // remainder by 10.
  return std::string(prefix) + TwoDigits(menuType) + (flag != 0 ? "Y" : "N") + TwoDigits(defaultChoice) +
         TwoDigits(code) + std::to_string(lineSpacing % 10) + TwoDigits(row) + TwoDigits(column) + TwoDigits(endRow) +
         TwoDigits(endColumn) + TwoDigits(columns) + TwoDigits(count) + std::string(title);
}

int ChooseFromList(int menuType, int flag, int defaultChoice, int code, int lineSpacing, int row, int column,
                   int endRow, int endColumn, int columns, const std::vector<std::string>& items,
                   std::string_view title, std::string_view prefix) {
  auto& screen = SharedScreen();
  const int count = std::min(static_cast<int>(items.size()), kMenuLineCount - 2);
  screen.MenuLines.assign(kMenuLineCount, "");
  screen.MenuLines[0] = ChooseFromListDefinition(menuType, flag, defaultChoice, code, lineSpacing, row, column,
                                                 endRow, endColumn, columns, items, title, prefix);
  for (int k = 0; k < count; ++k) screen.MenuLines[static_cast<size_t>(k + 1)] = items[static_cast<size_t>(k)];
  int16_t choice = 0;
  ShowPopupMenu(choice);
  ClosePopupMenu();
  screen.MenuLines.assign(kMenuLineCount, "");
  // A choice returns its 1-based number and leaves InputResult as it was. F10 and Shift+F10 return
  // 0 with that key in LastKey and InputResult; every other outcome is reported as Escape.
  if (choice >= 1 && choice <= count) {
    screen.LastKey = kKeyEnter;
    return choice;
  }
  if (choice == kKeyF10 || choice == kKeyShiftF10) {
    screen.LastKey = choice;
    screen.InputResult = choice;
    return 0;
  }
  screen.LastKey = kKeyEscape;
  screen.InputResult = kKeyEscape;
  return 0;
}

void ShowPayablesMessage(const std::string& code, const std::string& text) { ShowMessageWithCode(code, text); }

std::string InUseText(int16_t slot) {
  const auto& files = Shared().Files;
  // A slot outside the table is named "A file" instead of indexing past the descriptions.
  const std::string description =
      slot >= 1 && slot <= kFileSlots ? files.FileDescription[static_cast<size_t>(slot)] : std::string("A file");
  return description + " in use by another program.";
}

// Call after a file operation: it returns only when FileStatus is 0. Otherwise it shows a message
// and throws to the module menu, so the caller's next statements can count on success.
void ReportPayablesFileError() {
  auto& s = Shared();
  if (s.FileStatus == 0) return;
  const int16_t status = s.FileStatus;
  if (status == kStatusBusy) {
    ShowPayablesMessage("", InUseText(s.FileSlot));
  } else {
    int16_t detail = status;
    // Only a status above 100 has a second number; `detail` starts as the status and the call
    // replaces it in place.
    if (status > 100) FileErrorDetail(detail);
    std::string text = "Error Number " + (" " + std::to_string(status));
    if (status > 100) text += " " + std::to_string(detail);
    text += " occurred! file  " + std::to_string(s.FileSlot);
    ShowPayablesMessage("", text);
  }
  // Puts back the status saved at the start, so the handler sees the original error whatever the
  // message did to it.
  s.FileStatus = status;
  throw ResumeAtModuleMenu{};
}

}  // namespace suite
