// The receivables module menu driven through the in-memory terminal: the lines it
// offers, the program a choice starts, the parameter string it leaves, a missing
// program, an unfinished installation and leaving the menu.
#include "receivables/lib/ar_menu.h"

#include "receivables/lib/tests/ar_screen_fixture.h"
#include "common/locks/module_semaphore.h"
#include "runtime/program/lock_service.h"
#include "runtime/program/program_start.h"

namespace suite {
namespace {

using testing_ar::ArScreenTest;

TEST(ArMenuLines, ReceivablesLinesWithAndWithoutPointOfSaleAndImport) {
  auto lines = BuildArMenuLines("AR", false, false, false);
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0].text, " M - Maintain Customers <100>");
  EXPECT_EQ(lines[5].text, " O - Maintain A/R Options <100>");
  EXPECT_EQ(lines[5].selection, 6);
  EXPECT_EQ(lines[5].program, "DUEKEEP2.RTM");
  EXPECT_EQ(lines[7].text, " T - Enter Transactions <100>");
  EXPECT_EQ(lines[7].group, 2);
  EXPECT_EQ(lines[7].selection, 2);
  EXPECT_EQ(lines[7].program, "ARPROC.RTM");
  EXPECT_EQ(lines[19].text, " W - List Sales Tax Records <100>");
  EXPECT_EQ(lines[19].program, "ARRPTS.RTM");

  lines = BuildArMenuLines("AR", true, true, true);
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(lines[5].text, " 3 - File Setup for Point of Sale <100>");
  EXPECT_EQ(lines[5].selection, 6);
  EXPECT_EQ(lines[6].selection, 7);  // options move to 7
  EXPECT_EQ(lines[6].program, "DUEKEEP2.RTM");
  EXPECT_EQ(lines[5].program, "DUEKEEP1.RTM");
  EXPECT_EQ(lines[14].text, " 2 - Import From Additional Modules <100>");
  EXPECT_EQ(lines[14].selection, 8);
  EXPECT_EQ(lines[14].program, "IMPORT.RTM");
  EXPECT_EQ(lines[22].text, " 1 - Run QRX Stored Procedures <100>");
  EXPECT_EQ(lines[22].selection, 8);
}

TEST(ArMenuLines, InvoicingProgramsByGroupAndSelection) {
  const auto lines = BuildArMenuLines("SI", false, false, false);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0].program, "SIMAINT.RTM");
  EXPECT_EQ(lines[4].text, " E - Enter Invoices <100>");
  EXPECT_EQ(lines[4].program, "SIPROC1.RTM");
  EXPECT_EQ(lines[5].program, "SIPROC2.RTM");
  EXPECT_EQ(lines[9].program, "SIRPTS.RTM");
}

class ArMenuTest : public ArScreenTest {
 protected:
  void SetUp() override {
    ArScreenTest::SetUp();
    CreateCompany();
    ASSERT_EQ(CreateReceivablesCompanyFiles("", "01", false), 0);
    InstallProgram("MENU.RTM");
    InstallProgram("DUEKEEP1.RTM");
    ArShared().Options.menuFlag = 'Y';
    ArShared().PeriodCode = "01";
  }
};

TEST_F(ArMenuTest, EnterTransactionsFromCustomerMaintenanceStartsTheProcessingProgram) {
  InstallProgram("ARPROC.RTM");
  RunningFunction(1, 1);
  auto& keys = Keys("T");
  EXPECT_THROW(ShowReceivablesMenu(), ProgramEnded);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(started_[0]).filename(), "ARPROC.RTM");
  EXPECT_EQ(ParameterString().substr(13, 4), "0202");
  std::string stored;
  FetchParameterString(stored);
  EXPECT_EQ(stored.substr(13, 4), "0202");
  EXPECT_TRUE(keys.Showed("T - Enter Transactions"));
  // The processing function runs under the module's shared hold, kept for the next program.
  EXPECT_NE(GetParameterHandle(stored, 108), 0);
}

TEST_F(ArMenuTest, MissingProgramLeadsToTheSuiteMenu) {
  RunningFunction(1, 1);
  auto& keys = Keys("R{Enter}");
  EXPECT_THROW(ShowReceivablesMenu(), ProgramEnded);
  EXPECT_TRUE(keys.ShowedMessage("Program ARPROC.RTM not found.  Returning to Main Menu.")) << keys.Messages();
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(started_[0]).filename(), "MENU.RTM");
}

TEST_F(ArMenuTest, SameMaintenanceFunctionContinuesInTheRunningProgram) {
  RunningFunction(1, 1);
  auto& keys = Keys("M");
  ShowReceivablesMenu();
  EXPECT_TRUE(started_.empty());
  EXPECT_EQ(ProgramShared().Selection, 1);
  EXPECT_EQ(ParameterString().substr(13, 4), "0101");
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(ArMenuTest, AnotherMaintenanceFunctionAlwaysRestartsTheMaintenanceProgram) {
  RunningFunction(1, 1);
  Keys("Y");
  EXPECT_THROW(ShowReceivablesMenu(), ProgramEnded);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(started_[0]).filename(), "DUEKEEP1.RTM");
  EXPECT_EQ(ParameterString().substr(13, 4), "0103");
}

TEST_F(ArMenuTest, AFailureBeforeTheMenuRestartsTheProgramFile) {
  RunningFunction(1, 1);
  Shared().FileStatus = 53;  // as an error trap leaves it
  Keys("M");
  EXPECT_THROW(ShowReceivablesMenu(), ProgramEnded);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(started_[0]).filename(), "DUEKEEP1.RTM");
}

TEST_F(ArMenuTest, LeavingTheMenuWithModuleMenusOnReturnsToTheCaller) {
  RunningFunction(2, 2);
  Keys("{Esc}");
  ShowReceivablesMenu();
  EXPECT_TRUE(started_.empty());
  EXPECT_EQ(SharedScreen().InputResult, 2);
}

// Started from the suite menu with selection 00 there is no function to go back to:
// Escape and Shift-F10 both lead back to the suite menu.
TEST_F(ArMenuTest, LeavingTheMenuOfAProgramStartedWithSelection00GoesToTheSuiteMenu) {
  for (const char* key : {"{Esc}", "{S-F10}"}) {
    started_.clear();
    RunningFunction(1, 0);
    Keys(key);
    EXPECT_THROW(ShowReceivablesMenu(), ProgramEnded) << key;
    ASSERT_EQ(started_.size(), 1u) << key;
    EXPECT_EQ(std::filesystem::path(started_[0]).filename(), "MENU.RTM");
    EXPECT_EQ(ParameterString().substr(0, 1), "0");
    EXPECT_EQ(ParameterString().substr(15, 2), "00");
  }
}

TEST_F(ArMenuTest, ModuleMenusOffSendTheUserToTheSuiteMenu) {
  RunningFunction(2, 2);
  ArShared().Options.menuFlag = 'N';
  Keys("");
  EXPECT_THROW(ShowReceivablesMenu(), ProgramEnded);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(started_[0]).filename(), "MENU.RTM");
}

TEST_F(ArMenuTest, UnfinishedInstallationIsResetAndTheUserReturnsToTheSuiteMenu) {
  RecreateCompany('C', 'C');
  CompanyRecord before = ReadCompany();
  SuiteCopies().InstalledModules[2] = 'C';
  RunningFunction(1, 1);
  Keys("");
  EXPECT_THROW(ShowReceivablesMenu(), ProgramEnded);
  const CompanyRecord after = ReadCompany();
  EXPECT_EQ(after.installed[2], 'N');
  EXPECT_EQ(after.installed[3], 'N');
  EXPECT_EQ(after.moduleDataPath[2], std::string(30, ' '));
  EXPECT_EQ(after.moduleDataPath[3], std::string(30, ' '));
  EXPECT_EQ(after.name, before.name);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(started_[0]).filename(), "MENU.RTM");
  EXPECT_EQ(ParameterString().substr(0, 1), "0");
  EXPECT_EQ(ParameterString().substr(15, 2), "00");
  EXPECT_EQ(ParameterString().substr(11, 2), "  ");
}

TEST_F(ArMenuTest, TheInvoicingMenuReadsItsOptionsInTheReceivablesPath) {
  ASSERT_EQ(CreateReceivablesCompanyFiles("ARX/", "01", false), 0);
  RunningFunction(1, 1, "SI");
  ProgramShared().DataPath = "INV/";  // the suite menu hands over the invoicing path
  SuiteCopies().ModuleDataPath[2] = "ARX/";
  auto& keys = Keys("{Esc}");
  ShowReceivablesMenu();
  EXPECT_TRUE(started_.empty()) << keys.Messages();
  EXPECT_TRUE(keys.Showed("Invoicing Program Selections"));
  EXPECT_EQ(SharedScreen().InputResult, 2);
}

// The hold of this terminal's receivables work, closed so that no test leaves one.
void ReleaseReceivablesHold() {
  std::string stored;
  FetchParameterString(stored);
  int status = 0;
  LockServiceClose(GetParameterHandle(stored, 108), status);
}

TEST_F(ArMenuTest, ThePeriodCloseGivesBackTheExclusiveHoldBeforeTheMenu) {
  RunningFunction(2, 7);  // the period close took the module alone
  StoreParameterString(ParameterString());
  Keys("{Esc}");
  ShowReceivablesMenu();
  EXPECT_EQ(SharedScreen().InputResult, 2);
  std::string stored;
  FetchParameterString(stored);
  EXPECT_GE(GetParameterHandle(stored, 108), kFirstLockHandle) << "a shared hold is taken again";
  ReleaseReceivablesHold();
}

TEST_F(ArMenuTest, AnExclusiveFunctionElsewhereKeepsEnterTransactionsFromStarting) {
  InstallProgram("ARPROC.RTM");
  // Another workstation closes the period: it holds the module alone.
  ::setenv("SUITE_TERMINAL_ID", "OTHER", 1);
  RunningFunction(2, 7);
  StoreParameterString(ParameterString());
  Keys("");
  int16_t granted = 0;
  LockModuleExclusive("", granted, "AR");
  ASSERT_EQ(granted, -1);
  std::string other;
  FetchParameterString(other);
  const int16_t otherHandle = GetParameterHandle(other, 108);

  ::setenv("SUITE_TERMINAL_ID", "ARTEST", 1);
  ParameterString() = std::string(kParameterLength, ' ');
  RunningFunction(1, 1);
  auto& keys = Keys("T{Enter}");
  EXPECT_THROW(ShowReceivablesMenu(), ProgramEnded);
  EXPECT_TRUE(keys.ShowedMessage(ModuleBusyText("Accounts Receivable"))) << keys.Messages();
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(started_[0]).filename(), "MENU.RTM") << "the processing program never starts";
  int status = 0;
  LockServiceClose(otherHandle, status);
  ReleaseReceivablesHold();
}

// Another workstation asks for the receivables module alone (a journal step or a
// period close); true when it gets it. Its hold is given back at once.
bool AnotherWorkstationGetsTheModuleAlone() {
  const std::string mine = ParameterString();
  ::setenv("SUITE_TERMINAL_ID", "OTHER", 1);
  ParameterString() = std::string(kParameterLength, ' ');
  SetParameterField(ParameterString(), kCompanyCode, "01");
  StoreParameterString(ParameterString());
  UseTerminal(std::make_unique<testing_ar::RecordingTerminal>(KeyScript("{Enter}")));
  int16_t granted = 0;
  try {
    LockModuleExclusive("", granted, "AR");
  } catch (const ProgramEnded&) {
  }
  int status = 0;
  LockServiceClose(GetParameterHandle(ParameterString(), 108), status);
  ::setenv("SUITE_TERMINAL_ID", "ARTEST", 1);
  ParameterString() = mine;
  return granted == -1;
}

// A workstation that ran a processing function holds the module shared. Moving to
// the reports or leaving the module gives the hold back, so another workstation's
// exclusive step is not refused while nobody works in the module here; another
// processing function keeps it.
TEST_F(ArMenuTest, TheModuleHoldIsGivenBackWhenTheUserLeavesTheProcessingFunctions) {
  struct Case {
    const char* name;
    int group, selection;
    char menuFlag;
    const char* keys;
    bool keepsHold;
    int16_t entryInput = 0;
  };
  const Case cases[] = {
      {"a report", 2, 2, 'Y', "B", false},
      {"a function left with Shift-F10 for the suite menu", 2, 2, 'Y', "", false, kKeyShiftF10},
      {"Escape from a program started with selection 00", 2, 0, 'Y', "{Esc}", false},
      {"the suite menu with module menus off", 2, 2, 'N', "", false},
      {"a processing program that is missing", 1, 1, 'Y', "R{Enter}", false},
      {"another processing function", 1, 1, 'Y', "T", true},
  };
  InstallProgram("ARRPTS.RTM");
  InstallProgram("ARPROC.RTM");
  for (const Case& c : cases) {
    std::filesystem::remove(dir_.path() / "programs" / "ARPROC.RTM");
    if (c.keepsHold) InstallProgram("ARPROC.RTM");
    started_.clear();
    ParameterString() = std::string(kParameterLength, ' ');
    RunningFunction(c.group, c.selection);
    ArShared().Options.menuFlag = c.menuFlag;
    Keys("");
    LockModuleShared("", "AR");
    ASSERT_FALSE(AnotherWorkstationGetsTheModuleAlone()) << c.name << ": the hold is taken";
    Keys(c.keys);
    SharedScreen().InputResult = c.entryInput;
    EXPECT_THROW(ShowReceivablesMenu(), ProgramEnded) << c.name;
    std::string stored;
    FetchParameterString(stored);
    EXPECT_EQ(GetParameterHandle(stored, 108) != 0, c.keepsHold) << c.name;
    EXPECT_EQ(AnotherWorkstationGetsTheModuleAlone(), !c.keepsHold) << c.name;
    ReleaseReceivablesHold();
  }
}

// The maintenance functions that change customers and their records run under the
// hold too, so a period close elsewhere waits for them; the options do not.
TEST_F(ArMenuTest, CustomerMaintenanceTakesTheModuleHold) {
  struct Case {
    const char* key;
    bool holds;
  } cases[] = {{"Y", true}, {"O", false}};  // sales-tax records (DUEKEEP1), the options (DUEKEEP2)
  InstallProgram("DUEKEEP2.RTM");
  for (const Case& c : cases) {
    started_.clear();
    ParameterString() = std::string(kParameterLength, ' ');
    RunningFunction(3, 1);  // from the reports: no hold yet
    Keys(c.key);
    EXPECT_THROW(ShowReceivablesMenu(), ProgramEnded) << c.key;
    EXPECT_EQ(AnotherWorkstationGetsTheModuleAlone(), !c.holds) << c.key;
    if (c.holds) ReleaseReceivablesHold();
  }
}

}  // namespace
}  // namespace suite
