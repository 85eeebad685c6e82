// The employee file update of Post Current Period; see employee_posting.h.
#include "payroll/wagrun2/employee_posting.h"

#include <algorithm>
#include <cmath>

#include "payroll/lib/packed_amount.h"
#include "payroll/pay/check_forms.h"
#include "payroll/pay/pay_period.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// Posts one employee's current period into the balances, the quarter and the year. PostEmployee
// unpacks the three records, changes them and returns them packed, while the run's totals and
// deposits grow through references; it writes no file itself. DepositsOfHeader and PutDeposits
// carry the deposit table out of and back into a header string. Sums are rounded at each addition,
// so that binary remainders do not build up.
constexpr int kDepositsPosition = 12;
constexpr const char* kHours = "####.##-";

// Record "1" fields 1-24 in order: earnings, EIC, FICA, federal, the four tax codes,
// the six deductions, the three kinds of hours.
std::array<double, 24> CurrentFields(const EmployeeRecord1& r1) {
  std::array<double, 24> f{};
  for (size_t k = 0; k < 8; ++k) f[k] = r1.earnings[k];
  f[8] = r1.eic;
  f[9] = r1.employeeFica;
  f[10] = r1.federal;
  for (size_t k = 0; k < 4; ++k) f[11 + k] = r1.taxCodes[k];
  for (size_t k = 0; k < 6; ++k) f[15 + k] = r1.deductions[k];
  for (size_t k = 0; k < 3; ++k) f[21 + k] = r1.hours[k];
  return f;
}

// Hours taken come in hundredths: 10 + 4 hours with 250 taken gives 11.50. The balance may go
// negative, but is held within the cap on both sides.
double Balance(double balance, double accrued, int16_t usedHundredths) {
  const double next = RoundMoney(balance + accrued - usedHundredths / 100.0);
  return std::clamp(next, -kHoursBalanceCap, kHoursBalanceCap);
}

// Negative amounts and remainders under a tenth of a cent become exactly 0.
double NotBelowZero(double amount) { return amount < 0.001 ? 0 : RoundMoney(amount); }

std::string EmployeeName(const EmployeeRecord0& r0) {
  return r0.department + r0.employeeId + " " + TrimTrailingBlanks(r0.name);
}

}  // namespace

// One less than the period's length, so that the ending date minus the result is the first day: a
// weekly period, the default, ending on day 100 starts on day 94.
int PayPeriodDaysLessOne(char payCycle, int16_t periodEnding) {
  switch (payCycle) {
    case 'B': return 13;
    case 'S': return 14;
    case 'M': {
      const CivilDate date = CivilFromDayNumber(periodEnding);
      if (date.day == 31) return 30;
      if (date.month == 2 && date.day == 27) return 26;
      if (date.month == 2 && date.day == 28) return 27;
      return 29;
    }
    default: return 6;
  }
}

// Counts the boundaries reached, giving 0 to 7: day 3 gives 0, day 10 has reached 4 and 8 and
// gives 2, day 26 and later give 7.
int EighthMonthPeriod(int dayOfMonth) {
  static constexpr int kBoundaries[] = {4, 8, 12, 16, 20, 23, 26};
  int period = 0;
  for (const int b : kBoundaries)
    if (dayOfMonth >= b) ++period;
  return period;
}

// Three months of eight amounts, four bytes each, so a month takes 32 bytes: month 1, period 2 is
// at 12 + 32 + 8 = 52. PutDeposits has to use the same positions.
FederalDeposits DepositsOfHeader(const std::string& header) {
  FederalDeposits d;
  for (size_t m = 0; m < 3; ++m)
    for (size_t s = 0; s < 8; ++s)
      d.amount[m][s] = AmountAt(header, kDepositsPosition + 32 * static_cast<int>(m) + 4 * static_cast<int>(s));
  return d;
}

void PutDeposits(const FederalDeposits& deposits, std::string& header) {
  for (size_t m = 0; m < 3; ++m)
    for (size_t s = 0; s < 8; ++s)
      PutAmountAt(header, kDepositsPosition + 32 * static_cast<int>(m) + 4 * static_cast<int>(s),
                  deposits.amount[m][s]);
}

EmployeePosting PostEmployee(const PostingRun& run, char active, char status, const std::string& record0,
                             const std::string& record1, const std::string& record2, PostingTotals& totals,
                             FederalDeposits& deposits) {
  // The result starts as a copy of the records, so an employee who is not active or not of status
  // "0", "4" or "9" comes back unchanged and not posted.
  EmployeePosting out{record0, record1, record2, false, false, {}};
  if (active != 'A' || std::string_view("049").find(status) == std::string_view::npos) return out;

  EmployeeRecord0 r0 = EmployeeRecord0Layout().Unpack(record0);
  EmployeeRecord1 r1 = EmployeeRecord1Layout().Unpack(record1);
  EmployeeRecord2 r2 = EmployeeRecord2Layout().Unpack(record2);
  // Brings the changes into the result; it must run before each return from here on, or they are
  // lost.
  const auto pack = [&] {
    EmployeeRecord0Layout().Pack(r0, out.record0);
    EmployeeRecord1Layout().Pack(r1, out.record1);
    EmployeeRecord2Layout().Pack(r2, out.record2);
  };

  r0.processingStatus = '5';
  out.posted = true;
  out.deleteTransactions = status == '4';
  ++totals.employees;
  // The check must belong to the quarter and year in the header. Otherwise, and for status "0" or
  // "9", the employee is counted and gets status "5", but no amounts are posted.
  const bool inQuarter = QuarterOf(r0.lastCheckDate) == run.headerQuarter &&
                         TwoDigitYearOf(r0.lastCheckDate) == run.headerYear;
  if (!inQuarter || status == '0' || status == '9') {
    pack();
    return out;
  }

  // Sick and vacation hours: accrued this period, less what was taken.
  r2.sickBalance = Balance(r2.sickBalance, r0.sickHoursAccrued, r1.sickHoursTaken);
  r2.sickUsed = RoundMoney(r2.sickUsed + r1.sickHoursTaken / 100.0);
  r2.vacationBalance = Balance(r2.vacationBalance, r0.vacationHoursAccrued, r1.vacationHoursTaken);
  r2.vacationUsed = RoundMoney(r2.vacationUsed + r1.vacationHoursTaken / 100.0);

  // The union employees' reset at their reset date, prorated over the period's days
  // after it; the reset date is then switched off.
  if (run.resetSickAndVacation && r2.resetDate > 0 && r2.resetDate <= run.periodEnding) {
    const int daysLessOne = PayPeriodDaysLessOne(r0.payCycle, run.periodEnding);
    const int start = run.periodEnding - daysLessOne;
    // A reset before the period counts as the day before its start, which gives the full share.
    // For a week ending on day 100, a reset on day 98 gives 2/7 and one on day 90 becomes 93 and
    // gives 7/7.
    const int reset = r2.resetDate < start ? start - 1 : r2.resetDate;
    const double share = static_cast<double>(run.periodEnding - reset) / (daysLessOne + 1);
    const double sick = RoundMoney(r0.sickHoursAccrued * share);
    const double vacation = RoundMoney(r0.vacationHoursAccrued * share);
    // The lines are made before the balances are overwritten, because they print the old values;
    // the name line appears only if one of them was not zero.
    std::vector<std::string> lines;
    if (r2.sickBalance != 0)
      lines.push_back("  ACCRUED SICK HOURS OF " + CheckPicture(r2.sickBalance, kHours) + " RESET TO " +
                      CheckPicture(sick, kHours));
    if (r2.sickUsed != 0) lines.push_back("  SICK HOURS USED OF " + CheckPicture(r2.sickUsed, kHours) + " RESET TO ZERO");
    if (r2.vacationBalance != 0)
      lines.push_back("  ACCRUED VAC. HOURS OF " + CheckPicture(r2.vacationBalance, kHours) + " RESET TO " +
                      CheckPicture(vacation, kHours));
    if (r2.vacationUsed != 0)
      lines.push_back("  VAC. HOURS USED OF " + CheckPicture(r2.vacationUsed, kHours) + " RESET TO ZERO");
    if (!lines.empty()) {
      out.reportLines.push_back(EmployeeName(r0));
      out.reportLines.insert(out.reportLines.end(), lines.begin(), lines.end());
    }
    r2.sickBalance = sick;
    r2.vacationBalance = vacation;
    r2.sickUsed = 0;
    r2.vacationUsed = 0;
    r2.resetDate = kDateNotSet;
  }

  // FICA on group-term life taken this period.
  if (r0.groupTermLifeFicaTaken == 'Y') {
    r2.groupTermLifeFica[0] = RoundMoney(r2.groupTermLifeFica[0] + r2.groupTermLifeCost);
    r2.groupTermLifeFica[1] = RoundMoney(r2.groupTermLifeFica[1] + r2.groupTermLifeCost);
    r0.groupTermLife = 'Y';
    // Switched off so that the next posting does not add the same cost again.
    r0.groupTermLifeFicaTaken = 'N';
    out.reportLines.push_back(EmployeeName(r0) + " FICA TAKEN ON GROUP TERM LIFE COST OF " +
                              CheckPicture(r2.groupTermLifeCost, "$$##,###.##"));
  }

  // Draw and deferred deductions carried.
  r2.outstandingDraw = NotBelowZero(r2.outstandingDraw - r1.priorDrawApplied);
  r1.timeCardHours = {0, 0, 0};
  // Deferred this period is added and allocated is taken off: 50 + 20 - 30 leaves 40. Unlike the
  // draw, this balance is not held at zero.
  r2.outstandingDeferred = RoundMoney(r2.outstandingDeferred + r1.deferredDeductions - r1.allocatedDeductions);
  for (double& balance : r2.deferredTipsFica) balance = NotBelowZero(balance + r1.deferredTipsFica);

  // The control report's totals.
  const std::array<double, 24> f = CurrentFields(r1);
  for (size_t k = 0; k <= 8; ++k) totals.earnings = RoundMoney(totals.earnings + f[k]);
  for (size_t k = 21; k < 24; ++k) totals.hours = RoundMoney(totals.hours + f[k]);
  totals.net = RoundMoney(totals.net + r1.netPay);
  r2.netPayToDate = RoundMoney(r2.netPayToDate + r1.netPay);
  totals.deferred = RoundMoney(totals.deferred + r1.deferredDeductions);
  // Deductions are subtracted from a total of their own, so it runs negative: 10 and 5 give -15.
  // The allocated and non-disbursed totals work the same way.
  for (size_t k = 9; k <= 20; ++k) totals.deductions = RoundMoney(totals.deductions - f[k]);
  totals.allocated = RoundMoney(totals.allocated - r1.allocatedDeductions);
  if (run.options.tipsThroughPayroll != 'Y') totals.notDisbursed = RoundMoney(totals.notDisbursed - f[4]);
  for (size_t i = 0; i < 3; ++i)
    if (run.options.miscNotThroughPayroll[i] == 'N') totals.notDisbursed = RoundMoney(totals.notDisbursed - f[5 + i]);

  // The period into the quarter and the year.
  for (size_t k = 0; k < 24; ++k) {
    r2.quarterToDate[k] = RoundMoney(r2.quarterToDate[k] + f[k]);
    r2.yearToDate[k] = RoundMoney(r2.yearToDate[k] + f[k]);
  }
  // Weeks are kept in hundredths, so 52 weeks are 5200.
  r2.quarterWeeks = static_cast<int16_t>(r2.quarterWeeks + r1.weeksTimes100);
  r2.yearWeeks = static_cast<int16_t>(r2.yearWeeks + r1.weeksTimes100);
  for (double& shortfall : r2.tipShortfallToDate) shortfall = RoundMoney(shortfall + r1.tipShortfall);

  // The federal deposit of the check's month and eighth-month period.
  const CivilDate check = CivilFromDayNumber(r0.lastCheckDate);
  double& deposit =
      deposits.amount[static_cast<size_t>((check.month - 1) % 3)][static_cast<size_t>(EighthMonthPeriod(check.day))];
  // The deposit is both shares of FICA plus federal tax, less the EIC.
  deposit = RoundMoney(deposit + r1.employerFica + r1.employeeFica + r1.federal - r1.eic);

  pack();
  return out;
}

// Moves the month on only at the last posting of a month: a period ending in December gives 13,
// which becomes 1.
int16_t HeaderMonthAfterPosting(int16_t month, int16_t periodEnding, bool lastPostingOfMonth) {
  if (!lastPostingOfMonth) return month;
  const int next = CivilFromDayNumber(periodEnding).month + 1;
  return static_cast<int16_t>(next > 12 ? 1 : next);
}

std::vector<std::string> PostingTotalLines(const PostingTotals& t) {
  // Fifteen characters wide like the row of dashes, and printed after labels of 27, so that the
  // amounts stand over the rule.
  const std::string money = "$$#,###,###.##-";
  return {
      "TOTAL EMPLOYEES PROCESSED: " + std::to_string(t.employees),
      "TOTAL HOURS              :" + CheckPicture(t.hours, "     #######.##"),
      "TOTAL EARNINGS           : " + CheckPicture(t.earnings, money),
      "TOTAL NON-DISB. EARNINGS : " + CheckPicture(t.notDisbursed, money),
      "TOTAL DEFER. DEDUCTIONS  : " + CheckPicture(t.deferred, money),
      "TOTAL ALLOC. DEDUCTIONS  : " + CheckPicture(t.allocated, money),
      "TOTAL DEDUCTIONS         : " + CheckPicture(t.deductions, money),
      std::string(27, ' ') + std::string(15, '-'),
      "  TOTAL NET PAY          : " + CheckPicture(t.net, money),
  };
}

}  // namespace suite
