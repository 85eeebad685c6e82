// The company record changed under its lock with the file opened alone: only the
// company's own record, the rest of it as stored, the lock held elsewhere asked
// about (or given up on at once), and the file closed after.
#include "common/frame/company_record_change.h"

#include <gtest/gtest.h>

#include "common/frame/file_slots.h"
#include "common/frame/tests/company_test_files.h"
#include "common/frame/tests/scratch_directory.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/tests/partner_process.h"

namespace suite {
namespace {

// Checks ChangeCompanyRecordAlone against real files: each test makes a company file, runs a
// change on one record and reads the record back through a fresh open. The inventory flag starts
// as kModuleInstalling, so kModuleNotInstalled in the file proves a write and the old flag proves
// there was none. The lock test adds a partner process that holds the record while the change is
// tried.
constexpr size_t kInventory = 4;  // the fifth module entry

class CompanyRecordChangeTest : public ::testing::Test {
 protected:
  // Blanks the shared slot table, so no file name or handle from an earlier test is taken over.
  void SetUp() override { Shared() = SharedFileBlock{}; }

  // The company file holding only `code`'s record, inventory's flag "C".
  static void MakeCompanyFile(const std::string& code) {
    CompanyRecord company = NewCompanyRecord(code, "Harbour Supply Co.");
    company.installed[kInventory] = kModuleInstalling;
    company.moduleDataPath[kInventory] = "INV/";
    // File type 1 and no printer record; the printer file is still created, but empty.
    testing::CreateCompanyAndPrinterFiles(1, company, std::nullopt);
  }

  static CompanyRecord Stored(const std::string& code) {
    CompanyRecord company;
    OpenFileAlone(std::string(kCompanyFileName), "Company File", kModeReadShared);
    // The exact key makes a missing record fail here instead of reading a neighbour. EXPECT is
    // used because a gtest ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(ReadRecordByExactKey(1, 1, CompanyRecordKey(code))) << code;
    company = CompanyRecordLayout().Unpack(Shared().Files.RecordBuffer[1]);
    CloseAllFiles();
    return company;
  }

  // Returning true asks for the changed record to be written; a change that returns false leaves
  // the file alone.
  static bool ResetInventory(CompanyRecord& company) {
    company.installed[kInventory] = kModuleNotInstalled;
    return true;
  }

  testing::ScratchDirectory dir_{"company-change"};
};

TEST_F(CompanyRecordChangeTest, OnlyTheChangeIsWrittenAndTheFileIsClosedAfter) {
  MakeCompanyFile("01");
  CompanyRecord record;
  EXPECT_EQ(ChangeCompanyRecordAlone("Company File For 01", "01", ResetInventory, {}, record), CompanyChange::Written);
  EXPECT_EQ(record.installed[kInventory], kModuleNotInstalled);
  // An empty name or a zero handle in slot 1 is enough to count as closed.
  EXPECT_TRUE(Shared().Files.FileName[1].empty() || Shared().Files.FileHandle[1] == 0);
  const CompanyRecord stored = Stored("01");
  EXPECT_EQ(stored.installed[kInventory], kModuleNotInstalled);
  // Compares only the leading characters, 4 for the path and 18 for the name, so whatever follows
  // them in the stored field does not matter.
  EXPECT_EQ(stored.moduleDataPath[kInventory].substr(0, 4), "INV/");
  EXPECT_EQ(stored.name.substr(0, 18), "Harbour Supply Co.");
}

TEST_F(CompanyRecordChangeTest, AChangeThatAsksNoWriteLeavesTheRecordAsStored) {
  MakeCompanyFile("01");
  CompanyRecord record;
  const auto look = [](CompanyRecord& company) {
    // Changes the record in memory on purpose: the old flag read back afterwards shows that the
    // return value, not the edit, decides about the write.
    company.installed[kInventory] = kModuleNotInstalled;
    return false;
  };
  EXPECT_EQ(ChangeCompanyRecordAlone("Company File For 01", "01", look, {}, record), CompanyChange::Unchanged);
  EXPECT_EQ(Stored("01").installed[kInventory], kModuleInstalling);
}

// A seek that lands on the next company must not reset that company's installation.
TEST_F(CompanyRecordChangeTest, AMissingCompanyRecordChangesNoOtherCompany) {
  // Only "02" exists, so a seek for "01" that accepted the next higher key would find this record
  // and reset it.
  MakeCompanyFile("02");
  CompanyRecord record;
  EXPECT_EQ(ChangeCompanyRecordAlone("Company File For 01", "01", ResetInventory, {}, record), CompanyChange::Failed);
  EXPECT_EQ(Stored("02").installed[kInventory], kModuleInstalling);
}

TEST_F(CompanyRecordChangeTest, ARecordHeldElsewhereIsAskedAboutOrGivenUpOnAtOnce) {
  MakeCompanyFile("01");
  // The partner has two steps run on demand: step 0 opens the file shared, finds the record and
  // locks it, and step 1 lets it go. The lock is therefore held across the calls made between the
  // two.
  testing::PartnerProcess other({[] {
                                   auto& s = Shared();
                                   s = SharedFileBlock{};
                                   if (OpenFileAlone(std::string(kCompanyFileName), "Company File", kModeShared) != 0)
                                     return int16_t{-1};
                                   if (!SeekExactKey(1, 1, CompanyRecordKey("01"))) return int16_t{-2};
                                   int16_t granted = 0;
                                   LockRecord(1, granted);
                                   return granted;
                                 },
                                 [] {
                                   UnlockRecord(1);
                                   return int16_t{0};
                                 }});
  ASSERT_EQ(other.Run(0), -1);  // the partner holds the record
  CompanyRecord record;
  // With an empty retry function there is nobody to ask, so the held lock ends the call at once.
  EXPECT_EQ(ChangeCompanyRecordAlone("Company File For 01", "01", ResetInventory, {}, record), CompanyChange::GaveUp);
  int asked = 0;
  // The comma expression counts the question and then answers false, which means no further try.
  const auto no = [&asked] { return ++asked, false; };
  EXPECT_EQ(ChangeCompanyRecordAlone("Company File For 01", "01", ResetInventory, no, record), CompanyChange::GaveUp);
  EXPECT_EQ(asked, 1);
  // Read while the partner still holds its lock; neither refused attempt may have touched the
  // flag.
  EXPECT_EQ(Stored("01").installed[kInventory], kModuleInstalling);
  // The user tries again once the other program has let go.
  const auto againAfterRelease = [&] { return ++asked, other.Run(1) == 0; };
  // The retry function raises the count from 1 to 2 and runs the partner's step 1, whose 0 turns
  // into the answer true. The next try then finds the record free and writes, so a count of
  // exactly 2 shows that one question was enough.
  EXPECT_EQ(ChangeCompanyRecordAlone("Company File For 01", "01", ResetInventory, againAfterRelease, record),
            CompanyChange::Written);
  EXPECT_EQ(asked, 2);
  other.Stop();
  EXPECT_EQ(Stored("01").installed[kInventory], kModuleNotInstalled);
}

}  // namespace
}  // namespace suite
