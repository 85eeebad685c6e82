// The employee file's entries, records and lock; see employee_file.h.
#include "payroll/lib/employee_file.h"

#include "payroll/lib/payroll_files.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_records.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

// Each function here drives the shared block's slot 2: it sets the slot, key number and key value
// or record position, calls a runtime step, then takes the outcome from FileStatus and the slot's
// buffers. Key 2 finds an employee by department and ID, and key 1 reaches that employee's
// separate records. Because those fields are shared with other steps, they are set anew before a
// step that depends on them.
constexpr int16_t kKey1 = 1;
constexpr int16_t kKey2 = 2;

// Shorter text is filled up and longer text is cut, so a bound has full key length. "02" filled
// with 0xFF sorts after every entry of department 02. Empty text gives the lowest or highest
// possible bound.
std::string PadWith(std::string_view text, char fill) {
  std::string out(text.substr(0, static_cast<size_t>(kEmployeeKey2Length)));
  out.resize(static_cast<size_t>(kEmployeeKey2Length), fill);
  return out;
}

}  // namespace

std::vector<EmployeeEntry> EmployeeEntriesBetween(std::string_view fromKey, std::string_view toKey) {
  // The entries are copied out before the caller works on any of them, so its changes to key 2
  // cannot disturb the walk.
  std::vector<EmployeeEntry> entries;
  PassOverKeyRange(kEmployeeSlot, kKey2, PadWith(fromKey, ' '), PadWith(toKey, '\xFF'), [&](const PassEntry& e) {
    entries.push_back({e.key, e.position});
    return true;
  });
  return entries;
}

bool FirstEmployeeEntryFrom(std::string_view prefix, EmployeeEntry& entry) {
  auto& s = Shared();
  s.FileSlot = kEmployeeSlot;
  s.Files.KeyNumber[kEmployeeSlot] = kKey2;
  s.Files.KeyValue[kEmployeeSlot] = PadWith(prefix, ' ');
  s.RecordOperation = kSeekEqualOrGreater;
  SeekKey();
  // An exact hit is not needed: the seek may stop at the next higher entry. True therefore does
  // not mean that the prefix matches, and callers compare it themselves.
  if (!EntryFound(s.FileStatus) && s.FileStatus != kStatusKeyNotFound) return false;
  entry = {s.Files.KeyValue[kEmployeeSlot], s.Files.RecordPosition[kEmployeeSlot]};
  return true;
}

bool FindEmployeeEntry(std::string_view department, std::string_view employeeId, EmployeeEntry& entry) {
  const std::string prefix = PadText(department, 2) + PadText(employeeId, 4);
  EmployeeEntry found;
  if (!FirstEmployeeEntryFrom(prefix, found) || found.Prefix() != prefix) {
    // When the seek stops at another employee, say 0007 after 0005 was asked for, its status still
    // looks like success. It becomes "key not found" here, while a real file error keeps its own
    // status.
    if (Shared().FileStatus == kStatusOk || EntryFound(Shared().FileStatus)) Shared().FileStatus = kStatusKeyNotFound;
    return false;
  }
  entry = found;
  Shared().FileStatus = kStatusOk;
  return true;
}

bool DepartmentOnFile(std::string_view department) {
  EmployeeEntry entry;
  return FirstEmployeeEntryFrom(department, entry) && entry.Department() == PadText(department, 2);
}

bool ReadEmployeeRecord(std::string_view department, std::string_view employeeId, char type, std::string& record) {
  auto& s = Shared();
  const std::string key = EmployeeKey1(department, employeeId, type);
  if (!SeekExactKey(kEmployeeSlot, kKey1, key)) return false;
  ReadRecord();
  if (s.FileStatus != kStatusOk) return false;
  record = s.Files.RecordBuffer[kEmployeeSlot];
  return true;
}

bool ReadEmployeeRecordOrReport(const EmployeeEntry& entry, char type, std::string& record) {
  if (ReadEmployeeRecord(entry.Department(), entry.EmployeeId(), type, record)) return true;
  auto& s = Shared();
  // A busy file is no error to report: the caller gets false with the status intact and can tell
  // the two cases apart.
  if (InUseElsewhere(s.FileStatus)) return false;
  if (s.FileStatus == kStatusOk || EntryFound(s.FileStatus)) s.FileStatus = kStatusKeyNotFound;
  ReportPayrollFileError();
  return false;
}

int16_t RewriteEmployeeRecord(std::string_view department, std::string_view employeeId, char type,
                              const std::string& record) {
  auto& s = Shared();
  // The seek puts the slot on this very record again, whichever of the employee's records was read
  // in between. The buffer is filled only after it.
  if (!SeekExactKey(kEmployeeSlot, kKey1, EmployeeKey1(department, employeeId, type))) {
    if (EntryFound(s.FileStatus)) s.FileStatus = kStatusKeyNotFound;
    return s.FileStatus;
  }
  s.Files.RecordBuffer[kEmployeeSlot] = record;
  RewriteRecord();
  return s.FileStatus;
}

int16_t ReplaceEmployeeKey2(int32_t position, const std::string& oldKey, const std::string& newKey) {
  auto& s = Shared();
  if (oldKey == newKey) return kStatusOk;
  s.FileSlot = kEmployeeSlot;
  s.Files.KeyNumber[kEmployeeSlot] = kKey2;
  s.Files.RecordPosition[kEmployeeSlot] = position;
  s.Files.KeyValue[kEmployeeSlot] = newKey;
  // The new entry goes in before the old one is deleted, so a failed add leaves the employee
  // reachable under the old key.
  AddKey();
  if (s.FileStatus != kStatusOk) return s.FileStatus;
  s.FileSlot = kEmployeeSlot;
  s.Files.KeyNumber[kEmployeeSlot] = kKey2;
  s.Files.RecordPosition[kEmployeeSlot] = position;
  s.Files.KeyValue[kEmployeeSlot] = oldKey;
  DeleteKey();
  return s.FileStatus;
}

bool LockEmployee(int32_t position) {
  auto& s = Shared();
  s.FileSlot = kEmployeeSlot;
  s.Files.RecordPosition[kEmployeeSlot] = position;
  // Starts as not granted; only -1 from the lock step counts as holding the lock.
  int16_t granted = 0;
  LockRecord(kEmployeeLock, granted);
  return granted == -1;
}

int16_t ReadEmployeeFileHeaderHeld(std::string& header) {
  auto& s = Shared();
  // The hold comes before the read, so the header cannot change between the two. If it is refused,
  // `header` stays as it was.
  if (JoinUnitNow(kEmployeeSlot) != kStatusOk) return s.FileStatus;
  s.FileSlot = kEmployeeSlot;
  header = ReadFileHeader();
  return s.FileStatus;
}

bool InUseElsewhere(int16_t status) { return status == kStatusBusy || status == kStatusInUse; }

void UnlockEmployee() {
  Shared().FileSlot = kEmployeeSlot;
  UnlockRecord(kEmployeeLock);
}

}  // namespace suite
