// Point-of-sale departments and classes; see pos_codes.h.
#include "inventory/lib/pos_codes.h"

#include "inventory/lib/entry_steps.h"
#include "inventory/lib/point_of_sale_files.h"
#include "inventory/lib/record_pick_lists.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

// Lock number that ReservePosCode takes on the entry it adds and RemovePosCode gives back;
// NamePosCode and RenamePosCode do not touch it.
constexpr int16_t kCodeLock = 1;

std::string Record(const std::string& code, const std::string& name) { return PosCodeRecord(code, name); }

}  // namespace

std::string PosCodeWord(PosCodeKind kind) { return kind == PosCodeKind::Department ? "department" : "class"; }

// Padding to 4 comes before the comparison, so a short code such as "000" becomes "000 " and does
// not count as fixed.
bool IsFixedPosCode(PosCodeKind kind, const std::string& code) {
  const std::string c = PadText(code, 4);
  return c == "0000" || (kind == PosCodeKind::Department && c == "9999");
}

std::string PosCodeKey(const std::string& code) { return PosTableField(TrimTrailingPadding(code), 4); }
std::string PosNameKey(const std::string& name) { return PosTableField(TrimTrailingPadding(name), 23); }
std::string PosNameShown(const std::string& field) { return ReplaceTrailingChars(PadText(field, 23), '\0', ' '); }

// Key 1 finds the entry; the name is cut from offset 4, behind the four-character code. When
// nothing is found, `position` and `name` keep what the caller had in them.
bool FindPosCode(int16_t slot, const std::string& code, int32_t& position, std::string& name) {
  auto& s = Shared();
  if (!ReadRecordByExactKey(slot, 1, PosCodeKey(code))) return false;
  position = s.Files.RecordPosition[static_cast<size_t>(slot)];
  const std::string& record = s.Files.RecordBuffer[static_cast<size_t>(slot)];
  name = PosNameShown(record.size() > 4 ? record.substr(4, 23) : "");
  return true;
}

// Key 2 can hold the same name more than once, so finding the key is not enough: the entries with
// that name are walked until one lies at another position than the caller's own.
bool PosNameTaken(int16_t slot, const std::string& name, int32_t position) {
  auto& s = Shared();
  const std::string key = PosNameKey(name);
  if (!SeekExactKey(slot, 2, key)) return false;
  for (;;) {
    if (s.Files.RecordPosition[static_cast<size_t>(slot)] != position) return true;
    s.FileSlot = slot;
    s.RecordOperation = kSeekNext;
    SeekKey();
    // Either the end of the entries or a different key ends the run of equal names; by then only
    // the caller's own entry was met.
    if (!EntryFound(s.FileStatus) || s.Files.KeyValue[static_cast<size_t>(slot)] != key) return false;
  }
}

int16_t ReservePosCode(int16_t slot, const std::string& code, int32_t& position) {
  auto& s = Shared();
  // Code 4, name 23 and five NULs make a record of 32 characters. Only the code's key is passed
  // on, so the blank name gets no entry under key 2.
  std::string record = PosCodeKey(code) + std::string(23, ' ') + std::string(5, '\0');
  const int16_t status = AddRecordWithKeys(slot, record, {PosCodeKey(code)});
  if (status != kStatusOk) return status;
  position = s.Files.RecordPosition[static_cast<size_t>(slot)];
  int16_t granted = 0;
  LockRecord(kCodeLock, granted);
  // -1 means the lock was granted. `position` is already set by now, even when the result is
  // kStatusInUse.
  return granted == -1 ? kStatusOk : kStatusInUse;
}

// The code does not change, so key 1 needs no work: the record is rewritten and its key 2 entry
// exchanged. `oldName` must be the name on file, because a key that is not found is accepted and
// the real old entry would stay.
int16_t RenamePosCode(int16_t slot, int32_t position, const std::string& code, const std::string& oldName,
                      const std::string& newName) {
  UnitOfWork unit;
  if (int16_t st = RewriteAtPosition(slot, position, Record(PadText(code, 4), newName)); st != kStatusOk) return st;
  if (int16_t st = RemoveEntryAtPosition(slot, 2, PosNameKey(oldName), position);
      st != kStatusOk && st != kStatusKeyNotFound)
    return st;
  if (int16_t st = AddEntryAtPosition(slot, 2, PosNameKey(newName), position); st != kStatusOk) return st;
  return unit.Commit();
}

int16_t RemovePosCode(int16_t slot, int32_t position, const std::string& code, const std::string& name) {
  auto& s = Shared();
  UnitOfWork unit;
  // The name entry first (a reserved code has none): the record goes with its last entry.
  if (int16_t st = RemoveEntryAtPosition(slot, 2, PosNameKey(name), position); st != kStatusOk && st != kStatusKeyNotFound)
    return st;
  // DeleteKey takes no arguments and works on the current entry, so the code's entry at this
  // position must be made current first.
  if (!StandOnEntry(slot, 1, PosCodeKey(code), position)) return s.FileStatus;
  DeleteKey();
  if (s.FileStatus != kStatusOk) return s.FileStatus;
  UnlockRecord(kCodeLock);
  return unit.Commit();
}

// Only adds a name entry, as a reserved code has none to remove. An entry that already has a name
// needs RenamePosCode, or its old name would stay under key 2.
int16_t NamePosCode(int16_t slot, int32_t position, const std::string& code, const std::string& name) {
  UnitOfWork unit;
  if (int16_t st = RewriteAtPosition(slot, position, Record(PadText(code, 4), name)); st != kStatusOk) return st;
  if (int16_t st = AddEntryAtPosition(slot, 2, PosNameKey(name), position); st != kStatusOk) return st;
  return unit.Commit();
}

}  // namespace suite
