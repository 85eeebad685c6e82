// Maintain Asset File driven through the in-memory terminal on the demo company (first
// accounting year 1990, last depreciation year 1998, processing date 03/15/99): an asset
// added with its proposal of accumulated depreciation and the header's totals, a field
// check that moves the cursor, the Section 179 limit of the year, a class and location
// change, a disposition, the automobile's recovery period, and the refusals.
#include "assets/fixkeep/tests/fixkeep_fixture.h"
#include "assets/lib/fa_menu.h"
#include "runtime/core/dates.h"
#include "runtime/files/tests/partner_process.h"

namespace suite {
namespace {

using testing_fa::FixkeepTest;

int16_t Day(int y, int m, int d) { return *DayNumberFromCivil({y, m, d}); }

class MaintainAssets : public FixkeepTest {
 protected:
  void SetUp() override {
    FixkeepTest::SetUp();
    DemoCompany();
  }

  // Runs the function over `script`, which ends with leaving it ({S-F10} at the asset
  // code); the menu then takes the user to the suite menu.
  void Run(const std::string& script) {
    Open(1, 1);
    Keys(script + "{S-F10}{S-F10}");
    EXPECT_THROW(MaintainAssetFile(), ProgramEnded) << Snapshots();
    EXPECT_EQ(Started(), "MENU.RTM");
    Reopen(1, 1);  // the table again, to read what was written
  }

  // The keys of the general fields of a new asset after its code and the "Add" answer.
  static std::string General(const std::string& classCode, const std::string& description, const std::string& date,
                             const std::string& location = "SHOP") {
    return classCode + "{Enter}" + description + "{Enter}{Enter}" + date + "{Enter}{Enter}{Enter}" + location +
           "{Enter}Acme Tools{Enter}";
  }
};

TEST_F(MaintainAssets, AnAssetAddedWithItsProposedAccumulatedDepreciationAndTheTotals) {
  Open(1, 1);
  const AssetFileHeader before = Header();
  // ITC, TEFRA code, Section 179, cost 10,000, salvage, adjustment, method 5, life 5,
  // accumulated (proposed: 2,000 for 1997 and 3,200 for 1998), period, switch, year,
  // mid-quarter; accepted; no ACE.
  Run("PRESS1{Enter}Y" + General("EQUIP", "Drill press", "031597") +
      "{Enter}{Enter}{Enter}10000{Enter}{Enter}{Enter}5{Enter}5{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
      "Y{Enter}N");
  AssetRecord a;
  ASSERT_TRUE(FindAsset("PRESS1", a)) << terminal_->Messages();
  EXPECT_EQ(a.classCode, "EQUIP ");
  EXPECT_EQ(a.acquisitionDate, Day(1997, 3, 15));
  EXPECT_EQ(a.location, "SHOP    ");
  EXPECT_EQ(a.books[kTaxBook].method, 5);
  EXPECT_EQ(a.books[kTaxBook].lifeTimesTen, 50);
  EXPECT_DOUBLE_EQ(a.books[kTaxBook].originalCost, 10000);
  EXPECT_DOUBLE_EQ(a.books[kTaxBook].accumulated, 5200);
  // Tax and financial books the same: the financial book is the tax book's copy.
  EXPECT_DOUBLE_EQ(a.books[kFinancialBook].accumulated, 5200);
  EXPECT_EQ(a.books[kFinancialBook].method, 5);
  // Keys 2, 3 and 4 are in place.
  EXPECT_TRUE(SeekExactKey(FaShared().AssetSlot, 2, "EQUIP PRESS1"));
  EXPECT_TRUE(SeekExactKey(FaShared().AssetSlot, 3, "SHOP    PRESS1"));
  const AssetFileHeader after = Header();
  EXPECT_DOUBLE_EQ(after.originalCostCents - before.originalCostCents, 1000000);
  EXPECT_DOUBLE_EQ(after.accumulatedCents - before.accumulatedCents, 520000);
  EXPECT_DOUBLE_EQ(after.section179ThisYearCents, before.section179ThisYearCents);
}

TEST_F(MaintainAssets, ACheckFailingOnTheCostPutsTheCursorBackOnSection179) {
  // Section 179 of 500 against a cost of 400: "024", back on Section 179, which is then
  // lowered to 0 and the asset saved.
  Run("SAW1{Enter}Y" + General("EQUIP", "Band saw", "031597") +
      "{Enter}{Enter}500{Enter}400{Enter}{Enter}" + "0{Enter}{Enter}{Enter}{Enter}5{Enter}5{Enter}{F10}Y{Enter}N");
  EXPECT_TRUE(terminal_->Showed("Section 179 cannot be more than the original cost.")) << Snapshots();
  AssetRecord a;
  ASSERT_TRUE(FindAsset("SAW1", a)) << terminal_->Messages();
  EXPECT_DOUBLE_EQ(a.books[kTaxBook].section179, 0);
  EXPECT_DOUBLE_EQ(a.books[kTaxBook].originalCost, 400);
}

TEST_F(MaintainAssets, Section179IsHeldToTheAnnualLimitLessTheOtherAssetsOfTheYear) {
  // 1999 reads the row of 1998: $18,500. The first asset asks 20,000 and gets 18,500
  // ("022"); the second, of the same year, asks 1,000 and gets the 0 that is left.
  // (Each lowering's message is answered with Enter; then salvage, adjustment, method
  // 5 and life 5.)
  Run("LATHE1{Enter}Y" + General("EQUIP", "Lathe", "020199") +
      "{Enter}{Enter}20000{Enter}30000{Enter}{Enter}{Enter}{Enter}5{Enter}5{Enter}{F10}Y{Enter}N" +  //
      "MILL1{Enter}Y" + General("EQUIP", "Mill", "020299") +
      "{Enter}{Enter}1000{Enter}5000{Enter}{Enter}{Enter}{Enter}5{Enter}5{Enter}{F10}Y{Enter}N");
  EXPECT_TRUE(terminal_->Showed("Section 179 was lowered to the limit")) << Snapshots();
  AssetRecord lathe, mill;
  ASSERT_TRUE(FindAsset("LATHE1", lathe)) << terminal_->Messages();
  ASSERT_TRUE(FindAsset("MILL1", mill)) << terminal_->Messages();
  EXPECT_DOUBLE_EQ(lathe.books[kTaxBook].section179, 18500);
  EXPECT_DOUBLE_EQ(mill.books[kTaxBook].section179, 0);
  EXPECT_DOUBLE_EQ(Header().section179ThisYearCents, 1850000);
}

TEST_F(MaintainAssets, AClassChangeMovesTheAssetUnderItsNewKeyOne) {
  // DESK01 (FURN, OFFICE) becomes EQUIP in the WAREHSE: every key follows.
  Open(1, 1);
  AssetRecord before;
  ASSERT_TRUE(FindAsset("DESK01", before));
  Run("DESK01{Enter}EQUIP {Enter}{Enter}{Enter}{Enter}{Enter}{Enter}WAREHSE{Enter}{F10}Y{Enter}N");
  AssetRecord after;
  ASSERT_TRUE(FindAsset("DESK01", after)) << terminal_->Messages();
  EXPECT_EQ(after.classCode, "EQUIP ");
  EXPECT_EQ(after.location, "WAREHSE ");
  const int16_t slot = FaShared().AssetSlot;
  EXPECT_TRUE(SeekExactKey(slot, 1, "DESK01EQUIP "));
  EXPECT_FALSE(SeekExactKey(slot, 1, "DESK01FURN  "));
  EXPECT_TRUE(SeekExactKey(slot, 2, "EQUIP DESK01"));
  EXPECT_FALSE(SeekExactKey(slot, 2, "FURN  DESK01"));
  EXPECT_TRUE(SeekExactKey(slot, 3, "WAREHSE DESK01"));
  EXPECT_FALSE(SeekExactKey(slot, 3, "OFFICE  DESK01"));
  EXPECT_EQ(Assets().size(), 7u);
  EXPECT_DOUBLE_EQ(after.books[kTaxBook].originalCost, before.books[kTaxBook].originalCost);
}

TEST_F(MaintainAssets, DisposingOfAnAssetKeepsTheDateAndThePrice) {
  // "D", yes, the proposed date (the processing date 03/15/99) and a price of 1,200.
  Run("TRUCK1{Enter}{F10}D{Enter}Y{Enter}1200{Enter}N");
  AssetRecord a;
  ASSERT_TRUE(FindAsset("TRUCK1", a)) << terminal_->Messages();
  EXPECT_EQ(a.dispositionDate, Day(1999, 3, 15));
  EXPECT_DOUBLE_EQ(a.salesPrice, 1200);
  // Disposed of: a change is accepted no more ("009").
  Run("TRUCK1{Enter}{F10}Y{Enter}{Enter}");
  EXPECT_TRUE(terminal_->Showed("This asset has been disposed of")) << Snapshots();
}

TEST_F(MaintainAssets, AnAutomobileGetsTheRecoveryPeriodItsLimitsNeed) {
  // A 1985 car of 20,000 on ACRS: 3,200 and three years of 4,800 leave 2,400 for a
  // fifth year; the whole cost is depreciated by 1998.
  Run("SEDAN1{Enter}Y" + General("AUTO", "Sedan", "060185", "GARAGE") +
      "{Enter}{Enter}{Enter}20000{Enter}{Enter}{Enter}3{Enter}3{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}Y{Enter}N");
  AssetRecord a;
  ASSERT_TRUE(FindAsset("SEDAN1", a)) << terminal_->Messages();
  EXPECT_EQ(a.books[kTaxBook].optionalRecoveryPeriod, 5);
  EXPECT_DOUBLE_EQ(a.books[kTaxBook].accumulated, 20000);
}

TEST_F(MaintainAssets, ReservedCodesAndChangesThatTheOptionsForbid) {
  Open(1, 1);
  FaShared().Options.allowChanges = 'N';
  Keys("ALL{Enter}{Enter}DESK01{Enter}{Enter}{S-F10}{S-F10}");
  EXPECT_THROW(MaintainAssetFile(), ProgramEnded);
  EXPECT_TRUE(terminal_->Showed("ALL and END cannot be used as asset codes.")) << Snapshots();
  EXPECT_TRUE(terminal_->Showed("Changes and deletions are not allowed")) << Snapshots();
}

TEST_F(MaintainAssets, AnAssetLockedElsewhereCanBeLeftForAnother) {
  // Another workstation holds DESK01 under its lock.
  testing::PartnerProcess other({HoldAssetElsewhere("DESK01FURN  ")});
  ASSERT_EQ(other.Run(0), -1);
  Open(1, 1);
  Keys("DESK01{Enter}{Enter}{S-F10}{S-F10}");
  EXPECT_THROW(MaintainAssetFile(), ProgramEnded);
  EXPECT_TRUE(terminal_->ShowedMessage("Asset DESK01 in use by another program.")) << terminal_->Messages();
}

}  // namespace
}  // namespace suite
