// The module semaphore between two terminals: holds, refusals, every message and the
// return to the suite menu.
#include "common/locks/module_semaphore.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>

#include "common/frame/module_frame.h"
#include "common/frame/tests/recording_terminal.h"
#include "runtime/core/errors.h"
#include "runtime/program/lock_service.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/tests/test_dirs.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

using testing::RecordingTerminal;
using testing::ScopedCwd;
using testing::ScopedEnv;
using testing::TempDir;

TEST(ModuleNameAndSlot, GivesTheHandlePositionAndNameOfEachModule) {
  struct Case { const char* code; int position; const char* name; };
  // The last three rows are codes outside the table: an unknown one, a known one in lower case,
  // and an empty one.
  const Case cases[] = {
      {"GL", 104, "General Ledger"}, {"AP", 106, "Accounts Payable"}, {"AR", 108, "Accounts Receivable"},
      {"SI", 110, "Invoicing"},      {"IN", 112, "Inventory"},        {"PR", 114, "Payroll"},
      {"FA", 116, "Fixed Assets"},   {"JC", 118, "Job Cost"},         {"PO", 120, "Purchase Order"},
      {"XX", 0, ""},                 {"ar", 0, ""},                   {"", 0, ""},
  };
  for (const auto& c : cases) {
    // Both variables start with values no row expects, so a row passes when the function really
    // wrote them.
    int position = -1;
    std::string name = "junk";
    ModuleNameAndSlot(c.code, position, name);
    EXPECT_EQ(position, c.position) << c.code;
    EXPECT_EQ(name, c.name) << c.code;
  }
}

// Data paths lie inside the data directory (the current directory of the suite).
TEST(ModuleSemaphoreFile, IsThePathModuleUTMUAndCompany) {
  // Trailing blanks are dropped and a separator is added; the next two lines cover backslashes
  // turned round and an empty path that stays empty.
  EXPECT_EQ(ModuleSemaphoreFile("books/acme   ", "AR", "01"), "books/acme/ARUTMU.S01");
  EXPECT_EQ(ModuleSemaphoreFile("BOOKS\\ACME\\", "SI", "01"), "BOOKS/ACME/SIUTMU.S01");
  EXPECT_EQ(ModuleSemaphoreFile("", "IN", "A1"), "INUTMU.SA1");
}

TEST(ModuleSemaphoreFile, RefusesCodesAndPathsThatLeaveTheDataDirectory) {
  // The control-character literal is split because a hex escape takes in all hex digits that
  // follow: written in one piece, the "1" would become part of the escape. The last entry is
  // refused for being one character long.
  const char* badCompanies[] = {"/.", "..", "0/", "\x01" "1", "1"};
  for (const char* company : badCompanies) {
    try {
      ModuleSemaphoreFile("/srv", "AR", company);
      FAIL() << company;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number, 64);
    }
  }
  EXPECT_THROW(ModuleSemaphoreFile("/srv/../etc", "AR", "01"), RuntimeError);
  EXPECT_THROW(ModuleSemaphoreFile("/srv", "../", "01"), RuntimeError);
}

// Two workstations in one company's receivables: each is its own terminal session
// (own parameter store); the holds are the lock service's.
class TwoTerminals : public ::testing::Test {
 protected:
  // Gives both terminals a stored parameter string and replaces program starts by a record of
  // their paths. The menu file exists so that the return to the suite menu has a program to name.
  TwoTerminals()
      : state_("SUITE_STATE_DIR", dir_ / "state"), programs_("SUITE_PROGRAM_DIR", dir_.path()), cwd_(dir_.path()) {
    std::ofstream(dir_ / "MENU.RTM") << "menu";
    SetProgramStarter([this](const std::string& path) { started_.push_back(path); });
    SharedScreen() = SharedScreenBlock{};
    // BeginRequest takes the company code for the file name from the program variables, not from
    // the parameter string, so it is set here as well as in the strings below.
    ProgramShared().CompanyCode = "01";
    for (const char* id : {"T01", "T02"}) {
      At(id);
      std::string p(kParameterLength, ' ');
      SetParameterField(p, kCompanyCode, "01");
      SetParameterField(p, kModuleCode, "AR");
      // Starts at "07" so that the "00" written by a refusal can be told from the initial value.
      SetParameterField(p, kSelection, "07");
      StoreParameterString(p);
    }
  }
  ~TwoTerminals() override {
    // The recorder captures this fixture, so it is taken out before the fixture goes.
    SetProgramStarter({});
    for (const char* id : {"T01", "T02"}) {  // end both chains: release what they hold
      At(id);
      std::string p;
      FetchParameterString(p);
      int status = 0;
      // Position 108 is the receivables place. Holds are kept by the lock service, so destroying
      // the fixture's members would not end them.
      LockServiceClose(GetParameterHandle(p, 108), status);
    }
  }
  // Work as this terminal from now on.
  void At(const char* terminalId) { terminal_.emplace("SUITE_TERMINAL_ID", terminalId); }
  RecordingTerminal& UseKeys(const std::string& script) { return testing::UseRecordingTerminal(script); }
  std::string Stored() {
    std::string p;
    FetchParameterString(p);
    return p;
  }

  // Declared before the members built from its path, and therefore destroyed after them.
  TempDir dir_;
  ScopedEnv state_, programs_;
  ScopedCwd cwd_;
  // Replaced by At when the test changes terminals: the old setting is destroyed before the new
  // one is made, so settings do not pile up.
  std::optional<ScopedEnv> terminal_;
  std::vector<std::string> started_;
};

TEST_F(TwoTerminals, ExclusiveHoldSendsTheOtherWorkstationBackToTheSuiteMenu) {
  At("T01");
  int16_t granted = 0;
  // With an empty script any wait for a key throws KeyScriptExhausted, so an unexpected message
  // cannot pass unnoticed as a mere pause.
  UseKeys("");
  LockModuleExclusive("", granted, "AR");
  EXPECT_EQ(granted, -1);
  const int16_t handle = GetParameterHandle(Stored(), 108);
  EXPECT_GE(handle, kFirstLockHandle) << "the handle is kept at 108-109";

  At("T02");
  RecordingTerminal& t = UseKeys("{Enter}");
  // The one Enter answers the busy message; the return to the menu then ends the program, seen
  // here as ProgramEnded.
  EXPECT_THROW(LockModuleShared("", "AR"), ProgramEnded);
  EXPECT_TRUE(t.ShowedMessage(ModuleBusyText("Accounts Receivable"))) << t.Messages();
  // The wording is spelled out again because the check above takes its expected text from the same
  // function as the code under test.
  EXPECT_TRUE(t.ShowedMessage("A process is now running in the Accounts Receivable module that requires that all "
                              "other users exit from this module. As soon as this process is complete, you may "
                              "return to this module."));
  EXPECT_TRUE(t.Showed("to return to the menu..."));
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0], dir_ / "MENU.RTM");
  const std::string p = Stored();
  EXPECT_EQ(GetParameterField(p, kReturnFlag), "0");
  EXPECT_EQ(GetParameterField(p, kSelection), "00");
  EXPECT_EQ(GetParameterField(p, kModuleCode), "AR") << "the module code stays for the suite menu";
}

TEST_F(TwoTerminals, SharedHoldsTogetherAndAnExclusiveRequestKeepsTheSharedOne) {
  At("T01");
  UseKeys("");
  LockModuleShared("", "AR");
  At("T02");
  LockModuleShared("", "AR");
  EXPECT_TRUE(started_.empty()) << "two shared holds refused each other";

  At("T01");
  RecordingTerminal& t = UseKeys("{Enter}");
  // Starts at neither possible answer, so the 0 below must have been written by the call.
  int16_t granted = 7;
  LockModuleExclusive("", granted, "AR");
  EXPECT_EQ(granted, 0);
  EXPECT_TRUE(t.ShowedMessage("Other users are currently running programs which affect Accounts Receivable's data "
                              "files.  This program requires that all users exit from any module which affects "
                              "Accounts Receivable's data."))
      << t.Messages();
  // T01 kept a shared hold: an exclusive request elsewhere is refused.
  int16_t probe = 0;
  int status = -1;
  LockServiceOpenExclusive(dir_ / "ARUTMU.S01", probe, status);
  EXPECT_EQ(status, kLockRefused);

  At("T02");  // the other user leaves the module: the next request of T02 releases it
  // Does T02's release by hand: close, zero the place, store. Without the last two steps the
  // stored string would still name the closed handle, and the fixture's destructor would close
  // that number again.
  std::string p = Stored();
  LockServiceClose(GetParameterHandle(p, 108), status);
  SetParameterHandle(p, 108, 0);
  StoreParameterString(p);

  At("T01");  // T01's own shared hold does not block its exclusive request
  LockModuleExclusive("", granted, "AR");
  EXPECT_EQ(granted, -1);
}

TEST_F(TwoTerminals, SecondExclusiveRequestOfTheSameWorkstationIsGranted) {
  At("T01");
  UseKeys("");
  int16_t granted = 0;
  LockModuleExclusive("", granted, "AR");
  ASSERT_EQ(granted, -1);
  // The request closes T01's own exclusive hold before asking again; left open, it would stand in
  // the way of the new one.
  LockModuleExclusive("", granted, "AR");
  EXPECT_EQ(granted, -1);
  LockModuleShared("", "AR");  // back to shared after the function
  EXPECT_TRUE(started_.empty());
}

TEST_F(TwoTerminals, ModuleCodeOutsideTheTableLeavesTheStringUntouched) {
  At("T01");
  UseKeys("");
  const std::string before = Stored();
  int16_t granted = 5;
  LockModuleExclusive("", granted, "ZZ");
  EXPECT_EQ(granted, 0);
  LockModuleShared("", "ZZ");
  // The whole string is compared, so neither the handle places nor the return flag and selection
  // may have changed.
  EXPECT_EQ(Stored(), before);
}

TEST_F(TwoTerminals, AbsentServiceRefusesAndReturnsToTheSuiteMenu) {
  At("T01");
  UseKeys("{Enter}");
  // LockModuleShared treats a status other than kLockGranted as a refusal, so a lock file that
  // cannot be opened also leads to the busy message and the suite menu.
  EXPECT_THROW(LockModuleShared("no-such-directory", "AR"), ProgramEnded);
  EXPECT_EQ(started_.size(), 1u);
}

// A company code that cannot name a semaphore file is refused before anything is
// released: the hold the workstation has stays on, under the handle the string keeps.
TEST_F(TwoTerminals, RefusedCompanyCodeKeepsTheHoldTheStringNames) {
  At("T01");
  UseKeys("");
  int16_t granted = 0;
  LockModuleExclusive("", granted, "AR");
  ASSERT_EQ(granted, -1);
  const int16_t handle = GetParameterHandle(Stored(), 108);
  // Two characters long like a proper code, but with a separator in it. ModuleSemaphoreFile throws
  // before BeginRequest fetches the string or closes the handle.
  ProgramShared().CompanyCode = "0/";
  try {
    LockModuleShared("", "AR");
    ADD_FAILURE() << "a company code with a separator named a semaphore file";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 64);
  }
  ProgramShared().CompanyCode = "01";
  EXPECT_EQ(GetParameterHandle(Stored(), 108), handle);
  int16_t probe = 0;
  int status = -1;
  // A shared request is the telling probe: it would be granted beside a shared hold or none, so a
  // refusal means that the exclusive hold is still in force.
  LockServiceOpenShared(dir_ / "ARUTMU.S01", probe, status);
  EXPECT_EQ(status, kLockRefused) << "the exclusive hold was released by a refused request";
}

}  // namespace
}  // namespace suite
