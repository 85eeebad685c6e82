// STKKEEP2's table and dispatch: every selection of its functions, with and without
// point of sale, reaches its function; a selection of STKKEEP1 is told it is not
// here; the point-of-sale set-up opens its own files; and a company whose inventory
// installation has begun goes on into the options from the suite menu.
#include <gtest/gtest.h>

#include "inventory/stkkeep2/tests/stkkeep2_fixture.h"

namespace suite::testing_inventory {
namespace {

// Checks that a selection number leads to the right function, which depends on whether the company
// is linked to a point of sale. Open reads the link, works out the number and opens the table.
// RunStkkeep2Selection then runs until the script has no keys left, and the screen text tells
// which function was reached. The remaining tests cover the program's description of itself and
// the choice made at its start.
TEST_F(Stkkeep2Test, EachSelectionReachesItsFunction) {
  struct Case {
    bool pointOfSale;
    InventoryFunction function;
    // The same number can mean two functions: 2 is the price change without the link and the
    // item-number change with it, where the price change moves to 4.
    int selection;
    std::string keys, shows;
  } cases[] = {
      {false, kChangeItemPrices, 2, "N", "PRICE CHANGE OPTIONS"},
      {false, kMaintainAssemblies, 4, "N", "ITEM TYPE (P/S):"},
      {false, kMaintainUnitHistory, 5, "N", "SELECT FUNCTION"},
      {false, kMaintainInventoryOptions, 6, "", "Program Options"},
      {true, kChangeItemNumbers, 2, "N", "PLEASE NOTE"},
      {true, kPosDepartmentsAndClasses, 3, "", "Select A Function"},
      {true, kChangeItemPrices, 4, "N", "PRICE CHANGE OPTIONS"},
      {true, kPosFileSetup, 7, "", "File Setup For Point of Sale"},
      {true, kMaintainInventoryOptions, 9, "", "Program Options"},
  };
  // The company is made with the link so that the point-of-sale files exist for the linked rows.
  // Afterwards only the link file comes and goes.
  MakeCompany(true, true);
  for (const Case& c : cases) {
    if (c.pointOfSale) {
      LinkPointOfSale();
    } else {
      // Removing a file that is not there is no error, so several unlinked rows may follow each
      // other.
      std::filesystem::remove(dir_ / "SUPPCOMP.DAT");
    }
    Open(c.function);
    ASSERT_EQ(ProgramShared().Selection, c.selection) << c.shows;
    auto& keys = Keys(c.keys);
    EXPECT_THROW(RunStkkeep2Selection(), KeyScriptExhausted) << c.shows;
    EXPECT_TRUE(keys.Showed(c.shows)) << c.shows << "\n" << Snapshots();
    // Leaves an empty table for the next case, which may open a different set of files.
    CloseAllFiles();
  }
}

TEST_F(Stkkeep2Test, ASelectionOfTheOtherMaintenanceProgramIsToldItIsNotHere) {
  MakeCompany();
  for (const InventoryFunction f : {kMaintainItems, kChangeCostingType}) {
    Open(f);
    auto& keys = Keys("");
    EXPECT_THROW(RunStkkeep2Selection(), KeyScriptExhausted);
    EXPECT_TRUE(keys.Showed("Implementation Error Encountered While Loading Program.")) << Snapshots();
  }
}

TEST_F(Stkkeep2Test, ThePointOfSaleSetUpOpensItsOwnFiles) {
  MakeCompany();
  const ModuleProgram program = Stkkeep2Program();
  // The flag is set after the program description was made, and the answer follows it at each
  // call: 7 is the set-up only while the link is on.
  InventoryShared().PointOfSaleLinked = true;
  EXPECT_TRUE(program.opensOwnFiles(7));
  EXPECT_FALSE(program.opensOwnFiles(9));
  InventoryShared().PointOfSaleLinked = false;
  EXPECT_FALSE(program.opensOwnFiles(7)) << "without point of sale 7 is no selection of the group";
  EXPECT_EQ(program.notImplementedText, "Implementation Error Encountered While Loading Program.");
}

TEST_F(Stkkeep2Test, ABegunInstallationGoesOnInTheOptions) {
  // No inventory files are made for this company, which is what sets it apart from the installed
  // one in the next test.
  CreateCompany('C');
  RunningFunction(1, 0);
  StartStkkeep2();
  // 6 is the options function without a point of sale. It is also stored as two digits in the
  // parameter string, and the program names itself as the next to start.
  EXPECT_EQ(ProgramShared().Selection, 6);
  EXPECT_EQ(GetParameterField(ParameterString(), kSelection), "06");
  EXPECT_EQ(ProgramShared().ProgramToStart, "STKKEEP2.RTM");
}

TEST_F(Stkkeep2Test, AnInstalledCompanyStartsAtTheMenu) {
  MakeCompany();
  RunningFunction(1, 0);
  StartStkkeep2();
  EXPECT_EQ(ProgramShared().Selection, 0);
  EXPECT_FALSE(InventoryShared().PointOfSaleLinked);
}

}  // namespace
}  // namespace suite::testing_inventory
