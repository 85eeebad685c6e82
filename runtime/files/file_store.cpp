// Storage of one open keyed or plain file; see file_store.h for the layout.
#include "runtime/files/file_store.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <sqlite3.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "runtime/files/keyed_file.h"
#include "runtime/files/open_modes.h"

namespace suite::files_detail {

namespace {
int gLastDetail = 0;
constexpr const char* kMagic = "SUITE-KEYED-FILE 1";
constexpr int kBusyTimeoutMs = 10000;
constexpr int kMaxKeyLength = 255;
constexpr int kMaxRecordLength = 32767;

bool FileMissing(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) != 0 && errno == ENOENT;
}
}  // namespace

// SQLite's own write lock is held for one call at a time. Waiting for it polls
// every fraction of a millisecond (SQLite's default backs off to 100 ms sleeps,
// which lets a program writing without pause starve the others) and gives up
// after kBusyTimeoutMs with kStatusBusy.
namespace {
int BusyWait(void*, int attempt) {
  using namespace std::chrono;
  thread_local steady_clock::time_point firstAttempt;
  if (attempt == 0) firstAttempt = steady_clock::now();
  if (steady_clock::now() - firstAttempt > milliseconds(kBusyTimeoutMs)) return 0;
  std::this_thread::sleep_for(microseconds(attempt < 20 ? 50 : 250));
  return 1;
}
}  // namespace

void SetBusyWait(sqlite3* db) { sqlite3_busy_handler(db, &BusyWait, nullptr); }

void NoteFailureDetail(int detail) { gLastDetail = detail; }
int LastFailureDetail() { return gLastDetail; }

int16_t StatusFromErrno(int error) {
  NoteFailureDetail(error);
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kStatusDiskFull;
    case ENOENT: return kStatusMissing;
    case EACCES:
    case EPERM:
    case EROFS: return kStatusReadOnly;
    default: return kStatusIoError;
  }
}

int16_t StatusFromSqlite(sqlite3* db, int rc) {
  const int extended = db ? sqlite3_extended_errcode(db) : rc;
  NoteFailureDetail(extended);
  switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return kStatusOk;
    case SQLITE_FULL: return kStatusDiskFull;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return kStatusCorrupt;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return kStatusBusy;
    case SQLITE_READONLY:
    case SQLITE_PERM: return kStatusReadOnly;
    case SQLITE_CONSTRAINT: return kStatusDuplicateKey;
    case SQLITE_CANTOPEN: return kStatusMissing;
    case SQLITE_IOERR: {
      const int error = db ? sqlite3_system_errno(db) : 0;
      if (error == ENOSPC || error == EFBIG || error == EDQUOT) return kStatusDiskFull;
      if (extended == SQLITE_IOERR_SHORT_READ) return kStatusCorrupt;
      return kStatusIoError;
    }
    default: return kStatusIoError;
  }
}

// A prepared statement kept for the life of the open; Reset() before each use.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) { rc_ = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
  int prepareResult() const { return rc_; }
  Statement& Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return *this;
  }
  Statement& Bind(int i, int64_t v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  Statement& BindBlob(int i, const std::string& v) {
    sqlite3_bind_blob(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    return *this;
  }
  int Step() { return sqlite3_step(stmt_); }
  int64_t Int(int column) { return sqlite3_column_int64(stmt_, column); }
  std::string Blob(int column) {
    const void* data = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
  }
  sqlite3* db() const { return db_; }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

// ---- Definitions -------------------------------------------------------------------

std::string DefinitionText(const FileDefinition& d) {
  std::ostringstream out;
  out << kMagic << "\n"
      << "type " << d.type << "\n"
      << "record " << d.recordLength << "\n"
      << "block " << d.blockSize << "\n"
      << "keys " << d.keys.size() << "\n";
  for (size_t i = 0; i < d.keys.size(); ++i)
    out << "key " << (i + 1) << " " << d.keys[i].length << " " << d.keys[i].kind << " "
        << (d.keys[i].duplicates ? 1 : 0) << "\n";
  out << "end\n";
  return out.str();
}

bool ParseDefinition(const std::string& text, FileDefinition& d) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kMagic) return false;
  std::string word;
  size_t keyCount = 0;
  if (!(in >> word >> d.type) || word != "type") return false;
  if (!(in >> word >> d.recordLength) || word != "record") return false;
  if (!(in >> word >> d.blockSize) || word != "block") return false;
  if (!(in >> word >> keyCount) || word != "keys") return false;
  if (d.recordLength < 1 || d.recordLength > kMaxRecordLength || keyCount < 1 ||
      keyCount > static_cast<size_t>(kMaxKeys))
    return false;
  d.keys.clear();
  for (size_t i = 0; i < keyCount; ++i) {
    size_t number = 0;
    int dup = 0;
    KeyDefinition k;
    if (!(in >> word >> number >> k.length >> k.kind >> dup) || word != "key" || number != i + 1) return false;
    if (k.length < 1 || k.length > kMaxKeyLength) return false;
    k.duplicates = dup != 0;
    d.keys.push_back(k);
  }
  return (in >> word) && word == "end";
}

namespace {

const char* const kSchema =
    "CREATE TABLE records(pos INTEGER PRIMARY KEY, entries INTEGER NOT NULL, data BLOB);"
    "CREATE TABLE keys(keyno INTEGER NOT NULL, key BLOB NOT NULL, seq INTEGER NOT NULL,"
    " pos INTEGER NOT NULL, PRIMARY KEY(keyno, key, seq)) WITHOUT ROWID;"
    "CREATE TABLE header(id INTEGER PRIMARY KEY CHECK(id = 1), recordlength INTEGER NOT NULL,"
    " data BLOB NOT NULL);";

int16_t ApplyJournalSettings(sqlite3* db, bool networkShare) {
  // Local disk: WAL with NORMAL sync keeps every commit atomic and durable against
  // a killed program; a power cut may lose the last commits, never the file.
  // Checkpoints every 4000 pages (16 MB of WAL) rather than 1000: a page changed
  // by several calls is written back to the database once.
  // Network shares cannot carry WAL's shared memory: rollback journal, full sync.
  const char* sql = networkShare ? "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                                 : "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                                   " PRAGMA wal_autocheckpoint=4000;";
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? kStatusOk : StatusFromSqlite(db, rc);
}

}  // namespace

int16_t CreateDatabase(const std::string& path, const FileDefinition& definition, bool networkShare) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE,
                           nullptr);
  int16_t status = kStatusOk;
  if (rc != SQLITE_OK) {
    status = StatusFromSqlite(db, rc);
  } else {
    SetBusyWait(db);
    // Page size near the block size the file was asked for (SQLite accepts 512..65536).
    int page = 4096;
    if (definition.blockSize >= 8192) page = 8192;
    const std::string pragmas = "PRAGMA page_size=" + std::to_string(page) + ";";
    rc = sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_stmt* insert = nullptr;
      rc = sqlite3_prepare_v2(db, "INSERT INTO header(id, recordlength, data) VALUES(1, ?1, ?2)", -1, &insert,
                              nullptr);
      if (rc == SQLITE_OK) {
        const std::string blank(static_cast<size_t>(definition.recordLength), ' ');
        sqlite3_bind_int(insert, 1, definition.recordLength);
        sqlite3_bind_blob(insert, 2, blank.data(), static_cast<int>(blank.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(insert);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
      }
      sqlite3_finalize(insert);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
      status = ApplyJournalSettings(db, networkShare);
    } else {
      status = StatusFromSqlite(db, rc);
    }
  }
  sqlite3_close_v2(db);
  return status;
}

// ---- Opening -------------------------------------------------------------------------

OpenFile::~OpenFile() {
  statements_.clear();
  if (db_) sqlite3_close_v2(db_);
  if (dataFd_ >= 0) close(dataFd_);
  if (lockFd_ >= 0) close(lockFd_);
}

int16_t OpenFile::Open(const std::string& name, int16_t mode, std::unique_ptr<OpenFile>& out) {
  out.reset();
  const OpenModeRule* rule = FindOpenModeRule(mode);
  if (!rule) return kStatusNotOpenable;
  if (name.empty() || name.find('\0') != std::string::npos) return kStatusBadName;
  std::unique_ptr<OpenFile> file(new OpenFile());
  file->name_ = name;
  file->mode_ = mode;
  file->keyed_ = rule->keyed;
  file->writes_ = rule->writes;
  const std::string lockPath = rule->keyed ? KeyFileName(name) : name;
  const int flags = O_CLOEXEC | (rule->writes || rule->keyed ? O_RDWR : O_RDONLY);
  file->lockFd_ = open(lockPath.c_str(), flags);
  if (file->lockFd_ < 0 && (errno == EACCES || errno == EROFS) && flags != (O_CLOEXEC | O_RDONLY)) {
    // A file we may only read: readers go on; a plain file then refuses writes.
    file->lockFd_ = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (!rule->keyed) file->writes_ = false;
  }
  if (file->lockFd_ < 0) {
    const int error = errno;
    NoteFailureDetail(error);
    return error == ENOENT ? kStatusMissing : kStatusNotOpenable;
  }
  struct stat st {};
  if (fstat(file->lockFd_, &st) != 0 || !S_ISREG(st.st_mode)) return kStatusNotOpenable;
  file->device_ = st.st_dev;
  file->inode_ = st.st_ino;
  switch (TakeOpenModeLocks(file->lockFd_, *rule)) {
    case LockResult::Granted: break;
    case LockResult::HeldElsewhere: return kStatusInUse;
    case LockResult::Failed: NoteFailureDetail(errno); return kStatusNotOpenable;
  }
  const int16_t status = rule->keyed ? file->OpenKeyed() : file->OpenPlain();
  if (status != kStatusOk) return status;
  out = std::move(file);
  return kStatusOk;
}

int16_t OpenFile::OpenPlain() {
  dataFd_ = dup(lockFd_);
  if (dataFd_ < 0) return StatusFromErrno(errno);
  fcntl(dataFd_, F_SETFD, FD_CLOEXEC);
  return kStatusOk;
}

int16_t OpenFile::OpenKeyed() {
  // The key definitions, from the ".K" file.
  std::string text;
  char chunk[1024];
  for (;;) {
    const ssize_t n = pread(lockFd_, chunk, sizeof chunk, static_cast<off_t>(text.size()));
    if (n < 0) {
      NoteFailureDetail(errno);
      return kStatusNotOpenable;
    }
    if (n == 0) break;
    text.append(chunk, static_cast<size_t>(n));
    if (text.size() > 65536) return kStatusNotOpenable;
  }
  if (!ParseDefinition(text, definition_)) return kStatusNotOpenable;

  // Never let SQLite create a missing data file.
  if (FileMissing(name_)) {
    NoteFailureDetail(ENOENT);
    return kStatusMissing;
  }
  int rc = sqlite3_open_v2(name_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    StatusFromSqlite(db_, rc);
    return kStatusNotOpenable;
  }
  SetBusyWait(db_);
  sqlite3_extended_result_codes(db_, 1);
  // Check that this is one of our files and that it is whole: the header row must
  // match the key file and the database must not be shorter than its page count.
  // Only then are the journal settings applied: a file refused here is not written.
  {
    // The statements end (and their read transaction with them) before the journal
    // settings, which cannot change inside a transaction.
    Statement check(db_, "SELECT recordlength, length(data) FROM header WHERE id = 1");
    if (!check.ok()) {
      StatusFromSqlite(db_, check.prepareResult());
      return kStatusNotOpenable;
    }
    rc = check.Step();
    if (rc != SQLITE_ROW || check.Int(0) != definition_.recordLength || check.Int(1) != definition_.recordLength) {
      if (rc != SQLITE_ROW) StatusFromSqlite(db_, rc);
      return kStatusNotOpenable;
    }
    Statement pages(db_, "PRAGMA page_count");
    Statement pageSize(db_, "PRAGMA page_size");
    if (!pages.ok() || !pageSize.ok() || pages.Step() != SQLITE_ROW || pageSize.Step() != SQLITE_ROW)
      return kStatusNotOpenable;
    struct stat dataStat {};
    struct stat walStat {};
    const bool walInUse = stat((name_ + "-wal").c_str(), &walStat) == 0 && walStat.st_size > 0;
    if (stat(name_.c_str(), &dataStat) != 0) return kStatusNotOpenable;
    if (!walInUse && dataStat.st_size < pages.Int(0) * pageSize.Int(0)) {
      NoteFailureDetail(SQLITE_CORRUPT);
      return kStatusNotOpenable;
    }
  }
  if (ApplyJournalSettings(db_, OnNetworkShare(name_)) == kStatusBusy) {
    // Another program is mid-write; the journal mode already set on the file holds.
  }
  return kStatusOk;
}

// ---- Statements and transactions ----------------------------------------------------

Statement& OpenFile::Prepared(int index, const char* sql) {
  if (statements_.size() <= static_cast<size_t>(index)) statements_.resize(static_cast<size_t>(index) + 1);
  auto& slot = statements_[static_cast<size_t>(index)];
  if (!slot) slot = std::make_unique<Statement>(db_, sql);
  return slot->Reset();
}

enum StatementIndex {
  kBegin, kCommit, kRollback, kFirst, kLast, kGreaterEqual, kAfter, kBefore, kFind, kAny, kRead, kRewrite,
  kInsertRecord, kInsertKey, kLastSeq, kAdjust, kEntriesOf, kDeleteKey, kDeleteRecord, kDeleteKeysOf, kCount,
  kReadHeader, kRewriteHeader, kDropMarker, kTopPosition, kMarkRecord, kFindDirect,
};

int16_t OpenFile::Begin() {
  Statement& s = Prepared(kBegin, "BEGIN IMMEDIATE");
  if (!s.ok()) return StatusFromSqlite(db_, s.prepareResult());
  const int rc = s.Step();
  return rc == SQLITE_DONE ? kStatusOk : StatusFromSqlite(db_, rc);
}

int16_t OpenFile::Commit() {
  Statement& s = Prepared(kCommit, "COMMIT");
  const int rc = s.ok() ? s.Step() : s.prepareResult();
  if (rc == SQLITE_DONE) return kStatusOk;
  const int16_t status = StatusFromSqlite(db_, rc);
  Rollback();
  return status;
}

void OpenFile::Rollback() {
  if (sqlite3_get_autocommit(db_)) return;
  Statement& s = Prepared(kRollback, "ROLLBACK");
  if (s.ok()) s.Step();
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

int16_t OpenFile::PrepareKey(int keyNumber, const std::string& key, std::string& padded) const {
  if (keyNumber < 1 || keyNumber > static_cast<int>(definition_.keys.size())) return kStatusBadKeyNumber;
  const size_t length = static_cast<size_t>(definition_.keys[static_cast<size_t>(keyNumber - 1)].length);
  if (key.size() > length) {
    // Trailing blanks beyond the length are padding, not key bytes.
    if (key.find_first_not_of(' ', length) != std::string::npos) return kStatusKeyTooLong;
    padded = key.substr(0, length);
    return kStatusOk;
  }
  padded = key;
  padded.resize(length, ' ');
  return kStatusOk;
}

// ---- Key positioning --------------------------------------------------------------

int16_t OpenFile::QueryEntry(Statement& s, Entry& out) {
  if (!s.ok()) return StatusFromSqlite(db_, s.prepareResult());
  const int rc = s.Step();
  if (rc == SQLITE_ROW) {
    out.key = s.Blob(0);
    out.seq = s.Int(1);
    out.position = static_cast<int32_t>(s.Int(2));
    s.Reset();
    return kStatusOk;
  }
  s.Reset();
  return rc == SQLITE_DONE ? kStatusEndOfKey : StatusFromSqlite(db_, rc);
}

int16_t OpenFile::First(int keyNumber, Entry& out) {
  return QueryEntry(
      Prepared(kFirst, "SELECT key, seq, pos FROM keys WHERE keyno = ?1 ORDER BY key, seq LIMIT 1").Bind(1, keyNumber),
      out);
}

int16_t OpenFile::Last(int keyNumber, Entry& out) {
  return QueryEntry(Prepared(kLast, "SELECT key, seq, pos FROM keys WHERE keyno = ?1 ORDER BY key DESC, seq DESC LIMIT 1")
                        .Bind(1, keyNumber),
                    out);
}

int16_t OpenFile::EqualOrGreater(int keyNumber, const std::string& key, Entry& out) {
  return QueryEntry(
      Prepared(kGreaterEqual, "SELECT key, seq, pos FROM keys WHERE keyno = ?1 AND key >= ?2 ORDER BY key, seq LIMIT 1")
          .Bind(1, keyNumber)
          .BindBlob(2, key),
      out);
}

int16_t OpenFile::After(int keyNumber, const std::string& key, int64_t seq, Entry& out) {
  return QueryEntry(Prepared(kAfter,
                             "SELECT key, seq, pos FROM keys WHERE keyno = ?1 AND (key, seq) > (?2, ?3)"
                             " ORDER BY key, seq LIMIT 1")
                        .Bind(1, keyNumber)
                        .BindBlob(2, key)
                        .Bind(3, seq),
                    out);
}

int16_t OpenFile::Before(int keyNumber, const std::string& key, int64_t seq, Entry& out) {
  return QueryEntry(Prepared(kBefore,
                             "SELECT key, seq, pos FROM keys WHERE keyno = ?1 AND (key, seq) < (?2, ?3)"
                             " ORDER BY key DESC, seq DESC LIMIT 1")
                        .Bind(1, keyNumber)
                        .BindBlob(2, key)
                        .Bind(3, seq),
                    out);
}

int16_t OpenFile::Find(int keyNumber, const std::string& key, int32_t position, Entry& out) {
  // Most entries carry their record's position as sequence (see NextSeq), unique
  // keys carry 0: one primary-key lookup. Otherwise walk that value's duplicates.
  const bool duplicates = definition_.keys[static_cast<size_t>(keyNumber - 1)].duplicates;
  int16_t status = QueryEntry(Prepared(kFindDirect, "SELECT key, seq, pos FROM keys WHERE keyno = ?1 AND key = ?2"
                                                    " AND seq = ?3 AND pos = ?4")
                                  .Bind(1, keyNumber)
                                  .BindBlob(2, key)
                                  .Bind(3, duplicates ? position : 0)
                                  .Bind(4, position),
                              out);
  if (status == kStatusEndOfKey && duplicates)
    status = QueryEntry(Prepared(kFind, "SELECT key, seq, pos FROM keys WHERE keyno = ?1 AND key = ?2 AND pos = ?3"
                                        " ORDER BY seq LIMIT 1")
                            .Bind(1, keyNumber)
                            .BindBlob(2, key)
                            .Bind(3, position),
                        out);
  return status == kStatusEndOfKey ? kStatusKeyNotFound : status;
}

int16_t OpenFile::AnyEntry(int keyNumber) {
  Entry ignored;
  const int16_t status = First(keyNumber, ignored);
  return status == kStatusEndOfKey ? kStatusNoEntries : status;
}

// ---- Records --------------------------------------------------------------------

int16_t OpenFile::ReadData(int32_t position, std::string& data) {
  Statement& s = Prepared(kRead, "SELECT data FROM records WHERE pos = ?1 AND data IS NOT NULL").Bind(1, position);
  if (!s.ok()) return StatusFromSqlite(db_, s.prepareResult());
  const int rc = s.Step();
  if (rc == SQLITE_ROW) {
    std::string read = s.Blob(0);
    s.Reset();
    if (read.size() != static_cast<size_t>(definition_.recordLength)) return kStatusCorrupt;
    data = std::move(read);
    return kStatusOk;
  }
  s.Reset();
  return rc == SQLITE_DONE ? kStatusNoRecord : StatusFromSqlite(db_, rc);
}

int16_t OpenFile::Rewrite(int32_t position, const std::string& data) {
  if (data.size() != static_cast<size_t>(definition_.recordLength)) return kStatusWrongLength;
  if (!writes_) return kStatusReadOnly;
  // One statement is atomic by itself; no explicit transaction needed.
  Statement& s = Prepared(kRewrite, "UPDATE records SET data = ?2 WHERE pos = ?1 AND data IS NOT NULL").Bind(1, position).BindBlob(2, data);
  if (!s.ok()) return StatusFromSqlite(db_, s.prepareResult());
  const int rc = s.Step();
  s.Reset();
  if (rc != SQLITE_DONE) return StatusFromSqlite(db_, rc);
  return sqlite3_changes(db_) == 1 ? kStatusOk : kStatusNoRecord;
}

// Duplicates of a key value come back in the order they were added, so a new
// entry's sequence is above every sequence of that value; it is the record's
// position when that is high enough, which lets Find go straight to it.
int16_t OpenFile::NextSeq(int keyNumber, const std::string& key, int32_t position, int64_t& seq) {
  if (!definition_.keys[static_cast<size_t>(keyNumber - 1)].duplicates) {
    seq = 0;
    return kStatusOk;
  }
  Statement& s = Prepared(kLastSeq, "SELECT max(seq) FROM keys WHERE keyno = ?1 AND key = ?2")
                     .Bind(1, keyNumber)
                     .BindBlob(2, key);
  if (!s.ok()) return StatusFromSqlite(db_, s.prepareResult());
  const int rc = s.Step();
  if (rc != SQLITE_ROW) {
    s.Reset();
    return StatusFromSqlite(db_, rc);
  }
  seq = std::max<int64_t>(position, s.Int(0) + 1);
  s.Reset();
  return kStatusOk;
}

int16_t OpenFile::InsertEntry(int keyNumber, const std::string& key, int32_t position, Entry& out) {
  int64_t seq = 0;
  int16_t status = NextSeq(keyNumber, key, position, seq);
  if (status != kStatusOk) return status;
  Statement& s = Prepared(kInsertKey, "INSERT INTO keys(keyno, key, seq, pos) VALUES(?1, ?2, ?3, ?4)")
                     .Bind(1, keyNumber)
                     .BindBlob(2, key)
                     .Bind(3, seq)
                     .Bind(4, position);
  if (!s.ok()) return StatusFromSqlite(db_, s.prepareResult());
  const int rc = s.Step();
  s.Reset();
  if (rc != SQLITE_DONE) return StatusFromSqlite(db_, rc);
  out.key = key;
  out.seq = seq;
  out.position = position;
  return kStatusOk;
}

int16_t OpenFile::AdjustEntries(int32_t position, int delta, int64_t& remaining) {
  Statement& s = Prepared(kAdjust, "UPDATE records SET entries = entries + ?2 WHERE pos = ?1 AND data IS NOT NULL RETURNING entries")
                     .Bind(1, position)
                     .Bind(2, delta);
  if (!s.ok()) return StatusFromSqlite(db_, s.prepareResult());
  int rc = s.Step();
  if (rc == SQLITE_DONE) {
    s.Reset();
    return kStatusNoRecord;
  }
  if (rc != SQLITE_ROW) {
    s.Reset();
    return StatusFromSqlite(db_, rc);
  }
  remaining = s.Int(0);
  rc = s.Step();
  s.Reset();
  return rc == SQLITE_DONE ? kStatusOk : StatusFromSqlite(db_, rc);
}

int16_t OpenFile::AddRecord(int keyNumber, const std::string& key, const std::string& data, Entry& out) {
  if (data.size() != static_cast<size_t>(definition_.recordLength)) return kStatusWrongLength;
  return InTransaction([&]() -> int16_t {
    Statement& s = Prepared(kInsertRecord, "INSERT INTO records(entries, data) VALUES(?1, ?2)")
                       .Bind(1, keyNumber > 0 ? 1 : 0)
                       .BindBlob(2, data);
    if (!s.ok()) return StatusFromSqlite(db_, s.prepareResult());
    const int rc = s.Step();
    s.Reset();
    if (rc != SQLITE_DONE) return StatusFromSqlite(db_, rc);
    const sqlite3_int64 position = sqlite3_last_insert_rowid(db_);
    if (position <= 0 || position > INT32_MAX) {
      NoteFailureDetail(SQLITE_FULL);
      return kStatusDiskFull;
    }
    // The marker below the new record has done its work (see DeleteRecordRow).
    Statement& m = Prepared(kDropMarker, "DELETE FROM records WHERE pos = ?1 AND data IS NULL").Bind(1, position - 1);
    const int mrc = m.Step();
    m.Reset();
    if (mrc != SQLITE_DONE) return StatusFromSqlite(db_, mrc);
    if (keyNumber == 0) {
      out = Entry{{}, 0, static_cast<int32_t>(position)};
      return kStatusOk;
    }
    return InsertEntry(keyNumber, key, static_cast<int32_t>(position), out);
  });
}

int16_t OpenFile::AddEntry(int keyNumber, const std::string& key, int32_t position, Entry& out) {
  return InTransaction([&]() -> int16_t {
    int64_t remaining = 0;
    const int16_t adjusted = AdjustEntries(position, 1, remaining);
    if (adjusted != kStatusOk) return adjusted;
    return InsertEntry(keyNumber, key, position, out);
  });
}

int16_t OpenFile::RemoveEntry(int keyNumber, const std::string& key, int64_t seq, int32_t position, bool dropRecord) {
  return InTransaction([&]() -> int16_t {
    Statement& s = Prepared(kDeleteKey, "DELETE FROM keys WHERE keyno = ?1 AND key = ?2 AND seq = ?3 AND pos = ?4")
                       .Bind(1, keyNumber)
                       .BindBlob(2, key)
                       .Bind(3, seq)
                       .Bind(4, position);
    if (!s.ok()) return StatusFromSqlite(db_, s.prepareResult());
    const int rc = s.Step();
    s.Reset();
    if (rc != SQLITE_DONE) return StatusFromSqlite(db_, rc);
    if (sqlite3_changes(db_) != 1) return kStatusKeyNotFound;
    int64_t remaining = 0;
    const int16_t adjusted = AdjustEntries(position, -1, remaining);
    if (adjusted == kStatusNoRecord) return kStatusOk;  // an entry without record: now gone too
    if (adjusted != kStatusOk) return adjusted;
    if (dropRecord && remaining <= 0) {
      return DeleteRecordRow(position);
    }
    return kStatusOk;
  });
}

// A new record takes the highest position + 1, so deleting the record at the
// highest position would let the next add reuse it. That row is kept as a marker
// (no data, never read) until a higher record exists; there is at most one.
int16_t OpenFile::DeleteRecordRow(int32_t position) {
  Statement& top = Prepared(kTopPosition, "SELECT max(pos) FROM records");
  if (!top.ok()) return StatusFromSqlite(db_, top.prepareResult());
  int rc = top.Step();
  if (rc != SQLITE_ROW) {
    top.Reset();
    return StatusFromSqlite(db_, rc);
  }
  const bool highest = top.Int(0) == position;
  top.Reset();
  Statement& d = highest ? Prepared(kMarkRecord, "UPDATE records SET data = NULL, entries = 0 WHERE pos = ?1")
                         : Prepared(kDeleteRecord, "DELETE FROM records WHERE pos = ?1");
  d.Bind(1, position);
  rc = d.Step();
  d.Reset();
  return rc == SQLITE_DONE ? kStatusOk : StatusFromSqlite(db_, rc);
}

int16_t OpenFile::FreeRecord(int32_t position) {
  return InTransaction([&]() -> int16_t {
    Statement& e = Prepared(kEntriesOf, "SELECT entries FROM records WHERE pos = ?1 AND data IS NOT NULL").Bind(1, position);
    if (!e.ok()) return StatusFromSqlite(db_, e.prepareResult());
    int rc = e.Step();
    if (rc != SQLITE_ROW) {
      e.Reset();
      return rc == SQLITE_DONE ? kStatusNoRecord : StatusFromSqlite(db_, rc);
    }
    const int64_t entries = e.Int(0);
    e.Reset();
    if (entries > 0) {
      // Rare: the record still has entries; they go with it (a scan of the keys).
      Statement& k = Prepared(kDeleteKeysOf, "DELETE FROM keys WHERE pos = ?1").Bind(1, position);
      rc = k.Step();
      k.Reset();
      if (rc != SQLITE_DONE) return StatusFromSqlite(db_, rc);
    }
    return DeleteRecordRow(position);
  });
}

int16_t OpenFile::RecordCount(int32_t& count) {
  Statement& s = Prepared(kCount, "SELECT count(*) FROM records WHERE data IS NOT NULL");
  if (!s.ok()) return StatusFromSqlite(db_, s.prepareResult());
  const int rc = s.Step();
  if (rc != SQLITE_ROW) {
    s.Reset();
    return StatusFromSqlite(db_, rc);
  }
  count = static_cast<int32_t>(s.Int(0));
  s.Reset();
  return kStatusOk;
}

int16_t OpenFile::ReadHeader(std::string& data) {
  Statement& s = Prepared(kReadHeader, "SELECT data FROM header WHERE id = 1");
  if (!s.ok()) return StatusFromSqlite(db_, s.prepareResult());
  const int rc = s.Step();
  if (rc != SQLITE_ROW) {
    s.Reset();
    return rc == SQLITE_DONE ? kStatusCorrupt : StatusFromSqlite(db_, rc);
  }
  data = s.Blob(0);
  s.Reset();
  return kStatusOk;
}

int16_t OpenFile::RewriteHeader(const std::string& data) {
  if (data.size() != static_cast<size_t>(definition_.recordLength)) return kStatusWrongLength;
  if (!writes_) return kStatusReadOnly;
  Statement& s = Prepared(kRewriteHeader, "UPDATE header SET data = ?1 WHERE id = 1").BindBlob(1, data);
  if (!s.ok()) return StatusFromSqlite(db_, s.prepareResult());
  const int rc = s.Step();
  s.Reset();
  if (rc != SQLITE_DONE) return StatusFromSqlite(db_, rc);
  return sqlite3_changes(db_) == 1 ? kStatusOk : kStatusCorrupt;
}

int16_t OpenFile::Check() {
  // SQLite's own check of pages and indexes, then ours: every entry leads to a
  // record and every record's entry count is the number of its entries.
  const char* const checks[] = {
      "PRAGMA quick_check",
      "SELECT count(*) FROM keys WHERE pos NOT IN (SELECT pos FROM records WHERE data IS NOT NULL)",
      "SELECT count(*) FROM records r LEFT JOIN (SELECT pos, count(*) AS n FROM keys GROUP BY pos) k"
      " ON k.pos = r.pos WHERE r.data IS NOT NULL AND r.entries != coalesce(k.n, 0)",
      "SELECT count(*) FROM records WHERE data IS NOT NULL AND length(data) != (SELECT recordlength FROM header)",
  };
  for (size_t i = 0; i < std::size(checks); ++i) {
    Statement check(db_, checks[i]);
    if (!check.ok()) return StatusFromSqlite(db_, check.prepareResult());
    const int rc = check.Step();
    if (rc != SQLITE_ROW) return StatusFromSqlite(db_, rc);
    const bool fine = i == 0 ? check.Blob(0) == "ok" : check.Int(0) == 0;
    if (!fine) {
      NoteFailureDetail(static_cast<int>(i) + 1);
      return kStatusCorrupt;
    }
  }
  return kStatusOk;
}

// ---- Plain files ------------------------------------------------------------------

int16_t OpenFile::ReadPlain(int32_t recordNumber, int length, std::string& buffer) {
  if (length < 1 || length > kMaxRecordLength) return kStatusWrongLength;
  if (recordNumber < 1) return kStatusNoRecord;
  std::string read(static_cast<size_t>(length), '\0');
  const off_t offset = static_cast<off_t>(recordNumber - 1) * length;
  size_t done = 0;
  while (done < read.size()) {
    const ssize_t n = pread(dataFd_, read.data() + done, read.size() - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return StatusFromErrno(errno);
    }
    if (n == 0) return kStatusNoRecord;  // past the last whole record
    done += static_cast<size_t>(n);
  }
  buffer = std::move(read);
  return kStatusOk;
}

int16_t OpenFile::WritePlain(int32_t recordNumber, int length, const std::string& buffer) {
  if (!writes_) return kStatusReadOnly;
  if (length < 1 || length > kMaxRecordLength || buffer.size() != static_cast<size_t>(length)) return kStatusWrongLength;
  if (recordNumber < 1) return kStatusNoRecord;
  struct stat st {};
  if (fstat(dataFd_, &st) != 0) return StatusFromErrno(errno);
  const off_t offset = static_cast<off_t>(recordNumber - 1) * length;
  if (offset > st.st_size) return kStatusNoRecord;  // no gaps: at most one past the last record
  size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t n = pwrite(dataFd_, buffer.data() + done, buffer.size() - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      // A record that did not fit is taken back whole: the file keeps its old length.
      if (offset + static_cast<off_t>(buffer.size()) > st.st_size && ftruncate(dataFd_, st.st_size) != 0)
        NoteFailureDetail(errno);
      return StatusFromErrno(error);
    }
    done += static_cast<size_t>(n);
  }
  return kStatusOk;
}

}  // namespace suite::files_detail
