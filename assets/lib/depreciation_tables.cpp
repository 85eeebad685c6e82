// The table methods and the luxury-automobile limits; see depreciation_tables.h.
#include "assets/lib/depreciation_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assets/lib/fa_tax_dates.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"

namespace suite::depreciation_detail {
namespace {

bool IsPersonalOrFarm(char t) { return t == kPersonal || t == kFarm; }

int WholeYears(double years) { return static_cast<int>(std::lround(years)); }

// The schedule booked in whole cents, so the total and the rest are exact.
class Booking {
 public:
  Booking(DepreciationResult& r, double basis) : r_(r), basisCents_(std::llround(RoundMoney(basis) * 100)) {}
  // Books year k (amounts below 0 book 0; never more than the rest).
  void Put(int k, double amount) {
    int64_t cents = std::max<int64_t>(0, std::llround(RoundMoney(amount) * 100));
    cents = std::min(cents, RestCents());
    r_.schedule[static_cast<size_t>(k)] = static_cast<double>(cents) / 100;
    r_.years = k + 1;
    totalCents_ += cents;
    r_.total = static_cast<double>(totalCents_) / 100;
  }
  // Adds the rest of the basis to year k, already booked.
  void AddRestTo(int k) {
    const int64_t rest = RestCents();
    r_.schedule[static_cast<size_t>(k)] = static_cast<double>(std::llround(r_.schedule[static_cast<size_t>(k)] * 100) + rest) / 100;
    totalCents_ += rest;
    r_.total = static_cast<double>(totalCents_) / 100;
  }
  int64_t RestCents() const { return std::max<int64_t>(0, basisCents_ - totalCents_); }
  double Rest() const { return static_cast<double>(RestCents()) / 100; }

 private:
  DepreciationResult& r_;
  int64_t basisCents_;
  int64_t totalCents_ = 0;
};

bool InDispositionYear(const DepreciationResult& r, bool disposed, int k) {
  return disposed && r.acquisition.fiscalYear + k == r.disposition.fiscalYear;
}

bool IsDisposed(const DepreciationInput& in) { return in.dispositionDate != kNoDate && in.dispositionDate != kDateNotSet; }

}  // namespace

std::optional<AcrsTable> ChooseAcrsTable(int method, char type, double workingLife, int optionalRecoveryPeriod,
                                         int16_t acquired) {
  const bool early = acquired < kDayJun23_1984;
  const int life = WholeYears(workingLife);
  const int period = optionalRecoveryPeriod > 0 ? optionalRecoveryPeriod : life;
  // An automobile outside the limits is 3-year personal property.
  const bool personal = IsPersonalOrFarm(type) || type == kLuxuryAutomobile;
  if (method == 3) {
    if (personal) {
      if (life == 3) return AcrsTable::P3;
      if (life == 5) return AcrsTable::P5;
      if (life == 10) return AcrsTable::P10;
      return AcrsTable::P15;
    }
    if (type == kLowIncomeHousing) return AcrsTable::T3;
    if (life == 15) return AcrsTable::T2;
    if (life == 19 && optionalRecoveryPeriod <= 0) return AcrsTable::T22;
    return early ? AcrsTable::T6 : AcrsTable::T7;
  }
  if (method != 4) return std::nullopt;
  if (personal) {
    switch (period) {
      case 3: return AcrsTable::S3;
      case 5: return AcrsTable::S5;
      case 10: return AcrsTable::S10;
      case 12: return AcrsTable::S12;
      case 15: return AcrsTable::S15;
      case 25: return AcrsTable::S25;
      case 35: return AcrsTable::S35;
      case 45: return AcrsTable::S45;
      default: return std::nullopt;
    }
  }
  if (type == kLowIncomeHousing) {
    if (period == 15) return AcrsTable::T5;
    if (period == 18) return AcrsTable::T8;
    if (period == 35) return AcrsTable::T10;
    return AcrsTable::T15;
  }
  switch (period) {
    case 15: return AcrsTable::T5;
    case 18: return early ? AcrsTable::T8 : AcrsTable::T9;
    case 35: return early ? AcrsTable::T10 : AcrsTable::T13;
    case 45: return early ? AcrsTable::T15 : AcrsTable::T18;
    case 19: return AcrsTable::T23;
    default: return std::nullopt;
  }
}

bool UsesAutomobileLimits(char type, bool taxBook, int method, int16_t acquired) {
  if (type != kLuxuryAutomobile) return false;
  if (taxBook && acquired >= kDayJan1_1989) return true;
  if (taxBook && (method == 1 || method == 5 || method == 7) && acquired >= kDayAug1_1986) return true;
  // ACRS automobiles: acquired before 1987.
  return IsTableMethod(method) && acquired < kDayJan1_1987;
}

void ComputeTableMethod(const TableSetUp& s, DepreciationResult& r) {
  const DepreciationInput& in = s.input;
  const AssetBook& b = s.book;
  const int method = b.method;
  const double basis = b.originalCost - b.section179 - b.tefraAdjustment;  // salvage is not deducted
  r.basis = RoundMoney(basis);
  r.outcome = DepreciationOutcome::Computed;
  const std::optional<AcrsTable> table =
      ChooseAcrsTable(method, s.type, r.workingLife, b.optionalRecoveryPeriod, in.acquisitionDate);
  if (!table || basis <= 0) return;
  const bool tableRead = in.tables != nullptr && AcrsTableRead(*in.tables, *table);
  if (!tableRead) r.message = "unable to read tax file";
  const TaxTables empty;
  const TaxTables& tables = in.tables ? *in.tables : empty;
  const int column = r.acquisition.fiscalMonth;
  auto pct = [&](int year) { return AcrsPercent(tables, *table, year, column); };

  const bool personal = IsPersonalOrFarm(s.type) || s.type == kLuxuryAutomobile;
  const int life = WholeYears(r.workingLife);
  const int period = b.optionalRecoveryPeriod > 0 ? b.optionalRecoveryPeriod : life;
  // Table years after the first; one more in a short first year.
  int extra = (personal && method == 3) ? life - 2 : period - 1;
  if (s.shortYear) ++extra;
  extra = std::clamp(extra, 0, kScheduleYears - 2);
  // Year spreading of a short first year (method 3 of personal and farm property).
  const bool spread = s.shortYear && method == 3 && IsPersonalOrFarm(s.type);
  const double f1 = spread ? s.f1 : 1;
  const double f2 = spread ? s.f2 : 0;

  const bool disposed = IsDisposed(in);
  // Real property full-month (before June 23, 1984, and low-income housing) or mid-month.
  const bool fullMonth = in.acquisitionDate < kDayJun23_1984 || s.type == kLowIncomeHousing;
  const int acqMonth = r.acquisition.fiscalMonth;
  const int dispMonth = r.disposition.fiscalMonth;
  // The share of the year of disposition of real property: the months before the
  // month of disposition, and half of it as well for mid-month property (in the year
  // of acquisition, of the months that year's amount stands for).
  auto dispositionShare = [&](int k) {
    const double half = fullMonth ? 0 : 0.5;
    if (k == 0) {
      const double months = fullMonth ? 13.0 - acqMonth : 12.5 - acqMonth;
      return std::max(0.0, (dispMonth - acqMonth) / months);
    }
    return (dispMonth - 1 + half) / 12.0;
  };

  Booking book(r, basis);
  auto yearExact = [&](int k) { return k == 0 ? pct(0) * basis * f1 : pct(k - 1) * basis * f2 + pct(k) * basis * f1; };
  int last = -1;
  for (int k = 0; k <= extra + 1 && book.RestCents() > 0; ++k) {
    double exact = 0;
    if (k <= extra) {
      exact = yearExact(k);
    } else {
      // After the table years: the rest is a further year when the table goes on,
      // otherwise it belongs to the last year.
      if (pct(extra + 1) < 0.001) {
        // (Nothing of a table that could not be read is booked as the rest.)
        if (last >= 0 && tableRead) book.AddRestTo(last);
        break;
      }
      exact = book.Rest();
    }
    if (InDispositionYear(r, disposed, k)) {
      // Personal property gets nothing in the year of disposition.
      book.Put(k, personal ? 0 : exact * dispositionShare(k));
      return;
    }
    book.Put(k, exact);
    last = k;
  }
}

void ComputeAutomobileLimits(const TableSetUp& s, DepreciationResult& r) {
  const DepreciationInput& in = s.input;
  const AssetBook& b = s.book;
  r.outcome = DepreciationOutcome::Computed;
  const bool disposed = IsDisposed(in);
  const bool acrs = IsTableMethod(b.method) && in.acquisitionDate < kDayJan1_1987;
  if (in.tables == nullptr || !in.tables->RecordRead(4)) r.message = "unable to read tax file";
  const TaxTableRecord4 limits = in.tables ? in.tables->record4 : TaxTableRecord4{};

  if (acrs) {
    const double basis = b.originalCost - b.section179 - b.tefraAdjustment;
    r.basis = RoundMoney(basis);
    double first = 0, remaining = 0;
    if (in.acquisitionDate >= kDayJul31_1986) {
      first = 3200;
      remaining = 4800;
    } else if (const auto row = AcrsAutomobileRowFor(limits, in.acquisitionDate)) {
      first = row->firstYearCents / 100.0;
      remaining = row->remainingYearsCents / 100.0;
    } else {
      // Before the limits began: an ordinary 3-year ACRS asset.
      ComputeTableMethod(s, r);
      return;
    }
    if (basis <= 0) return;
    Booking book(r, basis);
    const int lastIndex = b.optionalRecoveryPeriod > 0 ? b.optionalRecoveryPeriod - 1 : -1;
    for (int k = 0; k < kScheduleYears && book.RestCents() > 0; ++k) {
      if (InDispositionYear(r, disposed, k)) {
        book.Put(k, 0);  // no depreciation in the year of disposition
        return;
      }
      double amount = 0;
      if (k == 0) {
        amount = first - (s.taxBook ? b.section179 : 0);
        if (s.shortYear) amount *= s.f1;
      } else {
        amount = k == lastIndex ? book.Rest() : remaining;
      }
      book.Put(k, amount);
    }
    return;
  }

  // MACRS automobiles: the limit of each year replaces the computed amount.
  const double basis = b.originalCost - b.salvageValue - b.tefraAdjustment - b.section179;
  r.basis = RoundMoney(b.originalCost - b.tefraAdjustment - b.section179);
  if (basis <= 0) return;
  const std::array<int32_t, 4>& set =
      s.taxBook && in.acquisitionDate >= kDayJan1_1989 ? limits.macrsLimits1989Cents : limits.macrsLimitsCents;
  const double q = s.taxBook && s.midQuarter ? kMidQuarterFractions[static_cast<size_t>(s.quarter)] : 1;
  const double y = s.shortYear ? s.f1 : 1;
  Booking book(r, basis);
  for (int k = 0; k < kScheduleYears && book.RestCents() > 0; ++k) {
    double amount = set[static_cast<size_t>(std::min(k, 3))] / 100.0;
    if (k == 0) amount = (amount - b.section179) * q * y;
    if (InDispositionYear(r, disposed, k)) {
      // The share of the year of disposition: the quarters before the quarter of
      // disposition and half of it under the mid-quarter convention, else by the
      // convention of the options.
      const int dispMonth = r.disposition.fiscalMonth;
      const int acqMonth = r.acquisition.fiscalMonth;
      double share = 0;
      if (s.taxBook && s.midQuarter) {
        const int dq = (dispMonth - 1) / 3;
        share = (k == 0 ? dq - s.quarter : dq + 0.5) / 4.0;
      } else if (in.convention == '1') {
        share = (k == 0 ? dispMonth - acqMonth : dispMonth - 1) / 12.0;
      } else if (in.convention == '3') {
        share = 1;
      } else {
        share = 0.5;
      }
      book.Put(k, amount * std::max(0.0, share));
      return;
    }
    book.Put(k, amount);
  }
}

}  // namespace suite::depreciation_detail
