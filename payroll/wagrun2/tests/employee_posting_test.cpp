// The employee update of posting, worked by hand: a week of an hourly employee
// into the quarter and the year with sick hours, group-term life and the federal
// deposit; the union reset inside and before the period; an employee whose last
// check lies in an earlier quarter; the employees posting leaves alone; the pay
// period lengths and eighth-month periods; the header month.
#include <gtest/gtest.h>

#include "payroll/lib/payroll_files.h"
#include "payroll/wagrun2/employee_posting.h"
#include "runtime/core/dates.h"

namespace suite {
namespace {

// Every posting case follows one path: Week gives the three records of an employee, PeriodRun the
// answers of the run, and Post packs the records, calls PostEmployee and unpacks what comes back
// for comparison. Totals and deposits are passed by reference and added to, so each case starts
// with fresh ones. The expected figures are worked from the amounts in Week, which a change there
// would upset in many tests. The last tests call the helpers of posting directly: period lengths,
// eighth-month periods, the header month, the header's deposits and the total lines. Day needs a
// valid date, as it dereferences the conversion's result unchecked.
int16_t Day(int year, int month, int day) { return *DayNumberFromCivil({year, month, day}); }

// The least that posting accepts: active, status '4' and a last check inside the header's quarter.
// Tests change single fields from here.
struct Records {
  EmployeeRecord0 r0 = EmployeeRecord0Layout().Blank();
  EmployeeRecord1 r1 = EmployeeRecord1Layout().Blank();
  EmployeeRecord2 r2 = EmployeeRecord2Layout().Blank();
  Records() {
    r0.department = "01";
    r0.employeeId = "0001";
    r0.name = "BAKER, ANN";
    r0.active = 'A';
    r0.payType = 'H';
    r0.payCycle = 'W';
    r0.processingStatus = '4';
    r0.lastCheckDate = Day(2026, 3, 13);
    r0.groupTermLife = 'Y';
    r0.groupTermLifeFicaTaken = 'N';
    // No union reset is pending unless a test sets a date.
    r2.resetDate = kDateNotSet;
  }
};

// A week: 900.00 regular and 168.75 overtime for 40 and 5 hours, FICA 81.76 from
// each side, federal 86.33, net 900.66, 8 sick hours taken.
Records Week() {
  // Net pay is 900.00 + 168.75 - 81.76 - 86.33 = 900.66. A test that changes an amount and looks
  // at the net must change both.
  Records e;
  e.r0.sickHoursAccrued = 1.54;
  e.r0.vacationHoursAccrued = 1.92;
  e.r1.earnings[0] = 900.00;
  e.r1.earnings[1] = 168.75;
  e.r1.employeeFica = 81.76;
  e.r1.federal = 86.33;
  e.r1.employerFica = 81.76;
  e.r1.hours = {40, 5, 0};
  // Weeks are counted in hundredths, so 100 is one week and takes the 1000 below to 1100.
  e.r1.weeksTimes100 = 100;
  // Hours taken are in hundredths, 800 being 8.00, while the accruals and balances are in whole
  // hours with decimals.
  e.r1.sickHoursTaken = 800;
  e.r1.netPay = 900.66;
  // Time card hours are input for one period; posting has to set them back to zero.
  e.r1.timeCardHours = {40, 5, 0};
  e.r2.quarterToDate[0] = 9000.00;
  e.r2.yearToDate[0] = 9000.00;
  e.r2.quarterWeeks = 1000;
  e.r2.yearWeeks = 1000;
  e.r2.sickBalance = 10;
  e.r2.sickUsed = 4;
  e.r2.vacationBalance = 20;
  e.r2.netPayToDate = 9006.60;
  return e;
}

// The header stands in the first quarter of 2026. A last check outside it is posted without
// amounts, so a test with another period must keep the two in step. The reset of sick and vacation
// hours is left off.
PostingRun PeriodRun(int16_t periodEnding) {
  PostingRun run;
  run.periodEnding = periodEnding;
  run.headerQuarter = 1;
  run.headerYear = 26;
  run.options = PayrollOptionsLayout().Blank();
  run.options.tipsThroughPayroll = 'Y';
  run.options.miscNotThroughPayroll = {'Y', 'Y', 'Y'};
  return run;
}

// The raw result is kept beside the unpacked records because some checks compare the packed bytes.
struct Posted {
  EmployeePosting posting;
  EmployeeRecord0 r0;
  EmployeeRecord1 r1;
  EmployeeRecord2 r2;
};

// Status and active flag go to PostEmployee as arguments of their own. The packed record 0 keeps
// the values in e.r0, so a case that passes status '0' still hands over a record that says '4'.
Posted Post(const PostingRun& run, const Records& e, PostingTotals& totals, FederalDeposits& deposits,
            char status = '4', char active = 'A') {
  Posted p;
  p.posting = PostEmployee(run, active, status, EmployeeRecord0Layout().Pack(e.r0), EmployeeRecord1Layout().Pack(e.r1),
                           EmployeeRecord2Layout().Pack(e.r2), totals, deposits);
  p.r0 = EmployeeRecord0Layout().Unpack(p.posting.record0);
  p.r1 = EmployeeRecord1Layout().Unpack(p.posting.record1);
  p.r2 = EmployeeRecord2Layout().Unpack(p.posting.record2);
  return p;
}

TEST(EmployeePosting, AWeekGoesIntoTheQuarterAndTheYear) {
  Records e = Week();
  // With 'Y' the 12.50 cost goes into the quarter and year figures and gives one report line, and
  // the flag falls back to 'N' so that the next posting does not take it again.
  e.r0.groupTermLifeFicaTaken = 'Y';
  e.r2.groupTermLifeCost = 12.50;
  PostingTotals totals;
  FederalDeposits deposits;
  const Posted p = Post(PeriodRun(Day(2026, 3, 13)), e, totals, deposits);
  EXPECT_TRUE(p.posting.posted);
  EXPECT_TRUE(p.posting.deleteTransactions);
  EXPECT_EQ(p.r0.processingStatus, '5');
  // 9,000.00 brought forward plus 900.00. Overtime is kept in the next element, which started at
  // zero.
  EXPECT_DOUBLE_EQ(p.r2.quarterToDate[0], 9900.00);
  EXPECT_DOUBLE_EQ(p.r2.yearToDate[0], 9900.00);
  EXPECT_DOUBLE_EQ(p.r2.quarterToDate[1], 168.75);
  // The elements follow a fixed order: 0 and 1 are earnings, 9 is FICA, 10 federal tax, 21 and 22
  // hours.
  EXPECT_DOUBLE_EQ(p.r2.quarterToDate[9], 81.76);   // FICA
  EXPECT_DOUBLE_EQ(p.r2.yearToDate[10], 86.33);     // federal
  EXPECT_DOUBLE_EQ(p.r2.quarterToDate[21], 40);     // regular hours
  EXPECT_DOUBLE_EQ(p.r2.yearToDate[22], 5);
  EXPECT_EQ(p.r2.quarterWeeks, 1100);
  EXPECT_EQ(p.r2.yearWeeks, 1100);
  // 9,006.60 + 900.66.
  EXPECT_DOUBLE_EQ(p.r2.netPayToDate, 9907.26);
  // Sick: 10 + 1.54 - 8.00; vacation 20 + 1.92.
  EXPECT_DOUBLE_EQ(p.r2.sickBalance, 3.54);
  EXPECT_DOUBLE_EQ(p.r2.sickUsed, 12);
  EXPECT_DOUBLE_EQ(p.r2.vacationBalance, 21.92);
  EXPECT_DOUBLE_EQ(p.r2.groupTermLifeFica[0], 12.50);
  EXPECT_DOUBLE_EQ(p.r2.groupTermLifeFica[1], 12.50);
  EXPECT_EQ(p.r0.groupTermLife, 'Y');
  EXPECT_EQ(p.r0.groupTermLifeFicaTaken, 'N');
  EXPECT_EQ(p.r1.timeCardHours, (std::array<double, 3>{0, 0, 0}));
  ASSERT_EQ(p.posting.reportLines.size(), 1u);
  EXPECT_EQ(p.posting.reportLines[0], "010001 BAKER, ANN FICA TAKEN ON GROUP TERM LIFE COST OF      $12.50");
  // March is the quarter's third month; the 13th falls in the 12th-15th period.
  // FICA 81.76 twice and federal 86.33: 249.85.
  EXPECT_DOUBLE_EQ(deposits.amount[2][3], 249.85);
  EXPECT_EQ(totals.employees, 1);
  EXPECT_DOUBLE_EQ(totals.hours, 45);
  EXPECT_DOUBLE_EQ(totals.earnings, 1068.75);
  EXPECT_DOUBLE_EQ(totals.net, 900.66);
  // Deductions are totalled as a negative amount, -(81.76 + 86.33), so that earnings plus
  // deductions give the net: 1,068.75 - 168.09 = 900.66.
  EXPECT_DOUBLE_EQ(totals.deductions, -168.09);
}

TEST(EmployeePosting, MoreSickHoursTakenThanAccruedLeaveANegativeBalance) {
  Records e = Week();
  // 2.00 + 1.00 - 5.00 = -2.00: the balance is not held at zero.
  e.r2.sickBalance = 2;
  e.r0.sickHoursAccrued = 1;
  e.r1.sickHoursTaken = 500;
  PostingTotals totals;
  FederalDeposits deposits;
  EXPECT_DOUBLE_EQ(Post(PeriodRun(Day(2026, 3, 13)), e, totals, deposits).r2.sickBalance, -2);
}

TEST(EmployeePosting, DrawAndDeferredDeductionsCarry) {
  Records e = Week();
  // The draw falls by what was applied, 300.00 - 120.00 = 180.00. Deferred deductions grow by the
  // new ones and shrink by those allocated, 40.00 + 25.00 - 10.00 = 55.00.
  e.r2.outstandingDraw = 300.00;
  e.r1.priorDrawApplied = 120.00;
  e.r2.outstandingDeferred = 40.00;
  e.r1.deferredDeductions = 25.00;
  e.r1.allocatedDeductions = 10.00;
  // Less than half a cent must round away and not build up as a stray fraction.
  e.r1.deferredTipsFica = -0.0001;
  PostingTotals totals;
  FederalDeposits deposits;
  const Posted p = Post(PeriodRun(Day(2026, 3, 13)), e, totals, deposits);
  EXPECT_DOUBLE_EQ(p.r2.outstandingDraw, 180.00);
  EXPECT_DOUBLE_EQ(p.r2.outstandingDeferred, 55.00);
  EXPECT_DOUBLE_EQ(p.r2.deferredTipsFica[0], 0);
  EXPECT_DOUBLE_EQ(totals.deferred, 25.00);
  // Allocated deductions enter the totals with the sign turned, unlike the deferred ones above.
  EXPECT_DOUBLE_EQ(totals.allocated, -10.00);
}

TEST(EmployeePosting, TheUnionResetProratesTheAccrualByTheDaysAfterTheResetDate) {
  // A monthly period ending 03/31/26 has 31 days (30 less one) from 03/01.
  struct Case {
    const char* what;
    int16_t reset;
    double sick, vacation;
  } cases[] = {
      {"reset on 03/11: 20 of 31 days", Day(2026, 3, 11), 5.16, 6.45},  // 8 x 20/31, 10 x 20/31
      {"reset before the period: the full accrual", Day(2026, 2, 15), 8.00, 10.00},
      {"reset on the last day: nothing accrued", Day(2026, 3, 31), 0.00, 0.00},
  };
  // Each case starts from a fresh Week, whose 8.00 hours taken and old balances must not show in
  // the result after a reset.
  for (const Case& c : cases) {
    Records e = Week();
    e.r0.payCycle = 'M';
    // The last check moves with the period; 03/31/26 is still in the header's first quarter.
    e.r0.lastCheckDate = Day(2026, 3, 31);
    e.r0.sickHoursAccrued = 8;
    e.r0.vacationHoursAccrued = 10;
    e.r2.resetDate = c.reset;
    PostingRun run = PeriodRun(Day(2026, 3, 31));
    run.resetSickAndVacation = true;
    PostingTotals totals;
    FederalDeposits deposits;
    const Posted p = Post(run, e, totals, deposits);
    // The reset replaces the balance with the prorated accrual. In the first case 31 - 11 = 20
    // days remain, and 8 x 20 / 31 = 5.16; neither the 10.00 brought forward nor the 8.00 taken
    // counts.
    EXPECT_DOUBLE_EQ(p.r2.sickBalance, c.sick) << c.what;
    EXPECT_DOUBLE_EQ(p.r2.vacationBalance, c.vacation) << c.what;
    EXPECT_DOUBLE_EQ(p.r2.sickUsed, 0) << c.what;
    // The date is cleared once used, so the same reset cannot apply again in the next period.
    EXPECT_EQ(p.r2.resetDate, kDateNotSet) << c.what;
    // Asserted first, since the next check indexes the lines.
    ASSERT_GE(p.posting.reportLines.size(), 2u) << c.what;
    EXPECT_EQ(p.posting.reportLines[0], "010001 BAKER, ANN") << c.what;
  }
  // The lines of the first case: sick 10 + 8 - 8 = 10.00 and 12.00 used; vacation 30.00.
  Records e = Week();
  e.r0.payCycle = 'M';
  e.r0.lastCheckDate = Day(2026, 3, 31);
  e.r0.sickHoursAccrued = 8;
  e.r0.vacationHoursAccrued = 10;
  e.r2.resetDate = Day(2026, 3, 11);
  PostingRun run = PeriodRun(Day(2026, 3, 31));
  run.resetSickAndVacation = true;
  PostingTotals totals;
  FederalDeposits deposits;
  const Posted p = Post(run, e, totals, deposits);
  // The whole list is compared, which fixes the order and spacing of the lines as well, including
  // the blank that ends two of them. The used hours are 4.00 + 8.00 = 12.00.
  EXPECT_EQ(p.posting.reportLines, (std::vector<std::string>{"010001 BAKER, ANN",
                                                             "  ACCRUED SICK HOURS OF   10.00  RESET TO    5.16 ",
                                                             "  SICK HOURS USED OF   12.00  RESET TO ZERO",
                                                             "  ACCRUED VAC. HOURS OF   30.00  RESET TO    6.45 "}));
}

TEST(EmployeePosting, WithoutTheResetAnswerTheResetDateStays) {
  Records e = Week();
  // The date lies inside the week ending 03/13/26, so only the missing answer keeps the reset from
  // happening. The balance moves as usual: 10 + 1.54 - 8.00 = 3.54.
  e.r2.resetDate = Day(2026, 3, 10);
  PostingTotals totals;
  FederalDeposits deposits;
  const Posted p = Post(PeriodRun(Day(2026, 3, 13)), e, totals, deposits);
  EXPECT_EQ(p.r2.resetDate, Day(2026, 3, 10));
  EXPECT_DOUBLE_EQ(p.r2.sickBalance, 3.54);
}

TEST(EmployeePosting, ALastCheckInAnEarlierQuarterIsPostedWithoutTotals) {
  Records e = Week();
  // December belongs to the fourth quarter of 2025, but the header is in the first of 2026. The
  // status still moves on to '5' and the employee is counted, while record 2, totals and deposits
  // take no amounts.
  e.r0.lastCheckDate = Day(2025, 12, 26);
  PostingTotals totals;
  FederalDeposits deposits;
  const Posted p = Post(PeriodRun(Day(2026, 3, 13)), e, totals, deposits);
  EXPECT_TRUE(p.posting.posted);
  EXPECT_EQ(p.r0.processingStatus, '5');
  EXPECT_DOUBLE_EQ(p.r2.quarterToDate[0], 9000.00);
  EXPECT_DOUBLE_EQ(p.r2.sickBalance, 10);
  EXPECT_EQ(totals.employees, 1);
  EXPECT_DOUBLE_EQ(totals.earnings, 0);
  EXPECT_DOUBLE_EQ(deposits.amount[2][3], 0);
}

TEST(EmployeePosting, WhomPostingTakesAndWhomItLeavesAlone) {
  struct Case {
    char active, status;
    bool posted, deletesTransactions, addsTotals;
  } cases[] = {
      {'A', '4', true, true, true},   {'A', '0', true, false, false}, {'A', '9', true, false, false},
      {'A', '3', false, false, false}, {'A', '5', false, false, false}, {'I', '4', false, false, false},
  };
  // Status '4' posts with amounts. '0' and '9' are marked posted but leave transactions and totals
  // alone. '3', '5' and an inactive employee are not taken at all.
  for (const Case& c : cases) {
    const Records e = Week();
    PostingTotals totals;
    FederalDeposits deposits;
    const Posted p = Post(PeriodRun(Day(2026, 3, 13)), e, totals, deposits, c.status, c.active);
    EXPECT_EQ(p.posting.posted, c.posted) << c.active << c.status;
    EXPECT_EQ(p.posting.deleteTransactions, c.deletesTransactions) << c.active << c.status;
    // Week earns 1,068.75, so a total other than zero shows that the amounts were added.
    EXPECT_EQ(totals.earnings != 0, c.addsTotals) << c.active << c.status;
    if (!c.posted) {
      EXPECT_EQ(p.posting.record2, EmployeeRecord2Layout().Pack(e.r2)) << "taken over byte for byte";
    }
  }
}

// Weekly, bi-weekly and semi-monthly periods have fixed lengths, and a blank cycle counts as
// weekly. The monthly rows give the ending day less one, so 04/30 gives 29 and 02/27 gives 26;
// 02/29/28 stands apart with 29.
TEST(EmployeePosting, DaysOfAPayPeriodLessOne) {
  struct Case {
    char cycle;
    int16_t ending;
    int days;
  } cases[] = {
      {'W', Day(2026, 3, 13), 6},  {'B', Day(2026, 3, 13), 13}, {'S', Day(2026, 3, 31), 14},
      {'M', Day(2026, 4, 30), 29}, {'M', Day(2026, 3, 31), 30}, {'M', Day(2026, 2, 27), 26},
      {'M', Day(2026, 2, 28), 27}, {'M', Day(2028, 2, 29), 29}, {' ', Day(2026, 3, 13), 6},
  };
  for (const Case& c : cases) EXPECT_EQ(PayPeriodDaysLessOne(c.cycle, c.ending), c.days) << c.cycle << c.ending;
}

TEST(EmployeePosting, EighthMonthPeriods) {
  // Indexed by the day itself; element 0 is only filler. The periods end on days 3, 7, 11, 15, 19,
  // 22, 25 and on the last day of the month.
  const int expected[32] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,
                            4, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 7, 7, 7};
  for (int day = 1; day <= 31; ++day) EXPECT_EQ(EighthMonthPeriod(day), expected[day]) << day;
}

TEST(EmployeePosting, TheHeaderMonthMovesWithTheLastPostingOfTheMonth) {
  EXPECT_EQ(HeaderMonthAfterPosting(3, Day(2026, 3, 31), true), 4);
  // December wraps to 1, not 13.
  EXPECT_EQ(HeaderMonthAfterPosting(12, Day(2026, 12, 31), true), 1);
  // Without the last posting of the month the header month stays, whatever the date.
  EXPECT_EQ(HeaderMonthAfterPosting(3, Day(2026, 3, 13), false), 3);
}

TEST(EmployeePosting, TheDepositsOfTheHeaderReadAndWriteInPlace) {
  std::string header(kEmployeeRecordLength, ' ');
  FederalDeposits d;
  // Second month, last eighth: both indexes count from 0.
  d.amount[1][7] = 1234.56;
  PutDeposits(d, header);
  EXPECT_DOUBLE_EQ(DepositsOfHeader(header).amount[1][7], 1234.56);
  EXPECT_DOUBLE_EQ(DepositsOfHeader(header).amount[0][0], 0);
  // Deposits take up only offsets 11 to 106. The blanks on both sides must survive, as other
  // header fields lie there.
  EXPECT_EQ(header.substr(0, 11), std::string(11, ' '));
  EXPECT_EQ(header.substr(107), std::string(kEmployeeRecordLength - 107, ' '));
}

TEST(EmployeePosting, TotalLinesOfTheControlReport) {
  PostingTotals t;
  t.employees = 5;
  t.hours = 45;
  t.earnings = 12345.67;
  // A negative total prints with its minus sign after the figure; a positive one ends in a blank
  // at that place, so the columns line up.
  t.deductions = -1234.5;
  const std::vector<std::string> lines = PostingTotalLines(t);
  EXPECT_EQ(lines[0], "TOTAL EMPLOYEES PROCESSED: 5");
  EXPECT_EQ(lines[1], "TOTAL HOURS              :          45.00");
  EXPECT_EQ(lines[2], "TOTAL EARNINGS           :     $12,345.67 ");
  EXPECT_EQ(lines[6], "TOTAL DEDUCTIONS         :      $1,234.50-");
}

}  // namespace
}  // namespace suite
