// The point-of-sale set-up rules: the supplement built from an item (departments,
// price breaks from prices A, B and C, tax digits, the specific-unit flag), the
// supplement of the verification, the tax file's name, and the checks of item
// numbers the point of sale reads by their first 12 characters.
#include <gtest/gtest.h>

#include "inventory/lib/pos_setup.h"
#include "runtime/core/errors.h"

namespace suite {
namespace {

// These tests work on values alone: an item made here is turned into a supplement, whose fields
// and packed bytes are then compared. The packed form is checked by offset because the record has
// a fixed layout, where a shifted field would spoil all that follow it. The last tests hand plain
// item numbers and supplement entries to the problem checks, which return their findings as lists
// in a fixed order.
InventoryItemRecord Item(const char* number, double a, double b, double c) {
  InventoryItemRecord item = BlankInventoryItem('P');
  item.department = "HW ";
  item.itemNumber = number;
  item.description = "CLAW HAMMER 16 OZ";
  item.prices = {a, b, c};
  item.hasExtendedDescription = 'Y';
  return item;
}

TEST(SupplementalRecord, PricesBecomeTheFirstThreeBreaks) {
  const ItemSupplementRecord r = BuildSupplementalRecord(Item("HAMMER-16", 16.99, 16.14, 15.29), "102", true);
  EXPECT_EQ(r.itemKey, ItemKey('P', "HW", "HAMMER-16"));
  EXPECT_EQ(r.posDepartment, "HW  ");
  EXPECT_EQ(r.classCode, "0000");
  EXPECT_EQ(r.subClass, "    ");
  // The array alternates quantity and price. Price A goes with quantity 1, while B and C land in
  // the second and third pairs with quantity 0.
  const std::array<double, 10> breaks = {1.0, 16.99, 0, 16.14, 0, 15.29, 0, 0, 0, 0};
  EXPECT_EQ(r.quantityBreaks, breaks);
  EXPECT_EQ(r.taxDigits, "102");
  EXPECT_EQ(r.hasExtendedDescription, 'Y');
  EXPECT_EQ(r.specificUnit, 'N');
  const std::string packed = ItemSupplementLayout().Pack(r);
  // Offset 186 plus 14 blanks brings the record to its full 200 bytes.
  EXPECT_EQ(packed.substr(186, 14), std::string(14, ' ')) << "positions 187-200 blank";
}

TEST(SupplementalRecord, WithoutDepartmentsExemptUnitsAndZeroPrices) {
  InventoryItemRecord saw = Item("SAW-CIRC", 0, 0, 0);
  saw.costingType = 'U';
  saw.taxStatus = 'E';
  const ItemSupplementRecord r = BuildSupplementalRecord(saw, "123", false);
  // With false as the last argument the department becomes "0000" instead of the item's own HW.
  EXPECT_EQ(r.posDepartment, "0000");
  EXPECT_EQ(r.taxDigits, "000") << "a tax-exempt item takes no tax table";
  EXPECT_EQ(r.specificUnit, 'Y');
  // NewSupplementRecord differs here: it sets the first quantity to 1 even though its price is
  // zero.
  for (double v : r.quantityBreaks) EXPECT_EQ(v, 0) << "all five breaks zero, quantity 1 included";
}

TEST(SupplementalRecord, TheVerificationsRecordHasNoPricesAndBlankTaxDigits) {
  const ItemSupplementRecord r = VerificationSupplement(Item("HAMMER-16", 16.99, 0, 0));
  const std::string packed = ItemSupplementLayout().Pack(r);
  // The key (19) and the description (20) end at offset 39; the 62 bytes from there up to the
  // breaks stay blank.
  EXPECT_EQ(packed.substr(39, 62), std::string(62, ' '));
  // Ten 8-byte zeros: the item's price of 16.99 is not taken over.
  EXPECT_EQ(packed.substr(101, 80), std::string(80, '\0'));
  EXPECT_EQ(packed.substr(181, 3), "   ");
  EXPECT_EQ(packed.substr(184, 2), "YN");
}

TEST(PosTaxFile, NamedWithoutGenerationAndCheckedCodes) {
  EXPECT_EQ(PosTaxFileName("01/IN/", "01"), "01/IN/PSTAX.D01");
  // A company code or a directory that contains ".." raises an error instead of giving a file
  // name.
  EXPECT_THROW(PosTaxFileName("01/IN/", "../"), RuntimeError);
  EXPECT_THROW(PosTaxFileName("../x/", "01"), RuntimeError);
  EXPECT_EQ(PosDepartmentOf("HW").name, "INVENTORY DEPART. HW");
}

TEST(PosProblems, ItemNumbersInLowerCaseOrLongerThanTwelve) {
  // The blanks that fill the field to 15 do not count towards the length.
  EXPECT_TRUE(ItemNumberProblems("HAMMER-16      ").empty());
  EXPECT_TRUE(ItemNumberProblems("ABCDEFGHIJKL   ").empty()) << "exactly 12";
  EXPECT_EQ(ItemNumberProblems("ABCDEFGHIJKLM  "), std::vector<std::string>{"Greater than 12 characters"});
  // Both problems are reported, lower case first; the comparison of the lists depends on that
  // order.
  EXPECT_EQ(ItemNumberProblems("nails-lower-case"),
            (std::vector<std::string>{"Contains lower case characters", "Greater than 12 characters"}));
  EXPECT_TRUE(HasLowerCase("cs-1"));
  EXPECT_FALSE(HasLowerCase("CS-1 \x84"));
}

TEST(PosProblems, NumbersAgreeingInTheirFirstTwelveCharactersAreNotUnique) {
  const std::vector<SupplementEntry> entries = {{"BOLT-1", "PHW BOLT-1", "A"},
                                                {"LONGITEMNUMB-1", "PHW LONGITEMNUMB-1", "B"},
                                                {"LONGITEMNUMB-2", "PEL LONGITEMNUMB-2", "C"},
                                                {"LONGITEMNUMX", "PHW LONGITEMNUMX", "D"},
                                                {"NAIL", "PHW NAIL", "E"},
                                                {"NAIL", "PEL NAIL", "F"}};
  const auto groups = NonUniqueItemNumbers(entries);
  // LONGITEMNUMB-1 and -2 share their first 12 characters, while LONGITEMNUMX differs in the
  // twelfth. NAIL stands under two departments, which makes the second group. BOLT-1 has no
  // partner and is left out.
  ASSERT_EQ(groups.size(), 2u);
  ASSERT_EQ(groups[0].size(), 2u);
  EXPECT_EQ(groups[0][1].itemKey, "PEL LONGITEMNUMB-2");
  EXPECT_EQ(groups[1][0].description, "E");
}

}  // namespace
}  // namespace suite
