// Job-cost time into the payroll transactions: two records of one shift and hours
// type in one group with their averages, shift "0", overtime groups, a salaried
// employee's regular time, the pay type check, the hours groups put in order, the
// gross-pay account text and the control report lines.
#include <gtest/gtest.h>

#include "payroll/wagrun2/job_cost_update.h"

namespace suite {
namespace {

// The employee and the 22.50 rate are fixed, and earnings are passed in rather than worked out
// from the hours. A caller therefore supplies a matching amount itself: 2 overtime hours at one
// and a half times the rate are 2 x 33.75 = 67.50.
JobTransferRecord Time(char payType, char shift, char hoursType, double hours, double earnings, double first = 0,
                       double second = 0) {
  JobTransferRecord t;
  t.employeeCode = "011001";
  t.payType = payType;
  t.shift = shift;
  t.payRate = 22.50;
  t.firstFactor = first;
  t.hoursType = hoursType;
  t.secondFactor = second;
  t.hours = hours;
  t.earnings = earnings;
  return t;
}

// Both records start empty and live as long as the Pair, so a second Apply adds to what the first
// one left. Apply hands back only the error text, where "" means the time was applied.
struct Pair {
  TransactionRecord0 r0 = EmptyTransaction0("01", "1001");
  TransactionRecord1 r1 = EmptyTransaction1("01", "1001");
  // The same object goes into each Apply, because the mean of a group's factors depends on the
  // records applied to it earlier.
  JobTimeAverages averages;
  std::string Apply(const JobTransferRecord& t, char employeeType) {
    return ApplyJobTime(t, employeeType, "40000", r0, r1, averages).error;
  }
};

TEST(JobCostUpdate, TwoRecordsOfOneShiftAndTypeMakeOneGroupAveragedOverBoth) {
  Pair p;
  EXPECT_EQ(p.Apply(Time('H', '1', 'R', 8, 180.00, 1.0, 2.0), 'H'), "");
  EXPECT_EQ(p.Apply(Time('E', '0', 'R', 4, 90.00, 2.0, 3.0), 'H'), "") << "E is hourly and shift 0 is shift 1";
  const HoursLine& g = p.r1.hours[0];
  EXPECT_EQ(g.shift, '1');
  EXPECT_DOUBLE_EQ(g.differential, 22.50) << "the group's pay rate";
  // The mean is taken per record and is not weighted by hours: the factors 1.0 and 2.0 become 10
  // and 20, giving 15. Weighting by the 8 and 4 hours would give 13.33 instead.
  EXPECT_DOUBLE_EQ(g.baseRateTimesTen, 15.0) << "(10 + 20) / 2";
  EXPECT_DOUBLE_EQ(g.computedRateTimesTen, 25.0) << "(20 + 30) / 2";
  EXPECT_EQ(g.payTypeCode, 'R');
  EXPECT_DOUBLE_EQ(g.hours, 12);
  EXPECT_DOUBLE_EQ(g.earnings, 270.00);
  // Earnings of an hours type and its hours lie 21 places apart in the amounts: 0 and 21 for
  // regular time, 1 and 22 for overtime 1, 2 and 23 for overtime 2.
  EXPECT_DOUBLE_EQ(p.r0.amounts[0], 270.00);
  EXPECT_DOUBLE_EQ(p.r0.amounts[21], 12);
  EXPECT_DOUBLE_EQ(p.r1.distribution[0].amount, 270.00) << "an hourly employee's earnings";
  EXPECT_EQ(p.r0.distribution[0].account, "40000 ");
  EXPECT_EQ(p.r1.distribution[0].account, "40000 ");
}

TEST(JobCostUpdate, OvertimeOfTheSecondShiftGoesToItsOwnGroup) {
  Pair p;
  EXPECT_EQ(p.Apply(Time('H', '2', '1', 2, 67.50), 'H'), "");
  EXPECT_EQ(p.Apply(Time('H', '3', '2', 1, 45.00), 'H'), "");
  EXPECT_DOUBLE_EQ(p.r1.hours[4].earnings, 67.50) << "overtime 1, shift 2: group 3 + 1";
  EXPECT_DOUBLE_EQ(p.r1.hours[8].earnings, 45.00) << "overtime 2, shift 3: group 6 + 2";
  EXPECT_DOUBLE_EQ(p.r0.amounts[1], 67.50);
  EXPECT_DOUBLE_EQ(p.r0.amounts[22], 2);
  EXPECT_DOUBLE_EQ(p.r0.amounts[2], 45.00);
  EXPECT_DOUBLE_EQ(p.r0.amounts[23], 1);
}

TEST(JobCostUpdate, ASalariedEmployeesRegularTimeIsPayNotShiftHours) {
  Pair p;
  const TransactionRecord1 before = p.r1;
  // Called directly, since Pair::Apply drops record1Changed.
  const JobTimeApplied applied = ApplyJobTime(Time('S', '1', 'R', 8, 240.00), 'S', "40000", p.r0, p.r1, p.averages);
  EXPECT_EQ(applied.error, "");
  EXPECT_FALSE(applied.record1Changed);
  // Salaried pay lands in the distribution of record 0, whereas an hourly employee's earnings go
  // to that of record 1.
  EXPECT_DOUBLE_EQ(p.r0.distribution[0].amount, 240.00);
  EXPECT_DOUBLE_EQ(p.r0.amounts[0], 240.00);
  EXPECT_DOUBLE_EQ(p.r0.amounts[21], 0) << "no hours";
  EXPECT_EQ(TransactionRecord1Layout().Pack(p.r1), TransactionRecord1Layout().Pack(before));
}

TEST(JobCostUpdate, ARecordWithAnErrorChangesNothing) {
  // The pay type is judged against the employee type: the E record refused here for 'C' is
  // accepted for 'H' in the first test.
  struct Case {
    JobTransferRecord time;
    char employeeType;
    const char* error;
  } cases[] = {
      {Time('H', '1', 'R', 8, 180.00), 'S', "INVALID PAY TYPE"},
      {Time('E', '1', 'R', 8, 180.00), 'C', "INVALID PAY TYPE"},
      {Time('H', '1', 'X', 8, 180.00), 'H', "INVALID HOURS TYPE"},
      {Time('H', '4', 'R', 8, 180.00), 'H', "INVALID SHIFT"},
  };
  for (const Case& c : cases) {
    Pair p;
    // Comparing the packed records covers every field of the layouts, so an update made before the
    // error is found would show up whichever field it touched.
    const std::string r0 = TransactionRecord0Layout().Pack(p.r0), r1 = TransactionRecord1Layout().Pack(p.r1);
    EXPECT_EQ(p.Apply(c.time, c.employeeType), c.error);
    EXPECT_EQ(TransactionRecord0Layout().Pack(p.r0), r0) << c.error;
    EXPECT_EQ(TransactionRecord1Layout().Pack(p.r1), r1) << c.error;
  }
}

TEST(JobCostUpdate, TheFilledGroupsComeFirstAndTheDistributionStays) {
  TransactionRecord1 r = EmptyTransaction1("01", "1001");
  r.hours[1].shift = '2';
  r.hours[1].earnings = 50.00;
  r.hours[3].shift = '1';
  r.hours[3].earnings = 20.00;
  r.hours[5].shift = '3';
  // Earnings decide whether a group counts as filled, so these 4 hours are not moved up but
  // cleared, as the loop over groups 2 to 9 checks.
  r.hours[5].hours = 4;  // hours without earnings end the list
  r.distribution[0] = {"40000 ", 70.00};
  EXPECT_TRUE(CompactHoursGroups(r));
  EXPECT_DOUBLE_EQ(r.hours[0].earnings, 50.00);
  EXPECT_EQ(r.hours[0].shift, '2');
  EXPECT_DOUBLE_EQ(r.hours[1].earnings, 20.00);
  for (size_t g = 2; g < 10; ++g) EXPECT_DOUBLE_EQ(r.hours[g].hours, 0) << g;
  EXPECT_DOUBLE_EQ(r.distribution[0].amount, 70.00);
  // The result tells whether anything moved, so a second call on the same record must return
  // false.
  EXPECT_FALSE(CompactHoursGroups(r)) << "already in order";
}

TEST(JobCostUpdate, TheGrossPayAccountTextFollowsTheAccountLength) {
  EXPECT_EQ(GrossPayAccountText(40000, '5'), "40000");
  // The length digit cuts from the right: of 123456 the first five digits stay. Shorter numbers
  // are not padded, as 0 shows.
  EXPECT_EQ(GrossPayAccountText(123456, '5'), "12345");
  EXPECT_EQ(GrossPayAccountText(400000, '6'), "400000");
  EXPECT_EQ(GrossPayAccountText(0, '6'), "0");
}

TEST(JobCostUpdate, ControlReportLines) {
  EXPECT_EQ(JobTimeColumnHeadings()[0], "EMPLOYEE PAY        HOURS" + std::string(35, ' ') + "ERROR");
  // Pay type at column 11, shift 17, hours type 23, hours 26-34, earnings 37-49, error 52.
  EXPECT_EQ(JobTimeLine(Time('H', '1', 'R', 8, 180.00), ""), "011001    H     1     R       8.00        180.00");
  EXPECT_EQ(JobTimeLine(Time('H', '1', 'R', 8, 180.00), "INVALID PAY TYPE"),
            "011001    H     1     R       8.00        180.00   INVALID PAY TYPE");
  JobTimeTotals t;
  t.appliedHours = 12;
  t.appliedEarnings = 270;
  t.errors = 1;
  t.errorHours = 8;
  t.errorEarnings = 180;
  const auto lines = JobTimeTotalLines(t);
  // Refused time is totalled apart from applied time: 12 and 8 hours print on two lines and are
  // not summed to 20.
  EXPECT_EQ(lines[1], "  REPORT TOTALS              12.00        270.00");
  EXPECT_EQ(lines[2], "  ERRORS:    1                8.00        180.00    NOT APPLIED");
}

}  // namespace
}  // namespace suite
