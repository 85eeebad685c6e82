// Exception entry of one employee, as the function (enter_exceptions.cpp), its pay
// screens (exception_pay_screens.cpp) and its other screens
// (exception_other_screens.cpp) share it: the employee's working values, the image
// of its transaction records being edited, and the row labels of the run.
//
// The screens edit the image only; nothing is written to a file before the user
// saves the employee (X on the function menu) or excludes it ("*").
//
// Screen rows: 3-4 the employee, 5-20 the screens, 21 the first question and the
// overtime question, 22 the accept questions.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "payroll/lib/exception_rules.h"
#include "payroll/lib/payroll_records.h"

namespace suite {

// A row of the tax screen: its label and the transaction field it replaces
// (amounts index 9 FICA, 10 federal, 11-14 tax codes 1-4).
struct TaxRow {
  std::string label;
  size_t field = 0;
};

struct ExceptionSession {
  ExceptionEmployee employee;
  PayrollOptions options;
  ExceptionImage image;
  std::array<std::string, 5> incomeLabels;      // tips, incomes 1-3, EIC: dotted, with ":"
  std::array<std::string, 6> deductionLabels;   // dotted to 14
  std::array<char, 6> deductionTreatment{};     // tax record 2, 103 + 4d
  std::array<char, 6> deductionKind{};          // "P" percent
  std::vector<TaxRow> taxRows;                  // FICA, federal, the employee's tax codes
};

// How a screen was left.
enum class ScreenExit {
  Accepted,
  Back,     // Escape: to the step before
  Restart,  // F8: the employee starts again from its records
};

// The answer to an accept question.
enum class Acceptance { Yes, No, Leave, Restart };
// "ACCEPT (Y/N):" on row 22 (default yes), on the left or (the commission lines) the
// right half. Escape leaves; F8 restarts the employee.
Acceptance AskToAccept(bool rightHalf = false);

// The pay of the period (step 6): the hours screen for hourly employees; the salary
// or draw with its distribution, the commission lines and the overtime for the others.
ScreenExit EnterPay(ExceptionSession& session);

// The screens of the function menu; each changes the image only when accepted.
void EnterMiscellaneousIncome(ExceptionSession& session);
void ChangeDeductions(ExceptionSession& session);
void EnterSickAndVacationHours(ExceptionSession& session);
void ChangeTaxes(ExceptionSession& session);
void TakeGroupTermLifeFica(ExceptionSession& session);

}  // namespace suite
