// Close Current Period driven by keys over the demo company: the end of the period
// makes generation 01 current, the end of the year starts the year's figures from 0,
// a leftover file of generation 01 is kept when the user answers no to the caution,
// and another terminal in the inventory module keeps the close out.
#include <gtest/gtest.h>

#include "common/locks/module_semaphore.h"
#include "inventory/lib/period_close.h"
#include "inventory/stkrun/tests/stkrun_fixture.h"
#include "runtime/program/lock_service.h"

namespace suite::testing_inventory {
namespace {

class CloseTest : public StkrunTest {
 protected:
  void SetUp() override {
    StkrunTest::SetUp();
    RunningFunction(2, 4);
    ProgramShared().WorkingDate = "12/01/26";
    OpenInventoryFiles();
    ASSERT_EQ(Shared().FileStatus, 0) << terminal_->Messages();
  }
  // Runs the close on `script`; the module menu at its end waits for a key.
  RecordingTerminal& Close(const std::string& script) {
    auto& keys = Keys(script);
    EXPECT_THROW(CloseInventoryPeriod(), KeyScriptExhausted);
    return keys;
  }
  // The options record and an item of `generation`, read with the files closed.
  static std::string CurrentGeneration() {
    OpenInSlots({InventoryOptionsFileName("", "01")});
    EXPECT_TRUE(ReadRecordByExactKey(1, 1, "IN"));
    const std::string g = InventoryOptionsLayout().Unpack(Shared().Files.RecordBuffer[1]).generation;
    CloseAllFiles();
    return g;
  }
  static InventoryItemRecord ItemOf(const std::string& generation, const std::string& key) {
    OpenInSlots({InventoryFileName("", generation, InventoryFile::Items, "01")});
    EXPECT_TRUE(ReadRecordByExactKey(1, 1, key)) << key;
    const InventoryItemRecord item = InventoryItemLayout().Unpack(Shared().Files.RecordBuffer[1]);
    CloseAllFiles();
    return item;
  }
};

TEST_F(CloseTest, TheEndOfThePeriodMakesTheNextGenerationCurrent) {
  auto& keys = Close("P");
  EXPECT_TRUE(keys.Showed("End Of Period")) << Snapshots();
  EXPECT_EQ(CurrentGeneration(), "01");
  EXPECT_EQ(InventoryShared().GenerationNumber, "01");
  // The saw sold one of three this period: two begin the next, one more sold this year.
  const InventoryItemRecord saw = ItemOf("01", ItemKey('P', "EL", "SAW-CIRC"));
  EXPECT_FLOAT_EQ(saw.beginningQuantity, 2);
  EXPECT_FLOAT_EQ(saw.periodBeginnings[0], 3);
  EXPECT_FLOAT_EQ(saw.yearSold, 1);
  EXPECT_DOUBLE_EQ(saw.yearSales, 99.00);
  EXPECT_EQ(saw.periodSold, 0);
  EXPECT_DOUBLE_EQ(saw.valuation, 123.50);
  // The next start of the program opens generation 01.
  RunningFunction(2, 1);
  Keys("");
  OpenInventoryFiles();
  ASSERT_EQ(Shared().FileStatus, 0);
  EXPECT_EQ(Shared().Files.FileName[kItemFileSlot], InventoryFileName("", "01", InventoryFile::Items, "01"));
}

TEST_F(CloseTest, TheEndOfTheYearStartsTheYearAgain) {
  Close("Y");
  EXPECT_EQ(CurrentGeneration(), "01");
  const InventoryItemRecord hammer = ItemOf("01", ItemKey('P', "HW", "HAMMER-16"));
  EXPECT_EQ(hammer.yearSold, 0) << "the demo hammer had sold 30 this year";
  EXPECT_FLOAT_EQ(hammer.beginningQuantity, 12);
}

TEST_F(CloseTest, ALeftoverFileIsKeptWhenTheUserSaysNo) {
  CloseAllFiles();
  int16_t status = 0;
  CreateKeyedFile(InventoryCreateBlock(InventoryFile::Items, InventoryFileName("", "01", InventoryFile::Items, "01")),
                  status);
  ASSERT_EQ(status, 0);
  RunningFunction(2, 4);
  Keys("");
  OpenInventoryFiles();
  ASSERT_EQ(Shared().FileStatus, 0);
  auto& keys = Close("PN");
  EXPECT_TRUE(keys.ShowedMessage("Inventory Items File For Company 01 Generation 01 Already Exists")) << keys.Messages();
  EXPECT_TRUE(keys.Showed("Overwrite This File? (Y/N):"));
  EXPECT_EQ(CurrentGeneration(), "00");
}

TEST_F(CloseTest, AnotherTerminalInInventoryKeepsTheCloseOut) {
  int16_t other = 0;
  int status = -1;
  LockServiceOpenShared(ModuleSemaphoreFile("", "IN", "01"), other, status);
  ASSERT_EQ(status, kLockGranted);
  auto& keys = Close("{Enter}");
  LockServiceClose(other, status);
  EXPECT_TRUE(keys.ShowedMessage(OtherUsersInModuleText("Inventory"))) << keys.Messages();
  EXPECT_EQ(CurrentGeneration(), "00");
}

}  // namespace
}  // namespace suite::testing_inventory
