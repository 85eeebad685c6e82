// The point-of-sale information of an item: the new supplement record, its rules
// (component-only items, tax-exempt items, specific units), the checks against the
// point-of-sale tables, and the set-up of a linked company's files.
#include "inventory/lib/point_of_sale_info.h"

#include "common/records/point_of_sale.h"
#include "inventory/lib/add_item.h"
#include "inventory/lib/point_of_sale_files.h"
#include "inventory/lib/record_pick_lists.h"
#include "inventory/lib/tests/inventory_fixture.h"

namespace suite {
namespace {

using testing_inventory::InventoryTest;

// The plain tests pass the item made here, which is stored in no file, through the building of a
// supplement and the rules for it. The LinkedCompanyTest cases need real files: their set-up
// writes the link record, sets the link flag and only then opens the company. They then type
// scripted keys into the screens and check the record handed back, the messages shown or the
// records stored. Costing type 'U' and the extended description matter, because the flags expected
// of the saw's supplement depend on them.
InventoryItemRecord Saw() {
  InventoryItemRecord item = BlankInventoryItem(kProductItem);
  item.department = "EL ";
  item.itemNumber = PadText("SAW-CIRC", 15);
  item.description = PadText("CIRCULAR SAW 7 1/4", 20);
  item.costingType = 'U';
  item.hasExtendedDescription = 'Y';
  return item;
}

TEST(NewSupplementRecord, BuiltFromTheItem) {
  const ItemSupplementRecord r = NewSupplementRecord(Saw());
  EXPECT_EQ(r.itemKey, ItemKey('P', "EL", "SAW-CIRC"));
  EXPECT_EQ(r.description, PadText("CIRCULAR SAW 7 1/4", 20));
  // The item's own department EL is not carried over: a new record leaves the point-of-sale
  // department blank until one is entered, unlike BuildSupplementalRecord, which can fill it in.
  EXPECT_EQ(r.posDepartment, "    ");
  EXPECT_DOUBLE_EQ(r.BreakQuantity(1), 1.0);
  for (int n = 1; n <= 5; ++n) EXPECT_DOUBLE_EQ(r.BreakPrice(n), 0.0);
  EXPECT_DOUBLE_EQ(r.BreakQuantity(2), 0.0);
  EXPECT_EQ(r.taxDigits, "000");
  EXPECT_EQ(r.hasExtendedDescription, 'Y');
  EXPECT_EQ(r.specificUnit, 'Y');
  const std::string bytes = ItemSupplementLayout().Pack(r);
  // The breaks are ten 8-byte numbers from offset 101. The first holds the quantity 1.0, so the
  // other nine, 9 x 8 = 72 bytes, run from 109 up to the tax digits at 181.
  EXPECT_EQ(bytes.substr(109, 72), std::string(72, '\0')) << "the other breaks and every price are zero bytes";
  EXPECT_EQ(bytes[185], 'Y');
}

TEST(SupplementRules, TaxExemptItemsKeepNoTaxTable) {
  InventoryItemRecord exempt = Saw();
  exempt.taxStatus = 'E';
  ItemSupplementRecord r = NewSupplementRecord(exempt);
  r.taxDigits = "123";
  // The digits were set after the record was built, so the "000" below can only come from this
  // call. The item's tax status overrides whatever the record already holds.
  ApplyItemToSupplement(exempt, r);
  EXPECT_EQ(r.taxDigits, "000");
  // The exemption outranks the third argument: the digit is refused although true is passed, the
  // same value with which '1' is accepted for a taxable item.
  EXPECT_EQ(TaxDigitFault('2', 'E', true),
            "This item is a tax exempt item.  You cannot assign a tax code to a tax exempt item.");
  EXPECT_EQ(TaxDigitFault('4', 'T', false), "This is an invalid tax code.");
  EXPECT_EQ(TaxDigitFault('1', 'T', true), "");
}

TEST(SupplementRules, AComponentOnlyItemGetsNoRecord) {
  InventoryItemRecord part = Saw();
  part.componentStatus = 'N';
  ItemSupplementRecord r = ItemSupplementLayout().Blank();
  int16_t result = 0;
  // The record goes in blank and must come back with its 19-character key (type 1, department 3,
  // number 15) still blank, so -1 means that nothing was filled in.
  ShowPointOfSaleInfo(part, r, true, kPointOfSaleEdit, result);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(r.itemKey, std::string(19, ' '));
}

// A company linked to a point of sale in "POS\": SUPPCOMP.DAT names its directory.
class LinkedCompanyTest : public InventoryTest {
 protected:
  // The order counts. The link file is created and record 1 written through slot 1, then
  // everything is closed so that OpenCompany starts with no slot in use. The company code must
  // equal the one in the link record before HasPointOfSaleLink is asked, and the flag must be set
  // before the company is opened.
  void SetUp() override {
    InventoryTest::SetUp();
    int16_t status = 0;
    CreatePlainFile("SUPPCOMP.DAT", status);
    ASSERT_EQ(status, 0);
    OpenPlain();
    SupplementalCompanyRecord link = SupplementalCompanyRecordLayout().Blank();
    link.productCode = "PS";
    link.companyCode = "01";
    link.directory = "POS\\";
    WriteRecordByNumber(Shared().Files.FileHandle[1], 1, kSupplementalCompanyRecordLength,
                        SupplementalCompanyRecordLayout().Pack(link), status);
    ASSERT_EQ(status, 0);
    CloseAllFiles();
    ProgramShared().CompanyCode = "01";
    InventoryShared().PointOfSaleLinked = HasPointOfSaleLink() != 0;
    ASSERT_TRUE(InventoryShared().PointOfSaleLinked);
    OpenCompany(true);
  }
  static void OpenPlain() {
    auto& s = Shared();
    // Slot 1 alone is given a name here; clearing the names from 2 on keeps OpenSlotFiles from
    // opening files left over from earlier use.
    s.Files.FileName[1] = "SUPPCOMP.DAT";
    s.Files.FileMode[1] = kModePlainShared;
    ClearSlotNamesFrom(2);
    int16_t failed = 0, status = 0;
    OpenSlotFiles(failed, status);
    ASSERT_EQ(status, 0);
  }
};

TEST_F(LinkedCompanyTest, TheSetUpMakesTheSupplementsAndTablesAndEntryOpensThem) {
  const auto& in = InventoryShared();
  ASSERT_GT(in.ItemSupplementFileSlot, 0);
  // The link record holds the directory as "POS\", but the slot's file name has a forward slash.
  EXPECT_EQ(Shared().Files.FileName[static_cast<size_t>(in.PosDepartmentSlot)], "POS/DEPT.DAT");
  EXPECT_EQ(in.PosStoreSlot, in.PosDepartmentSlot + 3);
  const auto supplements = ReadAll(in.ItemSupplementFileSlot, ItemSupplementLayout());
  // Without this flag the loop would also pass on an empty file or one that lacks the saw.
  bool saw = false;
  for (const auto& r : supplements) {
    EXPECT_NE(r.itemKey, ItemKey('P', "HW", "HANDLE-16")) << "a component-only item has none";
    if (r.itemKey == ItemKey('P', "EL", "SAW-CIRC")) {
      saw = true;
      EXPECT_EQ(r.specificUnit, 'Y');
      // The set-up gives the first break a price, where NewSupplementRecord leaves it at zero.
      EXPECT_DOUBLE_EQ(r.BreakPrice(1), 99.00);
    }
  }
  EXPECT_TRUE(saw);
  // Department keys are filled with NULs to 4 characters, so "HW" with blanks would be another
  // key. The explicit length keeps the NULs, at which a plain literal would end.
  EXPECT_TRUE(KeyOnFile(in.PosDepartmentSlot, 1, std::string("HW\0\0", 4)));
}

TEST_F(LinkedCompanyTest, DepartmentsAndTaxTablesAreCheckedAgainstThePointOfSaleFiles) {
  InventoryItemRecord item = Saw();
  item.taxStatus = 'T';
  ItemSupplementRecord r;
  // An unknown department is refused; F2 lists the departments blank padded; tax
  // table 4 is not on file, 2 is.
  // ZZZZ refused; SV from the list and accepted; a blank class opens its list: 0000.
  std::string script = "ZZZZ{Enter}{Enter}{F2}{End}{Enter}{Enter}{Enter}{Enter}";
  for (int k = 0; k < 17; ++k) script += "{Enter}";  // sub-class to the last category
  script += "4{Enter}{Enter}2{Enter}{Enter}{Enter}Y";  // city tax table 4 refused, then 2
  auto& keys = Keys(script);
  int16_t result = 0;
  ShowPointOfSaleInfo(item, r, true, kPointOfSaleEdit, result);
  EXPECT_EQ(result, 0) << keys.Messages();
  EXPECT_TRUE(keys.ShowedMessage("This Point of Sale department does not exist.")) << keys.Messages();
  EXPECT_TRUE(keys.Showed("HW   - INVENTORY DEPART. HW")) << Snapshots();
  EXPECT_TRUE(keys.ShowedMessage("This is an invalid tax code.")) << keys.Messages();
  EXPECT_EQ(r.posDepartment, "SV  ") << "the last department of the list";
  // The 2 replaces the refused 4 in the first digit; the Enters after it leave the other two at 0.
  EXPECT_EQ(r.taxDigits, "200");
  EXPECT_EQ(r.specificUnit, 'Y');
}

TEST_F(LinkedCompanyTest, AnItemAddedOnTheFlyGetsItsSupplementAndExtendedDescription) {
  // The form with an extended description, 5 on hand; the point-of-sale screen of add
  // mode (its note, then a price of 1.25 for the first break); the description.
  std::string script = "Wood glue{Enter}Y{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}FAST01{Enter}{Enter}{Enter}A{Enter}"
                       "{Enter}0.80{F10}5{F10}Y";
  script += "{Enter}{Enter}{Enter}1.25{Enter}";
  for (int k = 0; k < 13; ++k) script += "{Enter}";
  script += "Y" "Dries clear in one hour.{Enter}Sands and stains.{F10}";
  auto& keys = Keys(script);
  std::string key = ItemKey('P', "HW", "GLUE-8");
  AddInventoryItem(key, 'A');
  ASSERT_EQ(SharedScreen().InputResult, 0) << keys.Messages() << Snapshots();
  EXPECT_TRUE(keys.Showed("Since the add inventory items screen does not allow you to enter")) << Snapshots();
  EXPECT_EQ(Item(key).hasExtendedDescription, 'Y');
  // The read puts the record into the slot's buffer, which the next line unpacks, so a failed read
  // has to end the test here.
  ASSERT_TRUE(ReadRecordByExactKey(kExtendedDescriptionSlot, 1, key));
  const auto text = ExtendedDescriptionLayout().Unpack(Shared().Files.RecordBuffer[kExtendedDescriptionSlot]);
  EXPECT_EQ(text.lines[0], PadText("Dries clear in one hour.", 40));
  EXPECT_EQ(text.lines[1], PadText("Sands and stains.", 40));
  const int16_t slot = InventoryShared().ItemSupplementFileSlot;
  ASSERT_TRUE(ReadRecordByExactKey(slot, 1, key));
  const auto r = ItemSupplementLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(slot)]);
  EXPECT_DOUBLE_EQ(r.BreakPrice(1), 1.25);
  EXPECT_EQ(r.hasExtendedDescription, 'Y');
  EXPECT_EQ(r.specificUnit, 'N');
  // Key 3 holds the item number alone, 15 wide, so the new supplement must be found by it as well
  // as by the full item key.
  EXPECT_TRUE(KeyOnFile(slot, 3, PadText("GLUE-8", 15)));
}

}  // namespace
}  // namespace suite
