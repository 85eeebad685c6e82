// The figures of one depreciation year that the year-end schedules print and the
// year-end update writes: the fiscal year's bounds, each asset's depreciation of the
// year in a book, its disposition (held time, book value, gain or loss, the recapture
// figures), its investment tax credit and the credit's recapture, and the lead
// schedule's balances by class and recovery period. Pure: the callers read the
// assets and print.
//
// Invariants:
// - Years are four digits; every two-digit year was read 50-99 as 19xx, 00-49 as 20xx.
// - Dates are day numbers; a fiscal year whose bounds are not day numbers (the day
//   range ends on 09/18/2039) has no bounds, and nothing is computed for it.
// - Amounts come from the depreciation calculator and are rounded to the cent, half
//   away from zero, on their decimal value.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets/lib/depreciation.h"
#include "assets/lib/fa_records.h"
#include "assets/lib/fa_tax_table.h"

namespace suite {

// ---- The depreciation year -------------------------------------------------------
struct DepreciationYear {
  int year = 0;       // four digits
  int16_t start = 0;  // the first day of the fiscal year
  int16_t end = 0;    // its last day
};
// Fiscal year `year` under last month `fiscalYearEndMonth`: 01/01 to 12/31 for month
// 12; otherwise from the first day of the month after it in the year before to the
// day before that date in `year`. Nothing when a bound is not a day number.
std::optional<DepreciationYear> FiscalYearBounds(int year, int fiscalYearEndMonth);
// The current depreciation year of the options: the last depreciation year + 1.
int CurrentDepreciationYearOf(const FixedAssetOptions& options);

// The books the schedules and the update work on: tax and financial, and the optional
// tax book when the options keep it.
std::vector<int> ReportBooks(const FixedAssetOptions& options);
// "TAX", "FIN", "OPT".
std::string BookName(int book);

// ---- Texts of the class headings and the disposition blocks ---------------------------
// "3 YEAR" ... "31.5 YEAR" for the recovery periods of the tax rules; any other life
// in the same form ("39 YEAR", "7.5 YEAR").
std::string RecoveryPeriodText(double life);
// "PERSONAL" (personal, automobile and farm property), "COMMERCIAL REAL",
// "RESIDENTIAL REAL", "LOW INCOME HOUSING", "OTHER" (land), else "INVALID CLASS".
std::string PropertyKindText(char propertyType);
// The disposition's "PROPERTY TYPE:": "FARM", "LUXURY AUTO", "LAND", else "N/A".
std::string DispositionPropertyText(char propertyType);
// The recapture section: "1245" for personal property (automobiles and farm property
// included), "1250" for real property, "" for land and an unknown type.
std::string RecaptureSection(char propertyType);

// ---- One asset's year in one book ---------------------------------------------------------
struct YearContext {
  const FixedAssetOptions* options = nullptr;
  const ClassTable* classes = nullptr;
  const TaxTables* tables = nullptr;  // nullptr: not read (the calculator says so)
  DepreciationYear year;
};

struct BookYear {
  DepreciationResult result;
  bool computed = false;    // the calculator computed a schedule
  char propertyType = ' ';  // of the asset's class (' ' when the class is missing)
  double annual = 0;        // the schedule's amount for the year
  double completed = 0;     // the amounts of the years before it
  double accumulated = 0;   // completed + annual
  bool acquiredThisYear = false;
  bool disposedThisYear = false;
  bool disposedBefore = false;  // disposed before the year began
  bool acquiredAfter = false;   // placed in service after the year's end
  bool pastLife = false;        // the schedule ended before this year
  int months = 0;               // months of the year in service (0 outside it)
};
BookYear FiguresOfYear(const AssetRecord& asset, int book, const YearContext& context);

// Whole months from `from` to `to` (a month counts when its day is reached).
int MonthsBetween(int16_t from, int16_t to);

// ---- Disposition -----------------------------------------------------------------------------------
struct DispositionFigures {
  int heldYears = 0;
  int heldMonths = 0;
  double estimatedLife = 0;       // the book's life
  double actualLife = 0;          // the time held, in years (one decimal)
  double unadjustedBasis = 0;     // the original cost
  double netBasisAdjustment = 0;  // Section 179 + TEFRA basis adjustment
  double accumulated = 0;         // through the year of disposition
  double netBookValue = 0;        // unadjusted basis - adjustment - accumulated
  double salesPrice = 0;
  double gainLoss = 0;  // sales price - net book value
  // For the recapture sections: the depreciation allowed (Section 179 counting as
  // depreciation), what straight line over the same life would have allowed, and
  // the excess of the first over the second (never below 0).
  double allowed = 0;
  double straightLine = 0;
  double excessAccelerated = 0;
};
DispositionFigures DispositionOf(const AssetRecord& asset, int book, const YearContext& context);

// ---- Investment tax credit ---------------------------------------------------------------------
struct ItcFigures {
  double unadjustedBasis = 0;
  int rate = 0;                    // percent
  double qualifiedInvestment = 0;  // (cost - Section 179) x qualifying share
  double taxCredit = 0;            // qualified investment x rate, at most an automobile's limit
  double tefraAdjustment = 0;
  bool used = false;
};
// The qualifying share is that of tax-table record 1 for a working life of 3 years,
// or of 5 for every other life (percent x 100); an ACRS luxury automobile's credit is
// at most the ITC limit of its automobile row (record 4).
ItcFigures ItcOf(const AssetRecord& asset, int book, char propertyType, const TaxTables& tables);

// Full years from placing in service to disposition.
int FullYearsHeld(int16_t acquired, int16_t disposed);
// The share of the credit recaptured (percent) for property that ceases within its
// recapture period: 100, 80, 60, 40, 20 after 0-4 full years (three-year property
// 100, 66, 33), 0 afterwards.
int ItcRecapturePercent(int fullYearsHeld, bool threeYearProperty);

// ---- Lead schedule ---------------------------------------------------------------------------------
struct LeadLine {
  std::string classCode;
  double recoveryPeriod = 0;  // the life, years
  double beginning = 0;       // cost in service at the start of the year
  double acquisitions = 0;
  double dispositions = 0;
  double ending = 0;   // beginning + acquisitions - dispositions
  double expense = 0;  // depreciation of the year
  int assets = 0;
};
// One line per class and recovery period, in the order the classes come in `assets`
// (key 2) and by period within a class. Assets without a valid class are left out.
std::vector<LeadLine> LeadScheduleLines(const std::vector<AssetRecord>& assets, int book, const YearContext& context);

}  // namespace suite
