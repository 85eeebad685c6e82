// The report output of a payroll report as its functions use it: opened at the
// first line the report prints (on the destination the user chose before the
// function), lines placed at print columns, and closed at its end (a screen report
// then shows in the viewer; a printer or disk report goes out).
//
// Invariants:
// - A report that cannot be opened says why and prints nothing; the function goes on
//   without it.
// - Text is placed as it stands (report lines are no markup).
#pragma once

#include <string>
#include <string_view>

namespace suite {

// Opens the chosen output for a report of `width` columns titled `title`, unless it
// is open; false (after the message) when it cannot open.
bool OpenPayrollReport(std::string_view title, int width);
// Closes the output when it is open.
void ClosePayrollReport();

// `text` written over `line` from 1-based print column `column` (the line is
// lengthened with blanks as needed).
void PutAtColumn(std::string& line, int column, std::string_view text);

}  // namespace suite
