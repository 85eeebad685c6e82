// Change Item Numbers (menu letter K, with point of sale linked): gives items a new
// item key and carries it through every inventory file (item_renumbering.h), item by
// item as the item file lists them by vendor, or for a key typed by hand. Every
// change is printed on the control report.
//
// The opener holds the options file alone (mode 15) while this function runs. Each
// item moves in one unit of work: all of its records or none.
#include <string>

#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_utilities.h"
#include "inventory/lib/item_fields.h"
#include "inventory/lib/item_renumbering.h"
#include "inventory/stkkeep2/control_report.h"
#include "inventory/stkkeep2/item_number_report.h"
#include "inventory/stkkeep2/screen_steps.h"
#include "inventory/stkkeep2/stkkeep2.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

using namespace stkkeep2;

// The six fields: existing type, department, item number; new type, department, number.
struct KeyForm {
  // Both types start as "P" and the other parts as blanks of full field length. The types must not
  // become empty, because OldKey and NewKey take their first character.
  std::string oldType = "P", oldDepartment = std::string(kDepartmentLength, ' '),
              oldNumber = std::string(kItemNumberLength, ' ');
  std::string newType = "P", newDepartment = std::string(kDepartmentLength, ' '),
              newNumber = std::string(kItemNumberLength, ' ');
  std::string OldKey() const { return ItemKey(oldType[0], oldDepartment, oldNumber); }
  std::string NewKey() const { return ItemKey(newType[0], newDepartment, newNumber); }
};

// Indexes 0 to 2 are the existing item and 3 to 5 the new one. FieldValue, kFieldLength and the
// cases of EditKeyField use the same numbering, so a change of order has to be made in all of
// them.
constexpr const char* kFieldMarkup[6] = {"[H]<C072201011>", "[H]<A{!2}082203702>", "[H]<A{!2}092215703>",
                                         "[H]<C076101011>", "[H]<A{!2}086103702>", "[H]<C{!}096115703>"};
constexpr int kFieldLength[6] = {1, kDepartmentLength, kItemNumberLength, 1, kDepartmentLength, kItemNumberLength};

// Returns a reference into the form, so what is typed through it changes the form at once. `k`
// must be 0 to 5.
std::string& FieldValue(KeyForm& f, int k) {
  std::string* values[6] = {&f.oldType, &f.oldDepartment, &f.oldNumber, &f.newType, &f.newDepartment, &f.newNumber};
  return *values[k];
}

// Cuts the last four characters of the entry markup: "[H]<C072201011>" becomes "[H]<C072201!".
// Each entry in kFieldMarkup must therefore end in a three-digit number and ">".
void ShowField(KeyForm& f, int k) {
  std::string markup = kFieldMarkup[k];
  markup = markup.substr(0, markup.size() - 4) + "!";  // the number and ">" become "!"
  std::string value = FieldValue(f, k);
  InputField(markup, {value});
}

// Draws the whole form afresh, so it is called whenever the form is filled with another item or
// reset.
void ShowFrame(KeyForm& f) {
  ShowMarkup("[C][M0505H]EXISTING ITEM ID[M0544]NEW ITEM ID"
             "[M0705L]Item Type (P/S):[M0805]Department.....:[M0905]Item Number....:"
             "[M0744]Item Type (P/S):[M0844]Department.....:[M0944]Item Number....:<>");
  for (int k = 0; k < 6; ++k) ShowField(f, k);
}

void TellAndReenter(const std::string& text, const std::string& what) {
  ShowInventoryMessage("", text, PressEnterTo("re-enter the " + what));
}

// ItemExists: with `mustExist` a missing item is refused, else an item on file.
bool ItemExists(const std::string& key, bool mustExist) {
  // The result tells whether the item was found, not whether the entry is acceptable: EditKeyField
  // refuses an existing key on false and a new key on true.
  const bool found = SeekExactKey(kItemFileSlot, 1, key);
  if (mustExist && !found) TellAndReenter("This item does not exist in the Items Master file.", "item number");
  if (!mustExist && found) TellAndReenter("This item already exists in the Items Master file.", "item number");
  return found;
}

enum class FieldOutcome { Next, Back, Again, List, Done };

// The order of the tests decides for a key that belongs to more than one group. A key in none of
// them gives Again, which keeps the user on the same field.
FieldOutcome Outcome(int key) {
  if (IsDoneKey(key)) return FieldOutcome::Done;
  if (IsBackKey(key)) return FieldOutcome::Back;
  if (key == kKeyF2) return FieldOutcome::List;
  if (IsForwardKey(key)) return FieldOutcome::Next;
  return FieldOutcome::Again;
}

// The departments (or the items of a department) of the type, for a blank field or F2.
bool PickDepartment(char type, std::string& department, const char* listDefinition) {
  auto& screen = SharedScreen();
  InventoryShared().CurrentItemType = type;
  // The list definition is handed over through the shared screen state and cleared after the
  // lookup, so that it does not linger for a later one. The lookup works on a copy, and the
  // caller's department changes only on result 1.
  screen.MenuLines[0] = listDefinition;
  int16_t result = 0;
  std::string chosen = department;
  LookupDepartment(chosen, result);
  screen.MenuLines[0].clear();
  if (result != 1) return false;
  department = chosen;
  return true;
}

// The lookup takes its type and department from shared state, so both are set from the existing
// item's fields first. Those fields must be filled before this is called.
bool PickItem(KeyForm& f) {
  auto& in = InventoryShared();
  in.CurrentItemType = f.oldType[0];
  in.CurrentDepartment = f.oldDepartment;
  SharedScreen().MenuLines[0] = "02Y000210922206701@@< Select Inventory Item >";
  int16_t result = 0;
  std::string chosen = f.oldNumber;
  LookupItemNumber(chosen, result);
  SharedScreen().MenuLines[0].clear();
  if (result != 1) return false;
  f.oldNumber = chosen;
  return true;
}

// One field with its checks; `automatic` tells the new key's fields of the walk.
FieldOutcome EditKeyField(KeyForm& f, int k, bool automatic) {
  std::string& value = FieldValue(f, k);
  const int key = FormTextField(kFieldMarkup[k], value, kFieldLength[k], k == 0 || k == 3 ? "PS" : "");
  FieldOutcome outcome = Outcome(key);
  // Next and List go on to the checks below. The other outcomes return here, though the typed text
  // is already in the form.
  if (outcome == FieldOutcome::Back || outcome == FieldOutcome::Done || outcome == FieldOutcome::Again) return outcome;
  const bool blank = IsBlankText(value);
  switch (k) {
    case 0:
    case 3:
      // F2 has no list on a type field: with a valid type it moves on just as Enter does.
      if (value != "P" && value != "S") {
        SoundBell();
        return FieldOutcome::Again;
      }
      break;
    case 1:
      // A blank field or F2 opens the list, and a department picked there is not looked up again.
      // A typed one must be found under key 3 of the item file, together with the item type.
      if (outcome == FieldOutcome::List || blank) {
        if (!PickDepartment(f.oldType[0], value, "01Y000210822134403@@< Select Department >")) return FieldOutcome::Again;
      } else if (!SeekExactKey(kItemFileSlot, 3, DepartmentIndexKey(f.oldType[0], value))) {
        TellAndReenter("This department does not exist in the Items Master file.", "department code");
        return FieldOutcome::Again;
      }
      break;
    case 2:
      // A typed number is checked as part of the full existing key, so the type and department
      // entered before it count too.
      if (outcome == FieldOutcome::List || blank) {
        if (!PickItem(f)) return FieldOutcome::Again;
      } else if (!ItemExists(f.OldKey(), true)) {
        return FieldOutcome::Again;
      }
      break;
    case 4:
      // In the automatic walk a blank department is refused unless F2 asks for the list; in manual
      // mode a blank opens the list itself. A typed new department is not looked up, so a
      // department without items can be entered here.
      if (automatic && blank && outcome != FieldOutcome::List) {
        TellAndReenter("You must enter a department code.", "department code");
        return FieldOutcome::Again;
      }
      if (outcome == FieldOutcome::List || blank) {
        if (!PickDepartment(f.newType[0], value, "01Y000210861138003@@< Select Department >")) return FieldOutcome::Again;
      }
      break;
    case 5:
      if (blank) {
        TellAndReenter("You must enter an item number.", "item number");
        return FieldOutcome::Again;
      }
      // Trailing blanks do not count: 12 characters pass without a question, 13 ask for
      // confirmation, and a refusal stays on the field.
      if (TrimTrailingBlanks(value).size() > 12 &&
          !AskMessageBoxYesNo("152", "", "03]Are you sure that you want this use this number? (Y/N): <Y000001>", false))
        return FieldOutcome::Again;
      // An unchanged key skips the lookup, which would find the item itself and refuse it.
      // Renumber then ends without a change for such a key.
      if (f.NewKey() != f.OldKey() && ItemExists(f.NewKey(), false)) return FieldOutcome::Again;
      break;
    default:
      break;
  }
  // Shows the value again, since a list may have replaced what was typed.
  ShowField(f, k);
  return FieldOutcome::Next;
}

// State kept for one stay in the function: the report shared by both modes, the last mode chosen,
// and the key that left the menu, which is passed on to LeaveToMenu.
struct Visit {
  ControlReport report{kItemNumberReportTitle, 80, 5};
  int lastMode = 0;
  int leaveKey = 0;
};

// Renumbers the item of the form and prints it; false when the change was not made.
bool Renumber(const KeyForm& f, Visit& visit) {
  ShowMarkup("[M1203H]Please wait...processing change<>");
  RenumberOutcome out;
  // Only a busy file is retried, and only as long as the user agrees. Any other status, good or
  // bad, ends the loop at once.
  for (;;) {
    out = RenumberItem(f.OldKey(), f.NewKey());
    if (out.status != kStatusBusy || !AskRetryInUse(out.failedSlot)) break;
  }
  ShowMarkup("[M1203K]<>");
  if (out.status != kStatusOk) {
    // A busy status gets no message here, because the user has just declined the retry.
    if (out.status != kStatusBusy)
      ShowInventoryMessage("", "Item " + TrimTrailingBlanks(f.OldKey()) + " was not renumbered: " +
                                   FileFailureText(out.failedSlot, out.status) + " Nothing of it was changed.");
    return false;
  }
  if (!out.renumbered) return false;  // the same key, or the item left the file meanwhile
  // Printed only after the renumbering succeeded, so the report lists no change that failed.
  visit.report.Print({ItemNumberReportLine(f.OldKey(), f.NewKey())});
  return true;
}

// "Accept? (Y/N)": 1 yes, 0 no or Escape, 2 F10 (automatic mode: go on without change).
int AskAcceptChange() {
  const int answer = AskQuestion("{  0}[M1203L]Accept? (Y/N): <Y000001>", -1);
  const int key = SharedScreen().LastKey;
  ShowMarkup("[M1203K]<>");
  if (key == kKeyF10) return 2;
  return answer == 1 ? 1 : 0;
}

// Walks the six fields by index: Next moves forward, Back moves one back, and the question comes
// after the last field. A successful change resets the form for another item; after a failure the
// entries stay and the user is back on the last field.
void ManualMode(Visit& visit) {
  KeyForm f;
  ShowFrame(f);
  int k = 0;
  for (;;) {
    const FieldOutcome outcome = EditKeyField(f, k, false);
    if (outcome == FieldOutcome::Done) return;
    if (outcome == FieldOutcome::Back) {
      if (k == 0) return;  // Escape on the first field leaves the mode
      --k;
      continue;
    }
    if (outcome != FieldOutcome::Next) continue;
    if (k < 5) {
      ++k;
      continue;
    }
    if (AskAcceptChange() != 1) continue;  // back to the last field
    if (Renumber(f, visit)) {
      f = KeyForm{};
      ShowFrame(f);
      k = 0;
    }
  }
}

// The window is saved before the question and restored after it, so the item's form is intact when
// the user decides to stay.
bool AskQuit() {
  const char* const window = "010310102070<>";
  SaveScreen(window);
  const int answer = AskQuestion("[W01M0102KBH]Are you sure that you want to quit? (Y/N): <Y000001>", 0);
  RestoreScreen(window);
  return answer == 1;
}

void AutomaticMode(Visit& visit) {
  auto& s = Shared();
  std::string key2;
  int32_t position = 0;
  bool first = true;
  bool any = false;
  for (;;) {
    // The walk's place is put back into shared state before each step, because the field checks in
    // between seek in the same file slot by other keys. Without the saved key and position, the
    // next step would start from wherever the last check ended.
    s.FileSlot = kItemFileSlot;
    s.Files.KeyNumber[kItemFileSlot] = 2;
    s.Files.KeyValue[kItemFileSlot] = key2;
    s.Files.RecordPosition[kItemFileSlot] = position;
    s.RecordOperation = first ? kSeekFirst : kSeekNext;
    SeekKey();
    first = false;
    // The end of the key and a failed seek both end the walk here.
    if (!EntryFound(s.FileStatus)) break;
    key2 = s.Files.KeyValue[kItemFileSlot];
    position = s.Files.RecordPosition[kItemFileSlot];
    ReadRecord();
    if (s.FileStatus != kStatusOk) break;
    const std::string itemKey = s.Files.RecordBuffer[kItemFileSlot].substr(0, kItemKeyLength);
    // Blank and deleted records are passed over before `any` is set, so a file holding nothing
    // else still brings the "No items" message.
    if (IsBlankText(itemKey) || itemKey[0] == kDeletedRecordMark) continue;
    any = true;
    KeyForm f;
    // The new key starts as a copy of the existing one, so only the parts that differ need typing.
    // Entry therefore begins at field 3, the new type.
    f.oldType = f.newType = itemKey.substr(0, 1);
    f.oldDepartment = f.newDepartment = itemKey.substr(1, kDepartmentLength);
    f.oldNumber = f.newNumber = itemKey.substr(1 + kDepartmentLength);
    ShowFrame(f);
    int k = 3;
    for (;;) {
      const FieldOutcome outcome = EditKeyField(f, k, true);
      if (outcome == FieldOutcome::Back && k == 3) {
        if (AskQuit()) return;
        continue;
      }
      if (outcome == FieldOutcome::Back) {
        --k;
        continue;
      }
      // Done goes straight to the question from whichever field it is pressed on, while Next gets
      // there from field 5.
      if (outcome != FieldOutcome::Next && outcome != FieldOutcome::Done) continue;
      if (outcome == FieldOutcome::Next && k < 5) {
        ++k;
        continue;
      }
      const int answer = AskAcceptChange();
      if (answer == 2) break;  // on to the next item, unchanged
      if (answer == 0) continue;
      // The result is not used: whether or not the change was made, the walk goes on to the next
      // item.
      Renumber(f, visit);
      break;
    }
  }
  if (!any) ShowInventoryMessage("", "No items were found in the Inventory Items Master file.");
}

void ShowPleaseNote() {
  const char* const window = "031012052275< PLEASE NOTE >";
  SaveScreen(window);
  ShowMarkup("[W03M0102H]This program will change item numbers only for Inventory.  It will[R]"
             " NOT change item numbers that have been sold in Point of Sale or [R]"
             " that are on outstanding Purchase Orders and Invoices.  Therefore,[R]"
             " before you change an item number, make certain that you have [R]"
             " imported all transactions from Point of Sale and that the item is[R]"
             " not referenced on a P/O or Invoice.<>");
  // The text entered is discarded; the field serves only to hold the note on screen.
  std::string any;
  FormTextField("[W03M0903]Press " + kEnterGlyph + " to continue...<I000001>", any, 1);
  RestoreScreen(window);
}

}  // namespace

void ChangeItemNumbers() {
  Visit visit;
  visit.report.columnHeads = ItemNumberReportHeads;
  if (!visit.report.Choose()) return LeaveToMenu();
  // The report has already been chosen at this point, so it is closed, without end lines, before
  // leaving.
  if (InventoryShared().Options.allowChanges == 'N') {
    ShowInventoryMessage("108");
    visit.report.Close({});
    return LeaveToMenu();
  }
  ShowPleaseNote();
  for (;;) {
    ShowMarkup("[C]<>");
    SetMenuKeyBar();
    const int choice = ChooseFromPopupMenu("{  0*0}03Y" + TwoDigits(visit.lastMode) + "032031809610102AM<< Program Options >",
                                  {" A - Automatically Display Item Numbers <701>",
                                   " M - Manually Enter Item Numbers        <701>"});
    if (choice == 1 || choice == 2) {
      visit.lastMode = choice;
      SetDoneKeyBar();
      if (choice == 1)
        AutomaticMode(visit);
      else
        ManualMode(visit);
      continue;
    }
    // Only a Done key ends the visit; any other key draws the menu again.
    if (IsDoneKey(choice)) {
      visit.leaveKey = choice;
      break;
    }
  }
  visit.report.Close({"", "", std::string(9, ' ') + "*** End of Change Item Numbers Control Report ***"});
  LeaveToMenu(visit.leaveKey);
}

}  // namespace suite
