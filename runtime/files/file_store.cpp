// Storage of one open keyed or plain file; see file_store.h for the layout.
#include "runtime/files/file_store.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <pthread.h>
#include <sqlite3.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "runtime/files/keyed_file.h"
#include "runtime/files/open_modes.h"
#include "runtime/files/unit_registry.h"
#include "runtime/files/unit_store.h"

namespace suite::files_detail {

void (*gUnitStepHook)() = nullptr;

namespace {
int gLastDetail = 0;
int16_t gOpenCause = 0;
constexpr const char* kMagic = "SUITE-KEYED-FILE 1";
constexpr int kMaxKeyLength = 255;
constexpr int kMaxRecordLength = 32767;
// The sequence of a duplicate key entry added with its new record: the record's
// position times this (see InsertEntry).
constexpr int64_t kNewEntryStride = int64_t{1} << 24;
// Connections kept for files no open uses any more; the oldest go beyond this.
constexpr size_t kIdleConnections = 32;
// WAL bytes kept after a checkpoint; a closing connection leaves an empty WAL file.
constexpr int kWalSizeLimit = 16 * 1024 * 1024;

// The cause of a failed open, as a status (see OpenFailureCause).
void NoteOpenCause(int16_t cause) { gOpenCause = cause; }
int16_t CauseFromErrno(int error) {
  switch (error) {
    case ENOENT: return kStatusMissing;
    case ENOSPC:
    case EDQUOT: return kStatusDiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return kStatusReadOnly;
    case ELOOP: return kStatusBadName;
    default: return kStatusIoError;
  }
}
int16_t CauseFromSqlite(sqlite3* db, int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return kStatusCorrupt;
    case SQLITE_FULL: return kStatusDiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return kStatusReadOnly;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR: {
      const int error = db ? sqlite3_system_errno(db) : 0;
      if (error != 0) return CauseFromErrno(error);
      return (rc & 0xff) == SQLITE_CANTOPEN ? kStatusMissing : kStatusIoError;
    }
    default: return kStatusIoError;
  }
}
}  // namespace

int16_t OpenFailureCauseDetail() { return gOpenCause; }

// SQLite's own write lock is held for one call (or one unit) at a time. Waiting
// for it polls every fraction of a millisecond (SQLite's default backs off to
// 100 ms sleeps, which lets a program writing without pause starve the others)
// and gives up after kBusyTimeoutMs with kStatusBusy: no program waits longer on
// another than that.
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

void AfterGuardedCall(int16_t status) {
  if (status == kStatusBusy || status == kStatusDiskFull || status == kStatusIoError || status == kStatusCorrupt)
    if (UnitOpen()) SpoilUnit(status);
}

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

std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char buffer[PATH_MAX];
  if (!getcwd(buffer, sizeof buffer)) return path;
  std::string cwd = buffer;
  if (cwd.empty() || cwd.back() != '/') cwd += '/';
  return cwd + (path.rfind("./", 0) == 0 ? path.substr(2) : path);
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// A prepared statement kept for the life of the connection; Reset() before each use.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) { rc_ = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
  int prepareResult() const { return rc_ == SQLITE_OK ? SQLITE_ERROR : rc_; }
  // Every use binds all of a statement's parameters, so a reset keeps the old ones.
  Statement& Reset() {
    if (stmt_) sqlite3_reset(stmt_);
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
  Statement& Bind(int i, const Param& p) {
    switch (p.kind) {
      case Param::Null: sqlite3_bind_null(stmt_, i); break;
      case Param::Number: sqlite3_bind_int64(stmt_, i, p.number); break;
      case Param::Bytes: BindBlob(i, *p.bytes); break;
    }
    return *this;
  }
  int Step() { return sqlite3_step(stmt_); }
  int64_t Int(int column) { return sqlite3_column_int64(stmt_, column); }
  bool IsNull(int column) { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
  std::string Blob(int column) {
    const void* data = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
  }
  void BlobInto(int column, std::string& out) {
    const void* data = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    out.assign(data ? static_cast<const char*>(data) : "", static_cast<size_t>(size));
  }
  std::string Text(int column) {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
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
    " data BLOB NOT NULL);"
    "CREATE TRIGGER records_drop_marker AFTER INSERT ON records"
    " BEGIN DELETE FROM records WHERE pos = new.pos - 1 AND data IS NULL; END;";

// Local disk: WAL with NORMAL sync keeps every commit atomic and durable against
// a killed program; a power cut may lose the last commits, never the file.
// Checkpoints every 4000 pages (16 MB of WAL) rather than 1000: a page changed
// by several calls is written back to the database once.
// Network shares cannot carry WAL's shared memory: rollback journal, full sync.
const char* JournalModeSql(bool networkShare) {
  return networkShare ? "PRAGMA journal_mode=DELETE" : "PRAGMA journal_mode=WAL";
}
std::string ConnectionSettingsSql(bool networkShare) {
  return networkShare ? std::string("PRAGMA synchronous=FULL;")
                      : "PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=" + std::to_string(kWalSizeLimit) + ";";
}
constexpr int kWalCheckpointPages = 4000;

// The settings of a connection (the journal mode is the file's own).
int ApplyConnectionSettings(sqlite3* db, bool networkShare) {
  const int rc = sqlite3_exec(db, ConnectionSettingsSql(networkShare).c_str(), nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && !networkShare) sqlite3_wal_autocheckpoint(db, kWalCheckpointPages);
  return rc;
}

int16_t ApplyJournalSettings(sqlite3* db, bool networkShare) {
  int rc = sqlite3_exec(db, JournalModeSql(networkShare), nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = ApplyConnectionSettings(db, networkShare);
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
    // On local disk the file, still under its temporary name, is written without a
    // journal or a sync and put in WAL at once; one sync after the close makes it
    // durable before the pair is moved into place (a crash before leaves only the
    // temporary name, which nothing opens).
    const std::string pragmas = "PRAGMA page_size=" + std::to_string(page) + ";" +
                                (networkShare ? "" : "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY;");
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
    if (rc == SQLITE_OK && !networkShare) rc = sqlite3_exec(db, JournalModeSql(false), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      status = StatusFromSqlite(db, rc);
    } else if (networkShare) {
      status = ApplyJournalSettings(db, networkShare);
    }
  }
  sqlite3_close_v2(db);
  if (status == kStatusOk && !networkShare) status = SyncClosedFile(path);
  return status;
}

int16_t SyncClosedFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return StatusFromErrno(errno);
  const bool synced = fdatasync(fd) == 0;
  const int error = errno;
  close(fd);
  return synced ? kStatusOk : StatusFromErrno(error);
}

// ---- Statements ----------------------------------------------------------------------

namespace {

struct SqlText {
  const char* text;
  bool journalled;  // a write kept for a unit's journal
};

// By Sql number (see the enum): never renumber, only add at the end.
constexpr SqlText kSqlTexts[] = {
    {"BEGIN IMMEDIATE", false},
    {"COMMIT", false},
    {"ROLLBACK", false},
    {"BEGIN", false},
    {"SAVEPOINT call", false},
    {"RELEASE call", false},
    {"ROLLBACK TO call", false},
    {"SELECT key, seq, pos FROM keys WHERE keyno = ?1 ORDER BY key, seq LIMIT 1", false},
    {"SELECT key, seq, pos FROM keys WHERE keyno = ?1 ORDER BY key DESC, seq DESC LIMIT 1", false},
    {"SELECT key, seq, pos FROM keys WHERE keyno = ?1 AND key >= ?2 ORDER BY key, seq LIMIT 1", false},
    {"SELECT key, seq, pos FROM keys WHERE keyno = ?1 AND (key, seq) > (?2, ?3) ORDER BY key, seq LIMIT 1", false},
    {"SELECT key, seq, pos FROM keys WHERE keyno = ?1 AND (key, seq) < (?2, ?3) ORDER BY key DESC, seq DESC LIMIT 1",
     false},
    {"SELECT key, seq, pos FROM keys WHERE keyno = ?1 AND key = ?2 AND pos = ?3 ORDER BY seq LIMIT 1", false},
    {"SELECT key, seq, pos FROM keys WHERE keyno = ?1 AND key = ?2 AND seq = ?3 AND pos = ?4", false},
    {"SELECT data FROM records WHERE pos = ?1 AND data IS NOT NULL", false},
    {"UPDATE records SET data = ?2 WHERE pos = ?1 AND data IS NOT NULL", true},
    // The record insert is journalled as the insert at its position (below). OR
    // FAIL: the insert cannot meet a constraint, and without an ABORT to take
    // back SQLite keeps no statement journal for it (the trigger that drops the
    // marker below it would otherwise make one at every add).
    {"INSERT OR FAIL INTO records(entries, data) VALUES(?1, ?2)", false},
    {"INSERT INTO records(pos, entries, data) VALUES(?1, ?2, ?3)", true},
    {"INSERT INTO keys(keyno, key, seq, pos) VALUES(?1, ?2, ?3, ?4)", true},
    {"INSERT OR IGNORE INTO keys(keyno, key, seq, pos) VALUES(?1, ?2, ?3, ?4)", true},
    {"SELECT max(seq) FROM keys WHERE keyno = ?1 AND key = ?2", false},
    {"UPDATE records SET entries = entries + 1 WHERE pos = ?1 AND data IS NOT NULL", true},
    {"UPDATE records SET entries = entries + ?2 WHERE pos = ?1 AND data IS NOT NULL RETURNING entries", true},
    {"UPDATE records SET entries = ?2 WHERE pos = ?1 AND data IS NOT NULL", true},
    {"SELECT entries FROM records WHERE pos = ?1 AND data IS NOT NULL", false},
    {"DELETE FROM keys WHERE keyno = ?1 AND key = ?2 AND seq = ?3 AND pos = ?4", true},
    {"DELETE FROM records WHERE pos = ?1", true},
    {"DELETE FROM keys WHERE pos = ?1", true},
    {"SELECT count(*) FROM records WHERE data IS NOT NULL", false},
    {"SELECT data FROM header WHERE id = 1", false},
    {"UPDATE header SET data = ?1 WHERE id = 1", true},
    {"DELETE FROM records WHERE pos = ?1 AND data IS NULL", true},
    {"SELECT max(pos) FROM records", false},
    {"UPDATE records SET data = NULL, entries = 0 WHERE pos = ?1", true},
    {"SELECT k.key, k.seq, k.pos, r.data FROM keys k LEFT JOIN records r ON r.pos = k.pos AND r.data IS NOT NULL"
     " WHERE k.keyno = ?1 AND (k.key, k.seq) > (?2, ?3) AND k.key <= ?4 ORDER BY k.key, k.seq LIMIT ?5",
     false},
    {"SELECT k.key, k.seq, k.pos, r.data FROM keys k LEFT JOIN records r ON r.pos = k.pos AND r.data IS NOT NULL"
     " WHERE k.keyno = ?1 AND (k.key, k.seq) > (?2, ?3) ORDER BY k.key, k.seq LIMIT ?5",
     false},
    {"SELECT recordlength, length(data) FROM header WHERE id = 1", false},
    {"PRAGMA page_count", false},
    {"PRAGMA page_size", false},
    {"PRAGMA journal_mode", false},
    {"SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name = 'records_drop_marker'", false},
    {"DELETE FROM records WHERE pos = ?1 AND entries = ?2 AND data IS NOT NULL"
     " AND pos < (SELECT max(pos) FROM records)",
     true},
    // The marker below a new record has done its work (see DeleteRecordRow).
    {"CREATE TRIGGER IF NOT EXISTS records_drop_marker AFTER INSERT ON records"
     " BEGIN DELETE FROM records WHERE pos = new.pos - 1 AND data IS NULL; END",
     false},
};
static_assert(std::size(kSqlTexts) == kSqlCount_, "one text per statement number");

char* PutNumber(char* out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) *out++ = static_cast<char>((v >> (8 * i)) & 0xff);
  return out;
}

// One statement of a unit's journal: its number, its bindings and the rows it
// changed, laid out in one step (every write of a unit passes here).
void AppendToLog(Connection& c, Sql id, std::initializer_list<Param> params, int changes) {
  std::string& log = c.unitLog;
  size_t size = 6;
  for (const Param& p : params) size += 1 + (p.kind == Param::Number ? 8 : p.kind == Param::Bytes ? 4 + p.bytes->size() : 0);
  const size_t at = log.size();
  log.resize(at + size);
  char* out = log.data() + at;
  *out++ = static_cast<char>(id);
  *out++ = static_cast<char>(params.size());
  out = PutNumber(out, static_cast<uint32_t>(changes), 4);
  for (const Param& p : params) {
    *out++ = static_cast<char>(p.kind);
    if (p.kind == Param::Number) out = PutNumber(out, static_cast<uint64_t>(p.number), 8);
    if (p.kind == Param::Bytes) {
      out = PutNumber(out, p.bytes->size(), 4);
      if (!p.bytes->empty()) std::memcpy(out, p.bytes->data(), p.bytes->size());
      out += p.bytes->size();
    }
  }
  ++c.unitLogCount;
}

// ---- The connection pool -------------------------------------------------------------

struct Pool {
  std::vector<std::shared_ptr<Connection>> connections;  // most recently used last
};

// A child made by fork must never use the connections it inherited (SQLite's rule):
// it lets go of them without closing. Before the fork the parent closes those no
// open uses, so a child that opens the same files meets no inherited lock state.
bool gPoolInheritedByFork = false;

Pool& ThePool() {
  static Pool* pool = new Pool();  // outlives the file table at exit; closed by ClosePoolAtExit
  static const int watching = [] {
    pthread_atfork([] { Connection::CloseIdle(); }, nullptr, [] { gPoolInheritedByFork = true; });
    std::atexit([] {
      if (!gPoolInheritedByFork) Connection::CloseIdle();
    });
    return 0;
  }();
  static_cast<void>(watching);
  if (gPoolInheritedByFork) {
    gPoolInheritedByFork = false;
    for (auto& c : pool->connections) new std::shared_ptr<Connection>(std::move(c));  // never closed here
    pool->connections.clear();
  }
  return *pool;
}

}  // namespace

Connection::~Connection() {
  statements_.clear();
  if (!db_) return;
  // A pooled connection outlives the open that checked its file: if the file was
  // renamed or replaced since, it closes without a checkpoint, and since every
  // connection keeps its WAL file, the close never deletes a file by name.
  const int fd = pooled_ ? open(KeyFileName(path_).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW) : -1;
  bool same = !pooled_;
  if (fd >= 0 && TakeReaderHold(fd) == LockResult::Granted) same = StillAtPath();
  if (!same) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(db_);
  if (fd >= 0) close(fd);
}

bool Connection::StillAtPath() const {
  struct stat st {};
  if (lstat(path_.c_str(), &st) != 0 || st.st_dev != device_ || st.st_ino != inode_) return false;
  // The WAL index this connection maps must be the one other programs use: a
  // rename or delete takes "-shm" away, and a new one is made beside the file.
  if (shmInode_ == 0) return true;
  return lstat((path_ + "-shm").c_str(), &st) == 0 && st.st_ino == shmInode_;
}

Registry* Connection::registry() {
  if (!registryLooked_) {
    registry_ = RegistryOf(DirectoryOf(path_));
    registryLooked_ = registry_ != nullptr;
  }
  return registry_;
}

Statement& Connection::Prepared(Sql id) {
  if (statements_.empty()) statements_.resize(kSqlCount_);
  auto& slot = statements_[static_cast<size_t>(id)];
  // A statement that could not be prepared (a damaged file, a table not made yet)
  // is tried again next time.
  if (!slot || !slot->ok()) slot = std::make_unique<Statement>(db_, kSqlTexts[id].text);
  return slot->Reset();
}

int Connection::Run(Sql id, std::initializer_list<Param> params) {
  Statement& s = Prepared(id);
  if (!s.ok()) return s.prepareResult();
  int i = 1;
  for (const Param& p : params) s.Bind(i++, p);
  const int rc = s.Step();
  s.Reset();
  if (rc == SQLITE_DONE && inUnit && kSqlTexts[id].journalled) AppendToLog(*this, id, params, Changes());
  return rc;
}

int Connection::Changes() const { return sqlite3_changes(db_); }

bool Connection::InTransaction() const { return db_ && !sqlite3_get_autocommit(db_); }

bool Connection::BeginSnapshot() {
  if (snapshot || InTransaction()) return false;
  if (Run(kSqlBeginRead, {}) != SQLITE_DONE) return false;
  snapshot = true;
  return true;
}

void Connection::EndSnapshot() {
  if (!snapshot) return;
  snapshot = false;
  if (InTransaction()) Run(kSqlCommit, {});
}

int16_t Connection::BeginWriteRaw(bool wait) {
  EndSnapshot();
  if (!wait) sqlite3_busy_handler(db_, nullptr, nullptr);
  const int rc = Run(kSqlBegin, {});
  if (!wait) SetBusyWait(db_);
  return rc == SQLITE_DONE ? kStatusOk : StatusFromSqlite(db_, rc);
}

int16_t Connection::BeginWrite() {
  int16_t status = BeginWriteRaw();
  if (status != kStatusOk) return status;
  status = SettleUnitsOwed(*this, true);
  if (status != kStatusOk) RollbackWrite();
  return status;
}

int16_t Connection::CommitWrite() {
  const int rc = Run(kSqlCommit, {});
  if (rc == SQLITE_DONE) return kStatusOk;
  const int16_t status = StatusFromSqlite(db_, rc);
  RollbackWrite();
  return status;
}

void Connection::RollbackWrite() {
  if (sqlite3_get_autocommit(db_)) return;
  Run(kSqlRollback, {});
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

int16_t Connection::Replay(Sql id, const std::vector<Param>& params, int changes, bool& differs) {
  differs = false;
  if (id >= kSqlCount_ || !kSqlTexts[id].journalled) return kStatusCorrupt;
  Statement& s = Prepared(id);
  if (!s.ok()) return StatusFromSqlite(db_, s.prepareResult());
  int i = 1;
  for (const Param& p : params) s.Bind(i++, p);
  int rc = s.Step();
  while (rc == SQLITE_ROW) rc = s.Step();  // the entries count a delete reads back
  s.Reset();
  if ((rc & 0xff) == SQLITE_CONSTRAINT) {
    differs = true;  // a record position or unique key on file already
    return kStatusOk;
  }
  if (rc != SQLITE_DONE) return StatusFromSqlite(db_, rc);
  differs = Changes() != changes;
  return kStatusOk;
}

namespace {
uint32_t BigEndian(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}
}  // namespace

// The checks of an open that need no SQLite (see Connection::CheckWholeFile for
// the rest), on the first 100 bytes of the data file (`got` of them read): an
// SQLite header, and a file not shorter than the pages that header counts (unless
// its WAL holds pages). `walFormat`: the header says WAL.
namespace {
int16_t CheckHeaderBytes(const unsigned char* header, ssize_t got, const std::string& path, off_t fileSize,
                         bool& walFormat) {
  walFormat = false;
  static constexpr char kSqliteMagic[] = "SQLite format 3";  // with its NUL: 16 bytes
  bool sound = got == 100 && std::memcmp(header, kSqliteMagic, 16) == 0;
  if (sound) {
    const uint32_t pageSize = BigEndian(header + 16, 2) == 1 ? 65536 : BigEndian(header + 16, 2);
    // The page count is valid only when written by the same change as the counter.
    const bool countValid = BigEndian(header + 92, 4) == BigEndian(header + 24, 4);
    const int64_t pages = countValid ? BigEndian(header + 28, 4) : 0;
    struct stat walStat {};
    const bool walInUse = stat((path + "-wal").c_str(), &walStat) == 0 && walStat.st_size > 0;
    sound = pageSize >= 512 && (walInUse || fileSize >= pages * static_cast<int64_t>(pageSize));
    walFormat = header[18] == 2 && header[19] == 2;
  }
  if (!sound) {
    NoteFailureDetail(SQLITE_CORRUPT);
    NoteOpenCause(kStatusCorrupt);
    return kStatusNotOpenable;
  }
  return kStatusOk;
}

// The same checks of a file no SQLite connection of this program has open: a
// descriptor of its own is opened and closed, which would end SQLite's locks on
// the file if this program held any (POSIX locks belong to the process).
int16_t CheckUnconnectedFile(const std::string& path, const struct stat& st) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    const int error = errno;
    NoteFailureDetail(error);
    NoteOpenCause(CauseFromErrno(error));
    return error == ENOENT ? kStatusMissing : kStatusNotOpenable;
  }
  unsigned char header[100];
  const ssize_t n = pread(fd, header, sizeof header, 0);
  const int error = errno;
  close(fd);
  if (n < 0) {
    NoteFailureDetail(error);
    NoteOpenCause(CauseFromErrno(error));
    return kStatusNotOpenable;
  }
  bool walFormat = false;
  return CheckHeaderBytes(header, n, path, st.st_size, walFormat);
}
}  // namespace

int16_t Connection::OpenDatabase(const std::string& absolutePath) {
  path_ = absolutePath;
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                           nullptr);
  if (rc != SQLITE_OK) {
    NoteOpenCause(CauseFromSqlite(db_, rc));
    StatusFromSqlite(db_, rc);
    return kStatusNotOpenable;
  }
  SetBusyWait(db_);
  sqlite3_extended_result_codes(db_, 1);
  return kStatusOk;
}

bool Connection::DropsMarker() {
  if (dropsMarker_ < 0) {
    Statement& t = Prepared(kSqlHasMarkerTrigger);
    dropsMarker_ = t.ok() && t.Step() == SQLITE_ROW && t.Int(0) > 0 ? 1 : 0;
    t.Reset();
  }
  return dropsMarker_ == 1;
}

int16_t Connection::AddMarkerTrigger() {
  if (DropsMarker()) return kStatusOk;
  // A file made before records dropped their marker themselves: the trigger is
  // added once, in a transaction of its own (its first write by this program).
  if (InTransaction()) return kStatusOk;
  // One try, never a wait; what an ended program's unit owes the file comes first.
  int16_t status = BeginWriteRaw(false);
  if (status != kStatusOk) return status;
  status = SettleUnitsOwed(*this, true);
  if (status != kStatusOk) {
    RollbackWrite();
    return status;
  }
  const int rc = Run(kSqlCreateMarkerTrigger, {});
  if (rc != SQLITE_DONE) {
    RollbackWrite();
    return StatusFromSqlite(db_, rc);
  }
  status = CommitWrite();
  if (status == kStatusOk) dropsMarker_ = 1;
  return status;
}

int16_t Connection::OpenUnpooled(const std::string& absolutePath, std::unique_ptr<Connection>& out) {
  std::unique_ptr<Connection> c(new Connection());
  struct stat st {};
  if (lstat(absolutePath.c_str(), &st) != 0) return StatusFromErrno(errno);
  c->device_ = st.st_dev;
  c->inode_ = st.st_ino;
  const int16_t status = c->OpenDatabase(absolutePath);
  if (status != kStatusOk) return status;
  const bool network = OnNetworkShare(absolutePath);
  if (ApplyConnectionSettings(c->db_, network) != SQLITE_OK)
    return StatusFromSqlite(c->db_, sqlite3_errcode(c->db_));
  if (!network) {
    int persist = 1;
    sqlite3_file_control(c->db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  }
  out = std::move(c);
  return kStatusOk;
}

// The checks of every open: the file is one of ours (its header row matches the
// key file) and whole (not shorter than its page count, CheckDatabaseHeader).
// `walFormat`: the file's header says WAL. Nothing is written.
int16_t Connection::CheckWholeFile(int recordLength, bool& walFormat) {
  auto fail = [&](int rc) {
    // A database without our tables (SQLITE_ERROR) is not one of our files.
    const bool notOurs = rc == SQLITE_ROW || rc == SQLITE_DONE || (rc & 0xff) == SQLITE_ERROR;
    NoteOpenCause(notOurs ? kStatusCorrupt : CauseFromSqlite(db_, rc));
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) StatusFromSqlite(db_, rc);
    return kStatusNotOpenable;
  };
  Statement& check = Prepared(kSqlHeaderCheck);
  if (!check.ok()) return fail(check.prepareResult());
  int rc = check.Step();
  const bool matches = rc == SQLITE_ROW && check.Int(0) == recordLength && check.Int(1) == recordLength;
  check.Reset();
  if (!matches) return fail(rc);
  struct stat dataStat {};
  if (stat(path_.c_str(), &dataStat) != 0) {
    NoteOpenCause(CauseFromErrno(errno));
    return kStatusNotOpenable;
  }
  // The header is read through SQLite's own descriptor of the file.
  sqlite3_file* file = nullptr;
  unsigned char header[100];
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
    return fail(SQLITE_IOERR);
  rc = file->pMethods->xRead(file, header, sizeof header, 0);
  if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return fail(rc);
  return CheckHeaderBytes(header, rc == SQLITE_OK ? 100 : 0, path_, dataStat.st_size, walFormat);
}

namespace {
// No open uses it, no unit holds it, no snapshot or transaction is open on it.
bool Idle(const std::shared_ptr<Connection>& c) {
  return c.use_count() == 1 && !c->inUnit && !c->snapshot && !c->InTransaction();
}
}  // namespace

int16_t Connection::Get(const std::string& absolutePath, dev_t device, ino_t inode, int recordLength,
                        std::shared_ptr<Connection>& out) {
  Pool& pool = ThePool();
  auto& list = pool.connections;
  for (size_t i = 0; i < list.size(); ++i) {
    Connection& c = *list[i];
    if (c.device_ != device || c.inode_ != inode) continue;
    if (!c.StillAtPath()) {
      // Another program renamed, deleted or replaced the file (or its WAL index)
      // since this connection last served: it closes without touching the file,
      // and a new connection reads what is there now. One in use cannot be let go.
      if (!Idle(list[i])) {
        NoteOpenCause(kStatusInUse);
        return kStatusInUse;
      }
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
    std::shared_ptr<Connection> found = list[i];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    // Every open checks the file again: another program may have damaged it.
    // A connection to a damaged file is not kept.
    bool walFormat = false;
    const int16_t status = found->CheckWholeFile(recordLength, walFormat);
    if (status != kStatusOk) return status;
    list.push_back(found);
    out = found;
    return kStatusOk;
  }
  // Connections to what used to be at this path belong to a file renamed or
  // deleted since: let them go.
  for (auto it = list.begin(); it != list.end();) {
    if ((*it)->path_ == absolutePath && Idle(*it))
      it = list.erase(it);
    else
      ++it;
  }
  std::shared_ptr<Connection> c(new Connection());
  c->device_ = device;
  c->inode_ = inode;
  c->recordLength_ = recordLength;
  int16_t status = c->OpenDatabase(absolutePath);
  if (status != kStatusOk) return status;
  bool walFormat = false;
  status = c->CheckWholeFile(recordLength, walFormat);
  if (status != kStatusOk) return status;
  {
    // The database SQLite opened must be the file now at that name.
    struct stat st {};
    if (lstat(absolutePath.c_str(), &st) != 0 || st.st_dev != device || st.st_ino != inode) {
      NoteFailureDetail(ESTALE);
      NoteOpenCause(kStatusIoError);
      return kStatusNotOpenable;
    }
  }
  // The journal mode is set only on a file not yet in it (its header says which).
  const bool network = OnNetworkShare(absolutePath);
  if (walFormat == network) {
    // Another program mid-write (busy) keeps the mode already set on the file.
    sqlite3_exec(c->db_, JournalModeSql(network), nullptr, nullptr, nullptr);
  }
  if (ApplyConnectionSettings(c->db_, network) != SQLITE_OK) {
    NoteOpenCause(CauseFromSqlite(c->db_, sqlite3_errcode(c->db_)));
    StatusFromSqlite(c->db_, sqlite3_errcode(c->db_));
    return kStatusNotOpenable;
  }
  if (!network) {
    int persist = 1;
    sqlite3_file_control(c->db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  }
  if (!network) {
    struct stat shm {};
    if (lstat((absolutePath + "-shm").c_str(), &shm) == 0) c->shmInode_ = shm.st_ino;
  }
  c->pooled_ = true;
  list.push_back(c);
  // The oldest connections no open uses go first.
  size_t idle = 0;
  for (const auto& p : list)
    if (Idle(p)) ++idle;
  for (auto it = list.begin(); idle > kIdleConnections && it != list.end();) {
    if (Idle(*it) && *it != c) {
      it = list.erase(it);
      --idle;
    } else {
      ++it;
    }
  }
  out = c;
  return kStatusOk;
}

std::shared_ptr<Connection> Connection::Pooled(dev_t device, ino_t inode) {
  for (const auto& c : ThePool().connections)
    if (c->device_ == device && c->inode_ == inode) return c;
  return nullptr;
}

std::shared_ptr<Connection> Connection::PooledCurrent(dev_t device, ino_t inode) {
  auto& list = ThePool().connections;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if ((*it)->device_ != device || (*it)->inode_ != inode) continue;
    if ((*it)->StillAtPath()) return *it;
    // A connection left from before another program renamed or replaced the file
    // would share its old WAL index with any new connection of this program.
    if (Idle(*it)) list.erase(it);
    return nullptr;
  }
  return nullptr;
}

void Connection::CloseIdle(dev_t device, ino_t inode) {
  if (gPoolInheritedByFork) return;
  auto& list = ThePool().connections;
  for (auto it = list.begin(); it != list.end();) {
    const bool chosen = inode == 0 || ((*it)->device_ == device && (*it)->inode_ == inode);
    if (chosen && Idle(*it))
      it = list.erase(it);
    else
      ++it;
  }
}

// ---- Opening -------------------------------------------------------------------------

OpenFile::~OpenFile() {
  if (dataFd_ >= 0) close(dataFd_);
  if (lockFd_ >= 0) close(lockFd_);
  conn_.reset();
}

int16_t OpenFile::Open(const std::string& name, int16_t mode, std::unique_ptr<OpenFile>& out) {
  out.reset();
  NoteOpenCause(0);
  const OpenModeRule* rule = FindOpenModeRule(mode);
  if (!rule) return kStatusNotOpenable;
  if (name.empty() || name.find('\0') != std::string::npos) return kStatusBadName;
  std::unique_ptr<OpenFile> file(new OpenFile());
  file->name_ = name;
  file->mode_ = mode;
  file->keyed_ = rule->keyed;
  file->writes_ = rule->writes;
  const std::string lockPath = rule->keyed ? KeyFileName(name) : name;
  // A key file is never reached through a symbolic link, like its data file.
  const int noFollow = rule->keyed ? O_NOFOLLOW : 0;
  const int flags = O_CLOEXEC | noFollow | (rule->writes || rule->keyed ? O_RDWR : O_RDONLY);
  file->lockFd_ = open(lockPath.c_str(), flags);
  if (file->lockFd_ < 0 && (errno == EACCES || errno == EROFS) && (flags & O_RDWR)) {
    // A file we may only read: readers go on; a plain file then refuses writes.
    file->lockFd_ = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | noFollow);
    if (!rule->keyed) file->writes_ = false;
  }
  if (file->lockFd_ < 0) {
    const int error = errno;
    NoteFailureDetail(error);
    NoteOpenCause(CauseFromErrno(error));
    return error == ENOENT ? kStatusMissing : kStatusNotOpenable;
  }
  struct stat st {};
  if (fstat(file->lockFd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    NoteOpenCause(kStatusBadName);
    return kStatusNotOpenable;
  }
  file->device_ = st.st_dev;
  file->inode_ = st.st_ino;
  switch (TakeOpenModeLocks(file->lockFd_, *rule)) {
    case LockResult::Granted: break;
    case LockResult::HeldElsewhere: return kStatusInUse;
    case LockResult::Failed:
      NoteFailureDetail(errno);
      NoteOpenCause(CauseFromErrno(errno));
      return kStatusNotOpenable;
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
      NoteOpenCause(CauseFromErrno(errno));
      return kStatusNotOpenable;
    }
    if (n == 0) break;
    text.append(chunk, static_cast<size_t>(n));
    if (text.size() > 65536) break;
  }
  if (text.size() > 65536 || !ParseDefinition(text, definition_)) {
    NoteOpenCause(kStatusCorrupt);
    return kStatusNotOpenable;
  }

  // Never let SQLite create a missing data file, nor follow a link to one.
  struct stat st {};
  if (lstat(name_.c_str(), &st) != 0) {
    const int error = errno;
    NoteFailureDetail(error);
    NoteOpenCause(CauseFromErrno(error));
    return error == ENOENT ? kStatusMissing : kStatusNotOpenable;
  }
  if (!S_ISREG(st.st_mode)) {
    NoteOpenCause(kStatusBadName);
    return kStatusNotOpenable;
  }
  path_ = AbsolutePath(name_);
  dataDevice_ = st.st_dev;
  dataInode_ = st.st_ino;
  // A connection this program keeps to the file is taken (and the file checked
  // through it) now; otherwise SQLite's open waits for the first record call, so a
  // start does not open the databases its first screen never reads. The checks
  // that need no SQLite are made now either way: the file is a database and not
  // shorter than its pages. A unit an ended program owes the file is completed at
  // the open, as before.
  if (Connection::PooledCurrent(dataDevice_, dataInode_) || Connection::Pooled(dataDevice_, dataInode_) ||
      UnitsPendingIn(DirectoryOf(path_)))
    return Connect();
  return CheckUnconnectedFile(name_, st);
}

int16_t OpenFile::Connect() {
  if (conn_) return kStatusOk;
  if (!keyed_) return kStatusNotKeyed;
  int16_t status = Connection::Get(path_, dataDevice_, dataInode_, definition_.recordLength, conn_);
  if (status != kStatusOk) {
    conn_.reset();
    // At a record call the cause is the status (131 damaged, 134 no permission ...).
    const int16_t cause = OpenFailureCauseDetail();
    return cause != 0 ? cause : status;
  }
  // A unit of a program that ended owes this file its part: it is completed first
  // (when another program is writing the file, that one does it).
  SettleUnitsOwed(*conn_, false);
  return kStatusOk;
}

int16_t OpenFile::SettleOwed() {
  if (!conn_ && !UnitsPendingIn(DirectoryOf(path_))) return kStatusOk;
  if (const int16_t status = Connect()) return status;
  return SettleUnitsOwed(*conn_, false);
}

// ---- Writes ------------------------------------------------------------------------

template <class F>
int16_t OpenFile::Write(bool several, F&& body) {
  if (!writes_) return kStatusReadOnly;
  if (const int16_t status = Connect()) return status;
  Connection& c = *conn_;
  if (!c.markerTried) {
    // A file made before records dropped their marker themselves gets the trigger
    // at this program's first write to it.
    c.markerTried = true;
    if (!c.DropsMarker()) c.AddMarkerTrigger();
  }
  if (!UnitOpen()) {
    const int16_t begun = c.BeginWrite();
    if (begun != kStatusOk) return begun;
    const int16_t result = body();
    if (result != kStatusOk) {
      c.RollbackWrite();
      return result;
    }
    const int16_t committed = c.CommitWrite();
    if (committed == kStatusOk) ++c.writes;
    return committed;
  }
  if (const int16_t refused = UnitRefusal()) return refused;
  int16_t status = JoinUnit(conn_);
  if (status != kStatusOk) return status;
  const size_t mark = c.unitLog.size();
  const uint32_t count = c.unitLogCount;
  if (several) {
    const int rc = c.Run(kSqlSavepoint, {});
    if (rc != SQLITE_DONE) return StatusFromSqlite(c.db(), rc);
  }
  status = body();
  if (status == kStatusOk) {
    if (several) {
      const int rc = c.Run(kSqlRelease, {});
      if (rc != SQLITE_DONE) status = StatusFromSqlite(c.db(), rc);
    }
    if (status == kStatusOk) {
      ++c.writes;
      return kStatusOk;
    }
  }
  // The call is taken back; the unit goes on as it was before it.
  const bool changedSomething = c.unitLogCount != count;
  c.unitLog.resize(mark);
  c.unitLogCount = count;
  if (!c.InTransaction() || (!several && changedSomething)) {
    // SQLite ended the whole transaction (a full disk, an I/O failure), or a call
    // without a savepoint failed after a change: the unit cannot go on.
    SpoilUnit(status);
  } else if (several) {
    const int back = c.Run(kSqlRollbackTo, {});
    const int released = c.Run(kSqlRelease, {});
    if (back != SQLITE_DONE || released != SQLITE_DONE) SpoilUnit(status);
  }
  return status;
}

bool OpenFile::Unique(int keyNumber) const {
  return keyNumber >= 1 && keyNumber <= static_cast<int>(definition_.keys.size()) &&
         !definition_.keys[static_cast<size_t>(keyNumber - 1)].duplicates;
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
  if (!s.ok()) return StatusFromSqlite(conn_->db(), s.prepareResult());
  const int rc = s.Step();
  if (rc == SQLITE_ROW) {
    out.key = s.Blob(0);
    out.seq = s.Int(1);
    out.position = static_cast<int32_t>(s.Int(2));
    s.Reset();
    return kStatusOk;
  }
  s.Reset();
  return rc == SQLITE_DONE ? kStatusEndOfKey : StatusFromSqlite(conn_->db(), rc);
}

int16_t OpenFile::First(int keyNumber, Entry& out) {
  if (const int16_t status = Connect()) return status;
  return QueryEntry(conn_->Prepared(kSqlFirst).Bind(1, keyNumber), out);
}

int16_t OpenFile::Last(int keyNumber, Entry& out) {
  if (const int16_t status = Connect()) return status;
  return QueryEntry(conn_->Prepared(kSqlLast).Bind(1, keyNumber), out);
}

int16_t OpenFile::EqualOrGreater(int keyNumber, const std::string& key, Entry& out) {
  if (const int16_t status = Connect()) return status;
  return QueryEntry(conn_->Prepared(kSqlGreaterEqual).Bind(1, keyNumber).BindBlob(2, key), out);
}

int16_t OpenFile::After(int keyNumber, const std::string& key, int64_t seq, Entry& out) {
  if (const int16_t status = Connect()) return status;
  return QueryEntry(conn_->Prepared(kSqlAfter).Bind(1, keyNumber).BindBlob(2, key).Bind(3, seq), out);
}

int16_t OpenFile::Before(int keyNumber, const std::string& key, int64_t seq, Entry& out) {
  if (const int16_t status = Connect()) return status;
  return QueryEntry(conn_->Prepared(kSqlBefore).Bind(1, keyNumber).BindBlob(2, key).Bind(3, seq), out);
}

int16_t OpenFile::Find(int keyNumber, const std::string& key, int32_t position, Entry& out) {
  if (const int16_t status = Connect()) return status;
  // An entry added with its record carries its sequence from the position (see
  // InsertEntry; files written before: the position itself), unique keys carry 0:
  // primary-key lookups. Otherwise walk that value's duplicates.
  const bool duplicates = !Unique(keyNumber);
  int16_t status = QueryEntry(conn_->Prepared(kSqlFindDirect)
                                  .Bind(1, keyNumber)
                                  .BindBlob(2, key)
                                  .Bind(3, duplicates ? position * kNewEntryStride : 0)
                                  .Bind(4, position),
                              out);
  if (status == kStatusEndOfKey && duplicates)
    status = QueryEntry(
        conn_->Prepared(kSqlFindDirect).Bind(1, keyNumber).BindBlob(2, key).Bind(3, position).Bind(4, position), out);
  if (status == kStatusEndOfKey && duplicates)
    status = QueryEntry(conn_->Prepared(kSqlFind).Bind(1, keyNumber).BindBlob(2, key).Bind(3, position), out);
  return status == kStatusEndOfKey ? kStatusKeyNotFound : status;
}

int16_t OpenFile::AnyEntry(int keyNumber) {
  Entry ignored;
  const int16_t status = First(keyNumber, ignored);
  return status == kStatusEndOfKey ? kStatusNoEntries : status;
}

int16_t OpenFile::PassBatch(int keyNumber, const std::string& key, int64_t seq, const std::string& toKey, int limit,
                            std::vector<PassRow>& rows, size_t& count) {
  count = 0;
  if (const int16_t status = Connect()) return status;
  Statement& s = toKey.empty() ? conn_->Prepared(kSqlPassOpen) : conn_->Prepared(kSqlPassTo);
  if (!s.ok()) return StatusFromSqlite(conn_->db(), s.prepareResult());
  s.Bind(1, keyNumber).BindBlob(2, key).Bind(3, seq).Bind(5, limit);
  if (!toKey.empty()) s.BindBlob(4, toKey);
  if (rows.size() < static_cast<size_t>(limit)) rows.resize(static_cast<size_t>(limit));
  int rc = SQLITE_ROW;
  int16_t status = kStatusOk;
  // The rows' strings are reused from batch to batch.
  while (status == kStatusOk && (rc = s.Step()) == SQLITE_ROW) {
    PassRow& row = rows[count++];
    s.BlobInto(0, row.entry.key);
    row.entry.seq = s.Int(1);
    row.entry.position = static_cast<int32_t>(s.Int(2));
    if (s.IsNull(3)) {
      status = kStatusNoRecord;  // an entry without its record, as ReadRecord would say
    } else {
      s.BlobInto(3, row.record);
      if (row.record.size() != static_cast<size_t>(definition_.recordLength)) status = kStatusCorrupt;
    }
  }
  s.Reset();
  if (status != kStatusOk) return status;
  return rc == SQLITE_DONE ? kStatusOk : StatusFromSqlite(conn_->db(), rc);
}

// ---- Records --------------------------------------------------------------------

int16_t OpenFile::ReadData(int32_t position, std::string& data) {
  if (const int16_t status = Connect()) return status;
  Statement& s = conn_->Prepared(kSqlRead).Bind(1, position);
  if (!s.ok()) return StatusFromSqlite(conn_->db(), s.prepareResult());
  const int rc = s.Step();
  if (rc == SQLITE_ROW) {
    std::string read = s.Blob(0);
    s.Reset();
    if (read.size() != static_cast<size_t>(definition_.recordLength)) return kStatusCorrupt;
    data = std::move(read);
    return kStatusOk;
  }
  s.Reset();
  return rc == SQLITE_DONE ? kStatusNoRecord : StatusFromSqlite(conn_->db(), rc);
}

int16_t OpenFile::Rewrite(int32_t position, const std::string& data) {
  if (data.size() != static_cast<size_t>(definition_.recordLength)) return kStatusWrongLength;
  return Write(false, [&]() -> int16_t {
    const int rc = conn_->Run(kSqlRewrite, {Param::Int(position), Param::Blob(data)});
    if (rc != SQLITE_DONE) return StatusFromSqlite(conn_->db(), rc);
    return conn_->Changes() == 1 ? kStatusOk : kStatusNoRecord;
  });
}

// Duplicates of a key value come back in the order they were added, so a new
// entry's sequence is above every sequence of that value. An entry added with its
// new record takes the record's position times kNewEntryStride: the record is the
// highest on file, so that is above every sequence of the value without a look
// (entries of files written before, which carry their position, included). An
// entry added to a record on file takes the value's highest sequence + 1 (at
// least its position times the stride). Unique keys have sequence 0. Find goes
// straight to an entry of either kind.
int16_t OpenFile::InsertEntry(int keyNumber, const std::string& key, int32_t position, bool newRecord, Entry& out) {
  Connection& c = *conn_;
  int64_t seq = 0;
  if (!Unique(keyNumber)) {
    seq = position * kNewEntryStride;
    if (!newRecord) {
      Statement& s = c.Prepared(kSqlLastSeq).Bind(1, keyNumber).BindBlob(2, key);
      if (!s.ok()) return StatusFromSqlite(c.db(), s.prepareResult());
      const int rc = s.Step();
      if (rc != SQLITE_ROW) {
        s.Reset();
        return StatusFromSqlite(c.db(), rc);
      }
      seq = std::max<int64_t>(seq, s.Int(0) + 1);
      s.Reset();
    }
  }
  const int rc = c.Run(kSqlInsertKey, {Param::Int(keyNumber), Param::Blob(key), Param::Int(seq), Param::Int(position)});
  if (rc != SQLITE_DONE) return StatusFromSqlite(c.db(), rc);
  out.key = key;
  out.seq = seq;
  out.position = position;
  return kStatusOk;
}

// A new record row at the next position, with `entries` key entries to come.
int16_t OpenFile::InsertRecord(const std::string& data, int entries, int32_t& position) {
  Connection& c = *conn_;
  const int rc = c.Run(kSqlInsertRecord, {Param::Int(entries), Param::Blob(data)});
  if (rc != SQLITE_DONE) return StatusFromSqlite(c.db(), rc);
  const sqlite3_int64 at = sqlite3_last_insert_rowid(c.db());
  if (at <= 0 || at > INT32_MAX) {
    NoteFailureDetail(SQLITE_FULL);
    return kStatusDiskFull;
  }
  position = static_cast<int32_t>(at);
  // The journal keeps the position, so a replay puts the record exactly there.
  if (c.inUnit) AppendToLog(c, kSqlInsertRecordAt, {Param::Int(at), Param::Int(entries), Param::Blob(data)}, 1);
  if (c.DropsMarker()) return kStatusOk;
  // A file without the trigger: the marker below the new record goes by hand.
  const int mrc = c.Run(kSqlDropMarker, {Param::Int(at - 1)});
  return mrc == SQLITE_DONE ? kStatusOk : StatusFromSqlite(c.db(), mrc);
}

int16_t OpenFile::AddRecord(int keyNumber, const std::string& key, const std::string& data, Entry& out) {
  if (data.size() != static_cast<size_t>(definition_.recordLength)) return kStatusWrongLength;
  // Only a unique key can refuse the add once the record is in.
  return Write(keyNumber > 0 && Unique(keyNumber), [&]() -> int16_t {
    int32_t position = 0;
    const int16_t status = InsertRecord(data, keyNumber > 0 ? 1 : 0, position);
    if (status != kStatusOk) return status;
    if (keyNumber == 0) {
      out = Entry{{}, 0, position};
      return kStatusOk;
    }
    return InsertEntry(keyNumber, key, position, true, out);
  });
}

int16_t OpenFile::AddRecordWithKeys(const std::vector<NewKey>& keys, const std::string& data, bool acceptPresent,
                                    Entry& out, size_t& failedKey) {
  failedKey = 0;
  if (data.size() != static_cast<size_t>(definition_.recordLength)) return kStatusWrongLength;
  if (keys.empty()) return kStatusBadKeyNumber;
  const bool mayRefuse = std::any_of(keys.begin(), keys.end(), [&](const NewKey& k) { return Unique(k.keyNumber); });
  return Write(mayRefuse, [&]() -> int16_t {
    int32_t position = 0;
    int16_t status = InsertRecord(data, static_cast<int>(keys.size()), position);
    if (status != kStatusOk) return status;
    int entries = 0;
    for (size_t k = 0; k < keys.size(); ++k) {
      failedKey = k;
      const NewKey& key = keys[k];
      const bool unique = !definition_.keys[static_cast<size_t>(key.keyNumber - 1)].duplicates;
      if (k > 0 && unique && acceptPresent) {
        // The entry another program added under this unique key is as good as ours.
        const int rc = conn_->Run(kSqlInsertKeyIfAbsent,
                                  {Param::Int(key.keyNumber), Param::Blob(key.key), Param::Int(0), Param::Int(position)});
        if (rc != SQLITE_DONE) return StatusFromSqlite(conn_->db(), rc);
        if (conn_->Changes() == 1) {
          out = Entry{key.key, 0, position};
          ++entries;
        }
        continue;
      }
      status = InsertEntry(key.keyNumber, key.key, position, true, out);
      if (status != kStatusOk) return status;
      ++entries;
    }
    if (entries != static_cast<int>(keys.size())) {
      const int rc = conn_->Run(kSqlSetEntries, {Param::Int(position), Param::Int(entries)});
      if (rc != SQLITE_DONE) return StatusFromSqlite(conn_->db(), rc);
    }
    failedKey = 0;
    out.position = position;
    return kStatusOk;
  });
}

int16_t OpenFile::AddEntry(int keyNumber, const std::string& key, int32_t position, Entry& out) {
  return Write(Unique(keyNumber), [&]() -> int16_t {
    const int rc = conn_->Run(kSqlAddEntry, {Param::Int(position)});
    if (rc != SQLITE_DONE) return StatusFromSqlite(conn_->db(), rc);
    if (conn_->Changes() != 1) return kStatusNoRecord;
    return InsertEntry(keyNumber, key, position, false, out);
  });
}

// The record's entry count less `removed`: the record row goes when none is left
// and `dropRecord`, else its count is set. kStatusNoRecord when the record is not
// on file. (A read and a plain update: an UPDATE ... RETURNING would cost a
// statement journal and its allocations at every entry removed.)
int16_t OpenFile::DropEntries(int32_t position, int removed, bool dropRecord) {
  Connection& c = *conn_;
  Statement& e = c.Prepared(kSqlEntriesOf).Bind(1, position);
  if (!e.ok()) return StatusFromSqlite(c.db(), e.prepareResult());
  const int rc = e.Step();
  if (rc != SQLITE_ROW) {
    e.Reset();
    return rc == SQLITE_DONE ? kStatusNoRecord : StatusFromSqlite(c.db(), rc);
  }
  const int64_t remaining = e.Int(0) - removed;
  e.Reset();
  if (dropRecord && remaining <= 0) return DeleteRecordRow(position);
  const int set = c.Run(kSqlSetEntries, {Param::Int(position), Param::Int(remaining)});
  return set == SQLITE_DONE ? kStatusOk : StatusFromSqlite(c.db(), set);
}

// Deletes one entry; `removed` false when it was not there.
int16_t OpenFile::RemoveOneEntry(int keyNumber, const std::string& key, int64_t seq, int32_t position,
                                 bool& removed) {
  const int rc = conn_->Run(kSqlDeleteKey, {Param::Int(keyNumber), Param::Blob(key), Param::Int(seq), Param::Int(position)});
  if (rc != SQLITE_DONE) return StatusFromSqlite(conn_->db(), rc);
  removed = conn_->Changes() == 1;
  return kStatusOk;
}

int16_t OpenFile::RemoveEntry(int keyNumber, const std::string& key, int64_t seq, int32_t position, bool dropRecord) {
  // Nothing but the file system can fail once the entry is gone.
  return Write(false, [&]() -> int16_t {
    bool removed = false;
    int16_t status = RemoveOneEntry(keyNumber, key, seq, position, removed);
    if (status != kStatusOk) return status;
    if (!removed) return kStatusKeyNotFound;
    status = DropEntries(position, 1, dropRecord);
    return status == kStatusNoRecord ? kStatusOk : status;  // an entry without record: now gone too
  });
}

int16_t OpenFile::RemoveEntries(const std::vector<NewKey>& keys, int32_t position, size_t& failedKey,
                                Entry& lastRemoved) {
  failedKey = 0;
  if (keys.empty()) return kStatusBadKeyNumber;
  return Write(keys.size() > 1, [&]() -> int16_t {
    for (size_t k = 0; k < keys.size(); ++k) {
      failedKey = k;
      const NewKey& key = keys[k];
      // Most entries are where Find looks first (see InsertEntry): straight there.
      Entry entry{key.key, Unique(key.keyNumber) ? 0 : position * kNewEntryStride, position};
      bool removed = false;
      int16_t status = RemoveOneEntry(key.keyNumber, key.key, entry.seq, position, removed);
      if (status != kStatusOk) return status;
      if (!removed) {
        status = Find(key.keyNumber, key.key, position, entry);
        if (status != kStatusOk) return status;
        status = RemoveOneEntry(key.keyNumber, key.key, entry.seq, position, removed);
        if (status != kStatusOk) return status;
        if (!removed) return kStatusKeyNotFound;
      }
      lastRemoved = entry;
    }
    failedKey = 0;
    // The record goes with the last of its entries in one statement, unless it is
    // the highest on file (its marker stays) or keeps entries of other keys.
    Connection& c = *conn_;
    const int rc = c.Run(kSqlDeleteWholeRecord, {Param::Int(position), Param::Int(static_cast<int64_t>(keys.size()))});
    if (rc != SQLITE_DONE) return StatusFromSqlite(c.db(), rc);
    if (c.Changes() == 1) return kStatusOk;
    const int16_t status = DropEntries(position, static_cast<int>(keys.size()), true);
    return status == kStatusNoRecord ? kStatusOk : status;
  });
}

// A new record takes the highest position + 1, so deleting the record at the
// highest position would let the next add reuse it. That row is kept as a marker
// (no data, never read) until a higher record exists; there is at most one.
int16_t OpenFile::DeleteRecordRow(int32_t position) {
  Connection& c = *conn_;
  Statement& top = c.Prepared(kSqlTopPosition);
  if (!top.ok()) return StatusFromSqlite(c.db(), top.prepareResult());
  int rc = top.Step();
  if (rc != SQLITE_ROW) {
    top.Reset();
    return StatusFromSqlite(c.db(), rc);
  }
  const bool highest = top.Int(0) == position;
  top.Reset();
  rc = c.Run(highest ? kSqlMarkRecord : kSqlDeleteRecord, {Param::Int(position)});
  return rc == SQLITE_DONE ? kStatusOk : StatusFromSqlite(c.db(), rc);
}

int16_t OpenFile::FreeRecord(int32_t position) {
  return Write(false, [&]() -> int16_t {
    Connection& c = *conn_;
    Statement& e = c.Prepared(kSqlEntriesOf).Bind(1, position);
    if (!e.ok()) return StatusFromSqlite(c.db(), e.prepareResult());
    int rc = e.Step();
    if (rc != SQLITE_ROW) {
      e.Reset();
      return rc == SQLITE_DONE ? kStatusNoRecord : StatusFromSqlite(c.db(), rc);
    }
    const int64_t entries = e.Int(0);
    e.Reset();
    if (entries > 0) {
      // Rare: the record still has entries; they go with it (a scan of the keys).
      rc = c.Run(kSqlDeleteKeysOf, {Param::Int(position)});
      if (rc != SQLITE_DONE) return StatusFromSqlite(c.db(), rc);
    }
    return DeleteRecordRow(position);
  });
}

int16_t OpenFile::EnterUnit() {
  if (const int16_t status = Connect()) return status;
  return files_detail::JoinUnit(conn_);
}

int16_t OpenFile::RecordCount(int32_t& count) {
  if (const int16_t status = Connect()) return status;
  Statement& s = conn_->Prepared(kSqlCount);
  if (!s.ok()) return StatusFromSqlite(conn_->db(), s.prepareResult());
  const int rc = s.Step();
  if (rc != SQLITE_ROW) {
    s.Reset();
    return StatusFromSqlite(conn_->db(), rc);
  }
  count = static_cast<int32_t>(s.Int(0));
  s.Reset();
  return kStatusOk;
}

int16_t OpenFile::ReadHeader(std::string& data) {
  if (const int16_t status = Connect()) return status;
  Statement& s = conn_->Prepared(kSqlReadHeader);
  if (!s.ok()) return StatusFromSqlite(conn_->db(), s.prepareResult());
  const int rc = s.Step();
  if (rc != SQLITE_ROW) {
    s.Reset();
    return rc == SQLITE_DONE ? kStatusCorrupt : StatusFromSqlite(conn_->db(), rc);
  }
  data = s.Blob(0);
  s.Reset();
  return kStatusOk;
}

int16_t OpenFile::RewriteHeader(const std::string& data) {
  if (data.size() != static_cast<size_t>(definition_.recordLength)) return kStatusWrongLength;
  return Write(false, [&]() -> int16_t {
    const int rc = conn_->Run(kSqlRewriteHeader, {Param::Blob(data)});
    if (rc != SQLITE_DONE) return StatusFromSqlite(conn_->db(), rc);
    return conn_->Changes() == 1 ? kStatusOk : kStatusCorrupt;
  });
}

int16_t OpenFile::Check() {
  if (const int16_t status = Connect()) return status;
  // SQLite's own check of pages and indexes, then ours: every entry leads to a
  // record and every record's entry count is the number of its entries.
  const char* const checks[] = {
      "PRAGMA quick_check",
      "SELECT count(*) FROM keys WHERE pos NOT IN (SELECT pos FROM records WHERE data IS NOT NULL)",
      "SELECT count(*) FROM records r LEFT JOIN (SELECT pos, count(*) AS n FROM keys GROUP BY pos) k"
      " ON k.pos = r.pos WHERE r.data IS NOT NULL AND r.entries != coalesce(k.n, 0)",
      "SELECT count(*) FROM records WHERE data IS NOT NULL AND length(data) != (SELECT recordlength FROM header)",
  };
  sqlite3* db = conn_->db();
  for (size_t i = 0; i < std::size(checks); ++i) {
    Statement check(db, checks[i]);
    if (!check.ok()) return StatusFromSqlite(db, check.prepareResult());
    const int rc = check.Step();
    if (rc != SQLITE_ROW) return StatusFromSqlite(db, rc);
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
