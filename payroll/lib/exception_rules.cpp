// Exception entry's rules; see exception_rules.h.
#include "payroll/lib/exception_rules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "payroll/pay/pay_period.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// Turns an employee's records into working values, fills an image of the two transaction records
// from them, prices hours and commission lines, and packs the image for saving. Nothing is kept
// between calls: ExceptionEmployee carries the working values and ExceptionImage the lines and
// amounts. ExceptionEmployeeOf comes first, since the default lines and LoadExceptionImage draw on
// its rates. Before saving, ClosedGaps has to run ahead of ExceptionRecordsOf, which packs the
// lines in the order it finds them. In pay amounts -1 marks "none" and 0 "nothing entered", so the
// two must not be merged.
constexpr double kTiny = 0.00000000001;
constexpr size_t kGrossPayAccount = 13;  // options positions 166-173
// The limit is inclusive. As hundredths it is 32000, which still fits the int16_t of
// HoursInHundredths; a limit above 327.67 would not.
constexpr double kMostHoursTaken = 320;

// Rounds while the value is still decimal and converts afterwards, so a half cent is not lost to
// binary error first.
double Round2(const ExactDecimal& d) { return DecimalToDouble(RoundDecimal(d, 2)); }

// The tolerance is far below a cent; it is used to recognise the marker values 0 and -1 and an
// unchanged standard draw.
bool Near(double a, double b) { return std::fabs(a - b) < 0.0000001; }

}  // namespace

// The order of assignments matters: Hourly() and Draw() read the type, and the period amount needs
// the periods per year. The later values build on the rounded period amount, not on the annual
// figure.
ExceptionEmployee ExceptionEmployeeOf(const EmployeeRecord0& r0, const EmployeeRecord1& r1, const EmployeeRecord2& r2) {
  ExceptionEmployee e;
  e.department = r0.department;
  e.employeeId = r0.employeeId;
  e.name = r0.name;
  e.cycle = r0.payCycle;
  e.type = r0.payType;
  e.periodsPerYear = PayPeriodsPerYear(r0.payCycle);
  e.payRate = RoundToPlaces(r0.payRateTimesTen / 10, 3);
  // An annual 50000 paid 24 times a year gives 2083.33; an hourly employee keeps the rate itself
  // here.
  e.periodAmount = e.Hourly() ? e.payRate : RoundMoney(e.payRate / e.periodsPerYear);
  e.shift = r0.shift == '2' || r0.shift == '3' ? r0.shift : '1';
  e.commissionPercent = RoundMoney(r0.commissionPercent / 100.0);
  e.eicAllowed = r0.eicStatus != 'N';
  e.status = r0.processingStatus;
  e.groupTermLife = r0.groupTermLife;
  e.outstandingDeferred = r2.outstandingDeferred;
  e.yearToDateRegular = r2.yearToDate[0];
  e.outstandingDraw = r2.outstandingDraw;
  e.weeklyStandardHours = r1.weeklyStandardHours;
  e.timeCardHours = r1.timeCardHours;
  e.hoursUsed = {r2.sickUsed, r2.vacationUsed};
  e.hoursAccrued = {r2.sickBalance, r2.vacationBalance};
  for (size_t k = 0; k < 4; ++k) e.taxCodes[k] = r0.taxCodes[k].number;
  const double weekly = e.weeklyStandardHours[0];
  // 40 weekly hours paid 24 times a year give 40 x 52 / 24 = 86.67.
  e.standardPeriodHours = RoundMoney(weekly * 52 / e.periodsPerYear);
  // Without weekly hours there is nothing to divide by and the derived rate stays 0. With 2000.00
  // every two weeks and 40 hours it is 2000 x 26 / 2080 = 25.00.
  if (!e.Hourly() && weekly != 0) e.derivedHourlyRate = RoundMoney(e.periodAmount * e.periodsPerYear / (weekly * 52));
  if (e.Draw()) e.standardDraw = RoundMoney(e.periodAmount);
  return e;
}

HoursLine DefaultHoursLine(const ExceptionEmployee& employee) {
  HoursLine line;
  line.shift = employee.shift;
  // Two places on ten times the rate keep thousandths: 12.345 is held as 123.45.
  line.baseRateTimesTen = RoundMoney(employee.DefaultRate() * 10);
  // Lines of employees who are not hourly start as overtime 1, in step with PutHoursTotals, which
  // leaves their regular amount alone.
  line.payTypeCode = employee.Hourly() ? 'R' : '1';
  return line;
}

CommissionLine DefaultCommissionLine(const ExceptionEmployee& employee) {
  CommissionLine line;
  line.percent = employee.commissionPercent;
  return line;
}

double GrossPayAccount(const PayrollOptions& options) { return options.glAccounts[kGrossPayAccount]; }

// Short numbers are padded on the left and longer ones lose their leading digits: 1234567 becomes
// "234567". Zero gives five blanks and "0", not an empty field.
std::string DistributionAccountText(double account) {
  char text[32];
  std::snprintf(text, sizeof text, "%6.0f", std::round(account));
  std::string out = text;
  return out.size() > 6 ? out.substr(out.size() - 6) : out;
}

double DistributionAccountNumber(const std::string& text) { return std::atof(TrimTrailingBlanks(text).c_str()); }

ExceptionImage DefaultExceptionImage(const ExceptionEmployee& employee, const PayrollOptions& options) {
  ExceptionImage image{TransactionRecord0Layout().Blank(), TransactionRecord1Layout().Blank()};
  TransactionRecord0& t0 = image.amounts;
  TransactionRecord1& t1 = image.lines;
  t0.department = t1.department = employee.department;
  t0.employeeId = t1.employeeId = employee.employeeId;
  t0.recordType = '0';
  t1.recordType = '1';
  const std::string gross = DistributionAccountText(GrossPayAccount(options));
  for (auto& line : t1.hours) line = DefaultHoursLine(employee);
  for (auto& line : t1.distribution) line = {gross, 0};
  for (auto& line : t0.commissions) line = DefaultCommissionLine(employee);
  for (auto& line : t0.distribution) line = {DistributionAccountText(0), 0};
  // The first line carries the whole period amount and the others 0, so an untouched salaried
  // distribution already balances.
  t0.distribution[0] = {gross, RoundMoney(employee.periodAmount)};
  t0.groupTermLifeFica = 'N';
  return image;
}

// Fields are copied one by one over the defaults, so the department, ID and record type stay those
// of the employee passed in. Without a record "0" the stored record "1" is not looked at.
ExceptionImage LoadExceptionImage(const ExceptionEmployee& employee, const PayrollOptions& options,
                                  const std::optional<std::string>& stored0,
                                  const std::optional<std::string>& stored1) {
  ExceptionImage image = DefaultExceptionImage(employee, options);
  if (!stored0) return image;
  const TransactionRecord0 t0 = TransactionRecord0Layout().Unpack(*stored0);
  TransactionRecord0& into = image.amounts;
  into.amounts = t0.amounts;
  into.sickHoursTaken = t0.sickHoursTaken;
  into.vacationHoursTaken = t0.vacationHoursTaken;
  into.deferredToAllocate = t0.deferredToAllocate;
  into.commissions = t0.commissions;
  into.distribution = t0.distribution;
  into.groupTermLifeFica = t0.groupTermLifeFica == 'Y' ? 'Y' : 'N';
  into.priorDrawApplied = t0.priorDrawApplied;
  if (stored1) {
    const TransactionRecord1 t1 = TransactionRecord1Layout().Unpack(*stored1);
    // The key fields are compared because the record handed in may belong to another employee;
    // then the default lines stay.
    if (t1.department == into.department && t1.employeeId == into.employeeId && t1.recordType == '1') {
      image.lines.hours = t1.hours;
      // Only the account is taken over. The amount is derived from the line's earnings when the
      // image is saved.
      for (size_t i = 0; i < t1.distribution.size(); ++i) image.lines.distribution[i].account = t1.distribution[i].account;
    }
  }
  return image;
}

double ShiftDifferential(char shift, const PayrollOptions& options) {
  if (shift != '2' && shift != '3') return 0;
  const float d = shift == '2' ? options.secondShiftDifferential : options.thirdShiftDifferential;
  return Round2(DecimalOfSingle(d));
}

double EarningsTypeFactor(char type, const PayrollOptions& options) {
  if (type == '1') return DecimalToDouble(DecimalOfSingle(options.overtime1Factor));
  if (type == '2') return DecimalToDouble(DecimalOfSingle(options.overtime2Factor));
  return 1;
}

// The rate is worked out on the size of the base rate and the sign put back last, so a
// differential per hour enlarges a negative rate too: -10.00 with 0.50 gives -10.50. Everything
// stays decimal until the single rounding at the end. With 10.00, a 5 percent differential and a
// factor of 1.5 the result is 15.75.
double ActualRate(double baseRate, char shift, char type, const PayrollOptions& options) {
  const ExactDecimal base = AbsoluteValue(DecimalOfAmount(baseRate));
  const ExactDecimal d = DecimalOfAmount(ShiftDifferential(shift, options));
  const ExactDecimal withShift =
      options.shiftDifferentialType == 'P' ? base + base * d * DecimalOfUnits(1, -2) : base + d;
  ExactDecimal factor = DecimalOfUnits(1);
  if (type == '1') factor = DecimalOfSingle(options.overtime1Factor);
  if (type == '2') factor = DecimalOfSingle(options.overtime2Factor);
  const double rate = DecimalToDouble(RoundDecimal(factor * withShift, 3));
  return baseRate < 0 ? -rate : rate;
}

// 15.75 for 2.5 hours is 39.375, which becomes 39.38.
double LineEarnings(double rate, double hours) { return Round2(DecimalOfAmount(rate) * DecimalOfAmount(hours)); }

// With 40 standard hours and 32 before, 8 are offered; at 40 or more the offer is 0, never
// negative.
double OfferedLineHours(double standardPeriodHours, double hoursBefore) {
  return hoursBefore < standardPeriodHours ? RoundMoney(standardPeriodHours - hoursBefore) : 0;
}

int EarningsTypeIndex(char type) {
  if (type == 'R' || type == ' ') return 0;
  if (type == '1') return 1;
  if (type == '2') return 2;
  return -1;
}

void HoursTotals::Add(const HoursLine& line) {
  const int e = EarningsTypeIndex(line.payTypeCode);
  // A line of an unknown type adds neither hours nor earnings.
  if (e < 0) return;
  const size_t i = static_cast<size_t>(e);
  hours[i] = RoundMoney(hours[i] + line.hours);
  if (line.earnings > kTiny) earnings[i] = RoundMoney(earnings[i] + line.earnings);
}

// A type with a negative total is left out instead of being set against the others: 40, -3 and 2
// give 42.
double HoursTotals::PositiveHours() const {
  double sum = 0;
  for (double h : hours)
    if (h > 0) sum += h;
  return RoundMoney(sum);
}

double HoursTotals::Earnings() const { return RoundMoney(earnings[0] + earnings[1] + earnings[2]); }

void PutHoursTotals(const HoursTotals& totals, bool hourly, ExceptionImage& image) {
  // For employees who are not hourly the loop starts at 1, because the first amount is not theirs
  // to fill from hours lines and would be overwritten with 0.
  for (size_t e = hourly ? 0 : 1; e < 3; ++e) {
    image.amounts.amounts[e] = totals.earnings[e];
    image.amounts.amounts[21 + e] = totals.hours[e];
  }
}

// The product is rounded once: 1234.50 at 5.5 percent is 67.8975, so 67.90.
double CommissionOf(double salesBase, double percent) {
  return Round2(DecimalOfAmount(salesBase) * DecimalOfAmount(percent) * DecimalOfUnits(1, -2));
}

double DrawAfterCommission(double enteredDraw, bool typed, double standardDraw, double commission,
                           double yearToDateRegular) {
  if (Near(enteredDraw, 0) || Near(enteredDraw, -1)) return -1;
  // Without this test, accepting a loaded draw again would take the commission off a second time.
  if (!typed && !Near(enteredDraw, standardDraw)) return enteredDraw;
  double draw = RoundMoney(enteredDraw - commission);
  // A draw of 500 with a commission of 800 gives -300; with 200 earned this year it is held at
  // -200. With nothing earned it becomes 0 and then -1 below.
  if (draw < 0 && -draw >= yearToDateRegular) draw = -yearToDateRegular;
  return std::fabs(draw) < 0.005 ? -1 : draw;
}

// The -1 of a draw employee is tested before the general case, which would return it as an amount.
// For other pay types a stored -1 comes back unchanged.
double StartingPayAmount(double stored, const ExceptionEmployee& employee) {
  if (stored > 0.001) return stored;
  if (employee.Draw() && Near(stored, -1)) return 0;
  if (!Near(stored, 0)) return stored;
  double amount = RoundMoney(employee.periodAmount);
  if (employee.Draw() && amount < 0 && -amount > employee.yearToDateRegular) amount = -employee.yearToDateRegular;
  return amount;
}

bool DistributionBalances(const std::array<DistributionLine, 3>& lines, double salary) {
  int64_t cents = 0;
  // Adding whole cents keeps the comparison exact: 333.33, 333.33 and 333.34 match 1000.00 with no
  // tolerance.
  for (const DistributionLine& line : lines) cents += MoneyToCents(line.amount);
  return cents == MoneyToCents(Near(salary, -1) ? 0 : salary);
}

bool HoursTakenAllowed(double hours) { return hours >= 0 && hours <= kMostHoursTaken; }

// The cast does not check the range, so hours must lie within what 16 bits hold; HoursTakenAllowed
// ensures that for hours taken.
int16_t HoursInHundredths(double hours) { return static_cast<int16_t>(MoneyToCents(hours)); }

double IncomeTotal(const std::array<double, 5>& values) {
  double total = 0;
  for (double v : values)
    if (!Near(v, -1)) total += v;
  return RoundMoney(total);
}

ExceptionImage ClosedGaps(const ExceptionImage& image, const ExceptionEmployee& employee,
                          const PayrollOptions& options) {
  ExceptionImage closed = image;
  const std::string gross = DistributionAccountText(GrossPayAccount(options));
  size_t kept = 0;
  for (size_t i = 0; i < image.lines.hours.size(); ++i) {
    // Earnings decide, compared in cents: a line with hours but no earnings is dropped.
    if (MoneyToCents(image.lines.hours[i].earnings) == 0) continue;
    closed.lines.hours[kept] = image.lines.hours[i];
    closed.lines.distribution[kept] = {image.lines.distribution[i].account, image.lines.hours[i].earnings};
    ++kept;
  }
  // The copy still holds the old lines past the kept ones; unless replaced, a moved line would
  // appear twice.
  for (; kept < closed.lines.hours.size(); ++kept) {
    closed.lines.hours[kept] = DefaultHoursLine(employee);
    closed.lines.distribution[kept] = {gross, 0};
  }
  kept = 0;
  for (const CommissionLine& line : image.amounts.commissions)
    if (MoneyToCents(line.commission) != 0) closed.amounts.commissions[kept++] = line;
  for (; kept < closed.amounts.commissions.size(); ++kept)
    closed.amounts.commissions[kept] = DefaultCommissionLine(employee);
  return closed;
}

// Works on copies, and the department and ID passed in replace those of the image.
ExceptionRecords ExceptionRecordsOf(const ExceptionImage& image, const std::string& department,
                                    const std::string& employeeId) {
  TransactionRecord0 t0 = image.amounts;
  TransactionRecord1 t1 = image.lines;
  t0.department = t1.department = department;
  t0.employeeId = t1.employeeId = employeeId;
  t0.recordType = '0';
  t1.recordType = '1';
  // Passing through the number puts typed accounts into the right-justified form; a blank account
  // becomes 0.
  for (auto& line : t0.distribution) line.account = DistributionAccountText(DistributionAccountNumber(line.account));
  for (size_t i = 0; i < t1.hours.size(); ++i)
    t1.distribution[i] = {DistributionAccountText(DistributionAccountNumber(t1.distribution[i].account)),
                          t1.hours[i].earnings};
  return {TransactionRecord0Layout().Pack(t0), TransactionRecord1Layout().Pack(t1)};
}

}  // namespace suite
