// Posting one payables invoice; see ap_invoice_posting.h.
#include "payables/lib/ap_invoice_posting.h"

#include <cmath>

#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_shared.h"
#include "payables/lib/ap_writers.h"
#include "runtime/core/dates.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

// Posts an invoice in two stages: PlanInvoicePosting works out the records and balance changes in
// memory, and WriteInvoicePosting writes them within one unit of work. Writing also completes the
// plan, because the invoice's file position is known only once the record has been added and is
// then stored in the invoice and in any payment detail. The writing goes through the shared file
// table, so its files must be open. CheckNumberInUse is a separate lookup on the detail file for a
// check number already recorded.
double Inv(int field, const std::string& r) { return FieldNumber(kInvoiceSlot, field, r); }

// The account of a code 1-9 in a table; 0 for any other code.
}  // namespace

InvoiceGLTexts TypedInvoiceTexts(const std::string& vendorId) {
  const std::string vendor = PadText(vendorId, 6);
  return {vendor + " - Entered Invoices", vendor + " - Invoice Dist."};
}

InvoiceGLTexts AutoInvoiceTexts() { return {"A/P Entered Auto Invoices", "A/P Auto Invoice Distribution"}; }

// The due and discount dates start as kDateNotSet, while the selected date starts as 0; the two
// values are not interchangeable.
std::string InvoiceTemplate(int16_t defaultDate) {
  std::string r = ClearRecordFields(kInvoiceSlot);
  SetFieldText(kInvoiceSlot, kInvStatus, std::string(1, kInvoiceStatusInvoice), r);
  SetFieldNumber(kInvoiceSlot, kInvDueDate, kDateNotSet, r);
  SetFieldNumber(kInvoiceSlot, kInvDiscountDate, kDateNotSet, r);
  SetFieldNumber(kInvoiceSlot, kInvSelectedDate, 0, r);
  SetFieldNumber(kInvoiceSlot, kInvDate, defaultDate, r);
  SetFieldNumber(kInvoiceSlot, kInvEntryDate, defaultDate, r);
  return r;
}

// Amounts are compared after rounding, so a remainder below half a cent counts as zero. An amount
// of 0.00 with a discount of -5.00 gives the discount-not-allowed status; 100.00 with the same
// discount gives the ordinary one.
char InvoiceStatusOf(double amount, double discount) {
  return RoundCents(amount) == 0 && RoundCents(discount) < 0 ? kInvoiceStatusDiscountNotAllowed
                                                             : kInvoiceStatusInvoice;
}

// Check 12345 becomes "Ck 12345", which is eight characters; 123456 would not fit that width with
// the prefix and stands alone.
std::string PrePaymentReference(double checkNumber) {
  const std::string number = std::to_string(std::llround(checkNumber));
  return number.size() < 6 ? "Ck " + number : number;
}

std::vector<JobCostTransferRecord> JobCostTransfersOf(const JobCostLines& lines, const std::string& vendorId,
                                                      const std::string& number, char type,
                                                      const std::string& reference, int16_t date, int sign) {
  std::vector<JobCostTransferRecord> out;
  for (const JobCostLine& line : lines) {
    const double lineAmount = RoundCents(line.amount);
    // Lines that round to nothing produce no transfer record, so the result can be shorter than
    // the input.
    if (!AtLeastOneCent(lineAmount)) continue;
    JobCostTransferRecord j;
    j.vendorId = PadText(vendorId, 6);
    j.invoiceNumber = PadText(number, 23);
    j.jobNumber = PadText(line.job, 6);
    j.phaseCode = PadText(line.phase, 2);
    j.costCode = PadText(line.costCode, 6);
    j.date = date;
    // The caller's sign sets the direction: 125.00 with a sign of -1 is recorded as -125.00.
    j.amount = sign * lineAmount;
    j.status = 'A';
    j.type = type;
    j.reference = PadText(reference, 8);
    out.push_back(j);
  }
  return out;
}

// Touches no files and leaves its inputs as they are. It does not test whether the distribution
// lines add up to the invoice amount, so that must hold beforehand.
InvoicePostingPlan PlanInvoicePosting(const InvoicePostingInputs& in) {
  InvoicePostingPlan plan;
  std::string& r = plan.invoice;
  r = in.invoice;
  // Rounded amounts are written back to the record first, so that the status, ledger entries and
  // vendor changes below rest on the same figures.
  const double amount = RoundCents(Inv(kInvAmount, r));
  const double discount = RoundCents(Inv(kInvDiscount, r));
  SetFieldNumber(kInvoiceSlot, kInvAmount, amount, r);
  SetFieldNumber(kInvoiceSlot, kInvDiscount, discount, r);
  SetFieldText(kInvoiceSlot, kInvStatus, std::string(1, InvoiceStatusOf(amount, discount)), r);
  SetFieldText(kInvoiceSlot, kInvPeriod, in.periodCode, r);
  SetFieldText(kInvoiceSlot, kInvBeginningBalance, in.beginningBalance ? "Y" : "N", r);

  const std::string vendor = GetField(kInvoiceSlot, kInvVendor, r);
  const std::string number = GetField(kInvoiceSlot, kInvNumber, r);
  const auto date = static_cast<int16_t>(Inv(kInvDate, r));
  const double apAccount = AccountOfCode(in.apAccounts, Inv(kInvAPCode, r));

  // A beginning balance creates no invoice ledger entries, yet it still changes the vendor through
  // the entry that follows. The payable is entered as a negative and the distributions with their
  // own sign: an invoice of 100.00 gives -100.00 against payables.
  if (!in.beginningBalance) {
    if (amount != 0) plan.invoiceGL.push_back(PayablesGLTransfer(apAccount, number, date, in.texts.entered, -amount));
    for (int j = 0; j < kDistributionLines; ++j) {
      const double account = Inv(kInvFirstAccount + j, r);
      const double lineAmount = RoundCents(Inv(kInvFirstAmount + j, r));
      if (account != 0 && lineAmount != 0)
        plan.invoiceGL.push_back(PayablesGLTransfer(account, number, date, in.texts.distribution, lineAmount));
    }
  }
  plan.vendorChanges.push_back({amount, 0, 0, in.beginningBalance});

  plan.prePaid = GetField(kInvoiceSlot, kInvPrePaid, r) == "Y";
  // A prepaid invoice carries its payment with it. With an amount of 100.00 and a discount of 2.00
  // the detail record holds -98.00, and the ledger gets 100.00 to payables, -98.00 to cash and
  // -2.00 to discounts, which add up to zero.
  if (plan.prePaid) {
    const double cashCode = Inv(kInvCashCode, r);
    const double check = Inv(kInvCheckNumber, r);
    plan.paymentReference = ZeroPadNumber(check, 8);
    std::string& d = plan.paymentDetail;
    d = ClearRecordFields(kDetailSlot);
    SetFieldText(kDetailSlot, kDtlVendor, vendor, d);
    SetFieldText(kDetailSlot, kDtlInvoice, number, d);
    SetFieldText(kDetailSlot, kDtlKind, std::string(1, kKindCheckPayment), d);
    SetFieldText(kDetailSlot, kDtlStatus, "A", d);
    SetFieldText(kDetailSlot, kDtlReference, plan.paymentReference, d);
    SetFieldNumber(kDetailSlot, kDtlDate, date, d);
    SetFieldNumber(kDetailSlot, kDtlAmount, -RoundCents(amount - discount), d);
    SetFieldNumber(kDetailSlot, kDtlAccount, apAccount, d);
    SetFieldNumber(kDetailSlot, kDtlCashCode, cashCode, d);
    SetFieldNumber(kDetailSlot, kDtlDiscount, discount, d);
    SetFieldNumber(kDetailSlot, kDtlDiscountDate, Inv(kInvDiscountDate, r), d);
    SetFieldText(kDetailSlot, kDtlPeriod, in.periodCode, d);
    SetFieldText(kDetailSlot, kDtlInvoiceStatus, GetField(kInvoiceSlot, kInvStatus, r), d);
    SetFieldText(kDetailSlot, kDtlPrePaid, "Y", d);
    SetFieldText(kDetailSlot, kDtlBeginningBalance, "N", d);
    // A second vendor change, separate from the invoice's own, carries the payment and the
    // discount taken.
    plan.vendorChanges.push_back({0, amount, discount, false});

    const std::string reference = PrePaymentReference(check);
    const std::string id = PadText(vendor, 6);
    if (AtLeastOneCent(amount))
      plan.paymentGL.push_back(PayablesGLTransfer(apAccount, reference, date, id + " - Payments", amount));
    if (AtLeastOneCent(amount - discount))
      plan.paymentGL.push_back(PayablesGLTransfer(AccountOfCode(in.cashAccounts, cashCode), reference, date,
                                                  id + " - Cash", RoundCents(discount - amount)));
    if (AtLeastOneCent(discount))
      plan.paymentGL.push_back(
          PayablesGLTransfer(in.discountAccount, reference, date, id + " - Discounts Taken", -discount));
  }

  // A null pointer means the invoice has no job-cost lines to transfer.
  if (in.jobCost != nullptr) plan.jobCost = JobCostTransfersOf(*in.jobCost, vendor, number, kInvoiceStatusInvoice, "", date, 1);
  return plan;
}

void ApplyVendorChanges(const InvoicePostingPlan& plan, std::string& vendorRecord) {
  ApplyVendorBalanceChanges(plan.vendorChanges, vendorRecord);
}

int16_t WriteInvoice(std::string& invoice, bool beginningBalance, int32_t& position) {
  auto& s = Shared();
  SetFieldText(kInvoiceSlot, kInvPeriod, PayablesShared().PeriodCode, invoice);
  SetFieldText(kInvoiceSlot, kInvBeginningBalance, beginningBalance ? "Y" : "N", invoice);
  // The record is added before its position can be known; the position is then put into the record
  // and the record rewritten. If the add fails, the position is left untouched.
  if (const int16_t status = AddRecordWithKeys(kInvoiceSlot, invoice, InvoiceKeysOf(invoice)); status != kStatusOk)
    return status;
  position = s.Files.RecordPosition[kInvoiceSlot];
  SetFieldNumber(kInvoiceSlot, kInvPosition, PositionToLong(position), invoice);
  // RewriteRecord takes its slot and contents from shared storage, so both are set just before the
  // call.
  s.FileSlot = kInvoiceSlot;
  s.Files.RecordBuffer[kInvoiceSlot] = invoice;
  RewriteRecord();
  return s.FileStatus;
}

// Stops at the first failure and returns its status, leaving earlier writes to the unit of work
// opened by the caller. The invoice goes first because the payment detail and the job-cost records
// need its position.
int16_t WriteInvoicePostingSteps(InvoicePostingPlan& plan, int32_t vendorPosition, int32_t& position) {
  const bool beginningBalance = GetField(kInvoiceSlot, kInvBeginningBalance, plan.invoice) == "Y";
  int16_t status = WriteInvoice(plan.invoice, beginningBalance, position);
  if (status == kStatusOk) status = AddGLTransferRecords(plan.invoiceGL);
  if (status == kStatusOk && plan.prePaid) {
    PutField(kDetailSlot, kDtlInvoicePosition, PositionBytes(position), plan.paymentDetail);
    const std::string vendor = GetField(kDetailSlot, kDtlVendor, plan.paymentDetail);
    const auto date = static_cast<int16_t>(FieldNumber(kDetailSlot, kDtlDate, plan.paymentDetail));
    status = AddRecordWithKeys(kDetailSlot, plan.paymentDetail,
                               DetailKeysOf(plan.paymentDetail, vendor, date, plan.paymentReference));
    if (status == kStatusOk) status = AddGLTransferRecords(plan.paymentGL);
  }
  if (status == kStatusOk) status = RewriteVendorWithChanges(vendorPosition, plan.vendorChanges);
  if (status == kStatusOk) status = AddJobCostTransferRecords(plan.jobCost, position);
  return status;
}

// The unit is opened before the first write, and the status returned is the one from FinishUnit.
// The caller's position changes only on success, so after a failure it still holds its earlier
// value.
int16_t WriteInvoicePosting(InvoicePostingPlan& plan, int32_t vendorPosition, int32_t& invoicePosition) {
  UnitOfWork unit;
  int32_t position = 0;
  const int16_t status = FinishUnit(unit, WriteInvoicePostingSteps(plan, vendorPosition, position));
  if (status == kStatusOk) invoicePosition = position;
  return status;
}

// The seek may stop at a greater key, so the answer rests on comparing the start of the key found
// with the prefix. A status above kStatusKeyNotFound is reported to the user first.
bool SeekDetailKeyPrefix(int16_t keyNumber, const std::string& prefix) {
  auto& s = Shared();
  s.FileSlot = kDetailSlot;
  s.Files.KeyNumber[kDetailSlot] = keyNumber;
  s.Files.KeyValue[kDetailSlot] = prefix;
  s.RecordOperation = kSeekEqualOrGreater;
  SeekKey();
  if (s.FileStatus > kStatusKeyNotFound) ReportPayablesFileError();
  return (EntryFound(s.FileStatus) || s.FileStatus == kStatusKeyNotFound) &&
         s.Files.KeyValue[kDetailSlot].compare(0, prefix.size(), prefix) == 0;
}

bool CheckNumberInUse(int cashCode, double checkNumber) {
  auto& s = Shared();
  const int16_t kept = s.FileSlot;
  // Key 4 is searched by one digit of cash code followed by eight of check number: code 2 and
  // check 1234 give "200001234".
  const bool used = SeekDetailKeyPrefix(4, std::to_string(cashCode % 10) + ZeroPadNumber(checkNumber, 8));
  // Only the current slot is put back; the detail file's key number, key value and position stay
  // as the seek left them.
  s.FileSlot = kept;
  return used;
}

}  // namespace suite
