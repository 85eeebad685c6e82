// Assembling and disassembling: the support checks, the plan for components of every
// costing type with the numbers worked by hand, and the writer over the demo
// company's hammer assembly (files, layers and register records agree; an item
// locked elsewhere refuses the whole assembly with nothing written; a specific-unit
// assembly item gets and gives up its unit).
#include "inventory/lib/assembly.h"

#include <gtest/gtest.h>

#include "common/frame/tests/recording_terminal.h"
#include "inventory/lib/cost_layers.h"
#include "inventory/lib/specific_units.h"
#include "inventory/lib/tests/inventory_fixture.h"
#include "runtime/core/dates.h"
#include "runtime/core/text.h"
#include "runtime/files/tests/partner_process.h"

namespace suite {
namespace {

using testing_inventory::InventoryTest;

constexpr int16_t kEarly = 27000, kLate = 27050, kToday = 27100;

struct Bucket { int16_t date; float quantity; double cost; };

InventoryItemRecord Item(const char* number, char costing, double onHand, double cost, double valuation,
                         char status = 'N') {
  InventoryItemRecord item = BlankInventoryItem(kProductItem);
  item.department = "HW ";
  item.itemNumber = PadText(number, 15);
  item.description = PadText(number, 20);
  item.costingType = costing;
  item.componentStatus = status;
  item.beginningQuantity = static_cast<float>(onHand);
  item.currentCost = cost;
  item.valuation = valuation;
  return item;
}

CostRecord Layers(const InventoryItemRecord& item, const std::vector<Bucket>& buckets) {
  CostRecord r = BlankCostRecord(item.department, item.itemNumber, item.costingType);
  for (size_t i = 0; i < buckets.size(); ++i) {
    r.dates[i] = buckets[i].date;
    r.quantities[i] = buckets[i].quantity;
    r.costs[i] = buckets[i].cost;
  }
  return r;
}

AssemblyPart Part(const InventoryItemRecord& item, float required, const std::vector<Bucket>& buckets) {
  AssemblyPart p;
  p.component = ComponentLayout().Blank();
  p.component.assemblyKey = ItemKey('P', "HW", "KIT");
  p.component.componentKey = ItemKeyOf(item);
  p.component.required = required;
  p.item = item;
  p.layers = Layers(item, buckets);
  return p;
}

// The demo company's hammer: a handle (average 2.00, 8 on hand), a head (LIFO: 2 at
// 5.50 newer, 3 at 5.00 older), two wedges (standard 0.10, 40 on hand) and a grip
// (FIFO: 4 at 0.75 older, 6 at 0.80 newer).
std::vector<AssemblyPart> HammerParts() {
  return {Part(Item("HANDLE-16", 'A', 8, 2.00, 16.00), 1, {}),
          Part(Item("HEAD-16", 'L', 5, 5.50, 26.00), 1, {{kLate, 2, 5.50}, {kEarly, 3, 5.00}}),
          Part(Item("WEDGE", 'S', 40, 0.10, 4.00), 2, {}),
          Part(Item("GRIP-16", 'F', 10, 0.75, 7.80), 1, {{kEarly, 4, 0.75}, {kLate, 6, 0.80}})};
}

AssemblyInput Input(AssemblyMode mode, int units, const InventoryItemRecord& assembly, std::vector<AssemblyPart> parts,
                    const std::vector<Bucket>& buckets) {
  AssemblyInput in;
  in.mode = mode;
  in.units = units;
  in.date = kToday;
  in.generation = "04";
  in.assembly = assembly;
  in.assemblyLayers = Layers(assembly, buckets);
  in.parts = std::move(parts);
  return in;
}

const PlannedItem& Planned(const AssemblyPlan& plan, const char* number) {
  for (const PlannedItem& p : plan.components)
    if (TrimTrailingBlanks(p.item.itemNumber) == number) return p;
  ADD_FAILURE() << number << " not planned";
  return plan.assembly;
}

TEST(AssemblySupport, OneShortComponentLimitsTheBuild) {
  // Six hammers need six heads; five are on hand.
  const AssemblySupport six = CheckAssemblySupport(HammerParts(), 6);
  EXPECT_EQ(six.supportable, 5);
  ASSERT_EQ(six.deficient.size(), 1u);
  EXPECT_EQ(six.deficient[0].itemKey, ItemKey('P', "HW", "HEAD-16"));
  EXPECT_EQ(six.deficient[0].needed, 6);
  EXPECT_EQ(six.deficient[0].current, 5);
  // Ten: eight handles and five heads; the wedges (20 of 40) and grips (10) suffice.
  const AssemblySupport ten = CheckAssemblySupport(HammerParts(), 10);
  EXPECT_EQ(ten.supportable, 5);
  EXPECT_EQ(ten.deficient.size(), 2u);
  EXPECT_FALSE(CheckAssemblySupport(HammerParts(), 5).Short());
  // A component that may go negative, or one skipped for its status, limits nothing.
  std::vector<AssemblyPart> parts = HammerParts();
  parts[1].item.negativeAllowed = 'Y';
  parts[0].item.componentStatus = 'S';
  EXPECT_EQ(CheckAssemblySupport(parts, 10).supportable, 10);
}

TEST(AssemblySupport, DisassemblyIsLimitedByTheAssemblyOnHand) {
  InventoryItemRecord kit = Item("KIT", 'A', 3, 8.00, 24.00, 'S');
  EXPECT_EQ(DisassemblySupport(kit, 2), 2);
  EXPECT_EQ(DisassemblySupport(kit, 5), 3);
  kit.beginningQuantity = 0;
  EXPECT_EQ(DisassemblySupport(kit, 5), 0);
  kit.negativeAllowed = 'Y';
  EXPECT_EQ(DisassemblySupport(kit, 5), 5);
}

TEST(PlanAssembly, FiveHammersFromPartsOfEveryCostingType) {
  const InventoryItemRecord kit = Item("HAMMER-ASM", 'A', 0, 0, 0, 'S');
  const AssemblyPlan plan = PlanAssembly(Input(AssemblyMode::Assemble, 5, kit, HammerParts(), {}));
  ASSERT_TRUE(plan.Planned());
  // Handle 5 x 2.00 = 10.00; heads 2 x 5.50 + 3 x 5.00 = 26.00; wedges 10 x 0.10 =
  // 1.00; grips 4 x 0.75 + 1 x 0.80 = 3.80. Total 40.80, 8.16 a hammer.
  EXPECT_NEAR(plan.totalCost, 40.80, 1e-9);
  EXPECT_NEAR(plan.unitCost, 8.16, 1e-9);
  const PlannedItem& handle = Planned(plan, "HANDLE-16");
  EXPECT_FLOAT_EQ(handle.item.periodComponents, 5);
  EXPECT_NEAR(handle.item.valuation, 6.00, 1e-9);
  EXPECT_DOUBLE_EQ(handle.item.currentCost, 2.00);
  const PlannedItem& head = Planned(plan, "HEAD-16");
  EXPECT_TRUE(head.layersChanged);
  EXPECT_FLOAT_EQ(head.layers.quantities[0], 0);
  EXPECT_FLOAT_EQ(head.layers.quantities[1], 0);
  EXPECT_EQ(head.item.valuation, 0) << "nothing left on hand";
  const PlannedItem& wedge = Planned(plan, "WEDGE");
  EXPECT_NEAR(wedge.item.valuation, 3.00, 1e-9);
  EXPECT_FLOAT_EQ(wedge.item.periodComponents, 10);
  const PlannedItem& grip = Planned(plan, "GRIP-16");
  EXPECT_FLOAT_EQ(grip.layers.quantities[0], 0);
  EXPECT_FLOAT_EQ(grip.layers.quantities[1], 5);
  EXPECT_DOUBLE_EQ(grip.item.currentCost, 0.80) << "the next bucket holding stock";
  EXPECT_NEAR(grip.item.valuation, 4.00, 1e-9);
  // The hammer: received at the total cost, its average from nothing on hand.
  EXPECT_FLOAT_EQ(plan.assembly.item.periodReceived, 5);
  EXPECT_NEAR(plan.assembly.item.valuation, 40.80, 1e-9);
  EXPECT_NEAR(plan.assembly.item.currentCost, 8.16, 1e-9);
  // The register: a component record each at its cost per unit, the assembly last.
  ASSERT_EQ(plan.registerRecords.size(), 5u);
  const struct { const char* code; const char* number; float quantity; double cost; } expected[] = {
      {"ACM", "HANDLE-16", -5, 2.00}, {"ACM", "HEAD-16", -5, 5.20}, {"ACM", "WEDGE", -10, 0.10},
      {"ACM", "GRIP-16", -5, 0.76},   {"ASM", "HAMMER-ASM", 5, 8.16}};
  for (size_t k = 0; k < 5; ++k) {
    const InventoryTransactionRecord& t = plan.registerRecords[k];
    EXPECT_EQ(t.code, expected[k].code) << k;
    EXPECT_EQ(TrimTrailingBlanks(t.itemNumber), expected[k].number) << k;
    EXPECT_FLOAT_EQ(t.quantity, expected[k].quantity) << k;
    EXPECT_DOUBLE_EQ(t.unitCost, expected[k].cost) << k;
    EXPECT_EQ(t.generation, "04");
    EXPECT_EQ(t.date, kToday);
    EXPECT_EQ(t.unitPrice, 0);
  }
}

TEST(PlanAssembly, ASkippedComponentAndARefusedOne) {
  std::vector<AssemblyPart> parts = HammerParts();
  parts.push_back(Part(Item("NAIL-10D", 'F', 40, 2.10, 86.25, 'S'), 1, {}));
  const InventoryItemRecord kit = Item("HAMMER-ASM", 'A', 0, 0, 0, 'S');
  const AssemblyPlan plan = PlanAssembly(Input(AssemblyMode::Assemble, 1, kit, parts, {}));
  ASSERT_EQ(plan.skipped.size(), 1u);
  EXPECT_EQ(plan.skipped[0], ItemKey('P', "HW", "NAIL-10D"));
  EXPECT_EQ(plan.registerRecords.size(), 5u) << "the nails are not used";
  parts.back().item.componentStatus = 'C';
  parts.back().item.costingType = 'U';
  EXPECT_EQ(PlanAssembly(Input(AssemblyMode::Assemble, 1, kit, parts, {})).messageCode, 125);
}

// What the assembly item does for each costing type and stock, worked by hand: one
// standard-cost part of 1.00, two a unit.
TEST(PlanAssembly, TheAssemblyItemOfEachCostingType) {
  const auto part = [] { return std::vector<AssemblyPart>{Part(Item("PART", 'S', 100, 1.00, 100.00), 2, {})}; };
  {
    // LIFO at -3 on hand (negative allowed): ten built, three fill the shortfall and
    // a bucket of 7 at 2.00 is added; the current cost is that bucket's.
    InventoryItemRecord kit = Item("KIT", 'L', -3, 4.00, -12.00, 'S');
    kit.negativeAllowed = 'Y';
    const AssemblyPlan plan = PlanAssembly(Input(AssemblyMode::Assemble, 10, kit, part(), {{kEarly, 0, 4.00}}));
    EXPECT_TRUE(plan.assembly.layersChanged);
    EXPECT_EQ(plan.assembly.layers.dates[0], kToday);
    EXPECT_FLOAT_EQ(plan.assembly.layers.quantities[0], 7);
    EXPECT_DOUBLE_EQ(plan.assembly.layers.costs[0], 2.00);
    EXPECT_DOUBLE_EQ(plan.assembly.item.currentCost, 2.00);
    EXPECT_NEAR(plan.assembly.item.valuation, -12.00 + 20.00, 1e-9);
  }
  {
    // Average cost at -5 on hand: building five leaves nothing on hand; the cost is
    // kept (|on hand + N| is not above 0.009) and the valuation is 0.
    InventoryItemRecord kit = Item("KIT", 'A', -5, 7.00, -35.00, 'S');
    kit.negativeAllowed = 'Y';
    const AssemblyPlan plan = PlanAssembly(Input(AssemblyMode::Assemble, 5, kit, part(), {}));
    EXPECT_DOUBLE_EQ(plan.assembly.item.currentCost, 7.00);
    EXPECT_EQ(plan.assembly.item.valuation, 0);
  }
  {
    // Average cost with 5 on hand at 3.00: five more at 2.00 average to 2.50.
    const AssemblyPlan plan = PlanAssembly(Input(AssemblyMode::Assemble, 5, Item("KIT", 'A', 5, 3.00, 15.00, 'S'), part(), {}));
    EXPECT_NEAR(plan.assembly.item.currentCost, 2.50, 1e-12);
    EXPECT_NEAR(plan.assembly.item.valuation, 25.00, 1e-9);
  }
  {
    // Standard cost: the cost stays, the valuation takes the parts' cost.
    const AssemblyPlan plan = PlanAssembly(Input(AssemblyMode::Assemble, 5, Item("KIT", 'S', 5, 3.00, 15.00, 'S'), part(), {}));
    EXPECT_DOUBLE_EQ(plan.assembly.item.currentCost, 3.00);
    EXPECT_NEAR(plan.assembly.item.valuation, 25.00, 1e-9);
  }
  {
    // Specific unit: one unit at the parts' cost.
    const AssemblyPlan plan = PlanAssembly(Input(AssemblyMode::Assemble, 1, Item("KIT", 'U', 0, 0, 0, 'S'), part(), {}));
    EXPECT_DOUBLE_EQ(plan.unitCost, 2.00);
    EXPECT_DOUBLE_EQ(plan.assembly.item.currentCost, 2.00);
    EXPECT_DOUBLE_EQ(plan.assembly.item.valuation, 2.00);
  }
}

TEST(PlanAssembly, AValuationBelowHalfACentCountsAsZero) {
  // Ten parts at 0.001 valued 0.010; six used cost 0.006 and leave 0.004.
  const AssemblyPlan plan = PlanAssembly(Input(AssemblyMode::Assemble, 6, Item("KIT", 'A', 0, 0, 0, 'S'),
                                               {Part(Item("TACK", 'A', 10, 0.001, 0.010), 1, {})}, {}));
  EXPECT_EQ(Planned(plan, "TACK").item.valuation, 0);
  EXPECT_NEAR(plan.assembly.item.valuation, 0.006, 1e-12) << "the assembly keeps what it received";
}

TEST(PlanAssembly, DisassemblingALifoKitRecomputesItsValuationFromItsBuckets) {
  // The kit: 3 at 9.00 (newer) and 2 at 8.00, valued 44.00 with a cent of residue;
  // parts: one average-cost part (10 at 1.50) and two FIFO parts (4 at 0.50) a kit.
  const InventoryItemRecord kit = Item("KIT", 'L', 5, 9.00, 44.00, 'S');
  const std::vector<AssemblyPart> parts = {Part(Item("FRAME", 'A', 10, 1.50, 15.00), 1, {}),
                                           Part(Item("BOLT", 'F', 4, 0.50, 2.00), 2, {{kEarly, 4, 0.50}})};
  const AssemblyPlan plan =
      PlanAssembly(Input(AssemblyMode::Disassemble, 2, kit, parts, {{kLate, 3, 9.00}, {kEarly, 2, 8.00}}));
  ASSERT_TRUE(plan.Planned());
  // Two kits back from the newest bucket: 18.00; 1 at 9.00 and 2 at 8.00 remain.
  EXPECT_FLOAT_EQ(plan.assembly.item.periodAdjusted, -2);
  EXPECT_NEAR(plan.assembly.item.valuation, 25.00, 1e-9);
  EXPECT_FLOAT_EQ(plan.assembly.layers.quantities[0], 1);
  EXPECT_DOUBLE_EQ(plan.assembly.item.currentCost, 9.00);
  EXPECT_NEAR(plan.unitCost, 9.00, 1e-12);
  // Frames: 2 back at 1.50; bolts: 4 back at 0.50 as a new bucket behind the old one.
  const PlannedItem& frame = Planned(plan, "FRAME");
  EXPECT_FLOAT_EQ(frame.item.periodReceived, 2);
  EXPECT_NEAR(frame.item.valuation, 18.00, 1e-9);
  EXPECT_DOUBLE_EQ(frame.item.currentCost, 1.50);
  const PlannedItem& bolt = Planned(plan, "BOLT");
  EXPECT_EQ(bolt.layers.dates[1], kToday);
  EXPECT_FLOAT_EQ(bolt.layers.quantities[1], 4);
  EXPECT_DOUBLE_EQ(bolt.layers.costs[1], 0.50);
  EXPECT_NEAR(bolt.item.valuation, 4.00, 1e-9);
  ASSERT_EQ(plan.registerRecords.size(), 3u);
  EXPECT_EQ(plan.registerRecords[0].code, "DCM");
  EXPECT_FLOAT_EQ(plan.registerRecords[1].quantity, 4);
  EXPECT_EQ(plan.registerRecords[2].code, "DIS");
  EXPECT_FLOAT_EQ(plan.registerRecords[2].quantity, -2);
  EXPECT_DOUBLE_EQ(plan.registerRecords[2].unitCost, 9.00);
}

TEST(AssemblyReport, TheLinesOfAnAssemblyAndTheDeficientListing) {
  const InventoryItemRecord kit = Item("HAMMER-ASM", 'A', 0, 0, 0, 'S');
  const AssemblyPlan plan = PlanAssembly(Input(AssemblyMode::Assemble, 5, kit, HammerParts(), {}));
  const std::vector<std::string> detailed = AssemblyReportLines(plan, AssemblyMode::Assemble, 5, true);
  ASSERT_EQ(detailed.size(), 7u);
  EXPECT_EQ(detailed[0], "       5 UNIT(S) OF ITEM P HW  HAMMER-ASM ASSEMBLED");
  EXPECT_EQ(detailed[1], "MAIN...: P    HW   HAMMER-ASM" + std::string(15, ' ') + "0.00          5.00");
  EXPECT_EQ(detailed[2], "COMP(S): P    HW   HANDLE-16" + std::string(16, ' ') + "8.00          3.00");
  EXPECT_EQ(detailed[3], "         P    HW   HEAD-16" + std::string(18, ' ') + "5.00          0.00");
  EXPECT_EQ(AssemblyReportLines(plan, AssemblyMode::Assemble, 5, false).size(), 3u) << "summary: the main item only";
  const std::vector<std::string> headings = AssemblyReportHeadings();
  EXPECT_EQ(headings[0], "         Type Dept Item #" + std::string(12, ' ') + "Quantity WAS  Quantity IS");

  const std::vector<std::string> listing =
      DeficientListingLines(kit, 6, CheckAssemblySupport(HammerParts(), 6).deficient);
  EXPECT_EQ(listing[0], "ASSEMBLY ITEM: P HW  HAMMER-ASM - HAMMER-ASM");
  EXPECT_EQ(listing[1], "NUMBER OF UNITS TO ASSEMBLE: 6");
  EXPECT_EQ(listing.back(), "P HW  HEAD-16          HEAD-16                     6.00           5.00");
}

// ---- The writer over the demo company --------------------------------------------------

class PostAssemblyTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    OpenCompany(true, 3);
  }
  // The demo's buckets are dated October and November 2026; these moves come after.
  static int16_t Today() { return ParseDate("12/01/26").dayNumber; }
  static std::string Kit() { return ItemKey('P', "HW", "HAMMER-ASM"); }
  static std::string Part(const char* number) { return ItemKey('P', "HW", number); }
  static CostRecord Layers(const InventoryItemRecord& item) {
    EXPECT_TRUE(ReadRecordByExactKey(kCostingFileSlot, 1, CostRecordKey(item.department, item.itemNumber, item.costingType)));
    return CostRecordLayout().Unpack(Shared().Files.RecordBuffer[kCostingFileSlot]);
  }
  static std::vector<InventoryTransactionRecord> Register() { return ReadAll(kTransactionFileSlot, InventoryTransactionLayout()); }
  // Every item record as it stands, for before-and-after comparisons.
  static std::vector<std::string> AllItems() {
    std::vector<std::string> out;
    for (const InventoryItemRecord& item : ReadAll(kItemFileSlot, InventoryItemLayout()))
      out.push_back(InventoryItemLayout().Pack(item));
    return out;
  }
};

TEST_F(PostAssemblyTest, FiveHammersAreBuiltAndTheFilesAgreeWithTheRegister) {
  const AssemblyOutcome out = PostAssembly(Kit(), AssemblyMode::Assemble, 5, Today(), "00", "");
  ASSERT_TRUE(out.Written()) << out.messageCode << out.messageText;
  const InventoryItemRecord kit = Item(Kit());
  EXPECT_NEAR(QuantityOnHand(kit), 5, 1e-9);
  EXPECT_NEAR(kit.valuation, 40.80, 1e-9);
  EXPECT_NEAR(kit.currentCost, 8.16, 1e-9);
  const InventoryItemRecord head = Item(Part("HEAD-16"));
  EXPECT_NEAR(QuantityOnHand(head), 0, 1e-9);
  EXPECT_EQ(head.valuation, 0);
  EXPECT_DOUBLE_EQ(BucketQuantityTotal(Layers(head)), 0);
  const InventoryItemRecord grip = Item(Part("GRIP-16"));
  EXPECT_NEAR(CostLayersValue(Layers(grip)), grip.valuation, 1e-9) << "the buckets hold the valuation";
  EXPECT_NEAR(grip.valuation, 4.00, 1e-9);
  // Each register record moves its item's valuation by quantity x unit cost.
  const auto t = Register();
  ASSERT_EQ(t.size(), 5u);
  const struct { const char* number; double before; } items[] = {
      {"HANDLE-16", 16.00}, {"HEAD-16", 26.00}, {"WEDGE", 4.00}, {"GRIP-16", 7.80}, {"HAMMER-ASM", 0.00}};
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(TrimTrailingBlanks(t[k].itemNumber), items[k].number);
    EXPECT_NEAR(Item(Part(items[k].number)).valuation - items[k].before, t[k].quantity * t[k].unitCost, 1e-9)
        << items[k].number;
  }
  EXPECT_TRUE(KeyOnFile(kTransactionFileSlot, 3, "00")) << "the generation's register key";

  // Two taken apart again: the parts come back at their current costs.
  const AssemblyOutcome apart = PostAssembly(Kit(), AssemblyMode::Disassemble, 2, Today(), "00", "");
  ASSERT_TRUE(apart.Written()) << apart.messageCode << apart.messageText;
  EXPECT_NEAR(QuantityOnHand(Item(Kit())), 3, 1e-9);
  EXPECT_NEAR(Item(Kit()).valuation, 40.80 - 2 * 8.16, 1e-9);
  EXPECT_NEAR(QuantityOnHand(Item(Part("WEDGE"))), 34, 1e-9);
  EXPECT_NEAR(Item(Part("HANDLE-16")).valuation, 6.00 + 4.00, 1e-9);
  const CostRecord heads = Layers(Item(Part("HEAD-16")));
  EXPECT_FLOAT_EQ(heads.quantities[0], 2) << "the heads come back as the newest bucket at 5.50";
  EXPECT_DOUBLE_EQ(heads.costs[0], 5.50);
  EXPECT_EQ(Register().size(), 10u);
}

TEST_F(PostAssemblyTest, AComponentLockedElsewhereRefusesTheWholeAssembly) {
  // Another terminal, started before this one opens anything, locks the grip.
  CloseAllFiles();
  const std::string items = InventoryFileName("", "00", InventoryFile::Items, "01");
  suite::testing::PartnerProcess other({LockedElsewhere(items, ItemKey('P', "HW", "GRIP-16"))});
  ASSERT_EQ(other.Run(0), -1);
  RunningFunction(2, 3);
  OpenInventoryFiles();
  ASSERT_EQ(Shared().FileStatus, 0);
  const std::vector<std::string> before = AllItems();

  const AssemblyOutcome out = PostAssembly(Kit(), AssemblyMode::Assemble, 5, Today(), "00", "");
  EXPECT_EQ(out.status, kStatusLockHeld);
  EXPECT_EQ(out.messageText, "An item of this assembly is in use by another program.  Nothing was assembled.");
  EXPECT_EQ(AllItems(), before);
  EXPECT_TRUE(Register().empty());
  // The lock list let go of what it took: the hammer record can be locked again here.
  ASSERT_TRUE(SeekExactKey(kItemFileSlot, 1, Kit()));
  int16_t granted = 0;
  LockRecord(1, granted);
  EXPECT_EQ(granted, -1);
  UnlockRecord(1);

  other.Stop();
  EXPECT_TRUE(PostAssembly(Kit(), AssemblyMode::Assemble, 5, Today(), "00", "").Written());
}

TEST_F(PostAssemblyTest, AShortComponentFoundAtPostingRefusesTheBuild) {
  const std::vector<std::string> before = AllItems();
  const AssemblyOutcome out = PostAssembly(Kit(), AssemblyMode::Assemble, 6, Today(), "00", "");
  EXPECT_EQ(out.messageCode, "058");
  EXPECT_EQ(AllItems(), before);
  EXPECT_TRUE(Register().empty());
}

TEST_F(PostAssemblyTest, ASpecificUnitAssemblyGetsAndGivesUpItsUnit) {
  ASSERT_TRUE(ReadRecordByExactKey(kItemFileSlot, 1, Kit()));
  InventoryItemRecord kit = InventoryItemLayout().Unpack(Shared().Files.RecordBuffer[kItemFileSlot]);
  kit.costingType = 'U';
  InventoryItemLayout().Pack(kit, Shared().Files.RecordBuffer[kItemFileSlot]);
  RewriteRecord();
  ASSERT_EQ(Shared().FileStatus, 0);

  // A serial number in the history is refused before anything is written.
  EXPECT_EQ(PostAssembly(Kit(), AssemblyMode::Assemble, 1, Today(), "00", "CS-10040").messageCode, "065");
  EXPECT_TRUE(Register().empty());

  ASSERT_TRUE(PostAssembly(Kit(), AssemblyMode::Assemble, 1, Today(), "00", "HA-0001").Written());
  SerialUnitRecord unit;
  ASSERT_TRUE(FindSerialUnit(kSerialUnitSlot, "HA-0001", unit));
  EXPECT_EQ(unit.itemKey, Kit());
  // One hammer: 2.00 + 5.50 + 2 x 0.10 + 0.75.
  EXPECT_NEAR(unit.unitCost, 8.45, 1e-9);
  EXPECT_NEAR(Item(Kit()).valuation, 8.45, 1e-9);

  ASSERT_TRUE(PostAssembly(Kit(), AssemblyMode::Disassemble, 1, Today(), "00", "HA-0001").Written());
  EXPECT_FALSE(FindSerialUnit(kSerialUnitSlot, "HA-0001", unit));
  EXPECT_EQ(Item(Kit()).valuation, 0);
  EXPECT_EQ(Register().back().code, "DIS");
  EXPECT_DOUBLE_EQ(Register().back().unitCost, 8.45);
}

}  // namespace
}  // namespace suite
