// Maintain Specific Unit History (menu letter Z): corrects the history record of a
// sold specific unit, found by item or by serial number, and purges the records of
// units sold before a date, each reviewed or all at once. It works only when the
// options keep specific-unit history.
//
// Locks: a unit's record is locked (lock 1) while it is shown for change or
// deletion; the purge without review holds the options file alone for its whole
// run, so no other inventory program starts meanwhile. Each record is rewritten or
// purged in one unit of work; one another program holds is left and reported.
#include <string>
#include <vector>

#include "common/lookup/lookup_list.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_utilities.h"
#include "inventory/lib/record_pick_lists.h"
#include "inventory/lib/unit_history.h"
#include "inventory/stkkeep2/control_report.h"
#include "inventory/stkkeep2/screen_steps.h"
#include "inventory/stkkeep2/stkkeep2.h"
#include "inventory/stkkeep2/unit_history_report.h"
#include "runtime/core/dates.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

using namespace stkkeep2;

constexpr int16_t kUnitLock = 1;
constexpr auto kTracking = kSerialTrackingSlot;
// The byte FF sorts after all others when bytes are compared unsigned, so it serves as the upper
// limit of a list that is to run to the end of the key.
const std::string kHighest(1, '\xFF');

// What one visit keeps between its menus: the control report, the last choice in each menu, which
// is put back into the menu's definition, and the units printed on the current page.
struct Visit {
  ControlReport report{kHistoryReportTitle, 80, 5};
  int functionChoice = 0;
  int unitChoice = 0;
  int unitsOnPage = 0;
  int leaveKey = 0;
};

// These three statuses mean that there is no such entry. Any other failure is a fault of the file
// and must not be told as a missing number.
bool NotOnFile(int16_t status) {
  return status == kStatusKeyNotFound || status == kStatusEndOfKey || status == kStatusNoEntries;
}

// ---- finding the unit -------------------------------------------------------------------

// The item keys of the tracking file (key 1), for a blank item ID or F2.
bool PickTrackedItem(std::string& itemKey) {
  LookupDefinition d;
  // The second column runs from 20 to 39, so it ends just before the serial number, which
  // PickSerial takes from position 40.
  d.ColumnStart = {1, 20, 0, 0, 0, 0};
  d.ColumnWidth = {kItemKeyLength, 20, 0, 0, 0, 0};
  d.KeyStart = 1;
  d.KeyLength = kItemKeyLength;
  d.KeyNumber = 1;
  d.Row = 2;
  d.Column = 16;
  d.Lines = 12;
  d.FileSlot = kTracking;
  int16_t status = 0;
  // The text typed so far, without its trailing blanks, goes in as the start of the list, and the
  // highest key as its end.
  ShowLookupList(d, TrimTrailingBlanks(itemKey), "", kHighest, "Select Item ID", status);
  // A result above 1 means that the list was left without a choice; itemKey is then unchanged.
  if (SharedScreen().InputResult > 1) return false;
  // Padded to the full key length, as the later searches and the limited serial list compare whole
  // item keys.
  itemKey = PadText(Shared().Files.KeyValue[kTracking], kItemKeyLength);
  return true;
}

// The serial numbers of the tracking file: of one item (key 1 limited to it), or all
// (key 2).
bool PickSerial(const std::string& itemKey, std::string& serial) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  RecordPickList list;
  list.columnStart = {40, 0, 0};
  list.columnLength = {kSerialNumberLength, 0, 0};
  list.lines = 12;
  list.keyPartStart = 40;
  list.keyPartLength = kSerialNumberLength;
  s.FileSlot = kTracking;
  // An empty item key asks for all serial numbers. Otherwise the padded item is both the limit of
  // the list and the key value it starts from.
  if (itemKey.empty()) {
    screen.MenuLines[0] = "02Y000210410157001@@< SELECT SERIAL NUMBER >";
    list.limitKey = kHighest;
    list.firstOperation = 0;
    list.keyNumber = 2;
  } else {
    screen.MenuLines[0] = "{    }02Y000210252@@7901@@< Select Serial Number >";
    list.limitKey = PadText(itemKey, kItemKeyLength);
    list.firstOperation = 1;
    list.keyNumber = 1;
    s.Files.KeyValue[kTracking] = list.limitKey;
  }
  int16_t result = 0;
  SelectFromLookup(list, result);
  // The menu line is shared by the whole program, so it is emptied before anything else uses it,
  // even when nothing was chosen.
  screen.MenuLines[0].clear();
  if (screen.InputResult > 1 || result < 1) return false;
  serial = PadText(s.Files.KeyValue[kTracking], kSerialNumberLength);
  return true;
}

// Unit means found, locked and read; Again asks for another serial number; Back gives up the entry
// screen because the file itself failed.
enum class Found { Unit, Again, Back };

// Seeks, locks and reads the unit of `serial`.
Found LockUnit(const std::string& serial, SerialTrackingRecord& record) {
  auto& s = Shared();
  const std::string gone = "This serial number no longer exists in the Serial Items Tracking file.";
  // The steps go search, lock, read. Reading before the lock could show values that another
  // workstation changes a moment later.
  if (!SeekExactKey(kTracking, 2, SerialNumberKey(serial))) {
    // A failure other than a missing key would come back for any number typed, so the user is sent
    // back instead of being asked again.
    if (!NotOnFile(s.FileStatus)) {
      ShowInventoryMessage("030");
      return Found::Back;
    }
    ShowInventoryMessage("", gone, PressEnterTo("enter another serial number"));
    return Found::Again;
  }
  int16_t granted = 0;
  LockRecord(kUnitLock, granted);
  if (granted != -1) {
    ShowInventoryMessage("", "This unit is in use by another program.  Try again later.");
    return Found::Again;
  }
  ReadRecord();
  if (s.FileStatus != kStatusOk || s.Files.RecordBuffer[kTracking].empty() ||
      s.Files.RecordBuffer[kTracking][0] == kDeletedRecordMark) {
    ShowInventoryMessage("", gone, PressEnterTo("enter another serial number"));
    // The lock was granted above but no unit is handed over, so it is released here. With
    // Found::Unit it stays held, and MaintainUnit releases it.
    UnlockRecord(kUnitLock);
    return Found::Again;
  }
  record = SerialTrackingLayout().Unpack(s.Files.RecordBuffer[kTracking]);
  return Found::Unit;
}

// ---- showing and editing the unit ------------------------------------------------------------

struct UnitFields {
  // The seven values that may be changed. Texts are padded to the width of their screen fields,
  // 20, 25, 6 and 25, and the lengths in the markup of ShowUnit and EditUnit must stay the same.
  std::string description, customerName, customerId, comment;
  int16_t optionalDate = kNoDate;
  double unitPrice = 0, unitCost = 0;
  explicit UnitFields(const SerialTrackingRecord& r)
      : description(PadText(r.description, 20)), customerName(PadText(r.customerName, 25)),
        customerId(PadText(r.customerId, 6)), comment(PadText(r.comment, 25)), optionalDate(r.optionalDate),
        unitPrice(r.unitPrice), unitCost(r.unitCost) {}
  // Lays the edited values over a copy of the full record, so that the item key, the serial number
  // and the purchase date, which are not edited here, go back to the file unchanged.
  SerialTrackingRecord Into(SerialTrackingRecord r) const {
    r.description = description;
    r.optionalDate = optionalDate;
    r.customerName = customerName;
    r.customerId = customerId;
    r.unitPrice = unitPrice;
    r.unitCost = unitCost;
    r.comment = comment;
    return r;
  }
};

void ShowUnit(UnitFields& f) {
  ShowMarkup("[M0401K][M0410]" + std::string(60, '\xC4') +
             "[M0510K]ITEM DESCRIPTION..: [M0610L]OPTIONAL DATE.....: [M0710L]CUSTOMER NAME.....: "
             "[M0810L]CUSTOMER ID.......: [M0910L]UNIT PRICE........: [M1010L]UNIT COST.........: "
             "[M1110L]COMMENT...........: <>");
  // Shows all seven values without entry. Row, column and length are repeated in EditUnit: 053020
  // is row 5, column 30, length 20 in both.
  InputField("[H]<A053020B063008A073025C083006S093013V103014A113025!",
             {f.description, f.optionalDate, f.customerName, f.customerId, f.unitPrice, f.unitCost, f.comment});
}

// The seven fields in a cycle; back to the question with F10. Field checks as each
// field is left.
void EditUnit(UnitFields& f) {
  auto& screen = SharedScreen();
  const char* const markup[7] = {"[H]<A{  0}053020014>", "[H]<B{  0}063008051>", "[H]<A{  0}073025052>",
                                 "[H]<C{  0}083006053>", "[H]<S{  0}093013054>", "[H]<V{  0}103014035>",
                                 "[H]<A{  0}113025055>"};
  int k = 0;
  for (;;) {
    // Each call has a single field, so the index has to start at 0 every time, whatever the last
    // screen left in it.
    screen.CurrentField = 0;
    switch (k) {
      case 0: InputField(markup[k], {f.description}); break;
      case 1: InputField(markup[k], {f.optionalDate}); break;
      case 2: InputField(markup[k], {f.customerName}); break;
      case 3: InputField(markup[k], {f.customerId}); break;
      case 4: InputField(markup[k], {f.unitPrice}); break;
      case 5: InputField(markup[k], {f.unitCost}); break;
      default: InputField(markup[k], {f.comment}); break;
    }
    // A result of 2 or more is taken as Escape, so it steps back one field even if LastKey holds
    // something else.
    const int key = screen.InputResult >= 2 ? kKeyEscape : screen.LastKey;
    // Price and cost are checked before F10 is looked at, so the screen cannot be left from one of
    // these fields with a value its check refuses.
    if (k == 4) {
      if (const std::string code = CheckHistoryPrice(f.unitPrice); !code.empty()) {
        ShowInventoryMessage(code);
        continue;
      }
      // A price below cost is allowed after a yes. The question comes just when moving forward;
      // going back to look at another field does not ask.
      if (PriceBelowCost(f.unitPrice, f.unitCost) && IsForwardKey(key) &&
          !AskMessageBoxYesNo("075", "", PromptContinueYesNo(), false))
        continue;
    }
    if (k == 5) {
      if (const std::string code = CheckHistoryCost(f.unitCost); !code.empty()) {
        ShowInventoryMessage(code);
        continue;
      }
    }
    if (key == kKeyF10) return;
    // The remainder closes the ring of seven: forward from 6 gives 7 % 7 = 0, back from 0 gives 6
    // % 7 = 6. Adding 6 instead of taking away 1 keeps k from going negative.
    if (IsForwardKey(key)) k = (k + 1) % 7;
    else if (IsBackKey(key)) k = (k + 6) % 7;
  }
}

void PrintChange(Visit& visit, const SerialTrackingRecord& now, const SerialTrackingRecord& was) {
  if (!visit.report.Active()) return;
  // Tested before printing, so that the sixth unit starts a new page and a section of exactly five
  // leaves no empty one behind.
  if (visit.unitsOnPage == 5) {  // five units to a page
    visit.report.NewPage();
    visit.unitsOnPage = 0;
  }
  visit.report.Print(HistoryChangeLines(now, was));
  ++visit.unitsOnPage;
}

// One unit shown, perhaps corrected and saved. Back to the serial number afterwards.
void MaintainUnit(Visit& visit, SerialTrackingRecord record) {
  // The record before the change, for the control report, which prints it beside the new values.
  const SerialTrackingRecord was = record;
  UnitFields fields(record);
  // Set once the fields have been opened for editing. Accepting a unit that was just looked at
  // writes and prints nothing.
  bool edited = false;
  ShowUnit(fields);
  for (;;) {
    const int answer = AskQuestion("[M2002KL]ACCEPT? (Y/N): <Y001701>", -1);
    ShowMarkup("[M2002K]<>");
    if (answer < 0) break;
    if (answer == 1) {
      if (!edited) break;
      const SerialTrackingRecord now = fields.Into(record);
      int16_t status = 0;
      // Repeats the rewrite while the record is busy and the user asks for another try. Giving up
      // ends with the busy status, which gets no further message below.
      for (;;) {
        status = RewriteHistoryRecord(now);
        if (status != kStatusBusy || !AskRetryInUse(kTracking)) break;
      }
      if (status == kStatusOk)
        PrintChange(visit, now, was);
      else if (status != kStatusBusy)
        ShowInventoryMessage("", FileFailureText(kTracking, status));
      break;
    }
    // Asked when the user wants to edit and not earlier, so that a unit can still be looked at
    // where changes are not allowed.
    if (InventoryShared().Options.allowChanges == 'N') {
      ShowInventoryMessage("108");
      continue;
    }
    // The fields keep their edits through the next question, so a second no goes on from what was
    // typed and nothing is written until a yes.
    EditUnit(fields);
    edited = true;
  }
  // All ways out of the loop come here, which releases the lock that LockUnit left held.
  UnlockRecord(kUnitLock);
  ShowMarkup("[M0401K][M0501K][M0601K][M0701K][M0801K][M0901K][M1001K][M1101K]<>");
}

void MaintainByItem(Visit& visit) {
  std::string itemKey(kItemKeyLength, ' ');
  for (;;) {
    ShowMarkup("[C]<>");
    const int key = FormTextField("[M0205KL]ITEM ID..: <A{2}001619050>", itemKey, kItemKeyLength);
    if (IsBackKey(key) || IsDoneKey(key)) return;
    if (key == kKeyF2 || (IsForwardKey(key) && IsBlankText(itemKey))) {
      if (!PickTrackedItem(itemKey)) continue;
      InputField("[M0205KL]ITEM ID..: <A001619!", {itemKey});
    } else if (!IsForwardKey(key)) {
      continue;
    } else if (!SeekExactKey(kTracking, 1, itemKey)) {
      // Just a typed item ID is looked up; one chosen from the list was read from this file a
      // moment before.
      ShowInventoryMessage("110");
      continue;
    }
    // Inside the item loop, so a new item starts with an empty serial number, while the item ID
    // typed last stays in its field.
    std::string serial(kSerialNumberLength, ' ');
    for (;;) {
      const int pressed = FormTextField("[M0237KL]SERIAL NUMBER..: <C{2}005425034>", serial, kSerialNumberLength);
      // Goes back to the item ID; a second such key there leaves for the menu.
      if (IsBackKey(pressed) || IsDoneKey(pressed)) break;
      if (pressed == kKeyF2 || (IsForwardKey(pressed) && IsBlankText(serial))) {
        if (!PickSerial(itemKey, serial)) continue;
        InputField("[M0237KL]SERIAL NUMBER..: <C005425!", {serial});
      } else if (!IsForwardKey(pressed)) {
        continue;
      }
      SerialTrackingRecord record;
      const Found found = LockUnit(serial, record);
      // Leaves both loops, as a file failure would meet the next item too.
      if (found == Found::Back) return;
      if (found == Found::Unit) MaintainUnit(visit, record);
    }
  }
}

void MaintainBySerial(Visit& visit) {
  std::string serial(kSerialNumberLength, ' ');
  for (;;) {
    ShowMarkup("[C]<>");
    const int pressed = FormTextField("[M0237KL]SERIAL NUMBER..: <C{2}005425034>", serial, kSerialNumberLength);
    if (IsBackKey(pressed) || IsDoneKey(pressed)) return;
    if (pressed == kKeyF2 || (IsForwardKey(pressed) && IsBlankText(serial))) {
      // The empty item key makes PickSerial list the serial numbers of all items.
      if (!PickSerial("", serial)) continue;
    } else if (!IsForwardKey(pressed)) {
      continue;
    } else if (!SeekExactKey(kTracking, 2, SerialNumberKey(serial))) {
      // Just a missing number is answered here. Another failure goes on to LockUnit, whose own
      // search reports it and returns Back.
      if (NotOnFile(Shared().FileStatus)) {
        // Told in words: the message file's 073 speaks of units in stock.
        ShowInventoryMessage("", "This serial number is not in the Serial Items Tracking file.");
        continue;
      }
    }
    InputField("[M0237KL]SERIAL NUMBER..: <C005425!", {serial});
    SerialTrackingRecord record;
    const Found found = LockUnit(serial, record);
    if (found == Found::Back) return;
    if (found == Found::Unit) MaintainUnit(visit, record);
  }
}

void MaintainRecords(Visit& visit) {
  for (;;) {
    ShowMarkup("[C]<>");
    // The last choice goes into the definition as two digits: 00 on the first showing, 02 after
    // Serial Number was chosen.
    const int choice = ChooseFromPopupMenu("02Y" + TwoDigits(visit.unitChoice) + "021072510550102IS<< SELECT UNIT BY... >",
                                  {" I - Item ID       <049>", " S - Serial Number <049>"});
    if (choice == 1 || choice == 2) {
      visit.unitChoice = choice;
      if (choice == 1)
        MaintainByItem(visit);
      else
        MaintainBySerial(visit);
      continue;
    }
    // Ends the section when the user goes back to the function menu, and not after each unit, so
    // changes found by item and by serial number stand in one section.
    visit.report.EndSection({"", " *** End of Maintain Specific Unit History Control Report ***"},
                            kHistoryReportTitle, HistoryReportHeads);
    // The next section starts its own count, or its first page would break before five units.
    visit.unitsOnPage = 0;
    return;
  }
}

// ---- purge ------------------------------------------------------------------------------

// The file table again with the options file in `mode`; false (message 143) when refused.
bool ReopenOptionsIn(int16_t mode) {
  auto& s = Shared();
  // The mode is changed in the slot table, and OpenSlotFiles then applies it.
  s.Files.FileMode[kInventoryOptionsSlot] = mode;
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  if (status == kStatusOk) return true;
  ShowInventoryMessage("143");
  // After a refusal the options file is put back in shared mode. The inner call has the shared
  // mode, so it cannot call itself again. The result stays false: the mode asked for was not
  // obtained.
  if (mode != kModeShared) ReopenOptionsIn(kModeShared);
  return false;
}

void ShowPurgeRecord(const SerialTrackingRecord& r) {
  ShowMarkup("[C][M0310LK]ITEM ID...........: [M0410L]SERIAL NUMBER.....: [M0510L]ITEM DESCRIPTION..: "
             "[M0610L]PURCHASE DATE.....: [M0710L]OPTIONAL DATE.....: [M0810L]CUSTOMER NAME.....: "
             "[M0910L]CUSTOMER ID.......: [M1010L]UNIT PRICE........: [M1110L]UNIT COST.........: "
             "[M1210L]COMMENT...........: <>");
  // InputField is given variables of its own, as the record is constant here and is only to be
  // shown.
  std::string key = r.itemKey, serial = r.serialNumber, description = r.description, name = r.customerName,
              id = r.customerId, comment = r.comment;
  int16_t purchased = r.purchaseDate, optional = r.optionalDate;
  double price = r.unitPrice, cost = r.unitCost;
  InputField("[H]<A033019A043025A053020D063008B073008A083025C093006S103013V113014A123025!",
             {key, serial, description, purchased, optional, name, id, price, cost, comment});
}

// Purges one record; true when it went.
bool Purge(Visit& visit, const HistoryEntry& entry) {
  // Both outcomes go on the report, so a record left behind can be traced: its line ends with "in
  // use" or the error number.
  const int16_t status = PurgeHistoryRecord(entry);
  if (status == kStatusOk) {
    visit.report.Print({PurgedRecordLine(entry.record)});
    return true;
  }
  visit.report.Print({PurgedRecordLine(entry.record) + "  (NOT PURGED: " +
                      (status == kStatusBusy ? std::string("in use") : "error " + std::to_string(status)) + ")"});
  return false;
}

void PurgeRecords(Visit& visit) {
  if (InventoryShared().Options.allowChanges == 'N') {
    ShowInventoryMessage("108");
    return;
  }
  ShowMarkup("[C]<>");
  // The program's working date is offered first. The loop below lets no empty date through, since
  // the selection needs a day to compare with.
  int16_t date = ParseDate(ProgramShared().WorkingDate).dayNumber;
  for (;;) {
    const int key = FormDateField("[CM0527L]ENTER PURGING DATE: <D004708058>", date);
    if (IsBackKey(key)) return;
    if (IsForwardKey(key) && date != kNoDate) break;
  }
  // 0 purges all at once, a negative answer leaves, and the rest means that each record is shown
  // first.
  const int review = AskQuestion("[M0718L]REVIEW EACH RECORD BEFORE DELETING? (Y/N): <Y006201059>", -1);
  if (review < 0) return;
  visit.report.EndSection({}, kPurgeReportTitle, PurgeReportHeads);
  // Remembers that the options file is held alone, so that it is given back at the end; with
  // review it stays shared throughout.
  bool reopened = false;
  if (review == 0) {
    const char* const window = "020308051275<>";
    SaveScreen(window);
    int16_t shown = date;
    InputField("[W02M0104H]Preparing To Delete All Records With A Date Less Than <D005808!", {shown});
    // A wrong key must not start a mass deletion: the default is 0, and just 1 goes on.
    const int go = AskQuestion("[W02M0224H]CONTINUE? (Y/N): <Y004101>", 0);
    RestoreScreen(window);
    if (go != 1) return;
    ShowMarkup("[M0915LB]Please wait while records are deleted from file...<>");
    // After a refusal ReopenOptionsIn has already tried to restore the shared mode, so there is
    // nothing to undo here.
    if (!ReopenOptionsIn(kModeUpdateAlone)) return;
    reopened = true;
  }
  int16_t status = 0;
  // The list is gathered in full before the first record goes, so the purge does not delete
  // entries from under its own search.
  std::vector<HistoryEntry> candidates = PurgeCandidates(date, status);
  if (status != kStatusOk) ShowInventoryMessage("030");
  for (HistoryEntry& entry : candidates) {
    if (review == 0) {
      // No lock is asked for here. A record that another program holds comes back from Purge as
      // not purged, and the run goes on with the next.
      Purge(visit, entry);
      continue;
    }
    // Time passes while the user answers for earlier records, so each one is read afresh before it
    // is shown.
    if (!RereadHistory(entry)) continue;  // gone or changed meanwhile
    ShowPurgeRecord(entry.record);
    // LockRecord takes no key and locks the record this search has found.
    if (!SeekExactKey(kTracking, 2, SerialNumberKey(entry.record.serialNumber))) continue;
    int16_t granted = 0;
    LockRecord(kUnitLock, granted);
    if (granted != -1) continue;  // another workstation has it: skipped
    const int answer = AskQuestion("[BM2002H]DELETE THIS RECORD? (Y/N): <Y{  0}002901>", 0);
    // Read straight after the question, before another entry can replace LastKey. F10 ends the
    // review and also cancels a yes given with it.
    const bool stop = SharedScreen().LastKey == kKeyF10;
    // The lock came after the record was shown, so it is read once more under the lock; one that
    // changed in between is not purged on an answer given for its former contents.
    if (answer == 1 && !stop && RereadHistory(entry)) Purge(visit, entry);
    // Released before the stop is acted on, so that F10 does not leave the last record locked.
    UnlockRecord(kUnitLock);
    if (stop) break;
  }
  // An empty list after a failed search says nothing about the file, so the message that there are
  // no records is kept for a good search.
  if (candidates.empty() && status == kStatusOk) ShowInventoryMessage("136");
  // Ends the sole hold on the options file, so that other inventory programs can start again.
  if (reopened) ReopenOptionsIn(kModeShared);
  visit.report.EndSection({"", " *** End of Purge Records From Tracking File Control Report ***"}, kHistoryReportTitle,
                          HistoryReportHeads);
}

}  // namespace

void MaintainSpecificUnitHistory() {
  Visit visit;
  visit.report.columnHeads = HistoryReportHeads;
  // The report is settled before anything else; without it the program goes back to the menu.
  if (!visit.report.Choose()) return LeaveToMenu();
  // Tested after the report was chosen, so the report has to be closed on this way out too.
  if (InventoryShared().Options.keepUnitHistory == 'N') {
    ShowInventoryMessage("128");
    visit.report.Close({});
    return LeaveToMenu();
  }
  for (;;) {
    ShowMarkup("[C]<>");
    const int choice = ChooseFromPopupMenu("{  0*0}02Y" + TwoDigits(visit.functionChoice) + "021072510550102MP<< SELECT FUNCTION >",
                                  {" M - Maintain Records       <048>", " P - Purge Selected Records <048>"});
    if (choice == 1 || choice == 2) {
      visit.functionChoice = choice;
      if (choice == 1)
        MaintainRecords(visit);
      else
        PurgeRecords(visit);
      continue;
    }
    // Other keys that choose no line just show the menu again.
    if (IsDoneKey(choice)) {
      visit.leaveKey = choice;
      break;
    }
  }
  // Closed before the menu takes over, as the report belongs to this visit and ends with it.
  visit.report.Close({});
  LeaveToMenu(visit.leaveKey);
}

}  // namespace suite
