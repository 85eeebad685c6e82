// Exception entry's rules against figures worked by hand: the standard hours and the
// derived hourly rate of an employee, the actual rates of hours lines with shift
// differentials and overtime factors, earnings and commissions, the draw reduced by
// the commission, the distribution check, the sick and vacation limits, the labels,
// and the save with its gaps closed.
#include "payroll/lib/exception_rules.h"

#include <gtest/gtest.h>

#include "payroll/lib/payroll_labels.h"

namespace suite {
namespace {

// An employee as the records give it: cycle, type, pay rate (the rate, or the year's
// salary or draw), weekly standard regular hours.
ExceptionEmployee Employee(char cycle, char type, double payRate, double weeklyHours) {
  EmployeeRecord0 r0 = EmployeeRecord0Layout().Blank();
  r0.department = "01";
  r0.employeeId = "1001";
  r0.payCycle = cycle;
  r0.payType = type;
  // The pay rate goes in as ten times itself, so a rate of 18.255 is held as 182.55 and its
  // thousandths survive in a field that keeps two decimals.
  r0.payRateTimesTen = payRate * 10;
  r0.shift = '2';
  // The record holds the percent in hundredths as a whole number, so 250 must come back as 2.50.
  r0.commissionPercent = 250;
  EmployeeRecord1 r1 = EmployeeRecord1Layout().Blank();
  r1.weeklyStandardHours = {weeklyHours, 0, 0};
  return ExceptionEmployeeOf(r0, r1, EmployeeRecord2Layout().Blank());
}

PayrollOptions Options(char differentialKind, float second, float overtime1 = 1.5f) {
  PayrollOptions o = PayrollOptionsLayout().Blank();
  o.overtime1Factor = overtime1;
  o.overtime2Factor = 2.0f;
  o.shiftDifferentialType = differentialKind;
  o.secondShiftDifferential = second;
  o.thirdShiftDifferential = 1.25f;
  // Element 13 is the account that new distribution lines start with. It is a number here and
  // comes back on those lines as the text "510000".
  o.glAccounts[13] = 510000;
  return o;
}

// A salary or draw is a year's figure divided by the pay periods of the year: 52,000 / 52 =
// 1,000.00 weekly, 30,000 / 24 = 1,250.00 semi-monthly, 30,000 / 12 = 2,500.00 monthly. For the
// hourly employee the period amount is the rate itself.
TEST(ExceptionEmployee, WorkingValuesOfEachPayType) {
  struct Case {
    const char* what;
    char cycle, type;
    double payRate, weekly;
    double periodAmount, standardHours, derivedRate, standardDraw;
  } cases[] = {
      {"bi-weekly hourly, 40 a week", 'B', 'H', 18.255, 40, 18.255, 80.00, 0, 0},
      {"weekly salaried 52,000.000, 40 a week", 'W', 'S', 52000, 40, 1000.00, 40.00, 25.00, 0},
      {"semi-monthly salaried 30,000, 37.5 a week", 'S', 'S', 30000, 37.5, 1250.00, 81.25, 15.38, 0},
      {"monthly draw 30,000, no standard hours", 'M', 'D', 30000, 0, 2500.00, 0, 0, 2500.00},
  };
  for (const Case& c : cases) {
    const ExceptionEmployee e = Employee(c.cycle, c.type, c.payRate, c.weekly);
    EXPECT_DOUBLE_EQ(e.periodAmount, c.periodAmount) << c.what;
    // Weekly hours are spread over the year in the same way: 40 x 52 / 26 = 80.00 bi-weekly and
    // 37.5 x 52 / 24 = 81.25 semi-monthly.
    EXPECT_DOUBLE_EQ(e.standardPeriodHours, c.standardHours) << c.what;
    // The draw case has no standard hours to divide by, so its derived rate must come out as 0.
    EXPECT_DOUBLE_EQ(e.derivedHourlyRate, c.derivedRate) << c.what;
    EXPECT_DOUBLE_EQ(e.standardDraw, c.standardDraw) << c.what;
  }
  // 1,250.00 x 24 / (37.5 x 52) = 15.3846...
  EXPECT_DOUBLE_EQ(Employee('S', 'C', 30000, 0).commissionPercent, 2.50);
}

TEST(ExceptionEmployee, NewLinesStartAtTheEmployeesRateShiftAndType) {
  const ExceptionEmployee hourly = Employee('W', 'H', 12.5, 40);
  const ExceptionEmployee salaried = Employee('W', 'S', 52000, 40);
  EXPECT_DOUBLE_EQ(DefaultHoursLine(hourly).baseRateTimesTen, 125.00) << "rates are kept as ten times the rate";
  EXPECT_EQ(DefaultHoursLine(hourly).payTypeCode, 'R');
  // The salaried line starts from the derived rate, 1,000.00 / 40 = 25.00, and not from the yearly
  // salary in the record.
  EXPECT_DOUBLE_EQ(DefaultHoursLine(salaried).baseRateTimesTen, 250.00);
  EXPECT_EQ(DefaultHoursLine(salaried).payTypeCode, '1') << "only overtime for a salaried employee";
  EXPECT_EQ(DefaultHoursLine(salaried).shift, '2');
  const ExceptionImage image = DefaultExceptionImage(salaried, Options('A', 0));
  // The whole period salary stands on the first distribution line, so a new entry adds up before
  // anyone splits it.
  EXPECT_DOUBLE_EQ(image.amounts.distribution[0].amount, 1000.00);
  EXPECT_EQ(image.amounts.distribution[0].account, "510000");
  // Index 9 is the tenth line: lines not yet in use carry the default account too.
  EXPECT_EQ(image.lines.distribution[9].account, "510000");
  EXPECT_DOUBLE_EQ(image.amounts.commissions[4].percent, 2.50);
}

TEST(HoursLines, ActualRateWithDifferentialAndFactor) {
  struct Case {
    const char* what;
    double base;
    char shift, type, kind;
    float differential;
    double rate;
  } cases[] = {
      {"derived 25.00 on overtime 1 at 1.5", 25.000, '1', '1', 'A', 0.50f, 37.500},
      {"10.000 on shift 2 with 0.50 an hour, overtime 1", 10.000, '2', '1', 'A', 0.50f, 15.750},
      {"10.000 on shift 2 with 10 percent, regular", 10.000, '2', 'R', 'P', 10.0f, 11.000},
      {"12.345 on shift 3 with 1.25 an hour, overtime 2", 12.345, '3', '2', 'A', 0.0f, 27.190},
      {"a negative base rate keeps its sign", -8.000, '1', '1', 'A', 0.0f, -12.000},
      {"thousandths round half away from zero", 10.333, '1', '1', 'A', 0.0f, 15.500},  // 15.4995
  };
  // The differential goes onto the base rate before the overtime factor: (10.000 + 0.50) x 1.5 =
  // 15.750, where the other order would give 15.500. As a percent it gives 10.000 x 1.10 = 11.000.
  // The first case offers 0.50 as well, but shift 1 takes no differential.
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(ActualRate(c.base, c.shift, c.type, Options(c.kind, c.differential)), c.rate) << c.what;
  EXPECT_DOUBLE_EQ(ShiftDifferential('2', Options('A', 0.456f)), 0.46) << "a line keeps the differential to cents";
  EXPECT_DOUBLE_EQ(ShiftDifferential('1', Options('A', 0.5f)), 0);
}

// Earnings are rounded to cents, while the offered hours are the period's standard hours less
// those already entered: 80 - 72.5 = 7.5.
TEST(HoursLines, EarningsTotalsAndTheOfferedHours) {
  EXPECT_DOUBLE_EQ(LineEarnings(37.500, 4.25), 159.38);  // 159.375
  EXPECT_DOUBLE_EQ(LineEarnings(-12.000, 2), -24.00);
  EXPECT_DOUBLE_EQ(OfferedLineHours(80, 0), 80);
  EXPECT_DOUBLE_EQ(OfferedLineHours(80, 72.5), 7.5);
  EXPECT_DOUBLE_EQ(OfferedLineHours(80, 80), 0);

  HoursTotals totals;
  // The values are shift, differential, base rate, pay type, actual rate, hours and earnings. Both
  // rates are ten times the real ones, so 225 is 22.50 and 40 hours earn 900.
  totals.Add({'1', 0, 225, 'R', 225, 40, 900});
  totals.Add({'1', 0, 225, '1', 337.5, 5, 168.75});
  totals.Add({'1', 0, 225, '1', 337.5, -2, -67.50});  // a correction: hours count, earnings do not
  EXPECT_DOUBLE_EQ(totals.hours[1], 3);
  EXPECT_DOUBLE_EQ(totals.earnings[1], 168.75);
  // 40 regular hours and the 3 overtime hours left after the correction, 5 - 2.
  EXPECT_DOUBLE_EQ(totals.PositiveHours(), 43);
  EXPECT_DOUBLE_EQ(totals.Earnings(), 1068.75);

  ExceptionImage image = DefaultExceptionImage(Employee('W', 'S', 52000, 40), Options('A', 0));
  image.amounts.amounts[0] = 1000;
  // With false the regular earnings of 900 are not written over the salary in field 1; overtime
  // earnings and hours still go to their own fields.
  PutHoursTotals(totals, false, image);
  EXPECT_DOUBLE_EQ(image.amounts.amounts[0], 1000) << "field 1 keeps the salary";
  EXPECT_DOUBLE_EQ(image.amounts.amounts[1], 168.75);
  EXPECT_DOUBLE_EQ(image.amounts.amounts[22], 3);
}

TEST(CommissionLines, SalesBaseTimesPercent) {
  EXPECT_DOUBLE_EQ(CommissionOf(12345.67, 2.5), 308.64);  // 308.64175
  EXPECT_DOUBLE_EQ(CommissionOf(36000, 5), 1800.00);
  EXPECT_DOUBLE_EQ(CommissionOf(101, 0.5), 0.51);  // 0.505
}

// The draw is the entered amount less the commission, but a negative result may not go below minus
// the year's regular earnings: 500 - 700 = -200 becomes -150 when the year has 150. A result of 0
// is returned as -1, because a stored 0 means the standard draw.
TEST(DrawEmployees, TheDrawLessTheCommission) {
  struct Case {
    const char* what;
    double entered;
    bool typed;
    double commission, yearToDate, draw;
  } cases[] = {
      {"500.00 with 300.00 of commission", 500, false, 300, 5000, 200},
      {"500.00 with 700.00 of commission", 500, false, 700, 5000, -200},
      {"a negative draw no larger than the regular earnings of the year", 500, false, 700, 150, -150},
      {"nothing to recover this year: no draw", 500, false, 700, 0, -1},
      {"a draw used up by the commission is no draw, not a standard one", 500, false, 500, 5000, -1},
      {"a draw typed in is reduced from what was typed", 450, true, 300, 5000, 150},
      {"a draw left as loaded that is not the standard was reduced before", 200, false, 300, 5000, 200},
      {"no draw this period stays no draw", 0, true, 300, 5000, -1},
  };
  // The fixed 500 is the standard draw. An amount that was not typed is reduced only if it equals
  // this, which keeps a second pass from taking the commission off twice: 200 stays 200.
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(DrawAfterCommission(c.entered, c.typed, 500, c.commission, c.yearToDate), c.draw) << c.what;
}

// A stored 0 stands for the employee's period amount, -1 for none this period, and other values
// are shown as they are. The salaried employee gets 26,000 / 26 = 1,000.
TEST(SalaryOrDraw, TheAmountTheScreenStartsFrom) {
  ExceptionEmployee draw = Employee('M', 'D', 30000, 0);
  const ExceptionEmployee salaried = Employee('B', 'S', 26000, 40);
  EXPECT_DOUBLE_EQ(StartingPayAmount(-1, draw), 0) << "no draw shows as 0";
  EXPECT_DOUBLE_EQ(StartingPayAmount(0, draw), 2500);
  EXPECT_DOUBLE_EQ(StartingPayAmount(-200, draw), -200);
  EXPECT_DOUBLE_EQ(StartingPayAmount(0, salaried), 1000);
  EXPECT_DOUBLE_EQ(StartingPayAmount(1100, salaried), 1100);
  // A negative period amount meets the same limit as a reduced draw: -300 against 120 earned this
  // year starts at -120.
  draw.periodAmount = -300;
  draw.yearToDateRegular = 120;
  EXPECT_DOUBLE_EQ(StartingPayAmount(0, draw), -120);
}

TEST(SalaryOrDraw, TheDistributionMustAddUpToTheSalary) {
  std::array<DistributionLine, 3> lines = {DistributionLine{"510000", 600}, {"520000", 399.99}, {"     0", 0}};
  EXPECT_FALSE(DistributionBalances(lines, 1000));
  // One cent was missing, 600 + 399.99 = 999.99, and that is enough to fail the check.
  lines[1].amount = 400;
  EXPECT_TRUE(DistributionBalances(lines, 1000));
  EXPECT_TRUE(DistributionBalances({}, -1)) << "no salary: nothing to distribute";
}

// The limit of 320.00 is itself allowed. Hours are kept in hundredths in a two-byte field, where
// 320.00 becomes 32000, just under the largest value of 32767.
TEST(OtherScreens, HoursTakenAndTheIncomeTotal) {
  EXPECT_TRUE(HoursTakenAllowed(320.00));
  EXPECT_TRUE(HoursTakenAllowed(0));
  EXPECT_FALSE(HoursTakenAllowed(320.01));
  EXPECT_FALSE(HoursTakenAllowed(-1));
  EXPECT_EQ(HoursInHundredths(7.5), 750);
  // The two -1 markers are left out of the sum; added as amounts they would give 110.50.
  EXPECT_DOUBLE_EQ(IncomeTotal({12.50, -1, 100, 0, -1}), 112.50) << "-1 is none this period";
}

TEST(Labels, DottedRowsAndWithholdingNames) {
  // Labels are filled with dots to the given width. Trailing blanks are dropped first, but a
  // leading blank stays and counts towards the 14.
  EXPECT_EQ(DottedLabel("FICA", 14), "FICA..........");
  EXPECT_EQ(DottedLabel(" BONUS  ", 14), " BONUS........");
  std::string abbreviations(192, ' ');
  abbreviations[1] = static_cast<char>(20);  // the text's length
  abbreviations.replace(10, 2, "CA");        // code 5: characters 9-10 of the text, which starts at 3
  EXPECT_EQ(ExceptionTaxCodeLabel(5, abbreviations), "CA............");
  // Code 70 would be characters 139-140, far beyond the text's length of 20, so the label shows
  // digits instead of an abbreviation.
  EXPECT_EQ(ExceptionTaxCodeLabel(70, abbreviations), "06............");
  EXPECT_EQ(ExceptionTaxCodeLabel(0, abbreviations), "") << "no code, no row";
  std::string california(192, ' ');
  california.replace(1, 10, "CALIFORNIA");
  EXPECT_EQ(WithholdingLabel(1, 5, california), "CALIFORNIA WH.");
  // With tax code 0 there is no name to use, so the label falls back to the number of the tax code
  // field, 3.
  EXPECT_EQ(WithholdingLabel(3, 0, california), "TAX CODE 3 WH.");
  PayrollOptions options = Options('A', 0);
  options.tipsThroughPayroll = 'Y';
  options.miscNotThroughPayroll = {'N', 'Y', ' '};
  // The empty string in front makes each + append a character; without it the characters would be
  // added up as numbers. The blank third setting is marked just like 'N'.
  EXPECT_EQ(std::string() + IncomeMarker(options, 0) + IncomeMarker(options, 1) + IncomeMarker(options, 2) +
                IncomeMarker(options, 3),
            " * *");
}

TEST(Save, GapsAreClosedAndEachLineKeepsItsAccount) {
  const ExceptionEmployee e = Employee('W', 'H', 10, 40);
  const PayrollOptions options = Options('A', 0);
  ExceptionImage image = DefaultExceptionImage(e, options);
  image.lines.hours[0] = {'1', 0, 100, 'R', 100, 0, 0};       // emptied: taken out
  image.lines.hours[1] = {'1', 0, 100, 'R', 100, 40, 400};
  image.lines.distribution[1].account = "610000";
  // (10.00 + 0.50) x 1.5 = 15.75, held as 157.5, and 2 hours of it earn 31.50.
  image.lines.hours[4] = {'2', 0.5, 100, '1', 157.5, 2, 31.5};
  image.lines.distribution[4].account = "620000";
  image.amounts.commissions[2] = {1000, 3, 30};
  // Lines move up together with their accounts, and the places they leave are filled with new
  // default lines, which is why the employee and the options are passed in.
  const ExceptionImage closed = ClosedGaps(image, e, options);
  EXPECT_DOUBLE_EQ(closed.lines.hours[0].earnings, 400);
  EXPECT_EQ(closed.lines.distribution[0].account, "610000");
  EXPECT_DOUBLE_EQ(closed.lines.hours[1].earnings, 31.5);
  EXPECT_EQ(closed.lines.distribution[1].account, "620000");
  EXPECT_DOUBLE_EQ(closed.lines.hours[2].earnings, 0);
  EXPECT_EQ(closed.lines.distribution[2].account, "510000");
  EXPECT_DOUBLE_EQ(closed.amounts.commissions[0].commission, 30);
  EXPECT_DOUBLE_EQ(closed.amounts.commissions[2].percent, 2.5);

  const ExceptionRecords records = ExceptionRecordsOf(closed, "01", "1001");
  // The size must be right before going on, since substr throws if it starts beyond the end of the
  // string.
  ASSERT_EQ(records.record1.size(), 327u);
  EXPECT_EQ(records.record1.substr(0, 7), "011001" "1");
  EXPECT_EQ(records.record0.substr(0, 7), "011001" "0");
  const TransactionRecord1 back = TransactionRecord1Layout().Unpack(records.record1);
  EXPECT_DOUBLE_EQ(back.distribution[0].amount, 400) << "a line's distribution amount is its earnings";
  // Offset 227 is position 228, where the first distribution line's account starts.
  EXPECT_EQ(records.record1.substr(227, 6), "610000");
}

}  // namespace
}  // namespace suite
