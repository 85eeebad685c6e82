// Posting open credits and specific credits; see ap_credit_posting.h.
#include "payables/lib/ap_credit_posting.h"

#include <cmath>

#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_shared.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

// Posts two kinds of vendor credit in two stages: a Plan function computes the records and changes
// from its inputs, and a Write function puts them on file. An open credit becomes an invoice
// record of its own with a negative amount; a specific credit becomes detail records against an
// existing invoice. Both plans also carry ledger transfers, the vendor's balance change and, when
// job-cost input is given, job-cost transfers. WriteSpecificCredit first checks that the invoice
// is still as it was when the plan was made.
double Inv(int field, const std::string& r) { return FieldNumber(kInvoiceSlot, field, r); }

}  // namespace

// ---- Open credits ----------------------------------------------------------------------

std::string OpenCreditTemplate(int16_t creditDate, int16_t workingDate) {
  std::string r = ClearRecordFields(kInvoiceSlot);
  SetFieldText(kInvoiceSlot, kInvStatus, std::string(1, kInvoiceStatusOpenCredit), r);
  SetFieldNumber(kInvoiceSlot, kInvDate, creditDate, r);
  SetFieldNumber(kInvoiceSlot, kInvDueDate, creditDate, r);
  SetFieldNumber(kInvoiceSlot, kInvDiscountDate, creditDate, r);
  // 0 means not selected for payment; WriteSpecificCredit turns away an invoice whose selected
  // date is anything else.
  SetFieldNumber(kInvoiceSlot, kInvSelectedDate, 0, r);
  SetFieldNumber(kInvoiceSlot, kInvEntryDate, workingDate, r);
  return r;
}

OpenCreditPlan PlanOpenCredit(const OpenCreditInputs& in) {
  OpenCreditPlan plan;
  // r is the plan's own record, so the reads further down see the rounded amounts, and the
  // transfers agree with what is stored.
  std::string& r = plan.credit;
  r = in.credit;
  const double amount = RoundCents(Inv(kInvAmount, r));  // negative
  SetFieldNumber(kInvoiceSlot, kInvAmount, amount, r);
  for (int j = 0; j < kDistributionLines; ++j)
    SetFieldNumber(kInvoiceSlot, kInvFirstAmount + j, RoundCents(Inv(kInvFirstAmount + j, r)), r);
  SetFieldText(kInvoiceSlot, kInvStatus, std::string(1, kInvoiceStatusOpenCredit), r);
  SetFieldText(kInvoiceSlot, kInvPeriod, in.periodCode, r);
  SetFieldText(kInvoiceSlot, kInvBeginningBalance, in.beginningBalance ? "Y" : "N", r);

  const std::string vendor = PadText(GetField(kInvoiceSlot, kInvVendor, r), 6);
  const std::string number = GetField(kInvoiceSlot, kInvNumber, r);
  const auto date = static_cast<int16_t>(Inv(kInvDate, r));
  VendorBalanceChange change;
  change.purchases = amount;
  // One negative amount feeds four places. For -120.00, purchases change by -120.00, while the
  // open credit, the control total and the A/P transfer each get +120.00.
  change.openCredit = -amount;
  change.beginningBalance = in.beginningBalance;
  plan.vendorChanges.push_back(change);
  // A beginning balance posts nothing to the ledger, but the vendor's balances, the control total
  // and job cost are still changed.
  if (!in.beginningBalance) {
    if (AtLeastOneCent(amount))
      plan.gl.push_back(
          PayablesGLTransfer(AccountOfCode(in.apAccounts, Inv(kInvAPCode, r)), number, date, vendor + " - Open Credit", -amount));
    for (int j = 0; j < kDistributionLines; ++j) {
      const double account = Inv(kInvFirstAccount + j, r);
      const double lineAmount = Inv(kInvFirstAmount + j, r);
      // A line needs both an account and at least one cent to be transferred.
      if (account != 0 && AtLeastOneCent(lineAmount))
        plan.gl.push_back(PayablesGLTransfer(account, number, date, vendor + " - Open Credit Dist.", lineAmount));
    }
  }
  plan.controlTotalChange = -amount;
  // Without job-cost input the plan's list stays empty. Both kinds of credit pass -1 here.
  if (in.jobCost != nullptr)
    plan.jobCost = JobCostTransfersOf(*in.jobCost, vendor, number, kInvoiceStatusOpenCredit, "", date, -1);
  return plan;
}

int16_t WriteOpenCredit(OpenCreditPlan& plan, int32_t vendorPosition, int32_t& creditPosition) {
  const bool beginningBalance = GetField(kInvoiceSlot, kInvBeginningBalance, plan.credit) == "Y";
  int32_t position = 0;
  const int16_t status = PostWithVendorControlTotal(plan.controlTotalChange, [&] {
    // The credit goes first because the job-cost records need its position. Each later step runs
    // only if the one before it succeeded, and the first failing status is what the lambda
    // returns.
    int16_t step = WriteInvoice(plan.credit, beginningBalance, position);
    if (step == kStatusOk) step = AddGLTransferRecords(plan.gl);
    if (step == kStatusOk) step = RewriteVendorWithChanges(vendorPosition, plan.vendorChanges);
    if (step == kStatusOk) step = AddJobCostTransferRecords(plan.jobCost, position);
    return step;
  });
  // The caller's position is set on success only; after a failure it keeps its old value.
  if (status == kStatusOk) creditPosition = position;
  return status;
}

// ---- Specific credits ------------------------------------------------------------------

std::string SpecificCreditDetail(const SpecificCreditInputs& in, int line, double credit) {
  const std::string& inv = in.invoice;
  const int16_t discountDate = static_cast<int16_t>(Inv(kInvDiscountDate, inv));
  // The discount is reduced only while it can still be taken; a credit dated on the discount date
  // itself still counts.
  const bool withDiscount = in.creditDate <= discountDate;
  std::string d = ClearRecordFields(kDetailSlot);
  SetFieldText(kDetailSlot, kDtlVendor, GetField(kInvoiceSlot, kInvVendor, inv), d);
  SetFieldText(kDetailSlot, kDtlInvoice, GetField(kInvoiceSlot, kInvNumber, inv), d);
  PutField(kDetailSlot, kDtlInvoicePosition, PositionBytes(PositionToLong(in.invoicePosition)), d);
  SetFieldText(kDetailSlot, kDtlKind, std::string(1, kKindCredit), d);
  SetFieldText(kDetailSlot, kDtlStatus, "A", d);
  SetFieldText(kDetailSlot, kDtlReference, in.reference, d);
  SetFieldNumber(kDetailSlot, kDtlDate, in.creditDate, d);
  SetFieldNumber(kDetailSlot, kDtlAmount, -RoundCents(credit), d);
  SetFieldNumber(kDetailSlot, kDtlAccount, Inv(kInvFirstAccount + line, inv), d);
  // For a credit, this field takes the invoice's A/P code.
  SetFieldNumber(kDetailSlot, kDtlCashCode, Inv(kInvAPCode, inv), d);
  // Has the same sign as the amount: a credit of 100.00 on an invoice with 2% gives -2.00.
  SetFieldNumber(kDetailSlot, kDtlDiscount,
                 withDiscount ? RoundCents(-RoundCents(credit) * Inv(kInvDiscountPercent, inv) / 100) : 0, d);
  SetFieldNumber(kDetailSlot, kDtlDiscountDate, withDiscount ? discountDate : 0, d);
  SetFieldText(kDetailSlot, kDtlPeriod, in.periodCode, d);
  SetFieldText(kDetailSlot, kDtlInvoiceStatus, std::string(1, kInvoiceStatusInvoice), d);
  SetFieldText(kDetailSlot, kDtlPrePaid, " ", d);
  SetFieldText(kDetailSlot, kDtlBeginningBalance, in.beginningBalance ? "Y" : "N", d);
  return d;
}

SpecificCreditPlan PlanSpecificCredit(const SpecificCreditInputs& in) {
  SpecificCreditPlan plan;
  const std::string& inv = in.invoice;
  plan.vendorId = PadText(GetField(kInvoiceSlot, kInvVendor, inv), 6);
  // Kept so that WriteSpecificCredit can tell whether the position still holds the same invoice.
  plan.invoiceKey = InvoiceKeysOf(inv)[0];
  plan.invoicePosition = in.invoicePosition;
  plan.reference = PadText(in.reference, 8);
  plan.creditDate = in.creditDate;
  const std::string number = GetField(kInvoiceSlot, kInvNumber, inv);
  const double credit = RoundCents(in.credit);
  for (int j = 0; j < kDistributionLines; ++j) {
    const double part = RoundCents(in.lineCredits[static_cast<size_t>(j)]);
    // Lines without a credit give neither a detail nor a transfer.
    if (!AtLeastOneCent(part)) continue;
    plan.details.push_back(SpecificCreditDetail(in, j, part));
    if (!in.beginningBalance)
      plan.gl.push_back(PayablesGLTransfer(Inv(kInvFirstAccount + j, inv), plan.reference, in.creditDate,
                                           plan.vendorId + " - Invoice Dist.", -part));
  }
  VendorBalanceChange change;
  // Unlike an open credit, this one leaves the vendor's open credit and the control total alone,
  // as it is applied to an invoice at once.
  change.purchases = -credit;
  change.beginningBalance = in.beginningBalance;
  plan.vendorChanges.push_back(change);
  // The lines above were posted negative, and this is their counterpart: parts of 50.00 and 30.00
  // give -50.00 and -30.00 against +80.00. The caller must therefore pass a total equal to the sum
  // of the line credits.
  if (!in.beginningBalance && AtLeastOneCent(credit))
    plan.gl.push_back(PayablesGLTransfer(AccountOfCode(in.apAccounts, Inv(kInvAPCode, inv)), plan.reference,
                                         in.creditDate, plan.vendorId + " - Entered Invoices", credit));
  // Job cost gets the invoice's date, not the date of the credit.
  if (in.jobCost != nullptr)
    plan.jobCost = JobCostTransfersOf(*in.jobCost, plan.vendorId, number, kKindCredit, plan.reference,
                                      static_cast<int16_t>(Inv(kInvDate, inv)), -1);
  return plan;
}

int16_t WriteSpecificCredit(SpecificCreditPlan& plan, int32_t vendorPosition) {
  auto& s = Shared();
  UnitOfWork unit;
  // The invoice as the user saw it: still on file under its key and not selected for payment.
  s.FileSlot = kInvoiceSlot;
  s.Files.RecordPosition[kInvoiceSlot] = plan.invoicePosition;
  ReadRecord();
  // A record that is gone is reported as changed elsewhere, like the mismatches below, so callers
  // have one status to handle for all of them.
  if (s.FileStatus == kStatusNoRecord) return FinishUnit(unit, kStatusChangedElsewhere);
  if (s.FileStatus != kStatusOk) return FinishUnit(unit, s.FileStatus);
  const std::string invoice = s.Files.RecordBuffer[kInvoiceSlot];
  // Reading by position proves little, since another invoice may be there by now; hence the
  // comparison of the first key with the planned one.
  if (invoice.empty() || invoice[0] == '\xFF' || InvoiceKeysOf(invoice)[0] != plan.invoiceKey ||
      FieldNumber(kInvoiceSlot, kInvSelectedDate, invoice) != 0)
    return FinishUnit(unit, kStatusChangedElsewhere);

  int16_t status = kStatusOk;
  for (const std::string& d : plan.details) {
    // The keys use the plan's padded vendor and reference, the form SpecificCreditReferenceUsed
    // searches for.
    status = AddRecordWithKeys(kDetailSlot, d, DetailKeysOf(d, plan.vendorId, plan.creditDate, plan.reference));
    if (status != kStatusOk) return FinishUnit(unit, status);
  }
  status = AddGLTransferRecords(plan.gl);
  if (status == kStatusOk) status = RewriteVendorWithChanges(vendorPosition, plan.vendorChanges);
  if (status == kStatusOk) status = AddJobCostTransferRecords(plan.jobCost, plan.invoicePosition);
  return FinishUnit(unit, status);
}

// Searches key 2 by vendor, kind and reference, whatever follows them in the key. The kind keeps a
// check with the same number from matching, and the padding to eight keeps "DMG-1" from matching
// "DMG-10".
bool SpecificCreditReferenceUsed(const std::string& vendorId, const std::string& reference) {
  return SeekDetailKeyPrefix(2, PadText(vendorId, 6) + std::string(1, kKindCredit) + PadText(reference, 8));
}

}  // namespace suite
