// Deleting payables entries and specific credits; see ap_deletion_posting.h.
#include "payables/lib/ap_deletion_posting.h"

#include <cmath>
#include <cstdlib>

#include "payables/lib/ap_activity.h"
#include "payables/lib/ap_invoice_posting.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

// Works out each deletion first as a plan, from the records handed in and without touching a file,
// then has a writer carry the plan out. The plan holds the key entries to remove, the reversing
// G/L records, the vendor changes and the job-cost keys. The writers compare entry and detail
// records with the plan's copies before removing them, and pass one status from step to step, so
// the first failure skips the rest and reaches the end of the unit. Reads go through the slot,
// position and buffer in Shared(), which each call overwrites.
double Inv(int field, const std::string& r) { return FieldNumber(kInvoiceSlot, field, r); }
double Dtl(int field, const std::string& r) { return FieldNumber(kDetailSlot, field, r); }

// Whether the record at `r.position` of `slot` is still the one read: kStatusOk, or
// kStatusChangedElsewhere, or the failure.
int16_t StillOnFile(int16_t slot, const RecordOnFile& r) {
  // Reads by position into the slot's buffer, replacing what was there. The comparison covers the
  // whole record, so a change in a field the deletion doesn't use also counts, and a record that
  // is gone is answered like one that was altered.
  auto& s = Shared();
  s.FileSlot = slot;
  s.Files.RecordPosition[static_cast<size_t>(slot)] = r.position;
  ReadRecord();
  if (s.FileStatus == kStatusNoRecord) return kStatusChangedElsewhere;
  if (s.FileStatus != kStatusOk) return s.FileStatus;
  return s.Files.RecordBuffer[static_cast<size_t>(slot)] == r.record ? kStatusOk : kStatusChangedElsewhere;
}

// Keys of a detail in the order a deletion removes them: 1, 3, (4,) 2.
std::vector<KeyEntryToRemove> DetailRemovalKeys(const std::string& d) {
  // The keys are rebuilt from the record's own fields, so the record must be the one on file.
  // DetailKeysOf numbers from 0: keys[0] is key 1 and keys[2] is key 3. Key 4 is removed only
  // where the detail has one.
  const std::string vendor = GetField(kDetailSlot, kDtlVendor, d);
  const std::vector<std::string> keys = DetailKeysOf(d, vendor, static_cast<int16_t>(Dtl(kDtlDate, d)),
                                                     GetField(kDetailSlot, kDtlReference, d));
  std::vector<KeyEntryToRemove> out{{1, keys[0]}, {3, keys[2]}};
  if (keys.size() > 3) out.push_back({4, keys[3]});
  out.push_back({2, keys[1]});
  return out;
}

}  // namespace

const EntryKindTexts& EntryKindTextsOf(int mode) {
  static const EntryKindTexts kTexts[] = {
      {"Delete Invoices Control Report", "INVOICES", "Invoice"},
      {"Delete Discount Not Allowed Control Report", "DISCOUNTS NOT ALLOWED", "Discount Not Allowed"},
      {"Delete Open Credits Control Report", "OPEN CREDITS", "Open Credit"},
  };
  // Callers pass a status digit less '0', so an unexpected status such as 'A' gives 17 and falls
  // back to the first texts instead of reading past the table.
  return kTexts[mode >= 1 && mode <= 3 ? mode - 1 : 0];
}

std::string VoidCheckReference(const std::string& checkReference) {
  // Leading blanks and zeros drop out: "  001234" becomes "Ck 1234". Text without digits gives "Ck
  // 0".
  const long number = std::strtol(checkReference.c_str(), nullptr, 10);
  return "Ck " + std::to_string(number);
}

// ---- Invoices, discounts not allowed, open credits -------------------------------------

EntryDeletionPlan PlanEntryDeletion(const EntryDeletionInputs& in) {
  EntryDeletionPlan plan;
  plan.entry = in.entry;
  const std::string& r = in.entry.record;
  const std::string vendor = PadText(GetField(kInvoiceSlot, kInvVendor, r), 6);
  const std::string number = GetField(kInvoiceSlot, kInvNumber, r);
  const char status = GetField(kInvoiceSlot, kInvStatus, r)[0];
  const std::vector<std::string> keys = InvoiceKeysOf(r);
  // Key 4 is built from the selected date and cash code in the record; its true flag marks the one
  // entry that may be missing without failing the removal.
  plan.entryKeys = {{4,
                     InvoiceKey4(static_cast<int16_t>(Inv(kInvSelectedDate, r)), GetField(kInvoiceSlot, kInvCashCode, r)[0],
                                 vendor, number),
                     true},
                    {1, keys[0]},
                    {2, keys[1]},
                    {3, keys[2]}};
  const int mode = status - '0';
  const bool bb = in.beginningBalance;

  // Both conditions are needed: the flag alone doesn't prove that a payment detail was found, and
  // position 0 means none was.
  if (GetField(kInvoiceSlot, kInvPrePaid, r) == "Y" && in.prePayment.position > 0) {
    plan.prePayment = in.prePayment;
    const std::string& d = in.prePayment.record;
    plan.prePaymentKeys = DetailRemovalKeys(d);
    const std::string reference = VoidCheckReference(GetField(kDetailSlot, kDtlReference, d));
    const auto date = static_cast<int16_t>(Dtl(kDtlDate, d));
    // The G/L amounts written below are a - discount, -a and discount, which add up to zero. With
    // 100.00 and 2.00 they are 98.00, -100.00 and 2.00. The difference is rounded again because
    // subtracting two cent amounts can leave a binary remainder.
    const double a = RoundCents(Dtl(kDtlAmount, d));
    const double discount = RoundCents(Dtl(kDtlDiscount, d));
    if (AtLeastOneCent(a)) {
      if (AtLeastOneCent(a - discount)) {
        if (!bb)
          plan.gl.push_back(PayablesGLTransfer(Dtl(kDtlAccount, d), reference, date, "Payments Void Check",
                                               RoundCents(a - discount)));
        VendorBalanceChange change;
        // The two parts go in with opposite signs: in the same example payments takes 98.00 and
        // discount -2.00. This change is made in a beginning-balance run too, carrying the flag,
        // although no G/L record is written then.
        change.payments = RoundCents(a - discount);
        change.discount = -discount;
        change.beginningBalance = bb;
        plan.vendorChanges.push_back(change);
      }
      if (!bb)
        plan.gl.push_back(
            PayablesGLTransfer(AccountOfCode(in.cashAccounts, Dtl(kDtlCashCode, d)), reference, date, "Cash, Void Check", -a));
    }
    if (AtLeastOneCent(discount) && !bb)
      plan.gl.push_back(PayablesGLTransfer(in.discountAccount, reference, date, "Discounts Taken, Void Check", discount));
  }

  const double amount = RoundCents(Inv(kInvAmount, r));
  const auto date = static_cast<int16_t>(Inv(kInvDate, r));
  // The A/P account gets the amount and each distribution line its negative. An invoice of 150.00
  // split 100.00 and 50.00 gives 150.00, -100.00 and -50.00; an open credit of -40.00 on one line
  // gives -40.00 and 40.00. Lines without an account or amount are passed over, so the records
  // balance only if the remaining lines add up to the entry.
  if (!bb) {
    const std::string kind = EntryKindTextsOf(mode).kind;
    if (amount != 0)
      plan.gl.push_back(PayablesGLTransfer(AccountOfCode(in.apAccounts, Inv(kInvAPCode, r)), number, date,
                                           vendor + " - Deleted " + kind, amount));
    for (int j = 0; j < kDistributionLines; ++j) {
      const double account = Inv(kInvFirstAccount + j, r);
      const double lineAmount = RoundCents(Inv(kInvFirstAmount + j, r));
      if (account != 0 && lineAmount != 0)
        plan.gl.push_back(PayablesGLTransfer(account, number, date, vendor + " - Deleted Inv. Dist.", -lineAmount));
    }
  }
  // A discount-not-allowed entry (mode 2) changes no vendor balance here. For an open credit of
  // -40.00, purchases takes 40.00, while openCredit and the control total take -40.00.
  if (mode == 1 || mode == 3) {
    VendorBalanceChange change;
    change.purchases = -amount;
    change.openCredit = mode == 3 ? amount : 0;
    change.beginningBalance = bb;
    plan.vendorChanges.push_back(change);
  }
  plan.movesControlTotal = mode == 3;
  plan.controlTotalChange = mode == 3 ? amount : 0;
  plan.jobCost = in.jobCostInterface;
  // Both keys are built even without the job-cost interface; the jobCost flag alone decides
  // whether the writer uses them.
  plan.jobCostKey = JobCostTransferKey(vendor, number, status, "");
  plan.jobCostReversalKey = JobCostTransferKey(vendor, number, '9', "");
  return plan;
}

int16_t WriteEntryDeletion(const EntryDeletionPlan& plan, int32_t vendorPosition) {
  // Kept as a callable so that the same steps can run in either of the two frames at the end. The
  // comparison must come before the removal, since afterwards there is no record left to compare.
  const auto writes = [&]() -> int16_t {
    int16_t status = StillOnFile(kInvoiceSlot, plan.entry);
    if (status == kStatusOk) status = RemoveRecordAndKeys(kInvoiceSlot, plan.entry.position, plan.entryKeys);
    if (status == kStatusOk && plan.prePayment.position > 0) {
      // By now the entry is already removed, so a payment detail changed elsewhere leaves the
      // files whole only because the steps belong to one unit of work.
      status = StillOnFile(kDetailSlot, plan.prePayment);
      if (status == kStatusOk) status = RemoveRecordAndKeys(kDetailSlot, plan.prePayment.position, plan.prePaymentKeys);
    }
    if (status == kStatusOk) status = AddGLTransferRecords(plan.gl);
    if (status == kStatusOk && plan.jobCost) status = ReverseJobCostTransfers(plan.jobCostKey, plan.jobCostReversalKey);
    if (status == kStatusOk && !plan.vendorChanges.empty())
      status = RewriteVendorWithChanges(vendorPosition, plan.vendorChanges);
    return status;
  };
  // This path hands the steps over and returns before a unit is opened here.
  if (plan.movesControlTotal) return PostWithVendorControlTotal(plan.controlTotalChange, writes);
  UnitOfWork unit;
  return FinishUnit(unit, writes());
}

bool FindFirstDetailOf(int32_t entryPosition, RecordOnFile& detail) {
  auto& s = Shared();
  // Positions start at 1, so an unset 0 is turned away before any seek. A failed read also answers
  // false, with its reason left in FileStatus; `detail` is then untouched.
  if (entryPosition < 1 || !SeekDetailKeyPrefix(1, PositionBytes(entryPosition))) return false;
  s.FileSlot = kDetailSlot;
  ReadRecord();
  if (s.FileStatus != kStatusOk) return false;
  detail.position = s.Files.RecordPosition[kDetailSlot];
  detail.record = s.Files.RecordBuffer[kDetailSlot];
  return true;
}

// ---- Specific credits ------------------------------------------------------------------

CreditDeletionPlan PlanCreditDeletion(const CreditDeletionInputs& in) {
  CreditDeletionPlan plan;
  plan.details = in.details;
  // A plan without details is refused by WriteCreditDeletion, so an empty input can't move any
  // balance.
  if (in.details.empty()) return plan;
  std::vector<std::string> records;
  for (const RecordOnFile& d : in.details) {
    records.push_back(d.record);
    plan.detailKeys.push_back(DetailRemovalKeys(d.record));
  }
  // The first line can speak for the whole credit because all lines share one key 2, which is
  // element 1 of the key list.
  const std::string& first = in.details.front().record;
  plan.vendorId = PadText(GetField(kDetailSlot, kDtlVendor, first), 6);
  const std::string reference = GetField(kDetailSlot, kDtlReference, first);
  plan.detailKey2 = DetailKeysOf(first, plan.vendorId, static_cast<int16_t>(Dtl(kDtlDate, first)), reference)[1];
  const CheckDetails sums = SumCheckLines(records);
  // The sums hold the discount apart from the amount; together they make the whole credit, which
  // is negative.
  plan.creditAmount = RoundCents(sums.amount + sums.discount);
  if (!in.beginningBalance) {
    for (size_t j = 1; j <= 8; ++j) {
      const double account = sums.lines[j];
      const double amount = RoundCents(sums.lines[j + 8]);
      if (account != 0 && amount != 0)
        plan.gl.push_back(
            PayablesGLTransfer(account, sums.reference, sums.date, plan.vendorId + " - Invoice Dist.", -amount));
    }
    if (AtLeastOneCent(plan.creditAmount))
      plan.gl.push_back(PayablesGLTransfer(AccountOfCode(in.apAccounts, sums.cashCode - '0'), sums.reference, sums.date,
                                           plan.vendorId + " - Delete Credit", plan.creditAmount));
  }
  VendorBalanceChange change;
  // Deleting a credit of -50.00 raises purchases by 50.00.
  change.purchases = -plan.creditAmount;
  change.beginningBalance = in.beginningBalance;
  plan.vendorChanges.push_back(change);
  plan.jobCost = in.jobCostInterface;
  // The reference is part of the key, so other credits on the same invoice keep their job-cost
  // records.
  plan.jobCostKey = JobCostTransferKey(plan.vendorId, sums.invoiceNumber, kKindCredit, reference);
  plan.jobCostReversalKey = JobCostTransferKey(plan.vendorId, sums.invoiceNumber, '9', reference);
  return plan;
}

int16_t WriteCreditDeletion(const CreditDeletionPlan& plan, int32_t vendorPosition) {
  // Opened before the lines are read again, so that the comparison and the writes fall in one
  // unit.
  UnitOfWork unit;
  // Every line of the credit still on file as it was shown, and no other.
  const std::vector<RecordOnFile> now = CreditLinesUnder(plan.detailKey2);
  // The count catches a line added or removed since. The lines are compared pairwise, so the
  // plan's details must be in the key order CreditLinesUnder returns.
  bool same = !plan.details.empty() && now.size() == plan.details.size();
  for (size_t k = 0; same && k < now.size(); ++k)
    same = now[k].position == plan.details[k].position && now[k].record == plan.details[k].record;
  if (!same) return FinishUnit(unit, Shared().FileStatus != kStatusOk ? Shared().FileStatus : kStatusChangedElsewhere);

  int16_t status = AddGLTransferRecords(plan.gl);
  if (status == kStatusOk && plan.jobCost) status = ReverseJobCostTransfers(plan.jobCostKey, plan.jobCostReversalKey);
  for (size_t k = 0; status == kStatusOk && k < plan.details.size(); ++k)
    status = RemoveRecordAndKeys(kDetailSlot, plan.details[k].position, plan.detailKeys[k]);
  if (status == kStatusOk) status = RewriteVendorWithChanges(vendorPosition, plan.vendorChanges);
  return FinishUnit(unit, status);
}

std::vector<RecordOnFile> CreditLinesUnder(const std::string& keyOfCredit) {
  // A copy: the caller's key may be the slot's own KeyValue, which the pass moves on.
  const std::string key = keyOfCredit;
  std::vector<RecordOnFile> lines;
  // Using one key as both start and end limits the pass to that key's duplicates. The status isn't
  // returned: after a failure the list may be short, and the caller has to look at FileStatus.
  PassOverKeyRange(kDetailSlot, 2, key, key, [&](const PassEntry& e) {
    lines.push_back({e.position, e.record});
    return true;
  });
  return lines;
}

// ---- Job-cost transfer records ---------------------------------------------------------

std::string JobCostReversalOf(const std::string& record) {
  // Packing into a copy keeps the bytes that the layout's fields don't cover.
  std::string out = record;
  JobCostTransferRecord r = JobCostTransferLayout().Unpack(record);
  r.amount = -r.amount;
  JobCostTransferLayout().Pack(r, out);
  return out;
}

int16_t ReverseJobCostTransfers(const std::string& keyOfRecords, const std::string& reversalKey) {
  const std::string key = keyOfRecords;  // a copy, as for CreditLinesUnder
  // All records are gathered before the first is removed, because removing key entries during the
  // pass would disturb the range being walked.
  std::vector<RecordOnFile> found;
  int16_t status = PassOverKeyRange(kJobCostTransferSlot, 1, key, key, [&](const PassEntry& e) {
    found.push_back({e.position, e.record});
    return true;
  });
  for (size_t k = 0; status == kStatusOk && k < found.size(); ++k) {
    const RecordOnFile& r = found[k];
    // Every record here has the same key, so the position tells which entry goes.
    status = RemoveRecordAndKeys(kJobCostTransferSlot, r.position, {{1, key}});
    // Index 57 is position 58. A record too short to have that mark is removed without a reversed
    // copy.
    if (status == kStatusOk && r.record.size() >= 58 && r.record[57] != 'A')
      status = AddRecordWithKeys(kJobCostTransferSlot, JobCostReversalOf(r.record), {reversalKey});
  }
  return status;
}

}  // namespace suite
