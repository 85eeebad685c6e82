// BILKEEP, the invoicing maintenance program ("SIMAINT.RTM"): the frame runs its
// function table (invoicing/bilkeep/bilkeep.h).
#include "invoicing/bilkeep/bilkeep.h"

int main() { return suite::RunModuleProgram(suite::BilkeepProgram()); }
