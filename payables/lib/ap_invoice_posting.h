// Posting one payables invoice: the invoice record with its keys and its own
// position, its G/L transfer records, the payment of a pre-paid invoice (a detail
// record of kind "4" and its G/L records), the vendor's balances and the job-cost
// transfer records. Typed invoices and automatic invoices both post through here.
//
// The rules are pure (PlanInvoicePosting, ApplyVendorChanges): tests call them
// without files. WriteInvoicePosting writes a plan in the fixed order
//   invoice (keys 1-3, then its own position) -> G/L records of the invoice ->
//   payment detail -> G/L records of the payment -> vendor rewrite -> job-cost records
// inside one unit of work: an invoice is on file whole or not at all.
//
// Invariants:
// - The G/L records of an invoice balance: the A/P credit against the distribution
//   lines; a payment's A/P debit against the cash credit and the discount taken.
// - Amounts written are rounded to cents; a beginning balance writes no G/L record.
// - The vendor is read again inside the unit, by the position the caller locked it
//   at, and its balances are moved from the values on file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "payables/lib/ap_accounts.h"
#include "payables/lib/ap_records.h"
#include "payables/lib/ap_writers.h"

namespace suite {

// One job-cost line of a document: job (6), phase (2), cost code (6), amount.
struct JobCostLine {
  std::string job;
  std::string phase;
  std::string costCode;
  double amount = 0;
};
inline constexpr int kJobCostLineCount = 5;
using JobCostLines = std::array<JobCostLine, kJobCostLineCount>;

// The G/L descriptions of an invoice's records: a typed invoice names its vendor
// ("ACME01 - Entered Invoices", "ACME01 - Invoice Dist."), an automatic one does not
// ("A/P Entered Auto Invoices", "A/P Auto Invoice Distribution").
struct InvoiceGLTexts {
  std::string entered;
  std::string distribution;
};
InvoiceGLTexts TypedInvoiceTexts(const std::string& vendorId);
InvoiceGLTexts AutoInvoiceTexts();

// A new invoice of an entry run: every field empty, status "1", due date and discount
// date not yet set (-18263), and the run's default date as invoice date and entry date.
std::string InvoiceTemplate(int16_t defaultDate);

struct InvoicePostingInputs {
  std::string invoice;  // the accepted invoice record
  bool beginningBalance = false;
  std::string periodCode;
  AccountTable apAccounts{};
  AccountTable cashAccounts{};
  double discountAccount = 0;
  InvoiceGLTexts texts;
  const JobCostLines* jobCost = nullptr;  // the lines to write, when accepted and interfaced
};

struct InvoicePostingPlan {
  std::string invoice;  // status, rounded amounts, period code and beginning-balance flag set
  std::vector<TempGLTransactionRecord> invoiceGL;
  bool prePaid = false;
  std::string paymentDetail;     // its invoice position is filled in when written
  std::string paymentReference;  // the check number with leading zeros to 8 digits
  std::vector<TempGLTransactionRecord> paymentGL;
  std::vector<VendorBalanceChange> vendorChanges;
  std::vector<JobCostTransferRecord> jobCost;  // their invoice position is filled in when written
};

// The job-cost transfer records of a document's lines: one per line of at least one
// cent, its amount times `sign` (credits are written negative), rounded to cents;
// the document's position is filled in when it is written.
std::vector<JobCostTransferRecord> JobCostTransfersOf(const JobCostLines& lines, const std::string& vendorId,
                                                      const std::string& number, char type,
                                                      const std::string& reference, int16_t date, int sign);

// The status of an invoice: "2" (discount not allowed) for an amount of 0 with a
// negative discount, else "1".
char InvoiceStatusOf(double amount, double discount);
// The G/L reference of a pre-payment: the check number, "Ck " before it when it has
// fewer than 6 digits ("Ck 1234", "123456").
std::string PrePaymentReference(double checkNumber);

InvoicePostingPlan PlanInvoicePosting(const InvoicePostingInputs& inputs);
// The vendor's balances after the plan (pure).
void ApplyVendorChanges(const InvoicePostingPlan& plan, std::string& vendorRecord);

// Adds an invoice record (field 35 the current period code, field 38 "Y" for a
// beginning balance, else "N") under keys 1 to 3, then writes its own position into
// field 36. The status of the first failing call, else 0 with `position` set.
int16_t WriteInvoice(std::string& invoice, bool beginningBalance, int32_t& position);

// Writes the plan as one unit of work; the vendor is the record at `vendorPosition`
// (locked by the caller). 0 when written, with `invoicePosition` set; otherwise the
// status of the failed call (kStatusBusy: in use by another program) and nothing of
// the invoice is written.
int16_t WriteInvoicePosting(InvoicePostingPlan& plan, int32_t vendorPosition, int32_t& invoicePosition);
// The same record calls inside the caller's unit of work (a writer that adds its own
// changes to the same unit); the status of the first failing call.
int16_t WriteInvoicePostingSteps(InvoicePostingPlan& plan, int32_t vendorPosition, int32_t& invoicePosition);

// True when a payment by check of cash account code `cashCode` already uses the check
// number: a detail key 4 begins with the code and the number's 8 digits.
bool CheckNumberInUse(int cashCode, double checkNumber);
// Stands the detail slot on the first entry of key `keyNumber` at or after `prefix`;
// true when that entry's key begins with `prefix` (RecordPosition its record's).
bool SeekDetailKeyPrefix(int16_t keyNumber, const std::string& prefix);

}  // namespace suite
