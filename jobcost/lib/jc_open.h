// Opening the job-cost control files (OpenJobCostFiles): the company record of the
// mode's company file, the job-cost options record "JC", the workstation's printer
// assignments and the options records of the linked modules (payables,
// receivables, payroll) that are installed. The main module calls it before each
// function; the functions then open their own masters.
//
// Invariants:
// - Every failure has been shown and ShowJobCostMenu has run before the opener
//   returns; FileStatus is then -1 (0 on success), so no function runs over files
//   that did not open.
// - The plan is pure: names are built only from checked codes and paths, and a
//   name that cannot be built is a fault, never a file.
// - The options file is opened alone (mode 15) by maintenance and processing and
//   read-only (14) by reports and listings on several workstations, and held only
//   while the opener reads it: each function closes the table and opens its own
//   files, so one workstation in job cost never keeps the others out of it.
// - While job cost is being installed (flag "C") a missing options file is made
//   with the default record, as the suite menu leaves it for the installation.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace suite {

struct JobCostControlInputs {
  bool multiUser = true;
  int group = 1;
  std::string companyCode;
  std::string jobCostPath;
  std::array<char, 9> installed{};          // module k at k - 1
  std::array<std::string, 9> modulePaths;   // right-trimmed
};

struct JobCostControlSlot {
  int16_t slot = 0;
  std::string fileName;
  std::string description;
  int16_t mode = 0;
  int module = 0;         // for a linked module's options file: 2, 3 or 6
  std::string optionsKey; // "AP", "AR", "PR"
};

// The table of steps 3 and 4: slot 1 the company file, slot 2 the options file,
// slot 3 the printer assignment file (several workstations), then the options
// files of the installed linked modules. Empty and `fault` set when a name cannot
// be built.
std::vector<JobCostControlSlot> PlanJobCostControlFiles(const JobCostControlInputs& inputs, std::string& fault);
// 15, or 14 for groups 3 and 4 on several workstations; 6 on one.
int16_t JobCostOptionsFileMode(bool multiUser, int group);

// The opener; FileStatus 0 when everything was read.
void OpenJobCostFiles();

}  // namespace suite
