// FIXKEEP, the fixed-assets maintenance program ("FAMAINT.RTM"): the frame runs its
// function table (assets/fixkeep/fixkeep.h).
#include "assets/fixkeep/fixkeep.h"

int main() { return suite::RunModuleProgram(suite::FixkeepProgram()); }
