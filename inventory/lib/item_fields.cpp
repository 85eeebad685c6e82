// The department and item-number fields; see item_fields.h.
#include "inventory/lib/item_fields.h"

#include <functional>

#include "common/lookup/lookup_list.h"
#include "inventory/lib/inventory_records.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_utilities.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Asks for an item by type, department and item number, leaving each answer in the shared
// inventory state from which the next field builds its keys. The department and number fields loop
// over one common pass that edits the line and sorts the ending key into back, done, chosen, typed
// or again. A typed value may then be sought in the item file, while one chosen from a pick list
// is taken as on file. AddNewKeyFlag carries a newly agreed department into the number field, so
// the department has to be asked first.
const std::string kHighestKey(1, '\xFF');

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

enum class FieldEnd { Accepted, Back, Done, List, Other };

// Edits the field line at MarkupStart over EditText (`length` characters).
FieldEnd EditFieldLine(int length) {
  auto& screen = SharedScreen();
  screen.EditTextLength = static_cast<int16_t>(length);
  screen.EditTextAllowed.clear();
  InputText();
  const int key = screen.LastKey;
  // Tested before the other keys, so an InputResult of 2 or more means back whatever LastKey
  // holds, F10 included.
  if (key == kKeyEscape || key == kKeyUp || key == kKeyShiftTab || screen.InputResult >= 2) return FieldEnd::Back;
  if (key == kKeyF10 || key == kKeyShiftF10) return FieldEnd::Done;
  if (key == kKeyF2) return FieldEnd::List;
  if (key == kKeyEnter || key == kKeyTab || key == kKeyDown) return FieldEnd::Accepted;
  return FieldEnd::Other;
}

// Shows the value in the field without editing it.
void ShowInField(const std::string& fieldLine, const std::string& value) {
  auto& screen = SharedScreen();
  // The "!" form makes InputText show the value without editing it. The editable line goes back
  // afterwards, or a later pass over this line could no longer take input.
  screen.MarkupLines[static_cast<size_t>(screen.MarkupStart)] = DisplayOnly(fieldLine);
  screen.EditText = value;
  InputText();
  screen.MarkupLines[static_cast<size_t>(screen.MarkupStart)] = fieldLine;
}

// "Would you like to add it?" under the not-on-file line, default No.
bool AskToAdd(const std::string& notOnFileLine) {
  auto& screen = SharedScreen();
  const char* const window = "010308101170<>";
  // The question goes through the same shared markup state as the field, and RestoreScreen is
  // given only the window. Position and line are therefore kept here and put back, so that after a
  // No the caller's loop edits its own field again.
  const int16_t keptStart = screen.MarkupStart;
  const std::string keptLine = screen.MarkupText();
  SaveScreen(window);
  ShowMarkup(notOnFileLine);
  const bool yes = AskInventoryQuestion("[W01M0212H]Would you like to add it? (Y/N):<Y004501>", 0);
  RestoreScreen(window);
  screen.MarkupStart = keptStart;
  screen.MarkupText() = keptLine;
  return yes;
}

// The top row of a pick list: the caller's menu definition (positions 9-10), else 5.
int16_t ListRow() {
  const std::string& definition = SharedScreen().MenuLines[0];
  // Skips a leading "{...}" group. When the "}" is missing, find gives npos and adding 1 wraps to
  // 0, so the definition is read from its start.
  const size_t base = !definition.empty() && definition[0] == '{' ? definition.find('}') + 1 : 0;
  if (definition.size() >= base + 10) {
    // For "01Y000210339..." the two characters at offset 8 are "03", which gives row 3. Text that
    // is not a number becomes 0 and falls through to row 5.
    const int row = std::atoi(definition.substr(base + 8, 2).c_str());
    if (row >= 1 && row <= 12) return static_cast<int16_t>(row);
  }
  return 5;
}

}  // namespace

std::string DisplayOnly(const std::string& fieldLine) {
  std::string line = fieldLine;
  // Searching from the right changes just the closing mark, so a ">" earlier in the label stays. A
  // line without one is returned as it was.
  const size_t close = line.rfind('>');
  if (close != std::string::npos) line[close] = '!';
  return line;
}

void LookupDepartment(std::string& department, int16_t& result, int16_t itemSlot) {
  auto& in = InventoryShared();
  LookupDefinition d;
  d.ColumnStart = {2, 0, 0, 0, 0, 0};
  d.ColumnWidth = {3, 0, 0, 0, 0, 0};
  d.KeyStart = 2;
  d.KeyLength = kDepartmentLength;
  d.KeyNumber = 3;
  d.Row = ListRow();
  d.Column = 30;
  d.Lines = 12;
  d.FileSlot = itemSlot;
  const std::string type(1, in.CurrentItemType);
  int16_t status = 0;
  // The bounds hold the list to one item type: for type P and department "AB " it starts at "PAB"
  // and stays between "P" and "P" followed by the highest byte. KeyStart 2 skips the type letter.
  ShowLookupList(d, type + TrimTrailingBlanks(department), type, type + kHighestKey, "SELECT DEPARTMENT", status);
  if (SharedScreen().InputResult > 1) {
    department = std::string(kDepartmentLength, ' ');
    result = -1;
    return;
  }
  department = PadText(Shared().Files.KeyValue[static_cast<size_t>(itemSlot)], kDepartmentLength);
  result = 1;
}

void LookupItemNumber(std::string& itemNumber, int16_t& result, int16_t itemSlot) {
  auto& in = InventoryShared();
  LookupDefinition d;
  d.ColumnStart = {5, 29, 0, 0, 0, 0};
  d.ColumnWidth = {kItemNumberLength, 20, 0, 0, 0, 0};
  d.KeyStart = 5;
  d.KeyLength = kItemNumberLength;
  d.KeyNumber = 1;
  d.Row = ListRow();
  d.Column = 20;
  d.Lines = 12;
  d.FileSlot = itemSlot;
  // Type and department together are also the leading part of key 1, so the list stays inside the
  // department and the number begins at position 5.
  const std::string prefix = DepartmentIndexKey(in.CurrentItemType, in.CurrentDepartment);
  int16_t status = 0;
  ShowLookupList(d, prefix + TrimTrailingBlanks(itemNumber), prefix, prefix + kHighestKey, "SELECT ITEM NUMBER", status);
  // Unlike the department list, leaving this one keeps the caller's item number as it was.
  if (SharedScreen().InputResult > 1) {
    result = -1;
    return;
  }
  itemNumber = PadText(Shared().Files.KeyValue[static_cast<size_t>(itemSlot)], kItemNumberLength);
  result = 1;
}

namespace {

// Chosen and Typed are kept apart because a choice from the list needs no further look-up, while a
// typed value may not be on file.
enum class KeyEntry { Back, Done, Chosen, Typed, Again };

// One pass of a key field: back, done, a value chosen from its list (and shown), a
// value typed and accepted, or asked again.
KeyEntry EnterKey(const std::string& fieldLine, int length, std::string& value,
                  const std::function<bool(std::string&)>& pick) {
  auto& screen = SharedScreen();
  const FieldEnd end = EditFieldLine(length);
  if (end == FieldEnd::Back) {
    screen.InputResult = 2;
    return KeyEntry::Back;
  }
  if (end == FieldEnd::Done) {
    screen.InputResult = 3;
    return KeyEntry::Done;
  }
  // Padded to the full field width because the keys are built from fixed-width parts.
  value = PadText(screen.EditText, static_cast<size_t>(length));
  // Enter on a blank field opens the list just as F2 does. With F2, whatever was typed so far
  // becomes the list's starting point.
  if (end == FieldEnd::List || (end == FieldEnd::Accepted && IsBlank(value))) {
    const bool chosen = pick(value);
    // The list shares the markup lines with the field, so the field's line is put back whether or
    // not something was chosen, before it is shown or edited again.
    screen.MarkupLines[static_cast<size_t>(screen.MarkupStart)] = fieldLine;
    if (!chosen) {
      screen.EditText.clear();
      return KeyEntry::Again;
    }
    ShowInField(fieldLine, value);
    screen.EditText = value;
    screen.InputResult = 0;
    return KeyEntry::Chosen;
  }
  return end == FieldEnd::Accepted ? KeyEntry::Typed : KeyEntry::Again;
}

}  // namespace

void EnterInventoryDepartment(int addMode, int16_t itemSlot) {
  auto& screen = SharedScreen();
  auto& in = InventoryShared();
  // Cleared on entry, so that -1 on return can come only from a Yes given in this call.
  in.AddNewKeyFlag = 0;
  const std::string fieldLine = screen.MarkupLines[static_cast<size_t>(screen.MarkupStart)];
  auto pick = [itemSlot](std::string& department) {
    int16_t result = 0;
    LookupDepartment(department, result, itemSlot);
    return result == 1;
  };
  for (;;) {
    std::string department;
    const KeyEntry entry = EnterKey(fieldLine, kDepartmentLength, department, pick);
    if (entry == KeyEntry::Back || entry == KeyEntry::Done) return;
    if (entry == KeyEntry::Again) continue;
    // Stored before the check, so a department that is refused or declined also stays in
    // CurrentDepartment until the next entry.
    in.CurrentDepartment = department;
    // A chosen value skips the seek, because it came from key 3 itself.
    if (entry == KeyEntry::Chosen ||
        SeekExactKey(itemSlot, 3, DepartmentIndexKey(in.CurrentItemType, department))) {
      screen.InputResult = 0;
      return;
    }
    if (addMode == kOfferToAdd) {
      if (AskToAdd("[W01M0114HB]This department is not on file.<>")) {
        in.AddNewKeyFlag = -1;
        screen.InputResult = 0;
        return;
      }
      continue;
    }
    ShowInventoryMessage("", "DEPARTMENT '" + TrimTrailingBlanks(department) + "' IS NOT ON FILE.");
  }
}

void EnterInventoryItemNumber(int addMode, int16_t itemSlot) {
  auto& screen = SharedScreen();
  auto& in = InventoryShared();
  // Read once at entry, while the flag still holds the department field's answer.
  const bool newDepartment = in.AddNewKeyFlag == -1;
  const std::string fieldLine = screen.MarkupLines[static_cast<size_t>(screen.MarkupStart)];
  auto pick = [&in, itemSlot](std::string& number) {
    // A department without an index entry has no items to list, so the user is told and the field
    // is asked again.
    if (!SeekExactKey(itemSlot, 3, DepartmentIndexKey(in.CurrentItemType, in.CurrentDepartment))) {
      ShowInventoryMessage("023");
      return false;
    }
    int16_t result = 0;
    LookupItemNumber(number, result, itemSlot);
    return result == 1;
  };
  for (;;) {
    std::string number;
    const KeyEntry entry = EnterKey(fieldLine, kItemNumberLength, number, pick);
    if (entry == KeyEntry::Back || entry == KeyEntry::Done) return;
    if (entry == KeyEntry::Again) continue;
    in.CurrentItemNumber = number;
    if (entry == KeyEntry::Chosen) {
      in.AddNewKeyFlag = 0;
      screen.InputResult = 0;
      return;
    }
    // AddNewKeyFlag is left untouched here: it stays -1 for a new department, which tells the
    // caller that the item is new as well.
    if (newDepartment || addMode == kLeaveToCaller) {
      screen.InputResult = 0;  // a department just agreed to be added has no items yet
      return;
    }
    if (SeekExactKey(itemSlot, 1, ItemKey(in.CurrentItemType, in.CurrentDepartment, number))) {
      in.AddNewKeyFlag = 0;
      screen.InputResult = 0;
      return;
    }
    if (addMode == kOfferToAdd) {
      if (AskToAdd("[W01M0108HB]This item is not on file for department " +
                   MarkupLiteral(TrimTrailingBlanks(in.CurrentDepartment)) + "<>")) {
        in.AddNewKeyFlag = -1;
        screen.InputResult = 0;
        return;
      }
      continue;
    }
    ShowInventoryMessage("025");
  }
}

TypeEntry EnterInventoryItemType(const std::string& fieldLine) {
  auto& screen = SharedScreen();
  auto& in = InventoryShared();
  for (;;) {
    screen.MarkupStart = 0;
    screen.MarkupText() = fieldLine;
    screen.MarkupLines[1].clear();
    screen.EditText = std::string(1, in.CurrentItemType);
    screen.EditTextLength = 1;
    screen.EditTextAllowed.clear();
    InputText();
    // Both F10 keys are tested before InputResult, so they are told apart from going back even
    // when InputResult is 2 or more.
    if (screen.LastKey == kKeyF10) return TypeEntry::Done;
    if (screen.LastKey == kKeyShiftF10) return TypeEntry::Home;
    if (screen.InputResult >= 2 || screen.LastKey == kKeyEscape) return TypeEntry::Back;
    const char typed = screen.EditText.empty() ? ' ' : screen.EditText[0];
    if (typed == kProductItem || typed == kServiceItem) {
      in.CurrentItemType = typed;
      return TypeEntry::Chosen;
    }
    in.CurrentItemType = kProductItem;
  }
}

}  // namespace suite
