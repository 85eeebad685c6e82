// Lock service holds: shared beside shared, exclusive alone, handles that survive a
// program start, and closes that never touch a descriptor the service did not give.
#include "runtime/program/lock_service.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "runtime/program/tests/test_dirs.h"

namespace suite {
namespace {

using testing::TempDir;

// Two holds taken in one process are two holders: each open is its own description.
TEST(LockService, SharedHoldsCoexistAndKeepAnExclusiveOut) {
  TempDir dir;
  const std::string name = dir / "INUTMU.S01";
  int16_t a = 0, b = 0, c = 0;
  int status = -1;
  LockServiceOpenShared(name, a, status);
  EXPECT_EQ(status, kLockGranted);
  LockServiceOpenShared(name, b, status);
  EXPECT_EQ(status, kLockGranted);
  LockServiceOpenExclusive(name, c, status);
  EXPECT_EQ(status, kLockRefused);
  LockServiceClose(a, status);
  EXPECT_EQ(status, 0);
  LockServiceOpenExclusive(name, c, status);
  EXPECT_EQ(status, kLockRefused) << "one shared holder is left";
  LockServiceClose(b, status);
  LockServiceOpenExclusive(name, c, status);
  EXPECT_EQ(status, kLockGranted);
  EXPECT_GE(c, kFirstLockHandle);
  LockServiceOpenShared(name, a, status);
  EXPECT_EQ(status, kLockRefused) << "a shared hold beside an exclusive one";
  LockServiceClose(c, status);
}

TEST(LockService, HandleSurvivesExecBecauseItIsNotCloseOnExec) {
  TempDir dir;
  int16_t h = 0;
  int status = -1;
  LockServiceOpenExclusive(dir / "ARUTMU.S01", h, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(fcntl(h, F_GETFD) & FD_CLOEXEC, 0);
  LockServiceClose(h, status);
}

// Another user created the semaphore file without write permission for us.
TEST(LockService, ReadOnlySemaphoreFileStillAdmitsASharedHold) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TempDir dir;
  const std::string name = dir / "PRUTMU.S01";
  close(open(name.c_str(), O_CREAT | O_WRONLY, 0444));
  int16_t h = 0;
  int status = -1;
  LockServiceOpenShared(name, h, status);
  EXPECT_EQ(status, kLockGranted);
  LockServiceClose(h, status);
  EXPECT_EQ(status, 0);
  LockServiceOpenExclusive(name, h, status);
  EXPECT_EQ(status, kLockServiceAbsent);
}

TEST(LockService, UnreachableNameIsTheAbsentService) {
  TempDir dir;
  int16_t h = 7;
  int status = -1;
  LockServiceOpenExclusive(dir / "missing/ARUTMU.S01", h, status);
  EXPECT_EQ(status, kLockServiceAbsent);
  EXPECT_EQ(h, 0);
  LockServiceOpenShared("", h, status);
  EXPECT_EQ(status, kLockServiceAbsent);
}

// A handle read from a blank parameter string (0x2020) or one naming a terminal or
// data file must never close it.
TEST(LockService, CloseOfAHandleItDidNotGiveClosesNothing) {
  TempDir dir;
  int status = -1;
  LockServiceClose(0x2020, status);
  EXPECT_EQ(status, 1);
  LockServiceClose(1, status);  // stdout
  EXPECT_EQ(status, 1);
  EXPECT_NE(fcntl(1, F_GETFD), -1);
  const int data = open((dir / "data").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  const int high = fcntl(data, F_DUPFD_CLOEXEC, kFirstLockHandle);
  LockServiceClose(static_cast<int16_t>(high), status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(fcntl(high, F_GETFD), -1) << "a data file was closed";
  close(high);
  close(data);
}

// The receivables handle a finished chain left in the stored string now names the
// inventory hold of this chain (or a file a parent process passed on): closing the
// stale receivables handle must leave it alone.
TEST(LockService, HandleNumberLeftByAFinishedChainClosesNothing) {
  TempDir dir;
  const int other = open((dir / "inherited").c_str(), O_RDWR | O_CREAT, 0600);  // kept across exec
  const int high = fcntl(other, F_DUPFD, kFirstLockHandle);
  close(other);
  int status = -1;
  LockServiceClose(static_cast<int16_t>(high), status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(fcntl(high, F_GETFD), -1) << "a descriptor the service never gave was closed";
  close(high);

  int16_t inventory = 0;
  LockServiceOpenShared(dir / "INUTMU.S01", inventory, status);
  ASSERT_EQ(status, kLockGranted);
  LockServiceClose(inventory, status);  // released: the number is no hold any more
  EXPECT_EQ(status, 0);
  const int reused = open((dir / "reused").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_EQ(dup2(reused, inventory), inventory);
  close(reused);
  LockServiceClose(inventory, status);  // the same number again, from a stale string
  EXPECT_EQ(status, 1);
  EXPECT_NE(fcntl(inventory, F_GETFD), -1);
  close(inventory);
}

}  // namespace
}  // namespace suite
