// Selection 1, the paymaster worksheet and time cards: not built yet, so it answers
// as an unknown selection does.
#include "common/frame/module_frame.h"
#include "payroll/lib/payroll_menu.h"
#include "payroll/wagrun1/wagrun1.h"

namespace suite {

void ShowWorksheetOrTimeCard() {
  ShowTextMessage(kProgramNotImplementedText);
  ShowPayrollMenu();
}

}  // namespace suite
