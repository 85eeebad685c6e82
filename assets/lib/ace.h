// ACE depreciation: the depreciation allowed for adjusted current earnings (the
// alternative-minimum-tax adjustment) of one asset in a fiscal year the user names.
// A calculator: nothing of it is written to any file.
//
// Invariants:
// - Years are four digits inside; a two-digit year typed on the screen reads 50-99 as
//   19xx and 00-49 as 20xx.
// - The first ACE year of an asset acquired after the last pre-ACE year is the fiscal
//   year of its acquisition.
// - Money is rounded half away from zero to the cent.
#pragma once

#include <cstdint>
#include <string>

#include "assets/lib/depreciation.h"
#include "assets/lib/fa_records.h"
#include "assets/lib/fa_tax_table.h"
#include "runtime/core/dates.h"

namespace suite {

// 1 acquired on or after 01/01/90 (tax book, as straight line); 2 from 01/01/87 to
// 12/31/89 (the optional tax book); 3 from 01/01/81 to 12/31/86 (tax book; one acquired
// from 08/01/86 whose tax method is 1, 5 or 7 is group 2); 4 before 1981 or no date.
int AceGroupOf(int16_t acquired, int taxBookMethod);
// The book the group works on (group 4: the tax book).
int AceBookOf(int group);

struct AceYears {
  int lastPreAce = 0;  // four digits: 1989 (December year end) or 1990, or the acquisition year when later
  int firstAce = 0;    // lastPreAce + 1, or the acquisition year when it is later than 1989 or 1990
};
AceYears AceYearsFor(int fiscalYearEndMonth, int acquisitionFiscalYear);

// The day the ACE basis is measured: the last day of the last pre-ACE fiscal year.
int16_t AceBasisDate(int fiscalYearEndMonth, int lastPreAceYear);

// What ApplyPropertyTypeRules needs of the asset and its book.
struct AceAsset {
  int group = 4;
  char propertyType = kPersonal;
  int method = 0;
  bool midQuarter = false;
  int acquisitionFiscalMonth = 1;  // 1-12
  int acquisitionFiscalYear = 0;   // four digits
};
// The remaining life at the basis date: the class life less the years used before
// ACE (the last pre-ACE year less the year of acquisition, plus the first-year
// fraction of the method and property type); 0 when negative, and 0 outside groups 2
// and 3 or for a class life of 0.
double ApplyPropertyTypeRules(const AceAsset& asset, double classLife, const AceYears& years);

struct AceResult {
  double basis = 0;
  int16_t basisDate = kNoDate;
  double remainingLife = 0;
  double depreciation = 0;
  bool basisSet = false;  // false: a class life of 0 in group 1 leaves basis and life as they were
};

// Everything the calculation reads.
struct AceInput {
  AssetRecord asset;
  char propertyType = kPersonal;
  FixedAssetOptions options;
  ClassTable classes{};
  const TaxTables* tables = nullptr;
};

// The calculation for `year` (four digits) with `classLife`, in the asset's group.
AceResult CalculateAceDepreciation(const AceInput& input, int year, int group, double classLife);

// Whether the ACE screen can calculate for the asset; the reason shown otherwise
// ("ACE is not applicable for this asset. " or "Cannot calculate ACE. You must set up
// the optional book for AMT.").
bool AceApplicable(const AssetRecord& asset, const FixedAssetOptions& options, int group, std::string& reason);

// The class-life check: "117" below 0, "118" above 50, "119" for an automobile whose
// class life is not its optional recovery period; "" when it passes.
std::string CheckAceClassLife(double classLife, char propertyType, int optionalRecoveryPeriod);
// The year check: "120" outside the first ACE year to the last allowed year (the year
// of acquisition + the class life rounded half to even, + 1 in group 1; the fiscal year
// of disposition when the asset is disposed of).
std::string CheckAceYear(int year, int group, double classLife, const AssetRecord& asset, int fiscalYearEndMonth);

}  // namespace suite
