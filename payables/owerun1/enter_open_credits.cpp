// Enter Open Credits (the O choice of Enter Credits): vendor by vendor, credit memos
// that stand on their own in the invoice file, each with its credit number, A/P
// account code and up to eight distribution lines, posted as soon as it is accepted:
// the credit, its G/L records, the vendor's balances, the open-credit control total
// and, with the job-cost interface, its job-cost lines.
//
// Each credit is one unit of work: a file held by another program leaves nothing of it
// written and offers the retry; the credit then stays on its form.
#include <cmath>

#include "payables/lib/ap_accounts.h"
#include "payables/lib/ap_credit_posting.h"
#include "payables/lib/ap_entry_fields.h"
#include "payables/lib/ap_job_cost_entry.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_reports.h"
#include "payables/lib/ap_shared.h"
#include "payables/lib/ap_vendor_loop.h"
#include "payables/lib/ap_writers.h"
#include "payables/owerun1/credit_forms.h"
#include "payables/owerun1/credit_reports.h"
#include "payables/owerun1/credit_run.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

struct OpenCreditEntry {
  const CreditRun& run;
  OpenCreditFormState form;
  PayablesControlReport report = OpenCreditReport();
  int count = 0;
  double total = 0;
};

// One credit from its form to its posting; nothing is written when it is dropped.
void EnterOneOpenCredit(OpenCreditEntry& entry, const TakenVendor& vendor, std::string credit) {
  JobCostLines lines{};
  double toDistribute = 0;
  for (;;) {
    ClearScreenRows(4, 21);
    if (EditOpenCreditForm(entry.form, credit) == 2) return;
    bool accepted = false;
    const double amount = -FieldNumber(kInvoiceSlot, kInvAmount, credit);
    if (PayablesShared().JobCostInterface) {
      const JobCostStep step = AskJobCostDistribution(amount, toDistribute, lines, accepted);
      if (step == JobCostStep::Drop) return;
      if (step == JobCostStep::BackToForm) continue;
    }
    OpenCreditInputs in;
    in.credit = credit;
    in.beginningBalance = entry.run.beginningBalances;
    in.periodCode = PayablesShared().PeriodCode;
    in.apAccounts = entry.form.apAccounts;
    in.jobCost = accepted ? &lines : nullptr;
    OpenCreditPlan written;
    int32_t position = 0;
    const int16_t status = WriteChangeWithRetry("", [&] {
      written = PlanOpenCredit(in);
      return WriteOpenCredit(written, vendor.position, position);
    });
    if (!PostingWritten(status, "The credit was not posted; it is still on the screen.")) continue;
    entry.report.PrintEntry(vendor.id, GetField(kVendorSlot, kVenName, vendor.record),
                            OpenCreditReportLines(written.credit, accepted ? &lines : nullptr));
    ++entry.count;
    entry.total = RoundCents(entry.total + amount);
    return;
  }
}

// The credits of one locked vendor until the credit-number prompt is left.
void EnterVendorOpenCredits(OpenCreditEntry& entry, const TakenVendor& vendor) {
  // The number must be new among the vendor's invoices, discounts not allowed and open credits.
  const std::string statuses{kInvoiceStatusInvoice, kInvoiceStatusDiscountNotAllowed, kInvoiceStatusOpenCredit};
  for (;;) {
    std::string credit = OpenCreditTemplate(entry.run.date, WorkingDay());
    SetFieldText(kInvoiceSlot, kInvVendor, vendor.id, credit);
    SetFieldNumber(kInvoiceSlot, kInvFirstAccount, FieldNumber(kVendorSlot, kVenGLAccount, vendor.record), credit);
    ClearScreenRows(3, 21);
    std::string number, found;
    if (EnterInvoiceNumber(3, 1, "Invoice Number........: ", vendor.id, number, 23, found, true, statuses, "") != 0)
      return;
    SetFieldText(kInvoiceSlot, kInvNumber, number, credit);
    EnterOneOpenCredit(entry, vendor, credit);
  }
}

}  // namespace

void EnterOpenCredits(const CreditRun& run) {
  OpenCreditEntry entry{run, {}};
  LoadAPAccounts(entry.form.apLines, entry.form.apAccounts);
  LoadOpenCreditScreen();
  entry.report.Begin(run.report);
  const std::string banner =
      run.beginningBalances ? "[M0101LKM0145]* * Entering Beginning Balances * *<>" : "[M0101LK]<>";
  RunVendorLoop({banner, "Vendor ID.............: "},
                [&](const TakenVendor& vendor) { EnterVendorOpenCredits(entry, vendor); });
  entry.report.PrintTotals(OpenCreditTotalLine(entry.count, entry.total));
}

}  // namespace suite
