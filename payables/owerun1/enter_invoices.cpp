// Enter Invoices (selection 2): an entry run (beginning balances or not, automatic
// invoices or not, the default invoice date, a control report or not), then vendor by
// vendor the invoices, each posted as soon as it is accepted: the invoice with its G/L
// distribution, a pre-payment by check, the vendor's balances and, with the job-cost
// interface, its job-cost lines. Leaving the vendor prompt generates the automatic
// invoices when asked and ends the control report.
//
// A vendor on file is locked for its invoices until the next vendor prompt; a vendor
// not on file can be added on the fly. Each invoice is one unit of work: a file held
// by another program leaves nothing of it written and offers the retry; the invoice
// then stays on its form.
#include "payables/owerun1/owerun1.h"

#include <cmath>

#include "payables/lib/ap_accounts.h"
#include "payables/lib/ap_entry_fields.h"
#include "payables/lib/ap_invoice_posting.h"
#include "payables/lib/ap_job_cost_entry.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_menu.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_shared.h"
#include "payables/lib/ap_vendor_form.h"
#include "payables/lib/ap_vendor_loop.h"
#include "payables/lib/ap_writers.h"
#include "payables/owerun1/credit_run.h"
#include "payables/owerun1/invoice_entry.h"
#include "runtime/core/dates.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }
// A choice confirmed with Enter, Tab or Down.
bool Confirms(int key) { return key == kKeyEnter || key == kKeyTab || key == kKeyDown; }

// ---- Opening the run -------------------------------------------------------------

const std::vector<std::string>& RunLabels() {
  static const std::vector<std::string> labels = {
      "[M0401KL]", "Beginning Balances (Y/N):[R]", "[R]", "Auto Invoices (Y/N):[R]", "[R]",
      "Beginning Month/Day/Year For Auto Invoices:[R]", "[R]", "[R]", "Default Invoice Date:[R]", "<>"};
  return labels;
}

enum RunField : int { kBeginning = 0, kAuto = 1, kAutoDate = 2, kDefaultDate = 3 };
constexpr const char* kRunFieldCodes[] = {"Y{!  0}042701199", "Y{!  0}062201201", "D{!  0}084508202",
                                          "D{!  0}112308203"};

struct RunValues {
  int16_t beginning = 0;
  int16_t autoInvoices = 0;
  int16_t autoDate = kNoDate;
  int16_t defaultDate = kNoDate;
  int16_t& Of(int field) {
    switch (field) {
      case kBeginning: return beginning;
      case kAuto: return autoInvoices;
      case kAutoDate: return autoDate;
      default: return defaultDate;
    }
  }
};

void ShowRunScreen(RunValues& v) {
  auto& markup = SharedScreen().MarkupLines;
  const auto& labels = RunLabels();
  for (size_t k = 0; k < labels.size(); ++k) markup[k] = labels[k];
  SharedScreen().MarkupStart = 0;
  ShowMarkup();
  std::string all = "[H]<";
  for (const char* code : kRunFieldCodes) all += code;
  InputField(all + "!", {v.beginning, v.autoInvoices, v.autoDate, v.defaultDate});
}

// The run screen; false when the function is left (InputResult the key).
bool AskRunValues(RunValues& v) {
  auto& screen = SharedScreen();
  int field = kBeginning;
  for (;;) {
    ShowRunScreen(v);
    bool toAccept = false;
    while (!toAccept) {
      InputField(std::string("[H]<") + kRunFieldCodes[field] + ">", {v.Of(field)});
      const int key = screen.LastKey;
      const bool back = IsBackKey(key);
      if (key == kKeyF10) {
        if (v.defaultDate == kNoDate) {
          field = kDefaultDate;
        } else if (v.autoInvoices != 0 && v.autoDate == kNoDate) {
          field = kAutoDate;
        } else {
          toAccept = true;
        }
        continue;
      }
      switch (field) {
        case kBeginning:
          if (v.beginning != 0 && !back) {
            if (ConfirmBeginningBalances() != ContinueAnswer::Yes) break;
            v.autoInvoices = 0;
            ShowRunScreen(v);
            field = kDefaultDate;
          } else {
            field = back ? kDefaultDate : kAuto;
          }
          break;
        case kAuto:
          field = back ? kBeginning : (v.autoInvoices != 0 ? kAutoDate : kDefaultDate);
          break;
        case kAutoDate:
          if (v.autoDate != kNoDate) field = back ? kAuto : kDefaultDate;
          break;
        default:
          if (v.defaultDate == kNoDate) break;
          if (back) {
            field = v.beginning != 0 ? kBeginning : (v.autoInvoices != 0 ? kAutoDate : kAuto);
          } else {
            toAccept = true;
          }
          break;
      }
    }
    for (;;) {
      const std::string answer = InputPromptField("Accept (Y/N):", 20, 1, "Y", "YN", "{  0*0}", "");
      const int key = screen.LastKey;
      if (key == kKeyF10 || key == kKeyShiftF10) {
        screen.InputResult = static_cast<int16_t>(key);
        return false;
      }
      if (IsBackKey(key) || screen.InputResult > 1) continue;
      ShowMarkup("[M2001K]<>");
      if (answer == "Y") return true;
      field = kBeginning;
      break;
    }
  }
}

// The tables, the screen and the run's values; false when the function is left.
bool SetUpInvoiceEntry(InvoiceEntryRun& run) {
  LoadAPAccounts(run.apLines, run.apAccounts);
  LoadCashAccounts(run.cashLines, run.cashAccounts);
  run.discountAccount = ReadDiscountAccount(kOptionsSlot);
  LoadInvoiceScreen();
  ShowMarkup("[C]<>");
  SetHotKeyBar("0 F10 - Menu ");
  if (!run.report.Start()) return false;
  ShowMarkup("[C]<>");
  RunValues v;
  v.autoDate = v.defaultDate = WorkingDay();
  if (!AskRunValues(v)) {
    run.report.Finish();
    return false;
  }
  run.beginningBalances = v.beginning != 0;
  run.autoInvoices = v.autoInvoices != 0 && !run.beginningBalances;
  run.autoBeginningDate = v.autoDate;
  run.defaultDate = v.defaultDate;
  run.invoiceTemplate = InvoiceTemplate(v.defaultDate);
  return true;
}

// ---- The vendor ----------------------------------------------------------------------

// A yes to "NOT ON FILE - ADD (Y/N):", answered with Y or confirmed with Enter, Tab or Down.
bool AnswersAdd() {
  auto& screen = SharedScreen();
  screen.MarkupStart = 0;
  screen.MarkupText() = "[M0232KHB] NOT ON FILE - ADD (Y/N):[H]<Y005801>";
  screen.YesNoAnswer = -1;
  AskYesNo();
  const int key = screen.LastKey;
  const bool confirmed = Confirms(key) || key == 'Y' || key == 'y';
  ShowMarkup("[M0232K]<>");
  return screen.InputResult <= 1 && screen.YesNoAnswer == -1 && confirmed;
}

// ---- One invoice -----------------------------------------------------------------------

enum class InvoiceEnd { Posted, Dropped };

InvoiceEnd EnterOneInvoice(InvoiceEntryRun& run, const std::string& vendorId, const std::string& vendorRecord,
                           int32_t vendorPosition, std::string invoice) {
  JobCostLines lines{};
  double toDistribute = 0;
  for (;;) {
    ClearScreenRows(4, 21);
    if (EditInvoiceForm(run, invoice) == 2) return InvoiceEnd::Dropped;
    bool accepted = false;
    const double amount = FieldNumber(kInvoiceSlot, kInvAmount, invoice);
    if (std::fabs(amount) >= 0.01 && PayablesShared().JobCostInterface) {
      const JobCostStep step = AskJobCostDistribution(amount, toDistribute, lines, accepted);
      if (step == JobCostStep::Drop) return InvoiceEnd::Dropped;
      if (step == JobCostStep::BackToForm) continue;
    }
    InvoicePostingInputs in;
    in.invoice = invoice;
    in.beginningBalance = run.beginningBalances;
    in.periodCode = PayablesShared().PeriodCode;
    in.apAccounts = run.apAccounts;
    in.cashAccounts = run.cashAccounts;
    in.discountAccount = run.discountAccount;
    in.texts = TypedInvoiceTexts(vendorId);
    in.jobCost = accepted ? &lines : nullptr;
    InvoicePostingPlan written;
    int32_t position = 0;
    const int16_t status = WriteChangeWithRetry("", [&] {
      written = PlanInvoicePosting(in);
      return WriteInvoicePosting(written, vendorPosition, position);
    });
    if (!PostingWritten(status, "The invoice was not posted; it is still on the screen.")) continue;
    run.report.Print(vendorId, GetField(kVendorSlot, kVenName, vendorRecord), written.invoice,
                     accepted ? &lines : nullptr);
    return InvoiceEnd::Posted;
  }
}

// The invoices of one locked vendor until the invoice-number prompt is left.
void EnterVendorInvoices(InvoiceEntryRun& run, const std::string& vendorId, const std::string& vendorRecord,
                         int32_t vendorPosition) {
  for (;;) {
    std::string invoice = run.invoiceTemplate;
    SetFieldText(kInvoiceSlot, kInvVendor, vendorId, invoice);
    SetFieldNumber(kInvoiceSlot, kInvFirstAccount, FieldNumber(kVendorSlot, kVenGLAccount, vendorRecord), invoice);
    SetFieldNumber(kInvoiceSlot, kInvAmount, 0, invoice);
    std::string number;
    std::string found;
    ClearScreenRows(3, 21);
    // The number must be new among the vendor's invoices, discounts not allowed and open credits.
    const std::string statuses{kInvoiceStatusInvoice, kInvoiceStatusDiscountNotAllowed, kInvoiceStatusOpenCredit};
    if (EnterInvoiceNumber(3, 1, "Invoice Number.........: ", vendorId, number, 23, found, true, statuses, "") != 0)
      return;
    SetFieldText(kInvoiceSlot, kInvNumber, number, invoice);
    EnterOneInvoice(run, vendorId, vendorRecord, vendorPosition, invoice);
  }
}

// The end of the run: automatic invoices, the report's totals, the menu.
void EndInvoiceEntry(InvoiceEntryRun& run, int16_t key) {
  auto& screen = SharedScreen();
  UnlockRecord(kVendorLock);
  if (run.autoInvoices) GenerateAutoInvoices(run);
  run.report.Finish();
  screen.InputResult = key;
  UnlockRecord(kVendorLock);
  ShowPayablesMenu();
}

}  // namespace

void EnterInvoices() {
  auto& s = Shared();
  auto& screen = SharedScreen();
  InvoiceEntryRun run;
  if (!SetUpInvoiceEntry(run)) {
    ShowPayablesMenu();
    return;
  }
  ShowMarkup("[C]<>");
  std::string vendorId(6, ' ');
  for (;;) {
    ShowMarkup(run.beginningBalances ? "[M0101LKM0145]* * Entering Beginning Balances * *<>" : "[M0101LK]<>");
    ClearScreenRows(2, 21);
    UnlockRecord(kVendorLock);
    SetHotKeyBar("0 F10 - Menu ");
    const int16_t found = EnterVendorID(vendorId, 2, 1, "Vendor ID..............: ", "{2 0*0}");
    const int key = screen.LastKey;
    if (key == kKeyF10 || key == kKeyShiftF10) {
      EndInvoiceEntry(run, static_cast<int16_t>(key));
      return;
    }
    if (found == kVendorPromptLeft || IsBlank(vendorId)) continue;
    if (found != kStatusOk) {
      if (!AnswersAdd()) continue;
      bool added = true;
      AddVendorOnTheFly(vendorId, run.report.On(), added);
      if (s.FileStatus > 0 || !added) continue;
      const int leftWith = screen.LastKey;
      if (leftWith != kKeyEnter && leftWith != kKeyTab && leftWith != kKeyShiftTab) continue;
      ClearScreenRows(3, 21);
    } else if (!LockVendor(vendorId)) {
      continue;
    }
    // Locked under lock 1 (an added vendor by AddVendorOnTheFly); the slot stands on it.
    const int32_t position = s.Files.RecordPosition[kVendorSlot];
    std::string vendorRecord;
    if (!ReadTakenVendor(vendorRecord)) continue;
    EnterVendorInvoices(run, vendorId, vendorRecord, position);
  }
}

}  // namespace suite
