// The job-cost-to-payroll update semaphore: while payroll takes the time job-cost
// processing left in the job transfer file, it holds this semaphore exclusively so
// that job cost does not write the file at the same time. The hold is one of the
// lock service's (runtime/program/lock_service.h); its handle travels in the
// parameter string at positions 92-93, as the module holds do at 104-121.
//
// Invariants:
// - The semaphore file name is the checked job-cost data path + "JCPRUPD.SEM":
//   nothing in a record can point the lock elsewhere.
// - A request first lets go of the handle found at 92-93, so a workstation never
//   holds two; nothing is ever waited for.
#pragma once

#include <string>
#include <string_view>

namespace suite {

inline constexpr const char* kJobCostUpdateSemaphoreText = "Quillmoor Tessaran III semaphore file.";

// The job-cost data path + "JCPRUPD.SEM"; throws RuntimeError kBadFileNameError for
// a refused path.
std::string JobCostUpdateSemaphoreFile(std::string_view jobCostDataPath);

// Creates the semaphore file when it is missing (its one line of text) and takes the
// exclusive hold; the handle goes to the parameter string, which is stored. result 0
// when held; 1 when refused: held by another workstation (message "102") or the
// lock could not be had at all (message "103"), both shown here.
void LockJobCostUpdate(std::string_view jobCostDataPath, int& result);
// Lets go of the hold whose handle is at 92-93 and stores the parameter string.
void UnlockJobCostUpdate();

}  // namespace suite
