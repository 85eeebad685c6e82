// Enter Inventory Transactions driven by keys over the demo company: a receipt in
// cases of a FIFO item, a FIFO sale across its buckets, a specific unit sold with
// history and another returned from it, a committed unit refused, the quantity
// checks, and an item added on the fly (abandoned, then for real, with its serial
// numbers checked against both files).
#include <gtest/gtest.h>

#include "inventory/lib/specific_units.h"
#include "inventory/stkrun/tests/stkrun_fixture.h"

namespace suite::testing_inventory {
namespace {

// Keys built where they are used: ItemKey lives in another file.
std::string NailsKey() { return ItemKey('P', "HW", "NAIL-10D"); }
std::string SawKey() { return ItemKey('P', "EL", "SAW-CIRC"); }

TEST_F(StkrunTest, AReceiptInCasesPostsSellingUnitsAndPrintsTheReceivingUnits) {
  Run(std::string(kScreenReport) + "REC{Enter}{Enter}HW{Enter}NAIL-10D{Enter}3{Enter}{Enter}{Enter}PO 1{Enter}Y"
      "{F10}{Esc}");
  const InventoryItemRecord nails = Item(NailsKey());
  EXPECT_FLOAT_EQ(nails.periodReceived, 36) << Snapshots();
  // 25 @ 2.10 + 15 @ 2.25 + 36 @ 2.10 (a case of 12 at 12 x 2.10 = 25.20).
  EXPECT_NEAR(nails.valuation, 52.50 + 33.75 + 75.60, 1e-9);
  EXPECT_DOUBLE_EQ(nails.lastCost, 2.10);
  const CostRecord layers = Layers(nails);
  EXPECT_EQ(UsedBucketCount(layers), 3);
  EXPECT_EQ(layers.dates[2], Day("12/01/26"));
  EXPECT_FLOAT_EQ(layers.quantities[2], 36);
  const auto t = Register();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].code, "REC");
  EXPECT_FLOAT_EQ(t[0].quantity, 36);
  EXPECT_NEAR(t[0].unitCost, 2.10, 1e-12);
  EXPECT_EQ(t[0].generation, "00");
  EXPECT_TRUE(ReportHas("12/01/26  REC   PHW NAIL-10D")) << ReportText();
  EXPECT_TRUE(ReportHas("3.00 *")) << ReportText();
  EXPECT_TRUE(ReportHas("* - Quantity reflects RECEIVING units.")) << ReportText();
  EXPECT_TRUE(ReportHas("RECEPT TOTALS:")) << ReportText();
  EXPECT_TRUE(ReportHas("*** End of Enter Transactions Control Report ***")) << ReportText();
}

TEST_F(StkrunTest, AFifoSaleTakesTheOldestBucketFirst) {
  Run(std::string(kScreenReport) + "SAL{Enter}{Enter}HW{Enter}NAIL-10D{Enter}30{Enter}{Enter}{Enter}Y{F10}{Esc}");
  const InventoryItemRecord nails = Item(NailsKey());
  EXPECT_FLOAT_EQ(nails.periodSold, 30) << Snapshots();
  // 25 @ 2.10 and 5 @ 2.25 = 63.75; 10 @ 2.25 are left.
  EXPECT_NEAR(nails.periodCostOfSales, 63.75, 1e-9);
  EXPECT_NEAR(nails.valuation, 22.50, 1e-9);
  EXPECT_NEAR(nails.periodSales, 30 * 3.49, 1e-9);  // price A was the default
  EXPECT_DOUBLE_EQ(nails.currentCost, 2.25);
  EXPECT_TRUE(terminal_->Showed("(FIFO Costing)"));
  EXPECT_TRUE(terminal_->Showed("(PRICE A)"));
  EXPECT_TRUE(ReportHas("SALE TOTALS  :")) << ReportText();
}

// Where the cost is not asked it is the item's current cost, never the previous
// transaction's: the second sale of the drill, with nothing on hand, posts at 48.00
// (the current cost), not at the 46.20 the first sale was costed at.
TEST_F(StkrunTest, ALayerSaleWithNothingOnHandPostsAtTheCurrentCost) {
  const std::string drill = ItemKey('P', "EL", "DRILL-38");
  ASSERT_TRUE(ReadRecordByExactKey(kItemFileSlot, 1, drill));
  InventoryItemRecord item = InventoryItemLayout().Unpack(Shared().Files.RecordBuffer[kItemFileSlot]);
  item.negativeAllowed = 'Y';
  InventoryItemLayout().Pack(item, Shared().Files.RecordBuffer[kItemFileSlot]);
  RewriteRecord();
  ASSERT_EQ(Shared().FileStatus, 0);
  Run("N{Enter}SAL{Enter}{Enter}EL{Enter}DRILL-38{Enter}10{Enter}{Enter}{Enter}Y"
      "{Enter}SAL{Enter}{Enter}{Enter}{Enter}2{Enter}{Enter}{Enter}Y{F10}");
  const auto t = Register();
  ASSERT_EQ(t.size(), 2u) << Snapshots();
  EXPECT_NEAR(t[0].unitCost, (4 * 48.00 + 6 * 45.00) / 10, 1e-9);
  EXPECT_DOUBLE_EQ(t[1].unitCost, 48.00);
  EXPECT_NEAR(QuantityOnHand(Item(drill)), -2, 1e-9);
}

TEST_F(StkrunTest, ASpecificUnitSoldWithHistoryRecordsTheCustomer) {
  Run("N{Enter}SAL{Enter}{Enter}EL{Enter}SAW-CIRC{Enter}1{Enter}{Enter}{Enter}CS-10041{Enter}"
      "{Enter}ALDER1{Enter}Alder Street Hardware{Enter}Gift{Enter}Y{F10}");
  SerialUnitRecord unit;
  EXPECT_FALSE(FindSerialUnit(kSerialUnitSlot, "CS-10041", unit)) << Snapshots();
  SerialTrackingRecord history;
  ASSERT_TRUE(FindUnitHistory(kSerialTrackingSlot, "CS-10041", history));
  EXPECT_EQ(history.customerId, "ALDER1");
  EXPECT_EQ(history.customerName, PadText("Alder Street Hardware", 25));
  EXPECT_EQ(history.description, PadText("CIRCULAR SAW 7 1/4", 20));
  EXPECT_EQ(history.purchaseDate, Day("12/01/26"));
  EXPECT_DOUBLE_EQ(history.unitCost, 61.00);
  EXPECT_DOUBLE_EQ(history.unitPrice, 99.00);
  const InventoryItemRecord saw = Item(SawKey());
  EXPECT_DOUBLE_EQ(saw.valuation, 62.50);
  EXPECT_DOUBLE_EQ(saw.periodCostOfSales, 60.00 + 61.00);
  EXPECT_DOUBLE_EQ(saw.currentCost, 62.50) << "a sale keeps the current cost";
}

TEST_F(StkrunTest, AUnitReturnedFromHistoryComesBackAtItsRecordedCostAndPrice) {
  // F2 on the serial lists the item's sold units; CS-10040 is the one.
  Run("N{Enter}RET{Enter}{Enter}EL{Enter}SAW-CIRC{Enter}1{Enter}{Enter}{F2}{Enter}Y{F10}");
  SerialUnitRecord unit;
  ASSERT_TRUE(FindSerialUnit(kSerialUnitSlot, "CS-10040", unit)) << Snapshots();
  EXPECT_DOUBLE_EQ(unit.unitCost, 60.00);
  SerialTrackingRecord history;
  EXPECT_FALSE(FindUnitHistory(kSerialTrackingSlot, "CS-10040", history));
  const auto t = Register();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_DOUBLE_EQ(t[0].unitPrice, 99.00);
  EXPECT_DOUBLE_EQ(t[0].unitCost, 60.00);
  const InventoryItemRecord saw = Item(SawKey());
  EXPECT_DOUBLE_EQ(saw.valuation, 123.50 + 60.00);
  EXPECT_DOUBLE_EQ(saw.periodSales, 0.00);
  EXPECT_DOUBLE_EQ(saw.currentCost, 60.00);
}

TEST_F(StkrunTest, ACommittedUnitCannotBeSold) {
  ASSERT_TRUE(ReadRecordByExactKey(kSerialUnitSlot, 2, SerialNumberKey("CS-10042")));
  SerialUnitRecord unit = SerialUnitLayout().Unpack(Shared().Files.RecordBuffer[kSerialUnitSlot]);
  unit.status = kUnitCommitted;
  SerialUnitLayout().Pack(unit, Shared().Files.RecordBuffer[kSerialUnitSlot]);
  RewriteRecord();
  ASSERT_EQ(Shared().FileStatus, 0);
  auto& keys = Run("N{Enter}SAL{Enter}{Enter}EL{Enter}SAW-CIRC{Enter}1{Enter}{Enter}{Enter}CS-10042{Enter}{Enter}"
                   "{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{F10}");
  EXPECT_TRUE(keys.ShowedMessage("This unit already has been committed to a sale.  You cannot sale or otherwise "
                                 "remove a unit from Inventory that has been committed."))
      << keys.Messages();
  EXPECT_TRUE(FindSerialUnit(kSerialUnitSlot, "CS-10042", unit));
  EXPECT_TRUE(Register().empty());
}

// A specific unit moves one at a time: 2 is refused, and 1 with the sign behind, as
// the printed forms write it, takes CS-10042 (62.50) out of stock at its own cost.
TEST_F(StkrunTest, ASpecificUnitIsAdjustedOutOneAtATime) {
  auto& keys = Run("N{Enter}ADJ{Enter}{Enter}EL{Enter}SAW-CIRC{Enter}2{Enter}{Enter}1-{Enter}{Enter}"
                   "CS-10042{Enter}Y{F10}");
  EXPECT_TRUE(keys.Showed("The quantity of a specific unit item must be 1 or -1.")) << Snapshots();
  SerialUnitRecord unit;
  EXPECT_FALSE(FindSerialUnit(kSerialUnitSlot, "CS-10042", unit)) << Snapshots();
  EXPECT_TRUE(FindSerialUnit(kSerialUnitSlot, "CS-10041", unit));
  const auto t = Register();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].code, "ADJ");
  EXPECT_FLOAT_EQ(t[0].quantity, -1);
  EXPECT_DOUBLE_EQ(t[0].unitCost, 62.50);
  const InventoryItemRecord saw = Item(SawKey());
  EXPECT_FLOAT_EQ(saw.periodAdjusted, -1);
  EXPECT_DOUBLE_EQ(saw.valuation, 61.00);
}

TEST_F(StkrunTest, QuantityChecksOfTheForm) {
  // A sale beyond the 12 hammers available, a zero quantity, then 2 accepted.
  auto& keys = Run("N{Enter}SAL{Enter}{Enter}HW{Enter}HAMMER-16{Enter}13{Enter}{Enter}0{Enter}{Enter}"
                   "2{Enter}{Enter}{Enter}{Enter}{Enter}Y{F10}");
  EXPECT_TRUE(keys.Showed("The quantity sold is more than the quantity available for")) << Snapshots();
  EXPECT_TRUE(keys.Showed("The quantity cannot be zero."));
  EXPECT_FLOAT_EQ(Item(ItemKey('P', "HW", "HAMMER-16")).periodSold, 2);
  // A component-only item is neither sold nor returned.
  auto& component = Run("N{Enter}SAL{Enter}{Enter}HW{Enter}HANDLE-16{Enter}{Enter}{Esc}{Esc}{Esc}{Esc}{F10}");
  EXPECT_TRUE(component.Showed("This item is a component only: it cannot be sold or returned.")) << Snapshots();
}

TEST_F(StkrunTest, AnItemAddedOnTheFlyAndAbandonedLeavesNothing) {
  auto& keys = Run("N{Enter}REC{Enter}{Enter}HW{Enter}WIDGET-1{Enter}Y{Esc}{Esc}{Esc}{Esc}{Esc}{F10}");
  EXPECT_TRUE(keys.Showed("Add New Inventory Item")) << Snapshots();
  EXPECT_FALSE(KeyOnFile(kItemFileSlot, 1, ItemKey('P', "HW", "WIDGET-1")));
}

TEST_F(StkrunTest, AnItemAddedOnTheFlyGetsItsOpeningBucketAndTheReceipt) {
  // The form: description, vendor, FIFO, current cost 1.50; 10 on hand; accepted.
  const std::string form =
      "Widget, small{Enter}{Enter}{Enter}B-07{Enter}{Enter}{Enter}{Enter}ACME01{Enter}{Enter}{Enter}F{Enter}{Enter}"
      "1.50{F10}10{F10}Y";
  Run("N{Enter}REC{Enter}{Enter}HW{Enter}widget-1{Enter}Y" + form + "5{Enter}1.80{Enter}{Enter}{Enter}Y{F10}");
  const std::string key = ItemKey('P', "HW", "WIDGET-1");
  ASSERT_TRUE(KeyOnFile(kItemFileSlot, 1, key)) << Snapshots();
  const InventoryItemRecord widget = Item(key);
  EXPECT_EQ(widget.description, PadText("Widget, small", 20));
  EXPECT_EQ(widget.location, PadText("B-07", 8));
  EXPECT_EQ(widget.costingType, 'F');
  EXPECT_FLOAT_EQ(widget.beginningQuantity, 10);
  EXPECT_FLOAT_EQ(widget.periodReceived, 5);
  EXPECT_NEAR(widget.valuation, 15.00 + 9.00, 1e-9);
  EXPECT_TRUE(KeyOnFile(kItemFileSlot, 2, "ACME01"));
  const CostRecord layers = Layers(widget);
  ASSERT_EQ(UsedBucketCount(layers), 2);
  EXPECT_FLOAT_EQ(layers.quantities[0], 10);
  EXPECT_DOUBLE_EQ(layers.costs[0], 1.50);
  EXPECT_FLOAT_EQ(layers.quantities[1], 5);
  EXPECT_DOUBLE_EQ(layers.costs[1], 1.80);
}

TEST_F(StkrunTest, SerialNumbersOfANewItemAreRefusedWhenInEitherFile) {
  // A specific-unit item with one opening unit: CS-10040 is in the history, CS-10041 in
  // stock, NEW-1 is free.
  const std::string form =
      "Router{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}VOLT02{Enter}{Enter}{Enter}U{Enter}{Enter}"
      "40{F10}1{F10}Y" "CS-10040{Enter}{Enter}CS-10041{Enter}{Enter}NEW-1{Enter}41{Enter}";
  auto& keys = Run("N{Enter}REC{Enter}{Enter}EL{Enter}ROUTER-1{Enter}Y" + form + "{Esc}{Esc}{Esc}{Esc}{F10}");
  EXPECT_TRUE(keys.Showed("This serial number is already on file.")) << Snapshots();
  const std::string key = ItemKey('P', "EL", "ROUTER-1");
  ASSERT_TRUE(KeyOnFile(kItemFileSlot, 1, key));
  const InventoryItemRecord router = Item(key);
  EXPECT_FLOAT_EQ(router.beginningQuantity, 1);
  EXPECT_DOUBLE_EQ(router.valuation, 41.00) << "the sum of the units' costs";
  SerialUnitRecord unit;
  ASSERT_TRUE(FindSerialUnit(kSerialUnitSlot, "NEW-1", unit));
  EXPECT_EQ(unit.itemKey, key);
  EXPECT_DOUBLE_EQ(unit.unitCost, 41.00);
  EXPECT_TRUE(FindSerialUnit(kSerialUnitSlot, "CS-10041", unit));
  EXPECT_EQ(unit.itemKey, SawKey()) << "the saw's unit is untouched";
}

TEST(StkrunFunctionTable, HoldsItsFourFunctionsAndAnswersTheOthers) {
  const ModuleProgram program = StkrunProgram();
  for (int selection = 1; selection <= 5; ++selection)
    EXPECT_EQ(program.functions.count(selection), selection <= 4 ? 1u : 0u) << "selection " << selection;
  EXPECT_EQ(program.notImplementedText, "Implementation Error Encountered While Loading Program");
  EXPECT_EQ(program.errorFileName, "INERROR");
}

}  // namespace
}  // namespace suite::testing_inventory
