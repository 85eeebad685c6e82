// The depreciation calculator: the schedule of one asset in one book, the amount of
// every fiscal year from the year of acquisition on, under the book's method, life,
// convention and the tax rules that the acquisition date selects.
//
// The calculator is pure: it takes the asset, the options and the tax-table values
// as arguments and returns the schedule; every call recomputes the whole schedule.
//
// Invariants:
// - The schedule holds at most 50 years; index 0 is the fiscal year of acquisition.
// - Every year's amount is rounded to the cent, half away from zero, and is never
//   below zero; the schedule never adds up to more than the depreciable basis less
//   salvage (the cap), and a schedule that runs its whole life adds up to that basis
//   to the cent (the last year takes what the rounding of earlier years left).
// - Straight-line and sum-of-the-years'-digits years are rounded on their running
//   total, so cent rounding never drifts over a long life.
// - Methods 3 and 4 read their yearly percentages from the ACRS tables of the tax-table
//   file, and luxury automobiles take the limits of its record 4 in place of the
//   computed amounts; without the tables the result says "unable to read tax file"
//   and the schedule holds what could be computed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "assets/lib/fa_records.h"
#include "assets/lib/fa_tax_table.h"

namespace suite {

inline constexpr int kScheduleYears = 50;
inline constexpr std::array<double, 4> kMidQuarterFractions = {0.875, 0.625, 0.375, 0.125};

// Where a call enters the calculation (the one-shot requests of the callers).
enum class DepreciationEntry {
  Full,               // the whole calculation
  DateSetUpOnly,      // stop after the dates, quarters and working life
  ComputedMethods,    // skip the table-method and automobile dispatch
};

struct DepreciationInput {
  int book = kTaxBook;  // the book asked for
  int16_t acquisitionDate = 0;
  int16_t dispositionDate = -32768;  // -32768 not disposed
  char propertyType = kPersonal;     // from the asset's class
  std::array<AssetBook, kBookCount> books{};
  std::array<char, kBookCount> midQuarter{'N', 'N', 'N'};

  // Options.
  int fiscalYearEndMonth = 12;   // 1-12
  int firstBusinessMonth = 1;    // 1-12
  int firstAccountingYear = 0;   // four digits; 0 = none
  char convention = '2';         // '1' actual months, '2' six months, '3' whole year
  bool optionalBookForAmt = false;  // the optional book is computed as the tax book

  // Tax-table record 1: DB percentages of methods 5-13; false when it could not be read.
  std::array<int, 9> dbPercent{200, 175, 150, 125, 0, 0, 0, 0, 0};
  bool taxTableRead = true;
  // The tax tables for the table methods and the automobile limits (nullptr: not read).
  const TaxTables* tables = nullptr;

  DepreciationEntry entry = DepreciationEntry::Full;
};

enum class DepreciationOutcome {
  Computed,
  NoDepreciation,        // land, a cost of 0, no acquisition date, method outside 1-13
  LifeOutOfRange,        // a life of 0 or less, or above 50
  DateSetUpOnly,
};

struct DateParts {
  std::string text = "        ";  // "MM/DD/YY", blank without a date
  int month = 0;
  int day = 0;
  int twoDigitYear = 0;
  int year = 0;          // four digits
  int fiscalMonth = 0;   // 1 = the first month after the fiscal year end
  int fiscalYear = 0;    // four digits
};

struct MonthDay {
  int month = 0;
  int day = 1;
};

struct DepreciationResult {
  DepreciationOutcome outcome = DepreciationOutcome::NoDepreciation;
  int book = kTaxBook;  // the book asked for (restored after the optional-as-tax run)
  std::array<double, kScheduleYears> schedule{};
  int years = 0;        // years with an entry in the schedule (amounts of 0 included)
  double total = 0;
  double basis = 0;     // the depreciable basis of the method
  DateParts acquisition;
  DateParts disposition;
  double workingLife = 0;
  std::array<MonthDay, 4> quarterStarts{};  // first month (and day, in a short year) of each quarter
  bool shortFirstYear = false;
  bool switchedToStraightLine = false;
  int switchFiscalYear = 0;                 // the fiscal year the schedule switched, 0 none
  std::string message;                      // "unable to read tax file" when record 1 was missing

  // The amount of a fiscal year (four digits); 0 outside the schedule.
  double AmountForFiscalYear(int fiscalYear) const;
  // The sum of the amounts from the acquisition year up to and including `fiscalYear`.
  double TotalThroughFiscalYear(int fiscalYear) const;
};

DepreciationResult CalculateDepreciation(const DepreciationInput& input);

// The input for one asset and book from its record, the options, the class table and
// the tax tables (nullptr when they could not be read; they must outlive the input).
DepreciationInput DepreciationInputFor(const AssetRecord& asset, int book, const FixedAssetOptions& options,
                                       const ClassTable& classes, const TaxTables* tables);

// The year of switch to straight line that asset maintenance proposes: for each year
// of the life the schedule without a switch is compared with the schedule switching
// in that year; the first year in which switching gives the larger amount is the
// answer (four digits), 0 when switching never gives more. The schedule without a
// switch is computed once, so the search costs one schedule per candidate year. Years
// after 2049, which the book's two digits cannot hold, are never proposed.
inline constexpr int kLastStorableSwitchYear = 2049;
int ProposeSwitchYear(const DepreciationInput& input);

}  // namespace suite
