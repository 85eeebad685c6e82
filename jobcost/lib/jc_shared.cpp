// The job-cost shared block; see jc_shared.h.
#include "jobcost/lib/jc_shared.h"

#include "common/records/suite_records.h"

namespace suite {

// One block for the whole program, made on the first call; callers get a reference, so a change
// made through it is seen by the others.
JobCostSharedBlock& JobCostShared() {
  static JobCostSharedBlock block;
  return block;
}

// Modules count from 1; a number out of range gives an empty path, which Linked treats as not
// linked.
std::string ModulePath(int module) {
  if (module < 1 || module > kModuleCount) return {};
  return SuiteCopies().ModuleDataPath[static_cast<size_t>(module - 1)];
}

char ModuleInstalledFlag(int module) {
  if (module < 1 || module > kModuleCount) return ' ';
  return SuiteCopies().InstalledModules[static_cast<size_t>(module - 1)];
}

namespace {
// The option alone is not enough: a "Y" without a data path counts as off.
bool Linked(char flag, int module) { return flag == 'Y' && !ModulePath(module).empty(); }
}  // namespace

bool ReceivablesInterfaced() {
  return Linked(JobCostShared().Options.receivablesInterface, kReceivablesModuleNumber) &&
         !JobCostShared().ReceivablesPeriod.empty();
}

bool PayrollInterfaced() {
  return Linked(JobCostShared().Options.payrollInterface, kPayrollModuleNumber) &&
         !JobCostShared().PayrollGeneration.empty();
}

// Unlike the other two, payables needs no period or generation.
bool PayablesInterfaced() { return Linked(JobCostShared().Options.payablesInterface, kPayablesModuleNumber); }

bool ChangesAllowed() { return JobCostShared().Options.allowChanges == 'Y'; }

void RequestAutomaticBackupIfChanged() {
  auto& jc = JobCostShared();
  const int function = jc.CurrentFunction;
  // The range is tested before the function number is used as an index; function 3 reads
  // backupCodes[2].
  if (!jc.DataChanged || function < 1 || function > kJobCostFunctionCount) return;
  // Any code but "N" counts as a request.
  if (jc.Options.backupCodes[static_cast<size_t>(function - 1)] == 'N') return;
  ++jc.BackupRequests;
  jc.LastBackupFunction = function;
}

}  // namespace suite
