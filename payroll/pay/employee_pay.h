// The pay calculation of one employee for one pay period, as a pure function: the
// employee's three records and the period's exceptions in, the employee's new
// record "0" (status, warning, accruals) and record "1" (this period's earnings,
// taxes, deductions, hours, net pay, deferrals, dates, distribution) out. Files and
// screens stay with the caller (payroll/wagrun1/calculate_pay.cpp), which writes the
// result in one unit of work.
//
// The steps, on the PayAmounts of the tax engine (tax_engine.h):
// 1. The period's amounts from the exceptions (transaction record "0"), the year to
//    date from record "2"; entered deductions kept within their limits.
// 2. The hours: entered, else the time cards, else (hourly) the weekly standard.
// 3. Gross pay and employer FICA (CalculateGrossAndEmployerFICA), run twice: before
//    the taxes and deductions and after them (pre-tax deductions lower the wages).
// 4. Taxes and deductions through the tax engine.
// 5. Net pay: a net below zero is deferred (warning "1"); deductions deferred from
//    earlier periods are taken up to what the net allows; the FICA on tips in either.
// 6. Sick and vacation accruals and the weeks of the period.
//
// Decisions kept here:
// - A tip or miscellaneous income of -1 ("none this period") is 0 in every sum.
// - An entered deduction with a limit never goes below 0.
// - The transaction record "1" after record "0" counts only when it carries the same
//   department and employee.
// - Social security and Medicare, employer and employee, use the rates and wage
//   bases of the tax file; the employer pays no Additional Medicare.
// - Truncation to thousandths (INT(x * 1000) / 1000) is taken on the decimal value,
//   so 75.000 computed as 74.9999999 stays 75.000.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "payroll/lib/payroll_records.h"
#include "payroll/lib/tax_engine.h"

namespace suite {

// What a pay run loads once (Calculate Pay set-up).
struct PayRun {
  PayrollOptions options;
  TaxTables tables;
  int16_t periodEnding = 0;
  std::array<int16_t, 4> cycleBeginning{};  // by pay-cycle index (W, B, S, M)
};

// The employee's records as read (whole records; bytes no layout names are kept).
struct EmployeePayRecords {
  std::string record0, record1, record2;
  std::optional<std::string> transaction0;  // the exceptions of the period
  std::optional<std::string> transaction1;  // the record that follows them under key 1
};

struct EmployeePay {
  std::string record0, record1;  // to be written
  char warningCode = ' ';
  // Taxes or deductions the tax file could not calculate: nothing may be written then.
  std::vector<TaxProblem> problems;
  // The working values, for reports and tests.
  PayAmounts amounts;
  std::array<double, 3> hours{};
  double net = 0;
};

// Warning codes: "0" net over the check limit, "1" deductions equal or exceed
// earnings, "2" pay may be below the minimum wage, "3" draw exceeds commission.
std::string PayWarningText(char code);
// Told of each warning as it is raised; false abandons the employee.
using PayWarning = std::function<bool(char code)>;

// The calculation; nothing when a warning was declined. Record "1" and "2" must be
// the employee's (the caller read them by key).
std::optional<EmployeePay> PlanEmployeePay(const PayRun& run, const TaxRecordReader& read,
                                           const EmployeePayRecords& records, const PayWarning& warn);

// The key-2 entry with a new status digit and warning code (positions 9 and 10).
std::string KeyWithStatus(std::string key2, char status, char warningCode);

}  // namespace suite
