// The costing-file procedures against a real costing file: what they write, and that a
// missing record or a refused post leaves the file as it was.
#include <gtest/gtest.h>

#include "inventory/lib/tests/file_fixture.h"

namespace suite {
namespace {

using CostingFile = CostingFileFixture;

TEST_F(CostingFile, SaleOf8AgainstBuckets3At2And2At3IsWrittenBack) {
  Store(Lifo3At2And2At3());
  double quantity = 8, total = 0, last = 2.50, onHand = 5;
  IssueFromCostLayers(quantity, total, last, onHand);
  EXPECT_DOUBLE_EQ(total, 19.50);
  const CostRecord after = Stored();
  EXPECT_EQ(after.quantities[0], 0.0f);
  EXPECT_EQ(after.quantities[1], 0.0f);
  EXPECT_EQ(after.dates[1], 990);
}

TEST_F(CostingFile, ReceiptThenValueAndNextCost) {
  Store(Lifo3At2And2At3());
  int16_t date = 1100;
  double quantity = 4, cost = 2.75, first = 0, onHand = 5;
  AddCostLayer(date, quantity, cost, first, onHand);
  EXPECT_EQ(first, 2.75);
  double value = 0;
  CostLayersValue(value);
  EXPECT_DOUBLE_EQ(value, 12.00 + 11.00);
  double fallback = 9, next = 0;
  NextLayerCost(fallback, next);
  EXPECT_EQ(next, 2.75);
}

TEST_F(CostingFile, PostIntoANewBucketReturnsTheNumberItHasAfterTheSort) {
  Store(Lifo3At2And2At3());  // LIFO: 3 @ 2.00 (day 1000), 2 @ 3.00 (day 990)
  int16_t date = 995, bucket = 0;
  double quantity = 1, cost = 2.60;
  PostToCostLayer(date, quantity, bucket, cost);
  ASSERT_EQ(Shared().FileStatus, 0);
  EXPECT_EQ(bucket, 2);  // between the buckets of day 1000 and day 990
  EXPECT_EQ(cost, 2.60);
  const CostRecord r = Stored();
  EXPECT_EQ(r.dates[1], 995);
  EXPECT_EQ(r.quantities[1], 1.0f);
}

TEST_F(CostingFile, RefusedPostShows085AndWritesNothing) {
  Store(Lifo3At2And2At3());
  MemoryTerminal& terminal = UseMemoryTerminal("{Enter}");
  int16_t date = 1100, bucket = 2;
  double quantity = -3, cost = 0;
  PostToCostLayer(date, quantity, bucket, cost);
  EXPECT_EQ(Shared().FileStatus, 5);
  EXPECT_EQ(terminal.KeysLeft(), 0u);  // the message box was answered
  EXPECT_EQ(Stored().quantities[1], 2.0f);
}

TEST_F(CostingFile, MissingRecordIsReportedAndNothingIsWritten) {
  MemoryTerminal& terminal = UseMemoryTerminal("{Enter}");
  ReadCostRecord();
  EXPECT_EQ(Shared().FileStatus, 105);
  EXPECT_EQ(SharedScreen().MessageText, "Cannot find the record for this item in the costing file.");
  EXPECT_EQ(terminal.KeysLeft(), 0u);
  // An issue without a record is still costed, at the last cost; the file stays empty.
  terminal.AddKeys("{Enter}");
  double quantity = 2, total = 0, last = 4.00, onHand = 5;
  IssueFromCostLayers(quantity, total, last, onHand);
  EXPECT_DOUBLE_EQ(total, 8.00);
  Shared().FileSlot = 1;
  Shared().RecordOperation = 0;
  SeekKey();
  EXPECT_EQ(Shared().FileStatus, 103);
}

TEST_F(CostingFile, NewItemRecordHoldsTheOpeningQuantity) {
  int16_t status = 0;
  AddCostRecord("HW", "NAIL", 'L', 1200, 5, 2.40, status);
  ASSERT_EQ(status, 0);
  const CostRecord r = Stored();
  EXPECT_EQ(UsedBucketCount(r), 1);
  EXPECT_EQ(r.quantities[0], 5.0f);
  EXPECT_EQ(r.costs[0], 2.40);
  CurrentCostingItem().itemNumber = "SCREW";
  AddCostRecord("HW", "SCREW", 'L', 1200, 0, 1.00, status);
  EXPECT_EQ(UsedBucketCount(Stored()), 0);
}

TEST_F(CostingFile, TransactionCostingStepWritesOnlyWhatItPosts) {
  Store(Lifo3At2And2At3());
  InventoryItemRecord item = BlankInventoryItem(kProductItem);
  item.department = "HW ";
  item.itemNumber = "NAIL";
  item.costingType = 'L';
  item.beginningQuantity = 5;
  item.currentCost = 2.50;
  item.valuation = 12.00;
  CostingOutcome outcome;
  // Return of 2 into bucket 1: posted at that bucket's cost and written.
  ASSERT_TRUE(CostTransaction(CostingInputFor(item, TransactionKind::Return, 2, 9.99, 1100, 1), outcome));
  EXPECT_EQ(outcome.unitCost, 2.00);
  EXPECT_EQ(Stored().quantities[0], 5.0f);
  // Taking 3 out of bucket 2 (which holds 2) is refused with 085 and nothing changes.
  UseMemoryTerminal("{Enter}");
  EXPECT_FALSE(CostTransaction(CostingInputFor(item, TransactionKind::Adjustment, -3, 0, 1100, 2), outcome));
  EXPECT_EQ(SharedScreen().MessageCode, "085");
  EXPECT_EQ(Shared().FileStatus, 5);
  EXPECT_EQ(Stored().quantities[1], 2.0f);
  // An average item has no costing record to read.
  item.costingType = 'A';
  EXPECT_TRUE(CostTransaction(CostingInputFor(item, TransactionKind::Receipt, 5, 3.00, 1100, 0), outcome));
  EXPECT_NEAR(outcome.newCurrentCost, (2.50 * 5 + 3.00 * 5) / 10, 1e-12);
}

}  // namespace
}  // namespace suite
