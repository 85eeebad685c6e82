// ACE depreciation: the groups by acquisition date, the years and the basis date by the
// fiscal year end, the remaining life, and the calculation of each group with a
// December and a June year end (amounts worked by hand).
#include "assets/lib/ace.h"

#include <gtest/gtest.h>

#include "assets/lib/tests/shipped_tables.h"

#include <cmath>

#include "runtime/core/dates.h"

namespace suite {
namespace {

int16_t Day(int y, int m, int d) { return *DayNumberFromCivil({y, m, d}); }

const TaxTables& Shipped() { return testing_fa::ShippedTaxTables(); }

AceInput Input(char type, int16_t acquired, int method, double life, double cost, const char* fye) {
  AceInput in;
  in.propertyType = type;
  in.tables = &Shipped();
  in.options = OptionsLayout().Blank();
  in.options.fiscalYearEndMonth = fye;
  in.options.firstBusinessMonth = "01";
  in.options.firstAccountingYear = "70";
  in.options.lastDepreciationYear = "98";
  in.options.convention = '2';
  in.options.useOptionalTax = 'Y';
  in.options.optionalBookForAmt = 'Y';
  in.classes[0].code = "CLASS ";
  in.classes[0].propertyType = type;
  AssetBook b;
  b.method = method;
  b.lifeTimesTen = static_cast<int16_t>(std::lround(life * 10));
  b.originalCost = cost;
  in.asset = NewAssetRecord("A1", "CLASS", b);
  in.asset.acquisitionDate = acquired;
  return in;
}

TEST(AceGroups, ByTheDateOfAcquisition) {
  EXPECT_EQ(AceGroupOf(Day(1990, 1, 1), 5), 1);
  EXPECT_EQ(AceGroupOf(Day(1989, 12, 31), 5), 2);
  EXPECT_EQ(AceGroupOf(Day(1987, 1, 1), 1), 2);
  EXPECT_EQ(AceGroupOf(Day(1986, 8, 1), 7), 2);
  EXPECT_EQ(AceGroupOf(Day(1986, 8, 1), 3), 3);
  EXPECT_EQ(AceGroupOf(Day(1986, 7, 31), 7), 3);
  EXPECT_EQ(AceGroupOf(Day(1981, 1, 1), 3), 3);
  EXPECT_EQ(AceGroupOf(Day(1980, 12, 31), 3), 4);
  EXPECT_EQ(AceGroupOf(kNoDate, 3), 4);
  EXPECT_EQ(AceBookOf(2), kOptionalTaxBook);
  EXPECT_EQ(AceBookOf(3), kTaxBook);
}

TEST(AceYears, TheLastPreAceYearAndTheBasisDateFollowTheYearEnd) {
  EXPECT_EQ(AceYearsFor(12, 1985).lastPreAce, 1989);
  EXPECT_EQ(AceYearsFor(12, 1985).firstAce, 1990);
  EXPECT_EQ(AceYearsFor(6, 1985).firstAce, 1991);
  EXPECT_EQ(AceBasisDate(12, 1989), Day(1989, 12, 31));
  EXPECT_EQ(AceBasisDate(6, 1990), Day(1990, 6, 30));
  EXPECT_EQ(AceBasisDate(2, 1990), Day(1990, 2, 28));
  // Acquired later: its own fiscal year, also in the 2000s.
  EXPECT_EQ(AceYearsFor(12, 1992).firstAce, 1992);
  EXPECT_EQ(AceYearsFor(12, 2003).firstAce, 2003);
}

TEST(AceRemainingLife, TheFirstYearFractionOfMethodAndType) {
  const AceYears years = AceYearsFor(12, 1988);  // last pre-ACE year 1989: one year used before the fraction
  struct Case {
    int method;
    char type;
    int month;
    bool midQuarter;
    double remaining;  // class life 10 less 1 less the fraction
  };
  const Case cases[] = {
      {3, 'P', 5, false, 8.0},           {3, 'R', 5, false, 10 - 1 - 8.0 / 12},
      {4, 'A', 5, false, 8.5},           {4, 'F', 5, false, 8.0},
      {5, 'F', 5, false, 8.5},           {7, 'T', 5, false, 8.0},
      {1, 'P', 5, false, 8.5},           {1, 'N', 5, false, 10 - 1 - 7.5 / 12},
      {2, 'P', 5, false, 8.0},           {5, 'P', 11, true, 10 - 1 - 0.125},
      {5, 'P', 2, true, 10 - 1 - 0.875},
  };
  for (const Case& c : cases) {
    AceAsset a{2, c.type, c.method, c.midQuarter, c.month, 1988};
    EXPECT_NEAR(ApplyPropertyTypeRules(a, 10, years), c.remaining, 1e-9) << c.method << c.type << c.month;
  }
  AceAsset a{3, 'P', 3, false, 1, 1981};
  EXPECT_DOUBLE_EQ(ApplyPropertyTypeRules(a, 5, years), 0);  // more used than the class life
  a.group = 1;
  EXPECT_DOUBLE_EQ(ApplyPropertyTypeRules(a, 10, years), 0);
}

TEST(AceGroupOne, StraightLineOverTheClassLifeFromTheYearOfAcquisition) {
  for (const char* fye : {"12", "06"}) {
    // 10,000, March 1992 (fiscal 1992 under either year end), class life 10: MACRS
    // straight line with its half year, 500 then 1,000 a year.
    const AceInput in = Input('P', Day(1992, 3, 15), 5, 5, 10000, fye);
    EXPECT_EQ(AceGroupOf(in.asset.acquisitionDate, 5), 1);
    const AceResult first = CalculateAceDepreciation(in, 1992, 1, 10);
    EXPECT_DOUBLE_EQ(first.depreciation, 500) << fye;
    EXPECT_DOUBLE_EQ(first.basis, 10000);
    EXPECT_EQ(first.basisDate, in.asset.acquisitionDate);
    EXPECT_DOUBLE_EQ(first.remainingLife, 10);
    EXPECT_DOUBLE_EQ(CalculateAceDepreciation(in, 1994, 1, 10).depreciation, 1000) << fye;
    EXPECT_DOUBLE_EQ(CalculateAceDepreciation(in, 2002, 1, 10).depreciation, 500) << fye;
    EXPECT_DOUBLE_EQ(CalculateAceDepreciation(in, 2003, 1, 10).depreciation, 0) << fye;
    // A class life of 0 computes nothing and leaves the basis as it was.
    EXPECT_FALSE(CalculateAceDepreciation(in, 1994, 1, 0).basisSet);
  }
}

TEST(AceGroupTwo, TheOptionalBookLeftAtTheBasisDateOverTheLifeLeft) {
  // 10,000 of July 1988 on the AMT book, 150% DB over 10 years: 750 and 1,387.50 before
  // ACE, so a basis of 7,862.50 over 10 - 1.5 years: 925.00 a year, and the rest
  // (462.50) when a full year would pass the basis.
  AceInput in = Input('P', Day(1988, 7, 1), 7, 10, 10000, "12");
  in.asset.books[kTaxBook].method = 5;  // the tax book does not count in group 2
  const AceResult r = CalculateAceDepreciation(in, 1990, 2, 10);
  EXPECT_DOUBLE_EQ(r.basis, 7862.50);
  EXPECT_EQ(r.basisDate, Day(1989, 12, 31));
  EXPECT_DOUBLE_EQ(r.remainingLife, 8.5);
  EXPECT_DOUBLE_EQ(r.depreciation, 925.00);
  EXPECT_DOUBLE_EQ(CalculateAceDepreciation(in, 1997, 2, 10).depreciation, 925.00);
  EXPECT_DOUBLE_EQ(CalculateAceDepreciation(in, 1998, 2, 10).depreciation, 462.50);
  EXPECT_DOUBLE_EQ(CalculateAceDepreciation(in, 1999, 2, 10).depreciation, 0);
  EXPECT_DOUBLE_EQ(CalculateAceDepreciation(in, 1989, 2, 10).depreciation, 925.00);  // before ACE: the annual amount
  // A June year end: July 1988 is fiscal 1989, the last pre-ACE year 1990, the basis date 06/30/90.
  AceInput june = in;
  june.options.fiscalYearEndMonth = "06";
  const AceResult j = CalculateAceDepreciation(june, 1991, 2, 10);
  EXPECT_DOUBLE_EQ(j.basis, 7862.50);
  EXPECT_EQ(j.basisDate, Day(1990, 6, 30));
  EXPECT_DOUBLE_EQ(j.remainingLife, 8.5);
  EXPECT_DOUBLE_EQ(j.depreciation, 925.00);
}

TEST(AceGroupThree, TheTaxBookOfAnAcrsBuilding) {
  // 15-year ACRS real property of 100,000 placed in February 1984: 11, 10, 9, 8, 7 and
  // 6% through 1989 leave 49,000; class life 40 less 5 + 11/12 years used.
  AceInput in = Input('R', Day(1984, 2, 10), 3, 15, 100000, "12");
  const AceResult r = CalculateAceDepreciation(in, 1990, 3, 40);
  EXPECT_DOUBLE_EQ(r.basis, 49000);
  EXPECT_NEAR(r.remainingLife, 40 - 5 - 11.0 / 12, 1e-9);
  EXPECT_DOUBLE_EQ(r.depreciation, 1437.65);  // 49,000 / 34.0833
  // June year end: fiscal month 8; 5, 11, 10, 9, 8, 7 and 6% through fiscal 1990.
  in.options.fiscalYearEndMonth = "06";
  const AceResult j = CalculateAceDepreciation(in, 1991, 3, 40);
  EXPECT_DOUBLE_EQ(j.basis, 44000);
  EXPECT_NEAR(j.remainingLife, 40 - 6 - 5.0 / 12, 1e-9);
  EXPECT_DOUBLE_EQ(j.depreciation, 1310.17);  // 44,000 / 33.5833
  EXPECT_EQ(j.basisDate, Day(1990, 6, 30));
}

TEST(AceApplicability, GroupFourAndAMissingAmtBook) {
  AceInput in = Input('P', Day(1980, 5, 1), 1, 5, 1000, "12");
  std::string reason;
  EXPECT_FALSE(AceApplicable(in.asset, in.options, 4, reason));
  EXPECT_EQ(reason, "ACE is not applicable for this asset. ");
  EXPECT_TRUE(AceApplicable(in.asset, in.options, 3, reason));
  in.options.optionalBookForAmt = 'N';
  EXPECT_FALSE(AceApplicable(in.asset, in.options, 2, reason));
  EXPECT_EQ(reason, "Cannot calculate ACE. You must set up the optional book for AMT.");
  in.options.optionalBookForAmt = 'Y';
  EXPECT_TRUE(AceApplicable(in.asset, in.options, 2, reason));
  in.asset.books[kOptionalTaxBook].originalCost = 0;
  EXPECT_FALSE(AceApplicable(in.asset, in.options, 2, reason));
}

TEST(AceChecks, ClassLifeAndYear) {
  EXPECT_EQ(CheckAceClassLife(-0.1, 'P', 0), "117");
  EXPECT_EQ(CheckAceClassLife(50.5, 'P', 0), "118");
  EXPECT_EQ(CheckAceClassLife(6, 'A', 5), "119");
  EXPECT_EQ(CheckAceClassLife(5, 'A', 5), "");
  // Acquired in 1992 with a class life of 10, group 1: 1992 to 2003.
  AceInput in = Input('P', Day(1992, 6, 1), 1, 10, 1000, "12");
  for (int year : {1992, 1999, 2000, 2003}) EXPECT_EQ(CheckAceYear(year, 1, 10, in.asset, 12), "") << year;
  for (int year : {1991, 2004, 1950}) EXPECT_EQ(CheckAceYear(year, 1, 10, in.asset, 12), "120") << year;
  // A class life of 10.5 rounds to 10 (halves to the even number), 11.5 to 12.
  EXPECT_EQ(CheckAceYear(2003, 1, 10.5, in.asset, 12), "");
  EXPECT_EQ(CheckAceYear(2004, 1, 10.5, in.asset, 12), "120");
  EXPECT_EQ(CheckAceYear(2005, 1, 11.5, in.asset, 12), "");
  // Disposed of: its year is the last.
  in.asset.dispositionDate = Day(1995, 3, 1);
  EXPECT_EQ(CheckAceYear(1996, 1, 10, in.asset, 12), "120");
  EXPECT_EQ(CheckAceYear(1995, 1, 10, in.asset, 12), "");
}

}  // namespace
}  // namespace suite
