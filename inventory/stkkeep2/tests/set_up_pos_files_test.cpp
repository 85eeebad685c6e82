// File Setup For Point of Sale over the demo company linked to a point of sale: an
// existing supplement file kept when the user says no, the set-up made anew with
// departments, default tax tables and the negative-quantity change, and the problem
// listing of item and serial numbers the point of sale cannot use.
#include <gtest/gtest.h>

#include "inventory/lib/file_replacement.h"
#include "inventory/lib/inventory_writers.h"
#include "inventory/lib/point_of_sale_files.h"
#include "runtime/files/unit_of_work.h"
#include "inventory/stkkeep2/tests/stkkeep2_fixture.h"

namespace suite::testing_inventory {
namespace {

// Runs the point-of-sale set-up on scripted keys and compares the supplement, department and item
// files with what they should then hold. The set-up opens files of its own, so the tests run it
// without reopening the table. Each reader opens the one file it needs in slot 1, copies out what
// it wants and closes everything again, and has to be called between runs, not while other files
// are in use. The last test plants awkward numbers first and reads the problem listing.
class PosSetUpTest : public Stkkeep2Test {
 protected:
  void SetUp() override {
    Stkkeep2Test::SetUp();
    MakeCompany(true, true);
  }
  static std::string Supplement() { return InventoryFileName("", "00", InventoryFile::Supplement, "01"); }
  static std::vector<ItemSupplementRecord> Supplements() {
    OpenInSlots({Supplement()});
    auto all = ReadAll(1, ItemSupplementLayout());
    CloseAllFiles();
    return all;
  }
  static std::vector<std::string> DepartmentCodes() {
    OpenInSlots({"POS/DEPT.DAT"});
    std::vector<std::string> codes;
    // Keeps the first four characters of each record, padding included, and returns true so that
    // the pass goes on to the next one.
    PassOverKeyRange(1, 1, "", "", [&](const PassEntry& e) {
      codes.push_back(e.record.substr(0, 4));
      return true;
    });
    CloseAllFiles();
    return codes;
  }
  static InventoryItemRecord Stored(const std::string& key) {
    OpenInSlots({InventoryFileName("", "00", InventoryFile::Items, "01")});
    EXPECT_TRUE(ReadRecordByExactKey(1, 1, key));
    const InventoryItemRecord item = InventoryItemLayout().Unpack(Shared().Files.RecordBuffer[1]);
    CloseAllFiles();
    return item;
  }
};

TEST_F(PosSetUpTest, AnExistingSupplementFileDeclinedLeavesEverythingAsItWas) {
  const size_t before = Supplements().size();
  // With no supplements at the start, the later comparison would pass on an empty file and prove
  // nothing.
  ASSERT_GT(before, 0u);
  auto& keys = Run(kPosFileSetup, "FN{F10}", false);
  EXPECT_TRUE(keys.Showed("Already Exists")) << Snapshots();
  EXPECT_EQ(Supplements().size(), before);
  EXPECT_EQ(Stored(ItemKey('P', "HW", "NAIL-10D")).negativeAllowed, 'N');
  // The menu came back after the refusal.
  int menus = 0;
  // One showing is the menu at the start, so at least a second is needed to prove that it came
  // back.
  for (const auto& shot : keys.Snapshots()) menus += shot.find("File Setup For Point of Sale") != std::string::npos ? 1 : 0;
  EXPECT_GE(menus, 2) << Snapshots();
}

TEST_F(PosSetUpTest, TheSetUpMakesASupplementPerItemSoldTheDepartmentsAndTheFlags) {
  // The 1 is the tax table given for the items, and it comes back as the leading digit in the
  // nails' tax digits, 100.
  auto& keys = Run(kPosFileSetup, "FYYY1{Enter}{Enter}{Enter}Y{Enter}", false);
  EXPECT_TRUE(keys.Showed("holds")) << "the second question names what the file holds";
  // The demo's eleven items less its four component-only parts: the nails, drill,
  // claw hammer, paint, saw, delivery and the shop-built hammer.
  EXPECT_TRUE(keys.Showed("Number of Items Processed:          7")) << Snapshots();
  const auto sups = Supplements();
  ASSERT_EQ(sups.size(), 7u) << "every item but the component-only parts";
  // The price check inside the loop runs only if the assembly's record is met, so this flag proves
  // that it was.
  bool shopHammer = false;
  for (const ItemSupplementRecord& s : sups) {
    // Runs for each supplement, so a component-only part fails the test wherever it stands in the
    // file.
    for (const char* part : {"HANDLE-16", "HEAD-16", "WEDGE", "GRIP-16"})
      EXPECT_NE(s.itemKey, ItemKey('P', "HW", part)) << "a component only is not sold";
    if (s.itemKey == ItemKey('P', "HW", "HAMMER-ASM")) {
      shopHammer = true;
      EXPECT_EQ(s.BreakPrice(1), 19.99) << "an assembly is sold at its own price";
    }
    if (s.itemKey == ItemKey('P', "EL", "SAW-CIRC")) {
      EXPECT_EQ(s.specificUnit, 'Y');
    }
    if (s.itemKey == ItemKey('S', "SV", "DELIVERY")) {
      EXPECT_EQ(s.taxDigits, "000") << "a tax-exempt service";
    }
    if (s.itemKey == ItemKey('P', "HW", "NAIL-10D")) {
      EXPECT_EQ(s.taxDigits, "100");
      // The point-of-sale department has four characters, one more than the item's own department,
      // hence the two blanks.
      EXPECT_EQ(s.posDepartment, "HW  ");
      EXPECT_EQ(s.BreakPrice(1), 3.49);
      EXPECT_EQ(s.BreakQuantity(1), 1.0);
    }
  }
  EXPECT_TRUE(shopHammer);
  // The declined set-up in the test above shows this flag as N, so the Y comes from the set-up.
  EXPECT_EQ(Stored(ItemKey('P', "HW", "NAIL-10D")).negativeAllowed, 'Y');
  EXPECT_EQ(Stored(ItemKey('P', "EL", "SAW-CIRC")).negativeAllowed, 'N') << "specific units never go negative";
  EXPECT_EQ(Stored(ItemKey('S', "SV", "DELIVERY")).negativeAllowed, 'N') << "a service keeps its flag";
  const auto codes = DepartmentCodes();
  // The codes were read with their padding, so the wanted code is brought to the same
  // four-character form before the search.
  for (const char* d : {"HW", "EL", "PT", "SV"})
    EXPECT_NE(std::find(codes.begin(), codes.end(), PosTableField(d, 4)), codes.end()) << d;
  EXPECT_TRUE(FileIsThere("PSTAX.D01"));
}

TEST_F(PosSetUpTest, ATaxTableNotOnFileIsRefused) {
  // Table 7 is entered where the full set-up gives 1. The Escapes and F10 then leave without
  // finishing.
  auto& keys = Run(kPosFileSetup, "FYYN7{Enter}{Enter}{Esc}{Esc}{F10}", false);
  EXPECT_TRUE(keys.Showed("tax table is not on file")) << Snapshots();
}

TEST_F(PosSetUpTest, TheProblemListingShowsLongLowerCaseAndDuplicateNumbers) {
  // Two numbers alike in their first 12 characters, a lower-case number, a lower-case serial.
  OpenInSlots({InventoryFileName("", "00", InventoryFile::Items, "01"), Supplement(),
               InventoryFileName("", "00", InventoryFile::SerialUnits, "01")});
  // LONGITEMNUMB is exactly twelve characters, so the first two numbers are both too long and
  // alike where they are cut. The third is short enough and fails only for its lower case.
  for (const char* number : {"LONGITEMNUMB-1", "LONGITEMNUMB-2", "nails-lc"}) {
    InventoryItemRecord item = BlankInventoryItem('P');
    item.department = "HW ";
    item.itemNumber = number;
    item.description = "TEST ITEM";
    item.vendorId = "FAST01";
    int16_t status = 0;
    // The slots follow the order of the names opened above: items in 1, supplements in 2, serial
    // units in 3.
    AddItemRecord(1, item, status);
    ASSERT_EQ(status, 0);
    const ItemSupplementRecord s = SetUpSupplementRecord(item);
    // Each new item gets its supplement too, filed under all three keys, as an item known to the
    // point of sale would have.
    ASSERT_EQ(AddRecordWithNumberedKeys(2, ItemSupplementLayout().Pack(s), {{1, s.itemKey}, {2, SupplementKey2(s)}, {3, SupplementKey3(s)}}), 0);
  }
  SerialUnitRecord unit{ItemKey('P', "EL", "SAW-CIRC"), "cs-lower", 50, 'A'};
  int16_t status = 0;
  AddSerialUnitRecord(3, unit, status);
  ASSERT_EQ(status, 0);
  // Releases the three files before the set-up opens its own.
  CloseAllFiles();
  Run(kPosFileSetup, "PS{F10}{Esc}", false);
  EXPECT_TRUE(ReportHas("The following item numbers are not unique:")) << ReportText();
  EXPECT_TRUE(ReportHas("LONGITEMNUMB   PHW LONGITEMNUMB-1")) << ReportText();
  // The shared twelve characters are printed once for the group, and the second number has blanks
  // in their place.
  EXPECT_TRUE(ReportHas("               PHW LONGITEMNUMB-2")) << ReportText();
  EXPECT_TRUE(ReportHas("HW          nails-lc         Contains lower case characters")) << ReportText();
  EXPECT_TRUE(ReportHas("LONGITEMNUMB-1   Greater than 12 characters")) << ReportText();
  EXPECT_TRUE(ReportHas("The following serial numbers contain lower case characters:")) << ReportText();
  EXPECT_TRUE(ReportHas("cs-lower")) << ReportText();
  EXPECT_TRUE(ReportHas("*** End of Problem Item Numbers Listing ***")) << ReportText();
}

}  // namespace
}  // namespace suite::testing_inventory
