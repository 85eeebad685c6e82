// Invoice totals: the distribution sum of an invoice, the activity of its detail
// records (payments, discounts, credits, what of them belongs to other periods) and
// the lines of one check or specific credit.
//
// Detail amounts are negative for payments and credits; a detail's discount is
// positive. Only active details (field 5 "A") count in an invoice's activity.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace suite {

// The sum of invoice fields 17-24.
double SumDistribution(const std::string& invoiceRecord);

struct InvoiceActivity {
  double payments = 0;            // kind "4" amounts
  int paymentCount = 0;           // distinct references of kind "4"
  double discounts = 0;           // minus the discounts of kind "4"
  double credits = 0;             // kind "5" amounts
  int creditCount = 0;            // distinct references of kind "5"
  double otherPeriodPayments = 0;
  double otherPeriodDiscounts = 0;
  double otherPeriodCredits = 0;
  double creditDiscounts = 0;     // the discounts of kind "5"
  double net = 0;                 // every amount, less the discounts of kinds other than "5"
  // With a distribution table: the credits added to the line whose account matches.
  std::array<double, 8> lineCredits{};
};

// The activity of the given detail records (pure). `accounts`, when not null, are the
// invoice's eight distribution accounts; `periodCode` the current period.
InvoiceActivity SummarizeDetails(const std::vector<std::string>& details, const std::string& periodCode,
                                 const std::array<double, 8>* accounts);
// Reads the details of the invoice at `invoicePosition` (detail key 1 from the
// position's four bytes) and sums them; a position that cannot name a record has none.
InvoiceActivity SummarizeInvoiceActivity(int32_t invoicePosition, const std::array<double, 8>* accounts);

struct CheckDetails {
  std::string invoiceNumber;   // of the last record read
  std::string reference;
  int16_t date = 0;
  char cashCode = ' ';
  std::string period;
  bool voided = false;         // its field 5 is "D"
  double amount = 0;           // the sum of amount minus discount
  int count = 0;
  double discount = 0;
  // The amounts summed per G/L account: accounts in 1-8, amounts in 9-16 (element 0 unused).
  std::array<double, 17> lines{};
  int32_t nextPosition = 0;    // the entry after, when it still begins with the vendor ID
  char kind = ' ';             // the last record's kind
};

// The lines of one check or one specific credit summed as ReadCheckDetails sums them
// (pure): the last line's invoice, reference, date, cash code, period and kind.
CheckDetails SumCheckLines(const std::vector<std::string>& details);

// The detail at `position` and the entries after it with the same value of key
// `keyNumber` (all lines of one check or one specific credit); a position that names
// no record gives no lines.
CheckDetails ReadCheckDetails(int32_t position, int16_t keyNumber);

}  // namespace suite
