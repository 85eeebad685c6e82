// Creating a company's job-cost files: all thirteen with their keys, the "ALL" cost
// code, the options record, the demo data; a second set-up refused; the
// installation's re-creation emptying the files and writing a new "ALL".
#include "jobcost/lib/jc_company_files.h"

#include <gtest/gtest.h>

#include "jobcost/lib/tests/jc_fixture.h"
#include "runtime/core/dates.h"
#include "runtime/files/record_steps.h"

namespace suite::testing_jc {
namespace {

class JobCostFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { Shared() = SharedFileBlock{}; }
  static std::string Name(JobCostFile file) { return JobCostFileName("01/JC/", file, "01").value(); }
  ScratchDirectory dir_;
};

TEST_F(JobCostFilesTest, SetUpMakesEveryFileWithTheAllCostCodeAndTheOptions) {
  ASSERT_EQ(CreateJobCostCompanyFiles("01/JC/", "01", false), 0);
  for (JobCostFile file : JobCostDataFiles()) ASSERT_EQ(OpenInSlots({Name(file)}), 0) << Name(file);

  ASSERT_EQ(OpenInSlots({Name(JobCostFile::CostMaster), Name(JobCostFile::Options), Name(JobCostFile::JobMaster)}), 0);
  const auto costs = ReadAllRecords(1);
  ASSERT_EQ(costs.size(), 1u);
  EXPECT_EQ(costs[0], CostCodeLayout().Pack(AllCostCodeRecord()));
  ASSERT_TRUE(ReadRecordByExactKey(1, 1, "ALL   "));

  const auto options = ReadAllRecords(2);
  ASSERT_EQ(options.size(), 1u);
  const JobCostOptionsRecord o = JobCostOptionsLayout().Unpack(options[0]);
  EXPECT_EQ(o.key, "JC");
  EXPECT_EQ(o.controllerPassword, "        ");
  EXPECT_DOUBLE_EQ(o.hoursSalaryPeriod, 40);
  EXPECT_EQ(options[0].substr(20, 6), "      ") << "positions 21-26 are written as blanks";
  EXPECT_TRUE(ReadAllRecords(3).empty()) << "no demo jobs were asked for";
}

TEST_F(JobCostFilesTest, JobTotalsHasThreeUniqueKeysAndAllocationsTakeDuplicateKeys) {
  ASSERT_EQ(CreateJobCostCompanyFiles("01/JC/", "01", false), 0);
  ASSERT_EQ(OpenInSlots({Name(JobCostFile::JobTotals), Name(JobCostFile::AllocationMaster)}), 0);
  auto& s = Shared();
  for (int key = 1; key <= 3; ++key) {
    int length = 0;
    int16_t status = -1;
    HandleKeyLength(s.Files.FileHandle[1], key, length, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(length, 14);
  }
  const std::string total(50, 'T');
  ASSERT_EQ(AddRecordWithKeys(1, total, {std::string(14, 'A'), std::string(14, 'B'), std::string(14, 'C')}), 0);
  EXPECT_EQ(AddRecordWithKeys(1, total, {std::string(14, 'Z'), std::string(14, 'B'), std::string(14, 'Y')}),
            kStatusDuplicateKey)
      << "key 2 of the totals is unique";

  // A cost allocation of ten lines is ten records under one nine-character key.
  AllocationRecord line = AllocationLayout().Blank();
  line.fromPhase = "02";
  line.fromCostCode = "CONC";
  line.kind = 'E';
  line.toPhase = "03";
  for (int k = 0; k < 10; ++k) {
    line.toCostCode = "C" + std::to_string(k);
    line.percent = 10;
    ASSERT_EQ(AddRecordWithKeys(2, AllocationLayout().Pack(line), {AllocationKey(line)}), 0) << "line " << k + 1;
  }
  EXPECT_EQ(ReadAllRecords(2).size(), 10u);
}

TEST_F(JobCostFilesTest, DemoDataHasEveryMasterAndAnAllocation) {
  ASSERT_EQ(CreateJobCostCompanyFiles("01/JC/", "01", true), 0);
  ASSERT_EQ(OpenInSlots({Name(JobCostFile::JobMaster), Name(JobCostFile::PhaseMaster), Name(JobCostFile::CostMaster)}),
            0);
  EXPECT_EQ(ReadAllRecords(1).size(), 2u);
  const auto phases = ReadAllRecords(2);
  ASSERT_EQ(phases.size(), 3u);
  EXPECT_EQ(PhaseLayout().Unpack(phases[0]).useCostCodes, 'N') << "one phase books to ALL";
  EXPECT_EQ(PhaseLayout().Unpack(phases[1]).useCostCodes, 'Y');
  const auto costs = ReadAllRecords(3);
  EXPECT_EQ(costs.size(), 5u) << "ALL and four cost codes";
  ASSERT_TRUE(ReadRecordByExactKey(1, 1, "J1001 "));
  const JobMasterRecord job = JobMasterLayout().Unpack(Shared().Files.RecordBuffer[1]);
  EXPECT_EQ(job.dueDate, kNoDate);
  EXPECT_EQ(job.startDate, DayNumberFromCivil({2024, 2, 5}).value());
  EXPECT_EQ(job.customerNumber, "ALDER1");

  ASSERT_EQ(OpenInSlots({Name(JobCostFile::CustomerMaster), Name(JobCostFile::EquipmentMaster),
                         Name(JobCostFile::EmployeeMaster), Name(JobCostFile::AllocationMaster)}),
            0);
  ASSERT_TRUE(ReadRecordByExactKey(1, 1, "ALDER1")) << "the jobs' customers are on file";
  ASSERT_TRUE(ReadRecordByExactKey(2, 1, "BK01"));
  EXPECT_EQ(EquipmentLayout().Unpack(Shared().Files.RecordBuffer[2]).costCode, "ALL   ")
      << "the backhoe works on phase 01, kept without cost codes";
  EXPECT_EQ(ReadAllRecords(3).size(), 2u);
  const auto lines = ReadAllRecords(4);
  ASSERT_EQ(lines.size(), 2u) << "one allocation of two lines";
  EXPECT_EQ(lines[0].substr(0, 9), lines[1].substr(0, 9));
}

TEST_F(JobCostFilesTest, ASecondSetUpIsRefusedAndTouchesNothing) {
  ASSERT_EQ(CreateJobCostCompanyFiles("01/JC/", "01", true), 0);
  EXPECT_EQ(CreateJobCostCompanyFiles("01/JC/", "01", false), kStatusExists);
  ASSERT_EQ(OpenInSlots({Name(JobCostFile::JobMaster)}), 0);
  EXPECT_EQ(ReadAllRecords(1).size(), 2u);
}

TEST_F(JobCostFilesTest, CreatingTheFilesAgainEmptiesThemAndWritesANewAll) {
  ASSERT_EQ(CreateJobCostCompanyFiles("01/JC/", "01", true), 0);
  ASSERT_EQ(CreateJobCostFiles("01/JC/", "01"), 0);
  ASSERT_EQ(OpenInSlots({Name(JobCostFile::JobMaster), Name(JobCostFile::CostMaster), Name(JobCostFile::Options)}), 0);
  EXPECT_TRUE(ReadAllRecords(1).empty());
  const auto costs = ReadAllRecords(2);
  ASSERT_EQ(costs.size(), 1u);
  EXPECT_EQ(costs[0].substr(0, 6), "ALL   ");
  EXPECT_EQ(ReadAllRecords(3).size(), 1u) << "the options file is not one of the thirteen";
}

TEST_F(JobCostFilesTest, ARefusedPathOrCodeCreatesNothing) {
  EXPECT_EQ(CreateJobCostCompanyFiles("../x/", "01", false), kStatusBadName);
  EXPECT_EQ(CreateJobCostCompanyFiles("01/JC/", "a!", false), kStatusBadName);
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

}  // namespace
}  // namespace suite::testing_jc
