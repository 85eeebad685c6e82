// The starting tax file: its withholding schedules against the publications' rows,
// and whole pay calculations of federal withholding, social security and Medicare
// against the worked examples of Pub. 15 (2026) and the percentage method.
#include "payroll/data/tax_file_generator.h"

#include <gtest/gtest.h>

#include "payroll/lib/packed_amount.h"
#include "payroll/lib/tax_engine.h"
#include "payroll/lib/tax_records.h"

namespace suite {
namespace {

constexpr std::array<double, 7> kRates = {10, 12, 22, 24, 32, 35, 37};

// Pub. 15-T (2021) p.6 and p.60, rows read in the publication.
TEST(WithholdingSchedule, Rule2021ReproducesThePublishedMarriedFilingJointlyRows) {
  const std::array<double, 6> mfj2021 = {19900, 81050, 172750, 329850, 418850, 628300};
  const std::vector<ScheduleRow> standard = {{0, 0, 0},          {12200, 0, 10},      {32100, 1990, 12},
                                             {93250, 9328, 22},  {184950, 29502, 24}, {342050, 67206, 32},
                                             {431050, 95686, 35}, {640500, 168993.50, 37}};
  EXPECT_EQ(StandardSchedule(25100, 12900, mfj2021, kRates), standard);
  const std::vector<ScheduleRow> checkbox = {{0, 0, 0},           {12550, 0, 10},      {22500, 995, 12},
                                             {53075, 4664, 22},   {98925, 14751, 24},  {177475, 33603, 32},
                                             {221975, 47843, 35}, {326700, 84496.75, 37}};
  EXPECT_EQ(CheckboxSchedule(25100, mfj2021, kRates), checkbox);
}

TEST(WithholdingSchedule, Rule2021ReproducesThePublishedSingleRows) {
  const std::array<double, 6> single2021 = {9950, 40525, 86375, 164925, 209425, 523600};
  const auto standard = StandardSchedule(12550, 8600, single2021, kRates);
  const std::vector<ScheduleRow> read = {{0, 0, 0},          {3950, 0, 10},       {13900, 995, 12},
                                         {44475, 4664, 22},  {90325, 14751, 24},  {168875, 33603, 32}};
  EXPECT_EQ(std::vector<ScheduleRow>(standard.begin(), standard.begin() + 6), read);
  const auto checkbox = CheckboxSchedule(12550, single2021, kRates);
  // The half-dollar thresholds 26,537.50 and 49,462.50 round up.
  const std::vector<ScheduleRow> readCheckbox = {{0, 0, 0}, {6275, 0, 10}, {11250, 497.50, 12}, {26538, 2332, 22}};
  EXPECT_EQ(std::vector<ScheduleRow>(checkbox.begin(), checkbox.begin() + 4), readCheckbox);
}

class StartingFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string fault;
    auto built = BuildTaxFile(StartingTaxFileSource(), fault);
    ASSERT_TRUE(built) << fault;
    file_ = *built;
    reader_ = StartingTaxFileReader(file_);
    auto tables = LoadTaxTables(reader_, fault);
    ASSERT_TRUE(tables) << fault;
    tables_ = *tables;
  }

  struct Pay {
    double federal = 0, fica = 0;
  };
  Pay Calculate(double wages, int periods, char status, double extraPerYear = 0, double ficaToDate = 0) {
    EmployeeTaxData employee;
    employee.federalStatus = status;
    employee.federalExtraPerYear = extraPerYear;
    TaxCalculation calc;
    calc.periodsPerYear = periods;
    calc.amounts(kThisPeriod, pay_column::kRegular) = wages;
    calc.amounts(kThisPeriod, pay_column::kGross) = wages;
    calc.ficaYearToDateWages = ficaToDate;
    const auto problems = ComputeTaxesAndDeductions(tables_, reader_, employee, calc);
    EXPECT_TRUE(problems.empty()) << problems.front().message;
    return {calc.amounts(kThisPeriod, pay_column::kFederal), calc.amounts(kThisPeriod, pay_column::kFica)};
  }

  StartingTaxFile file_;
  TaxRecordReader reader_;
  TaxTables tables_;
};

TEST_F(StartingFile, Is2026WithThePublishedFicaFigures) {
  EXPECT_EQ(file_.year, 2026);
  ASSERT_EQ(file_.records.size(), 321u);
  EXPECT_EQ(file_.records[0].substr(16, 24), "FEDERAL TAX YEAR 2026   ");
  EXPECT_DOUBLE_EQ(tables_.federal.socialSecurityRate, 620.00);
  EXPECT_DOUBLE_EQ(tables_.federal.socialSecurityWageBase, 184500.00);
  EXPECT_DOUBLE_EQ(MedicareRateOf(tables_.federal), 0.0145);
  EXPECT_EQ(tables_.federal.medicareWageBase, 0.0);
  for (int code : {5, 32, 41, 160}) EXPECT_FALSE(TaxCodeDefined(file_.records[static_cast<size_t>(code - 1)], code));
}

// Pub. 15-T (2026) STANDARD schedules, columns A, C and D, each row's threshold
// stored plus line 1g (8,600; 12,900 married filing jointly), top row first.
struct StoredSchedule {
  const char* status;
  int table;  // 152-154: tax records 313-315
  double line1g;
  std::array<double, 7> atLeast;    // column A, from the 10 % row
  std::array<double, 7> tentative;  // column C
};

const StoredSchedule kSchedules2026[] = {
    {"single", 152, 8600,
     {7500, 19900, 57900, 113200, 209275, 263725, 648100},
     {0, 1240, 5800, 17966, 41024, 58448, 192979.25}},
    {"married filing jointly", 153, 12900,
     {19300, 44100, 120100, 230700, 422850, 531750, 788000},
     {0, 2480, 11600, 35932, 82048, 116896, 206583.50}},
    {"head of household", 154, 8600,
     {15550, 33250, 83000, 121250, 217300, 271750, 656150},
     {0, 1770, 7740, 16155, 39207, 56631, 191171}},
};

TEST_F(StartingFile, SchedulesAreThe2026TablesShiftedByLine1g) {
  for (const auto& s : kSchedules2026) {
    const std::string& table = file_.records[static_cast<size_t>(kBracketTableBase + s.table - 1)];
    for (int row = 0; row < 7; ++row) {
      const int at = 1 + 12 * (6 - row);  // the top bracket comes first
      const size_t r = static_cast<size_t>(row);
      EXPECT_DOUBLE_EQ(AmountAt(table, at), s.atLeast[r] + s.line1g) << s.status << " row " << row;
      EXPECT_DOUBLE_EQ(AmountAt(table, at + 4), kRates[r] * 100) << s.status << " row " << row;
      EXPECT_DOUBLE_EQ(AmountAt(table, at + 8), s.tentative[r]) << s.status << " row " << row;
    }
    // The table ends with a zero threshold: below the first bracket nothing is withheld.
    EXPECT_DOUBLE_EQ(AmountAt(table, 1 + 12 * 7), 0.0) << s.status;
    EXPECT_DOUBLE_EQ(AmountAt(table, 1 + 12 * 7 + 4), 0.0) << s.status;
  }
}

TEST_F(StartingFile, FederalTablesLieWhereTheTaxCodeTransferCopiesThem) {
  // The transfer copies records 311-321 whole: the federal program must name tables there.
  std::string fault;
  const auto federal = TaxProgramFromRecord(file_.records[kFederalRecord - 1], kFederalProgram, fault);
  ASSERT_TRUE(federal) << fault;
  EXPECT_EQ(federal->status, "SMH");
  ASSERT_EQ(federal->amounts.size(), 4u);
  for (size_t i = 1; i < federal->amounts.size(); ++i) {
    const int record = kBracketTableBase + static_cast<int>(federal->amounts[i]);
    EXPECT_GE(record, kFirstFederalTableRecord);
    EXPECT_LE(record, kTaxFileRecords);
    EXPECT_NE(record, kOperationTableRecord);
  }
  // Unused tax codes are the transfer's empty record.
  EXPECT_EQ(file_.records[41 - 1], EmptyTaxCodeRecord());
  EXPECT_EQ(file_.records[41 - 1].substr(32, 7), "NNNNNNN");
  EXPECT_EQ(file_.records[41 - 1].substr(187, 4), "NNNN");
}

TEST(StartingFileSource, AFederalTableOutsideTheTransferredRecordsIsRefused) {
  std::string source(StartingTaxFileSource());
  const std::string tables = "tables 152 153 154";
  const size_t at = source.find(tables);
  ASSERT_NE(at, std::string::npos);
  source.replace(at, tables.size(), "tables 1 2 3");
  std::string fault;
  EXPECT_FALSE(BuildTaxFile(source, fault));
  EXPECT_EQ(fault, "federal bracket table 1 is not one of 150 and 152-160 (records 311-321)");
}

struct PayCase {
  const char* name;
  double wages;
  int periods;
  char status;
  double extraPerYear;
  double federal;
  double fica;
};

void PrintTo(const PayCase& c, std::ostream* os) { *os << c.name; }

class WorkedExample : public StartingFile, public ::testing::WithParamInterface<PayCase> {};

TEST_P(WorkedExample, WithholdsFederalAndFica) {
  const PayCase& c = GetParam();
  const Pay pay = Calculate(c.wages, c.periods, c.status, c.extraPerYear);
  EXPECT_DOUBLE_EQ(pay.federal, c.federal);
  EXPECT_DOUBLE_EQ(pay.fica, c.fica);
}

// FICA: 6.2 % + 1.45 % of the wages. Federal: the percentage method of Pub. 15-T (2026).
const PayCase kPayCases[] = {
    // 52,000 - 8,600 = 43,400: 1,240.00 + 12 % x 23,500 = 4,060.00 a year
    {"WeeklySingle1000", 1000, 52, 'S', 0, 78.08, 76.50},
    // 78,000 - 12,900 = 65,100: 5,000.00 a year less the 2,200 Step 3 credit
    {"WeeklyMarried1500WithStep3Credit", 1500, 52, 'M', -2200, 53.85, 114.75},
    // Pub. 15 (2026) example 2: 24,000 - 8,600 = 15,400: 790.00 a year
    {"MonthlySingle2000", 2000, 12, 'S', 0, 65.83, 153.00},
    // Pub. 15 (2026) example 4: 60,000 - 8,600 = 51,400: 5,020.00 a year
    {"MonthlySingle5000", 5000, 12, 'S', 0, 418.33, 382.50},
    // Federal exempt ("&" also FICA exempt); "@" is FICA exempt only and withholds as single.
    {"MonthlyExemptFromBoth", 5000, 12, '&', 0, 0.00, 0.00},
    {"MonthlyFicaExemptOnly", 5000, 12, '@', 0, 418.33, 0.00},
    // A low weekly pay under the line 1g adjustment: nothing withheld.
    {"WeeklySingle150", 150, 52, 'S', 0, 0.00, 11.48},
};

INSTANTIATE_TEST_SUITE_P(Pub15T2026, WorkedExample, ::testing::ValuesIn(kPayCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(StartingFile, SocialSecurityStopsAtTheYearsWageBase) {
  // 184,000 paid so far: 500 of this week's 1,000 is under the 184,500 base.
  EXPECT_DOUBLE_EQ(Calculate(1000, 52, 'S', 0, 184000).fica, 31.00 + 14.50);
  // Past the base only Medicare remains, with no limit of its own.
  EXPECT_DOUBLE_EQ(Calculate(1000, 52, 'S', 0, 190000).fica, 14.50);
}

TEST_F(StartingFile, AdditionalMedicareOnTheWagesAboveTwoHundredThousandInTheYear) {
  // Pub. 15 (2026): 0.9 % more on the wages above $200,000, whatever the status.
  // 199,500 paid so far: 500 of this week's 1,000 lies above; 14.50 + 4.50.
  EXPECT_DOUBLE_EQ(Calculate(1000, 52, 'S', 0, 199500).fica, 19.00);
  EXPECT_DOUBLE_EQ(Calculate(1000, 52, 'M', 0, 400000).fica, 23.50);  // 1,000 x 2.35 %
  EXPECT_DOUBLE_EQ(Calculate(1000, 52, 'S', 0, 198000).fica, 14.50);
}

TEST(StartingFileSource, ABadLineIsRefusedWithItsNumber) {
  std::string fault;
  EXPECT_FALSE(BuildTaxFile("year 2026\nsocial-security-rate six\n", fault));
  EXPECT_EQ(fault, "line 2: social-security-rate needs one amount");
  EXPECT_FALSE(BuildTaxFile("year 2026\nwage-tax 1\n", fault));
  EXPECT_EQ(fault, "line 2: unknown entry \"wage-tax\"");
  // A formula longer than its region of record 4 would spill into the next field.
  std::string source(StartingTaxFileSource());
  const size_t at = source.find("formula F");
  ASSERT_NE(at, std::string::npos);
  source.replace(at, 9, "formula FFFFFFF");
  EXPECT_FALSE(BuildTaxFile(source, fault));
  EXPECT_EQ(fault, "the FICA formula is longer than 6 characters");
}

}  // namespace
}  // namespace suite
