// The year-end depreciation update as pure rules; see year_end_update.h.
#include "assets/lib/year_end_update.h"

#include <cmath>

#include "assets/lib/asset_rules.h"
#include "assets/lib/options_rules.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"
#include "runtime/program/parameter_string.h"

namespace suite {
namespace {

// Just under a cent, so cent-rounded amounts one cent apart count as different while binary noise
// between equal amounts does not.
constexpr double kCentTolerance = 0.009;

// Two separate markers stand for a missing date, and both must be ruled out before a value is
// compared as a day number.
bool IsDay(int16_t d) { return d != kNoDate && d != kDateNotSet; }

// Days from `from` to `to`, both counted.
double DaysCounted(int16_t from, int16_t to) { return static_cast<double>(to) - from + 1; }

bool IsZeroAccount(const std::string& account) { return AccountNumber(account) == 0; }

}  // namespace

std::optional<int16_t> LastTransferDate(const FixedAssetOptions& options) {
  const int16_t day = GeneralOptionsFormOf(options).glTransferEndingDate;
  if (day == GeneralOptionsForm::kNoDateMarker) return std::nullopt;
  return day;
}

// With a year of days 1000 to 1364, a last transfer on day 1090 starts the period at 1091, one on
// day 999 leaves it at 1000, and one on day 1364 leaves nothing to update.
UpdatePeriod YearEndPeriod(const DepreciationYear& year, std::optional<int16_t> lastTransfer) {
  UpdatePeriod p;
  p.year = year;
  p.end = year.end;
  p.start = year.start;
  if (lastTransfer) {
    if (*lastTransfer >= year.end) {
      p.alreadyTransferred = true;
      p.start = year.end;
    } else if (*lastTransfer >= year.start) {
      // The sum cannot overflow the 16-bit day, since this branch has the transfer before
      // year.end.
      p.start = static_cast<int16_t>(*lastTransfer + 1);
    }
  }
  return p;
}

double PeriodExpense(double annual, double taken, int16_t inService, bool disposedInPeriod,
                     const UpdatePeriod& period) {
  const DepreciationYear& fy = period.year;
  // Taking the remainder absorbs the rounding of earlier partial periods: 1200.00 a year with
  // 899.99 taken leaves 300.01. Periods from YearEndPeriod end at fy.end and so finish here; the
  // shares below serve periods that end earlier.
  if (period.end == fy.end || disposedInPeriod) return RoundMoney(annual - taken);
  // For a year of days 1 to 365, an asset in service on day 100 and a period of days 91 to 181, 82
  // of 266 days count, so 2660.00 a year gives 820.00. An in-service date after period.end must be
  // excluded by the caller, as PlanYearEndAsset does.
  if (IsDay(inService) && inService >= fy.start && inService <= fy.end) {
    const double from = period.start <= inService ? inService : period.start;
    return RoundMoney(annual * (period.end - from + 1) / DaysCounted(inService, fy.end));
  }
  return RoundMoney(annual * DaysCounted(period.start, period.end) / DaysCounted(fy.start, fy.end));
}

std::string DepartmentAccount(const std::string& account, int department) {
  // Padding comes first because the replace below needs positions 5-6 to exist.
  std::string text = PadText(account, 6);
  if (IsZeroAccount(text)) return text;
  const std::string digits = TwoDigits(department);
  text.replace(4, 2, digits);
  return text;
}

std::array<DistributionShare, 3> DistributeExpense(double expense, const AssetClass& k, bool useDepartment,
                                                   int department) {
  std::array<DistributionShare, 3> shares{};
  int64_t sharedCents = 0;
  for (size_t i = 0; i < shares.size(); ++i) {
    DistributionShare& s = shares[i];
    s.account = useDepartment ? DepartmentAccount(k.expenseAccount[i], department) : PadText(k.expenseAccount[i], 6);
    s.percent = k.percent[i];
    // The product stays decimal until it is rounded, so a half cent is seen exactly: 50% of 1.15
    // is 0.575 and becomes 0.58.
    const ExactDecimal exact = DecimalOfAmount(expense) * DecimalOfUnits(s.percent, -2);
    s.amount = DecimalToDouble(RoundDecimal(exact, 2));
    sharedCents += MoneyToCents(s.amount);
  }
  // 10.01 at 50/50/0 rounds to 5.01 twice, one cent too much, so the first share drops to 5.00.
  // Percentages that do not total 100 also leave their remainder here, not just stray cents.
  const int64_t missingCents = MoneyToCents(expense) - sharedCents;
  if (missingCents != 0) {
    size_t to = shares.size() - 1;
    // The absolute value lets shares of a negative expense qualify. The third share takes the
    // difference untested, even when its percentage is zero.
    for (size_t i = 0; i + 1 < shares.size(); ++i)
      if (std::fabs(shares[i].amount) > 0.001) {
        to = i;
        break;
      }
    shares[to].amount = CentsToMoney(MoneyToCents(shares[to].amount) + missingCents);
  }
  return shares;
}

// A positive result is a gain: cost 10000, Section 179 1000 and accumulated 6000 leave 3000, so a
// price of 3500 gives 500.
double DisposalGainOrLoss(const AssetBook& b, double accumulated, double salesPrice) {
  return RoundMoney(salesPrice - (b.originalCost - b.tefraAdjustment - b.section179 - accumulated));
}

// Compares only the two amounts the plan writes, in whole cents, so binary noise never causes a
// rewrite.
bool YearEndAsset::Changed() const {
  for (size_t b = 0; b < books.size(); ++b) {
    const AssetBook& x = before.books[b];
    const AssetBook& y = after.books[b];
    if (MoneyToCents(x.accumulated) != MoneyToCents(y.accumulated) ||
        MoneyToCents(x.takenThisYear) != MoneyToCents(y.takenThisYear))
      return true;
  }
  return false;
}

YearEndAsset PlanYearEndAsset(const AssetRecord& asset, const YearEndInputs& in) {
  YearEndAsset plan;
  plan.before = asset;
  plan.after = asset;
  const AssetClass* k = FindClass(*in.context.classes, asset.classCode);
  plan.invalidClass = k == nullptr;
  plan.propertyType = k ? k->propertyType : ' ';
  // Each early return leaves after equal to before and no book marked updated, so Changed() is
  // false.
  if (plan.invalidClass || plan.propertyType == kLand || in.period.alreadyTransferred) return plan;
  const UpdatePeriod& p = in.period;
  const bool disposed = IsDay(asset.dispositionDate);
  if (!IsDay(asset.acquisitionDate) || asset.acquisitionDate > p.end) return plan;
  if (disposed && asset.dispositionDate < p.start) return plan;
  const bool disposedInPeriod = disposed && asset.dispositionDate <= p.end;
  for (int b : ReportBooks(*in.context.options)) {
    const BookYear year = FiguresOfYear(asset, b, in.context);
    // A book past its life still goes through when the asset is disposed in the period, because
    // its gain or loss must be worked out.
    if (!year.computed || (year.pastLife && !disposedInPeriod)) continue;
    YearEndBook& e = plan.books[static_cast<size_t>(b)];
    AssetBook& book = plan.after.books[static_cast<size_t>(b)];
    e.updated = true;
    e.annual = year.annual;
    e.taken = asset.books[static_cast<size_t>(b)].takenThisYear;
    e.stored = asset.books[static_cast<size_t>(b)].accumulated;
    // Built from the completed years, not the stored figure, so a rerun does not add the expense
    // twice. With 4000 completed, 300 taken and 1200 a year, the expense is 900 and the total
    // 5200; a rerun with taken at 0 and the same completed figure gives 4000 + 1200, again 5200.
    e.beginning = RoundMoney(year.completed + e.taken);
    e.expense = PeriodExpense(e.annual, e.taken, asset.acquisitionDate, disposedInPeriod, p);
    e.accumulated = RoundMoney(e.beginning + e.expense);
    const bool atThisYearEnd = std::fabs(e.stored - e.accumulated) <= kCentTolerance && std::fabs(e.taken) < 0.005;
    e.userDifference = std::fabs(e.stored - e.beginning) > kCentTolerance && !atThisYearEnd;
    e.disposed = disposedInPeriod;
    // The new total is passed separately because book.accumulated still holds the old one until
    // the end of the loop body.
    if (disposedInPeriod) e.gainLoss = DisposalGainOrLoss(book, e.accumulated, asset.salesPrice);
    book.takenThisYear = p.end == p.year.end ? 0 : RoundMoney(e.taken + e.expense);
    book.accumulated = e.accumulated;
  }
  return plan;
}

bool YearCanBeClosed(int year) { return year >= 1950 && year <= 2049; }

FixedAssetOptions OptionsAfterYearEnd(const FixedAssetOptions& options, const DepreciationYear& closed) {
  GeneralOptionsForm form = GeneralOptionsFormOf(options);
  form.glTransferEndingDate = closed.end;
  form.currentGlPeriod = 1;
  // 2005 is stored as 5. For a year outside the range the form keeps its previous year, while the
  // transfer date and period still move on.
  if (YearCanBeClosed(closed.year)) form.lastDepreciationYear = closed.year % 100;
  // Only the three fields the year end changes are taken from the applied form; the
  // rest of the record stays as it was, byte for byte.
  const FixedAssetOptions applied = ApplyGeneralOptions(options, form);
  FixedAssetOptions after = options;
  after.lastDepreciationYear = applied.lastDepreciationYear;
  after.glTransferEndingDate = applied.glTransferEndingDate;
  after.currentGlPeriod = applied.currentGlPeriod;
  return after;
}

void HeaderTotalsAfterYearEnd(AssetFileHeader& header, const std::vector<AssetRecord>& assets, int newCurrentYear,
                              int fiscalYearEndMonth) {
  // Whole cents are summed, each asset rounded on its own, so fractions cannot build up across the
  // file.
  double cents = 0;
  for (const AssetRecord& a : assets)
    if (FiscalYearOf(a.acquisitionDate, fiscalYearEndMonth) == newCurrentYear)
      cents += RoundToPlaces(a.books[kTaxBook].section179 * 100, 0);
  header.section179ThisYearCents = cents;
}

}  // namespace suite
