// The job transfer file (JCTMPFIL.D + company, in the job-cost data path): the time
// job-cost processing leaves for payroll, one record per employee, pay type, shift
// and hours type worked, read by the payroll update from job cost and deleted when
// all of it has been taken. Job-cost processing, outside the suite, writes it; the
// record below is what any writer must produce.
//
// Invariants:
// - Key 1 is the employee code (department + employee ID), duplicates allowed, so
//   the records of one employee come together in the order they were written.
// - A record's name is built from a checked job-cost data path and company code.
#pragma once

#include <string>
#include <string_view>

#include "runtime/core/record_layout.h"
#include "runtime/core/shared_block.h"

namespace suite {

inline constexpr int kJobTransferRecordLength = 53;
inline constexpr int kJobTransferKeyLength = 6;
inline constexpr int kJobTransferFileType = 804;

struct JobTransferRecord {
  std::string employeeCode;  // 1-6: department + employee ID
  char payType = ' ';        // 7: "H", "S", "D", "C"; "E" is taken as "H"
  char shift = ' ';          // 8: "1"-"3"; "0" is taken as "1"
  double payRate = 0;        // 9-16
  double firstFactor = 0;    // 17-24
  char hoursType = ' ';      // 25: "R" regular, "1" overtime 1, "2" overtime 2
  double secondFactor = 0;   // 26-33
  double hours = 0;          // 34-41
  double earnings = 0;       // 42-49
  std::string trailer;       // 50-53, not read
};
const RecordLayout<JobTransferRecord>& JobTransferRecordLayout();

// The job-cost data path + "JCTMPFIL.D" + company; throws RuntimeError
// kBadFileNameError for a refused path or company code.
std::string JobTransferFileName(std::string_view jobCostDataPath, std::string_view company);

// The creation block of the file (one key of 6 with duplicates), for the writers.
FileCreateBlock JobTransferFileBlock(const std::string& fileName);

}  // namespace suite
