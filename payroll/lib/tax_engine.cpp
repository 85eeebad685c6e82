// The tax-program interpreter; see tax_engine.h for the model and its guarantees.
#include "payroll/lib/tax_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "payroll/lib/packed_amount.h"
#include "runtime/core/money.h"

namespace suite {
namespace {

// Computes one pay period's taxes and deductions by interpreting formula strings against lists of
// amounts. ComputeTaxesAndDeductions runs deductions (t 8 to 13) first, then taxes (t 1 to 7) in
// order, because later bases can depend on earlier results. One TaxRun serves them all: Run picks
// a base, decodes each formula character into an operation with four operands, works them into
// base_ and extra_, and stores the result in column 9 + t. A Stop ends just that program and
// becomes a TaxProblem. Columns that are already nonzero are kept.
constexpr double kTiny = 0.00000000001;
constexpr int kLastOperation = 14;
constexpr int kStatusTaxCode = 41;  // the state tax whose formula may end negative

// A program that cannot go on: the reason, for the message.
struct Stop {
  std::string reason;
};

std::string Number(double v) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

// A zero limit means no limit: MinStar(30, 50) is 30, MinStar(0, 50) is 50.
double MinStar(double limit, double v) { return (limit != 0 && limit < v) ? limit : v; }
// A zero floor means no floor, so a negative v passes through unchanged.
double MaxStar(double floor, double v) { return (floor != 0 && floor > v) ? floor : v; }

// A small whole number held in an amount (a record number, a mode, a count).
bool WholeNumber(double v, int low, int high, int& out) {
  if (!std::isfinite(v)) return false;
  const double r = std::round(v);
  // Accepts 2.004 as 2 but refuses 2.01. The range is tested before the cast, so the cast cannot
  // overflow, and out is untouched on failure.
  if (std::fabs(v - r) > 0.005 || r < low || r > high) return false;
  out = static_cast<int>(r);
  return true;
}

// Holds references only, so the tables, reader, calculation and ids must outlive it. Run sets
// every working field again before the formula starts, so nothing carries over from one program to
// the next.
class TaxRun {
 public:
  TaxRun(const TaxTables& tables, const TaxRecordReader& read, TaxCalculation& calc,
         const std::array<int, 13>& taxIds)
      : tables_(tables), read_(read), calc_(calc), taxIds_(taxIds) {}

  // Everything one program needs beyond the tables.
  struct Inputs {
    int t = 0;
    TaxProgram program;
    char status = ' ';
    int exemptions = 0;
    int secondCount = 0;
    // A yearly amount added outside the formula; it is paid even when the base ends at zero.
    double extra = 0;
    double extraAmount2 = 0;
    bool deduction = false;
    bool mayEndNegative = false;  // tax code 41 as the employee's first code
  };

  // Interprets one program into column 9 + t; throws Stop.
  void Run(const Inputs& in) {
    const TaxProgram& p = in.program;
    const int t = in.t;
    const int ppy = calc_.periodsPerYear;
    // No formula means no tax: the column stays as it was and no problem is reported.
    if (p.formula.empty()) return;
    // These status marks skip a tax silently; '#' and '@' do so for FICA alone. Deductions carry
    // no status and pass by.
    if (!in.deduction) {
      if (in.status == '*' || in.status == '!' || in.status == '&') return;
      if (t == 2 && (in.status == '#' || in.status == '@')) return;
    }
    const size_t found = p.status.find(in.status);
    // Positions count from 1 and an unknown status is taken as the first. With status letters
    // "SMH", 'M' gives index 2, offset 1 and stride 3.
    statusIndex_ = found == std::string::npos ? 1 : static_cast<int>(found) + 1;
    if (t == 3 && in.status == '#') statusIndex_ = 2;
    statusOffset_ = statusIndex_ - 1;
    // At least 1, so that a status operand moves the pointer even when the program lists no
    // statuses.
    statusStride_ = std::max<int>(1, static_cast<int>(p.status.size()));
    exemptions_ = in.exemptions;
    secondCount_ = in.secondCount;
    extraAmount2_ = in.extraAmount2;
    extra_ = in.extra;
    skipNext_ = false;
    belowBaseAtSeven_ = false;
    negativeAllowed_ = false;

    if (in.deduction) {
      annualize_ = false;
      base_ = calc_.amounts(kThisPeriod, pay_column::kGross);
    } else {
      if (p.amounts.empty()) throw Stop{"its amount list is empty (no base selector)"};
      // The first amount holds two choices: its size selects the base and its sign the period. 1
      // works on yearly figures, -1 on the pay period's own.
      const double v = p.amounts[0];
      int b = 0;
      if (!WholeNumber(std::fabs(v), 0, 255, b)) throw Stop{"its base selector " + Number(v) + " is not a tax id"};
      annualize_ = v >= 0;
      SelectBase(t, b, p.taxableFlags);
      // With 26 periods, wages of 1000 become a yearly base of 26000; in per-period work the base
      // stays 1000 and a yearly extra of 260 becomes 10.
      if (annualize_) base_ *= ppy;
      else extra_ /= ppy;
    }

    // A formula none of whose characters is in the operation table would pay out its
    // whole base (the taxable wages, or the gross for a deduction) as the amount.
    const bool anyOperation = std::any_of(p.formula.begin(), p.formula.end(), [&](char c) {
      return LookUpOperation(tables_.operationRecord, c).operation != 0;
    });
    if (!anyOperation) throw Stop{"no character of its formula \"" + p.formula + "\" is in the operation table"};

    // Amount 0 is the base selector, so operands start at 1.
    int pointer = 1;
    for (const char c : p.formula) {
      const OperationEntry entry = LookUpOperation(tables_.operationRecord, c);
      if (entry.operation > kLastOperation)
        throw Stop{std::string("formula character \"") + c + "\" names operation " + std::to_string(entry.operation) +
                   ", which does not exist"};
      std::array<double, 4> o{};
      // Operands are taken from o3 down to o0, which fixes their order in the list. Bit e of the
      // mode says operand e comes from the list; bit 4 + e then makes it depend on status, or
      // without the list makes it the constant 1. Mode 0x18 reads o3, sets o0 to 1 and leaves o1
      // and o2 at 0.
      for (int e = 3; e >= 0; --e) {
        const bool fromList = (entry.mode >> e) & 1;
        const bool high = (entry.mode >> (4 + e)) & 1;
        if (!fromList) {
          o[static_cast<size_t>(e)] = high ? 1.0 : 0.0;
          continue;
        }
        // A status operand reads its own slot and then passes the whole group: pointer 4, offset 1
        // and stride 3 read amount 5 and go on at 7.
        const int index = pointer + (high ? statusOffset_ : 0);
        if (index < 0 || static_cast<size_t>(index) >= p.amounts.size())
          throw Stop{"operand " + std::to_string(e) + " of formula character \"" + std::string(1, c) +
                     "\" would be amount " + std::to_string(index) + " of a list of " +
                     std::to_string(p.amounts.size())};
        double value = p.amounts[static_cast<size_t>(index)];
        pointer += high ? statusStride_ : 1;
        // List amounts are yearly, so per-period work scales them down; o3 of operation 1 is a
        // rate and stays whole.
        if (!annualize_ && ((entry.operation == 1 && e <= 2) || entry.operation == 4)) value /= ppy;
        o[static_cast<size_t>(e)] = value;
      }
      // The operands of a skipped operation have already been read, which keeps the pointer in
      // step for the characters after it.
      if (skipNext_) {
        skipNext_ = false;
      } else {
        Perform(entry.operation, o, in);
      }
      if (!std::isfinite(base_) || !std::isfinite(extra_)) throw Stop{"its formula gives no finite amount"};
      // A tax whose base is used up ends here with only its extra left. A deduction may go on with
      // a negative base.
      if (!in.deduction && base_ <= 0 && !(negativeAllowed_ && base_ < 0)) {
        base_ = 0;
        break;
      }
      if (base_ == 0) break;
    }

    // The yearly extra joins before the division: a yearly tax of 2600 plus 260 over 26 periods
    // gives 110.
    double result = annualize_ ? RoundMoney((base_ + extra_) / ppy) : RoundMoney(base_ + extra_);
    if (!in.deduction && result < 0 && !negativeAllowed_) result = 0;
    if (!std::isfinite(result) || result < kPackedAmountMinimum || result > kPackedAmountMaximum)
      throw Stop{"its result " + Number(result) + " is outside the payroll amount range"};
    // Stored after the last check, so a program that stops leaves its own column unchanged.
    calc_.amounts(kThisPeriod, 9 + t) = result;
  }

 private:
  // Fills both rows of column 9 and takes this period's value as the base.
  void SelectBase(int t, int b, const std::string& taxableFlags) {
    PayAmounts& a = calc_.amounts;
    // A selector above 1 names another tax of this employee and takes that tax's amount as the
    // base: 4 matches ids[2] and reads column 12, federal withholding. That tax must come earlier
    // in the order, and column 9 is not refilled on this path.
    if (b > 1) {
      for (int i = 0; i < 13; ++i) {
        if (taxIds_[static_cast<size_t>(i)] == b && i < 7) {
          base_ = a(kThisPeriod, 10 + i);
          return;
        }
      }
      throw Stop{"its base selector names tax id " + std::to_string(b) + ", which this employee does not have"};
    }
    // The year-to-date row is filled too because the yearly ceiling of operation 10 reads it.
    for (int row = 0; row < 2; ++row) {
      double v = a(row, pay_column::kGross);
      if (b == 0) {
        // This period's amount decides for both rows. The loop includes t itself, whose column is
        // still zero here.
        for (int earlier = 1; earlier <= t; ++earlier)
          if (a(kThisPeriod, 9 + earlier) > 0) v -= a(row, 9 + earlier);
        for (int e = 4; e <= 7; ++e)
          if (!calc_.earningsInGeneralBase[static_cast<size_t>(e - 4)]) v -= a(row, e);
        for (int d = 0; d < 6; ++d)
          if (calc_.deductionFromGeneralBase[static_cast<size_t>(d)]) v -= a(row, pay_column::kDeduction1 + d);
      } else {
        // Earnings 4 to 7 stay in the base only with a 'Y'; a flag string shorter than four takes
        // them all out.
        for (int e = 4; e <= 7; ++e)
          if (taxableFlags.size() < 4 || taxableFlags[static_cast<size_t>(e - 4)] != 'Y') v -= a(row, e);
        if (t == 2 && calc_.groupTermLifeThisPeriod && row == kThisPeriod) v += calc_.groupTermLifeCost;
        for (int d = 0; d < 6; ++d) {
          const std::string& flags = calc_.deductionFlags[static_cast<size_t>(d)];
          // The flag at position t, counted from 1, decides for tax t: "YNY" takes the deduction
          // out of the FICA base and leaves it in the federal one. A short string leaves it in.
          if (t >= 2 && static_cast<size_t>(t) <= flags.size() && flags[static_cast<size_t>(t - 1)] == 'N')
            v -= a(row, pay_column::kDeduction1 + d);
        }
      }
      a(row, pay_column::kTaxableBase) = v;
    }
    base_ = a(kThisPeriod, pay_column::kTaxableBase);
  }

  // True with at least o0 exemptions (when o0 is positive), with fewer than o1 and status o2, or
  // with status o3. Statuses start at 1, so a zero o2 or o3 matches none.
  bool Condition(const std::array<double, 4>& o) const {
    return (o[0] > 0 && exemptions_ >= o[0]) || (exemptions_ < o[1] && statusIndex_ == o[2]) ||
           statusIndex_ == o[3];
  }

  // Rates are in hundredths of a percent: 765 on a base of 1000 gives 76.50.
  double Pct(double x) const { return x * base_ / 10000.0; }

  void Perform(int operation, const std::array<double, 4>& o, const Inputs& in) {
    const int ppy = calc_.periodsPerYear;
    switch (operation) {
      // Takes off a percentage plus a fixed amount, raised to o1 and then capped at o0. Base 20000
      // with o3 1500, o2 0, o1 1000 and o0 2500 gives 3000, capped to 2500, leaving 17500.
      case 1: base_ -= MinStar(o[0], MaxStar(o[1], Pct(o[3]) + o[2])); return;
      case 2: base_ = Pct(o[3]) - MinStar(o[0], MaxStar(o[1], Pct(o[2]))); return;
      case 3:
        // A base above o1 loses o1; a smaller one loses the percentage o0, and only without
        // exemptions.
        if (o[1] < base_) base_ -= o[1];
        else if (exemptions_ == 0) base_ -= Pct(o[0]);
        return;
      case 4: {
        // The first o1 exemptions count o2 each and the rest o0: three exemptions with o1 2, o2
        // 1000 and o0 500 take off 2500, besides the flat o3.
        base_ = base_ - o[3] - o[2] * std::min<double>(exemptions_, o[1]) -
                o[0] * std::max<double>(exemptions_ - o[1], 0.0);
        // Needs an operation 7 earlier in the formula that found the base above its o1.
        if (in.mayEndNegative && belowBaseAtSeven_ && base_ < 0) negativeAllowed_ = true;
        return;
      }
      case 5: {
        // o2 counts from the FICA column: -1 is EIC, 0 FICA, 1 federal withholding.
        int offset = 0;
        if (!WholeNumber(o[2], -1, 11, offset) || 11 + offset < pay_column::kEic || 11 + offset > 22)
          throw Stop{"operation 5 names tax column 11 + " + Number(o[2])};
        // Exactly 1 stands for the whole amount; other values are rates, so 5000 takes half.
        const double scale = o[1] == 1 ? 10000.0 : o[1];
        base_ -= MinStar(o[0], scale * calc_.amounts(kThisPeriod, 11 + offset) * ppy / 10000.0 + o[3] * extraAmount2_);
        return;
      }
      case 6: Brackets(o); return;
      case 7:
        // Noted before the base is cut to o1, after which the comparison would be false.
        if (in.mayEndNegative) belowBaseAtSeven_ = o[1] < base_;
        if (o[1] < base_) {
          // The part above o1 is taxed at once into extra_: base 60000, o1 50000 and o0 500 add
          // 500 and leave 50000.
          extra_ += (base_ - o[1]) * o[0] / 10000.0;
          base_ = o[1];
        }
        return;
      case 8:
        // A base under o0 becomes zero, which ends the formula.
        if (o[0] > base_) base_ = 0;
        return;
      case 9: {
        const double v = o[2] / ppy + Pct(o[1]);
        if (o[0] < kTiny) {
          base_ = v;
        } else {
          // What is left under the yearly cap o0: with a cap of 500 and 480 already taken, an
          // amount of 50 becomes 20.
          const double left = std::max(o[0] - calc_.amounts(kYearToDate, 9 + in.t), 0.0);
          base_ = std::min(v, left);
        }
        return;
      }
      case 10: Ceiling(o, in.t); return;
      case 11: {
        // A zero count acts as 10000, which makes both factors 1 and avoids dividing by zero. 5000
        // halves the o2 part and doubles the o1 part.
        const double count = secondCount_ == 0 ? 10000.0 : secondCount_;
        base_ = o[2] * base_ * count / 10000.0 + o[1] * base_ * 10000.0 / count;
        return;
      }
      case 12:
        if (!Condition(o)) skipNext_ = true;
        return;
      case 13:
        // From here status operands come in pairs, the first used when the condition holds, until
        // operation 14 brings back the layout by status.
        statusOffset_ = Condition(o) ? 0 : 1;
        statusStride_ = 2;
        return;
      case 14:
        statusOffset_ = statusIndex_ - 1;
        statusStride_ = std::max<int>(1, static_cast<int>(in.program.status.size()));
        return;
      default: return;  // operation 0: a character missing from the table does nothing
    }
  }

  // Operation 10: a tax on wages up to a yearly base; FICA splits social security and
  // Medicare wages by their own bases.
  void Ceiling(const std::array<double, 4>& o, int t) {
    if (t == 2) {
      const double medicareBase = tables_.federal.medicareWageBase;
      double wages = RoundMoney(base_);
      if (medicareBase > 0) wages = std::min(wages, medicareBase);
      FicaWages w = SplitFicaWages(wages, calc_.ficaYearToDateWages, o[0], medicareBase);
      if (w.socialSecurity < 0.005) w.socialSecurity = 0;
      if (w.medicare < 0.005) w.medicare = 0;
      // MedicareRateOf already returns a fraction, while the other two rates still need the
      // division by 10000.
      base_ = w.socialSecurity * tables_.federal.socialSecurityRate / 10000.0 +
              w.medicare * MedicareRateOf(tables_.federal) +
              AdditionalMedicareWages(w.medicare, calc_.ficaYearToDateWages, tables_.federal) *
                  tables_.federal.additionalMedicareRate / 10000.0;
    } else {
      // With a base limit of 10000, 9500 to date and wages of 1000, only 500 is taxed; an o1 of
      // 200 gives 10.
      const double left = std::max(o[0] - calc_.amounts(kYearToDate, pay_column::kTaxableBase), 0.0);
      base_ = o[1] * std::min(base_, left) / 10000.0;
    }
    base_ = RoundMoney(base_);
  }

  // Operation 6: bracket table o0 (record 161 + o0), kind o1, places o2.
  void Brackets(const std::array<double, 4>& o) {
    int table = 0, kind = 0;
    if (!WholeNumber(o[0], 0, kLastBracketTable, table) || !IsBracketTable(table))
      throw Stop{"operation 6 names bracket table " + Number(o[0]) + " (tables are 0-" +
                 std::to_string(kLastBracketTable) + ", not " + std::to_string(kOperationTableAsBracketTable) +
                 ", the operation table)"};
    if (!WholeNumber(o[1], 1, 4, kind)) throw Stop{"operation 6 has kind " + Number(o[1]) + " (1-4)"};
    // A base under a cent is left alone and no bracket record is read.
    if (base_ < 0.01) return;
    std::string record;
    if (!read_(kBracketTableBase + table, record) || record.size() < static_cast<size_t>(kTaxRecordLength))
      throw Stop{"bracket table " + std::to_string(table) + " (tax record " +
                 std::to_string(kBracketTableBase + table) + ") is not on file"};
    const int ppy = calc_.periodsPerYear;
    if (kind == 1 || kind == 2) {
      // The first threshold below the base wins, so entries must run from highest to lowest. With
      // threshold 10000, rate 1500 and amount 1000, a base of 12000 gives 1300 for kind 1 (the
      // excess) and 2800 for kind 2 (the whole base).
      for (int at = 1; at + kWideBracketEntry - 1 <= kTaxRecordLength; at += kWideBracketEntry) {
        const double threshold = AmountAt(record, at);
        if (threshold < base_) {
          const double rate = AmountAt(record, at + 4);
          const double amount = AmountAt(record, at + 8);
          base_ = (kind == 1 ? base_ - threshold : base_) * rate / 10000.0 + amount;
          return;
        }
      }
      throw Stop{"bracket table " + std::to_string(table) + " has no entry below " + Number(base_)};
    }
    int places = 0;
    if (!WholeNumber(o[2], 0, 10, places)) throw Stop{"operation 6 rounds to " + Number(o[2]) + " places"};
    if (kind == 4) {
      for (int at = 1; at + kNarrowBracketEntry - 1 <= kTaxRecordLength; at += kNarrowBracketEntry) {
        // Yearly thresholds are cut to the period and rounded as the table asks: 1000 over 12
        // periods at 0 places is 83. The rate found then applies to the whole base.
        const double threshold = RoundToPlaces(AmountAt(record, at) / ppy, places);
        if (base_ > threshold) {
          base_ = base_ * AmountAt(record, at + 4) / 10000.0;
          return;
        }
      }
      throw Stop{"bracket table " + std::to_string(table) + " has no entry below " + Number(base_)};
    }
    // Kind 3 taxes slice by slice from the top, lowering the base to each threshold. Period
    // thresholds 1000 and 0 with rates 2000 and 1000 turn 1500 into 100 + 100 = 200.
    double sum = 0;
    for (int at = 1; at + kNarrowBracketEntry - 1 <= kTaxRecordLength; at += kNarrowBracketEntry) {
      const double raw = AmountAt(record, at);
      const double threshold = RoundToPlaces(raw / ppy, places);
      if (threshold < base_) {
        sum += (base_ - threshold) * AmountAt(record, at + 4) / 10000.0;
        base_ = threshold;
      }
      // The end mark is tested on the unrounded amount, since a small threshold can round to zero
      // before the table ends.
      if (raw == 0) {
        base_ = sum;
        return;
      }
    }
    throw Stop{"bracket table " + std::to_string(table) + " does not end with a zero threshold"};
  }

  const TaxTables& tables_;
  const TaxRecordReader& read_;
  TaxCalculation& calc_;
  const std::array<int, 13>& taxIds_;

  double base_ = 0;
  double extra_ = 0;
  bool annualize_ = false;
  int statusIndex_ = 1;
  int statusOffset_ = 0;
  int statusStride_ = 1;
  bool skipNext_ = false;
  int exemptions_ = 0;
  int secondCount_ = 0;
  double extraAmount2_ = 0;
  bool belowBaseAtSeven_ = false;
  bool negativeAllowed_ = false;
};

std::string TaxName(const TaxTables& tables, int t, const std::array<int, 13>& ids) {
  switch (t) {
    case 1: return "EIC";
    case 2: return "FICA";
    case 3: return "Federal withholding";
    default: break;
  }
  if (t <= 7) {
    const int code = ids[static_cast<size_t>(t - 1)];
    return "Tax code " + std::to_string(code) + " (" + TaxCodeAbbreviation(tables.abbreviationRecord, code) + ")";
  }
  const int d = t - 8;
  return "Deduction " + std::to_string(d + 1) + " (" + tables.deductions.name[static_cast<size_t>(d)] + ")";
}

}  // namespace

std::optional<TaxTables> LoadTaxTables(const TaxRecordReader& read, std::string& fault) {
  TaxTables tables;
  const auto need = [&](int number, std::string& into) {
    if (!read(number, into) || into.size() < static_cast<size_t>(kTaxRecordLength)) {
      fault = "Tax record " + std::to_string(number) + " of the payroll tax file is missing.";
      return false;
    }
    return true;
  };
  if (!need(kDeductionRecord, tables.deductionRecord) || !need(kFederalRecord, tables.federalRecord) ||
      !need(kOperationTableRecord, tables.operationRecord))
    return std::nullopt;
  // This record only supplies names for messages here, so blanks stand in for it instead of
  // failing the load.
  if (!read(kAbbreviationRecord, tables.abbreviationRecord)) tables.abbreviationRecord.assign(kTaxRecordLength, ' ');
  tables.deductions = DeductionDefinitionsFromRecord(tables.deductionRecord);
  tables.federal = FederalTaxFiguresLayout().Unpack(tables.federalRecord);
  return tables;
}

FicaWages SplitFicaWages(double wages, double yearToDate, double socialSecurityBase, double medicareBase) {
  // The part of the year's wages under a base after this period, less the part
  // before it: for a correction (negative wages) too, so wages that were above the
  // base when paid give back no tax that was never taken.
  const double before = std::max(yearToDate, 0.0);
  // With a base of 1000 and 900 before, wages of 300 count 100; with 1200 before, a correction of
  // -300 counts -100.
  const auto below = [&](double base) { return std::min(before + wages, base) - std::min(before, base); };
  return {below(socialSecurityBase), medicareBase > 0 ? below(medicareBase) : wages};
}

// Adds up FICA wages from the earnings columns instead of starting from gross, in the same way for
// the period and the year to date, then takes off the deductions flagged 'N' in second place.
FicaWageBases FicaWagesOfPeriod(const PayAmounts& a, std::string_view ficaTaxableFlags,
                                const std::array<std::string, 6>& deductionFlags, bool groupTermLifeThisPeriod,
                                double groupTermLifeCost, double groupTermLifeFicaToDate, double medicareBase) {
  FicaWageBases w;
  for (int c = 0; c <= 7; ++c) {
    const bool taxable = c <= 3 || (ficaTaxableFlags.size() >= 4 && ficaTaxableFlags[static_cast<size_t>(c - 4)] == 'Y');
    if (!taxable) continue;
    w.thisPeriod += a(kThisPeriod, c);
    w.yearToDate += a(kYearToDate, c);
  }
  for (int d = 0; d < 6; ++d) {
    const std::string& flags = deductionFlags[static_cast<size_t>(d)];
    if (flags.size() >= 2 && flags[1] == 'N') {
      w.thisPeriod -= a(kThisPeriod, pay_column::kDeduction1 + d);
      w.yearToDate -= a(kYearToDate, pay_column::kDeduction1 + d);
    }
  }
  if (w.yearToDate < 0) w.yearToDate = 0;
  // The comparison uses year-to-date wages before the group term life cost to date joins them
  // below. A medicareBase of zero means no ceiling.
  if (groupTermLifeThisPeriod && (medicareBase <= 0 || w.yearToDate + w.thisPeriod < medicareBase))
    w.thisPeriod += groupTermLifeCost;
  w.yearToDate += groupTermLifeFicaToDate;
  return w;
}

double AdditionalMedicareWages(double medicareWages, double yearToDate, const FederalTaxFigures& figures) {
  const double threshold = figures.additionalMedicareThreshold;
  if (threshold <= 0 || figures.additionalMedicareRate == 0) return 0;
  const double before = std::max(yearToDate, 0.0);
  // Counts only what this period adds above the threshold: 195000 before, wages of 10000 and a
  // threshold of 200000 give 5000. Negative wages give back in the same way.
  return std::max(before + medicareWages, threshold) - std::max(before, threshold);
}

double MedicareRateOf(const FederalTaxFigures& figures) {
  return (figures.medicareRate == 0 ? kDefaultMedicareRate : figures.medicareRate) / 10000.0;
}

std::vector<TaxProblem> ComputeTaxesAndDeductions(const TaxTables& tables, const TaxRecordReader& read,
                                                  const EmployeeTaxData& employee, TaxCalculation& calc) {
  std::vector<TaxProblem> problems;
  // Index t - 1 belongs to program t: fixed ids for the first three, the employee's four tax
  // codes, then 1 for each deduction with an amount. Zero means there is nothing to calculate.
  std::array<int, 13> ids{2, 3, 4};
  for (int k = 0; k < 4; ++k) ids[static_cast<size_t>(3 + k)] = employee.taxCodes[static_cast<size_t>(k)].number;
  for (int d = 0; d < 6; ++d) ids[static_cast<size_t>(7 + d)] = calc.deductionAmount[static_cast<size_t>(d)] != 0 ? 1 : 0;

  const auto fail = [&](int t, const std::string& reason) {
    const std::string name = TaxName(tables, t, ids);
    problems.push_back({t, name, name + " is not calculated: " + reason + "."});
  };
  // Checked before any program runs because the formulas divide by it; the problem is reported
  // under federal withholding.
  if (calc.periodsPerYear < 1 || calc.periodsPerYear > 366) {
    fail(3, "the pay cycle has " + std::to_string(calc.periodsPerYear) + " periods per year");
    return problems;
  }

  TaxRun run(tables, read, calc, ids);
  const auto attempt = [&](const TaxRun::Inputs& in) {
    try {
      run.Run(in);
    } catch (const Stop& stop) {
      fail(in.t, stop.reason);
    }
  };

  // Deductions first: the taxes may take them out of their bases.
  for (int t = 8; t <= 13; ++t) {
    const size_t d = static_cast<size_t>(t - 8);
    double& column = calc.amounts(kThisPeriod, 9 + t);
    if (column != 0 || ids[static_cast<size_t>(t - 1)] != 1) continue;
    const bool isAmount = tables.deductions.kind[d] == 'A';
    TaxRun::Inputs in;
    in.t = t;
    in.deduction = true;
    in.program.formula = isAmount ? "a" : "b";
    // The leading zero fills the selector place, which deductions never read, so the operands
    // still start at 1.
    in.program.amounts = {0.0, calc.deductionAmount[d], calc.deductionLimit[d]};
    attempt(in);
    const double limit = calc.deductionLimit[d];
    if (limit > 0 && isAmount) {
      const double toDate = calc.amounts(kYearToDate, 9 + t);
      // column refers to the cell Run just wrote. A limit of 500 with 480 to date cuts 50 to 20.
      column = toDate > limit ? 0.0 : RoundMoney(std::min(column, limit - toDate));
    }
  }

  // The order matters: a later tax can subtract an earlier one or use it as its base.
  for (int t = 1; t <= 7; ++t) {
    double& column = calc.amounts(kThisPeriod, 9 + t);
    const int id = ids[static_cast<size_t>(t - 1)];
    if (column != 0 || id == 0) continue;
    TaxRun::Inputs in;
    in.t = t;
    std::string fault;
    std::optional<TaxProgram> program;
    if (t == 1) {
      if (employee.eicStatus == 'N') continue;
      in.status = employee.eicStatus;
      program = TaxProgramFromRecord(tables.federalRecord, kEicProgram, fault);
    } else if (t == 2) {
      const char s = employee.federalStatus;
      // Only the marks that make Run skip FICA are passed on. '*' is dropped, so it stops federal
      // withholding but not FICA.
      in.status = (s == '!' || s == '@' || s == '#' || s == '&') ? s : '\0';
      program = TaxProgramFromRecord(tables.federalRecord, kFicaProgram, fault);
    } else if (t == 3) {
      in.status = employee.federalStatus;
      in.exemptions = employee.federalExemptions;
      in.extra = employee.federalExtraPerYear;
      program = TaxProgramFromRecord(tables.federalRecord, kFederalProgram, fault);
    } else {
      const EmployeeTaxCode& code = employee.taxCodes[static_cast<size_t>(t - 4)];
      if (code.number < kFirstTaxCode || code.number > kLastTaxCode) {
        fail(t, "the employee's tax code " + std::to_string(code.number) + " is not a tax code (5-160)");
        continue;
      }
      std::string record;
      if (!read(code.number, record) || !TaxCodeDefined(record, code.number)) {
        fail(t, "tax code " + std::to_string(code.number) + " is not defined in the tax file");
        continue;
      }
      in.status = code.status;
      in.exemptions = code.exemptions;
      in.secondCount = code.secondCount;
      in.extra = code.extraPerYear;
      in.extraAmount2 = code.extraAmount2;
      in.mayEndNegative = t == 4 && code.number == kStatusTaxCode;
      program = TaxProgramFromRecord(record, kTaxCodeProgram, fault);
    }
    if (!program) {
      fail(t, fault);
      continue;
    }
    in.program = *program;
    attempt(in);
  }
  // A preset -1 counts as nonzero above, so EIC is not calculated, and being negative it is not
  // subtracted from the general base; it is cleared only once the other taxes are done.
  if (calc.amounts(kThisPeriod, pay_column::kEic) == -1) calc.amounts(kThisPeriod, pay_column::kEic) = 0;
  return problems;
}

}  // namespace suite
