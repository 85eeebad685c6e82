// The depreciation calculator against the published MACRS percentage tables of IRS
// Publication 946, Appendix A, and the bookkeeper's cases of the computed methods.
#include "assets/lib/depreciation.h"
#include "assets/lib/fa_tax_dates.h"
#include "assets/lib/fa_tax_table.h"
#include "assets/lib/tests/shipped_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "runtime/core/dates.h"
#include "runtime/core/money.h"

namespace suite {
namespace {

int16_t Day(int y, int m, int d) { return *DayNumberFromCivil({y, m, d}); }

AssetBook Book(int method, double life, double cost, double salvage = 0) {
  AssetBook b;
  b.method = method;
  b.lifeTimesTen = static_cast<int16_t>(std::lround(life * 10));
  b.originalCost = cost;
  b.salvageValue = salvage;
  return b;
}

// A calendar-year business whose first year lies well before the asset's.
DepreciationInput TaxBookInput(char type, const AssetBook& book, int16_t acquired, char convention = '1') {
  DepreciationInput in;
  in.book = kTaxBook;
  in.propertyType = type;
  in.acquisitionDate = acquired;
  in.books = {book, book, book};
  in.fiscalYearEndMonth = 12;
  in.firstBusinessMonth = 1;
  in.firstAccountingYear = 1980;
  in.convention = convention;
  return in;
}

// The schedule of a MACRS asset with the year of switch asset maintenance proposes.
DepreciationResult WithProposedSwitch(DepreciationInput in) {
  const int year = ProposeSwitchYear(in);
  in.books[kTaxBook].switchYearStored = static_cast<int16_t>(StoredFromSwitchYear(year));
  return CalculateDepreciation(in);
}

struct PublishedColumn {
  const char* name;
  double life;
  int method;       // 5 = 200% DB, 7 = 150% DB, 1 = straight line
  int decimals;     // printed precision of the table
  std::vector<double> percent;
};

// Every year within the printed precision of the table (one unit of its last digit on
// the basis: the table rounds each year on its own rounded running total, the
// calculator on cents), and the schedule adds up to the basis to the cent.
void ExpectMatchesTable(const DepreciationResult& r, const PublishedColumn& c, double basis) {
  SCOPED_TRACE(c.name);
  ASSERT_EQ(r.outcome, DepreciationOutcome::Computed);
  ASSERT_EQ(r.years, static_cast<int>(c.percent.size()));
  const double unit = basis * std::pow(10.0, -c.decimals) / 100.0;
  for (size_t k = 0; k < c.percent.size(); ++k) {
    EXPECT_NEAR(r.schedule[k], c.percent[k] * basis / 100.0, unit) << "year " << k + 1;
  }
  EXPECT_NEAR(r.total, basis, 0.001);
  EXPECT_NEAR(std::accumulate(r.schedule.begin(), r.schedule.end(), 0.0), basis, 0.001);
}

// Publication 946, Table A-1: half-year convention.
const std::vector<PublishedColumn> kHalfYear = {
    {"3-year 200% DB", 3, 5, 2, {33.33, 44.45, 14.81, 7.41}},
    {"5-year 200% DB", 5, 5, 2, {20.00, 32.00, 19.20, 11.52, 11.52, 5.76}},
    {"7-year 200% DB", 7, 5, 2, {14.29, 24.49, 17.49, 12.49, 8.93, 8.92, 8.93, 4.46}},
    {"10-year 200% DB", 10, 5, 2, {10.00, 18.00, 14.40, 11.52, 9.22, 7.37, 6.55, 6.55, 6.56, 6.55, 3.28}},
    {"15-year 150% DB", 15, 7, 2,
     {5.00, 9.50, 8.55, 7.70, 6.93, 6.23, 5.90, 5.90, 5.91, 5.90, 5.91, 5.90, 5.91, 5.90, 5.91, 2.95}},
    {"20-year 150% DB", 20, 7, 3,
     {3.750, 7.219, 6.677, 6.177, 5.713, 5.285, 4.888, 4.522, 4.462, 4.461, 4.462,
      4.461, 4.462, 4.461, 4.462, 4.461, 4.462, 4.461, 4.462, 4.461, 2.231}},
};

TEST(MacrsHalfYear, TenThousandOfCostFollowsTableA1WithTheProposedSwitch) {
  for (const auto& c : kHalfYear) {
    const auto in = TaxBookInput(kPersonal, Book(c.method, c.life, 10000), Day(1990, 3, 15));
    const DepreciationResult r = WithProposedSwitch(in);
    ExpectMatchesTable(r, c, 10000);
    EXPECT_TRUE(r.switchedToStraightLine) << c.name;
  }
}

TEST(MacrsHalfYear, AnOddCostStillFollowsTheTableAndAddsUpToTheCent) {
  for (const auto& c : kHalfYear) {
    const auto in = TaxBookInput(kPersonal, Book(c.method, c.life, 12345.67), Day(1990, 3, 15));
    ExpectMatchesTable(WithProposedSwitch(in), c, 12345.67);
  }
}

TEST(MacrsHalfYear, TheConventionOfTheOptionsDoesNotChangeMacrsPersonalProperty) {
  for (char convention : {'1', '2', '3'}) {
    const auto in = TaxBookInput(kPersonal, Book(5, 5, 10000), Day(1991, 11, 2), convention);
    ExpectMatchesTable(WithProposedSwitch(in), kHalfYear[1], 10000);
  }
}

// Publication 946, Table A-2: mid-quarter convention, placed in service in the first
// quarter. (The 20-year column is left out: its year 2 is printed 7.000 where the
// rest of the column follows 7.008, so the printed column adds up to 99.992.)
const std::vector<PublishedColumn> kFirstQuarter = {
    {"3-year Q1", 3, 5, 2, {58.33, 27.78, 12.35, 1.54}},
    {"5-year Q1", 5, 5, 2, {35.00, 26.00, 15.60, 11.01, 11.01, 1.38}},
    {"7-year Q1", 7, 5, 2, {25.00, 21.43, 15.31, 10.93, 8.75, 8.74, 8.75, 1.09}},
    {"10-year Q1", 10, 5, 2, {17.50, 16.50, 13.20, 10.56, 8.45, 6.76, 6.55, 6.55, 6.56, 6.55, 0.82}},
    {"15-year Q1", 15, 7, 2,
     {8.75, 9.13, 8.21, 7.39, 6.65, 5.99, 5.90, 5.91, 5.90, 5.91, 5.90, 5.91, 5.90, 5.91, 5.90, 0.74}},
};
// Table A-5: fourth quarter (the columns the publication's reproductions agree on).
const std::vector<PublishedColumn> kFourthQuarter = {
    {"3-year Q4", 3, 5, 2, {8.33, 61.11, 20.37, 10.19}},
    {"5-year Q4", 5, 5, 2, {5.00, 38.00, 22.80, 13.68, 10.94, 9.58}},
    {"7-year Q4", 7, 5, 2, {3.57, 27.55, 19.68, 14.06, 10.04, 8.73, 8.73, 7.64}},
};

// Table A-4: third quarter, every column.
const std::vector<PublishedColumn> kThirdQuarter = {
    {"3-year Q3", 3, 5, 2, {25.00, 50.00, 16.67, 8.33}},
    {"5-year Q3", 5, 5, 2, {15.00, 34.00, 20.40, 12.24, 11.30, 7.06}},
    {"7-year Q3", 7, 5, 2, {10.71, 25.51, 18.22, 13.02, 9.30, 8.85, 8.86, 5.53}},
    {"10-year Q3", 10, 5, 2, {7.50, 18.50, 14.80, 11.84, 9.47, 7.58, 6.55, 6.55, 6.56, 6.55, 4.10}},
    {"15-year Q3", 15, 7, 2,
     {3.75, 9.63, 8.66, 7.80, 7.02, 6.31, 5.90, 5.90, 5.91, 5.90, 5.91, 5.90, 5.91, 5.90, 5.91, 3.69}},
    {"20-year Q3", 20, 7, 3,
     {2.813, 7.289, 6.742, 6.237, 5.769, 5.336, 4.936, 4.566, 4.460, 4.460, 4.460,
      4.460, 4.461, 4.460, 4.461, 4.460, 4.461, 4.460, 4.461, 4.460, 2.788}},
};

TEST(MacrsMidQuarter, FirstQuarterFollowsTableA2) {
  for (const auto& c : kFirstQuarter) {
    auto in = TaxBookInput(kPersonal, Book(c.method, c.life, 10000), Day(1992, 2, 10));
    in.midQuarter = {'Y', 'N', 'N'};
    ExpectMatchesTable(WithProposedSwitch(in), c, 10000);
  }
}

TEST(MacrsMidQuarter, ThirdQuarterFollowsTableA4) {
  for (const auto& c : kThirdQuarter) {
    auto in = TaxBookInput(kPersonal, Book(c.method, c.life, 10000), Day(1992, 8, 31));
    in.midQuarter = {'Y', 'N', 'N'};
    ExpectMatchesTable(WithProposedSwitch(in), c, 10000);
  }
}

TEST(MacrsMidQuarter, FourthQuarterFollowsTableA5) {
  for (const auto& c : kFourthQuarter) {
    auto in = TaxBookInput(kPersonal, Book(c.method, c.life, 10000), Day(1992, 11, 20));
    in.midQuarter = {'Y', 'N', 'N'};
    ExpectMatchesTable(WithProposedSwitch(in), c, 10000);
  }
}

TEST(MacrsMidQuarter, QuarterFollowsTheFiscalYear) {
  // A June year end: July is the first month of the first quarter, June of the fourth.
  auto in = TaxBookInput(kPersonal, Book(5, 5, 10000), Day(1992, 7, 1));
  in.fiscalYearEndMonth = 6;
  in.midQuarter = {'Y', 'N', 'N'};
  EXPECT_DOUBLE_EQ(CalculateDepreciation(in).schedule[0], 3500.00);
  in.acquisitionDate = Day(1993, 6, 30);
  EXPECT_DOUBLE_EQ(CalculateDepreciation(in).schedule[0], 500.00);
  EXPECT_EQ(CalculateDepreciation(in).quarterStarts[0].month, 7);
  EXPECT_EQ(CalculateDepreciation(in).quarterStarts[3].month, 4);
}

// Publication 946, Table A-6: residential rental property, mid-month, 27.5 years.
std::vector<double> ResidentialColumn(double first, double year28, double year29, bool firstHalf) {
  std::vector<double> c{first};
  for (int year = 2; year <= 27; ++year) {
    const bool even = year % 2 == 0;
    // Years 10-27 alternate 3.637 / 3.636; the first half of the year starts on 3.637.
    const bool high = year >= 10 && (firstHalf ? even : !even);
    c.push_back(high ? 3.637 : 3.636);
  }
  c.push_back(year28);
  if (year29 > 0) c.push_back(year29);
  return c;
}

TEST(MacrsResidential, TwentySevenAndAHalfYearsFollowsTableA6) {
  struct Case {
    int month;
    PublishedColumn column;
  };
  const std::vector<Case> cases = {
      {1, {"January", 27.5, 1, 3, ResidentialColumn(3.485, 1.970, 0, true)}},
      {7, {"July", 27.5, 1, 3, ResidentialColumn(1.667, 3.636, 0.152, false)}},
      {12, {"December", 27.5, 1, 3, ResidentialColumn(0.152, 3.636, 1.667, false)}},
  };
  for (const auto& c : cases) {
    const auto in = TaxBookInput(kResidentialRealEstate, Book(1, 27.5, 10000), Day(1994, c.month, 15));
    ExpectMatchesTable(CalculateDepreciation(in), c.column, 10000);
  }
}

// ---- Computed methods outside MACRS ------------------------------------------------------

TEST(StraightLine, DeductsSalvageAndSharesTheFirstAndLastYearByActualMonths) {
  // 12,000 cost, 2,000 salvage, 5 years, financial book, acquired in April (fiscal
  // month 4): 9/12 of 2,000 in the first year, 2,000 for four years, 3/12 in the last.
  auto in = TaxBookInput(kPersonal, Book(1, 5, 12000, 2000), Day(1995, 4, 10), '1');
  in.book = kFinancialBook;
  const auto r = CalculateDepreciation(in);
  const std::vector<double> expected{1500, 2000, 2000, 2000, 2000, 500};
  ASSERT_EQ(r.years, 6);
  for (size_t k = 0; k < expected.size(); ++k) EXPECT_DOUBLE_EQ(r.schedule[k], expected[k]) << k;
  EXPECT_DOUBLE_EQ(r.basis, 10000);
  EXPECT_DOUBLE_EQ(r.total, 10000);
}

TEST(StraightLine, ThirdsOfACentNeverDriftOverALongLife) {
  // 1,000.00 over 30 years whole-year: 33.33 or 33.34 a year, 1,000.00 in all.
  auto in = TaxBookInput(kPersonal, Book(1, 30, 1000), Day(1995, 1, 1), '3');
  in.book = kFinancialBook;
  const auto r = CalculateDepreciation(in);
  EXPECT_EQ(r.years, 30);
  for (int k = 0; k < 30; ++k) EXPECT_NEAR(r.schedule[static_cast<size_t>(k)], 33.333, 0.01) << k;
  EXPECT_DOUBLE_EQ(r.total, 1000.00);
}

TEST(SumOfYearsDigits, DeductsSalvageAndBlendsTheDigitsAcrossFiscalYears) {
  // 16,000 cost, 1,000 salvage, 5 years (digits 15), six-month convention:
  // 2,500; then (5 x .5 + 4 x .5) / 15 x 15,000 = 4,500; 3,500; 2,500; 1,500; 500.
  auto in = TaxBookInput(kPersonal, Book(2, 5, 16000, 1000), Day(1984, 5, 1), '2');
  in.book = kFinancialBook;
  const auto r = CalculateDepreciation(in);
  const std::vector<double> expected{2500, 4500, 3500, 2500, 1500, 500};
  ASSERT_EQ(r.years, 6);
  for (size_t k = 0; k < expected.size(); ++k) EXPECT_DOUBLE_EQ(r.schedule[k], expected[k]) << k;
  EXPECT_DOUBLE_EQ(r.total, 15000);
}

TEST(SumOfYearsDigits, ThreeYearsWholeYearEndsOnTheBasisToTheCent) {
  // 1,000.00 over digits 6: 500.00, 333.33, 166.67.
  auto in = TaxBookInput(kPersonal, Book(2, 3, 1000), Day(1984, 5, 1), '3');
  in.book = kFinancialBook;
  const auto r = CalculateDepreciation(in);
  ASSERT_EQ(r.years, 3);
  EXPECT_DOUBLE_EQ(r.schedule[0], 500.00);
  EXPECT_DOUBLE_EQ(r.schedule[1], 333.33);
  EXPECT_DOUBLE_EQ(r.schedule[2], 166.67);
  EXPECT_DOUBLE_EQ(r.total, 1000.00);
}

TEST(DecliningBalance, IgnoresSalvageUntilTheSwitchWhichDeductsIt) {
  // Financial book, 150% DB (method 7), 10,000 cost, 1,000 salvage, 5 years whole-year.
  // DB years: 3,000 (10,000 x .3), 2,100, 1,470; switched in year 4: the rest of
  // 10,000 - 1,000 salvage - 6,570 = 2,430 over the two years left: 1,215 each.
  auto in = TaxBookInput(kPersonal, Book(7, 5, 10000, 1000), Day(1985, 1, 5), '3');
  in.book = kFinancialBook;
  in.books[kFinancialBook].switchYearStored = 88;
  const auto r = CalculateDepreciation(in);
  const std::vector<double> expected{3000, 2100, 1470, 1215, 1215};
  ASSERT_EQ(r.years, 5);
  for (size_t k = 0; k < expected.size(); ++k) EXPECT_DOUBLE_EQ(r.schedule[k], expected[k]) << k;
  EXPECT_DOUBLE_EQ(r.total, 9000);
  EXPECT_DOUBLE_EQ(r.basis, 10000);
  EXPECT_EQ(r.switchFiscalYear, 1988);
}

TEST(DecliningBalance, WithoutASwitchNeverDepreciatesIntoTheSalvage) {
  // 200% DB on 10,000 with 6,000 salvage: 4,000 may be depreciated; the first year
  // (4,000) takes it all and the schedule ends.
  auto in = TaxBookInput(kPersonal, Book(5, 5, 10000, 6000), Day(1985, 1, 5), '3');
  in.book = kFinancialBook;
  const auto r = CalculateDepreciation(in);
  EXPECT_EQ(r.years, 1);
  EXPECT_DOUBLE_EQ(r.schedule[0], 4000);
}

TEST(DecliningBalance, MethodsNineToThirteenUseThePercentOfTheOptions) {
  auto in = TaxBookInput(kPersonal, Book(9, 10, 10000), Day(1985, 1, 5), '3');
  in.book = kFinancialBook;
  in.dbPercent[4] = 100;  // method 9 at 100%
  EXPECT_DOUBLE_EQ(CalculateDepreciation(in).schedule[0], 1000);
  in.dbPercent[4] = 250;
  EXPECT_DOUBLE_EQ(CalculateDepreciation(in).schedule[0], 2500);
}

TEST(DecliningBalance, AnUnreadableTaxTableIsReportedAndTheCalculationGoesOn) {
  auto in = TaxBookInput(kPersonal, Book(5, 5, 10000), Day(1990, 3, 1));
  in.taxTableRead = false;
  const auto r = CalculateDepreciation(in);
  EXPECT_EQ(r.message, "unable to read tax file");
  EXPECT_DOUBLE_EQ(r.schedule[0], 2000);
}

// ---- Rounding ------------------------------------------------------------------------------

TEST(Rounding, AYearWhoseExactAmountEndsInHalfACentRoundsAwayFromZero) {
  // Each first year's exact decimal value ends in 5 in the third place; the expected
  // amounts are that value rounded half away from zero (worked in exact decimals).
  struct Case {
    const char* name;
    int book;
    int method;
    double life;
    double cost;
    CivilDate acquired;
    char convention;
    double firstYear;
    double secondYear;
  };
  const Case cases[] = {
      {"straight line, 1,129.77 / 2", kFinancialBook, 1, 2, 1129.77, {1995, 1, 5}, '3', 564.89, 564.88},
      {"straight line, half of 1,000.01", kFinancialBook, 1, 1, 1000.01, {1995, 1, 5}, '2', 500.01, 500.00},
      {"sum of the digits, 3/6 of 1,000.03", kFinancialBook, 2, 3, 1000.03, {1995, 1, 5}, '3', 500.02, 333.34},
      {"actual months, 6/12 of 2.01", kFinancialBook, 1, 1, 2.01, {1995, 7, 5}, '1', 1.01, 1.00},
      {"10-year 200% DB half-year, 12,345.65 x 0.1", kTaxBook, 5, 10, 12345.65, {1995, 3, 5}, '2', 1234.57,
       2222.22},
  };
  for (const Case& c : cases) {
    auto in = TaxBookInput(kPersonal, Book(c.method, c.life, c.cost),
                           *DayNumberFromCivil(c.acquired), c.convention);
    in.book = c.book;
    const auto r = CalculateDepreciation(in);
    EXPECT_DOUBLE_EQ(r.schedule[0], c.firstYear) << c.name;
    EXPECT_DOUBLE_EQ(r.schedule[1], c.secondYear) << c.name;
  }
}

// ---- Nothing to compute ---------------------------------------------------------------------

TEST(NoDepreciation, LandOrACostOfZeroGivesAnEmptySchedule) {
  auto land = TaxBookInput(kLand, Book(1, 10, 50000), Day(1990, 3, 1));
  auto free = TaxBookInput(kPersonal, Book(5, 5, 0), Day(1990, 3, 1));
  for (const auto& in : {land, free}) {
    const auto r = CalculateDepreciation(in);
    EXPECT_EQ(r.outcome, DepreciationOutcome::NoDepreciation);
    EXPECT_EQ(r.years, 0);
    EXPECT_EQ(r.total, 0);
  }
}

TEST(NoDepreciation, ALifeOfZeroOrFiftyOneComputesNothing) {
  for (double life : {0.0, 51.0, -1.0}) {
    const auto r = CalculateDepreciation(TaxBookInput(kPersonal, Book(1, life, 10000), Day(1990, 3, 1)));
    EXPECT_EQ(r.outcome, DepreciationOutcome::LifeOutOfRange) << life;
    EXPECT_EQ(r.total, 0) << life;
  }
  auto fiftyYears = TaxBookInput(kPersonal, Book(1, 50, 10000), Day(1990, 3, 1), '3');
  fiftyYears.book = kFinancialBook;
  const auto fifty = CalculateDepreciation(fiftyYears);
  EXPECT_EQ(fifty.outcome, DepreciationOutcome::Computed);
  EXPECT_EQ(fifty.years, 50);
  EXPECT_DOUBLE_EQ(fifty.total, 10000);
}

// ---- Table methods and automobile limits ---------------------------------------------------

using testing_fa::ShippedTaxTables;

DepreciationInput WithTables(DepreciationInput in) {
  in.tables = &ShippedTaxTables();
  return in;
}

void ExpectSchedule(const DepreciationResult& r, const std::vector<double>& expected, const char* name) {
  SCOPED_TRACE(name);
  ASSERT_EQ(r.outcome, DepreciationOutcome::Computed);
  ASSERT_EQ(r.years, static_cast<int>(expected.size()));
  for (size_t k = 0; k < expected.size(); ++k) EXPECT_DOUBLE_EQ(r.schedule[k], expected[k]) << "year " << k + 1;
  EXPECT_EQ(r.message, "");
}

TEST(Acrs, PersonalPropertyFollowsTheStatutoryTable) {
  struct Case {
    const char* name;
    double life;
    std::vector<double> expected;
  };
  // 10,000 of basis: the 3-year table's 25% and 38%, then the rest of the basis in the
  // third year; the 5-year table's 15, 22, 21, 21, 21%.
  const Case cases[] = {
      {"3-year", 3, {2500, 3800, 3700}},
      {"5-year", 5, {1500, 2200, 2100, 2100, 2100}},
      {"10-year", 10, {800, 1400, 1200, 1000, 1000, 1000, 900, 900, 900, 900}},
  };
  for (const Case& c : cases) {
    const auto in = WithTables(TaxBookInput(kPersonal, Book(3, c.life, 10000), Day(1984, 3, 1)));
    ExpectSchedule(CalculateDepreciation(in), c.expected, c.name);
  }
  // Section 179 and the TEFRA adjustment come off the basis; salvage does not.
  auto book = Book(3, 5, 12000, 500);
  book.section179 = 1000;
  book.tefraAdjustment = 1000;
  const auto r = CalculateDepreciation(WithTables(TaxBookInput(kPersonal, book, Day(1984, 3, 1))));
  EXPECT_DOUBLE_EQ(r.basis, 10000);
  EXPECT_DOUBLE_EQ(r.schedule[0], 1500);
  EXPECT_DOUBLE_EQ(r.total, 10000);
}

TEST(Acrs, RealPropertyReadsEveryYearFromTheColumnOfItsFiscalMonth) {
  // A June year end: a building placed in service in January 1983 is in fiscal month 7.
  // The 15-year 175% full-month table's column 7 (by its rule: 6, 11, 10, 9, 7, 7, 6,
  // 6, 6, 5, 5, 5, 5, 5, 5 and 2%), on 100,000.
  auto in = WithTables(TaxBookInput(kCommercialRealEstate, Book(3, 15, 100000), Day(1983, 1, 10)));
  in.fiscalYearEndMonth = 6;
  const std::vector<double> percent{6, 11, 10, 9, 7, 7, 6, 6, 6, 5, 5, 5, 5, 5, 5, 2};
  std::vector<double> expected;
  for (double p : percent) expected.push_back(p * 1000);
  ExpectSchedule(CalculateDepreciation(in), expected, "fiscal month 7");
  // The same building in a calendar year (fiscal month 1): 12, 10, 9 ...
  in.fiscalYearEndMonth = 12;
  const auto january = CalculateDepreciation(in);
  EXPECT_DOUBLE_EQ(january.schedule[0], 12000);
  EXPECT_DOUBLE_EQ(january.schedule[1], 10000);
  EXPECT_EQ(january.years, 15);
}

TEST(Acrs, TheAlternateTableOfTheOptionalRecoveryPeriod) {
  // 5-year property over the optional 12 years, half-year convention, whole percents:
  // 4, then 8 or 9 (the rest spread over the years left), and 4 in the thirteenth year.
  auto book = Book(4, 5, 10000);
  book.optionalRecoveryPeriod = 12;
  ExpectSchedule(CalculateDepreciation(WithTables(TaxBookInput(kPersonal, book, Day(1985, 5, 1)))),
                 {400, 800, 800, 800, 800, 900, 800, 900, 800, 900, 800, 900, 400}, "S12");
}

TEST(Acrs, TheYearOfDisposition) {
  // Personal property gets nothing in the year of disposition.
  auto equipment = WithTables(TaxBookInput(kPersonal, Book(3, 5, 10000), Day(1984, 3, 1)));
  equipment.dispositionDate = Day(1986, 9, 1);
  ExpectSchedule(CalculateDepreciation(equipment), {1500, 2200, 0}, "personal");
  // Real property: the months before the month of disposition, and half of that
  // month too when it is mid-month property. A building of 100,000 in a calendar year
  // disposed of in April of its third year (fiscal month 4).
  auto fullMonth = WithTables(TaxBookInput(kCommercialRealEstate, Book(3, 15, 100000), Day(1983, 1, 10)));
  fullMonth.dispositionDate = Day(1985, 4, 20);
  // Full-month (placed before 06/23/84): third year 9% = 9,000 x 3/12.
  EXPECT_DOUBLE_EQ(CalculateDepreciation(fullMonth).schedule[2], 2250.00);
  auto midMonth = WithTables(TaxBookInput(kCommercialRealEstate, Book(3, 19, 100000), Day(1986, 1, 10)));
  midMonth.dispositionDate = Day(1988, 4, 20);
  // 19-year mid-month, placed in January: third year 7.6% = 7,600 x 3.5/12.
  const auto r = CalculateDepreciation(midMonth);
  ASSERT_EQ(r.years, 3);
  EXPECT_DOUBLE_EQ(r.schedule[0], 8800);
  EXPECT_DOUBLE_EQ(r.schedule[2], 2216.67);
}

TEST(Acrs, WithoutTheTaxTablesTheScheduleIsEmptyAndSaysSo) {
  const auto r = CalculateDepreciation(TaxBookInput(kPersonal, Book(3, 5, 10000), Day(1984, 3, 1)));
  EXPECT_EQ(r.message, "unable to read tax file");
  EXPECT_DOUBLE_EQ(r.total, 0);
}

TEST(AutomobileLimits, AcrsCarsTakeTheLimitsOfTheirDate) {
  // June 1985: $3,200 in the first year and $4,800 in each later year (Pub. L. 99-44)
  // until the basis is used up; 1984: $4,000 and $6,000 (26 CFR 1.280F-2T).
  ExpectSchedule(CalculateDepreciation(WithTables(TaxBookInput(kLuxuryAutomobile, Book(3, 3, 20000), Day(1985, 6, 1)))),
                 {3200, 4800, 4800, 4800, 2400}, "1985 car");
  ExpectSchedule(CalculateDepreciation(WithTables(TaxBookInput(kLuxuryAutomobile, Book(3, 3, 20000), Day(1984, 9, 1)))),
                 {4000, 6000, 6000, 4000}, "1984 car");
  // A 1986 car below the first-year limit is written off in its first year.
  ExpectSchedule(CalculateDepreciation(WithTables(TaxBookInput(kLuxuryAutomobile, Book(3, 3, 3000), Day(1986, 3, 1)))),
                 {3000}, "1986 car of 3,000");
  // The optional recovery period ends the schedule with the rest in its last year.
  auto book = Book(3, 3, 20000);
  book.optionalRecoveryPeriod = 3;
  ExpectSchedule(CalculateDepreciation(WithTables(TaxBookInput(kLuxuryAutomobile, book, Day(1985, 6, 1)))),
                 {3200, 4800, 12000}, "rest in year 3");
  // Section 179 counts against the first-year limit.
  book = Book(3, 3, 20000);
  book.section179 = 1000;
  EXPECT_DOUBLE_EQ(
      CalculateDepreciation(WithTables(TaxBookInput(kLuxuryAutomobile, book, Day(1985, 6, 1)))).schedule[0], 2200);
}

TEST(AutomobileLimits, MacrsCarsTakeTheLimitsOfEachYear) {
  // 1987: $2,560, $4,100, $2,450, then $1,475 a year (Tax Facts Q 726); a car of
  // 14,000 is used up in its sixth year.
  ExpectSchedule(CalculateDepreciation(WithTables(TaxBookInput(kLuxuryAutomobile, Book(5, 5, 14000), Day(1987, 4, 1)))),
                 {2560, 4100, 2450, 1475, 1475, 1475, 465}, "1987 car");
  // From 1989 the second set of the file: $2,660, $4,200, $2,550, $1,475 (the limits
  // of 1989 and 1990); a 2024 car reads the same set.
  ExpectSchedule(CalculateDepreciation(WithTables(TaxBookInput(kLuxuryAutomobile, Book(1, 5, 12000), Day(2024, 4, 1)))),
                 {2660, 4200, 2550, 1475, 1115}, "2024 car");
  // The mid-quarter convention scales the first year: fourth quarter, 12.5%.
  auto in = WithTables(TaxBookInput(kLuxuryAutomobile, Book(5, 5, 14000), Day(1987, 11, 1)));
  in.midQuarter = {'Y', 'N', 'N'};
  EXPECT_DOUBLE_EQ(CalculateDepreciation(in).schedule[0], 320);
}

// ---- Disposition, short years, dates ------------------------------------------------------

TEST(Disposition, InTheAcquisitionYearUnderActualMonthsGetsTheMonthsInService) {
  // Financial book, straight line 12,000 over 10 years (1,200 a year), acquired in
  // March, disposed of in August: five months (March to July), 500 -- not the seven
  // months from the start of the year, nor half a year.
  auto in = TaxBookInput(kPersonal, Book(1, 10, 12000), Day(1995, 3, 1), '1');
  in.book = kFinancialBook;
  in.dispositionDate = Day(1995, 8, 15);
  const auto r = CalculateDepreciation(in);
  EXPECT_EQ(r.years, 1);
  EXPECT_DOUBLE_EQ(r.schedule[0], 500);
  EXPECT_EQ(r.disposition.fiscalMonth, 8);
  EXPECT_EQ(r.disposition.text, "08/15/95");
  // The same on the tax book of a pre-1986 asset (no MACRS half-year).
  auto old = TaxBookInput(kCommercialRealEstate, Book(1, 10, 12000), Day(1980, 3, 1), '1');
  old.dispositionDate = Day(1980, 8, 15);
  EXPECT_DOUBLE_EQ(CalculateDepreciation(old).schedule[0], 500);
}

TEST(TaxRules, AnAssetOf1980KeepsThePre1986RulesOnItsTaxBook) {
  // 12,000 over 10 years, acquired 03/01/80, actual months: 10 of 12 months of 1,200
  // in the first year. The half-year of MACRS (600.00) is only for assets acquired
  // after July 31, 1986.
  const auto r = CalculateDepreciation(TaxBookInput(kPersonal, Book(1, 10, 12000), Day(1980, 3, 1), '1'));
  EXPECT_DOUBLE_EQ(r.schedule[0], 1000.00);
  EXPECT_DOUBLE_EQ(r.schedule[1], 1200.00);
  // The day before and the day of the cut-off, whole-year convention: a whole year,
  // then MACRS's half year.
  EXPECT_DOUBLE_EQ(CalculateDepreciation(TaxBookInput(kPersonal, Book(1, 10, 12000), Day(1986, 7, 31), '3')).schedule[0],
                   1200.00);
  EXPECT_DOUBLE_EQ(CalculateDepreciation(TaxBookInput(kPersonal, Book(1, 10, 12000), Day(1986, 8, 1), '3')).schedule[0],
                   600.00);
}

TEST(TaxRules, TheCutOffDatesAreTheDaysTheyName) {
  const std::vector<std::pair<int16_t, CivilDate>> dates = {
      {kDayJan1_1981, {1981, 1, 1}},  {kDayJan1_1983, {1983, 1, 1}},  {kDayMar16_1984, {1984, 3, 16}},
      {kDayJun19_1984, {1984, 6, 19}}, {kDayJun23_1984, {1984, 6, 23}}, {kDayMay9_1985, {1985, 5, 9}},
      {kDayAug1_1986, {1986, 8, 1}},  {kDayDec31_1986, {1986, 12, 31}}, {kDayJan1_1987, {1987, 1, 1}},
      {kDayJan1_1989, {1989, 1, 1}},  {kDayJul1_1989, {1989, 7, 1}},  {kDayJan1_1990, {1990, 1, 1}},
      {kLastDayNumber, {2039, 9, 18}},
  };
  for (const auto& [day, civil] : dates) EXPECT_EQ(day, DayNumberFromCivil(civil)) << civil.year << "-" << civil.month;
}

TEST(Disposition, ALaterYearEndsTheScheduleWithItsShare) {
  // The same asset disposed of in May 1997: 10 months in 1995, 1,200 in 1996, 4/12 in 1997.
  auto in = TaxBookInput(kPersonal, Book(1, 10, 12000), Day(1995, 3, 1), '1');
  in.book = kFinancialBook;
  in.dispositionDate = Day(1997, 5, 20);
  const auto r = CalculateDepreciation(in);
  ASSERT_EQ(r.years, 3);
  EXPECT_DOUBLE_EQ(r.schedule[0], 1000);
  EXPECT_DOUBLE_EQ(r.schedule[1], 1200);
  EXPECT_DOUBLE_EQ(r.schedule[2], 400);
}

TEST(Disposition, MacrsPersonalPropertyGetsHalfAYear) {
  auto in = TaxBookInput(kPersonal, Book(5, 5, 10000), Day(1990, 3, 15));
  in.dispositionDate = Day(1992, 2, 1);
  const auto r = CalculateDepreciation(in);
  ASSERT_EQ(r.years, 3);
  EXPECT_DOUBLE_EQ(r.schedule[0], 2000);
  EXPECT_DOUBLE_EQ(r.schedule[1], 3200);
  EXPECT_DOUBLE_EQ(r.schedule[2], 960);  // half of 1,920
}

TEST(Disposition, MidQuarterGetsTheQuartersBeforeTheQuarterOfDispositionAndHalfOfIt) {
  // A fourth-quarter 5-year asset of 10,000 (Table A-5: 500, 3,800, 2,280 ...)
  // disposed of in May of its third year: one quarter and a half of 2,280.
  auto in = TaxBookInput(kPersonal, Book(5, 5, 10000), Day(1992, 11, 20));
  in.midQuarter = {'Y', 'N', 'N'};
  in.dispositionDate = Day(1994, 5, 10);
  const auto r = CalculateDepreciation(in);
  ASSERT_EQ(r.years, 3);
  EXPECT_DOUBLE_EQ(r.schedule[0], 500.00);
  EXPECT_DOUBLE_EQ(r.schedule[1], 3800.00);
  EXPECT_DOUBLE_EQ(r.schedule[2], 855.00);
}

TEST(Disposition, MacrsRealPropertyGetsTheMonthsBeforeTheMonthOfDispositionAndHalfOfIt) {
  // 27.5-year residential property of 10,000 (363.64 a year) disposed of in June of
  // its sixth year: five months and a half.
  auto in = TaxBookInput(kResidentialRealEstate, Book(1, 27.5, 10000), Day(1994, 1, 15));
  in.dispositionDate = Day(1999, 6, 10);
  const auto r = CalculateDepreciation(in);
  ASSERT_EQ(r.years, 6);
  EXPECT_DOUBLE_EQ(r.schedule[4], 363.64);
  EXPECT_DOUBLE_EQ(r.schedule[5], 166.67);
}

TEST(Disposition, TheConventionOfTheOptionsGivesTheShareOfTheOtherBooks) {
  // Financial book, 12,000 over 10 years (1,200 a year), acquired in March 1995 and
  // disposed of in May 1997.
  struct Case {
    char convention;
    double lastYear;
  };
  const Case cases[] = {{'1', 400.00}, {'2', 600.00}, {'3', 1200.00}};
  for (const Case& c : cases) {
    auto in = TaxBookInput(kPersonal, Book(1, 10, 12000), Day(1995, 3, 1), c.convention);
    in.book = kFinancialBook;
    in.dispositionDate = Day(1997, 5, 20);
    const auto r = CalculateDepreciation(in);
    ASSERT_EQ(r.years, 3) << c.convention;
    EXPECT_DOUBLE_EQ(r.schedule[2], c.lastYear) << c.convention;
  }
}

TEST(ShortFirstYear, ABusinessStartedInAprilHasNineMonthsInItsFirstYear) {
  // Calendar year end, first business month 4 of the first accounting year 1995:
  // nine months. Financial books keep whole years; the tax book's first year is 9/12.
  auto in = TaxBookInput(kPersonal, Book(5, 5, 10000), Day(1995, 6, 1));
  in.firstBusinessMonth = 4;
  in.firstAccountingYear = 1995;
  const auto r = CalculateDepreciation(in);
  EXPECT_TRUE(r.shortFirstYear);
  EXPECT_DOUBLE_EQ(r.schedule[0], 1500);                // 2,000 x 9/12
  EXPECT_DOUBLE_EQ(r.schedule[1], RoundMoney(8500 * 0.4));  // then on the balance
  in.firstAccountingYear = 1994;
  EXPECT_FALSE(CalculateDepreciation(in).shortFirstYear);
}

TEST(ShortFirstYear, StraightLineTakesTheMissingMonthsInItsLastYear) {
  // MACRS straight line, 10,000 over 5 years, nine-month first year: 750 (half of
  // 2,000 x 9/12), four years of 2,000, and the last year 1,250 rather than 1,000, so
  // the whole basis is depreciated.
  auto in = TaxBookInput(kPersonal, Book(1, 5, 10000), Day(1995, 6, 1));
  in.firstBusinessMonth = 4;
  in.firstAccountingYear = 1995;
  const auto r = CalculateDepreciation(in);
  const std::vector<double> expected{750, 2000, 2000, 2000, 2000, 1250};
  ASSERT_EQ(r.years, 6);
  for (size_t k = 0; k < expected.size(); ++k) EXPECT_DOUBLE_EQ(r.schedule[k], expected[k]) << k;
  EXPECT_DOUBLE_EQ(r.total, 10000);
}

TEST(ShortFirstYear, DecliningBalanceTakesTheMissingMonthsInItsLastYear) {
  // A six-month first year (business from July), 5-year 200% DB MACRS on 10,000: a
  // quarter of a year's 4,000 first, then 40% of the balance, and the switch to
  // straight line spreads the rest over the year and three quarters left:
  // 1,944 / 1.75 = 1,110.86 and 833.14.
  auto in = TaxBookInput(kPersonal, Book(5, 5, 10000), Day(1995, 8, 1));
  in.firstBusinessMonth = 7;
  in.firstAccountingYear = 1995;
  const auto r = WithProposedSwitch(in);
  const std::vector<double> expected{1000, 3600, 2160, 1296, 1110.86, 833.14};
  ASSERT_EQ(r.years, 6);
  for (size_t k = 0; k < expected.size(); ++k) EXPECT_DOUBLE_EQ(r.schedule[k], expected[k]) << k;
  EXPECT_DOUBLE_EQ(r.total, 10000);
  EXPECT_EQ(r.switchFiscalYear, 1999);
}

TEST(ShortFirstYear, QuartersAreRedrawnInsideTheShortYear) {
  // Eight months from May: quarters of two months start in May, July, September, November.
  auto in = TaxBookInput(kPersonal, Book(5, 5, 10000), Day(1995, 9, 10));
  in.firstBusinessMonth = 5;
  in.firstAccountingYear = 1995;
  in.midQuarter = {'Y', 'N', 'N'};
  const auto r = CalculateDepreciation(in);
  EXPECT_EQ(r.quarterStarts[1].month, 7);
  EXPECT_EQ(r.quarterStarts[2].month, 9);
  EXPECT_EQ(r.quarterStarts[3].month, 11);
  // Third quarter: 10,000 / 5 x 2 x 0.375 x 8/12.
  EXPECT_DOUBLE_EQ(r.schedule[0], 1000);
  // Five months from August: 37.5 days a quarter, kept as whole days.
  in.firstBusinessMonth = 8;
  in.acquisitionDate = Day(1995, 9, 10);
  const auto five = CalculateDepreciation(in);
  EXPECT_EQ(five.quarterStarts[1].month, 9);
  EXPECT_EQ(five.quarterStarts[1].day, 8);
  EXPECT_EQ(five.quarterStarts[2].month, 10);
  EXPECT_EQ(five.quarterStarts[2].day, 16);
}

TEST(Dates, FiscalMonthAndYearFollowTheYearEnd) {
  auto in = TaxBookInput(kPersonal, Book(5, 5, 10000), Day(1995, 7, 4));
  in.fiscalYearEndMonth = 6;
  in.entry = DepreciationEntry::DateSetUpOnly;
  const auto r = CalculateDepreciation(in);
  EXPECT_EQ(r.outcome, DepreciationOutcome::DateSetUpOnly);
  EXPECT_EQ(r.acquisition.fiscalMonth, 1);
  EXPECT_EQ(r.acquisition.fiscalYear, 1996);
  EXPECT_EQ(r.acquisition.text, "07/04/95");
  EXPECT_EQ(r.disposition.text, "        ");
  // A date in the year-end month belongs to the fiscal year that ends with it.
  in.acquisitionDate = Day(1995, 6, 30);
  const auto june = CalculateDepreciation(in);
  EXPECT_EQ(june.acquisition.fiscalMonth, 12);
  EXPECT_EQ(june.acquisition.fiscalYear, 1995);
}

TEST(OptionalBook, ComputedAsTheTaxBookWhenTheOptionsSaySo) {
  // The optional book holds 150% DB over 7 years; as the tax book it gets MACRS rules.
  auto in = TaxBookInput(kPersonal, Book(5, 5, 10000), Day(1990, 3, 15));
  in.books[kOptionalTaxBook] = Book(7, 7, 10000);
  in.book = kOptionalTaxBook;
  in.optionalBookForAmt = true;
  const auto asTax = CalculateDepreciation(in);
  EXPECT_EQ(asTax.book, kOptionalTaxBook);
  EXPECT_DOUBLE_EQ(asTax.schedule[0], RoundMoney(10000.0 / 7 * 1.5 * 0.5));
  in.optionalBookForAmt = false;  // on its own: actual months (10 of 12), no half-year rule
  EXPECT_DOUBLE_EQ(CalculateDepreciation(in).schedule[0], RoundMoney(10000.0 / 7 * 1.5 * 10 / 12));
}

TEST(OptionalBook, ItsOwnMidQuarterFlagGivesAWholeFirstYear) {
  // Computed on its own, the optional book has no mid-quarter fraction (q = 1), but its
  // flag still sets the first-year share to 1 and the last to 1 - q = 0: five years of
  // 2,000 rather than 9/12 of 2,000 (acquired in April, actual months).
  auto in = TaxBookInput(kPersonal, Book(1, 5, 10000), Day(1995, 4, 10));
  in.book = kOptionalTaxBook;
  in.midQuarter = {'N', 'N', 'Y'};
  const auto r = CalculateDepreciation(in);
  ASSERT_EQ(r.years, 5);
  for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(r.schedule[static_cast<size_t>(k)], 2000) << k;
  in.midQuarter = {'N', 'N', 'N'};
  EXPECT_DOUBLE_EQ(CalculateDepreciation(in).schedule[0], 1500);
}

TEST(SwitchSearch, ProposesTheFirstYearInWhichStraightLineGivesMore) {
  // 5-year 200% DB from 1990: straight line first gives more in the fifth year (1994).
  const auto in = TaxBookInput(kPersonal, Book(5, 5, 10000), Day(1990, 3, 15));
  EXPECT_EQ(ProposeSwitchYear(in), 1994);
  // Straight line itself never switches.
  EXPECT_EQ(ProposeSwitchYear(TaxBookInput(kPersonal, Book(1, 5, 10000), Day(1990, 3, 15))), 0);
  // 50-year 200% DB switches in its 27th year: 2016 for an asset of 1990; for one of
  // 2030 that is 2056, which the book's two digits cannot hold (it would read as 1956).
  EXPECT_EQ(ProposeSwitchYear(TaxBookInput(kPersonal, Book(5, 50, 10000), Day(1990, 3, 15))), 2016);
  EXPECT_EQ(ProposeSwitchYear(TaxBookInput(kPersonal, Book(5, 50, 10000), Day(2030, 3, 15))), 0);
}

TEST(SwitchYear, TwoThousandIsStoredSoItCannotReadAsNone) {
  EXPECT_EQ(StoredFromSwitchYear(2000), 100);
  EXPECT_EQ(SwitchYearFromStored(100), 2000);
  EXPECT_EQ(SwitchYearFromStored(99), 1999);
  EXPECT_EQ(SwitchYearFromStored(5), 2005);
  EXPECT_EQ(SwitchYearFromStored(0), 0);
}

}  // namespace
}  // namespace suite
