// The job-cost options checks, and the shared hold job cost keeps on a module it is
// interfaced with: taken when the interface is turned on (another workstation then
// cannot hold that module alone), given back when it is turned off, and a refusal
// that sends the user to the suite menu.
#include "jobcost/lib/jc_options.h"

#include <gtest/gtest.h>

#include "common/frame/module_frame.h"
#include "common/locks/module_semaphore.h"
#include "jobcost/lib/jc_company_files.h"
#include "jobcost/lib/tests/jc_company_fixture.h"
#include "runtime/files/tests/partner_process.h"

namespace suite::testing_jc {
namespace {

// Each row changes one field of a default record and names the message code expected for that
// field, with "" for a pass. The limits are tried from both sides: an overtime rate of 3.2 passes
// and 3.21 fails, an overhead of 0 passes and -2 fails, while hours of 0 already fail.
TEST(JobCostOptionChecks, RatesDifferentialsAndPeriods) {
  const struct {
    const char* what;
    int field;
    void (*set)(JobCostOptionsRecord&);
    const char* expected;
  } cases[] = {
      {"overtime 1 of exactly 3.2", kOptOvertime1, [](JobCostOptionsRecord& o) { o.overtime1Rate = 3.2; }, ""},
      {"overtime 1 of 3.21", kOptOvertime1, [](JobCostOptionsRecord& o) { o.overtime1Rate = 3.21; }, "061"},
      {"overtime 1 below 0", kOptOvertime1, [](JobCostOptionsRecord& o) { o.overtime1Rate = -0.5; }, "061"},
      {"overtime 2 of 3.21", kOptOvertime2, [](JobCostOptionsRecord& o) { o.overtime2Rate = 3.21; }, "062"},
      {"differential P", kOptDifferentialKind, [](JobCostOptionsRecord& o) { o.differentialKind = 'P'; }, ""},
      {"differential X", kOptDifferentialKind, [](JobCostOptionsRecord& o) { o.differentialKind = 'X'; }, "063"},
      {"shift 2 negative", kOptShift2, [](JobCostOptionsRecord& o) { o.shift2Differential = -0.01; }, "064"},
      {"shift 3 negative", kOptShift3, [](JobCostOptionsRecord& o) { o.shift3Differential = -1; }, "065"},
      {"hours of 0", kOptHoursPeriod, [](JobCostOptionsRecord& o) { o.hoursSalaryPeriod = 0; }, "066"},
      {"overhead of 0", kOptOverhead, [](JobCostOptionsRecord& o) { o.payrollOverheadRate = 0; }, ""},
      {"overhead negative", kOptOverhead, [](JobCostOptionsRecord& o) { o.payrollOverheadRate = -2; }, "067"},
  };
  for (const auto& c : cases) {
    // A fresh default record for each row keeps one row's bad value from reaching the next.
    JobCostOptionsRecord o = DefaultJobCostOptions();
    c.set(o);
    EXPECT_EQ(CheckJobCostOption(c.field, o), c.expected) << c.what;
  }
  JobCostOptionsRecord o = DefaultJobCostOptions();
  std::string code;
  EXPECT_EQ(FirstFailingJobCostOption(o, code), 0) << "the defaults pass";
  // Two fields are wrong at once, and the one spoiled last is reported. The answer therefore
  // follows the order of the checks, with overtime 2 (062) ahead of the hours (066), and not the
  // order of the changes.
  o.hoursSalaryPeriod = 0;
  o.overtime2Rate = 4;
  EXPECT_EQ(FirstFailingJobCostOption(o, code), kOptOvertime2);
  EXPECT_EQ(code, "062");
  EXPECT_TRUE(IsBackupCode('O'));
  EXPECT_FALSE(IsBackupCode('Y'));
  EXPECT_TRUE(IsPrinterNumber('4'));
  // The printer check ends at '4': that digit passes and '5' is the first one refused above it.
  EXPECT_FALSE(IsPrinterNumber('5'));
}

class InterfaceLockTest : public JobCostScreenTest {
 protected:
  // The base set-up runs first, and the paths are put on top of it. Module numbers count from 1
  // and the array from 0, hence the - 1. The directories are the ones the tests build their
  // semaphore names from.
  void SetUp() override {
    JobCostScreenTest::SetUp();
    RunningFunction(1, 8);
    SuiteCopies().ModuleDataPath[kReceivablesModuleNumber - 1] = "01/AR/";
    SuiteCopies().ModuleDataPath[kPayrollModuleNumber - 1] = "01/PR/";
    std::filesystem::create_directories("01/AR");
    std::filesystem::create_directories("01/PR");
  }
  // The answer comes from another workstation's request to hold the module alone, which a shared
  // hold by this one must refuse.
  static int OtherWorkstationAlone(const std::string& semaphore) { return OtherWorkstationAsks(semaphore, true); }
};

TEST_F(InterfaceLockTest, TurningAnInterfaceOnHoldsThatModuleSharedAndOffGivesItBack) {
  const std::string receivables = ModuleSemaphoreFile("01/AR/", "AR", "01");
  const std::string payroll = ModuleSemaphoreFile("01/PR/", "PR", "01");
  ChangeInterfaceLock("AR", true);
  ChangeInterfaceLock("PR", true);
  // A handle other than 0 in the stored parameter string means that a hold is kept; 0 means none.
  // Each module has its own place there, so both holds can exist together.
  EXPECT_NE(GetParameterHandle(Stored(), 108), 0) << "the receivables hold is kept at 108-109";
  EXPECT_NE(GetParameterHandle(Stored(), 114), 0) << "the payroll hold is kept at 114-115";
  EXPECT_EQ(OtherWorkstationAlone(receivables), kLockRefused);
  EXPECT_EQ(OtherWorkstationAlone(payroll), kLockRefused);

  // Only receivables is given back. The payroll check afterwards shows that releasing one hold
  // leaves the other in force.
  ChangeInterfaceLock("AR", false);
  EXPECT_EQ(GetParameterHandle(Stored(), 108), 0);
  EXPECT_EQ(OtherWorkstationAlone(receivables), kLockGranted) << "the hold was given back";
  EXPECT_EQ(OtherWorkstationAlone(payroll), kLockRefused) << "payroll is still interfaced";
}

TEST_F(InterfaceLockTest, AModuleHeldAloneElsewhereSendsTheUserToTheSuiteMenu) {
  const std::string receivables = ModuleSemaphoreFile("01/AR/", "AR", "01");
  const auto other = OtherWorkstationHolding(receivables, true);
  // The other workstation must have its hold before the interface is turned on, and it keeps it
  // while `other` lives. Asked for later, it would be refused itself.
  ASSERT_EQ(other->Run(0), kLockGranted);
  Keys("{Enter}");
  EXPECT_THROW(ChangeInterfaceLock("AR", true), ProgramEnded);
  EXPECT_TRUE(terminal_->ShowedMessage(InterfaceRefusedText("Accounts Receivable"))) << terminal_->Messages();
  EXPECT_NE(InterfaceRefusedText("Accounts Receivable").find("Since you have chosen to interface with Accounts "
                                                             "Receivable, Job Cost now affects Accounts Receivable's"),
            std::string::npos);
  EXPECT_EQ(StartedProgram(), "MENU.RTM");
  // After the refusal the stored string goes to the menu with "0" in its first character and "00"
  // in characters 16-17, and no receivables handle is left in it.
  EXPECT_EQ(Stored().substr(0, 1), "0");
  EXPECT_EQ(Stored().substr(15, 2), "00");
  EXPECT_EQ(GetParameterHandle(Stored(), 108), 0);
}

}  // namespace
}  // namespace suite::testing_jc
