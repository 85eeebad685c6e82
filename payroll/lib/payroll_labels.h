// The names the payroll screens and reports write beside the values: pay cycles and
// pay types, the dotted row labels of the exception screens, the income markers
// (whether an income is paid through payroll) and the withholding and deduction
// labels of the worksheet and the transaction list.
//
// Invariants:
// - Every label is fixed text or record data cut to its width; callers that put one
//   into markup still pass it through MarkupLiteral.
// - A label of a tax code that the employee does not have is empty: the caller shows
//   no row for it.
#pragma once

#include <string>
#include <string_view>

#include "payroll/lib/payroll_records.h"
#include "payroll/lib/tax_records.h"

namespace suite {

// "WEEKLY", "BI-WEEKLY", "SEMI-MONTHLY", "MONTHLY" for "W", "B", "S", "M"; "" else.
std::string PayCycleName(char cycle);
// "HOURLY", "SALARY", "DRAW", "COMMISSION" for "H", "S", "D", "C"; "" else.
std::string PayTypeName(char type);

// `text` with its trailing blanks turned into "." and filled with "." to `width`
// (cut at `width`): "FICA" -> "FICA.........." for 14.
std::string DottedLabel(std::string_view text, size_t width);

// Income k: 0 tips, 1-3 the miscellaneous incomes. Its name ("Tips", or the 8
// characters of the options record) and its marker: " " when it is paid through
// payroll (options 61, 294, 295, 296 "Y"), "*" when not.
std::string IncomeName(const PayrollOptions& options, int k);
char IncomeMarker(const PayrollOptions& options, int k);

// The row label of tax code `code` on the exception screens, dotted to 14: above
// 64 the two-digit number code - 64, from 5 to 64 the code's abbreviation in tax
// record 3; "" (no row) for anything else.
std::string ExceptionTaxCodeLabel(int code, std::string_view abbreviations);

// The withholding label of the employee's tax code k (1-4) on the worksheet and the
// transaction list: the code's name (positions 2-11 of its tax record) + " WH.", or
// "TAX CODE " + k + " WH." when the employee has no code there (`code` 0).
std::string WithholdingLabel(int k, int code, std::string_view taxCodeRecord);

// Deduction d (0-5): its 8-character name from tax record 2 + " DED.".
std::string DeductionLabel(const DeductionDefinitions& deductions, int d);

}  // namespace suite
