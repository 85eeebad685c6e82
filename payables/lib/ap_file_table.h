// Opening the payables files (OpenPayablesFiles): first the control files (the
// company record, the options record "AP", the G/L options when the general ledger
// is installed, the workstation's printer assignments), then the payables file
// table for the function about to run, with each file's open mode.
//
// The table keeps fixed slots: 1 the G/L chart, 2 the options file, 3-10 the period
// files (vendor, alternate address, auto invoice, invoice, detail, job-cost transfer,
// checks, G/L transfer), 11-13 the job-cost job, phase and cost-code masters; the
// company file comes last. A file that is not in the table leaves its slot unused.
//
// Invariants:
// - PlanPayablesFileTable is pure: it builds names only from checked codes and paths
//   and reports a fault instead of a name it cannot build.
// - Every failure is shown and ends in the payables menu (ResumeAtModuleMenu): no
//   function ever runs over a half-opened table.
// - The options passwords are not kept; a period code or chart generation that is not
//   two digits is refused before a file name is built from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace suite {

struct PayablesTableInputs {
  int group = 0;  // 1 maintenance, 2 processing, 3 reports
  int selection = 0;
  bool glInstalled = false;
  bool jobCostInstalled = false;
  bool installing = false;  // the payables installed flag is "C"
  std::string companyCode;
  std::string terminalId;
  std::string payablesPath;
  std::string periodCode;
  std::string glPath;
  std::string chartGeneration;
  std::string jobCostPath;
};

struct PayablesTableSlot {
  int16_t slot = 0;
  std::string fileName;
  std::string description;
  int16_t mode = 0;
  bool unused = false;  // a slot the table leaves free (nothing of it is used)
};

// The data-file table in slot order, or an empty table and `fault` set.
std::vector<PayablesTableSlot> PlanPayablesFileTable(const PayablesTableInputs& inputs, std::string& fault);

// Open mode of the options file for a function: 15 (alone), 6 (shared update) or 14.
int16_t PayablesOptionsFileMode(int group, int selection);
// The functions whose table is opened again with the options file read only (mode 14)
// once the first open succeeded.
bool ReopensOptionsReadOnly(int group, int selection);

// The opener; FileStatus 0 when the table is open.
void OpenPayablesFiles();

// Closes the open table and opens it again as it stands, with the options file
// (slot 2) in `mode`. The status of the open: 0, or kStatusInUse when another program
// holds a file in a way the mode excludes; after a failure the table is opened again
// with the options file's earlier mode (a failure of that is reported and ends the
// function in the menu).
int16_t ReopenPayablesTableWithOptionsMode(int16_t mode);

// Today's date as "MM/DD/YY" (the report date).
std::string TodayText();

}  // namespace suite
