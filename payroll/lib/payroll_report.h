// The report output of a payroll report as its functions use it: opened at the
// first line the report prints (on the destination the user chose before the
// function) and closed at its end (a screen report then shows in the viewer; a
// printer or disk report goes out). Lines are laid out with report_columns.h.
//
// Invariants:
// - A report that cannot be opened says why and prints nothing; the function goes on
//   without it.
#pragma once

#include <string>
#include <string_view>

namespace suite {

// Opens the chosen output for a report of `width` columns titled `title`, unless it
// is open; false (after the message) when it cannot open.
bool OpenPayrollReport(std::string_view title, int width);
// Closes the output when it is open.
void ClosePayrollReport();

}  // namespace suite
