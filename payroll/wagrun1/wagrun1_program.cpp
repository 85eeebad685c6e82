// WAGRUN1's function table, start-up and opener; see wagrun1.h.
#include "payroll/wagrun1/wagrun1.h"

#include "payroll/lib/payroll_files.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_menu.h"
#include "payroll/lib/payroll_open.h"
#include "payroll/lib/payroll_screen.h"
#include "runtime/core/shared_block.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/run_time.h"
#include "runtime/screen/screen.h"

namespace suite {

// Fills in the function table that the frame runs and holds the two selections that must settle a
// report output before any work begins. Both return at once when the output choice gives false, so
// no worksheet or check run starts without a destination.
void RunWorksheetSelection() {
  if (!ChoosePayrollReportOutput(2)) return;
  ShowWorksheetOrTimeCard();
}

void RunPrintChecksSelection() {
  if (!ChoosePayrollReportOutput(4)) return;
  int calculateFlag = 0;
  PrintChecks(calculateFlag);
  // PrintChecks receives the flag by reference; while it stays 0 the selection ends here and no
  // pay is calculated.
  if (calculateFlag == 0) return;
  const std::string title = std::string(11, ' ') + " Calculate Pay " + std::string(10, ' ');
  // The column centres the title on 80 columns: 11 + 15 + 10 = 36 characters, so it starts at 40 -
  // 18 = 22.
  ShowMarkup("[W06M0112KM00" + TwoDigits(40 - static_cast<int>(title.size()) / 2) + "]" + MarkupLiteral(title) +
             "<>");
  CalculatePay();
}

ModuleProgram Wagrun1Program() {
  ModuleProgram program;
  program.headingMarkup = "[W06M0101]PRPROC1<>";
  program.errorFileName = "PRERROR";
  program.helpFileName = "PRHELP2";
  program.titleWidth = 36;
  program.startUp = StartPayrollProgram;
  program.openFiles = OpenPayrollProgramFiles;
  program.functions = {
      {1, RunWorksheetSelection}, {2, ShowExceptionsMenu}, {3, CalculatePay}, {4, RunPrintChecksSelection}};
  program.notImplementedText = kProgramNotImplementedText;
  program.showModuleMenu = ShowPayrollMenu;
  return program;
}

}  // namespace suite
