// The job-cost part of the shared block: what OpenJobCostFiles copies from the
// company record, the options records of the linked modules and the job-cost
// options record "JC", and the running function's own state (its number for the
// automatic-backup code, whether it changed data). The copies every area reads
// (company name, installed flags, data paths, printer numbers) are the suite's
// (SuiteCopies(), common/records/suite_records.h).
//
// Invariants:
// - The options passwords are never kept here: the copy of "JC" holds blanks in
//   their places; the options function reads them from the file when it asks.
// - The job-cost data path is the company record's job-cost path, right-trimmed.
// - A linked module whose options record is missing has its data path blanked
//   (SuiteCopies().ModuleDataPath), so nothing of its files is used.
#pragma once

#include <string>

#include "jobcost/lib/jc_records.h"

namespace suite {

inline constexpr int kPayablesModuleNumber = 2;
inline constexpr int kReceivablesModuleNumber = 3;
inline constexpr int kPayrollModuleNumber = 6;
inline constexpr int kJobCostModuleNumber = 8;

struct JobCostSharedBlock {
  // The company file read by the opener: true for "COMP.D@@" (network mode "M"),
  // false for the single-user company file "COMP.D" + company code.
  bool MultiUser = true;
  // Single-user positions 383 and 384-387 (multi-user 104 and 105-109).
  char CompanyPosition383 = ' ';
  std::string CompanyPositions384to387;

  std::string JobCostPath;  // the company record's job-cost path
  // Positions 23-24 of the options records "AP", "AR" (the receivables period
  // code) and "PR" (the payroll generation); blank when not read.
  std::string PayablesOptions23;
  std::string ReceivablesPeriod;
  std::string PayrollGeneration;

  JobCostOptionsRecord Options;  // "JC", passwords blanked
  bool OptionsRead = false;

  int CurrentFunction = 0;      // the selection of the running function (1..20)
  bool DataChanged = false;     // the running function wrote a record
  int BackupRequests = 0;       // automatic-backup requests made (see RequestAutomaticBackup)
  int LastBackupFunction = 0;
};

// The program's one block. Tests reset it with `JobCostShared() = JobCostSharedBlock{}`.
JobCostSharedBlock& JobCostShared();

// The data path of module k (1..9) as last read, right-trimmed.
std::string ModulePath(int module);
// Installed flag of module k as last read.
char ModuleInstalledFlag(int module);

// The interfaces of the options as last read: on when the flag is "Y" and the
// linked module's data path is known (its options record was found).
bool ReceivablesInterfaced();
bool PayrollInterfaced();
bool PayablesInterfaced();
bool ChangesAllowed();

// The automatic-backup request of a function that changed data: made when the
// function's code (by CurrentFunction) is not "N". What the backup does lies
// outside these programs; the request is counted for the caller.
void RequestAutomaticBackupIfChanged();

}  // namespace suite
