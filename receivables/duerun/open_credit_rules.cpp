// The rules of Reconcile Open Credits; see open_credit_rules.h.
#include "receivables/duerun/open_credit_rules.h"

#include <algorithm>
#include <cmath>

#include "receivables/posting/gl_journal.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// A cent or more, on the amount as held (not rounded first: half a cent is less).
bool AtLeastACent(double amount) { return amount >= 0.01 - 1e-9; }

// The caller supplies the sign: the records of a step are built with x and -x, and everything else
// comes from the shared context, so both carry the same date and period.
TransactionRecord OpenCreditRecord(const OpenCreditContext& context, const std::string& invoice, const char* type,
                                   double amount) {
  TransactionRecord t = NewTransactionRecord(context.customerId, invoice, type, context.periodCode);
  t.productCode = ' ';
  t.date = context.date;
  t.dueDate = kNoDate;
  t.discountDate = kNoDate;
  t.discountPercent = 0;
  t.amount = RoundMoney(amount);
  t.reference = std::string(10, ' ');
  t.salesperson = std::string(8, ' ');
  t.status = 'O';
  return t;
}

// Null when the customer has no unapplied records, so callers must test it before use.
const LedgerInvoice* Pool(const std::vector<LedgerInvoice>& ledger) {
  return FindLedgerInvoice(ledger, std::string(kUnappliedInvoice));
}

int16_t FirstDate(const LedgerInvoice& invoice) {
  return invoice.entries.empty() ? kNoDate : invoice.entries.front().record.date;
}

// Plans the two records and keeps the balances from before the step for the report. With a pool of
// -50.00 and an invoice of 30.00, the amount is 30.00: an OC of -30.00 clears the invoice and an
// OD of 30.00 brings the pool to -20.00.
OpenCreditStep Application(const LedgerInvoice& invoice, double pool, double amount, const OpenCreditContext& context) {
  OpenCreditStep step;
  step.kind = OpenCreditStep::Kind::Apply;
  step.invoice = invoice.number;
  step.amount = amount;
  step.poolBefore = pool;
  step.invoiceBalanceBefore = invoice.balance;
  step.invoiceDate = FirstDate(invoice);
  step.adds.push_back(OpenCreditRecord(context, invoice.number, "OC", -amount));
  step.adds.push_back(OpenCreditRecord(context, std::string(kUnappliedInvoice), "OD", amount));
  return step;
}

}  // namespace

// A missing pool counts as 0, which is neither a credit nor a debit pool; HasPool tells it from a
// pool that sums to nothing.
double PoolBalance(const std::vector<LedgerInvoice>& ledger) {
  const LedgerInvoice* pool = Pool(ledger);
  return pool ? pool->balance : 0;
}

bool HasPool(const std::vector<LedgerInvoice>& ledger) { return Pool(ledger) != nullptr; }

// The sign is turned so that both tests share one limit: -0.01 is a credit pool, -0.005 is not.
bool PoolIsCredit(double pool) { return AtLeastACent(-pool); }
bool PoolIsDebit(double pool) { return AtLeastACent(pool); }

bool HasUnpaidInvoices(const std::vector<LedgerInvoice>& ledger) {
  return std::any_of(ledger.begin(), ledger.end(), [](const LedgerInvoice& invoice) {
    return invoice.number != kUnappliedInvoice && invoice.balance > 0.009;
  });
}

// Plans one move and leaves the ledger untouched, so the same ledger gives the same step again;
// the caller must write the step and read the ledger anew before asking for the next. Example: an
// invoice at -25.00 and an open pool OC of -40.00 give an OD of 25.00 on the invoice and the OC
// rewritten to -65.00.
std::optional<OpenCreditStep> NextMoveToPool(const std::vector<LedgerInvoice>& ledger,
                                             const OpenCreditContext& context) {
  for (const LedgerInvoice& invoice : ledger) {
    if (invoice.number == kUnappliedInvoice || !AtLeastACent(-invoice.balance)) continue;
    const double credit = std::fabs(invoice.balance);
    OpenCreditStep step;
    step.kind = OpenCreditStep::Kind::MoveToPool;
    step.invoice = invoice.number;
    step.amount = credit;
    step.poolBefore = PoolBalance(ledger);
    step.invoiceBalanceBefore = invoice.balance;
    step.invoiceDate = FirstDate(invoice);
    step.adds.push_back(OpenCreditRecord(context, invoice.number, "OD", credit));
    // The credit joins the pool's first open OC record, or a new one.
    if (const LedgerInvoice* pool = Pool(ledger)) {
      for (const LedgerEntry& e : pool->entries) {
        // A closed OC is passed over, so the credit never joins a record already finished.
        if (e.record.transactionType != "OC" || e.record.status == 'C') continue;
        LedgerEntry rewritten = e;
        // Credits are held as negative amounts, so subtracting the positive `credit` makes the
        // record larger. The rest of the entry is copied unchanged.
        rewritten.record.amount = RoundMoney(e.record.amount - credit);
        step.poolRewrite = rewritten;
        break;
      }
    }
    // The pool side is either the rewrite or this new record, not both; otherwise the credit would
    // be counted twice.
    if (!step.poolRewrite) step.adds.push_back(OpenCreditRecord(context, std::string(kUnappliedInvoice), "OC", -credit));
    return step;
  }
  return std::nullopt;
}

std::optional<OpenCreditStep> ApplicationTo(const std::vector<LedgerInvoice>& ledger, const std::string& number,
                                            const OpenCreditContext& context) {
  const double pool = PoolBalance(ledger);
  const LedgerInvoice* invoice = FindLedgerInvoice(ledger, number);
  if (!invoice || invoice->number == kUnappliedInvoice || !PoolIsCredit(pool)) return std::nullopt;
  const double amount = RoundMoney(std::min(std::fabs(pool), std::fabs(invoice->balance)));
  // The sign of the invoice is tested apart from the amount, because fabs above would turn an
  // invoice with a credit balance into a positive amount to apply.
  if (!AtLeastACent(amount) || !AtLeastACent(invoice->balance)) return std::nullopt;
  return Application(*invoice, pool, amount, context);
}

// Repeated calls work down the ledger, each on a fresh reading. A pool of -50.00 against invoices
// of 30.00 and 40.00 gives 30.00 to the first, then 20.00 to the second; the pool is then empty
// and the next call returns nothing.
std::optional<OpenCreditStep> NextAutomaticApplication(const std::vector<LedgerInvoice>& ledger,
                                                       const OpenCreditContext& context) {
  if (!PoolIsCredit(RoundMoney(PoolBalance(ledger)))) return std::nullopt;
  for (const LedgerInvoice& invoice : ledger) {
    if (invoice.number == kUnappliedInvoice || !AtLeastACent(invoice.balance)) continue;
    return ApplicationTo(ledger, invoice.number, context);
  }
  return std::nullopt;
}

// ---- The control report -------------------------------------------------------
namespace {
// Start columns of the report fields; the total lines use kApplied too, which keeps the totals
// under their column.
constexpr int kId = 1, kName = 12, kAvailable = 40, kInvoice = 56, kDate = 66, kDue = 77, kApplied = 89;
}  // namespace

std::vector<std::string> OpenCreditReportHeadings() {
  return {"                  CUSTOMER              AVAILABLE      INVOICE    INVOICE      AMOUNT        CREDIT ",
          "CUST.ID             NAME               OPEN CREDIT     NUMBER      DATE         DUE          APPLIED",
          "-------    -------------------------   ------------    -------   --------   ------------   ---------"};
}

// Available and due are the balances before the step, so each line shows what the application had
// to work with. The pool is printed without its sign.
std::string OpenCreditReportLine(const OpenCreditStep& step, const CustomerRecord& customer, bool firstOfCustomer) {
  std::string line;
  if (firstOfCustomer) {
    PutAt(line, kId, PadText(customer.id, 6));
    PutAt(line, kName, PadText(customer.name, 25));
  }
  PutAt(line, kAvailable, FormatPicture(std::fabs(step.poolBefore), "#########.##"));
  PutAt(line, kInvoice, PadText(step.invoice, 6));
  PutAt(line, kDate, DateToText(step.invoiceDate));
  PutAt(line, kDue, FormatPicture(step.invoiceBalanceBefore, "########.##-"));
  PutAt(line, kApplied, FormatPicture(step.amount, "########.##-"));
  return line;
}

std::vector<std::string> OpenCreditCustomerTotalLines(double applied) {
  std::string rule, total;
  PutAt(rule, kApplied, "============");
  PutAt(total, kApplied, FormatPicture(applied, "########.##-"));
  return {rule, total, ""};
}

}  // namespace suite
