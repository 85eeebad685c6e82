// Lock holds as open-file-description locks. A handle read from a parameter string
// may be anything (blanks read as 8224), so a close only acts on a descriptor that
// is in the handle range, is open, is a regular file, and is kept open across exec
// (every other descriptor of the suite is close-on-exec): it never closes a
// terminal or a data file.
#include "runtime/program/lock_service.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace suite {

namespace {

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
  const int fdFlags = fcntl(fd, F_GETFD);
  if (fdFlags < 0 || (fdFlags & FD_CLOEXEC)) return;
  struct stat st{};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
  close(fd);  // the last descriptor of the description: the OFD lock goes with it
  status = 0;
}

}  // namespace suite
