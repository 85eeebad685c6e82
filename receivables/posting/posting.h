// Posting one receivables transaction: what it does to the customer, the
// transaction file, the temporary G/L transaction file and the sales-tax record.
// Every receivables writer (transaction entry, automatic transactions, payments,
// credits, service charges, invoice posting) posts through PostTransaction.
//
// The rules are pure (PlanPosting, ApplyToSalesTaxRecord) so tests call them
// without files; PostTransaction writes the plan in the fixed order
//   customer rewrite -> transaction (key 1, then key 2) -> G/L records -> tax record
// as one unit of work (runtime/files/unit_of_work.h): all of it or nothing of it,
// even when the program is killed midway. It stops at the first failure, saying
// which step failed, and then nothing of the posting is written. A caller that
// opened a unit of its own (the automatic transactions with their record's
// advance) gets the posting as part of it.
//
// Invariants:
// - The G/L records of one posting always balance (each pair is +x and -x).
// - The customer is re-read before it is changed, so the balance moved is the
//   one on file; the tax record is re-read after its lock is granted, so a total
//   another workstation wrote while we waited is not lost.
// - The tax record's lock is waited for before anything is written, so no file
//   of the posting is held from other programs while the user is asked to retry.
// - Amounts written are rounded to 2 places.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "receivables/lib/ar_records.h"
#include "receivables/posting/sales_tax.h"

namespace suite {

// One transaction as its writer built it. `transaction` holds customer,
// invoice, type, period, product code, dates, discount percent, reference
// (the 10-character comment); posting fills amount, salesperson and status and
// enforces the no-date and discount rules of the type.
struct PostingEntry {
  TransactionRecord transaction;
  double netAmount = 0;
  SalesTaxAmounts taxes{};
  char taxStatus = 'T';  // T taxable, E exempt
  // G/L texts of writers with their own (payments: "Paymnt" and the check number;
  // service charges: "SERV. CHG."); empty keeps the invoice number and the
  // comment + "-" + type text.
  std::string glReference;
  std::string glDescription;
  // A balance-forward payment spread over the ageing buckets (current, first,
  // second, older): each bucket is lowered by its part, in place of the current
  // bucket following the balance.
  std::optional<std::array<double, 4>> ageingParts;
  // A service charge of the service-charge run also counts in the customer's
  // service charges charged (267-274).
  bool fromServiceChargeRun = false;
};

// The accounts of the distribution records "ST", "CO", "CI" by part.
struct TaxAccounts {
  std::array<std::string, 3> credit;  // positions 24-29
  std::array<std::string, 3> debit;   // positions 30-35
};

struct PostingPlan {
  CustomerRecord customer;  // as it is rewritten
  TransactionRecord transaction;
  std::vector<TempGLTransactionRecord> glRecords;
  double total = 0;   // net + taxes
  char side = ' ';    // 'D', 'C' or ' ' (BB and PA)
  bool updatesTaxRecord = false;
};

double EntryTotal(const PostingEntry& entry);
// The side the transaction takes: 'D', 'C', or ' ' for BB and PA.
char TransactionSideOf(const std::string& type, double total);

PostingPlan PlanPosting(const CustomerRecord& customer, const PostingEntry& entry,
                        const DistributionRecord& distribution, const TaxAccounts& taxAccounts);

// The sales and tax totals a posting adds to the customer's tax record.
void ApplyToSalesTaxRecord(const PostingEntry& entry, SalesTaxRecord& tax);

// Called while the tax record is held elsewhere, with the text to show; the
// posting asks again when it returns (the wait is not bounded; nothing is
// written meanwhile).
using TaxRecordWait = std::function<void(const std::string& text)>;

struct PostingOutcome {
  int16_t status = 0;      // 0 posted; else the file status of the failed step (nothing written)
  std::string failedStep;  // "customer", "transaction", "G/L", "sales tax"
  int16_t failedSlot = 0;  // the slot of that step's file
  PostingPlan plan;
};

// True when another program kept one of the posting's files busy: nothing was
// written and the same posting may be tried again (the in-use message with retry).
bool PostingInUse(const PostingOutcome& outcome);
// The description of the file a posting stopped at (for the in-use message).
std::string PostingFileDescription(const PostingOutcome& outcome);

// Posts through the slots of the receivables file table (ArShared()): the
// customer (locked by the caller), transaction, temporary G/L and tax slots.
// The tax record is locked through the lock list under lock number 2.
// Without a wait hook the standard retry message box is shown.
PostingOutcome PostTransaction(const PostingEntry& entry, const DistributionRecord& distribution,
                               const TaxRecordWait& wait = {});

// The tax accounts as CheckTaxDistributionCodes left them in ArShared().
TaxAccounts SharedTaxAccounts();

// The message a writer shows when PostTransaction stopped (nothing was written).
std::string PostingFailureText(const PostingOutcome& outcome);

}  // namespace suite
