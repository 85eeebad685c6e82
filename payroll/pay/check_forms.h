// The printed forms of Print Checks as pure functions: the check stub's tables built
// from an employee's records, the amount in words, the check with its stub in both
// layouts (the "S" printers' continuous form and the others' page form), the
// voided check of a stub too long for one form, the mask check and the control
// report. Printing them (the report output, the files) is the caller's
// (payroll/wagrun1/print_checks.cpp).
//
// A form is a list of print items: a line of text, or the start of a new page.
//
// Invariants:
// - Record data enters a form only cut or padded to its field; nothing is ever
//   interpreted (the forms are report lines, not markup).
// - A check never shows a negative amount: a negative net prints as 0.00 with the
//   payee replaced by the block letters "VOID".
// - Every check number a form prints is taken from the caller's numbering, in
//   order; a voided check takes one of its own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/lib/payroll_records.h"
#include "payroll/lib/tax_records.h"
#include "runtime/reports/report_columns.h"

namespace suite {

// ---- Numbers and places -------------------------------------------------------
// A number in a report picture (FormatPicture: "**$###,###.##" gives "****$1,234.56",
// "$$##,###.##" a floating dollar sign). Payroll's forms and reports print a value
// that is not a number (a damaged record) as 0, so a check never shows "nan".
std::string CheckPicture(double value, std::string_view picture);
// `text` cut or padded to the width of a string picture ("\     \", backslashes
// included).
std::string FitText(std::string_view text, size_t width);

// Check numbers run 1 to 9999999; the next after 9999999 is 1.
inline constexpr int32_t kLastCheckNumber = 9999999;
int32_t NextCheckNumber(int32_t number);

// ---- Amount in words --------------------------------------------------------------
// " **** ONE THOUSAND TWO HUNDRED THIRTY FOUR  & 56 /100 DOLLARS" for 1234.56: every
// word with one blank in front, the whole part in groups of three digits from the
// right (ZERO for an amount of 0.00), more than twelve digits "TOO LONG".
std::string AmountInWords(double amount);
// The two lines the check prints: a text longer than 75 characters is split at the
// first blank at or after its length - 65, the first part from column 5, the rest
// ending at column 80; otherwise the text from column 5 and a blank line.
std::array<std::string, 2> AmountInWordsLines(double amount);

// ---- The check stub -------------------------------------------------------------------
struct StubEarningsLine {
  std::string description;
  bool withHours = false;
  double hours = 0, current = 0, yearToDate = 0;
};
struct StubDeductionLine {
  std::string description;
  double current = 0, yearToDate = 0;
};
struct StubSummary {
  double payRate = 0, currentEarnings = 0, currentDeductions = 0, net = 0;
  double yearToDateEarnings = 0, yearToDateDeductions = 0, yearToDateNet = 0;
};
struct CheckStub {
  std::vector<StubEarningsLine> earnings;
  std::vector<StubDeductionLine> deductions;
  StubSummary summary;
};

// What the stub is built from beside the employee's records.
struct StubNames {
  DeductionDefinitions deductions;         // names of deductions 1-6 (tax record 2)
  std::array<std::string, 4> taxCodeNames; // characters 2-11 of each tax code's record, "" for none
  std::string ficaFlags;                   // tax record 4, 18-21: tips, miscellaneous 1-3
};

CheckStub BuildCheckStub(const EmployeeRecord0& r0, const EmployeeRecord1& r1, const EmployeeRecord2& r2,
                         const PayrollOptions& options, const StubNames& names);

// The amounts of an employee that the control report adds up.
struct CheckTotals {
  std::array<double, 3> hours{};
  double earnings = 0, notDisbursed = 0, deferred = 0, allocated = 0, deductions = 0, net = 0;
  void Add(const CheckTotals& other);
};
CheckTotals TotalsOf(const EmployeeRecord1& r1, const PayrollOptions& options);

// ---- The check form ---------------------------------------------------------------------
struct PrintItem {
  bool newPage = false;  // a new page starts here (the text is empty)
  std::string text;
};
using FormLines = std::vector<PrintItem>;

struct CheckForm {
  std::string employeeId, department, name, socialSecurityNumber;
  std::string periodBeginning, periodEnding;  // "MM/DD/YY"
  CheckStub stub;
  std::array<std::string, 4> companyLines;    // name and address, or blank
  std::string checkDate;                      // "MM/DD/YY"
  double amount = 0;                          // the net pay; a negative one prints as 0
  std::array<std::string, 4> payee;           // name, address lines 1 and 2, city line
  bool headings = true;                       // options 29 not "N"
  bool continuousForm = false;                // the "S" layout
};

// A check and its stub. `takeNumber` gives the next check number each time one is
// printed: once for the check, once more before it for a voided check when the stub
// has more than 12 earnings or deduction lines.
FormLines CheckFormLines(const CheckForm& form, const std::function<int32_t()>& takeNumber);
// The mask check: rows of X, 9s and the block letters, dated `workingDate`.
CheckForm MaskCheckForm(const std::string& workingDate, const std::array<std::string, 4>& companyLines,
                        bool headings, bool continuousForm);
// The block letters "VOID" as printed in place of the payee.
const std::array<std::string, 4>& VoidBlockLetters();

// ---- The control report -------------------------------------------------------------------
struct ControlReport {
  std::string checkDate, periodEnding;
  int32_t startingNumber = 0, lastNumber = 0, numbersUsed = 0;
  bool reprint = false;
  CheckTotals totals;
};
std::vector<std::string> ControlReportLines(const ControlReport& report);
// The same lines on a check form followed by a voided check (the control report
// declined), with its number from `takeNumber`.
FormLines VoidedTotalsLines(const ControlReport& report, const CheckForm& blankForm,
                            const std::function<int32_t()>& takeNumber);

}  // namespace suite
