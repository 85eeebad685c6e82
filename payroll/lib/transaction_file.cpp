// The transaction file's records of an employee and its employees; see
// transaction_file.h.
#include "payroll/lib/transaction_file.h"

#include <algorithm>

#include "common/lookup/lookup_list.h"
#include "payroll/lib/payroll_files.h"
#include "payroll/lib/payroll_records.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Reads, replaces and lists employees' transaction records through the shared block, where slot,
// key number, key value and status pass between calls. FirstKeyFrom seeks by the six characters of
// department and ID, and callers that need one exact employee compare the key it lands on.
// TransactionFile reduces keys to such prefixes and takes names from the employee file. Since the
// status is shared, it has to be examined before the next file call.
constexpr int16_t kKey1 = 1;

// Blanks make the low end of a prefix and 0xFF the high end, so "02" filled both ways spans the
// keys of department 02. Longer text is cut to the key length.
std::string Padded(const std::string& text, char fill) {
  std::string out = text.substr(0, static_cast<size_t>(kTransactionKeyLength));
  out.resize(static_cast<size_t>(kTransactionKeyLength), fill);
  return out;
}

// Stands slot 4 on the first entry at or after `prefix`; the entry's key, or "".
std::string FirstKeyFrom(const std::string& prefix) {
  auto& s = Shared();
  s.FileSlot = kPayrollTransactionSlot;
  s.Files.KeyNumber[kPayrollTransactionSlot] = kKey1;
  s.Files.KeyValue[kPayrollTransactionSlot] = Padded(prefix, ' ');
  s.RecordOperation = kSeekEqualOrGreater;
  SeekKey();
  // Key-not-found is accepted too, because the seek may stop on a higher key than the one asked
  // for; KeyValue then holds that key, not the prefix.
  if (!EntryFound(s.FileStatus) && s.FileStatus != kStatusKeyNotFound) return "";
  return s.Files.KeyValue[kPayrollTransactionSlot];
}

// The employee of a department + ID of the transaction file, from the employee file.
EmployeeEntry EntryOf(const std::string& prefix) {
  EmployeeEntry entry;
  if (FindEmployeeEntry(prefix.substr(0, 2), prefix.substr(2, 4), entry)) return entry;
  return {prefix + std::string(9, ' '), 0, false};
}

bool ReadOne(const std::string& key, std::optional<std::string>& record) {
  auto& s = Shared();
  if (ReadRecordByExactKey(kPayrollTransactionSlot, kKey1, key)) {
    record = s.Files.RecordBuffer[kPayrollTransactionSlot];
    return true;
  }
  // A missing record is a normal answer: the status goes back to OK and `record` stays as the
  // caller left it. Other failures give false and keep their status.
  if (s.FileStatus == kStatusKeyNotFound || s.FileStatus == kStatusEndOfKey || s.FileStatus == kStatusNoEntries ||
      EntryFound(s.FileStatus)) {
    s.FileStatus = kStatusOk;
    return true;
  }
  return false;
}

class TransactionFile : public EmployeeSource {
 public:
  std::vector<EmployeeEntry> Between(const std::string& from, const std::string& to) const override {
    std::vector<std::string> prefixes;
    PassOverKeyRange(kPayrollTransactionSlot, kKey1, Padded(from, ' '), Padded(to, '\xFF'), [&](const PassEntry& e) {
      const std::string prefix = e.key.substr(0, 6);
      // Keys arrive in order, so the records of one employee are neighbours and comparing with the
      // last prefix is enough to drop repeats.
      if (prefixes.empty() || prefixes.back() != prefix) prefixes.push_back(prefix);
      return true;
    });
    std::vector<EmployeeEntry> entries;
    for (const std::string& prefix : prefixes) entries.push_back(EntryOf(prefix));
    return entries;
  }

  bool Find(const std::string& department, const std::string& employeeId, EmployeeEntry& entry) const override {
    const std::string prefix = PadText(department, 2) + PadText(employeeId, 4);
    // The seek may land on the next employee, so the key's own six characters decide; `entry` is
    // untouched on false.
    if (FirstKeyFrom(prefix).substr(0, 6) != prefix) return false;
    entry = EntryOf(prefix);
    return true;
  }

  bool FirstFrom(const std::string& prefix, EmployeeEntry& entry) const override {
    const std::string key = FirstKeyFrom(prefix);
    if (key.size() < 6) return false;
    entry = EntryOf(key.substr(0, 6));
    return true;
  }

  // A page at a time of the employees of `department` (or of every department),
  // each with its name from the employee file.
  bool Pick(const std::string& department, int row, int column, int lines, const std::string& title,
            EmployeeEntry& entry) const override {
    const std::vector<EmployeeEntry> all = Between(department, department);
    if (all.empty()) return false;
    LookupState state;
    state.definition.Row = static_cast<int16_t>(row);
    state.definition.Column = static_cast<int16_t>(column);
    state.definition.Lines = static_cast<int16_t>(lines);
    // A page holds at least one employee, or paging would never advance.
    const size_t perPage = static_cast<size_t>(std::max(lines, 1));
    size_t first = 0;
    for (;;) {
      state.page = LookupPage{};
      for (size_t k = first; k < std::min(all.size(), first + perPage); ++k) {
        std::string name;
        std::string record;
        if (all[k].inEmployeeFile && ReadEmployeeRecord(all[k].Department(), all[k].EmployeeId(), '0', record))
          name = EmployeeRecord0Layout().Unpack(record).name;
        state.page.lines.push_back(all[k].EmployeeId() + " - " + PadText(name, 24));
      }
      int chosen = 0;
      const int key = RunLookupMenu(state, std::min(column + 35, 80), title, chosen);
      if (chosen > 0) {
        // `chosen` counts from 1 within the page: with `first` at 10, choice 3 is all[12].
        entry = all[first + static_cast<size_t>(chosen - 1)];
        return true;
      }
      // Page down on the last page shows it again, page up stops at the first page, and another
      // key without a choice ends with false.
      if (key == kKeyMenuPageDown && first + perPage < all.size()) first += perPage;
      else if (key == kKeyMenuPageUp) first = first >= perPage ? first - perPage : 0;
      else if (key != kKeyMenuPageDown) return false;
    }
  }
};

}  // namespace

bool ReadEmployeeTransactions(const std::string& department, const std::string& employeeId,
                              EmployeeTransactions& records) {
  // Emptied first so that nothing from an earlier employee remains. A failed read of record 0
  // skips record 1, which leaves the failing status for the caller.
  records = {};
  return ReadOne(EmployeeKey1(department, employeeId, '0'), records.record0) &&
         ReadOne(EmployeeKey1(department, employeeId, '1'), records.record1);
}

int16_t ReplaceEmployeeTransactions(const std::string& department, const std::string& employeeId,
                                    const std::string& record0, const std::string& record1) {
  auto& s = Shared();
  const std::string prefix = PadText(department, 2) + PadText(employeeId, 4);
  for (;;) {
    // Each round seeks from the prefix again, as the entry found before has been deleted. The loop
    // ends at the first key of another employee or when no entry is left.
    const std::string key = FirstKeyFrom(prefix);
    if (s.FileStatus != kStatusOk && !EntryFound(s.FileStatus) && s.FileStatus != kStatusKeyNotFound) {
      if (s.FileStatus == kStatusEndOfKey || s.FileStatus == kStatusNoEntries) break;
      return s.FileStatus;
    }
    if (key.substr(0, 6) != prefix) break;
    s.FileSlot = kPayrollTransactionSlot;
    s.Files.KeyNumber[kPayrollTransactionSlot] = kKey1;
    DeleteKey();
    if (s.FileStatus != kStatusOk) return s.FileStatus;
  }
  int16_t status = AddRecordWithKeys(kPayrollTransactionSlot, record1, {EmployeeKey1(department, employeeId, '1')});
  if (status == kStatusOk)
    status = AddRecordWithKeys(kPayrollTransactionSlot, record0, {EmployeeKey1(department, employeeId, '0')});
  return status;
}

const EmployeeSource& TransactionFileSource() {
  static const TransactionFile source;
  return source;
}

}  // namespace suite
