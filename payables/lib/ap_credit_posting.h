// Posting the two kinds of payables credit.
//
// An open credit is a credit memo of its own in the invoice file (status "3"): its
// amount and distribution amounts are stored negative. Posting it writes the record
// (through WriteInvoice, with its keys and its own position), its G/L records (the A/P
// account debited by the credit, the distribution accounts credited), the vendor's
// balances (purchases and current balance fall, the open-credit balance falls by the
// credit), the vendor file's open-credit control total (it grows by the credit) and
// its job-cost lines (type "3", negative).
//
// A specific credit is applied to one invoice (status "1"): one detail record of kind
// "5" per distribution line that receives a part of it, all under one reference that
// is unique for the vendor. Posting it writes the details, the G/L records (each line's
// account credited, the invoice's A/P account debited by the whole credit), the
// vendor's balances (purchases and current balance fall) and its job-cost lines
// (type "5", negative, under the reference).
//
// The rules are pure (PlanOpenCredit, PlanSpecificCredit); the writers carry a plan out
// as one unit of work, so a credit is on file whole or not at all.
//
// Invariants:
// - The G/L records of a credit balance; a beginning balance writes none.
// - Amounts are rounded to cents; detail and job-cost amounts of a credit are negative.
// - The vendor is read again inside the unit, by the position the caller locked it at.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "payables/lib/ap_accounts.h"
#include "payables/lib/ap_invoice_posting.h"
#include "payables/lib/ap_records.h"
#include "payables/lib/ap_writers.h"

namespace suite {

// ---- Open credits ----------------------------------------------------------------------

// A new open credit of a credit run: every field empty, status "3", the credit date as
// its date, due date and discount date, and the working date as its entry date.
std::string OpenCreditTemplate(int16_t creditDate, int16_t workingDate);

struct OpenCreditInputs {
  std::string credit;  // the accepted record: amount and distribution amounts stored negative
  bool beginningBalance = false;
  std::string periodCode;
  AccountTable apAccounts{};
  const JobCostLines* jobCost = nullptr;  // the accepted lines (entered positive), when interfaced
};

struct OpenCreditPlan {
  std::string credit;  // rounded, with the period code and the beginning-balance flag
  std::vector<TempGLTransactionRecord> gl;
  std::vector<VendorBalanceChange> vendorChanges;
  double controlTotalChange = 0;  // the size of the credit
  std::vector<JobCostTransferRecord> jobCost;  // their position is filled in when written
};

OpenCreditPlan PlanOpenCredit(const OpenCreditInputs& inputs);
// Writes the plan as one unit of work under the control total's lock; 0 with
// `creditPosition` set, or the status of the failed call (kStatusBusy: in use by another
// program) and nothing written.
int16_t WriteOpenCredit(OpenCreditPlan& plan, int32_t vendorPosition, int32_t& creditPosition);

// ---- Specific credits ------------------------------------------------------------------

struct SpecificCreditInputs {
  std::string invoice;          // the invoice credited, as read
  int32_t invoicePosition = 0;  // its record position
  std::string reference;
  int16_t creditDate = 0;
  double credit = 0;                  // the whole credit, positive
  std::array<double, 8> lineCredits{};  // its parts on distribution lines 1 to 8, positive
  bool beginningBalance = false;
  std::string periodCode;
  AccountTable apAccounts{};
  const JobCostLines* jobCost = nullptr;
};

struct SpecificCreditPlan {
  std::string vendorId;
  std::string invoiceKey;  // INV key 1 of the invoice credited
  int32_t invoicePosition = 0;
  std::string reference;
  int16_t creditDate = 0;
  std::vector<std::string> details;  // one per line credited
  std::vector<TempGLTransactionRecord> gl;
  std::vector<VendorBalanceChange> vendorChanges;
  std::vector<JobCostTransferRecord> jobCost;
};

// The detail of line k (0-7) of a specific credit: amount -credit, the line's account,
// the invoice's A/P code as cash code, and the discount part of the credit (the
// invoice's percentage of it, negative) with the invoice's discount date when the
// credit is dated on or before that date, else no discount and no discount date.
std::string SpecificCreditDetail(const SpecificCreditInputs& inputs, int line, double credit);
SpecificCreditPlan PlanSpecificCredit(const SpecificCreditInputs& inputs);
// Writes the plan as one unit of work. 0, or the status of the failed call, or
// kStatusChangedElsewhere when the invoice is no longer on file as it was or has been
// selected for payment meanwhile; nothing is written then.
int16_t WriteSpecificCredit(SpecificCreditPlan& plan, int32_t vendorPosition);

// Whether the vendor has a specific credit under `reference` on any invoice: a detail
// key 2 begins with vendor + "5" + reference.
bool SpecificCreditReferenceUsed(const std::string& vendorId, const std::string& reference);

}  // namespace suite
