// The options file opened deny-write against another workstation's update, and the
// lock of this workstation's printer assignment record.
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

#include "common/frame/module_frame.h"
#include "common/frame/tests/recording_terminal.h"
#include "common/locks/module_semaphore.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/tests/test_dirs.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

using testing::RecordingTerminal;
using testing::ScopedCwd;
using testing::TempDir;

// Another workstation's program: runs `action` in a child process and holds what it
// opened or locked until Stop.
class OtherWorkstation {
 public:
  template <class F>
  explicit OtherWorkstation(F action) {
    // The pipe named up carries one result byte from the child to the parent. Nothing is ever
    // written to down: closing its write end is the signal to stop.
    int up[2], down[2];
    if (pipe(up) != 0 || pipe(down) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // The child drops the ends it does not use. Closing down[1] matters: while the child itself
      // held a write end, its read of down[0] could never see end of file.
      close(up[0]);
      close(down[1]);
      // The answer travels as one byte, so a status returned by `action` has to fit in a char.
      const char result = static_cast<char>(action());
      (void)!write(up[1], &result, 1);
      char ignored;
      (void)!read(down[0], &ignored, 1);  // until the parent closes its end
      // _exit keeps the child from returning into the test body and skips exit handlers and stream
      // flushing, so buffered test output is not printed twice. What the child opened or locked
      // goes with the process.
      _exit(0);
    }
    // Without this close, a child that died before answering would leave the read below waiting
    // for ever instead of at end of file.
    close(up[1]);
    close(down[0]);
    toChild_ = down[1];
    char result = 1;
    // Blocks until `action` has finished, so once the constructor returns the file is already
    // opened or locked. Without an answer the result stays -1, which no test accepts.
    if (read(up[0], &result, 1) == 1) result_ = result;
    close(up[0]);
  }
  ~OtherWorkstation() { Stop(); }
  int Result() const { return result_; }
  void Stop() {
    // Lets a test call Stop early and the destructor call it again.
    if (pid_ <= 0) return;
    // Must come before waitpid: the child ends only when this close releases its read.
    close(toChild_);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
  int toChild_ = -1;
  int result_ = -1;
};

// A failed assertion leaves only this helper; the calling set-up goes on.
void CreateFile(const std::string& name, int keyLength, int recordLength) {
  FileCreateBlock block;
  block.CreateFileName = name;
  block.CreateFileType = 151;
  block.CreateRecordLength = static_cast<int16_t>(recordLength);
  block.CreateKeyLength[0] = static_cast<int16_t>(keyLength);
  block.CreateKeyKind[0] = 12;
  int16_t status = -1;
  CreateKeyedFile(block, status);
  ASSERT_EQ(status, 0) << name;
}

// Opens the file alone in slot 1 as a program's opener would.
int16_t OpenInSlot(int slot, const std::string& name, int16_t mode) {
  // Closing first also drops whatever a forked child inherited from its parent. The block is then
  // cleared so that OpenSlotFiles finds one file name, in the given slot. Slot values set earlier
  // are lost, so callers fill in keys and buffers afterwards.
  CloseAllFiles();
  Shared() = SharedFileBlock{};
  Shared().Files.FileName[static_cast<size_t>(slot)] = name;
  Shared().Files.FileMode[static_cast<size_t>(slot)] = mode;
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  return status;
}

// Every test starts with an options file for company 01 in a temporary directory that is also the
// current one. Tests reach a missing or damaged file by changing CompanyCode, which selects the
// extension: 01 gives ARCOMP.D01.
class NetFuncs : public ::testing::Test {
 protected:
  void SetUp() override {
    SharedScreen() = SharedScreenBlock{};
    UseMemoryTerminal();
    ModulePrologue();  // routes the run-time error report to the message box
    ProgramShared() = ProgramVariables{};
    ProgramShared().CompanyCode = "01";
    ProgramShared().ModuleCode = "SI";  // invoicing uses the receivables options file
    ProgramShared().TerminalId = "T1";
    CreateFile(dir_ / "ARCOMP.D01", 2, 64);
  }
  // The destructor body runs before the members are destroyed, so files are closed while their
  // directory still exists.
  ~NetFuncs() override { CloseAllFiles(); }
  RecordingTerminal& UseKeys(const std::string& script) { return testing::UseRecordingTerminal(script); }
  TempDir dir_;
  // Declared after dir_ because it is built from its path; in reverse order, it is also destroyed
  // first.
  ScopedCwd cwd_{dir_.path()};
};

TEST_F(NetFuncs, OptionsFileOpenedForUpdateElsewhereEndsInTheError70Message) {
  const std::string options = dir_ / "ARCOMP.D01";
  // The lambda runs in the child, so its changes to the shared block never reach this process;
  // only the result byte does.
  OtherWorkstation other([&] { return OpenInSlot(1, options, kModeUpdateAlone); });
  ASSERT_EQ(other.Result(), 0);
  RecordingTerminal& t = UseKeys("{Enter}");
  EXPECT_THROW(OpenOptionsFileDenyWrite(""), ResumeAtModuleMenu);
  EXPECT_EQ(Shared().FileStatus, 70);
  EXPECT_TRUE(t.ShowedMessage(OptionsFileInUseText())) << t.Messages();
  other.Stop();

  // The same call succeeds once the child has ended and its open is gone.
  const int16_t handle = OpenOptionsFileDenyWrite("");
  EXPECT_GT(handle, 0);
  // While we hold it deny-write, another program cannot open it for update.
  OtherWorkstation updater([&] { return OpenInSlot(1, options, kModeShared); });
  EXPECT_EQ(updater.Result(), kStatusInUse);
  updater.Stop();
  CloseFileHandle(handle);
}

// Deny-write conflicts with opens that may write, so a read-only open elsewhere leaves the call
// free to succeed.
TEST_F(NetFuncs, OptionsFileOpenedOnlyForReadingElsewhereIsNoObstacle) {
  OtherWorkstation reader([&] { return OpenInSlot(1, dir_ / "ARCOMP.D01", kModeReadShared); });
  ASSERT_EQ(reader.Result(), 0);
  const int16_t handle = OpenOptionsFileDenyWrite("");
  EXPECT_GT(handle, 0);
  CloseFileHandle(handle);
}

TEST_F(NetFuncs, MissingOptionsFileIsReportedAsFileNotFound) {
  ProgramShared().CompanyCode = "02";
  RecordingTerminal& t = UseKeys("{Enter}");
  EXPECT_THROW(OpenOptionsFileDenyWrite(""), ResumeAtModuleMenu);
  // FileStatus holds the run-time error number here, not the keyed file status that led to it.
  EXPECT_EQ(Shared().FileStatus, 53);
  EXPECT_TRUE(t.ShowedMessage("Run-time error 53: File not found.")) << t.Messages();
}

// A file status is not a run-time error number: an options file that is no keyed
// file (open status 13) is reported as the access error, not as "Type mismatch".
TEST_F(NetFuncs, UnreadableOptionsFileIsReportedAsAnAccessError) {
  ProgramShared().CompanyCode = "03";
  // Data and key file both exist, so the failure comes from their contents, not from absence. Each
  // temporary stream closes at the end of its statement, before the open.
  std::ofstream(dir_ / "ARCOMP.D03") << "not a keyed file";
  std::ofstream(dir_ / "ARCOMP.K03") << "not a key file";
  RecordingTerminal& t = UseKeys("{Enter}");
  EXPECT_THROW(OpenOptionsFileDenyWrite(""), ResumeAtModuleMenu);
  EXPECT_EQ(Shared().FileStatus, 75);
  EXPECT_TRUE(t.ShowedMessage("Run-time error 75: Path/File access error.")) << t.Messages();
}

// Error 70 comes from permission denied; the in-use status shares 75 with a file that cannot be
// opened.
TEST(OptionsOpenErrorNumber, FileStatusesBecomeRunTimeErrors) {
  EXPECT_EQ(OptionsOpenErrorNumber(kStatusPermissionDenied), 70);
  EXPECT_EQ(OptionsOpenErrorNumber(kStatusMissing), 53);
  EXPECT_EQ(OptionsOpenErrorNumber(kStatusBadName), 64);
  EXPECT_EQ(OptionsOpenErrorNumber(kStatusNotOpenable), 75);
  EXPECT_EQ(OptionsOpenErrorNumber(kStatusInUse), 75);
}

// Adds one printer record, T1AR, and leaves slot 1 open on its file. The record is 24 bytes: the
// 4-byte key and five groups of 4.
class PrinterRecord : public NetFuncs {
 protected:
  void SetUp() override {
    NetFuncs::SetUp();
    name_ = dir_ / "MODPTR.D@@";
    CreateFile(name_, 4, 24);
    ASSERT_EQ(OpenInSlot(1, name_, kModeShared), 0);
    // These fields are set after OpenInSlot because that call clears the whole block.
    auto& s = Shared();
    s.FileSlot = 1;
    s.Files.KeyNumber[1] = 1;
    s.Files.KeyValue[1] = "T1AR";
    s.Files.RecordBuffer[1] = "T1AR12341234123412341234";
    AddRecord();
    ASSERT_EQ(s.FileStatus, 0);
    // A marker: if it survives the lock call, no record was read into the buffer.
    s.Files.RecordBuffer[1] = "untouched";
  }
  std::string name_;
};

TEST_F(PrinterRecord, SingleWorkstationAnswersYesWithoutReading) {
  ProgramShared().NetworkMode = " ";
  // -1 means yes and 0 means no.
  EXPECT_EQ(LockTerminalPrinterRecord(2, 1), -1);
  EXPECT_EQ(Shared().Files.RecordBuffer[1], "untouched");
}

// ModuleCode is SI, yet the record found is T1AR: the key takes the terminal and AR, not the
// running module.
TEST_F(PrinterRecord, SeveralWorkstationsLockAndReadTheInvoicingTerminalsReceivablesRecord) {
  ProgramShared().NetworkMode = "M";
  EXPECT_EQ(LockTerminalPrinterRecord(2, 1), -1);
  EXPECT_EQ(Shared().Files.RecordBuffer[1], "T1AR12341234123412341234");
  UnlockRecord(2);
}

TEST_F(PrinterRecord, ASlotOutsideTheTableIsSubscriptOutOfRange) {
  ProgramShared().NetworkMode = "M";
  for (int16_t slot : {0, 19}) {
    // Caught by hand rather than with EXPECT_THROW so that the error number can be checked too.
    try {
      LockTerminalPrinterRecord(2, slot);
      ADD_FAILURE() << "slot " << slot;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number, 9) << slot;
    }
  }
}

TEST_F(PrinterRecord, MissingOrHeldElsewhereAnswersNo) {
  ProgramShared().NetworkMode = "M";
  ProgramShared().TerminalId = "T9";
  EXPECT_EQ(LockTerminalPrinterRecord(2, 1), 0);
  ProgramShared().TerminalId = "T1";
  // The parent gives up its own open before the fork; each process then opens the file afresh.
  CloseAllFiles();
  OtherWorkstation other([&] {
    OpenInSlot(1, name_, kModeShared);
    // Turns yes into 0, since -1 already stands for a child that gave no answer. The block was
    // just cleared, so the lock call must set the slot's key itself.
    return static_cast<int16_t>(LockTerminalPrinterRecord(1, 1) == -1 ? 0 : 1);
  });
  ASSERT_EQ(other.Result(), 0);
  ASSERT_EQ(OpenInSlot(1, name_, kModeShared), 0);
  // The record exists this time, so the no comes from the child's lock.
  EXPECT_EQ(LockTerminalPrinterRecord(2, 1), 0);
}

// The quoted texts, letter for letter: the error-70 box is the two sentences run
// together, and the module semaphore's boxes name the module.
TEST(ModuleMessages, TheQuotedTextsAreTheSystemsOwn) {
  EXPECT_EQ(OptionsFileInUseText(),
            "This module's data files are opened for update by another program."
            "This program cannot be run until the other program is finished.");
  EXPECT_EQ(ModuleBusyText("Accounts Receivable"),
            "A process is now running in the Accounts Receivable module that requires that all other users exit "
            "from this module. As soon as this process is complete, you may return to this module.");
  // Two blanks follow the first sentence here, where the busy text above has one.
  EXPECT_EQ(OtherUsersInModuleText("Accounts Receivable"),
            "Other users are currently running programs which affect Accounts Receivable's data files.  This "
            "program requires that all users exit from any module which affects Accounts Receivable's data.");
  EXPECT_EQ(ReturnToMenuPrompt(), "03]Press \x11\xC4\xC4\xD9 to return to the menu...<I000001>");
}

}  // namespace
}  // namespace suite
