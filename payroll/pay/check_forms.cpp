// The check forms; see check_forms.h.
#include "payroll/pay/check_forms.h"

#include <algorithm>

#include "payroll/lib/amount_text.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// Builds pay checks as lines of text: the stub, the check part and the control report.
// BuildCheckStub turns an employee's three records into stub lines and a summary, with TotalsOf
// supplying the current figures; CheckFormLines then lays out a filled CheckForm through
// FormWriter, which collects lines and page breaks in print order. Positions on the form depend on
// line counts, so absent stub lines and headings are written as empty lines. Check numbers come
// from the caller's takeNumber, called once for each form used, voided ones included.
constexpr int kStubLines = 12;            // lines of a stub before the summary
constexpr int kContinuationLines = 16;    // lines of the stub after a voided check
constexpr size_t kWordsLimit = 75;

// A line with `text` from `column`; an empty text is an empty line.
std::string At(int column, std::string_view text) {
  std::string line;
  if (!text.empty()) PutAt(line, column, text);
  return line;
}

// The tables are indexed by the digit itself, so the places for 0, and for 1 in kTens, are empty;
// 10 to 19 come from kTeens.
constexpr const char* kUnits[] = {"", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
constexpr const char* kTeens[] = {"TEN",     "ELEVEN",  "TWELVE",    "THIRTEEN", "FOURTEEN",
                                  "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
constexpr const char* kTens[] = {"", "", "TWENTY", "THIRTY", "FORTY", "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};
constexpr const char* kScales[] = {"", " THOUSAND", " MILLION", " BILLION"};

// The words of a group of three digits, each with its blank in front.
std::string GroupWords(int n) {
  std::string words;
  const int hundreds = n / 100, tens = n / 10 % 10, units = n % 10;
  if (hundreds > 0) words += std::string(" ") + kUnits[hundreds] + " HUNDRED";
  if (tens == 1) return words + " " + kTeens[units];
  if (tens > 1) words += std::string(" ") + kTens[tens];
  if (units > 0) words += std::string(" ") + kUnits[units];
  return words;
}

const std::array<std::string, 4> kVoid = {"V   V  OO  I DDD        ", "V   V O  O I D  D", " V V  O  O I D  D",
                                          "  V    OO  I DDD"};

// Collects the form in print order; the flag of an item marks a page break. Take moves the items
// out, so it is called last.
class FormWriter {
 public:
  explicit FormWriter(bool continuous) : continuous_(continuous) {}
  void Line(std::string text = {}) { items_.push_back({false, std::move(text)}); }
  void Blank(int count) {
    for (int i = 0; i < count; ++i) Line();
  }
  void NewPage() { items_.push_back({true, {}}); }
  FormLines Take() { return std::move(items_); }
  bool continuous() const { return continuous_; }

  void StubHeading(const CheckForm& f, int32_t number) {
    // The continuous form runs on; a page form starts each stub on a page of its own.
    if (!continuous_) NewPage();
    Line(f.employeeId + f.department + " " + FitText(f.name, 24) + " " + FitText(f.socialSecurityNumber, 11) + " " +
         f.periodBeginning + " " + f.periodEnding + CheckPicture(number, "#######"));
    Line();
    if (f.headings) Line("EARNINGS        HRS.   CURR AMT      Y.T.D.  DEDUCTIONS      CURR AMT    Y.T.D.");
    else Line();
  }

  void StubLine(const StubEarningsLine* e, const StubDeductionLine* d, bool hoursShown) {
    std::string line;
    if (e) {
      // Both layouts take 22 characters (14 + 7 + 1 or 21 + 1), so the amounts line up whether
      // hours are shown or not.
      if (e->withHours && hoursShown)
        line = FitText(e->description, 14) + CheckPicture(e->hours, "####.##") + " ";
      else
        line = FitText(e->description, 21) + " ";
      line += CheckPicture(e->current, "######.##-") + " " + CheckPicture(e->yearToDate, "#######.##-");
    }
    if (d)
      PutAt(line, 46, FitText(d->description, 15) + CheckPicture(d->current, "######.##") + " " +
                          CheckPicture(d->yearToDate, "######.##"));
    Line(line);
  }

  void Summary(const CheckForm& f) {
    const StubSummary& s = f.stub.summary;
    Line(CheckPicture(s.payRate, "######.###") + " " + CheckPicture(s.currentEarnings, "#######.##") + "  " +
         CheckPicture(s.currentDeductions, "#######.##") + "  " + CheckPicture(s.net, "#######.##") + "  " +
         CheckPicture(s.yearToDateEarnings, "#######.##") + " " + CheckPicture(s.yearToDateDeductions, "#######.##") +
         " " + CheckPicture(s.yearToDateNet, "#######.##"));
    if (f.headings) Line("  PAY RATE  CURR EARN    CURR DED     NET PAY    YTD EARN   YTD DED YTD NET PAY");
    else Line();
  }

  void CompanyLines(const CheckForm& f, int32_t number) {
    std::string first = At(7, f.companyLines[0]);
    PutAt(first, 61, " " + CheckPicture(number, "#######"));
    Line(first);
    for (size_t k = 1; k < 4; ++k) Line(At(7, f.companyLines[k]));
  }

  void DateAndAmount(const CheckForm& f, double amount) {
    if (continuous_) {
      Line(At(54, " " + FitText(f.checkDate, 11) + CheckPicture(amount, "**$###,###.##")));
    } else {
      Line(At(57, " " + FitText(f.checkDate, 9) + CheckPicture(amount, "**$###,###.##")));
      Line();
    }
  }

  void Words(double amount) {
    for (const std::string& line : AmountInWordsLines(amount)) Line(line);
  }

  void BlockLetters() {
    for (const std::string& line : kVoid) Line(At(8, line));
  }

  // The check part of a form printed as void: no payee, no amount.
  void VoidedCheck(const CheckForm& f, int32_t number) {
    // The voided part is 23 lines long on both forms: the page form's extra line in DateAndAmount
    // is made up by one blank fewer at the end. That equals the summary and check part of a normal
    // form whose payee takes four lines.
    Blank(4);
    CompanyLines(f, number);
    Line();
    Words(0);
    Blank(2);
    DateAndAmount(f, 0);
    BlockLetters();
    Blank(continuous_ ? 5 : 4);
  }

 private:
  bool continuous_;
  FormLines items_;
};

}  // namespace

std::string CheckPicture(double value, std::string_view picture) {
  return FormatPicture(value, picture, {.nonFiniteAsZero = true});
}

std::string FitText(std::string_view text, size_t width) { return PadText(text, width); }

// Numbers run from 1 to kLastCheckNumber and then start again at 1. A negative number also
// restarts at 1, and 0 is never returned.
int32_t NextCheckNumber(int32_t number) { return number >= kLastCheckNumber || number < 0 ? 1 : number + 1; }

// The text is put together from the right: cents, then " &", then the groups of three digits from
// lowest to highest. The amount text 1234.56 ends as " **** ONE THOUSAND TWO HUNDRED THIRTY FOUR
// & 56 /100 DOLLARS". An empty amount text gives an empty result, and a minus sign is dropped.
std::string AmountInWords(double amount) {
  const std::string text = FormatAmountText(amount);
  if (text.empty()) return {};
  std::string words = " /100 DOLLARS";
  const size_t dot = text.find('.');
  words = (dot != std::string::npos ? " " + text.substr(dot + 1, 2) : std::string(" NO")) + words;
  words = " &" + words;
  std::string whole = text.substr(0, dot);
  if (!whole.empty() && whole[0] == '-') whole.erase(0, 1);
  if (whole.size() > 12) {
    words = " TOO LONG" + words;
  } else {
    // ZERO is written only when the text is exactly 0.00; 0.50 has no dollar words and goes
    // straight to the cents.
    const long long number = whole.empty() ? 0 : std::stoll(whole);
    // The first group is followed by its (empty) scale word and that word's blank.
    std::string spelled = (number == 0 && text == "0.00" ? std::string(" ZERO") : GroupWords(number % 1000)) + " ";
    long long rest = number / 1000;
    // A group of zeros is passed over with its scale word: 1000005 becomes ONE MILLION FIVE.
    for (int scale = 1; rest > 0 && scale <= 3; ++scale, rest /= 1000)
      if (rest % 1000 != 0) spelled = GroupWords(static_cast<int>(rest % 1000)) + kScales[scale] + spelled;
    words = spelled + words;
  }
  return " ****" + words;
}

std::array<std::string, 2> AmountInWordsLines(double amount) {
  const std::string words = AmountInWords(amount);
  if (words.size() <= kWordsLimit) return {At(5, words), ""};
  // The first blank in the last 66 characters is taken, so the second line has at most 65; it is
  // set to end in column 80. Words of 100 characters are searched from position 34.
  const size_t split = words.find(' ', words.size() - 65 - 1);
  if (split == std::string::npos) return {At(5, words), ""};
  const std::string rest = words.substr(split + 1);
  return {At(5, words.substr(0, split)), At(80 - static_cast<int>(rest.size()) + 1, rest)};
}

CheckStub BuildCheckStub(const EmployeeRecord0& r0, const EmployeeRecord1& r1, const EmployeeRecord2& r2,
                         const PayrollOptions& options, const StubNames& names) {
  CheckStub stub;
  const auto& ytd = r2.yearToDate;
  // The year-to-date figures in r2 do not yet hold this check, so the current amount is added. The
  // `field` index is common to both records: 0 to 2 are pay by hours, 3 commissions, 4 tips, 5 to
  // 7 miscellaneous income. In `ytd`, 8 is the earned income credit, 9 and 10 FICA and federal
  // tax, 11 to 14 tax codes and 15 to 20 deductions.
  const auto earnings = [&](const std::string& description, bool withHours, double hours, size_t field) {
    stub.earnings.push_back({description, withHours, hours, r1.earnings[field], r1.earnings[field] + ytd[field]});
  };
  const char type = r0.payType;
  if (type == 'H' || type == 'S') {
    earnings(type == 'H' ? "REGULAR" : "SALARY", true, r1.hours[0], 0);
    earnings("OVERTIME 1", true, r1.hours[1], 1);
    earnings("OVERTIME 2", true, r1.hours[2], 2);
    if (ytd[3] != 0) stub.earnings.push_back({"COMMISSIONS", false, 0, 0, ytd[3]});
  } else {
    earnings(type == 'D' ? "DRAW" : "SALARY", true, r1.hours[0], 0);
    earnings("COMMISSIONS", false, 0, 3);
    earnings("OVERTIME 1", true, r1.hours[1], 1);
    earnings("OVERTIME 2", true, r1.hours[2], 2);
  }
  for (size_t k = 0; k < 4; ++k) {
    const size_t field = 4 + k;
    if (r1.earnings[field] + ytd[field] == 0) continue;
    // For both options 'N' means the income is not paid on the check, whatever the field's name
    // suggests. It is still listed, with *NOT DISB. after its name; a leading # marks income whose
    // FICA flag is 'N'.
    const bool paid = k == 0 ? options.tipsThroughPayroll != 'N' : options.miscNotThroughPayroll[k - 1] != 'N';
    const bool ficaFree = names.ficaFlags.size() > k && names.ficaFlags[k] == 'N';
    const std::string name = k == 0 ? std::string("TIPS") : TrimTrailingBlanks(options.miscIncomeName[k - 1]);
    earnings((ficaFree ? "#" : " ") + name + (paid ? "" : "*NOT DISB."), false, 0, field);
  }
  const auto leave = [&](const char* description, double accrued, int16_t taken, double balance) {
    // Hours taken are kept in hundredths: 4 accrued, 150 taken and a balance of 10 give 2.50 for
    // the period and 12.50 in all.
    const double period = RoundMoney(accrued - taken / 100.0);
    const double total = RoundMoney(period + balance);
    if (period != 0 || total != 0) stub.earnings.push_back({description, false, 0, period, total});
  };
  leave("SICK HOURS", r0.sickHoursAccrued, r1.sickHoursTaken, r2.sickBalance);
  leave("VACATION HOURS", r0.vacationHoursAccrued, r1.vacationHoursTaken, r2.vacationBalance);
  if (r1.eic + ytd[8] != 0) stub.earnings.push_back({"EARNED INC. CREDIT", false, 0, r1.eic, r1.eic + ytd[8]});

  stub.deductions.push_back({"FICA", r1.employeeFica, r1.employeeFica + ytd[9]});
  stub.deductions.push_back({"FEDERAL WH.", r1.federal, r1.federal + ytd[10]});
  for (size_t k = 0; k < 4; ++k) {
    const double total = r1.taxCodes[k] + ytd[11 + k];
    if (r1.taxCodes[k] == 0 && total == 0) continue;
    const std::string name = TrimTrailingBlanks(names.taxCodeNames[k]);
    stub.deductions.push_back({name.empty() ? " TAX CODE" + std::to_string(k + 1) : name, r1.taxCodes[k], total});
  }
  for (size_t d = 0; d < 6; ++d) {
    const double total = r1.deductions[d] + ytd[15 + d];
    if (r1.deductions[d] == 0 && total == 0) continue;
    stub.deductions.push_back({TrimTrailingBlanks(names.deductions.name[d]), r1.deductions[d], total});
  }
  // At most one of the two lines appears, and deferred deductions take precedence. The last column
  // is the outstanding balance: 20 with 5 deferred gives 25, with 8 allocated 12.
  if (r1.deferredDeductions != 0)
    stub.deductions.push_back(
        {"DED NOT COVER BY EARN", r1.deferredDeductions, r2.outstandingDeferred + r1.deferredDeductions});
  else if (r1.allocatedDeductions != 0)
    stub.deductions.push_back(
        {"EARN ALLOC TO DEF DED", -r1.allocatedDeductions, r2.outstandingDeferred - r1.allocatedDeductions});
  if (type == 'D' && r1.priorDrawApplied != 0)
    stub.deductions.push_back({"PREV YR DRAW APPLIED", r1.priorDrawApplied, r1.priorDrawApplied});

  // Earnings less deductions is the net: what was not paid through payroll is left
  // out of the earnings, deductions not covered are left out of the deductions and
  // deferred deductions taken now are in them.
  const CheckTotals current = TotalsOf(r1, options);
  StubSummary& s = stub.summary;
  s.payRate = r0.payRateTimesTen / 10;
  s.net = std::max(r1.netPay, 0.0);
  // With earnings of 500, 50 of them not disbursed, and deductions of 470, 20 of them deferred,
  // both sides are 450, which agrees with a net of 0.
  s.currentEarnings = RoundMoney(current.earnings - current.notDisbursed);
  s.currentDeductions = RoundMoney(current.deductions - current.deferred + current.allocated);
  double toDateEarnings = 0, toDateDeductions = 0;
  // Income not paid through payroll is left out by the same test as in TotalsOf, so the current
  // and year-to-date columns of the summary are on the same footing.
  for (size_t f = 0; f <= 8; ++f) {
    const bool paid = f < 4 || f == 8 || (f == 4 ? options.tipsThroughPayroll != 'N'
                                                 : options.miscNotThroughPayroll[f - 5] != 'N');
    if (paid) toDateEarnings += ytd[f];
  }
  for (size_t f = 9; f <= 20; ++f) toDateDeductions += ytd[f];
  s.yearToDateEarnings = RoundMoney(s.currentEarnings + toDateEarnings);
  s.yearToDateDeductions = RoundMoney(s.currentDeductions + toDateDeductions);
  s.yearToDateNet = std::max(RoundMoney(r2.netPayToDate + s.net), 0.0);
  return stub;
}

void CheckTotals::Add(const CheckTotals& o) {
  for (size_t e = 0; e < 3; ++e) hours[e] += o.hours[e];
  earnings += o.earnings;
  notDisbursed += o.notDisbursed;
  deferred += o.deferred;
  allocated += o.allocated;
  deductions += o.deductions;
  net += o.net;
}

CheckTotals TotalsOf(const EmployeeRecord1& r1, const PayrollOptions& options) {
  CheckTotals t;
  t.hours = r1.hours;
  // Earnings include the credit and also what is not disbursed, and deductions include what is
  // deferred. Those parts are totalled separately too, so that BuildCheckStub can take them out
  // again.
  t.earnings = r1.eic;
  for (size_t f = 0; f < 8; ++f) {
    t.earnings += r1.earnings[f];
    const bool paid = f < 4 || (f == 4 ? options.tipsThroughPayroll != 'N' : options.miscNotThroughPayroll[f - 5] != 'N');
    if (!paid) t.notDisbursed += r1.earnings[f];
  }
  t.deductions = r1.employeeFica + r1.federal;
  for (double tax : r1.taxCodes) t.deductions += tax;
  for (double deduction : r1.deductions) t.deductions += deduction;
  t.deferred = r1.deferredDeductions;
  t.allocated = r1.allocatedDeductions;
  // A negative net counts as zero, so when totals are summed with Add one employee cannot lower
  // the net of the others.
  t.net = std::max(r1.netPay, 0.0);
  return t;
}

FormLines CheckFormLines(const CheckForm& f, const std::function<int32_t()>& takeNumber) {
  FormWriter w(f.continuousForm);
  const auto& earnings = f.stub.earnings;
  const auto& deductions = f.stub.deductions;
  // BuildCheckStub makes at most 11 earnings and 14 deductions lines, so for its stubs only the
  // deductions can run over, and the 16 continuation lines hold the rest.
  const bool overflow = earnings.size() > kStubLines || deductions.size() > kStubLines;
  const auto lines = [&](size_t from, size_t count, bool hoursShown) {
    for (size_t i = from; i < from + count; ++i) {
      const StubEarningsLine* e = i < earnings.size() ? &earnings[i] : nullptr;
      const StubDeductionLine* d = i < deductions.size() ? &deductions[i] : nullptr;
      w.StubLine(e, d, hoursShown);
    }
  };
  int32_t number = takeNumber();
  w.StubHeading(f, number);
  lines(0, kStubLines, true);
  if (overflow) {
    // The stub runs over this form: its check part is voided and the stub goes on.
    w.VoidedCheck(f, number);
    // The first number stays with the voided form: if takeNumber gives 1041 and then 1042, the
    // check itself is 1042.
    number = takeNumber();
    w.StubHeading(f, number);
    lines(kStubLines, kContinuationLines, false);
  }
  w.Summary(f);

  const bool negative = f.amount < 0;
  // A negative amount prints as zero with the block letters in the payee's place; an amount of
  // exactly 0 keeps its payee.
  const double amount = negative ? 0 : f.amount;
  if (f.continuousForm) w.Blank(2);
  w.Blank(2);
  w.CompanyLines(f, number);
  w.Blank(2);
  w.Words(amount);
  w.Line();
  w.DateAndAmount(f, amount);
  if (negative) {
    w.BlockLetters();
  } else {
    for (const std::string& line : f.payee) w.Line(At(8, line));
  }
  w.Blank(f.continuousForm ? 3 : 2);
  // The continuous form breaks the page after the check, the page form before each stub in
  // StubHeading, so no break is doubled.
  if (f.continuousForm) w.NewPage();
  else w.Blank(2);
  return w.Take();
}

const std::array<std::string, 4>& VoidBlockLetters() { return kVoid; }

CheckForm MaskCheckForm(const std::string& workingDate, const std::array<std::string, 4>& companyLines,
                        bool headings, bool continuousForm) {
  CheckForm f;
  f.employeeId = "XXXXXXX";
  f.name = std::string(16, 'X');
  f.socialSecurityNumber = "999-99-9999";
  f.periodBeginning = f.periodEnding = f.checkDate = workingDate;
  // Exactly twelve lines fill the stub without passing the limit in CheckFormLines, so the mask
  // takes one number and has no voided form.
  for (int i = 0; i < kStubLines; ++i) {
    f.stub.earnings.push_back({std::string(14, 'X'), true, 999.99, 999999.99, 9999999.99});
    f.stub.deductions.push_back({std::string(15, 'X'), 999999.99, 999999.99});
  }
  f.stub.summary = {999999.999, 999999.99, 999999.99, 999999.99, 9999999.99, 9999999.99, 9999999.99};
  f.companyLines = companyLines;
  f.amount = -1;  // the block letters stand for the payee
  f.headings = headings;
  f.continuousForm = continuousForm;
  return f;
}

std::vector<std::string> ControlReportLines(const ControlReport& r) {
  const auto number = [](int32_t n) { return (n >= 0 ? " " : "") + std::to_string(n); };
  const auto amount = [](const char* label, double value) {
    return std::string(label) + CheckPicture(value, "##,###,###.##-");
  };
  const CheckTotals& t = r.totals;
  // The signs make the amounts add up to the net: earnings 1000, 50 not disbursed, 20 deferred and
  // 300 deductions go in as 1000, -50, 20 and -300, leaving 670.
  return {
      " ",
      "CHECK DATE: " + r.checkDate + "  PERIOD ENDING DATE: " + r.periodEnding,
      " ",
      "STARTING CHECK NUMBER: " + number(r.startingNumber) + "  LAST CHECK NUMBER: " + number(r.lastNumber) +
          "  TOTAL: " + number(r.numbersUsed),
      " ",
      std::string("REPRINT: ") + (r.reprint ? "YES" : "NO"),
      " ",
      amount("TOTAL REGULAR HOURS         : ", t.hours[0]),
      amount("TOTAL OVERTIME 1 HOURS      : ", t.hours[1]),
      amount("TOTAL OVERTIME 2 HOURS      : ", t.hours[2]),
      amount("TOTAL EARNINGS              : ", t.earnings),
      amount("TOTAL NON-DISB. EARNINGS    : ", -t.notDisbursed),
      amount("TOTAL DEFERRED DEDUCTIONS   : ", t.deferred),
      amount("TOTAL ALLOCATED DEDUCTIONS  : ", -t.allocated),
      amount("TOTAL DEDUCTIONS            : ", -t.deductions),
      At(32, std::string(13, '-')),
      amount("  TOTAL NET PAY             : ", t.net),
  };
}

FormLines VoidedTotalsLines(const ControlReport& report, const CheckForm& blankForm,
                            const std::function<int32_t()>& takeNumber) {
  FormWriter w(blankForm.continuousForm);
  if (!blankForm.continuousForm) w.NewPage();
  for (const std::string& line : ControlReportLines(report)) w.Line(line);
  // The report stands where the stub would be and the check part below is voided, which uses a
  // number. `report` is filled in before that, so its figures include this number only if the
  // caller counted it.
  w.VoidedCheck(blankForm, takeNumber());
  if (blankForm.continuousForm) w.NewPage();
  return w.Take();
}

}  // namespace suite
