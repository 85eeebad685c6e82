// Screen steps of STKKEEP2; see screen_steps.h.
#include "inventory/stkkeep2/screen_steps.h"

#include "inventory/lib/inventory_menu.h"
#include "inventory/lib/inventory_utilities.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::stkkeep2 {

int MenuChoice(const std::string& definition, const std::vector<std::string>& lines) {
  auto& screen = SharedScreen();
  screen.MenuLines[0] = definition;
  for (size_t k = 0; k < lines.size(); ++k) screen.MenuLines[k + 1] = lines[k];
  screen.MenuLines[lines.size() + 1].clear();
  int16_t choice = 0;
  ShowPopupMenu(choice);
  ClosePopupMenu();
  screen.MenuLines[0].clear();
  return choice;
}

bool IsForwardKey(int key) { return key == kKeyEnter || key == kKeyTab || key == kKeyDown; }
bool IsBackKey(int key) { return key == kKeyEscape || key == kKeyUp || key == kKeyShiftTab; }
bool IsDoneKey(int key) { return key == kKeyF10 || key == kKeyShiftF10; }

namespace {

int EndKey() {
  const auto& screen = SharedScreen();
  return screen.InputResult >= 2 ? kKeyEscape : screen.LastKey;
}

void PrepareField(const std::string& markup) {
  auto& screen = SharedScreen();
  screen.MarkupStart = 0;
  screen.MarkupText() = markup;
  screen.MarkupLines[1].clear();
}

}  // namespace

int EditTextField(const std::string& markup, std::string& value, int length, const std::string& allowed) {
  auto& screen = SharedScreen();
  PrepareField(markup);
  screen.EditText = value;
  screen.EditTextLength = static_cast<int16_t>(length);
  screen.EditTextAllowed = allowed;
  InputText();
  screen.EditTextAllowed.clear();
  if (screen.InputResult < 2) value = PadText(screen.EditText, static_cast<size_t>(length));
  return EndKey();
}

int EditNumberField(const std::string& markup, double& value) {
  auto& screen = SharedScreen();
  PrepareField(markup);
  screen.EditNumber = value;
  InputNumber();
  if (screen.InputResult < 2) value = screen.EditNumber;
  return EndKey();
}

int EditDateField(const std::string& markup, int16_t& day) {
  auto& screen = SharedScreen();
  PrepareField(markup);
  screen.EditInteger = day;
  InputInteger();
  if (screen.InputResult < 2) day = screen.EditInteger;
  return EndKey();
}

int AskQuestion(const std::string& markup, int16_t defaultAnswer) {
  auto& screen = SharedScreen();
  PrepareField(markup);
  screen.YesNoAnswer = defaultAnswer;
  AskYesNo();
  if (screen.InputResult > 1) return -1;
  return screen.YesNoAnswer == -1 ? 1 : 0;
}

bool ConfirmMessage(const std::string& code, const std::string& text, const std::string& prompt, int16_t defaultAnswer) {
  auto& screen = SharedScreen();
  screen.YesNoAnswer = defaultAnswer;
  ShowInventoryMessage(code, text, prompt);
  return screen.InputResult <= 1 && screen.YesNoAnswer == -1;
}

std::string PressEnterTo(const std::string& what) { return "03]Press " + kEnterGlyph + " to " + what + "...<I000001>"; }

void LeaveToMenu(int key) {
  ShowMarkup("[C]<>");
  SharedScreen().InputResult = key == kKeyShiftF10 ? static_cast<int16_t>(kKeyShiftF10) : static_cast<int16_t>(0);
  ShowInventoryMenu();
}

std::string FileFailureText(int16_t slot, int16_t status) {
  const std::string& description = Shared().Files.FileDescription[static_cast<size_t>(slot)];
  if (status == kStatusBusy) return description + " in use by another program.";
  return "Error " + std::to_string(status) + " on " + description + ".";
}

bool AskRetryInUse(int16_t slot) {
  return ConfirmMessage("", FileFailureText(slot, kStatusBusy), "03K][H]RETRY - Y/N:<Y001601>", -1);
}

}  // namespace suite::stkkeep2
