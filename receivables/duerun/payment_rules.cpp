// The rules of Apply Payments; see payment_rules.h.
#include "receivables/duerun/payment_rules.h"

#include <algorithm>
#include <cmath>

#include "receivables/lib/ar_invoice_field.h"
#include "receivables/posting/gl_journal.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"

namespace suite {

// Decides what a payment line may be, proposes its type and amount, checks what was entered, and
// turns the accepted line into a posting entry and a report line. PaymentInvoiceOf condenses an
// invoice's ledger entries into the facts the other rules use. Defaults are capped so that they
// start within the limits, and the checks then compare whole cents. The bucket functions split one
// payment over the four ageing amounts under the same rounding. No function here writes a file;
// the report totals are the only state carried from line to line, and the caller owns them.
bool IsPaymentLineType(const std::string& type, char accountType) {
  if (type == "PA" || type == "CR") return true;
  return accountType == 'R' && (type == "EP" || type == "BD" || type == "AD");
}

// A type without a text of its own is printed as its code.
std::string PaymentLineTypeText(const std::string& type) {
  if (type == "PA") return "PAYMENT";
  if (type == "CR") return "CREDIT";
  if (type == "EP") return "E.P. DISC.";
  if (type == "BD") return "B.D. WRITEOFF";
  if (type == "AD") return "ADJUSTMENT";
  return type;
}

// The types whose proposed amount is drawn from the payment and therefore capped at what remains
// of it.
bool UsesPayment(const std::string& type) { return type == "PA" || type == "CR"; }

PaymentInvoice PaymentInvoiceOf(const LedgerInvoice& ledger) {
  PaymentInvoice invoice;
  invoice.number = PadText(ledger.number, 6);
  invoice.onFile = !ledger.entries.empty();
  invoice.balance = ledger.balance;
  for (const LedgerEntry& e : ledger.entries) {
    const TransactionRecord& t = e.record;
    // Taking the maximum makes the result independent of the order of the entries.
    invoice.latestDueDate = std::max(invoice.latestDueDate, t.dueDate);
    if (t.transactionType == "EP") invoice.hasEarlyPayment = true;
    // Only these types bring discount terms. Payment lines are written with no discount date and 0
    // percent, and would wipe the terms if they were read here. With several such records, the
    // last one counts.
    if (t.transactionType == "SA" || t.transactionType == "MD" || t.transactionType == "SC" ||
        t.transactionType == "FR") {
      invoice.discountDate = t.discountDate;
      invoice.discountPercent = t.discountPercent;
    }
  }
  return invoice;
}

// Returns the first in ledger order, or an empty string when nothing is owed; the unapplied pool
// is never offered.
std::string FirstOpenInvoice(const std::vector<LedgerInvoice>& ledger) {
  for (const LedgerInvoice& invoice : ledger)
    if (invoice.number != kUnappliedInvoice && invoice.balance > 0) return invoice.number;
  return "";
}

// The balance must exceed half a cent, so a remainder that only comes from binary fractions earns
// no discount.
bool EarlyPaymentAllowed(int16_t paymentDate, const PaymentInvoice& invoice, bool earlyPaymentEntries) {
  return earlyPaymentEntries && invoice.balance > 0.005 &&
         EarlyPaymentDiscountOpen(paymentDate, invoice.discountDate, invoice.discountPercent,
                                  invoice.hasEarlyPayment);
}

// An open discount is proposed ahead of the payment itself. Otherwise unapplied money defaults to
// CR and a named invoice to PA, matching the refusal of CR on named invoices.
std::string DefaultPaymentLineType(bool earlyPaymentAllowed, const PaymentInvoice& invoice) {
  if (earlyPaymentAllowed) return "EP";
  return invoice.Unapplied() ? "CR" : "PA";
}

std::string PaymentTypeRefusal(const std::string& type, const PaymentInvoice& invoice) {
  if (type == "CR" && !invoice.Unapplied()) return "Credit transactions are not allowed against specific invoices.";
  return "";
}

// The proposal is computed first and capped afterwards. On an invoice of 200.00 at 2 percent, EP
// gives 4.00. For PA with no last amount, 150.00 remaining and a balance of 100.00, the proposal
// is 150.00, cut to 100.00.
double DefaultPaymentLineAmount(const std::string& type, bool earlyPaymentAllowed, const PaymentInvoice& invoice,
                                double lastPaymentAmount, double remaining) {
  double amount = 0;
  if (type == "EP") {
    if (earlyPaymentAllowed) {
      // balance x percent / 100, rounded once on its decimal reading.
      amount = RoundMoney(invoice.balance * static_cast<double>(invoice.discountPercent) / 100.0);
    }
  } else {
    amount = lastPaymentAmount >= 0.01 ? lastPaymentAmount : remaining;
  }
  // EP is left out of this cap because a discount uses up none of the payment. The unapplied
  // invoice skips the next cap, having no balance to pay off.
  if (UsesPayment(type)) amount = std::min(amount, remaining);
  if (!invoice.Unapplied()) amount = std::min(amount, invoice.balance);
  // An overpaid invoice would make the proposal negative, for example -20.00 from its balance, so
  // it is raised to 0.
  if (!invoice.Unapplied() || UsesPayment(type)) amount = std::max(amount, 0.0);
  return RoundMoney(amount);
}

// The order of the tests decides which refusal the user sees when several apply. Comparing cents
// keeps an amount equal to its limit acceptable, where doubles could differ in the last bit.
LineAmountCheck CheckPaymentLineAmount(const std::string& type, double amount, const PaymentInvoice& invoice,
                                       double remaining) {
  if (std::fabs(amount) < 0.00001) return LineAmountCheck::Zero;
  const int64_t cents = MoneyToCents(amount);
  const int64_t left = MoneyToCents(remaining);
  if (invoice.Unapplied()) {
    // On the unapplied invoice only an adjustment may be negative, but even an adjustment may not
    // exceed what remains of the payment.
    if (type != "AD" && cents < 0) return LineAmountCheck::Negative;
    if (cents > left) return LineAmountCheck::AboveRemaining;
    return LineAmountCheck::Ok;
  }
  // On a named invoice EP and AD are not held to the remaining payment. With 50.00 left and a
  // balance of 80.00, a PA of 60.00 is refused while an EP of 60.00 passes; an EP of 90.00 fails
  // on the balance below.
  if (type != "EP" && type != "AD" && cents > left) return LineAmountCheck::AboveRemaining;
  if (type != "AD" && cents > MoneyToCents(invoice.balance)) return LineAmountCheck::AboveBalance;
  if (type != "AD" && cents < 0) return LineAmountCheck::Negative;
  return LineAmountCheck::Ok;
}

std::string LineAmountRefusalText(LineAmountCheck check) {
  switch (check) {
    case LineAmountCheck::AboveRemaining: return "The amount is more than the part of the payment not yet applied.";
    case LineAmountCheck::AboveBalance: return "The amount is more than the balance of the invoice.";
    case LineAmountCheck::Negative: return "The amount may not be negative.";
    // Zero has no text, just like Ok, so a caller must test the check itself and not rely on an
    // empty text.
    case LineAmountCheck::Zero:
    case LineAmountCheck::Ok: break;
  }
  return "";
}

double RemainingPayment(double payment, double applied) { return RoundMoney(payment - applied); }

// This order fixes the bucket numbers used below: 0 is current, 3 the oldest.
AgeingAmounts CustomerBuckets(const CustomerRecord& customer) {
  return {customer.ageingCurrent, customer.ageingFirst, customer.ageingSecond, customer.ageingOlder};
}

// The current bucket is asked even when nothing is owed there, since it alone has no ceiling and
// can take the excess of a payment. The others are asked only when they owe something after
// rounding.
bool BucketAsked(int bucket, const AgeingAmounts& owed) {
  return bucket == 0 || RoundMoney(owed[static_cast<size_t>(bucket)]) >= 0.0001;
}

// With a payment of 100.00 and 30.00 already taken, a bucket owing 50.00 is offered 50.00, while
// the current bucket is offered the full 70.00. If more was taken than paid, the offer is 0.
double DefaultBucketAmount(int bucket, const AgeingAmounts& owed, double payment, double takenSoFar) {
  double amount = RoundMoney(payment - takenSoFar);
  if (bucket != 0) amount = std::min(amount, RoundMoney(owed[static_cast<size_t>(bucket)]));
  return std::max(amount, 0.0);
}

// `takenBefore` must leave out the amount being checked, which is added here; counting it twice
// would refuse valid entries.
bool BucketAmountAccepted(int bucket, double amount, const AgeingAmounts& owed, double payment, double takenBefore) {
  const int64_t cents = MoneyToCents(amount);
  if (cents < 0) return false;
  if (bucket != 0 && cents > MoneyToCents(owed[static_cast<size_t>(bucket)])) return false;
  return MoneyToCents(takenBefore) + cents <= MoneyToCents(payment);
}

// The parts must match to the cent. Summing integers makes 33.33, 33.33 and 33.34 exactly 100.00,
// which a sum of doubles does not promise.
bool BucketsMatchPayment(const AgeingAmounts& parts, double payment) {
  int64_t sum = 0;
  for (double part : parts) sum += MoneyToCents(part);
  return sum == MoneyToCents(payment);
}

// The amount goes in with the sign it was entered with; this function does not turn a payment
// negative. Due date and discount terms are left empty because they belong to the invoice's own
// charges.
PostingEntry PaymentLineEntry(const PaymentLine& line) {
  PostingEntry entry;
  TransactionRecord& t = entry.transaction;
  t = NewTransactionRecord(line.customerId, line.invoiceNumber, line.type, line.periodCode);
  t.productCode = line.productCode;
  t.date = line.paymentDate;
  t.dueDate = kNoDate;
  t.discountDate = kNoDate;
  t.discountPercent = 0;
  t.reference = PadText(line.checkNumber, 10);
  entry.netAmount = RoundMoney(line.amount);
  entry.taxStatus = 'E';
  entry.glReference = "Paymnt";
  entry.glDescription = PadText(line.checkNumber, 10);
  // Ageing parts are passed on only when the payment was split by bucket; otherwise the entry's
  // own default stays.
  if (line.bucketParts) {
    AgeingAmounts parts = *line.bucketParts;
    for (double& part : parts) part = RoundMoney(part);
    entry.ageingParts = parts;
  }
  return entry;
}

// ---- The control report ---------------------------------------------------------
namespace {
// Columns of the report line.
constexpr int kCustomer = 2, kInvoice = 9, kType = 16, kProduct = 30, kDate = 32, kDue = 41, kDiscount = 50,
              kAmount = 57, kCheck = 70, kCreditAccount = 82, kCreditAmount = 89, kDebitAccount = 104,
              kDebitAmount = 111;
}  // namespace

// Both heading rows are placed with the column constants of the data line, so moving a column
// moves its heading too.
std::vector<std::string> PaymentReportHeadings() {
  std::string first, second;
  PutAt(first, kCustomer, "CUST");
  PutAt(second, kCustomer, " ID");
  PutAt(first, kInvoice, " INV.");
  PutAt(second, kInvoice, "  NO");
  PutAt(first, kType, "TRANSACTION");
  PutAt(second, kType, "   TYPE");
  PutAt(first, kProduct, "P");
  PutAt(second, kProduct, "C");
  PutAt(first, kDate, "PAYMENT");
  PutAt(second, kDate, "  DATE");
  PutAt(first, kDue, "  DUE");
  PutAt(second, kDue, "  DATE");
  PutAt(first, kDiscount, " E. P.");
  PutAt(second, kDiscount, " DISC%");
  PutAt(first, kAmount, "     AMOUNT");
  PutAt(first, kCheck, "  CHECK");
  PutAt(second, kCheck, "  NUMBER");
  PutAt(first, kCreditAccount, "CREDIT");
  PutAt(second, kCreditAccount, " ACCT");
  PutAt(first, kCreditAmount, "       CREDIT");
  PutAt(second, kCreditAmount, "       AMOUNT");
  PutAt(first, kDebitAccount, "DEBIT");
  PutAt(second, kDebitAccount, " ACCT");
  PutAt(first, kDebitAmount, "        DEBIT");
  PutAt(second, kDebitAmount, "       AMOUNT");
  return {first, second, std::string(131, '-')};
}

std::vector<std::string> PaymentReportLine(const PaymentLine& line, const PaymentInvoice& invoice,
                                           const DistributionRecord& distribution, PaymentReportTotals& totals) {
  const double amount = RoundMoney(line.amount);
  // The sign shown in the amount column: a payment of 100.00 prints as -100.00, and an adjustment
  // keeps its direction, 15.00 or -15.00.
  const double stored = line.type == "AD" && amount > 0.009 ? amount : -std::fabs(amount);
  const double magnitude = std::fabs(amount);
  // For a negative amount the accounts change sides instead of the figures changing sign. An
  // adjustment of -15.00 prints 15.00 as a debit to the usual credit account, so the credit column
  // stays negative and the debit column positive.
  const bool swapped = amount < 0;
  std::string text;
  PutAt(text, kCustomer, PadText(line.customerId, 6));
  PutAt(text, kInvoice, PadText(line.invoiceNumber, 6));
  PutAt(text, kType, PaymentLineTypeText(line.type));
  PutAt(text, kProduct, std::string(1, line.productCode));
  PutAt(text, kDate, DateToText(line.paymentDate));
  PutAt(text, kDue, DateToText(invoice.latestDueDate));
  PutAt(text, kDiscount, FormatPicture(line.type == "EP" ? invoice.discountPercent : 0.0, "###.##"));
  PutAt(text, kAmount, FormatPicture(stored, "#######.##-"));
  PutAt(text, kCheck, PadText(line.checkNumber, 10));
  PutAt(text, kCreditAccount, PadText(swapped ? distribution.debitAccount : distribution.creditAccount, 6));
  PutAt(text, kCreditAmount, FormatPicture(-magnitude, "#########.##-"));
  PutAt(text, kDebitAccount, PadText(swapped ? distribution.creditAccount : distribution.debitAccount, 6));
  PutAt(text, kDebitAmount, FormatPicture(magnitude, "#########.##-"));
  // Each call adds to the caller's totals, so a line must be built once only. Both sides move by
  // the same magnitude and stay equal and opposite.
  totals.credits = RoundMoney(totals.credits - magnitude);
  totals.debits = RoundMoney(totals.debits + magnitude);
  return {text};
}

std::vector<std::string> PaymentReportTotalLines(const PaymentReportTotals& totals) {
  std::string rule, line;
  PutAt(rule, kCreditAmount, std::string(13, '='));
  PutAt(rule, kDebitAmount, std::string(13, '='));
  PutAt(line, kCheck, "REPORT TOTALS:");
  PutAt(line, kCreditAmount, FormatPicture(totals.credits, "#########.##-"));
  PutAt(line, kDebitAmount, FormatPicture(totals.debits, "#########.##-"));
  return {rule, line, "", "*** End Of - Apply Payments Control Report ***"};
}

}  // namespace suite
