// Open-mode exclusions and record locks on lock-file bytes; see open_modes.h.
#include "runtime/files/open_modes.h"

#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

#include "runtime/files/keyed_file.h"

namespace suite::files_detail {
namespace {

// Class bytes, far beyond any lock file's contents (locks past the end are allowed).
constexpr off_t kClassBase = off_t{1} << 30;
constexpr unsigned kUpdater = 1;     // holds the file for update (modes 6, 0)
constexpr unsigned kReader = 2;      // holds it for reading only (mode 14, deny-write)
constexpr unsigned kDenyWriter = 4;  // denies writing to others (deny-write)
constexpr unsigned kAllClasses = kUpdater | kReader | kDenyWriter;
constexpr int kClassCount = 3;

// Record lock bytes follow the class bytes.
constexpr off_t kRecordBase = off_t{1} << 31;

// The exclusion table. Modes 7 and 15 (and plain 1) exclude every other open;
// mode 6 excludes deny-write opens; the deny-write open excludes updaters but
// admits readers (mode 14) and other deny-write opens.
constexpr OpenModeRule kOpenModeRules[] = {
    // mode                 keyed  writes exclusive holds                  mustBeFree
    {kModeShared,           true,  true,  false,    kUpdater,              kDenyWriter},
    {kModeExclusive,        true,  true,  true,     kAllClasses,           kAllClasses},
    {kModeReadShared,       true,  false, false,    kReader,               0},
    {kModeUpdateAlone,      true,  true,  true,     kAllClasses,           kAllClasses},
    {kModePlainShared,      false, true,  false,    kUpdater,              kDenyWriter},
    {kModePlainExclusive,   false, true,  true,     kAllClasses,           kAllClasses},
    {kModeDenyWrite,        true,  false, false,    kReader | kDenyWriter, kUpdater},
};

int SetLock(int fd, short type, off_t start, off_t length) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = start;
  lock.l_len = length;
  return fcntl(fd, F_OFD_SETLK, &lock);
}

bool IsContention(int error) { return error == EAGAIN || error == EACCES; }

// True when another open holds a lock on the byte that a write lock would meet.
LockResult Probe(int fd, off_t start, off_t length) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = start;
  lock.l_len = length;
  if (fcntl(fd, F_OFD_GETLK, &lock) != 0) return LockResult::Failed;
  return lock.l_type == F_UNLCK ? LockResult::Granted : LockResult::HeldElsewhere;
}

off_t ClassByte(int index) { return kClassBase + index; }

}  // namespace

const OpenModeRule* FindOpenModeRule(int16_t mode) {
  for (const auto& rule : kOpenModeRules)
    if (rule.mode == mode) return &rule;
  return nullptr;
}

LockResult TakeOpenModeLocks(int fd, const OpenModeRule& rule) {
  if (rule.exclusive) {
    if (SetLock(fd, F_WRLCK, kClassBase, kClassCount) == 0) return LockResult::Granted;
    return IsContention(errno) ? LockResult::HeldElsewhere : LockResult::Failed;
  }
  for (int i = 0; i < kClassCount; ++i) {
    if ((rule.holds & (1u << i)) == 0) continue;
    if (SetLock(fd, F_RDLCK, ClassByte(i), 1) != 0) {
      const int error = errno;
      SetLock(fd, F_UNLCK, kClassBase, kClassCount);
      errno = error;
      return IsContention(error) ? LockResult::HeldElsewhere : LockResult::Failed;
    }
  }
  // Our own holds are in place before we look, so of two racing opens that exclude
  // each other at least one sees the other.
  for (int i = 0; i < kClassCount; ++i) {
    if ((rule.mustBeFree & (1u << i)) == 0) continue;
    const LockResult probe = Probe(fd, ClassByte(i), 1);
    if (probe != LockResult::Granted) {
      const int error = errno;
      SetLock(fd, F_UNLCK, kClassBase, kClassCount);
      errno = error;
      return probe;
    }
  }
  return LockResult::Granted;
}

bool FileHeldByAnyOpen(int fd) { return Probe(fd, kClassBase, kClassCount) != LockResult::Granted; }

LockResult TakeReaderHold(int fd) { return TakeOpenModeLocks(fd, *FindOpenModeRule(kModeReadShared)); }

LockResult LockRecordByte(int fd, int32_t position) {
  if (SetLock(fd, F_WRLCK, kRecordBase + position, 1) == 0) return LockResult::Granted;
  return IsContention(errno) ? LockResult::HeldElsewhere : LockResult::Failed;
}

void UnlockRecordByte(int fd, int32_t position) { SetLock(fd, F_UNLCK, kRecordBase + position, 1); }

}  // namespace suite::files_detail
