// One open keyed or plain file: the storage under the record calls.
//
// A keyed file is an SQLite database (".D") of three tables:
//   records(pos INTEGER PRIMARY KEY, entries, data)  -- data NULL: a marker that keeps
//                                                    the highest position from reuse
//   keys(keyno, key, seq, pos) WITHOUT ROWID, primary key (keyno, key, seq)
//   header(id = 1, recordlength, data)                            -- the header area
// and its ".K" partner: a short text of the key definitions, whose bytes far past
// its end carry the open-mode and record locks. Unique keys have seq 0, so the
// primary key refuses a second entry; a duplicate gets a seq above every seq of
// its value (its record's position when that is high enough), so duplicates come
// back in the order they were added. `entries` counts a record's
// key entries; the slot calls delete a record with its last entry.
//
// Every method answers a FileStatus value and never throws; a write is one
// transaction, rolled back on any failure.
#pragma once

#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "runtime/files/keyed_file.h"

struct sqlite3;
struct sqlite3_stmt;

namespace suite::files_detail {

struct KeyDefinition {
  int length = 0;
  int kind = 0;
  bool duplicates = false;
};

struct FileDefinition {
  int type = 0;
  int recordLength = 0;
  int blockSize = 0;
  std::vector<KeyDefinition> keys;
};

// One key entry.
struct Entry {
  std::string key;
  int64_t seq = 0;
  int32_t position = 0;
};

// Remembers the detail number of the last failure (errno or SQLite's extended code).
void NoteFailureDetail(int detail);
int LastFailureDetail();

// The frame of every service: runs `body` (which answers a FileStatus) into
// `status`; anything thrown (memory exhaustion) becomes kStatusIoError. A failure
// (above 100) keeps only a detail noted during this call, so FileErrorDetail never
// reports an earlier failure's; a call that does not fail leaves the last
// failure's detail alone.
template <class F>
void Guarded(int16_t& status, F&& body) {
  const int earlier = LastFailureDetail();
  NoteFailureDetail(0);
  try {
    status = body();
  } catch (...) {
    NoteFailureDetail(ENOMEM);
    status = kStatusIoError;
  }
  if (status <= 100 && LastFailureDetail() == 0) NoteFailureDetail(earlier);
}

// Text of the ".K" file for a definition, and its parse (false when malformed).
std::string DefinitionText(const FileDefinition& definition);
bool ParseDefinition(const std::string& text, FileDefinition& definition);

// Creates an empty keyed database at `path` (which must not exist).
int16_t CreateDatabase(const std::string& path, const FileDefinition& definition, bool networkShare);

class Statement;

class OpenFile {
 public:
  ~OpenFile();
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  // Opens `name` in `mode` (a slot mode or kModeDenyWrite). Status 0 and the file,
  // kStatusInUse when the mode is excluded by another open, kStatusMissing,
  // kStatusNotOpenable.
  static int16_t Open(const std::string& name, int16_t mode, std::unique_ptr<OpenFile>& out);

  bool keyed() const { return keyed_; }
  bool writable() const { return writes_; }
  int16_t mode() const { return mode_; }
  const std::string& name() const { return name_; }
  const FileDefinition& definition() const { return definition_; }
  int lockFd() const { return lockFd_; }
  dev_t device() const { return device_; }
  ino_t inode() const { return inode_; }

  // Checks a key number and pads/validates a key for it.
  int16_t PrepareKey(int keyNumber, const std::string& key, std::string& padded) const;

  // Key positioning. Found: 0 with `out`; none: kStatusEndOfKey.
  int16_t First(int keyNumber, Entry& out);
  int16_t Last(int keyNumber, Entry& out);
  int16_t EqualOrGreater(int keyNumber, const std::string& key, Entry& out);
  int16_t After(int keyNumber, const std::string& key, int64_t seq, Entry& out);
  int16_t Before(int keyNumber, const std::string& key, int64_t seq, Entry& out);
  // The entry of (key, position): 0 with its seq, kStatusKeyNotFound when none.
  int16_t Find(int keyNumber, const std::string& key, int32_t position, Entry& out);
  // kStatusOk when the key has at least one entry, kStatusNoEntries when none.
  int16_t AnyEntry(int keyNumber);

  int16_t ReadData(int32_t position, std::string& data);
  int16_t Rewrite(int32_t position, const std::string& data);
  // A new record under one key (keyNumber 0: no key entry yet).
  int16_t AddRecord(int keyNumber, const std::string& key, const std::string& data, Entry& out);
  int16_t AddEntry(int keyNumber, const std::string& key, int32_t position, Entry& out);
  // Removes one entry; with `dropRecord` a record left without entries is deleted.
  int16_t RemoveEntry(int keyNumber, const std::string& key, int64_t seq, int32_t position, bool dropRecord);
  int16_t FreeRecord(int32_t position);
  int16_t RecordCount(int32_t& count);
  // Whole-file check: SQLite's page check and the key entries against the records.
  int16_t Check();
  int16_t ReadHeader(std::string& data);
  int16_t RewriteHeader(const std::string& data);

  // Plain files.
  int16_t ReadPlain(int32_t recordNumber, int length, std::string& buffer);
  int16_t WritePlain(int32_t recordNumber, int length, const std::string& buffer);

 private:
  OpenFile() = default;
  int16_t OpenKeyed();
  int16_t OpenPlain();
  Statement& Prepared(int index, const char* sql);
  int16_t Begin();
  int16_t Commit();
  void Rollback();
  // Runs `body` inside one write transaction; any failure rolls it back.
  template <class F>
  int16_t InTransaction(F&& body) {
    if (!writes_) return kStatusReadOnly;
    const int16_t begun = Begin();
    if (begun != kStatusOk) return begun;
    const int16_t result = body();
    if (result != kStatusOk) {
      Rollback();
      return result;
    }
    return Commit();
  }
  int16_t QueryEntry(Statement& statement, Entry& out);
  int16_t NextSeq(int keyNumber, const std::string& key, int32_t position, int64_t& seq);
  int16_t InsertEntry(int keyNumber, const std::string& key, int32_t position, Entry& out);
  int16_t AdjustEntries(int32_t position, int delta, int64_t& remaining);
  int16_t DeleteRecordRow(int32_t position);

  std::string name_;
  int16_t mode_ = 0;
  bool keyed_ = true;
  bool writes_ = false;
  FileDefinition definition_;
  int lockFd_ = -1;   // ".K" for keyed files, the file itself for plain files
  int dataFd_ = -1;   // plain files only
  dev_t device_ = 0;
  ino_t inode_ = 0;
  sqlite3* db_ = nullptr;
  std::vector<std::unique_ptr<Statement>> statements_;
};

// Installs the manager's wait for SQLite's write lock on a connection.
void SetBusyWait(sqlite3* db);

// Maps an SQLite result code to a FileStatus (and notes the detail).
int16_t StatusFromSqlite(sqlite3* db, int rc);
// Maps an errno to a FileStatus (and notes the detail).
int16_t StatusFromErrno(int error);

}  // namespace suite::files_detail
