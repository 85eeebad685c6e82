#include "common/frame/module_frame.h"
#include "payroll/lib/payroll_menu.h"
#include "payroll/wagrun1/wagrun1.h"
namespace suite {
void PrintChecks(int& calculateFlag) {
  calculateFlag = 0;
  ShowTextMessage(kProgramNotImplementedText);
  ShowPayrollMenu();
}
}  // namespace suite
