// Maintain G/L Accounts Distribution File: the listing of the file, then records
// added, changed and deleted on a twelve-row entry list, each giving the credit
// and debit G/L account of a transaction type (and product code); with the
// general-ledger interface on, every account is checked against the chart.
//
// Invariants:
// - The distribution file is open to this function alone (mode 15); the record of
//   a row is locked (lock 1) until the next row starts, and a record held
//   elsewhere is skipped.
// - A new record is written when it is accepted, never before.
// - An account is stored only in its normal form (distribution_rules.h).
#include <cstdlib>

#include "common/frame/module_frame.h"
#include "common/records/suite_records.h"
#include "receivables/duekeep/distribution_rules.h"
#include "receivables/duekeep/duekeep.h"
#include "receivables/lib/ar_fields.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_invoices.h"
#include "receivables/lib/ar_maintenance.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

constexpr int16_t kRecordLock = 1;
// Screen rows of the entry list: 4 to 15 inclusive gives twelve entries below the three heading
// rows that DrawList paints.
constexpr int kFirstRow = 4;
constexpr int kLastRow = 15;
const char* const kListingTitle = "Maintain G/L Account Dist File";
const char* const kReportTitle = "Maintain G/L Distribution Accounts Control Report";
const char* const kNotFoundWindow = "020310101068<>";
const std::string kHighestKey(1, static_cast<char>(255));

// Positions in field and markup strings have a fixed width, so a one-digit row needs its leading
// zero: row 4 must go in as "04".
std::string Row(int row) { return TwoDigits(row); }

void DrawList() {
  ShowMarkup("[C]<>");
  ShowMarkup("[M0101KL] Trans.   Product[S27]Account #[S20]Accept<>");
  ShowMarkup("[M0201L]  Type      Code        Description       Credit  Debit[S18](D=Del)<>");
  ShowMarkup("[M0301L]" + std::string(79, static_cast<char>(196)) + "<>");
}

// Each position reads row, column, width: for row 4 the first one is "A040402", a two-character
// field at row 4, column 4. The closing "!" displays the values without asking for input, so this
// can be called at any point to repaint a row. The type and product go through local strings
// because the product is a single char in the record.
void ShowRow(int row, DistributionRecord& d) {
  std::string type = d.transactionType, product(1, d.productCode);
  InputField("[H]<A" + Row(row) + "0402A" + Row(row) + "1401A" + Row(row) + "2020A" + Row(row) + "4306A" + Row(row) +
                 "5006!",
             {type, product, d.description, d.creditAccount, d.debitAccount});
}

const std::string& DistributionFileName() {
  return Shared().Files.FileDescription[static_cast<size_t>(ArShared().DistributionFileSlot)];
}

// ---- the listing ---------------------------------------------------------------

// The listing question and the listing; false when the user ended the function.
bool OfferListing() {
  auto& screen = SharedScreen();
  while (true) {
    const bool yes = AskMaintenanceYesNo("[CM0301L]Print G/L Account File (Y/N):<Y{  0*0}003201120>", false);
    // Only F10 and Shift-F10 end the function from here; another way of leaving the question, with
    // InputResult above 1, just asks it again.
    if (screen.LastKey == kKeyF10 || screen.LastKey == kKeyShiftF10) return false;
    if (screen.InputResult > 1) continue;
    if (!yes) return true;
    // An empty file still returns true, so the user goes on to the entry list and can add the
    // first records.
    if (!FileHoldsRecords(ArShared().DistributionFileSlot)) {
      ShowMaintenanceMessage("", DistributionFileName() + " is empty.  Report not printed.");
      return true;
    }
    MaintenanceListing listing;
    if (!listing.Open(kListingTitle, 80,
                      {" TRANS.  PROD     ACCOUNT #  ", "  TYPE   CODE   CREDIT  DEBIT                     DESCRIPTION",
                       "-------- ----   ------  ------                    --------------------"}))
      continue;  // the destination was left: asked again
    PassOverKeyRange(ArShared().DistributionFileSlot, 1, "", "", [&](const PassEntry& entry) {
      listing.Block({DistributionListingLine(DistributionLayout().Unpack(entry.record))}, 10);
      return true;
    });
    listing.End();
    return true;
  }
}

// ---- one row -------------------------------------------------------------------

bool PickType(std::string& type) {
  // The menu lines are built in the order of the type table, and the choice counts from 1, so
  // choice 3 is types[2]. Choice 0 means nothing was picked; the caller's type is then left as it
  // was.
  const auto& types = DistributionTypes();
  std::vector<std::string> lines;
  for (const DistributionType& t : types) lines.push_back(" " + std::string(t.line));
  const int choice = ChooseLineFromPopupMenu("02Y00021041014600218< Select a Type Code >", lines);
  if (choice == 0) return false;
  type = std::string(types[static_cast<size_t>(choice - 1)].code);
  return true;
}

// Lets the user pick from the chart file and returns the first six characters of the chosen key as
// a number, so a key starting "001200" gives 1200. When the pick is left, the result is false and
// the account is unchanged.
bool PickAccount(int row, double& account) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  const int16_t slot = ArShared().GLAccountFileSlot;
  // The menu heading travels in shared screen state, so it is set just before the pick and cleared
  // straight after it, ahead of either return.
  screen.MenuLines[0] = "01Y010210402174001@@< SELECT ACCOUNT NUMBER >";
  s.FileSlot = slot;
  s.Files.KeyValue[static_cast<size_t>(slot)] = "";
  int16_t result = 0;
  // Rows 4 to 12 pass their own number to the pick; rows 13 to 15 pass 4 instead.
  PickFromFile(kHighestKey, 1, 6, 0, 0, row <= 12 ? row : 4, 1, 1, result);
  screen.MenuLines[0].clear();
  if (screen.InputResult > 1) return false;
  account = std::atof(s.Files.KeyValue[static_cast<size_t>(slot)].substr(0, 6).c_str());
  return true;
}

// The text of an account's fault with the interface on, or "".
std::string ChartFault(const std::string& account, const char* which) {
  switch (CheckChartAccount(ArShared().GLAccountFileSlot, account)) {
    case ChartCheck::Posting: return "";
    case ChartCheck::Missing:
      return which ? std::string("The ") + which + " G/L account number does not exist." : "This G/L account number does not exist.";
    case ChartCheck::NotPosting: return "This is not a valid G/L posting account.";
  }
  return "";
}

enum class Fields { Accept, BackToKey, Undo };

// Description, credit and debit account from `field` (0..2).
Fields EditFields(int row, DistributionRecord& d, int field) {
  auto& screen = SharedScreen();
  const bool chart = DistributionChecksChart();
  double credit = std::atof(d.creditAccount.c_str());
  double debit = std::atof(d.debitAccount.c_str());
  while (true) {
    screen.CurrentField = 0;
    uint16_t key = 0;
    if (field == 0) {
      InputField("{ 80}[H]<A" + Row(row) + "2020148>", {d.description});
    } else {
      double& value = field == 1 ? credit : debit;
      InputField(std::string(chart ? "{2 80}" : "{ 80}") + "[H]<N" + Row(row) + (field == 1 ? "43" : "50") + "06149>",
                 {value});
      key = static_cast<uint16_t>(screen.LastKey);
      if (key == kKeyF2 && chart) {
        PickAccount(row, value);
        ShowRow(row, d);
      }
    }
    key = static_cast<uint16_t>(screen.LastKey);
    if (key == kKeyF8) return Fields::Undo;
    // Saved before ShowRow runs, because that calls InputField again and the shared result may no
    // longer belong to this entry.
    const bool back = screen.InputResult >= 1;
    // A result of 1 moves back but still checks and stores the account first; a higher result
    // moves back and leaves the stored account alone.
    if (field > 0 && screen.InputResult <= 1) {
      std::string& stored = field == 1 ? d.creditAccount : d.debitAccount;
      double& value = field == 1 ? credit : debit;
      std::string normal;
      // A number with no normal form is refused and the same field is asked again, with the stored
      // account untouched.
      if (!NormaliseDistributionAccount(value, CompanyAccountLength(), normal)) {
        ShowMaintenanceMessage("027");
        continue;
      }
      if (chart) {
        // The chart is searched with the normal form, the same text that would be stored, and a
        // fault keeps the user on this field.
        if (const std::string fault = ChartFault(normal, nullptr); !fault.empty()) {
          ShowMaintenanceMessage("", fault);
          continue;
        }
      }
      stored = normal;
      // The working number is read back from the normal form, so the next visit to the field
      // starts from what was stored.
      value = std::atof(normal.c_str());
      ShowRow(row, d);
      if (key == kKeyF2) continue;
    }
    if (key == kKeyF10) return Fields::Accept;
    if (back) {
      if (field == 0) return Fields::BackToKey;
      --field;
      continue;
    }
    if (field == 2) return Fields::Accept;
    ++field;
  }
}

bool WriteDistribution(RecordWrite kind, const DistributionRecord& d) {
  return WriteTold(DistributionFileName(), TrimTrailingBlanks(DistributionKey(d.transactionType, d.productCode)), "Item",
                   kind == RecordWrite::Add, [&] { return WriteDistributionRecord(kind, d); });
}

enum class Step { Next, End };

// Takes one row from its key to a finished record. The outer loop asks for the key and finds or
// prepares the record; the inner loop alternates editing and the accept prompt. Next covers
// written, deleted, undone and skipped rows alike, while End comes only from F10 or Shift-F10 at
// the type.
Step OneRow(int row, MaintenanceReport& report) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  const int16_t slot = ar.DistributionFileSlot;
  std::string type;
  bool atProduct = false;  // back from the fields of a type with a product code
  while (true) {
    // Each return to the key passes here, so a record locked on the previous pass is released
    // before another key is asked for.
    UnlockRecord(kRecordLock);
    if (!atProduct) {
      SetHotKeyBar("0 F10 - Menu");
      type.clear();
      screen.CurrentField = 0;
      InputField("[H]<C{2 0*0}" + Row(row) + "0402224>", {type});
      if (screen.LastKey == kKeyF10 || screen.LastKey == kKeyShiftF10) return Step::End;
      if (screen.InputResult > 1) continue;
      for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if ((screen.LastKey == kKeyF2 || IsBlankText(type)) && !PickType(type)) continue;
      // Typed and picked codes alike are brought to two characters before the check and the key: a
      // typed "x" has become "X" and is then padded to "X ".
      type = PadText(type, 2);
      if (!IsDistributionType(type)) {
        SoundBell();
        continue;
      }
    }
    atProduct = false;
    std::string typeShown = type;
    InputField("[H]<A" + Row(row) + "0402!", {typeShown});
    SetHotKeyBar("0 F10 - Done");
    ar.CurrentTransactionType = type;
    char product = ' ';
    bool backToType = false;
    // Types without a product code skip this loop and keep the blank product. For the others a
    // blank is refused with the bell, so it never becomes part of their key.
    while (DistributionTypeHasProductCode(type)) {
      product = EnterMaintenanceProductCode("[H]<C{2 80}" + Row(row) + "1401150>",
                                            "01Y010210418184801@@< SELECT PRODUCT CODE >", 4, ' ');
      if (screen.InputResult > 1 && screen.InputResult != 3) {
        backToType = true;
        break;
      }
      if (product != ' ') break;
      SoundBell();
    }
    if (backToType) continue;

    const std::string key = DistributionKey(type, product);
    const bool isNew = !ReadArRecordByKey(slot, key);
    // The offer to add comes only after LookupFailed has returned false; otherwise the key is
    // asked for again.
    if (isNew && LookupFailed(TrimTrailingBlanks(key))) continue;
    DistributionRecord before;
    DistributionRecord d;
    int startField = 0;
    if (isNew) {
      const std::string question =
          DistributionTypeHasProductCode(type)
              ? std::string("[W02M0102LB]Product Code Not Found. Add? (Y/N):[H]<Y003801029>")
              : "[W02M0102LB]Distribution Record For " + MarkupLiteral(TrimTrailingBlanks(type)) +
                    " Not Found. Add? (Y/N): <Y000001>";
      if (!AskYesNoInWindow(kNotFoundWindow, question, true)) continue;
      d = DistributionLayout().Blank();
      d.transactionType = type;
      d.productCode = product;
      // For a new record the undo copy is the blank one with its key filled in, so undoing clears
      // the typed fields from the row.
      before = d;
    } else {
      // LockRecord is given only the lock number; the file it applies to comes from the shared
      // FileSlot, which must therefore be set first.
      s.FileSlot = slot;
      int16_t granted = 0;
      LockRecord(kRecordLock, granted);
      // The record is read a second time under the lock, because another workstation could have
      // changed or deleted it since the first read.
      if (granted != -1 || !ReadArRecordByKey(slot, key)) {
        ShowMaintenanceMessage("", "Distribution record " + TrimTrailingBlanks(key) + SharedModuleConstants().InUseText);
        return Step::Next;  // the row is skipped
      }
      d = DistributionLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(slot)]);
      before = d;
      if (DistributionChecksChart()) {
        // Editing opens at the first account missing from the chart: 1 for credit, 2 for debit. If
        // both are missing, only the credit account is reported here. With neither missing it
        // stays 0, the description.
        for (int k = 0; k < 2 && startField == 0; ++k) {
          const std::string& account = k == 0 ? d.creditAccount : d.debitAccount;
          if (CheckChartAccount(ar.GLAccountFileSlot, account) != ChartCheck::Missing) continue;
          ShowMaintenanceMessage("", ChartFault(account, k == 0 ? "credit" : "debit"));
          startField = k + 1;
        }
      }
    }
    ShowRow(row, d);
    while (true) {
      const Fields end = EditFields(row, d, startField);
      if (end == Fields::Undo) {
        ShowRow(row, before);
        return Step::Next;
      }
      // Going back from the description drops the edits. A type with a product code returns to the
      // product entry with its type kept; another type is asked for afresh.
      if (end == Fields::BackToKey) {
        atProduct = DistributionTypeHasProductCode(type);
        break;
      }
      uint16_t lastKey = 0;
      const char answer = AskMaintenanceChoice("[H]<C{  8}" + Row(row) + "7701157>", isNew ? "YN" : "YND", 'Y', lastKey);
      if (answer == 0) {
        ShowRow(row, before);
        return Step::Next;
      }
      // N and D both need changes to be allowed. Y on a new record does not, so adding remains
      // possible when changing is barred; Y on an altered existing record is tested further down.
      if (answer != 'Y' && !MaintenanceChangesAllowed()) {
        ShowMaintenanceMessage("024");
        ShowRow(row, before);
        return Step::Next;
      }
      if (answer == 'N') {
        startField = 0;
        continue;
      }
      if (answer == 'D') {
        if (!AskMaintenanceYesNo("[M2001KHB]DELETE (Y/N):[H]<Y001501090>", false, "[M2001K]<>")) continue;
        // The delete and its report use the record as it was read, so edits not yet accepted reach
        // neither.
        if (WriteDistribution(RecordWrite::Delete, before)) report.Entry(DistributionReportLines(before, nullptr, "DELETE"));
        return Step::Next;
      }
      // Comparing the packed forms compares what would be stored. An existing record accepted
      // without a difference is neither written nor reported; a new one counts as changed even if
      // its fields are blank.
      const bool changed = isNew || DistributionLayout().Pack(d) != DistributionLayout().Pack(before);
      if (!changed) return Step::Next;
      if (!isNew && !MaintenanceChangesAllowed()) {
        ShowMaintenanceMessage("024");
        ShowRow(row, before);
        return Step::Next;
      }
      if (WriteDistribution(isNew ? RecordWrite::Add : RecordWrite::Rewrite, d))
        report.Entry(isNew ? DistributionReportLines(d, nullptr, "ADD") : DistributionReportLines(d, &before, "CHANGE"));
      return Step::Next;
    }
  }
}

}  // namespace

void MaintainDistributionFile() {
  SetHotKeyBar("0 F10 - Menu");
  if (!OfferListing()) {
    ShowReceivablesMenu();
    return;
  }
  ShowMarkup("[C]<>");
  // Starting one past the last row makes the first call draw the list. That call then works row 4
  // and leaves 5; the twelfth works row 15 and leaves 16, which triggers the next redraw.
  int row = kLastRow + 1;
  RunMaintenanceEntries(kReportTitle, "*** End Of - Maintain G/L Distribution Accounts Control Report ***", kRecordLock,
                        [&row](MaintenanceReport& report) {
                          if (row > kLastRow) {  // after the twelfth row the list starts again at the top
                            DrawList();
                            row = kFirstRow;
                          }
                          // The row advances whatever became of the entry, so an undone or skipped
                          // row stays on screen and the next entry starts below it.
                          return OneRow(row++, report) == Step::Next;
                        });
}

}  // namespace suite
