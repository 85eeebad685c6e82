// Opening the job-cost control files: the plan of the table in both company-file
// layouts, and the opener against a company: what it keeps from the company, the
// options, the printer record and the linked modules, and how each failure is told
// before the job-cost menu.
#include "jobcost/lib/jc_open.h"

#include <gtest/gtest.h>

#include "jobcost/lib/jc_company_record.h"
#include "jobcost/lib/tests/jc_company_fixture.h"
#include "runtime/files/tests/partner_process.h"

namespace suite::testing_jc {
namespace {

// Payables and payroll are the only modules switched on. Both arrays count from 0, so index 1 and
// index 5 stand for the second and sixth module. The two paths match the two flags, which lets a
// test spoil one path and know that nothing else is wrong.
JobCostControlInputs Inputs(bool multiUser, int group) {
  JobCostControlInputs in;
  in.multiUser = multiUser;
  in.group = group;
  in.companyCode = "01";
  in.jobCostPath = "01/JC/";
  in.installed.fill('N');
  in.installed[1] = 'Y';  // payables
  in.installed[5] = 'Y';  // payroll
  in.modulePaths[1] = "01/AP/";
  in.modulePaths[5] = "01/PR/";
  return in;
}

TEST(JobCostControlPlan, SeveralWorkstationsReadTheSuiteCompanyFileAndThePrinterRecord) {
  std::string fault;
  const auto table = PlanJobCostControlFiles(Inputs(true, 1), fault);
  ASSERT_EQ(fault, "");
  // Three fixed entries come first, then one for each installed module in module order: 3 + 2 = 5.
  // The check must stop the test on failure, because the lines below index the table directly.
  ASSERT_EQ(table.size(), 5u);
  EXPECT_EQ(table[0].fileName, "COMP.D@@");
  EXPECT_EQ(table[0].description, "Q.T.A Company File");
  EXPECT_EQ(table[1].fileName, "01/JC/JCCOMP.D01");
  EXPECT_EQ(table[1].mode, kModeUpdateAlone) << "maintenance opens the options alone";
  EXPECT_EQ(table[2].fileName, "MODPTR.D@@");
  EXPECT_EQ(table[3].fileName, "01/AP/APCOMP.D01");
  EXPECT_EQ(table[3].description, "Accounts Payable Company File For 01");
  EXPECT_EQ(table[3].mode, kModeReadShared);
  EXPECT_EQ(table[4].fileName, "01/PR/PRCOMP.D01");
  EXPECT_EQ(table[4].optionsKey, "PR");
  // The group alone changes the mode of the options entry: group 1 updates it alone, groups 3 and
  // 4 read it shared.
  EXPECT_EQ(PlanJobCostControlFiles(Inputs(true, 3), fault)[1].mode, kModeReadShared) << "reports read it";
  EXPECT_EQ(PlanJobCostControlFiles(Inputs(true, 4), fault)[1].mode, kModeReadShared) << "listings read it";
}

// With no printer entry the table has 2 + 2 = 4 entries, and payables moves up from index 3 to
// index 2. Group 3, which gives kModeReadShared on several workstations, gives kModeShared here.
TEST(JobCostControlPlan, OneWorkstationReadsItsOwnCompanyFileAndNoPrinterFile) {
  std::string fault;
  const auto table = PlanJobCostControlFiles(Inputs(false, 3), fault);
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[0].fileName, "COMP.D01");
  EXPECT_EQ(table[0].description, "Company File For 01");
  EXPECT_EQ(table[1].mode, kModeShared);
  EXPECT_EQ(table[2].fileName, "01/AP/APCOMP.D01");
  EXPECT_EQ(table[2].mode, kModeShared);
}

TEST(JobCostControlPlan, APathThatCannotNameAFileIsAFault) {
  JobCostControlInputs in = Inputs(true, 1);
  // Everything else in the inputs is good, so the path that climbs out of the company's directory
  // is the only possible cause of the fault.
  in.modulePaths[5] = "../elsewhere/";
  std::string fault;
  EXPECT_TRUE(PlanJobCostControlFiles(in, fault).empty());
  EXPECT_NE(fault, "");
  in = Inputs(true, 1);
  // The company code becomes part of the file names, as in JCCOMP.D01, so a slash in it is refused
  // as well. The fault text may still be the one from the first call, which is why only the empty
  // table is checked here.
  in.companyCode = "0/";
  EXPECT_TRUE(PlanJobCostControlFiles(in, fault).empty());
}

// Each test writes its company to disk first and then runs the opener as function 2. Network "M"
// stands for several workstations and "S" for one.
class OpenJobCostFilesTest : public JobCostScreenTest {
 protected:
  void Open(const std::string& network = "M") {
    RunningFunction(1, 2, network);
    // The keys are queued before the opener runs, so that a message waiting for Enter finds its
    // answer already there.
    Keys("{Enter}{Enter}{Enter}");
    OpenJobCostFiles();
  }
};

TEST_F(OpenJobCostFilesTest, KeepsTheCompanyTheOptionsThePrinterRecordAndTheLinkedModules) {
  MakeCompany({.receivables = true, .payroll = true});
  // The options hold passwords and a backup code; the printer record sends report 2 to printer 3.
  ASSERT_EQ(OpenInSlots({FileOf(JobCostFile::Options), std::string(kPrinterAssignmentFileName)}), 0);
  // Slots follow the order of the names passed to OpenInSlots: the options are slot 1 and the
  // printer record slot 2.
  ASSERT_TRUE(ReadRecordByExactKey(1, 1, "JC"));
  JobCostOptionsRecord o = JobCostOptionsLayout().Unpack(Shared().Files.RecordBuffer[1]);
  o.controllerPassword = "BOSS    ";
  o.backupCodes[1] = 'R';
  JobCostOptionsLayout().Pack(o, Shared().Files.RecordBuffer[1]);
  // RewriteRecord takes no slot or key, so each rewrite directly follows the read and change of
  // its own record.
  RewriteRecord();
  ASSERT_TRUE(ReadRecordByExactKey(2, 1, "01JC"));
  // Index 5 of the buffer is the sixth character. It comes back after opening as PrinterNumber[1],
  // the entry for report 2.
  Shared().Files.RecordBuffer[2][5] = '3';
  RewriteRecord();
  // The setup has to let go of these files before the opener opens them itself.
  CloseAllFiles();

  Open();
  ASSERT_EQ(Shared().FileStatus, 0) << Snapshots();
  const auto& jc = JobCostShared();
  EXPECT_EQ(SuiteCopies().CompanyName, "Harbour Lights Builders");
  EXPECT_EQ(jc.JobCostPath, "01/JC/");
  EXPECT_EQ(jc.ReceivablesPeriod, "07");
  EXPECT_EQ(jc.PayrollGeneration, "03");
  // The stored record holds "BOSS" and the backup code 'R' at this point, so the blanks and the
  // 'N' can only come from the opener.
  EXPECT_EQ(jc.Options.controllerPassword, "        ") << "no password stays in memory";
  EXPECT_EQ(jc.Options.backupCodes[1], 'N') << "no automatic backup on several workstations";
  EXPECT_EQ(SuiteCopies().PrinterNumber[1], '3');
  EXPECT_EQ(jc.CurrentFunction, 2);
}

TEST_F(OpenJobCostFilesTest, OneWorkstationReadsTheCompanyRecordCOAndThePrintersOfTheOptions) {
  MakeCompany();
  // The single-user company file: flags at 103-111, the job-cost path at 322.
  CreateSuiteFile("COMP.D01", kSingleUserCompanyRecordLength, 2);
  SingleUserCompanyRecord company = SingleUserCompanyLayout().Blank();
  company.key = "CO";
  company.name = "Quay Street Joinery";
  company.installed.fill('N');
  company.installed[kJobCostModuleNumber - 1] = 'Y';
  company.moduleDataPath[kJobCostModuleNumber - 1] = "01/JC/";
  company.position383 = 'Q';
  std::string record = SingleUserCompanyLayout().Pack(company);
  // These two checks test the fixture before it is stored, so a shifted layout fails here and not
  // inside the opener. substr counts from 0, positions from 1: offset 109 is position 110, and
  // offset 321 is position 322.
  ASSERT_EQ(record.substr(109, 1), "Y") << "job cost's flag is position 110";
  ASSERT_EQ(record.substr(321, 6), "01/JC/") << "job cost's path is at 322";
  ASSERT_EQ(OpenInSlots({"COMP.D01", FileOf(JobCostFile::Options)}), 0);
  ASSERT_EQ(AddRecordWithKeys(1, record, {"CO"}), 0);
  ASSERT_TRUE(ReadRecordByExactKey(2, 1, "JC"));
  // Offset 101 is position 102, where the options record keeps its printer numbers. Reports 1, 2
  // and 3 go to printers 2, 4 and 1.
  Shared().Files.RecordBuffer[2].replace(101, 3, "241");
  RewriteRecord();
  CloseAllFiles();

  Open("S");
  ASSERT_EQ(Shared().FileStatus, 0) << Snapshots();
  EXPECT_EQ(SuiteCopies().CompanyName, "Quay Street Joinery");
  EXPECT_FALSE(JobCostShared().MultiUser);
  EXPECT_EQ(JobCostShared().CompanyPosition383, 'Q');
  EXPECT_EQ(std::string(SuiteCopies().PrinterNumber.data(), 3), "241");
}

// Payables is installed but its options record is absent. That is no failure: the opener ends with
// status 0 and treats payables as not interfaced by emptying its path.
TEST_F(OpenJobCostFilesTest, AMissingPayablesOptionsRecordBlanksThePayablesPath) {
  MakeCompany({.payables = true, .payablesOptions = false});
  Open();
  ASSERT_EQ(Shared().FileStatus, 0) << Snapshots();
  EXPECT_EQ(ModulePath(kPayablesModuleNumber), "");
  EXPECT_FALSE(PayablesInterfaced());
}

TEST_F(OpenJobCostFilesTest, AMissingPrinterRecordIsToldAndTheMenuRuns) {
  MakeCompany({.printerRecord = false});
  // ProgramEnded is how a test sees the opener leave for another program; control does not come
  // back to the line after the call.
  EXPECT_THROW(Open(), ProgramEnded);
  EXPECT_TRUE(terminal_->ShowedMessage("Cannot read Job Cost Printer Assignments Record for Terminal 01"))
      << terminal_->Messages();
  EXPECT_EQ(StartedProgram(), "MENU.RTM");
}

TEST_F(OpenJobCostFilesTest, OptionsHeldByAnotherProgramGiveMessage011) {
  MakeCompany();
  const std::string options = FileOf(JobCostFile::Options);
  // The file is held by a second process, since the opener must meet somebody else's hold and not
  // one of its own. The name is captured by copy for use there, and the partner object lives to
  // the end of the test, past the call to Open.
  suite::testing::PartnerProcess other({[options] { return OpenInSlots({options}, kModeShared); }});
  ASSERT_EQ(other.Run(0), 0);
  EXPECT_THROW(Open(), ProgramEnded);
  EXPECT_TRUE(terminal_->Showed("The job-cost options file, or a company file of a module")) << Snapshots();
  EXPECT_EQ(Shared().FileStatus, -1);
}

TEST_F(OpenJobCostFilesTest, ACompanyMissingFromTheCompanyFileIsTold) {
  MakeCompany();
  // Open() is not used here because the company code has to change between setting up the function
  // and running the opener.
  RunningFunction(1, 2);
  SetParameterField(ParameterString(), kCompanyCode, "02");
  // The order matters: the field is changed, the string stored, then cut again, so that the opener
  // finds company 02 while only 01 exists.
  StoreParameterString(ParameterString());
  CutParameterString(ParameterString());
  Keys("{Enter}{Enter}");
  EXPECT_THROW(OpenJobCostFiles(), ProgramEnded);
  EXPECT_TRUE(terminal_->ShowedMessage("Company File For 02 not found. ")) << terminal_->Messages();
}

}  // namespace
}  // namespace suite::testing_jc
