// DUEKEEP1's function table and what it checks before a function runs: the
// distribution and tax files must hold records for customers, ship-to addresses
// and automatic transactions; the point-of-sale set-up exists only with point of sale.
#include <gtest/gtest.h>

#include "receivables/duekeep/tests/duekeep_fixture.h"
#include "receivables/lib/ar_ship_to.h"

namespace suite::testing_ar {
namespace {

TEST(DuekeepFunctionTable, HoldsTheSixMaintenanceSelections) {
  const ModuleProgram program = DuekeepProgram();
  for (int selection = 1; selection <= 7; ++selection)
    EXPECT_EQ(program.functions.count(selection), selection <= 6 ? 1u : 0u) << selection;
  EXPECT_EQ(program.notImplementedText, " The program selected does not exist.");
  EXPECT_EQ(program.errorFileName, "ARERROR");
  EXPECT_EQ(program.helpFileName, "ARHELP");
}

TEST_F(DuekeepTest, AnEmptyTaxFileStopsCustomersShipToAndAutomaticTransactionsButNotTaxCodes) {
  OpenInSlots({Name("TAX")});
  for (const char* code : {"DS1", "DS2", "EX0"}) {
    ASSERT_TRUE(SeekExactKey(1, 1, SalesTaxKey(code)));
    DeleteKey();
    ASSERT_EQ(Shared().FileStatus, 0);
  }
  CloseAllFiles();
  const std::string empty = "A/R Sales Tax File For 01 is empty.  You must set up this file before you can run this program.";
  struct Case {
    int selection;
    std::function<void()> function;
    bool stopped;
    const char* keys;
  } cases[] = {
      {1, MaintainCustomersSelection, true, "{Enter}"},
      {2, MaintainShipToSelection, true, "{Enter}"},
      {5, MaintainAutomaticSelection, true, "{Enter}"},
      {3, MaintainSalesTaxRecords, false, "N{F10}"},  // no report; F10 at the first code
  };
  for (const Case& c : cases) {
    Open(c.selection);
    const RunShown shown = Run(c.function, c.keys);
    EXPECT_EQ(shown.ShowedMessage(empty), c.stopped) << c.selection << "\n" << shown.All();
    if (!c.stopped) {
      EXPECT_TRUE(shown.Showed("SALES TAX CODE:")) << shown.All();
    }
    CloseAllFiles();
  }
}

TEST_F(DuekeepTest, WithoutPointOfSaleSelection6DoesNotExist) {
  Open(6);
  const RunShown shown = Run(SetUpPointOfSaleCustomers, "{Enter}");
  EXPECT_TRUE(shown.ShowedMessage(" The program selected does not exist.")) << shown.messages;
}

}  // namespace
}  // namespace suite::testing_ar
