// The tax-program interpreter: every operation with its operand modes as a table of
// small programs run as the employee's first state tax code, the base selectors,
// deductions before taxes, the stop rules and the refusal of malformed programs.
#include "payroll/lib/tax_engine.h"

#include <gtest/gtest.h>

#include "payroll/lib/tests/tax_test_file.h"

namespace suite {
namespace {

using testing::MemoryTaxFile;
using testing::Mode;

// Builds a payroll tax file in memory, runs the tax engine over it and compares the amounts left
// in the pay columns. A small program goes into a tax code's record, LoadTaxTables reads the
// records back, and ComputeTaxesAndDeductions fills a TaxCalculation and returns the problems it
// met. The operation cases build their own file and calculation, while the tests of bases,
// deductions and refusals start from Fixture and change it. Records and entered amounts must be in
// place before the run. The FICA tests at the end call the wage functions directly, without a tax
// file.
constexpr int kCode = 5;  // the state tax code that carries each program

// The rows below use designated initialisers, which C++20 accepts only in the order of
// declaration. A new field needs a default, so that the rows that leave it out keep their meaning.
struct OperationCase {
  const char* name;
  // The four mode letters stand for operands 0 to 3 from left to right, but the amount list fills
  // them from operand 3 down: with "LL00" and the amounts 300, 1000, operand 1 becomes 300 and
  // operand 0 becomes 1000. The letters 0 and 1 are fixed values and take nothing from the list.
  std::vector<OperationEntry> operations;
  std::string formula;
  // Rates are in hundredths of a percent, so 500 is 5 %. An operand with the letter S has a pair
  // here and uses one of the two: 1000, 500 means 10 % or 5 %.
  std::vector<double> amounts;  // after the base selector
  // True gives selector 1: the base is the wages times the periods, 1,000 x 12 = 12,000, and the
  // result is divided back. False gives -1: the base stays 1,000 and yearly operands are divided
  // instead, as in 400 / 4 = 100.
  bool annualize = false;
  int periodsPerYear = 1;
  double gross = 1000;
  char status = ' ';
  // The position of the employee's status in this string makes the choice: in "SM", S takes the
  // first amount of a pair and M the second. Operation 12 with operand 3 at 1 holds for S and
  // fails for M.
  std::string statuses = "";
  int16_t exemptions = 0;
  // Operation 11 reads this as hundredths of a percent: 5000 turns a base of 1,000 into 500. A
  // count of 0 leaves the base alone instead of wiping it out.
  int16_t secondCount = 0;
  double extraAmount2 = 0;
  // The federal program written by Basics is blank, so this entry is what gives operation 5 a
  // figure to subtract: 50 x 12 = 600 on an annual base.
  double federalEntered = 0;      // this period's federal withholding, as an exception
  double yearToDateGross = 0;
  // Operation 9 holds its result to the room left under operand 0: 400 / 4 + 10 = 110 is cut to
  // 1,000 - 950 = 50.
  double yearToDateTax = 0;       // this tax's year to date
  // A figure in whole cents: 11,200 / 12 is expected as 933.33. An unrounded result would fail,
  // because the comparison tolerates a difference of just a few units in the last binary place.
  double expected = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OperationCase. Without it a failing case would be shown as a dump of its bytes.
void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.name; }

class OperationTable : public ::testing::TestWithParam<OperationCase> {};

TEST_P(OperationTable, ComputesTheStateTax) {
  const OperationCase& c = GetParam();
  MemoryTaxFile file;
  // Comes before the other writes: it creates the records the loader needs, and the operation
  // table is then filled in over its blank record.
  file.Basics();
  file.Operations(c.operations);
  TaxProgram program;
  program.status = c.statuses;
  program.formula = c.formula;
  // The engine takes the first entry of the list as the choice of base, so the selector goes in
  // front and the operands are served from the second entry on.
  program.amounts = {c.annualize ? 1.0 : -1.0};
  program.amounts.insert(program.amounts.end(), c.amounts.begin(), c.amounts.end());
  program.taxableFlags = "YYYY";
  file.TaxCode(kCode, program);
  // Bracket tables 1 (wide) and 2 (narrow) for operation 6.
  PutBracketTable({{1000, 2000, 50}, {0, 1000, 0}}, true, file.Record(kBracketTableBase + 1));
  // Each pair is a yearly threshold and a rate. At 12 periods the thresholds 1,200, 600 and 0
  // become 100, 50 and 0, so a base of 120 reaches the 7 % bracket and a base of exactly 100 does
  // not.
  PutBracketTable({{1200, 700}, {600, 500}, {0, 300}}, false, file.Record(kBracketTableBase + 2));

  std::string fault;
  const auto tables = LoadTaxTables(file.Reader(), fault);
  // Ends the test when loading fails, so that the tables are not dereferenced further down when
  // there are none.
  ASSERT_TRUE(tables) << fault;
  EmployeeTaxData employee;
  employee.taxCodes[0] = {kCode, c.status, c.exemptions, c.secondCount, 0, c.extraAmount2};
  TaxCalculation calc;
  calc.periodsPerYear = c.periodsPerYear;
  calc.amounts(kThisPeriod, pay_column::kGross) = c.gross;
  calc.amounts(kThisPeriod, pay_column::kFederal) = c.federalEntered;
  calc.amounts(kYearToDate, pay_column::kGross) = c.yearToDateGross;
  calc.amounts(kYearToDate, pay_column::kTaxCode1) = c.yearToDateTax;
  const auto problems = ComputeTaxesAndDeductions(*tables, file.Reader(), employee, calc);
  // The streamed part is evaluated on failure alone, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front().message;
  EXPECT_DOUBLE_EQ(calc.amounts(kThisPeriod, pay_column::kTaxCode1), c.expected);
}

// For operation 6, operand 1 picks how the bracket table is used: 1 taxes the excess over the
// threshold and 2 the whole base, both plus the fixed amount; 3 taxes each slice at its own rate;
// 4 applies the rate of the bracket reached to the whole base. Operation 13 lets the exemptions,
// not the status, choose from the pairs marked S, until 14 gives the choice back: with status M
// and 3 exemptions, "eq" would take 10 % and "euq" takes 5 %.
const OperationCase kOperationCases[] = {
    // 1: a percentage with a fixed part, a floor and a ceiling.
    {.name = "Op1FloorOnAnnualBase", .operations = {{'p', 1, Mode("LLLL")}}, .formula = "p",
     .amounts = {500, 100, 800, 5000},  // o3 5 %, o2 100, o1 floor 800, o0 ceiling 5000
     .annualize = true, .periodsPerYear = 12,
     // 12,000 - max(800, 600 + 100) = 11,200 a year; 933.33 a month
     .expected = 933.33},
    {.name = "Op1PeriodBaseDividesOperands0To2", .operations = {{'p', 1, Mode("LLLL")}}, .formula = "p",
     .amounts = {500, 40, 0, 400}, .periodsPerYear = 4,
     // o3 5 % of 1,000 + o2 40/4 = 60, ceiling 400/4 = 100: 1,000 - 60
     .expected = 940.00},
    {.name = "Op2PercentLessPercent", .operations = {{'q', 2, Mode("00LL")}}, .formula = "q",
     .amounts = {1000, 200}, .expected = 80.00},  // 10 % of 1,000 less 2 % of 1,000
    {.name = "Op3SubtractsWhenBelowBase", .operations = {{'r', 3, Mode("LL00")}}, .formula = "r",
     .amounts = {300, 1000}, .expected = 700.00},  // fills o1 = 300, then o0 = 10 %
    {.name = "Op3PercentWhenNoExemptions", .operations = {{'r', 3, Mode("LL00")}}, .formula = "r",
     .amounts = {2000, 1000}, .expected = 900.00},
    {.name = "Op3NothingWithExemptions", .operations = {{'r', 3, Mode("LL00")}}, .formula = "r",
     .amounts = {2000, 1000}, .exemptions = 1, .expected = 1000.00},
    {.name = "Op4AllowancesOnAnnualBase", .operations = {{'d', 4, Mode("LLLL")}}, .formula = "d",
     .amounts = {100, 1000, 2, 500}, .annualize = true, .periodsPerYear = 12, .gross = 2000, .exemptions = 3,
     // 24,000 - 100 - 2 x 1,000 - 1 x 500 = 21,400 a year
     .expected = 1783.33},
    {.name = "Op4PeriodBaseDividesAllOperands", .operations = {{'d', 4, Mode("LLLL")}}, .formula = "d",
     .amounts = {400, 400, 8, 200}, .periodsPerYear = 4, .exemptions = 3,
     // 1,000 - 100 - 100 x min(3, 2) - 50 x 1
     .expected = 650.00},
    {.name = "Op5SubtractsAnnualFederal", .operations = {{'f', 5, Mode("0111")}}, .formula = "f",
     .annualize = true, .periodsPerYear = 12, .federalEntered = 50,
     // 12,000 - 50 x 12
     .expected = 950.00},
    {.name = "Op5AddsSecondExtraAmount", .operations = {{'f', 5, Mode("011L")}}, .formula = "f",
     .amounts = {2}, .annualize = true, .periodsPerYear = 12, .extraAmount2 = 30, .federalEntered = 50,
     .expected = 945.00},  // 12,000 - 600 - 2 x 30
    {.name = "Op6WideBracketsOnTheExcess", .operations = {{'t', 6, Mode("L100")}}, .formula = "t",
     .amounts = {1}, .gross = 1500, .expected = 150.00},  // (1,500 - 1,000) x 20 % + 50
    {.name = "Op6WideBracketsOnTheWhole", .operations = {{'t', 6, Mode("LL00")}}, .formula = "t",
     .amounts = {2, 1}, .gross = 1500, .expected = 350.00},  // 1,500 x 20 % + 50
    {.name = "Op6GraduatedMonthlyBracketsGive540", .operations = {{'t', 6, Mode("LLL0")}}, .formula = "t",
     .amounts = {2, 3, 2}, .periodsPerYear = 12, .gross = 120,
     // 20 x 7 % + 50 x 5 % + 50 x 3 %
     .expected = 5.40},
    // A base equal to a threshold is not above it: the entry below applies.
    {.name = "Op6WideBracketAtItsThresholdTakesTheEntryBelow", .operations = {{'t', 6, Mode("L100")}},
     .formula = "t", .amounts = {1}, .expected = 100.00},  // 1,000 x 10 %, not 0 x 20 % + 50
    {.name = "Op6FlatRateAtAPerPeriodThresholdTakesTheRateBelow", .operations = {{'t', 6, Mode("LLL0")}},
     .formula = "t", .amounts = {2, 4, 2}, .periodsPerYear = 12, .gross = 100, .expected = 5.00},  // 100 x 5 %
    {.name = "Op6FlatRateOfTheBracketReached", .operations = {{'t', 6, Mode("LLL0")}}, .formula = "t",
     .amounts = {2, 4, 2}, .periodsPerYear = 12, .gross = 120, .expected = 8.40},  // above 100: 7 %
    {.name = "Op7ExcessAtARateIntoExtra", .operations = {{'x', 7, Mode("LL00")}}, .formula = "x",
     .amounts = {600, 1000}, .expected = 640.00},  // base 600, extra 10 % of 400
    {.name = "Op8BelowMinimumIsNoTax", .operations = {{'m', 8, Mode("L000")}}, .formula = "m",
     .amounts = {2000}, .expected = 0.0},
    {.name = "Op8AboveMinimumKeepsBase", .operations = {{'m', 8, Mode("L000")}}, .formula = "m",
     .amounts = {500}, .expected = 1000.00},
    {.name = "Op9AmountPerYearPlusPercent", .operations = {{'a', 9, Mode("0LL0")}}, .formula = "a",
     .amounts = {400, 100}, .periodsPerYear = 4, .expected = 110.00},  // 400/4 + 1 % of 1,000
    {.name = "Op9LimitedByYearToDate", .operations = {{'a', 9, Mode("LLL0")}}, .formula = "a",
     .amounts = {400, 100, 1000}, .periodsPerYear = 4, .yearToDateTax = 950, .expected = 50.00},
    {.name = "Op10RateUpToAWageLimit", .operations = {{'w', 10, Mode("LL00")}}, .formula = "w",
     .amounts = {540, 7000}, .yearToDateGross = 6500, .expected = 27.00},  // 5.4 % of the 500 left
    {.name = "Op11NoSecondCountKeepsBase", .operations = {{'s', 11, Mode("0010")}}, .formula = "s",
     .expected = 1000.00},
    {.name = "Op11SecondCountScales", .operations = {{'s', 11, Mode("0010")}}, .formula = "s",
     .secondCount = 5000, .expected = 500.00},
    {.name = "Op12ConditionHoldsRunsNext", .operations = {{'c', 12, Mode("0001")}, {'q', 2, Mode("000L")}},
     .formula = "cq", .amounts = {1000}, .status = 'S', .statuses = "SM", .expected = 100.00},
    {.name = "Op12ConditionFailsSkipsNext", .operations = {{'c', 12, Mode("0001")}, {'q', 2, Mode("000L")}},
     .formula = "cq", .amounts = {1000}, .status = 'M', .statuses = "SM", .expected = 1000.00},
    {.name = "PerStatusOperandTakesFirstForS", .operations = {{'q', 2, Mode("000S")}}, .formula = "q",
     .amounts = {1000, 500}, .status = 'S', .statuses = "SM", .expected = 100.00},
    {.name = "PerStatusOperandTakesSecondForM", .operations = {{'q', 2, Mode("000S")}}, .formula = "q",
     .amounts = {1000, 500}, .status = 'M', .statuses = "SM", .expected = 50.00},
    {.name = "Op13ExemptionsPickFirstOfPair",
     .operations = {{'e', 13, Mode("L000")}, {'q', 2, Mode("000S")}}, .formula = "eq",
     .amounts = {2, 1000, 500}, .exemptions = 3, .expected = 100.00},
    {.name = "Op13FewExemptionsPickSecond",
     .operations = {{'e', 13, Mode("L000")}, {'q', 2, Mode("000S")}}, .formula = "eq",
     .amounts = {2, 1000, 500}, .exemptions = 1, .expected = 50.00},
    {.name = "Op14BackToTheEmployeesStatus",
     .operations = {{'e', 13, Mode("L000")}, {'u', 14, 0}, {'q', 2, Mode("000S")}}, .formula = "euq",
     .amounts = {2, 1000, 500}, .status = 'M', .statuses = "SM", .exemptions = 3, .expected = 50.00},
    {.name = "CharacterNotInTableDoesNothing", .operations = {{'q', 2, Mode("000L")}}, .formula = "zq",
     .amounts = {1000}, .expected = 100.00},
    {.name = "ExemptStatusIsNoTax", .operations = {{'q', 2, Mode("000L")}}, .formula = "q",
     .amounts = {1000}, .status = '*', .expected = 0.0},
    {.name = "BaseBelowZeroStopsAtZero",
     .operations = {{'r', 1, Mode("000L")}, {'a', 9, Mode("00L0")}}, .formula = "ra",
     .amounts = {20000, 500}, .expected = 0.0},  // 1,000 - 200 % of 1,000: "a" never runs
};

// GoogleTest requires these names to be unique and made of letters, digits and underscores, which
// limits what a row may be called.
INSTANTIATE_TEST_SUITE_P(Operations, OperationTable, ::testing::ValuesIn(kOperationCases),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- Base selectors, deductions and the order of the run --------------------------

struct Fixture {
  MemoryTaxFile file;
  TaxTables tables;
  EmployeeTaxData employee;
  TaxCalculation calc;

  // Sets up a monthly payroll. Deductions of kind A run through "a", with the yearly amount in
  // operand 2, and those of kind P through "b", with the rate in operand 1; both take their limit
  // from operand 0. A test that writes another operation table has to bring these two along if its
  // deductions are to be computed.
  Fixture() {
    file.Basics();
    file.Operations({{'a', 9, Mode("L0L0")}, {'b', 9, Mode("LL00")}, {'q', 2, Mode("000L")},
                     {'k', 10, Mode("LL00")}, {'v', 7, Mode("LL00")}, {'d', 4, Mode("000L")}});
    calc.periodsPerYear = 12;
  }
  // Reads the file at the time of the call, so records changed after the constructor count.
  // Results are written into calc beside the amounts the test entered, and the returned list is
  // empty when nothing was refused.
  std::vector<TaxProblem> Run() {
    std::string fault;
    auto loaded = LoadTaxTables(file.Reader(), fault);
    // An ASSERT cannot be used here, since it needs a function that returns void.
    EXPECT_TRUE(loaded) << fault;
    tables = *loaded;
    return ComputeTaxesAndDeductions(tables, file.Reader(), employee, calc);
  }
  double ThisPeriod(int column) const { return calc.amounts(kThisPeriod, column); }
};

// Selector 0 picks the general base. Tips are already part of gross, so they have to be
// subtracted. Because earlier taxes come off as well, the order of the run is part of the result:
// computed before federal tax, the state tax would be 85.00 and not 76.50.
TEST(TaxBase, GeneralBaseLeavesOutEarlierTaxesAndFlaggedDeductions) {
  Fixture f;
  // Federal: 10 % of the general base; tax code 5: 10 % of the general base too.
  PutTaxProgram({"", "q", {0, 1000}, "YYYY"}, kFederalProgram, f.file.Record(kFederalRecord));
  f.file.TaxCode(kCode, {"", "q", {0, 1000}, "YYYY"});
  f.employee.taxCodes[0].number = kCode;
  f.calc.periodsPerYear = 1;
  f.calc.amounts(kThisPeriod, pay_column::kGross) = 1000;
  f.calc.amounts(kThisPeriod, pay_column::kTips) = 100;  // tips outside the general base
  // Makes the general base leave out deduction 1. Its amount is entered below, so the definition
  // record can stay blank.
  f.calc.deductionFromGeneralBase[0] = true;
  f.calc.amounts(kThisPeriod, pay_column::kDeduction1) = 50;  // entered this period
  ASSERT_TRUE(f.Run().empty());
  EXPECT_DOUBLE_EQ(f.ThisPeriod(pay_column::kFederal), 85.00);  // (1,000 - 100 - 50) x 10 %
  // The state tax's base also loses the 85.00 of federal tax: 765 x 10 %.
  EXPECT_DOUBLE_EQ(f.ThisPeriod(pay_column::kTaxCode1), 76.50);
}

// A selector of -4 uses this period's amount of tax id 4 as the base. Wages stay at 0, so the
// 30.00 can come from nothing but the 200 entered.
TEST(TaxBase, AnotherTaxAsTheBase) {
  Fixture f;
  f.calc.amounts(kThisPeriod, pay_column::kFederal) = 200;  // entered: never recomputed
  f.file.TaxCode(kCode, {"", "q", {-4, 1500}, "YYYY"});  // 15 % of federal tax (id 4)
  f.employee.taxCodes[0].number = kCode;
  ASSERT_TRUE(f.Run().empty());
  EXPECT_DOUBLE_EQ(f.ThisPeriod(pay_column::kFederal), 200.00);
  EXPECT_DOUBLE_EQ(f.ThisPeriod(pay_column::kTaxCode1), 30.00);
}

// The order of the steps decides the figure: the extra joins the 2,400 a year before the division
// by 12. Added after it, the 120 would be charged in full every period, giving 320.00.
TEST(TaxBase, AnnualisedBaseDividesTheResultAndKeepsExtraPerYear) {
  Fixture f;
  // Federal: 10 % of the annual taxable wages, plus the employee's extra per year.
  PutTaxProgram({"", "q", {1, 1000}, "NNNN"}, kFederalProgram, f.file.Record(kFederalRecord));
  f.calc.amounts(kThisPeriod, pay_column::kGross) = 2000;
  f.employee.federalExtraPerYear = 120;
  ASSERT_TRUE(f.Run().empty());
  EXPECT_DOUBLE_EQ(f.ThisPeriod(pay_column::kFederal), 210.00);  // (24,000 x 10 % + 120) / 12
}

// Reaches the same 210.00 by the other route: the 200 is already a period's tax, so the yearly
// extra has to be divided by itself, to 10 a period.
TEST(TaxBase, PeriodBaseDividesExtraPerYear) {
  Fixture f;
  PutTaxProgram({"", "q", {-1, 1000}, "NNNN"}, kFederalProgram, f.file.Record(kFederalRecord));
  f.calc.amounts(kThisPeriod, pay_column::kGross) = 2000;
  f.employee.federalExtraPerYear = 120;
  ASSERT_TRUE(f.Run().empty());
  EXPECT_DOUBLE_EQ(f.ThisPeriod(pay_column::kFederal), 210.00);  // 2,000 x 10 % + 120 / 12
}

// Both deductions come to 100.00, yet the federal base loses one of them: the third flag of
// deduction 2 is N, while deduction 1 has Y there and stays taxable. If the tax ran before the
// deductions, its base would still be 2,000 and the tax 200.00.
TEST(Deductions, RunBeforeTheTaxesThatTakeThemOut) {
  Fixture f;
  // Deduction 1: 1,200.00 a year; deduction 2: 5 % of gross, taken before federal.
  DeductionDefinitions defs;
  defs.name = {"HEALTH", "RETIRE", "", "", "", ""};
  defs.kind = {'A', 'P', ' ', ' ', ' ', ' '};
  defs.flags = {"YYYY", "YYNY", "", "", "", ""};
  PutDeductionDefinitions(defs, f.file.Record(kDeductionRecord));
  PutTaxProgram({"", "q", {1, 1000}, "NNNN"}, kFederalProgram, f.file.Record(kFederalRecord));
  f.calc.amounts(kThisPeriod, pay_column::kGross) = 2000;
  f.calc.deductionAmount = {1200, 500, 0, 0, 0, 0};
  f.calc.deductionFlags = {"YYYY", "YYNY", "", "", "", ""};
  ASSERT_TRUE(f.Run().empty());
  EXPECT_DOUBLE_EQ(f.ThisPeriod(pay_column::kDeduction1), 100.00);      // 1,200 / 12
  EXPECT_DOUBLE_EQ(f.ThisPeriod(pay_column::kDeduction1 + 1), 100.00);  // 5 % of 2,000
  EXPECT_DOUBLE_EQ(f.ThisPeriod(pay_column::kFederal), 190.00);         // 10 % of 1,900
}

// Without a limit or an entry, each would be 1,200 / 12 = 100.00. The first is cut to the room its
// limit leaves after the year to date; the second keeps what its column already holds.
TEST(Deductions, AmountStopsAtItsLimitAndEnteredOnesStay) {
  Fixture f;
  DeductionDefinitions defs;
  defs.kind = {'A', 'A', ' ', ' ', ' ', ' '};
  PutDeductionDefinitions(defs, f.file.Record(kDeductionRecord));
  f.calc.amounts(kThisPeriod, pay_column::kGross) = 2000;
  f.calc.deductionAmount = {1200, 1200, 0, 0, 0, 0};
  f.calc.deductionLimit = {1000, 0, 0, 0, 0, 0};
  f.calc.amounts(kYearToDate, pay_column::kDeduction1) = 960;
  f.calc.amounts(kThisPeriod, pay_column::kDeduction1 + 1) = 15;  // entered as an exception
  ASSERT_TRUE(f.Run().empty());
  EXPECT_DOUBLE_EQ(f.ThisPeriod(pay_column::kDeduction1), 40.00);  // 1,000 - 960 left of the limit
  EXPECT_DOUBLE_EQ(f.ThisPeriod(pay_column::kDeduction1 + 1), 15.00);
}

// A formula starts with its base in hand, so one whose characters are all unknown would end with
// that base as the deduction. The refusal keeps the whole gross from being withheld.
TEST(Deductions, AFormulaMissingFromTheOperationTableTakesNothing) {
  Fixture f;
  f.file.Operations({{'q', 2, Mode("000L")}});  // no "a" or "b"
  DeductionDefinitions defs;
  defs.name = {"HEALTH", "", "", "", "", ""};
  defs.kind = {'A', ' ', ' ', ' ', ' ', ' '};
  PutDeductionDefinitions(defs, f.file.Record(kDeductionRecord));
  f.calc.amounts(kThisPeriod, pay_column::kGross) = 2000;
  f.calc.deductionAmount = {1200, 0, 0, 0, 0, 0};
  const auto problems = f.Run();
  ASSERT_EQ(problems.size(), 1u);
  // The name comes back from its record padded to eight characters, hence the two blanks after
  // HEALTH.
  EXPECT_EQ(problems[0].message,
            "Deduction 1 (HEALTH  ) is not calculated: no character of its formula \"a\" is in the operation table.");
  EXPECT_EQ(f.ThisPeriod(pay_column::kDeduction1), 0.0);  // not the 2,000.00 of gross
}

// Both codes carry the same program, so the code number alone makes the difference. Code 5 stops
// at a base of 0 and still adds the 50 set aside by operation 7; code 41 goes on with -300.
// Selector -1 takes the wages themselves, so the negative first tax does not raise the base of the
// second.
TEST(TaxCode41, MayEndNegativeOnlyAfterItsSevenAndFour) {
  Fixture f;
  // 7: 10 % above 500 into Extra, base 500; 4: minus 800 -> base -300, extra 50.
  const TaxProgram program{"", "vd", {-1, 500, 1000, 800}, "YYYY"};
  f.file.TaxCode(41, program);
  f.file.TaxCode(kCode, program);
  f.employee.taxCodes[0].number = 41;
  f.employee.taxCodes[1].number = kCode;
  f.calc.periodsPerYear = 1;
  f.calc.amounts(kThisPeriod, pay_column::kGross) = 1000;
  ASSERT_TRUE(f.Run().empty());
  EXPECT_DOUBLE_EQ(f.ThisPeriod(pay_column::kTaxCode1), -250.00);  // -300 + 50
  EXPECT_DOUBLE_EQ(f.ThisPeriod(pay_column::kTaxCode1 + 1), 50.00);  // stops at 0, keeps the extra
}

// ---- Malformed programs ---------------------------------------------------------

struct MalformedCase {
  const char* name;
  TaxProgram program;
  // Matched anywhere in the message, so the wording around it may change without breaking the
  // case.
  const char* reasonPart;
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class MalformedProgram : public ::testing::TestWithParam<MalformedCase> {};

// Each run has two faulty taxes, reported in the order of the employee's codes. The message for
// code 7 shows that refusing code 5 does not end the run, and the zero in the column shows that a
// refused tax leaves no partly computed amount behind.
TEST_P(MalformedProgram, StopsThatTaxWithAMessageNamingIt) {
  const MalformedCase& c = GetParam();
  Fixture f;
  // The entry "o" exists so that a formula can reach an unknown operation number. For "t" the list
  // gives the kind first and then the table; for "f" it gives the offset added to column 11.
  f.file.Operations({{'q', 2, Mode("000L")}, {'t', 6, Mode("LL00")}, {'o', 15, 0}, {'f', 5, Mode("00L0")}});
  f.file.TaxCode(kCode, c.program);
  // A single lower threshold would give the base a match. At 12 periods 5,000 / 12 would lie below
  // 1,000, so the refusal also shows that kind 1 compares with the undivided threshold.
  std::vector<BracketEntry> high(16, BracketEntry{5000, 1000, 0});  // all 16 entries above 1,000
  PutBracketTable(high, true, f.file.Record(kBracketTableBase + 1));
  f.employee.taxCodes[0].number = kCode;
  f.employee.taxCodes[1].number = 7;  // not defined
  f.calc.amounts(kThisPeriod, pay_column::kGross) = 1000;
  const auto problems = f.Run();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].taxName, "Tax code 5 (5)");
  EXPECT_NE(problems[0].message.find(c.reasonPart), std::string::npos) << problems[0].message;
  EXPECT_NE(problems[1].message.find("tax code 7 is not defined"), std::string::npos) << problems[1].message;
  EXPECT_EQ(f.ThisPeriod(pay_column::kTaxCode1), 0.0);
}

// Messages count the selector as amount 0. In "qq" with -1, 1000 the first q takes amount 1 and
// the second asks for amount 2, one past the end. Table 9 is reported as tax record 170, which
// puts kBracketTableBase at 161.
const MalformedCase kMalformedCases[] = {
    {"OperandPastTheList", {"", "qq", {-1, 1000}, "YYYY"}, "would be amount 2 of a list of 2"},
    {"EmptyList", {"", "q", {}, "YYYY"}, "amount list is empty"},
    {"BracketTableOutOfRange", {"", "t", {-1, 1, 161}, "YYYY"}, "bracket table 161.00 (tables are 0-160"},
    {"OperationTableIsNoBracketTable", {"", "t", {-1, 1, 151}, "YYYY"}, "not 151, the operation table"},
    {"BracketTableNotOnFile", {"", "t", {-1, 1, 9}, "YYYY"}, "tax record 170) is not on file"},
    {"BracketTableWithoutMatch", {"", "t", {-1, 1, 1}, "YYYY"}, "has no entry below 1000.00"},
    {"BracketKindUnknown", {"", "t", {-1, 7, 1}, "YYYY"}, "kind 7.00"},
    {"OperationNumberUnknown", {"", "o", {-1}, "YYYY"}, "operation 15, which does not exist"},
    {"TaxColumnOutOfRange", {"", "f", {-1, 40}, "YYYY"}, "tax column 11 + 40.00"},
    {"BaseOfAnUnknownTax", {"", "q", {-99, 1000}, "YYYY"}, "tax id 99"},
    // Every character unknown: the whole 1,000.00 of wages would be the tax.
    {"NoCharacterInTheOperationTable", {"", "zy", {-1, 1000}, "YYYY"},
     "no character of its formula \"zy\" is in the operation table"},
};

INSTANTIATE_TEST_SUITE_P(Refused, MalformedProgram, ::testing::ValuesIn(kMalformedCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The region offsets count from 1, hence each - 1. Status length and list count are set to 0
// because the record starts as spaces, and a space read as a length is 32. An empty list would be
// refused too, so the expected message shows that the formula length is checked first.
TEST(MalformedProgram, LengthBeyondItsRegionIsRefusedBeforeReading) {
  Fixture f;
  std::string& record = f.file.Record(kCode);
  record[0] = static_cast<char>(kCode);
  record[kTaxCodeProgram.statusLength - 1] = 0;
  // Where char is signed, 200 is stored as a negative value; the reader has to take the byte as
  // unsigned to report 200.
  record[kTaxCodeProgram.formulaLength - 1] = static_cast<char>(200);  // claims 200 characters
  record[kTaxCodeProgram.listCount - 1] = 0;
  f.employee.taxCodes[0].number = kCode;
  const auto problems = f.Run();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].message.find("formula claims 200 characters (at most 15)"), std::string::npos);
}

// Each part is the wages under the base after the payment less those under it before: min(toDate +
// wages, base) - min(toDate, base). For -1,000 at 185,000 to date that is 184,000 - 184,500 =
// -500. A Medicare base of 0 means no ceiling.
TEST(FicaWageSplit, PartsBelowEachBase) {
  struct Case {
    double wages, toDate, ssBase, hiBase, ss, hi;
  } cases[] = {
      {1000, 0, 184500, 0, 1000, 1000},
      {1000, 184000, 184500, 0, 500, 1000},     // crosses the social security base
      {1000, 190000, 184500, 0, 0, 1000},       // above it: Medicare only
      {1000, 129800, 125000, 130200, 0, 400},   // an old year with a Medicare base
      {-50, 0, 184500, 0, -50, -50},            // a correction
      {-1000, 190000, 184500, 0, 0, -1000},     // a correction of wages paid above the base
      {-1000, 185000, 184500, 0, -500, -1000},  // half of them were below it
      {-1000, 131000, 125000, 130200, 0, -200}, // an old year: 200 of them were under the Medicare base
  };
  for (const auto& c : cases) {
    const FicaWages w = SplitFicaWages(c.wages, c.toDate, c.ssBase, c.hiBase);
    EXPECT_DOUBLE_EQ(w.socialSecurity, c.ss) << c.toDate;
    EXPECT_DOUBLE_EQ(w.medicare, c.hi) << c.toDate;
  }
}

// The Y in "YNNN" lets the tips in, while the miscellaneous income stays out. The year to date is
// worked out from its own columns and its own group-term life figure, giving 28,860 beside 1,175
// for the period.
TEST(FicaWageSplit, WagesOfThePeriodLeaveOutUntaxedIncomeAndPreTaxDeductions) {
  PayAmounts a;
  a(kThisPeriod, pay_column::kRegular) = 1000;
  a(kThisPeriod, pay_column::kTips) = 200;            // taxable
  a(kThisPeriod, pay_column::kMiscellaneous1) = 50;   // not taxable
  a(kThisPeriod, pay_column::kDeduction1) = 40;       // pre-tax for FICA
  a(kYearToDate, pay_column::kRegular) = 30000;
  a(kYearToDate, pay_column::kDeduction1) = 1200;
  const std::array<std::string, 6> flags = {"NNN ", "YYY ", "", "", "", ""};
  const FicaWageBases w = FicaWagesOfPeriod(a, "YNNN", flags, true, 15.00, 60.00, 0);
  EXPECT_DOUBLE_EQ(w.thisPeriod, 1000 + 200 - 40 + 15);  // group-term life taken this period
  EXPECT_DOUBLE_EQ(w.yearToDate, 30000 - 1200 + 60);
}

}  // namespace
}  // namespace suite
