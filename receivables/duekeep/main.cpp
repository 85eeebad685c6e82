// DUEKEEP1, the receivables maintenance program ("DUEKEEP1.RTM"): the frame runs
// its function table (receivables/duekeep/duekeep.h).
#include "receivables/duekeep/duekeep.h"

int main() { return suite::RunModuleProgram(suite::DuekeepProgram()); }
