// One employee's pay against computations made by hand from the shared tax tables
// (payroll-tax-tables.md: 2026 social security 6.2 % up to 184,500, Medicare
// 1.45 % with no base and 0.9 % more above 200,000 in the year; the 2026 STANDARD
// percentage-method schedules, which the starting tax file keeps on the annual wage
// before line 1g). Every employee runs on the shipped starting tax file.
#include "payroll/pay/employee_pay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "payroll/data/tax_file_generator.h"
#include "payroll/lib/company_files.h"
#include "payroll/lib/tax_records.h"
#include "payroll/pay/pay_period.h"
#include "runtime/core/dates.h"

namespace suite {
namespace {

int16_t Day(const char* text) { return ParseDate(text).dayNumber; }

// The employee's records as the builders below leave them, and the exceptions.
struct Employee {
  EmployeeRecord0 r0 = EmployeeRecord0Layout().Blank();
  EmployeeRecord1 r1 = EmployeeRecord1Layout().Blank();
  EmployeeRecord2 r2 = EmployeeRecord2Layout().Blank();
  std::optional<TransactionRecord0> t0;
  std::optional<TransactionRecord1> t1;
  TransactionRecord0& Exceptions() {
    if (!t0) {
      t0 = TransactionRecord0Layout().Blank();
      t0->department = r0.department;
      t0->employeeId = r0.employeeId;
      t0->recordType = '0';
    }
    return *t0;
  }
};

Employee MakeEmployee(char cycle, char type, char federalStatus, double rateOrSalary) {
  Employee e;
  for (auto* key : {&e.r0.department, &e.r1.department, &e.r2.department}) *key = "01";
  for (auto* key : {&e.r0.employeeId, &e.r1.employeeId, &e.r2.employeeId}) *key = "1001";
  e.r0.recordType = '0';
  e.r1.recordType = '1';
  e.r2.recordType = '2';
  e.r0.name = "TEST, EMPLOYEE";
  e.r0.active = 'A';
  e.r0.eicStatus = 'N';
  e.r0.shift = '1';
  e.r0.payCycle = cycle;
  e.r0.payType = type;
  e.r0.payRateTimesTen = rateOrSalary * 10;
  e.r0.federalStatus = federalStatus;
  e.r0.processingStatus = '0';
  for (auto& code : e.r0.taxCodes) code = {};
  return e;
}

class EmployeePayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string fault;
    auto built = BuildTaxFile(StartingTaxFileSource(), fault);
    ASSERT_TRUE(built) << fault;
    file_ = *built;
    // Deductions: 1 a 401(k)-style percent before federal tax, 2 union dues (an amount
    // per year), 3 a health plan before FICA and federal tax.
    std::string& record2 = file_.records[kDeductionRecord - 1];
    DeductionDefinitions d = DeductionDefinitionsFromRecord(record2);
    d.name[0] = "401K";
    d.kind[0] = 'P';
    d.flags[0] = "  N";
    d.name[1] = "UNION";
    d.kind[1] = 'A';
    d.flags[1] = "   ";
    d.name[2] = "HEALTH";
    d.kind[2] = 'A';
    d.flags[2] = " NN";
    PutDeductionDefinitions(d, record2);
    reader_ = StartingTaxFileReader(file_);
    auto tables = LoadTaxTables(reader_, fault);
    ASSERT_TRUE(tables) << fault;
    run_.tables = *tables;
    run_.options = DefaultPayrollOptions();  // a new company's: overtime 1.5 and 2.0, tips not paid
    run_.periodEnding = Day("03/13/26");
    for (size_t k = 0; k < 4; ++k) run_.cycleBeginning[k] = DefaultPeriodBeginning(kPayCycles[k], run_.periodEnding);
  }

  std::optional<EmployeePay> Pay(const Employee& e, std::string* warnings = nullptr, bool accept = true) {
    EmployeePayRecords records;
    records.record0 = EmployeeRecord0Layout().Pack(e.r0);
    records.record1 = EmployeeRecord1Layout().Pack(e.r1);
    records.record2 = EmployeeRecord2Layout().Pack(e.r2);
    if (e.t0) records.transaction0 = TransactionRecord0Layout().Pack(*e.t0);
    if (e.t1) records.transaction1 = TransactionRecord1Layout().Pack(*e.t1);
    return PlanEmployeePay(run_, reader_, records, [&](char code) {
      if (warnings) *warnings += code;
      return accept;
    });
  }

  StartingTaxFile file_;
  TaxRecordReader reader_;
  PayRun run_;
};

struct Expected {
  double regular = 0, overtime1 = 0, commission = 0;
  std::array<double, 3> hours{};
  double federal = 0, fica = 0, employerFica = 0;
  std::array<double, 6> deductions{};
  double net = 0, deferred = 0;
  char warning = ' ';
};

struct PayCase {
  const char* name;
  std::function<Employee()> employee;
  Expected expected;
};

void PrintTo(const PayCase& c, std::ostream* os) { *os << c.name; }

class PayTable : public EmployeePayTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(PayTable, MatchesTheComputationByHand) {
  const PayCase& c = GetParam();
  const auto pay = Pay(c.employee());
  ASSERT_TRUE(pay);
  ASSERT_TRUE(pay->problems.empty()) << pay->problems.front().message;
  const EmployeeRecord1 r1 = EmployeeRecord1Layout().Unpack(pay->record1);
  const EmployeeRecord0 r0 = EmployeeRecord0Layout().Unpack(pay->record0);
  const Expected& x = c.expected;
  EXPECT_DOUBLE_EQ(r1.earnings[0], x.regular);
  EXPECT_DOUBLE_EQ(r1.earnings[1], x.overtime1);
  EXPECT_DOUBLE_EQ(r1.earnings[3], x.commission);
  for (size_t e = 0; e < 3; ++e) EXPECT_DOUBLE_EQ(r1.hours[e], x.hours[e]) << "hours " << e;
  EXPECT_DOUBLE_EQ(r1.federal, x.federal);
  EXPECT_DOUBLE_EQ(r1.employeeFica, x.fica);
  EXPECT_DOUBLE_EQ(r1.employerFica, x.employerFica);
  for (size_t d = 0; d < 6; ++d) EXPECT_DOUBLE_EQ(r1.deductions[d], x.deductions[d]) << "deduction " << d + 1;
  EXPECT_DOUBLE_EQ(r1.netPay, x.net);
  EXPECT_DOUBLE_EQ(r1.deferredDeductions, x.deferred);
  EXPECT_EQ(r0.processingStatus, '2');
  EXPECT_EQ(r0.warningCode, x.warning);
  EXPECT_EQ(r1.periodEnding, Day("03/13/26"));
  EXPECT_EQ(r1.weeksTimes100, static_cast<int16_t>(std::lround(5200.0 / PeriodsPerYearOf(r0.payCycle))));
}

const PayCase kPayCases[] = {
    {"WeeklyHourlyFortyHoursAndFiveOvertimeSingle",
     [] {
       Employee e = MakeEmployee('W', 'H', 'S', 20.00);
       e.r1.weeklyStandardHours = {40, 5, 0};
       return e;
     },
     // 800.00 + 5 x 30.000; 49,400 a year less 8,600 (line 1g) = 40,800:
     // 1,240.00 + 12 % of 20,900 = 3,748.00 / 52 = 72.08; FICA 950 x 7.65 % = 72.675.
     {.regular = 800, .overtime1 = 150, .hours = {40, 5, 0}, .federal = 72.08, .fica = 72.68, .employerFica = 72.68,
      .net = 805.24}},
    {"BiweeklySalariedMarriedWithA401kBeforeFederalTax",
     [] {
       Employee e = MakeEmployee('B', 'S', 'M', 65000.00);
       e.r1.standingDeduction[0] = 5;  // 5 % of gross
       return e;
     },
     // 2,500.00 a period; 401(k) 125.00; federal on 2,375 x 26 = 61,750 less 12,900 =
     // 48,850: 2,480.00 + 12 % of 4,750 = 3,050.00 / 26 = 117.31; FICA on all 2,500.
     {.regular = 2500, .federal = 117.31, .fica = 191.25, .employerFica = 191.25, .deductions = {125, 0, 0, 0, 0, 0},
      .net = 2066.44}},
    {"SemimonthlyCommissionHeadOfHousehold",
     [] {
       Employee e = MakeEmployee('S', 'C', 'H', 24000.00);
       e.Exceptions().amounts[3] = 1500;  // commission of the period
       return e;
     },
     // 1,000.00 salary + 1,500.00 commission; 60,000 a year less 8,600 = 51,400:
     // 1,770.00 + 12 % of 18,150 = 3,948.00 / 24 = 164.50.
     {.regular = 1000, .commission = 1500, .federal = 164.50, .fica = 191.25, .employerFica = 191.25,
      .net = 2144.25}},
    {"MonthlyDrawWithCommission",
     [] {
       Employee e = MakeEmployee('M', 'D', 'S', 36000.00);
       e.Exceptions().amounts[3] = 3500;
       return e;
     },
     // 3,000.00 draw + 3,500.00 commission; 78,000 less 8,600 = 69,400:
     // 5,800.00 + 22 % of 11,500 = 8,330.00 / 12 = 694.17; FICA 6,500 x 7.65 %.
     {.regular = 3000, .commission = 3500, .federal = 694.17, .fica = 497.25, .employerFica = 497.25,
      .net = 5308.58}},
    {"SocialSecurityStopsAtTheWageBaseMidPeriod",
     [] {
       Employee e = MakeEmployee('W', 'S', 'S', 52000.00);
       e.r2.yearToDate[0] = 184000;  // 500 of this week's 1,000 is under 184,500
       return e;
     },
     // Pub. 15-T weekly 1,000 single: 78.08; social security 500 x 6.2 % + Medicare 14.50.
     {.regular = 1000, .federal = 78.08, .fica = 45.50, .employerFica = 45.50, .net = 876.42}},
    {"AdditionalMedicareAboveTwoHundredThousand",
     [] {
       Employee e = MakeEmployee('W', 'S', 'S', 260000.00);
       e.r2.yearToDate[0] = 197000;  // 2,000 of this week's 5,000 is above 200,000
       return e;
     },
     // 260,000 less 8,600 = 251,400: 41,024.00 + 32 % of 42,125 = 54,504.00 / 52 = 1,048.15.
     // Employee: Medicare 72.50 + 0.9 % of 2,000; the employer only the 72.50.
     {.regular = 5000, .federal = 1048.15, .fica = 90.50, .employerFica = 72.50, .net = 3861.35}},
    {"DeductionLimitsReachedAndAnEnteredOneNeverNegative",
     [] {
       Employee e = MakeEmployee('W', 'H', 'S', 20.00);
       e.r1.weeklyStandardHours = {40, 0, 0};
       e.r1.standingDeduction[1] = 1300;  // union dues 25.00 a week
       e.r0.deductionLimit[1] = 500;
       e.r2.yearToDate[16] = 490;  // 10.00 left under the limit
       e.r0.deductionLimit[2] = 500;
       e.r2.yearToDate[17] = 520;  // already over: the 50 entered takes nothing
       e.Exceptions().amounts[17] = 50;
       return e;
     },
     // 41,600 less 8,600 = 33,000: 1,240.00 + 12 % of 13,100 = 2,812.00 / 52 = 54.08.
     {.regular = 800, .hours = {40, 0, 0}, .federal = 54.08, .fica = 61.20, .employerFica = 61.20,
      .deductions = {0, 10, 0, 0, 0, 0}, .net = 674.72}},
    {"NegativeNetIsDeferredWithWarningOne",
     [] {
       Employee e = MakeEmployee('W', 'H', 'S', 20.00);
       e.Exceptions().amounts[21] = 5;     // 5 regular hours
       e.Exceptions().amounts[16] = 150;   // union dues entered for the period
       return e;
     },
     // 100.00 earned, FICA 7.65, no federal tax (5,200 a year): 100 - 7.65 - 150 < 0.
     {.regular = 100, .hours = {5, 0, 0}, .fica = 7.65, .employerFica = 7.65, .deductions = {0, 150, 0, 0, 0, 0},
      .net = 0, .deferred = 57.65, .warning = '1'}},
    {"BiweeklyHourlyStandardHoursAndPreTaxHealth",
     [] {
       Employee e = MakeEmployee('B', 'H', 'M', 10.00);
       e.r1.weeklyStandardHours = {40, 0, 0};  // 80 hours on a bi-weekly cycle
       e.r1.standingDeduction[2] = 1300;       // health 50.00 a period, before FICA and federal
       return e;
     },
     // 800.00; wages 750.00 for both taxes: 19,500 a year is below 19,300 + 12,900, so
     // no federal tax; FICA 750 x 7.65 % = 57.375.
     {.regular = 800, .hours = {80, 0, 0}, .fica = 57.38, .employerFica = 57.38, .deductions = {0, 0, 50, 0, 0, 0},
      .net = 692.62}},
};

INSTANTIATE_TEST_SUITE_P(Employees, PayTable, ::testing::ValuesIn(kPayCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EmployeePayTest, DrawAboveCommissionWarnsAndADeclinedWarningWritesNothing) {
  Employee e = MakeEmployee('M', 'D', 'S', 36000.00);
  e.Exceptions().amounts[3] = 1000;
  std::string warnings;
  auto pay = Pay(e, &warnings);
  ASSERT_TRUE(pay);
  EXPECT_EQ(pay->warningCode, '3');
  EXPECT_EQ(warnings, "3");
  EXPECT_FALSE(Pay(e, nullptr, false));
}

TEST_F(EmployeePayTest, NoneThisPeriodAndTheTransactionOfAnotherEmployee) {
  Employee e = MakeEmployee('W', 'S', 'S', 52000.00);
  e.r0.miscIncomeAmount[0] = 2600;  // 50.00 a week standing
  e.Exceptions().amounts[5] = -1;   // none this period
  e.Exceptions().distribution[0] = {"500000", 1000};
  TransactionRecord1 other = TransactionRecord1Layout().Blank();
  other.department = "01";
  other.employeeId = "1002";
  other.recordType = '1';
  other.distribution[0] = {"400000", 1000};
  e.t1 = other;
  auto pay = Pay(e);
  ASSERT_TRUE(pay);
  const EmployeeRecord1 r1 = EmployeeRecord1Layout().Unpack(pay->record1);
  EXPECT_DOUBLE_EQ(r1.earnings[5], 0);
  EXPECT_DOUBLE_EQ(r1.employeeFica, 76.50);  // on 1,000.00 alone
  EXPECT_EQ(r1.distribution[0].account, "000000") << "lines 1-10 of another employee are not this one's";
  EXPECT_EQ(r1.distribution[10].account, "500000");

  e.Exceptions().amounts[5] = 0;  // the standing 50.00 applies
  pay = Pay(e);
  EXPECT_DOUBLE_EQ(EmployeeRecord1Layout().Unpack(pay->record1).earnings[5], 50.00);
}

TEST(PayPeriod, DefaultBeginningOfEachCycle) {
  struct Case {
    char cycle;
    const char* ending;
    const char* beginning;
  } cases[] = {
      {'W', "03/13/26", "03/07/26"}, {'B', "03/13/26", "02/28/26"}, {'S', "03/15/26", "03/01/26"},
      {'S', "03/31/26", "03/16/26"}, {'S', "02/28/26", "02/16/26"}, {'S', "04/30/26", "04/16/26"},
      {'M', "02/28/26", "02/01/26"}, {'M', "02/27/26", "02/01/26"}, {'M', "02/29/28", "02/01/28"},
      {'M', "03/31/26", "03/01/26"}, {'M', "04/30/26", "04/01/26"}, {'M', "03/15/26", "02/14/26"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DateToText(DefaultPeriodBeginning(c.cycle, Day(c.ending))), c.beginning) << c.cycle << " " << c.ending;
  EXPECT_EQ(QuarterOf(Day("04/01/26")), 2);
  EXPECT_EQ(TwoDigitYearOf(Day("12/31/99")), 99);
}

}  // namespace
}  // namespace suite
