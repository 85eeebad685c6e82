// The payables prompt builders and messages: one-field prompts at a place on the
// screen, a text shown at a place, a pop-up list of fixed items, the message box of
// the payables functions and the file-error report that ends a function.
//
// Invariants:
// - Text from records is shown through the markup's literal form, never spliced raw.
// - ReportPayablesFileError never lets the function go on: after its message the
//   function is abandoned for the payables menu (ResumeAtModuleMenu); a file held
//   busy by another program is told as "in use by another program".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/screen/screen.h"  // ClearScreenRows, which the payables screens use

namespace suite {

// Shows prefix + "[M" + row + column + "ZL]" + prompt + the field ("<I..." when the
// default is "%", else "<C..."; the field at the "@" of the prompt, else just after
// it; help only when it has three characters) and asks until the answer is one of
// `allowed` (any answer when `allowed` is empty) or the prompt is left (InputResult
// above 1). Returns the answer; LastKey tells the key.
std::string InputPromptField(std::string_view prompt, int row, int column, std::string_view defaultValue,
                             std::string_view allowed, std::string_view prefix, std::string_view help);
// The same with a date field ("<D00" + column + "08"); returns the day number.
int16_t InputDateField(std::string_view prompt, int row, int column, int16_t date, std::string_view prefix,
                       std::string_view help);
// A question at row 20, answered "Y" or "N" (default "Y"): true for a "Y" left with a
// key that does not go back (IsBackKey) or leave the prompt. The row is cleared after.
bool AnswersYesAtRow20(std::string_view prompt, std::string_view prefix = "");
// A text at row 20 answered with Enter only (a key field); the row is cleared after.
void WaitForEnterAtRow20(std::string_view prompt);
// Shows `text` (as literal text) at row and column.
void ShowTextAt(int row, int column, std::string_view text);

// A pop-up menu of `items`: the definition is prefix + menu type (2) + "Y"/"N" +
// default choice (2) + code (2) + line spacing (1) + row, column, end row, end column
// (2 each; 0 computes them to centre the menu) + columns (2) + item count (2) + title.
// Returns the chosen index with LastKey 13; Escape or the leave key returns 0 with
// LastKey and InputResult 27; F10 and Shift-F10 return 0 with that key in both.
int ChooseFromList(int menuType, int flag, int defaultChoice, int code, int lineSpacing, int row, int column,
                   int endRow, int endColumn, int columns, const std::vector<std::string>& items,
                   std::string_view title, std::string_view prefix);
// The menu definition ChooseFromList shows (for tests and callers that show it again).
std::string ChooseFromListDefinition(int menuType, int flag, int defaultChoice, int code, int lineSpacing, int row,
                                     int column, int endRow, int endColumn, int columns,
                                     const std::vector<std::string>& items, std::string_view title,
                                     std::string_view prefix);

// The message box with a payables message code (or none) and a text, answered with Enter.
void ShowPayablesMessage(const std::string& code, const std::string& text = "");

// Nothing when FileStatus is 0. Otherwise: "Error Number " + status + detail +
// " occurred! file " + slot (each number with a leading blank); a busy file:
// description + " in use by another program."; then FileStatus holds the status
// again and the function is abandoned for the payables menu.
void ReportPayablesFileError();
// The in-use text of a slot: its file description + " in use by another program."
std::string InUseText(int16_t slot);

}  // namespace suite
