// The module frame: the prologue's values, the error trap back into the module menu,
// the dispatch loop and the missing-program rules.
#include "common/frame/module_frame.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>

#include "common/frame/tests/recording_terminal.h"
#include "runtime/core/shared_block.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"
#include "runtime/program/tests/test_dirs.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

using testing::RecordingTerminal;
using testing::ScopedEnv;
using testing::TempDir;

// A terminal session with its own parameter store and program directory.
class FrameTest : public ::testing::Test {
 protected:
  FrameTest()
      : state_("SUITE_STATE_DIR", dir_ / "state"),
        terminal_("SUITE_TERMINAL_ID", "T01"),
        programs_("SUITE_PROGRAM_DIR", dir_.path()) {
    Shared() = SharedFileBlock{};
    SharedScreen() = SharedScreenBlock{};
    SetProgramStarter([this](const std::string& path) { started_.push_back(path); });
  }
  ~FrameTest() override { SetProgramStarter({}); }

  RecordingTerminal& UseKeys(const std::string& script) { return testing::UseRecordingTerminal(script); }
  void StoreSelection(int group, int selection) {
    std::string p(kParameterLength, ' ');
    SetParameterField(p, kCompanyCode, "01");
    SetParameterField(p, kModuleCode, "AR");
    SetParameterField(p, kProgramGroup, TwoDigits(group));
    SetParameterField(p, kSelection, TwoDigits(selection));
    StoreParameterString(p);
  }
  void InstallProgram(const std::string& name) { std::ofstream(dir_ / name) << "program"; }

  TempDir dir_;
  ScopedEnv state_, terminal_, programs_;
  std::vector<std::string> started_;
};

TEST_F(FrameTest, PrologueSetsKeyCodesTextsAndConstants) {
  UseKeys("");
  ParameterString() = "left over";
  ModulePrologue();
  const auto& keys = SharedScreen().KeyCode;
  EXPECT_EQ(keys[2], 316);   // F2
  EXPECT_EQ(keys[10], 324);  // F10
  EXPECT_EQ(keys[13], 340);  // Shift-F1
  EXPECT_EQ(keys[34], 369);  // Alt-F10
  EXPECT_EQ(keys[37], 350);  // Ctrl-F1
  EXPECT_EQ(keys[46], 359);  // Ctrl-F10
  for (int unused : {1, 11, 12, 23, 24, 35, 36}) EXPECT_EQ(keys[static_cast<size_t>(unused)], 0) << unused;
  EXPECT_EQ(ParameterString(), std::string(kParameterLength, ' '));
  const ModuleConstants& c = SharedModuleConstants();
  EXPECT_EQ(c.NotFoundText, " not found. ");
  EXPECT_EQ(c.InUseText, " in use by another program.");
  EXPECT_EQ(c.PromptEnterToContinue, "03K][H]PRESS \x11\xC4\xC4\xD9 TO CONTINUE<I003601>");
  EXPECT_EQ(c.PromptContinueYesNo, "03K][H]CONTINUE - Y/N:<Y001901>");
  EXPECT_EQ(c.PromptEnterToContinueOpen, "03K][H]PRESS \x11\xC4\xC4\xD9 TO CONTINUE<I003601");
  EXPECT_EQ(c.PromptContinueYesNoOpen, "03K][H]CONTINUE - Y/N:<Y001901");
  EXPECT_EQ(SharedScreen().HotKeyBar, kStandardHotKeyBar);
  EXPECT_EQ(c.NulCharacter, std::string(1, '\0'));
  EXPECT_EQ(c.DeletedMarker, "\xFF");
}

// A pick list (a shared routine) fails with a disk-full error: the function is
// abandoned, the error is reported, and the module menu sees 61 in FileStatus.
TEST_F(FrameTest, ErrorInsideASharedRoutineReachesTheModuleMenuWithItsNumber) {
  StoreSelection(2, 1);
  RecordingTerminal& t = UseKeys("{Enter}");
  const auto sharedPickList = [] { throw RuntimeError(61, "disk full while writing the pick list"); };
  int menuCalls = 0;
  int16_t statusAtMenu = 0;
  int errorStateAtMenu = 0;
  bool ranOn = false;
  ModuleProgram program;
  program.functions[1] = [&] {
    sharedPickList();
    ranOn = true;
  };
  program.showModuleMenu = [&] {
    ++menuCalls;
    statusAtMenu = Shared().FileStatus;
    errorStateAtMenu = ErrorState();
    throw ProgramEnded{0};  // the user leaves for another program
  };
  EXPECT_EQ(RunModuleProgram(program), 0);
  EXPECT_FALSE(ranOn) << "the failed function went on after the error";
  EXPECT_EQ(menuCalls, 1);
  EXPECT_EQ(statusAtMenu, 61);
  EXPECT_EQ(errorStateAtMenu, -1);
  EXPECT_TRUE(t.ShowedMessage("Run-time error 61: Disk full.")) << t.Messages();
}

TEST_F(FrameTest, IndexPastTheEndInAFunctionIsTrappedAsSubscriptOutOfRange) {
  StoreSelection(2, 1);
  RecordingTerminal& t = UseKeys("{Enter}");
  int16_t statusAtMenu = 0;
  ModuleProgram program;
  program.functions[1] = [] {
    const std::string customerId = "C001";
    (void)customerId.substr(10);  // throws std::out_of_range
  };
  program.showModuleMenu = [&] {
    statusAtMenu = Shared().FileStatus;
    throw ProgramEnded{0};
  };
  RunModuleProgram(program);
  EXPECT_EQ(statusAtMenu, 9);
  EXPECT_TRUE(t.ShowedMessage("Run-time error 9: Subscript out of range.")) << t.Messages();
}

TEST_F(FrameTest, SelectionOutsideTheTableShowsTheAreasTextAndTheMenu) {
  StoreSelection(2, 9);
  RecordingTerminal& t = UseKeys("{Enter}");
  ModuleProgram program;
  program.functions[1] = [] {};
  program.notImplementedText = kReceivablesNotImplementedText;
  int menuCalls = 0;
  program.showModuleMenu = [&] {
    ++menuCalls;
    throw ProgramEnded{0};
  };
  RunModuleProgram(program);
  EXPECT_EQ(menuCalls, 1);
  EXPECT_TRUE(t.ShowedMessage(" The program selected does not exist.")) << t.Messages();
}

// The suite menu starts a program with selection "00": the module menu comes up
// at once, with no fault message before it.
TEST_F(FrameTest, SelectionZeroFromTheSuiteMenuShowsTheModuleMenuWithoutAMessage) {
  StoreSelection(2, 0);
  RecordingTerminal& t = UseKeys("");
  ModuleProgram program;
  program.functions[1] = [] {};
  program.notImplementedText = kReceivablesNotImplementedText;
  int menuCalls = 0;
  program.showModuleMenu = [&] {
    ++menuCalls;
    throw ProgramEnded{0};
  };
  RunModuleProgram(program);
  EXPECT_EQ(menuCalls, 1);
  EXPECT_FALSE(t.ShowedMessage(" The program selected does not exist.")) << t.Messages();
}

// The main module cuts the string, sets slots 1-15 to mode 6, opens the area's files
// and after each function reads the selection the menu left at 16-17.
TEST_F(FrameTest, DispatchLoopRunsTheSelectionTheMenuLeaves) {
  StoreSelection(2, 1);
  UseKeys("");
  std::vector<int> ran;
  int opens = 0;
  ModuleProgram program;
  program.titleWidth = 30;
  program.openFiles = [&] {
    ++opens;
    EXPECT_EQ(Shared().Files.FileMode[1], 6);
    EXPECT_EQ(Shared().Files.FileMode[15], 6);
    EXPECT_EQ(Shared().Files.FileMode[16], 0);
  };
  program.functions[1] = [&] {
    ran.push_back(1);
    EXPECT_EQ(ProgramShared().CompanyCode, "01");
    SetParameterField(ParameterString(), kSelection, "03");  // the menu chose function 3
  };
  program.functions[3] = [&] {
    ran.push_back(3);
    throw ProgramEnded{5};
  };
  EXPECT_EQ(RunModuleProgram(program), 5);
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_EQ(opens, 2);
}

// After the trap the menu returns (the user chose a function of this program): the
// main module starts again from the stored string and runs the new selection.
TEST_F(FrameTest, MenuReturningAfterAnErrorRestartsTheMainModule) {
  StoreSelection(2, 1);
  UseKeys("{Enter}");
  std::vector<int> ran;
  ModuleProgram program;
  program.functions[1] = [&] {
    ran.push_back(1);
    throw RuntimeError(53, "customer file gone");
  };
  program.functions[2] = [&] {
    ran.push_back(2);
    throw ProgramEnded{0};
  };
  program.showModuleMenu = [&] {
    SetParameterField(ParameterString(), kSelection, "02");
    StoreParameterString(ParameterString());
  };
  RunModuleProgram(program);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(FrameTest, FailedOpenSkipsTheFunctionAndAChoiceRetriesTheOpen) {
  StoreSelection(2, 1);
  UseKeys("");
  int opens = 0, runs = 0;
  ModuleProgram program;
  program.openFiles = [&] {
    if (++opens == 1) Shared().FileStatus = 5;  // the opener showed "in use" and the menu
  };
  program.functions[1] = [&] {
    ++runs;
    throw ProgramEnded{0};
  };
  RunModuleProgram(program);
  EXPECT_EQ(opens, 2);
  EXPECT_EQ(runs, 1);
}

// The module menu is left (it answers InputResult 2) after a function ended, after an
// error and after a failed open: the function the user left does not run again; the
// loop enters the menu once more with Shift-F10, the way to the suite menu.
TEST_F(FrameTest, LeavingTheModuleMenuNeverRunsTheLeftFunctionAgain) {
  struct Case {
    const char* name;
    bool fails;        // the function fails with a run-time error
    bool openerFails;  // the opener shows its message and the menu
  };
  const Case cases[] = {
      {"after the function ended", false, false},
      {"after an error in the function", true, false},
      {"after a failed open", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreSelection(2, 7);
    UseKeys("{Enter}");
    int runs = 0, opens = 0;
    std::vector<int16_t> menuEntries;  // InputResult at each entry of the menu
    ModuleProgram program;
    const auto menu = [&] {
      menuEntries.push_back(SharedScreen().InputResult);
      if (SharedScreen().InputResult == kKeyShiftF10) throw ProgramEnded{3};  // to the suite menu
      if (menuEntries.size() > 4) throw ProgramEnded{9};                      // going round for ever
      SharedScreen().InputResult = kModuleMenuLeft;                           // the user leaves it
    };
    program.openFiles = [&] {
      ++opens;
      if (!c.openerFails) return;
      menu();
      Shared().FileStatus = -1;
    };
    program.functions[7] = [&] {
      ++runs;
      if (c.fails) throw RuntimeError(53, "customer file gone");
      menu();  // the function ends through the module menu
    };
    program.showModuleMenu = menu;
    SharedScreen().InputResult = 0;
    EXPECT_EQ(RunModuleProgram(program), 3);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(runs, c.openerFails ? 0 : 1);
    EXPECT_EQ(menuEntries, (std::vector<int16_t>{0, static_cast<int16_t>(kKeyShiftF10)}));
  }
}

TEST_F(FrameTest, MissingProgramLeadsToTheSuiteMenu) {
  InstallProgram("MENU.RTM");
  RecordingTerminal& t = UseKeys("{Enter}");
  EXPECT_THROW(ChainToProgram("ARRPTS.RTM"), ProgramEnded);
  EXPECT_TRUE(t.ShowedMessage("Program ARRPTS.RTM not found.  Returning to Main Menu.")) << t.Messages();
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0], dir_ / "MENU.RTM");
}

// A file of the program's name in the data directory is no program: the missing-
// program rules apply, not a failed start.
TEST_F(FrameTest, ProgramFileOutsideTheProgramDirectoryCountsAsMissing) {
  InstallProgram("MENU.RTM");
  TempDir data;
  std::ofstream(data / "ARRPTS.RTM") << "report data, not a program";
  testing::ScopedCwd cwd(data.path());
  RecordingTerminal& t = UseKeys("{Enter}");
  EXPECT_THROW(ChainToProgram("ARRPTS.RTM"), ProgramEnded);
  EXPECT_TRUE(t.ShowedMessage("Program ARRPTS.RTM not found.  Returning to Main Menu.")) << t.Messages();
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0], dir_ / "MENU.RTM");
}

TEST_F(FrameTest, MissingSuiteMenuEndsAtTheSystemPrompt) {
  RecordingTerminal& t = UseKeys("{Enter}{Enter}");
  try {
    ChainToProgram("IMPORT.RTM");
    FAIL();
  } catch (const ProgramEnded& end) {
    EXPECT_EQ(end.exitCode, 1);
  }
  EXPECT_TRUE(t.ShowedMessage("Program IMPORT.RTM not found.  Returning to Main Menu.")) << t.Messages();
  EXPECT_TRUE(t.ShowedMessage("Program MENU.RTM not found.  System returning to DOS.")) << t.Messages();
  EXPECT_TRUE(started_.empty());
}

TEST_F(FrameTest, PresentProgramStartsWithLoadingShownAndNothingElse) {
  InstallProgram("arproc.rtm");
  UseKeys("");
  EXPECT_THROW(ChainToProgram("ARPROC.RTM"), ProgramEnded);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0], dir_ / "arproc.rtm");
}

}  // namespace
}  // namespace suite
