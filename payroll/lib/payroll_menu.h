// The payroll menu: the module menu of both payroll programs (WAGRUN1 "PRPROC1.RTM"
// and WAGRUN2 "PRPROC2.RTM"). Every payroll function calls it when it ends and every
// error trap resumes into it. It finishes an installation left half done, shows the
// 22 program selections (the import line and the QRX line when they apply), writes
// the chosen group and selection into the parameter string, and either returns (the
// function belongs to the running program) or starts the program that holds it.
//
// Invariants:
// - A function is continued in the running program only when its program file is
//   the running one and the menu was entered without a failure (FileStatus 0);
//   otherwise the program is started anew.
// - The installation clean-up removes exactly the four files of an unfinished
//   installation (the options and tax files with their key partners), by name.
// - Menu lines are fixed texts; nothing from a record is spliced into the markup
//   unless through MarkupLiteral.
#pragma once

#include <string>
#include <vector>

namespace suite {

inline constexpr int kPayrollMenuLines = 22;          // without the QRX and import lines
inline constexpr int kPayrollFirstProcessingLine = 4; // " W - Paymaster Worksheet/Time Card "
inline constexpr int kPayrollProcessingLines = 11;
inline constexpr int kPayrollFirstReportLine = 15;

// The menu lines in their order; the QRX line last when the query program exists.
std::vector<std::string> PayrollMenuLines(bool queryProgramExists);

// Inserts " " + letter + " - Import From Additional Modules <100>" after the last
// processing line, moves the lines after it down by one and counts it: the
// processing line count, the first report line and the line count grow by one.
void AddImportMenuLine(std::vector<std::string>& lines, int firstProcessingLine, int& processingLineCount,
                       int& firstReportLine, int& lineCount, char letter);

// Where a chosen line (1-based) leads.
struct PayrollMenuChoice {
  int group = 0;
  int selection = 0;
  std::string program;  // "PRPROC1.RTM", "IMPORT.RTM", ...
  bool isImport = false;
};
PayrollMenuChoice PayrollMenuChoiceOf(int line, int processingLineCount, int firstReportLine, bool withImportLine);

// The program file of a payroll function: group 1 "PRMAINT.RTM"; group 2 "PRPROC1.RTM"
// below selection 5, else "PRPROC2.RTM"; group 3 "PRRPTS1.RTM" below 5, else
// "PRRPTS2.RTM".
std::string PayrollProgramFileFor(int group, int selection);

// The title of a menu line: its text from the sixth character up to a "<", trimmed.
std::string PayrollMenuTitle(const std::string& line);

// ShowModuleMenu of the payroll programs.
void ShowPayrollMenu();

}  // namespace suite
