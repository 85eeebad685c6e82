// Enter Inventory Transactions: receipts, sales, returns and adjustments of items
// one at a time, each posted as one unit of work (inventory_posting.h) and printed on
// the control report. The item stays locked from its read until its transaction is
// posted or abandoned.
#include <cmath>
#include <cstdio>

#include "inventory/lib/add_item.h"
#include "inventory/lib/control_report.h"
#include "inventory/lib/cost_layers.h"
#include "inventory/lib/costing_file.h"
#include "inventory/lib/inventory_menu.h"
#include "inventory/lib/inventory_posting.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_utilities.h"
#include "inventory/lib/item_fields.h"
#include "inventory/lib/receipt_number.h"
#include "inventory/lib/specific_units.h"
#include "inventory/stkrun/entry_rules.h"
#include "inventory/stkrun/stkrun.h"
#include "inventory/stkrun/transaction_report.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

using namespace stkrun;

// The two holds have separate numbers so that the unit's history record can be released while the
// item stays locked. The history number is only released in this code; AskCosting works out from
// the answers of EnterSerialNumber whether it is held.
constexpr int16_t kItemLock = 1;
constexpr int16_t kHistoryLock = 2;

// ---- the control report ---------------------------------------------------------

struct EntryRun {
  ControlReport report;
  EntryReportTotals totals;
  // Unit cost of the last posted transaction, handed to DefaultUnitCost when the next cost is
  // offered.
  double previousCost = 0;
  int16_t date = kNoDate;
  // The type last answered, kept from one transaction to the next as the default of the type
  // field.
  char itemType = kProductItem;
};

// The heading date is set again before each print because the user may change the date between
// transactions; a page that starts here then carries the date of its lines.
void PrintLines(EntryRun& run, const std::vector<std::string>& lines, bool ownPage = false) {
  run.report.SetHeadingDate(DateToText(run.date));
  run.report.Print(lines, ownPage);
}

// Asks whether to print and where; false when the user left.
bool StartReport(EntryRun& run) { return run.report.Start(kEntryReportTitle, 132, EntryReportHeadings()); }

// Totals are printed only if the report is printing and at least one line was added. They take a
// page of their own when the option says so or fewer than 15 lines are left. End is called in
// either case.
void EndReport(EntryRun& run) {
  if (run.report.Printing() && run.totals.anyLine) {
    const std::vector<std::string> totals = EntryReportTotalLines(run.totals);
    const bool ownPage = InventoryShared().Options.grandTotalsPage == 'Y' || run.report.LinesLeft() < 15;
    PrintLines(run, totals, ownPage);
    if (run.totals.anyReceipt) PrintLines(run, {"", std::string(29, ' ') + "* - Quantity reflects RECEIVING units."});
  }
  run.report.End();
}

// ---- one transaction ---------------------------------------------------------------

enum class Step { Code, Type, Department, Item, Quantity, Price, Cost, Comment, Costing, Accept, Post, Done, Home };

// State of one transaction while the user moves back and forth between the steps. Values stay here
// when a step is left, so a field entered again offers what was typed before. A new object is made
// for each transaction.
struct Transaction {
  std::string code = "   ";
  TransactionKind kind = TransactionKind::Sale;
  InventoryItemRecord item;
  std::string itemKey;
  // This flag and historyLocked must mirror the real locks, since Unlock releases only what they
  // claim.
  bool locked = false;
  bool historyLocked = false;
  bool newItem = false;
  bool hasSupplement = false;
  ItemSupplementRecord supplement;
  double keyed = 0;     // the quantity as typed (a receipt in receiving units)
  double quantity = 0;  // in selling units
  double price = 0;
  double cost = 0;
  std::string comment = std::string(10, ' ');
  // Zero asks for a new bucket, or means that no bucket was chosen; another number is the existing
  // bucket picked in AskCosting.
  int16_t bucket = 0;
  std::string serial = std::string(kSerialNumberLength, ' ');
  int16_t historyFlag = -1;
  SerialTrackingRecord history;
  std::string warning;
  bool Product() const { return item.itemType == kProductItem; }
};

bool KeepHistory() { return InventoryShared().Options.keepUnitHistory == 'Y'; }

// Keys in neither this group nor Accepted, such as F2, are handled by the step itself or make it
// ask again.
bool Left(int key) { return key == kKeyEscape || key == kKeyUp || key == kKeyShiftTab; }
bool Accepted(int key) { return key == kKeyEnter || key == kKeyTab || key == kKeyDown; }

// May be called at any time and more than once: the flags are cleared with the locks, so a second
// call does nothing.
void Unlock(Transaction& t) {
  if (t.locked) UnlockRecord(kItemLock);
  if (t.historyLocked) UnlockRecord(kHistoryLock);
  t.locked = t.historyLocked = false;
}

void ShowForm() {
  ShowMarkup("[M0401KL]TRANSACTION.:[M0501K]ITEM TYPE...:[M0601K]DEPARTMENT..:[M0701K]ITEM NUMBER.:"
             "[M0801K][M0901K][M1001K][M1101K]QUANTITY....:[M1201K]UNIT PRICE..:[M1240]TOTAL PRICE.:"
             "[M1301K][M1401K]UNIT COST...:[M1440]TOTAL COST..:[M1501K]COMMENT.....:[M1601K][M1701K]"
             "[M1801K][M1901K][M2001K]<>");
}

void ShowNumber(const char* field, double value) { InputField(field, {value}); }

// A text or number field of the form; the key that ended it.
int EditText(const std::string& field, std::string& value, int length) {
  auto& screen = SharedScreen();
  screen.MarkupStart = 0;
  screen.MarkupText() = field;
  screen.EditText = value;
  screen.EditTextLength = static_cast<int16_t>(length);
  screen.EditTextAllowed.clear();
  InputText();
  // Padded back to full width even when the field was left, so the text keeps its fixed length and
  // whatever was typed is still offered next time.
  value = PadText(screen.EditText, static_cast<size_t>(length));
  // An InputResult of 2 or more is turned into Escape, so callers need to test only the key.
  return screen.InputResult >= 2 ? kKeyEscape : screen.LastKey;
}

int EditNumber(const std::string& field, double& value) {
  auto& screen = SharedScreen();
  screen.MarkupStart = 0;
  screen.MarkupText() = field;
  screen.EditNumber = value;
  InputNumber();
  // Unlike the text field, a number field abandoned with an InputResult of 2 or more leaves the
  // caller's value alone. Leaving with the up key still stores it.
  if (screen.InputResult < 2) value = screen.EditNumber;
  return screen.InputResult >= 2 ? kKeyEscape : screen.LastKey;
}

std::string FourDecimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

Step AskCode(Transaction& t) {
  for (;;) {
    const int key = EditText("[H]<A{2}041503062>", t.code, 3);
    if (Left(key)) return Step::Done;
    // A blank code opens the same menu as F2. Leaving the menu returns to the field; a choice runs
    // on into the check that a typed code gets.
    if (key == kKeyF2 || (Accepted(key) && TrimTrailingBlanks(t.code).empty())) {
      const int choice = ChooseLineFromPopupMenu("01Y00021051720102204< SELECT TRANSACTION TYPE >",
                                  {" RECEIPT <062>", " SALE <062>", " RETURN <062>", " ADJUSTMENT <062>"});
      if (choice == 0) continue;
      // Must stay in the order of the menu lines, because the choice is used as the index: choice
      // 3 takes kinds[2], a return.
      const TransactionKind kinds[] = {TransactionKind::Receipt, TransactionKind::Sale, TransactionKind::Return,
                                       TransactionKind::Adjustment};
      t.code = std::string(TransactionCode(kinds[choice - 1]));
      InputField("[H]<A041503!", {t.code});
    } else if (!Accepted(key)) {
      continue;
    }
    const auto kind = KindOfCode(t.code);
    if (!kind) {
      ShowInventoryMessage("079");
      continue;
    }
    t.kind = *kind;
    return Step::Type;
  }
}

Step AskType(Transaction& t, EntryRun& run) {
  for (;;) {
    std::string type(1, run.itemType);
    const int key = EditText("[H]<C051501069>", type, 1);
    if (Left(key)) return Step::Code;
    if (!Accepted(key)) continue;
    run.itemType = type[0] == kServiceItem ? kServiceItem : kProductItem;  // anything else reads as a product
    InputField("[H]<C051501!", {type = std::string(1, run.itemType)});
    // Services can be sold and returned but not received or adjusted. After the refusal the field
    // offers the service type again, since run.itemType already holds it.
    if (run.itemType == kServiceItem && (t.kind == TransactionKind::Receipt || t.kind == TransactionKind::Adjustment)) {
      ShowInventoryMessage("133");
      continue;
    }
    // Set before the department and item steps because the type is the first character of the item
    // key.
    InventoryShared().CurrentItemType = run.itemType;
    return Step::Department;
  }
}

Step AskDepartment() {
  auto& screen = SharedScreen();
  screen.MarkupStart = 0;
  screen.MarkupText() = "[H]<A{2}061503056>";
  screen.EditText = InventoryShared().CurrentDepartment;
  EnterInventoryDepartment(kOfferToAdd);
  // Only Shift-F10 goes to the menu from here; other ways of leaving the field step back to the
  // item type.
  if (screen.InputResult == 3 && screen.LastKey == kKeyShiftF10) return Step::Home;
  return screen.InputResult >= 2 ? Step::Type : Step::Item;
}

// Reads and locks the item of the current key (step 7 and 8); false when the user
// must give another item.
bool ReadItem(Transaction& t) {
  auto& s = Shared();
  auto& in = InventoryShared();
  t.itemKey = CurrentItemKey();
  // The seek only finds the record. It is locked next and read after that, so the balances
  // unpacked below cannot be ones that another program was still changing.
  if (!SeekExactKey(kItemFileSlot, 1, t.itemKey)) {
    ShowInventoryMessage("004");
    return false;
  }
  int16_t granted = 0;
  LockRecord(kItemLock, granted);
  if (granted != -1) {
    ShowInventoryMessage("", "This item is in use by another program.  Try again later.");
    return false;
  }
  // Marked as soon as the lock is granted, because each refusal below relies on Unlock to let go
  // of it.
  t.locked = true;
  ReadRecord();
  if (s.FileStatus != kStatusOk) {
    ShowInventoryMessage("005");
    Unlock(t);
    return false;
  }
  // Found by key yet marked as deleted in its first character. The test follows the locked read,
  // so it sees the record's present state.
  if (!s.Files.RecordBuffer[kItemFileSlot].empty() && s.Files.RecordBuffer[kItemFileSlot][0] == kDeletedRecordMark) {
    ShowInventoryMessage("", "This record has been deleted by another user.",
                         "03]Press " + kEnterGlyph + " to enter another item number...<I000001>");
    Unlock(t);
    return false;
  }
  t.item = InventoryItemLayout().Unpack(s.Files.RecordBuffer[kItemFileSlot]);
  // This status bars sales and returns only; receipts and adjustments of such an item go on.
  if ((t.kind == TransactionKind::Sale || t.kind == TransactionKind::Return) && t.item.componentStatus == 'N') {
    ShowInventoryMessage("137");
    Unlock(t);
    return false;
  }
  t.hasSupplement = false;
  // The supplement supplies break prices. When it is missing the user is told but may continue,
  // and AskPrice then falls back on the prices of the item record.
  if (in.PointOfSaleLinked && in.ItemSupplementFileSlot > 0 && t.item.componentStatus != 'N') {
    if (ReadRecordByExactKey(in.ItemSupplementFileSlot, 1, t.itemKey)) {
      t.supplement = ItemSupplementLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(in.ItemSupplementFileSlot)]);
      t.hasSupplement = true;
    } else {
      ShowInventoryMessage("", "Unable to find the Point of Sale information for this item.");
    }
  }
  return true;
}

void ShowItem(const Transaction& t) {
  ShowMarkup("[M0732H]" + MarkupLiteral(t.item.description) + "<>");
  // A service has no quantity to show, so only its description appears; the conversion details
  // further down are for receipts alone.
  if (!t.Product()) return;
  double available = RoundToPlaces(QuantityAvailable(t.item), 2);
  ShowMarkup("[M0901L]QTY AVAIL...:<>");
  ShowNumber("[H]<Q091512!", available);
  if (t.kind != TransactionKind::Receipt) return;
  ShowMarkup("[M0930L](selling units)[M1130](receiving units)<>");
  ShowMarkup("[M0850H]Conversion Information[M0950L]RECEIVING UNIT: " + MarkupLiteral(t.item.receivingUnit) +
             "[M1050]SELLING UNIT..: " + MarkupLiteral(t.item.sellingUnit) + "[M1150]FACTOR........: " +
             MarkupLiteral(FourDecimals(t.item.conversionFactor)) + "<>");
}

Step AskItem(Transaction& t) {
  auto& screen = SharedScreen();
  auto& in = InventoryShared();
  for (;;) {
    // Done on every turn, since the user may come back from the quantity with the former item
    // still locked.
    Unlock(t);
    screen.MarkupStart = 0;
    screen.MarkupText() = "[H]<A{2}071515057>";
    screen.EditText = in.CurrentItemNumber;
    EnterInventoryItemNumber(kOfferToAdd);
    if (screen.InputResult == 3 && screen.LastKey == kKeyShiftF10) return Step::Home;
    if (screen.InputResult >= 2) return Step::Department;
    t.newItem = false;
    if (in.AddNewKeyFlag == -1) {
      std::string key = CurrentItemKey();
      AddInventoryItem(key, in.Options.defaultCostingType);
      if (screen.InputResult >= 2) continue;
      // The added item's key is split back into the shared fields: one character of type, then the
      // department, then the item number. ReadItem asks CurrentItemKey for the key, so the fields
      // must be right before it runs.
      in.CurrentItemType = key[0];
      in.CurrentDepartment = key.substr(1, kDepartmentLength);
      in.CurrentItemNumber = key.substr(1 + kDepartmentLength, kItemNumberLength);
      InputField("[H]<A061503!A071515!", {in.CurrentDepartment, in.CurrentItemNumber});
      t.newItem = true;
    }
    if (!ReadItem(t)) continue;
    ShowItem(t);
    return Step::Quantity;
  }
}

Step AskQuantity(Transaction& t) {
  // A specific unit moves one at a time: its field is just wide enough for -1.00.
  const bool unit = t.item.costingType == 'U';
  for (;;) {
    const int key = EditNumber(unit ? "[H]<S111505063>" : "[H]<S111511063>", t.keyed);
    if (Left(key)) return Step::Item;
    if (!Accepted(key)) continue;
    // A receipt is typed in receiving units and converted here; the cost argument is 0 because
    // only the quantity is wanted. The check below and the posting work on selling units.
    t.quantity = t.kind == TransactionKind::Receipt
                     ? ReceiptInSellingUnits(t.keyed, 0, t.item.conversionFactor).quantity
                     : t.keyed;
    const QuantityCheck check = CheckTransactionQuantity(t.kind, t.item, t.quantity);
    if (check.messageCode != 0) {
      char code[8];
      // Message codes are three-digit text, so 82 has to become "082".
      std::snprintf(code, sizeof code, "%03d", check.messageCode);
      ShowInventoryMessage(code);
      continue;
    }
    // Cleared first because the user may return with a quantity that no longer calls for it. The
    // returns warning does not stop the entry; it is printed with the transaction's line.
    t.warning.clear();
    if (check.returnsWarning) {
      ShowInventoryMessage("082");
      t.warning = "RETURNS > YTD # SOLD";
    }
    return Step::Price;
  }
}

Step AskPrice(Transaction& t) {
  if (!AsksUnitPrice(t.kind, t.item, t.quantity, KeepHistory())) {
    t.price = 0;
    return Step::Cost;
  }
  // A price of zero is taken as not yet given. Otherwise the earlier price is offered again when
  // the user steps back.
  if (t.price == 0) t.price = t.hasSupplement ? t.supplement.BreakPrice(1) : t.item.prices[0];
  for (;;) {
    const int key = EditNumber("[H]<V{2}121514064>", t.price);
    if (Left(key)) return Step::Quantity;
    // A blank means the price was typed, and PriceCodeOf then looks for a matching code. A price
    // picked from the list sets its code directly, so choice 2 of the item prices takes prices[1]
    // and code B.
    char code = ' ';
    if (key == kKeyF2) {
      std::vector<std::string> lines;
      if (t.hasSupplement) {
        for (int n = 1; n <= 5; ++n) lines.push_back(" " + std::to_string(n) + " - " + FourDecimals(t.supplement.BreakPrice(n)) + " <064>");
      } else {
        for (int k = 0; k < 3; ++k)
          lines.push_back(std::string(" PRICE ") + static_cast<char>('A' + k) + " => " +
                          FourDecimals(t.item.prices[static_cast<size_t>(k)]) + " <064>");
      }
      const std::string keys = t.hasSupplement ? "12345" : "ABC";
      // The two built-in numbers grow with the list: five break prices give 19 and 05, three item
      // prices 17 and 03. The letters or digits in `keys` must follow the order of the lines, as
      // the choice indexes both.
      const int choice = ChooseLineFromPopupMenu("01Y00021" + std::string("1320") + TwoDigits(13 + static_cast<int>(lines.size()) + 1) +
                                      "50" + "01" + TwoDigits(static_cast<int>(lines.size())) + keys + "<< SELECT PRICE >",
                                  lines);
      if (choice == 0) continue;
      t.price = t.hasSupplement ? t.supplement.BreakPrice(choice) : t.item.prices[static_cast<size_t>(choice - 1)];
      code = keys[static_cast<size_t>(choice - 1)];
    } else if (!Accepted(key)) {
      continue;
    }
    // Only a negative price is refused; zero passes.
    if (t.price < 0) {
      ShowInventoryMessage("127");
      continue;
    }
    if (code == ' ') code = PriceCodeOf(t.price, t.item, t.hasSupplement ? &t.supplement : nullptr);
    // For display only. The sign follows the quantity, so 2.50 for -4 units shows -10.00.
    double total = t.price * t.quantity;
    ShowNumber("[H]<V121514!", t.price);
    ShowNumber("[H]<S125414!", total);
    ShowMarkup("[M1270H]" + MarkupLiteral(PriceCodeNote(code)) + "<>");
    return Step::Cost;
  }
}

Step AskCost(Transaction& t, const EntryRun& run) {
  const CostLine line = CostLineFor(t.kind, t.item, t.quantity, KeepHistory());
  if (line != CostLine::Asked) {
    // Not asked: the item's current cost, never the previous transaction's.
    t.cost = t.item.currentCost;
    ShowMarkup("[M1415H]" + MarkupLiteral(CostLineNote(line, t.item)) + "<>");
    return Step::Comment;
  }
  const bool receipt = t.kind == TransactionKind::Receipt;
  // Kept apart from t.cost because for a receipt it is the cost of a receiving unit, while t.cost
  // is per selling unit. Asking again therefore shows the figure as it was typed.
  double keyedCost = DefaultUnitCost(t.kind, t.item, run.previousCost);
  for (;;) {
    const int key = EditNumber("[H]<V141514065>", keyedCost);
    // Going back has to skip a price that is not asked: AskPrice would return to the cost at once
    // and the user could never reach the quantity.
    if (Left(key)) return AsksUnitPrice(t.kind, t.item, t.quantity, KeepHistory()) ? Step::Price : Step::Quantity;
    if (!Accepted(key)) continue;
    if (keyedCost < 0) {
      ShowInventoryMessage("041");
      continue;
    }
    t.cost = receipt ? ReceiptInSellingUnits(t.keyed, keyedCost, t.item.conversionFactor).unitCost : keyedCost;
    // Compared per selling unit, and a cost equal to the price passes. The question starts at no,
    // so going on takes a definite yes.
    if ((t.kind == TransactionKind::Sale || t.kind == TransactionKind::Return) && t.cost > t.price) {
      auto& screen = SharedScreen();
      screen.YesNoAnswer = 0;
      ShowInventoryMessage("083", "", PromptContinueYesNoOpen() + "088>");
      if (screen.InputResult > 1 || screen.YesNoAnswer != -1) continue;
      t.warning = "UNIT COST > UNIT PRICE";
    }
    double total = receipt ? ReceiptInSellingUnits(t.keyed, keyedCost, t.item.conversionFactor).totalCost
                           : t.cost * t.quantity;
    // The total may be changed too, and leaving it returns to the unit cost rather than to the
    // step before.
    const int totalKey = EditNumber("[H]<S145414070>", total);
    if (Left(totalKey)) continue;
    // The accepted total decides the unit cost: 100.00 for 8 units gives 12.50, and -100.00 for -8
    // gives 12.50 as well because the sign is dropped. With a quantity of zero the typed unit cost
    // stands, which avoids dividing by zero.
    if (t.quantity != 0) t.cost = std::fabs(total / t.quantity);
    return Step::Comment;
  }
}

Step AskComment(Transaction& t) {
  for (;;) {
    const int key = EditText("[H]<A151510066>", t.comment, 10);
    if (Left(key)) return Step::Cost;
    if (Accepted(key)) return Step::Costing;
  }
}

// The bucket of a LIFO/FIFO item or the unit of a specific-unit item.
Step AskCosting(Transaction& t) {
  auto& screen = SharedScreen();
  const double onHand = RoundToPlaces(QuantityOnHand(t.item), 2);
  // Forgotten on each entry, since the item or quantity may have changed since a bucket was
  // chosen.
  t.bucket = 0;
  if (t.Product() && (t.item.costingType == 'L' || t.item.costingType == 'F')) {
    if (!AsksReceiptNumber(t.kind, t.quantity, onHand)) return Step::Accept;
    // EnterReceiptNumber has no item among its arguments, so the shared costing item must describe
    // this one before the call.
    CurrentCostingItem().department = t.item.department;
    CurrentCostingItem().itemNumber = t.item.itemNumber;
    CurrentCostingItem().costingType = t.item.costingType;
    CurrentCostingItem().slot = kCostingFileSlot;
    CurrentCostingItem().policy = kInventoryLayerPolicy;
    for (;;) {
      // Cost and quantity go in as copies, so whatever is changed there does not touch the
      // transaction unless a new bucket is chosen.
      double newBucketCost = t.cost;
      double quantity = t.quantity;
      int16_t bucket = 1;
      EnterReceiptNumber(bucket, newBucketCost, t.code, quantity);
      if (screen.InputResult >= 2) return Step::Comment;
      // An adjustment can open a new bucket only when it adds stock; zero or less has to name an
      // existing one.
      if (bucket == 0 && t.kind == TransactionKind::Adjustment && t.quantity <= 0) {
        ShowInventoryMessage("113");
        continue;
      }
      t.bucket = bucket;
      if (bucket == 0) t.cost = newBucketCost;
      return Step::Accept;
    }
  }
  if (t.item.costingType != 'U' || !t.Product()) return Step::Accept;
  for (;;) {
    // A unit chosen on an earlier turn is let go before another is asked for, otherwise its
    // history record would stay locked.
    if (t.historyLocked) UnlockRecord(kHistoryLock);
    t.historyLocked = false;
    double unitCost = t.cost, unitPrice = t.price;
    EnterSerialNumber(t.serial, t.code, t.quantity, unitCost, unitPrice, t.historyFlag);
    if (screen.InputResult >= 2) return Step::Comment;
    // Direction depends on kind and sign: a return, or a sale of -1, brings the unit back; a sale
    // of 1 or an adjustment of -1 takes it out; a receipt of 1 is neither and brings in a new
    // unit.
    const bool comesBack = t.kind == TransactionKind::Return || (t.kind == TransactionKind::Sale && t.quantity < 0);
    const bool leaves = !comesBack && !((t.kind == TransactionKind::Receipt || t.kind == TransactionKind::Adjustment) &&
                                        t.quantity > 0);
    t.historyLocked = comesBack && KeepHistory() && t.historyFlag == -1;
    // A unit that leaves takes the cost found for it, and one that comes back out of kept history
    // takes its former cost and price. A newly received unit keeps the cost that was typed.
    if (leaves || (comesBack && KeepHistory())) {
      t.cost = unitCost;
      if (comesBack) t.price = unitPrice;
    }
    // Emptied on each turn so that details typed for one unit do not pass to another. Only a
    // positive sale with history kept asks for them.
    t.history = SerialTrackingLayout().Blank();
    t.history.optionalDate = kNoDate;
    if (t.kind == TransactionKind::Sale && t.quantity > 0 && KeepHistory()) {
      EnterUnitHistory(t.history);
      if (screen.InputResult >= 2) continue;
    }
    return Step::Accept;
  }
}

Step AskAccept() {
  const bool accepted = AskInventoryQuestion("[M2001KL]ACCEPT? (Y/N):[H]<Y001601>", -1);
  ShowMarkup("[M2001K]<>");
  // Leaving the question goes back one step, while a plain no restarts at the item type with the
  // typed values still offered.
  if (SharedScreen().InputResult > 1) return Step::Comment;
  return accepted ? Step::Post : Step::Type;
}

SpecificUnitMove UnitMoveOf(const Transaction& t, int16_t date) {
  SpecificUnitMove move;
  // An item without specific units gets the move as constructed, with no unit or kind filled in.
  if (t.item.costingType != 'U' || !t.Product()) return move;
  move.serialNumber = t.serial;
  // The sign turns the move round: a sale of -1 is a return of the unit, and a receipt of -1
  // removes it. A return is always a return, whatever its sign.
  const bool positive = t.quantity > 0;
  switch (t.kind) {
    case TransactionKind::Sale:
      move.kind = positive ? UnitMoveKind::Sell : UnitMoveKind::Return;
      break;
    case TransactionKind::Return:
      move.kind = UnitMoveKind::Return;
      break;
    case TransactionKind::Receipt:
    case TransactionKind::Adjustment:
      move.kind = positive ? UnitMoveKind::Receive : UnitMoveKind::Remove;
      break;
  }
  move.unitCost = t.cost;
  move.fromHistory = t.historyFlag == -1;
  move.history = t.history;
  // Date and price are set after the history is copied, so they replace whatever the unit's
  // history record held.
  move.history.purchaseDate = date;
  move.history.unitPrice = t.price;
  return move;
}

// Posts the accepted transaction; the step to go on with.
Step Post(Transaction& t, EntryRun& run) {
  auto& screen = SharedScreen();
  auto& in = InventoryShared();
  InventoryTransactionEntry entry;
  entry.kind = t.kind;
  entry.date = run.date;
  entry.generation = in.GenerationNumber;
  entry.quantity = t.quantity;
  entry.unitPrice = t.price;
  entry.unitCost = t.cost;
  entry.bucket = t.bucket;
  entry.unit = UnitMoveOf(t, run.date);
  InventoryPostingOutcome out;
  // Only a busy file is tried again, and the item stays locked while the user decides. Giving up
  // leaves the busy status in `out`, which is then handled as not written.
  for (;;) {
    out = PostInventoryTransaction(t.itemKey, entry, KeepHistory());
    if (out.status != kStatusBusy) break;
    screen.YesNoAnswer = -1;
    ShowInventoryMessage("", Shared().Files.FileDescription[kItemFileSlot] + " in use by another program.",
                         "03K][H]RETRY - Y/N:<Y001601>");
    if (screen.InputResult > 1 || screen.YesNoAnswer != -1) break;
  }
  if (!out.Written()) {
    // Nothing of the transaction was written.
    if (!out.messageCode.empty() || !out.messageText.empty()) ShowInventoryMessage(out.messageCode, out.messageText);
    // These codes go back to the bucket or unit step with the item still locked, so another choice
    // can be made without typing the rest again. Other failures release the locks and end the
    // transaction.
    const bool costingStep = out.messageCode == "085" || out.messageCode == "113" || out.messageCode == "149" ||
                             out.messageCode == "065" || out.messageCode == "066" || out.messageCode == "073" ||
                             out.messageCode == "077";
    if (costingStep) return Step::Costing;
    Unlock(t);
    return Step::Done;
  }
  Unlock(t);
  run.previousCost = out.plan.unitCost;
  // Printed only once the posting is written, and ahead of the transaction's own line.
  if (t.newItem) PrintLines(run, {NewItemReportLine(out.plan.item)});
  EntryReportLine line;
  line.date = run.date;
  line.kind = t.kind;
  line.itemKey = t.itemKey;
  line.productCode = out.plan.item.productCode;
  // The quantity as typed, so a receipt shows receiving units, which is what the footnote in
  // EndReport explains. The amounts and effects come from the posting's plan.
  line.quantity = t.keyed;
  line.salesAmount = out.plan.salesAmount;
  line.quantityEffect = out.plan.quantityEffect;
  line.valueEffect = out.plan.valueEffect;
  line.comment = t.comment;
  line.warning = t.warning;
  // Counting the line also decides whether EndReport has totals to print.
  run.totals.Add(line);
  PrintLines(run, {EntryReportLineText(line)});
  return Step::Done;
}

// One transaction from the code to its posting; Home when the user asked for the menu.
Step EnterOne(EntryRun& run) {
  Transaction t;
  ShowForm();
  Step step = Step::Code;
  for (;;) {
    switch (step) {
      case Step::Code: step = AskCode(t); break;
      // Reached again from a refused accept or by stepping back, when an item may still be locked;
      // it must not stay held while the user chooses another type.
      case Step::Type: Unlock(t); step = AskType(t, run); break;
      case Step::Department: Unlock(t); step = AskDepartment(); break;
      case Step::Item: step = AskItem(t); break;
      case Step::Quantity: step = AskQuantity(t); break;
      case Step::Price: step = AskPrice(t); break;
      case Step::Cost: step = AskCost(t, run); break;
      case Step::Comment: step = AskComment(t); break;
      case Step::Costing: step = AskCosting(t); break;
      case Step::Accept: step = AskAccept(); break;
      case Step::Post: step = Post(t, run); break;
      case Step::Done:
      // Both endings release the locks, and the step itself is returned so that the caller can
      // tell them apart.
      case Step::Home:
        Unlock(t);
        return step;
    }
  }
}

}  // namespace

void EnterInventoryTransactions() {
  auto& screen = SharedScreen();
  EntryRun run;
  if (!StartReport(run)) {
    ShowInventoryMenu();
    return;
  }
  // The working date is offered first; after that the date last accepted is.
  run.date = ParseDate(ProgramShared().WorkingDate).dayNumber;
  InventoryShared().CurrentItemType = kProductItem;
  bool home = false;
  for (;;) {
    screen.MarkupStart = 0;
    screen.MarkupText() = "[CM0201L]TRANSACTION DATE:[H]<D{  0*0}001908061>";
    screen.EditInteger = run.date;
    InputInteger();
    const int key = screen.LastKey;
    // F10 ends the entry, and Shift-F10 also sets `home`. Both still go through EndReport below.
    if (key == kKeyF10 || key == kKeyShiftF10) {
      home = key == kKeyShiftF10;
      break;
    }
    if (screen.InputResult >= 2 || !(key == kKeyEnter || key == kKeyTab || key == kKeyShiftTab)) continue;
    // An empty or unset date is asked for again, so run.date is a real date when EnterOne starts.
    if (screen.EditInteger == kNoDate || screen.EditInteger == kDateNotSet) continue;
    run.date = screen.EditInteger;
    // A finished or abandoned transaction asks for the date again; only Home ends the loop.
    if (EnterOne(run) == Step::Home) {
      home = true;
      break;
    }
  }
  EndReport(run);
  ShowMarkup("[C]<>");
  // Set after the last screen output and just before the menu call, so that the Shift-F10 request
  // is what InputResult holds when the menu starts.
  screen.InputResult = home ? static_cast<int16_t>(kKeyShiftF10) : static_cast<int16_t>(0);
  ShowInventoryMenu();
}

}  // namespace suite
