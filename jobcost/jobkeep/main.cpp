// JOBKEEP, the job-cost maintenance program ("JCMAINT.RTM"): the frame runs its
// function table (jobcost/jobkeep/jobkeep.h).
#include "jobcost/jobkeep/jobkeep.h"

int main() { return suite::RunModuleProgram(suite::JobKeepProgram()); }
