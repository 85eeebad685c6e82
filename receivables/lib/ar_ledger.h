// One customer's transactions as the functions that work over a whole account
// read them: payment application, open-credit reconciliation, service charges
// and the period close. A ledger is the customer's transactions under key 1 in
// key order, grouped by invoice (key positions 7-12), each with its record
// position, so a writer can rewrite the very record it read.
//
// Invariants: an invoice's balance is the sum of its amounts, each rounded to
// cents as it is added and the sum again at the end (as SummariseInvoice sums);
// invoices come in key order, "0     " (the unapplied amounts) among them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "receivables/lib/ar_records.h"

namespace suite {

struct LedgerEntry {
  TransactionRecord record;
  int32_t position = 0;
};

struct LedgerInvoice {
  std::string number;  // 6
  std::vector<LedgerEntry> entries;
  double balance = 0;
};

// Groups entries in key order by invoice number (pure).
std::vector<LedgerInvoice> GroupByInvoice(const std::vector<LedgerEntry>& entries);
// The sum of every invoice's balance, rounded to cents.
double LedgerTotal(const std::vector<LedgerInvoice>& ledger);
// The invoice of that number in the ledger, or nullptr.
const LedgerInvoice* FindLedgerInvoice(const std::vector<LedgerInvoice>& ledger, const std::string& number);

// Reads the customer's transactions from the transaction file in `slot` (a pass
// over key 1). status 0, or the file status that stopped the read (the ledger is
// then incomplete and must not be acted on).
std::vector<LedgerInvoice> ReadCustomerLedger(int16_t slot, const std::string& customerId, int16_t& status);

}  // namespace suite
