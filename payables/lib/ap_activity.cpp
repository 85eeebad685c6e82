// Invoice totals; see ap_activity.h.
#include "payables/lib/ap_activity.h"

#include <set>

#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_shared.h"
#include "payables/lib/ap_writers.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

// Sums detail records in two ways: by invoice, and by the check or credit that a group of records
// shares. The functions that take a vector are pure; the two that take a position read the detail
// file. SummarizeInvoiceActivity gathers an invoice's records and hands them to SummarizeDetails,
// while ReadCheckDetails walks a key and adds records one at a time with AddCheckLine, as
// SumCheckLines does. ReadCheckDetails works through the shared block and changes its slot, key,
// position and operation.
double Number(int field, const std::string& r) { return FieldNumber(kDetailSlot, field, r); }
char Letter(int field, const std::string& r) { return GetField(kDetailSlot, field, r)[0]; }

// One line of a check or specific credit added to its sums.
void AddCheckLine(CheckDetails& c, const std::string& r) {
  const double amount = Number(kDtlAmount, r);
  const double discount = Number(kDtlDiscount, r);
  c.invoiceNumber = GetField(kDetailSlot, kDtlInvoice, r);
  c.reference = GetField(kDetailSlot, kDtlReference, r);
  c.date = static_cast<int16_t>(Number(kDtlDate, r));
  c.cashCode = Letter(kDtlCashCode, r);
  c.period = GetField(kDetailSlot, kDtlPeriod, r);
  c.voided = Letter(kDtlStatus, r) == 'D';
  c.kind = Letter(kDtlKind, r);
  // The discount is taken off a negative amount, so both move the total the same way: -98.00 with
  // a discount of 2.00 adds -100.00.
  c.amount += amount - discount;
  c.discount += discount;
  ++c.count;
  const double account = Number(kDtlAccount, r);
  // Takes the first slot that holds this account or is still 0, so accounts fill slots 1 to 8 in
  // order of appearance. The slot's sum is the plain amount, without the discount. A ninth account
  // finds no slot and counts in the totals alone.
  for (size_t j = 1; j <= 8; ++j) {
    if (c.lines[j] == account || c.lines[j] == 0) {
      c.lines[j] = account;
      c.lines[j + 8] += amount;
      break;
    }
  }
}

}  // namespace

CheckDetails SumCheckLines(const std::vector<std::string>& details) {
  CheckDetails c;
  for (const std::string& r : details) AddCheckLine(c, r);
  return c;
}

double SumDistribution(const std::string& invoice) {
  double total = 0;
  for (int j = 0; j < kDistributionLines; ++j) total += FieldNumber(kInvoiceSlot, kInvFirstAmount + j, invoice);
  return total;
}

InvoiceActivity SummarizeDetails(const std::vector<std::string>& details, const std::string& periodCode,
                                 const std::array<double, 8>* accounts) {
  InvoiceActivity a;
  std::set<std::string> paymentReferences, creditReferences;
  for (const std::string& d : details) {
    if (Letter(kDtlStatus, d) != 'A') continue;
    const char kind = Letter(kDtlKind, d);
    const double amount = Number(kDtlAmount, d);
    const double discount = Number(kDtlDiscount, d);
    const std::string reference = GetField(kDetailSlot, kDtlReference, d);
    const bool otherPeriod = GetField(kDetailSlot, kDtlPeriod, d) != periodCode;
    // A payment of -98.00 with discount 2.00 moves net by -100.00; a credit of -80.00 moves it by
    // -80.00 whatever its discount.
    a.net += amount;
    if (kind != kKindCredit) a.net -= discount;
    if (kind == kKindCheckPayment) {
      a.payments += amount;
      a.discounts -= discount;
      // insert reports true for a reference not met before, so a check spread over several details
      // counts once.
      if (paymentReferences.insert(reference).second) ++a.paymentCount;
      if (otherPeriod) {
        a.otherPeriodPayments += amount;
        a.otherPeriodDiscounts -= discount;
      }
    } else if (kind == kKindCredit) {
      a.credits += amount;
      a.creditDiscounts += discount;
      if (creditReferences.insert(reference).second) ++a.creditCount;
      if (accounts != nullptr) {
        const double account = Number(kDtlAccount, d);
        // Stops at the first match, so an account on two distribution lines gets its credits on
        // the earlier one.
        for (size_t j = 0; j < accounts->size(); ++j)
          if ((*accounts)[j] == account) {
            a.lineCredits[j] += amount;
            break;
          }
      }
      if (otherPeriod) a.otherPeriodCredits += amount;
    }
  }
  return a;
}

InvoiceActivity SummarizeInvoiceActivity(int32_t invoicePosition, const std::array<double, 8>* accounts) {
  std::vector<std::string> details;
  if (invoicePosition >= 1) {
    // The four position bytes and the same bytes followed by 0xFF enclose the key entries of this
    // one invoice.
    const std::string from = PositionBytes(invoicePosition);
    const int16_t status = PassOverKeyRange(kDetailSlot, 1, from, from + std::string(6, '\xFF'),
                                            [&](const PassEntry& entry) {
                                              details.push_back(entry.record);
                                              return true;
                                            });
    if (status != kStatusOk) ReportPayablesFileError();
  }
  return SummarizeDetails(details, PayablesShared().PeriodCode, accounts);
}

CheckDetails ReadCheckDetails(int32_t position, int16_t keyNumber) {
  auto& s = Shared();
  CheckDetails c;
  if (position < 1) return c;
  const size_t slot = kDetailSlot;
  s.FileSlot = kDetailSlot;
  s.Files.RecordPosition[slot] = position;
  ReadRecord();
  if (s.FileStatus != kStatusOk) return c;  // a position that names no record: no lines
  const std::string first = s.Files.RecordBuffer[slot];
  const std::string vendor = GetField(kDetailSlot, kDtlVendor, first);
  // The record's own fields rebuild its keys, which gives the value to seek under whichever key
  // the caller asked for; keyNumber counts from 1.
  const std::vector<std::string> keys =
      DetailKeysOf(first, vendor, static_cast<int16_t>(Number(kDtlDate, first)), GetField(kDetailSlot, kDtlReference, first));
  if (keyNumber < 1 || keyNumber > static_cast<int16_t>(keys.size())) return c;
  s.Files.KeyNumber[slot] = keyNumber;
  s.Files.KeyValue[slot] = keys[static_cast<size_t>(keyNumber - 1)];
  s.Files.RecordPosition[slot] = position;
  s.RecordOperation = kSeekExact;
  SeekKey();
  // The status stays kStatusOk while the next entry has the same key value; another status ends
  // the group.
  while (s.FileStatus == kStatusOk) {
    ReadRecord();
    if (s.FileStatus != kStatusOk) ReportPayablesFileError();
    AddCheckLine(c, s.Files.RecordBuffer[slot]);
    s.FileSlot = kDetailSlot;
    s.RecordOperation = kSeekNext;
    SeekKey();
  }
  // The seek that ended the loop has already moved on to the following entry, so its position can
  // be taken from the shared block.
  if (s.FileStatus == kStatusFoundNewKey && s.Files.KeyNumber[slot] == keyNumber &&
      s.Files.KeyValue[slot].compare(0, 6, vendor) == 0)
    c.nextPosition = s.Files.RecordPosition[slot];
  else if (s.FileStatus > kStatusKeyNotFound)
    ReportPayablesFileError();
  return c;
}

}  // namespace suite
