// Adding an item on the fly: the checks of every field, the defaults of a product and
// of a service, a LIFO item's opening bucket, and a second workstation adding the
// same item number.
#include "inventory/lib/add_item.h"

#include "inventory/lib/cost_layers.h"
#include "inventory/lib/tests/inventory_fixture.h"
#include "runtime/core/dates.h"

namespace suite {
namespace {

using testing_inventory::InventoryTest;
using F = NewItemField;

// Builds an item that passes the check of each field in the table below, so a test can break one
// thing and know that it caused the refusal. It starts from NewItemDefaults with average costing
// asked for and vendor FAST01, then fills in the description.
InventoryItemRecord Valid(char type = kProductItem) {
  InventoryItemRecord item = NewItemDefaults(ItemKey(type, "HW", "NEW-1"), "FAST01", 'A');
  item.description = "NEW ITEM";
  return item;
}

TEST(CheckNewItemField, EveryRefusalWithItsMessageCode) {
  struct Case {
    const char* name;
    F field;
    // A plain function pointer: the lambdas capture nothing and edit the record in place.
    void (*spoil)(InventoryItemRecord&);
    // Chooses the base item, since the same value can be refused differently by type:
    // negativeAllowed Y gives 135 on a service and 103 on a product of costing type U.
    char type;
    int code;
  };
  // Some rows set two fields because the refusal concerns the pair, such as a factor of 0.5 with
  // costing type U (124) or component status C with costing type U (125).
  const Case cases[] = {
      {"extended flag", F::ExtendedFlag, [](InventoryItemRecord& i) { i.hasExtendedDescription = 'X'; }, 'P', 10},
      {"product code", F::ProductCode, [](InventoryItemRecord& i) { i.productCode = '#'; }, 'P', 107},
      {"factor zero", F::ConversionFactor, [](InventoryItemRecord& i) { i.conversionFactor = 0; }, 'P', 121},
      {"factor of a unit item", F::ConversionFactor, [](InventoryItemRecord& i) { i.costingType = 'U'; i.conversionFactor = 0.5f; }, 'P', 124},
      {"vendor of a product", F::VendorId, [](InventoryItemRecord& i) { i.vendorId = "      "; }, 'P', 11},
      {"negative flag", F::NegativeAllowed, [](InventoryItemRecord& i) { i.negativeAllowed = 'Q'; }, 'P', 12},
      {"negative service", F::NegativeAllowed, [](InventoryItemRecord& i) { i.negativeAllowed = 'Y'; }, 'S', 135},
      {"negative unit item", F::NegativeAllowed, [](InventoryItemRecord& i) { i.negativeAllowed = 'Y'; i.costingType = 'U'; }, 'P', 103},
      {"costing blank", F::CostingType, [](InventoryItemRecord& i) { i.costingType = ' '; }, 'P', 13},
      {"costing unknown", F::CostingType, [](InventoryItemRecord& i) { i.costingType = 'X'; }, 'P', 14},
      {"LIFO service", F::CostingType, [](InventoryItemRecord& i) { i.costingType = 'L'; }, 'S', 122},
      {"component status", F::ComponentStatus, [](InventoryItemRecord& i) { i.componentStatus = 'Z'; }, 'P', 15},
      {"unit item as component", F::ComponentStatus, [](InventoryItemRecord& i) { i.costingType = 'U'; i.componentStatus = 'C'; }, 'P', 125},
      {"current cost", F::CurrentCost, [](InventoryItemRecord& i) { i.currentCost = -0.01; }, 'P', 16},
      {"last cost", F::LastCost, [](InventoryItemRecord& i) { i.lastCost = -1; }, 'P', 17},
      {"tax status", F::TaxStatus, [](InventoryItemRecord& i) { i.taxStatus = 'N'; }, 'P', 105},
      {"reorder level", F::ReorderLevel, [](InventoryItemRecord& i) { i.reorderLevel = -1; }, 'P', 18},
      {"reorder quantity", F::ReorderQuantity, [](InventoryItemRecord& i) { i.reorderQuantity = -1; }, 'P', 19},
      {"price A", F::PriceA, [](InventoryItemRecord& i) { i.prices[0] = -1; }, 'P', 20},
      {"price C", F::PriceC, [](InventoryItemRecord& i) { i.prices[2] = -1; }, 'P', 22},
  };
  for (const Case& c : cases) {
    // A fresh item for every case, so one row's spoiled value cannot cause the next row's refusal.
    InventoryItemRecord item = Valid(c.type);
    // The field must pass first; otherwise the code expected below could come from the defaults
    // and not from the spoiled value.
    EXPECT_EQ(CheckNewItemField(c.field, item, false, true), 0) << c.name << " before it is spoiled";
    c.spoil(item);
    EXPECT_EQ(CheckNewItemField(c.field, item, false, true), c.code) << c.name;
  }
  // With payables installed the vendor must be on file.
  EXPECT_EQ(CheckNewItemField(F::VendorId, Valid(), true, false), 89);
  // The same vendor, still not on file, passes once the payables argument is false.
  EXPECT_EQ(CheckNewItemField(F::VendorId, Valid(), false, false), 0);
  // The whole form: the first refusal in the form's order.
  InventoryItemRecord both = Valid();
  // Two faults at once: the cost alone gives 16 and the product code alone 107. Getting 107 shows
  // that form order decides, not the lower code or the field spoiled first.
  both.currentCost = -1;
  both.productCode = '#';
  NewItemField failed{};
  EXPECT_EQ(CheckNewItem(both, false, true, failed), 107);
  EXPECT_EQ(failed, F::ProductCode);
}

TEST(NewItemDefaults, ServicesAreStandardCostAndTaxExempt) {
  // LIFO is asked for, yet the service comes back as S; L on a service would be refused with 122.
  const InventoryItemRecord service = NewItemDefaults(ItemKey('S', "SV", "SETUP"), "", 'L');
  EXPECT_EQ(service.costingType, 'S');
  EXPECT_EQ(service.taxStatus, 'E');
  const InventoryItemRecord product = NewItemDefaults(ItemKey('P', "HW", "X"), "FAST01", 'L');
  EXPECT_EQ(product.costingType, 'L');
  EXPECT_EQ(product.taxStatus, 'T');
  EXPECT_EQ(product.receivingUnit, "EACH");
  EXPECT_FLOAT_EQ(product.conversionFactor, 1);
  EXPECT_EQ(product.componentStatus, 'S');
  EXPECT_EQ(product.reorderReportDate, kNoDate);
  EXPECT_EQ(product.vendorId, "FAST01");
}

class AddItemTest : public InventoryTest {
 protected:
  // The base fixture is set up first, then the company is opened on top of it.
  void SetUp() override {
    InventoryTest::SetUp();
    OpenCompany(false);
  }
};

TEST_F(AddItemTest, ALifoItemWithTenAtFourHasOneBucketDatedTheWorkingDate) {
  // Description, vendor, costing type L, current cost 4.00; 10 on hand; accepted.
  Keys("Deck screws{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}FAST01{Enter}{Enter}{Enter}L{Enter}{Enter}"
       "4.00{F10}10{F10}Y");
  // Typed in lower case on purpose. AddInventoryItem rewrites its argument, so the reads after the
  // call use the upper-case key.
  std::string key = ItemKey('P', "hw", "screw-8");
  AddInventoryItem(key, 'A');
  ASSERT_EQ(SharedScreen().InputResult, 0) << terminal_->Messages();
  EXPECT_EQ(key, ItemKey('P', "HW", "SCREW-8")) << "the new key is upper case";
  const InventoryItemRecord item = Item(key);
  EXPECT_EQ(item.description, PadText("Deck screws", 20));
  EXPECT_FLOAT_EQ(item.beginningQuantity, 10);
  // 10 on hand x 4.00 current cost = 40.00, the same value the single bucket below holds.
  EXPECT_DOUBLE_EQ(item.valuation, 40.00);
  // Key 3 starts with the item type and the department padded to three characters, hence the
  // trailing blank.
  EXPECT_TRUE(KeyOnFile(kItemFileSlot, 3, "PHW "));
  // The read leaves the record in the slot's buffer, which the next line unpacks. It has to be an
  // ASSERT, or a failed read would have the checks below judge whatever the buffer held.
  ASSERT_TRUE(ReadRecordByExactKey(kCostingFileSlot, 1, CostRecordKey("HW", "SCREW-8", 'L')));
  const CostRecord layers = CostRecordLayout().Unpack(Shared().Files.RecordBuffer[kCostingFileSlot]);
  EXPECT_EQ(UsedBucketCount(layers), 1);
  EXPECT_EQ(layers.dates[0], ParseDate("03/15/24").dayNumber);
  EXPECT_FLOAT_EQ(layers.quantities[0], 10);
  EXPECT_DOUBLE_EQ(layers.costs[0], 4.00);
  EXPECT_EQ(layers.flags[0], 'N');
}

TEST_F(AddItemTest, AnItemNumberAnotherWorkstationIsAddingIsInUse) {
  // The other workstation's reservation: the default record under key 1.
  const std::string key = ItemKey('P', "HW", "SCREW-8");
  // Filed under key 1 only, which is enough to make the number taken for the second workstation.
  ASSERT_EQ(AddRecordWithKeys(kItemFileSlot, InventoryItemLayout().Pack(NewItemDefaults(key, "", 'A')), {key}), 0);
  auto& keys = Keys("{Enter}");
  // A copy, because AddInventoryItem may change its argument and the original key is needed for
  // the check at the end.
  std::string typed = key;
  AddInventoryItem(typed, 'A');
  EXPECT_EQ(SharedScreen().InputResult, 2);
  EXPECT_TRUE(keys.ShowedMessage(Shared().Files.FileDescription[kItemFileSlot] +
                                 " record: PHW SCREW-8 is in use by another program. Please try again later."))
      << keys.Messages();
  // A refused add must not clean up a reservation it did not make.
  EXPECT_TRUE(KeyOnFile(kItemFileSlot, 1, key)) << "the other workstation's record stays";
}

TEST_F(AddItemTest, UndoLeavesNoItem) {
  // The keys are queued before the call that consumes them; F8 leaves the form after the
  // description is entered.
  Keys("Deck screws{Enter}{F8}");
  std::string key = ItemKey('P', "HW", "SCREW-8");
  AddInventoryItem(key, 'A');
  // The same result as for a number in use, so the two key checks are what show that nothing was
  // left behind.
  EXPECT_EQ(SharedScreen().InputResult, 2);
  EXPECT_FALSE(KeyOnFile(kItemFileSlot, 1, key));
  // Holds only while the company starts without any HW product, since the prefix would match
  // another one too.
  EXPECT_FALSE(KeyOnFile(kItemFileSlot, 3, "PHW "));
}

}  // namespace
}  // namespace suite
