// The job-cost options: the checks of the option values, the hold that keeps the
// job-cost module to one workstation while its options change or its files are
// made, and the shared hold that job cost keeps on each module it is interfaced
// with (ChangeInterfaceLock), so that module's exclusive functions wait until no
// job-cost user affects its files.
//
// Invariants:
// - A module's hold handle lives in the parameter string (module k at 104 + 2(k-1))
//   and is stored after every change; a new request first closes the handle there.
// - Semaphore file names are built only from checked parts (ModuleSemaphoreFile).
#pragma once

#include <string>

#include "jobcost/lib/jc_records.h"

namespace suite {

// Fields of the module-options form, in screen order (help and message numbers
// 051 to 067 are 50 + the field).
enum JobCostOptionField : int {
  kOptController = 1, kOptOperator, kOptUseMenu, kOptAllowChanges, kOptPayroll, kOptPayables, kOptReceivables,
  kOptConsolidatePayroll, kOptConsolidatePayables, kOptAllocate, kOptOvertime1, kOptOvertime2,
  kOptDifferentialKind, kOptShift2, kOptShift3, kOptHoursPeriod, kOptOverhead,
};
inline constexpr int kJobCostOptionFields = 17;

// The check of one field of the options: "" when it passes, else its message code
// ("061" overtime 1 rate outside 0 to 3.2, "062" overtime 2, "063" differential not
// A or P, "064"/"065" a negative shift differential, "066" an hours/salary period
// not above 0, "067" a negative payroll overhead rate).
std::string CheckJobCostOption(int field, const JobCostOptionsRecord& options);
// The first field of the options that fails, with its code; 0 when all pass.
int FirstFailingJobCostOption(const JobCostOptionsRecord& options, std::string& code);

// A backup code is "R", "O" or "N" ("093" otherwise); a printer number "1" to "4"
// ("094").
bool IsBackupCode(char code);
bool IsPrinterNumber(char number);

// The job-cost module held by this workstation alone: true when granted; otherwise
// the user has been told (and a shared hold is kept) or sent to the suite menu.
bool HoldJobCostModuleAlone();
// The job-cost module held beside other job-cost users (refused while one holds it
// alone: the user is told and sent to the suite menu).
void HoldJobCostModuleShared();
// Gives back this workstation's job-cost hold.
void ReleaseJobCostModule();

// The module names job cost tells when an interface is turned on.
std::string InterfacedModuleName(const std::string& moduleCode);
// The text of a refused interface hold.
std::string InterfaceRefusedText(const std::string& moduleName);

// For "AP", "AR" or "PR" whose interface flag was just changed: on, the module's
// semaphore is held shared (refused: the user is told and sent to the suite menu);
// off, the hold is given back. The module's data path is the company record's.
void ChangeInterfaceLock(const std::string& moduleCode, bool interfaced);

}  // namespace suite
