// The year-end depreciation update, as pure rules: the period from the last transfer
// to the G/L up to the fiscal year end, each book's expense for it, the new
// accumulated depreciation, the distribution of the ledger book's expense over the
// class's accounts, and the options record after the year is closed. The writer
// (FIXLIST2's update) reads the assets, calls PlanYearEndAsset for each and writes
// the plans; nothing here touches a file.
//
// Invariants:
// - A plan is idempotent: planning an asset that an earlier run already brought to
//   the fiscal year end (accumulated at the year's figure, nothing taken this year)
//   gives the same record again, so a run stopped midway can simply be run again.
// - Amounts are rounded to the cent, half away from zero, on their decimal value;
//   the three debit shares of an expense add up to it to the cent.
// - The depreciation year is closed only when its fiscal year end is a day number;
//   the two digits of the last depreciation year hold 1950-2049.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets/lib/fa_records.h"
#include "assets/lib/fa_year_figures.h"

namespace suite {

// The date of the last transfer to the G/L (options 40-45); nothing when blank.
std::optional<int16_t> LastTransferDate(const FixedAssetOptions& options);

struct UpdatePeriod {
  DepreciationYear year;
  int16_t start = 0;
  int16_t end = 0;
  bool alreadyTransferred = false;  // the last transfer reached the fiscal year end
};
// The period of the year-end update: from the day after the last transfer to the
// fiscal year end; never before the start of the fiscal year (an older transfer date
// belongs to a year already closed, whose disposals are not this year's). With the
// last transfer at or after the fiscal year end nothing is left to update.
UpdatePeriod YearEndPeriod(const DepreciationYear& year, std::optional<int16_t> lastTransfer);

// The expense of a book for the period, from the year's amount `annual` and what was
// taken before in the year: in a period that ends at the fiscal year end, or when the
// asset was disposed inside the period, the rest of the year's amount (annual -
// taken); otherwise the period's share of the year (from the in-service date for an
// asset placed in service in this fiscal year). Rounded to the cent.
double PeriodExpense(double annual, double taken, int16_t inService, bool disposedInPeriod, const UpdatePeriod& period);

// One debit of the distribution: the account (6 characters) with its percentage and
// share of the expense.
struct DistributionShare {
  std::string account;
  int percent = 0;
  double amount = 0;
};
// The expense spread over the class's three expense accounts: each share is
// expense x percentage / 100 rounded to the cent; when the shares miss the expense,
// the difference goes to the first share above 0.001 (else the second, else the
// third). With the department option the department's two digits replace digits 5-6
// of every account other than 0.
std::array<DistributionShare, 3> DistributeExpense(double expense, const AssetClass& assetClass, bool useDepartment,
                                                   int department);
// `account` with the department's two digits in its positions 5-6 (an account of 0
// stays 0).
std::string DepartmentAccount(const std::string& account, int department);

// The gain or loss of a disposal: sales price - (cost - TEFRA basis adjustment -
// Section 179 - accumulated depreciation).
double DisposalGainOrLoss(const AssetBook& book, double accumulated, double salesPrice);

// What the update does to one book of one asset.
struct YearEndBook {
  bool updated = false;  // the book takes part in this update
  double annual = 0;     // the book's depreciation of the current year of life
  double taken = 0;      // taken this year before the update
  double beginning = 0;  // accumulated at the period's start: earlier years + taken
  double expense = 0;
  double accumulated = 0;       // the new accumulated depreciation
  double stored = 0;            // as the record held it
  bool userDifference = false;  // the stored figure is not the system's (see PlanYearEndAsset)
  bool disposed = false;        // disposed inside the period
  double gainLoss = 0;          // of the disposal
};

struct YearEndAsset {
  AssetRecord before;
  AssetRecord after;
  char propertyType = ' ';
  bool invalidClass = false;  // its class is not in the class table: the run cannot go on
  std::array<YearEndBook, kBookCount> books{};
  bool Changed() const;  // the record is to be rewritten
};

struct YearEndInputs {
  YearContext context;  // options, classes, tax tables, the depreciation year
  UpdatePeriod period;
};

// The plan of one asset: for each book of ReportBooks, unless the asset is land, was
// placed in service after the period, was disposed before it, or is past its life
// without a disposal in the period: the year's amount, the expense, the new
// accumulated depreciation (earlier years + taken + expense), and the record after:
// taken this year += expense, set back to 0 when the period ends at the fiscal year
// end, and the accumulated depreciation replaced. A stored figure that differs from
// the system's at the period's start by more than 0.009 is a user difference, unless
// the book already stands at this year end with nothing taken (an earlier run that
// was stopped before the year was switched).
YearEndAsset PlanYearEndAsset(const AssetRecord& asset, const YearEndInputs& inputs);

// Whether the year's two digits can stand as the last depreciation year (1950-2049).
bool YearCanBeClosed(int year);

// The options record after the year `closed` (see UpdatePeriod): the last depreciation
// year becomes it (while its two digits can hold it), the last-transfer date becomes
// its fiscal year end, the G/L period starts again at 01.
FixedAssetOptions OptionsAfterYearEnd(const FixedAssetOptions& options, const DepreciationYear& closed);

// The header's Section 179 total after the year is switched: that of the assets of
// the new current year, taken afresh from `assets`. (The accumulated total moves with
// each asset's rewrite, through UpdateHeaderTotals.)
void HeaderTotalsAfterYearEnd(AssetFileHeader& header, const std::vector<AssetRecord>& assets, int newCurrentYear,
                              int fiscalYearEndMonth);

}  // namespace suite
