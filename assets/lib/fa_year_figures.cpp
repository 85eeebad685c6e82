// The figures of one depreciation year; see fa_year_figures.h.
#include "assets/lib/fa_year_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "assets/lib/asset_rules.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"

namespace suite {
namespace {

// The two sentinel dates are ordinary int16_t values, so they must be ruled out before a date is
// compared with the bounds of a year.
bool IsDay(int16_t d) { return d != kNoDate && d != kDateNotSet; }
bool Within(int16_t d, const DepreciationYear& y) { return IsDay(d) && d >= y.start && d <= y.end; }

// Maps a calendar month to 1-12 counted from the start of the fiscal year. With a year ending in
// June (6), July gives 7 - 6 = 1, June gives 0 and wraps to 12, and January gives -5 and wraps to
// 7. The date must be a real day, which FiguresOfYear checks before calling.
int FiscalMonthOf(int16_t date, int fiscalYearEndMonth) {
  const int month = CivilFromDayNumber(date).month - fiscalYearEndMonth;
  return month <= 0 ? month + 12 : month;
}

}  // namespace

std::optional<DepreciationYear> FiscalYearBounds(int year, int fiscalYearEndMonth) {
  // A month outside 1-12 falls back to a calendar year.
  const int fye = fiscalYearEndMonth >= 1 && fiscalYearEndMonth <= 12 ? fiscalYearEndMonth : 12;
  // December is handled apart because fye + 1 would be month 13. For year 1987 and month 6 the
  // bounds are 07/01/1986 and 06/30/1987.
  const CivilDate first = fye == 12 ? CivilDate{year, 1, 1} : CivilDate{year - 1, fye + 1, 1};
  const CivilDate last{year, fye, DaysInMonth(year, fye)};
  const auto start = DayNumberFromCivil(first);
  const auto end = DayNumberFromCivil(last);
  if (!start || !end) return std::nullopt;
  return DepreciationYear{year, *start, *end};
}

int CurrentDepreciationYearOf(const FixedAssetOptions& options) { return options.LastDepreciationYearFull() + 1; }

std::vector<int> ReportBooks(const FixedAssetOptions& options) {
  std::vector<int> books = {kTaxBook, kFinancialBook};
  if (options.useOptionalTax == 'Y') books.push_back(kOptionalTaxBook);
  return books;
}

std::string BookName(int book) {
  switch (book) {
    case kTaxBook:
      return "TAX";
    case kFinancialBook:
      return "FIN";
    case kOptionalTaxBook:
      return "OPT";
    // An unknown book yields an empty name, not an error.
    default:
      return {};
  }
}

std::string RecoveryPeriodText(double life) {
  char text[32];
  // Rounding to whole tenths first lets the remainder test decide between the two forms: 39
  // becomes 390, remainder 0, "39 YEAR"; 31.5 becomes 315, remainder 5, "31.5 YEAR".
  const double tenths = std::round(life * 10);
  if (std::fmod(tenths, 10) == 0)
    std::snprintf(text, sizeof text, "%d YEAR", static_cast<int>(tenths / 10));
  else
    std::snprintf(text, sizeof text, "%.1f YEAR", tenths / 10);
  return text;
}

std::string PropertyKindText(char propertyType) {
  switch (propertyType) {
    case kPersonal:
    case kLuxuryAutomobile:
    case kFarm:
      return "PERSONAL";
    case kCommercialRealEstate:
      return "COMMERCIAL REAL";
    case kResidentialRealEstate:
      return "RESIDENTIAL REAL";
    case kLowIncomeHousing:
      return "LOW INCOME HOUSING";
    case kLand:
      return "OTHER";
    default:
      return "INVALID CLASS";
  }
}

std::string DispositionPropertyText(char propertyType) {
  switch (propertyType) {
    case kFarm:
      return "FARM";
    case kLuxuryAutomobile:
      return "LUXURY AUTO";
    case kLand:
      return "LAND";
    default:
      return "N/A";
  }
}

// The 1245 group holds the same types that PropertyKindText calls PERSONAL, so a new property type
// has to be placed in both switches.
std::string RecaptureSection(char propertyType) {
  switch (propertyType) {
    case kPersonal:
    case kLuxuryAutomobile:
    case kFarm:
      return "1245";
    case kCommercialRealEstate:
    case kResidentialRealEstate:
    case kLowIncomeHousing:
      return "1250";
    default:
      return {};
  }
}

// Runs the calculator for the asset's schedule and then picks the context year out of it. The date
// flags and the months are set even when no schedule was computed; the amounts and pastLife then
// keep their defaults. The context's options and classes must not be null.
BookYear FiguresOfYear(const AssetRecord& asset, int book, const YearContext& c) {
  BookYear y;
  const AssetClass* k = FindClass(*c.classes, asset.classCode);
  y.propertyType = k ? k->propertyType : ' ';
  y.result = CalculateDepreciation(DepreciationInputFor(asset, book, *c.options, *c.classes, c.tables));
  y.computed = y.result.outcome == DepreciationOutcome::Computed;
  const int16_t acquired = asset.acquisitionDate;
  const int16_t disposed = asset.dispositionDate;
  y.acquiredThisYear = Within(acquired, c.year);
  y.acquiredAfter = IsDay(acquired) && acquired > c.year.end;
  y.disposedThisYear = Within(disposed, c.year);
  y.disposedBefore = IsDay(disposed) && disposed < c.year.start;
  if (y.computed) {
    y.annual = y.result.AmountForFiscalYear(c.year.year);
    y.completed = y.result.TotalThroughFiscalYear(c.year.year - 1);
    y.accumulated = RoundMoney(y.completed + y.annual);
    // The last year of the schedule is the acquisition's fiscal year + years - 1: acquired in 1985
    // over 5 years ends in 1989, so 1990 is past life. A schedule of 0 years counts as past life
    // at once, unless the asset is acquired after the year.
    y.pastLife =
        !y.acquiredAfter && (y.result.years == 0 || y.result.acquisition.fiscalYear + y.result.years - 1 < c.year.year);
  }
  if (IsDay(acquired) && !y.acquiredAfter && !y.disposedBefore) {
    const int fye = c.options->FiscalYearEndMonthNumber();
    const int first = y.acquiredThisYear ? FiscalMonthOf(acquired, fye) : 1;
    const int last = y.disposedThisYear ? FiscalMonthOf(disposed, fye) : 12;
    // Both end months count: acquired in fiscal month 4 and disposed in month 9 gives 6. The floor
    // of 0 covers a disposal dated before the acquisition.
    y.months = std::max(0, last - first + 1);
  }
  return y;
}

int MonthsBetween(int16_t from, int16_t to) {
  // A missing date or a reversed pair counts as no time held.
  if (!IsDay(from) || !IsDay(to) || to < from) return 0;
  const CivilDate a = CivilFromDayNumber(from);
  const CivilDate b = CivilFromDayNumber(to);
  int months = (b.year - a.year) * 12 + (b.month - a.month);
  // The last month is dropped when its day is not reached: 01/15 to 03/14 is 2 - 1 = 1 month.
  if (b.day < a.day) --months;
  return std::max(0, months);
}

// For example, cost 10,000, Section 179 1,000, TEFRA 500 and accumulated 6,000 leave a book value
// of 2,500; a sale at 4,000 gains 1,500. Allowed is 7,000, since the TEFRA adjustment is not part
// of it, and with 5,000 of straight line the excess is 2,000. `book` indexes the asset's books
// unchecked.
DispositionFigures DispositionOf(const AssetRecord& asset, int book, const YearContext& c) {
  DispositionFigures d;
  const AssetBook& b = asset.books[static_cast<size_t>(book)];
  const int months = MonthsBetween(asset.acquisitionDate, asset.dispositionDate);
  d.heldYears = months / 12;
  d.heldMonths = months % 12;
  d.estimatedLife = b.Life();
  d.actualLife = RoundToPlaces(months / 12.0, 1);
  d.unadjustedBasis = b.originalCost;
  d.netBasisAdjustment = RoundMoney(b.section179 + b.tefraAdjustment);
  const BookYear year = FiguresOfYear(asset, book, c);
  // The total runs through the fiscal year of the disposition found by the calculator, not through
  // the context's year.
  if (year.computed) d.accumulated = year.result.TotalThroughFiscalYear(year.result.disposition.fiscalYear);
  d.netBookValue = RoundMoney(d.unadjustedBasis - d.netBasisAdjustment - d.accumulated);
  d.salesPrice = asset.salesPrice;
  d.gainLoss = RoundMoney(d.salesPrice - d.netBookValue);
  d.allowed = RoundMoney(d.accumulated + b.section179);
  // Straight line over the same life and conventions, from the same acquisition.
  AssetRecord straight = asset;
  // Only the copy's book is changed, so the caller's asset keeps its method.
  AssetBook& s = straight.books[static_cast<size_t>(book)];
  s.method = static_cast<int>(DepreciationMethod::StraightLine);
  // Cleared so that the switch year stored for the original method does not carry over into the
  // straight-line run.
  s.switchYearStored = 0;
  const BookYear line = FiguresOfYear(straight, book, c);
  if (line.computed) d.straightLine = line.result.TotalThroughFiscalYear(line.result.disposition.fiscalYear);
  d.excessAccelerated = std::max(0.0, RoundMoney(d.allowed - d.straightLine));
  return d;
}

ItcFigures ItcOf(const AssetRecord& asset, int book, char propertyType, const TaxTables& tables) {
  ItcFigures f;
  const AssetBook& b = asset.books[static_cast<size_t>(book)];
  f.unadjustedBasis = b.originalCost;
  f.rate = b.itcRate;
  f.tefraAdjustment = b.tefraAdjustment;
  f.used = asset.newOrUsed == 'U';
  f.qualifiedInvestment = RoundMoney(ItcQualifiedInvestment(b, tables.record1));
  f.taxCredit = RoundMoney(f.qualifiedInvestment * f.rate / 100);
  // The cap needs record 4 to have been read, an ACRS row for the date and a limit above 0;
  // otherwise the credit stays at investment x rate.
  if (propertyType == kLuxuryAutomobile && tables.RecordRead(4)) {
    const auto limits = AutomobileLimitsFor(b.method, asset.acquisitionDate, book == kTaxBook, tables.record4);
    if (limits && limits->acrs && limits->itcLimit > 0) f.taxCredit = std::min(f.taxCredit, limits->itcLimit);
  }
  return f;
}

int FullYearsHeld(int16_t acquired, int16_t disposed) { return MonthsBetween(acquired, disposed) / 12; }

int ItcRecapturePercent(int fullYearsHeld, bool threeYearProperty) {
  static constexpr int kOther[] = {100, 80, 60, 40, 20};
  static constexpr int kThreeYear[] = {100, 66, 33};
  // Keeps a negative count from indexing the tables below.
  if (fullYearsHeld < 0) return 100;
  if (threeYearProperty) return fullYearsHeld < 3 ? kThreeYear[fullYearsHeld] : 0;
  return fullYearsHeld < 5 ? kOther[fullYearsHeld] : 0;
}

// Totals are gathered in a map, which sorts by class code, while classOrder remembers the order in
// which classes first appear; the closing loops join the two. Classes seen as B, A come out with
// all of B's lines first, each class by rising life.
std::vector<LeadLine> LeadScheduleLines(const std::vector<AssetRecord>& assets, int book, const YearContext& c) {
  std::vector<std::string> classOrder;
  std::map<std::pair<std::string, int>, LeadLine> lines;  // class, life x 10
  for (const AssetRecord& a : assets) {
    if (!FindClass(*c.classes, a.classCode)) continue;
    const AssetBook& b = a.books[static_cast<size_t>(book)];
    const BookYear y = FiguresOfYear(a, book, c);
    if (y.acquiredAfter || y.disposedBefore) continue;  // not on the books in the year
    if (std::find(classOrder.begin(), classOrder.end(), a.classCode) == classOrder.end())
      classOrder.push_back(a.classCode);
    // The life in tenths is an integer key, so equal lives meet on one line without comparing
    // doubles; the first asset of a pair creates the line with zero balances.
    LeadLine& line = lines[{a.classCode, b.lifeTimesTen}];
    line.classCode = a.classCode;
    line.recoveryPeriod = b.Life();
    ++line.assets;
    // Cost enters exactly one of the two columns. An asset without an acquisition date is neither
    // acquired this year nor after it, so it falls under beginning.
    if (y.acquiredThisYear)
      line.acquisitions = RoundMoney(line.acquisitions + b.originalCost);
    else
      line.beginning = RoundMoney(line.beginning + b.originalCost);
    // An asset bought and disposed of in the same year stands in both acquisitions and
    // dispositions, and so adds nothing to the ending balance.
    if (y.disposedThisYear) line.dispositions = RoundMoney(line.dispositions + b.originalCost);
    line.ending = RoundMoney(line.beginning + line.acquisitions - line.dispositions);
    line.expense = RoundMoney(line.expense + y.annual);
  }
  std::vector<LeadLine> ordered;
  for (const std::string& code : classOrder)
    for (const auto& [key, line] : lines)
      if (key.first == code) ordered.push_back(line);
  return ordered;
}

}  // namespace suite
