// Changing the costing type of items; see change_costing_type.h.
#include "inventory/lib/change_costing_type.h"

#include <cstdio>
#include <vector>

#include "inventory/lib/add_item.h"
#include "inventory/lib/control_report.h"
#include "inventory/lib/cost_layers.h"
#include "inventory/lib/costing_file.h"
#include "inventory/lib/inventory_menu.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_utilities.h"
#include "inventory/lib/inventory_writers.h"
#include "inventory/lib/item_fields.h"
#include "inventory/lib/report_lines.h"
#include "inventory/lib/specific_units.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// LockRecord and the Unlock guard in ChangeItemCostingType must both use this number, or the lock
// taken would not be the one released.
constexpr int16_t kItemLock = 1;
constexpr const char* kReportTitle = "Change Costing Type Control Report";

// True for the types that keep a costing record. Testing both the old and the new type with it
// decides whether a record is added, refiled, removed or left alone.
bool Layered(char type) { return type == 'L' || type == 'F'; }

// Groups the statuses that mean the key was not found, so that the caller can report a missing
// item (message 4) apart from a read that went wrong (message 5).
bool NotOnFile(int16_t status) {
  return status == kStatusKeyNotFound || status == kStatusEndOfKey || status == kStatusNoEntries;
}

// Takes the outcome by value, so whatever was already filled in, such as the item and its old
// type, goes back with the failure. A code of 0 means that the text carries the message.
CostingChangeOutcome Failed(CostingChangeOutcome out, int code, const std::string& text = {}) {
  out.result = CostingChange::Failed;
  out.messageCode = code;
  out.messageText = text;
  return out;
}

// Deletes the costing record filed under `key` (its only entry).
bool RemoveCostRecord(const std::string& key) {
  // DeleteKey takes no key, so the seek has to succeed first; otherwise the deletion would not be
  // aimed at this record.
  if (!SeekExactKey(kCostingFileSlot, 1, key)) return false;
  DeleteKey();
  return Shared().FileStatus == kStatusOk;
}

}  // namespace

// The tests run in order and the first that applies gives the code: an item with stock that also
// allows negative quantities reports 88, not 103. Types other than 'U' have no conditions.
int CostingTypeRefusal(const InventoryItemRecord& item, char desiredType) {
  if (desiredType != 'U') return 0;
  // Rounding to two places keeps a tiny remainder from blocking the change: 0.004 on hand rounds
  // to 0.00 and passes, while 0.01 is refused.
  if (RoundToPlaces(QuantityOnHand(item), 2) > 0) return 88;
  if (item.negativeAllowed == 'Y') return 103;
  if (item.componentStatus == 'C' || item.componentStatus == 'N') return 125;
  return 0;
}

// Works on its arguments alone and touches no file. The caller carries out the returned action,
// and takes over currentCost even when that is unchanged.
CostConversion ConvertCostRecord(const InventoryItemRecord& item, char newType, double onHand, double currentCost,
                                 int16_t date, const CostRecord& old) {
  CostConversion c;
  c.currentCost = currentCost;
  const bool from = Layered(item.costingType), to = Layered(newType);
  if (!from && to) {
    c.action = CostConversion::Action::Add;
    c.record = BlankCostRecord(item.department, item.itemNumber, newType);
    // With zero or a negative quantity the record is still added, only without a bucket. It has to
    // exist, because a later change away from LIFO or FIFO fails with message 39 when it finds no
    // costing record.
    if (onHand > 0) {
      // 12 units on hand at a current cost of 3.50 become one bucket of 12 at 3.50, so quantity
      // and cost carry over.
      c.record.dates[0] = date;
      c.record.quantities[0] = static_cast<float>(onHand);
      c.record.costs[0] = currentCost;
      c.record.flags[0] = 'Y';
    }
  } else if (from && to) {
    c.action = CostConversion::Action::Refile;
    c.record = old;
    c.record.costingType = newType;
    // The type is set before the sort, because SortLayers is given nothing but the record and the
    // buckets must end up in the order of the new type.
    SortLayers(c.record);
    // BucketInUse counts buckets from 1 while the arrays start at 0, so both refer to the same
    // bucket. If the sort brings a bucket costing 12.00 to the front of an item carried at 10.00,
    // the current cost becomes 12.00; with no bucket in use it stays 10.00.
    if (BucketInUse(c.record, 1)) c.currentCost = c.record.costs[0];
  } else if (from && !to) {
    c.action = CostConversion::Action::Remove;
  }
  return c;
}

CostingChangeOutcome ChangeItemCostingType(const std::string& itemKey, char desiredType, int16_t date) {
  auto& s = Shared();
  CostingChangeOutcome out;
  // This first read is made without a lock, so that items to be skipped are sorted out without
  // locking them.
  if (!ReadRecordByExactKey(kItemFileSlot, 1, itemKey)) return Failed(out, NotOnFile(s.FileStatus) ? 4 : 5);
  const std::string& buffer = s.Files.RecordBuffer[kItemFileSlot];
  if (!buffer.empty() && buffer[0] == kDeletedRecordMark) return out;  // skipped
  out.item = InventoryItemLayout().Unpack(buffer);
  out.oldType = out.item.costingType;
  // The outcome still has its initial value, Skipped, so returning here reports nothing changed.
  if (out.item.itemType != kProductItem || out.item.costingType == desiredType) return out;
  int16_t granted = 0;
  LockRecord(kItemLock, granted);
  // A grant is reported as -1; any other value means the record is held elsewhere, and the item is
  // left untouched.
  if (granted != -1) {
    out.result = CostingChange::InUse;
    return out;
  }
  // Releases the lock on each return below. It is declared before the unit of work and so
  // destroyed after it, which keeps the item locked until the unit has ended.
  struct Unlock {
    ~Unlock() { UnlockRecord(kItemLock); }
  } unlock;
  // The item may have been changed between the first read and the lock, so it is read again and
  // the type test repeated. Everything from here on uses this locked copy.
  if (!ReadRecordByExactKey(kItemFileSlot, 1, itemKey)) return Failed(out, 5);
  out.item = InventoryItemLayout().Unpack(s.Files.RecordBuffer[kItemFileSlot]);
  out.oldType = out.item.costingType;
  if (out.item.costingType == desiredType) return out;
  if (const int refusal = CostingTypeRefusal(out.item, desiredType); refusal != 0) {
    out.result = CostingChange::Refused;
    out.messageCode = refusal;
    return out;
  }

  // From here on there are several writes that belong together. Commit is reached only when all of
  // them succeeded; each failure returns before it.
  UnitOfWork unit;
  // Changes go into a copy. out.item keeps the item as read until the commit has succeeded, so a
  // failed outcome does not show a change that was not made.
  InventoryItemRecord item = out.item;
  if (item.costingType == 'U') {
    int16_t status = 0;
    DeleteItemSerialUnits(kSerialUnitSlot, itemKey, status);
    if (status != kStatusOk) return Failed(out, 0, "The item's specific units could not be removed.");
  }
  // A change among standard, average and specific unit skips this block: the costing file is not
  // touched and the current cost stays as it was.
  if (Layered(item.costingType) || Layered(desiredType)) {
    // Stays blank when the old type keeps no costing record; ConvertCostRecord does not look at it
    // in that case.
    CostRecord old = BlankCostRecord(item.department, item.itemNumber, item.costingType);
    // The costing type is part of the key, so a record moving between LIFO and FIFO cannot be
    // rewritten in place: the old one is deleted and a new one added.
    const std::string oldKey = CostRecordKey(item.department, item.itemNumber, item.costingType);
    if (Layered(item.costingType)) {
      // A missing record gives message 39 and one that is found but cannot be read gives 40.
      // Either stops the change before the costing file is written.
      if (!SeekExactKey(kCostingFileSlot, 1, oldKey)) return Failed(out, 39);
      ReadRecord();
      if (s.FileStatus != kStatusOk) return Failed(out, 40);
      old = CostRecordLayout().Unpack(s.Files.RecordBuffer[kCostingFileSlot]);
    }
    const CostConversion c =
        ConvertCostRecord(item, desiredType, RoundToPlaces(QuantityOnHand(item), 2), item.currentCost, date, old);
    // The old record has been unpacked into memory by now, so deleting it loses nothing that the
    // refiled record needs.
    if (c.action == CostConversion::Action::Refile || c.action == CostConversion::Action::Remove)
      if (!RemoveCostRecord(oldKey)) return Failed(out, 39);
    if (c.action == CostConversion::Action::Add || c.action == CostConversion::Action::Refile) {
      int16_t status = 0;
      AddCostingRecord(kCostingFileSlot, c.record, status);
      if (status != kStatusOk) return Failed(out, 0, "ERROR ENCOUNTERED WHILE WRITING COSTING RECORD");
    }
    // Differs from the old cost only after a move between LIFO and FIFO with a bucket in use.
    item.currentCost = c.currentCost;
  }
  item.costingType = desiredType;
  // The work above may have used the unit and costing files, and RewriteRecord takes no key, so
  // the item is sought again right before it is rewritten.
  if (!SeekExactKey(kItemFileSlot, 1, itemKey)) return Failed(out, 3);
  std::string& record = s.Files.RecordBuffer[kItemFileSlot];
  // Blanks the buffer to the full record length before packing, so no text from the earlier read
  // is left between or after the fields.
  record.assign(kInventoryItemLength, ' ');
  InventoryItemLayout().Pack(item, record);
  RewriteRecord();
  if (s.FileStatus != kStatusOk) return Failed(out, 3);
  if (unit.Commit() != kStatusOk) return Failed(out, 0, s.Files.FileDescription[kItemFileSlot] + " in use by another program.");
  out.item = item;
  out.result = CostingChange::Changed;
  return out;
}

std::string CostingChangeReportLine(const CostingChangeOutcome& outcome, char desiredType) {
  const InventoryItemRecord& item = outcome.item;
  std::string line = std::string(1, item.itemType) + " " + item.department + " " + item.itemNumber;
  PlaceInLine(line, 23, item.description);
  // An item in use has no change of type to show, so its notice starts at column 45 and runs
  // across the two type columns.
  if (outcome.result == CostingChange::InUse) {
    PlaceInLine(line, 45, "**** Inventory Item in Use, Not Changed ****");
  } else {
    PlaceInLine(line, 59, std::string(1, outcome.oldType));
    PlaceInLine(line, 69, std::string(1, desiredType));
  }
  return TrimTrailingBlanks(line);
}

// ---- The screens -------------------------------------------------------------------------

namespace {

std::vector<std::string> ReportHeadings() {
  // The columns have to agree with those in CostingChangeReportLine: the description at 23 and the
  // type letters under FROM and TO.
  std::string first, second;
  PlaceInLine(first, 1, "ITEM");
  PlaceInLine(first, 57, "COSTING TYPE CHANGED");
  PlaceInLine(second, 1, "ITEM ID");
  PlaceInLine(second, 23, "DESCRIPTION");
  PlaceInLine(second, 58, "FROM");
  PlaceInLine(second, 69, "TO");
  return {first, second, std::string(79, '-')};
}

// State of one call of ChangeCostingType. It outlives the single selections, so the report and the
// count run on when the user picks another type or another set of items.
struct ChangeRun {
  ControlReport report;
  char desired = 'A';
  int16_t date = 0;
  int changed = 0;
};

// One item; false when the user ends the run.
bool ChangeOne(ChangeRun& run, const std::string& key) {
  // Changed and in-use items go to the report; refusals and failures are shown on the screen, and
  // skipped items leave no trace. The return value tells the loops whether to go on.
  const CostingChangeOutcome out = ChangeItemCostingType(key, run.desired, run.date);
  switch (out.result) {
    case CostingChange::Changed:
      ++run.changed;
      run.report.Print({CostingChangeReportLine(out, run.desired)});
      return true;
    case CostingChange::InUse:
      run.report.Print({CostingChangeReportLine(out, run.desired)});
      return true;
    case CostingChange::Refused: {
      // Messages are looked up by three digits, so 88 becomes "088".
      char code[8];
      std::snprintf(code, sizeof code, "%03d", out.messageCode);
      ShowInventoryMessage(code, "Item " + TrimTrailingBlanks(ItemKeyOf(out.item)) + ".",
                           "03K][H]PRESS " + kEnterGlyph + " TO CONTINUE OR 'ESC' TO TERMINATE.<I005101>");
      // Escape at a refusal ends the whole run, not just this item. Items changed before it stay
      // changed, since each was committed on its own.
      return SharedScreen().LastKey != kKeyEscape;
    }
    case CostingChange::Failed: {
      char code[8];
      std::snprintf(code, sizeof code, "%03d", out.messageCode);
      // An empty code goes with the failures that bring their own text. The run then continues
      // with the next item.
      ShowInventoryMessage(out.messageCode != 0 ? code : "", out.messageText);
      return true;
    }
    case CostingChange::Skipped:
      return true;
  }
  return true;
}

// The product items whose key `keyNumber` lies from `from` to `to`.
std::vector<std::string> ProductKeys(int16_t keyNumber, const std::string& from, const std::string& to) {
  // The keys are collected before any item is changed, because ChangeItemCostingType reads and
  // seeks in the same item file and would disturb a pass still under way.
  std::vector<std::string> keys;
  const int16_t status = PassOverKeyRange(kItemFileSlot, keyNumber, from, to, [&keys](const PassEntry& e) {
    // Key 2 does not start with the item type, so a vendor range can also meet other kinds of
    // item; the first byte of the record sorts them out.
    if (!e.record.empty() && e.record[0] == kProductItem) keys.push_back(e.record.substr(0, kItemKeyLength));
    return true;
  });
  if (status != kStatusOk) ShowInventoryMessage("005");
  return keys;
}

// The keys with the progress line; false when the user ended the run.
bool ChangeAll(ChangeRun& run, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    ShowMarkup("[M1610KL]CHANGING COSTING TYPE FOR ITEM: [H]" + MarkupLiteral(TrimTrailingBlanks(key)) + "<>");
    if (!ChangeOne(run, key)) return false;
  }
  return true;
}

// A code of `length` characters at row `row`; false when the user went back.
bool AskCode(const std::string& label, int row, int length, int help, std::string& value, bool vendor) {
  auto& screen = SharedScreen();
  for (;;) {
    char field[32];
    // Builds the entry field from row, length and help number. The starting vendor, with row 12,
    // length 6 and help 21, gives "<A{2}123006021>".
    std::snprintf(field, sizeof field, "<A%s%02d30%02d%03d>", vendor ? "{2}" : "", row, length, help);
    screen.MarkupStart = 0;
    screen.MarkupText() = "[M" + TwoDigits(row) + "01KL]" + label + "[H]" + field;
    screen.MarkupLines[1].clear();
    // Starts from the value passed in, so a user who comes back to this question finds the earlier
    // answer.
    screen.EditText = value;
    screen.EditTextLength = static_cast<int16_t>(length);
    screen.EditTextAllowed.clear();
    InputText();
    if (screen.InputResult >= 2 || screen.LastKey == kKeyEscape || screen.LastKey == kKeyUp ||
        screen.LastKey == kKeyShiftTab)
      return false;
    // Padding to the full length makes the two ends of a range comparable and lets them serve as
    // parts of a fixed-length key.
    value = PadText(screen.EditText, static_cast<size_t>(length));
    // For a vendor, F2 or a blank answer opens the selection instead; leaving that without a
    // choice asks the question again. Departments are taken as typed, since a range limit need not
    // exist itself.
    if (vendor && (screen.LastKey == kKeyF2 || IsBlankText(value))) {
      if (!PickVendor(value)) continue;
      return true;
    }
    if (vendor && !VendorOnFile(value)) {
      ShowInventoryMessage("056");
      continue;
    }
    return true;
  }
}

bool Accepted(int row) {
  return AskInventoryQuestion("[M" + TwoDigits(row) + "01L]ACCEPT? (Y/N): <Y001601>", -1);
}

// A range of departments or of vendors; false when the user ended the run.
bool ChangeRange(ChangeRun& run) {
  const int choice = ChooseLineFromPopupMenu("01Y00021062509580102DV<< RANGE OPTIONS >",
                                   {" D - Range Of Departments <104>", " V - Range Of Vendors     <104>"});
  if (choice == 0) return true;
  const bool departments = choice == 1;
  const int length = departments ? kDepartmentLength : 6;
  // Declared outside the loop, so both limits survive a step back, a range in the wrong order or a
  // "no" at the acceptance question.
  std::string first(static_cast<size_t>(length), ' '), last(static_cast<size_t>(length), ' ');
  for (;;) {
    if (!AskCode(departments ? "STARTING DEPARTMENT..: " : "STARTING VENDOR......: ", 12, length,
                 departments ? 56 : 21, first, !departments))
      return true;
    // Going back from the ending value returns to the starting value; going back from there leaves
    // the range without changing anything.
    if (!AskCode(departments ? "ENDING DEPARTMENT....: " : "ENDING VENDOR........: ", 13, length,
                 departments ? 56 : 21, last, !departments))
      continue;
    if (last < first) {
      ShowInventoryMessage(departments ? "046" : "042");
      continue;
    }
    if (Accepted(departments ? 15 : 14)) break;
  }
  ShowMarkup("[M1410KH]Please wait, changing costing types...<>");
  // The filler of '\xFF' bytes after the last department sorts above ordinary item numbers, so the
  // items of that department fall inside the range. Without it the range would stop at the bare
  // department, before its first item.
  const std::vector<std::string> keys =
      departments ? ProductKeys(1, std::string(1, kProductItem) + first,
                                std::string(1, kProductItem) + last + std::string(kItemNumberLength, '\xFF'))
                  : ProductKeys(2, first, last);
  return ChangeAll(run, keys);
}

// Items chosen one by one, until the user goes back from the item type.
void ChangeSelected(ChangeRun& run) {
  auto& screen = SharedScreen();
  auto& in = InventoryShared();
  ShowMarkup("[M0501KL]Please enter the following<>");
  for (;;) {
    // Leaving the item type is the way out of this loop. Going back from the department or the
    // item number returns here instead.
    if (EnterInventoryItemType("[M0701KL]ITEM TYPE....:[H]<C071701069>") != TypeEntry::Chosen) return;
    screen.MarkupStart = 0;
    screen.MarkupText() = "[M0801KL]DEPARTMENT...:[H]<A{2}081703056>";
    screen.EditText = in.CurrentDepartment;
    EnterInventoryDepartment(kRefuseNew);
    if (screen.InputResult >= 2) continue;
    screen.MarkupStart = 0;
    screen.MarkupText() = "[M0901KL]ITEM NUMBER..:[H]<A{2}091715057>";
    screen.EditText = in.CurrentItemNumber;
    EnterInventoryItemNumber(kRefuseNew);
    if (screen.InputResult >= 2) continue;
    if (!Accepted(16)) continue;
    // The key comes from the shared current type, department and item number that the entry steps
    // have filled. Should it name a service, ChangeItemCostingType skips it without a message.
    if (!ChangeOne(run, CurrentItemKey())) return;
    ShowMarkup("[M1601K]<>");
  }
}

}  // namespace

void ChangeCostingType() {
  auto& screen = SharedScreen();
  auto& in = InventoryShared();
  ChangeRun run;
  run.date = ParseDate(ProgramShared().WorkingDate).dayNumber;
  // The report is started before anything is asked; if it does not start, the function returns to
  // the menu with no item touched.
  if (!run.report.Start(kReportTitle, 80, ReportHeadings())) {
    ShowInventoryMenu();
    return;
  }
  run.report.SetHeadingDate(ProgramShared().WorkingDate);
  // The report is already open at this point, so it has to be ended before returning to the menu.
  if (in.Options.allowChanges == 'N') {
    ShowInventoryMessage("108");
    run.report.End();
    ShowInventoryMenu();
    return;
  }
  in.CurrentItemType = kProductItem;
  bool home = false;
  for (;;) {
    SetDoneKeyBar();
    ShowMarkup("[C]<>");
    ShowMarkup("[M0308KL](Valid Costing Types are: [H]'A', 'S', 'L', 'F', 'U'[L])<>");
    screen.MarkupStart = 0;
    screen.MarkupText() = "[M0201KL]DESIRED COSTING TYPE....: [H]<C{  0*0}022701058>";
    screen.MarkupLines[1].clear();
    // Offers 'A' the first time and the type chosen last in later rounds.
    screen.EditText = std::string(1, run.desired);
    screen.EditTextLength = 1;
    screen.EditTextAllowed = "ASLFU";
    InputText();
    screen.EditTextAllowed.clear();
    if (screen.LastKey == kKeyF10 || screen.LastKey == kKeyShiftF10) {
      home = screen.LastKey == kKeyShiftF10;
      break;
    }
    // The letter is checked here as well, so nothing but one of the five valid types reaches
    // run.desired and from there the item records.
    if (screen.InputResult >= 2 || screen.EditText.empty() || std::string("ASLFU").find(screen.EditText[0]) ==
                                                                  std::string::npos)
      continue;
    run.desired = screen.EditText[0];
    const int choice = ChooseLineFromPopupMenu("01Y00021062510580103ARS<< SELECT ITEMS >",
                                     {" A - All Items In Inventory   <000>", " R - Range Of Inventory Items <000>",
                                      " S - Selected Inventory Items <000>"});
    if (choice == 1) {
      ShowMarkup("[M1410KH]Please wait, changing costing types for all items...<>");
      // The type alone sorts before each longer key that begins with it, and the type followed by
      // '\xFF' bytes sorts after them, so the pass covers all product items.
      const std::vector<std::string> keys =
          ProductKeys(1, std::string(1, kProductItem), std::string(1, kProductItem) + std::string(18, '\xFF'));
      if (keys.empty())
        ShowInventoryMessage("140");
      else
        ChangeAll(run, keys);
    } else if (choice == 2) {
      ChangeRange(run);
    } else if (choice == 3) {
      ChangeSelected(run);
    }
  }
  // The total counts items actually changed over all rounds; items in use, refused, failed or
  // skipped are not in it.
  if (run.report.Printing())
    run.report.Print({"", " TOTAL NUMBER OF ITEMS CHANGED: " + std::to_string(run.changed)});
  run.report.End(" *** End of CHANGE INVENTORY COSTING TYPE Control Report ***");
  ShowMarkup("[C]<>");
  // Passes Shift+F10 on to the menu through the shared input result; a plain F10 leaves 0. It is
  // set after the last screen output and just before the menu is shown.
  screen.InputResult = home ? static_cast<int16_t>(kKeyShiftF10) : static_cast<int16_t>(0);
  ShowInventoryMenu();
}

}  // namespace suite
