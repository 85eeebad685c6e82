// One open keyed or plain file: the storage under the record calls.
//
// A keyed file is an SQLite database (".D") of three tables:
//   records(pos INTEGER PRIMARY KEY, entries, data)  -- data NULL: a marker that keeps
//                                                    the highest position from reuse
//   keys(keyno, key, seq, pos) WITHOUT ROWID, primary key (keyno, key, seq)
//   header(id = 1, recordlength, data)                            -- the header area
// Its ".K" partner is a short text of the key definitions, whose bytes far past
// its end carry the open-mode and record locks. Unique keys have seq 0, so the
// primary key refuses a second entry; a duplicate gets a seq above every seq of
// its value (from its record's position when it comes with a new record), so
// duplicates come back in the order they were added. `entries` counts a record's key entries; the
// slot calls delete a record with its last entry.
//
// A process keeps one SQLite connection per data file (a Connection, shared by
// every open of that file and kept between opens), so a program start opens each
// database once and its WAL files stay in place between opens.
//
// Every method answers a FileStatus value and never throws. Outside a unit of work
// a write is one transaction, rolled back on any failure; inside one it joins the
// unit's transaction on that file (see unit_of_work.h).
#pragma once

#include <cerrno>
#include <cstdint>
#include <initializer_list>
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

// What stopped the last open that failed (see OpenFailureCause in keyed_file.h).
int16_t OpenFailureCauseDetail();

// Remembers the detail number of the last failure (errno or SQLite's extended code).
void NoteFailureDetail(int detail);
int LastFailureDetail();

// The frame of every service: runs `body` (which answers a FileStatus) into
// `status`; anything thrown (memory exhaustion) becomes kStatusIoError. A failure
// (above 100) keeps only a detail noted during this call, so FileErrorDetail never
// reports an earlier failure's; a call that does not fail leaves the last
// failure's detail alone. A call inside a unit of work that answers a status which
// may have cost the unit its transactions (busy, disk full, I/O) spoils the unit.
void AfterGuardedCall(int16_t status);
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
  AfterGuardedCall(status);
}

// Text of the ".K" file for a definition, and its parse (false when malformed).
std::string DefinitionText(const FileDefinition& definition);
bool ParseDefinition(const std::string& text, FileDefinition& definition);

// Creates an empty keyed database at `path` (which must not exist).
int16_t CreateDatabase(const std::string& path, const FileDefinition& definition, bool networkShare);
// Syncs the data of a file no SQLite connection of this program has open (a
// descriptor of its own is opened and closed, which would end such a
// connection's locks). 0, or the errno's status.
int16_t SyncClosedFile(const std::string& path);

// The statements of the store, by number. Write statements are journalled by
// number with their bindings, so the numbers and texts of existing statements
// never change meaning (a journal written by one build is replayed by the next).
enum Sql : uint8_t {
  kSqlBegin, kSqlCommit, kSqlRollback, kSqlBeginRead, kSqlSavepoint, kSqlRelease, kSqlRollbackTo,
  kSqlFirst, kSqlLast, kSqlGreaterEqual, kSqlAfter, kSqlBefore, kSqlFind, kSqlFindDirect, kSqlRead,
  kSqlRewrite, kSqlInsertRecord, kSqlInsertRecordAt, kSqlInsertKey, kSqlInsertKeyIfAbsent, kSqlLastSeq,
  kSqlAddEntry, kSqlAdjust, kSqlSetEntries, kSqlEntriesOf, kSqlDeleteKey, kSqlDeleteRecord, kSqlDeleteKeysOf,
  kSqlCount, kSqlReadHeader, kSqlRewriteHeader, kSqlDropMarker, kSqlTopPosition, kSqlMarkRecord, kSqlPassTo,
  kSqlPassOpen, kSqlHeaderCheck, kSqlPageCount, kSqlPageSize, kSqlJournalMode,
  kSqlHasMarkerTrigger, kSqlDeleteWholeRecord, kSqlCreateMarkerTrigger,
  kSqlCount_
};

// A binding of a statement: null, a number or bytes.
struct Param {
  enum Kind : uint8_t { Null, Number, Bytes };
  Kind kind = Null;
  int64_t number = 0;
  const std::string* bytes = nullptr;
  static Param Int(int64_t v) { return Param{Number, v, nullptr}; }
  static Param Blob(const std::string& v) { return Param{Bytes, 0, &v}; }
};

class Statement;
class Registry;

// The connection of one process to one data file, shared by its opens and kept
// (pooled) after the last of them closes. It carries the file's part of the unit
// of work under way: the unit's write transaction and the statements it ran.
class Connection {
 public:
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // The pooled connection of the data file `absolutePath` (whose inode is
  // dev/ino), opened and checked against `recordLength` when there is none.
  // Opening answers kStatusNotOpenable (detail noted) for a file that is not one of ours.
  static int16_t Get(const std::string& absolutePath, dev_t device, ino_t inode, int recordLength,
                     std::shared_ptr<Connection>& out);
  // A pooled connection of the file with that inode, or nothing.
  static std::shared_ptr<Connection> Pooled(dev_t device, ino_t inode);
  // The same, only while it is still the file at its name with the WAL index it
  // maps (StillAtPath); a stale one no open uses is closed.
  static std::shared_ptr<Connection> PooledCurrent(dev_t device, ino_t inode);
  // Closes every pooled connection no open uses and no unit holds (before a fork,
  // before a rename or delete of the file with that inode when `inode` is not 0).
  static void CloseIdle(dev_t device = 0, ino_t inode = 0);
  // A connection of its own, not pooled, for completing a unit of a program that
  // ended (see unit_registry.h).
  static int16_t OpenUnpooled(const std::string& absolutePath, std::unique_ptr<Connection>& out);

  sqlite3* db() const { return db_; }
  const std::string& path() const { return path_; }
  dev_t device() const { return device_; }
  ino_t inode() const { return inode_; }
  Registry* registry();
  // True while the path it was opened by still names its file, and (WAL) that
  // file's "-shm" is still the WAL index this connection maps. A connection kept
  // while another program renamed, deleted or replaced the file is not used again:
  // its WAL index is no longer the one other programs read and write.
  bool StillAtPath() const;

  Statement& Prepared(Sql id);
  // Runs a statement that yields no row; its rc (SQLITE_DONE on success). Inside a
  // unit's transaction a write statement is kept for the journal with its changes.
  int Run(Sql id, std::initializer_list<Param> params);
  int Changes() const;

  // Transactions. Begin takes the write lock (retried for at most a quarter of a
  // second), then completes any unit of an ended program still owed to this file.
  int16_t BeginWrite();
  int16_t BeginWriteRaw(bool wait = true);  // the same without looking for units owed
  int16_t CommitWrite();
  void RollbackWrite();
  bool InTransaction() const;
  // A read transaction for a ReadSnapshot: false when the connection is in a
  // transaction already. EndSnapshot ends it (when it is still open).
  bool BeginSnapshot();
  void EndSnapshot();

  // The unit of work on this file (see unit_of_work.cpp).
  bool inUnit = false;         // holds the unit's write transaction
  std::string unitLog;         // the unit's write statements, as the journal keeps them
  uint32_t unitLogCount = 0;
  bool snapshot = false;       // a ReadSnapshot's read transaction is open
  uint64_t writes = 0;         // bumped by every write, so a pass knows to read afresh

  // Runs one journalled statement again: 0 when it ran; `differs` true when it
  // changed another number of rows than it did first or met a key or position on
  // file (the file is not as the unit found it).
  int16_t Replay(Sql id, const std::vector<Param>& params, int changes, bool& differs);

 private:
  Connection() = default;
  int16_t OpenDatabase(const std::string& absolutePath);
  int16_t CheckWholeFile(int recordLength, bool& walFormat);

 public:
  // Gives a file made before it the trigger that drops the marker (once).
  int16_t AddMarkerTrigger();

 private:

  sqlite3* db_ = nullptr;
  std::string path_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  ino_t shmInode_ = 0;  // of "-shm" when the connection opened it (WAL), else 0
  int recordLength_ = 0;
  bool pooled_ = false;
  bool registryLooked_ = false;
  Registry* registry_ = nullptr;
  std::vector<std::unique_ptr<Statement>> statements_;

 public:
  // The file drops the marker below a new record itself (a trigger), looked up
  // once; files made before get it at a program's first write (markerTried).
  bool DropsMarker();
  bool markerTried = false;

 private:
  int8_t dropsMarker_ = -1;  // unknown until looked up
};

class OpenFile {
 public:
  ~OpenFile();
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  // Opens `name` in `mode` (a slot mode or kModeDenyWrite). Status 0 and the file,
  // kStatusInUse when the mode is excluded by another open, kStatusMissing,
  // kStatusNotOpenable, or the status of what stopped the open (a damaged file 131,
  // a missing permission 134, ...).
  static int16_t Open(const std::string& name, int16_t mode, std::unique_ptr<OpenFile>& out);

  bool keyed() const { return keyed_; }
  bool writable() const { return writes_; }
  int16_t mode() const { return mode_; }
  const std::string& name() const { return name_; }
  const FileDefinition& definition() const { return definition_; }
  int lockFd() const { return lockFd_; }
  dev_t device() const { return device_; }
  ino_t inode() const { return inode_; }
  // The file's SQLite connection once the file is connected (see Connect), else null.
  Connection* connection() const { return conn_.get(); }
  // Gives a keyed file its connection: the pooled one, or SQLite's open of the file
  // with the checks of Connection::Get. The open of a file leaves this to the first
  // record call that needs it; every method below calls it. 0, or the status of what
  // stopped it (131 damaged or not one of ours, 134 a permission missing, ...),
  // OpenFailureCause saying the same.
  int16_t Connect();
  // Completes any unit of an ended program that owes this file its part (before a
  // record lock is granted). 0, or the failure.
  int16_t SettleOwed();

  // True for a key number of a unique key.
  bool Unique(int keyNumber) const;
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

  // Up to `limit` entries of a key after (key, seq) with their records, in key
  // order, up to and including `toKey` (empty: no end), into rows[0..count). 0
  // (also when none); an entry without its record (115) or a record of another
  // length (131) ends the batch as its last row.
  struct PassRow {
    Entry entry;
    std::string record;
  };
  int16_t PassBatch(int keyNumber, const std::string& key, int64_t seq, const std::string& toKey, int limit,
                    std::vector<PassRow>& rows, size_t& count);

  int16_t ReadData(int32_t position, std::string& data);
  int16_t Rewrite(int32_t position, const std::string& data);
  // A new record under one key (keyNumber 0: no key entry yet).
  int16_t AddRecord(int keyNumber, const std::string& key, const std::string& data, Entry& out);
  // A new record under every key of `keys` (number, padded value) in one call: all
  // or nothing. A unique key other than the first that is already on file fails the
  // add, or with `acceptPresent` is left to the entry on file. `out` is the entry
  // of the last key added; `failedKey` the index of the key that failed the add.
  struct NewKey {
    int keyNumber;
    std::string key;
  };
  int16_t AddRecordWithKeys(const std::vector<NewKey>& keys, const std::string& data, bool acceptPresent,
                            Entry& out, size_t& failedKey);
  int16_t AddEntry(int keyNumber, const std::string& key, int32_t position, Entry& out);
  // Removes one entry; with `dropRecord` a record left without entries is deleted.
  int16_t RemoveEntry(int keyNumber, const std::string& key, int64_t seq, int32_t position, bool dropRecord);
  // Removes the given entries of the record at `position` (each found as Find finds
  // it) and, when none is left, the record: all or nothing. `failedKey` the index of
  // an entry not found (kStatusKeyNotFound).
  int16_t RemoveEntries(const std::vector<NewKey>& keys, int32_t position, size_t& failedKey, Entry& lastRemoved);
  int16_t FreeRecord(int32_t position);
  // Takes the file into the unit of work under way now (see JoinUnitNow).
  int16_t EnterUnit();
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
  // Runs `body` as one write: its own transaction outside a unit, a part of the
  // unit's transaction inside one (`several`: the body may refuse after a change,
  // so a savepoint takes it back whole; a body without one that fails after a
  // change spoils the unit).
  template <class F>
  int16_t Write(bool several, F&& body);
  int16_t QueryEntry(Statement& statement, Entry& out);
  int16_t InsertEntry(int keyNumber, const std::string& key, int32_t position, bool newRecord, Entry& out);
  int16_t InsertRecord(const std::string& data, int entries, int32_t& position);
  int16_t RemoveOneEntry(int keyNumber, const std::string& key, int64_t seq, int32_t position, bool& removed);
  int16_t DropEntries(int32_t position, int removed, bool dropRecord);
  int16_t DeleteRecordRow(int32_t position);

  std::string name_;
  int16_t mode_ = 0;
  bool keyed_ = true;
  bool writes_ = false;
  FileDefinition definition_;
  int lockFd_ = -1;   // ".K" for keyed files, the file itself for plain files
  int dataFd_ = -1;   // plain files only
  dev_t device_ = 0;  // of the lock file
  ino_t inode_ = 0;
  std::string path_;      // keyed files: the absolute name of the data file
  dev_t dataDevice_ = 0;  // and its inode when it was opened
  ino_t dataInode_ = 0;
  std::shared_ptr<Connection> conn_;
};

// Installs the manager's wait for SQLite's write lock on a connection: at most a
// quarter of a second, then SQLITE_BUSY (kStatusBusy).
void SetBusyWait(sqlite3* db);
inline constexpr int kBusyTimeoutMs = 250;

// Maps an SQLite result code to a FileStatus (and notes the detail).
int16_t StatusFromSqlite(sqlite3* db, int rc);
// Maps an errno to a FileStatus (and notes the detail).
int16_t StatusFromErrno(int error);

// The absolute form of `path` (the current directory before a relative one); the
// directory part of a path ("." for a bare name).
std::string AbsolutePath(const std::string& path);
std::string DirectoryOf(const std::string& path);

// A test hook: called at each step of a unit's commit and of its completion (see
// the crash tests). Null in the programs.
extern void (*gUnitStepHook)();
inline void UnitStep() {
  if (gUnitStepHook) gUnitStepHook();
}

}  // namespace suite::files_detail
