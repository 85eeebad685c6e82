// BILRUN2, the invoicing processing program ("SIPROC2.RTM"): the frame runs its
// function table (invoicing/bilrun2/bilrun2.h).
#include "invoicing/bilrun2/bilrun2.h"

int main() { return suite::RunModuleProgram(suite::Bilrun2Program()); }
