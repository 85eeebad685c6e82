// Records added with their keys in the files' order: department index once per
// department, serial numbers refused before anything is written, one generation entry.
#include "inventory/lib/inventory_writers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/frame/tests/company_test_files.h"
#include "common/frame/tests/scratch_directory.h"
#include "runtime/files/keyed_file.h"

namespace suite {
namespace {

// Adds records through the writer functions and reads the keys back to see which entries were
// made. Setup resets the shared file block, creates three empty files and opens them in list
// order, so slot 1 holds items, slot 2 serial units and slot 3 transactions; the tests use those
// numbers directly.
class InventoryWriters : public ::testing::Test, protected suite::testing::SlotTableSteps {
 protected:
  void SetUp() override {
    Shared() = SharedFileBlock{};
    std::vector<std::string> names;
    for (InventoryFile file : {InventoryFile::Items, InventoryFile::SerialUnits, InventoryFile::Transactions}) {
      names.push_back((dir_ / (std::string("IN00") + std::string(TraitsOf(file).base) + ".D01")).string());
      int16_t status = 0;
      CreateKeyedFile(InventoryCreateBlock(file, names.back()), status);
      ASSERT_EQ(status, 0);
    }
    OpenInSlots(names);
  }
  // Runs before dir_ is destroyed, so the files are closed while the directory object still
  // exists.
  void TearDown() override { CloseAllFiles(); }

  // The keys of key `keyNumber` of a slot's file, in key order.
  static std::vector<std::string> Keys(int16_t slot, int16_t keyNumber) {
    SharedFileBlock& s = Shared();
    std::vector<std::string> keys;
    s.FileSlot = slot;
    s.Files.KeyNumber[static_cast<size_t>(slot)] = keyNumber;
    s.RecordOperation = kSeekFirst;
    for (SeekKey(); s.FileStatus == 0 || s.FileStatus == 101; SeekKey()) {
      keys.push_back(s.Files.KeyValue[static_cast<size_t>(slot)]);
      // Without this change the loop would keep finding the first entry.
      s.RecordOperation = kSeekNext;
    }
    return keys;
  }

  // Department and number are given unpadded; the key entries come back padded, as in "PHW ".
  static InventoryItemRecord Item(const char* department, const char* number) {
    InventoryItemRecord item = BlankInventoryItem(kProductItem);
    item.department = department;
    item.itemNumber = number;
    item.vendorId = "ACME01";
    return item;
  }

  suite::testing::ScratchDirectory dir_{"inventory-writers"};
};

TEST_F(InventoryWriters, ASecondItemInADepartmentAddsNoDepartmentEntry) {
  int16_t status = -1;
  for (const auto& [dept, number] : {std::pair{"HW", "NAIL"}, std::pair{"HW", "SCREW"}, std::pair{"EL", "DRILL"}}) {
    AddItemRecord(1, Item(dept, number), status);
    ASSERT_EQ(status, 0) << number;
  }
  EXPECT_EQ(Keys(1, 3), (std::vector<std::string>{"PEL ", "PHW "}));
  EXPECT_EQ(Keys(1, 1).size(), 3u);
  EXPECT_EQ(Keys(1, 2).size(), 3u);
  // A refused item must leave no entry in key 2, which is counted again below. That key accepts
  // repeated values and would not stop the entry by itself.
  AddItemRecord(1, Item("HW", "NAIL"), status);
  EXPECT_EQ(status, kStatusDuplicateKey);
  EXPECT_EQ(Keys(1, 2).size(), 3u);
}

TEST_F(InventoryWriters, ASerialNumberOnFileIsRefusedBeforeAnythingIsWritten) {
  SerialUnitRecord unit = SerialUnitLayout().Blank();
  unit.itemKey = ItemKey('P', "EL", "SAW");
  unit.serialNumber = "CS-1";
  unit.status = kUnitAvailable;
  int16_t status = -1;
  AddSerialUnitRecord(2, unit, status);
  ASSERT_EQ(status, 0);
  // Key 1 accepts repeated values and this item key is new, so just the serial number clashes.
  // Writing before that check would leave a DRILL entry in key 1.
  unit.itemKey = ItemKey('P', "EL", "DRILL");
  AddSerialUnitRecord(2, unit, status);
  EXPECT_EQ(status, kStatusDuplicateKey);
  EXPECT_EQ(Keys(2, 1), std::vector<std::string>{ItemKey('P', "EL", "SAW")});
  EXPECT_EQ(Keys(2, 2).size(), 1u);
}

TEST_F(InventoryWriters, EachGenerationIsIndexedOnceWhateverTheTransactions) {
  InventoryTransactionRecord t = InventoryTransactionLayout().Blank();
  t.itemType = 'P';
  t.department = "HW";
  t.itemNumber = "NAIL";
  t.code = "SAL";
  int16_t status = -1;
  // Five records give five entries in key 1 but two in key 3, so a repeated generation must
  // succeed without a new entry there and not come back as a duplicate.
  for (const char* generation : {"00", "00", "00", "01", "01"}) {
    t.generation = generation;
    AddTransactionRecord(3, t, status);
    ASSERT_EQ(status, 0);
  }
  EXPECT_EQ(Keys(3, 3), (std::vector<std::string>{"00", "01"}));
  EXPECT_EQ(Keys(3, 1).size(), 5u);
  EXPECT_EQ(Keys(3, 2).front(), "00PHW ");
}

}  // namespace
}  // namespace suite
