// The fixed-asset files of a new company and of the demo company, read back through
// the keyed-file manager.
#include "assets/lib/fa_company_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "assets/lib/depreciation.h"
#include "assets/lib/fa_plain_files.h"
#include "assets/lib/fa_tax_table.h"
#include "common/frame/tests/scratch_directory.h"
#include "runtime/core/dates.h"
#include "runtime/files/keyed_file.h"

namespace suite {
namespace {

class CompanyFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    Shared() = SharedFileBlock{};
    std::filesystem::create_directories(dir_ / "FA");
  }
  // Reads a record of the asset file by key 1 (code + class).
  bool ReadAsset(const std::string& key, AssetRecord& asset) {
    auto& s = Shared();
    s.FileSlot = 1;
    s.Files.KeyNumber[1] = 1;
    s.Files.KeyValue[1] = key;
    s.RecordOperation = kSeekEqualOrGreater;
    SeekKey();
    if (s.FileStatus != kStatusOk && s.FileStatus != kStatusFoundNewKey) return false;
    ReadRecord();
    if (s.FileStatus != kStatusOk) return false;
    asset = UnpackAssetRecord(s.Files.RecordBuffer[1]);
    return true;
  }
  int16_t OpenOne(const std::string& name) {
    auto& s = Shared();
    s.Files.FileName[1] = name;
    s.Files.FileMode[1] = kModeShared;
    ClearSlotNamesFrom(2);
    int16_t failed = 0, status = 0;
    OpenSlotFiles(failed, status);
    return status;
  }
  testing::ScratchDirectory dir_{"fa-company"};
};

TEST_F(CompanyFiles, ANewCompanyGetsItsOptionsClassesTaxTableAndAnEmptyAssetFile) {
  ASSERT_EQ(CreateFixedAssetsCompanyFiles("FA/", "01", false), 0);
  ASSERT_EQ(OpenOne("FA/FACOMP.D01"), 0);
  auto& s = Shared();
  s.FileSlot = 1;
  s.Files.KeyNumber[1] = 1;
  s.Files.KeyValue[1] = "FA";
  s.RecordOperation = kSeekEqualOrGreater;
  SeekKey();
  ASSERT_TRUE(s.FileStatus == kStatusOk || s.FileStatus == kStatusFoundNewKey) << s.FileStatus;
  ReadRecord();
  const FixedAssetOptions o = OptionsLayout().Unpack(s.Files.RecordBuffer[1]);
  EXPECT_EQ(o.FiscalYearEndMonthNumber(), 12);
  EXPECT_EQ(o.convention, '2');
  EXPECT_EQ(o.taxFinancialSame, 'Y');
  EXPECT_EQ(o.LastDepreciationYearFull() + 1, o.FirstAccountingYearFull());
  CloseAllFiles();

  const ClassFileResult classes = LoadClassFile("FA/", "01");
  ASSERT_TRUE(classes.ok) << classes.message;
  EXPECT_EQ(FindClass(classes.classes, "LAND")->propertyType, kLand);
  std::string tax;
  ASSERT_EQ(ReadPlainFile("FA/FATAX.D01", tax), 0);
  EXPECT_EQ(tax.size(), 24u * 192u);
  // Read by record number through the keyed-file manager, as the programs read it.
  s.Files.FileName[1] = "FA/FATAX.D01";
  s.Files.FileMode[1] = kModePlainShared;
  ClearSlotNamesFrom(2);
  int16_t failed = 0, opened = 0;
  OpenSlotFiles(failed, opened);
  ASSERT_EQ(opened, 0);
  std::string record4;
  int16_t read = 0;
  ReadRecordByNumber(s.Files.FileHandle[1], 4, 192, record4, read);
  ASSERT_EQ(read, 0);
  EXPECT_EQ(TaxTableRecord4Layout().Unpack(record4).macrsLimits1989Cents[0], 266000);
  ReadRecordByNumber(s.Files.FileHandle[1], 25, 192, record4, read);
  EXPECT_NE(read, 0);  // no 25th record
  CloseAllFiles();

  // The asset file's header: 0 and three totals of 0.
  ASSERT_EQ(OpenOne("FA/FAASSET.D01"), 0);
  std::string header;
  int16_t status = 0;
  ReadHeaderRecord(Shared().Files.FileHandle[1], header, status);
  ASSERT_EQ(status, 0);
  const AssetFileHeader h = AssetFileHeaderLayout().Unpack(header);
  EXPECT_EQ(h.zero, 0);
  EXPECT_EQ(h.originalCostCents, 0);
  AssetRecord none;
  EXPECT_FALSE(ReadAsset("DESK01FURN  ", none));
}

TEST_F(CompanyFiles, ExistingFilesAreNeverCreatedOver) {
  ASSERT_EQ(CreateFixedAssetsCompanyFiles("FA/", "02", false), 0);
  EXPECT_EQ(CreateFixedAssetsCompanyFiles("FA/", "02", true), kStatusExists);
  EXPECT_EQ(CreateFixedAssetsCompanyFiles("FA/", "../", false), kStatusBadName);
}

TEST_F(CompanyFiles, AFailedSetUpLeavesNothingBehindAndCanBeRunAgain) {
  // The tax-table file cannot be written: the whole-file write's temporary name
  // (the name, ".new-" and this process's id) is taken by a directory.
  const std::string blocker = "FA/FATAX.D03.new-" + std::to_string(getpid());
  std::filesystem::create_directories(blocker);
  EXPECT_NE(CreateFixedAssetsCompanyFiles("FA/", "03", false), 0);
  for (const char* name : {"FA/FACOMP.D03", "FA/FACOMP.K03", "FA/FAASSET.D03", "FA/FAASSET.K03", "FA/FATAX.D03"})
    EXPECT_FALSE(std::filesystem::exists(name)) << name;
  std::filesystem::remove_all(blocker);
  EXPECT_EQ(CreateFixedAssetsCompanyFiles("FA/", "03", false), 0);
}

TEST_F(CompanyFiles, TheDemoCompanyHasAssetsDepreciatedToTheLastDepreciationYear) {
  ASSERT_EQ(CreateFixedAssetsCompanyFiles("FA/", "99", true), 0);
  ASSERT_EQ(OpenOne("FA/FAASSET.D99"), 0);
  AssetRecord desk;
  ASSERT_TRUE(ReadAsset("DESK01FURN  ", desk));
  // 4,800 of 7-year property from March 1995, half-year table through 1998:
  // 685.71 + 1,175.51 + 839.65 + 599.75.
  EXPECT_NEAR(desk.books[kTaxBook].accumulated, 3300.62, 0.005);
  EXPECT_EQ(SwitchYearFromStored(desk.books[kTaxBook].switchYearStored), 2000);
  EXPECT_EQ(desk.midQuarter[kFinancialBook], 'N');
  AssetRecord land;
  ASSERT_TRUE(ReadAsset("LAND01LAND  ", land));
  EXPECT_EQ(land.books[kTaxBook].accumulated, 0);
  std::string header;
  int16_t status = 0;
  ReadHeaderRecord(Shared().Files.FileHandle[1], header, status);
  const AssetFileHeader h = AssetFileHeaderLayout().Unpack(header);
  EXPECT_DOUBLE_EQ(h.originalCostCents,
                   (240000.00 + 60000.00 + 4800.00 + 32000.00 + 6500.00 + 100000.00 + 20000.00) * 100);
  EXPECT_GT(h.accumulatedCents, 0);
  // The ACRS assets are written off by 1998: the shop's 15 years of its table and the
  // car's 3,200, 3 x 4,800 and 2,400.
  AssetRecord shop, car;
  ASSERT_TRUE(ReadAsset("SHOP84BLDG  ", shop));
  EXPECT_DOUBLE_EQ(shop.books[kTaxBook].accumulated, 100000);
  ASSERT_TRUE(ReadAsset("CAR85 AUTO  ", car));
  EXPECT_DOUBLE_EQ(car.books[kTaxBook].accumulated, 20000);
  EXPECT_EQ(car.books[kTaxBook].optionalRecoveryPeriod, 5);
  // The warehouse sold on 06/30/99: 31.5-year real property from February 1992,
  // mid-month: 10.5 months of 240,000 / 31.5 a year in 1992, then six years through
  // 1998: 240,000 / 31.5 x 6.875 = 52,380.95.
  AssetRecord warehouse;
  ASSERT_TRUE(ReadAsset("BLDG01BLDG  ", warehouse));
  EXPECT_NEAR(warehouse.books[kTaxBook].accumulated, 52380.95, 0.005);
  EXPECT_EQ(warehouse.dispositionDate, *DayNumberFromCivil({1999, 6, 30}));
  EXPECT_DOUBLE_EQ(warehouse.salesPrice, 230000);
}

}  // namespace
}  // namespace suite
