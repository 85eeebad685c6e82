// The G/L account field over a small chart of accounts: the validity test by
// account type and the pick list chosen with the keyboard.
#include "payroll/lib/gl_account.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "payroll/lib/payroll_library.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

class ChartOfAccounts : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = "payroll-chart-" + std::to_string(getpid());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directory(dir_);
    Shared() = SharedFileBlock{};
    ResetScreen();
    const std::string name = dir_ + "/GL01MST.D01";
    FileCreateBlock block;
    block.CreateFileName = name;
    block.CreateFileType = 150;
    block.CreateRecordLength = 40;
    block.CreateKeyLength[0] = 8;
    int16_t status = 0;
    CreateKeyedFile(block, status);
    ASSERT_EQ(status, 0);
    Shared().Files.FileName[kChartSlot] = name;
    Shared().Files.FileMode[kChartSlot] = kModeShared;
    for (int s = 1; s < kChartSlot; ++s) {  // slots 1-4 hold a scratch copy so the open reaches slot 5
      Shared().Files.FileName[static_cast<size_t>(s)] = name;
      Shared().Files.FileMode[static_cast<size_t>(s)] = kModeReadShared;
    }
    int16_t failed = 0;
    OpenSlotFiles(failed, status);
    ASSERT_EQ(status, 0) << failed;
    Add(" 100002 ", "CASH IN BANK");
    Add(" 200002 ", "WAGES PAYABLE");
    Add(" 300003 ", "SALES");
    Add(" 510002D", "WAGES EXPENSE");
    auto& lib = PayrollLibrary();
    lib.GLInstalled = "Y";
    lib.OptionsGLInterface = 'Y';
    lib.GLAccountFormat = '5';
  }
  void TearDown() override {
    CloseAllFiles();
    PayrollLibrary() = PayrollLibraryState{};
    std::filesystem::remove_all(dir_);
  }
  void Add(const std::string& key, const std::string& description) {
    auto& s = Shared();
    s.FileSlot = kChartSlot;
    s.Files.KeyNumber[kChartSlot] = 1;
    s.Files.KeyValue[kChartSlot] = key;
    std::string record = key.substr(0, 6) + description;
    record.resize(40, ' ');
    s.Files.RecordBuffer[kChartSlot] = record;
    AddRecord();
    ASSERT_EQ(s.FileStatus, 0) << key;
  }
  std::string dir_;
};

TEST_F(ChartOfAccounts, AccountsAreValidForTheirOwnTypeAndTheGeneralOne) {
  int invalid = 1;
  EXPECT_EQ(ValidatePayrollGLAccount(10000, invalid, "2D"), -1);
  EXPECT_EQ(invalid, 0);
  EXPECT_EQ(ValidatePayrollGLAccount(51000, invalid, "2D"), -1);
  EXPECT_EQ(ValidatePayrollGLAccount(30000, invalid, "2D"), 0);  // a sales account
  EXPECT_EQ(invalid, -1);
  EXPECT_EQ(ValidatePayrollGLAccount(40000, invalid, "2D"), 0);  // not in the chart
  EXPECT_EQ(invalid, 0);
  EXPECT_EQ(ValidatePayrollGLAccount(51000, invalid, ""), 0);    // "2D" is not a "2 " account
  PayrollLibrary().OptionsGLInterface = 'N';
  EXPECT_EQ(ValidatePayrollGLAccount(40000, invalid, "2D"), -1); // not interfaced: anything goes
}

TEST_F(ChartOfAccounts, PickListOffersOnlyAccountsOfTheType) {
  UseMemoryTerminal("{Down}{Down}{Enter}");
  double result = 0;
  EnterPayrollGLAccount(result, "2D", 0, 10, 5);
  EXPECT_EQ(SharedScreen().LastKey, 0);
  EXPECT_EQ(result, 51000);  // 10000, 20000, then 51000: the sales account is not offered
}

TEST_F(ChartOfAccounts, LeavingTheListKeepsTheAccount) {
  UseMemoryTerminal("{Esc}");
  double result = 0;
  EnterPayrollGLAccount(result, "2D", 20000, 10, 5);
  EXPECT_EQ(result, 20000);
  PayrollLibrary().GLInstalled = "N";
  EnterPayrollGLAccount(result, "2D", 12345, 10, 5);  // no list at all without the G/L
  EXPECT_EQ(result, 12345);
}

}  // namespace
}  // namespace suite
