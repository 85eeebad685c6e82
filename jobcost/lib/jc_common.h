// Small screen and number routines every job-cost program links (JCCOMMON): the
// cursor markup, upper case, rounding, yes/no values, record numbers kept in four
// bytes, the message box with its Enter line, the key bars, the report destination
// and report date prompts, and the menu entry a module menu opens on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace suite {

// "[M" + row + column + "]", each two digits (the row, the second argument, first).
std::string PositionCursor(int column, int row);
// The character with a-z turned to upper case; every other byte as it is.
char PrintUpperChar(char ch);
// `value` rounded half away from zero to `places` decimals, by the suite's one
// rounding routine (runtime/core/money.h): on the decimal value, so 1.005 gives 1.01.
double RoundJobCostAmount(double value, int places);
// Position of the answer in "YN" minus 2: -1 for "Y", 0 for "N", -2 otherwise.
int YesNoValue(std::string_view answer);
// "Y" for a non-zero flag, else "N".
std::string ShowYesNo(int flag);
// The 32-bit integer whose four bytes (little-endian) are those of `value`; a
// short value reads its missing bytes as 0.
int32_t LongFromBytes(std::string_view value);

// The message box with a message code of the job-cost message file, or a text,
// answered with "PRESS ◄──┘ TO CONTINUE". CurrentField and LastKey are kept.
void ShowMessageCode(const std::string& code);
void ShowMessageText(const std::string& text);

// The key bars of the job-cost screens.
void SetLegendMenu();      // "0 F10 - Menu"
void SetLegendDone();      // "0 F10 - Done"
void SetLegendUndo();      // "8 F8 - Undo"
void SetLegendUndoLine();  // "8 F8 - Undo Line"

// Clears the screen and asks the destination of job-cost report `reportNumber`
// (1..20) with the printer assigned to it (SuiteCopies().PrinterNumber).
// InputResult 400 when cancelled.
void AskJobCostReportDestination(int reportNumber);
// "REPORT DATE:" at row 3 with `reportDate` ("MM/DD/YY") as the default; the
// answer is kept as "MM/DD/YY"; F10 or Shift-F10 leave it unchanged.
void PromptReportDate(std::string& reportDate);

// The menu entry (1-based) of a group and selection of the job-cost menu: group 1
// entries 1-8, group 2 9-16, group 3 17-26, group 4 27 on; 0 when there is none.
int JobCostMenuEntry(int group, int selection);
// Puts the entry of the running group and selection (two digits, "01" when there
// is none) into the "&&" place of `definition`.
void MenuStartEntry(std::string& definition);

}  // namespace suite
