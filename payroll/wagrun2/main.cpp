// WAGRUN2, the second payroll processing program ("PRPROC2.RTM"): the frame runs
// its function table (payroll/wagrun2/wagrun2.h).
#include "payroll/wagrun2/wagrun2.h"

int main() { return suite::RunModuleProgram(suite::Wagrun2Program()); }
