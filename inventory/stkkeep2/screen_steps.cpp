// Screen steps of STKKEEP2; see screen_steps.h.
#include "inventory/stkkeep2/screen_steps.h"

#include "inventory/lib/inventory_menu.h"
#include "inventory/lib/inventory_utilities.h"
#include "inventory/lib/record_pick_lists.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::stkkeep2 {

// Thin layers over the shared screen and file state give the callers one simple way to read keys,
// ask questions, pick codes and word file errors. Field entry reports a result and a key; both are
// folded into a single key here, with Escape standing for an abandoned field, so callers test one
// value. The pick list and the return to the menu pass their data through shared objects, which
// must be set before the call that uses them.
bool IsForwardKey(int key) { return key == kKeyEnter || key == kKeyTab || key == kKeyDown; }
bool IsDoneKey(int key) { return key == kKeyF10 || key == kKeyShiftF10; }

namespace {

// The key that ended a field; Escape when it was abandoned.
int EndKey(const FieldEntryExit& exit) { return exit.result >= 2 ? kKeyEscape : exit.key; }

}  // namespace

int FormTextField(const std::string& markup, std::string& value, int length, const std::string& allowed) {
  const FieldEntryExit exit = suite::EditTextField(markup, value, length, allowed);
  // An abandoned field skips the padding; a completed one is filled with blanks to its stored
  // length.
  if (exit.result < 2) value = PadText(value, static_cast<size_t>(length));
  return EndKey(exit);
}

int FormNumberField(const std::string& markup, double& value) { return EndKey(suite::EditNumberField(markup, value)); }

int FormDateField(const std::string& markup, int16_t& day) { return EndKey(suite::EditIntegerField(markup, day)); }

// A default of -1 means yes and any other value no. The result uses other codes: 1 for yes, 0 for
// no, and -1 when the question was abandoned.
int AskQuestion(const std::string& markup, int16_t defaultAnswer) {
  bool yes = defaultAnswer == -1;
  if (AskYesNoField(markup, yes).result > 1) return -1;
  return yes ? 1 : 0;
}

std::string PressEnterTo(const std::string& what) { return "03]Press " + kEnterGlyph + " to " + what + "...<I000001>"; }

void LeaveToMenu(int key) {
  ShowMarkup("[C]<>");
  // Set before the menu is shown. Shift-F10 is passed on as its key code, and every other key
  // becomes 0.
  SharedScreen().InputResult = key == kKeyShiftF10 ? static_cast<int16_t>(kKeyShiftF10) : static_cast<int16_t>(0);
  ShowInventoryMenu();
}

// The slot indexes the description table directly, so it must be a valid slot number. A busy file
// gets its own wording in place of a status number.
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
  // The name follows the code directly in the record, counting from 1: with a code of 3 characters
  // it starts at 4.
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
  // Cleared before the result is tested, so the definition doesn't stay behind in the shared menu
  // lines when the user cancels.
  screen.MenuLines[0].clear();
  if (screen.InputResult > 1 || result < 1) return false;
  // The choice comes back as the slot's current key. Trailing NUL characters become blanks before
  // padding, so the code compares equal to blank-filled ones. On a cancel `code` keeps its old
  // value.
  code = PadText(ReplaceTrailingChars(s.Files.KeyValue[static_cast<size_t>(slot)], '\0', ' '),
                 static_cast<size_t>(codeLength));
  return true;
}

// Only asks and returns the answer; repeating the file operation is left to the caller.
bool AskRetryInUse(int16_t slot) {
  return AskMessageBoxYesNo("", FileFailureText(slot, kStatusBusy), "03K][H]RETRY - Y/N:<Y001601>", true);
}

}  // namespace suite::stkkeep2
