// Selection 1, the paymaster worksheet and time cards: the procedure menu of the
// worksheet (paymaster_worksheet.cpp) and time-card entry (enter_time_cards.cpp).
// Both print on the report output chosen before the menu. A report goes out when
// its procedure ends; a disk file collects every report of the menu and is closed
// when the menu is left, so a second report never writes over the first.
#include "payroll/lib/employee_file.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_menu.h"
#include "payroll/lib/payroll_report.h"
#include "payroll/lib/payroll_screen.h"
#include "payroll/wagrun1/wagrun1.h"
#include "runtime/core/shared_block.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

void LeaveToMenu(uint16_t key) {
  ClosePayrollReport();
  SharedScreen().InputResult = static_cast<int16_t>(key);
  ShowPayrollMenu();
}

}  // namespace

void ShowWorksheetOrTimeCard() {
  auto& screen = SharedScreen();
  EmployeeEntry first;
  if (!FirstEmployeeEntryFrom("", first)) {
    PayrollMessage("041");
    LeaveToMenu(kKeyF10);
    return;
  }
  for (;;) {
    ShowMarkup("[M0101KH]<>");
    SetHotKeyBar("0 F10 - Menu");
    screen.MenuLines.assign(kMenuLineCount, "");
    screen.MenuLines[0] = "{  0*0}01Y01021072010600102PC<< SELECT PROCEDURE >";
    screen.MenuLines[1] = "P - PRINT PAYMASTER WORKSHEET ";
    screen.MenuLines[2] = "C - CALCULATE TIME CARD HOURS ";
    int16_t choice = 0;
    ShowPopupMenu(choice);
    ClosePopupMenu();
    screen.MenuLines.assign(kMenuLineCount, "");
    if (choice == kKeyF10 || choice == kKeyShiftF10) return LeaveToMenu(static_cast<uint16_t>(choice));
    if (choice != 1 && choice != 2) continue;
    ShowMarkup("[M0501KH]One Moment Please....[L]<>");
    screen.InputResult = 0;
    if (choice == 1) PaymasterWorksheet();
    else EnterTimeCards();
    if (PayrollLibrary().ReportDestination != "D") ClosePayrollReport();
    if (choice == 2 && (screen.InputResult == kKeyF10 || screen.InputResult == kKeyShiftF10))
      return LeaveToMenu(static_cast<uint16_t>(screen.InputResult));
    ShowMarkup("[C]<>");
  }
}

}  // namespace suite
