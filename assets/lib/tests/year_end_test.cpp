// The year-end rules worked by hand: the fiscal year and the update period, each
// book's expense and new accumulated depreciation (MACRS straight line, half-year:
// 10%, 20%, 20%, 20%, 20%, 10% of the basis), the distribution over the class's
// accounts, the options after the year, the disposition, credit and recapture
// figures, the lead schedule's balances and the report's print formats.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/lib/fa_company_files.h"
#include "assets/lib/fa_report_format.h"
#include "assets/lib/fa_year_figures.h"
#include "assets/lib/tests/shipped_tables.h"
#include "assets/lib/year_end_update.h"
#include "runtime/core/dates.h"

namespace suite {
namespace {

// Checks the year-end figures against hand calculations. FiscalYearBounds gives the year,
// YearEndPeriod cuts from it the part not yet transferred, and both go with the options, classes
// and tax tables into the inputs of PlanYearEndAsset, which returns each book's figures and, in
// after, the record to write. DispositionOf and LeadScheduleLines work from the same context, so
// one fixture serves their tests too. The options and the file header are moved on by separate
// calls, OptionsAfterYearEnd and HeaderTotalsAfterYearEnd.
int16_t Day(int y, int m, int d) { return *DayNumberFromCivil({y, m, d}); }

// ---- fiscal year and period ----------------------------------------------------------------

TEST(YearEndFiscalYear, BoundsByTheLastMonthOfTheYear) {
  // A fiscal year is named after the calendar year it ends in, so fiscal 1999 with June as its
  // last month starts on 07/01/1998.
  struct Case {
    int year, fye;
    CivilDate start, end;
  } cases[] = {
      {1999, 12, {1999, 1, 1}, {1999, 12, 31}},
      {1999, 6, {1998, 7, 1}, {1999, 6, 30}},
      {2000, 2, {1999, 3, 1}, {2000, 2, 29}},  // a leap February ends the year
      {2039, 6, {2038, 7, 1}, {2039, 6, 30}},
  };
  for (const Case& c : cases) {
    const auto y = FiscalYearBounds(c.year, c.fye);
    ASSERT_TRUE(y) << c.year << "/" << c.fye;
    EXPECT_EQ(y->start, *DayNumberFromCivil(c.start)) << c.year << "/" << c.fye;
    EXPECT_EQ(y->end, *DayNumberFromCivil(c.end)) << c.year << "/" << c.fye;
  }
  // 12/31/2039 is past the last day a day number holds (09/18/2039).
  EXPECT_FALSE(FiscalYearBounds(2039, 12));
}

TEST(YearEndFiscalYear, ThePeriodRunsFromTheDayAfterTheLastTransfer) {
  const DepreciationYear y = *FiscalYearBounds(1999, 12);
  const UpdatePeriod none = YearEndPeriod(y, std::nullopt);
  EXPECT_EQ(none.start, Day(1999, 1, 1));
  EXPECT_EQ(none.end, Day(1999, 12, 31));
  EXPECT_FALSE(none.alreadyTransferred);
  EXPECT_EQ(YearEndPeriod(y, Day(1999, 6, 30)).start, Day(1999, 7, 1));
  // A transfer date of a year closed before belongs to it: the period starts with this year.
  EXPECT_EQ(YearEndPeriod(y, Day(1997, 12, 31)).start, Day(1999, 1, 1));
  // The day after this transfer lies outside the year, so no period is left to update and the flag
  // says so.
  EXPECT_TRUE(YearEndPeriod(y, Day(1999, 12, 31)).alreadyTransferred);
}

TEST(YearEndFiscalYear, TheLastTransferDateOfTheOptions) {
  FixedAssetOptions o;
  o.glTransferEndingDate = "      ";
  EXPECT_FALSE(LastTransferDate(o));
  // Day 0 is 01/01/1950: the fifty years through 1999 have 50 x 365 + 12 = 18262 days, which makes
  // 12/31/1999 day 18261. A blank field, as above, means that no transfer has been made.
  o.glTransferEndingDate = " 18261";
  EXPECT_EQ(LastTransferDate(o), Day(1999, 12, 31));
}

// ---- the expense of a period -----------------------------------------------------------------

TEST(YearEndExpense, TheRestOfTheYearAtTheYearEndAndTheShareOfAnInterimPeriod) {
  const DepreciationYear y = *FiscalYearBounds(1999, 12);
  const auto period = [&](CivilDate from, CivilDate to) {
    UpdatePeriod p;
    p.year = y;
    p.start = *DayNumberFromCivil(from);
    p.end = *DayNumberFromCivil(to);
    return p;
  };
  const UpdatePeriod wholeYear = period({1999, 1, 1}, {1999, 12, 31});
  const UpdatePeriod firstHalf = period({1999, 1, 1}, {1999, 6, 30});
  const UpdatePeriod mayJune = period({1999, 5, 1}, {1999, 6, 30});
  // A period that reaches the year end takes the annual amount less what was taken: 1200 - 600 =
  // 600. An interim period takes its share by days, both ends counted: 1200 x 181 / 365 = 595.07,
  // and for May and June 900 x 61 / 275 = 199.64, where 275 runs from the in-service date to the
  // year end. A disposal inside the period brings the whole rest at once, 1200 - 300 = 900.
  struct Case {
    const char* what;
    double annual, taken;
    int16_t inService;
    bool disposed;
    UpdatePeriod p;
    double expense;
  } cases[] = {
      {"a full year", 1200, 0, Day(1995, 3, 1), false, wholeYear, 1200},
      {"the rest after an interim transfer", 1200, 600, Day(1995, 3, 1), false, wholeYear, 600},
      {"181 of 365 days", 1200, 0, Day(1995, 3, 1), false, firstHalf, 595.07},
      // Placed in service on 04/01/99: 91 of its 275 days of the year.
      {"from the in-service date", 900, 0, Day(1999, 4, 1), false, firstHalf, 297.82},
      {"a period after the in-service date", 900, 0, Day(1999, 4, 1), false, mayJune, 199.64},
      {"disposed inside an interim period", 1200, 300, Day(1995, 3, 1), true, firstHalf, 900},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(PeriodExpense(c.annual, c.taken, c.inService, c.disposed, c.p), c.expense) << c.what;
}

// ---- the distribution ------------------------------------------------------------------------

TEST(YearEndDistribution, SharesInCentsThatAddUpToTheExpense) {
  // The first share with a percentage absorbs whatever rounding or the percentages leave over.
  // Three times 33% of 10.00 is 9.90, so the first share becomes 3.40; with 0, 30 and 30 the 4.00
  // left over goes to the second, which becomes 7.00.
  struct Case {
    double expense;
    std::array<int, 3> percent;
    std::array<double, 3> shares;
  } cases[] = {
      {100.01, {50, 50, 0}, {50.00, 50.01, 0}},  // 50.005 twice rounds up: the cent comes off the first
      {100.00, {33, 33, 34}, {33, 33, 34}},     {10.00, {33, 33, 33}, {3.40, 3.30, 3.30}},
      {10.00, {0, 30, 30}, {0, 7, 3}},       // the first share is empty: the second takes it
      {-50.00, {60, 40, 0}, {-30, -20, 0}},  // a reversal
  };
  for (const Case& c : cases) {
    AssetClass k;
    k.percent = c.percent;
    k.expenseAccount = {" 61500", " 61600", " 61700"};
    const auto s = DistributeExpense(c.expense, k, false, 0);
    for (size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(s[i].amount, c.shares[i]) << c.expense << " share " << i;
  }
}

TEST(YearEndDistribution, TheDepartmentTakesDigitsFiveAndSix) {
  EXPECT_EQ(DepartmentAccount(" 61500", 7), " 61507");
  EXPECT_EQ(DepartmentAccount("615000", 12), "615012");
  // An account of zero stays zero; adding the department would turn an empty share into account 7.
  EXPECT_EQ(DepartmentAccount("     0", 7), "     0");
  AssetClass k;
  k.percent = {100, 0, 0};
  k.expenseAccount = {" 61500", "     0", "     0"};
  EXPECT_EQ(DistributeExpense(10, k, true, 3)[0].account, " 61503");
}

// ---- one asset's plan -------------------------------------------------------------------------

class YearEndPlan : public ::testing::Test {
 protected:
  void SetUp() override {
    options_ = DefaultFixedAssetOptions(1990);
    options_.lastDepreciationYear = "98";
    classes_ = DefaultAssetClasses();
    // The context keeps the addresses of the fixture's members, so a test that changes options_ or
    // classes_ changes what inputs_ sees. The period is derived from the context's year and must
    // be set after it.
    inputs_.context = {&options_, &classes_, &testing_fa::ShippedTaxTables(), *FiscalYearBounds(1999, 12)};
    inputs_.period = YearEndPeriod(inputs_.context.year, std::nullopt);
  }

  // Straight line over 5 years in both books: 10%, 20%, 20%, 20%, 20%, 10% of the cost.
  static AssetRecord StraightLine(const char* classCode, double cost, int16_t acquired, double accumulated) {
    AssetBook b;
    b.method = 1;
    // Lives are kept in tenths of a year, so that 27.5 years can be held as 275; 50 is five years.
    b.lifeTimesTen = 50;
    b.originalCost = cost;
    b.accumulated = accumulated;
    AssetRecord a = NewAssetRecord("SL0001", classCode, b);
    a.acquisitionDate = acquired;
    return a;
  }

  FixedAssetOptions options_;
  ClassTable classes_{};
  YearEndInputs inputs_;
};

TEST_F(YearEndPlan, AYearOfLifeIsAddedAndTheYearsTakingSetBack) {
  // An asset of 10,000 bought in 1997 stands at 1,000 + 2,000 = 3,000 after 1998, and 1999 adds
  // 2,000. In each case the year must end at 5,000. With 500 already taken, just 1,500 is left. A
  // stored 2,500 is replaced by the computed 3,000 and flagged as a user difference, while a
  // stored 5,000 with nothing taken counts as this year end's own balance and is not flagged.
  struct Case {
    const char* what;
    double stored, taken;
    double beginning, expense, accumulated;
    bool difference;
  } cases[] = {
      {"as asset maintenance proposed it", 3000, 0, 3000, 2000, 5000, false},
      {"after a transfer of 500 in the year", 3500, 500, 3500, 1500, 5000, false},
      {"entered by the user otherwise", 2500, 0, 3000, 2000, 5000, true},
      {"brought to this year end by a run stopped midway", 5000, 0, 3000, 2000, 5000, false},
  };
  for (const Case& c : cases) {
    AssetRecord a = StraightLine("EQUIP", 10000, Day(1997, 3, 15), c.stored);
    for (AssetBook& b : a.books) b.takenThisYear = c.taken;
    const YearEndAsset plan = PlanYearEndAsset(a, inputs_);
    for (int book : {kTaxBook, kFinancialBook}) {
      const YearEndBook& e = plan.books[static_cast<size_t>(book)];
      ASSERT_TRUE(e.updated) << c.what;
      EXPECT_DOUBLE_EQ(e.annual, 2000) << c.what;
      EXPECT_DOUBLE_EQ(e.beginning, c.beginning) << c.what;
      EXPECT_DOUBLE_EQ(e.expense, c.expense) << c.what;
      EXPECT_DOUBLE_EQ(plan.after.books[static_cast<size_t>(book)].accumulated, c.accumulated) << c.what;
      EXPECT_DOUBLE_EQ(plan.after.books[static_cast<size_t>(book)].takenThisYear, 0) << c.what;
      EXPECT_EQ(e.userDifference, c.difference) << c.what;
    }
    EXPECT_FALSE(plan.books[kOptionalTaxBook].updated) << "the options keep no optional book";
  }
  // Planning what a run wrote gives the same record: nothing to write again.
  const YearEndAsset first = PlanYearEndAsset(StraightLine("EQUIP", 10000, Day(1997, 3, 15), 3000), inputs_);
  EXPECT_TRUE(first.Changed());
  // The first plan leaves 5,000 with nothing taken, the stopped-run case of the table above, so a
  // repeated run does not add another 2,000.
  EXPECT_FALSE(PlanYearEndAsset(first.after, inputs_).Changed());
}

TEST_F(YearEndPlan, ADisposedAssetGetsTheRestOfItsYearAndItsGain) {
  AssetRecord a = StraightLine("EQUIP", 10000, Day(1997, 3, 15), 3000);
  // The date settles the year of disposal, not the share of it: the half-year rule gives 1,000
  // whatever the day, whereas 181 of 365 days would give 991.78.
  a.dispositionDate = Day(1999, 6, 30);
  a.salesPrice = 7000;
  const YearEndAsset plan = PlanYearEndAsset(a, inputs_);
  const YearEndBook& e = plan.books[kTaxBook];
  ASSERT_TRUE(e.updated);
  EXPECT_TRUE(e.disposed);
  EXPECT_DOUBLE_EQ(e.expense, 1000);  // half of the year's 2,000
  EXPECT_DOUBLE_EQ(e.accumulated, 4000);
  EXPECT_DOUBLE_EQ(e.gainLoss, 1000);  // 7,000 for a book value of 6,000
}

TEST_F(YearEndPlan, AnAssetPlacedInServiceInTheYearGetsItsFirstYear) {
  const YearEndAsset plan = PlanYearEndAsset(StraightLine("EQUIP", 5000, Day(1999, 4, 1), 0), inputs_);
  EXPECT_DOUBLE_EQ(plan.books[kTaxBook].expense, 500);
  EXPECT_DOUBLE_EQ(plan.after.books[kTaxBook].accumulated, 500);
}

TEST_F(YearEndPlan, AssetsTheYearDoesNotTouch) {
  // Each asset drops out for a different reason: its class, its age, or a date on either side of
  // 1999. Five years bought in 1990 under the half-year rule end in 1995. The last entry calls its
  // lambda on the spot, because StraightLine takes no disposition date.
  struct Case {
    const char* what;
    AssetRecord asset;
  } cases[] = {
      {"land", StraightLine("LAND", 60000, Day(1995, 3, 15), 0)},
      {"past its life", StraightLine("EQUIP", 10000, Day(1990, 3, 15), 10000)},
      {"placed in service after the year", StraightLine("EQUIP", 10000, Day(2000, 1, 10), 0)},
      {"disposed of before the year",
       [&] {
         AssetRecord a = StraightLine("EQUIP", 10000, Day(1995, 3, 15), 7000);
         a.dispositionDate = Day(1998, 6, 30);
         return a;
       }()},
  };
  for (const Case& c : cases) {
    const YearEndAsset plan = PlanYearEndAsset(c.asset, inputs_);
    EXPECT_FALSE(plan.Changed()) << c.what;
    for (const YearEndBook& e : plan.books) EXPECT_FALSE(e.updated) << c.what;
  }
  // An unknown class code is reported through a flag on the plan, so the caller must look at
  // invalidClass as well as Changed.
  EXPECT_TRUE(PlanYearEndAsset(StraightLine("NOSUCH", 10000, Day(1995, 3, 15), 0), inputs_).invalidClass);
}

TEST_F(YearEndPlan, NothingIsUpdatedWhenTheTransferReachedTheYearEnd) {
  inputs_.period = YearEndPeriod(inputs_.context.year, Day(1999, 12, 31));
  EXPECT_FALSE(PlanYearEndAsset(StraightLine("EQUIP", 10000, Day(1997, 3, 15), 3000), inputs_).Changed());
}

// ---- the options after the year ---------------------------------------------------------------

TEST(YearEndOptions, TheYearTheTransferDateAndThePeriodMoveOn) {
  struct Case {
    const char* last;
    const char* fye;
    const char* newLast;
    const char* date;  // the fiscal year end's day number behind a sign place
  } cases[] = {
      {"98", "12", "99", " 18261"},  // 12/31/1999
      {"99", "12", "00", " 18627"},  // 12/31/2000, a leap year later
      {"99", "06", "00", " 18443"},  // 06/30/2000
  };
  for (const Case& c : cases) {
    FixedAssetOptions o = DefaultFixedAssetOptions(1990);
    o.lastDepreciationYear = c.last;
    o.fiscalYearEndMonth = c.fye;
    o.currentGlPeriod = "07";
    // The year to close is the one after the last depreciated year, so "99" with June gives the
    // year ending 06/30/2000.
    const DepreciationYear y = *FiscalYearBounds(CurrentDepreciationYearOf(o), o.FiscalYearEndMonthNumber());
    const FixedAssetOptions after = OptionsAfterYearEnd(o, y);
    EXPECT_EQ(after.lastDepreciationYear, c.newLast) << c.last;
    EXPECT_EQ(after.glTransferEndingDate, c.date) << c.last;
    EXPECT_EQ(after.currentGlPeriod, "01") << c.last;
    // The rest stays: positions 1-22, 25-37 and 46 on.
    const std::string was = OptionsLayout().Pack(o), now = OptionsLayout().Pack(after);
    // Counted from 0, the comparison skips offsets 22-23 and 37-44. Those ten bytes are the three
    // changed fields, two of two characters and one of six. If the year end comes to change
    // another field, its bytes must be left out here too.
    EXPECT_EQ(now.substr(0, 22) + now.substr(24, 13) + now.substr(45),
              was.substr(0, 22) + was.substr(24, 13) + was.substr(45))
        << c.last;
  }
  EXPECT_TRUE(YearCanBeClosed(2049));
  EXPECT_FALSE(YearCanBeClosed(2050)) << "its two digits would read 1950";
}

TEST(YearEndOptions, TheHeaderTakesTheSection179OfTheNewYear) {
  AssetBook b;
  b.section179 = 1500;
  AssetRecord of2000 = NewAssetRecord("A", "EQUIP", b);
  of2000.acquisitionDate = Day(2000, 2, 1);
  AssetRecord of1999 = of2000;
  of1999.acquisitionDate = Day(1999, 2, 1);
  AssetFileHeader header;
  header.section179ThisYearCents = 150000;  // 1999's
  // The total is rebuilt, not added to: the two assets of 2000 give 2 x $1,500 = 300,000 cents,
  // the 1999 asset is left out, and the old 150,000 disappears.
  HeaderTotalsAfterYearEnd(header, {of1999, of2000, of2000}, 2000, 12);
  EXPECT_DOUBLE_EQ(header.section179ThisYearCents, 300000);
}

// ---- disposition, credit, recapture --------------------------------------------------------------

class YearFigures : public YearEndPlan {};

TEST_F(YearFigures, TheDispositionOfAnAssetSoldAfterTwoYearsAndAQuarter) {
  AssetRecord a = StraightLine("EQUIP", 10000, Day(1997, 3, 15), 3000);
  a.dispositionDate = Day(1999, 6, 30);
  a.salesPrice = 7000;
  // From 03/15/1997 to 06/30/1999 there are 27 full months. As years that is 2.25, rounded to 2.3
  // at one decimal.
  const DispositionFigures d = DispositionOf(a, kTaxBook, inputs_.context);
  EXPECT_EQ(d.heldYears, 2);
  EXPECT_EQ(d.heldMonths, 3);
  EXPECT_DOUBLE_EQ(d.actualLife, 2.3);  // 27 months
  EXPECT_DOUBLE_EQ(d.accumulated, 4000);
  EXPECT_DOUBLE_EQ(d.netBookValue, 6000);
  EXPECT_DOUBLE_EQ(d.gainLoss, 1000);
  EXPECT_DOUBLE_EQ(d.excessAccelerated, 0);
  // 200% declining balance, 5 years: 20%, 32% and half of 19.20% in the year of sale.
  for (AssetBook& b : a.books) b.method = 5;
  // The record still holds 3,000 accumulated, yet the result is 2,000 + 3,200 + 960 = 6,160: after
  // the change of method the balance comes from the percentages, not from the stored figure. The
  // excess is what this exceeds straight line by, 6,160 - 4,000.
  const DispositionFigures db = DispositionOf(a, kTaxBook, inputs_.context);
  EXPECT_DOUBLE_EQ(db.accumulated, 6160);
  EXPECT_DOUBLE_EQ(db.straightLine, 4000);
  EXPECT_DOUBLE_EQ(db.excessAccelerated, 2160);
  EXPECT_DOUBLE_EQ(db.gainLoss, 3160);  // 7,000 for a book value of 3,840
  EXPECT_EQ(MonthsBetween(Day(1997, 3, 15), Day(1999, 3, 14)), 23);
}

TEST(YearEndCredit, QualifiedInvestmentCreditAndTheAutomobileLimit) {
  TaxTables tables = testing_fa::ShippedTaxTables();
  // The shipped source leaves these percentages at zero, so the test fills them in, in hundredths
  // of a percent, on its own copy; the shared tables stay as they are. The credit is cost x
  // qualifying percentage x rate: 10,000 x 60% x 10% = 600.
  tables.record1.itcQualifyingPercentTimes100 = {6000, 10000};  // 60% for 3 years, 100% otherwise
  AssetBook b;
  b.originalCost = 10000;
  b.itcRate = 10;
  b.lifeTimesTen = 50;
  b.method = 3;
  AssetRecord a = NewAssetRecord("M1", "EQUIP", b);
  a.acquisitionDate = Day(1984, 5, 1);
  EXPECT_DOUBLE_EQ(ItcOf(a, kTaxBook, kPersonal, tables).taxCredit, 1000);
  a.books[kTaxBook].lifeTimesTen = 30;
  EXPECT_DOUBLE_EQ(ItcOf(a, kTaxBook, kPersonal, tables).qualifiedInvestment, 6000);
  EXPECT_DOUBLE_EQ(ItcOf(a, kTaxBook, kPersonal, tables).taxCredit, 600);
  // A car placed in service on 06/01/85: at most $675 (Pub. L. 99-44).
  AssetRecord car = a;
  car.acquisitionDate = Day(1985, 6, 1);
  car.books[kTaxBook].originalCost = 20000;
  car.books[kTaxBook].lifeTimesTen = 30;
  // Without a limit the credit would be 20,000 x 60% x 10% = 1,200. The date falls under the
  // automobile row that starts on 04/03/1985, whose third amount is 67,500 cents.
  EXPECT_DOUBLE_EQ(ItcOf(car, kTaxBook, kLuxuryAutomobile, tables).taxCredit, 675);
}

TEST(YearEndCredit, RecapturePercentagesByFullYearsHeld) {
  struct Case {
    int years;
    bool threeYear;
    int percent;
  } cases[] = {{0, false, 100}, {1, false, 80}, {2, false, 60}, {4, false, 20}, {5, false, 0},
               {0, true, 100},  {1, true, 66},  {2, true, 33},  {3, true, 0}};
  // Each full year held takes off 20 points, or a third for three-year property with the fraction
  // dropped, hence 66 and 33. A year is full on its anniversary: 05/31/1987 is one day short of
  // the second.
  for (const Case& c : cases) EXPECT_EQ(ItcRecapturePercent(c.years, c.threeYear), c.percent) << c.years;
  EXPECT_EQ(FullYearsHeld(Day(1985, 6, 1), Day(1987, 5, 31)), 1);
  EXPECT_EQ(FullYearsHeld(Day(1985, 6, 1), Day(1987, 6, 1)), 2);
}

TEST_F(YearFigures, LeadLinesByClassAndRecoveryPeriod) {
  AssetRecord before = StraightLine("EQUIP", 10000, Day(1997, 3, 15), 3000);
  AssetRecord bought = StraightLine("EQUIP", 4000, Day(1999, 4, 1), 0);
  AssetRecord sold = StraightLine("EQUIP", 3000, Day(1997, 3, 15), 900);
  sold.dispositionDate = Day(1999, 6, 30);
  AssetRecord seven = StraightLine("EQUIP", 2000, Day(1997, 3, 15), 0);
  for (AssetBook& b : seven.books) b.lifeTimesTen = 70;
  AssetRecord gone = StraightLine("EQUIP", 999, Day(1990, 3, 15), 999);
  gone.dispositionDate = Day(1998, 1, 5);
  // Assets are grouped by recovery period, shortest first. The asset sold in 1999 still counts at
  // the beginning, 10,000 + 3,000, and leaves through dispositions, so the ending is 13,000 +
  // 4,000 - 3,000 = 14,000. The one disposed of in 1998 appears nowhere.
  const auto lines = LeadScheduleLines({before, bought, sold, seven, gone}, kTaxBook, inputs_.context);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_DOUBLE_EQ(lines[0].recoveryPeriod, 5);
  EXPECT_DOUBLE_EQ(lines[0].beginning, 13000);
  EXPECT_DOUBLE_EQ(lines[0].acquisitions, 4000);
  EXPECT_DOUBLE_EQ(lines[0].dispositions, 3000);
  EXPECT_DOUBLE_EQ(lines[0].ending, 14000);
  EXPECT_DOUBLE_EQ(lines[0].expense, 2700);  // 2,000 + 400 + half of 600
  EXPECT_DOUBLE_EQ(lines[1].recoveryPeriod, 7);
  EXPECT_DOUBLE_EQ(lines[1].ending, 2000);
}

// ---- texts and print formats ---------------------------------------------------------------------

TEST(YearEndTexts, HeadingsOfTheClasses) {
  EXPECT_EQ(RecoveryPeriodText(27.5), "27.5 YEAR");
  EXPECT_EQ(RecoveryPeriodText(5), "5 YEAR");
  EXPECT_EQ(RecoveryPeriodText(39), "39 YEAR");
  EXPECT_EQ(PropertyKindText(kFarm), "PERSONAL");
  EXPECT_EQ(PropertyKindText(kResidentialRealEstate), "RESIDENTIAL REAL");
  EXPECT_EQ(PropertyKindText(kLand), "OTHER");
  EXPECT_EQ(PropertyKindText('X'), "INVALID CLASS");
  EXPECT_EQ(DispositionPropertyText(kLuxuryAutomobile), "LUXURY AUTO");
  EXPECT_EQ(DispositionPropertyText(kPersonal), "N/A");
  EXPECT_EQ(RecaptureSection(kLuxuryAutomobile), "1245");
  EXPECT_EQ(RecaptureSection(kLowIncomeHousing), "1250");
  // Land is not depreciated, so there is no section to recapture under and the text stays empty.
  EXPECT_EQ(RecaptureSection(kLand), "");
}

TEST(YearEndTexts, PrintFormats) {
  struct Case {
    double value;
    const char* picture;
    const char* text;
  } cases[] = {
      {1234.5, "########.##-", "    1234.50 "},
      {-1234.5, "########.##-", "    1234.50-"},
      {2.005, "##.##", " 2.01"},
      {-5, "#####", "   -5"},
      {123456, "###", "%123456"},
  };
  // A trailing minus in the picture always takes a column, blank for positive values, so amounts
  // stay aligned; without it the sign uses a digit place. 2.005 lies slightly below that value in
  // binary and must still round up. A number too wide for its picture is printed in full behind a
  // percent sign and runs past the column.
  for (const Case& c : cases) EXPECT_EQ(FaPicture(c.value, c.picture), c.text) << c.value;
  EXPECT_EQ(FaBracketedPicture(-37.5, "#####.##"), "(   37.50)");
  // A positive value gets blanks where the brackets would be, so both signs print at the same
  // width.
  EXPECT_EQ(FaBracketedPicture(37.5, "#####.##"), "    37.50 ");
}

}  // namespace
}  // namespace suite
