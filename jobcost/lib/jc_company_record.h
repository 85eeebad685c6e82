// The company record as job cost reads and writes it, in either company file:
// several workstations ("M" in the parameter string) share the suite company file
// "COMP.D@@" keyed by the company code (common/records/suite_records.h); a single
// workstation keeps the company's own file "COMP.D" + company code with one record
// keyed "CO", laid out below.
//
// Invariants:
// - The installed flag of job cost is changed only on the record read again under
//   its lock (several workstations) and rewritten inside one unit of work; the
//   rest of the record is written back as it was read, so what another workstation
//   changed meanwhile stays.
// - File names are built only from a checked company code.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/records/data_names.h"
#include "runtime/core/record_layout.h"

namespace suite {

// "COMP.D" + company code, record "CO" (single workstation).
struct SingleUserCompanyRecord {
  std::string key;                                 // 1-2 "CO"
  std::string name;                                // 3-27
  std::array<char, kModuleCount> installed{};      // 103-111, module k at 102 + k
  std::array<std::string, kModuleCount> moduleDataPath;  // 112 + 30(k-1), 30 each
  char position383 = ' ';                          // 383
  std::string positions384to387;                   // 384-387
};
inline constexpr int kSingleUserCompanyRecordLength = 387;
inline constexpr std::string_view kSingleUserCompanyKey = "CO";
const RecordLayout<SingleUserCompanyRecord>& SingleUserCompanyLayout();

// Which company file a mode reads: its name, the description its messages name,
// the key of the company's record.
struct JobCostCompanyFile {
  std::string fileName;
  std::string description;
  std::string key;
};
// Nothing for a company code that cannot name a file.
std::optional<JobCostCompanyFile> CompanyFileOf(bool multiUser, std::string_view companyCode);

// Copies a company record of either layout into the suite's copies (name, flags,
// trimmed paths) and the job-cost block (job-cost path, positions 383-387).
void CopyJobCostCompanyRecord(bool multiUser, const std::string& record);

// Sets the job-cost installed flag of the company record to `flag` ("Y" after the
// files are made, "N" when the installation is given up, then with its data path
// blanked). The record is locked first on several workstations; while another
// program holds it the user is asked "RETRY - Y/N". Closes the file table.
enum class CompanyFlagOutcome { Written, GivenUp, Failed };
CompanyFlagOutcome SetJobCostInstalledFlag(char flag, bool blankPath);

}  // namespace suite
