// Deleting payables entries and writing what undoes their postings.
//
// An invoice (status "1"), a discount-not-allowed entry ("2") or an open credit ("3")
// is removed with its key entries; a pre-paid invoice's payment detail goes with it.
// What the entry posted is written back: reversed G/L records (none in a
// beginning-balance run), the vendor's balances, for an open credit the vendor file's
// control total, and its job-cost transfer records: a record still marked "A" is simply
// removed, one that job-cost processing has already taken is removed and a negated copy
// added under the key with "9" in the type's place.
//
// A specific credit is removed with all its detail records (one per distribution line
// credited, all under one detail key 2), with its G/L records reversed, its job-cost
// records handled as above and the vendor's balances moved back.
//
// The rules are pure (PlanEntryDeletion, PlanCreditDeletion); the writers carry a plan
// out as one unit of work, after making sure the records are still as the user saw
// them (else kStatusChangedElsewhere and nothing written).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "payables/lib/ap_accounts.h"
#include "payables/lib/ap_credit_posting.h"
#include "payables/lib/ap_records.h"
#include "payables/lib/ap_writers.h"

namespace suite {

// The texts of the three entry kinds, by mode (the mode digit is the status deleted).
struct EntryKindTexts {
  const char* reportTitle;
  const char* plural;  // in the totals line
  const char* kind;    // in prompts and G/L descriptions
};
// Modes 1 to 3; anything else is mode 1.
const EntryKindTexts& EntryKindTextsOf(int mode);

// A record on file as it was read: its position and bytes.
struct RecordOnFile {
  int32_t position = 0;
  std::string record;
};

// ---- Invoices, discounts not allowed, open credits -------------------------------------

struct EntryDeletionInputs {
  RecordOnFile entry;  // its status is the mode
  RecordOnFile prePayment;  // a pre-paid entry's first detail, when it has one (position 0: none)
  bool beginningBalance = false;
  AccountTable apAccounts{};
  AccountTable cashAccounts{};
  double discountAccount = 0;
  bool jobCostInterface = false;
};

struct EntryDeletionPlan {
  RecordOnFile entry;
  std::vector<KeyEntryToRemove> entryKeys;  // key 4 (may be missing), 1, 2, 3
  RecordOnFile prePayment;
  std::vector<KeyEntryToRemove> prePaymentKeys;  // keys 1, 3, 4, 2
  std::vector<TempGLTransactionRecord> gl;       // the payment's reversal first
  std::vector<VendorBalanceChange> vendorChanges;
  bool movesControlTotal = false;
  double controlTotalChange = 0;  // an open credit's (negative) amount
  bool jobCost = false;
  std::string jobCostKey;       // vendor + number + mode digit + 8 blanks
  std::string jobCostReversalKey;  // the same with "9"
};

// The G/L reference of a voided pre-payment: "Ck", the check number's text with its
// leading blank, cut to 8 ("Ck 1234", "Ck 12345" for check 123456).
std::string VoidCheckReference(const std::string& checkReference);

EntryDeletionPlan PlanEntryDeletion(const EntryDeletionInputs& inputs);
// Writes the plan (the records removed before the reversing records are written) as one
// unit of work; an open credit's under the control total's lock.
int16_t WriteEntryDeletion(const EntryDeletionPlan& plan, int32_t vendorPosition);

// The first detail record of an entry: the first detail key 1 that begins with the
// entry's position; false when it has none.
bool FindFirstDetailOf(int32_t entryPosition, RecordOnFile& detail);

// ---- Specific credits ------------------------------------------------------------------

struct CreditDeletionInputs {
  std::vector<RecordOnFile> details;  // every line of the credit (one detail key 2)
  bool beginningBalance = false;
  AccountTable apAccounts{};
  bool jobCostInterface = false;
};

struct CreditDeletionPlan {
  std::string vendorId;
  std::string detailKey2;  // the key 2 all the lines share
  std::vector<RecordOnFile> details;
  std::vector<std::vector<KeyEntryToRemove>> detailKeys;  // per detail: keys 1, 3, 2
  double creditAmount = 0;  // the sum of the lines' amounts (negative)
  std::vector<TempGLTransactionRecord> gl;
  std::vector<VendorBalanceChange> vendorChanges;
  bool jobCost = false;
  std::string jobCostKey;          // vendor + invoice number + "5" + reference
  std::string jobCostReversalKey;  // the same with "9"
};

CreditDeletionPlan PlanCreditDeletion(const CreditDeletionInputs& inputs);
int16_t WriteCreditDeletion(const CreditDeletionPlan& plan, int32_t vendorPosition);

// Every detail record under detail key 2 `key` (the lines of one specific credit), in
// key order.
std::vector<RecordOnFile> CreditLinesUnder(const std::string& keyOfCredit);

// ---- Job-cost transfer records ---------------------------------------------------------

// The record job-cost processing has taken, reversed: its amount negated, the rest as
// it stands.
std::string JobCostReversalOf(const std::string& record);
// Removes every job-cost transfer record under `keyOfRecords`; each one already taken (position
// 58 not "A") is added again reversed under `reversalKey`.
int16_t ReverseJobCostTransfers(const std::string& keyOfRecords, const std::string& reversalKey);

}  // namespace suite
