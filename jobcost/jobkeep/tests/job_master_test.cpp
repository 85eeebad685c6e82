// The job master through JOBKEEP: which money fields a bookkeeper may type (the
// original price only while there are no change orders, the A/R and A/P totals on a
// new job or with their interface off), the order of the dates, the customer check,
// and that jobs are not deleted here.
#include <gtest/gtest.h>

#include "jobcost/jobkeep/tests/jobkeep_fixture.h"
#include "runtime/core/dates.h"

namespace suite::testing_jc {
namespace {

class JobMasterTest : public JobKeepTest {
 protected:
  void SetUp() override {
    JobKeepTest::SetUp();
    MakeCompany();  // J1001: no change orders, original and revised 185000, customer ALDER1
  }
  static JobMasterRecord Job(const std::string& number) {
    auto record = RecordOf(JobCostFile::JobMaster, PadText(number, 6));
    EXPECT_TRUE(record) << number;
    return record ? JobMasterLayout().Unpack(*record) : JobMasterRecord{};
  }
  static void ChangeJob(const std::string& number, void (*change)(JobMasterRecord&)) {
    CloseAllFiles();
    ASSERT_EQ(OpenInSlots({FileOf(JobCostFile::JobMaster)}), 0);
    ASSERT_TRUE(ReadRecordByExactKey(1, 1, PadText(number, 6)));
    JobMasterRecord job = JobMasterLayout().Unpack(Shared().Files.RecordBuffer[1]);
    change(job);
    JobMasterLayout().Pack(job, Shared().Files.RecordBuffer[1]);
    RewriteRecord();
    ASSERT_EQ(Shared().FileStatus, 0);
    CloseAllFiles();
  }
  // Description to closed date kept: the Enters up to the original price.
  static constexpr const char* kToOriginalPrice = "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}";
};

TEST_F(JobMasterTest, TheOriginalPriceTypedWithoutChangeOrdersBecomesTheRevisedPrice) {
  Run(1, std::string("J1001{Enter}N{Enter}") + kToOriginalPrice + "190000{F10}{Enter}{F10}");
  const JobMasterRecord job = Job("J1001");
  EXPECT_DOUBLE_EQ(job.originalPrice, 190000);
  EXPECT_DOUBLE_EQ(job.revisedPrice, 190000);
  EXPECT_TRUE(Showed("Alder Creek Homes")) << "the customer's name beside its number";
  EXPECT_TRUE(Showed("ACCEPT (Y/N):")) << Snapshots();
  EXPECT_FALSE(Showed("D = DELETE"));
}

TEST_F(JobMasterTest, AJobWithAChangeOrderKeepsItsOriginalPrice) {
  ChangeJob("J1001", [](JobMasterRecord& j) {
    j.changeOrders = 1;
    j.revisedPrice = 195000;
  });
  // After the closed date comes the percent complete: the original price is not offered.
  Run(1, std::string("J1001{Enter}N{Enter}") + kToOriginalPrice + "101{Enter}{Enter}50{F10}{Enter}{F10}");
  EXPECT_TRUE(ShowedMessage("112")) << Snapshots();
  const JobMasterRecord job = Job("J1001");
  EXPECT_EQ(job.percentComplete, 50);
  EXPECT_DOUBLE_EQ(job.originalPrice, 185000);
  EXPECT_DOUBLE_EQ(job.revisedPrice, 195000);
}

TEST_F(JobMasterTest, WithTheReceivablesInterfaceBillingsAndPaymentsAreTypedOnlyOnANewJob) {
  SetOptionByte(29, 'Y');
  // Existing job: after prevent purge comes the A/P vendor invoices.
  Run(1, std::string("J1001{Enter}N{Enter}") + kToOriginalPrice + "{Enter}{Enter}{Enter}777{F10}{Enter}{F10}");
  JobMasterRecord job = Job("J1001");
  EXPECT_DOUBLE_EQ(job.apInvoices, 777);
  EXPECT_DOUBLE_EQ(job.arBillings, 0);
  // A new job: the billings are offered.
  Run(1, std::string("J3000{Enter}YSlipway{Enter}") + "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}" +
             "1000{Enter}{Enter}{Enter}250{F10}{Enter}{F10}");
  job = Job("J3000");
  EXPECT_DOUBLE_EQ(job.arBillings, 250);
  EXPECT_DOUBLE_EQ(job.revisedPrice, 1000);
  EXPECT_EQ(job.startDate, DayNumberFromCivil({2024, 3, 15}).value()) << "a new job starts on the working date";
  EXPECT_EQ(job.dueDate, kNoDate);
  EXPECT_EQ(job.preventPurge, 'N');
}

TEST_F(JobMasterTest, WithThePayablesInterfaceTheVendorInvoicesOfAnExistingJobAreShownOnly) {
  SetOptionByte(28, 'Y');
  ChangeJob("J1002", [](JobMasterRecord& j) { j.apInvoices = 4200; });
  // The payments are the last field offered: the invoices are passed over.
  Run(1, std::string("J1002{Enter}N{Enter}") + kToOriginalPrice + "{Enter}{Enter}{Enter}1{Enter}2{Enter}{Enter}{F10}");
  const JobMasterRecord job = Job("J1002");
  EXPECT_DOUBLE_EQ(job.arBillings, 1);
  EXPECT_DOUBLE_EQ(job.arPayments, 2);
  EXPECT_DOUBLE_EQ(job.apInvoices, 4200);
  EXPECT_TRUE(Showed("        4200.00")) << "still shown";
}

TEST_F(JobMasterTest, TheDueAndClosedDatesCannotLieBeforeTheStart) {
  Run(1, std::string("J2000{Enter}YNew Job{Enter}{Enter}{Enter}{Enter}{Enter}") +
             "03/01/24{Enter}{Enter}03/15/24{Enter}03/14/24{Enter}{Enter}03/20/24{Enter}{F10}{Enter}{F10}");
  EXPECT_TRUE(ShowedMessage("128")) << Snapshots();
  EXPECT_TRUE(ShowedMessage("129"));
  const JobMasterRecord job = Job("J2000");
  EXPECT_EQ(job.dueDate, job.startDate) << "a due date equal to the start date is taken";
  EXPECT_EQ(job.closedDate, DayNumberFromCivil({2024, 3, 20}).value());
}

TEST_F(JobMasterTest, AStartDateMovedPastTheDueDateIsRefusedToo) {
  ChangeJob("J1001", [](JobMasterRecord& j) { j.dueDate = DayNumberFromCivil({2024, 2, 20}).value(); });
  Run(1, "J1001{Enter}N{Enter}{Enter}{Enter}{Enter}{Enter}03/01/24{Enter}{Enter}02/10/24{F10}{Enter}{F10}");
  EXPECT_TRUE(ShowedMessage("128")) << Snapshots();
  EXPECT_EQ(Job("J1001").startDate, DayNumberFromCivil({2024, 2, 10}).value());
}

TEST_F(JobMasterTest, ACustomerNotOnFileIsRefusedAndJobsAreNotDeleted) {
  Run(1, "J1002{Enter}N{Enter}{Enter}{Enter}NOPE  {Enter}{Enter}{F8}D{Enter}{Esc}{F10}");
  EXPECT_TRUE(ShowedMessage("104")) << Snapshots();
  EXPECT_GT(terminal_->Bells(), 0) << "D is no answer here";
  const JobMasterRecord job = Job("J1002");
  EXPECT_EQ(job.customerNumber, "QUAYDV");
}

}  // namespace
}  // namespace suite::testing_jc
