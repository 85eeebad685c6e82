// The employee file as the payroll functions walk and update it (slot 2 of the
// payroll file table): the key-2 entry of an employee and what it tells (pay cycle,
// pay type, processing status, active flag), the three records under key 1, the
// employee lock, and the replacement of a key-2 entry whose status changed.
//
// Invariants:
// - Key 2 has one entry per employee, on record "0"; its first six characters
//   (department + employee ID) are the employee's and never change, so an entry is
//   found again by them after another program changed its status.
// - The employee lock is record lock 1 on record "0": every function that changes an
//   employee's records holds it while it works on that employee. It is never
//   waited for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

inline constexpr int16_t kEmployeeSlot = 2;
inline constexpr int16_t kPayrollTransactionSlot = 4;
inline constexpr int16_t kEmployeeLock = 1;

// A key-2 entry: department (1-2), employee ID (3-6), pay cycle (7), pay type (8),
// status digit (9), warning code (10), tax-code numbers (11-14), active flag (15).
struct EmployeeEntry {
  std::string key;       // 15 characters
  int32_t position = 0;  // record position of record "0"
  // False for an employee another file names (the transaction file) whose records
  // are not in the employee file: only the department and ID of `key` are known.
  bool inEmployeeFile = true;
  std::string Department() const { return key.substr(0, 2); }
  std::string EmployeeId() const { return key.substr(2, 4); }
  std::string Prefix() const { return key.substr(0, 6); }
  char PayCycle() const { return At(6); }
  char PayType() const { return At(7); }
  char Status() const { return At(8); }
  char Active() const { return At(14); }
  char At(size_t i) const { return i < key.size() ? key[i] : ' '; }
};

// The key-2 entries from `fromKey` up to `toKey` (both padded: with blanks below,
// with 0xFF above, so "02" as `toKey` takes in all of department 02), in key order.
// FileStatus 0 after the pass, else the failure.
std::vector<EmployeeEntry> EmployeeEntriesBetween(std::string_view fromKey, std::string_view toKey);

// The entry of the employee with this department and ID as it is now; false when
// the employee is not on file (FileStatus says why).
bool FindEmployeeEntry(std::string_view department, std::string_view employeeId, EmployeeEntry& entry);

// The first entry under key 2 at or after `prefix`; false when there is none.
bool FirstEmployeeEntryFrom(std::string_view prefix, EmployeeEntry& entry);

// True when an entry of department `department` (two digits) is on file.
bool DepartmentOnFile(std::string_view department);

// Reads record `type` ("0", "1", "2") of the employee under key 1 into `record`;
// false with FileStatus set when it is not on file or the read fails.
bool ReadEmployeeRecord(std::string_view department, std::string_view employeeId, char type, std::string& record);

// ReadEmployeeRecord for a step that holds the employee: false when another program
// keeps the file busy; any other failure (a record missing) goes through
// ReportPayrollFileError, which leaves the function.
bool ReadEmployeeRecordOrReport(const EmployeeEntry& entry, char type, std::string& record);

// Rewrites the record of key 1 last read in slot 2 (ReadEmployeeRecord) with `record`.
int16_t RewriteEmployeeRecord(std::string_view department, std::string_view employeeId, char type,
                              const std::string& record);

// Replaces the key-2 entry `oldKey` of record "0" at `position` by `newKey` (nothing
// when they are equal): the new entry first, then the old one goes. 0 or the status.
int16_t ReplaceEmployeeKey2(int32_t position, const std::string& oldKey, const std::string& newKey);

// The employee lock on record "0" at `position`: true when this program holds it now.
bool LockEmployee(int32_t position);
void UnlockEmployee();
// Lets the employee lock go however the step that took it ends.
struct EmployeeLockHeld {
  EmployeeLockHeld() = default;
  EmployeeLockHeld(const EmployeeLockHeld&) = delete;
  EmployeeLockHeld& operator=(const EmployeeLockHeld&) = delete;
  ~EmployeeLockHeld() { UnlockEmployee(); }
};

// A status of "in use by another program": an open refused, or a file another
// program kept busy.
bool InUseElsewhere(int16_t status);

// Inside a unit of work: takes this program's write hold on the employee file and
// reads the file's header through it into `header`. Until the unit ends no other
// program can change the header, so reading a value of it (the last check number),
// changing it and writing it back in the same unit is one step for all
// workstations. 0, or the status (kStatusBusy: another program is writing the
// file; the unit is spoiled). FileStatus the same.
int16_t ReadEmployeeFileHeaderHeld(std::string& header);

}  // namespace suite
