// Program files found without regard to case, the start hook, and a real chain of
// two processes that hands on the string and a lock.
#include "runtime/program/program_start.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/core/errors.h"
#include "runtime/program/lock_service.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/tests/test_dirs.h"

// Checks how a program name becomes a file in SUITE_PROGRAM_DIR, and what starting that file does
// to the running program. The first cases stay in this process, with small marker files as
// programs and a hook in place of the real start. The chain case spawns a helper process and runs
// in step with it through files in the temporary directory: it waits for "seen", creates
// "release", waits for "released" and creates "exit". The lock is probed between these steps, so
// their order matters.
extern char** environ;

namespace suite {
namespace {

using testing::ScopedEnv;
using testing::TempDir;
using testing::WaitForFile;

// One byte is enough, since only the file's presence counts, both for the program files and for
// the signals to the chain.
void Touch(const std::string& path) { std::ofstream(path) << "x"; }

TEST(ProgramFiles, AreFoundWithoutRegardToCase) {
  TempDir dir;
  ScopedEnv programs("SUITE_PROGRAM_DIR", dir.path());
  Touch(dir / "ARPROC.RTM");
  Touch(dir / "duekeep1.rtm");
  EXPECT_EQ(FindProgramFile("arproc.rtm"), dir / "ARPROC.RTM");
  EXPECT_EQ(FindProgramFile("DUEKEEP1.RTM"), dir / "duekeep1.rtm");
  int result = -1;
  ProgramFileExists("ArProc.Rtm", result);
  EXPECT_EQ(result, 0);
  // `result` still holds 0 from the call before, so a value other than 0 must come from this one.
  ProgramFileExists("IMPORT.RTM", result);
  EXPECT_NE(result, 0);
}

TEST(ProgramFiles, NameWithAPathIsNotAProgramFile) {
  TempDir dir;
  ScopedEnv programs("SUITE_PROGRAM_DIR", dir / "bin");
  std::filesystem::create_directory(dir / "bin");
  // The file really exists one level above the program directory, so the refusal below is due to
  // the name and not to a missing file.
  Touch(dir / "EVIL.RTM");
  EXPECT_FALSE(FindProgramFile("../EVIL.RTM"));
  EXPECT_FALSE(FindProgramFile(""));
  EXPECT_FALSE(FindProgramFile(".."));
}

TEST(StartProgram, HandsTheResolvedFileToTheStarterAndEndsTheProgram) {
  TempDir dir;
  ScopedEnv programs("SUITE_PROGRAM_DIR", dir.path());
  Touch(dir / "MENU.RTM");
  std::string started;
  // This starter only records the path and returns; StartProgram must then still throw
  // ProgramEnded, so that no caller runs on after a start.
  SetProgramStarter([&](const std::string& path) { started = path; });
  EXPECT_THROW(StartProgram("menu.rtm"), ProgramEnded);
  EXPECT_EQ(started, dir / "MENU.RTM");
  try {
    StartProgram("QRX.EXE");
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 53);
  }
  // The hook holds a reference to the local `started`, so it has to be cleared before the test
  // returns.
  SetProgramStarter({});
}

// Reads in binary so that each byte counts; a file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A real chain: the first process stores the string and an exclusive hold and execs
// the second; the second sees the string byte for byte and still holds the lock
// until it releases the handle it found in the string.
TEST(ProgramChain, SecondProgramReadsTheStringAndKeepsTheFirstProgramsLock) {
  TempDir dir;
  const std::string bin = dir / "bin";
  std::filesystem::create_directory(bin);
  std::filesystem::copy_file(CHAIN_HELPER_PATH, bin + "/FIRST.RTM");
  std::filesystem::copy_file(CHAIN_HELPER_PATH, bin + "/second.rtm");
  std::filesystem::permissions(bin + "/FIRST.RTM", std::filesystem::perms::owner_all);
  std::filesystem::permissions(bin + "/second.rtm", std::filesystem::perms::owner_all);
  const std::string lockName = dir / "ARUTMU.S01";
  ScopedEnv programs("SUITE_PROGRAM_DIR", bin);
  ScopedEnv state("SUITE_STATE_DIR", dir / "state");
  ScopedEnv terminal("SUITE_TERMINAL_ID", "T07");
  ScopedEnv out("CHAIN_OUT", dir.path());
  ScopedEnv lock("CHAIN_LOCK_NAME", lockName);

  pid_t pid = 0;
  std::string first = bin + "/FIRST.RTM";
  char* argv[] = {first.data(), nullptr};
  // Passing `environ` hands the variables set above to the child; they must therefore be set
  // before the spawn.
  ASSERT_EQ(posix_spawn(&pid, first.c_str(), nullptr, nullptr, argv, environ), 0);

  ASSERT_TRUE(WaitForFile(dir / "seen"));
  std::string expected(kParameterLength, ' ');
  // Falling values give neighbouring positions different bytes: index 0 holds 255, index 10 holds
  // 245.
  for (int i = 0; i < kParameterLength; ++i) expected[i] = static_cast<char>(255 - i);
  const std::string seen = ReadAll(dir / "seen");
  // The 7 extra bytes are the word "refused" that follows the string.
  ASSERT_EQ(seen.size(), static_cast<size_t>(kParameterLength) + 7);
  std::string seenString = seen.substr(0, kParameterLength);
  // The handle's number cannot be known beforehand, so its two bytes are copied from what was seen
  // and the comparison covers all the others.
  SetParameterHandle(expected, 108, GetParameterHandle(seenString, 108));  // the handle itself is the first's
  EXPECT_EQ(seenString, expected);
  EXPECT_EQ(seen.substr(kParameterLength), "refused");

  int16_t handle = 0;
  int status = -1;
  // A shared open is enough as a probe, because an exclusive hold refuses it.
  LockServiceOpenShared(lockName, handle, status);
  EXPECT_EQ(status, kLockRefused) << "the exclusive hold did not survive the program start";

  Touch(dir / "release");
  ASSERT_TRUE(WaitForFile(dir / "released"));
  EXPECT_EQ(ReadAll(dir / "released"), "0");
  LockServiceOpenExclusive(lockName, handle, status);
  EXPECT_EQ(status, kLockGranted) << "the second program's release did not free the module";
  LockServiceClose(handle, status);

  Touch(dir / "exit");
  int wstatus = 0;
  // An exec keeps the process id, so waiting for the spawned pid yields the exit code of the
  // second program.
  ASSERT_EQ(waitpid(pid, &wstatus, 0), pid);
  EXPECT_TRUE(WIFEXITED(wstatus));
  EXPECT_EQ(WEXITSTATUS(wstatus), 0);
}

}  // namespace
}  // namespace suite
