// The job-cost menu: its 33 or 34 entries, where each leads, its definition, and the
// menu driven by keys: a maintenance function goes on in JOBKEEP, the others start
// their program by name, leaving it returns to the suite menu, and an installation
// left half done is given up.
#include "jobcost/lib/jc_menu.h"

#include <gtest/gtest.h>

#include "jobcost/lib/jc_open.h"
#include "jobcost/lib/tests/jc_company_fixture.h"

namespace suite::testing_jc {
namespace {

TEST(JobCostMenu, EntriesLeadToTheirGroupSelectionAndProgram) {
  const struct { int entry, group, selection; const char* program; } cases[] = {
      {1, 1, 1, "JCMAINT.RTM"},  {8, 1, 8, "JCMAINT.RTM"},  {9, 2, 1, "JCPROC1.RTM"}, {12, 2, 4, "JCPROC1.RTM"},
      {13, 2, 5, "JCPROC2.RTM"}, {16, 2, 8, "JCPROC2.RTM"}, {17, 3, 1, "JCRPTS1.RTM"}, {22, 3, 6, "JCRPTS1.RTM"},
      {23, 3, 7, "JCRPTS2.RTM"}, {26, 3, 10, "JCRPTS2.RTM"}, {27, 4, 1, "JCLIST.RTM"}, {34, 4, 8, "JCLIST.RTM"},
  };
  for (const auto& c : cases) {
    int group = 0, selection = 0;
    JobCostMenuTarget(c.entry, group, selection);
    EXPECT_EQ(group, c.group) << c.entry;
    EXPECT_EQ(selection, c.selection) << c.entry;
    EXPECT_EQ(JobCostProgramFor(group, selection), c.program) << c.entry;
  }
}

TEST(JobCostMenu, ThirtyThreeEntriesOrThirtyFourWithTheQueryProgram) {
  const auto items = JobCostMenuItems(false);
  ASSERT_EQ(items.size(), 33u);
  EXPECT_EQ(items[0].text, " J - Maintain Job Master File <100>");
  EXPECT_EQ(items[7].text, " O - Maintain Job Cost Options<100>");
  EXPECT_EQ(items[32].text, " 7 - List Allocation File <100>");
  EXPECT_EQ(items[32].group, 4);
  EXPECT_EQ(JobCostMenuTitle(items[0]), "Maintain Job Master File");
  EXPECT_EQ(JobCostMenuTitle(items[16]), "Job Cost Inquiry Report");
  EXPECT_EQ(JobCostMenuDefinition(2, items),
            "{! *0}02Y020310101198002" "33" "JPTQLSAOECHMYXRUIGVWFZDNKB1234567<< Job Cost Program Selections >")
      << "33 div 2 + 3 = 19";
  const auto withQuery = JobCostMenuItems(true);
  ASSERT_EQ(withQuery.size(), 34u);
  EXPECT_EQ(withQuery[33].text, " 8 - Run QRX Stored Procedures <100>");
  EXPECT_EQ(withQuery[33].program, "JCLIST.RTM");
  const std::string definition = JobCostMenuDefinition(0, withQuery);
  EXPECT_EQ(definition.substr(18, 2), "20") << "34 div 2 + 3";
  EXPECT_EQ(definition.substr(24, 2), "34");
  EXPECT_EQ(definition.substr(9, 2), "01") << "no running function: the first entry";
}

class JobCostMenuTest : public JobCostScreenTest {
 protected:
  void SetUp() override {
    JobCostScreenTest::SetUp();
    for (const char* p : {"JCPROC1.RTM", "JCLIST.RTM"}) InstallProgram(p);
  }
  // The menu after the function of group 1 `selection` ran (opened as JOBKEEP opens it).
  void Menu(const std::string& keys, int selection = 2, const std::string& menuFlag = "N") {
    RunningFunction(1, selection);
    ProgramShared().MenuReturnFlag = menuFlag;
    Keys("");
    OpenJobCostFiles();
    ASSERT_EQ(Shared().FileStatus, 0);
    Keys(keys);
    SharedScreen().InputResult = 0;
    ShowJobCostMenu();
  }
};

TEST_F(JobCostMenuTest, AMaintenanceFunctionGoesOnInJobKeep) {
  MakeCompany();
  Menu("T");
  EXPECT_TRUE(started_.empty()) << "JOBKEEP holds the cost codes";
  EXPECT_EQ(Stored().substr(13, 4), "0103");
  EXPECT_EQ(Stored().substr(18, 36), CentreText("Maintain Cost Code File", 36));
  EXPECT_EQ(ProgramShared().Selection, 3);
  EXPECT_TRUE(terminal_->Showed("Job Cost Program Selections"));
}

TEST_F(JobCostMenuTest, AProcessingFunctionStartsItsProgramByName) {
  MakeCompany();
  EXPECT_THROW(Menu("H"), ProgramEnded);
  EXPECT_EQ(StartedProgram(), "JCPROC1.RTM");
  EXPECT_EQ(Stored().substr(13, 4), "0203");
}

TEST_F(JobCostMenuTest, TheQueryProgramEntryStartsTheListingProgram) {
  MakeCompany();
  InstallProgram("QRX.EXE");
  EXPECT_THROW(Menu("8"), ProgramEnded);
  EXPECT_EQ(StartedProgram(), "JCLIST.RTM");
  EXPECT_EQ(Stored().substr(13, 4), "0408");
}

TEST_F(JobCostMenuTest, LeavingWithTheFlagNReturnsToTheSuiteMenuWithTheModuleBlank) {
  MakeCompany();
  EXPECT_THROW(Menu("{Esc}"), ProgramEnded);
  EXPECT_EQ(StartedProgram(), "MENU.RTM");
  EXPECT_EQ(Stored().substr(0, 1), "0");
  EXPECT_EQ(Stored().substr(11, 2), "  ");
}

TEST_F(JobCostMenuTest, AfterAFunctionAnyOtherFlagGoesStraightToTheSuiteMenu) {
  MakeCompany();
  EXPECT_THROW(Menu("", 2, "Y"), ProgramEnded);
  EXPECT_EQ(StartedProgram(), "MENU.RTM");
  EXPECT_FALSE(terminal_->Showed("Job Cost Program Selections"));
}

TEST_F(JobCostMenuTest, AnInstallationLeftHalfDoneIsGivenUp) {
  MakeCompany({.demo = false, .jobCostFlag = 'C'});
  ASSERT_EQ(CreateJobCostOptionsFile("01/JC/", "01"), 0);
  RunningFunction(1, 8);
  OpenJobCostFiles();
  ASSERT_EQ(Shared().FileStatus, 0);
  Keys("");
  SharedScreen().InputResult = kKeyShiftF10;
  EXPECT_THROW(ShowJobCostMenu(), ProgramEnded);
  EXPECT_EQ(StartedProgram(), "MENU.RTM");
  ASSERT_EQ(OpenInSlots({std::string(kCompanyFileName)}), 0);
  ASSERT_TRUE(ReadRecordByExactKey(1, 1, "01"));
  const CompanyRecord company = CompanyRecordLayout().Unpack(Shared().Files.RecordBuffer[1]);
  CloseAllFiles();
  EXPECT_EQ(company.installed[kJobCostModuleNumber - 1], 'N');
  EXPECT_EQ(company.moduleDataPath[kJobCostModuleNumber - 1], std::string(30, ' '));
  int exists = 0;
  FileExists("01/JC/JCCOMP.D01", exists);
  EXPECT_NE(exists, 0) << "the options file of the installation is removed";
  FileExists("01/JC/JCCOMP.K01", exists);
  EXPECT_NE(exists, 0);
  EXPECT_EQ(Stored().substr(11, 2), "  ") << "Shift-F10 with job cost not installed blanks the module";
}

}  // namespace
}  // namespace suite::testing_jc
