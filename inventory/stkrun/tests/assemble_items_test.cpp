// Assemble/Disassemble Items driven by keys over the demo company's hammer (a
// handle, a LIFO head, two wedges and a FIFO grip a hammer; five heads on hand): a
// build of six limited to five by the heads, with the deficient-items listing and
// the detailed control report; No to the offer asks the units again with five; a
// disassembly refused with nothing on hand and then done; a component skipped for
// its status is told.
#include <gtest/gtest.h>

#include "inventory/lib/tests/screen_rows.h"
#include "inventory/stkrun/tests/stkrun_fixture.h"

namespace suite::testing_inventory {
namespace {

class AssembleTest : public StkrunTest {
 protected:
  void SetUp() override {
    StkrunTest::SetUp();
    OpenForAssembly();
  }
  void OpenForAssembly() {
    RunningFunction(2, 3);
    ProgramShared().WorkingDate = "12/01/26";
    OpenInventoryFiles();
    ASSERT_EQ(Shared().FileStatus, 0);
  }
  // Runs the function on `script`; the module menu at its end waits for a key.
  RecordingTerminal& Assemble(const std::string& script) {
    InventoryShared().CurrentDepartment = std::string(3, ' ');
    InventoryShared().CurrentItemNumber = std::string(15, ' ');
    auto& keys = Keys(script);
    EXPECT_THROW(AssembleDisassembleItems(), KeyScriptExhausted);
    OpenForAssembly();
    return keys;
  }
  static std::string Hammer() { return ItemKey('P', "HW", "HAMMER-ASM"); }
};

// No control report; the hammer; assemble.
constexpr const char* kAssembleHammer = "NP{Enter}HW{Enter}HAMMER-ASM{Enter}A";

TEST_F(AssembleTest, ABuildLimitedByOneShortComponentPrintsTheDeficientItems) {
  // Detailed report on the screen; six hammers; print the deficient items; assemble
  // the five the heads allow; done; leave the report.
  auto& keys = Assemble("YSDP{Enter}HW{Enter}HAMMER-ASM{Enter}A6{Enter}YY{F10}{Esc}");
  EXPECT_TRUE(keys.Showed("The Current Inventory Will Support Assembly")) << Snapshots();
  EXPECT_TRUE(keys.Showed("Of 5 Units Of Item PHW HAMMER-ASM"));
  const InventoryItemRecord hammer = Item(Hammer());
  EXPECT_FLOAT_EQ(hammer.periodReceived, 5);
  EXPECT_NEAR(hammer.valuation, 40.80, 1e-9);
  EXPECT_NEAR(QuantityOnHand(Item(ItemKey('P', "HW", "HEAD-16"))), 0, 1e-9);
  EXPECT_EQ(Register().size(), 5u);
  EXPECT_TRUE(ReportHas("Deficient Items Listing")) << ReportText();
  EXPECT_TRUE(ReportHas("NUMBER OF UNITS TO ASSEMBLE: 6"));
  EXPECT_TRUE(ReportHas("P HW  HEAD-16          HAMMER HEAD (PART)          6.00           5.00"));
  EXPECT_TRUE(ReportHas("       5 UNIT(S) OF ITEM P HW  HAMMER-ASM ASSEMBLED"));
  EXPECT_TRUE(ReportHas("MAIN...: P    HW   HAMMER-ASM" + std::string(15, ' ') + "0.00          5.00"));
  EXPECT_TRUE(ReportHas("COMP(S): P    HW   HANDLE-16" + std::string(16, ' ') + "8.00          3.00"));
  EXPECT_TRUE(ReportHas("         P    HW   WEDGE" + std::string(19, ' ') + "40.00         30.00"));
  EXPECT_TRUE(ReportHas("*** End of Assembly/Disassembly Control Report ***"));
}

TEST_F(AssembleTest, NoToTheOfferAsksTheUnitsAgainWithWhatTheStockSupports) {
  auto& keys = Assemble(std::string(kAssembleHammer) + "6{Enter}NN{Enter}{F10}");
  EXPECT_TRUE(keys.Showed("Wish To Assemble:5")) << Snapshots();
  EXPECT_FLOAT_EQ(Item(Hammer()).periodReceived, 5) << "the five taken from the default";
}

TEST_F(AssembleTest, NothingOnHandIsNotTakenApartAndTwoOfFiveAre) {
  auto& none = Assemble("NP{Enter}HW{Enter}HAMMER-ASM{Enter}D1{Enter}{Enter}{Esc}{F10}");
  EXPECT_TRUE(none.Showed("The Current Inventory Does Not Support Disassembly")) << Snapshots();
  EXPECT_TRUE(Register().empty());

  Assemble(std::string(kAssembleHammer) + "5{Enter}{F10}");
  // Summary report: the hammer's line only.
  Assemble("YSSP{Enter}HW{Enter}HAMMER-ASM{Enter}D2{Enter}{F10}{Esc}");
  EXPECT_NEAR(QuantityOnHand(Item(Hammer())), 3, 1e-9) << Snapshots();
  EXPECT_FLOAT_EQ(Item(Hammer()).periodAdjusted, -2);
  EXPECT_NEAR(QuantityOnHand(Item(ItemKey('P', "HW", "WEDGE"))), 34, 1e-9);
  EXPECT_TRUE(ReportHas("       2 UNIT(S) OF ITEM P HW  HAMMER-ASM DISASSEMBLY")) << ReportText();
  EXPECT_TRUE(ReportHas("MAIN...: P    HW   HAMMER-ASM" + std::string(15, ' ') + "5.00          3.00"));
  EXPECT_FALSE(ReportHas("COMP(S):"));
  const auto t = Register();
  ASSERT_EQ(t.size(), 10u);
  EXPECT_EQ(t.back().code, "DIS");
  EXPECT_FLOAT_EQ(t.back().quantity, -2);
}

TEST_F(AssembleTest, AComponentSkippedForItsStatusIsTold) {
  // The nails are listed as a part but are not a component (status "S").
  ComponentRecord nails = ComponentLayout().Blank();
  nails.assemblyKey = Hammer();
  nails.componentKey = ItemKey('P', "HW", "NAIL-10D");
  nails.required = 4;
  ASSERT_EQ(AddRecordWithNumberedKeys(kComponentFileSlot, ComponentLayout().Pack(nails),
                                      {{1, nails.assemblyKey}, {2, nails.componentKey}}),
            0);
  auto& keys = Assemble(std::string(kAssembleHammer) + "1{Enter}{Enter}{F10}");
  EXPECT_TRUE(keys.Showed("Item PHW NAIL-10D.")) << Snapshots();
  EXPECT_NEAR(QuantityOnHand(Item(ItemKey('P', "HW", "NAIL-10D"))), 40, 1e-9) << "the nails are not used";
  EXPECT_FLOAT_EQ(Item(Hammer()).periodReceived, 1);
}

TEST_F(AssembleTest, AnItemWithoutComponentsIsAskedAgain) {
  auto& keys = Assemble("NP{Enter}HW{Enter}NAIL-10D{Enter}{Esc}{Esc}{F10}");
  EXPECT_TRUE(keys.Showed("This item has no components")) << Snapshots();
}

}  // namespace
}  // namespace suite::testing_inventory
