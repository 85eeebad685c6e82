// Lock holds as open-file-description locks. A handle read from a parameter string
// may be anything (blanks read as 8224, or a number a finished chain left), so a
// close only acts on a hold this chain was given that is still open, a regular
// file, kept open across exec (every other descriptor of the suite is
// close-on-exec): it never closes a terminal, a data file or another hold.
#include "runtime/program/lock_service.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace suite {

namespace {

constexpr const char* kHandlesVariable = "SUITE_LOCK_HANDLES";
constexpr const char* kProcessVariable = "SUITE_LOCK_PROCESS";

// A descriptor that can be a hold: open, kept across exec, a regular file.
bool CanBeHold(int fd) {
  const int fdFlags = fcntl(fd, F_GETFD);
  if (fdFlags < 0 || (fdFlags & FD_CLOEXEC)) return false;
  struct stat st{};
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// The holds the previous program of the chain handed on, when this process is the
// one it started (same process id: exec keeps it).
std::set<int> InheritedHolds() {
  std::set<int> holds;
  const char* process = std::getenv(kProcessVariable);
  const char* list = std::getenv(kHandlesVariable);
  if (process == nullptr || list == nullptr || std::to_string(getpid()) != process) return holds;
  for (const char* at = list; *at != '\0';) {
    char* end = nullptr;
    const long fd = std::strtol(at, &end, 10);
    if (end == at) break;
    if (fd >= kFirstLockHandle && fd <= INT16_MAX && CanBeHold(static_cast<int>(fd)))
      holds.insert(static_cast<int>(fd));
    at = *end == ',' ? end + 1 : end;
  }
  return holds;
}

std::set<int>& Holds() {
  static std::set<int> holds = InheritedHolds();
  return holds;
}

void Open(const std::string& name, short type, int16_t& handle, int& status) {
  handle = 0;
  if (name.empty()) {
    status = kLockServiceAbsent;
    return;
  }
  // Without O_CLOEXEC on purpose: the hold must survive the program start. A shared
  // hold needs only read access, so a semaphore file another user created read-only
  // for us still admits shared holds.
  int fd = open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW, 0666);
  if (fd < 0 && errno == EACCES && type == F_RDLCK) fd = open(name.c_str(), O_RDONLY | O_NOFOLLOW);
  if (fd < 0) {
    status = kLockServiceAbsent;
    return;
  }
  struct stat st{};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    status = kLockServiceAbsent;
    return;
  }
  const int high = fcntl(fd, F_DUPFD, kFirstLockHandle);
  close(fd);
  if (high < 0 || high > INT16_MAX) {
    if (high >= 0) close(high);
    status = kLockServiceAbsent;
    return;
  }
  struct flock lock{};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // the whole file
  if (fcntl(high, F_OFD_SETLK, &lock) != 0) {
    const int err = errno;
    close(high);
    status = (err == EAGAIN || err == EACCES) ? kLockRefused : kLockServiceAbsent;
    return;
  }
  Holds().insert(high);
  handle = static_cast<int16_t>(high);
  status = kLockGranted;
}

}  // namespace

void LockServiceOpenExclusive(const std::string& name, int16_t& handle, int& status) {
  Open(name, F_WRLCK, handle, status);
}

void LockServiceOpenShared(const std::string& name, int16_t& handle, int& status) {
  Open(name, F_RDLCK, handle, status);
}

void LockServiceClose(int16_t handle, int& status) {
  status = 1;
  if (handle < kFirstLockHandle) return;
  const int fd = handle;
  if (Holds().count(fd) == 0) return;  // not a hold of this chain
  Holds().erase(fd);
  if (!CanBeHold(fd)) return;
  close(fd);  // the last descriptor of the description: the OFD lock goes with it
  status = 0;
}

void ExportLockHandles() {
  std::string list;
  for (int fd : Holds()) {
    if (!list.empty()) list += ',';
    list += std::to_string(fd);
  }
  setenv(kHandlesVariable, list.c_str(), 1);
  setenv(kProcessVariable, std::to_string(getpid()).c_str(), 1);
}

}  // namespace suite
