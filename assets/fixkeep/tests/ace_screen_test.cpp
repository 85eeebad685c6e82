// The ACE screen on the demo company: a group-1 asset's ACE depreciation for a year,
// a year outside the asset's ACE years, and an asset for which ACE is not applicable.
#include "assets/fixkeep/tests/fixkeep_fixture.h"
#include "runtime/core/dates.h"

namespace suite {
namespace {

using testing_fa::FixkeepTest;

class AceScreen : public FixkeepTest {
 protected:
  void SetUp() override {
    FixkeepTest::SetUp();
    DemoCompany();
    Open(1, 1);
    ReadTaxTables(Shared().Files.FileHandle[static_cast<size_t>(FaShared().TaxSlot)], FaShared().Tables);
  }
};

TEST_F(AceScreen, AGroupOneAssetOverItsClassLife) {
  // COMP01: 6,500 of November 1998, 5-year 200% DB on the tax book; ACE takes straight
  // line over the class life from 1998: half of 1,300 in 1998, 1,300 in 2000. Year 05
  // (2005) lies after 1998 + 5 + 1 and gets "120".
  FaShared().CurrentAssetCode = "COMP01";
  auto& keys = Keys("{Enter}98{Enter}{Enter}00{Enter}{Enter}05{Enter}{Enter}{F10}Y");
  EditAceDepreciation(kPersonal);
  EXPECT_TRUE(keys.Showed("ACE GROUP#............: 1")) << Snapshots();
  EXPECT_TRUE(keys.Showed("ACE DEPRECIATION......:       650.00")) << Snapshots();
  EXPECT_TRUE(keys.Showed("ACE DEPRECIATION......:      1300.00")) << Snapshots();
  EXPECT_TRUE(keys.Showed("Year lies outside the ACE years of this asset.")) << Snapshots();
  EXPECT_TRUE(keys.Showed("ACE BASIS.............:      6500.00")) << Snapshots();
  EXPECT_TRUE(keys.Showed("ACE BASIS DATE........: 11/20/98")) << Snapshots();
}

TEST_F(AceScreen, AnAssetOf1980IsNotApplicable) {
  AssetBook b;
  b.method = 1;
  b.lifeTimesTen = 100;
  b.originalCost = 5000;
  AssetRecord old = NewAssetRecord("OLD80", "EQUIP", b);
  old.acquisitionDate = *DayNumberFromCivil({1980, 5, 1});
  ASSERT_EQ(AddRecordWithKeys(FaShared().AssetSlot, PackAssetRecord(old),
                              {AssetKey1(old), AssetKey2(old), AssetKey3(old), AssetKey4(old)}),
            0);
  FaShared().CurrentAssetCode = "OLD80";
  auto& keys = Keys("{Enter}");
  EditAceDepreciation(kPersonal);
  EXPECT_TRUE(keys.Showed("ACE is not applicable for this asset. Press")) << Snapshots();
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

}  // namespace
}  // namespace suite
