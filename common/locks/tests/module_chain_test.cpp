// The module lock across a real program start on one terminal.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/program/lock_service.h"
#include "runtime/program/tests/test_dirs.h"

// Handed to posix_spawn so that the SUITE_ and CHAIN_ settings made by ScopedEnv reach the helper.
extern char** environ;

namespace suite {
namespace {

using testing::ScopedCwd;
using testing::ScopedEnv;
using testing::TempDir;
using testing::WaitForFile;

// Asks for a hold from the test's own process and gives it back at once when granted, so that one
// probe does not influence the next.
int Probe(const std::string& name, bool exclusive) {
  int16_t handle = 0;
  int status = -1;
  if (exclusive) LockServiceOpenExclusive(name, handle, status);
  else LockServiceOpenShared(name, handle, status);
  int ignored = 0;
  if (status == 0) LockServiceClose(handle, ignored);
  return status;
}

TEST(ModuleLockAcrossProgramStart, IsHeldByTheNextProgramAndReleasedByItsNextRequest) {
  TempDir dir;
  const std::string bin = dir / "bin";
  std::filesystem::create_directory(bin);
  // One helper binary under two names: it chooses its part in the chain by the name it was started
  // with.
  for (const char* name : {"FIRST.RTM", "SECOND.RTM"}) {
    std::filesystem::copy_file(MODULE_CHAIN_HELPER, bin + "/" + name);
    std::filesystem::permissions(bin + "/" + name, std::filesystem::perms::owner_all);
  }
  ScopedEnv programs("SUITE_PROGRAM_DIR", bin);
  ScopedEnv state("SUITE_STATE_DIR", dir / "state");
  ScopedEnv terminal("SUITE_TERMINAL_ID", "T03");
  ScopedEnv out("CHAIN_OUT", dir.path());
  ScopedCwd cwd(dir.path());  // the data directory; the chain's data path is empty
  ScopedEnv data("CHAIN_DATA", "");
  ScopedEnv keys("SUITE_KEY_SCRIPT", "");
  const std::string semaphore = dir / "ARUTMU.S01";

  pid_t pid = 0;
  std::string first = bin + "/FIRST.RTM";
  char* argv[] = {first.data(), nullptr};
  ASSERT_EQ(posix_spawn(&pid, first.c_str(), nullptr, nullptr, argv, environ), 0);
  // The second program writes this file once it runs, so the probe below meets a hold that has
  // already passed through a program start.
  ASSERT_TRUE(WaitForFile(dir / "running"));
  EXPECT_EQ(Probe(semaphore, false), kLockRefused) << "the first program's exclusive hold was lost at the start";

  std::ofstream(dir / "request") << "1";
  ASSERT_TRUE(WaitForFile(dir / "requested"));
  EXPECT_EQ(Probe(semaphore, false), kLockGranted) << "the exclusive hold outlived the next request";
  // Together with the granted shared probe above, this refusal shows that the hold is now a shared
  // one, neither gone nor still exclusive.
  EXPECT_EQ(Probe(semaphore, true), kLockRefused) << "the next request holds the module shared";

  std::ofstream(dir / "exit") << "1";
  int wstatus = 0;
  ASSERT_EQ(waitpid(pid, &wstatus, 0), pid);
  ASSERT_TRUE(WIFEXITED(wstatus));
  // The helper returns 0 after it has seen the exit file. Other codes tell where it stopped: 3
  // exclusive hold not granted, 4 or 5 a file waited for in vain, 10 a run-time error, 20 and up a
  // ProgramEnded.
  EXPECT_EQ(WEXITSTATUS(wstatus), 0);
  EXPECT_EQ(Probe(semaphore, true), kLockGranted) << "the hold outlived the terminal's chain";
}

}  // namespace
}  // namespace suite
