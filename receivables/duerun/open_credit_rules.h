// The rules of Reconcile Open Credits that need no screen. A regular customer's
// open-credit pool is its invoice "0     " (the unapplied amounts). Credit
// balances left on invoices move into the pool, and the pool's credit is then
// applied to unpaid invoices, one named invoice or all in invoice-number order.
//
// Every change is one step of two records: a move writes an "OD" of the credit
// on the invoice and adds the credit to the pool's first open "OC" record (or a
// new "OC" on the pool); an application writes an "OC" on the invoice and an
// "OD" on the pool. Each step is planned from the ledger as it is on file and
// written as one unit, so a run stopped anywhere leaves whole steps only and
// can simply be run again.
//
// Invariants:
// - The two records of a step are +x and -x: the sum of the customer's
//   transactions, its balance, the G/L and the sales-tax records never change.
// - A pool is a credit only at -0.01 or less; a debit pool is left alone. An
//   application never takes more than the pool holds, so the pool never turns
//   into a debit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "receivables/lib/ar_ledger.h"
#include "receivables/lib/ar_records.h"

namespace suite {

// What every record of the run carries besides its amount.
struct OpenCreditContext {
  std::string customerId;
  std::string periodCode;
  int16_t date = 0;  // the processing date
};

struct OpenCreditStep {
  enum class Kind { MoveToPool, Apply };
  Kind kind = Kind::Apply;
  std::string invoice;           // the invoice the credit leaves or reaches
  double amount = 0;             // the credit moved, positive
  double poolBefore = 0;         // the pool's balance before the step
  double invoiceBalanceBefore = 0;
  int16_t invoiceDate = 0;       // of the invoice's first transaction
  std::vector<TransactionRecord> adds;
  std::optional<LedgerEntry> poolRewrite;  // the pool record with its new amount
};

// The sum of the pool's records (all of invoice "0     "); whether it has any.
double PoolBalance(const std::vector<LedgerInvoice>& ledger);
bool HasPool(const std::vector<LedgerInvoice>& ledger);
// A pool of -0.01 or less; one of 0.01 or more is a debit pool.
bool PoolIsCredit(double pool);
bool PoolIsDebit(double pool);
// An invoice other than the pool with a balance above 0.009.
bool HasUnpaidInvoices(const std::vector<LedgerInvoice>& ledger);

// The next credit balance to move into the pool: the first invoice in key order,
// the pool left out, with a balance of -0.01 or less.
std::optional<OpenCreditStep> NextMoveToPool(const std::vector<LedgerInvoice>& ledger, const OpenCreditContext& context);
// The pool's credit applied to `invoice`: the smaller of the credit and the
// invoice's balance; nothing when either is below a cent.
std::optional<OpenCreditStep> ApplicationTo(const std::vector<LedgerInvoice>& ledger, const std::string& invoice,
                                            const OpenCreditContext& context);
// The next application in invoice-number order: the first invoice with a
// balance of 0.01 or more, while the pool's credit is a cent or more.
std::optional<OpenCreditStep> NextAutomaticApplication(const std::vector<LedgerInvoice>& ledger,
                                                       const OpenCreditContext& context);

// The control report: its headings, the lines of one application (the customer's
// ID and name on the first of a customer's lines), the customer's total.
std::vector<std::string> OpenCreditReportHeadings();
std::string OpenCreditReportLine(const OpenCreditStep& step, const CustomerRecord& customer, bool firstOfCustomer);
std::vector<std::string> OpenCreditCustomerTotalLines(double applied);

}  // namespace suite
