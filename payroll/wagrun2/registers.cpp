// The lines of the hours and earnings report, the payroll register and the
// deduction register; see registers.h.
#include "payroll/wagrun2/registers.h"

#include "payroll/pay/check_forms.h"
#include "receivables/posting/gl_journal.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// Turns an employee's records into printed lines for three payroll reports. For each report an
// "Of" function copies the record fields into a values struct with an employee count of 1, a line
// function prints that struct, and Add accumulates it into a total of the same type. Employee and
// total lines share the column helpers below, so their amounts stand under each other. Sums are
// rounded after each addition, so binary fractions do not build up over a long run. The functions
// keep no state between calls; the caller owns the totals.
double Sum(double a, double b) { return RoundMoney(a + b); }

std::string Trimmed(const std::string& line) { return TrimTrailingBlanks(line); }

// ---- Hours and earnings columns (last column of each) ----
constexpr int kHoursEnd[] = {36, 45, 54};
constexpr int kSickEnd = 63;
// These are the last columns of the fields, counted from 1. An earnings picture is 10 wide, so
// ends 11 apart leave one blank: 65-74, then 76-85. A wider picture needs the ends moved too.
constexpr int kEarningsEnd[] = {74, 85, 96};
constexpr int kCommissionEnd = 107;
constexpr int kTipsEnd = 117;
constexpr int kEicEnd = 127;
constexpr const char* kHoursPicture = "#####.##";
constexpr const char* kEarningsPicture = "######.##-";
constexpr const char* kSmallPicture = "#####.##-";

// Serves both employee and total lines. Positions are absolute, so the order of the calls does not
// matter, but the text already in the line must end before column 29, where the first hours field
// (29-36) begins.
void PutHoursEarnings(std::string& line, const HoursEarnings& v) {
  for (size_t k = 0; k < 3; ++k) {
    PutEndingAt(line, kHoursEnd[k], CheckPicture(v.hours[k], kHoursPicture));
    PutEndingAt(line, kEarningsEnd[k], CheckPicture(v.earnings[k], kEarningsPicture));
  }
  PutEndingAt(line, kSickEnd, CheckPicture(v.sickAndVacation, kHoursPicture));
  PutEndingAt(line, kCommissionEnd, CheckPicture(v.commission, kEarningsPicture));
  PutEndingAt(line, kTipsEnd, CheckPicture(v.tips, kSmallPicture));
  PutEndingAt(line, kEicEnd, CheckPicture(v.eic, kSmallPicture));
}

// ---- Payroll register columns ----
enum RegisterColumn { kRegular, kDisbursed, kNotDisbursed, kDeduct, kFederal, kFica, kTax1, kTax2, kTax3, kTax4,
                      kCheck, kNet };
// Indexed by RegisterColumn, so both lists must keep the same order, and kTax1 to kTax4 must stay
// consecutive because the tax loop adds 0-3 to kTax1. The check number fills 117-122 and net pay
// 123-132, with no blank column between them.
constexpr int kRegisterEnd[] = {32, 42, 52, 62, 71, 80, 89, 98, 107, 116, 122, 132};
constexpr const char* kRegisterMoney = "#####.##-";
constexpr const char* kTaxMoney = "####.##-";
constexpr const char* kExtraMoney = "#######.##-";

// Leaves the check number column alone, because total lines use this too and have no check number.
// PayrollRegisterLines fills it in afterwards.
void PutRegisterAmounts(std::string& line, const RegisterValues& v) {
  PutEndingAt(line, kRegisterEnd[kRegular], CheckPicture(v.regular, kRegisterMoney));
  PutEndingAt(line, kRegisterEnd[kDisbursed], CheckPicture(v.disbursed, kRegisterMoney));
  PutEndingAt(line, kRegisterEnd[kNotDisbursed], CheckPicture(v.notDisbursed, kRegisterMoney));
  PutEndingAt(line, kRegisterEnd[kDeduct], CheckPicture(v.deductions, kRegisterMoney));
  PutEndingAt(line, kRegisterEnd[kFederal], CheckPicture(v.federal, kTaxMoney));
  PutEndingAt(line, kRegisterEnd[kFica], CheckPicture(v.fica, kTaxMoney));
  for (size_t k = 0; k < 4; ++k)
    PutEndingAt(line, kRegisterEnd[kTax1 + static_cast<int>(k)], CheckPicture(v.taxes[k], kTaxMoney));
  PutEndingAt(line, kRegisterEnd[kNet], CheckPicture(v.net, "######.##-"));
}

// The label starts in column 12 and the amount in column 54. The longest label used here has 41
// characters and ends in column 52, so a new one has room for one more at most.
std::string Extra(const std::string& label, double amount) {
  std::string line;
  PutAt(line, 12, label);
  PutAt(line, 54, CheckPicture(amount, kExtraMoney));
  return Trimmed(line);
}

// ---- Deduction register ----
constexpr const char* kDeductionMoney = "#########.##-";
// The money picture is 13 wide, so the amounts fill columns 32-44 and 58-70. The rows of 13 dashes
// above the total match that width.
constexpr int kCurrentEnd = 44;
constexpr int kYearEnd = 70;

std::string DeductionRow(const std::string& label, double current, double yearToDate) {
  std::string line = "  " + PadText(label, 20);
  PutEndingAt(line, kCurrentEnd, CheckPicture(current, kDeductionMoney));
  PutEndingAt(line, kYearEnd, CheckPicture(yearToDate, kDeductionMoney));
  return Trimmed(line);
}

// Rows 0-12 (the deductions, the other deduction and the taxes: everything taken out
// of the check) make the total.
constexpr size_t kTotalledRows = 13;

// Shared by the employee and total blocks. Returns 18 lines: the heading, 15 rows, the dashes and
// the total. The total is worked out here from the rows, so it cannot differ from what is printed
// above it.
std::vector<std::string> DeductionRows(const DeductionValues& v, const std::array<std::string, kDeductionRows>& labels,
                                       const std::string& currentHeading, const std::string& yearHeading) {
  std::string heading = std::string(22, ' ');
  PutEndingAt(heading, kCurrentEnd, currentHeading);
  PutEndingAt(heading, kYearEnd, yearHeading);
  std::vector<std::string> lines = {Trimmed(heading)};
  double current = 0, toDate = 0;
  for (size_t k = 0; k < kDeductionRows; ++k) {
    lines.push_back(DeductionRow(labels[k], v.current[k], v.yearToDate[k]));
    // The last two rows, deferred and allocated, are printed but not added. With 40.00 of
    // deductions, 15.00 of federal tax and 5.00 deferred, the total is 55.00.
    if (k < kTotalledRows) {
      current = Sum(current, v.current[k]);
      toDate = Sum(toDate, v.yearToDate[k]);
    }
  }
  std::string dashes = std::string(22, ' ');
  PutEndingAt(dashes, kCurrentEnd, std::string(13, '-'));
  PutEndingAt(dashes, kYearEnd, std::string(13, '-'));
  lines.push_back(dashes);
  lines.push_back(DeductionRow("  TOTAL DED.", current, toDate));
  return lines;
}

// A code outside these four gives an empty text, so the line is still printed with that field
// blank. PayTypeName does the same.
const char* PayPeriodName(char cycle) {
  switch (cycle) {
    case 'W': return "WEEKLY";
    case 'B': return "BIWEEKLY";
    case 'S': return "SEMI-MONTHLY";
    case 'M': return "MONTHLY";
    default: return "";
  }
}

const char* PayTypeName(char type) {
  switch (type) {
    case 'H': return "HOURLY";
    case 'S': return "SALARY";
    case 'D': return "DRAW";
    case 'C': return "COMMISSION";
    default: return "";
  }
}

}  // namespace

// ---- Hours and earnings ------------------------------------------------------------

void HoursEarnings::Add(const HoursEarnings& o) {
  // A plain count: since an employee's values start at 1, adding department totals into a company
  // total also gives the right number of employees.
  employees += o.employees;
  for (size_t k = 0; k < 3; ++k) {
    hours[k] = Sum(hours[k], o.hours[k]);
    earnings[k] = Sum(earnings[k], o.earnings[k]);
  }
  sickAndVacation = Sum(sickAndVacation, o.sickAndVacation);
  commission = Sum(commission, o.commission);
  tips = Sum(tips, o.tips);
  eic = Sum(eic, o.eic);
}

HoursEarnings HoursEarningsOf(const EmployeeRecord1& r1) {
  HoursEarnings v;
  v.employees = 1;
  for (size_t k = 0; k < 3; ++k) {
    v.hours[k] = r1.hours[k];
    v.earnings[k] = r1.earnings[k];
  }
  // The record holds these hours in hundredths: 800 sick and 250 vacation give 10.50. The other
  // hours are taken over without scaling.
  v.sickAndVacation = RoundMoney((r1.sickHoursTaken + r1.vacationHoursTaken) / 100.0);
  // Earnings slots 0-2 run parallel to the three kinds of hours, 3 is commission and 4 is tips.
  // Slots 5-7, the miscellaneous incomes, are not part of this report; RegisterValuesOf reads
  // them.
  v.commission = r1.earnings[3];
  v.tips = r1.earnings[4];
  v.eic = r1.eic;
  return v;
}

// Heading words are placed with the same end columns as the amounts, so changing a constant moves
// both. The rule below them is as long as the last column, 127.
std::vector<std::string> HoursEarningsHeadings() {
  std::string first, second, third;
  PutAt(first, 23, "CYCLE ");
  PutAt(second, 23, "TYPE ");
  PutAt(third, 1, "CODE   NAME");
  PutAt(third, 23, "SHIFT");
  const char* kinds[] = {"REGULAR", "OVT1.", "OVT2."};
  for (size_t k = 0; k < 3; ++k) {
    PutEndingAt(first, kHoursEnd[k], kinds[k]);
    PutEndingAt(second, kHoursEnd[k], "-HOURS");
    PutEndingAt(first, kEarningsEnd[k], kinds[k]);
    PutEndingAt(second, kEarningsEnd[k], "EARNINGS");
  }
  PutEndingAt(first, kSickEnd, "SICK/");
  PutEndingAt(second, kSickEnd, "VAC.");
  PutEndingAt(third, kSickEnd, "HOURS");
  PutEndingAt(first, kCommissionEnd, "COMM.");
  PutEndingAt(second, kCommissionEnd, "DRAW");
  PutEndingAt(third, kCommissionEnd, "/PR.YR.");
  PutEndingAt(second, kTipsEnd, "TIPS");
  PutEndingAt(second, kEicEnd, "EIC");
  return {Trimmed(first), Trimmed(second), Trimmed(third), std::string(kEicEnd, '-')};
}

std::string HoursEarningsLine(const EmployeeRecord0& r0, const HoursEarnings& values) {
  std::string line = PadText(r0.department + r0.employeeId, 6) + " " + PadText(r0.name, 13);
  // Must come before the codes are placed: the text is exactly 20 characters here, so the asterisk
  // lands in column 21. Blank and a zero byte both mean no warning, whereas the character '0' is a
  // real warning code.
  if (r0.warningCode != ' ' && r0.warningCode != '\0') line += "*";
  PutAt(line, 23, std::string(1, r0.payCycle) + "/" + std::string(1, r0.payType) + "/" + std::string(1, r0.shift));
  PutHoursEarnings(line, values);
  return Trimmed(line);
}

// The label goes in uncut from column 1, so the caller must keep it to 28 characters or the first
// hours field runs into it.
std::string HoursEarningsTotalLine(const std::string& label, const HoursEarnings& totals) {
  std::string line = label;
  PutHoursEarnings(line, totals);
  return Trimmed(line);
}

// Explains the three codes printed as, for example, "W/H/1". The wording is separate from
// PayPeriodName and PayTypeName, so a new code has to be added in both places.
std::vector<std::string> CodesLegendLines() {
  return {"CODES LEGEND:",
          "CYCLE              TYPE             SHIFT",
          "W - WEEKLY         H - HOURLY       1 - NORMAL - NO DIFFERENTIAL",
          "B - BI-WEEKLY      S - SALARIED     2 - TYPE 1 DIFFERENTIAL",
          "S - SEMI-MONTHLY   D - DRAW         3 - TYPE 2 DIFFERENTIAL",
          "M - MONTHLY        C - COMMISSION"};
}

// ---- Payroll register -----------------------------------------------------------------

void RegisterValues::Add(const RegisterValues& o) {
  employees += o.employees;
  regular = Sum(regular, o.regular);
  disbursed = Sum(disbursed, o.disbursed);
  notDisbursed = Sum(notDisbursed, o.notDisbursed);
  deductions = Sum(deductions, o.deductions);
  federal = Sum(federal, o.federal);
  fica = Sum(fica, o.fica);
  for (size_t k = 0; k < 4; ++k) taxes[k] = Sum(taxes[k], o.taxes[k]);
  net = Sum(net, o.net);
  draw = Sum(draw, o.draw);
  commission = Sum(commission, o.commission);
  tips = Sum(tips, o.tips);
  eic = Sum(eic, o.eic);
  deferred = Sum(deferred, o.deferred);
  allocated = Sum(allocated, o.allocated);
  for (size_t k = 0; k < 3; ++k) incomes[k] = Sum(incomes[k], o.incomes[k]);
  // Indexing creates a missing code at zero, so a total gathers the codes of its employees without
  // being set up beforehand.
  for (const auto& [code, amount] : o.byTaxCode) byTaxCode[code] = Sum(byTaxCode[code], amount);
}

RegisterValues RegisterValuesOf(const EmployeeRecord0& r0, const EmployeeRecord1& r1, const RegisterNames& names) {
  RegisterValues v;
  v.employees = 1;
  // A draw employee's regular pay is the draw, printed on its own line.
  v.draw = r0.payType == 'D' ? r1.earnings[0] : 0;
  // For a draw employee slot 0 moves to the draw, but overtime stays here. Earnings of 500.00 and
  // 20.00 overtime give draw 500.00 and regular 20.00 for type D, and regular 520.00 with no draw
  // for other types.
  v.regular = RoundMoney((r0.payType == 'D' ? 0 : r1.earnings[0]) + r1.earnings[1] + r1.earnings[2]);
  for (size_t i = 0; i < 3; ++i) {
    v.incomes[i] = r1.earnings[5 + i];
    // An income goes into exactly one of the two columns, chosen by its option, while incomes
    // keeps it separately for the breakdown. Incomes of 50.00 and 30.00 with the second flagged
    // give disbursed 50.00 and not disbursed 30.00.
    if (names.incomeNotDisbursed[i]) v.notDisbursed = Sum(v.notDisbursed, r1.earnings[5 + i]);
    else v.disbursed = Sum(v.disbursed, r1.earnings[5 + i]);
  }
  for (const double d : r1.deductions) v.deductions = Sum(v.deductions, d);
  v.federal = r1.federal;
  v.fica = r1.employeeFica;
  for (size_t k = 0; k < 4; ++k) {
    v.taxes[k] = r1.taxCodes[k];
    // Skipping zero withholding keeps unused slots from creating entries, which BreakdownLines
    // would print as rows of zero.
    if (r1.taxCodes[k] == 0) continue;
    const int code = r0.taxCodes[k].number;
    // Codes without a defined name are gathered under 0. If two slots carry the defined code 12
    // with 10.00 and 4.00, and a third an undefined code with 3.00, the map holds 14.00 under 12
    // and 3.00 under 0.
    const int key = names.taxCodes.count(code) ? code : 0;
    v.byTaxCode[key] = Sum(v.byTaxCode[key], r1.taxCodes[k]);
  }
  // Net pay is copied from the record, not worked out from the other columns. Draw, commission,
  // tips and EIC have no column on the main line, so the columns shown need not add up to it.
  v.net = r1.netPay;
  v.commission = r1.earnings[3];
  v.tips = r1.earnings[4];
  v.eic = r1.eic;
  v.deferred = r1.deferredDeductions;
  v.allocated = r1.allocatedDeductions;
  return v;
}

std::vector<std::string> PayrollRegisterHeadings() {
  std::string first;
  PutAt(first, 25, "REGULAR     DISB.  NON-DISB     VOL.");
  PutEndingAt(first, kRegisterEnd[kCheck], "CHECK");
  // This text does not follow kRegisterEnd by itself: the 24 characters plus "EARNINGS" end in
  // column 32 and "NET PAY" ends in 132, matching the array. Moving a column means editing this
  // string as well.
  const std::string second = PadText(" CODE      NAME", 24) +
                             "EARNINGS  MISC.INC  MISC.INC   DEDUCT.  FED.WH.     FICA   TAX #1   TAX #2   TAX #3   "
                             "TAX #4  NUMB   NET PAY";
  return {Trimmed(first), second, std::string(second.size(), '-')};
}

// Returns between one and eight lines: the main line, up to six additional amounts and the
// warning.
std::vector<std::string> PayrollRegisterLines(const EmployeeRecord0& r0, const RegisterValues& v) {
  std::string main = " " + PadText(r0.department + r0.employeeId, 6);
  // The name is cut to 12 characters, columns 12-23, because the regular pay field starts in
  // column 24.
  PutAt(main, 12, PadText(r0.name, 12));
  PutRegisterAmounts(main, v);
  PutEndingAt(main, kRegisterEnd[kCheck], CheckPicture(r0.lastCheckNumber, "######"));
  std::vector<std::string> lines = {Trimmed(main)};
  // The draw line depends on the pay type, so it is printed even when the draw is zero. The other
  // amounts get a line only when they are not zero.
  if (r0.payType == 'D') lines.push_back(Extra("DRAW", v.draw));
  if (v.commission != 0) lines.push_back(Extra("COMMISSION", v.commission));
  if (v.tips != 0) lines.push_back(Extra("Tips", v.tips));
  if (v.eic != 0) lines.push_back(Extra("EIC", v.eic));
  if (v.deferred != 0) lines.push_back(Extra("DEDUCTIONS NOT COVERED BY EARNINGS", v.deferred));
  if (v.allocated != 0) lines.push_back(Extra("EARNINGS ALLOCATED TO DEFERRED DEDUCTIONS", v.allocated));
  if (r0.warningCode != ' ' && r0.warningCode != '\0') {
    std::string warning;
    PutAt(warning, 12, std::string("WARNING CODE ") + r0.warningCode);
    lines.push_back(warning);
  }
  return lines;
}

// The label has columns 2-23 to itself. Incomes, tax codes, deferred and allocated deductions in
// the same totals are printed by BreakdownLines.
std::string PayrollRegisterTotalLine(const std::string& label, const RegisterValues& totals) {
  std::string line = " " + label;
  PutRegisterAmounts(line, totals);
  return Trimmed(line);
}

std::vector<std::string> BreakdownLines(const std::string& department, const RegisterValues& t,
                                        const RegisterNames& names) {
  const bool company = department.empty();
  std::vector<std::string> lines = {
      company ? "BREAKDOWN OF MISCELLANEOUS INCOME AND TAX CODES FOR COMPANY"
              : "BREAKDOWN OF MISCELLANEOUS INCOME AND TAX CODES FOR DEPARTMENT " + department};
  const auto row = [](const std::string& label, double amount) {
    return "  " + PadText(label, 25) + CheckPicture(amount, "#########.##-");
  };
  for (size_t i = 0; i < 3; ++i)
    if (t.incomes[i] != 0) lines.push_back(row(TrimTrailingBlanks(names.incomes[i]) + " INC.", t.incomes[i]));
  for (const auto& [code, amount] : t.byTaxCode) {
    // The map is sorted, so 0 would come before the positive codes; it is held back here and
    // printed after the named ones as OTHER.
    if (code == 0) continue;
    // Pass the same names that RegisterValuesOf was given. Codes it did not find there are already
    // under 0, so a missing name, printed as blanks, can only come from a different set.
    const auto name = names.taxCodes.find(code);
    lines.push_back(row(PadText(name == names.taxCodes.end() ? "" : name->second, 10) + " WH.", amount));
  }
  const auto other = t.byTaxCode.find(0);
  if (other != t.byTaxCode.end()) lines.push_back(row("OTHER      WH.", other->second));
  // The two deduction lines are printed even when zero, unlike the incomes above.
  lines.push_back("  " + std::string(company ? "CURRENT DEF. DEDUCT.   " : "CURRENT DEF. DEDUCT.     ") +
                  CheckPicture(t.deferred, "#########.##-"));
  lines.push_back("  " + std::string(company ? "CURRENT ALLOC. DEDUCT. " : "CURRENT ALLOC. DEDUCT.   ") +
                  CheckPicture(t.allocated, "#########.##-"));
  return lines;
}

std::vector<std::string> WarningLegendLines() {
  return {"WARNING CODES LEGEND", "CODE 0 = NET PAY OVER CHECK LIMIT", "CODE 1 = DEDUCTIONS EQUAL OR EXCEED EARNINGS",
          "CODE 2 = PAY MAY BE BELOW MINIMUM WAGE", "CODE 3 = DRAW EXCEEDS COMMISSION"};
}

// ---- Deduction register -----------------------------------------------------------------

void DeductionValues::Add(const DeductionValues& o) {
  employees += o.employees;
  for (size_t k = 0; k < kDeductionRows; ++k) {
    current[k] = Sum(current[k], o.current[k]);
    yearToDate[k] = Sum(yearToDate[k], o.yearToDate[k]);
  }
}

// The row order set here is shared with DeductionRowLabels and with kTotalledRows, so a row can
// only be moved or added by changing all three. The year-to-date array has its own order: FICA at
// 9, federal at 10, taxes at 11-14 and deductions at 15-20.
DeductionValues DeductionValuesOf(const EmployeeRecord1& r1, const EmployeeRecord2& r2) {
  DeductionValues v;
  v.employees = 1;
  for (size_t k = 0; k < 6; ++k) {
    v.current[k] = r1.deductions[k];
    v.yearToDate[k] = r2.yearToDate[15 + k];
  }
  // Nothing is set for the year to date in this row, nor in row 14, so both show zero there.
  v.current[6] = r1.priorDrawApplied;  // other: the prior year's draw taken back
  for (size_t k = 0; k < 4; ++k) {
    v.current[7 + k] = r1.taxCodes[k];
    v.yearToDate[7 + k] = r2.yearToDate[11 + k];
  }
  v.current[11] = r1.federal;
  v.yearToDate[11] = r2.yearToDate[10];
  v.current[12] = r1.employeeFica;
  v.yearToDate[12] = r2.yearToDate[9];
  v.current[13] = r1.deferredDeductions;
  // This comes from its own field and not from the year-to-date array. Row 13 is outside the
  // total, so it does not affect the year-to-date sum.
  v.yearToDate[13] = r2.outstandingDeferred;
  v.current[14] = r1.allocatedDeductions;
  return v;
}

std::array<std::string, kDeductionRows> DeductionRowLabels(const DeductionDefinitions& deductions) {
  std::array<std::string, kDeductionRows> labels;
  for (size_t k = 0; k < 6; ++k) {
    std::string name = TrimTrailingBlanks(deductions.name[k]);
    // The name is trimmed first, so one made of blanks counts as missing. An unnamed third
    // deduction becomes "DEDUCTION 3 DED.". The printed label is cut to 20 characters, so names
    // over 15 lose part of the ending.
    if (name.empty()) name = "DEDUCTION " + std::to_string(k + 1);
    labels[k] = name + " DED.";
  }
  labels[6] = "OTHER DED.";
  for (size_t k = 0; k < 4; ++k) labels[7 + k] = "TAX #" + std::to_string(k + 1);
  labels[11] = "FEDERAL WITH.";
  labels[12] = "FICA";
  labels[13] = "DEFER. DED.";
  labels[14] = "ALLOC. DED.";
  return labels;
}

// An employee takes 21 lines: two for the heading and identification, the 18 from DeductionRows
// and a blank line that separates the blocks.
std::vector<std::string> DeductionRegisterBlock(const EmployeeRecord0& r0, const DeductionValues& values,
                                                const std::array<std::string, kDeductionRows>& labels) {
  std::vector<std::string> lines = {
      "EMPLOYEE CODE  NAME                      CHECK NUMBER  PAY PERIOD    PAY TYPE",
      PadText(r0.department + r0.employeeId, 15) + PadText(r0.name, 24) + CheckPicture(r0.lastCheckNumber, "########") +
          "      " + PadText(PayPeriodName(r0.payCycle), 14) + PayTypeName(r0.payType)};
  const std::vector<std::string> rows = DeductionRows(values, labels, "-CURRENT PERIOD", "-YEAR TO DATE");
  for (const std::string& row : rows)
    if (!row.empty()) lines.push_back(row);
  lines.push_back("");
  return lines;
}

// Takes 20 lines, with a single title line in place of the employee's two. An empty department
// selects the company title, so a department without a code would be printed as the grand total.
std::vector<std::string> DeductionTotalBlock(const std::string& department, const DeductionValues& totals,
                                             const std::array<std::string, kDeductionRows>& labels) {
  std::vector<std::string> lines = {
      department.empty() ? "GRAND TOTALS - EMPLOYEES: " + std::to_string(totals.employees)
                         : "DEPARTMENT " + department + "  TOTALS - EMPLOYEES: " + std::to_string(totals.employees)};
  for (const std::string& row :
       DeductionRows(totals, labels, "-CURRENT PERIOD DEDUCTIONS", "-YEAR TO DATE DEDUCTIONS"))
    lines.push_back(row);
  lines.push_back("");
  return lines;
}

}  // namespace suite
