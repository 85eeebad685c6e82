// The rules of asset maintenance; see asset_rules.h.
#include "assets/lib/asset_rules.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "assets/lib/depreciation.h"
#include "assets/lib/fa_tax_dates.h"
#include "common/records/data_names.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// A tenth of a cent: it absorbs floating-point error in money comparisons, while a difference of a
// whole cent still counts.
constexpr double kEpsilon = 0.001;

FieldCheck Pass() { return {}; }
// The cursor names the field to return to when that is not the one being checked. The last member
// is false here; CheckSalvageValue builds its own result because it needs true.
FieldCheck Fail(const char* code, int cursor = 0) { return {code, {}, cursor, false}; }

bool IsDay(int16_t d) { return d != kNoDate && d != kDateNotSet; }
bool IsPersonalOrFarm(char t) { return t == kPersonal || t == kFarm; }
bool IsRealProperty(char t) {
  return t == kCommercialRealEstate || t == kResidentialRealEstate || t == kLowIncomeHousing;
}
bool OneOf(int value, std::initializer_list<int> allowed) {
  return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}
// A life in years x 10 against whole or half years.
bool LifeOneOf(int16_t lifeTimesTen, std::initializer_list<double> years) {
  // Both sides are compared as whole tenths, so 27.5 years matches a stored 275 without a
  // floating-point comparison.
  for (double y : years)
    if (std::lround(y * 10) == lifeTimesTen) return true;
  return false;
}
// Acquisitions from August through December 1986 satisfy this test but not After1986, which is why
// the method and life checks treat those months separately.
bool Macrs(int16_t acquired) { return acquired >= kDayAug1_1986; }     // after July 31, 1986
bool After1986(int16_t acquired) { return acquired >= kDayJan1_1987; }  // after December 31, 1986

}  // namespace

// A fiscal year bears the calendar year in which it ends: with a June year end, 06/30/90 falls in
// 1990 and 07/01/90 in 1991. A missing date gives 0, which matches no real year.
int FiscalYearOf(int16_t date, int fiscalYearEndMonth) {
  if (!IsDay(date)) return 0;
  const CivilDate c = CivilFromDayNumber(date);
  const int fye = fiscalYearEndMonth >= 1 && fiscalYearEndMonth <= 12 ? fiscalYearEndMonth : 12;
  return (fye == 12 || c.month <= fye) ? c.year : c.year + 1;
}

bool IsReservedAssetCode(std::string_view code) {
  // Padding makes a short "ALL" equal to the stored six-character form. The comparison is
  // case-sensitive.
  const std::string padded = PadText(code, 6);
  return padded == "ALL   " || padded == "END   ";
}

FieldCheck CheckAssetCode(const std::string& code) { return IsReservedAssetCode(code) ? Fail("008") : Pass(); }

FieldCheck CheckClassCode(const std::string& code, const ClassTable& classes) {
  // A blank code is caught before the lookup because it has a text of its own instead of a message
  // code.
  if (TrimRight(code).empty()) return {{}, " Class Code Cannot be Left Blank ", 0, false};
  return FindClass(classes, code) ? Pass() : Fail("007");
}

FieldCheck CheckAcquisitionDate(int16_t date, const AssetCheckContext& c) {
  // Any day a day number holds, from 01/01/50 on, up to the processing date.
  if (!IsDay(date) || date < 0 || (IsDay(c.processingDate) && date > c.processingDate)) return Fail("011");
  // The two limits treat their own day differently: an automobile of 06/19/84 passes, while farm
  // property of 12/31/86 is refused.
  if (c.propertyType == kLuxuryAutomobile && date < kDayJun19_1984) return Fail("012");
  if (c.propertyType == kFarm && date <= kDayDec31_1986) return Fail("115");
  return Pass();
}

FieldCheck CheckNewOrUsed(char value) { return value == 'N' || value == 'U' ? Pass() : Fail("013"); }

FieldCheck CheckLocation(const std::string& location) {
  const std::string padded = PadText(location, 8);
  return padded == "ALL     " || padded == "END     " ? Fail("014") : Pass();
}

FieldCheck CheckItcRate(const AssetRecord& a, const AssetBook& b, const AssetCheckContext& c) {
  // The first failing test decides the code: an automobile at 12 gets 015 even when acquired after
  // 1986. A negative rate passes the first two tests and is caught by 017.
  if (c.propertyType == kLuxuryAutomobile && b.itcRate > 10) return Fail("015");
  if (After1986(a.acquisitionDate) && b.itcRate > 0) return Fail("016");
  if (b.itcRate < 0 || b.itcRate > 100) return Fail("017");
  return Pass();
}

FieldCheck CheckTefraCode(const AssetRecord& a, const AssetBook& b, const AssetCheckContext&) {
  if (b.tefraCode < 0 || b.tefraCode > 3) return Fail("018");
  // Codes 1 and 2 derive the adjustment from the credit rate in ComputeTefraAdjustment, so a zero
  // rate would leave them nothing to work from.
  if ((b.tefraCode == 1 || b.tefraCode == 2) && b.itcRate == 0) return Fail("019");
  if (After1986(a.acquisitionDate) && b.tefraCode > 0) return Fail("020");
  return Pass();
}

FieldCheck CheckSection179(const AssetBook& b) { return b.section179 < 0 ? Fail("021") : Pass(); }

FieldCheck CheckOriginalCost(const AssetBook& b) {
  if (b.originalCost < 0) return Fail("023");
  if (b.section179 > b.originalCost + kEpsilon) return Fail("024", kFieldSection179);
  // Expensing must also fit into what salvage and the TEFRA adjustment leave. With cost 10000,
  // salvage 1000 and adjustment 500 the ceiling is 8500, so 9000 passes the test above and fails
  // here.
  if (b.section179 > b.originalCost - b.salvageValue - b.tefraAdjustment + kEpsilon) return Fail("025", kFieldSection179);
  return Pass();
}

FieldCheck CheckSalvageValue(const AssetRecord& a, const AssetBook& b) {
  if (b.salvageValue < 0 || b.salvageValue > b.originalCost + kEpsilon) return Fail("026");
  // Tested after the hard limits, so an impossible amount is reported as 026 first. This is the
  // one result in these checks whose last member is true.
  if (a.acquisitionDate >= kDayJan1_1981 && b.salvageValue > 0) return {"124", {}, 0, true};
  return Pass();
}

double ItcQualifiedInvestment(const AssetBook& b, const TaxTableRecord1& record1) {
  // A life rounding to 3 years takes the first percentage, any other life the second. Percentages
  // are stored times 100, hence the division by 10000: a stored 6000 on 10000 of cost gives 6000.
  const double q = record1.itcQualifyingPercentTimes100[std::lround(b.Life()) == 3 ? 0 : 1];
  return (b.originalCost - b.section179) * q / 10000;
}

double ComputeTefraAdjustment(const AssetBook& b, const TaxTableRecord1& record1) {
  const double base = ItcQualifiedInvestment(b, record1);
  // Code 1 takes half the credit: base 10000 at 10 percent gives 500. Code 2 takes half of only
  // the part above 10 points, so 15 percent gives 250 and 10 or less gives 0. Other codes return
  // the adjustment already in the book.
  if (b.tefraCode == 1) return RoundMoney(base * b.itcRate * 0.5 / 100);
  if (b.tefraCode == 2) return b.itcRate > 10 ? RoundMoney(base * (b.itcRate - 10) * 0.5 / 100) : 0;
  return b.tefraAdjustment;
}

FieldCheck CheckTefraAdjustment(const AssetRecord& a, const AssetBook& b) {
  // The ceiling applies to code 3, whose amount ComputeTefraAdjustment leaves as it finds it; code
  // 0 must have no adjustment.
  if (b.tefraCode == 3 && b.tefraAdjustment > b.originalCost - b.salvageValue + kEpsilon) return Fail("027");
  if (b.tefraCode == 0 && b.tefraAdjustment > 0) return Fail("028");
  if (b.tefraAdjustment < 0) return Fail("029");
  if (After1986(a.acquisitionDate) && b.tefraAdjustment > 0) return Fail("030");
  return Pass();
}

std::optional<AutomobileLimits> AutomobileLimitsFor(int method, int16_t acquired, bool taxBook,
                                                    const TaxTableRecord4& record4) {
  AutomobileLimits l;
  // Method and date together pick the regime. In autumn 1986 a table method takes the ACRS limits
  // and any other method the MACRS ones; a non-table method before 08/01/86 has no limits and ends
  // in nullopt.
  if (IsTableMethod(method) && acquired < kDayJan1_1987) {
    l.acrs = true;
    // These dates use fixed amounts and return before the table lookup, so they need no row in the
    // record.
    if (acquired >= kDayJul31_1986) {
      l.firstYear = 3200;
      l.secondYear = l.thirdYear = l.laterYears = 4800;
      l.itcLimit = 675;
      return l;
    }
    const auto row = AcrsAutomobileRowFor(record4, acquired);
    if (!row) return std::nullopt;
    l.firstYear = row->firstYearCents / 100.0;
    // An ACRS row holds one amount for all years after the first, so three limits share it; the
    // MACRS sets below hold four separate amounts.
    l.secondYear = l.thirdYear = l.laterYears = row->remainingYearsCents / 100.0;
    l.itcLimit = row->itcLimitCents / 100.0;
    return l;
  }
  if (!Macrs(acquired)) return std::nullopt;
  // The 1989 set applies to the tax book only; other books keep the earlier set whatever the date.
  const auto& set = taxBook && acquired >= kDayJan1_1989 ? record4.macrsLimits1989Cents : record4.macrsLimitsCents;
  l.firstYear = set[0] / 100.0;
  l.secondYear = set[1] / 100.0;
  l.thirdYear = set[2] / 100.0;
  l.laterYears = set[3] / 100.0;
  return l;
}

FieldCheck CheckMethod(const AssetRecord& a, const AssetBook& b, const AssetCheckContext& c) {
  const int m = b.method;
  const int16_t acq = a.acquisitionDate;
  const char t = c.propertyType;
  const bool tax = c.book == kTaxBook;
  const bool table = IsTableMethod(m);
  const bool macrsMethod = m == 1 || m == 5 || m == 7;
  const bool lateAcrs = acq >= kDayAug1_1986 && acq <= kDayDec31_1986;  // 08/01/86 to 12/31/86
  // The first failing test returns, so the order of the tests decides which code is shown when a
  // method breaks several rules. The range test comes first because the others assume a known
  // method.
  if (m < kFirstMethod || m > kLastMethod) return Fail("031");
  if (table && acq < kDayJan1_1981) return Fail("102");
  if (tax) {
    // From 1981 through July 1986 the tax book accepts only the table methods; from 1987 on it
    // accepts none of them. The months between allow methods of both kinds.
    if (acq >= kDayJan1_1981 && acq < kDayAug1_1986 && !table) return Fail("080");
    if (table && After1986(acq)) return Fail("032");
    if (After1986(acq) && IsRealProperty(t) && m != 1) return Fail("033");
    // (After 1986: before it an automobile takes the ACRS methods, 080 and 104.)
    if (After1986(acq) && t == kLuxuryAutomobile && !macrsMethod) return Fail("034");
    if (lateAcrs && t == kLuxuryAutomobile && !OneOf(m, {1, 3, 4, 5, 7})) return Fail("104");
    if (After1986(acq) && t == kPersonal && !macrsMethod) return Fail("035");
  }
  if (!table && (b.tefraCode == 1 || b.tefraCode == 2)) return Fail("036");
  if (table && acq < kDayJan1_1983 && (b.tefraCode == 1 || b.tefraCode == 2)) return Fail("037");
  // From 1983 a table method with a credit rate must also carry a TEFRA code. This and the
  // neighbouring TEFRA tests hold for every book, not just the tax book.
  if (table && acq >= kDayJan1_1983 && ((b.itcRate > 0 && b.tefraCode == 0) || b.tefraCode > 3)) return Fail("038");
  if (macrsMethod && Macrs(acq) && b.tefraCode > 0) return Fail("039");
  if (tax) {
    if (lateAcrs && IsPersonalOrFarm(t) && !OneOf(m, {1, 3, 4, 5, 7})) return Fail("099");
    if (lateAcrs && IsRealProperty(t) && !OneOf(m, {1, 3, 4})) return Fail("100");
    if (t == kFarm) {
      if (acq >= kDayJan1_1987 && acq < kDayJan1_1989 && !OneOf(m, {1, 5})) return Fail("110");
      if (acq >= kDayJan1_1989 && acq < kDayJul1_1989 && !OneOf(m, {1, 5, 7})) return Fail("111");
      if (acq >= kDayJul1_1989 && !OneOf(m, {1, 7})) return Fail("112");
    }
    // Without tax tables this test is skipped, and it is also passed over when no limits exist for
    // the method and date.
    if (t == kLuxuryAutomobile && c.tables) {
      const auto limits = AutomobileLimitsFor(m, acq, true, c.tables->record4);
      const bool acrsShare = acq < kDayAug1_1986 || table;
      // The first year's share must reach the first-year limit, or the limits would not matter.
      // With a limit of 3200 at 25 percent, 12000 gives 3000 and fails with 103, while 13000 gives
      // 3250 and passes.
      const double share = (b.originalCost - b.tefraAdjustment) * (acrsShare ? 0.25 : 0.20);
      if (limits && share < limits->firstYear - kEpsilon) return Fail("103", kFieldOriginalCost);
    }
  }
  return Pass();
}

FieldCheck CheckLife(const AssetRecord& a, const AssetBook& b, const AssetCheckContext& c) {
  const int16_t life = b.lifeTimesTen;
  const int16_t acq = a.acquisitionDate;
  const char t = c.propertyType;
  const bool tax = c.book == kTaxBook;
  const int m = b.method;
  // Land returns before the range test, so its life may be anything, including 0.
  if (t == kLand) return Pass();
  // Life is held in tenths, so this allows 1 to 50 years. The tests below narrow it by book,
  // method, property type and date.
  if (life < 10 || life > 500) return Fail("040");
  if (tax && Macrs(acq) && m == 1) {
    if ((t == kResidentialRealEstate || t == kLowIncomeHousing) && !LifeOneOf(life, {27.5, 40})) return Fail("041");
    if (t == kCommercialRealEstate && !LifeOneOf(life, {31.5, 40})) return Fail("042");
    if (t == kPersonal && !LifeOneOf(life, {3, 5, 7, 10, 11, 15, 20})) return Fail("043");
  }
  if (tax && Macrs(acq) && m == 5 && t == kPersonal && !LifeOneOf(life, {3, 5, 7, 10, 11})) return Fail("044");
  if (tax && Macrs(acq) && m == 7 && t == kPersonal && !LifeOneOf(life, {15, 20})) return Fail("045");
  if (tax && t == kFarm && After1986(acq) && !LifeOneOf(life, {3, 5, 7, 10, 15, 20})) return Fail("109");
  // Apart from the low-income housing test, these rules hold for all books.
  if (IsTableMethod(m)) {
    if (t == kPersonal && !After1986(acq) && !LifeOneOf(life, {3, 5, 10, 15})) return Fail("053");
    if (tax && t == kLowIncomeHousing && !After1986(acq) && !LifeOneOf(life, {15})) return Fail("047");
    if (t == kCommercialRealEstate || t == kResidentialRealEstate) {
      if (acq < kDayMar16_1984 && !LifeOneOf(life, {15})) return Fail("048");
      if (acq < kDayMar16_1984 && LifeOneOf(life, {18})) return Fail("050");
      // 18-year real property: placed in service from 03/16/84 through 05/08/85.
      if (acq >= kDayMar16_1984 && acq < kDayMay9_1985 && !LifeOneOf(life, {18})) return Fail("052");
      if (acq >= kDayMay9_1985 && acq <= kDayDec31_1986 && !LifeOneOf(life, {19})) return Fail("051");
      // Earlier dates have been pinned to a single life by the tests above, so this one decides
      // only for acquisitions after 1986.
      if (!LifeOneOf(life, {15, 18, 19})) return Fail("049");
    }
    if (t == kLuxuryAutomobile && !After1986(acq) && !LifeOneOf(life, {3})) return Fail("054");
  }
  if (tax && t == kLuxuryAutomobile && Macrs(acq) && (m == 1 || m == 5 || m == 7) && !LifeOneOf(life, {5}))
    return Fail("098");
  return Pass();
}

FieldCheck CheckAccumulated(const AssetBook& b) {
  if (b.accumulated < -kEpsilon) return Fail("055");
  // The ceiling is the full original cost; salvage value is not taken off.
  if (b.accumulated > b.originalCost + kEpsilon) return Fail("056");
  return Pass();
}

FieldCheck CheckOptionalRecoveryPeriod(const AssetBook& b, const AssetCheckContext& c) {
  // An automobile's period is the years its limits need (proposed), on any method.
  if (c.propertyType == kLuxuryAutomobile) return Pass();
  const int p = b.optionalRecoveryPeriod;
  // A period belongs to method 4 alone. This test must come before the return below, which lets
  // the other methods through.
  if (p > 0 && b.method != 4) return Fail("057");
  if (b.method != 4) return Pass();
  // Each list starts with 0, so a period left out passes. A life that rounds to none of the listed
  // ones is not checked.
  switch (std::lround(b.Life())) {
    case 3: return OneOf(p, {0, 3, 5, 12}) ? Pass() : Fail("058");
    case 5: return OneOf(p, {0, 5, 12, 25}) ? Pass() : Fail("059");
    case 10: return OneOf(p, {0, 10, 25, 35}) ? Pass() : Fail("060");
    case 15: return OneOf(p, {0, 15, 35, 45}) ? Pass() : Fail("061");
    case 18: return OneOf(p, {0, 18, 35, 45}) ? Pass() : Fail("062");
    case 19: return OneOf(p, {0, 19, 35, 45}) ? Pass() : Fail("063");
    default: return Pass();
  }
}

FieldCheck CheckAutoSwitch(const AssetBook& b) {
  return b.autoSwitch == 'Y' && b.method >= 1 && b.method <= 4 ? Fail("064") : Pass();
}

FieldCheck CheckSwitchYear(int year, const AssetBook& b, int acquisitionFiscalYear) {
  // Zero means that no switch year was given, and is accepted for any method.
  if (year == 0) return Pass();
  if (year < 1950 || year > 2049) return Fail("065");
  if (b.method == 1 || b.method == 3 || b.method == 4) return Fail("066");
  // Half years are dropped: a life of 7.5 acquired in fiscal 1987 allows 1987 through 1994. The
  // small addition keeps a whole life from falling to the year below through floating-point error.
  const int life = static_cast<int>(std::floor(b.Life() + 1e-9));
  if (year < acquisitionFiscalYear || year > acquisitionFiscalYear + life) return Fail("067");
  return Pass();
}

FieldCheck CheckMidQuarter(char flag, const AssetBook& b, const AssetCheckContext& c) {
  if (flag != 'Y') return Pass();
  if (c.propertyType != kLuxuryAutomobile && !IsPersonalOrFarm(c.propertyType)) return Fail("068");
  if (c.book == kTaxBook && IsTableMethod(b.method)) return Fail("116");
  // Only the tax book, and the optional book when it serves the AMT, can carry the flag.
  if (c.book == kFinancialBook || (c.book == kOptionalTaxBook && !c.optionalBookForAmt)) return Fail("070");
  return Pass();
}

FieldCheck CheckLandCost(double cost) { return cost < 0 ? Fail("069", kFieldOriginalCost) : Pass(); }

FieldCheck CheckOptionalBookMethod(const AssetRecord& a, const AssetCheckContext& c) {
  if (!c.optionalBookForAmt) return Pass();
  const int tax = a.books[kTaxBook].method;
  const int optional = a.books[kOptionalTaxBook].method;
  const char t = c.propertyType;
  // An optional book kept for the AMT must stay in the same family as the tax book. For a table
  // method, automobiles, personal and farm property need a table method there too, while other
  // types may also use method 1.
  if (IsTableMethod(tax)) {
    if ((t == kLuxuryAutomobile || IsPersonalOrFarm(t)) && !IsTableMethod(optional)) return Fail("121");
    if (!(t == kLuxuryAutomobile || IsPersonalOrFarm(t)) && !OneOf(optional, {1, 3, 4})) return Fail("122");
  }
  if (Macrs(a.acquisitionDate) && OneOf(tax, {1, 5, 7}) && !OneOf(optional, {1, 5, 7})) return Fail("123");
  return Pass();
}

// This check and the next refuse an asset that already has a disposition date; only the code
// differs.
FieldCheck CheckAcceptYes(const AssetRecord& a) { return IsDay(a.dispositionDate) ? Fail("009") : Pass(); }
FieldCheck CheckAcceptDispose(const AssetRecord& a) { return IsDay(a.dispositionDate) ? Fail("010") : Pass(); }

FieldCheck CheckDisposition(const AssetRecord& a, int16_t date, double salesPrice) {
  // Disposal on the day of acquisition is allowed, and the date is not compared with the
  // processing date. A sales price of 0 passes below.
  if (!IsDay(date) || date < 0 || date < a.acquisitionDate) return Fail("071", kFieldDispositionDate);
  if (salesPrice < 0) return Fail("072", kFieldSalesPrice);
  return Pass();
}

std::optional<double> ApplySection179Limits(double section179, double cost, int acquisitionYear,
                                            double otherAssetsThisYear, const TaxTableRecord1& record1) {
  const std::optional<Section179Row> row = Section179RowFor(record1, acquisitionYear);
  // Before the first row's year no expensing was allowed.
  const double share = row ? row->maxPercentOfCost / 100.0 : 0;
  const double annual = row ? row->annualLimitCents / 100.0 : 0;
  double amount = section179;
  bool lowered = false;
  // The share of cost is applied first, then what other assets leave of the annual limit. Asking
  // 10000 on a cost of 8000 at 100 percent gives 8000; with an annual limit of 10000 and 4000 used
  // elsewhere, 6000 remains.
  if (amount > RoundMoney(cost * share) + kEpsilon) {
    amount = RoundMoney(cost * share);
    lowered = true;
  }
  if (otherAssetsThisYear + amount > annual + kEpsilon) {
    amount = std::max(0.0, RoundMoney(annual - otherAssetsThisYear));
    lowered = true;
  }
  // An empty result means the amount stands as given; a lowered amount of 0 is a value and must be
  // told apart from it.
  if (!lowered) return std::nullopt;
  return amount;
}

int ProposeRecoveryPeriod(double basis, const AutomobileLimits& limits) {
  // Limits of 0 for the later years could never add up to the basis, so they get the same answer
  // as a basis below the first year's limit.
  if (basis < limits.firstYear || limits.laterYears <= 0) return 1;
  int years = 1;
  double total = limits.firstYear;
  while (total < basis - kEpsilon && years < 50) {
    // The variable years counts the limits already in the total. With 3200 first and 4800 after, a
    // basis of 12000 goes 3200, 8000, 12800 and gives 3 years. The loop stops at 50 years at the
    // latest.
    total += years == 1 ? limits.secondYear : years == 2 ? limits.thirdYear : limits.laterYears;
    ++years;
  }
  return years;
}

double ProposeAccumulated(const AssetRecord& a, int book, const FixedAssetOptions& options, const ClassTable& classes,
                          const TaxTables* tables) {
  // The whole schedule is calculated anew and summed through the last depreciation year in the
  // options; the accumulated amount in the record is not changed.
  const DepreciationResult r = CalculateDepreciation(DepreciationInputFor(a, book, options, classes, tables));
  return r.TotalThroughFiscalYear(options.LastDepreciationYearFull());
}

std::string MethodShortName(int method, int switchYearStored) {
  std::string name;
  switch (method) {
    case 1: name = "ST-L "; break;
    case 2: name = "SYD"; break;
    case 3: name = "ACRS "; break;
    case 4: name = "AST-L"; break;
    default:
      // The letter comes from the character code: method 5 gives 65, "A", so the name is DBA.
      if (IsDecliningBalance(method)) name = std::string("DB") + static_cast<char>(method + 60);
      break;
  }
  if ((method == 2 || IsDecliningBalance(method)) && switchYearStored > 0) {
    // Taking the remainder accepts both 1987 and 87, and writing the digits one by one keeps a
    // leading zero. Method 5 switching in 1987 becomes DBA87, which just fills the five
    // characters.
    const int year = switchYearStored % 100;
    name += std::string(1, static_cast<char>('0' + year / 10)) + static_cast<char>('0' + year % 10);
  }
  return name.substr(0, std::min<size_t>(name.size(), 5));
}

std::vector<std::string> MethodPickLines(const std::array<int, 9>& dbPercent) {
  std::vector<std::string> lines = {" 1  - STL ",           " 2  - SYD ",  " 3  - ACRS ",
                                    " 4  - ACRS STL ",      " 5  - 200% DB MACRS ", " 6  - 175% DB ",
                                    " 7  - 150% DB MACRS ", " 8  - 125% DB "};
  // Methods 9 to 13 read entries 4 to 8 of the percentages. The first four entries are not used
  // here, since methods 5 to 8 have fixed texts above.
  for (int m = 9; m <= 13; ++m)
    lines.push_back((m < 10 ? " " : "") + std::to_string(m) + "  - " +
                    std::to_string(dbPercent[static_cast<size_t>(m - 5)]) + "% DB ");
  return lines;
}

// The titles are all twelve characters wide, so they can replace one another in a fixed column.
// Any book other than tax or financial gets the optional title.
std::string BookTitle(int book) {
  switch (book) {
    case kTaxBook: return "*****TAX****";
    case kFinancialBook: return "**FINANCIAL*";
    default: return "OPTIONAL TAX";
  }
}

void UpdateHeaderTotals(AssetFileHeader& header, const AssetRecord* oldAsset, const AssetRecord& newAsset,
                        int currentDepreciationYear, int fiscalYearEndMonth) {
  // Totals move by the difference between the two records, so the old record must be the one
  // already counted; applying the same pair twice would count the change twice. Only the tax book
  // feeds the header.
  const AssetBook& now = newAsset.books[kTaxBook];
  // A new asset is compared with an empty book, which adds its amounts in full.
  const AssetBook before = oldAsset ? oldAsset->books[kTaxBook] : AssetBook{};
  header.accumulatedCents += RoundToPlaces((now.accumulated - before.accumulated) * 100, 0);
  header.originalCostCents += RoundToPlaces((now.originalCost - before.originalCost) * 100, 0);
  // Section 179 is taken out and put back separately because a changed acquisition date can move
  // the asset across years. If 5000 was counted this year and the new date lies in the year
  // before, only the subtraction happens.
  if (oldAsset && FiscalYearOf(oldAsset->acquisitionDate, fiscalYearEndMonth) == currentDepreciationYear)
    header.section179ThisYearCents -= RoundToPlaces(before.section179 * 100, 0);
  if (FiscalYearOf(newAsset.acquisitionDate, fiscalYearEndMonth) == currentDepreciationYear)
    header.section179ThisYearCents += RoundToPlaces(now.section179 * 100, 0);
}

}  // namespace suite
