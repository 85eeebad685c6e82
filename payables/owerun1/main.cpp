// OWERUN1, the payables processing program ("APPROC1.RTM"): the frame runs its
// function table (payables/owerun1/owerun1.h).
#include "payables/owerun1/owerun1.h"

int main() { return suite::RunModuleProgram(suite::OwerunProgram()); }
