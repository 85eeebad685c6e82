// Specific units in transactions; see specific_units.h.
#include "inventory/lib/specific_units.h"

#include "inventory/lib/entry_steps.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_utilities.h"
#include "inventory/lib/inventory_writers.h"
#include "inventory/lib/record_pick_lists.h"
#include "runtime/core/dates.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Takes serial-numbered units into and out of stock and asks the user for them. EnterSerialNumber
// checks a number and supplies cost and price; ApplyUnitMove later changes the unit file and, if
// kept, the history file. ApplyUnitMove shows nothing: it returns a status and message, which the
// Sell, Return and ReceiveOrRemove functions display and turn into InputResult or FileStatus.
// Lookups leave their place and record in the shared slots, so positions are saved before further
// file work.
constexpr int16_t kHistoryLock = 2;

// Tells an absent key from a file that could not be read. Callers may take the first as an answer,
// but not the second.
bool NotOnFile(int16_t status) {
  return status == kStatusKeyNotFound || status == kStatusEndOfKey || status == kStatusNoEntries;
}

// Removes the entry of key `keyNumber` = `key` that leads to `position`; the record
// goes with its last entry.
int16_t DeleteEntry(int16_t slot, int16_t keyNumber, const std::string& key, int32_t position) {
  auto& s = Shared();
  // Many units share one item key, so the position picks out the right entry among the duplicates.
  if (!StandOnEntry(slot, keyNumber, key, position)) return s.FileStatus;
  DeleteKey();
  return s.FileStatus;
}

UnitMoveResult Refused(int16_t status, const std::string& code, const std::string& text = {}) {
  UnitMoveResult r;
  // A refusal must not carry status 0. When Sell finds the serial number under another item, the
  // read itself ended well, and its status would otherwise pass for success.
  r.status = status == 0 ? -1 : status;
  r.messageCode = code;
  r.messageText = text;
  return r;
}

std::string OtherItemText() {
  return "This serial number already exists in the Serial Items file for another item.  "
         "Please re-enter the serial number.";
}
std::string CommittedText() {
  return "This unit already has been committed to a sale.  You cannot sale or otherwise remove a unit from "
         "Inventory that has been committed.";
}

// A unit leaving stock: it must be this item's and not committed.
UnitMoveResult CheckLeaving(int16_t serialSlot, const std::string& itemKey, const std::string& serial,
                            SerialUnitRecord& unit) {
  // The tests run from absent, to another item's, to committed. On success the slot stands on the
  // unit, which RemoveUnit relies on.
  if (!FindSerialUnit(serialSlot, serial, unit)) return Refused(Shared().FileStatus, "073");
  if (unit.itemKey != itemKey) return Refused(-1, "", OtherItemText());
  if (unit.status == kUnitCommitted) return Refused(-1, "", CommittedText());
  return {};
}

UnitMoveResult RemoveUnit(int16_t serialSlot, const std::string& itemKey, const std::string& serial) {
  // The slot must stand on the unit when this is called. The position is taken before the first
  // deletion, as both entries must lead to the same record.
  const int32_t position = Shared().Files.RecordPosition[static_cast<size_t>(serialSlot)];
  int16_t status = DeleteEntry(serialSlot, 2, SerialNumberKey(serial), position);
  if (status == kStatusOk) status = DeleteEntry(serialSlot, 1, itemKey, position);
  if (status != kStatusOk) return Refused(status, "", "The unit could not be removed from the Serial Items file.");
  return {};
}

UnitMoveResult AddUnit(int16_t serialSlot, const std::string& itemKey, const std::string& serial, double cost) {
  SerialUnitRecord unit = SerialUnitLayout().Blank();
  unit.itemKey = itemKey;
  unit.serialNumber = SerialNumberKey(serial);
  unit.unitCost = cost;
  unit.status = kUnitAvailable;
  int16_t status = 0;
  AddSerialUnitRecord(serialSlot, unit, status);
  // The file's own duplicate-key status is the last guard against a second unit with the same
  // serial number.
  if (status == kStatusDuplicateKey) return Refused(status, "149");
  if (status != kStatusOk) return Refused(status, "", "Error writing to Serial Items file.");
  UnitMoveResult done;
  done.unitCost = cost;
  return done;
}

void Tell(const UnitMoveResult& r, const std::string& prompt = {}) {
  // A result with neither code nor text shows nothing.
  if (!r.messageCode.empty() || !r.messageText.empty()) ShowInventoryMessage(r.messageCode, r.messageText, prompt);
}

std::string ReenterPrompt() { return "03]Press " + kEnterGlyph + " to re-enter the serial number...<I000001>"; }

}  // namespace

// Looks up by key 2, the serial number. When it returns false, the unit is left as it was and
// FileStatus tells why.
bool FindSerialUnit(int16_t slot, const std::string& serialNumber, SerialUnitRecord& unit) {
  if (!ReadRecordByExactKey(slot, 2, SerialNumberKey(serialNumber))) return false;
  unit = SerialUnitLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(slot)]);
  return true;
}

// The same lookup in the history file; on success the slot's position and buffer belong to the
// history record found.
bool FindUnitHistory(int16_t slot, const std::string& serialNumber, SerialTrackingRecord& history) {
  if (!ReadRecordByExactKey(slot, 2, SerialNumberKey(serialNumber))) return false;
  history = SerialTrackingLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(slot)]);
  return true;
}

// Carries out one move on the slots given. The checks of each kind come before its first write,
// and the result holds the unit's cost for the caller to post.
UnitMoveResult ApplyUnitMove(const std::string& itemKey, const SpecificUnitMove& move, bool keepHistory,
                             int16_t serialSlot, int16_t trackingSlot, int16_t itemSlot) {
  auto& s = Shared();
  const std::string serial = SerialNumberKey(move.serialNumber);
  switch (move.kind) {
    case UnitMoveKind::None:
      return {};
    case UnitMoveKind::Sell: {
      SerialUnitRecord unit;
      if (!FindSerialUnit(serialSlot, serial, unit) || unit.itemKey != itemKey) return Refused(s.FileStatus, "066");
      const int32_t position = s.Files.RecordPosition[static_cast<size_t>(serialSlot)];
      if (keepHistory) {
        SerialTrackingRecord h = move.history;
        // Item, serial number and cost are set from the item key and the unit on file; the sale's
        // other details stay as the caller gave them.
        h.itemKey = itemKey;
        h.serialNumber = serial;
        h.unitCost = unit.unitCost;
        h.description = ReadRecordByExactKey(itemSlot, 1, itemKey)
                            ? InventoryItemLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(itemSlot)]).description
                            : std::string(20, ' ');
        // The history is written before the unit is removed, so a failure here leaves the unit in
        // stock.
        const int16_t status = AddRecordWithNumberedKeys(trackingSlot, SerialTrackingLayout().Pack(h),
                                                         {{1, itemKey}, {2, serial}});
        if (status != kStatusOk) return Refused(status, "072");
      }
      // RemoveUnit takes its position from the slot, so the unit's position is put back after the
      // history and item file work.
      s.Files.RecordPosition[static_cast<size_t>(serialSlot)] = position;
      UnitMoveResult r = RemoveUnit(serialSlot, itemKey, serial);
      r.unitCost = unit.unitCost;
      return r;
    }
    case UnitMoveKind::Return: {
      double cost = move.unitCost;
      double price = 0;
      int32_t historyPosition = 0;
      // History is used when it is both kept and asked for; otherwise the caller's cost stands and
      // the price in the result stays 0.
      const bool fromHistory = keepHistory && move.fromHistory;
      if (fromHistory) {
        SerialTrackingRecord h;
        if (!FindUnitHistory(trackingSlot, serial, h) || h.itemKey != itemKey) return Refused(s.FileStatus, "077");
        historyPosition = s.Files.RecordPosition[static_cast<size_t>(trackingSlot)];
        cost = h.unitCost;
        price = h.unitPrice;
      }
      // The unit goes into stock first. If its number is already there, the refusal leaves the
      // history record in place.
      UnitMoveResult r = AddUnit(serialSlot, itemKey, serial, cost);
      if (!r.Done()) return r;
      if (fromHistory) {
        // The saved position singles out this unit's history among the others sold under the same
        // item key.
        int16_t status = DeleteEntry(trackingSlot, 1, itemKey, historyPosition);
        if (status == kStatusOk) status = DeleteEntry(trackingSlot, 2, serial, historyPosition);
        if (status != kStatusOk) return Refused(status, "", "The specific unit history record could not be removed.");
      }
      r.unitPrice = price;
      return r;
    }
    case UnitMoveKind::Receive: {
      SerialUnitRecord unit;
      // A new number must be absent from stock and from history, so a sold unit that still has
      // history cannot be received as new.
      if (FindSerialUnit(serialSlot, serial, unit)) return Refused(-1, "149");
      SerialTrackingRecord h;
      if (FindUnitHistory(trackingSlot, serial, h)) return Refused(-1, "065");
      return AddUnit(serialSlot, itemKey, serial, move.unitCost);
    }
    case UnitMoveKind::Remove: {
      SerialUnitRecord unit;
      UnitMoveResult r = CheckLeaving(serialSlot, itemKey, serial, unit);
      if (!r.Done()) return r;
      r = RemoveUnit(serialSlot, itemKey, serial);
      // The cost comes from the copy read before the removal, since the record is gone by now.
      r.unitCost = unit.unitCost;
      return r;
    }
  }
  return {};
}

void DeleteItemSerialUnits(int16_t serialSlot, const std::string& itemKey, int16_t& status) {
  auto& s = Shared();
  // Covers the deletion of all the item's units, so that they go together on Commit or not at all
  // on Abandon.
  UnitOfWork unit;
  status = kStatusOk;
  // Each pass deletes the item entry it has just found, so the next read reaches the next unit and
  // the loop ends when none is left.
  while (ReadRecordByExactKey(serialSlot, 1, itemKey)) {
    const SerialUnitRecord u = SerialUnitLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(serialSlot)]);
    const int32_t position = s.Files.RecordPosition[static_cast<size_t>(serialSlot)];
    status = DeleteEntry(serialSlot, 1, itemKey, position);
    if (status == kStatusOk) {
      // The serial entry goes only when it leads to this unit.
      const int16_t serialStatus = DeleteEntry(serialSlot, 2, SerialNumberKey(u.serialNumber), position);
      if (serialStatus != kStatusOk && !NotOnFile(serialStatus)) status = serialStatus;
    }
    if (status != kStatusOk) break;
  }
  // The loop also ends when a read fails. A status other than not on file is then taken as the
  // error, so a partial deletion is not committed.
  if (status == kStatusOk && !NotOnFile(s.FileStatus) && s.FileStatus != kStatusOk) status = s.FileStatus;
  if (status == kStatusOk) {
    status = unit.Commit();
  } else {
    unit.Abandon();
  }
  s.FileStatus = status;
}

void CheckSerialNumberFree(const std::string& serialNumber, int16_t serialSlot, int16_t trackingSlot) {
  auto& s = Shared();
  const std::string key = SerialNumberKey(serialNumber);
  // Both files are searched, so the number of a sold unit stays taken as long as its history
  // exists.
  for (int16_t slot : {serialSlot, trackingSlot}) {
    if (SeekExactKey(slot, 2, key)) {
      ShowInventoryMessage("065");
      // Set after the message, so that the caller sees a status other than OK for a number already
      // taken.
      s.FileStatus = kStatusInUse;
      return;
    }
    if (!NotOnFile(s.FileStatus)) return;  // the file could not be read: not known to be free
  }
  s.FileStatus = kStatusOk;
}

// Loops until a number is accepted or the user leaves. Refused numbers are offered again for
// correction, and serialNumber is written on acceptance alone.
void EnterSerialNumber(std::string& serialNumber, const std::string& transactionCode, double quantity,
                       double& unitCost, double& unitPrice, int16_t& historyFlag) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  const bool keepHistory = InventoryShared().Options.keepUnitHistory == 'Y';
  const std::string itemKey = CurrentItemKey();
  // Sign and code together give the direction. ADJ of 1 is a new unit, SAL of -1 comes back, and
  // ADJ of -1 or SAL of 1 leaves stock.
  const bool newUnit = (transactionCode == "REC" || transactionCode == "ADJ") && quantity > 0;
  const bool comingBack = transactionCode == "RET" || (transactionCode == "SAL" && quantity < 0);
  const std::string line = newUnit ? "[M1701ZL]SERIAL #....: <A001525>" : "[M1701ZL]SERIAL #....: <A{2}001525>";
  // -1 means that cost and price come from the history; it becomes 0 when the user describes a
  // returned unit by hand.
  historyFlag = -1;
  std::string serial = PadText(serialNumber, kSerialNumberLength);
  for (;;) {
    screen.MarkupStart = 0;
    screen.MarkupText() = line;
    screen.EditText = serial;
    screen.EditTextLength = kSerialNumberLength;
    screen.EditTextAllowed.clear();
    InputText();
    const int key = screen.LastKey;
    if (screen.InputResult >= 2 || key == kKeyEscape || key == kKeyUp || key == kKeyShiftTab ||
        key == kKeyF10 || key == kKeyShiftF10) {
      screen.InputResult = 2;
      return;
    }
    serial = PadText(screen.EditText, kSerialNumberLength);
    const bool blank = serial.find_first_not_of(' ') == std::string::npos;
    if (key == kKeyF2 || blank) {
      // A new unit has no record to pick from, so its number must be typed.
      if (newUnit) {
        ShowInventoryMessage("064");
        continue;
      }
      // The units of this item: sold ones (history) for a return, else those in stock.
      const int16_t slot = comingBack ? kSerialTrackingSlot : kSerialUnitSlot;
      // The serial number starts at column 40 of a history record and 20 of a unit record. The
      // same column is shown and returned, so KeyValue ends up holding the chosen number.
      const int16_t serialAt = comingBack ? 40 : 20;
      RecordPickList list;
      list.limitKey = itemKey;
      list.columnStart = {serialAt, 0, 0};
      list.columnLength = {kSerialNumberLength, 0, 0};
      list.keyNumber = 1;
      list.keyPartStart = serialAt;
      list.keyPartLength = kSerialNumberLength;
      screen.MenuLines[0] = "{    }03Y000210835@@6601@@< SELECT SERIAL NUMBER >";
      s.FileSlot = slot;
      // The list starts from KeyValue by default, so the item key must be in the slot before the
      // call.
      s.Files.KeyValue[static_cast<size_t>(slot)] = itemKey;
      int16_t chosen = 0;
      SelectFromLookup(list, chosen);
      // Nothing chosen, or a function key: the field is blanked and asked again.
      if (chosen < 1 || chosen > 200) {
        serial = std::string(kSerialNumberLength, ' ');
        continue;
      }
      serial = PadText(s.Files.KeyValue[static_cast<size_t>(slot)], kSerialNumberLength);
      if (comingBack) {
        int16_t granted = 0;
        LockRecord(kHistoryLock, granted);
        // Any answer but -1 counts as a lock not obtained, and the entry is left without taking
        // cost or price.
        if (granted != -1) {
          screen.InputResult = 2;
          return;
        }
        const SerialTrackingRecord h = SerialTrackingLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(slot)]);
        unitCost = h.unitCost;
        unitPrice = h.unitPrice;
        serialNumber = serial;
        // A picked number was not typed into the field, so it is shown here. A picked unit in
        // stock goes on to the checks below instead, where a committed one is refused.
        ShowMarkup("[M1716]" + MarkupLiteral(serial) + "<>");
        screen.InputResult = 0;
        return;
      }
    }
    if (newUnit) {
      CheckSerialNumberFree(serial, kSerialUnitSlot, kSerialTrackingSlot);
      // CheckSerialNumberFree leaves OK for a free number; a number in use or a file that cannot
      // be read leads back to the field.
      if (s.FileStatus != kStatusOk) continue;
    } else if (comingBack) {
      SerialUnitRecord inStock;
      if (!keepHistory) {
        // Without history any serial number comes back, unless it is in stock.
        if (FindSerialUnit(kSerialUnitSlot, serial, inStock)) {
          ShowInventoryMessage("149", "", ReenterPrompt());
          continue;
        }
      } else {
        SerialTrackingRecord h;
        if (FindUnitHistory(kSerialTrackingSlot, serial, h)) {
          int16_t granted = 0;
          LockRecord(kHistoryLock, granted);
          if (granted != -1) {
            screen.InputResult = 2;
            return;
          }
          if (h.itemKey != itemKey) {
            // The lock was taken before the item was compared, so it is released before another
            // number is asked.
            UnlockRecord(kHistoryLock);
            ShowInventoryMessage("", "Serial number " + TrimTrailingBlanks(serial) + " does not belong to this item." +
                                         "  This serial number was found in the Specific Unit Tracking file for item " +
                                         TrimTrailingBlanks(h.itemKey) + ".");
            continue;
          }
          unitCost = h.unitCost;
          unitPrice = h.unitPrice;
        } else if (NotOnFile(s.FileStatus)) {
          screen.YesNoAnswer = 0;
          ShowInventoryMessage("130", "", "03K][H]RETURN UNIT ANYWAY? - Y/N: <Y003001>");
          // -1 is the yes answer; anything else, or leaving the question, goes back to the serial
          // number.
          if (screen.InputResult > 1 || screen.YesNoAnswer != -1) continue;
          // No history does not prove that the unit is out, so stock is checked before it may be
          // described by hand.
          if (FindSerialUnit(kSerialUnitSlot, serial, inStock)) {
            ShowInventoryMessage("065");
            continue;
          }
          // Described by hand: its price and cost.
          const char* const window = "030310201665< SPECIFIC UNIT INFORMATION >";
          SaveScreen(window);
          double price = 0, cost = 0;
          // Field 0 is the price and field 1 the cost. Escape at the cost goes back to the price,
          // and Escape at the price leaves the window.
          for (int field = 0; field < 2;) {
            double& value = field == 0 ? price : cost;
            screen.MarkupStart = 0;
            screen.MarkupText() = field == 0 ? "[W03M0102]UNIT PRICE..: <Q011614136>" : "[W03M0202]UNIT COST...: <V021614137>";
            screen.EditNumber = value;
            InputNumber();
            if (screen.LastKey == kKeyEscape) {
              if (field == 0) break;
              --field;
              continue;
            }
            if (screen.EditNumber < 0) {
              SoundBell();
              continue;
            }
            value = screen.EditNumber;
            ++field;
          }
          RestoreScreen(window);
          // Escape is still the last key only if the window was left at the price, as a finished
          // cost ends with another key.
          if (screen.LastKey == kKeyEscape) continue;
          unitPrice = price;
          unitCost = cost;
          // Tells ReturnSpecificUnit to use the cost entered here and not to look for a history
          // record.
          historyFlag = 0;
        } else {
          ShowInventoryMessage("077");
          continue;
        }
      }
    } else {
      SerialUnitRecord unit;
      // The unit leaves stock, so it must be this item's and not committed; its cost on file goes
      // back to the caller, while unitPrice stays untouched.
      const UnitMoveResult check = CheckLeaving(kSerialUnitSlot, itemKey, serial, unit);
      if (!check.Done()) {
        Tell(check);
        continue;
      }
      unitCost = unit.unitCost;
    }
    serialNumber = serial;
    screen.InputResult = 0;
    return;
  }
}

// Adds a unit for the current item. A failure is shown here and reported as FileStatus -1, not as
// the file's own status.
void AddSerialUnit(const std::string& serialNumber, double unitCost) {
  auto& s = Shared();
  SerialUnitRecord unit;
  UnitMoveResult r;
  if (FindSerialUnit(kSerialUnitSlot, serialNumber, unit))
    r = Refused(-1, "149");
  else
    r = AddUnit(kSerialUnitSlot, CurrentItemKey(), serialNumber, unitCost);
  if (!r.Done()) {
    Tell(r, r.messageCode == "149" ? ReenterPrompt() : "");
    s.FileStatus = -1;
    return;
  }
  s.FileStatus = kStatusOk;
}

void EnterUnitHistory(SerialTrackingRecord& history) {
  auto& screen = SharedScreen();
  const char* const window = "020306341180< INPUT SPECIFIC UNIT HISTORY >";
  SaveScreen(window);
  ShowMarkup("[W02M0102]OPTIONAL DATE...:[M0202]CUSTOMER ID.....:[M0302]CUSTOMER NAME...:[M0402]COMMENT.........:<>");
  int16_t date = history.optionalDate == kNoDate ? kNoDate : history.optionalDate;
  // The fields are edited in copies, so leaving with Escape does not change the caller's history.
  std::string id = history.customerId, name = history.customerName, comment = history.comment;
  const char* const kFields[] = {"[W02H]<B011908138>", "[W02H]<A021906139>", "[W02H]<A031925140>",
                                 "[W02H]<A041925141>"};
  auto ref = [&](int field) -> FieldRef {
    switch (field) {
      case 0: return date;
      case 1: return id;
      case 2: return name;
      default: return comment;
    }
  };
  for (int field = 0; field < 4;) {
    screen.CurrentField = 0;
    InputField(kFields[field], {ref(field)});
    const int key = screen.LastKey;
    // Escape steps back one field and leaves from the first one. The movement keys below go either
    // way, and any other key asks the same field again.
    if (key == kKeyEscape) {
      if (field == 0) {
        RestoreScreen(window);
        screen.InputResult = 2;
        return;
      }
      --field;
      continue;
    }
    if (key == kKeyEnter || key == kKeyTab || key == kKeyDown) {
      ++field;
    } else if (key == kKeyShiftTab || key == kKeyUp) {
      if (field > 0) --field;
    }
  }
  RestoreScreen(window);
  history.optionalDate = date;
  // Padded to the lengths 6, 25 and 25 whatever was typed.
  history.customerId = PadText(id, 6);
  history.customerName = PadText(name, 25);
  history.comment = PadText(comment, 25);
  screen.InputResult = 0;
}

// Passes the whole history record into the move and gets back the unit's cost from stock, which is
// stored in history for the caller.
void SellSpecificUnit(SerialTrackingRecord& history) {
  const bool keepHistory = InventoryShared().Options.keepUnitHistory == 'Y';
  SpecificUnitMove move;
  move.kind = UnitMoveKind::Sell;
  move.serialNumber = history.serialNumber;
  move.history = history;
  const UnitMoveResult r =
      ApplyUnitMove(CurrentItemKey(), move, keepHistory, kSerialUnitSlot, kSerialTrackingSlot, kItemFileSlot);
  if (!r.Done()) {
    Tell(r);
    SharedScreen().InputResult = 2;
    return;
  }
  history.unitCost = r.unitCost;
  SharedScreen().InputResult = 0;
}

void ReturnSpecificUnit(const std::string& serialNumber, double& unitCost, double& unitPrice, int16_t historyFlag) {
  const bool keepHistory = InventoryShared().Options.keepUnitHistory == 'Y';
  SpecificUnitMove move;
  move.kind = UnitMoveKind::Return;
  move.serialNumber = serialNumber;
  move.unitCost = unitCost;
  // Matches the flag set by EnterSerialNumber: -1 takes cost and price from history, 0 uses the
  // cost passed in.
  move.fromHistory = historyFlag == -1;
  const UnitMoveResult r =
      ApplyUnitMove(CurrentItemKey(), move, keepHistory, kSerialUnitSlot, kSerialTrackingSlot, kItemFileSlot);
  if (!r.Done()) {
    Tell(r, r.messageCode == "149" ? ReenterPrompt() : "");
    Shared().FileStatus = -1;
    return;
  }
  // Without history the result's price is 0, so copying it back would wipe out the price the user
  // entered.
  if (keepHistory && move.fromHistory) {
    unitCost = r.unitCost;
    unitPrice = r.unitPrice;
  }
  Shared().FileStatus = kStatusOk;
}

void ReceiveOrRemoveUnit(const std::string& serialNumber, double& unitCost, double quantity) {
  // The sign alone decides: above zero the unit is added at the given cost, while zero or less
  // removes it and returns the cost on file.
  if (quantity > 0) {
    AddSerialUnit(serialNumber, unitCost);
    return;
  }
  SpecificUnitMove move;
  move.kind = UnitMoveKind::Remove;
  move.serialNumber = serialNumber;
  // History plays no part in a removal, so it is passed as not kept.
  const UnitMoveResult r = ApplyUnitMove(CurrentItemKey(), move, false, kSerialUnitSlot, kSerialTrackingSlot, kItemFileSlot);
  if (!r.Done()) {
    Tell(r);
    Shared().FileStatus = -1;
    return;
  }
  unitCost = r.unitCost;
  Shared().FileStatus = kStatusOk;
}

}  // namespace suite
