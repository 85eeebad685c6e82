// Keyed data files: the record calls every program makes through its file slots.
// Each data file is one SQLite database at its ".D" name; every call is one
// transaction (or, inside a unit of work, part of the unit's: unit_of_work.h), so a
// program killed at any moment leaves the file as it was before or after the call.
// The ".K" partner holds the file's key definitions and the bytes that open-mode
// and record locks are taken on (open-file-description locks); none is ever waited
// for, and SQLite's own write lock held by another program is waited for at most a
// quarter of a second (then kStatusBusy).
//
// Invariants:
// - The services never throw to their callers: every failure is a FileStatus value
//   (or the `status` argument), and the file is as it was before the call.
// - Keys are byte strings padded with blanks to their defined length and compared
//   byte by byte; duplicates come back in the order they were added.
// - Record positions are 32-bit, stable for the life of the record and never
//   reused for another record.
// - Plain files (modes 0 and 1) stay plain files of fixed-length records.
//
// Use: set the shared block (runtime/core/shared_block.h), call the service, read
// FileStatus. See the constants below for every status value a caller may test.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/record_layout.h"
#include "runtime/core/shared_block.h"

namespace suite {

// ---- FileMode values -------------------------------------------------------
inline constexpr int16_t kModeShared = 6;          // keyed, shared reading and updating
inline constexpr int16_t kModeExclusive = 7;       // keyed, this program alone
inline constexpr int16_t kModeReadShared = 14;     // keyed, read only, with other readers/updaters
inline constexpr int16_t kModeUpdateAlone = 15;    // keyed, update; refused while anyone else holds it
inline constexpr int16_t kModePlainShared = 0;     // plain fixed-length records, shared
inline constexpr int16_t kModePlainExclusive = 1;  // plain fixed-length records, this program alone
// Read only, writing denied to others: excludes modes 6, 7 and 15 elsewhere, not 14
// (the options-file lock). Not a slot mode; see OpenKeyedFileDenyWrite.
inline constexpr int16_t kModeDenyWrite = 100;

// ---- FileStatus values -----------------------------------------------------
inline constexpr int16_t kStatusOk = 0;
inline constexpr int16_t kStatusInUse = 5;            // open refused: held by another program
inline constexpr int16_t kStatusMissing = 12;         // open: data or key file not found
inline constexpr int16_t kStatusNotOpenable = 13;     // open: unreadable, corrupt, not a keyed file
inline constexpr int16_t kStatusPermissionDenied = 70;// deny-write open refused (error 70)
inline constexpr int16_t kStatusFoundNewKey = 101;    // entry found; its key differs from the previous one
inline constexpr int16_t kStatusEndOfKey = 102;       // no further entry in that direction
inline constexpr int16_t kStatusNoEntries = 103;      // no entry at all (empty file)
inline constexpr int16_t kStatusKeyNotFound = 105;    // operation 1/4: no equal key
inline constexpr int16_t kStatusExists = 111;         // create: the file exists already
inline constexpr int16_t kStatusNoRecord = 115;       // read: no record at that position
inline constexpr int16_t kStatusDiskFull = 121;       // disk full (nothing was written)
inline constexpr int16_t kStatusDuplicateKey = 125;   // unique key already present
inline constexpr int16_t kStatusIoError = 130;        // other failure of the file system
inline constexpr int16_t kStatusCorrupt = 131;        // file damaged or truncated
inline constexpr int16_t kStatusWrongLength = 132;    // record not exactly one record length
inline constexpr int16_t kStatusKeyTooLong = 133;     // key longer than its definition
inline constexpr int16_t kStatusReadOnly = 134;       // write through a read-only open
inline constexpr int16_t kStatusNotOpen = 135;        // slot or handle not open / out of range
inline constexpr int16_t kStatusBadKeyNumber = 136;   // key number not defined for the file
inline constexpr int16_t kStatusBadOperation = 137;   // RecordOperation not 0,1,2,4,5,6,7
inline constexpr int16_t kStatusBusy = 138;           // another program kept the file busy too long
inline constexpr int16_t kStatusBadName = 139;        // file name not usable (empty, control bytes)
inline constexpr int16_t kStatusNotKeyed = 140;       // keyed call on a plain file, or the reverse
inline constexpr int16_t kStatusLockNumber = 141;     // lock number not 1-3
inline constexpr int16_t kStatusLockHeld = 142;       // LockRecordList: a record is held elsewhere
inline constexpr int16_t kStatusUnitAbandoned = 143;  // unit of work dropped at an inner level

// ---- RecordOperation values ------------------------------------------------
inline constexpr int16_t kSeekFirst = 0;
inline constexpr int16_t kSeekEqualOrGreater = 1;
inline constexpr int16_t kSeekNext = 2;
inline constexpr int16_t kSeekExact = 4;
inline constexpr int16_t kSeekPrevious = 5;
inline constexpr int16_t kSeekLast = 6;
inline constexpr int16_t kSeekPreviousPage = 7;  // same as 5

inline constexpr int kMaxKeys = 18;
inline constexpr int kMaxLockNumber = 3;

// The ".K" partner of a data file name: the "D" after the last point becomes "K"
// ("ARPCUST.D01" -> "ARPCUST.K01"). A name without ".D" gets ".K" appended.
std::string KeyFileName(const std::string& dataFileName);

// True when data files in the directory of `dataFileName` are on a network share:
// the environment variable SUITE_NETWORK_SHARE=1, or a file named
// "SUITE-NETWORK-SHARE" in that directory. Such files use a rollback journal with
// full syncs instead of WAL.
bool OnNetworkShare(const std::string& dataFileName);

// ---- Record calls on the slot in Shared().FileSlot -------------------------
void SeekKey();
void ReadRecord();
void ReadRecordForList();
void RewriteRecord();
void AddRecord();
void AddKey();
void DeleteKey();

// Record locks on the record at RecordPosition of the current slot. granted: -1 when
// now held by this program under lockNumber (1-3), 0 when held elsewhere (or on error;
// FileStatus then says why). A lock number holds one record; locking another record
// under the same number releases the first.
void LockRecord(int16_t lockNumber, int16_t& granted);
void UnlockRecord(int16_t lockNumber);
// Locks every record of the lock list from `firstEntry` up to the first handle 0,
// under each entry's lock number. status 0: all held; kStatusLockHeld: one is held
// elsewhere and nothing of this request is held; other values: a bad entry.
void LockRecordList(int firstEntry, int16_t& status);

// ---- Files ------------------------------------------------------------------
// What stopped the last open that answered kStatusMissing or kStatusNotOpenable
// (or another failure of an open): kStatusMissing the file is not there,
// kStatusCorrupt it is damaged or not a keyed file, kStatusDiskFull no room,
// kStatusReadOnly a permission is missing, kStatusBadName not a plain file (a
// symbolic link, a directory), kStatusIoError another failure. 0 after an open
// that did not fail.
int16_t OpenFailureCause();

// Opens every slot 1..18 whose FileName is not empty, with its FileMode; a slot
// with an empty name is passed over (the table keeps its slot numbers, so an
// optional file may leave its slot empty). Fills FileHandle (0 for an empty slot).
// On failure every file this call opened is closed again, failedSlot names the
// slot, status is kStatusInUse, kStatusMissing, kStatusNotOpenable ...
// A table set in slots 1..n ends with ClearSlotNamesFrom(n + 1): names left in
// the slots after it by an earlier table would be opened too.
void OpenSlotFiles(int16_t& failedSlot, int16_t& status);
// Empties FileName of slots `firstSlot`..18 (none when firstSlot is above 18).
void ClearSlotNamesFrom(size_t firstSlot);
// Closes every file of the table and releases their record locks. Handles opened
// outside the table (OpenKeyedFileDenyWrite) stay open until CloseFileHandle.
// The program keeps its connection to each data file for the next open of it (so
// a start opens each database once and its WAL files stay in place).
void CloseAllFiles();
// Lets go of the kept connections that no open uses, folding their WAL into the
// files. The programs need not call it; for tools and tests that change a data
// file on disk by other means.
void CloseKeptConnections();

void CreateKeyedFile(const FileCreateBlock& block, int16_t& status);
// Reads Shared().Create; FileStatus 0 created, 111 exists, 121 disk full, others.
void CreateKeyedFile();

// Opens a keyed file read only with writing denied to every other program, outside
// the slot table. status 0 and a handle, or kStatusPermissionDenied (70) when another
// program has it open for update (modes 6, 7, 15), or an open failure.
void OpenKeyedFileDenyWrite(const std::string& dataFileName, int16_t& handle, int16_t& status);
// Closes one handle (slot-opened or not); unknown handles are ignored.
void CloseFileHandle(int16_t handle);

// Record number reads and writes (1-based). On plain files (modes 0, 1) record n lies
// at (n-1)*length; a read past the last whole record answers 115, a write may add
// the record just after the last one but leaves no gap. On keyed files the record
// number is the record position and `length` must be the file's record length
// (else kStatusWrongLength).
void ReadRecordByNumber(int16_t handle, int32_t recordNumber, int length, std::string& buffer,
                        int16_t& status);
void WriteRecordByNumber(int16_t handle, int32_t recordNumber, int length, const std::string& buffer,
                         int16_t& status);

// Layout-driven copies between a record variable and RecordBuffer(FileSlot).
template <class R>
void UnpackRecord(const RecordLayout<R>& layout, R& record) {
  auto& s = Shared();
  if (s.FileSlot >= 1 && s.FileSlot <= kFileSlots) layout.Unpack(s.Files.RecordBuffer[s.FileSlot], record);
}
template <class R>
void PackRecord(const RecordLayout<R>& layout, const R& record) {
  auto& s = Shared();
  if (s.FileSlot >= 1 && s.FileSlot <= kFileSlots) layout.Pack(record, s.Files.RecordBuffer[s.FileSlot]);
}

// Replaces a status above 100 by the detail number of the last failure (the OS error
// number or SQLite's extended result code); leaves other values as they are.
void FileErrorDetail(int16_t& status);
// result 0 when the file exists, 2 when it does not.
void FileExists(const std::string& name, int& result);
// Deletes one file (a ".D" takes SQLite's side files with it). status 0, 2 missing,
// kStatusInUse when it is a keyed file another program holds open.
void KillFile(const std::string& name, int16_t& status);

// Checks a keyed file through (opened for reading beside other programs): its pages,
// every key entry leading to a record, every record's entries. 0 sound,
// kStatusCorrupt damaged (FileErrorDetail tells which check), or an open status.
void CheckKeyedFile(const std::string& dataFile, int16_t& status);

// ---- File services ------------------------------------------------------------
// A data/key pair is copied (SQLite's backup of the live database), renamed or
// deleted as one; the target of a copy or rename must not exist (kStatusExists).
void CopyKeyedFile(const std::string& fromDataFile, const std::string& toDataFile, int16_t& status);
void RenameKeyedFile(const std::string& fromDataFile, const std::string& toDataFile, int16_t& status);
void DeleteKeyedFile(const std::string& dataFile, int16_t& status);
// A plain file copied byte by byte (into a temporary name, then renamed), as
// WritePlainFileWhole writes it.
void CopyPlainFile(const std::string& from, const std::string& to, int16_t& status);
// Writes `bytes` as the whole of plain file `name`: into a temporary name beside it,
// synced, then renamed over the old file (whose permissions it keeps), so a crash or
// a full disk leaves the old file or the new one, never a mix. status 0;
// kStatusInUse when another program has the file open (modes 0 and 1);
// kStatusDiskFull with the old file as it was; kStatusBadName; others.
void WritePlainFileWhole(const std::string& name, const std::string& bytes, int16_t& status);
// Makes `name` an empty plain file of fixed-length records (no record yet), in
// place of any file of that name; statuses as WritePlainFileWhole.
void CreatePlainFile(const std::string& name, int16_t& status);
// result 0 when the path names an existing directory, 1 an existing file, 2 nothing.
void TestPath(const std::string& path, int& result);
// Makes the directory and its missing parents; 0 also when it exists.
void MakeDirectory(const std::string& path, int16_t& status);
void FreeSpace(const std::string& path, int64_t& bytes, int16_t& status);
// Plain files: bytes on disk. Keyed files: the data file with its journal.
void FileSize(const std::string& name, int64_t& bytes, int16_t& status);

// ---- Records by file handle (job cost) -----------------------------------------
// Record numbers are record positions. Key calls take the key as given (padded to
// the key length) and leave the key found in `key`. Statuses as for SeekKey.
void HandleRecordCount(int16_t handle, int32_t& count, int16_t& status);
void HandleRecordLength(int16_t handle, int& length, int16_t& status);
void HandleKeyLength(int16_t handle, int keyNumber, int& length, int16_t& status);
void FindKeyExact(int16_t handle, int keyNumber, std::string& key, int32_t& recordNumber, int16_t& status);
void FirstKey(int16_t handle, int keyNumber, std::string& key, int32_t& recordNumber, int16_t& status);
void LastKey(int16_t handle, int keyNumber, std::string& key, int32_t& recordNumber, int16_t& status);
// The entry after / before the one identified by (key, recordNumber).
void NextKey(int16_t handle, int keyNumber, std::string& key, int32_t& recordNumber, int16_t& status);
void PreviousKey(int16_t handle, int keyNumber, std::string& key, int32_t& recordNumber, int16_t& status);
// Stores a record under no key yet and gives its number.
void AddRecordByHandle(int16_t handle, const std::string& record, int32_t& recordNumber, int16_t& status);
void AddKeyEntry(int16_t handle, int keyNumber, const std::string& key, int32_t recordNumber, int16_t& status);
void RemoveKeyEntry(int16_t handle, int keyNumber, const std::string& key, int32_t recordNumber,
                    int16_t& status);
// Removes the record and any key entries it still has.
void FreeRecordNumber(int16_t handle, int32_t recordNumber, int16_t& status);

// ---- Header area ------------------------------------------------------------------
// One record length of bytes per keyed file, apart from the records (blank when the
// file is created), read and rewritten on its own.
void ReadHeaderRecord(int16_t handle, std::string& buffer, int16_t& status);
void RewriteHeaderRecord(int16_t handle, const std::string& buffer, int16_t& status);

}  // namespace suite
