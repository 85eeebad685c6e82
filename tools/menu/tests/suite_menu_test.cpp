/*
 * Checks the suite menu at two levels. The program table and the writing of a choice are called
 * directly on strings and records in memory, while the menu loop is run whole against a scratch
 * company, with a key script as the user. A replaced program starter records the path instead of
 * starting anything. A script may end on purpose at a message box: the next key read then throws,
 * which stops the loop while the message can still be found in the terminal's dump.
 */
#include "tools/menu/suite_menu.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"
#include "tools/setup/area_creators.h"
#include "tools/setup/company_setup.h"

namespace suite {
namespace {

namespace fs = std::filesystem;

// Stands in as the creator of the receivables files: it reports success and creates nothing, which
// is enough because the menu looks only at the company record.
int NoFiles(const std::string&, const std::string&, bool) { return 0; }

// The two empty results have different causes: AR has a blank fourth entry in the table, while ZZ
// is not in the table at all. The group name counts must agree with the filled entries.
TEST(SuiteMenuPrograms, EachGroupStartsTheProgramOfItsAreaMenu) {
  EXPECT_EQ(ModuleProgramFile("AR", 1), "DUEKEEP1.RTM");
  EXPECT_EQ(ModuleProgramFile("AR", 2), "ARPROC.RTM");
  EXPECT_EQ(ModuleProgramFile("IN", 1), "STKKEEP2.RTM");
  EXPECT_EQ(ModuleProgramFile("PR", 2), "PRPROC1.RTM");
  EXPECT_EQ(ModuleProgramFile("FA", 4), "FARPTS2.RTM");
  EXPECT_EQ(ModuleProgramFile("AR", 4), "");
  EXPECT_EQ(ModuleProgramFile("ZZ", 1), "");
  EXPECT_EQ(ModuleGroupNames("JC").size(), 4u);
  EXPECT_EQ(ModuleGroupNames("AR").size(), 3u);
}

// Index 2 is Accounts Receivable, the third module. The date, terminal id and handle are set
// beforehand to show that they come through unchanged. The path field is 30 wide, so the six
// characters of "01/AR/" are followed by 24 blanks.
TEST(SuiteMenuChoice, WritesCompanyModuleGroupSelectionAndPathAndKeepsTheRest) {
  CompanyRecord company = NewCompanyRecord("01", "Harbour Supply Co.");
  company.installed[2] = kModuleInstalled;
  company.moduleDataPath[2] = "01/AR/";
  std::string p(128, ' ');
  SetParameterField(p, kWorkingDate, "12/21/26");
  SetParameterField(p, kTerminalId, "03");
  SetParameterHandle(p, kFirstModuleHandlePosition + 4, 105);  // a receivables hold travelling along
  std::string why;
  ASSERT_TRUE(WriteModuleChoice(p, company, "AR", 2, why)) << why;
  EXPECT_EQ(GetParameterField(p, kCompanyCode), "01");
  EXPECT_EQ(GetParameterField(p, kModuleCode), "AR");
  EXPECT_EQ(GetParameterField(p, kProgramGroup), "02");
  EXPECT_EQ(GetParameterField(p, kSelection), "00");
  EXPECT_EQ(GetParameterField(p, kDataPath), "01/AR/" + std::string(24, ' '));
  EXPECT_EQ(GetParameterField(p, kWorkingDate), "12/21/26");
  EXPECT_EQ(GetParameterField(p, kTerminalId), "03");
  EXPECT_EQ(GetParameterHandle(p, kFirstModuleHandlePosition + 4), 105);
}

// One cause of refusal is put right before the next is tried, so each call fails for a single
// reason. All of them share `p`, and the comparison with `blank` at the end shows that none wrote
// even part of a choice.
TEST(SuiteMenuChoice, RefusesAModuleNotInstalledOrAPathOrCodeThatLeavesTheDataDirectory) {
  CompanyRecord company = NewCompanyRecord("01", "Harbour Supply Co.");
  const std::string blank(128, ' ');
  std::string p = blank, why;
  EXPECT_FALSE(WriteModuleChoice(p, company, "AR", 1, why));
  EXPECT_EQ(why, "Accounts Receivable is not installed for company 01.");
  company.installed[2] = kModuleInstalled;
  company.moduleDataPath[2] = "..\\..\\etc\\";
  EXPECT_FALSE(WriteModuleChoice(p, company, "AR", 1, why));
  company.moduleDataPath[2] = "01/AR/";
  company.code = "..";
  EXPECT_FALSE(WriteModuleChoice(p, company, "AR", 1, why));
  company.code = "01";
  EXPECT_FALSE(WriteModuleChoice(p, company, "AR", 4, why));  // no fourth group
  EXPECT_EQ(p, blank);
}

// The menu run on a company set up in a scratch data directory, on the in-memory
// terminal, with a program start that only records what would have been started.
class SuiteMenuRun : public ::testing::Test {
 protected:
  // The shared blocks and the screen outlive a single test, so they are reset here before the
  // company is set up.
  void SetUp() override {
    original = fs::current_path();
    // The process id and test name keep tests that run at the same time out of each other's
    // directories.
    root = fs::temp_directory_path() / ("suite-menu-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "programs");
    setenv("SUITE_PROGRAM_DIR", (root / "programs").c_str(), 1);
    setenv("SUITE_STATE_DIR", (root / "state").c_str(), 1);
    setenv("SUITE_TERMINAL_ID", "menutest", 1);
    Shared() = SharedFileBlock{};
    SharedScreen() = SharedScreenBlock{};
    ResetScreen();
    std::string message;
    // The menu looks for the company file in the current directory and the fixture does not change
    // directory itself, so it relies on SetUpCompany leaving the process in the data directory.
    // That is why `original` is saved first.
    ASSERT_EQ(SetUpCompany(DemoCompany((root / "data").string()), message, {{"AR", "AR", &NoFiles}}), 0)
        << message;
    // A blank string names no last company, so the company menu starts without a remembered row.
    StoreParameterString(std::string(128, ' '));
    SetProgramStarter([this](const std::string& path) { started = path; });
  }
  // The starter holds a pointer to this fixture and must be dropped before the fixture goes. Files
  // are closed and the scratch directory is left before it is deleted.
  void TearDown() override {
    SetProgramStarter({});
    CloseAllFiles();
    fs::current_path(original);
    fs::remove_all(root);
  }
  fs::path original, root;
  std::string started;
};

// The keys take company 01, go down from row 1 to row 3 (Accounts Receivable), and accept
// Maintenance, the first group.
TEST_F(SuiteMenuRun, ChoosingReceivablesMaintenanceStartsItsProgramWithTheChoiceStored) {
  // An empty file will do, as it is only looked for. Its lower-case name shows that the search for
  // "DUEKEEP1.RTM" ignores case and hands on the name found on disk.
  std::ofstream((root / "programs" / "duekeep1.rtm").string()) << "";
  MemoryTerminal& terminal = UseMemoryTerminal("{Enter}{Down}{Down}{Enter}{Enter}");
  // The recording starter returns, and StartProgram then leaves the menu by throwing ProgramEnded.
  EXPECT_THROW(RunSuiteMenu(), ProgramEnded);
  EXPECT_EQ(fs::path(started).filename(), "duekeep1.rtm");
  std::string p;
  FetchParameterString(p);
  EXPECT_EQ(GetParameterField(p, kCompanyCode), "01");
  EXPECT_EQ(GetParameterField(p, kModuleCode), "AR");
  EXPECT_EQ(GetParameterField(p, kProgramGroup), "01");
  EXPECT_EQ(GetParameterField(p, kSelection), "00");
  EXPECT_EQ(TrimRight(GetParameterField(p, kDataPath)), "01/AR/");
  // No key left over means that no extra menu or message took part.
  EXPECT_EQ(terminal.KeysLeft(), 0u);
}

TEST_F(SuiteMenuRun, AMissingProgramSaysSoAndReturnsToTheMenu) {
  // Processing: ARPROC.RTM is not in the program directory. The run stops at the message.
  MemoryTerminal& terminal = UseMemoryTerminal("{Enter}{Down}{Down}{Enter}{Down}{Enter}");
  // The message box asks for a key the script no longer has, and the exception leaves RunSuiteMenu
  // with the box still on the screen.
  EXPECT_THROW(RunSuiteMenu(), KeyScriptExhausted);
  // The message box wraps the text at word boundaries.
  EXPECT_NE(terminal.Dump().find("Program ARPROC.RTM not found."), std::string::npos) << terminal.Dump();
  EXPECT_NE(terminal.Dump().find("Returning to Main Menu."), std::string::npos) << terminal.Dump();
  EXPECT_EQ(started, "");
}

TEST_F(SuiteMenuRun, LeavingTheMenuEndsTheChainWithoutStartingAnything) {
  // After the missing ARPROC.RTM is reported, Enter closes the message, the first Escape leaves
  // the module menu and the second leaves the company list, which gives 0.
  UseMemoryTerminal("{Enter}{Down}{Down}{Enter}{Down}{Enter}{Enter}{Esc}{Esc}");
  EXPECT_EQ(RunSuiteMenu(), 0);
  EXPECT_EQ(started, "");
}

TEST_F(SuiteMenuRun, AModuleNotInstalledIsRefusedWithItsName) {
  // Four steps down from row 1 reach row 5, Inventory, which the setup did not install. The script
  // holds no key for a group menu, so the refusal has to come before one is shown.
  MemoryTerminal& terminal = UseMemoryTerminal("{Enter}{Down}{Down}{Down}{Down}{Enter}");
  EXPECT_THROW(RunSuiteMenu(), KeyScriptExhausted);
  EXPECT_NE(terminal.Dump().find("Inventory is not installed for company 01."), std::string::npos)
      << terminal.Dump();
  EXPECT_EQ(started, "");
}

}  // namespace
}  // namespace suite
