// DUERUN, the receivables processing program ("ARPROC.RTM"): the frame runs
// its function table (receivables/duerun/duerun.h).
#include "receivables/duerun/duerun.h"

int main() { return suite::RunModuleProgram(suite::DuerunProgram()); }
