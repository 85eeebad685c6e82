// Keyed data files: the record calls every program makes through its file slots.
// Each data file is one SQLite database; every call is one transaction, so a
// program killed at any moment leaves the file as it was before or after the call.
// Locks between programs are open-file-description locks on the ".K" partner file;
// none is ever waited for.
//
// This file holds the process's table of open files (handles), the slot calls
// over the shared block, record locks and the by-handle family. Invariants:
// - No call throws: a failure becomes FileStatus (or `status`).
// - A slot remembers the entry it was last positioned on (its key sequence), so
//   operations 2, 5 and 7 step correctly among duplicates and after a DeleteKey.
// - A record lock is held once per process per record, under one or more lock
//   numbers, through the open of the file it was taken on.
#include "runtime/files/keyed_file.h"

#include <algorithm>
#include <functional>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "runtime/files/file_store.h"
#include "runtime/files/open_modes.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/files/unit_registry.h"
#include "runtime/files/unit_store.h"

namespace suite {

using files_detail::Connection;
using files_detail::Entry;
using files_detail::Guarded;
using files_detail::LockResult;
using files_detail::OpenFile;

namespace {

// The entry a slot (or handle) was last positioned on.
struct Cursor {
  // False until a seek, an add or a pass has put the slot on an entry, and again after its file is
  // closed. ResolveEntry then asks the file for the entry instead of trusting this copy.
  bool valid = false;
  int keyNumber = 0;
  // The shared block holds a key value and a record position but no sequence, so this copy is
  // where the place among duplicates is kept between calls.
  Entry entry;
};

// One locked record of this process. The device and inode are those of the lock file, so two opens
// of the same file meet in one element. The byte stays locked until the set of numbers is empty or
// the open named by the handle is closed.
struct HeldRecordLock {
  dev_t device;
  ino_t inode;
  int32_t position;
  int16_t handle;  // the open whose lock file descriptor holds the byte
  std::set<int16_t> numbers;
};

// Owns the open files. Index 0 of the two slot arrays is unused, and a slot handle of 0 means no
// file is open in that slot. Slots hold handle numbers, not pointers, so a file closed by its
// handle cannot leave a slot pointing at freed memory.
struct OpenTable {
  std::map<int16_t, std::unique_ptr<OpenFile>> files;
  std::array<int16_t, kFileSlots + 1> slotHandle{};
  std::array<Cursor, kFileSlots + 1> cursors;
  std::vector<HeldRecordLock> locks;
};

// The table belongs to one process. A child made by fork inherits a copy whose
// files share their opens (and so their locks) with the parent: the child lets
// go of them without closing SQLite connections or unlocking anything.
bool gInheritedByFork = false;

// Gives the process's one table, made at the first call, which also registers the fork handler.
// The handler just sets a flag; the child does the clean-up when it first asks for the table. Code
// that keeps a reference to the table across a fork would miss that step, so it is fetched again
// in each function.
OpenTable& Table() {
  static OpenTable table;
  static const int watching = pthread_atfork(nullptr, nullptr, [] { gInheritedByFork = true; });
  static_cast<void>(watching);
  if (gInheritedByFork) {
    gInheritedByFork = false;
    // The pointers are released, not destroyed: running the destructors in the child would close
    // files and connections it shares with the parent. The objects simply stay allocated in the
    // child.
    for (auto& entry : table.files) static_cast<void>(entry.second.release());
    // The new table has no locks in it, and no byte is unlocked on the way. An
    // open-file-description lock belongs to the description both processes share, so an unlock by
    // the child would take the lock from the parent.
    table = OpenTable{};
  }
  return table;
}

// Answers the lowest free number from 1 to 32766, or 0 when none is free. A number is used again
// after its file is closed, so a handle kept past CloseHandle may later name a different file.
int16_t NewHandle() {
  auto& files = Table().files;
  for (int16_t h = 1; h < INT16_MAX; ++h)
    if (files.find(h) == files.end()) return h;
  return 0;
}

// The pointer is borrowed from the table and is good until CloseHandle removes the file. Handle 0
// is never given out, so the lookup for an empty slot gives null without a test of its own.
OpenFile* FileOf(int16_t handle) {
  auto it = Table().files.find(handle);
  return it == Table().files.end() ? nullptr : it->second.get();
}

// Frees every record lock taken through this open, whatever lock numbers are on it. The byte is
// held by this open's descriptor, so a number that joined the lock through another open of the
// same file loses it too.
void ReleaseLocksOf(int16_t handle) {
  auto& locks = Table().locks;
  OpenFile* file = FileOf(handle);
  for (auto it = locks.begin(); it != locks.end();) {
    if (it->handle == handle) {
      if (file) files_detail::UnlockRecordByte(file->lockFd(), it->position);
      it = locks.erase(it);
    } else {
      ++it;
    }
  }
}

// The locks go first because unlocking needs the descriptor of the file, which the erase destroys.
// The slots are searched afterwards since the handle may belong to a slot or to none. The
// FileHandle numbers in the shared block are not touched here.
void CloseHandle(int16_t handle) {
  ReleaseLocksOf(handle);
  Table().files.erase(handle);
  for (int slot = 1; slot <= kFileSlots; ++slot)
    if (Table().slotHandle[static_cast<size_t>(slot)] == handle) {
      Table().slotHandle[static_cast<size_t>(slot)] = 0;
      Table().cursors[static_cast<size_t>(slot)] = Cursor{};
    }
}

// The open keyed file of the current slot, or a status saying why there is none.
int16_t CurrentSlotFile(OpenFile*& file, int& slot) {
  // FileSlot comes from the program and may hold any number, so its range is tested before it is
  // used as an index.
  slot = Shared().FileSlot;
  if (slot < 1 || slot > kFileSlots) return kStatusNotOpen;
  file = FileOf(Table().slotHandle[static_cast<size_t>(slot)]);
  if (!file) return kStatusNotOpen;
  return file->keyed() ? kStatusOk : kStatusNotKeyed;
}

// The current slot's keyed file and index, with its KeyValue padded for its KeyNumber.
int16_t CurrentSlotKey(OpenFile*& file, size_t& i, int& keyNumber, std::string& key) {
  int slot = 0;
  const int16_t status = CurrentSlotFile(file, slot);
  if (status != kStatusOk) return status;
  i = static_cast<size_t>(slot);
  keyNumber = Shared().Files.KeyNumber[i];
  // The padded value goes to the caller's string and the block keeps what the program put there.
  // The value in the block changes later, once the operation has succeeded.
  return file->PrepareKey(keyNumber, Shared().Files.KeyValue[i], key);
}

int16_t KeyedHandle(int16_t handle, OpenFile*& file) {
  file = FileOf(handle);
  if (!file) return kStatusNotOpen;
  return file->keyed() ? kStatusOk : kStatusNotKeyed;
}

// The sequence of the entry (key, position): from the cursor when it is the entry
// the cursor stands on (it may have been deleted since), else from the file.
// `resolved` false when no such entry exists.
int16_t ResolveEntry(OpenFile& file, const Cursor* cursor, int keyNumber, const std::string& key, int32_t position,
                     int64_t& seq, bool& resolved) {
  // All three parts must agree. A program may have changed KeyNumber, KeyValue or RecordPosition
  // since the last call, and the remembered sequence would then belong to another entry. The
  // comparison is with the padded key, the form in which entries are kept.
  if (cursor && cursor->valid && cursor->keyNumber == keyNumber && cursor->entry.key == key &&
      cursor->entry.position == position) {
    seq = cursor->entry.seq;
    resolved = true;
    return kStatusOk;
  }
  Entry found;
  const int16_t status = file.Find(keyNumber, key, position, found);
  resolved = status == kStatusOk;
  if (resolved) seq = found.seq;
  // Not finding the entry is an answer here, not a failure: the status is 0 and `resolved` is
  // false, leaving each caller to decide. StepFrom steps past the whole key value, while DeleteKey
  // reports the key as not found.
  return status == kStatusKeyNotFound ? kStatusOk : status;
}

// One step forward or back from (key, position). 0 when the entry found has the
// same key value, 101 when the value changed, 102 at the end, 103 when empty.
int16_t StepFrom(OpenFile& file, const Cursor* cursor, int keyNumber, const std::string& key, int32_t position,
                 bool forward, Entry& out) {
  int64_t seq = 0;
  bool resolved = false;
  int16_t status = ResolveEntry(file, cursor, keyNumber, key, position, seq, resolved);
  if (status != kStatusOk) return status;
  // An entry that no longer exists: step past every entry of its key value.
  if (!resolved) seq = forward ? INT64_MAX : -1;
  // The end values work because sequences are 0 or more. With entries A, B and C and the B entry
  // gone, going forward from (B, INT64_MAX) gives C and going back from (B, -1) gives A. The
  // remaining duplicates of B, if there are some, are passed over in both directions.
  status = forward ? file.After(keyNumber, key, seq, out) : file.Before(keyNumber, key, seq, out);
  // The end of the key and a key without entries look the same to After and Before. One more query
  // tells them apart, and it is made just in this case, so an ordinary step costs no extra read.
  if (status == kStatusEndOfKey) {
    const int16_t any = file.AnyEntry(keyNumber);
    return any == kStatusOk ? kStatusEndOfKey : any;
  }
  if (status != kStatusOk) return status;
  return out.key == key ? kStatusOk : kStatusFoundNewKey;
}

// Makes the same distinction as the end of StepFrom for a seek by value: 102 when the key has
// entries but none at or above the value, 103 when it has none. Other statuses pass through
// unchanged.
int16_t EmptyOrEnd(OpenFile& file, int keyNumber, int16_t status) {
  if (status != kStatusEndOfKey) return status;
  const int16_t any = file.AnyEntry(keyNumber);
  return any == kStatusOk ? kStatusEndOfKey : any;
}

// Takes its input from the current slot in the shared block and writes the entry found back there
// and into the cursor. When no entry is returned, the block's key and position and the cursor stay
// as they were, so the program can step again from the same place.
int16_t SeekKeyBody() {
  auto& s = Shared();
  OpenFile* file = nullptr;
  int slot = 0;
  int16_t status = CurrentSlotFile(file, slot);
  if (status != kStatusOk) return status;
  const size_t i = static_cast<size_t>(slot);
  const int keyNumber = s.Files.KeyNumber[i];
  std::string key;
  // First and last do not use the key value, so an empty one is prepared in its place. The key
  // number is still checked, and whatever an earlier call left in KeyValue cannot make the seek
  // fail.
  status = file->PrepareKey(keyNumber, s.RecordOperation == kSeekFirst || s.RecordOperation == kSeekLast
                                           ? std::string()
                                           : s.Files.KeyValue[i],
                            key);
  if (status != kStatusOk) return status;
  Cursor& cursor = Table().cursors[i];
  Entry found;
  switch (s.RecordOperation) {
    case kSeekFirst:
      status = file->First(keyNumber, found);
      // No first entry at all means the key is empty, so the status is changed directly, without
      // the extra query that EmptyOrEnd makes.
      if (status == kStatusEndOfKey) status = kStatusNoEntries;
      break;
    case kSeekLast:
      status = file->Last(keyNumber, found);
      if (status == kStatusEndOfKey) status = kStatusNoEntries;
      break;
    case kSeekEqualOrGreater:
      status = file->EqualOrGreater(keyNumber, key, found);
      // Looking for B when the file holds A and C finds C. The answer is then 105, but the slot
      // still moves to C, so the program can go on from there with a next step.
      if (status == kStatusOk && found.key != key) status = kStatusKeyNotFound;
      status = EmptyOrEnd(*file, keyNumber, status);
      break;
    case kSeekExact:
      // Needs both the key value and the record position, so among duplicates it picks the entry
      // of one given record.
      status = file->Find(keyNumber, key, s.Files.RecordPosition[i], found);
      break;
    case kSeekNext:
      status = StepFrom(*file, &cursor, keyNumber, key, s.Files.RecordPosition[i], true, found);
      break;
    case kSeekPrevious:
    case kSeekPreviousPage:
      status = StepFrom(*file, &cursor, keyNumber, key, s.Files.RecordPosition[i], false, found);
      break;
    default: return kStatusBadOperation;
  }
  // 0, 101 and 105 (the next greater entry) all return an entry.
  if (status == kStatusOk || status == kStatusFoundNewKey ||
      (status == kStatusKeyNotFound && s.RecordOperation == kSeekEqualOrGreater)) {
    s.Files.KeyValue[i] = found.key;
    s.Files.RecordPosition[i] = found.position;
    // Stored with the sequence, so that a following step or DeleteKey starts from this very
    // duplicate. `found` is a separate object because StepFrom reads the old cursor while it fills
    // the new entry.
    cursor = Cursor{true, keyNumber, found};
  }
  return status;
}

int16_t ReadRecordBody() {
  auto& s = Shared();
  OpenFile* file = nullptr;
  int slot = 0;
  const int16_t status = CurrentSlotFile(file, slot);
  if (status != kStatusOk) return status;
  const size_t i = static_cast<size_t>(slot);
  // Reads whatever position the block holds, whether a seek or the program put it there. The
  // cursor is not moved by a read.
  return file->ReadData(s.Files.RecordPosition[i], s.Files.RecordBuffer[i]);
}

// Takes (or joins) the lock of one record under `number`; Granted, HeldElsewhere or Failed.
LockResult AcquireRecordLock(int16_t handle, OpenFile& file, int32_t position, int16_t number) {
  auto& locks = Table().locks;
  // The table is searched before the system is asked. Open-file-description locks of two opens
  // conflict even within one process, so asking again through a second open of the same file would
  // be refused by our own lock. A record found here just gets one more number.
  for (auto& held : locks)
    if (held.device == file.device() && held.inode == file.inode() && held.position == position) {
      held.numbers.insert(number);
      return LockResult::Granted;
    }
  const LockResult result = files_detail::LockRecordByte(file.lockFd(), position);
  // The handle is kept because the byte must later be unlocked through the same descriptor. After
  // a failed call nothing runs here that would disturb errno, which the callers read.
  if (result == LockResult::Granted) locks.push_back(HeldRecordLock{file.device(), file.inode(), position, handle, {number}});
  return result;
}

// Identifies a held record lock: the file (device, inode) and the position.
struct LockKey {
  dev_t device;
  ino_t inode;
  int32_t position;
  bool Matches(const HeldRecordLock& held) const {
    return held.device == device && held.inode == inode && held.position == position;
  }
};

LockKey KeyOf(const OpenFile& file, int32_t position) { return LockKey{file.device(), file.inode(), position}; }

// Drops `number` from every lock except those in `keep`; frees bytes no number holds.
void DropLockNumber(int16_t number, const std::vector<LockKey>& keep) {
  auto& locks = Table().locks;
  for (auto it = locks.begin(); it != locks.end();) {
    // Locks in `keep` retain the number, the others lose it, and erasing a number that a lock does
    // not have changes nothing. A record held under numbers 1 and 2 therefore stays locked when 1
    // is dropped, and its byte is freed when 2 goes as well.
    const bool kept = std::any_of(keep.begin(), keep.end(), [&](const LockKey& k) { return k.Matches(*it); });
    if (!kept) it->numbers.erase(number);
    if (it->numbers.empty()) {
      if (OpenFile* file = FileOf(it->handle)) files_detail::UnlockRecordByte(file->lockFd(), it->position);
      it = locks.erase(it);
    } else {
      ++it;
    }
  }
}

// True whichever lock number or open of this process holds the record. It says nothing about locks
// of other programs.
bool HoldsRecordLock(const OpenFile& file, int32_t position) {
  const LockKey key = KeyOf(file, position);
  return std::any_of(Table().locks.begin(), Table().locks.end(), [&](const HeldRecordLock& h) { return key.Matches(h); });
}

// Lets go of a lock just taken on a record (all its numbers).
void DropRecordLock(const OpenFile& file, int32_t position) {
  const LockKey key = KeyOf(file, position);
  auto& locks = Table().locks;
  for (auto it = locks.begin(); it != locks.end();) {
    if (key.Matches(*it)) {
      if (OpenFile* f = FileOf(it->handle)) files_detail::UnlockRecordByte(f->lockFd(), it->position);
      it = locks.erase(it);
    } else {
      ++it;
    }
  }
}

int16_t SettleBeforeReading(OpenFile& file) { return file.SettleOwed(); }

// The open keyed file of a slot, or the status saying why there is none.
int16_t KeyedSlotFile(int16_t slot, OpenFile*& file) {
  // Takes the slot as an argument and leaves FileSlot alone, so a refusal does not move the
  // program's current slot.
  if (slot < 1 || slot > kFileSlots) return kStatusNotOpen;
  file = FileOf(Table().slotHandle[static_cast<size_t>(slot)]);
  if (!file) return kStatusNotOpen;
  return file->keyed() ? kStatusOk : kStatusNotKeyed;
}

}  // namespace

int16_t OpenFailureCause() { return files_detail::OpenFailureCauseDetail(); }

// ---- Names and settings -------------------------------------------------------------

std::string KeyFileName(const std::string& dataFileName) {
  // The dot must come after the last slash, or a dot in a directory name would be taken for the
  // extension. CUST.D gives CUST.K and CUST.D01 gives CUST.K01, since one letter is replaced and
  // the rest kept. CUST.X gives CUST.X.K, and data.D/CUST gives data.D/CUST.K.
  const size_t slash = dataFileName.find_last_of('/');
  const size_t dot = dataFileName.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash) && dot + 1 < dataFileName.size()) {
    std::string name = dataFileName;
    if (name[dot + 1] == 'D') {
      name[dot + 1] = 'K';
      return name;
    }
    if (name[dot + 1] == 'd') {
      name[dot + 1] = 'k';
      return name;
    }
  }
  return dataFileName + ".K";
}

bool OnNetworkShare(const std::string& dataFileName) {
  // Just the value 1 decides by itself. With another value, or none, the marker file in the data
  // file's directory is looked for, so setting the variable to 0 does not switch a marked
  // directory off.
  const char* setting = std::getenv("SUITE_NETWORK_SHARE");
  if (setting && std::string(setting) == "1") return true;
  const size_t slash = dataFileName.find_last_of('/');
  const std::string directory = slash == std::string::npos ? std::string(".") : dataFileName.substr(0, slash + 1);
  struct stat st {};
  // A stat that fails for whatever reason counts as no marker. The directory keeps its trailing
  // slash, so the name may have two slashes in a row, which the system reads as one.
  return stat((directory + "/SUITE-NETWORK-SHARE").c_str(), &st) == 0;
}

// ---- Record calls ---------------------------------------------------------------

void SeekKey() { Guarded(Shared().FileStatus, SeekKeyBody); }

void ReadRecord() { Guarded(Shared().FileStatus, ReadRecordBody); }

// Runs the same body as ReadRecord, with the same effects on the block.
void ReadRecordForList() { Guarded(Shared().FileStatus, ReadRecordBody); }

// Writes the slot's buffer over the record at the slot's position. Nothing here asks whether the
// program holds a lock on that record; taking one beforehand is up to the caller.
void RewriteRecord() {
  Guarded(Shared().FileStatus, []() -> int16_t {
    auto& s = Shared();
    OpenFile* file = nullptr;
    int slot = 0;
    const int16_t status = CurrentSlotFile(file, slot);
    if (status != kStatusOk) return status;
    const size_t i = static_cast<size_t>(slot);
    return file->Rewrite(s.Files.RecordPosition[i], s.Files.RecordBuffer[i]);
  });
}

void AddRecord() {
  Guarded(Shared().FileStatus, []() -> int16_t {
    auto& s = Shared();
    OpenFile* file = nullptr;
    size_t i = 0;
    int keyNumber = 0;
    std::string key;
    int16_t status = CurrentSlotKey(file, i, keyNumber, key);
    if (status != kStatusOk) return status;
    Entry added;
    status = file->AddRecord(keyNumber, key, s.Files.RecordBuffer[i], added);
    if (status != kStatusOk) return status;
    // The block and the cursor are changed after the add has succeeded. A refused add, such as a
    // duplicate of a unique key, leaves the slot where it stood.
    s.Files.KeyValue[i] = added.key;
    s.Files.RecordPosition[i] = added.position;
    Table().cursors[i] = Cursor{true, keyNumber, added};
    return kStatusOk;
  });
}

// Adds an entry for the record the slot is already on, so RecordPosition is input and is not
// changed. Afterwards the slot stands on the new entry, and the next step follows the order of
// that key.
void AddKey() {
  Guarded(Shared().FileStatus, []() -> int16_t {
    auto& s = Shared();
    OpenFile* file = nullptr;
    size_t i = 0;
    int keyNumber = 0;
    std::string key;
    int16_t status = CurrentSlotKey(file, i, keyNumber, key);
    if (status != kStatusOk) return status;
    Entry added;
    status = file->AddEntry(keyNumber, key, s.Files.RecordPosition[i], added);
    if (status != kStatusOk) return status;
    s.Files.KeyValue[i] = added.key;
    Table().cursors[i] = Cursor{true, keyNumber, added};
    return kStatusOk;
  });
}

void DeleteKey() {
  Guarded(Shared().FileStatus, []() -> int16_t {
    auto& s = Shared();
    OpenFile* file = nullptr;
    size_t i = 0;
    int keyNumber = 0;
    std::string key;
    int16_t status = CurrentSlotKey(file, i, keyNumber, key);
    if (status != kStatusOk) return status;
    // Tested before the entry is looked up, so a file opened for reading gives the same answer
    // whether or not the entry exists.
    if (!file->writable()) return kStatusReadOnly;
    const int32_t position = s.Files.RecordPosition[i];
    int64_t seq = 0;
    bool resolved = false;
    status = ResolveEntry(*file, &Table().cursors[i], keyNumber, key, position, seq, resolved);
    if (status != kStatusOk) return status;
    if (!resolved) return kStatusKeyNotFound;
    status = file->RemoveEntry(keyNumber, key, seq, position, true);
    // The sequence may have come from the cursor, and another program can have removed the entry
    // and added it again under a new sequence since then. Asking the file once gives the current
    // one; when the entry is really gone, Find's status is the answer.
    if (status == kStatusKeyNotFound) {
      // The remembered entry went away meanwhile; look it up afresh once.
      Entry found;
      status = file->Find(keyNumber, key, position, found);
      if (status != kStatusOk) return status;
      status = file->RemoveEntry(keyNumber, key, found.seq, position, true);
      seq = found.seq;
    }
    // The cursor is left on the entry just removed, with its sequence. If the duplicates of a
    // value had sequences 3, 4 and 5 and 4 was deleted, a next step finds 5 and a previous step
    // finds 3. Clearing the cursor would make the step skip the whole value.
    if (status == kStatusOk) Table().cursors[i] = Cursor{true, keyNumber, Entry{key, seq, position}};
    return status;
  });
}

// ---- Record locks ---------------------------------------------------------------

void LockRecord(int16_t lockNumber, int16_t& granted) {
  granted = 0;
  Guarded(Shared().FileStatus, [&]() -> int16_t {
    if (lockNumber < 1 || lockNumber > kMaxLockNumber) return kStatusLockNumber;
    OpenFile* file = nullptr;
    int slot = 0;
    const int16_t status = CurrentSlotFile(file, slot);
    if (status != kStatusOk) return status;
    const int32_t position = Shared().Files.RecordPosition[static_cast<size_t>(slot)];
    if (position < 1) return kStatusNoRecord;
    const int16_t handle = Table().slotHandle[static_cast<size_t>(slot)];
    // Must be asked before the lock is taken, since afterwards the answer would be true in both
    // cases. It decides whether a failure further down may undo the lock: one the process already
    // held has to stay.
    const bool heldBefore = HoldsRecordLock(*file, position);
    switch (AcquireRecordLock(handle, *file, position, lockNumber)) {
      case LockResult::Granted: break;
      // A record locked by another program is not an error: the status is 0 and `granted` stays 0.
      // Callers have to test `granted` as well as the status.
      case LockResult::HeldElsewhere: return kStatusOk;
      case LockResult::Failed: return files_detail::StatusFromErrno(errno);
    }
    // A record read under the lock must be the one a unit of an ended program
    // left: that unit is completed first.
    if (const int16_t settled = SettleBeforeReading(*file); settled != kStatusOk) {
      if (!heldBefore) DropRecordLock(*file, position);
      return settled;
    }
    // A lock number holds one record: the record it held before is let go.
    DropLockNumber(lockNumber, {KeyOf(*file, position)});
    // The number's former record was let go just before this, after the new lock was certain. Had
    // it been released first, a refusal would leave the program with neither record. Every other
    // way out of the call leaves `granted` at 0.
    granted = -1;
    return kStatusOk;
  });
}

// Releases each record held under the number, which can be several after LockRecordList. A number
// that holds nothing is no error, and the block's FileStatus is left alone.
void UnlockRecord(int16_t lockNumber) {
  int16_t ignored = 0;
  Guarded(ignored, [&]() -> int16_t {
    DropLockNumber(lockNumber, {});
    return kStatusOk;
  });
}

// Works in four stages: check the whole list, take the locks, complete units owed to the files,
// then drop what the numbers held before. The old locks go last, so a refusal at an earlier stage
// can still restore them.
void LockRecordList(int firstEntry, int16_t& status) {
  Guarded(status, [&]() -> int16_t {
    auto& s = Shared();
    if (firstEntry < 0 || firstEntry >= kLockListSize) return kStatusLockNumber;
    struct Wanted {
      int16_t handle;
      OpenFile* file;
      int32_t position;
      int16_t number;
    };
    std::vector<Wanted> wanted;
    // The list ends at the first handle of 0 or at the end of the array. An entry that is not
    // valid ends the call here, before a lock has been taken, so there is nothing to undo. An
    // empty list succeeds and changes no lock.
    for (int k = firstEntry; k < kLockListSize && s.LockListHandle[static_cast<size_t>(k)] != 0; ++k) {
      const size_t e = static_cast<size_t>(k);
      OpenFile* file = nullptr;
      const int16_t found = KeyedHandle(s.LockListHandle[e], file);
      if (found != kStatusOk) return found;
      if (s.LockListNumber[e] < 1 || s.LockListNumber[e] > kMaxLockNumber) return kStatusLockNumber;
      if (s.LockListPosition[e] < 1) return kStatusNoRecord;
      wanted.push_back(Wanted{s.LockListHandle[e], file, s.LockListPosition[e], s.LockListNumber[e]});
    }
    // All or nothing: on a refusal the locks are put back as they were.
    const std::vector<HeldRecordLock> before = Table().locks;
    // Unlocks the bytes that are new since the copy and then restores the copy, which also removes
    // numbers that joined older locks. Say record 10 was held under number 1 and the list asks for
    // 10, 11 and 12 under 2: if 12 is refused, 11 is unlocked and 10 is again held under 1 alone.
    auto putBack = [&] {
      for (const auto& held : Table().locks) {
        const bool existed = std::any_of(before.begin(), before.end(), [&](const HeldRecordLock& b) {
          return b.device == held.device && b.inode == held.inode && b.position == held.position;
        });
        if (!existed)
          if (OpenFile* file = FileOf(held.handle)) files_detail::UnlockRecordByte(file->lockFd(), held.position);
      }
      Table().locks = before;
    };
    for (const auto& w : wanted) {
      const LockResult result = AcquireRecordLock(w.handle, *w.file, w.position, w.number);
      if (result != LockResult::Granted) {
        // Saved at once, because the unlock calls in putBack may overwrite errno before it is
        // turned into a status.
        const int error = errno;
        putBack();
        return result == LockResult::HeldElsewhere ? kStatusLockHeld : files_detail::StatusFromErrno(error);
      }
    }
    // Records read under the locks must be as a unit of an ended program left them.
    for (const auto& w : wanted) {
      if (const int16_t settled = SettleBeforeReading(*w.file); settled != kStatusOk) {
        putBack();
        return settled;
      }
    }
    // Each lock number used now holds exactly the listed records.
    std::set<int16_t> numbers;
    // Each number is handled once with all its records together. If number 3 is listed for records
    // 5 and 9, both are kept and anything else under 3 is released; dropping record by record
    // would free 9 while keeping 5.
    for (const auto& w : wanted) numbers.insert(w.number);
    for (int16_t number : numbers) {
      std::vector<LockKey> keep;
      for (const auto& w : wanted)
        if (w.number == number) keep.push_back(KeyOf(*w.file, w.position));
      DropLockNumber(number, keep);
    }
    return kStatusOk;
  });
}

// ---- Opening and closing ---------------------------------------------------------

void OpenSlotFiles(int16_t& failedSlot, int16_t& status) {
  failedSlot = 0;
  Guarded(status, [&]() -> int16_t {
    auto& s = Shared();
    // Everything is closed before the first open, slots without a name included, so files of the
    // previous set cannot exclude the new opens. It also sets each FileHandle to 0, which the
    // failure path below relies on for the slots it has not reached.
    for (int slot = 1; slot <= kFileSlots; ++slot) {
      if (int16_t h = Table().slotHandle[static_cast<size_t>(slot)]) CloseHandle(h);
      s.Files.FileHandle[static_cast<size_t>(slot)] = 0;
    }
    std::vector<int16_t> opened;
    for (int slot = 1; slot <= kFileSlots; ++slot) {
      const size_t i = static_cast<size_t>(slot);
      if (s.Files.FileName[i].empty()) continue;
      std::unique_ptr<OpenFile> file;
      const int16_t result = OpenFile::Open(s.Files.FileName[i], s.Files.FileMode[i], file);
      const int16_t handle = result == kStatusOk ? NewHandle() : 0;
      if (result != kStatusOk || handle == 0) {
        // Opening is all or nothing: the files opened so far are closed and their handles in the
        // block set back to 0. If slot 3 fails, slots 1 and 2 are undone, `failedSlot` is 3, and
        // the later slots are still 0 from the first loop.
        for (int16_t h : opened) CloseHandle(h);
        for (int k = 1; k < slot; ++k) s.Files.FileHandle[static_cast<size_t>(k)] = 0;
        failedSlot = static_cast<int16_t>(slot);
        return result != kStatusOk ? result : kStatusNotOpenable;
      }
      Table().files[handle] = std::move(file);
      Table().slotHandle[i] = handle;
      Table().cursors[i] = Cursor{};
      s.Files.FileHandle[i] = handle;
      opened.push_back(handle);
    }
    return kStatusOk;
  });
}

// Slot 0 does not exist, so a start of 0 is treated as 1, and a start past the last slot does
// nothing. Open files are not closed; a slot without a name is simply passed over by the next
// OpenSlotFiles.
void ClearSlotNamesFrom(size_t firstSlot) {
  for (size_t slot = std::max<size_t>(firstSlot, 1); slot <= static_cast<size_t>(kFileSlots); ++slot)
    Shared().Files.FileName[slot].clear();
}

// Closes the files in the slots. A file opened through OpenKeyedFileDenyWrite is in no slot and
// stays open until CloseFileHandle.
void CloseAllFiles() {
  int16_t ignored = 0;
  Guarded(ignored, []() -> int16_t {
    for (int slot = 1; slot <= kFileSlots; ++slot) {
      if (int16_t h = Table().slotHandle[static_cast<size_t>(slot)]) CloseHandle(h);
      Shared().Files.FileHandle[static_cast<size_t>(slot)] = 0;
    }
    return kStatusOk;
  });
}

// With no inode given, this covers the idle connections of all files. One that an open file or a
// unit of work still uses is kept.
void CloseKeptConnections() { Connection::CloseIdle(); }

void OpenKeyedFileDenyWrite(const std::string& dataFileName, int16_t& handle, int16_t& status) {
  handle = 0;
  Guarded(status, [&]() -> int16_t {
    std::unique_ptr<OpenFile> file;
    const int16_t result = OpenFile::Open(dataFileName, kModeDenyWrite, file);
    // An exclusion by another open is reported here as a missing permission, not as the in-use
    // status that OpenSlotFiles passes on. Callers of this function should test for that one.
    if (result == kStatusInUse) return kStatusPermissionDenied;
    if (result != kStatusOk) return result;
    const int16_t h = NewHandle();
    if (h == 0) return kStatusNotOpenable;
    Table().files[h] = std::move(file);
    handle = h;
    return kStatusOk;
  });
}

// Opens the file for itself without giving it a handle, so neither slots nor handles change. The
// open ends when the body returns, on success and on failure.
void CheckKeyedFile(const std::string& dataFile, int16_t& status) {
  Guarded(status, [&]() -> int16_t {
    std::unique_ptr<OpenFile> file;
    const int16_t result = OpenFile::Open(dataFile, kModeReadShared, file);
    return result != kStatusOk ? result : file->Check();
  });
}

void CloseFileHandle(int16_t handle) {
  int16_t ignored = 0;
  Guarded(ignored, [&]() -> int16_t {
    CloseHandle(handle);
    return kStatusOk;
  });
}

// ---- Record numbers --------------------------------------------------------------

void ReadRecordByNumber(int16_t handle, int32_t recordNumber, int length, std::string& buffer, int16_t& status) {
  Guarded(status, [&]() -> int16_t {
    OpenFile* file = FileOf(handle);
    if (!file) return kStatusNotOpen;
    // A plain file has no fixed record length, so the caller's length is handed on with the
    // number. A keyed file knows its length, and another one is refused before the file is read.
    if (!file->keyed()) return file->ReadPlain(recordNumber, length, buffer);
    if (length != file->definition().recordLength) return kStatusWrongLength;
    return file->ReadData(recordNumber, buffer);
  });
}

void WriteRecordByNumber(int16_t handle, int32_t recordNumber, int length, const std::string& buffer,
                         int16_t& status) {
  Guarded(status, [&]() -> int16_t {
    OpenFile* file = FileOf(handle);
    if (!file) return kStatusNotOpen;
    if (!file->keyed()) return file->WritePlain(recordNumber, length, buffer);
    if (length != file->definition().recordLength) return kStatusWrongLength;
    return file->Rewrite(recordNumber, buffer);
  });
}

// Replaces a failure status by the system's or SQLite's own number. With detail 522, status 131
// becomes 522; a detail of 40000 becomes 32767, the largest value that fits. A status up to 100,
// or a failure without a noted detail, is returned as it came.
void FileErrorDetail(int16_t& status) {
  if (status <= 100) return;
  const int detail = files_detail::LastFailureDetail();
  if (detail != 0) status = static_cast<int16_t>(std::clamp(detail, 1, static_cast<int>(INT16_MAX)));
}

// ---- Records by file handle --------------------------------------------------------

void HandleRecordCount(int16_t handle, int32_t& count, int16_t& status) {
  Guarded(status, [&]() -> int16_t {
    OpenFile* file = nullptr;
    const int16_t found = KeyedHandle(handle, file);
    return found != kStatusOk ? found : file->RecordCount(count);
  });
}

void HandleRecordLength(int16_t handle, int& length, int16_t& status) {
  Guarded(status, [&]() -> int16_t {
    OpenFile* file = nullptr;
    const int16_t found = KeyedHandle(handle, file);
    if (found != kStatusOk) return found;
    length = file->definition().recordLength;
    return kStatusOk;
  });
}

void HandleKeyLength(int16_t handle, int keyNumber, int& length, int16_t& status) {
  Guarded(status, [&]() -> int16_t {
    OpenFile* file = nullptr;
    const int16_t found = KeyedHandle(handle, file);
    if (found != kStatusOk) return found;
    const auto& keys = file->definition().keys;
    // Key numbers start at 1 while the definitions start at index 0. On refusal `length` keeps the
    // caller's value.
    if (keyNumber < 1 || keyNumber > static_cast<int>(keys.size())) return kStatusBadKeyNumber;
    length = keys[static_cast<size_t>(keyNumber - 1)].length;
    return kStatusOk;
  });
}

namespace {
// Shared frame of the by-handle key calls: checks, pads, runs `seek`, fills the results.
template <class F>
void HandleKeyCall(int16_t handle, int keyNumber, std::string& key, int32_t& recordNumber, int16_t& status,
                   F&& seek) {
  Guarded(status, [&]() -> int16_t {
    OpenFile* file = nullptr;
    int16_t result = KeyedHandle(handle, file);
    if (result != kStatusOk) return result;
    std::string padded;
    // The key is prepared for every seek, also for FirstKey and LastKey, which do not use its
    // value. A key that PrepareKey refuses therefore ends those calls too.
    result = file->PrepareKey(keyNumber, key, padded);
    if (result != kStatusOk) return result;
    Entry found;
    result = seek(*file, padded, found);
    // The caller's key and record number change when an entry is returned, that is for 0 and 101.
    // The key comes back in its stored, padded form. At the end of the key both keep their old
    // values, so the caller still knows its place.
    if (result == kStatusOk || result == kStatusFoundNewKey) {
      key = found.key;
      recordNumber = found.position;
    }
    return result;
  });
}
}  // namespace

// The caller knows no record number yet, so the search is by value alone and a greater key counts
// as not found. Among duplicates the first one is returned; NextKey then leads to the others.
void FindKeyExact(int16_t handle, int keyNumber, std::string& key, int32_t& recordNumber, int16_t& status) {
  HandleKeyCall(handle, keyNumber, key, recordNumber, status, [&](OpenFile& f, const std::string& k, Entry& e) {
    const int16_t r = f.EqualOrGreater(keyNumber, k, e);
    if (r == kStatusEndOfKey || (r == kStatusOk && e.key != k)) return kStatusKeyNotFound;
    return r;
  });
}

void FirstKey(int16_t handle, int keyNumber, std::string& key, int32_t& recordNumber, int16_t& status) {
  HandleKeyCall(handle, keyNumber, key, recordNumber, status, [&](OpenFile& f, const std::string&, Entry& e) {
    const int16_t r = f.First(keyNumber, e);
    return r == kStatusEndOfKey ? kStatusNoEntries : r;
  });
}

void LastKey(int16_t handle, int keyNumber, std::string& key, int32_t& recordNumber, int16_t& status) {
  HandleKeyCall(handle, keyNumber, key, recordNumber, status, [&](OpenFile& f, const std::string&, Entry& e) {
    const int16_t r = f.Last(keyNumber, e);
    return r == kStatusEndOfKey ? kStatusNoEntries : r;
  });
}

// A handle has no cursor, so the place is the key and record number the caller passes in. If A has
// entries for records 4, 7 and 9 and the one for 7 has been removed, a step from (A, 7) goes to
// the first key after A and does not return 9.
void NextKey(int16_t handle, int keyNumber, std::string& key, int32_t& recordNumber, int16_t& status) {
  const int32_t from = recordNumber;
  HandleKeyCall(handle, keyNumber, key, recordNumber, status, [&](OpenFile& f, const std::string& k, Entry& e) {
    return StepFrom(f, nullptr, keyNumber, k, from, true, e);
  });
}

void PreviousKey(int16_t handle, int keyNumber, std::string& key, int32_t& recordNumber, int16_t& status) {
  const int32_t from = recordNumber;
  HandleKeyCall(handle, keyNumber, key, recordNumber, status, [&](OpenFile& f, const std::string& k, Entry& e) {
    return StepFrom(f, nullptr, keyNumber, k, from, false, e);
  });
}

// Key number 0 adds the record without a key entry, so no seek finds it until AddKeyEntry is
// called with the number returned. `recordNumber` is set on success alone.
void AddRecordByHandle(int16_t handle, const std::string& record, int32_t& recordNumber, int16_t& status) {
  Guarded(status, [&]() -> int16_t {
    OpenFile* file = nullptr;
    int16_t result = KeyedHandle(handle, file);
    if (result != kStatusOk) return result;
    Entry added;
    result = file->AddRecord(0, std::string(), record, added);
    if (result == kStatusOk) recordNumber = added.position;
    return result;
  });
}

void AddKeyEntry(int16_t handle, int keyNumber, const std::string& key, int32_t recordNumber, int16_t& status) {
  Guarded(status, [&]() -> int16_t {
    OpenFile* file = nullptr;
    int16_t result = KeyedHandle(handle, file);
    if (result != kStatusOk) return result;
    std::string padded;
    result = file->PrepareKey(keyNumber, key, padded);
    if (result != kStatusOk) return result;
    Entry added;
    return file->AddEntry(keyNumber, padded, recordNumber, added);
  });
}

void RemoveKeyEntry(int16_t handle, int keyNumber, const std::string& key, int32_t recordNumber, int16_t& status) {
  Guarded(status, [&]() -> int16_t {
    OpenFile* file = nullptr;
    int16_t result = KeyedHandle(handle, file);
    if (result != kStatusOk) return result;
    std::string padded;
    result = file->PrepareKey(keyNumber, key, padded);
    if (result != kStatusOk) return result;
    Entry found;
    result = file->Find(keyNumber, padded, recordNumber, found);
    if (result != kStatusOk) return result;
    // The last argument keeps the record even when this was its last entry, unlike DeleteKey. A
    // program that wants the record gone calls FreeRecordNumber itself.
    return file->RemoveEntry(keyNumber, padded, found.seq, recordNumber, false);
  });
}

void FreeRecordNumber(int16_t handle, int32_t recordNumber, int16_t& status) {
  Guarded(status, [&]() -> int16_t {
    OpenFile* file = nullptr;
    const int16_t result = KeyedHandle(handle, file);
    return result != kStatusOk ? result : file->FreeRecord(recordNumber);
  });
}

void ReadHeaderRecord(int16_t handle, std::string& buffer, int16_t& status) {
  Guarded(status, [&]() -> int16_t {
    OpenFile* file = nullptr;
    const int16_t result = KeyedHandle(handle, file);
    return result != kStatusOk ? result : file->ReadHeader(buffer);
  });
}

void RewriteHeaderRecord(int16_t handle, const std::string& buffer, int16_t& status) {
  Guarded(status, [&]() -> int16_t {
    OpenFile* file = nullptr;
    const int16_t result = KeyedHandle(handle, file);
    return result != kStatusOk ? result : file->RewriteHeader(buffer);
  });
}

// ---- Passes, snapshots and the record steps that need one call ---------------------

int16_t PassOverKeyRange(int16_t slot, int16_t keyNumber, const std::string& fromKey, const std::string& toKey,
                         const std::function<bool(const PassEntry&)>& visit) {
  auto& s = Shared();
  // The visitor may make record calls of its own, which set FileStatus while the pass runs. The
  // result of the pass is stored when the body returns, so what is left at the end is the status
  // of the pass.
  Guarded(s.FileStatus, [&]() -> int16_t {
    OpenFile* file = nullptr;
    int16_t status = KeyedSlotFile(slot, file);
    if (status != kStatusOk) return status;
    const size_t i = static_cast<size_t>(slot);
    const int16_t handle = Table().slotHandle[i];
    std::string from;
    std::string to;
    status = file->PrepareKey(keyNumber, fromKey, from);
    if (status != kStatusOk) return status;
    // An empty end is handed on as it is, without padding, because PassBatch takes an empty
    // `toKey` to mean there is no end.
    if (!toKey.empty()) {
      status = file->PrepareKey(keyNumber, toKey, to);
      if (status != kStatusOk) return status;
    }
    // The first entry not below `from` is the first after (from, -1): sequences are 0 or more.
    std::string key = from;
    int64_t seq = -1;
    constexpr int kBatch = 64;
    std::vector<OpenFile::PassRow> rows;
    for (;;) {
      size_t count = 0;
      status = file->PassBatch(keyNumber, key, seq, to, kBatch, rows, count);
      // A failure that comes with rows is kept until the good rows before it have been visited.
      // Without rows there is nothing to show and it is returned at once.
      if (status != kStatusOk && count == 0) return status;
      bool readAfresh = false;
      for (size_t r = 0; r < count; ++r) {
        const OpenFile::PassRow& row = rows[r];
        // The slot is set afresh for each row, since the visitor may have selected another slot or
        // moved this one. It can therefore use ReadRecord, RewriteRecord or DeleteKey on the entry
        // it is given, as after a seek.
        s.FileSlot = slot;
        s.Files.KeyNumber[i] = keyNumber;
        s.Files.KeyValue[i] = row.entry.key;
        s.Files.RecordPosition[i] = row.entry.position;
        Table().cursors[i] = Cursor{true, keyNumber, row.entry};
        if (status != kStatusOk && r + 1 == count) return status;  // the entry without its record
        s.Files.RecordBuffer[i] = row.record;
        const uint64_t writes = file->connection()->writes;
        if (!visit(PassEntry{row.entry.key, row.entry.position, row.record})) return kStatusOk;
        // The visitor may have closed the table.
        if (FileOf(Table().slotHandle[i]) != file || Table().slotHandle[i] != handle) return kStatusOk;
        // The place is taken from the row and not from the shared block, which the visitor may
        // have changed. It moves on after the visit, so a new batch begins behind the entry just
        // visited even if the visitor deleted it.
        key = row.entry.key;
        seq = row.entry.seq;
        // Rows read ahead may be out of date once something was written. If the visitor writes at
        // row 10 of 64, rows 11 to 64 are dropped and the next batch starts after row 10. Entries
        // added further on in the range are visited too.
        if (file->connection()->writes != writes) {
          readAfresh = true;  // what the visitor wrote is read back from here on
          break;
        }
      }
      // Fewer rows than asked for means the range is finished. That does not hold after an
      // abandoned batch: its count says nothing about entries written since, so another batch is
      // read.
      if (!readAfresh && count < static_cast<size_t>(kBatch)) return kStatusOk;
    }
  });
  return s.FileStatus;
}

int16_t JoinUnitNow(int16_t slot) {
  auto& s = Shared();
  Guarded(s.FileStatus, [&]() -> int16_t {
    // Outside a unit this succeeds without looking at the slot, so a caller may use it in both
    // situations.
    if (!InUnit()) return kStatusOk;
    OpenFile* file = nullptr;
    const int16_t status = KeyedSlotFile(slot, file);
    if (status != kStatusOk) return status;
    if (!file->writable()) return kStatusReadOnly;
    if (const int16_t refused = files_detail::UnitRefusal()) return refused;
    return file->EnterUnit();
  });
  return s.FileStatus;
}

// Failing to get a snapshot is not reported: `held_` stays false and reads go on without one.
// Inside a unit, a transaction or another snapshot of the same connection nothing is begun, so the
// outer one is not ended early by this object.
ReadSnapshot::ReadSnapshot(int16_t slot) : slot_(slot) {
  if (InUnit()) return;
  OpenFile* file = nullptr;
  if (KeyedSlotFile(slot, file) != kStatusOk) return;
  if (file->Connect() != kStatusOk) return;
  Connection* c = file->connection();
  if (!c || c->snapshot || c->InTransaction()) return;
  if (!c->BeginSnapshot()) return;
  held_ = true;
  // A shared reference of its own keeps the connection alive if the slot's file is closed before
  // the snapshot ends. The destructor uses it and does not look at the slot again.
  view_ = files_detail::Connection::Pooled(c->device(), c->inode());
}

ReadSnapshot::~ReadSnapshot() {
  if (!held_ || !view_) return;
  view_->EndSnapshot();
}

namespace {
// The refusals of the record steps before anything is asked of the file: a slot
// outside 1..18 (the block untouched) or no key at all. 0 when the step may go on.
int16_t RefuseStep(int16_t slot, bool noKeys) {
  // The range is tested first because the slot is later used as an index. An empty key list is
  // refused after FileSlot has been set. When the step may go on, FileStatus is left for the call
  // that follows.
  auto& s = Shared();
  if (slot < 1 || slot > kFileSlots) return s.FileStatus = kStatusNotOpen;
  s.FileSlot = slot;
  if (noKeys) return s.FileStatus = kStatusBadKeyNumber;
  return kStatusOk;
}
}  // namespace

int16_t AddRecordWithNumberedKeys(int16_t slot, const std::string& record, const std::vector<RecordKey>& keys,
                                  FurtherKeyDuplicates duplicates) {
  auto& s = Shared();
  // Done before the refusals, so for a slot in range the block holds the record even when the add
  // fails, as if the program had filled the buffer itself.
  if (slot >= 1 && slot <= kFileSlots) s.Files.RecordBuffer[static_cast<size_t>(slot)] = record;
  if (const int16_t refused = RefuseStep(slot, keys.empty())) return refused;
  const auto i = static_cast<size_t>(slot);
  Guarded(s.FileStatus, [&]() -> int16_t {
    OpenFile* file = nullptr;
    int16_t status = KeyedSlotFile(slot, file);
    if (status != kStatusOk) return status;
    std::vector<OpenFile::NewKey> padded;
    // The keys are all prepared before the file is asked to write. A bad third key is thus found
    // while nothing has been added yet, and the block then names that key with the value as the
    // caller gave it.
    for (size_t k = 0; k < keys.size(); ++k) {
      std::string value;
      status = file->PrepareKey(keys[k].keyNumber, keys[k].value, value);
      if (status != kStatusOk) {
        s.Files.KeyNumber[i] = keys[k].keyNumber;
        s.Files.KeyValue[i] = keys[k].value;
        return status;
      }
      padded.push_back({keys[k].keyNumber, value});
    }
    Entry added;
    size_t failed = 0;
    status = file->AddRecordWithKeys(padded, record, duplicates == FurtherKeyDuplicates::Accept, added, failed);
    if (status != kStatusOk) {
      s.Files.KeyNumber[i] = keys[failed].keyNumber;
      s.Files.KeyValue[i] = keys[failed].value;
      return status;
    }
    // As the last AddKey would leave the slot: on the record, under the last key.
    const RecordKey& last = keys.back();
    s.Files.KeyNumber[i] = last.keyNumber;
    s.Files.KeyValue[i] = padded.back().key;
    s.Files.RecordPosition[i] = added.position;
    // With duplicates accepted, the last key may have been left to an entry already on file. If
    // key 1 is A and key 2 is X, and X was present, `added` is the entry of key 1. A is not X, so
    // the cursor is marked invalid and the next step looks the entry up.
    Table().cursors[i] = Cursor{added.key == padded.back().key, last.keyNumber, added};
    return kStatusOk;
  });
  return s.FileStatus;
}

// The place in the list is the key number: the first value is for key 1, the second for key 2. A
// key in between cannot be left out this way; AddRecordWithNumberedKeys is for that.
int16_t AddRecordWithKeys(int16_t slot, const std::string& record, const std::vector<std::string>& keys,
                          FurtherKeyDuplicates duplicates) {
  std::vector<RecordKey> numbered;
  numbered.reserve(keys.size());
  for (size_t k = 0; k < keys.size(); ++k) numbered.push_back({static_cast<int16_t>(k + 1), keys[k]});
  return AddRecordWithNumberedKeys(slot, record, numbered, duplicates);
}

int16_t DeleteRecordWithKeys(int16_t slot, const std::vector<RecordKey>& keys) {
  auto& s = Shared();
  if (const int16_t refused = RefuseStep(slot, keys.empty())) return refused;
  Guarded(s.FileStatus, [&]() -> int16_t {
    OpenFile* file = nullptr;
    int16_t status = KeyedSlotFile(slot, file);
    if (status != kStatusOk) return status;
    if (!file->writable()) return kStatusReadOnly;
    const auto i = static_cast<size_t>(slot);
    const int32_t position = s.Files.RecordPosition[i];
    std::vector<OpenFile::NewKey> padded;
    for (const RecordKey& k : keys) {
      std::string value;
      status = file->PrepareKey(k.keyNumber, k.value, value);
      if (status != kStatusOk) return status;
      padded.push_back({k.keyNumber, value});
    }
    size_t failed = 0;
    Entry removed;
    status = file->RemoveEntries(padded, position, failed, removed);
    // The removal is all or nothing, so the record and its entries are still there. The block is
    // given the key that failed, while the cursor and the record position stay as they were.
    if (status != kStatusOk) {
      s.Files.KeyNumber[i] = keys[failed].keyNumber;
      s.Files.KeyValue[i] = keys[failed].value;
      return status;
    }
    // As after the last DeleteKey: a step with operation 2 goes on past the entry.
    Table().cursors[i] = Cursor{true, keys.back().keyNumber, removed};
    // RecordPosition is left on the record just removed. Together with this key number and padded
    // value it matches the cursor, which is what lets ResolveEntry use the remembered sequence of
    // an entry no longer on file.
    s.Files.KeyNumber[i] = keys.back().keyNumber;
    s.Files.KeyValue[i] = padded.back().key;
    return kStatusOk;
  });
  return s.FileStatus;
}

}  // namespace suite
