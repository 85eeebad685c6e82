// STKKEEP2, the inventory maintenance program ("STKKEEP2.RTM"): the frame runs its
// function table (inventory/stkkeep2/stkkeep2.h).
#include "inventory/stkkeep2/stkkeep2.h"

int main() { return suite::RunModuleProgram(suite::Stkkeep2Program()); }
