// ACE depreciation; see ace.h.
#include "assets/lib/ace.h"

#include <cmath>

#include "assets/lib/asset_rules.h"
#include "assets/lib/fa_tax_dates.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"

namespace suite {
namespace {

// Dates use two special values for a missing day; every other number passes here, negative ones
// included.
bool IsDay(int16_t d) { return d != kNoDate && d != kDateNotSet; }

// Months are counted from the one after the year end, so the result is 1 to 12. With a June year
// end, July gives 7 - 6 = 1 and June gives 0, which is raised to 12. A year end outside 1-12
// counts as December.
int FiscalMonthOf(int16_t date, int fye) {
  const int month = CivilFromDayNumber(date).month;
  int m = month - (fye >= 1 && fye <= 12 ? fye : 12);
  return m <= 0 ? m + 12 : m;
}

// The first-year fraction of the method and property type.
double FirstYearFraction(const AceAsset& a) {
  const int m = a.acquisitionFiscalMonth;
  // The mid-quarter flag outranks method and property type. The fraction runs from the middle of
  // the quarter of acquisition to the year end: months 4-6 give 7.5 / 12 = 0.625.
  if (a.midQuarter) {
    if (m >= 10) return 0.125;
    if (m >= 7) return 0.375;
    if (m >= 4) return 0.625;
    return 0.875;
  }
  const char t = a.propertyType;
  const bool autoOrPersonal = t == kLuxuryAutomobile || t == kPersonal;
  const bool farm = t == kFarm;
  const bool real = t == kCommercialRealEstate || t == kResidentialRealEstate || t == kLowIncomeHousing;
  switch (a.method) {
    // Real property counts the month of acquisition in full here: month 10 gives 3 / 12 = 0.25.
    // Method 1 below counts it as half, 2.5 / 12.
    case 3: return real ? (12 - m + 1) / 12.0 : 1.0;
    case 4: return autoOrPersonal ? 0.5 : real ? (12 - m + 1) / 12.0 : 1.0;
    case 5:
    case 7: return autoOrPersonal || farm ? 0.5 : 1.0;
    case 1: return autoOrPersonal || farm ? 0.5 : real ? (12 - m + 0.5) / 12.0 : 1.0;
    default: return 1.0;
  }
}

}  // namespace

int AceGroupOf(int16_t acquired, int taxBookMethod) {
  // Missing dates must leave before the comparisons, which would read their special values as
  // days. The later tests run from newest to oldest, each relying on the ones above having
  // returned.
  if (!IsDay(acquired) || acquired < kDayJan1_1981) return 4;
  if (acquired >= kDayJan1_1990) return 1;
  if (acquired >= kDayJan1_1987) return 2;
  if (acquired >= kDayAug1_1986 && (taxBookMethod == 5 || taxBookMethod == 7 || taxBookMethod == 1)) return 2;
  return 3;
}

int AceBookOf(int group) { return group == 2 ? kOptionalTaxBook : kTaxBook; }

AceYears AceYearsFor(int fiscalYearEndMonth, int acquisitionFiscalYear) {
  AceYears y;
  // ACE starts with years beginning after 1989. A fiscal year 1990 that ends before December began
  // in 1989, so it is still a pre-ACE year.
  const int preAce = fiscalYearEndMonth == 12 ? 1989 : 1990;
  // With a December year end, an asset of 1988 gets 1989 and 1990; one of 1995 gets 1995 for both.
  y.lastPreAce = std::max(preAce, acquisitionFiscalYear);
  y.firstAce = acquisitionFiscalYear > preAce ? acquisitionFiscalYear : preAce + 1;
  return y;
}

int16_t AceBasisDate(int fiscalYearEndMonth, int lastPreAceYear) {
  // This test also keeps the month + 1 below within 2 to 12.
  if (fiscalYearEndMonth == 12 || fiscalYearEndMonth < 1 || fiscalYearEndMonth > 12)
    return DayNumberFromCivil({lastPreAceYear, 12, 31}).value_or(kNoDate);
  // The first day of the month after the year-end month, less one day.
  const auto first = DayNumberFromCivil({lastPreAceYear, fiscalYearEndMonth + 1, 1});
  return first ? static_cast<int16_t>(*first - 1) : kNoDate;
}

double ApplyPropertyTypeRules(const AceAsset& a, double classLife, const AceYears& years) {
  if ((a.group != 2 && a.group != 3) || classLife == 0) return 0;
  // For example, fiscal year 1987, last pre-ACE year 1989 and a first-year fraction of 0.5 make
  // 2.5 years used, so a class life of 5 leaves 2.5.
  const double used = (years.lastPreAce - a.acquisitionFiscalYear) + FirstYearFraction(a);
  return std::max(0.0, classLife - used);
}

AceResult CalculateAceDepreciation(const AceInput& in, int year, int group, double classLife) {
  AceResult r;
  if (group == 4) {
    r.basisSet = true;
    return r;
  }
  const int fye = in.options.FiscalYearEndMonthNumber();
  const int acquisitionYear = FiscalYearOf(in.asset.acquisitionDate, fye);
  const AceYears years = AceYearsFor(fye, acquisitionYear);
  const int book = AceBookOf(group);
  AssetRecord asset = in.asset;
  DepreciationInput calc = DepreciationInputFor(asset, book, in.options, in.classes, in.tables);
  // The property type given by the caller replaces the one set by DepreciationInputFor.
  calc.propertyType = in.propertyType;

  if (group == 1) {
    r.basisDate = in.asset.acquisitionDate;
    if (classLife == 0) return r;  // basis and remaining life stay as they were
    // Only the calculation's copy is turned into straight line over the class life; the asset
    // record keeps its own method and life.
    calc.books[kTaxBook].method = 1;
    calc.books[kTaxBook].lifeTimesTen = static_cast<int16_t>(std::lround(classLife * 10));
    calc.book = kTaxBook;
    const DepreciationResult schedule = CalculateDepreciation(calc);
    const int index = year - years.firstAce;
    // A year before the first ACE year or beyond the schedule gives 0 instead of reading outside
    // the array.
    r.depreciation = index >= 0 && index < kScheduleYears ? schedule.schedule[static_cast<size_t>(index)] : 0;
    r.remainingLife = classLife;
    r.basis = schedule.basis;
    r.basisSet = true;
    return r;
  }

  // Groups 2 and 3: what the book has not depreciated by the end of the last pre-ACE
  // year, spread over the class life left then.
  const DepreciationResult schedule = CalculateDepreciation(calc);
  double before = 0;
  // Entry k belongs to fiscal year acquisitionYear + k, and the first zero amount ends the sum.
  for (int k = 0; k < kScheduleYears && acquisitionYear + k <= years.lastPreAce; ++k) {
    const double amount = schedule.schedule[static_cast<size_t>(k)];
    if (amount == 0) break;
    before += amount;
  }
  r.basis = RoundMoney(schedule.basis - before);
  r.basisDate = AceBasisDate(fye, years.lastPreAce);
  r.basisSet = true;
  AceAsset a;
  a.group = group;
  a.propertyType = in.propertyType;
  a.method = asset.books[static_cast<size_t>(book)].method;
  a.midQuarter = asset.midQuarter[static_cast<size_t>(book)] == 'Y';
  a.acquisitionFiscalMonth = IsDay(asset.acquisitionDate) ? FiscalMonthOf(asset.acquisitionDate, fye) : 1;
  a.acquisitionFiscalYear = acquisitionYear;
  r.remainingLife = ApplyPropertyTypeRules(a, classLife, years);
  // Without this return the division below would be by zero; basis and date are already set, and
  // depreciation stays 0.
  if (r.remainingLife == 0) return r;
  const double annual = RoundMoney(r.basis / r.remainingLife);
  if (year < years.firstAce) {
    r.depreciation = annual;
    return r;
  }
  // Salvage lowers what can be recovered but not the annual amount, so it shortens the tail of the
  // recovery.
  const double toRecover =
      IsTableMethod(a.method) ? r.basis : r.basis - asset.books[static_cast<size_t>(book)].salvageValue;
  double soFar = 0;
  double amount = 0;
  // Earlier ACE years are replayed because no running total is kept. Basis 1000 over 2.5 years
  // gives 400, 400, 200, then 0; with a salvage value of 100 the third year gives 100.
  for (int y = years.firstAce; y <= year; ++y) {
    amount = annual;
    if (soFar + annual > toRecover + 1e-9) amount = std::max(0.0, RoundMoney(toRecover - soFar));
    soFar += amount;
  }
  r.depreciation = amount;
  return r;
}

bool AceApplicable(const AssetRecord& asset, const FixedAssetOptions& options, int group, std::string& reason) {
  if (group == 4) {
    reason = "ACE is not applicable for this asset. ";
    return false;
  }
  // Groups 1 and 3 work on the tax book and need no further setup.
  if (AceBookOf(group) == kTaxBook) return true;
  // A nonzero original cost is taken as the sign that the optional book is filled in for this
  // asset.
  if (options.useOptionalTax == 'Y' && options.optionalBookForAmt == 'Y' &&
      asset.books[kOptionalTaxBook].originalCost != 0)
    return true;
  reason = "Cannot calculate ACE. You must set up the optional book for AMT.";
  return false;
}

std::string CheckAceClassLife(double classLife, char propertyType, int optionalRecoveryPeriod) {
  if (classLife < 0) return "117";
  if (classLife > 50) return "118";
  if (propertyType == kLuxuryAutomobile && std::fabs(classLife - optionalRecoveryPeriod) > 1e-9) return "119";
  return {};
}

std::string CheckAceYear(int year, int group, double classLife, const AssetRecord& asset, int fiscalYearEndMonth) {
  const int acquisitionYear = FiscalYearOf(asset.acquisitionDate, fiscalYearEndMonth);
  const AceYears years = AceYearsFor(fiscalYearEndMonth, acquisitionYear);
  // Under the default rounding mode a life of 2.5 counts as 2 and 7.5 as 8, so a group 1 asset of
  // 1992 with life 7.5 is allowed through 1992 + 8 + 1 = 2001.
  int last = acquisitionYear + static_cast<int>(std::nearbyint(classLife)) + (group == 1 ? 1 : 0);
  // The year of disposition replaces the computed limit even when it is later.
  if (IsDay(asset.dispositionDate)) last = FiscalYearOf(asset.dispositionDate, fiscalYearEndMonth);
  return year >= years.firstAce && year <= last ? std::string() : std::string("120");
}

}  // namespace suite
