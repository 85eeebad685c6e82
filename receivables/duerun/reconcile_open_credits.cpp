// Reconcile Open Credits: the regular customers' credit balances moved into
// their open-credit pools and the pools applied to unpaid invoices, for all
// customers or selected ones, reviewed one by one or automatically, with an
// optional 132-column control report. Only amounts move between invoices of one
// customer: the customer's balance, the G/L and the sales-tax records stay.
//
// Invariants:
// - Each customer is locked (lock 1) while it is reconciled; one held elsewhere
//   is offered for a retry or passed over.
// - Every step (a move into the pool, an application) is planned from the
//   customer's transactions as they are on file and written as one unit of work
//   (open_credit_rules.h), so nothing is ever half moved.
// - In the automatic mode the options file is held alone (mode 15); a file
//   another program keeps busy skips the customer, which is reported.
#include <cmath>

#include "receivables/duerun/control_report.h"
#include "receivables/duerun/duerun.h"
#include "receivables/duerun/entry_screen.h"
#include "receivables/duerun/open_credit_rules.h"
#include "receivables/duerun/unit_writes.h"
#include "receivables/lib/ar_fields.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_invoice_field.h"
#include "receivables/lib/ar_ledger.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

constexpr int16_t kCustomerLock = 1;

enum class Scope { All, Selected };
enum class Mode { Review, Automatic };
enum class Outcome { Next, Quit };

struct ReconcileRun {
  Scope scope = Scope::All;
  Mode mode = Mode::Review;
  int16_t date = 0;
  duerun::ControlReport report{"Reconcile Open Credits", 132};
  std::vector<std::string> notes;  // customers passed over or left with a debit pool
};

// One step's records, inside the caller's unit.
int16_t WriteStep(const OpenCreditStep& step) {
  auto& s = Shared();
  const int16_t slot = ArShared().TransactionFileSlot;
  for (const TransactionRecord& t : step.adds) {
    const int16_t status =
        AddRecordWithKeys(slot, TransactionLayout().Pack(t), {TransactionKey1(t), TransactionKey2(t)});
    if (status != kStatusOk) return status;
  }
  if (step.poolRewrite) {
    s.FileSlot = slot;
    s.Files.RecordPosition[static_cast<size_t>(slot)] = step.poolRewrite->position;
    PackRecord(TransactionLayout(), step.poolRewrite->record);
    RewriteRecord();
    if (s.FileStatus != kStatusOk) return s.FileStatus;
  }
  return kStatusOk;
}

bool ReadLedger(const std::string& customerId, std::vector<LedgerInvoice>& ledger, int16_t& status) {
  ledger = ReadCustomerLedger(ArShared().TransactionFileSlot, customerId, status);
  return status == kStatusOk;
}

std::string StepFailure(const CustomerRecord& customer, int16_t status) {
  return "Customer " + TrimTrailingBlanks(customer.id) + ": " +
         (status == kStatusBusy ? std::string("a file is in use by another program")
                                : "the transaction file failed (file status " + std::to_string(status) + ")") +
         "; the customer was passed over.";
}

// Writes one step; false (its status in `status`) when it could not be written.
bool WriteOneStep(ReconcileRun& run, const CustomerRecord& customer, const OpenCreditStep& step, double& applied,
                  bool& first, int16_t& status) {
  const std::string what = "A file of customer " + TrimTrailingBlanks(customer.id);
  status = run.mode == Mode::Review ? duerun::WriteInUnitWithRetry(what, [&] { return WriteStep(step); })
                                    : duerun::WriteInUnit([&] { return WriteStep(step); });
  if (status != kStatusOk) return false;
  if (step.kind == OpenCreditStep::Kind::Apply) {
    run.report.Print({OpenCreditReportLine(step, customer, first)}, 4);
    first = false;
    applied = RoundMoney(applied + step.amount);
  }
  return true;
}

// Plans and writes steps until `next` has none; false when a step could not be
// written (its status in `status`).
template <class Next>
bool WriteSteps(ReconcileRun& run, const CustomerRecord& customer, Next next, double& applied, bool& first,
                int16_t& status) {
  const OpenCreditContext context{customer.id, ArShared().PeriodCode, run.date};
  while (true) {
    std::vector<LedgerInvoice> ledger;
    if (!ReadLedger(customer.id, ledger, status)) return false;
    const std::optional<OpenCreditStep> step = next(ledger, context);
    if (!step) return true;
    if (!WriteOneStep(run, customer, *step, applied, first, status)) return false;
  }
}

// "Customer X has ..." in the selected mode, with the continue line; F8 quits.
Outcome Tell(const ReconcileRun& run, const std::string& text) {
  if (run.scope != Scope::Selected) return Outcome::Next;
  SetHotKeyBar("8 F8 - Quit");
  ShowArMessage("", text, "03H]Press " + kEnterGlyph + " to continue...<I{ 8}000001>");
  SetHotKeyBar(kStandardHotKeyBar);
  return SharedScreen().LastKey == kKeyF8 ? Outcome::Quit : Outcome::Next;
}

void ShowReview(const CustomerRecord& customer, const std::vector<LedgerInvoice>& ledger) {
  double pool = PoolBalance(ledger);
  double unpaid = RoundMoney(LedgerTotal(ledger) - pool);
  ShowMarkup("[M0801L]Customer.......: [H]" + MarkupLiteral(TrimTrailingBlanks(customer.id) + " - " + TrimTrailingBlanks(customer.name)) +
             "[K]<>");
  ShowMarkup("[M0901L]Unpaid Invoices:<>");
  InputField("[H]<Q091812!", {unpaid});
  ShowMarkup("[M1001L]Open Credits...:<>");
  InputField("[H]<Q101812!", {pool});
}

// The specific invoice of the review; false when the user left it.
bool ApplyToChosenInvoice(ReconcileRun& run, const CustomerRecord& customer, double& applied, bool& first) {
  auto& screen = SharedScreen();
  while (true) {
    CurrentInvoiceNumber() = std::string(6, ' ');
    screen.MenuLines[0] = "01Y000210612185401@@< Select Invoice >";
    EnterInvoiceNumberField("[M0601LK]Invoice #:[H] <A{2}001206043>", run.date, false);
    screen.MenuLines[0].clear();
    if (screen.InputResult == 3) continue;
    if (screen.InputResult >= 2) return false;
    const std::string number = PadText(CurrentInvoiceNumber(), 6);
    if (number == kUnappliedInvoice) {
      duerun::Message("", "You cannot apply the credit amount against an open credit.");
      continue;
    }
    std::vector<LedgerInvoice> ledger;
    int16_t status = 0;
    if (!ReadLedger(customer.id, ledger, status)) return false;
    const LedgerInvoice* invoice = FindLedgerInvoice(ledger, number);
    if (!invoice) {
      CheckInvoiceExists(-1);
      continue;
    }
    if (invoice->balance <= 0) {
      duerun::Message("041");
      continue;
    }
    double balance = invoice->balance;
    InputField("[H]<Q062111!", {balance});
    screen.MarkupStart = 0;
    screen.MarkupText() = "[M0635L]  Apply Credit? (Y/N): [H]<Y000001>";
    screen.YesNoAnswer = -1;
    AskYesNo();
    ShowMarkup("[M0601K]<>");
    if (screen.InputResult > 1 || screen.YesNoAnswer != -1) return true;
    const OpenCreditContext context{customer.id, ArShared().PeriodCode, run.date};
    const std::optional<OpenCreditStep> step = ApplicationTo(ledger, number, context);
    if (step && !WriteOneStep(run, customer, *step, applied, first, status))
      duerun::Message("", StepFailure(customer, status));
    return true;
  }
}

// Review: the menu of the customer; false when the user left the customer.
bool ReviewChoice(char& choice) {
  const int16_t picked = duerun::ChooseFromMenu(
      "02Y00021" + std::string("12") + "20" + "15" + "68" + "01" + "02" + "SI" + "<< Select >",
      {" S - Apply Credit To Specific Invoice <000>", " I - Apply Credit In Invoice Number Sequence <000>"});
  if (picked < 1 || picked > 2) return false;
  choice = picked == 1 ? 'S' : 'I';
  return true;
}

Outcome ReconcileCustomer(ReconcileRun& run, const CustomerRecord& customer) {
  const std::string id = TrimTrailingBlanks(customer.id);
  double applied = 0;
  bool first = true;
  int16_t status = 0;
  // 1: credit balances into the pool.
  if (!WriteSteps(run, customer, NextMoveToPool, applied, first, status)) {
    run.notes.push_back(StepFailure(customer, status));
    return Outcome::Next;
  }
  Outcome outcome = Outcome::Next;
  while (true) {
    std::vector<LedgerInvoice> ledger;
    if (!ReadLedger(customer.id, ledger, status)) {
      run.notes.push_back(StepFailure(customer, status));
      break;
    }
    // 2-3: something to pay, and a credit to pay it with.
    if (!HasUnpaidInvoices(ledger)) {
      outcome = Tell(run, "Customer " + id + " has no unpaid invoices.");
      break;
    }
    const double pool = PoolBalance(ledger);
    if (PoolIsDebit(pool)) {
      const std::string note = "Customer " + id + " has a debit of " + FormatBalanceText(pool) +
                               " on invoice 0 (unapplied amounts); it was left alone.";
      run.report.Print({note}, 1);
      if (run.scope == Scope::All) run.notes.push_back(note);
      outcome = Tell(run, note);
      break;
    }
    if (!HasPool(ledger) || !PoolIsCredit(pool)) {
      outcome = Tell(run, "Customer " + id + " has no open credit to apply.");
      break;
    }
    // 4-6: review or automatic.
    char choice = 'I';
    if (run.mode == Mode::Review) {
      ShowReview(customer, ledger);
      if (!ReviewChoice(choice)) break;
    }
    if (choice == 'S') {
      if (!ApplyToChosenInvoice(run, customer, applied, first)) break;
      continue;
    }
    if (!WriteSteps(run, customer, NextAutomaticApplication, applied, first, status))
      run.notes.push_back(StepFailure(customer, status));
    break;
  }
  if (!first) run.report.Print(OpenCreditCustomerTotalLines(applied), 3);
  return outcome;
}

// ---- The customers ----------------------------------------------------------------
// Locks the customer in the customer slot's buffer through the lock list, asking
// for a retry while it is held elsewhere; false when the user gives it up.
bool LockListed(const CustomerRecord& customer, int32_t position) {
  auto& s = Shared();
  const int16_t slot = ArShared().CustomerFileSlot;
  while (true) {
    s.LockListHandle[0] = s.Files.FileHandle[static_cast<size_t>(slot)];
    s.LockListPosition[0] = position;
    s.LockListNumber[0] = kCustomerLock;
    s.LockListHandle[1] = 0;
    int16_t status = 0;
    LockRecordList(0, status);
    if (status == kStatusOk) return true;
    if (status != kStatusLockHeld) return false;
    if (!duerun::AskMessageYesNo("",
                                 "Customer Record " + TrimTrailingBlanks(customer.id) +
                                     " is in use by another program.  This record cannot be updated while it is in "
                                     "use.",
                                 "03K][H]RETRY - Y/N:<Y001601>"))
      return false;
  }
}

Outcome ReconcileAll(ReconcileRun& run) {
  struct Listed {
    CustomerRecord customer;
    int32_t position;
  };
  std::vector<Listed> customers;
  PassOverKeyRange(ArShared().CustomerFileSlot, 1, "", "", [&](const PassEntry& e) {
    if (!IsDeletedRecord(e.record)) customers.push_back({CustomerLayout().Unpack(e.record), e.position});
    return true;
  });
  for (const Listed& listed : customers) {
    if (!LockListed(listed.customer, listed.position)) {
      run.notes.push_back("Customer " + TrimTrailingBlanks(listed.customer.id) + " was in use by another program and was passed over.");
      continue;
    }
    // The record as it is now that it is held.
    CustomerRecord customer = listed.customer;
    if (ReadArRecordByKey(ArShared().CustomerFileSlot, CustomerKey(customer.id)))
      customer = CustomerLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(ArShared().CustomerFileSlot)]);
    ShowMarkup("[M1705L]Currently processing customer: [H]" +
               MarkupLiteral(TrimTrailingBlanks(customer.id) + " - " + TrimTrailingBlanks(customer.name)) + "[K]<>");
    const Outcome outcome = customer.accountType == 'R' ? ReconcileCustomer(run, customer) : Outcome::Next;
    UnlockRecord(kCustomerLock);
    if (outcome == Outcome::Quit) return outcome;
  }
  return Outcome::Next;
}

void ReconcileSelected(ReconcileRun& run) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  while (true) {
    UnlockRecord(kCustomerLock);
    screen.MarkupStart = 0;
    screen.MarkupText() = "[CM0301LK]Customer ID.:[H] <A{2 0*0}000006126>";
    screen.EditText.clear();
    screen.MenuLines[0] = "01Y000210315165501@@< Select Customer ID >";
    EnterCustomerIdField();
    screen.MenuLines[0].clear();
    if (screen.InputResult == 3) return;
    if (screen.InputResult > 1 || TrimTrailingBlanks(ar.CurrentCustomerId).empty()) continue;
    int16_t locked = 0;
    ReadActiveCustomerRecord(locked, kCustomerLock, -1);
    if (ar.RecordFoundFlag != -1) continue;
    auto lockAgain = [&] {
      ReadActiveCustomerRecord(locked, kCustomerLock, 0);
      return ar.RecordFoundFlag == -1 && locked == -1;
    };
    if (locked != -1 && !duerun::RetryLock("Customer " + TrimTrailingBlanks(ar.CurrentCustomerId), lockAgain)) continue;
    const CustomerRecord customer =
        CustomerLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(ar.CustomerFileSlot)]);
    if (customer.accountType != 'R') {
      duerun::Message("", "Customer " + TrimTrailingBlanks(customer.id) + " is a " +
                              (customer.accountType == 'B' ? "balance forward" : "temporary") + " account.");
      continue;
    }
    ShowMarkup("[M0322H]" + MarkupLiteral(PadText(customer.name, 25)) + "<>");
    if (ReconcileCustomer(run, customer) == Outcome::Quit) return;
  }
}

// The two menus; false when the user left the first.
bool ChooseScopeAndMode(ReconcileRun& run) {
  auto& screen = SharedScreen();
  while (true) {
    const int16_t scope = duerun::ChooseFromMenu(
        "{  0*0}02Y00021" + std::string("06") + "25" + "09" + "55" + "01" + "02" + "AS" + "<< Reconcile For... >",
        {" A - All Customers <000>", " S - Selected Customers <000>"});
    if (scope < 1 || scope > 2) {
      screen.InputResult = scope == kKeyShiftF10 ? kKeyShiftF10 : 0;
      return false;
    }
    run.scope = scope == 1 ? Scope::All : Scope::Selected;
    ShowMarkup("[M0201H]" + std::string(scope == 1 ? "All Customers" : "Selected Customers") + "[K]<>");
    const int16_t mode = duerun::ChooseFromMenu(
        "02Y00021" + std::string("06") + "25" + "09" + "60" + "01" + "02" + "RA" + "<< Select Function >",
        {" R - Review Each Customer <000>", " A - Automatic <000>"});
    if (mode < 1 || mode > 2) continue;
    run.mode = mode == 1 ? Mode::Review : Mode::Automatic;
    ShowMarkup("[M0401H]" + std::string(mode == 1 ? "Review Each Customer" : "Automatic") + "[K]<>");
    return true;
  }
}

}  // namespace

void ReconcileOpenCredits() {
  auto& s = Shared();
  auto& screen = SharedScreen();
  ReconcileRun run;
  run.date = duerun::ProcessingDate();
  run.report.SetDate(run.date);
  run.report.SetHeadings(OpenCreditReportHeadings());
  ShowMarkup("[CM0301L]<>");
  if (!run.report.Ask()) {
    ShowReceivablesMenu();
    return;
  }
  ShowMarkup("[C]<>");
  if (!ChooseScopeAndMode(run)) {
    run.report.End({});
    ShowReceivablesMenu();
    return;
  }
  // The automatic mode holds the options file alone for the run.
  s.Files.FileMode[static_cast<size_t>(ArShared().ArOptionsFileSlot)] =
      run.mode == Mode::Automatic ? kModeUpdateAlone : kModeShared;
  CloseAllFiles();
  OpenFileTable();
  if (s.FileStatus != kStatusOk) return;  // said, and the module menu has run
  if (run.scope == Scope::All)
    ReconcileAll(run);
  else
    ReconcileSelected(run);
  UnlockRecord(kCustomerLock);
  if (!run.notes.empty()) {
    std::vector<std::string> lines{""};
    for (const std::string& note : run.notes) lines.push_back(note);
    run.report.Print(lines, static_cast<int>(lines.size()));
    std::string text;
    for (const std::string& note : run.notes) text += note + "[R]";
    duerun::Message("", text);
  }
  run.report.End({"", "*** End of Reconcile Open Credits ***"});
  screen.InputResult = 0;
  ShowReceivablesMenu();
}

}  // namespace suite
