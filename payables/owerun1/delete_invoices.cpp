// Delete Invoices (selection 4): a deletion run (a control report or not, beginning
// balances or not, the run date), then the choice of what to delete: invoices,
// discounts not allowed, open credits (here) or specific credits
// (delete_specific_credits.cpp), as often as the user likes.
//
// An entry is deleted only when nothing else hangs on it: no credits or payments (a
// pre-paid invoice's own payment excepted, which goes with it), not selected for
// payment, and the options allowing changes and deletions; in a beginning-balance run
// only entries written as beginning balances, and no G/L records are written. Each
// deletion is one unit of work: the entry with its keys (and a pre-payment's detail),
// the reversing G/L records, the job-cost records, the vendor's balances and, for an
// open credit, the control total.
#include <cmath>

#include "payables/lib/ap_accounts.h"
#include "payables/lib/ap_deletion_posting.h"
#include "payables/lib/ap_entry_fields.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_menu.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_reports.h"
#include "payables/lib/ap_shared.h"
#include "payables/lib/ap_vendor_loop.h"
#include "payables/lib/ap_writers.h"
#include "payables/owerun1/credit_reports.h"
#include "payables/owerun1/credit_run.h"
#include "payables/owerun1/invoice_summary.h"
#include "payables/owerun1/owerun1.h"
#include "runtime/core/dates.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {


constexpr int kRunDateHelp = 404;

const std::vector<std::string>& Labels() {
  static const std::vector<std::string> labels =
      SummaryLabels({"[M0501KLM0341]Date:[RR]", "Entry Date...:[S10]....Amount...  * * * Distribution * * *[R]",
                     "Due Date.....:[S25] ..Account......Amount...[R]"},
                    {"[S38]8.[R]", "[S51]===========[R]", "[R]", "<>"});
  return labels;
}

struct EntryDeletion {
  int mode = 1;
  const CreditRun& run;
  const EntryKindTexts& texts;
  AccountTable apAccounts{}, cashAccounts{};
  double discountAccount = 0;
  PayablesControlReport report;
  int count = 0;
  double amount = 0, discount = 0;
};

// The entry shown with its activity, and whether it may be deleted: -1 when the user
// confirms it is the one, else 0.
int ConfirmDeletion(const EntryDeletion& d, const std::string& entry, int32_t position) {
  const std::string kind = d.texts.kind;
  const InvoiceSummary summary = ShowInvoiceSummary(Labels(), kActivityLayout, entry, position);
  const bool prePaid = GetField(kInvoiceSlot, kInvPrePaid, entry) == "Y";
  if (summary.activity.creditCount + summary.activity.paymentCount > 0 && !prePaid) {
    WaitForEnterAtRow20(kind + " Has Active Credits/Payments, Press 'RETURN' @ [B]");
    return 0;
  }
  if (d.run.beginningBalances && GetField(kInvoiceSlot, kInvBeginningBalance, entry) != "Y") {
    ShowPayablesMessage("095");
    return 0;
  }
  if (PayablesShared().ChangesAllowed != 'Y') {
    WaitForEnterAtRow20("Changes/Deletions Not Allowed: @ [B]");
    return 0;
  }
  if (FieldNumber(kInvoiceSlot, kInvSelectedDate, entry) != 0) {
    WaitForEnterAtRow20(kind + " has been selected to pay, Press 'RETURN': @ [B]");
    return 0;
  }
  if (prePaid && d.run.beginningBalances) {
    WaitForEnterAtRow20("Cannot delete Pre-Paid invoice, Press 'RETURN': @ [B]");
    return 0;
  }
  return AnswersYesAtRow20("Correct " + kind + " (Y/N):") ? -1 : 0;
}

void DeleteOneEntry(EntryDeletion& d, const TakenVendor& vendor, const RecordOnFile& entry) {
  EntryDeletionInputs in;
  in.entry = entry;
  if (GetField(kInvoiceSlot, kInvPrePaid, entry.record) == "Y") FindFirstDetailOf(entry.position, in.prePayment);
  in.beginningBalance = d.run.beginningBalances;
  in.apAccounts = d.apAccounts;
  in.cashAccounts = d.cashAccounts;
  in.discountAccount = d.discountAccount;
  in.jobCostInterface = PayablesShared().JobCostInterface;
  const EntryDeletionPlan plan = PlanEntryDeletion(in);
  const int16_t status = WriteChangeWithRetry("", [&] { return WriteEntryDeletion(plan, vendor.position); });
  const std::string kind = d.texts.kind;
  if (!PostingWritten(status, "The " + kind + " was not deleted.",
                      "This " + kind + " has just been changed by another user; it was not deleted."))
    return;
  d.report.PrintEntry(vendor.id, GetField(kVendorSlot, kVenName, vendor.record), EntryDeletionReportLines(entry.record));
  ++d.count;
  d.amount = RoundCents(d.amount + FieldNumber(kInvoiceSlot, kInvAmount, entry.record));
  d.discount = RoundCents(d.discount + FieldNumber(kInvoiceSlot, kInvDiscount, entry.record));
}

// The entries of one locked vendor until the number prompt is left.
void DeleteVendorEntries(EntryDeletion& d, const TakenVendor& vendor) {
  auto& s = Shared();
  const std::string status(1, static_cast<char>('0' + d.mode));
  for (;;) {
    ClearScreenRows(3, 21);
    std::string number;
    RecordOnFile entry;
    if (EnterInvoiceNumber(3, 1, "Invoice No...: ", vendor.id, number, 23, entry.record, false, status,
                           "Select Invoice") != 0)
      return;
    entry.position = s.Files.RecordPosition[kInvoiceSlot];
    if (ConfirmDeletion(d, entry.record, entry.position) != -1) continue;
    if (!AnswersYesAtRow20(std::string("Delete This ") + d.texts.kind + " (Y/N):")) continue;
    DeleteOneEntry(d, vendor, entry);
  }
}

RunStep AskRunDate(CreditRun& run) {
  auto& screen = SharedScreen();
  for (;;) {
    run.date = InputDateField("Run Date:", 5, 1, run.date, "", std::to_string(kRunDateHelp));
    if (IsBackKey(screen.LastKey)) return RunStep::BeginningBalances;
    if (screen.InputResult < 2 && run.date != kNoDate && run.date != kDateNotSet) return RunStep::Choice;
  }
}

RunStep ChooseDeletion(const CreditRun& run) {
  auto& screen = SharedScreen();
  const std::vector<std::string> items{"I - Delete Invoices       <222>", "D - Delete Discount Not Allowed",
                                       "O - Delete Open Credit         ", "S - Delete Specific Credits    "};
  for (;;) {
    ShowMarkup("[M0101KL]<>");
    const int chosen = ChooseFromList(3, 1, 0, 3, 2, 0, 0, 0, 0, 1, items, "IDOS<<Select Transaction>", "");
    if (chosen == 0)
      return screen.LastKey == kKeyF10 || screen.LastKey == kKeyShiftF10 ? RunStep::Date : RunStep::BeginningBalances;
    if (chosen == 4) DeleteSpecificCredits(run);
    else DeleteInvoiceEntries(chosen, run);
    ClearScreenRows(2, 21);
  }
}

}  // namespace

void DeleteInvoiceEntries(int mode, const CreditRun& run) {
  EntryDeletion d{mode, run, EntryKindTextsOf(mode), {}, {}, 0, EntryDeletionReport(mode)};
  std::vector<std::string> lines;
  LoadAPAccounts(lines, d.apAccounts);
  LoadCashAccounts(lines, d.cashAccounts);
  d.discountAccount = ReadDiscountAccount(kOptionsSlot);
  d.report.Begin(run.report);
  const std::string banner = run.beginningBalances ? "[M0101KM0145]* * Deleting Beginning Balances * *<>" : "[M0101K]<>";
  RunVendorLoop({banner, "Vendor ID....: "}, [&](const TakenVendor& vendor) { DeleteVendorEntries(d, vendor); });
  d.report.PrintTotals(EntryDeletionTotalLine(mode, d.count, d.amount, d.discount));
}

void DeleteInvoices() {
  auto& screen = SharedScreen();
  const auto toMenu = [&](const char* code) {
    ShowPayablesMessage(code);
    screen.LastKey = screen.InputResult = kKeyF10;
    ShowPayablesMenu();
  };
  if (PayablesShared().ChangesAllowed == 'N') return toMenu("070");
  if (!PayablesFileHasEntries(kVendorSlot)) return toMenu("038");
  if (!PayablesFileHasEntries(kInvoiceSlot)) return toMenu("041");
  RunCreditRun(AskRunDate, ChooseDeletion);
}

}  // namespace suite
