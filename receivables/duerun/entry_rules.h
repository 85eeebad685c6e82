// The rules of transaction entry that need no screen and no file: the dates of
// automatic transactions and whether one is due, automatic invoice numbers and
// their give-back, the order of the entry fields by type, the dates the terms
// give, the checks before a transaction is accepted, and the lines of the
// 132-column control report.
//
// Invariants: dates move only on the calendar of runtime/core/dates.h (a day
// beyond a month's end becomes its last day; nothing wraps past the range of day
// numbers); invoice numbers are six digits with leading zeros.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "receivables/lib/ar_records.h"
#include "receivables/posting/posting.h"

namespace suite {

// The date after `date` for an automatic-transaction frequency: "W" 7 days, "T"
// 14 days, "M" "B" "Q" "S" 1, 2, 3, 6 months with the day clamped to the month's
// length, any other code one year. A date past the range stays as it was.
int16_t NextAutomaticDate(char frequency, int16_t date);

// True when the automatic transaction is to be generated on `date`: active, at
// least one period left, on or after its start date, and, once it has a last
// date (above 0), the next date after that not after `date`.
bool AutomaticTransactionIsDue(const AutoTransactionRecord& record, int16_t date);
// The last date it gets when generated: its start date the first time, else the
// next date after its last one.
int16_t NextLastBilledDate(const AutoTransactionRecord& record);

// Six digits with leading zeros ("001001"); nothing when the text is not a number
// of at most six digits.
std::optional<long> InvoiceNumberValue(const std::string& text);
std::string InvoiceNumberText(long number);
// The number after `taken`: one more, or the restart number above the highest.
std::string NextInvoiceNumber(const ArOptionsRecord& options, const std::string& taken);
// Gives a taken number back when nobody took the next one meanwhile: true, and
// the options' next number set back to `taken`, when the options' next number
// is `taken` + 1.
bool GiveBackInvoiceNumber(ArOptionsRecord& options, const std::string& taken);

// Entry fields: 1 invoice, 2 terms code, 3 transaction date, 4 due date,
// 5 discount date, 6 amount, 7 comment, 8 tax status, 9-11 state, county, city tax.
std::vector<int> EntryFieldOrder(const std::string& type);
// The final pass over the fields before Accept: every field of the type, except for
// the types without terms and dates (CR AD PA RE MC BD EP), whose pass is the
// transaction date, amount, comment and tax status of their order.
std::vector<int> FinalPassFieldOrder(const std::string& type);

// Whether the net amount and the taxes give a total the entry screen's 12-column
// amount fields and the control report can show with its cents and sign
// (at most 999,999,999.99 either way).
bool TotalFitsEntry(double net, const SalesTaxAmounts& taxes);

// Due and discount dates from the terms (codes 1-5) unless typed. Terms code 5
// uses day-of-month terms (discount and due days of the entry are days of the
// month, next month when the options say so).
void ApplyTermsDates(const ArOptionsRecord& options, char termsCode, int16_t date, bool dueTyped,
                     bool discountTyped, int16_t& dueDate, int16_t& discountDate);

// What the accept step refuses or asks about, in its order: a blank invoice, a
// negative net amount the type does not take, a zero total, the credit limit.
enum class AcceptCheck { Ok, BlankInvoice, NegativeAmount, ZeroTotal, CreditLimit };
AcceptCheck CheckBeforeAccept(const std::string& type, const std::string& invoice, double net, double total,
                              double newBalance, double creditLimit, char creditWarning);

// The control report.
std::vector<std::string> EntryReportHeadings();
struct EntryReportTotals {
  double total = 0;
  double credits = 0;
  double debits = 0;
};
// The lines of one posted transaction (its plan and entry), added to `totals`.
std::vector<std::string> EntryReportLines(const PostingPlan& plan, const PostingEntry& entry,
                                          const DistributionRecord& distribution, const TaxAccounts& taxAccounts,
                                          EntryReportTotals& totals);
std::vector<std::string> EntryReportTotalLines(const EntryReportTotals& totals);

}  // namespace suite
