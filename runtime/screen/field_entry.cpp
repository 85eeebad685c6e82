// One field at a time; see field_entry.h.
#include "runtime/screen/field_entry.h"

#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Reads LastKey and InputResult as the input call just left them, so it has to run before another
// screen service changes the shared block.
FieldEntryExit Exit() {
  const auto& screen = SharedScreen();
  return {static_cast<uint16_t>(screen.LastKey), screen.InputResult};
}

// The markup to show: `markup` alone, so no line left by an earlier screen follows it.
void Prepare(const std::string& markup) {
  auto& screen = SharedScreen();
  screen.MarkupStart = 0;
  screen.MarkupText() = markup;
  screen.MarkupLines[1].clear();
}

// One edit over the screen variable `edited` by `input`: the value handed in, and
// taken back unless the field was abandoned.
template <typename Value>
FieldEntryExit EditOver(const std::string& markup, Value& value, Value SharedScreenBlock::*edited, void (*input)()) {
  auto& screen = SharedScreen();
  Prepare(markup);
  screen.*edited = value;
  input();
  // Results 0 and 1 both hand the edited value back; 2 leaves the caller's variable untouched.
  if (screen.InputResult <= 1) value = screen.*edited;
  return Exit();
}

}  // namespace

// Does by hand what EditOver does, because InputText also needs the length and the allowed
// characters set before it runs.
FieldEntryExit EditTextField(const std::string& markup, std::string& value, int length, const std::string& allowed) {
  auto& screen = SharedScreen();
  Prepare(markup);
  screen.EditText = value;
  screen.EditTextLength = static_cast<int16_t>(length);
  screen.EditTextAllowed = allowed;
  InputText();
  if (screen.InputResult <= 1) value = screen.EditText;
  // The allowed set is shared by all text fields. Without this reset the next InputText would
  // still be limited to this field's characters, so it happens whether or not the value was taken.
  screen.EditTextAllowed.clear();
  return Exit();
}

FieldEntryExit EditNumberField(const std::string& markup, double& value) {
  return EditOver(markup, value, &SharedScreenBlock::EditNumber, InputNumber);
}

FieldEntryExit EditIntegerField(const std::string& markup, int16_t& value) {
  return EditOver(markup, value, &SharedScreenBlock::EditInteger, InputInteger);
}

FieldEntryExit AskYesNoField(const std::string& markup, bool& answer) {
  auto& screen = SharedScreen();
  Prepare(markup);
  // The shared answer is a number, with -1 for yes and 0 for no; reading it back, only exactly -1
  // counts as yes.
  screen.YesNoAnswer = answer ? -1 : 0;
  AskYesNo();
  if (screen.InputResult <= 1) answer = screen.YesNoAnswer == -1;
  return Exit();
}

void ShowMessageWithCode(const std::string& code, const std::string& text, const std::string& prompt) {
  auto& screen = SharedScreen();
  screen.MessageCode = code;
  screen.MessageText = text;
  screen.MessagePrompt = prompt.empty() ? PromptEnterToContinue() : prompt;
  ShowMessageBox();
}

bool AskMessageBoxYesNo(const std::string& code, const std::string& text, const std::string& prompt,
                        bool defaultYes) {
  auto& screen = SharedScreen();
  // YesNoAnswer goes in as the default and comes out as the answer, so it must be set before the
  // box is shown.
  screen.YesNoAnswer = defaultYes ? -1 : 0;
  screen.MessageCode = code;
  screen.MessageText = text;
  screen.MessagePrompt = prompt;
  ShowMessageBox();
  // Escape gives result 2 and so returns false, even when the default was yes and YesNoAnswer
  // still holds -1.
  return screen.InputResult <= 1 && screen.YesNoAnswer == -1;
}

int16_t ChooseFromPopupMenu(const std::string& definition, const std::vector<std::string>& lines,
                            OtherMenuKeys otherKeys) {
  auto& screen = SharedScreen();
  // Every slot is emptied first, so items of a longer menu shown earlier cannot appear below
  // these.
  screen.MenuLines.assign(kMenuLineCount, "");
  screen.MenuLines[0] = definition;
  // Slot 0 holds the definition, so item k of `lines` goes to slot k + 1; items beyond
  // kMenuLineCount - 1 are dropped.
  for (size_t k = 0; k < lines.size() && k + 1 < screen.MenuLines.size(); ++k) screen.MenuLines[k + 1] = lines[k];
  const auto isLine = [&](int16_t c) { return c >= 1 && c <= static_cast<int16_t>(lines.size()); };
  const auto leaves = [](int16_t c) { return c == kKeyMenuLeave || c == kKeyF10 || c == kKeyShiftF10; };
  int16_t choice = 0;
  ShowPopupMenu(choice);
  // With End the loop is skipped and the first key goes back to the caller as it is.
  if (otherKeys == OtherMenuKeys::ChooseAgain)
    while (!isLine(choice) && !leaves(choice)) RepeatPopupMenu(choice);
  ClosePopupMenu();
  screen.MenuLines.assign(kMenuLineCount, "");
  return choice;
}

// With three lines, 2 comes back as 2, while 4 or a key code above 3 becomes 0.
int16_t ChooseLineFromPopupMenu(const std::string& definition, const std::vector<std::string>& lines) {
  const int16_t choice = ChooseFromPopupMenu(definition, lines);
  return choice >= 1 && choice <= static_cast<int16_t>(lines.size()) ? choice : 0;
}

}  // namespace suite
