// JOBKEEP's function table and the texts of its screens: every function of the
// maintenance group is held, other selections are an implementation error, the
// suite menu's start shows the job-cost menu, and every message and help number
// the field tables name has its text in the job-cost message and help files.
#include <gtest/gtest.h>

#include "jobcost/jobkeep/tests/jobkeep_fixture.h"
#include "runtime/screen/message_file.h"

namespace suite::testing_jc {
namespace {

TEST(JobKeepFunctionTable, HoldsTheEightMaintenanceFunctions) {
  const ModuleProgram program = JobKeepProgram();
  for (int selection = 0; selection <= 10; ++selection)
    EXPECT_EQ(program.functions.count(selection), selection <= 8 ? 1u : 0u) << selection;
  EXPECT_EQ(program.errorFileName, "JCERROR1");
  EXPECT_EQ(program.helpFileName, "JCHELP1");
  EXPECT_EQ(program.headingMarkup, "[W06M0109]    <>");
  EXPECT_EQ(program.notImplementedText, "Implementation Error Encountered While Loading Program.");
}

TEST(JobKeepTexts, EveryFieldOfEveryTableHasItsMessageAndItsHelp) {
  const std::filesystem::path messages = std::filesystem::path(SUITE_SOURCE_DIR) / "jobcost/messages";
  const auto text = [](const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string errors = text(messages / "JCERROR1");
  const std::string help = text(messages / "JCHELP1");
  int checked = 0;
  for (const JcMaster& table : {JobMasterTable(), PhaseCodeTable(), CostCodeTable(), EquipmentTable(),
                                JobEmployeeTable(false), JobEmployeeTable(true), JobCustomerTable(), AllocationTable()})
    for (const JcField& field : table.fields) {
      EXPECT_FALSE(ParseMessageEntry(errors, field.message).empty()) << field.label << " " << field.message;
      EXPECT_FALSE(ParseMessageEntry(help, field.message).empty()) << field.label << " " << field.message;
      ++checked;
    }
  for (int options = 51; options <= 67; ++options) EXPECT_FALSE(ParseMessageEntry(help, options).empty()) << options;
  EXPECT_EQ(checked, 22 + 7 + 6 + 8 + 7 + 7 + 2 + 7);
}

TEST_F(JobKeepTest, StartedByTheSuiteMenuItShowsTheJobCostMenu) {
  MakeCompany();
  Run(0, "S{Enter}{Esc}{F10}{Esc}");
  EXPECT_TRUE(Showed("Job Cost Program Selections")) << Snapshots();
  EXPECT_TRUE(Showed("CUSTOMER NUMBER:")) << "the customers ran in the same program";
  EXPECT_EQ(StartedProgram(), "MENU.RTM");
  EXPECT_EQ(started_.size(), 1u);
}

TEST_F(JobKeepTest, ASelectionItDoesNotHoldIsAnImplementationError) {
  MakeCompany();
  Run(9, "{Enter}{Esc}");
  EXPECT_TRUE(terminal_->ShowedMessage("Implementation Error Encountered While Loading Program.")) << Snapshots();
  EXPECT_EQ(StartedProgram(), "MENU.RTM");
}

}  // namespace
}  // namespace suite::testing_jc
