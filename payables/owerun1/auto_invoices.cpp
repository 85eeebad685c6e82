// Automatic invoices, generated at the end of an Enter Invoices run that asked for
// them: every active automatic-invoice record whose schedule falls due in the month
// of the run's beginning date gives one invoice, posted as a typed invoice is (its
// G/L records say "A/P Entered Auto Invoices" and "A/P Auto Invoice Distribution").
//
// The run needs the payables options file to itself (opened alone, mode 15), so two
// workstations never generate at once; the generated number (vendor + "1" + the
// auto-invoice ID and the invoice date) already on file also keeps an invoice from
// being made twice. Each invoice and the schedule it moves on are one unit of work: a
// record whose vendor or files another program holds is skipped, left as it was, and
// told at the end.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "payables/lib/ap_file_table.h"
#include "payables/lib/ap_invoice_posting.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_records.h"
#include "payables/lib/ap_shared.h"
#include "payables/owerun1/invoice_entry.h"
#include "payables/owerun1/invoice_rules.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

constexpr int16_t kVendorLock = 1;
constexpr size_t kSkippedShown = 6;

struct AutoRecord {
  int32_t position = 0;
  std::string record;
};

std::vector<AutoRecord> ReadAutoInvoiceRecords() {
  std::vector<AutoRecord> records;
  const int16_t status = PassOverKeyRange(kAutoInvoiceSlot, 1, "", "", [&](const PassEntry& entry) {
    records.push_back({entry.position, entry.record});
    return true;
  });
  if (status != kStatusOk) ReportPayablesFileError();
  return records;
}

// Stands the slot on the record of exactly `key` under key 1; false when it is not on file.
bool OnFile(int16_t slot, const std::string& key) {
  auto& s = Shared();
  if (SeekExactKey(slot, 1, key) && s.Files.KeyValue[static_cast<size_t>(slot)] == key) return true;
  if (s.FileStatus > kStatusKeyNotFound) ReportPayablesFileError();
  return false;
}

// The invoice and the moved schedule as one unit; the status.
int16_t PostAutoInvoice(InvoicePostingPlan& plan, int32_t vendorPosition, const AutoRecord& autoRecord,
                        const AutoInvoiceDue& due) {
  auto& s = Shared();
  UnitOfWork unit;
  int32_t position = 0;
  if (const int16_t status = WriteInvoicePostingSteps(plan, vendorPosition, position); status != kStatusOk)
    return status;
  std::string moved = autoRecord.record;
  AdvanceAutoSchedule(moved, due);
  s.FileSlot = kAutoInvoiceSlot;
  s.Files.RecordPosition[kAutoInvoiceSlot] = autoRecord.position;
  s.Files.RecordBuffer[kAutoInvoiceSlot] = moved;
  RewriteRecord();
  if (s.FileStatus != kStatusOk) return s.FileStatus;
  s.FileStatus = unit.Commit();
  return s.FileStatus;
}

std::string SkippedText(const std::vector<std::string>& skipped) {
  std::string text = "These automatic invoices were not generated; run them again later:";
  for (size_t k = 0; k < skipped.size() && k < kSkippedShown; ++k) text += "[R]" + skipped[k];
  if (skipped.size() > kSkippedShown) text += "[R]and " + std::to_string(skipped.size() - kSkippedShown) + " more.";
  return text;
}

}  // namespace

bool GenerateAutoInvoices(InvoiceEntryRun& run) {
  auto& s = Shared();
  const int16_t opened = ReopenPayablesTableWithOptionsMode(kModeUpdateAlone);
  if (opened == kStatusInUse || opened == kStatusBusy) {
    ShowPayablesMessage("109");
    return false;
  }
  if (opened != kStatusOk) {
    s.FileStatus = opened;
    ReportPayablesFileError();
  }
  ShowMarkup("[M0101KLRRR]Scanning For Auto Invoices, Please Wait...<>");

  std::vector<std::string> skipped;
  for (const AutoRecord& a : ReadAutoInvoiceRecords()) {
    const AutoInvoiceSchedule schedule = AutoScheduleOf(a.record);
    if (schedule.status != 'A') continue;
    const std::string vendorId = GetField(kAutoInvoiceSlot, kAutoVendor, a.record);
    const std::string what = TrimTrailingBlanks(vendorId) + " " + GetField(kAutoInvoiceSlot, kAutoId, a.record);
    if (!OnFile(kVendorSlot, VendorKey(vendorId))) {
      skipped.push_back(what + ": the vendor is not on file");
      continue;
    }
    const int32_t vendorPosition = s.Files.RecordPosition[kVendorSlot];
    s.FileSlot = kVendorSlot;
    ReadRecord();
    if (s.FileStatus != kStatusOk) ReportPayablesFileError();
    const std::string vendor = s.Files.RecordBuffer[kVendorSlot];
    if (!vendor.empty() && vendor[0] == '\xFF') continue;
    const std::string name = GetField(kVendorSlot, kVenName, vendor);
    ShowMarkup("[M1020ZL]Working On: " + MarkupLiteral(vendorId + " " + name) + "<>");

    const auto due = PlanAutoInvoice(schedule, run.autoBeginningDate);
    if (!due) continue;
    const std::string invoice = AutoInvoiceRecord(run.invoiceTemplate, a.record, *due);
    if (OnFile(kInvoiceSlot, InvoiceKey1(vendorId, kInvoiceStatusInvoice, GetField(kInvoiceSlot, kInvNumber, invoice))))
      continue;

    s.FileSlot = kVendorSlot;
    s.Files.RecordPosition[kVendorSlot] = vendorPosition;
    int16_t granted = 0;
    LockRecord(kVendorLock, granted);
    if (granted != -1) {
      skipped.push_back(what + ": the vendor is in use by another program");
      continue;
    }
    const JobCostLines lines = AutoJobCostLines(a.record);
    InvoicePostingInputs in;
    in.invoice = invoice;
    in.periodCode = PayablesShared().PeriodCode;
    in.apAccounts = run.apAccounts;
    in.cashAccounts = run.cashAccounts;
    in.discountAccount = run.discountAccount;
    in.texts = AutoInvoiceTexts();
    const bool anyLine =
        std::any_of(lines.begin(), lines.end(), [](const JobCostLine& l) { return std::fabs(RoundCents(l.amount)) >= 0.01; });
    in.jobCost = PayablesShared().JobCostInterface && anyLine ? &lines : nullptr;
    InvoicePostingPlan plan = PlanInvoicePosting(in);
    const int16_t status = PostAutoInvoice(plan, vendorPosition, a, *due);
    UnlockRecord(kVendorLock);
    if (status == kStatusBusy) {
      skipped.push_back(what + ": " + InUseText(s.FileSlot));
      continue;
    }
    if (status != kStatusOk) {
      s.FileStatus = status;
      ReportPayablesFileError();
    }
    run.report.Print(vendorId, name, plan.invoice, in.jobCost);
  }
  s.FileStatus = kStatusOk;
  if (const int16_t back = ReopenPayablesTableWithOptionsMode(kModeShared); back != kStatusOk) {
    s.FileStatus = back;
    ReportPayablesFileError();
  }
  ClearScreenRows(1, 21);
  if (!skipped.empty()) ShowPayablesMessage("", SkippedText(skipped));
  return true;
}

}  // namespace suite
