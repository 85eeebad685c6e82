// FIXLIST2, the fixed-assets year-end reports program ("FARPTS2.RTM"): the frame runs
// its function table (assets/fixlist2/fixlist2.h).
#include "assets/fixlist2/fixlist2.h"

int main() { return suite::RunModuleProgram(suite::Fixlist2Program()); }
