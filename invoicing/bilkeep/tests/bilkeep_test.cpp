// BILKEEP on the in-memory terminal: its function table, and the ship-to addresses
// kept from the invoicing menu over the files the invoicing start-up opens.
#include <gtest/gtest.h>

#include "invoicing/bilkeep/bilkeep.h"
#include "invoicing/lib/invoicing_shared.h"
#include "receivables/lib/ar_ship_to.h"
#include "receivables/lib/tests/ar_screen_fixture.h"
#include "runtime/files/record_steps.h"

namespace suite {
namespace {

using testing_ar::ArScreenTest;

TEST(BilkeepFunctionTable, HoldsTheShipToAddressesAndTheOptions) {
  const ModuleProgram program = BilkeepProgram();
  EXPECT_EQ(program.functions.count(1), 1u);
  EXPECT_EQ(program.functions.count(2), 1u);
  EXPECT_EQ(program.functions.count(3), 0u);
  EXPECT_EQ(program.notImplementedText, " The program selected does not exist.");
  EXPECT_FALSE(program.opensOwnFiles(1));
  EXPECT_TRUE(program.opensOwnFiles(2)) << "the options open their files once they hold the module";
}

class BilkeepTest : public ArScreenTest {
 protected:
  void SetUp() override {
    ArScreenTest::SetUp();
    CreateDemoCompany('Y');
    InvoicingShared() = InvoicingSharedBlock{};
  }
};

TEST_F(BilkeepTest, AnAddressIsAddedFromTheInvoicingMenu) {
  RunningFunction(1, 1, "SI");
  Keys("");
  OpenBilkeepFiles();
  ASSERT_EQ(Shared().FileStatus, 0);
  ASSERT_GT(ArShared().ShipToFileSlot, 0);
  // No listing, no report; CEDAR2; YARD is new: add, its name, F10, accept;
  // Escape from the address ID; F10 ends.
  auto& keys = Keys("NNCEDAR2{Enter}YARD{Enter}YBuilders Yard{F10}Y{Esc}{F10}");
  EXPECT_THROW(MaintainShipToAddresses(), KeyScriptExhausted);
  EXPECT_TRUE(keys.Showed("Invoicing Program Selections")) << "back in the invoicing menu";
  Keys("");
  OpenBilkeepFiles();
  const int16_t slot = ArShared().ShipToFileSlot;
  ASSERT_TRUE(ReadRecordByExactKey(slot, 1, ShipToKey("CEDAR2", "YARD")));
  EXPECT_EQ(ShipToLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(slot)]).name,
            PadText("Builders Yard", 25));
}

}  // namespace
}  // namespace suite
