// File services: creating keyed files, copying, renaming and deleting a data/key
// pair as one, writing plain files whole, and the plain path services (exists,
// kill, test, make directory, free space, size).
//
// Invariants:
// - A pair appears whole or not at all: both files are built under temporary
//   names and moved into place without replacing anything that exists.
// - A live database is copied with SQLite's backup, never byte by byte; a rename
//   or delete takes SQLite's side files ("-wal", "-shm", "-journal") with it.
// - Nothing is deleted, renamed or copied while another open excludes it.
// - A plain file written whole (created, copied) goes to a temporary name first and
//   is renamed into place once synced: readers see the old file or the new one.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "runtime/files/file_store.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/open_modes.h"

namespace suite {

using files_detail::FileDefinition;
using files_detail::Guarded;
using files_detail::KeyDefinition;
using files_detail::LockResult;

namespace {

constexpr const char* kSideFiles[] = {"-wal", "-journal", "-shm"};

// This program's kept connection to a data file about to be renamed or deleted
// is closed first (its WAL folded into the file while it is still in place).
void LetGoOf(const std::string& dataFile) {
  struct stat st {};
  if (lstat(dataFile.c_str(), &st) == 0) files_detail::Connection::CloseIdle(st.st_dev, st.st_ino);
}

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

bool UsableName(const std::string& name) {
  if (name.empty() || name.back() == '/' || name.find('\0') != std::string::npos) return false;
  for (unsigned char c : name)
    if (c < 0x20) return false;
  return true;
}

std::string TemporaryName(const std::string& name) { return name + ".new-" + std::to_string(getpid()); }

void RemoveWithSideFiles(const std::string& dataFile) {
  unlink(dataFile.c_str());
  for (const char* side : kSideFiles) unlink((dataFile + side).c_str());
}

void SyncDirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string directory = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

// Moves `from` to `to` unless `to` exists. 0, kStatusExists, or an errno status.
int16_t MoveNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return kStatusOk;
  if (errno == EEXIST) return kStatusExists;
  if (errno != EINVAL && errno != ENOSYS) return files_detail::StatusFromErrno(errno);
  // File systems without RENAME_NOREPLACE: link refuses an existing target too.
  if (link(from.c_str(), to.c_str()) != 0) return errno == EEXIST ? kStatusExists : files_detail::StatusFromErrno(errno);
  unlink(from.c_str());
  return kStatusOk;
}

// Moves a pair built under temporary names into place (once `built` is 0), both or
// neither, and removes whatever is left of the temporaries.
int16_t PlaceNewPair(int16_t built, const std::string& newData, const std::string& newKeys,
                     const std::string& dataFile, const std::string& keyFile) {
  int16_t status = built;
  if (status == kStatusOk && !Exists(dataFile)) {
    // Side files at a name with no data file are left from a file deleted without
    // them: SQLite would apply such a WAL to the new file.
    for (const char* side : kSideFiles) unlink((dataFile + side).c_str());
  }
  if (status == kStatusOk) {
    status = MoveNoReplace(newData, dataFile);
    if (status == kStatusOk) {
      status = MoveNoReplace(newKeys, keyFile);
      if (status != kStatusOk) RemoveWithSideFiles(dataFile);
    }
  }
  RemoveWithSideFiles(newData);
  unlink(newKeys.c_str());
  if (status == kStatusOk) SyncDirectoryOf(dataFile);
  return status;
}

// The names of a copy or rename: 0 when the source exists and neither file of the
// target pair does.
int16_t CheckPairNames(const std::string& fromDataFile, const std::string& toDataFile) {
  if (!UsableName(fromDataFile) || !UsableName(toDataFile)) return kStatusBadName;
  if (Exists(toDataFile) || Exists(KeyFileName(toDataFile))) return kStatusExists;
  return Exists(fromDataFile) ? kStatusOk : kStatusMissing;
}

int16_t WriteNewFile(const std::string& path, const std::string& text) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? kStatusExists : files_detail::StatusFromErrno(errno);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      close(fd);
      unlink(path.c_str());
      return files_detail::StatusFromErrno(error);
    }
    done += static_cast<size_t>(n);
  }
  if (fsync(fd) != 0 || close(fd) != 0) {
    const int error = errno;
    unlink(path.c_str());
    return files_detail::StatusFromErrno(error);
  }
  return kStatusOk;
}

int16_t ReadWholeFile(const std::string& path, std::string& text) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return files_detail::StatusFromErrno(errno);
  text.clear();
  char chunk[65536];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      close(fd);
      return files_detail::StatusFromErrno(error);
    }
    if (n == 0) break;
    text.append(chunk, static_cast<size_t>(n));
  }
  close(fd);
  return kStatusOk;
}

// Opens the lock file of a pair and takes `mode`'s locks on it for the duration of
// a service. Closing the descriptor ends them.
class PairHold {
 public:
  ~PairHold() {
    if (fd_ >= 0) close(fd_);
  }
  int16_t Take(const std::string& keyFile, int16_t mode) {
    fd_ = open(keyFile.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) fd_ = open(keyFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return errno == ENOENT ? kStatusMissing : files_detail::StatusFromErrno(errno);
    switch (files_detail::TakeOpenModeLocks(fd_, *files_detail::FindOpenModeRule(mode))) {
      case LockResult::Granted: return kStatusOk;
      case LockResult::HeldElsewhere: return kStatusInUse;
      case LockResult::Failed: return files_detail::StatusFromErrno(errno);
    }
    return kStatusIoError;
  }

 private:
  int fd_ = -1;
};

// The whole of a plain file replaced through a temporary name. An existing file is
// held alone (as mode 1) until the new one has taken its name, so no program is
// reading or writing its records meanwhile; the new file keeps the old one's
// permissions.
int16_t WritePlainFileWholeBody(const std::string& name, const std::string& bytes) {
  if (!UsableName(name)) return kStatusBadName;
  PairHold hold;
  struct stat old {};
  const bool existed = stat(name.c_str(), &old) == 0;
  if (existed) {
    if (!S_ISREG(old.st_mode)) return kStatusBadName;
    const int16_t held = hold.Take(name, kModePlainExclusive);
    if (held != kStatusOk) return held;
  }
  const std::string temporary = TemporaryName(name);
  unlink(temporary.c_str());
  int16_t result = WriteNewFile(temporary, bytes);
  if (result != kStatusOk) return result;
  if (existed && chmod(temporary.c_str(), old.st_mode & 07777) != 0) files_detail::NoteFailureDetail(errno);
  if (rename(temporary.c_str(), name.c_str()) != 0) {
    result = files_detail::StatusFromErrno(errno);
    unlink(temporary.c_str());
    return result;
  }
  SyncDirectoryOf(name);
  return kStatusOk;
}

int16_t CreateKeyedFileBody(const FileCreateBlock& block) {
  const std::string& dataFile = block.CreateFileName;
  if (!UsableName(dataFile)) return kStatusBadName;
  FileDefinition definition;
  definition.type = block.CreateFileType;
  definition.recordLength = block.CreateRecordLength;
  definition.blockSize = block.CreateBlockSize;
  if (definition.recordLength < 1) return kStatusWrongLength;
  for (int k = 0; k < kMaxKeys && block.CreateKeyLength[static_cast<size_t>(k)] != 0; ++k) {
    const size_t i = static_cast<size_t>(k);
    if (block.CreateKeyLength[i] < 0 || block.CreateKeyLength[i] > 255) return kStatusBadKeyNumber;
    definition.keys.push_back(KeyDefinition{block.CreateKeyLength[i], block.CreateKeyKind[i],
                                            block.CreateKeyDuplicates[i] != 0});
  }
  if (definition.keys.empty()) return kStatusBadKeyNumber;
  const std::string keyFile = KeyFileName(dataFile);
  if (keyFile == dataFile) return kStatusBadName;
  if (Exists(dataFile) || Exists(keyFile)) return kStatusExists;

  const std::string newData = TemporaryName(dataFile);
  const std::string newKeys = TemporaryName(keyFile);
  RemoveWithSideFiles(newData);
  unlink(newKeys.c_str());
  int16_t status = files_detail::CreateDatabase(newData, definition, OnNetworkShare(dataFile));
  if (status == kStatusOk) status = WriteNewFile(newKeys, files_detail::DefinitionText(definition));
  return PlaceNewPair(status, newData, newKeys, dataFile, keyFile);
}

}  // namespace

void CreateKeyedFile(const FileCreateBlock& block, int16_t& status) {
  Guarded(status, [&] { return CreateKeyedFileBody(block); });
}

void CreateKeyedFile() { CreateKeyedFile(Shared().Create, Shared().FileStatus); }

void FileExists(const std::string& name, int& result) { result = UsableName(name) && Exists(name) ? 0 : 2; }

void KillFile(const std::string& name, int16_t& status) {
  Guarded(status, [&]() -> int16_t {
    if (!UsableName(name)) return kStatusBadName;
    if (!Exists(name)) return 2;
    // A keyed data file (its partner exists) or a key file itself: refuse while open anywhere.
    PairHold hold;
    const std::string partner = KeyFileName(name);
    const std::string lockFile = partner != name && Exists(partner) ? partner : name;
    const bool dataOfPair = lockFile == partner;
    if (dataOfPair) LetGoOf(name);
    if (hold.Take(lockFile, kModeExclusive) == kStatusInUse) return kStatusInUse;
    if (unlink(name.c_str()) != 0) return files_detail::StatusFromErrno(errno);
    if (dataOfPair)
      for (const char* side : kSideFiles) unlink((name + side).c_str());
    return kStatusOk;
  });
}

void CopyKeyedFile(const std::string& fromDataFile, const std::string& toDataFile, int16_t& status) {
  Guarded(status, [&]() -> int16_t {
    int16_t result = CheckPairNames(fromDataFile, toDataFile);
    if (result != kStatusOk) return result;
    const std::string fromKeys = KeyFileName(fromDataFile);
    const std::string toKeys = KeyFileName(toDataFile);
    // Readers may go on; a program holding the file to itself is not copied under.
    PairHold hold;
    result = hold.Take(fromKeys, kModeReadShared);
    if (result != kStatusOk) return result;
    // Opening it completes any unit an ended program owes it, so the copy has it;
    // the copy reads through that open's connection.
    std::unique_ptr<files_detail::OpenFile> open;
    result = files_detail::OpenFile::Open(fromDataFile, kModeReadShared, open);
    if (result != kStatusOk) return result;
    std::string text;
    result = ReadWholeFile(fromKeys, text);
    if (result != kStatusOk) return result;
    FileDefinition definition;
    if (!files_detail::ParseDefinition(text, definition)) return kStatusNotOpenable;

    const std::string newData = TemporaryName(toDataFile);
    const std::string newKeys = TemporaryName(toKeys);
    RemoveWithSideFiles(newData);
    unlink(newKeys.c_str());
    result = open->Connect();
    if (result != kStatusOk) return result;
    sqlite3* source = open->connection()->db();
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(newData.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // On local disk the copy, under its temporary name, is written without a
    // journal or a sync and synced once after its close, before it takes its name.
    const bool network = OnNetworkShare(toDataFile);
    if (rc == SQLITE_OK && !network)
      rc = sqlite3_exec(target, "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY;", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
      if (!backup) {
        rc = sqlite3_errcode(target);
      } else {
        rc = sqlite3_backup_step(backup, -1);
        const int finished = sqlite3_backup_finish(backup);
        rc = rc == SQLITE_DONE ? finished : rc;
      }
    }
    if (rc == SQLITE_OK) {
      const char* journal = network ? "PRAGMA journal_mode=DELETE" : "PRAGMA journal_mode=WAL";
      rc = sqlite3_exec(target, journal, nullptr, nullptr, nullptr);
    }
    result = rc == SQLITE_OK ? kStatusOk : files_detail::StatusFromSqlite(target ? target : source, rc);
    sqlite3_close_v2(target);
    if (result == kStatusOk && !network) result = files_detail::SyncClosedFile(newData);
    if (result == kStatusOk) result = WriteNewFile(newKeys, text);
    return PlaceNewPair(result, newData, newKeys, toDataFile, toKeys);
  });
}

void RenameKeyedFile(const std::string& fromDataFile, const std::string& toDataFile, int16_t& status) {
  Guarded(status, [&]() -> int16_t {
    int16_t result = CheckPairNames(fromDataFile, toDataFile);
    if (result != kStatusOk) return result;
    const std::string fromKeys = KeyFileName(fromDataFile);
    const std::string toKeys = KeyFileName(toDataFile);
    LetGoOf(fromDataFile);
    PairHold hold;
    result = hold.Take(fromKeys, kModeExclusive);
    if (result != kStatusOk) return result;
    // Side files at the new name are left over from some earlier file: never
    // let them be applied to this one.
    for (const char* side : kSideFiles) unlink((toDataFile + side).c_str());
    unlink((fromDataFile + "-shm").c_str());
    result = MoveNoReplace(fromDataFile, toDataFile);
    if (result != kStatusOk) return result;
    for (const char* side : {"-wal", "-journal"})
      if (Exists(fromDataFile + side)) rename((fromDataFile + side).c_str(), (toDataFile + side).c_str());
    result = MoveNoReplace(fromKeys, toKeys);
    if (result != kStatusOk) {
      // Put the data file back so the pair stays together.
      for (const char* side : {"-wal", "-journal"})
        if (Exists(toDataFile + side)) rename((toDataFile + side).c_str(), (fromDataFile + side).c_str());
      rename(toDataFile.c_str(), fromDataFile.c_str());
      return result;
    }
    SyncDirectoryOf(toDataFile);
    return kStatusOk;
  });
}

void DeleteKeyedFile(const std::string& dataFile, int16_t& status) {
  Guarded(status, [&]() -> int16_t {
    if (!UsableName(dataFile)) return kStatusBadName;
    const std::string keyFile = KeyFileName(dataFile);
    if (!Exists(dataFile) && !Exists(keyFile)) return kStatusMissing;
    PairHold hold;
    LetGoOf(dataFile);
    if (Exists(keyFile)) {
      const int16_t result = hold.Take(keyFile, kModeExclusive);
      if (result != kStatusOk) return result;
    }
    RemoveWithSideFiles(dataFile);
    unlink(keyFile.c_str());
    SyncDirectoryOf(dataFile);
    return kStatusOk;
  });
}

void CopyPlainFile(const std::string& from, const std::string& to, int16_t& status) {
  Guarded(status, [&]() -> int16_t {
    if (!UsableName(from) || !UsableName(to)) return kStatusBadName;
    std::string bytes;
    const int16_t result = ReadWholeFile(from, bytes);
    return result != kStatusOk ? result : WritePlainFileWholeBody(to, bytes);
  });
}

void WritePlainFileWhole(const std::string& name, const std::string& bytes, int16_t& status) {
  Guarded(status, [&] { return WritePlainFileWholeBody(name, bytes); });
}

void CreatePlainFile(const std::string& name, int16_t& status) { WritePlainFileWhole(name, std::string(), status); }

void TestPath(const std::string& path, int& result) {
  struct stat st {};
  if (!UsableName(path) && path != "/") {
    result = 2;
  } else if (stat(path.c_str(), &st) != 0) {
    result = 2;
  } else {
    result = S_ISDIR(st.st_mode) ? 0 : 1;
  }
}

void MakeDirectory(const std::string& path, int16_t& status) {
  Guarded(status, [&]() -> int16_t {
    if (path.empty() || path.find('\0') != std::string::npos) return kStatusBadName;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) return files_detail::StatusFromErrno(error.value());
    return std::filesystem::is_directory(path, error) ? kStatusOk : kStatusIoError;
  });
}

void FreeSpace(const std::string& path, int64_t& bytes, int16_t& status) {
  struct statvfs fs {};
  if (path.empty() || statvfs(path.c_str(), &fs) != 0) {
    status = path.empty() ? kStatusBadName : files_detail::StatusFromErrno(errno);
    return;
  }
  bytes = static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize);
  status = kStatusOk;
}

void FileSize(const std::string& name, int64_t& bytes, int16_t& status) {
  struct stat st {};
  if (!UsableName(name) || stat(name.c_str(), &st) != 0) {
    status = UsableName(name) ? files_detail::StatusFromErrno(errno) : kStatusBadName;
    return;
  }
  bytes = st.st_size;
  struct stat wal {};
  if (stat((name + "-wal").c_str(), &wal) == 0) bytes += wal.st_size;
  status = kStatusOk;
}

}  // namespace suite
