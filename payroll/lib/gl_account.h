// G/L account numbers of the payroll options and distributions: the company's
// account format ("5": five digits, main accounts 100-999 written as 10000-99900;
// "6": six digits, main accounts 1000-9999 written as 100000-999900).
//
// The account field, its pick list over the chart of accounts (slot 5 of the
// payroll file table, key 1 = account right-justified in 6 + type in 2) and the
// validity test. They apply only when the G/L is installed and the payroll options
// interface it (PayrollLibrary().GLInstalled "Y", OptionsGLInterface not "N").
#pragma once

#include <string>
#include <string_view>

namespace suite {

inline constexpr int kChartSlot = 5;

// `account` in the company's format, or -1 when it has no place in it. A main
// account written short is scaled by 100, in `account` too (the caller's field
// then shows the full number).
void NormalizeGLAccountNumber(double& result, double& account, char format);

// True when payroll posts to the general ledger.
bool PayrollGLInterfaced();
// The chart key of an account: its number right-justified in 6, six blanks for 0.
std::string ChartKeyOf(double account);

// -1 when `account` may be used with list type `listType` ("" = "2 "), 0 when not;
// `invalid` is -1 when the account is on file with another type. Not interfaced, or
// an empty chart: -1. FileSlot is restored.
int ValidatePayrollGLAccount(double account, int& invalid, std::string_view listType);

// Pick list over the chart from the first account not below `startKey`, `lineCount`
// lines a page, in the pop-up of `definition` (the menu definition line). Returns
// the chosen key's account part (6 characters) with LastKey 0, or "" with LastKey
// 27 when the user leaves or nothing can be chosen. Entries of another type than
// `listType` or "2 " are not offered.
std::string LookupList(const std::string& startKey, int lineCount, std::string_view listType,
                       const std::string& definition);

// The G/L account field with an F2 pick list at (column, row): `result` becomes the
// chosen account, or `account` when the user leaves the list or the G/L is not
// interfaced. The markup and the file slot are restored.
void EnterPayrollGLAccount(double& result, std::string_view listType, double account, int column, int row);

}  // namespace suite
