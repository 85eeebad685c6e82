// The department and item-number fields driven by keys: departments of the other item
// type, the offer to add, the pick lists and the empty-department message.
#include "inventory/lib/item_fields.h"

#include "inventory/lib/inventory_writers.h"
#include "inventory/lib/tests/inventory_fixture.h"

namespace suite {
namespace {

using testing_inventory::InventoryTest;

// Every test here runs the same way: SetUp files three products under HW and EL and one service
// under SV, the test puts a field's markup on the shared screen, queues the keys, calls the entry
// function and then reads InputResult and the shared inventory fields. The keys must be queued
// before the entry call, because that call is what consumes them.
class ItemFieldsTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    OpenCompany(false);
    AddItem('P', "HW", "HAMMER-16", "CLAW HAMMER 16 OZ");
    AddItem('P', "HW", "NAIL-10D", "NAILS 10D 1 LB BOX");
    AddItem('P', "EL", "DRILL-38", "CORDLESS DRILL 3/8");
    AddItem('S', "SV", "DELIVERY", "LOCAL DELIVERY");
    // Departments are looked up under this type, so SV, which holds only a service, counts as
    // missing until a test changes the type to 'S'.
    InventoryShared().CurrentItemType = 'P';
  }
  // A failed ASSERT returns only from this helper, not from SetUp, which goes on to its next line.
  // The test body is then skipped because a fatal failure was recorded.
  static void AddItem(char type, const char* department, const char* number, const char* description) {
    InventoryItemRecord item = BlankInventoryItem(type);
    item.department = department;
    item.itemNumber = number;
    item.description = description;
    int16_t status = 0;
    AddItemRecord(kItemFileSlot, item, status);
    ASSERT_EQ(status, 0);
  }
  // Replaces the markup and clears the edit text, so nothing from an earlier field carries over.
  // It has to be called again before each entry into the department.
  static void DepartmentField() {
    auto& screen = SharedScreen();
    screen.MarkupStart = 0;
    screen.MarkupText() = "[M0501L]DEPARTMENT..: [H]<A{2}051403056>";
    screen.EditText.clear();
  }
  static void ItemNumberField() {
    auto& screen = SharedScreen();
    screen.MarkupStart = 0;
    screen.MarkupText() = "[M0601L]ITEM NUMBER.: [H]<A{2}061415057>";
    screen.EditText.clear();
  }
};

TEST_F(ItemFieldsTest, ADepartmentOfServicesIsNotOnFileForProducts) {
  DepartmentField();
  // The two literals join into one key string: SV is typed, N declines to add it, and the field
  // asks again and takes HW.
  auto& keys = Keys("SV{Enter}N" "HW{Enter}");
  EnterInventoryDepartment(kOfferToAdd);
  EXPECT_TRUE(keys.Showed("This department is not on file.")) << Snapshots();
  EXPECT_EQ(SharedScreen().InputResult, 0);
  // The department is held padded to three characters, hence the trailing space.
  EXPECT_EQ(InventoryShared().CurrentDepartment, "HW ");
  EXPECT_EQ(InventoryShared().AddNewKeyFlag, 0);

  InventoryShared().CurrentItemType = 'S';
  DepartmentField();
  Keys("SV{Enter}");
  // Even with kRefuseNew the field accepts SV now, since the department is on file for services.
  EnterInventoryDepartment(kRefuseNew);
  EXPECT_EQ(InventoryShared().CurrentDepartment, "SV ");
}

TEST_F(ItemFieldsTest, WithoutAddingAMissingDepartmentIsToldAndAskedAgain) {
  DepartmentField();
  // The second Enter answers the message, and Esc then leaves the field, which ends with
  // InputResult 2.
  auto& keys = Keys("ZZ{Enter}{Enter}{Esc}");
  EnterInventoryDepartment(kRefuseNew);
  EXPECT_TRUE(keys.ShowedMessage("DEPARTMENT 'ZZ' IS NOT ON FILE.")) << keys.Messages();
  EXPECT_EQ(SharedScreen().InputResult, 2);
}

TEST_F(ItemFieldsTest, AgreeingToAddADepartmentMakesTheItemNewWithoutALookUp) {
  DepartmentField();
  Keys("PL{Enter}Y");
  EnterInventoryDepartment(kOfferToAdd);
  // The flag stays at -1 into the next field. That is why PIPE-12 below needs no Y: the item
  // number is taken as new without a question.
  EXPECT_EQ(InventoryShared().AddNewKeyFlag, -1);
  ItemNumberField();
  Keys("PIPE-12{Enter}");
  EnterInventoryItemNumber(kOfferToAdd);
  EXPECT_EQ(SharedScreen().InputResult, 0);
  EXPECT_EQ(InventoryShared().AddNewKeyFlag, -1);
  EXPECT_EQ(InventoryShared().CurrentItemNumber, PadText("PIPE-12", 15));
}

TEST_F(ItemFieldsTest, TheDepartmentListShowsTheDepartmentsOfTheItemType) {
  DepartmentField();
  // F2 opens the list with the cursor on EL, and one Down moves it to HW.
  auto& keys = Keys("{F2}{Down}{Enter}");
  EnterInventoryDepartment(kOfferToAdd);
  EXPECT_TRUE(keys.Showed("EL   ")) << Snapshots();
  EXPECT_FALSE(keys.Showed("SV   ")) << "the services' department is not listed for products";
  EXPECT_EQ(InventoryShared().CurrentDepartment, "HW ");  // EL first, then HW
  EXPECT_EQ(SharedScreen().InputResult, 0);
}

TEST_F(ItemFieldsTest, TheItemListOfADepartmentAndTheEmptyDepartmentMessage) {
  InventoryShared().CurrentDepartment = "HW ";
  ItemNumberField();
  // Within HW the list starts at HAMMER-16, so Down and Enter pick NAIL-10D, stored padded to 15
  // characters.
  auto& keys = Keys("{F2}{Down}{Enter}");
  EnterInventoryItemNumber(kOfferToAdd);
  EXPECT_TRUE(keys.Showed("HAMMER-16       - CLAW HAMMER 16 OZ")) << Snapshots();
  EXPECT_EQ(InventoryShared().CurrentItemNumber, PadText("NAIL-10D", 15));

  InventoryShared().CurrentDepartment = "XX ";
  ItemNumberField();
  auto& empty = Keys("{F2}{Enter}{Esc}");
  EnterInventoryItemNumber(kOfferToAdd);
  EXPECT_TRUE(empty.Showed("There are no items on file in this department.")) << Snapshots();
  EXPECT_EQ(SharedScreen().InputResult, 2);
}

TEST_F(ItemFieldsTest, AnItemNotOnFileIsOfferedOrRefused) {
  InventoryShared().CurrentDepartment = "HW ";
  ItemNumberField();
  auto& offer = Keys("SAW-99{Enter}Y");
  EnterInventoryItemNumber(kOfferToAdd);
  EXPECT_TRUE(offer.Showed("This item is not on file for department HW"));
  EXPECT_EQ(InventoryShared().AddNewKeyFlag, -1);

  // If the flag were still -1, the item number would be taken as new without a look-up, and the
  // refusal checked below would not appear.
  InventoryShared().AddNewKeyFlag = 0;  // as the department field leaves it
  ItemNumberField();
  auto& refuse = Keys("SAW-99{Enter}{Enter}{Esc}");
  EnterInventoryItemNumber(kRefuseNew);
  EXPECT_TRUE(refuse.Showed("This item is not on file for this department.")) << Snapshots();
  EXPECT_EQ(SharedScreen().InputResult, 2);
}

}  // namespace
}  // namespace suite
