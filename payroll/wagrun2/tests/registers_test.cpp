// The lines of the three period reports: an hourly employee on the hours and
// earnings report, a draw employee with a warning on the payroll register with the
// department's breakdown by income and tax code, and a deduction register block
// with its totals.
#include <gtest/gtest.h>

#include "payroll/wagrun2/registers.h"

namespace suite {
namespace {

// The tests in this file start from this record, set the amounts in a record 1 or 2, and pass both
// through a values function to the line builders, whose text is compared column by column. Type,
// cycle and shift come out on the hours line as W/H/1; on the deduction block 'S' and 'B' are
// spelled out as SALARY and BIWEEKLY. A test that needs a warning sets it afterwards over the
// blank code.
EmployeeRecord0 Employee(const char* id, char type, char cycle) {
  EmployeeRecord0 r0 = EmployeeRecord0Layout().Blank();
  r0.department = "02";
  r0.employeeId = id;
  r0.name = "LANE, OSCAR";
  r0.payType = type;
  r0.payCycle = cycle;
  r0.shift = '1';
  r0.warningCode = ' ';
  r0.lastCheckNumber = 1005;
  r0.taxCodes[0].number = 5;
  // The draw test names code 5 but not 9, so this entry's tax reaches the breakdown as OTHER.
  r0.taxCodes[1].number = 9;  // not in the tax file
  return r0;
}

// Column ends (1-based) of a line: the text ending there.
std::string Ending(const std::string& line, int lastColumn, size_t width) {
  // Column 36 with width 8 starts at offset 28 and takes columns 29 to 36. A line that is too
  // short gives an empty text, so the comparison fails where substr could throw. The width must
  // not exceed the column, or the unsigned subtraction wraps.
  return line.size() < static_cast<size_t>(lastColumn) ? "" : line.substr(static_cast<size_t>(lastColumn) - width, width);
}

TEST(Registers, HoursAndEarningsOfAnHourlyWeek) {
  EmployeeRecord0 r0 = Employee("2001", 'H', 'W');
  r0.warningCode = '2';
  EmployeeRecord1 r1 = EmployeeRecord1Layout().Blank();
  // Hours worked are whole hours here, 40 printing as 40.00. With the earnings below they make
  // 22.50 an hour for regular time and 33.75, one and a half times that, for overtime.
  r1.hours = {40, 5, 0};
  r1.earnings[0] = 900;
  r1.earnings[1] = 168.75;
  // Hours taken are held in hundredths, unlike the hours worked: 800 + 400 = 1200 prints as 12.00
  // in the one column for sick and vacation.
  r1.sickHoursTaken = 800;
  r1.vacationHoursTaken = 400;
  const std::string line = HoursEarningsLine(r0, HoursEarningsOf(r1));
  EXPECT_EQ(line.substr(0, 27), "022001 LANE, OSCAR  * W/H/1");
  EXPECT_EQ(Ending(line, 36, 8), "   40.00");  // under REGULAR -HOURS
  EXPECT_EQ(Ending(line, 45, 8), "    5.00");
  EXPECT_EQ(Ending(line, 63, 8), "   12.00") << "8 sick and 4 vacation hours";
  // The money columns end in a blank, so the digits stop one column before the 74 at which the
  // heading EARNINGS ends.
  EXPECT_EQ(Ending(line, 74, 10), "   900.00 ");
  EXPECT_EQ(Ending(line, 85, 10), "   168.75 ");
  const std::vector<std::string> headings = HoursEarningsHeadings();
  EXPECT_EQ(Ending(headings[1], 36, 6), "-HOURS");
  EXPECT_EQ(Ending(headings[1], 74, 8), "EARNINGS");
  EXPECT_EQ(Ending(headings[0], 63, 5), "SICK/");
}

TEST(Registers, ADrawEmployeeWithAWarningAndTheBreakdownOfItsDepartment) {
  RegisterNames names;
  // Names go by position: income 0 is earnings[5], income 1 is earnings[6]. MEALS gets no amount
  // in this test and so no row in the breakdown.
  names.incomes = {"BONUS", "CAR", "MEALS"};
  // The flag picks the register column: the bonus of 100 is expected in the one ending at 42, the
  // car's 40 in the next, ending at 52.
  names.incomeNotDisbursed = {false, true, false};
  names.taxCodes[5] = "STATE A";
  EmployeeRecord0 r0 = Employee("2003", 'D', 'M');
  r0.warningCode = '3';
  EmployeeRecord1 r1 = EmployeeRecord1Layout().Blank();
  r1.earnings[0] = 2500;   // the draw
  r1.earnings[3] = 3200;   // commission
  r1.earnings[5] = 100;    // bonus, disbursed
  r1.earnings[6] = 40;     // car, not disbursed
  r1.employeeFica = 436.05;
  r1.federal = 700;
  r1.taxCodes = {120, 15, 0, 0};
  r1.deductions[1] = 10;
  // Net pay is given, not worked out by the register. It agrees with the other figures: 2500 +
  // 3200 + 100 = 5800, less 436.05, 700, 120, 15 and 10, is 4518.95. The car's 40 is left out
  // because it is not disbursed.
  r1.netPay = 4518.95;
  const RegisterValues v = RegisterValuesOf(r0, r1, names);
  const std::vector<std::string> lines = PayrollRegisterLines(r0, v);
  // Draw, commission and warning each add a line below the employee's main line. The assertion
  // stops the test here on another count, before lines[3] is read.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].substr(0, 23), " 022003    LANE, OSCAR ");
  EXPECT_EQ(Ending(lines[0], 32, 9), "    0.00 ") << "the draw is not regular pay";
  EXPECT_EQ(Ending(lines[0], 42, 9), "  100.00 ");
  EXPECT_EQ(Ending(lines[0], 52, 9), "   40.00 ");
  EXPECT_EQ(Ending(lines[0], 62, 9), "   10.00 ");
  EXPECT_EQ(Ending(lines[0], 71, 8), " 700.00 ");
  EXPECT_EQ(Ending(lines[0], 80, 8), " 436.05 ");
  EXPECT_EQ(Ending(lines[0], 89, 8), " 120.00 ");
  EXPECT_EQ(Ending(lines[0], 122, 6), "  1005");
  EXPECT_EQ(Ending(lines[0], 131, 9), "  4518.95") << "net pay ends the line";
  // The fill differs between DRAW and COMMISSION, 38 and 32 blanks, so that both amounts end in
  // the same column.
  EXPECT_EQ(lines[1], "           DRAW" + std::string(38, ' ') + "   2500.00");
  EXPECT_EQ(lines[2], "           COMMISSION" + std::string(32, ' ') + "   3200.00");
  EXPECT_EQ(lines[3], "           WARNING CODE 3");

  RegisterValues department;
  // Adding the same values twice stands for a department of two employees, so each amount in the
  // breakdown is double: 2 x 120 = 240 for STATE A and 2 x 15 = 30 for OTHER.
  department.Add(v);
  department.Add(v);
  const std::vector<std::string> breakdown = BreakdownLines("02", department, names);
  // The whole list is compared, so order and spacing count too. The two deduction rows are printed
  // even at 0.00, while an income without an amount is dropped.
  EXPECT_EQ(breakdown, (std::vector<std::string>{
                           "BREAKDOWN OF MISCELLANEOUS INCOME AND TAX CODES FOR DEPARTMENT 02",
                           "  BONUS INC.                     200.00 ",
                           "  CAR INC.                        80.00 ",
                           "  STATE A    WH.                 240.00 ",
                           "  OTHER      WH.                  30.00 ",
                           "  CURRENT DEF. DEDUCT.             0.00 ",
                           "  CURRENT ALLOC. DEDUCT.           0.00 ",
                       }));
  EXPECT_EQ(PayrollRegisterHeadings()[1].substr(0, 32), " CODE      NAME         EARNINGS");
}

TEST(Registers, ADeductionBlockAndItsTotals) {
  DeductionDefinitions d;
  d.name = {"HEALTH", "UNION", "401K", "", "", ""};
  const auto labels = DeductionRowLabels(d);
  EmployeeRecord1 r1 = EmployeeRecord1Layout().Blank();
  EmployeeRecord2 r2 = EmployeeRecord2Layout().Blank();
  // Each current amount has its year-to-date partner at a fixed index in record 2: deductions[2]
  // goes with yearToDate[17], federal with [10] and employee FICA with [9]. A wrong pairing would
  // show in the two columns of the block.
  r1.deductions[2] = 120;
  r2.yearToDate[17] = 1200;  // 401(k) to date
  r1.federal = 200;
  r2.yearToDate[10] = 2000;
  r1.employeeFica = 183.60;
  r2.yearToDate[9] = 1836;
  r1.deferredDeductions = 15;  // not part of the total
  const DeductionValues v = DeductionValuesOf(r1, r2);
  const std::vector<std::string> block = DeductionRegisterBlock(Employee("2001", 'S', 'B'), v, labels);
  EXPECT_EQ(block[1].substr(0, 53), "022001         LANE, OSCAR                 1005      ");
  EXPECT_EQ(block[1].substr(53), "BIWEEKLY      SALARY");
  EXPECT_EQ(block[2], std::string(29, ' ') + "-CURRENT PERIOD" + std::string(13, ' ') + "-YEAR TO DATE");
  // Current amounts end at column 44, the year's at column 70.
  EXPECT_EQ(block[5], "  401K DED." + std::string(26, ' ') + "120.00" + std::string(19, ' ') + "1200.00");
  // 120 + 200 + 183.60 = 503.60, and 1200 + 2000 + 1836 = 5036 for the year; with the deferred 15
  // it would be 518.60. The total is the last line but one of the block.
  EXPECT_EQ(block[block.size() - 2],
            "    TOTAL DED." + std::string(23, ' ') + "503.60" + std::string(19, ' ') + "5036.00");
  DeductionValues department;
  department.Add(v);
  department.Add(v);
  const std::vector<std::string> totals = DeductionTotalBlock("02", department, labels);
  // The count of 2 comes out of the added values, as no number of employees is passed in.
  EXPECT_EQ(totals[0], "DEPARTMENT 02  TOTALS - EMPLOYEES: 2");
  // Twice the employee's totals. Both figures are a digit longer and both gaps a blank shorter
  // than in the employee's block, so the columns keep their ends.
  EXPECT_EQ(totals[totals.size() - 2],
            "    TOTAL DED." + std::string(22, ' ') + "1007.20" + std::string(18, ' ') + "10072.00");
  EXPECT_EQ(DeductionTotalBlock("", department, labels)[0], "GRAND TOTALS - EMPLOYEES: 2");
}

}  // namespace
}  // namespace suite
