// Changing the costing type: the refusals of a specific-unit item, the conversion of
// the costing data worked by hand (average to LIFO with stock, LIFO to FIFO
// re-sorted, LIFO to average), the change of one item over the demo company's files
// (from specific units too), and the function's screens: a department range changes
// every item in it, an item in use elsewhere is reported and left, and a refusal
// ends the run on Escape.
#include "inventory/lib/change_costing_type.h"

#include <gtest/gtest.h>

#include "inventory/lib/cost_layers.h"
#include "inventory/lib/specific_units.h"
#include "inventory/lib/tests/inventory_fixture.h"
#include "runtime/core/dates.h"
#include "runtime/files/tests/partner_process.h"

namespace suite {
namespace {

using testing_inventory::InventoryTest;
using testing_inventory::RecordingTerminal;

InventoryItemRecord Item(char costing, double onHand, double cost) {
  InventoryItemRecord item = BlankInventoryItem(kProductItem);
  item.department = "HW ";
  item.itemNumber = PadText("HAMMER-16", 15);
  item.costingType = costing;
  item.beginningQuantity = static_cast<float>(onHand);
  item.currentCost = cost;
  return item;
}

TEST(CostingTypeRefusal, ASpecificUnitItemStartsWithNothingOnHandAndIsNoComponent) {
  InventoryItemRecord stock = Item('A', 5, 2.00);
  InventoryItemRecord negative = Item('A', 0, 2.00);
  negative.negativeAllowed = 'Y';
  InventoryItemRecord component = Item('A', 0, 2.00);
  component.componentStatus = 'C';
  InventoryItemRecord part = Item('A', 0, 2.00);
  part.componentStatus = 'N';
  const struct { const char* name; InventoryItemRecord item; char desired; int code; } cases[] = {
      {"units on hand", stock, 'U', 88},     {"negative quantities", negative, 'U', 103},
      {"a component also sold", component, 'U', 125}, {"a component only", part, 'U', 125},
      {"nothing on hand", Item('A', 0, 2.00), 'U', 0}, {"into LIFO with stock", stock, 'L', 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CostingTypeRefusal(c.item, c.desired), c.code) << c.name;
}

TEST(ConvertCostRecord, AverageToLifoWithFortyOnHandAt250) {
  const InventoryItemRecord item = Item('A', 40, 2.50);
  const CostConversion c = ConvertCostRecord(item, 'L', 40, 2.50, 27100, BlankCostRecord("HW", "HAMMER-16", 'A'));
  ASSERT_EQ(c.action, CostConversion::Action::Add);
  EXPECT_EQ(CostRecordKeyOf(c.record), CostRecordKey("HW", "HAMMER-16", 'L'));
  EXPECT_EQ(c.record.dates[0], 27100);
  EXPECT_FLOAT_EQ(c.record.quantities[0], 40);
  EXPECT_DOUBLE_EQ(c.record.costs[0], 2.50);
  EXPECT_EQ(c.record.flags[0], 'Y');
  EXPECT_EQ(UsedBucketCount(c.record), 1);
  EXPECT_DOUBLE_EQ(c.currentCost, 2.50);
  // Nothing on hand: a record with no bucket.
  const CostConversion none = ConvertCostRecord(Item('S', 0, 2.50), 'F', 0, 2.50, 27100, {});
  ASSERT_EQ(none.action, CostConversion::Action::Add);
  EXPECT_EQ(UsedBucketCount(none.record), 0);
}

TEST(ConvertCostRecord, LifoToFifoIsResortedAndTakesTheOldestCost) {
  CostRecord lifo = BlankCostRecord("HW", "HAMMER-16", 'L');
  const struct { int16_t date; float quantity; double cost; } buckets[] = {
      {27300, 5, 3.00}, {27200, 4, 2.50}, {27100, 2, 2.00}};
  for (size_t i = 0; i < 3; ++i) {
    lifo.dates[i] = buckets[i].date;
    lifo.quantities[i] = buckets[i].quantity;
    lifo.costs[i] = buckets[i].cost;
  }
  lifo.flags[1] = 'Y';
  const CostConversion c = ConvertCostRecord(Item('L', 11, 3.00), 'F', 11, 3.00, 27400, lifo);
  ASSERT_EQ(c.action, CostConversion::Action::Refile);
  EXPECT_EQ(c.record.costingType, 'F');
  EXPECT_EQ(c.record.dates[0], 27100);
  EXPECT_EQ(c.record.dates[1], 27200);
  EXPECT_EQ(c.record.dates[2], 27300);
  EXPECT_EQ(c.record.flags[1], 'Y') << "a bucket's flag moves with it";
  EXPECT_FLOAT_EQ(c.record.quantities[2], 5);
  EXPECT_DOUBLE_EQ(c.currentCost, 2.00);
  EXPECT_NEAR(CostLayersValue(c.record), CostLayersValue(lifo), 1e-12);
  // Out of the layers: the record goes, the cost stays.
  const CostConversion out = ConvertCostRecord(Item('L', 11, 3.00), 'A', 11, 3.00, 27400, lifo);
  EXPECT_EQ(out.action, CostConversion::Action::Remove);
  EXPECT_DOUBLE_EQ(out.currentCost, 3.00);
  EXPECT_EQ(ConvertCostRecord(Item('S', 11, 3.00), 'A', 11, 3.00, 27400, {}).action, CostConversion::Action::None);
  // A LIFO item without a bucket keeps its cost in FIFO (no bucket 1 to take it from).
  const CostConversion empty =
      ConvertCostRecord(Item('L', 0, 3.00), 'F', 0, 3.00, 27400, BlankCostRecord("HW", "HAMMER-16", 'L'));
  EXPECT_EQ(empty.action, CostConversion::Action::Refile);
  EXPECT_DOUBLE_EQ(empty.currentCost, 3.00);
}

class ChangeCostingTypeTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    OpenCompany(true);
    OpenForChange();
  }
  // The table as the maintenance program opens it for Change Costing Type (on the
  // terminal in use, so that what a run showed stays readable).
  void OpenForChange() {
    RunningFunction(1, 3);
    ProgramShared().WorkingDate = "12/01/26";
    OpenInventoryFiles();
    ASSERT_EQ(Shared().FileStatus, 0) << terminal_->Messages();
  }
  RecordingTerminal& Change(const std::string& script) {
    InventoryShared().CurrentDepartment = std::string(3, ' ');
    InventoryShared().CurrentItemNumber = std::string(15, ' ');
    auto& keys = Keys(script);
    EXPECT_THROW(ChangeCostingType(), KeyScriptExhausted);
    OpenForChange();
    return keys;
  }
  static int16_t Today() { return ParseDate("12/01/26").dayNumber; }
  static bool CostRecordOnFile(const char* department, const char* number, char type) {
    return SeekExactKey(kCostingFileSlot, 1, CostRecordKey(department, number, type));
  }
  static CostRecord Layers(const char* department, const char* number, char type) {
    EXPECT_TRUE(ReadRecordByExactKey(kCostingFileSlot, 1, CostRecordKey(department, number, type)));
    return CostRecordLayout().Unpack(Shared().Files.RecordBuffer[kCostingFileSlot]);
  }
  static std::string ReportText() {
    std::string all;
    for (const auto& line : SharedReport().ScreenLines) all += line + "\n";
    return all;
  }
};

TEST_F(ChangeCostingTypeTest, OneItemAtATimeOverTheFiles) {
  // Average hammer, 12 on hand at 9.50, to LIFO: one bucket of all twelve.
  const CostingChangeOutcome hammer = ChangeItemCostingType(ItemKey('P', "HW", "HAMMER-16"), 'L', Today());
  ASSERT_EQ(hammer.result, CostingChange::Changed) << hammer.messageCode << hammer.messageText;
  EXPECT_EQ(Item(ItemKey('P', "HW", "HAMMER-16")).costingType, 'L');
  const CostRecord bucket = Layers("HW", "HAMMER-16", 'L');
  EXPECT_FLOAT_EQ(bucket.quantities[0], 12);
  EXPECT_DOUBLE_EQ(bucket.costs[0], 9.50);
  EXPECT_EQ(bucket.dates[0], Today());

  // LIFO drill (4 at 48.00 newer, 6 at 45.00 older) to FIFO: the older first.
  ASSERT_EQ(ChangeItemCostingType(ItemKey('P', "EL", "DRILL-38"), 'F', Today()).result, CostingChange::Changed);
  EXPECT_FALSE(CostRecordOnFile("EL", "DRILL-38", 'L'));
  const CostRecord fifo = Layers("EL", "DRILL-38", 'F');
  EXPECT_FLOAT_EQ(fifo.quantities[0], 6);
  EXPECT_DOUBLE_EQ(fifo.costs[0], 45.00);
  EXPECT_FLOAT_EQ(fifo.quantities[1], 4);
  EXPECT_DOUBLE_EQ(Item(ItemKey('P', "EL", "DRILL-38")).currentCost, 45.00);

  // FIFO to average: the record goes, the cost stays.
  ASSERT_EQ(ChangeItemCostingType(ItemKey('P', "EL", "DRILL-38"), 'A', Today()).result, CostingChange::Changed);
  EXPECT_FALSE(CostRecordOnFile("EL", "DRILL-38", 'F'));
  EXPECT_DOUBLE_EQ(Item(ItemKey('P', "EL", "DRILL-38")).currentCost, 45.00);

  // The saw leaves specific units: its units go, its cost and valuation stay.
  ASSERT_EQ(ChangeItemCostingType(ItemKey('P', "EL", "SAW-CIRC"), 'A', Today()).result, CostingChange::Changed);
  SerialUnitRecord unit;
  EXPECT_FALSE(FindSerialUnit(kSerialUnitSlot, "CS-10041", unit));
  EXPECT_FALSE(FindSerialUnit(kSerialUnitSlot, "CS-10042", unit));
  EXPECT_DOUBLE_EQ(Item(ItemKey('P', "EL", "SAW-CIRC")).valuation, 123.50);

  // Back to specific units: refused while two are on hand; a service and an item of
  // the type already are left alone.
  const CostingChangeOutcome back = ChangeItemCostingType(ItemKey('P', "EL", "SAW-CIRC"), 'U', Today());
  EXPECT_EQ(back.result, CostingChange::Refused);
  EXPECT_EQ(back.messageCode, 88);
  EXPECT_EQ(ChangeItemCostingType(ItemKey('S', "SV", "DELIVERY"), 'A', Today()).result, CostingChange::Skipped);
  EXPECT_EQ(ChangeItemCostingType(ItemKey('P', "PT", "PAINT-WHT"), 'S', Today()).result, CostingChange::Skipped);
}

TEST_F(ChangeCostingTypeTest, ADepartmentRangeChangesEveryItemInIt) {
  // Report on the screen; standard cost; range of departments HW to HW; accept.
  Change("YSS{Enter}RDHW{Enter}HW{Enter}Y{F10}{Esc}");
  for (const char* number : {"NAIL-10D", "HAMMER-16", "HANDLE-16", "HEAD-16", "GRIP-16", "WEDGE", "HAMMER-ASM"})
    EXPECT_EQ(Item(ItemKey('P', "HW", number)).costingType, 'S') << number << "\n" << Snapshots();
  EXPECT_EQ(Item(ItemKey('P', "EL", "DRILL-38")).costingType, 'L') << "outside the range";
  EXPECT_FALSE(CostRecordOnFile("HW", "NAIL-10D", 'F'));
  EXPECT_FALSE(CostRecordOnFile("HW", "HEAD-16", 'L'));
  const std::string report = ReportText();
  EXPECT_NE(report.find("Change Costing Type Control Report"), std::string::npos) << report;
  EXPECT_NE(report.find("P HW  NAIL-10D        NAILS 10D 1 LB BOX" + std::string(18, ' ') + "F         S"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find(" TOTAL NUMBER OF ITEMS CHANGED: 6"), std::string::npos) << "the wedges were standard already";
  EXPECT_NE(report.find(" *** End of CHANGE INVENTORY COSTING TYPE Control Report ***"), std::string::npos);
}

TEST_F(ChangeCostingTypeTest, AnItemInUseElsewhereIsReportedAndLeft) {
  CloseAllFiles();
  const std::string items = InventoryFileName("", "00", InventoryFile::Items, "01");
  suite::testing::PartnerProcess other({LockedElsewhere(items, ItemKey('P', "EL", "DRILL-38"))});
  ASSERT_EQ(other.Run(0), -1);
  OpenForChange();
  Change("YSA{Enter}RDEL{Enter}EL{Enter}Y{F10}{Esc}");
  other.Stop();
  EXPECT_EQ(Item(ItemKey('P', "EL", "DRILL-38")).costingType, 'L');
  EXPECT_TRUE(CostRecordOnFile("EL", "DRILL-38", 'L'));
  EXPECT_EQ(Item(ItemKey('P', "EL", "SAW-CIRC")).costingType, 'A') << "the rest of the range changed";
  EXPECT_NE(ReportText().find("**** Inventory Item in Use, Not Changed ****"), std::string::npos) << ReportText();
}

TEST_F(ChangeCostingTypeTest, ASpecificUnitRefusalEndsTheRunOnEscape) {
  // All items to specific units: the first product (the drill, 10 on hand) is
  // refused with 088; Escape ends the run there.
  auto& keys = Change("NU{Enter}A{Esc}{F10}");
  EXPECT_TRUE(keys.Showed("An item with units on hand cannot become a specific-unit item.")) << Snapshots();
  EXPECT_TRUE(keys.Showed("PRESS") && keys.Showed("TO CONTINUE OR 'ESC' TO TERMINATE."));
  EXPECT_EQ(Item(ItemKey('P', "EL", "DRILL-38")).costingType, 'L');
  EXPECT_EQ(Item(ItemKey('P', "HW", "NAIL-10D")).costingType, 'F') << "the run ended before the next item";
}

TEST_F(ChangeCostingTypeTest, NoChangesAllowedRefusesTheFunction) {
  InventoryShared().Options.allowChanges = 'N';
  auto& keys = Keys("N{Enter}");
  EXPECT_THROW(ChangeCostingType(), KeyScriptExhausted);
  EXPECT_TRUE(keys.Showed("Changes and deletions are not allowed")) << Snapshots();
}

}  // namespace
}  // namespace suite
