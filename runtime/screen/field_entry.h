// One field at a time over the shared edit variables, as the functions of every
// area ask for it: the markup line shown (its last field the one edited), the value
// handed in and taken back, and how the user left the field. Also the message box
// with a code and a yes/no answer line, and a pop-up menu of fixed lines shown once.
//
// Invariants:
// - A value changes only when the field was left normally (InputResult 0 or 1);
//   a field abandoned with Escape keeps the variable's value.
// - A field's allowed characters never outlive it.
// - A menu shown here leaves no definition in MenuLines for a later pick list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace suite {

// How the user left a field: the key that ended it and InputResult (0 forward or a
// key of the field's block, 1 back, 2 Escape). Areas wrap it with their own tests.
struct FieldEntryExit {
  uint16_t key = 0;
  int result = 0;
};

// Each shows `markup` and edits the value of its one field.
FieldEntryExit EditTextField(const std::string& markup, std::string& value, int length,
                             const std::string& allowed = "");
FieldEntryExit EditNumberField(const std::string& markup, double& value);
// A 16-bit integer, or a date as its day number.
FieldEntryExit EditIntegerField(const std::string& markup, int16_t& value);
// A Y field: `answer` true for yes; left as it was when abandoned.
FieldEntryExit AskYesNoField(const std::string& markup, bool& answer);

// The message box with a message code (or ""), a text and the answer line `prompt`
// (the standard Enter line when empty). Each area's message helper is this.
void ShowMessageWithCode(const std::string& code, const std::string& text = "", const std::string& prompt = "");

// The message box with a message code (or ""), a text and the yes/no answer line
// `prompt`; `defaultYes` is what Enter answers. True for yes (Escape is no).
bool AskMessageBoxYesNo(const std::string& code, const std::string& text, const std::string& prompt,
                        bool defaultYes = true);

// What a key of the menu's block that chooses no line does to a one-off pop-up:
// ends it (the key is handed back), or shows the menu again until a line is chosen
// or the menu is left with Escape (kKeyMenuLeave), F10 or Shift-F10.
enum class OtherMenuKeys { End, ChooseAgain };

// Shows the pop-up menu `definition` (MenuLines(0)) with `lines` and closes it
// again: the item chosen (1..n), or the key that left the menu.
int16_t ChooseFromPopupMenu(const std::string& definition, const std::vector<std::string>& lines,
                            OtherMenuKeys otherKeys = OtherMenuKeys::End);

// The same for a list where only a line counts: the line chosen (1..n), or 0 for
// any key that left the menu.
int16_t ChooseLineFromPopupMenu(const std::string& definition, const std::vector<std::string>& lines);

}  // namespace suite
