// The rules of Close Current Period; see period_close_rules.h.
#include "receivables/duerun/period_close_rules.h"

#include <cmath>
#include <cstdlib>

#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"
#include "runtime/program/parameter_string.h"

namespace suite {

// Works out what a period close changes purely from the values passed in, with no file access and
// no state kept between calls. A malformed code yields nullopt or a default count, so callers must
// test the result. Account type and kept detail steer both the carrying of an invoice and the
// final pass: without kept detail, an unpaid invoice of a 'T' customer is still carried as closed,
// yet PlanFinalPass then sets dropTransactions for that customer.
std::optional<std::string> NextPeriodCode(const std::string& code) {
  if (!IsTwoDigitCode(code)) return std::nullopt;
  const int next = (std::atoi(code.c_str()) + 1) % 100;
  return TwoDigits(next);
}

std::optional<std::string> NextTransferPeriod(const std::string& period, int periods) {
  if (!IsTwoDigitCode(period)) return std::nullopt;
  const int next = std::atoi(period.c_str()) + 1;
  // The 99 bound keeps the result at two digits even if `periods` is larger; with 12 periods, "12"
  // gives 13 and so "01".
  return TwoDigits(next > periods || next > 99 ? 1 : next);
}

int GLPeriodCount(char glFlag, const std::string& glOptionsCount) {
  if (glFlag == 'N') return 12;
  if (!IsTwoDigitCode(glOptionsCount)) return 12;
  const int count = std::atoi(glOptionsCount.c_str());
  // "00" passes the digit test, so zero is caught here.
  return count >= 1 ? count : 12;
}

bool AgeingOutOfDate(int16_t lastAgeing, int ageingDays, int16_t endingDate) {
  if (lastAgeing == kNoDate || lastAgeing == kDateNotSet || lastAgeing <= 0) return false;
  // The limit day itself still passes: 1000 plus 30 days is out of date from 1031, not at 1030.
  return static_cast<int>(lastAgeing) + ageingDays < endingDate;
}

std::vector<TransactionRecord> CarriedTransactions(const std::vector<TransactionRecord>& invoice,
                                                   const CustomerRecord* customer, const CarrySettings& settings) {
  std::vector<TransactionRecord> carried;
  if (!customer || invoice.empty()) return carried;
  double balance = 0;
  for (const TransactionRecord& t : invoice) balance += RoundMoney(t.amount);
  // Compared in whole cents, so floating-point residue cannot make a settled invoice look open.
  const bool paid = MoneyToCents(balance) == 0;
  const char type = customer->accountType;
  if ((!settings.keepDetail && (type == 'B' || paid)) || (paid && settings.onlyOpenDetail)) return carried;
  const bool closed = paid || type == 'B' || type == 'T';
  for (TransactionRecord t : invoice) {
    if (closed) t.status = 'C';
    else if (t.status != 'C') t.status = 'O';
    carried.push_back(t);
  }
  return carried;
}

void ShiftBalanceHistory(CustomerRecord& customer) {
  auto& history = customer.periodBalances;
  // Runs from the oldest place down, so each balance is copied before it is overwritten.
  for (size_t k = history.size() - 1; k > 0; --k) history[k] = history[k - 1];
  history[0] = customer.balance;
}

FinalPassPlan PlanFinalPass(const CustomerRecord& customer, int16_t endingDate, bool yearEnd, bool keepDetail,
                            bool activityInClosedPeriod) {
  FinalPassPlan plan;
  CustomerRecord& c = plan.customer;
  c = customer;
  c.balanceForward = c.balance;
  c.lastCloseDate = endingDate;
  // Half a cent either way counts as zero.
  if (c.accountType == 'T' && std::fabs(c.invoicesPending) <= 0.005 && std::fabs(RoundMoney(c.balance)) <= 0.005 &&
      !activityInClosedPeriod) {
    plan.remove = true;
    // Leaves before the history shift, with dropTransactions still false, so `remove` has to be
    // tested on its own.
    return plan;
  }
  ShiftBalanceHistory(c);
  if (yearEnd) {
    c.ytdDebits = 0;
    c.ytdCredits = 0;
    c.ytdPayments = 0;
    c.ytdServiceCharges = 0;
  }
  plan.dropTransactions = !keepDetail && (c.accountType == 'B' || c.accountType == 'T');
  return plan;
}

}  // namespace suite
