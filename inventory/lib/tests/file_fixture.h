// A scratch directory holding one costing file, opened in slot 1 and named as the costing
// procedures' file, with an in-memory terminal for their messages.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/frame/tests/scratch_directory.h"
#include "inventory/lib/costing_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/screen/screen.h"

namespace suite {

class CostingFileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // These blocks are global and outlive a test, so each test resets them before anything is
    // opened.
    Shared() = SharedFileBlock{};
    SharedScreen() = SharedScreenBlock{};
    FillKeyCodes(SharedScreen());
    SharedScreen().ErrorFileName = "INERROR";
    const std::string name = (dir_ / "IN00COST.D01").string();
    int16_t status = 0;
    CreateKeyedFile(InventoryCreateBlock(InventoryFile::Costing, name), status);
    ASSERT_EQ(status, 0);
    // OpenSlotFiles works from the slot table, so the name and mode must be in place before it is
    // called.
    Shared().Files.FileName[1] = name;
    Shared().Files.FileMode[1] = 6;
    int16_t failed = 0;
    OpenSlotFiles(failed, status);
    ASSERT_EQ(status, 0);
    CurrentCostingItem() = CostingItem{"HW ", "NAIL", 'L', 1, kInventoryLayerPolicy};
  }
  // Runs before dir_ is destroyed, so the costing file is closed while its directory still exists.
  void TearDown() override { CloseAllFiles(); }

  // Adds a new record through slot 1; the key and the packed buffer must be set before AddRecord.
  void Store(const CostRecord& record) {
    int16_t status = 0;
    SharedFileBlock& s = Shared();
    s.FileSlot = 1;
    s.Files.KeyNumber[1] = 1;
    s.Files.KeyValue[1] = CostRecordKeyOf(record);
    s.Files.RecordBuffer[1] = CostRecordLayout().Pack(record);
    AddRecord();
    status = s.FileStatus;
    ASSERT_EQ(status, 0);
  }
  // Reads back from the file the record of CurrentCostingItem, so a test that changes the item
  // number gets that item's record.
  CostRecord Stored() {
    CostRecord record;
    EXPECT_TRUE(LoadCostRecord(record));
    return record;
  }
  static CostRecord Lifo3At2And2At3() {
    CostRecord r = BlankCostRecord("HW", "NAIL", 'L');
    r.dates[0] = 1000; r.quantities[0] = 3; r.costs[0] = 2.00;
    r.dates[1] = 990;  r.quantities[1] = 2; r.costs[1] = 3.00;
    return r;
  }

  suite::testing::ScratchDirectory dir_{"inventory-costing"};
};

}  // namespace suite
