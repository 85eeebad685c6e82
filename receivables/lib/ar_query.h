// Query customer accounts: one customer's account shown read-only (the customer
// record with its history, balance, pending invoices and adjusted balance), then
// the customer's transactions eight lines a page, with a printed copy of either
// on request. Nothing here writes to a data file.
//
// Invariants:
// - Record text reaches the screen only as field values or through MarkupLiteral.
// - The lines printed and shown come from the functions below, which tests call
//   without a screen; amounts are rounded only through RoundToPlaces.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "receivables/lib/ar_records.h"

namespace suite {

// Selection 1 of DUERUN. Ends through the module menu when the customer-ID field
// is left with F10 or Shift-F10 (InputResult = LastKey).
void QueryCustomerAccounts();

enum class QuerySelection { Current, All, Range };

// The 11-character name of a transaction type ("Sale       "); 11 blanks for an
// unknown type.
std::string TransactionTypeName(std::string_view type);
// "Regular    ", "Balance Fwd", "Temporary  ", or 11 blanks.
std::string AccountTypeName(char accountType);
// Balance + pending invoices, rounded to cents.
double AdjustedBalance(const CustomerRecord& customer);

// Whether the selection lists the transaction: current = not closed; all; range =
// dated from `begin` to `end`, a bound of kNoDate being no bound.
bool TransactionListed(const TransactionRecord& t, QuerySelection selection, int16_t begin, int16_t end);
// The transactions of the customer in the open transaction slot that the
// selection lists, in key-1 order.
std::vector<TransactionRecord> ReadQueryTransactions(const std::string& customerId, QuerySelection selection,
                                                     int16_t begin, int16_t end);

// One line of the screen list (80 columns, the columns split by box lines).
std::string QueryScreenLine(const TransactionRecord& t);
// The printed copy: the customer block with its history table, and one line of
// the transaction list under QueryReportColumnHeadings().
std::vector<std::string> QueryReportCustomerLines(const CustomerRecord& customer);
std::vector<std::string> QueryReportColumnHeadings();
std::string QueryReportTransactionLine(const TransactionRecord& t);
// The closing lines of the printed list: the total and the count, or the line
// saying there is nothing to list.
std::vector<std::string> QueryReportTotalLines(const std::vector<TransactionRecord>& listed);

}  // namespace suite
