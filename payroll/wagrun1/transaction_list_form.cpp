// The Transaction File List's lines; see transaction_list_form.h.
#include "payroll/wagrun1/transaction_list_form.h"

#include "payroll/lib/exception_rules.h"
#include "payroll/lib/payroll_report.h"
#include "payroll/pay/check_forms.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// Builds the list's print lines in two ways. Summary rows go through PrintUsing, which walks a
// format string and fills its fields from a list of values in order, so a format and its values
// must be changed together. Detail rows are placed by column number and have to agree with the
// rules in TransactionDetailHeading. Amounts in both are edited by CheckPicture. NumberStart
// decides where a number field begins: at "#", or at a point directly before one, so the point in
// "REG. HOURS" stays plain text.
bool NumberStart(std::string_view format, size_t at) {
  return format[at] == '#' || (format[at] == '.' && at + 1 < format.size() && format[at + 1] == '#');
}

}  // namespace

// Each field uses up one value, even one of the wrong kind, so later fields keep their places. A
// missing or mismatched value prints as 0 or as blanks, and values left over are ignored.
std::string PrintUsing(std::string_view format, const std::vector<UsingValue>& values) {
  std::string out;
  size_t next = 0;
  const auto number = [&]() -> double {
    const UsingValue* v = next < values.size() ? &values[next++] : nullptr;
    return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : 0;
  };
  const auto text = [&]() -> std::string {
    const UsingValue* v = next < values.size() ? &values[next++] : nullptr;
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "";
  };
  for (size_t i = 0; i < format.size();) {
    if (NumberStart(format, i)) {
      // The field runs over "#", points and commas and takes in one closing minus, so "######.##-"
      // is ten wide. Two number fields with nothing between them would be read as one.
      size_t end = i;
      while (end < format.size() && (format[end] == '#' || format[end] == '.' || format[end] == ',')) ++end;
      if (end < format.size() && format[end] == '-') ++end;
      out += CheckPicture(number(), format.substr(i, end - i));
      i = end;
    } else if (format[i] == '!') {
      const std::string t = text();
      // Empty text still prints a blank, which keeps the columns after it in line.
      out += t.empty() ? ' ' : t[0];
      ++i;
    } else if (format[i] == '\\' && format.find('\\', i + 1) != std::string_view::npos) {
      // The width counts both backslashes: 13 blanks between them make a field of 15. A backslash
      // with no partner is printed as it stands.
      const size_t close = format.find('\\', i + 1);
      out += PadText(text(), close - i + 1);
      i = close + 1;
    } else {
      out += format[i++];
    }
  }
  return out;
}

std::vector<std::string> TransactionSummaryLines(const TransactionRecord0& t0, const EmployeeRecord0& r0,
                                                 const TransactionListLabels& labels) {
  // Fields are numbered from 1: 1 to 4 earnings, 5 to 8 incomes, 9 EIC, 10 to 15 taxes, 16 to 21
  // deductions, 22 to 24 hours.
  const auto f = [&](int field) { return t0.amounts[static_cast<size_t>(field - 1)]; };
  // Takes k from 1 to 3. Marker 0 belongs to TIPS, whose name is in the format, so the names start
  // one place behind the markers; k = 0 would index before the first name.
  const auto income = [&](size_t k) { return std::string(1, labels.incomeMarkers[k]) + labels.incomeNames[k - 1]; };
  // An amount of exactly -1.00 is a mark for no draw and not money. It is compared in cents, so a
  // tiny difference in the double does not matter.
  const double regular = MoneyToCents(f(1)) == -100 ? 0 : f(1);
  // Each row reads across unrelated groups, so its field numbers jump: the first takes 1, 5, 10,
  // 16 and 22. Sick and vacation hours are kept in hundredths and divided by 100.
  std::vector<std::string> lines = {
      "",
      "EMPLOYEE: " + r0.department + r0.employeeId + "    " + PadText(r0.name, 24) + "    " + r0.socialSecurityNumber,
      "",
      PrintUsing("REG. EARNINGS  #######.##-!TIPS          ######.##- FICA           ######.##- \\             \\"
                 "######.##- REG. HOURS     ######.##-",
                 {regular, std::string(1, labels.incomeMarkers[0]), f(5), f(10), labels.deductions[0], f(16), f(22)}),
      PrintUsing("OVT1 EARNINGS  #######.##-\\             \\######.##- FEDERAL WH     ######.##- \\             \\"
                 "######.##- OVT1 HOURS     ######.##-",
                 {f(2), income(1), f(6), f(11), labels.deductions[1], f(17), f(23)}),
      PrintUsing("OVT2 EARNINGS  #######.##-\\             \\######.##- \\             \\######.##- \\             \\"
                 "######.##- OVT2 HOURS     ######.##-",
                 {f(3), income(2), f(7), labels.taxCodes[0], f(12), labels.deductions[2], f(18), f(24)}),
      PrintUsing("COMMISSIONS    #######.##-\\             \\######.##- \\             \\######.##- \\             \\"
                 "######.##- SICK HRS TAKEN ######.##-",
                 {f(4), income(3), f(8), labels.taxCodes[1], f(13), labels.deductions[3], f(19),
                  t0.sickHoursTaken / 100.0}),
      PrintUsing("APPLIED TO                 EIC           ######.##- \\             \\######.##- \\             \\"
                 "######.##- VAC. HRS TAKEN ######.##-",
                 {f(9), labels.taxCodes[2], f(14), labels.deductions[4], f(20), t0.vacationHoursTaken / 100.0}),
      PrintUsing("PRIOR YR DRAW  #######.##-                          \\             \\######.##- \\             \\"
                 "######.##- CUR. ALLOC DED ######.##-",
                 {t0.priorDrawApplied, labels.taxCodes[3], f(15), labels.deductions[5], f(21), t0.deferredToAllocate}),
  };
  // The total decides whether the block appears, and each amount is tested again for printing. The
  // 0.001 limit keeps a rounding remainder in the doubles from counting as money.
  double distributed = 0;
  for (const DistributionLine& d : t0.distribution) distributed += d.amount;
  if (r0.payType == 'S' && distributed > 0.001) {
    lines.push_back("GROSS PAY DISTRIBUTION");
    std::string line(8, ' ');
    // All entries go on one line, each adding 37 characters: 11 + 6 for the account and 10 + 10
    // for the amount.
    for (const DistributionLine& d : t0.distribution)
      if (d.amount > 0.001)
        line += "  ACCOUNT  " + CheckPicture(DistributionAccountNumber(d.account), "######") + "  AMOUNT  " +
                CheckPicture(d.amount, "######.##-");
    lines.push_back(line);
  }
  return lines;
}

// The dashes mark the columns used by TransactionDetailLines: 22 for the base rate, 37, 49, 58,
// then 89, 101 and 109. The account, six wide at 81, ends with its rule at 86.
std::vector<std::string> TransactionDetailHeading() {
  return {"",
          "SHIFT  DIFFERENTIAL  BASE RATE  TP  COMP.RATE    HOURS    EARNINGS   GROSS PAY ACCOUNT  SALES BASE  COMM %  "
          "COMMISSION",
          "-----  ------------  ---------  --  ---------   ------   ----------  -----------------  ----------  ------  "
          "----------",
          ""};
}

// Pairs hours line i with commission line i on one row. Each list stops for good at its first zero
// amount, so an entry behind a gap is not printed, while the other list may run on.
std::vector<std::string> TransactionDetailLines(const TransactionRecord0& t0, const std::optional<TransactionRecord1>& t1,
                                                char payType) {
  std::vector<std::string> lines;
  // This flag also guards the optional record: with no t1 it is false, and the tests below never
  // reach into it.
  bool hours = payType != 'D' && t1.has_value();
  bool commissions = payType == 'D' || payType == 'C';
  for (size_t i = 0; i < 10; ++i) {
    hours = hours && MoneyToCents(t1->hours[i].earnings) != 0;
    commissions = commissions && MoneyToCents(t0.commissions[i].commission) != 0;
    if (!hours && !commissions) break;
    std::string line;
    if (hours) {
      const HoursLine& h = t1->hours[i];
      PutAt(line, 3, std::string(1, h.shift));
      PutAt(line, 11, CheckPicture(h.differential, "###.##-"));
      PutAt(line, 22, CheckPicture(h.baseRateTimesTen / 10, "#####.###-"));
      PutAt(line, 34, std::string(1, h.payTypeCode));
      PutAt(line, 37, CheckPicture(h.computedRateTimesTen / 10, "#####.###-"));
      PutAt(line, 49, CheckPicture(h.hours, "###.##-"));
      // A correction of -2 hours at 15.00 prints 2.00- hours but 0.00 earnings; the stop test
      // above uses the true amount, so the row is kept.
      PutAt(line, 58, CheckPicture(h.earnings < 0 ? 0 : h.earnings, "######.##-"));
      if (payType == 'H' || payType == 'S')
        PutAt(line, 81, CheckPicture(DistributionAccountNumber(t1->distribution[i].account), "######"));
    }
    if (commissions) {
      // Once the hours have run out, the row holds these three columns alone, still at 89, 101 and
      // 109.
      const CommissionLine& c = t0.commissions[i];
      PutAt(line, 89, CheckPicture(c.salesBase, "######.##-"));
      PutAt(line, 101, CheckPicture(c.percent, "###.##-"));
      PutAt(line, 109, CheckPicture(c.commission, "######.##-"));
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace suite
