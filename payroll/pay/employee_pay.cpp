// One employee's pay for one period; see employee_pay.h for the steps.
#include "payroll/pay/employee_pay.h"

#include <algorithm>
#include <cmath>

#include "payroll/lib/tax_records.h"
#include "payroll/pay/pay_period.h"
#include "runtime/core/money.h"

namespace suite {
namespace {

// Works out one employee's pay from raw record strings and returns two updated records for the
// caller to write. A Calculation unpacks the records when built; its Run method then passes one
// shared table of amounts through exceptions, deductions, hours, gross, taxes, gross again and
// net. Later steps read what earlier ones left in the members, so the order matters. A declined
// warning ends with no result, while tax problems return the amounts with both records left empty.
constexpr double kTiny = 0.00000000001;
namespace col = pay_column;

double Round3(double x) { return RoundToPlaces(x, 3); }
// INT(x * 1000) / 1000 of a non-negative decimal value.
double Truncate3(double x) { return std::floor(RoundToPlaces(x * 1000, 6)) / 1000; }

bool FicaExempt(char federalStatus) {
  return federalStatus == '!' || federalStatus == '@' || federalStatus == '#' || federalStatus == '&';
}

// Positions count from 1. A record too short for the whole field gives blanks, not the part that
// is there: position 18 with width 4 needs 21 characters. The flag tests in this class look for
// 'N', so blanks count as taxable.
std::string TextAt(const std::string& record, int position, int width) {
  std::string out = record.size() >= static_cast<size_t>(position - 1 + width)
                        ? record.substr(static_cast<size_t>(position - 1), static_cast<size_t>(width))
                        : std::string();
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

// Working state for a single Run. The four inputs are held by reference and must outlive the
// object; a second Run would start from members the first one changed.
class Calculation {
 public:
  Calculation(const PayRun& run, const TaxRecordReader& read, const EmployeePayRecords& in, const PayWarning& warn)
      : run_(run), read_(read), in_(in), warn_(warn) {
    r0_ = EmployeeRecord0Layout().Unpack(in.record0);
    r1_ = EmployeeRecord1Layout().Unpack(in.record1);
    r2_ = EmployeeRecord2Layout().Unpack(in.record2);
    if (in.transaction0) {
      t0_ = TransactionRecord0Layout().Unpack(*in.transaction0);
      if (in.transaction1) {
        const TransactionRecord1 t1 = TransactionRecord1Layout().Unpack(*in.transaction1);
        if (t1.department == t0_->department && t1.employeeId == t0_->employeeId && t1.recordType == '1') t1_ = t1;
      }
    }
    ficaFlags_ = TextAt(run.tables.federalRecord, kFicaProgram.taxableFlags, 4);
  }

  std::optional<EmployeePay> Run() {
    PayAmounts& a = calc_.amounts;
    warning_ = ' ';
    TakeTransaction();
    ppy_ = PayPeriodsPerYear(r0_.payCycle);
    calc_.periodsPerYear = ppy_;
    TakeDeductions();
    checkLimit_ = r0_.checkLimit;
    TakeHours();

    CalculateGrossAndEmployerFICA(true);
    if (r0_.payType == 'H' && warning_ == '2' && !Raise('2')) return std::nullopt;
    if (r0_.payType == 'D' && a(kThisPeriod, col::kRegular) > a(kThisPeriod, col::kCommission) && !Raise('3'))
      return std::nullopt;

    // Three company characters, then the employee's own one. They are filled only now, so the
    // first gross pass ran without them and the second one sees them.
    for (size_t d = 0; d < 6; ++d)
      calc_.deductionFlags[d] = run_.tables.deductions.flags[d].substr(0, 3) + r1_.deductionCodes[d].substr(0, 1);
    EmployeeTaxData employee;
    employee.eicStatus = r0_.eicStatus;
    employee.federalStatus = r0_.federalStatus;
    employee.federalExemptions = r0_.federalExemptions;
    employee.federalExtraPerYear = r0_.federalExtraPerYear;
    employee.taxCodes = r0_.taxCodes;
    for (size_t k = 0; k < 4; ++k) calc_.earningsInGeneralBase[k] = run_.options.earningsInGeneralBase[k] == 'Y';
    for (size_t d = 0; d < 6; ++d)
      calc_.deductionFromGeneralBase[d] = run_.options.deductionsFromGeneralBase[d] == 'Y';
    calc_.groupTermLifeThisPeriod = groupTermLife_;
    calc_.groupTermLifeCost = r2_.groupTermLifeCost;
    EmployeePay pay;
    pay.problems = ComputeTaxesAndDeductions(run_.tables, read_, employee, calc_);
    if (!pay.problems.empty()) {
      pay.amounts = a;
      return pay;
    }

    // Taxes and deductions are now in the table, so FICA wages, employer FICA and the tip
    // shortfall are worked out again; positive earnings from the first pass are kept.
    CalculateGrossAndEmployerFICA(false);

    // Earnings E, the part not paid through payroll X, taxes and deductions T.
    double earnings = a(kThisPeriod, col::kEic);
    double notPaid = 0;
    for (int f = 0; f <= 7; ++f) {
      const double amount = RoundMoney(a(kThisPeriod, f));
      r1_.earnings[static_cast<size_t>(f)] = amount;
      earnings += amount;
      if (f >= col::kTips && !PaidThroughPayroll(f)) notPaid += amount;
    }
    double taxes = 0;
    for (int c = col::kFica; c <= 22; ++c) taxes += a(kThisPeriod, c);
    r1_.eic = a(kThisPeriod, col::kEic);
    r1_.employeeFica = a(kThisPeriod, col::kFica);
    r1_.federal = a(kThisPeriod, col::kFederal);
    for (size_t k = 0; k < 4; ++k) r1_.taxCodes[k] = a(kThisPeriod, col::kTaxCode1 + static_cast<int>(k));
    for (size_t d = 0; d < 6; ++d) r1_.deductions[d] = a(kThisPeriod, col::kDeduction1 + static_cast<int>(d));
    r1_.hours = hours_;
    r1_.priorDrawApplied = priorDraw_;
    const int cycle = PayCycleIndex(r0_.payCycle);
    r1_.periodBeginning = cycle >= 0 ? run_.cycleBeginning[static_cast<size_t>(cycle)] : run_.periodEnding;
    r1_.periodEnding = run_.periodEnding;

    // Net pay, deferral and allocation.
    double net = RoundMoney(earnings - notPaid - taxes);
    double allocated = t0_ ? t0_->deferredToAllocate : 0;
    double deferred = 0;
    // A net of exactly 0 also lands here and raises '1', with nothing deferred. Earnings of 500.00
    // against 520.25 of taxes and deductions defer 20.25, and no allocation is taken.
    if (net < kTiny) {
      deferred = -net;
      allocated = 0;
      if (!Raise('1')) return std::nullopt;
    } else if (allocated > 0) {
      net -= allocated;
      // Takes only what the net can bear: a net of 100 with 130 to allocate falls to -30, so 100
      // is allocated and the net is 0.
      if (net < 0) {
        allocated += net;
        net = 0;
      }
    }
    r1_.deferredDeductions = deferred;
    r1_.deferredTipsFica = 0;
    // The sign tells the two apart: FICA put off is stored positive, FICA taken up from earlier
    // periods negative.
    if (deferred > 0) r1_.deferredTipsFica = ComputeTipsFICADeferred(deferred, false, earnings - notPaid);
    else if (allocated > 0) r1_.deferredTipsFica = -ComputeTipsFICADeferred(allocated, true, earnings - notPaid);
    r1_.allocatedDeductions = allocated;
    net = std::max(net, 0.0);
    r1_.netPay = net;
    if (checkLimit_ > 0 && net > checkLimit_ && !Raise('0')) return std::nullopt;

    if (t0_) {
      r1_.sickHoursTaken = t0_->sickHoursTaken;
      r1_.vacationHoursTaken = t0_->vacationHoursTaken;
    } else {
      r1_.sickHoursTaken = 0;
      r1_.vacationHoursTaken = 0;
    }
    const double hours = hours_[0] + hours_[1] + hours_[2];
    r0_.sickHoursAccrued = Accrual(run_.options.accrueSick, r2_.sickMethod, r2_.sickValue, hours);
    r0_.vacationHoursAccrued = Accrual(run_.options.accrueVacation, r2_.vacationMethod, r2_.vacationValue, hours);
    // Weeks in the period times 100, rounded: 5200 / 24 is 216.67 and gives 217.
    r1_.weeksTimes100 = static_cast<int16_t>(std::lround(5200.0 / ppy_));

    r0_.processingStatus = '2';
    r0_.warningCode = warning_;
    r0_.groupTermLifeFicaTaken = groupTermLife_ ? 'Y' : 'N';
    pay.record0 = in_.record0;
    EmployeeRecord0Layout().Pack(r0_, pay.record0);
    pay.record1 = in_.record1;
    EmployeeRecord1Layout().Pack(r1_, pay.record1);
    pay.warningCode = warning_;
    pay.amounts = a;
    pay.hours = hours_;
    pay.net = net;
    return pay;
  }

 private:
  // Only the latest code is kept, so a net over the check limit replaces an earlier '2'. Without a
  // callback the warning counts as accepted.
  bool Raise(char code) {
    warning_ = code;
    return !warn_ || warn_(code);
  }

  bool PaidThroughPayroll(int column) const {
    if (column == col::kTips) return run_.options.tipsThroughPayroll != 'N';
    return run_.options.miscNotThroughPayroll[static_cast<size_t>(column - col::kMiscellaneous1)] != 'N';
  }

  void TakeTransaction() {
    PayAmounts& a = calc_.amounts;
    a = PayAmounts{};
    for (auto& line : r1_.distribution) line = {"000000", 0};
    if (t0_) {
      groupTermLife_ = t0_->groupTermLifeFica == 'Y';
      priorDraw_ = t0_->priorDrawApplied;
      for (size_t i = 0; i < 3; ++i) r1_.distribution[10 + i] = t0_->distribution[i];
      if (t1_)
        for (size_t i = 0; i < 10; ++i) r1_.distribution[i] = t1_->distribution[i];
      for (int c = 0; c <= 7; ++c) a(kThisPeriod, c) = t0_->amounts[static_cast<size_t>(c)];
      // From EIC on, the transaction's index is two below the column number: column 22 reads entry
      // 20, and entries 21 to 23 are the hours TakeHours reads.
      for (int c = col::kEic; c <= 22; ++c) a(kThisPeriod, c) = t0_->amounts[static_cast<size_t>(c - 2)];
      // A prior draw lowers regular pay: 300 entered and 120 drawn leave 180. An entry of -1
      // counts as 0 here, which gives -120.
      if (std::fabs(priorDraw_) >= 0.01) {
        const double entered = t0_->amounts[0];
        a(kThisPeriod, col::kRegular) = (entered == -1 ? 0 : entered) - priorDraw_;
      }
    }
    // A tip or miscellaneous income of -1 is none this period: 0, and no standing amount.
    for (int c = col::kTips; c <= 7; ++c) {
      // Remembered because the amount becomes 0 next, and the gross step would take that 0 as not
      // entered and fill in the standing amount.
      none_[static_cast<size_t>(c)] = a(kThisPeriod, c) == -1;
      if (none_[static_cast<size_t>(c)]) a(kThisPeriod, c) = 0;
    }
    double gross = 0;
    for (int c = 0; c <= 7; ++c) {
      a(kYearToDate, c) = r2_.yearToDate[static_cast<size_t>(c)];
      gross += a(kYearToDate, c);
    }
    a(kYearToDate, col::kGross) = gross;
    for (int c = col::kEic; c <= 22; ++c) a(kYearToDate, c) = r2_.yearToDate[static_cast<size_t>(c - 2)];
  }

  void TakeDeductions() {
    PayAmounts& a = calc_.amounts;
    const DeductionDefinitions& defs = run_.tables.deductions;
    for (size_t d = 0; d < 6; ++d) {
      const int c = col::kDeduction1 + static_cast<int>(d);
      const bool amount = defs.kind[d] == 'A';
      const double limit =
          r0_.deductionUsesCompanyLimit[d] == 'C' ? defs.companyLimit[d] : r0_.deductionLimit[d];
      calc_.deductionLimit[d] = limit;
      // An amount goes to the tax engine as it is, any other kind times 100, so 2.5 becomes 250.
      calc_.deductionAmount[d] = r1_.standingDeduction[d] * (amount ? 1 : 100);
      double& entered = a(kThisPeriod, c);
      if (entered == -1) {
        calc_.deductionAmount[d] = 0;
        entered = 0;
      } else if (entered > 0) {
        // A limit of 0 means no limit. With a limit of 500 and 450 to date, an entered 80 is cut
        // to 50; with 510 to date it becomes 0.
        if (limit != 0) {
          const double toDate = a(kYearToDate, c);
          entered = std::max(std::min(limit, entered + toDate) - toDate, 0.0);
        }
        // The entered deduction replaces the standing one; an entry of 0 leaves that in force.
        calc_.deductionAmount[d] = 0;
      }
    }
  }

  void TakeHours() {
    PayAmounts& a = calc_.amounts;
    for (size_t e = 0; e < 3; ++e) {
      const double entered = t0_ ? t0_->amounts[21 + e] : 0;
      double h = 0;
      // A 0 means not entered, so the next source is tried. A weekly standard of 40 at 24 periods
      // gives 8666.67, plus a half and cut 8667, so 86.67 hours.
      if (entered != 0) h = entered;
      else if (r1_.timeCardHours[e] != 0) h = r1_.timeCardHours[e];
      else if (r0_.payType == 'H')
        h = std::floor(RoundToPlaces(r1_.weeklyStandardHours[e] / ppy_ * 5200 + 0.5, 6)) / 100;
      // Negative hours mean none: no other source is tried, and the amount in the same column is
      // cleared too.
      if (h < 0) {
        h = 0;
        a(kThisPeriod, static_cast<int>(e)) = 0;
      }
      hours_[e] = h;
    }
  }

  // Runs twice on the same table, so it fills in only missing earnings and rebuilds the gross and
  // employer FICA from scratch. It can also clear hours_ and set warning_.
  void CalculateGrossAndEmployerFICA(bool firstPass) {
    PayAmounts& a = calc_.amounts;
    const PayrollOptions& o = run_.options;
    const char type = r0_.payType;
    double payRate = r0_.payRateTimesTen / 10;
    bool salaryTaken = false;
    // For these types the rate is per year: 52000 at 26 periods gives 2000. The first pass turns
    // an entered -1 into 0, and without the firstPass test the second would then pay the full
    // salary.
    if (firstPass && a(kThisPeriod, col::kRegular) == 0 && (type == 'S' || type == 'D' || type == 'C')) {
      a(kThisPeriod, col::kRegular) = payRate / ppy_;
      salaryTaken = true;
    }
    if (!salaryTaken) {
      if (type == 'H' && (r0_.shift == '2' || r0_.shift == '3')) {
        double d = r0_.shift == '2' ? o.secondShiftDifferential : o.thirdShiftDifferential;
        // Type 'P' at 10 raises a rate of 12 to 13.2, and 'A' at 0.5 adds 0.5. Any other type adds
        // a hundredth of the figure, so 50 adds 0.5.
        if (o.shiftDifferentialType != 'A') d /= 100;
        payRate = o.shiftDifferentialType == 'P' ? Round3(payRate + d * payRate) : payRate + d;
      }
      if (type == 'H' && a(kThisPeriod, col::kRegular) >= 0) {
        const std::array<double, 3> rates = {payRate, Round3(payRate * o.overtime1Factor),
                                             Round3(payRate * o.overtime2Factor)};
        // Positive amounts already entered are kept. Others are cut, not rounded, to thousandths:
        // 7.5 hours at 10.333 make 77.4975, stored as 77.497.
        for (int e = 0; e < 3; ++e)
          if (a(kThisPeriod, e) < kTiny)
            a(kThisPeriod, e) = Truncate3(hours_[static_cast<size_t>(e)] * rates[static_cast<size_t>(e)]);
      }
      // Catches an entered -1 too. Without regular pay the regular hours go as well, so they count
      // neither for accruals nor for the minimum wage.
      if ((type == 'H' || type == 'S' || type == 'C') && a(kThisPeriod, col::kRegular) < kTiny) {
        a(kThisPeriod, col::kRegular) = 0;
        hours_[0] = 0;
      }
      if (type == 'D' && a(kThisPeriod, col::kRegular) == -1) {
        for (int e = 0; e < 3; ++e) a(kThisPeriod, e) = 0;
        hours_ = {};
      }
    }

    // Regular pay goes in with its sign, as a prior draw can leave a type 'D' employee below zero;
    // the next columns count only when positive.
    double gross = a(kThisPeriod, col::kRegular);
    for (int c = 1; c <= col::kTips; ++c)
      if (a(kThisPeriod, c) > kTiny) gross += a(kThisPeriod, c);
    double cash = 0;
    for (int c = 0; c <= col::kCommission; ++c) cash += a(kThisPeriod, c);

    // Miscellaneous incomes 1-3: the standing amount per year or percent of gross,
    // within the employee's or the company's limit for the year.
    for (int f = col::kMiscellaneous1; f <= 7; ++f) {
      const size_t k = static_cast<size_t>(f - col::kMiscellaneous1);
      double& amount = a(kThisPeriod, f);
      const double limit = r0_.miscUsesCompanyLimit[k] == 'C' ? o.miscCompanyLimit[k] : r0_.miscIncomeLimit[k];
      // The gross grows inside this loop, so a percentage for the second income is taken on a
      // gross that already holds the first.
      if (amount == 0 && !none_[static_cast<size_t>(f)]) {
        const double standing = r0_.miscIncomeAmount[k];
        amount = o.miscAmountPerYear[k] == 'A' ? RoundMoney(standing / ppy_) : RoundMoney(gross * standing / 100);
      }
      const double toDate = a(kYearToDate, f);
      // With a limit of 1000 and 950 to date, 80 is cut to 50; a limit of 0 means none.
      if (limit > 0 && amount + toDate > limit) amount = toDate > limit ? 0 : limit - toDate;
      gross += amount;
    }
    a(kThisPeriod, col::kGross) = gross;

    // FICA wages of the period and the year, split at the tax file's wage bases.
    const FederalTaxFigures& federal = run_.tables.federal;
    const FicaWageBases wages =
        FicaWagesOfPeriod(a, ficaFlags_, calc_.deductionFlags, groupTermLife_, r2_.groupTermLifeCost,
                          r2_.groupTermLifeFica[1], federal.medicareWageBase);
    calc_.ficaYearToDateWages = wages.yearToDate;
    const FicaWages split =
        SplitFicaWages(wages.thisPeriod, wages.yearToDate, federal.socialSecurityWageBase, federal.medicareWageBase);

    // The minimum wage on the hours worked, overtime at time and a half.
    double weighted = 0;
    const std::array<double, 3> weight = {1.0, 1.5, 1.5};
    for (size_t e = 0; e < 3; ++e)
      if (hours_[e] >= 0.01) weighted += weight[e] * hours_[e];
    // Forty regular and ten overtime hours weigh 55, so a wage of 8 would give a minimum of 440.
    const double minimum = RoundMoney(federal.minimumWage * weighted);
    const double medicareForTest = std::clamp(split.medicare, 0.0, std::max(wages.thisPeriod, 0.0));
    double shortfall = 0;
    if (medicareForTest < minimum) {
      // With a minimum of 440, wages of 400 and tips of 50, the shortfall is 40. Cash of 350 plus
      // 40 is still under 440, so an hourly employee gets code '2'.
      shortfall = a(kThisPeriod, col::kTips) > 0 ? minimum - medicareForTest : 0;
      if (type == 'H' && cash + shortfall < minimum) warning_ = '2';
    }

    const double socialSecurity = RoundMoney(split.socialSecurity);
    const double medicare = RoundMoney(split.medicare);
    r1_.employerFica = FicaExempt(r0_.federalStatus)
                           ? 0
                           : RoundMoney(socialSecurity * federal.socialSecurityRate / 10000 +
                                        medicare * MedicareRateOf(federal));
    r1_.tipShortfall = RoundMoney(shortfall);
  }

  // The FICA on tips inside a deferral (`allocation` false) or an allocation of
  // deferred deductions of `amount`; `cash` is the earnings paid (E - X).
  double ComputeTipsFICADeferred(double amount, bool allocation, double cash) {
    const PayAmounts& a = calc_.amounts;
    const double base = a(kThisPeriod, col::kTaxableBase);
    if (base == 0 || amount == 0 || ficaFlags_[0] == 'N' || run_.options.tipsThroughPayroll == 'Y') return 0;
    // Deferred FICA is taken up in step with the deductions: 50 allocated of 200 outstanding, with
    // 12 of FICA deferred, gives 3.
    if (allocation) {
      const double deferredFica = r2_.deferredTipsFica[1];
      const double outstanding = r2_.outstandingDeferred;
      if (deferredFica == 0) return 0;
      return outstanding != 0 ? RoundMoney(amount * deferredFica / outstanding) : deferredFica;
    }
    double shares = 0, rest = 0, ficaShare = 0;
    // Splits a tax into the part due on tips and the rest, and adds both to the running sums. A
    // tax of 60 on 1000 taxable with 200 of tips gives 12 and 48. Where tips are not taxable, the
    // whole tax goes to the rest.
    const auto share = [&](double tax, const std::string& flags) {
      double part = 0;
      if (flags.size() >= 4 && flags[0] != 'N') {
        double taxable = base;
        for (int f = col::kMiscellaneous1; f <= 7; ++f)
          if (flags[static_cast<size_t>(f - col::kTips)] == 'N') taxable -= a(kThisPeriod, f);
        if (taxable != 0) part = RoundMoney(tax * a(kThisPeriod, col::kTips) / taxable);
      }
      shares += part;
      rest += tax - part;
      return part;
    };
    share(a(kThisPeriod, col::kFederal), TextAt(run_.tables.federalRecord, kFederalProgram.taxableFlags, 4));
    ficaShare = share(a(kThisPeriod, col::kFica), ficaFlags_);
    for (size_t k = 0; k < 4; ++k) {
      const int code = r0_.taxCodes[k].number;
      if (code <= kFederalRecord) continue;
      std::string record;
      const std::string flags =
          read_ && read_(code, record) ? TextAt(record, kTaxCodeProgram.taxableFlags, 4) : std::string("NNNN");
      share(a(kThisPeriod, col::kTaxCode1 + static_cast<int>(k)), flags);
    }
    // Pay that covers all these taxes defers no tip FICA. Otherwise the rest is met first: a FICA
    // share of 15.30 with 10.00 left defers 5.30.
    if (rest + shares <= cash) return 0;
    const double left = cash - rest;
    if (left < kTiny) return ficaShare;
    return left < ficaShare ? RoundMoney(ficaShare - left) : 0;
  }

  // Hours accrued this period: a number of hours per year spread over the periods
  // (method "N"), or one hour per `value` hours worked.
  double Accrual(char option, char method, double value, double hours) const {
    // At 26 periods, 80 hours a year accrue 3.08 each time; one hour per 30 worked gives 2.67 for
    // 80 hours. A value of 0 accrues nothing.
    if (option != 'Y') return 0;
    if (method == 'N') return RoundMoney(value / ppy_);
    return value > 0 ? RoundMoney(hours / value) : 0;
  }

  const PayRun& run_;
  const TaxRecordReader& read_;
  const EmployeePayRecords& in_;
  const PayWarning& warn_;
  EmployeeRecord0 r0_;
  EmployeeRecord1 r1_;
  EmployeeRecord2 r2_;
  std::optional<TransactionRecord0> t0_;
  std::optional<TransactionRecord1> t1_;
  std::string ficaFlags_;  // FICA's taxable-earnings flags (tax record 4, 18-21): tips, misc 1-3
  TaxCalculation calc_;
  std::array<double, 3> hours_{};
  std::array<bool, 8> none_{};
  int ppy_ = 52;
  bool groupTermLife_ = false;
  double priorDraw_ = 0;
  double checkLimit_ = 0;
  char warning_ = ' ';
};

}  // namespace

std::string PayWarningText(char code) {
  switch (code) {
    case '0': return "Net pay over check limit.";
    case '1': return "Deductions Equal or exceed earnings.";
    case '2': return "Pay may be below minimum wage.";
    case '3': return "Draw exceeds commission.";
    default: return {};
  }
}

std::optional<EmployeePay> PlanEmployeePay(const PayRun& run, const TaxRecordReader& read,
                                           const EmployeePayRecords& records, const PayWarning& warn) {
  Calculation calculation(run, read, records, warn);
  return calculation.Run();
}

// A short key is padded first, since indexes 8 and 9 must exist; a longer one keeps its other
// characters.
std::string KeyWithStatus(std::string key2, char status, char warningCode) {
  if (key2.size() < 10) key2.resize(10, ' ');
  key2[8] = status;
  key2[9] = warningCode;
  return key2;
}

}  // namespace suite
