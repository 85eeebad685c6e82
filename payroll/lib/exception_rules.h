// The rules of exception entry as pure functions: the working values an employee's
// records give (the pay of one period, the standard hours of a period, the hourly
// rate a salaried employee's overtime is paid at), the exception image that the
// screens edit and the save writes (the transaction records "0" and "1"), the rates
// and earnings of an hours line, the commission of a commission line, the draw
// reduced by the commission, and the check of the salaried gross-pay distribution.
// The screens are payroll/wagrun1; the pay calculation reads what they save.
//
// Rates are kept as the files keep them (ten times the rate, so thousandths at two
// places); the functions here take and give the rate itself.
//
// Invariants:
// - Money, rates and hours round half away from zero on their decimal value
//   (runtime/core/money.h): earnings and commissions to cents, rates to thousandths.
// - A saved image has no gaps: hours lines with zero earnings and commission lines
//   with zero commission are taken out and the rest moved up, each hours line with
//   its G/L account; the lines freed at the end are default lines.
// - An hours line's distribution amount in record "1" is a copy of its earnings.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "payroll/lib/payroll_records.h"

namespace suite {

// What exception entry takes from an employee's records when it is selected.
struct ExceptionEmployee {
  std::string department, employeeId, name;
  char cycle = 'W';              // key 2 position 7
  char type = 'H';               // key 2 position 8
  int periodsPerYear = 52;       // 52, 26, 24, 12 by cycle
  double payRate = 0;            // hourly rate, or the annual salary or draw
  double periodAmount = 0;       // hourly: the rate; others: round2(pay rate / periods)
  char shift = '1';              // "1"-"3"; anything else counts as "1"
  double commissionPercent = 0;  // the default percent of commission lines
  bool eicAllowed = true;
  char status = '0';
  char groupTermLife = ' ';      // record "0" position 317: "Y" = no FICA on group-term life here
  double outstandingDeferred = 0, yearToDateRegular = 0, outstandingDraw = 0;
  std::array<double, 3> weeklyStandardHours{}, timeCardHours{};
  std::array<double, 2> hoursUsed{}, hoursAccrued{};  // sick, vacation (record "2")
  std::array<int, 4> taxCodes{};
  double standardPeriodHours = 0;  // round2(weekly standard hours x 52 / periods)
  double derivedHourlyRate = 0;    // salaried, draw and commission: the period amount per standard hour
  double standardDraw = 0;         // draw employees: round2(period amount)
  bool Hourly() const { return type == 'H'; }
  bool Salaried() const { return type == 'S'; }
  bool Draw() const { return type == 'D'; }
  bool Commission() const { return type == 'C'; }
  // The rate a new hours line starts at: the pay rate, or the derived hourly rate.
  double DefaultRate() const { return Hourly() ? payRate : derivedHourlyRate; }
};

ExceptionEmployee ExceptionEmployeeOf(const EmployeeRecord0& r0, const EmployeeRecord1& r1, const EmployeeRecord2& r2);

// The employee's exceptions as the screens hold them: transaction record "0" (the
// amounts, the commission lines, the salaried distribution) and record "1" (the ten
// hours lines and their G/L accounts).
struct ExceptionImage {
  TransactionRecord0 amounts;
  TransactionRecord1 lines;
};

// The first default lines of the load: the employee's shift, the default rate and
// type ("R" for hourly employees, "1" for the others), zero hours and earnings; a
// commission line at the employee's default percent.
HoursLine DefaultHoursLine(const ExceptionEmployee& employee);
CommissionLine DefaultCommissionLine(const ExceptionEmployee& employee);

// The image before anything is entered: every amount 0, default lines, every line
// account and the first salaried distribution account the options' gross-pay
// account, the first distribution amount round2(period amount).
ExceptionImage DefaultExceptionImage(const ExceptionEmployee& employee, const PayrollOptions& options);
// The defaults replaced by what the transaction file holds for the employee
// (`stored0`, and `stored1` when it is the employee's record "1").
ExceptionImage LoadExceptionImage(const ExceptionEmployee& employee, const PayrollOptions& options,
                                  const std::optional<std::string>& stored0, const std::optional<std::string>& stored1);

// The options' gross-pay account (the 14th G/L account of the options record).
double GrossPayAccount(const PayrollOptions& options);
// An account as a distribution line holds it: the number right-justified in 6.
std::string DistributionAccountText(double account);
double DistributionAccountNumber(const std::string& text);

// ---- Hours lines ---------------------------------------------------------------------
// The shift differential of shift "1"-"3" as an hours line keeps it (to cents).
double ShiftDifferential(char shift, const PayrollOptions& options);
// The factor of earnings type "R" (1), "1" and "2" (the overtime factors).
double EarningsTypeFactor(char type, const PayrollOptions& options);
// The rate a line is paid at: the base rate with the shift's differential (a percent
// of it, or an amount per hour), times the type's factor, to thousandths; negative
// when the base rate is.
double ActualRate(double baseRate, char shift, char type, const PayrollOptions& options);
// round2(rate x hours).
double LineEarnings(double rate, double hours);
// The hours a line offers when it has none: what the lines before it (`hoursBefore`,
// the positive type totals) leave of the standard hours of the period, or 0.
double OfferedLineHours(double standardPeriodHours, double hoursBefore);

// Hours and earnings by type: regular, overtime 1, overtime 2.
struct HoursTotals {
  std::array<double, 3> hours{}, earnings{};
  void Add(const HoursLine& line);
  double PositiveHours() const;
  double Earnings() const;
};
// 0, 1, 2 for the types "R", "1", "2" (blank counts as "R"); -1 for anything else.
int EarningsTypeIndex(char type);

// The totals into the image after the hours screen is accepted: fields 2-3 (and 1 for
// an hourly employee) the type earnings, fields 22-24 the type hours.
void PutHoursTotals(const HoursTotals& totals, bool hourly, ExceptionImage& image);

// ---- Commission lines -------------------------------------------------------------------
// sales base x percent / 100, to cents.
double CommissionOf(double salesBase, double percent);

// ---- Draw and salary --------------------------------------------------------------------
// The draw of a draw employee after a commission `commission` (at least 0.001) was
// entered. No draw (0 or -1) stays no draw (-1); a draw left as loaded (`typed`
// false) that is not the standard draw was reduced before and stays; otherwise the
// entered draw less the commission, and a negative result no larger in size than
// the year-to-date regular earnings. A result of 0 is -1 ("no draw this period"): a
// 0 would be taken by the pay calculation as "nothing entered" and paid the
// standard draw.
double DrawAfterCommission(double enteredDraw, bool typed, double standardDraw, double commission,
                           double yearToDateRegular);
// The salary or draw the salary-or-draw screen starts from: a draw employee's -1
// ("no draw") shows as 0; a 0 ("nothing entered") is round2(period amount), for a
// draw employee a negative one no larger in size than the year-to-date regular
// earnings; any other amount stays.
double StartingPayAmount(double stored, const ExceptionEmployee& employee);
// The three salaried distribution amounts add up to round2(salary) (-1 counts as 0).
bool DistributionBalances(const std::array<DistributionLine, 3>& lines, double salary);

// ---- Other screens ----------------------------------------------------------------------
// Sick or vacation hours taken: from 0 to 320.
bool HoursTakenAllowed(double hours);
// Hours as the transaction record keeps them: hundredths, rounded.
int16_t HoursInHundredths(double hours);
// The sum of the miscellaneous-income screen's values, each -1 ("none this period")
// left out.
double IncomeTotal(const std::array<double, 5>& values);

// ---- Save -------------------------------------------------------------------------------
// The image with its gaps closed (see the invariants).
ExceptionImage ClosedGaps(const ExceptionImage& image, const ExceptionEmployee& employee,
                          const PayrollOptions& options);
// Transaction records "0" and "1" of the image (after ClosedGaps), with their keys.
struct ExceptionRecords {
  std::string record0, record1;
};
ExceptionRecords ExceptionRecordsOf(const ExceptionImage& image, const std::string& department,
                                    const std::string& employeeId);

}  // namespace suite
