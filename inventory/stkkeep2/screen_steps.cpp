// Screen steps of STKKEEP2; see screen_steps.h.
#include "inventory/stkkeep2/screen_steps.h"

#include "inventory/lib/inventory_menu.h"
#include "inventory/lib/inventory_utilities.h"
#include "inventory/lib/record_pick_lists.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::stkkeep2 {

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

bool PickFromPosTable(int16_t slot, const std::string& definition, int16_t codeLength, int16_t nameLength,
                      int16_t lines, std::string& code) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  RecordPickList list;
  list.limitKey = std::string(1, '\xFF');
  list.columnStart = {1, static_cast<int16_t>(1 + codeLength), 0};
  list.columnLength = {codeLength, nameLength, 0};
  list.lines = lines;
  list.firstOperation = 0;
  list.keyNumber = 1;
  list.keyPartStart = 1;
  list.keyPartLength = codeLength;
  s.FileSlot = slot;
  screen.MenuLines[0] = definition;
  int16_t result = 0;
  SelectItemFromLookup(list, result);
  screen.MenuLines[0].clear();
  if (screen.InputResult > 1 || result < 1) return false;
  code = PadText(ReplaceTrailingChars(s.Files.KeyValue[static_cast<size_t>(slot)], '\0', ' '),
                 static_cast<size_t>(codeLength));
  return true;
}

bool AskRetryInUse(int16_t slot) {
  return ConfirmMessage("", FileFailureText(slot, kStatusBusy), "03K][H]RETRY - Y/N:<Y001601>", -1);
}

}  // namespace suite::stkkeep2
