// Update From Job Cost on the demo company through WAGRUN2's selection 10: the demo
// job time applied (an hourly employee's regular and overtime hours in their
// groups, a salaried employee's day as pay, an unknown employee listed as an error)
// and the transfer file deleted; job cost not installed; the update semaphore held
// by another workstation; an employee held by another program, whose records stay
// in the file for the next run, which takes them once.
#include <gtest/gtest.h>

#include "payroll/lib/job_cost_update_lock.h"
#include "payroll/wagrun2/tests/wagrun2_fixture.h"
#include "runtime/files/tests/partner_process.h"
#include "runtime/program/lock_service.h"

namespace suite {
namespace {

using testing::PartnerProcess;
using testing::Wagrun2Test;

// Each test sets up the job time, runs the update with keys, and then looks at three results: the
// employees' transactions, what is left of JCTMPFIL.D01, and the report or messages. The helpers
// open, read and close the files on each call, so they hold nothing open while the program runs
// and see what is on disk.
class JobCostTest : public Wagrun2Test {
 protected:
  void SetUp() override {
    Wagrun2Test::SetUp();
    InstallJobCost('Y');
  }
  // Reads the company record, changes one flag and writes it back, so the other fields keep their
  // values. SetUp turns the flag on, and a test can turn it off again before its run.
  static void InstallJobCost(char flag) {
    OpenInSlots({std::string(kCompanyFileName)});
    auto& s = Shared();
    ASSERT_TRUE(ReadRecordByExactKey(1, 1, CompanyRecordKey("01")));
    CompanyRecord company = CompanyRecordLayout().Unpack(s.Files.RecordBuffer[1]);
    company.installed[7] = flag;
    CompanyRecordLayout().Pack(company, s.Files.RecordBuffer[1]);
    // RewriteRecord takes no arguments: the slot comes from the shared area, so it is set first,
    // and the record is the one packed into that slot's buffer.
    s.FileSlot = 1;
    RewriteRecord();
    ASSERT_EQ(s.FileStatus, 0);
    CloseAllFiles();
  }
  static std::optional<std::string> Transaction(const std::string& key) {
    OpenInSlots({"PRTRN.D01"});
    std::optional<std::string> record;
    // The record is copied out before the files are closed; a key that is not found gives nullopt,
    // which the tests use to show that no transaction was written.
    if (ReadRecordByExactKey(1, 1, key)) record = Shared().Files.RecordBuffer[1];
    CloseAllFiles();
    return record;
  }
  // The key is department, employee and a last digit for the record: 011001 with 0 is BAKER's
  // amounts, and with 1 the hours groups.
  static TransactionRecord0 Transaction0(const std::string& code) {
    return TransactionRecord0Layout().Unpack(Transaction(code + "0").value_or(""));
  }
  static TransactionRecord1 Transaction1(const std::string& code) {
    return TransactionRecord1Layout().Unpack(Transaction(code + "1").value_or(""));
  }
};

TEST_F(JobCostTest, TheDemoJobTimeGoesIntoTheTransactionsAndTheFileIsDeleted) {
  // Two records for BAKER, one for DIAZ and one for the unknown employee 019999.
  ASSERT_EQ(KeysOf("JCTMPFIL.D01").size(), 4u);
  Open(10);
  // The report goes to the file named after the D, which is read back below.
  Keys("Djc.txt{Enter}{Esc}");
  AsTheProgramDoes(RunUpdateFromJobCost);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  // BAKER: 8 regular hours on shift 1 (180.00) and 2 overtime hours on shift 2 (67.50).
  const TransactionRecord0 baker = Transaction0("011001");
  // 8 hours for 180.00 is 22.50 an hour, and 2 overtime hours for 67.50 is 33.75, one and a half
  // times that. The hours stand in the same record at 21 and 22.
  EXPECT_DOUBLE_EQ(baker.amounts[0], 180.00);
  EXPECT_DOUBLE_EQ(baker.amounts[1], 67.50);
  EXPECT_DOUBLE_EQ(baker.amounts[21], 8);
  EXPECT_DOUBLE_EQ(baker.amounts[22], 2);
  EXPECT_EQ(baker.distribution[0].account, "60100 ") << "the gross-pay account, five digits";
  const TransactionRecord1 bakerHours = Transaction1("011001");
  EXPECT_EQ(bakerHours.hours[0].shift, '1');
  EXPECT_DOUBLE_EQ(bakerHours.hours[0].earnings, 180.00);
  EXPECT_EQ(bakerHours.hours[1].shift, '2') << "overtime group 4 moved up behind the first";
  EXPECT_EQ(bakerHours.hours[1].payTypeCode, '1');
  EXPECT_DOUBLE_EQ(bakerHours.hours[1].hours, 2);
  EXPECT_DOUBLE_EQ(bakerHours.hours[2].earnings, 0);
  // Both groups are charged to one account: 180.00 + 67.50 = 247.50.
  EXPECT_DOUBLE_EQ(bakerHours.distribution[0].amount, 247.50);
  // DIAZ, salaried: the day is pay, no hours group.
  const TransactionRecord0 diaz = Transaction0("011002");
  EXPECT_DOUBLE_EQ(diaz.amounts[0], 240.00);
  EXPECT_DOUBLE_EQ(diaz.distribution[0].amount, 240.00);
  EXPECT_DOUBLE_EQ(Transaction1("011002").hours[0].earnings, 0);
  EXPECT_FALSE(Transaction("0199990")) << "no transactions for an unknown employee";
  EXPECT_FALSE(FileThere("JCTMPFIL.D01")) << "all of it was read";

  const std::string text = FileText("jc.txt");
  EXPECT_NE(text.find("Update From Job Cost Control Report"), std::string::npos);
  EXPECT_NE(text.find("019999    H     1     R       4.00         80.00   INVALID EMPLOYEE CODE"), std::string::npos)
      << text;
  // 180.00 + 67.50 + 240.00 = 487.50 for 8 + 2 + 8 hours. The unknown employee's 4 hours and 80.00
  // are in the errors line and not in this total.
  EXPECT_NE(text.find("  REPORT TOTALS              18.00        487.50"), std::string::npos);
  EXPECT_NE(text.find("  ERRORS:    1                4.00         80.00    NOT APPLIED"), std::string::npos);
}

TEST_F(JobCostTest, WithoutJobCostInstalledNothingIsRead) {
  InstallJobCost('N');
  Open(10);
  // One Enter more than in a run that succeeds, for the message.
  Keys("Djc.txt{Enter}{Enter}{Esc}");
  AsTheProgramDoes(RunUpdateFromJobCost);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  EXPECT_TRUE(terminal_->ShowedMessage("JOB COST MODULE NOT INSTALLED FOR COMPANY - 01")) << Snapshots();
  EXPECT_EQ(KeysOf("JCTMPFIL.D01").size(), 4u);
}

TEST_F(JobCostTest, TheUpdateSemaphoreHeldElsewhereRefusesTheUpdate) {
  // The semaphore is taken in a second process, as another workstation would hold it, and is kept
  // until Stop. It must be granted before the update starts, which the assertion on Run makes sure
  // of.
  PartnerProcess partner({[] {
    int16_t handle = 0;
    int status = 0;
    LockServiceOpenExclusive(JobCostUpdateSemaphoreFile(""), handle, status);
    return static_cast<int16_t>(status);
  }});
  ASSERT_EQ(partner.Run(0), kLockGranted);
  Open(10);
  Keys("Djc.txt{Enter}{Enter}{Esc}");
  AsTheProgramDoes(RunUpdateFromJobCost);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  EXPECT_TRUE(terminal_->Showed("The job-cost update is in use by another workstation.")) << Snapshots();
  EXPECT_EQ(KeysOf("JCTMPFIL.D01").size(), 4u);
  EXPECT_FALSE(Transaction("0110010"));
  partner.Stop();
}

TEST_F(JobCostTest, AnEmployeeHeldElsewhereKeepsItsTimeForTheNextRun) {
  PartnerProcess partner({[] {
    OpenInSlots({"PR01EMP.D01"});
    // -2 means the employee was not found, so a failed read is not mistaken for the answer of the
    // lock. The read comes first because LockRecord is given just a slot, not a key.
    if (!ReadRecordByExactKey(1, 1, EmployeeKey1("01", "1001", '0'))) return int16_t{-2};
    int16_t granted = 0;
    LockRecord(1, granted);
    return granted;
  }});
  ASSERT_EQ(partner.Run(0), -1);
  Open(10);
  Keys("Djc.txt{Enter}{Esc}");
  AsTheProgramDoes(RunUpdateFromJobCost);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  EXPECT_FALSE(Transaction("0110010")) << "BAKER was not touched";
  // A held employee does not stop the run: DIAZ, who comes after BAKER in the file, is still
  // updated.
  EXPECT_DOUBLE_EQ(Transaction0("011002").amounts[0], 240.00);
  // BAKER's two records and the unknown employee's stay; DIAZ's went with its update.
  EXPECT_EQ(KeysOf("JCTMPFIL.D01"), (std::vector<std::string>{"011001", "011001", "019999"}));
  EXPECT_NE(FileText("jc.txt").find("IN USE BY ANOTHER PROGRAM"), std::string::npos);
  // Lets go of BAKER's record, so the next run can update it.
  partner.Stop();

  // The second run needs its own menu start, and it writes another report file.
  started_.clear();
  Open(10);
  Keys("Djc2.txt{Enter}{Esc}");
  AsTheProgramDoes(RunUpdateFromJobCost);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  EXPECT_DOUBLE_EQ(Transaction0("011001").amounts[0], 180.00);
  // DIAZ's record left the file in the first run. Had it stayed, the second run could have added
  // the day again and made 480.00.
  EXPECT_DOUBLE_EQ(Transaction0("011002").amounts[0], 240.00) << "DIAZ's day taken once";
  EXPECT_FALSE(FileThere("JCTMPFIL.D01"));
}

}  // namespace
}  // namespace suite
