#include "tools/setup/company_setup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/records/suite_records.h"
#include "runtime/files/keyed_file.h"
#include "tools/setup/area_creators.h"

namespace suite {
namespace {

namespace fs = std::filesystem;

// Creators are plain function pointers and cannot carry state, so what GoodCreator receives is
// recorded in these globals.
int createdCalls = 0;
std::string createdPath;
int GoodCreator(const std::string& path, const std::string& company, bool demo) {
  ++createdCalls;
  createdPath = path + "|" + company + (demo ? "|demo" : "|empty");
  return 0;
}
// The value only has to be non-zero and recognisable when SetUpCompany returns it.
int FailingCreator(const std::string&, const std::string&, bool) { return 121; }

class CompanySetUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    original = fs::current_path();
    // Process id and test name keep tests that run at the same time out of each other's
    // directories.
    root = fs::temp_directory_path() / ("suite-setup-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    Shared() = SharedFileBlock{};
    createdCalls = 0;
  }
  void TearDown() override {
    // Files are closed and the old directory restored before the tree that held both is deleted.
    CloseAllFiles();
    fs::current_path(original);
    fs::remove_all(root);
  }
  // Reads a record of a suite-wide file by key; empty when missing.
  std::string Read(const std::string& file, const std::string& key) {
    // Takes over slot 1 and clears the names after it, so files open from set-up are closed first.
    // An open failure gives the same empty string as a missing record. The early returns leave
    // closing to the next Read or to TearDown.
    CloseAllFiles();
    auto& s = Shared();
    s.Files.FileName[1] = file;
    s.Files.FileMode[1] = kModeReadShared;
    ClearSlotNamesFrom(2);
    int16_t failed = 0, status = 0;
    OpenSlotFiles(failed, status);
    if (status != 0) return {};
    s.FileSlot = 1;
    s.Files.KeyNumber[1] = 1;
    s.Files.KeyValue[1] = key;
    s.RecordOperation = kSeekEqualOrGreater;
    SeekKey();
    if (s.FileStatus != 0) return {};
    ReadRecord();
    std::string record = s.Files.RecordBuffer[1];
    CloseAllFiles();
    return record;
  }
  fs::path original, root;
};

TEST_F(CompanySetUpTest, EmptyCompanyGetsARecordWithAPathPerModuleAndPrinterRecords) {
  CompanySetUp setUp{(root / "data").string(), "07", "Fenwick Marine", {"Dock 4"}, false};
  std::string message;
  ASSERT_EQ(SetUpCompany(setUp, message, {}), 0) << message;
  const CompanyRecord company = CompanyRecordLayout().Unpack(Read("COMP.D@@", "07"));
  EXPECT_EQ(company.name.substr(0, 14), "Fenwick Marine");
  EXPECT_EQ(company.address[0].substr(0, 6), "Dock 4");
  // With no creators, the first nine modules all stay at "N", although their directories and paths
  // are made.
  EXPECT_EQ(std::string(company.installed.begin(), company.installed.begin() + 9), "NNNNNNNNN");
  EXPECT_EQ(company.moduleDataPath[2].substr(0, 6), "07/AR/");
  EXPECT_EQ(company.moduleDataPath[3].substr(0, 6), "07/AR/");  // invoicing shares the receivables files
  EXPECT_TRUE(fs::is_directory(root / "data" / "07" / "AR"));
  EXPECT_TRUE(fs::is_directory(root / "data" / "07" / "PO"));
  // "09" is the last terminal that gets records, so this also checks the upper end of the terminal
  // loop.
  const PrinterAssignmentRecord printer = PrinterAssignmentRecordLayout().Unpack(Read("MODPTR.D@@", "09IN"));
  EXPECT_EQ(printer.terminalId, "09");
  EXPECT_EQ(std::string(printer.printerNumber.begin(), printer.printerNumber.end()), std::string(20, '1'));
  EXPECT_EQ(Read("MODPTR.D@@", "01SI"), "");  // invoicing prints through "01AR"
  EXPECT_NE(Read("MODPTR.D@@", "01AR"), "");
}

TEST_F(CompanySetUpTest, AnExistingCompanyIsNeverTouchedAndASecondCompanySharesTheFiles) {
  const std::string data = (root / "data").string();
  std::string message;
  ASSERT_EQ(SetUpCompany({data, "01", "First Books", {}, false}, message, {}), 0) << message;
  // Goes back to the starting directory, so the next call begins where a separate run of the
  // command would.
  fs::current_path(original);
  EXPECT_NE(SetUpCompany({data, "01", "Impostor", {}, false}, message, {}), 0);
  EXPECT_NE(message.find("exists already"), std::string::npos) << message;
  // The refused call had already entered the data directory before it found the company, which is
  // why Read can open the file here.
  EXPECT_EQ(CompanyRecordLayout().Unpack(Read("COMP.D@@", "01")).name.substr(0, 11), "First Books");
  fs::current_path(original);
  ASSERT_EQ(SetUpCompany({data, "02", "Second Books", {}, false}, message, {}), 0) << message;
  EXPECT_EQ(CompanyRecordLayout().Unpack(Read("COMP.D@@", "02")).name.substr(0, 12), "Second Books");
}

TEST_F(CompanySetUpTest, ACodeThatWouldLeaveTheDataDirectoryIsRefusedBeforeAnythingIsWritten) {
  // The first three codes contain path characters; the rest fail on length or on the lower-case
  // letter.
  for (const char* code : {"..", "./", "/x", "1", "abc", "a1", ""}) {
    std::string message;
    EXPECT_NE(SetUpCompany({(root / "data").string(), code, "Bad", {}, false}, message, {}), 0) << code;
    EXPECT_NE(message.find("Invalid company code"), std::string::npos) << code;
  }
  // Shows that the checks come before MakeDirectory: not even the data directory exists.
  EXPECT_FALSE(fs::exists(root / "data"));
  std::string message;
  EXPECT_NE(SetUpCompany({(root / "data").string(), "01", std::string("Bad\nName"), {}, false}, message, {}), 0);
  // One character over the limit of 25.
  EXPECT_NE(SetUpCompany({(root / "data").string(), "01", std::string(26, 'N'), {}, false}, message, {}), 0);
  EXPECT_FALSE(fs::exists(root / "data"));
}

TEST_F(CompanySetUpTest, AreaCreatorsMarkTheirModulesInstalledOrNotInstalled) {
  // One successful entry covers two modules, and the entry after it fails. The call therefore
  // returns 121 while AR and SI are still marked installed, and createdCalls is 1 because a
  // creator runs once per entry, not once per module.
  const std::vector<AreaCreator> creators = {{"AR", "ARSI", &GoodCreator}, {"IN", "IN", &FailingCreator}};
  std::string message;
  const CompanySetUp demo = DemoCompany((root / "data").string());
  EXPECT_EQ(SetUpCompany(demo, message, creators), 121);
  EXPECT_NE(message.find("IN files"), std::string::npos) << message;
  EXPECT_EQ(createdCalls, 1);
  EXPECT_EQ(createdPath, "01/AR/|01|demo");
  const CompanyRecord company = CompanyRecordLayout().Unpack(Read("COMP.D@@", "01"));
  EXPECT_EQ(company.installed[2], 'Y');  // AR
  EXPECT_EQ(company.installed[3], 'Y');  // SI, installed by the receivables creator
  EXPECT_EQ(company.installed[4], 'N');  // IN failed
  EXPECT_EQ(company.installed[5], 'N');  // PR has no creator
}

}  // namespace
}  // namespace suite
