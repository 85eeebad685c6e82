// A new company's inventory files: created once, options record at its defaults, and
// demo items whose costing records agree with the items' stock and valuation.
#include "inventory/lib/company_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/frame/tests/scratch_directory.h"
#include "inventory/lib/cost_layers.h"
#include "runtime/files/keyed_file.h"

namespace suite {
namespace {

// A scratch data directory that the test runs in.
class InventorySetUp : public ::testing::Test {
 protected:
  void SetUp() override {
    // The path is relative: dir_ is built before SetUp runs, so "inv" is created inside the
    // scratch directory. The shared block is global and is reset so that no slot state carries
    // over from an earlier test.
    std::filesystem::create_directory("inv");
    Shared() = SharedFileBlock{};
  }
  // Runs before dir_ is destroyed, so the files are closed while their directory still exists.
  void TearDown() override { CloseAllFiles(); }

  // Opens `name` in slot 1 and reads the record under key `keyNumber` = `key`.
  std::string Read(const std::string& name, int16_t keyNumber, const std::string& key) {
    // Closing everything first lets one test call this repeatedly on different files through the
    // same slot. A failed seek comes back as an empty string, which callers test with empty() or
    // by size.
    SharedFileBlock& s = Shared();
    CloseAllFiles();
    s.Files.FileName[1] = name;
    s.Files.FileMode[1] = kModeShared;
    ClearSlotNamesFrom(2);
    int16_t failed = 0, status = 0;
    OpenSlotFiles(failed, status);
    EXPECT_EQ(status, 0) << name;
    s.FileSlot = 1;
    s.Files.KeyNumber[1] = keyNumber;
    s.Files.KeyValue[1] = key;
    // This seek also succeeds on the next higher key, so a caller that needs one particular record
    // has to check its fields as well.
    s.RecordOperation = kSeekEqualOrGreater;
    SeekKey();
    if (s.FileStatus != 0) return {};
    ReadRecord();
    return s.Files.RecordBuffer[1];
  }

  suite::testing::ScratchDirectory dir_{"inventory-setup"};
};

TEST_F(InventorySetUp, CreatesTheOptionsFileAndGenerationZeroFiles) {
  ASSERT_EQ(CreateInventoryCompanyFiles("inv/", "01", false), 0);
  for (const char* name : {"INCOMP", "IN00MST", "IN00EXD", "IN00COST", "IN00ASM", "IN00SERL", "IN00TRK", "IN00TRAN"})
    EXPECT_TRUE(std::filesystem::exists(std::string("inv/") + name + ".D01")) << name;

  const std::string bytes = Read("inv/INCOMP.D01", 1, "IN");
  // Stops the test before Unpack if the read came back empty or short.
  ASSERT_EQ(bytes.size(), static_cast<size_t>(kInventoryOptionsLength));
  const InventoryOptionsRecord o = InventoryOptionsLayout().Unpack(bytes);
  EXPECT_EQ(o.generation, "00");
  EXPECT_EQ(o.controllerPassword, std::string(8, ' '));
  EXPECT_EQ(o.defaultCostingType, 'A');
  EXPECT_TRUE(CostingTypeFromLetter(o.defaultCostingType).has_value());
  EXPECT_EQ(o.backupCodes, std::string(20, 'N'));
}

TEST_F(InventorySetUp, RunningTwiceKeepsWhatIsThere) {
  ASSERT_EQ(CreateInventoryCompanyFiles("inv/", "01", true), 0);
  // The second run must also return 0 although the files now exist, and the nail item must still
  // be readable.
  ASSERT_EQ(CreateInventoryCompanyFiles("inv/", "01", true), 0);
  EXPECT_FALSE(Read("inv/IN00MST.D01", 1, ItemKey('P', "HW", "NAIL-10D")).empty());
}

TEST_F(InventorySetUp, DemoLayeredItemsAgreeWithTheirCostingRecords) {
  ASSERT_EQ(CreateInventoryCompanyFiles("inv/", "01", true), 0);
  for (const auto& [dept, number, type] : {std::tuple{"HW", "NAIL-10D", 'F'}, std::tuple{"EL", "DRILL-38", 'L'}}) {
    const InventoryItemRecord item = InventoryItemLayout().Unpack(Read("inv/IN00MST.D01", 1, ItemKey('P', dept, number)));
    // The costing type is part of the cost record's key, so a wrong letter here would make the
    // next read look for a different record.
    ASSERT_EQ(item.costingType, type);
    const CostRecord layers = CostRecordLayout().Unpack(Read("inv/IN00COST.D01", 1, CostRecordKey(dept, number, type)));
    EXPECT_DOUBLE_EQ(BucketQuantityTotal(layers), QuantityOnHand(item)) << number;
    // Half a cent of tolerance, since the value is summed from quantity times cost per bucket.
    EXPECT_NEAR(CostLayersValue(layers), item.valuation, 0.005) << number;
  }
  // One department-index entry per department, under key 3.
  EXPECT_FALSE(Read("inv/IN00MST.D01", 3, "PHW ").empty());
  // The key is the item type letter plus the department padded to three characters: S and SV give
  // "SSV ".
  EXPECT_FALSE(Read("inv/IN00MST.D01", 3, "SSV ").empty());
  // Specific units are found by serial number.
  const SerialUnitRecord unit = SerialUnitLayout().Unpack(Read("inv/IN00SERL.D01", 2, SerialNumberKey("CS-10042")));
  EXPECT_EQ(unit.unitCost, 62.50);
}

TEST_F(InventorySetUp, RefusesACompanyCodeThatIsNoFileName) {
  EXPECT_NE(CreateInventoryCompanyFiles("inv/", "../", false), 0);
  // Here the directory argument, not the company code, carries the "../"; both must give a nonzero
  // status.
  EXPECT_NE(CreateInventoryCompanyFiles("../inv/", "01", false), 0);
}

}  // namespace
}  // namespace suite
