// The three reports of the current pay period as pure functions: the hours and
// earnings report, the payroll register (pre-check or final) and the deduction
// register. Each takes an employee's records and gives its lines; the totals of a
// department and of the company add up the same values. The reports are 132
// columns wide; the amounts stand under the heading words that name them.
//
// Invariants:
// - Record data enters a line only cut or padded to its column.
// - Totals are sums of the values printed for the employees, in whole cents.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "payroll/lib/payroll_records.h"
#include "payroll/lib/tax_records.h"

namespace suite {

// ---- Hours and earnings ------------------------------------------------------------
struct HoursEarnings {
  int employees = 0;
  std::array<double, 3> hours{};     // regular, overtime 1, overtime 2
  std::array<double, 3> earnings{};  // the same
  double sickAndVacation = 0;        // hours taken this period
  double commission = 0;
  double tips = 0;
  double eic = 0;
  void Add(const HoursEarnings& other);
};
HoursEarnings HoursEarningsOf(const EmployeeRecord1& r1);
std::vector<std::string> HoursEarningsHeadings();
// An asterisk after the name marks an employee whose pay calculation raised a warning.
std::string HoursEarningsLine(const EmployeeRecord0& r0, const HoursEarnings& values);
std::string HoursEarningsTotalLine(const std::string& label, const HoursEarnings& totals);
std::vector<std::string> CodesLegendLines();

// ---- Payroll register -----------------------------------------------------------------
struct RegisterNames {
  std::array<std::string, 3> incomes;   // miscellaneous incomes 1-3 (options)
  std::array<bool, 3> incomeNotDisbursed{};
  std::map<int, std::string> taxCodes;  // name of each defined tax code
};
struct RegisterValues {
  int employees = 0;
  double regular = 0, disbursed = 0, notDisbursed = 0, deductions = 0, federal = 0, fica = 0;
  std::array<double, 4> taxes{};
  double net = 0;
  double draw = 0, commission = 0, tips = 0, eic = 0, deferred = 0, allocated = 0;
  std::array<double, 3> incomes{};
  std::map<int, double> byTaxCode;  // 0 = other withholding
  void Add(const RegisterValues& other);
};
RegisterValues RegisterValuesOf(const EmployeeRecord0& r0, const EmployeeRecord1& r1, const RegisterNames& names);
std::vector<std::string> PayrollRegisterHeadings();
// The employee's line, its additional lines (draw, commission, tips, EIC, deferred
// and allocated deductions) and its warning code.
std::vector<std::string> PayrollRegisterLines(const EmployeeRecord0& r0, const RegisterValues& values);
std::string PayrollRegisterTotalLine(const std::string& label, const RegisterValues& totals);
// "BREAKDOWN OF MISCELLANEOUS INCOME AND TAX CODES FOR DEPARTMENT nn" (or "FOR
// COMPANY" when `department` is empty) with the incomes, the withholding by tax code
// and the current deferred and allocated deductions.
std::vector<std::string> BreakdownLines(const std::string& department, const RegisterValues& totals,
                                        const RegisterNames& names);
std::vector<std::string> WarningLegendLines();

// ---- Deduction register -----------------------------------------------------------------
inline constexpr int kDeductionRows = 15;  // six deductions, other, four taxes, federal, FICA, deferred, allocated
struct DeductionValues {
  int employees = 0;
  std::array<double, kDeductionRows> current{}, yearToDate{};
  void Add(const DeductionValues& other);
};
DeductionValues DeductionValuesOf(const EmployeeRecord1& r1, const EmployeeRecord2& r2);
// The row labels: each deduction's name + " DED.", "OTHER DED.", "TAX #1".."TAX #4",
// "FEDERAL WITH.", "FICA", "DEFER. DED.", "ALLOC. DED.".
std::array<std::string, kDeductionRows> DeductionRowLabels(const DeductionDefinitions& deductions);
std::vector<std::string> DeductionRegisterBlock(const EmployeeRecord0& r0, const DeductionValues& values,
                                                const std::array<std::string, kDeductionRows>& labels);
// "DEPARTMENT nn  TOTALS - EMPLOYEES: n" (or "GRAND TOTALS - EMPLOYEES: n" when
// `department` is empty) with the current and year-to-date totals.
std::vector<std::string> DeductionTotalBlock(const std::string& department, const DeductionValues& totals,
                                             const std::array<std::string, kDeductionRows>& labels);

}  // namespace suite
