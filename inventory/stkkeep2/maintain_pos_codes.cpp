// Department / Class Maintenance (menu letter G, with point of sale linked): the
// department and class tables of the point of sale, a four-character code and a
// 23-character name each (pos_codes.h). A code not on file may be added; the entry on
// the screen is locked (lock 1) from the moment it is found or reserved until it is
// saved, deleted or left.
#include <string>

#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_utilities.h"
#include "inventory/lib/pos_codes.h"
#include "inventory/lib/record_pick_lists.h"
#include "inventory/stkkeep2/screen_steps.h"
#include "inventory/stkkeep2/stkkeep2.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

using namespace stkkeep2;

constexpr int16_t kCodeLock = 1;

// What differs between departments and classes, so that one set of functions serves both. The word
// is in lower case because it is put into the middle of sentences; the title is the plural for the
// window heading.
struct Table {
  PosCodeKind kind;
  int16_t slot;
  std::string word, title;
};

// Turns "department" into "Department" for the heading of the list. Just the letters a to z are
// changed; an empty word comes back empty.
std::string Capitalised(const std::string& word) {
  std::string out = word;
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

bool PickCode(const Table& t, std::string& code) {
  return PickFromPosTable(t.slot, "{    }02Y000210544@@7801@@< Select " + Capitalised(t.word) + " >", 4, 23, 12, code);
}

// A no and leaving the question both count as no, since just the answer 1 adds. The window is
// restored first, so the code typed is visible again.
bool AskAddCode(const Table& t) {
  const char* const window = "050318162164<>";
  SaveScreen(window);
  ShowMarkup("[W05BM0102H]This Point of Sale " + t.word + " does not exist.<>");
  const int answer = AskQuestion("[W05M0206]Do you want to add this " + t.word + "? <Y000001>", -1);
  RestoreScreen(window);
  return answer == 1;
}

// The name comes by value, so the field shows a copy. The entry asked for afterwards is thrown
// away; it just holds the screen until a key is pressed.
void ShowReadOnly(std::string name) {
  InputField("[W04H]<C041923!", {name});
  const char* const window = "05!0118272054<>";
  SaveScreen(window);
  std::string any;
  FormTextField("[W05M0101]Press " + kEnterGlyph + " to continue... <I000001>", any, 1);
  RestoreScreen(window);
}

bool AskDelete(const Table& t) {
  const char* const window = "050318112070<>";
  SaveScreen(window);
  const int answer = AskQuestion("[W05M0102H]Are you sure that you want to delete this " + t.word + "? <Y000001>", -1);
  RestoreScreen(window);
  return answer == 1;
}

// Silent when the write went well, so callers can pass the result of any write straight to it.
void TellWrite(int16_t status) {
  if (status != kStatusOk) ShowInventoryMessage("", "The entry could not be written (error " + std::to_string(status) + ").");
}

// The name of the entry at `position`, edited and saved; `added` for a code just reserved.
void EditName(const Table& t, const std::string& code, int32_t position, const std::string& stored, bool added) {
  const std::string field = "[W04H]<C{ 8}041923" + std::string(t.kind == PosCodeKind::Department ? "705>" : "706>");
  const std::string reenter = "03K]Press " + kEnterGlyph + " to re-enter the " + t.word + " name...<I000001>";
  SetDeleteKeyBar();
  // The edited name and the stored one are kept apart: removing and renaming need the name as it
  // is on file, not as typed.
  std::string name = stored;
  for (;;) {
    const int key = FormTextField(field, name, 23);
    if (IsBackKey(key)) {
      if (added) TellWrite(RemovePosCode(t.slot, position, code, stored));  // a code just added leaves no entry
      return;
    }
    if (key == kKeyF8) {
      if (AskDelete(t)) {
        // Deletes with the stored name, whatever has been typed over it; a no to the question goes
        // back to the field with the typing kept.
        TellWrite(RemovePosCode(t.slot, position, code, stored));
        return;
      }
      continue;
    }
    if (!IsForwardKey(key)) continue;
    if (IsBlankText(name)) {
      ShowInventoryMessage("", "You must enter a " + t.word + " name.", reenter);
      continue;
    }
    // Both are padded to 23 before comparing, so that trailing blanks do not count as a change:
    // "SHOES" with 18 blanks equals "SHOES". A code just added skips this test, as it still needs
    // its first name.
    if (!added && PadText(name, 23) == PadText(stored, 23)) return;  // unchanged: nothing written
    // The entry's own position goes along, so that it can be told from other entries with the same
    // name.
    if (PosNameTaken(t.slot, name, position)) {
      ShowInventoryMessage("", "This " + t.word + " name has already been used.", reenter);
      continue;
    }
    if (InventoryShared().Options.allowChanges == 'N') {
      ShowInventoryMessage("108");
      return;
    }
    // A reserved code is given its first name; for an existing entry the former name is passed
    // too.
    TellWrite(added ? NamePosCode(t.slot, position, code, name) : RenamePosCode(t.slot, position, code, stored, name));
    return;
  }
}

void MaintainPosCodes(const Table& t) {
  auto& s = Shared();
  const std::string window = "040109181563< Maintain " + t.title + " >";
  SaveScreen(window);
  const std::string labels = t.kind == PosCodeKind::Department ? "[W04M0202]Department Code:[RR] Department Name:<>"
                                                               : "[W04M0202]Class Code.....:[RR] Class Name.....:<>";
  const std::string codeField = "[W04H]<C{2}021904" + std::string(t.kind == PosCodeKind::Department ? "121>" : "122>");
  for (;;) {
    // At the top of each pass, so that every continue below, and the return from EditName,
    // releases the lock without doing it itself.
    UnlockRecord(kCodeLock);
    SetDoneKeyBar();
    ShowMarkup(labels);
    ShowMarkup("[W04M0219K][M0419K]<>");
    std::string code(4, ' ');
    const int key = FormTextField(codeField, code, 4);
    if (IsBackKey(key) || IsDoneKey(key)) break;
    // F2 and an empty code both open the list. A code chosen there is shown in the field, as the
    // user has not typed it.
    if (key == kKeyF2 || (IsForwardKey(key) && IsBlankText(code))) {
      if (!PickCode(t, code)) continue;
      InputField("[W04H]<C021904!", {code});
    } else if (!IsForwardKey(key)) {
      continue;
    }
    int32_t position = 0;
    std::string name;
    if (!FindPosCode(t.slot, code, position, name)) {
      if (!AskAddCode(t)) continue;
      const int16_t status = ReservePosCode(t.slot, code, position);
      // Another workstation can add the same code between the search above and this reservation;
      // the file's duplicate status is what reveals it.
      if (status == kStatusDuplicateKey) {
        ShowInventoryMessage("", "This " + t.word + " was just added by another user.");
        continue;
      }
      if (status != kStatusOk) {
        TellWrite(status);
        continue;
      }
      // The reserved entry has no name yet, so 23 blanks are passed as the stored name.
      EditName(t, code, position, std::string(23, ' '), true);
      continue;
    }
    int16_t granted = 0;
    // LockRecord works on the slot set here.
    s.FileSlot = t.slot;
    LockRecord(kCodeLock, granted);
    if (granted != -1) {
      ShowInventoryMessage("", "This " + t.word + " is in use by another program.  Try again later.");
      continue;
    }
    // Read again after locking, because the entry may have been renamed or deleted between the
    // search and the lock; the name from the search is replaced below.
    ReadRecord();
    const std::string& record = s.Files.RecordBuffer[static_cast<size_t>(t.slot)];
    if (s.FileStatus != kStatusOk || record.empty() || record[0] == kDeletedRecordMark) {
      ShowInventoryMessage("", "This record has just been deleted by another user.");
      continue;
    }
    // The record holds the code in positions 0 to 3 and the name in 4 to 26, which is 4 + 23 - 1.
    name = PosNameShown(record.substr(4, 23));
    if (InventoryShared().Options.allowChanges == 'N' || IsFixedPosCode(t.kind, code)) {
      ShowReadOnly(name);
      continue;
    }
    EditName(t, code, position, name, false);
  }
  UnlockRecord(kCodeLock);
  RestoreScreen(window);
}

}  // namespace

void MaintainPosDepartmentsAndClasses() {
  const auto& in = InventoryShared();
  // Slot 0 stands for a file that is not open, and both tables are needed before the menu is
  // offered.
  if (in.PosDepartmentSlot == 0 || in.PosClassSlot == 0) {
    ShowInventoryMessage("", "The point-of-sale department and class files are not open.");
    return LeaveToMenu();
  }
  for (;;) {
    ShowMarkup("[C]<>");
    SetMenuKeyBar();
    const int choice = ChooseFromPopupMenu("{  0*0}03Y00032051711630102DC<< Select A Function >",
                                  {" D - Maintain Point of Sale Departments <704>",
                                   " C - Maintain Point of Sale Classes     <704>"});
    if (choice == 1) {
      MaintainPosCodes({PosCodeKind::Department, in.PosDepartmentSlot, "department", "Departments"});
    } else if (choice == 2) {
      MaintainPosCodes({PosCodeKind::Class, in.PosClassSlot, "class", "Classes"});
    } else if (IsDoneKey(choice)) {
      return LeaveToMenu(choice);
    }
  }
}

}  // namespace suite
