// The job-cost options through JOBKEEP: the password, the module options with their
// checks (passwords never shown), the printer numbers, the automatic-backup codes of
// a single workstation, an interface turned on, the module held alone, and the
// installation: the thirteen files with "ALL", the one more question before files
// holding records are made anew, and the installation given up.
#include <gtest/gtest.h>

#include "common/locks/module_semaphore.h"
#include "jobcost/jobkeep/tests/jobkeep_fixture.h"
#include "jobcost/lib/jc_company_record.h"
#include "runtime/files/tests/partner_process.h"

namespace suite::testing_jc {
namespace {

// Runs JOBKEEP on scripted keystrokes against company files made for the test, then checks what
// was shown, which program was started next and what the parameter string and records hold. A test
// makes the company, may alter a stored record, runs one function (8 for the options) and reads
// the result back from disk. The helpers and the program share one open-file table and its record
// buffers, so the helpers close the files before and after their own work. The installation tests
// reuse the same helpers through a derived fixture.
class OptionsTest : public JobKeepTest {
 protected:
  // Uses EXPECT because gtest's ASSERT macros need a function returning void; after a failed open
  // or read the buffer is still unpacked, so look at the first reported failure, not at the field
  // values that follow.
  static JobCostOptionsRecord Options() {
    CloseAllFiles();
    EXPECT_EQ(OpenInSlots({FileOf(JobCostFile::Options)}, kModeReadShared), 0);
    EXPECT_TRUE(ReadRecordByExactKey(1, 1, "JC"));
    const JobCostOptionsRecord o = JobCostOptionsLayout().Unpack(Shared().Files.RecordBuffer[1]);
    CloseAllFiles();
    return o;
  }
  // Takes a plain function pointer, so a lambda passed here cannot capture. The record has to be
  // read before it is packed and rewritten, and the open leaves out the read-shared mode because
  // the record is written back.
  static void SetOptions(void (*change)(JobCostOptionsRecord&)) {
    CloseAllFiles();
    ASSERT_EQ(OpenInSlots({FileOf(JobCostFile::Options)}), 0);
    ASSERT_TRUE(ReadRecordByExactKey(1, 1, "JC"));
    JobCostOptionsRecord o = JobCostOptionsLayout().Unpack(Shared().Files.RecordBuffer[1]);
    change(o);
    JobCostOptionsLayout().Pack(o, Shared().Files.RecordBuffer[1]);
    RewriteRecord();
    CloseAllFiles();
  }
  static CompanyRecord Company() {
    CloseAllFiles();
    EXPECT_EQ(OpenInSlots({std::string(kCompanyFileName)}, kModeReadShared), 0);
    EXPECT_TRUE(ReadRecordByExactKey(1, 1, "01"));
    const CompanyRecord c = CompanyRecordLayout().Unpack(Shared().Files.RecordBuffer[1]);
    CloseAllFiles();
    return c;
  }
  static bool Exists(const std::string& name) {
    // Starts at a value other than 0, the one result that counts as found, so a result left unset
    // reads as absent.
    int result = 2;
    FileExists(name, result);
    return result == 0;
  }
  // A plain substring search, so case matters: a text that may appear in either case has to be
  // asked for twice.
  bool ShowedAnywhere(const std::string& text) const {
    for (const std::string& screen : terminal_->Snapshots())
      if (screen.find(text) != std::string::npos) return true;
    return false;
  }
  // The Enters over the flags after "use menu" (allow changes to allocate costs).
  static constexpr const char* kSevenFlags = "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}";
};

TEST_F(OptionsTest, ThreeWrongPasswordsReturnToTheMenu) {
  MakeCompany();
  // The password is stored padded with blanks to eight characters, the form in which a changed one
  // is read back further down.
  SetOptions([](JobCostOptionsRecord& o) { o.controllerPassword = "BOSS    "; });
  Run(8, "clerk{Enter}{Enter}{Enter}{Enter}guess{Enter}{Enter}");
  EXPECT_TRUE(ShowedMessage("091")) << Snapshots();
  EXPECT_TRUE(ShowedMessage("092"));
  EXPECT_FALSE(Showed("Program Options"));
  EXPECT_FALSE(ShowedAnywhere("clerk")) << "nothing typed is shown";
  EXPECT_EQ(StartedProgram(), "MENU.RTM");
}

TEST_F(OptionsTest, TheControllerPasswordInAnyCaseOpensTheOptionsAndAccessClassCSkipsIt) {
  MakeCompany();
  SetOptions([](JobCostOptionsRecord& o) { o.controllerPassword = "BOSS    "; });
  Run(8, "boss{Enter}{F10}");
  EXPECT_TRUE(Showed("ENTER PASSWORD:")) << Snapshots();
  EXPECT_TRUE(Showed("Program Options"));
  EXPECT_TRUE(Showed("Set Module Options")) << Snapshots();
  EXPECT_FALSE(Showed("Automatic File Backup")) << "several workstations keep no backup codes";

  // The second run is set up by hand instead of through Run, because access class C has to be put
  // into the stored parameter string before the program starts.
  RunningFunction(1, 8);
  SetParameterField(ParameterString(), kAccessClass, "C");
  StoreParameterString(ParameterString());
  // Clears the program variables left by the first run, which took place in the same process.
  ProgramShared() = ProgramVariables{};
  Keys("{F10}");
  EXPECT_EQ(RunModuleProgram(JobKeepProgram()), 0);
  EXPECT_FALSE(Showed("ENTER PASSWORD:"));
  EXPECT_TRUE(Showed("Program Options"));
}

TEST_F(OptionsTest, TheModuleOptionsAreCheckedAndWrittenWithANewPasswordThatIsNeverShown) {
  MakeCompany();
  // A new controller password; the operator's left as it is; overtime 1 of 3.21 refused, 3.2 taken.
  Run(8, std::string("Onewpw{Enter}{Enter}") + "N{Enter}" + kSevenFlags +
             "3.21{Enter}{Enter}3.2{Enter}{F10}Y{F10}{Esc}");
  EXPECT_TRUE(ShowedMessage("061")) << Snapshots();
  // Read from the file, not the screen, so the checks below prove what was written.
  const JobCostOptionsRecord o = Options();
  EXPECT_EQ(o.controllerPassword, "NEWPW   ");
  EXPECT_EQ(o.operatorPassword, "        ");
  EXPECT_EQ(o.useMenu, 'N');
  EXPECT_DOUBLE_EQ(o.overtime1Rate, 3.2);
  EXPECT_DOUBLE_EQ(o.overtime2Rate, 2.0) << "kept";
  EXPECT_DOUBLE_EQ(o.hoursSalaryPeriod, 40);
  // The password is typed in lower case and stored in upper case, so both forms are searched for
  // in the snapshots.
  EXPECT_FALSE(ShowedAnywhere("newpw"));
  EXPECT_FALSE(ShowedAnywhere("NEWPW"));
  // The position counts from 0, so this is the eighteenth character of the parameter string.
  EXPECT_EQ(Stored().substr(17, 1), "N") << "use menu is the menu-return flag";
  EXPECT_TRUE(Showed("Job Cost Program Selections")) << "with the flag N the job-cost menu follows";
}

TEST_F(OptionsTest, F10ChecksEveryFieldAndStopsOnTheFirstFailing) {
  MakeCompany();
  // The zero is written straight into the record, past the checks of the screen. F10 then meets a
  // bad value in a field the operator has not visited, and the 40 typed after the message puts it
  // right.
  SetOptions([](JobCostOptionsRecord& o) { o.hoursSalaryPeriod = 0; });
  Run(8, "O{F10}{Enter}40{F10}Y{F10}");
  EXPECT_TRUE(ShowedMessage("066")) << Snapshots();
  EXPECT_DOUBLE_EQ(Options().hoursSalaryPeriod, 40);
}

TEST_F(OptionsTest, PrinterNumbersMustBeOneToFourAndSetUp) {
  MakeCompany();  // printers 1 and 2 are set up
  // 5 is outside 1 to 4 and gives message 094; 3 is in range but not set up and gives the text
  // below. F2 then opens the list, where Down and Enter pick printer 2.
  Run(8, "P5{Enter}{Enter}3{Enter}{Enter}{F2}{Down}{Enter}{F10}Y{F10}");
  EXPECT_TRUE(ShowedMessage("094")) << Snapshots();
  EXPECT_TRUE(terminal_->ShowedMessage("Invalid printer number.  Printer number 3 not set up."));
  EXPECT_TRUE(Showed("Select Printer"));
  CloseAllFiles();
  ASSERT_EQ(OpenInSlots({std::string(kPrinterAssignmentFileName)}, kModeReadShared), 0);
  ASSERT_TRUE(ReadRecordByExactKey(1, 1, "01JC"));
  const PrinterAssignmentRecord printer = PrinterAssignmentRecordLayout().Unpack(Shared().Files.RecordBuffer[1]);
  EXPECT_EQ(printer.printerNumber[0], '2') << "the inquiry report goes to the printer chosen from the list";
  EXPECT_EQ(printer.printerNumber[1], '1');
}

TEST_F(OptionsTest, OneWorkstationKeepsTheBackupCodesInTheOptions) {
  MakeCompany();
  CreateSuiteFile("COMP.D01", kSingleUserCompanyRecordLength, 2);
  SingleUserCompanyRecord company = SingleUserCompanyLayout().Blank();
  company.key = "CO";
  // Module numbers count from 1 and the arrays from 0, hence the minus 1 on the next lines.
  company.installed.fill('N');
  company.installed[kJobCostModuleNumber - 1] = 'Y';
  company.moduleDataPath[kJobCostModuleNumber - 1] = "01/JC/";
  ASSERT_EQ(OpenInSlots({"COMP.D01"}), 0);
  ASSERT_EQ(AddRecordWithKeys(1, SingleUserCompanyLayout().Pack(company), {"CO"}), 0);
  CloseAllFiles();
  // X is refused with message 093 and R is taken as the first code; no second code is typed, so it
  // stays N.
  Run(8, "BX{Enter}{Enter}R{F10}Y{F10}", "S");
  EXPECT_TRUE(ShowedMessage("093")) << Snapshots();
  const JobCostOptionsRecord o = Options();
  EXPECT_EQ(o.backupCodes[0], 'R');
  EXPECT_EQ(o.backupCodes[1], 'N');
}

TEST_F(OptionsTest, TurningTheReceivablesInterfaceOnHoldsReceivablesShared) {
  MakeCompany({.receivables = true});
  Run(8, std::string("O{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}Y{F10}Y{F10}"));
  EXPECT_EQ(Options().receivablesInterface, 'Y') << Snapshots();
  EXPECT_NE(GetParameterHandle(Stored(), 108), 0) << "the receivables hold travels at 108-109";
  EXPECT_EQ(GetParameterHandle(Stored(), 118), 0) << "the job-cost hold was given back";
  // The last argument asks for the module alone. The refusal shows that the handle in the
  // parameter string stands for a lock other workstations really meet.
  EXPECT_EQ(OtherWorkstationAsks(ModuleSemaphoreFile("01/AR/", "AR", "01"), true), kLockRefused)
      << "receivables cannot be held alone while job cost affects it";
}

TEST_F(OptionsTest, TheOptionsWaitUntilNoOtherWorkstationIsInJobCost) {
  MakeCompany();
  // The other workstation holds job cost shared (false), which is already enough to keep the
  // options out, since they need the module alone.
  const auto other = OtherWorkstationHolding(ModuleSemaphoreFile("01/JC/", "JC", "01"), false);
  // The hold must be granted first, or the refusal expected below would prove nothing.
  ASSERT_EQ(other->Run(0), kLockGranted);
  Run(8, "{Enter}");
  EXPECT_TRUE(terminal_->ShowedMessage(OtherUsersInModuleText("Job Cost"))) << terminal_->Messages();
  EXPECT_FALSE(Showed("Program Options"));
  EXPECT_EQ(GetParameterHandle(Stored(), 118), 0) << "no job-cost hold is kept after the refusal";
}

TEST_F(OptionsTest, AMasterIsNotKeptWhileTheOptionsHoldJobCostAlone) {
  MakeCompany();
  // The reverse case: the other hold is exclusive (true), so even a master, function 2, is turned
  // away.
  const auto other = OtherWorkstationHolding(ModuleSemaphoreFile("01/JC/", "JC", "01"), true);
  ASSERT_EQ(other->Run(0), kLockGranted);
  Run(2, "{Enter}");
  EXPECT_TRUE(terminal_->ShowedMessage(ModuleBusyText("Job Cost"))) << terminal_->Messages();
  EXPECT_EQ(StartedProgram(), "MENU.RTM");
}

// Follows the job-cost flag in the company record: C while an installation is under way, Y once it
// is finished, N when it is given up.
class InstallationTest : public OptionsTest {
 protected:
  // The suite menu starts JOBKEEP for a company whose job-cost installation began.
  void Install(const std::string& keys) { Run(0, keys); }
};

TEST_F(InstallationTest, MakesTheThirteenFilesWithAllAndMarksJobCostInstalled) {
  MakeCompany({.demo = false, .jobCostFlag = 'C'});
  Install("{F10}Y");
  EXPECT_TRUE(Showed("Ready to Create Job Cost Files - Continue (Y/N)..:")) << Snapshots();
  for (JobCostFile file : JobCostDataFiles()) EXPECT_TRUE(Exists(FileOf(file))) << FileOf(file);
  const auto costs = Records(JobCostFile::CostMaster);
  // Stops the test here if the count is wrong, since the next line reads element 0.
  ASSERT_EQ(costs.size(), 1u);
  // Compares packed bytes, so a difference in any field of the ALL record fails the test.
  EXPECT_EQ(costs[0], CostCodeLayout().Pack(AllCostCodeRecord()));
  EXPECT_EQ(Company().installed[kJobCostModuleNumber - 1], 'Y');
  EXPECT_EQ(Options().key, "JC") << "the options the installation began with";
  EXPECT_EQ(StartedProgram(), "MENU.RTM");
  EXPECT_EQ(Stored().substr(11, 2), "JC") << "installed: the module stays in the parameter string";
  EXPECT_EQ(GetParameterHandle(Stored(), 118), 0) << "the job-cost hold was given back";
}

TEST_F(InstallationTest, FilesHoldingRecordsAreMadeAnewOnlyWhenTheUserSaysSoOnceMore) {
  MakeCompany({.jobCostFlag = 'Y'});  // the demo files, with records
  // The installation begins again over them.
  CloseAllFiles();
  ASSERT_EQ(OpenInSlots({std::string(kCompanyFileName)}), 0);
  ASSERT_TRUE(ReadRecordByExactKey(1, 1, "01"));
  // The module flags start at offset 109 of the record. The byte is changed in the buffer between
  // the read and the rewrite, which leaves the other fields as they were.
  Shared().Files.RecordBuffer[1][109 + kJobCostModuleNumber - 1] = 'C';
  RewriteRecord();
  CloseAllFiles();
  // The first pass answers Y and then N to the extra question; the second answers Y to both, and
  // the files are made anew.
  Install("{F10}YN{F10}YY");
  EXPECT_TRUE(Showed("These job-cost files hold records and will be made anew, empty:")) << Snapshots();
  EXPECT_TRUE(Showed("Job Cost Job Master File"));
  EXPECT_TRUE(Records(JobCostFile::JobMaster).empty()) << "made anew the second time";
  EXPECT_EQ(Records(JobCostFile::CostMaster).size(), 1u) << "a new ALL";
  EXPECT_EQ(Company().installed[kJobCostModuleNumber - 1], 'Y');
}

TEST_F(InstallationTest, AnsweringNoGivesUpTheInstallationAndRemovesTheOptionsFile) {
  MakeCompany({.demo = false, .jobCostFlag = 'C'});
  Install("{F10}N");
  const CompanyRecord company = Company();
  EXPECT_EQ(company.installed[kJobCostModuleNumber - 1], 'N');
  EXPECT_EQ(company.moduleDataPath[kJobCostModuleNumber - 1], std::string(30, ' '));
  EXPECT_FALSE(Exists("01/JC/JCCOMP.D01"));
  // A keyed file is a data file and a key file, so both have to be gone.
  EXPECT_FALSE(Exists("01/JC/JCCOMP.K01"));
  EXPECT_FALSE(Exists(FileOf(JobCostFile::JobMaster)));
  EXPECT_EQ(StartedProgram(), "MENU.RTM");
  EXPECT_EQ(Stored().substr(11, 2), "  ") << "not installed: the module is blanked";
}

}  // namespace
}  // namespace suite::testing_jc
