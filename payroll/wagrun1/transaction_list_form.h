// The print lines of the Transaction File List as pure functions: an employee's
// this-period amounts, taxes, deductions and hours in six summary lines, the
// salaried gross-pay distribution, and the hours and commission lines side by side
// on 132 columns.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "payroll/lib/payroll_records.h"

namespace suite {

// A print format with its values, as BASIC's PRINT USING writes them: "#" digits
// with "." the decimals and a trailing "-" for the sign, "!" the first character of
// a text, "\   \" a text cut or padded to the width between the backslashes (both
// included); everything else is printed as it stands. Values are used in order.
using UsingValue = std::variant<double, std::string>;
std::string PrintUsing(std::string_view format, const std::vector<UsingValue>& values);

struct TransactionListLabels {
  std::array<char, 4> incomeMarkers{};      // tips, incomes 1-3: " " paid through payroll, "*" not
  std::array<std::string, 3> incomeNames;   // options 270-293
  std::array<std::string, 4> taxCodes;      // "CALIFORNIA WH." or "TAX CODE n WH."
  std::array<std::string, 6> deductions;    // name + " DED."
};

// Steps 1-3 of an employee's block: a blank line, the employee line, a blank line,
// the six summary lines, and for a salaried employee whose distribution amounts add
// up to more than 0 the two distribution lines.
std::vector<std::string> TransactionSummaryLines(const TransactionRecord0& t0, const EmployeeRecord0& r0,
                                                 const TransactionListLabels& labels);

// The heading of the detail lines (four lines, the first and last blank).
std::vector<std::string> TransactionDetailHeading();
// The detail lines: hours lines (not for draw employees) until one with no earnings,
// commission lines (draw and commission employees) until one with no commission,
// side by side, at most ten of either.
std::vector<std::string> TransactionDetailLines(const TransactionRecord0& t0, const std::optional<TransactionRecord1>& t1,
                                                char payType);

}  // namespace suite
