// The rules of Apply Payments that need no screen: what an invoice offers a
// payment (its balance, due date, early-payment terms), the line types and
// their defaults, the limits of a line's amount, the spread of a balance-forward
// payment over the ageing buckets, and the posting entry and control-report
// lines of one applied line.
//
// Invariants:
// - A line amount is rounded to cents once, before it is posted; the posting
//   then moves the customer balance, the transaction and the G/L pair by exactly
//   that amount, so the customer's transactions always sum to its balance.
// - Only PA and CR lines use up the payment; EP, BD and AD lines do not.
// - The bucket parts of a balance-forward payment add up to the payment within
//   half a cent; only the current bucket takes more than the customer owes in it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "receivables/lib/ar_ledger.h"
#include "receivables/lib/ar_records.h"
#include "receivables/posting/posting.h"
#include "runtime/core/dates.h"

namespace suite {

// "PA" payment, "CR" credit, "EP" early-payment discount, "BD" bad-debt
// write-off, "AD" adjustment; balance-forward and temporary customers take PA
// and CR only.
bool IsPaymentLineType(const std::string& type, char accountType);
// The text of the control report and the pick list ("PAYMENT", "E.P. DISC.").
std::string PaymentLineTypeText(const std::string& type);
// PA and CR lines use up the payment.
bool UsesPayment(const std::string& type);

// One invoice as a payment sees it.
struct PaymentInvoice {
  std::string number = std::string(kUnappliedInvoice);
  bool onFile = false;
  double balance = 0;
  int16_t latestDueDate = kNoDate;
  // Of the invoice's last SA, MD, SC or FR transaction.
  int16_t discountDate = kNoDate;
  float discountPercent = 0;
  bool hasEarlyPayment = false;
  // The unapplied amounts ("0     "): a CR line not tied to an invoice.
  bool Unapplied() const { return number == kUnappliedInvoice; }
};
PaymentInvoice PaymentInvoiceOf(const LedgerInvoice& invoice);

// The invoice a payment is applied to first: the first in key order, "0     "
// left out, whose balance is above 0; "" when none.
std::string FirstOpenInvoice(const std::vector<LedgerInvoice>& ledger);

// An early-payment discount may be taken: paid before the discount date, with a
// discount percent, a balance above half a cent, none taken yet on the invoice,
// and EP entries in the distribution file.
bool EarlyPaymentAllowed(int16_t paymentDate, const PaymentInvoice& invoice, bool earlyPaymentEntries);

// The type offered on a line: EP while early payment is allowed, CR on the
// unapplied amounts, PA on an invoice.
std::string DefaultPaymentLineType(bool earlyPaymentAllowed, const PaymentInvoice& invoice);
// Why a type is refused on the invoice ("" when it is not): CR against a
// specific invoice.
std::string PaymentTypeRefusal(const std::string& type, const PaymentInvoice& invoice);

// The amount offered on a line. EP while allowed: balance x percent / 100; EP
// otherwise: 0; other types: the amount of the last PA or CR line when it is at
// least a cent, else the remaining payment. On an invoice the offer is cut to its
// balance and to at least 0, and for PA and CR to the remaining payment.
double DefaultPaymentLineAmount(const std::string& type, bool earlyPaymentAllowed, const PaymentInvoice& invoice,
                                double lastPaymentAmount, double remaining);

enum class LineAmountCheck { Ok, Zero, AboveRemaining, AboveBalance, Negative };
// The refusals of a typed amount (already rounded to cents), in their order.
LineAmountCheck CheckPaymentLineAmount(const std::string& type, double amount, const PaymentInvoice& invoice,
                                       double remaining);
// The text shown for a refusal ("" for Ok; Zero is message "028").
std::string LineAmountRefusalText(LineAmountCheck check);

// The payment less the PA and CR lines applied so far, rounded to cents.
double RemainingPayment(double payment, double applied);

// ---- Balance-forward and temporary customers ----------------------------------
// Buckets in the customer's order: current, 1 to n days, n+1 to 2n days, older.
using AgeingAmounts = std::array<double, 4>;
AgeingAmounts CustomerBuckets(const CustomerRecord& customer);
// The buckets in the order they are asked: older (3), n+1..2n (2), 1..n (1), current (0).
inline constexpr std::array<int, 4> kBucketsOldestFirst = {3, 2, 1, 0};
// A bucket the customer owes nothing in (below 0.0001 rounded) is not asked;
// current always is.
bool BucketAsked(int bucket, const AgeingAmounts& owed);
// The amount offered for a bucket: the payment less what the earlier buckets
// took, cut to the bucket (current: not cut) and to at least 0.
double DefaultBucketAmount(int bucket, const AgeingAmounts& owed, double payment, double takenSoFar);
// An entry is refused when it is below 0, above the bucket (not current), or
// makes the parts exceed the payment.
bool BucketAmountAccepted(int bucket, double amount, const AgeingAmounts& owed, double payment, double takenBefore);
// The parts add up to the payment within half a cent.
bool BucketsMatchPayment(const AgeingAmounts& parts, double payment);

// ---- One line ----------------------------------------------------------------
struct PaymentLine {
  std::string customerId;
  std::string invoiceNumber;
  std::string type;
  char productCode = ' ';
  std::string periodCode;
  int16_t paymentDate = 0;
  double amount = 0;           // AD signed; the others as typed (not negative)
  std::string checkNumber;     // 10
  std::optional<AgeingAmounts> bucketParts;
};
// The posting entry: the transaction (due and discount dates none, discount 0,
// the check number as its comment), the G/L texts "Paymnt" and the check number,
// and for a balance-forward payment the bucket parts.
PostingEntry PaymentLineEntry(const PaymentLine& line);

// The control report.
std::vector<std::string> PaymentReportHeadings();
struct PaymentReportTotals {
  double credits = 0;
  double debits = 0;
};
std::vector<std::string> PaymentReportLine(const PaymentLine& line, const PaymentInvoice& invoice,
                                           const DistributionRecord& distribution, PaymentReportTotals& totals);
std::vector<std::string> PaymentReportTotalLines(const PaymentReportTotals& totals);

}  // namespace suite
