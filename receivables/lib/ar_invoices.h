// The totals of one invoice's transactions in the transaction file, and the
// report page check. An invoice is the transactions under one customer ID and
// invoice number (key 1 positions 1-12); amounts are rounded to cents as they are
// added and the totals again at the end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "receivables/lib/ar_records.h"

namespace suite {

// Filled by SummariseInvoice; the caller sets invoiceNumber, customerId, period
// and fileSlot.
struct InvoiceSummary {
  std::string invoiceNumber;  // 6
  std::string customerId;     // 6
  std::string period;         // 2, the current period's number
  int16_t latestDueDate = 0;
  int16_t fileSlot = 0;
  int16_t openCount = 0;
  int16_t closedCount = 0;
  int16_t currentPeriodCount = 0;
  double closedAmount = 0;
  int16_t forcedCount = 0;
  int16_t unforcedCount = 0;
  double forcedAmount = 0;
  std::string firstKey;       // 18
  int32_t firstPosition = 0;
};

// Walks the transactions in `slot` whose key 1 starts with the first `prefixLength`
// characters of `key` (6: a customer's, 12: one invoice's), in key-1 order, and calls
// `visit` with each record, its key and its position. Status 105 after the first seek
// still names the next greater entry, which counts when it carries the prefix; any
// failure of the file ends the walk. fullKeysOnly ends it at a key not 18 long.
using TransactionVisitor = std::function<void(const TransactionRecord&, const std::string& key, int32_t position)>;
void ForEachTransactionUnder(int16_t slot, const std::string& key, size_t prefixLength, bool fullKeysOnly,
                             const TransactionVisitor& visit);

// The rounded sum of the invoice's amounts (key: customer ID + invoice number, at
// least 12 characters) in the transaction slot; LatestDueDate the highest due date.
void SumInvoiceTransactions(const std::string& key, double& total);
// Makes the invoice's last transaction (key order) the current entry of the slot.
void PositionOnLastInvoiceTransaction(const std::string& key);
// Counts and totals of one invoice; the caller's FileSlot and RecordOperation are
// kept. RecordFoundFlag -1 when the invoice has transactions.
void SummariseInvoice(InvoiceSummary& summary, double& total);

// -1 when a new page was started because `linesNeeded` more lines do not fit under
// `lineCount` on the report's destination; 0 otherwise.
int CheckPageBreak(int linesNeeded, int& lineCount);

}  // namespace suite
