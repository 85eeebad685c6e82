// Change Item Prices driven by keys over the demo company: all items by an amount, a
// department range by a percentage, a vendor range by an amount larger than some
// prices, a point-of-sale company whose break prices change while the item prices
// stay, and the refusals (changes not allowed, nothing in the range).
#include <gtest/gtest.h>

#include "inventory/stkkeep2/tests/stkkeep2_fixture.h"

namespace suite::testing_inventory {
namespace {

std::string Key(const char* department, const char* number) { return ItemKey('P', department, number); }

void ExpectPrices(const InventoryItemRecord& item, double a, double b, double c) {
  EXPECT_EQ(item.prices[0], a) << item.itemNumber;
  EXPECT_EQ(item.prices[1], b) << item.itemNumber;
  EXPECT_EQ(item.prices[2], c) << item.itemNumber;
}

TEST_F(Stkkeep2Test, AllItemsUpByAnAmountAndTheItemWithoutPricesIsCountedNotChanged) {
  MakeCompany();
  Run(kChangeItemPrices, std::string(kScreenReport) + "AIA1{Enter}Y{F10}{Esc}");
  ExpectPrices(Item(Key("HW", "NAIL-10D")), 4.49, 4.32, 4.14);
  ExpectPrices(Item(Key("EL", "DRILL-38")), 80.99, 76.99, 72.99);
  ExpectPrices(Item(Key("HW", "HANDLE-16")), 0, 0, 0);
  ExpectPrices(Item(Key("HW", "HAMMER-ASM")), 20.99, 19.99, 18.99);
  ExpectPrices(Item(ItemKey('S', "SV", "DELIVERY")), 26.00, 24.75, 23.50);
  EXPECT_TRUE(ReportHas("TYPE OF CHANGE: AMOUNT         1.00")) << ReportText();
  EXPECT_TRUE(ReportHas("------ HW  ------")) << ReportText();
  EXPECT_TRUE(ReportHas("HANDLE-16 - HAMMER HANDLE (PART)  *")) << ReportText();
  // Eleven items: the four parts of the hammers have no prices.
  EXPECT_TRUE(ReportHas("WEDGE - HANDLE WEDGE (PART)  *")) << ReportText();
  EXPECT_TRUE(ReportHas("TOTAL NUMBER OF ITEMS CHANGED.....: 7")) << ReportText();
  EXPECT_TRUE(ReportHas("TOTAL NUMBER OF ITEMS NOT CHANGED.: 4")) << ReportText();
  EXPECT_TRUE(ReportHas(" * Prices not changed -- initial prices were zero. ")) << ReportText();
  EXPECT_TRUE(ReportHas("*** End of CHANGE INVENTORY ITEMS PRICES Control Report ***")) << ReportText();
}

TEST_F(Stkkeep2Test, ADepartmentRangeDownByAPercentageLeavesOtherDepartmentsAlone) {
  MakeCompany();
  Run(kChangeItemPrices, std::string(kScreenReport) + "RDP{Enter}HW{Enter}HW{Enter}DP10{Enter}Y{F10}{Esc}");
  // 3.49 x 0.9 = 3.141 and so on, exactly.
  ExpectPrices(Item(Key("HW", "NAIL-10D")), 3.141, 2.988, 2.826);
  ExpectPrices(Item(Key("HW", "HAMMER-16")), 15.291, 14.526, 13.761);
  ExpectPrices(Item(Key("EL", "DRILL-38")), 79.99, 75.99, 71.99);
  ExpectPrices(Item(Key("PT", "PAINT-WHT")), 24.95, 23.70, 22.46);
}

TEST_F(Stkkeep2Test, AnEndingDepartmentBeforeTheStartingOneIsRefused) {
  MakeCompany();
  auto& keys = Run(kChangeItemPrices, std::string(kScreenReport) + "RDP{Enter}PT{Enter}HW{Enter}{Enter}PT{Enter}"
                                                                    "IA2{Enter}Y{F10}{Esc}");
  EXPECT_TRUE(keys.Showed("ending department")) << keys.Messages();
  ExpectPrices(Item(Key("PT", "PAINT-WHT")), 26.95, 25.70, 24.46);
  ExpectPrices(Item(Key("HW", "NAIL-10D")), 3.49, 3.32, 3.14);
}

// The vendor FAST01 has the nails, the claw hammer, the shop-built hammer and its four
// parts. Down by 16: the nails' and the parts' prices would all fall below zero; the
// claw hammer's A and B change but C (15.29) stays, so it counts as not changed even
// so; the shop-built hammer's 19.99, 18.99 and 17.99 all stay above zero.
TEST_F(Stkkeep2Test, AVendorRangeDownByMoreThanSomePricesKeepsThoseAndCountsByPriceC) {
  MakeCompany();
  Run(kChangeItemPrices, std::string(kScreenReport) + "RVFAST01{Enter}FAST01{Enter}DA16{Enter}Y{F10}{Esc}");
  ExpectPrices(Item(Key("HW", "NAIL-10D")), 3.49, 3.32, 3.14);
  const InventoryItemRecord hammer = Item(Key("HW", "HAMMER-16"));
  EXPECT_NEAR(hammer.prices[0], 0.99, 1e-12);
  EXPECT_NEAR(hammer.prices[1], 0.14, 1e-12);
  EXPECT_EQ(hammer.prices[2], 15.29);
  const InventoryItemRecord shopHammer = Item(Key("HW", "HAMMER-ASM"));
  EXPECT_NEAR(shopHammer.prices[0], 3.99, 1e-12);
  EXPECT_NEAR(shopHammer.prices[1], 2.99, 1e-12);
  EXPECT_NEAR(shopHammer.prices[2], 1.99, 1e-12);
  ExpectPrices(Item(Key("EL", "DRILL-38")), 79.99, 75.99, 71.99);
  EXPECT_TRUE(ReportHas("TOTAL NUMBER OF ITEMS CHANGED.....: 1")) << ReportText();
  EXPECT_TRUE(ReportHas("TOTAL NUMBER OF ITEMS NOT CHANGED.: 6")) << ReportText();
  EXPECT_TRUE(ReportHas("change would cause prices to fall below zero.")) << ReportText();
}

TEST_F(Stkkeep2Test, AnUnknownVendorIsAskedAgain) {
  MakeCompany();
  auto& keys = Run(kChangeItemPrices, std::string(kScreenReport) + "RVNOSUCH{Enter}{Enter}");
  EXPECT_TRUE(keys.Showed("vendor")) << keys.Messages();
  EXPECT_TRUE(keys.Showed("STARTING VENDOR")) << Snapshots();
}

TEST_F(Stkkeep2Test, AFullDecreaseIsConfirmedFirst) {
  MakeCompany();
  // No to the confirmation asks the percentage again; 100 again and yes sets the prices to zero.
  Run(kChangeItemPrices, std::string(kScreenReport) + "RDP{Enter}PT{Enter}PT{Enter}DP100{Enter}N100{Enter}YY{F10}{Esc}");
  ExpectPrices(Item(Key("PT", "PAINT-WHT")), 0, 0, 0);
}

TEST_F(Stkkeep2Test, ChangesNotAllowedByTheOptionsChangeNothing) {
  MakeCompany();
  auto& keys = RunAdjusted(kChangeItemPrices, [] { InventoryShared().Options.allowChanges = 'N'; }, "N");
  EXPECT_TRUE(keys.Showed("not allowed")) << Snapshots();
  EXPECT_FALSE(keys.Showed("PRICE CHANGE OPTIONS")) << Snapshots();
}

TEST_F(Stkkeep2Test, AnEmptyItemFileEndsTheRunWithNothingInTheRange) {
  MakeCompany(false);
  auto& keys = Run(kChangeItemPrices, "NAIA1{Enter}Y{Enter}{F10}");
  EXPECT_TRUE(keys.Showed("No items")) << Snapshots();
}

TEST_F(Stkkeep2Test, WithPointOfSaleTheBreakPricesChangeAndTheItemPricesStay) {
  MakeCompany(true, true);
  Run(kChangeItemPrices, std::string(kScreenReport) + "AIP10{Enter}Y{F10}{Esc}");
  ExpectPrices(Item(Key("HW", "NAIL-10D")), 3.49, 3.32, 3.14);
  ASSERT_TRUE(ReadRecordByExactKey(InventoryShared().ItemSupplementFileSlot, 1, Key("HW", "NAIL-10D")));
  const ItemSupplementRecord s =
      ItemSupplementLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(InventoryShared().ItemSupplementFileSlot)]);
  // 3.49 x 1.1 = 3.839; 3.32 x 1.1 = 3.652; 3.14 x 1.1 = 3.454; breaks 4 and 5 stay 0.
  EXPECT_EQ(s.BreakPrice(1), 3.839);
  EXPECT_EQ(s.BreakPrice(2), 3.652);
  EXPECT_EQ(s.BreakPrice(3), 3.454);
  EXPECT_EQ(s.BreakPrice(4), 0);
  EXPECT_TRUE(ReportHas("NO CHANGE")) << ReportText();
}

}  // namespace
}  // namespace suite::testing_inventory
