/*
 * Runs HasPointOfSaleLink against a real SUPPCOMP.DAT in a scratch directory. The fixture makes
 * that directory current and resets the shared file block, the shared copies and the company code,
 * since these outlive a single test. A test writes its records first, then calls the function and
 * checks the answer, -1 or 0, and the directory left in the shared copies.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/records/point_of_sale.h"
#include "common/records/suite_records.h"
#include "runtime/core/shared_block.h"
#include "runtime/program/program_variables.h"

namespace suite {
namespace {

namespace fs = std::filesystem;

class PointOfSaleLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    original = fs::current_path();
    // The process id and the test name keep test runs going on at the same time out of each
    // other's directory.
    dir = fs::temp_directory_path() / ("suite-pos-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    Shared() = SharedFileBlock{};
    SuiteCopies() = SuiteRecordCopies{};
    ProgramShared().CompanyCode = "01";
  }
  void TearDown() override {
    // The scratch directory is left before it is removed, so the process does not stay in a
    // deleted directory.
    fs::current_path(original);
    fs::remove_all(dir);
  }
  void WriteSupplementalFile(const std::vector<SupplementalCompanyRecord>& records) {
    // Records follow each other without separators, so binary mode keeps record n starting at byte
    // 34 * (n - 1).
    std::ofstream out("SUPPCOMP.DAT", std::ios::binary);
    for (const auto& r : records) out << SupplementalCompanyRecordLayout().Pack(r);
  }
  fs::path original, dir;
};

TEST_F(PointOfSaleLinkTest, WithoutTheSupplementalFileThereIsNoLink) { EXPECT_EQ(HasPointOfSaleLink(), 0); }

TEST_F(PointOfSaleLinkTest, APointOfSaleRecordOfAnotherCompanyDoesNotCount) {
  WriteSupplementalFile({{"PS", "02", "POS02"}, {"GL", "01", "OTHER"}});
  EXPECT_EQ(HasPointOfSaleLink(), 0);
  EXPECT_EQ(SuiteCopies().PointOfSaleDirectory, "");
}

TEST_F(PointOfSaleLinkTest, TheCompanysRecordLinksItAndLeavesTheTrimmedDirectory) {
  // The match is the second record, so the search must go on past another company's PS record.
  WriteSupplementalFile({{"PS", "02", "POS02"}, {"PS", "01", "  pos/01  "}});
  EXPECT_EQ(HasPointOfSaleLink(), -1);
  EXPECT_EQ(SuiteCopies().PointOfSaleDirectory, "pos/01");
  EXPECT_EQ(Shared().Files.FileHandle[1], 0);  // the table is closed again
}

}  // namespace
}  // namespace suite
