// Renumbering items over the demo company linked to a point of sale, with an
// extended description, two assemblies using the nails, and register transactions:
// every file that stores the item key follows the new key, the department index
// keeps one entry per department leading to an item of it, a product turned service
// loses its layers or units, and nothing happens for equal or incomplete keys. Then
// the screens: a key typed by hand, the walk by vendor, and the refusals.
#include <gtest/gtest.h>

#include "inventory/lib/inventory_writers.h"
#include "inventory/lib/item_renumbering.h"
#include "inventory/stkkeep2/tests/stkkeep2_fixture.h"

namespace suite::testing_inventory {
namespace {

std::string Nails() { return ItemKey('P', "HW", "NAIL-10D"); }
std::string Hammer() { return ItemKey('P', "HW", "HAMMER-16"); }
std::string Drill() { return ItemKey('P', "EL", "DRILL-38"); }
std::string Saw() { return ItemKey('P', "EL", "SAW-CIRC"); }
std::string Paint() { return ItemKey('P', "PT", "PAINT-WHT"); }

class RenumberTest : public Stkkeep2Test {
 protected:
  void SetUp() override {
    Stkkeep2Test::SetUp();
    MakeCompany(true, true);
    Open(kChangeItemNumbers);
    auto& s = Shared();
    // The nails get an extended description.
    ASSERT_TRUE(ReadRecordByExactKey(kItemFileSlot, 1, Nails()));
    InventoryItemRecord nails = InventoryItemLayout().Unpack(s.Files.RecordBuffer[kItemFileSlot]);
    nails.hasExtendedDescription = 'Y';
    InventoryItemLayout().Pack(nails, s.Files.RecordBuffer[kItemFileSlot]);
    RewriteRecord();
    ExtendedDescriptionRecord exd = ExtendedDescriptionLayout().Blank();
    exd.itemKey = Nails();
    exd.lines[0] = "BRIGHT COMMON NAILS";
    ASSERT_EQ(AddRecordWithKeys(kExtendedDescriptionSlot, ExtendedDescriptionLayout().Pack(exd), {Nails()}), 0);
    // The hammer is built from its handle and nails; the drill kit takes nails too.
    for (const auto& [assembly, component] : {std::pair{Hammer(), ItemKey('P', "HW", "HANDLE-16")},
                                              std::pair{Hammer(), Nails()}, std::pair{Drill(), Nails()}}) {
      ComponentRecord c{assembly, component, 2};
      ASSERT_EQ(AddRecordWithNumberedKeys(kComponentFileSlot, ComponentLayout().Pack(c), {{1, assembly}, {2, component}}), 0);
    }
    // Register transactions: two of the nails, one of the hammer, one of the paint.
    for (const std::string& key : {Nails(), Nails(), Hammer(), Paint()}) {
      InventoryTransactionRecord t = InventoryTransactionLayout().Blank();
      t.itemType = key[0];
      t.department = key.substr(1, 3);
      t.itemNumber = key.substr(4);
      t.generation = "00";
      t.date = Day("11/20/26");
      t.code = "SAL";
      t.quantity = 1;
      int16_t status = 0;
      AddTransactionRecord(kTransactionFileSlot, t, status);
      ASSERT_EQ(status, 0);
    }
  }

  static int16_t SupplementSlot() { return InventoryShared().ItemSupplementFileSlot; }
  // The department of the item the department index entry of type + department leads to.
  static std::string DepartmentOfIndexEntry(const std::string& index) {
    if (!ReadRecordByExactKey(kItemFileSlot, 3, index)) return "(none)";
    return InventoryItemLayout().Unpack(Shared().Files.RecordBuffer[kItemFileSlot]).department;
  }
  static std::vector<InventoryTransactionRecord> Register() { return ReadAll(kTransactionFileSlot, InventoryTransactionLayout()); }
};

TEST_F(RenumberTest, ANewItemNumberFollowsIntoEveryFile) {
  const std::string to = ItemKey('P', "HW", "NAIL-12D");
  const RenumberOutcome out = RenumberItem(Nails(), to);
  ASSERT_EQ(out.status, 0);
  EXPECT_TRUE(out.renumbered);
  EXPECT_FALSE(KeyOnFile(kItemFileSlot, 1, Nails()));
  const InventoryItemRecord moved = Item(to);
  EXPECT_EQ(moved.itemNumber, "NAIL-12D       ");
  EXPECT_EQ(moved.vendorId, "FAST01");
  EXPECT_TRUE(KeyOnFile(kItemFileSlot, 2, "FAST01")) << "the vendor index stays";
  // Supplement under keys 1 and 3, extended description, costing record.
  ASSERT_TRUE(ReadRecordByExactKey(SupplementSlot(), 1, to));
  EXPECT_EQ(Shared().Files.RecordBuffer[static_cast<size_t>(SupplementSlot())].substr(0, 19), to);
  EXPECT_TRUE(KeyOnFile(SupplementSlot(), 3, PadText("NAIL-12D", 15)));
  EXPECT_FALSE(KeyOnFile(SupplementSlot(), 3, PadText("NAIL-10D", 15)));
  ASSERT_TRUE(ReadRecordByExactKey(kExtendedDescriptionSlot, 1, to));
  EXPECT_EQ(ExtendedDescriptionLayout().Unpack(Shared().Files.RecordBuffer[kExtendedDescriptionSlot]).lines[0],
            PadText("BRIGHT COMMON NAILS", 40));
  ASSERT_TRUE(ReadRecordByExactKey(kCostingFileSlot, 1, CostRecordKey("HW", "NAIL-12D", 'F')));
  const CostRecord layers = CostRecordLayout().Unpack(Shared().Files.RecordBuffer[kCostingFileSlot]);
  EXPECT_EQ(layers.itemNumber, "NAIL-12D       ");
  EXPECT_FLOAT_EQ(layers.quantities[0], 25);
  EXPECT_FALSE(KeyOnFile(kCostingFileSlot, 1, CostRecordKey("HW", "NAIL-10D", 'F')));
  // Both bills of material keep their line, under the new key.
  const auto uses = ReadAll(kComponentFileSlot, ComponentLayout(), 2, to);
  int lines = 0;
  for (const ComponentRecord& c : uses) lines += c.componentKey == to ? 1 : 0;
  EXPECT_EQ(lines, 2);
  EXPECT_FALSE(KeyOnFile(kComponentFileSlot, 2, Nails()));
  // The nails' transactions carry the new number; the hammer's is left alone.
  int nails = 0, hammer = 0;
  for (const InventoryTransactionRecord& t : Register()) {
    nails += t.itemNumber == "NAIL-12D       " ? 1 : 0;
    hammer += t.itemNumber == "HAMMER-16      " ? 1 : 0;
    EXPECT_NE(t.itemNumber, "NAIL-10D       ");
  }
  EXPECT_EQ(nails, 2);
  EXPECT_EQ(hammer, 1);
}

// The department index entry of HW led to the nails (the first HW item): moving them
// to TL moves it to another HW item, and TL gets its entry.
TEST_F(RenumberTest, ADepartmentKeepsAnIndexEntryLeadingToOneOfItsItems) {
  ASSERT_EQ(DepartmentOfIndexEntry("PHW "), "HW ");
  ASSERT_EQ(RenumberItem(Nails(), ItemKey('P', "TL", "NAIL-10D")).status, 0);
  EXPECT_EQ(DepartmentOfIndexEntry("PHW "), "HW ") << "the entry must lead to an item of HW";
  EXPECT_EQ(DepartmentOfIndexEntry("PTL "), "TL ");
  // The transactions moved with their key-1 and key-2 entries.
  EXPECT_TRUE(KeyOnFile(kTransactionFileSlot, 1, "PTL 00"));
  EXPECT_TRUE(KeyOnFile(kTransactionFileSlot, 2, "00PTL "));
  EXPECT_TRUE(KeyOnFile(kTransactionFileSlot, 1, "PHW 00")) << "the hammer's transaction stays";
}

TEST_F(RenumberTest, TheLastItemOfADepartmentTakesTheDepartmentAlong) {
  ASSERT_EQ(RenumberItem(Paint(), ItemKey('P', "PNT", "PAINT-WHT")).status, 0);
  EXPECT_FALSE(KeyOnFile(kItemFileSlot, 3, "PPT "));
  EXPECT_EQ(DepartmentOfIndexEntry("PPNT"), "PNT");
  EXPECT_FALSE(KeyOnFile(kTransactionFileSlot, 1, "PPT 00"));
  EXPECT_FALSE(KeyOnFile(kTransactionFileSlot, 2, "00PPT "));
  EXPECT_TRUE(KeyOnFile(kTransactionFileSlot, 2, "00PPNT"));
}

TEST_F(RenumberTest, ALifoProductTurnedServiceLosesItsLayersAndIsStandardCosted) {
  const std::string to = ItemKey('S', "EL", "DRILL-38");
  ASSERT_EQ(RenumberItem(Drill(), to).status, 0);
  const InventoryItemRecord drill = Item(to);
  EXPECT_EQ(drill.costingType, 'S');
  EXPECT_EQ(drill.negativeAllowed, 'N');
  EXPECT_FALSE(KeyOnFile(kCostingFileSlot, 1, CostRecordKey("EL", "DRILL-38", 'L')));
  EXPECT_EQ(DepartmentOfIndexEntry("SEL "), "EL ");
}

TEST_F(RenumberTest, ASpecificUnitProductTurnedServiceLosesItsUnitsButKeepsItsHistory) {
  const std::string to = ItemKey('S', "EL", "SAW-CIRC");
  ASSERT_EQ(RenumberItem(Saw(), to).status, 0);
  EXPECT_FALSE(KeyOnFile(kSerialUnitSlot, 1, Saw()));
  EXPECT_FALSE(KeyOnFile(kSerialUnitSlot, 2, PadText("CS-10041", 25)));
  EXPECT_TRUE(KeyOnFile(kSerialTrackingSlot, 1, to));
}

TEST_F(RenumberTest, ASpecificUnitItemKeepsItsUnitsUnderTheNewKey) {
  const std::string to = ItemKey('P', "EL", "SAW-7");
  ASSERT_EQ(RenumberItem(Saw(), to).status, 0);
  const auto units = ReadAll(kSerialUnitSlot, SerialUnitLayout(), 1, to);
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0].itemKey, to);
  EXPECT_EQ(units[1].itemKey, to);
  ASSERT_TRUE(ReadRecordByExactKey(kSerialUnitSlot, 2, PadText("CS-10042", 25)));
  EXPECT_EQ(SerialUnitLayout().Unpack(Shared().Files.RecordBuffer[kSerialUnitSlot]).itemKey, to);
  ASSERT_TRUE(ReadRecordByExactKey(kSerialTrackingSlot, 2, PadText("CS-10040", 25)));
  EXPECT_EQ(SerialTrackingLayout().Unpack(Shared().Files.RecordBuffer[kSerialTrackingSlot]).itemKey, to);
}

TEST_F(RenumberTest, EqualOrIncompleteKeysChangeNothing) {
  for (const std::string& to : {Nails(), ItemKey('P', "   ", "NAIL-10D"), ItemKey('P', "HW", ""), ItemKey(' ', "HW", "X")}) {
    const RenumberOutcome out = RenumberItem(Nails(), to);
    EXPECT_EQ(out.status, 0);
    EXPECT_FALSE(out.renumbered) << to;
  }
  EXPECT_TRUE(KeyOnFile(kItemFileSlot, 1, Nails()));
  const RenumberOutcome missing = RenumberItem(ItemKey('P', "HW", "NO-SUCH"), ItemKey('P', "HW", "OTHER"));
  EXPECT_EQ(missing.status, 0);
  EXPECT_FALSE(missing.renumbered);
}

TEST_F(RenumberTest, ANewKeyTakenInAnotherFileIsReported) {
  // A costing record already filed under the new key refuses the move of the nails' layers.
  CostRecord stray = BlankCostRecord("HW", "NAIL-12D", 'F');
  int16_t status = 0;
  AddCostingRecord(kCostingFileSlot, stray, status);
  ASSERT_EQ(status, 0);
  const RenumberOutcome out = RenumberItem(Nails(), ItemKey('P', "HW", "NAIL-12D"));
  EXPECT_EQ(out.status, kStatusDuplicateKey);
  EXPECT_EQ(out.failedSlot, kCostingFileSlot);
  EXPECT_FALSE(out.renumbered);
  EXPECT_TRUE(KeyOnFile(kItemFileSlot, 1, Nails())) << "nothing was written";
  EXPECT_TRUE(KeyOnFile(kCostingFileSlot, 1, CostRecordKey("HW", "NAIL-10D", 'F')));
}

// ---- the screens ------------------------------------------------------------------------

TEST_F(RenumberTest, AKeyTypedByHandIsRenumberedAndPrinted) {
  auto& keys = Run(kChangeItemNumbers, std::string(kScreenReport) +
                                           "{Enter}M{Enter}HW{Enter}NAIL-10D{Enter}{Enter}HW{Enter}NAIL-12D{Enter}Y"
                                           "{Esc}{F10}{Esc}");
  EXPECT_TRUE(keys.Showed("PLEASE NOTE")) << Snapshots();
  EXPECT_TRUE(KeyOnFile(kItemFileSlot, 1, ItemKey('P', "HW", "NAIL-12D"))) << Snapshots();
  EXPECT_TRUE(ReportHas("    P      HW      NAIL-10D                 P      HW      NAIL-12D")) << ReportText();
  EXPECT_TRUE(ReportHas("--------- OLD ITEM ID ---------")) << ReportText();
  EXPECT_TRUE(ReportHas("*** End of Change Item Numbers Control Report ***")) << ReportText();
}

TEST_F(RenumberTest, TheTypedKeysAreChecked) {
  // An existing item that is not on file; a new key that is; a long new number
  // refused at the question; then Escape back out.
  auto& keys = Run(kChangeItemNumbers, "N{Enter}M{Enter}HW{Enter}NOPE{Enter}{Enter}NAIL-10D{Enter}{Enter}HW{Enter}"
                                       "HAMMER-16{Enter}{Enter}NAIL-10D-LONGER{Enter}N{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{F10}");
  EXPECT_TRUE(keys.Showed("This item does not exist in the Items Master file.")) << Snapshots();
  EXPECT_TRUE(keys.Showed("This item already exists in the Items Master file.")) << Snapshots();
  EXPECT_TRUE(keys.Showed("first 12 characters")) << Snapshots();
  EXPECT_TRUE(KeyOnFile(kItemFileSlot, 1, Nails()));
  EXPECT_TRUE(KeyOnFile(kItemFileSlot, 1, Hammer()));
}

// The walk by vendor starts with the delivery (no vendor): renumbered; the paint
// (COAT03) next: left by quitting the walk.
TEST_F(RenumberTest, TheWalkByVendorOffersEachItemInTurn) {
  auto& keys = Run(kChangeItemNumbers, "N{Enter}A{Enter}{Enter}DELIVERY-2{Enter}Y{Esc}Y{F10}");
  EXPECT_TRUE(KeyOnFile(kItemFileSlot, 1, ItemKey('S', "SV", "DELIVERY-2"))) << Snapshots();
  EXPECT_TRUE(keys.Showed("PAINT-WHT")) << Snapshots();
  EXPECT_TRUE(keys.Showed("Are you sure that you want to quit?")) << Snapshots();
  EXPECT_TRUE(KeyOnFile(kItemFileSlot, 1, Paint()));
}

TEST_F(RenumberTest, ChangesNotAllowedByTheOptionsGoBackToTheMenu) {
  auto& keys = RunAdjusted(kChangeItemNumbers, [] { InventoryShared().Options.allowChanges = 'N'; }, "N{Enter}");
  EXPECT_TRUE(keys.Showed("not allowed")) << Snapshots();
  EXPECT_FALSE(keys.Showed("PLEASE NOTE")) << Snapshots();
}

}  // namespace
}  // namespace suite::testing_inventory
