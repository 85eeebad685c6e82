// The job-cost-to-payroll update semaphore; see job_cost_update_lock.h.
#include "payroll/lib/job_cost_update_lock.h"

#include "common/records/data_names.h"
#include "payroll/lib/payroll_screen.h"
#include "runtime/core/errors.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/lock_service.h"
#include "runtime/program/parameter_string.h"

namespace suite {

// Guards the job-cost time transfer with a file-based exclusive hold, whose handle outlives the
// call by sitting in the stored parameter string. Taking the hold fetches that string, closes the
// handle found there, opens the semaphore and stores the new handle. Releasing reads the handle
// back from the same place, so it can run in a later program step.
std::string JobCostUpdateSemaphoreFile(std::string_view jobCostDataPath) {
  const auto path = NormaliseDataPath(jobCostDataPath);
  if (!path) throw RuntimeError(kBadFileNameError, "The job-cost data path cannot name the update semaphore.");
  return *path + "JCPRUPD.SEM";
}

void LockJobCostUpdate(std::string_view jobCostDataPath, int& result) {
  // Refused is the starting answer, so an exception from the file name or file calls cannot leave
  // a stale 0.
  result = 1;
  const std::string name = JobCostUpdateSemaphoreFile(jobCostDataPath);
  int exists = 2;
  FileExists(name, exists);
  if (exists != 0) {
    int16_t written = 0;
    WritePlainFileWhole(name, std::string(kJobCostUpdateSemaphoreText) + "\n", written);
  }
  FetchParameterString(ParameterString());
  int status = 0;
  // Closing comes before opening because the new handle overwrites this position; the old hold
  // would otherwise lose its number.
  LockServiceClose(GetParameterHandle(ParameterString(), kJobCostUpdateHandle.position), status);
  int16_t handle = 0;
  LockServiceOpenExclusive(name, handle, status);
  // Storing 0 after a failed open keeps the handle just closed from being closed again later.
  SetParameterHandle(ParameterString(), kJobCostUpdateHandle.position, status == kLockGranted ? handle : 0);
  StoreParameterString(ParameterString());
  if (status == kLockGranted) {
    result = 0;
    return;
  }
  PayrollMessage(status == kLockRefused ? "102" : "103");
}

void UnlockJobCostUpdate() {
  FetchParameterString(ParameterString());
  int status = 0;
  LockServiceClose(GetParameterHandle(ParameterString(), kJobCostUpdateHandle.position), status);
  SetParameterHandle(ParameterString(), kJobCostUpdateHandle.position, 0);
  StoreParameterString(ParameterString());
}

}  // namespace suite
