// Delete Specific Credits (the S choice of Delete Invoices): a vendor's specific
// credit found by its reference (or chosen from the vendor's list), shown with its
// lines summed by account, and deleted with all its detail records; its G/L records
// are reversed (not in a beginning-balance run), its job-cost records removed or
// reversed, and the vendor's balances moved back, as one unit of work.
#include "payables/lib/ap_accounts.h"
#include "payables/lib/ap_activity.h"
#include "payables/lib/ap_deletion_posting.h"
#include "payables/lib/ap_invoice_posting.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_reports.h"
#include "payables/lib/ap_screen_engine.h"
#include "payables/lib/ap_shared.h"
#include "payables/lib/ap_vendor_loop.h"
#include "payables/lib/ap_writers.h"
#include "payables/owerun1/credit_reports.h"
#include "payables/owerun1/credit_run.h"
#include "payables/owerun1/invoice_summary.h"
#include "common/lookup/lookup_list.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/parameter_string.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

constexpr int kCreditScreen = 1;
constexpr int kMarkupLine = 20;
constexpr int kReferenceWidth = 8;

// The credit's invoice, date and amount, then its lines summed by account.
constexpr std::string_view kCreditHead =
    "2,\"Invoice No.\",5,16,23,,000\n"
    "3,\"Credit Date\",7,16,8,,000\n"
    "5,\"Credit Amount\",8,16,11,,000\n";

const std::vector<std::string>& Labels() {
  static const std::vector<std::string> labels = {
      "[M0501KL]",          "Invoice No...:[S25]* * * Distribution * * *[R]",
      "[S39]..Account......Amount...[R]", "Credit Date..:[S24]1.[R]",
      "Credit Amount:[S24]2.[R]",         "[S38]3.[R]",
      "[S38]4.[R]",                       "[S38]5.[R]",
      "[S38]6.[R]",                       "[S38]7.[R]",
      "[S38]8.[R]",                       "[S52]===========[R]",
      "<>"};
  return labels;
}


struct CreditDeletion {
  const CreditRun& run;
  AccountTable apAccounts{};
  PayablesControlReport report = CreditDeletionReport();
  int count = 0;
  double total = 0;
};

// The vendor's credit list: the reference and the invoice of each; the chosen
// reference, or "" when the list was left or found nothing.
std::string PickSpecificCredit(const std::string& vendorId) {
  auto& s = Shared();
  LookupDefinition d;
  d.ColumnStart = {36, 7, 0, 0, 0, 0};  // the reference (key 2's characters 8-15), the invoice number
  d.ColumnWidth = {kReferenceWidth, 23, 0, 0, 0, 0};
  d.KeyStart = 36;
  d.KeyLength = kReferenceWidth;
  d.KeyNumber = 2;
  d.Row = 3;
  d.Column = 16;
  d.Lines = 12;
  d.FileSlot = kDetailSlot;
  const std::string low = PadText(vendorId, 6) + std::string(1, kKindCredit);
  int16_t status = 0;
  ShowLookupList(d, low, low, low + std::string(1, '\xFF'), "Select Credit", status);
  if (SharedScreen().InputResult > 1) return {};
  return PadText(s.Files.KeyValue[kDetailSlot], kReferenceWidth);
}

// The reference prompt, with the vendor's list on F2 or a blank reference; true with
// the detail slot on the credit's first line, false when the prompt was left.
bool SelectSpecificCredit(const std::string& vendorId, std::string& reference) {
  auto& screen = SharedScreen();
  const std::string markup = "[M0301KL]" + MarkupLiteral("Ref. Code....: ") + "[H]<" +
                             BuildFieldSpec(kDetailSlot, kDtlInvoice, 3, 16, kReferenceWidth, "2", 0) + ">";
  for (;;) {
    screen.MarkupStart = 0;
    screen.MarkupText() = markup;
    screen.EditText = TrimTrailingBlanks(reference);
    screen.EditTextAllowed.clear();
    screen.EditTextLength = kReferenceWidth;
    InputText();
    screen.EditTextLength = 0;
    if (IsBackKey(screen.LastKey)) {
      screen.InputResult = 2;
      return false;
    }
    reference = PadText(screen.EditText, kReferenceWidth);
    if (screen.LastKey == kKeyF2 || IsBlankText(reference)) {
      const std::string chosen = PickSpecificCredit(vendorId);
      if (chosen.empty()) continue;
      reference = chosen;
      screen.MarkupText() = markup.substr(0, markup.size() - 1) + "!";
      screen.EditText = reference;
      InputText();  // the reference chosen, shown in its field
    }
    if (SeekDetailKeyPrefix(2, PadText(vendorId, 6) + std::string(1, kKindCredit) + reference)) return true;
    ShowPayablesMessage("021");
  }
}

// The credit shown from its lines; -1 when the user confirms it is the one, else 0.
int ShowSpecificCredit(const CreditDeletion& d, const std::vector<RecordOnFile>& lines, CheckDetails& sums) {
  auto& v = PayablesEditValues();
  std::vector<std::string> records;
  for (const RecordOnFile& l : lines) records.push_back(l.record);
  sums = SumCheckLines(records);
  LoadScreenDefinition(kInvoiceSlot, kCreditScreen, kMarkupLine,
                       std::string(kCreditHead) + DistributionLinesDefinition() + "0,0,0,0,0,,000\n");
  PayablesForm form;
  form.slot = kInvoiceSlot;
  form.screen = kCreditScreen;
  form.start = 1;
  form.markupLine = kMarkupLine;
  form.labels = Labels();
  ShowFormLabels(form);
  // The credit's values in an invoice record, as the screen takes them.
  std::string shown = ClearRecordFields(kInvoiceSlot);
  SetFieldText(kInvoiceSlot, kInvNumber, sums.invoiceNumber, shown);
  SetFieldNumber(kInvoiceSlot, kInvDate, sums.date, shown);
  SetFieldNumber(kInvoiceSlot, kInvAmount, sums.amount + sums.discount, shown);
  double total = 0;
  for (int j = 0; j < kDistributionLines; ++j) {
    SetFieldNumber(kInvoiceSlot, kInvFirstAccount + j, sums.lines[static_cast<size_t>(j + 1)], shown);
    SetFieldNumber(kInvoiceSlot, kInvFirstAmount + j, sums.lines[static_cast<size_t>(j + 9)], shown);
    total += sums.lines[static_cast<size_t>(j + 9)];
  }
  for (int k = 1; k <= 21; ++k) {
    v.ScreenTexts[static_cast<size_t>(k)].clear();
    v.ScreenNumbers[static_cast<size_t>(k)] = 0;
    v.ScreenIntegers[static_cast<size_t>(k)] = 0;
  }
  FieldToText(kInvoiceSlot, shown, 1, kCreditScreen);
  ShowFormFields(form);
  total = RoundCents(total);
  InputField("[H]<Q165211!", {total});

  if (d.run.beginningBalances && GetField(kDetailSlot, kDtlBeginningBalance, lines.front().record) != "Y") {
    ShowPayablesMessage("095");
    return 0;
  }
  if (PayablesShared().ChangesAllowed != 'Y') {
    WaitForEnterAtRow20("Changes/Deletions Not Allowed: @ [B]");
    return 0;
  }
  return AnswersYesAtRow20("Correct Specific Credit (Y/N):") ? -1 : 0;
}

void DeleteOneCredit(CreditDeletion& d, const TakenVendor& vendor, const std::vector<RecordOnFile>& lines,
                     const CheckDetails& sums) {
  CreditDeletionInputs in;
  in.details = lines;
  in.beginningBalance = d.run.beginningBalances;
  in.apAccounts = d.apAccounts;
  in.jobCostInterface = PayablesShared().JobCostInterface;
  const CreditDeletionPlan plan = PlanCreditDeletion(in);
  const int16_t status = WriteChangeWithRetry("", [&] { return WriteCreditDeletion(plan, vendor.position); });
  if (!PostingWritten(status, "The specific credit was not deleted.",
                      "This specific credit has just been changed by another user; it was not deleted."))
    return;
  d.report.PrintEntry(vendor.id, GetField(kVendorSlot, kVenName, vendor.record), CreditDeletionReportLines(sums));
  ++d.count;
  d.total = RoundCents(d.total + plan.creditAmount);
}

// The credits of one locked vendor until the reference prompt is left.
void DeleteVendorCredits(CreditDeletion& d, const TakenVendor& vendor) {
  auto& s = Shared();
  std::string reference;
  for (;;) {
    ClearScreenRows(3, 21);
    if (!SelectSpecificCredit(vendor.id, reference)) return;
    const std::vector<RecordOnFile> lines = CreditLinesUnder(s.Files.KeyValue[kDetailSlot]);
    if (lines.empty()) continue;
    CheckDetails sums;
    if (ShowSpecificCredit(d, lines, sums) != -1) continue;
    if (!AnswersYesAtRow20("Delete This Specific Credit (Y/N):")) continue;
    DeleteOneCredit(d, vendor, lines, sums);
    reference.clear();
  }
}

}  // namespace

void DeleteSpecificCredits(const CreditRun& run) {
  CreditDeletion d{run};
  std::vector<std::string> lines;
  LoadAPAccounts(lines, d.apAccounts);
  d.report.Begin(run.report);
  const std::string banner =
      run.beginningBalances ? "[M0101LKM0145]* * Deleting Beginning Balances * *<>" : "[M0101LK]<>";
  RunVendorLoop({banner, "Vendor ID....: "}, [&](const TakenVendor& vendor) { DeleteVendorCredits(d, vendor); });
  d.report.PrintTotals(CreditDeletionTotalLine(d.count, d.total));
}

}  // namespace suite
