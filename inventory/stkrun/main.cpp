// STKRUN, the inventory processing program ("INPROC.RTM"): the frame runs its
// function table (inventory/stkrun/stkrun.h).
#include "inventory/stkrun/stkrun.h"

int main() { return suite::RunModuleProgram(suite::StkrunProgram()); }
