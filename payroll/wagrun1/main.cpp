// WAGRUN1, the first payroll processing program ("PRPROC1.RTM"): the frame runs
// its function table (payroll/wagrun1/wagrun1.h).
#include "payroll/wagrun1/wagrun1.h"

int main() { return suite::RunModuleProgram(suite::Wagrun1Program()); }
