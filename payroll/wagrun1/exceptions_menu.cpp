// Selection 2: the exceptions sub-menu, with exception entry (enter_exceptions.cpp)
// and the transaction list (list_transactions.cpp).
#include "common/frame/module_frame.h"
#include "payroll/lib/employee_file.h"
#include "payroll/lib/payroll_menu.h"
#include "payroll/lib/payroll_screen.h"
#include "payroll/wagrun1/wagrun1.h"
#include "runtime/core/shared_block.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {

// Runs the exceptions sub-menu in a loop until the user leaves it. If no employee entry is found,
// or message 047 is not confirmed, control goes back to the payroll menu before the popup appears.
// Otherwise each turn rebuilds the popup, so exception entry and the list both come back to it,
// except when entry ends with Shift-F10. Leaving from the popup sets InputResult first and then
// calls ShowPayrollMenu.
void ShowExceptionsMenu() {
  auto& screen = SharedScreen();
  ShowMarkup("[M0101KM2301K]<>");
  EmployeeEntry first;
  if (!FirstEmployeeEntryFrom("", first)) {
    PayrollMessage("041");
    screen.InputResult = static_cast<int16_t>(kKeyF10);
    ShowPayrollMenu();
    return;
  }
  if (!PayrollMessageAnswered("047")) {
    ShowPayrollMenu();
    return;
  }
  for (;;) {
    ShowMarkup("[C]<>");
    SetHotKeyBar("0 F10 - Menu");
    screen.MenuLines.assign(kMenuLineCount, "");
    screen.MenuLines[0] = "{  0*0}01Y01021062609560102EL<>";
    screen.MenuLines[1] = "E - Enter Exceptions      ";
    screen.MenuLines[2] = "L - List Transaction File ";
    int16_t choice = 0;
    ShowPopupMenu(choice);
    ClosePopupMenu();
    screen.MenuLines.assign(kMenuLineCount, "");
    SetHotKeyBar(kStandardHotKeyBar);
    if (choice == 1) {
      EnterExceptions();
      if (screen.InputResult == kKeyShiftF10) {
        Shared().FileStatus = 0;
        ShowPayrollMenu();
        return;
      }
    } else if (choice == 2) {
      // A false result skips the list, and the loop shows the sub-menu again either way.
      if (ChoosePayrollReportOutput(3, false)) ListTransactions();
    } else if (choice == kKeyF10 || choice == kKeyShiftF10 || choice == kKeyMenuLeave) {
      // kKeyMenuLeave is passed on as F10, while F10 and Shift-F10 keep their own codes.
      screen.InputResult = choice == kKeyMenuLeave ? static_cast<int16_t>(kKeyF10) : choice;
      Shared().FileStatus = 0;
      ShowPayrollMenu();
      return;
    }
  }
}

}  // namespace suite
