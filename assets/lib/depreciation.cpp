// The depreciation calculator for the computed methods; see depreciation.h.
//
// A schedule is a first year, a number of full years and a final year. Each method
// gives the first year's amount and the amount of a full year; the conventions give
// the shares of the first and the final year (s1, s2). Declining balance and the sum
// of the years' digits may switch to straight line, which then spreads what is left
// of the basis over the full years left plus the final share.
#include "assets/lib/depreciation.h"

#include "assets/lib/depreciation_tables.h"
#include "assets/lib/fa_tax_dates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/records/data_names.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"

namespace suite {
namespace {

constexpr double kEpsilon = 1e-9;

constexpr int16_t kMacrsStart = kDayAug1_1986;  // acquired after July 31, 1986

bool IsPersonalOrFarm(char t) { return t == kPersonal || t == kFarm; }
bool IsRealProperty(char t) {
  return t == kCommercialRealEstate || t == kResidentialRealEstate || t == kLowIncomeHousing;
}
bool IsDate(int16_t d) { return d != kNoDate && d != kDateNotSet; }

DateParts SplitDate(int16_t date, int fye) {
  DateParts p;
  if (!IsDate(date)) return p;
  const CivilDate c = CivilFromDayNumber(date);
  p.text = DateToText(date);
  p.month = c.month;
  p.day = c.day;
  p.year = c.year;
  p.twoDigitYear = c.year % 100;
  p.fiscalMonth = c.month - fye;
  if (p.fiscalMonth <= 0) p.fiscalMonth += 12;
  p.fiscalYear = (fye == 12 || c.month <= fye) ? c.year : c.year + 1;
  return p;
}

// Everything the year loop needs, fixed before the first year.
struct Plan {
  int method = 0;
  double life = 0;
  double basis = 0;      // depreciable basis of the method (DB: salvage not deducted)
  double fullBasis = 0;  // cost - salvage - TEFRA - Section 179: what may be depreciated
  double s1 = 1, s2 = 0;
  double midMonth = 1, q = 1, y = 1, f2 = 1;
  double half = 1;       // DB: half-year of MACRS personal property
  int fullYears = 0;     // full years after the first
  double finalShare = 0; // share of the year after the last full year
  double rate = 0;       // DB rate
  double sydSum = 0;     // SYD: n (n + 1) / 2
  double sydDigits = 0;  // SYD: life
  bool shortYear = false;
  bool macrs = false;    // acquired after July 31, 1986
  bool midQuarter = false;    // the mid-quarter convention of the tax book (P, F)
  bool realProperty = false;  // R, T or N on the tax book under MACRS: mid-month
  int switchYear = 0;    // four digits, 0 none
  int acqFiscalYear = 0;
  int acqFiscalMonth = 0;
  bool disposed = false;
  int dispFiscalYear = 0;
  int dispFiscalMonth = 0;
  char convention = '2';
  char type = kPersonal;
  bool taxBook = true;
};

// The share and factor of the year of disposition (index `k` of the schedule).
double DispositionShare(const Plan& p, int k) {
  double share = 0;
  double factor = 1;
  if (p.taxBook && IsPersonalOrFarm(p.type) && p.shortYear) {
    share = (k == 0 ? p.dispFiscalMonth - p.acqFiscalMonth : p.dispFiscalMonth) / 12.0;
    factor = 0.5;
  } else if (p.midQuarter) {
    // Mid-quarter: the quarters before the quarter of disposition and half of it (in
    // the acquisition year from the middle of the quarter of acquisition).
    const int dispQuarter = (p.dispFiscalMonth - 1) / 3;
    const int acqQuarter = (p.acqFiscalMonth - 1) / 3;
    share = (k == 0 ? dispQuarter - acqQuarter : dispQuarter + 0.5) / 4.0;
  } else if (p.realProperty) {
    // Mid-month: the months before the month of disposition and half of it.
    share = (k == 0 ? p.dispFiscalMonth - p.acqFiscalMonth : p.dispFiscalMonth - 0.5) / 12.0;
  } else if (p.taxBook && p.macrs && IsPersonalOrFarm(p.type)) {
    // MACRS half-year, a tax rule like the others of the tax book; the other books
    // follow the convention of the options.
    share = 0.5;
  } else if (p.convention == '1') {
    // Actual months: the months in service, so in the acquisition year only those
    // from the month of acquisition.
    share = (k == 0 ? p.dispFiscalMonth - p.acqFiscalMonth : p.dispFiscalMonth - 1) / 12.0;
  } else if (p.convention == '3') {
    share = 1;
  } else {
    share = 0.5;
  }
  // The second-year share of a short first year belongs to the year after it only.
  const double f2 = (p.shortYear && k == 1) ? p.f2 : 1;
  return std::max(0.0, share) * factor * f2;
}

// The quarter (0-3) of the acquisition in the fiscal year, or inside a short first
// year of `months` months starting at `fbm`, whose quarters are redrawn.
int AcquisitionQuarter(const CivilDate& acq, int fye, bool shortYear, int months, int fbm,
                       std::array<MonthDay, 4>& starts) {
  if (!shortYear) {
    int quarter = (11 - fye + acq.month) / 3 + 1;
    if (quarter > 4) quarter -= 4;
    return quarter - 1;
  }
  // Quarters of m x 30 / 4 days each (whole days, the fractions carried into the
  // following quarter), counted in 30-day months from the first business month.
  std::array<int, 4> startDay{};
  for (int i = 0; i < 4; ++i) {
    startDay[static_cast<size_t>(i)] = i * months * 30 / 4;
    const int month = (fbm - 1 + startDay[static_cast<size_t>(i)] / 30) % 12 + 1;
    starts[static_cast<size_t>(i)] = {month, startDay[static_cast<size_t>(i)] % 30 + 1};
  }
  const int monthsIn = (acq.month - fbm + 12) % 12;
  const int position = monthsIn * 30 + std::min(acq.day, 30) - 1;
  int quarter = 0;
  for (int i = 1; i < 4; ++i)
    if (position >= startDay[static_cast<size_t>(i)]) quarter = i;
  return quarter;
}

}  // namespace

double DepreciationResult::AmountForFiscalYear(int fiscalYear) const {
  const int k = fiscalYear - acquisition.fiscalYear;
  if (acquisition.fiscalYear == 0 || k < 0 || k >= kScheduleYears) return 0;
  return schedule[static_cast<size_t>(k)];
}

double DepreciationResult::TotalThroughFiscalYear(int fiscalYear) const {
  double sum = 0;
  for (int k = 0; k < kScheduleYears && acquisition.fiscalYear != 0 && acquisition.fiscalYear + k <= fiscalYear; ++k)
    sum += schedule[static_cast<size_t>(k)];
  return RoundMoney(sum);
}

DepreciationResult CalculateDepreciation(const DepreciationInput& request) {
  DepreciationResult r;
  r.book = request.book;
  DepreciationInput in = request;
  int book = std::clamp(request.book, 0, kBookCount - 1);
  // The optional book computed as the tax book: its fields stand in for the tax book's.
  if (book == kOptionalTaxBook && in.optionalBookForAmt) {
    in.books[kTaxBook] = in.books[kOptionalTaxBook];
    in.midQuarter[kTaxBook] = in.midQuarter[kOptionalTaxBook];
    book = kTaxBook;
  }
  const AssetBook& b = in.books[static_cast<size_t>(book)];
  const bool taxBook = book == kTaxBook;
  if (!in.taxTableRead) r.message = "unable to read tax file";

  const int fye = (in.fiscalYearEndMonth >= 1 && in.fiscalYearEndMonth <= 12) ? in.fiscalYearEndMonth : 12;
  const int fbm = (in.firstBusinessMonth >= 1 && in.firstBusinessMonth <= 12) ? in.firstBusinessMonth : 1;
  const double life = b.Life();
  r.workingLife = life;
  r.acquisition = SplitDate(in.acquisitionDate, fye);
  r.disposition = SplitDate(in.dispositionDate, fye);
  for (int i = 0; i < 4; ++i) {
    const int month = fye == 12 ? 1 + 3 * i : (fye + 1 + 3 * i - 1) % 12 + 1;
    r.quarterStarts[static_cast<size_t>(i)] = {month, 1};
  }

  // A life above 50 computes nothing; so does a life of 0 or less, which has no
  // annual amount.
  if (life > 50 + kEpsilon || life <= 0) {
    r.outcome = DepreciationOutcome::LifeOutOfRange;
    return r;
  }
  if (!IsDate(in.acquisitionDate)) {
    r.outcome = DepreciationOutcome::NoDepreciation;
    return r;
  }
  const CivilDate acq = CivilFromDayNumber(in.acquisitionDate);
  const char type = in.propertyType;
  const bool macrs = in.acquisitionDate >= kMacrsStart;

  // Short first year: the first fiscal year of the business has fewer than 12 months.
  Plan p;
  p.taxBook = taxBook;
  p.type = type;
  p.macrs = macrs;
  p.convention = in.convention;
  p.acqFiscalYear = r.acquisition.fiscalYear;
  p.acqFiscalMonth = r.acquisition.fiscalMonth;
  double f1 = 1;
  int shortMonths = 12;
  if (taxBook && IsPersonalOrFarm(type) && in.firstAccountingYear != 0 &&
      r.acquisition.fiscalYear == in.firstAccountingYear) {
    shortMonths = fye - fbm + 1;
    if (shortMonths <= 0) shortMonths += 12;
    if (shortMonths != 12) {
      f1 = shortMonths / 12.0;
      p.f2 = std::min(1.0, (12 - shortMonths) / 12.0);
      p.shortYear = true;
    }
  }
  r.shortFirstYear = p.shortYear;
  const int quarter = AcquisitionQuarter(acq, fye, p.shortYear, shortMonths, fbm, r.quarterStarts);

  if (in.entry == DepreciationEntry::DateSetUpOnly) {
    r.outcome = DepreciationOutcome::DateSetUpOnly;
    return r;
  }
  if (type == kLand || b.originalCost == 0) {
    r.outcome = DepreciationOutcome::NoDepreciation;
    return r;
  }
  const int method = b.method;
  if (in.entry != DepreciationEntry::ComputedMethods) {
    const depreciation_detail::TableSetUp setUp{in,     b,      taxBook, type, p.shortYear, f1, p.shortYear ? p.f2 : 0,
                                                quarter, in.midQuarter[static_cast<size_t>(book)] == 'Y'};
    if (depreciation_detail::UsesAutomobileLimits(type, taxBook, method, in.acquisitionDate)) {
      depreciation_detail::ComputeAutomobileLimits(setUp, r);
      return r;
    }
    if (IsTableMethod(method)) {
      depreciation_detail::ComputeTableMethod(setUp, r);
      return r;
    }
  }
  if (method < 1 || method > kLastMethod || IsTableMethod(method)) {
    r.outcome = DepreciationOutcome::NoDepreciation;
    return r;
  }

  // Fractions of the computed methods.
  const bool midQuarterFlag = in.midQuarter[static_cast<size_t>(book)] == 'Y';
  const bool midQuarter = taxBook && IsPersonalOrFarm(type) && midQuarterFlag;
  p.q = midQuarter ? kMidQuarterFractions[static_cast<size_t>(quarter)] : 1;
  p.midQuarter = midQuarter;
  p.realProperty = taxBook && IsRealProperty(type) && macrs;
  double n = life - 1;
  if (taxBook && IsRealProperty(type) && macrs) {
    p.midMonth = (12 - r.acquisition.fiscalMonth + 0.5) / 12;
    n = life;
  }
  switch (in.convention) {
    case '1':
      p.s1 = (12 - r.acquisition.fiscalMonth + 1) / 12.0;
      p.s2 = (r.acquisition.fiscalMonth - 1) / 12.0;
      break;
    case '3': p.s1 = 1; p.s2 = 0; break;
    default: p.s1 = 0.5; p.s2 = 0.5; break;
  }
  // Applied in this order: for MACRS real property the last rule wins over the
  // 27.5/31.5 one, which keeps its count of full years.
  if (taxBook && method == 1 && (std::fabs(life - 27.5) < kEpsilon || std::fabs(life - 31.5) < kEpsilon)) {
    p.s2 = 0;
    n = life - 0.5;
  }
  if (taxBook && macrs && (method == 1 || method == 5 || method == 7)) {
    p.s1 = 1;
    p.s2 = 0.5;
  }
  // The flag of the book asked for, on every book (q is 1 outside the tax book).
  if (midQuarterFlag) {
    p.s1 = 1;
    p.s2 = 1 - p.q;
  }
  p.y = p.shortYear ? f1 : 1;

  p.method = method;
  p.life = life;
  p.fullBasis = b.originalCost - b.salvageValue - b.tefraAdjustment - b.section179;
  p.switchYear = SwitchYearFromStored(b.switchYearStored);
  p.disposed = IsDate(in.dispositionDate);
  p.dispFiscalYear = r.disposition.fiscalYear;
  p.dispFiscalMonth = r.disposition.fiscalMonth;
  p.fullYears = static_cast<int>(std::floor(n + kEpsilon));
  p.finalShare = p.s2 + std::max(0.0, n - p.fullYears);

  double firstExact = 0;
  if (method == 1) {
    p.basis = p.fullBasis;
    const double s1 = (taxBook && IsPersonalOrFarm(type) && macrs && !midQuarter) ? 0.5 : p.s1;
    firstExact = s1 * (p.basis / life) * p.midMonth * p.y * p.q;
  } else if (method == 2) {
    p.basis = p.fullBasis;
    p.sydDigits = life;
    p.sydSum = life * (life + 1) / 2;
    p.fullYears = 0;
    for (double d = life; d - 1 > kEpsilon; d -= 1) ++p.fullYears;
    p.finalShare = p.s2;
    firstExact = p.s1 * p.sydDigits * p.basis * p.y / p.sydSum;
  } else {
    p.basis = b.originalCost - b.tefraAdjustment - b.section179;
    const int percent = in.dbPercent[static_cast<size_t>(method - 5)];
    p.rate = percent / 100.0;
    p.half = (taxBook && IsPersonalOrFarm(type) && macrs && !midQuarter) ? 0.5 : 1;
    firstExact = p.s1 * (p.basis / life * p.rate * p.half) * p.y * p.q;
    // A short first year takes only part of the first year's share of the life; the
    // rest is taken in the last year, so the schedule still runs the whole life.
    if (p.shortYear) p.finalShare += p.s1 * p.half * p.q * (1 - p.y);
  }
  r.basis = RoundMoney(p.basis);
  r.outcome = DepreciationOutcome::Computed;
  if (p.disposed && p.dispFiscalYear < p.acqFiscalYear) return r;  // disposed before it was acquired

  // ---- The years ------------------------------------------------------------------------
  // Amounts are booked in whole cents, so the running total and the rest of the basis
  // are exact and cost one rounding a year.
  int64_t totalCents = 0;
  const int64_t fullBasisCents = std::llround(RoundMoney(p.fullBasis) * 100);
  double total = 0;          // totalCents / 100
  double exactRunning = 0;   // SL and SYD: the unrounded running total
  double digits = p.sydDigits;
  bool switched = false;
  const int lastLifeIndex = p.finalShare > kEpsilon ? p.fullYears + 1 : p.fullYears;
  const bool canSwitch = method == 2 || IsDecliningBalance(method);

  auto rest = [&] { return static_cast<double>(fullBasisCents - totalCents) / 100; };
  auto record = [&](int k, double amount) {
    // Every amount arrives rounded to the cent (or as a difference of two such).
    const int64_t cents = std::max<int64_t>(0, std::llround(amount * 100));
    r.schedule[static_cast<size_t>(k)] = static_cast<double>(cents) / 100;
    r.years = k + 1;
    totalCents += cents;
    total = static_cast<double>(totalCents) / 100;
  };
  // Amount of a running-total method: the rounded new running total less what is booked.
  auto fromRunning = [&](double exact) {
    exactRunning += exact;
    return RoundMoney(exactRunning) - total;
  };
  auto straightLineAfterSwitch = [&](int k) {
    double divisor = std::max(0, p.fullYears - k + 1) + p.finalShare;
    if (std::fabs(divisor) < kEpsilon) divisor = 1;
    return (p.fullBasis - total) / divisor;
  };
  // What a full year `k` (1-based among the years after the first) would get.
  auto fullYearExact = [&](int k) -> double {
    if (switched) return straightLineAfterSwitch(k);
    if (method == 1) return p.basis / life;
    if (method == 2) return (digits * p.s2 + (digits - 1) * p.s1) * p.basis / p.sydSum;
    return (p.basis - total) / life * p.rate;
  };

  for (int k = 0; k < kScheduleYears; ++k) {
    const int fiscalYear = p.acqFiscalYear + k;
    if (totalCents >= fullBasisCents) break;
    // The switch test before every year after the first.
    if (k > 0 && canSwitch && !switched) {
      const bool byYear = p.switchYear != 0 && p.switchYear == fiscalYear;
      const bool byLife = !macrs && k == lastLifeIndex &&
                          (p.convention != '3' || (p.convention != '1' && r.acquisition.fiscalMonth == 1));
      if (byYear || byLife) {
        switched = true;
        r.switchedToStraightLine = true;
        r.switchFiscalYear = fiscalYear;
      }
    }

    double amount = 0;
    bool last = false;
    const bool runningTotal = (method == 1 || method == 2) && !switched;
    if (p.disposed && fiscalYear == p.dispFiscalYear) {
      double annual = 0;
      if (k == 0) {
        annual = method == 1 ? p.basis / life
                 : method == 2 ? p.sydDigits * p.basis / p.sydSum
                               : p.basis / life * p.rate;
      } else {
        annual = fullYearExact(k);
      }
      amount = RoundMoney(DispositionShare(p, k) * annual);
      last = true;
    } else if (k == 0) {
      amount = runningTotal ? fromRunning(firstExact) : RoundMoney(firstExact);
    } else if (k <= p.fullYears) {
      const double exact = fullYearExact(k);
      amount = runningTotal ? fromRunning(exact) : RoundMoney(exact);
      if (method == 2 && !switched) digits -= 1;
    } else if (k == p.fullYears + 1 && p.finalShare > kEpsilon) {
      double exact = 0;
      if (switched) exact = straightLineAfterSwitch(k);  // = rest / final share
      else if (method == 2) exact = digits * p.basis * (p.shortYear ? p.f2 : 1) / p.sydSum;
      else exact = fullYearExact(k);
      exact *= p.finalShare;
      amount = runningTotal ? fromRunning(exact) : RoundMoney(exact);
      // What the rounding of the earlier years left goes into the last year.
      const double residue = rest() - amount;
      if (std::fabs(residue) <= 0.005 * (k + 1) + 0.001) amount = rest();
      // Straight line after a short first year: the months the first year lacked are
      // taken in the last year (up to one annual amount), as the whole-year
      // convention does by adding the rest to its last year.
      if (method == 1 && !switched && p.shortYear && residue > 0) amount = std::min(rest(), RoundMoney(p.basis / life));
      last = true;
    } else {
      // No final share: a rest left by the rounding goes into the previous year.
      const double left = rest();
      if (left > 0.001 && k > 0) {
        const int64_t leftCents = fullBasisCents - totalCents;
        r.schedule[static_cast<size_t>(k - 1)] += static_cast<double>(leftCents) / 100;
        r.schedule[static_cast<size_t>(k - 1)] = RoundMoney(r.schedule[static_cast<size_t>(k - 1)]);
        totalCents += leftCents;
        total = static_cast<double>(totalCents) / 100;
      }
      break;
    }
    // The cap: never more than what is left of the basis.
    if (amount > rest()) {
      amount = rest();
      last = true;
    }
    record(k, amount);
    if (last) break;
  }
  r.total = total;
  return r;
}

DepreciationInput DepreciationInputFor(const AssetRecord& asset, int book, const FixedAssetOptions& options,
                                       const ClassTable& classes, const TaxTables* tables) {
  DepreciationInput in;
  in.book = book;
  in.acquisitionDate = asset.acquisitionDate;
  in.dispositionDate = asset.dispositionDate;
  const AssetClass* k = FindClass(classes, asset.classCode);
  in.propertyType = k ? k->propertyType : ' ';
  in.books = asset.books;
  in.midQuarter = asset.midQuarter;
  in.fiscalYearEndMonth = options.FiscalYearEndMonthNumber();
  in.firstBusinessMonth = options.FirstBusinessMonthNumber();
  in.firstAccountingYear = TrimBoth(options.firstAccountingYear).empty() ? 0 : options.FirstAccountingYearFull();
  in.convention = options.convention;
  in.optionalBookForAmt = options.optionalBookForAmt == 'Y';
  in.tables = tables;
  if (tables && tables->RecordRead(1)) {
    in.dbPercent = tables->record1.dbPercent;
  } else {
    in.taxTableRead = false;
  }
  return in;
}

int ProposeSwitchYear(const DepreciationInput& input) {
  DepreciationInput without = input;
  without.books[static_cast<size_t>(input.book)].switchYearStored = 0;
  const DepreciationResult plain = CalculateDepreciation(without);
  if (plain.outcome != DepreciationOutcome::Computed) return 0;
  const int years = std::min(kScheduleYears - 1, static_cast<int>(std::floor(plain.workingLife + kEpsilon)));
  for (int k = 0; k <= years; ++k) {
    const int fiscalYear = plain.acquisition.fiscalYear + k;
    // The book holds two digits (50-99 19xx, 00-49 20xx): a later year cannot be stored
    // and would read back as one of the 1900s.
    if (fiscalYear > kLastStorableSwitchYear) break;
    // The schedule without a switch is the same for every candidate; only the one with
    // the switch in the candidate year is computed again.
    const DepreciationResult& a = plain;
    DepreciationInput with = without;
    with.books[static_cast<size_t>(input.book)].switchYearStored = static_cast<int16_t>(StoredFromSwitchYear(fiscalYear));
    const DepreciationResult b = CalculateDepreciation(with);
    if (b.AmountForFiscalYear(fiscalYear) > a.AmountForFiscalYear(fiscalYear) + 0.005) return fiscalYear;
  }
  return 0;
}

}  // namespace suite
