// Enter Specific Credits (the S choice of Enter Credits): a credit applied to one open
// invoice of the vendor, spread over the invoice's distribution lines under a
// reference of its own, posted as soon as it is accepted: a detail record per line
// credited, the G/L records, the vendor's balances and, when the invoice went to job
// cost, the credit's job-cost lines.
//
// The invoice is shown with what is left of each of its lines after earlier credits,
// and with its payments and credits; a credit never takes more than the invoice has
// left, nor more than a line has left. Each credit is one unit of work; an invoice
// selected for payment or changed meanwhile takes no credit.
#include <cmath>

#include "payables/lib/ap_accounts.h"
#include "payables/lib/ap_credit_posting.h"
#include "payables/lib/ap_entry_fields.h"
#include "payables/lib/ap_job_cost_entry.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_records.h"
#include "payables/lib/ap_reports.h"
#include "payables/lib/ap_shared.h"
#include "payables/lib/ap_vendor_loop.h"
#include "payables/lib/ap_writers.h"
#include "payables/owerun1/credit_forms.h"
#include "payables/owerun1/credit_reports.h"
#include "payables/owerun1/credit_run.h"
#include "payables/owerun1/invoice_summary.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

const std::vector<std::string>& Labels() {
  static const std::vector<std::string> labels = SummaryLabels(
      {"[M0501KLM0341]Date:[RR]",
       "Entry Date...:[S10]....Amount...  * * * Distribution * * * * * Credit * *[R]",
       "Due Date.....:[S24] ..Account......Amount... .....Amount...[R]"},
      {"Credit Amount:[S24]8.[R]", "[S52]===========  =============[R]", "Ref. Code....:[R]", "<>"});
  return labels;
}

struct SpecificCreditEntry {
  const CreditRun& run;
  std::vector<std::string> apLines;
  AccountTable apAccounts{};
  PayablesControlReport report = SpecificCreditReport();
  int count = 0;
  double total = 0;
};

// Whether the invoice went to job cost: a transfer record of exactly its key.
bool DistributedToJobCost(const std::string& vendorId, const std::string& number) {
  return ReadRecordByExactKey(kJobCostTransferSlot, 1, JobCostTransferKey(vendorId, number, kInvoiceStatusInvoice, ""));
}

// The first showing asks whether this is the invoice; false when it is not to be credited.
bool ConfirmInvoice(const SpecificCreditEntry& entry, const std::string& invoice, const InvoiceSummary& summary) {
  if (!AtLeastOneCent(summary.net)) {
    WaitForEnterAtRow20("Invoice Already Paid, Press 'Return':");
    return false;
  }
  if (entry.run.beginningBalances && GetField(kInvoiceSlot, kInvBeginningBalance, invoice) != "Y") {
    ShowPayablesMessage("095");
    return false;
  }
  return AnswersYesAtRow20("Correct Invoice (Y/N):", "{  8}");
}

// One credit on one invoice, from the invoice's summary to the posting.
void CreditOneInvoice(SpecificCreditEntry& entry, const TakenVendor& vendor, const std::string& invoice,
                      int32_t position) {
  const std::string number = GetField(kInvoiceSlot, kInvNumber, invoice);
  LoadSpecificCreditScreen();
  std::string credit = ClearRecordFields(kScreenOnlySlot);
  JobCostLines lines{};
  double toDistribute = 0;
  bool first = true;
  for (;;) {
    ClearScreenRows(4, 21);
    const InvoiceSummary summary = ShowInvoiceSummary(Labels(), kSpecificCreditLayout, invoice, position);
    if (first && !ConfirmInvoice(entry, invoice, summary)) return;
    first = false;
    SpecificCreditFormState state;
    state.vendorId = vendor.id;
    state.netInvoice = summary.net;
    state.accounts = summary.accounts;
    state.remaining = summary.remaining;
    if (EditCreditForm(state, credit) == 2) return;

    SpecificCreditInputs in;
    in.invoice = invoice;
    in.invoicePosition = position;
    in.reference = GetField(kScreenOnlySlot, 15, credit);
    in.creditDate = entry.run.date;
    in.credit = RoundCents(FieldNumber(kScreenOnlySlot, 6, credit));
    for (int j = 0; j < kDistributionLines; ++j)
      in.lineCredits[static_cast<size_t>(j)] = RoundCents(FieldNumber(kScreenOnlySlot, 7 + j, credit));
    in.beginningBalance = entry.run.beginningBalances;
    in.periodCode = PayablesShared().PeriodCode;
    in.apAccounts = entry.apAccounts;

    bool accepted = false;
    if (PayablesShared().JobCostInterface && DistributedToJobCost(vendor.id, number)) {
      const JobCostStep step = AskJobCostDistribution(in.credit, toDistribute, lines, accepted);
      if (step == JobCostStep::Drop) return;
      if (step == JobCostStep::BackToForm) continue;
    }
    in.jobCost = accepted ? &lines : nullptr;
    const int16_t status = WriteChangeWithRetry("", [&] {
      SpecificCreditPlan plan = PlanSpecificCredit(in);
      return WriteSpecificCredit(plan, vendor.position);
    });
    if (status == kStatusChangedElsewhere) {
      PostingWritten(status, "", "This invoice has just been changed by another user; the credit was not posted.");
      return;
    }
    if (!PostingWritten(status, "The credit was not posted; it is still on the screen.")) continue;
    SpecificCreditPrint print;
    print.invoiceNumber = number;
    print.date = in.creditDate;
    print.credit = in.credit;
    print.accounts = summary.accounts;
    print.lineCredits = in.lineCredits;
    print.reference = in.reference;
    entry.report.PrintEntry(vendor.id, GetField(kVendorSlot, kVenName, vendor.record),
                            SpecificCreditReportLines(print, accepted ? &lines : nullptr));
    ++entry.count;
    entry.total = RoundCents(entry.total + in.credit);
    return;
  }
}

// The invoices of one locked vendor until the invoice-number prompt is left.
void CreditVendorInvoices(SpecificCreditEntry& entry, const TakenVendor& vendor) {
  auto& s = Shared();
  for (;;) {
    ClearScreenRows(3, 21);
    std::string number, invoice;
    if (EnterInvoiceNumber(3, 1, "Invoice No...: ", vendor.id, number, 23, invoice, false,
                           std::string(1, kInvoiceStatusInvoice), "Select Invoice") != 0)
      return;
    const int32_t position = s.Files.RecordPosition[kInvoiceSlot];
    if (FieldNumber(kInvoiceSlot, kInvSelectedDate, invoice) > 0) {
      ShowPayablesMessage("", "Invoice has been selected or paid.");
      continue;
    }
    CreditOneInvoice(entry, vendor, invoice, position);
  }
}

}  // namespace

void EnterSpecificCredits(const CreditRun& run) {
  if (!PayablesFileHasEntries(kInvoiceSlot)) {
    ShowPayablesMessage("041");
    return;
  }
  SpecificCreditEntry entry{run};
  LoadAPAccounts(entry.apLines, entry.apAccounts);
  entry.report.Begin(run.report);
  const std::string banner =
      run.beginningBalances ? "[M0101LKM0145]* * Entering Beginning Balances * *<>" : "[M0101LK]<>";
  RunVendorLoop({banner, "Vendor ID....: "}, [&](const TakenVendor& vendor) { CreditVendorInvoices(entry, vendor); });
  entry.report.PrintTotals(SpecificCreditTotalLine(entry.count, entry.total));
}

}  // namespace suite
