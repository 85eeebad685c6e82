// Maintain Inventory Assemblies (menu letter A): the bill of materials of an assembly
// item, the components with the number of each one unit needs, listed a page of ten
// at a time and added, changed or deleted; items not on file yet can be added on the
// spot. Every change is printed on the control report.
//
// Locks: the main item is locked (lock 1) while its list is on the screen; a
// component item (lock 2) while it is added or edited. Each change is one unit of
// work (component_lists.h).
#include <string>
#include <vector>

#include "inventory/lib/add_item.h"
#include "inventory/lib/component_lists.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_utilities.h"
#include "inventory/lib/item_fields.h"
#include "inventory/stkkeep2/assembly_report.h"
#include "inventory/stkkeep2/control_report.h"
#include "inventory/stkkeep2/screen_steps.h"
#include "inventory/stkkeep2/stkkeep2.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

using namespace stkkeep2;

// Runs the screen dialogue that keeps the component list of an assembly. MaintainAssemblies asks
// for an item key, OpenAssembly locks that item and reads its components into the Session, and
// ListComponents shows them and passes F6, F7 and F8 to the add, edit and delete steps. After
// attempting a write, each step reads the list again, because the line numbers typed by the user
// and the file positions come from session.lines. The key being entered lives in the shared
// InventoryShared fields, which EnterItemKey both offers and updates.
constexpr int16_t kAssemblyLock = 1;
constexpr int16_t kComponentLock = 2;
constexpr size_t kPageLines = 10;

// One Session serves the whole run: the report lasts from start to finish, while OpenAssembly sets
// the assembly fields anew for each key.
struct Session {
  ControlReport report{kAssemblyReportTitle, 132, 5};
  std::string assemblyKey;
  InventoryItemRecord assembly;
  // Holds back the main item's line until a first change is printed, so an assembly that was only
  // looked at leaves nothing on the report.
  bool mainPrinted = false;
  std::vector<ComponentLine> lines;
  // Counted from zero; ShowHeading adds one for the screen.
  size_t page = 0;
  int leaveKey = 0;

  // Rounds up, so 11 lines give (11 + 9) / 10 = 2 pages. An empty list still has one page, which
  // keeps Pages() - 1 from wrapping below zero in Reload.
  size_t Pages() const { return lines.empty() ? 1 : (lines.size() + kPageLines - 1) / kPageLines; }
  size_t FirstOnPage() const { return page * kPageLines; }
  // The inner min keeps the unsigned subtraction from wrapping when the page starts past the end.
  // With 23 lines on page 2 the result is min(10, 23 - 20) = 3.
  size_t OnPage() const { return std::min(kPageLines, lines.size() - std::min(lines.size(), FirstOnPage())); }
};

bool AllowChanges() { return InventoryShared().Options.allowChanges != 'N'; }

void PrintChange(Session& session, const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  if (!session.mainPrinted) {
    out.push_back(MainAssemblyLine(session.assemblyKey, session.assembly.description));
    session.mainPrinted = true;
  }
  // The main line and the change go to Print in one call, so the page break cannot fall between
  // them.
  out.insert(out.end(), lines.begin(), lines.end());
  session.report.Print(out);
}

// The item of `key`, locked under `lockNumber` and read; false (and told) when it
// cannot be.
bool LockItem(const std::string& key, int16_t lockNumber, InventoryItemRecord& item) {
  auto& s = Shared();
  if (!SeekExactKey(kItemFileSlot, 1, key)) {
    ShowInventoryMessage("148");
    return false;
  }
  int16_t granted = 0;
  LockRecord(lockNumber, granted);
  // A granted value of -1 means the lock was obtained. No unlock is needed on this path, but each
  // failure after it must give the lock back.
  if (granted != -1) {
    ShowInventoryMessage("", "This item is in use by another program.  Try again later.");
    return false;
  }
  // Read only once the lock is held, so the record unpacked below is not one that another program
  // changed between the seek and the lock.
  ReadRecord();
  if (s.FileStatus != kStatusOk) {
    ShowInventoryMessage("005");
    UnlockRecord(lockNumber);
    return false;
  }
  // A record can still be found by its key after being marked deleted, so its first byte is tested
  // too.
  if (!s.Files.RecordBuffer[kItemFileSlot].empty() && s.Files.RecordBuffer[kItemFileSlot][0] == kDeletedRecordMark) {
    ShowInventoryMessage("", "This record has been deleted by another user.",
                         PressEnterTo("enter another item number"));
    UnlockRecord(lockNumber);
    return false;
  }
  item = InventoryItemLayout().Unpack(s.Files.RecordBuffer[kItemFileSlot]);
  // The lock is still held on success; the caller must release it under the same number.
  return true;
}

std::string DescriptionOf(const std::string& key) {
  if (!ReadRecordByExactKey(kItemFileSlot, 1, key)) {
    ShowInventoryMessage(Shared().FileStatus == kStatusKeyNotFound ? "148" : "005");
    // Blanks stand in for the description, so the list row or report line that asked for it can
    // still be made.
    return std::string(20, ' ');
  }
  return InventoryItemLayout().Unpack(Shared().Files.RecordBuffer[kItemFileSlot]).description;
}

// ---- the key fields ----------------------------------------------------------------------

enum class KeyStep { Type, Department, Item, Done, Left };

// Runs a department or item-number field of the inventory library on `markup`.
int16_t RunItemField(void (*field)(int, int16_t), const std::string& markup, const std::string& listDefinition,
                     const std::string& value) {
  auto& screen = SharedScreen();
  screen.MenuLines[0] = listDefinition;
  screen.MarkupStart = 0;
  screen.MarkupText() = markup;
  screen.MarkupLines[1].clear();
  screen.EditText = value;
  field(kOfferToAdd, kItemFileSlot);
  // The list definition applies to this one field, so it is cleared again before returning.
  screen.MenuLines[0].clear();
  return screen.InputResult;
}

struct KeyFields {
  std::string type, department, item, departmentList, itemList;
};

// Type, department and item number of an item, with a department or item not on file
// offered for adding (and added through the add-item form). The key in `key`.
KeyStep EnterItemKey(const KeyFields& fields, int typeKeysDone, std::string& key) {
  auto& in = InventoryShared();
  auto& screen = SharedScreen();
  // Each pass runs the field named by step, and going back moves step to the field before.
  // Returning Item means the key is complete, Done that a finishing key was pressed, and Left that
  // the user backed out of the first field.
  KeyStep step = KeyStep::Type;
  for (;;) {
    switch (step) {
      case KeyStep::Type: {
        std::string type(1, in.CurrentItemType);
        const int pressed = FormTextField(fields.type, type, 1);
        // typeKeysDone is one more key that ends the entry: F5 when a component is asked for, and
        // 0 for the main item.
        if (IsDoneKey(pressed) || pressed == typeKeysDone) {
          screen.LastKey = static_cast<int16_t>(pressed);
          return KeyStep::Done;
        }
        if (IsBackKey(pressed)) return KeyStep::Left;
        if (!IsForwardKey(pressed)) break;
        in.CurrentItemType = type[0] == kServiceItem ? kServiceItem : kProductItem;  // anything else is P
        step = KeyStep::Department;
        break;
      }
      case KeyStep::Department:
        // A result of 2 or more takes the user back a field; anything lower moves on.
        step = RunItemField(EnterInventoryDepartment, fields.department, fields.departmentList, in.CurrentDepartment) >= 2
                   ? KeyStep::Type
                   : KeyStep::Item;
        break;
      case KeyStep::Item: {
        if (RunItemField(EnterInventoryItemNumber, fields.item, fields.itemList, in.CurrentItemNumber) >= 2) {
          step = KeyStep::Department;
          break;
        }
        key = CurrentItemKey();
        if (in.AddNewKeyFlag == -1) {
          AddInventoryItem(key, in.Options.defaultCostingType);
          if (screen.InputResult >= 2) break;  // abandoned: the number is asked again
          // The shared fields are taken from the key again after the form, so both name the same
          // item.
          in.CurrentItemType = key[0];
          in.CurrentDepartment = key.substr(1, kDepartmentLength);
          in.CurrentItemNumber = key.substr(1 + kDepartmentLength);
        }
        return KeyStep::Item;
      }
      case KeyStep::Done:
      case KeyStep::Left:
        return step;
    }
  }
}

// ---- the list ----------------------------------------------------------------------------

void ShowHeading(const Session& session, const char* mode) {
  ShowMarkup("[M0405ZL]Screen #[M0030L]Component Information[M0067H]" + std::string(mode) + " MODE<>");
  std::string page = std::to_string(session.page + 1);
  InputField("[H]<A041303!", {page});
  ShowMarkup("[M0605L]Item Type     Dept       Item #             Description       # Required"
             "[M0705]" + std::string(78, '\xC4') + "<>");
}

void ClearLines() {
  std::string clear;
  // Clears below the ten list rows (8 to 17) as well, down to the prompts on rows 19 and 20.
  for (int row = 8; row <= 20; ++row) clear += "[M" + TwoDigits(row) + "01K]";
  ShowMarkup(clear + "<>");
}

void ShowPage(Session& session) {
  ClearLines();
  ShowHeading(session, "LIST");
  for (size_t k = 0; k < session.OnPage(); ++k) {
    const ComponentRecord& c = session.lines[session.FirstOnPage() + k].record;
    // Padded to full length so that the fixed cuts at 1 and 4 below stay inside the string.
    const std::string key = PadText(c.componentKey, kItemKeyLength);
    const std::string row = TwoDigits(8 + static_cast<int>(k));
    std::string number = std::to_string(k + 1) + ".";
    std::string type = key.substr(0, 1), department = key.substr(1, 3), item = key.substr(4);
    std::string description = DescriptionOf(key);
    double required = c.required;
    InputField("[L]<A" + row + "0103A" + row + "0901A" + row + "1903A" + row + "2615A" + row + "4520Q" + row + "6708!",
               {number, type, department, item, description, required});
  }
}

bool Reload(Session& session) {
  int16_t status = 0;
  session.lines = ReadAssemblyComponents(session.assemblyKey, status);
  if (status != kStatusOk) {
    ShowInventoryMessage("050");
    return false;
  }
  // A deletion can empty the last page. If 21 lines become 20 while page 2 is shown, Pages() drops
  // to 2 and the page moves back to 1.
  if (session.page >= session.Pages()) session.page = session.Pages() - 1;
  return true;
}

// ---- add, edit, delete ---------------------------------------------------------------------

// The number required, above zero; false when the user went back.
bool AskNumberRequired(double& required) {
  for (;;) {
    // The value passed in is offered first and then overwritten, so after a refused number the
    // user corrects what was typed.
    const int pressed = FormNumberField("[H]<Q!086708044>", required);
    if (IsBackKey(pressed)) return false;
    if (!IsForwardKey(pressed)) continue;
    if (const std::string code = CheckNumberRequired(required); !code.empty()) {
      ShowInventoryMessage(code);
      continue;
    }
    return true;
  }
}

void AddComponents(Session& session) {
  auto& in = InventoryShared();
  if (!AllowChanges()) {
    ShowInventoryMessage("108");
    return;
  }
  const KeyFields fields{"[M0801ZH]<C{ 5 0}080901041>", "[M0819ZH]<A{2}081903042>", "[M0826ZH]<A{2}082615043>",
                         "01Y000210719124103@@< Select Department >", "01Y000210726197101@@< Select Item >"};
  for (;;) {
    ClearLines();
    ShowHeading(session, "ADD");
    // Reset on each pass so that the component just added is not offered again.
    in.CurrentItemType = kProductItem;
    in.CurrentDepartment = std::string(kDepartmentLength, ' ');
    in.CurrentItemNumber = std::string(kItemNumberLength, ' ');
    std::string key;
    const KeyStep step = EnterItemKey(fields, kKeyF5, key);
    // A component added on the fly took lock 1 for itself: the main item is locked again.
    if (SeekExactKey(kItemFileSlot, 1, session.assemblyKey)) {
      int16_t granted = 0;
      LockRecord(kAssemblyLock, granted);
    }
    // Tested only after the main item is locked again, since the list that the user returns to
    // relies on that lock.
    if (step != KeyStep::Item) return;
    // Compared by key before the item is locked; the checks that need the component's record
    // follow in CheckComponentItem.
    if (key == session.assemblyKey) {
      ShowInventoryMessage("051");
      continue;
    }
    InventoryItemRecord component;
    if (!LockItem(key, kComponentLock, component)) continue;
    if (const std::string code = CheckComponentItem(session.assemblyKey, component); !code.empty()) {
      ShowInventoryMessage(code);
      // Lock 2 is released before the next pass, which may take it for a different item.
      UnlockRecord(kComponentLock);
      continue;
    }
    std::string description = component.description;
    InputField("[L]<A084520!", {description});
    double required = 0;
    bool accepted = false;
    // Going back from the number leaves accepted false and falls through to the unlock below.
    if (AskNumberRequired(required)) {
      accepted = AskQuestion("[M2001KL] ACCEPT? (Y/N): <Y001701>", -1) == 1;
      ShowMarkup("[M2001K]<>");
    }
    if (accepted) {
      const ComponentRecord line{session.assemblyKey, key, static_cast<float>(required)};
      int16_t status = 0;
      // Repeats only while the file is busy and the user agrees to retry. Giving up leaves
      // kStatusBusy, for which neither a report line nor an error message follows.
      for (;;) {
        status = AddComponentLine(line);
        if (status != kStatusBusy || !AskRetryInUse(kComponentFileSlot)) break;
      }
      if (status == kStatusOk)
        PrintChange(session, {ComponentChangeLine("ADD COMPONENT ITEM..:", key, component.description, required)});
      else if (status != kStatusBusy)
        ShowInventoryMessage("052");
      Reload(session);
    }
    UnlockRecord(kComponentLock);
  }
}

// A line number of the page typed in `markup` (or "A" when `all` is allowed); 0 when
// the user went back.
int AskLineNumber(const Session& session, const std::string& markup, bool all, bool& allChosen) {
  // Zero is returned both for going back and for "A", so the caller must look at allChosen to tell
  // them apart.
  allChosen = false;
  for (;;) {
    std::string typed = "  ";
    const int pressed = FormTextField(markup, typed, 2);
    ShowMarkup("[M1901K]<>");
    if (pressed == kKeyF5 || IsDoneKey(pressed) || IsBackKey(pressed)) return 0;
    if (!IsForwardKey(pressed)) continue;
    // Leading blanks are dropped so " 3" counts as 3. An all-blank entry becomes empty text, gives
    // 0 and rings the bell.
    const std::string text = TrimTrailingBlanks(typed.substr(typed.find_first_not_of(' ') == std::string::npos
                                                                  ? 0
                                                                  : typed.find_first_not_of(' ')));
    if (all && (text == "A" || text == "a")) {
      allChosen = true;
      return 0;
    }
    // stoi is reached only with digits, so it cannot throw on letters, and the two-character field
    // keeps the number small.
    const int n = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos ? std::stoi(text) : 0;
    if (n >= 1 && n <= static_cast<int>(session.OnPage())) return n;
    SoundBell();
  }
}

void EditComponent(Session& session) {
  if (!AllowChanges()) {
    ShowInventoryMessage("108");
    return;
  }
  bool all = false;
  const int n = AskLineNumber(session, "[M1901KL]Please enter the number of an item to edit..:    <N{ 5 0}004702045>",
                              false, all);
  if (n == 0) return;
  // The number typed counts from the top of the page: 3 on page 1 means lines[10 + 3 - 1], the
  // thirteenth line. The line is copied, so it does not depend on session.lines staying as it is.
  const ComponentLine line = session.lines[session.FirstOnPage() + static_cast<size_t>(n - 1)];
  InventoryItemRecord component;
  if (!LockItem(line.record.componentKey, kComponentLock, component)) return;
  ClearLines();
  ShowHeading(session, "EDIT");
  const std::string key = PadText(line.record.componentKey, kItemKeyLength);
  std::string type = key.substr(0, 1), department = key.substr(1, 3), item = key.substr(4),
              description = component.description;
  InputField("[H]<C080901A081903A082615A084520!", {type, department, item, description});
  double required = line.record.required;
  if (AskNumberRequired(required)) {
    // Starts from the record as listed, so only the number required differs in what is written.
    ComponentRecord changed = line.record;
    changed.required = static_cast<float>(required);
    int16_t status = 0;
    for (;;) {
      status = RewriteComponentLine(line.position, changed);
      if (status != kStatusBusy || !AskRetryInUse(kComponentFileSlot)) break;
    }
    // A line that is no longer found gets a message of its own, apart from other write failures.
    if (status == kStatusOk)
      PrintChange(session, {ComponentChangeLine("EDIT COMPONENT ITEM.:", key, component.description, required)});
    else if (status == kStatusKeyNotFound || status == kStatusEndOfKey)
      ShowInventoryMessage("050");
    else if (status != kStatusBusy)
      ShowInventoryMessage("053");
  }
  // Reached after a change, a failure or going back alike, so lock 2 never outlasts the edit.
  UnlockRecord(kComponentLock);
  Reload(session);
}

void DeleteComponents(Session& session) {
  if (!AllowChanges()) {
    ShowInventoryMessage("108");
    return;
  }
  bool all = false;
  const int n = AskLineNumber(session,
                              "[M1901KL]Please enter the number of an item to delete:    ('[H]A[L]' to delete ALL items)"
                              "<C{ 5 0}004702046>",
                              true, all);
  // Must come before the test for n == 0, because choosing all also returns 0.
  if (all) {
    const char* const window = "021009151665< Warning >";
    SaveScreen(window);
    ShowMarkup("[W02M0203H]Preparing to delete ALL component information    from the component data file for this item.<>");
    const int answer = AskQuestion("[BW02M0508]Do you want to continue? (Y/N): <Y004501>", 0);
    // Uses the same window text as SaveScreen, and runs before the answer is tested, so the list
    // reappears whichever way the user answers.
    RestoreScreen(window);
    if (answer != 1) return;
    int deleted = 0;
    const int16_t status = DeleteAllComponents(session.assemblyKey, deleted);
    if (status != kStatusOk) {
      ShowInventoryMessage("", FileFailureText(kComponentFileSlot, status));
    } else if (deleted == 0) {
      // A successful call that removed nothing gets a message instead of a report line.
      ShowInventoryMessage("054");
    } else {
      PrintChange(session, {" *** ALL COMPONENT ITEMS DELETED ***"});
    }
    Reload(session);
    return;
  }
  if (n == 0) return;
  const ComponentLine line = session.lines[session.FirstOnPage() + static_cast<size_t>(n - 1)];
  const int answer = AskQuestion("[BM2001L]Preparing to delete item [H]#" + std::to_string(n) +
                                     "[L] from the item definition.  Continue? (Y/N):  <Y007401>",
                                 0);
  ShowMarkup("[M2001K]<>");
  if (answer != 1) return;
  // Passes the record as it was listed along with its position, not the position alone.
  const int16_t status = DeleteComponentLine(line.position, line.record);
  if (status == kStatusOk) {
    const std::string key = PadText(line.record.componentKey, kItemKeyLength);
    PrintChange(session, {ComponentChangeLine("DEL COMPONENT ITEM..:", key, DescriptionOf(key), line.record.required)});
  } else {
    ShowInventoryMessage("049");
  }
  Reload(session);
}

// The list of one assembly until F10.
void ListComponents(Session& session) {
  SetHotKeyBar(SharedScreen().HotKeyBar = "6 F6 - Add|7 F7 - Edit|8 F8 - Delete|0 F10 - Done");
  for (;;) {
    ShowPage(session);
    std::string any;
    // This field serves only to wait for a key; the text typed in it is not used.
    const int pressed = FormTextField("[M2080]<I208001>", any, 1);
    switch (pressed) {
      case kKeyEnter:
      case kKeyTab:
      case kKeyDown:
      case kKeyPageDown:
        // Stops at the last page: with two pages, page goes no higher than 1.
        if (session.page + 1 < session.Pages()) ++session.page;
        break;
      case kKeyEscape:
      case kKeyUp:
      case kKeyPageUp:
        if (session.page > 0) --session.page;  // the first page stays the first
        break;
      case kKeyF6: AddComponents(session); break;
      case kKeyF7: EditComponent(session); break;
      case kKeyF8: DeleteComponents(session); break;
      case kKeyF10:
      case kKeyShiftF10:
        return;
      default: break;
    }
    // Set again after each key, since the steps above run screens of their own.
    SetHotKeyBar(SharedScreen().HotKeyBar = "6 F6 - Add|7 F7 - Edit|8 F8 - Delete|0 F10 - Done");
  }
}

// The assembly of the key: locked and its list read; false when it cannot be worked on.
bool OpenAssembly(Session& session, const std::string& key) {
  session.assemblyKey = key;
  session.mainPrinted = false;
  session.page = 0;
  // From here on, each failure must release lock 1 before returning; on success MaintainAssemblies
  // releases it after the list.
  if (!LockItem(key, kAssemblyLock, session.assembly)) return false;
  ShowMarkup("[M0801KM1001H]Please wait, retrieving assembly information...<>");
  if (!Reload(session)) {
    UnlockRecord(kAssemblyLock);
    return false;
  }
  // With no components and changes not allowed there is nothing to show or add, so the assembly is
  // not opened.
  if (session.lines.empty() && !AllowChanges()) {
    ShowInventoryMessage("108");
    UnlockRecord(kAssemblyLock);
    return false;
  }
  return true;
}

}  // namespace

void MaintainAssemblies() {
  auto& in = InventoryShared();
  Session session;
  session.report.columnHeads = AssemblyReportHeads;
  // Leaves before an item is locked or the report is opened, so there is nothing to release.
  if (!session.report.Choose()) return LeaveToMenu();
  in.CurrentItemType = kProductItem;
  const KeyFields fields{"[CM0201LK]ITEM TYPE [H](P/S):   [L]<C{  0*0}001801011>", "[M0226KL]DEPARTMENT :[H]<A{2}003903012>",
                         "[M0250KL]ITEM NUMBER :[H]<A{2}006415013>", "01Y000210239076103@@< Select Department >",
                         "02Y000210335158001@@< Select Inventory Item >"};
  for (;;) {
    SetMenuKeyBar();
    std::string key;
    const KeyStep step = EnterItemKey(fields, 0, key);
    if (step == KeyStep::Done) {
      session.leaveKey = SharedScreen().LastKey;
      break;
    }
    // Backing out of the item type only asks for it again; a finishing key is what ends the loop.
    if (step != KeyStep::Item) continue;
    if (!OpenAssembly(session, key)) continue;
    if (session.lines.empty()) AddComponents(session);  // a new assembly starts with its components
    // Follows even when no component was added, so the user can still press F6 from the empty
    // list.
    ListComponents(session);
    UnlockRecord(kAssemblyLock);
    ShowMarkup("[C]<>");
  }
  // Comes after the loop because one report covers all the assemblies worked on in this run.
  session.report.Close({"", "", " *** End of MAINTAIN ASSEMBLY ITEMS Control Report ***"});
  LeaveToMenu(session.leaveKey);
}

}  // namespace suite
