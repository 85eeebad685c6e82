// Transaction-entry rules; see entry_rules.h.
#include "receivables/duerun/entry_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "receivables/lib/ar_calculations.h"
#include "receivables/posting/gl_journal.h"
#include "receivables/posting/transaction_types.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// Works with a zero-based month so that division gives the years to carry and the remainder the
// month. Three months after 30 November: 10 + 3 = 13, so one year on and month 13 % 12 + 1 = 2,
// with day 30 cut to the end of February. The arithmetic relies on `months` not being negative;
// the callers here pass 1 to 12. A result without a day number gives back `date` unchanged.
int16_t AddMonths(int16_t date, int months) {
  const CivilDate d = CivilFromDayNumber(date);
  int month = d.month - 1 + months;
  const int year = d.year + month / 12;
  month = month % 12 + 1;
  const int day = std::min(d.day, DaysInMonth(year, month));
  return DayNumberFromCivil({year, month, day}).value_or(date);
}

}  // namespace

int16_t NextAutomaticDate(char frequency, int16_t date) {
  switch (frequency) {
    // The limit is tested before the cast because the sum is an int: 32760 still moves to 32767,
    // while 32761 stays as it is instead of wrapping to a negative day.
    case 'W': return date <= 32767 - 7 ? static_cast<int16_t>(date + 7) : date;
    case 'T': return date <= 32767 - 14 ? static_cast<int16_t>(date + 14) : date;
    case 'M': return AddMonths(date, 1);
    case 'B': return AddMonths(date, 2);
    case 'Q': return AddMonths(date, 3);
    case 'S': return AddMonths(date, 6);
    default: return AddMonths(date, 12);
  }
}

// Looks one period past the last billed date, however many have gone by. A weekly record last
// billed on day 100 is due from day 107; on day 121 it is due, NextLastBilledDate then gives 107,
// and it is still due, so missed periods are caught up one at a time.
bool AutomaticTransactionIsDue(const AutoTransactionRecord& r, int16_t date) {
  if (r.status == 'I' || r.periodsToBill < 1 || date < r.beginningDate) return false;
  if (r.lastBilledDate <= 0) return true;
  return NextAutomaticDate(r.frequency, r.lastBilledDate) <= date;
}

int16_t NextLastBilledDate(const AutoTransactionRecord& r) {
  return r.lastBilledDate <= 0 ? r.beginningDate : NextAutomaticDate(r.frequency, r.lastBilledDate);
}

// Blanks are skipped wherever they stand, so the unapplied "0     " reads as 0. Any other
// non-digit gives nothing.
std::optional<long> InvoiceNumberValue(const std::string& text) {
  long value = 0;
  bool digit = false;
  for (char c : text) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    digit = true;
    // Tested inside the loop, so a long run of digits stops here before `value` can overflow.
    if (value > 999999) return std::nullopt;
  }
  // All-blank text is no number, which keeps it apart from a typed 0.
  if (!digit) return std::nullopt;
  return value;
}

// The remainder keeps the text at six digits: 1000000 becomes "000000".
std::string InvoiceNumberText(long number) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%06ld", number % 1000000);
  return buffer;
}

// Text that is not a number counts as 0 for `taken`, and as 1 for the restart number. With a
// highest number of 005000, 004999 is followed by 005000, and 005000 by the restart number.
// Without a readable highest number only the six-digit limit causes a restart.
std::string NextInvoiceNumber(const ArOptionsRecord& options, const std::string& taken) {
  const long next = InvoiceNumberValue(taken).value_or(0) + 1;
  const auto highest = InvoiceNumberValue(options.highestInvoiceNumber);
  if ((highest && next > *highest) || next > 999999)
    return InvoiceNumberText(InvoiceNumberValue(options.restartInvoiceNumber).value_or(1));
  return InvoiceNumberText(next);
}

// With 001001 taken and 001002 next, the next number goes back to 001001. If it already stands at
// 001003, someone has taken 001002, and going back would issue that number twice, so nothing
// changes. Only the record passed in is altered.
bool GiveBackInvoiceNumber(ArOptionsRecord& options, const std::string& taken) {
  const auto takenValue = InvoiceNumberValue(taken);
  const auto nextValue = InvoiceNumberValue(options.nextInvoiceNumber);
  if (!takenValue || !nextValue || *nextValue != *takenValue + 1) return false;
  options.nextInvoiceNumber = InvoiceNumberText(*takenValue);
  return true;
}

// The order of the returned numbers is the order of the fields. A type not named here gets all
// eleven.
std::vector<int> EntryFieldOrder(const std::string& type) {
  if (type == "AD" || type == "BD" || type == "CR" || type == "EP" || type == "PA") return {1, 3, 6, 7};
  if (type == "MC" || type == "RE") return {1, 3, 6, 7, 8, 9, 10, 11};
  if (type == "CI" || type == "CO" || type == "ST" || type == "SC") return {1, 2, 3, 4, 5, 6, 7};
  return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
}

std::vector<int> FinalPassFieldOrder(const std::string& type) {
  std::vector<int> order = EntryFieldOrder(type);
  if (!HasNoTermsDates(type)) return order;
  // Filters the type's own order, so a field it never had is not added: {1, 3, 6, 7} becomes {3,
  // 6, 7}, and the MC and RE order becomes {3, 6, 7, 8}.
  std::erase_if(order, [](int field) { return field != 3 && field != 6 && field != 7 && field != 8; });
  return order;
}

// Each amount is rounded before it is added, so the sum is that of the cents shown. The last
// rounding removes binary residue that could push a total of exactly the limit over it.
bool TotalFitsEntry(double net, const SalesTaxAmounts& taxes) {
  constexpr double kLargest = 999999999.99;
  double total = RoundToPlaces(net, 2);
  for (double tax : taxes) total += RoundToPlaces(tax, 2);
  return std::fabs(RoundToPlaces(total, 2)) <= kLargest;
}

void ApplyTermsDates(const ArOptionsRecord& options, char termsCode, int16_t date, bool dueTyped, bool discountTyped,
                     int16_t& dueDate, int16_t& discountDate) {
  // Any other code leaves both dates as the caller passed them.
  if (termsCode < '1' || termsCode > '5') return;
  const size_t k = static_cast<size_t>(termsCode - '1');
  if (termsCode < '5') {
    // The sum is held within the range as an int, so the cast cannot wrap.
    auto plus = [&](int days) { return static_cast<int16_t>(std::clamp(date + days, -32767, 32767)); };
    if (!dueTyped) dueDate = plus(options.termsDueDays[k]);
    if (!discountTyped) discountDate = plus(options.termsDiscountDays[k]);
    return;
  }
  // Here both dates come from one calculation, so a single typed date keeps both from being
  // changed; codes 1 to 4 treat each date separately.
  if (dueTyped || discountTyped) return;
  // These locals go in as days of the month and come back as dates, which leaves the options
  // untouched.
  int16_t discount = options.termsDiscountDays[k];
  int16_t due = options.termsDueDays[k];
  ComputeTermsDates(date, discount, options.discountNextMonth == 'Y', due, options.dueNextMonth == 'Y');
  discountDate = discount;
  dueDate = due;
}

// The first failing check decides, so the credit limit is reached only when nothing else is wrong.
AcceptCheck CheckBeforeAccept(const std::string& type, const std::string& invoice, double net, double total,
                              double newBalance, double creditLimit, char creditWarning) {
  if (IsBlankText(invoice)) return AcceptCheck::BlankInvoice;
  if (net < 0 && !AllowsNegativeAmount(type)) return AcceptCheck::NegativeAmount;
  // The total is tested, not the net amount, so taxes that cancel the net amount also count as
  // zero.
  if (std::fabs(RoundToPlaces(total, 2)) < 0.01) return AcceptCheck::ZeroTotal;
  // A limit of 0 or less means no check. Reaching the limit is enough: a new balance of 500.00
  // against a limit of 500.00 is reported.
  if (creditWarning == 'Y' && (type == "AD" || type == "SA" || type == "MD") && creditLimit > 0 &&
      newBalance >= creditLimit)
    return AcceptCheck::CreditLimit;
  return AcceptCheck::Ok;
}

// The column positions must agree with the PutAt positions in EntryReportLines and
// EntryReportTotalLines.
std::vector<std::string> EntryReportHeadings() {
  return {" CUST   INV.  TRANSACTION  P    TRANS    DUE      DISC   E. P.     TRANS                 "
          "CREDIT      CREDIT     DEBIT     DEBIT   ",
          "  ID     NO       TYPE     C    DATE     DATE     DATE   DISC%     AMOUNT      COMMENT   "
          " ACCT       AMOUNT     ACCT      AMOUNT  ",
          std::string(131, '-')};
}

// The credit column is printed negative and the debit column positive whatever the sign of the
// amount; a negative net amount swaps the accounts instead. At -50.00 the distribution's debit
// account stands beside -50.00 in the credit column, and its credit account beside 50.00 in the
// debit column.
std::vector<std::string> EntryReportLines(const PostingPlan& plan, const PostingEntry& entry,
                                          const DistributionRecord& distribution, const TaxAccounts& taxAccounts,
                                          EntryReportTotals& totals) {
  static const char* const kTaxTexts[3] = {"State Tax  ", "County Tax ", "City Tax   "};
  const TransactionRecord& t = plan.transaction;
  const std::string type = t.transactionType;
  const TransactionTypeInfo* info = FindTransactionType(type);
  const bool credit = ReportsAsCredit(type);
  // Credit types print negative even when the amount is held as positive; other types keep their
  // own sign.
  auto shown = [credit](double x) { return credit ? -std::fabs(x) : x; };
  const double net = RoundToPlaces(entry.netAmount, 2);
  std::vector<std::string> lines;
  std::string line;
  PutAt(line, 2, t.customerId);
  PutAt(line, 9, t.invoiceNumber);
  PutAt(line, 16, info ? std::string(info->text) : type);
  PutAt(line, 29, std::string(1, t.productCode));
  PutAt(line, 31, DateToText(t.date));
  PutAt(line, 40, DateToText(t.dueDate));
  PutAt(line, 49, DateToText(t.discountDate));
  PutAt(line, 58, FormatPicture(t.discountPercent, "##.##") + " ");
  PutAt(line, 64, FormatPicture(shown(net), "##########.##-"));
  PutAt(line, 80, PadText(t.reference, 10));
  PutAt(line, 91, PadText(net < 0 ? distribution.debitAccount : distribution.creditAccount, 6));
  PutAt(line, 98, FormatPicture(-std::fabs(net), "#########.##-"));
  PutAt(line, 112, PadText(net < 0 ? distribution.creditAccount : distribution.debitAccount, 6));
  PutAt(line, 119, FormatPicture(std::fabs(net), "#########.##-"));
  lines.push_back(line);
  double taxTotal = 0;
  // Taxes choose their account sides by type, not by their own sign; only FR also looks at the net
  // amount.
  const bool reversed = type == "MC" || type == "RE" || (type == "FR" && entry.netAmount < 0);
  for (size_t k = 0; k < 3; ++k) {
    const double tax = RoundToPlaces(entry.taxes[k], 2);
    // Compared after rounding, so a tax of less than half a cent prints no line.
    if (tax == 0) continue;
    taxTotal += tax;
    std::string taxLine;
    PutAt(taxLine, 16, kTaxTexts[k]);
    PutAt(taxLine, 64, FormatPicture(shown(tax), "##########.##-"));
    PutAt(taxLine, 91, PadText(reversed ? taxAccounts.debit[k] : taxAccounts.credit[k], 6));
    PutAt(taxLine, 98, FormatPicture(-std::fabs(tax), "#########.##-"));
    PutAt(taxLine, 112, PadText(reversed ? taxAccounts.credit[k] : taxAccounts.debit[k], 6));
    PutAt(taxLine, 119, FormatPicture(std::fabs(tax), "#########.##-"));
    lines.push_back(taxLine);
  }
  if (taxTotal != 0) {
    std::string taxTotalLine;
    PutAt(taxTotalLine, 16, "TOTAL TAX:");
    PutAt(taxTotalLine, 64, FormatPicture(shown(taxTotal), "##########.##-"));
    lines.push_back(taxTotalLine);
  }
  // The total comes from the plan, not from adding up the lines above.
  const double total = std::fabs(plan.total);
  std::string rule;
  PutAt(rule, 64, std::string(14, '-'));
  PutAt(rule, 98, std::string(13, '-'));
  PutAt(rule, 119, std::string(13, '-'));
  lines.push_back(rule);
  std::string totalLine;
  PutAt(totalLine, 64, FormatPicture(shown(plan.total), "##########.##-"));
  PutAt(totalLine, 98, FormatPicture(-total, "#########.##-"));
  PutAt(totalLine, 119, FormatPicture(total, "#########.##-"));
  lines.push_back(totalLine);
  lines.push_back("");
  // Adds to what the caller's totals already hold, so one object must serve the whole report. A
  // credit type with a total of 100.00 adds -100.00 to the total and to the credits, and 100.00 to
  // the debits.
  totals.total = RoundToPlaces(totals.total + shown(plan.total), 2);
  totals.credits = RoundToPlaces(totals.credits - total, 2);
  totals.debits = RoundToPlaces(totals.debits + total, 2);
  return lines;
}

// The amounts already carry their signs from EntryReportLines, so they are printed as they are, in
// the same columns.
std::vector<std::string> EntryReportTotalLines(const EntryReportTotals& totals) {
  std::vector<std::string> lines;
  std::string rule;
  PutAt(rule, 64, std::string(14, '='));
  PutAt(rule, 98, std::string(13, '='));
  PutAt(rule, 119, std::string(13, '='));
  lines.push_back(rule);
  std::string line;
  PutAt(line, 40, "REPORT TOTALS:");
  PutAt(line, 64, FormatPicture(totals.total, "##########.##-"));
  PutAt(line, 98, FormatPicture(totals.credits, "#########.##-"));
  PutAt(line, 119, FormatPicture(totals.debits, "#########.##-"));
  lines.push_back(line);
  lines.push_back("");
  lines.push_back("*** End Of - Enter Transactions Control Report ***");
  return lines;
}

}  // namespace suite
