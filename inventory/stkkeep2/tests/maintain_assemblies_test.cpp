// Assembly definitions over the demo company: the component-list steps (both keys,
// the component marked "C", the refusals) and the screen: a new assembly going
// straight into adding, a component edited, one and all deleted, paging, and the
// refusals of the form.
#include <gtest/gtest.h>

#include "inventory/lib/component_lists.h"
#include "inventory/stkkeep2/tests/stkkeep2_fixture.h"

namespace suite::testing_inventory {
namespace {

std::string Hammer() { return ItemKey('P', "HW", "HAMMER-16"); }
std::string Handle() { return ItemKey('P', "HW", "HANDLE-16"); }
std::string Nails() { return ItemKey('P', "HW", "NAIL-10D"); }

TEST_F(Stkkeep2Test, TheDemoCompanysHammerIsBuiltFromItsHandle) {
  MakeCompany();
  Open(kMaintainAssemblies);
  int16_t status = 0;
  const auto lines = ReadAssemblyComponents(Hammer(), status);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].record.componentKey, Handle());
  EXPECT_FLOAT_EQ(lines[0].record.required, 1);
}

// The tests start from the demo company without its assembly definition.
class AssemblyTest : public Stkkeep2Test {
 protected:
  void SetUp() override {
    Stkkeep2Test::SetUp();
    MakeCompany();
    Open(kMaintainAssemblies);
    int deleted = 0;
    ASSERT_EQ(DeleteAllComponents(Hammer(), deleted), 0);
  }
  static std::vector<ComponentLine> Components(const std::string& assembly) {
    int16_t status = 0;
    auto lines = ReadAssemblyComponents(assembly, status);
    EXPECT_EQ(status, 0);
    return lines;
  }
  static void AddLine(const std::string& assembly, const std::string& component, float required) {
    ASSERT_EQ(AddComponentLine({assembly, component, required}), 0);
  }
};

TEST_F(AssemblyTest, ALineGoesInUnderBothKeysAndMarksASoldItemAsAComponentAlsoSold) {
  ASSERT_EQ(Item(Nails()).componentStatus, 'S');
  AddLine(Hammer(), Nails(), 12);
  AddLine(Hammer(), Handle(), 1);
  const auto lines = Components(Hammer());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].record.componentKey, Nails());
  EXPECT_FLOAT_EQ(lines[0].record.required, 12);
  EXPECT_TRUE(KeyOnFile(kComponentFileSlot, 2, Handle()));
  EXPECT_EQ(Item(Nails()).componentStatus, 'C');
  EXPECT_EQ(Item(Handle()).componentStatus, 'N') << "a component only stays one";
}

TEST_F(AssemblyTest, TheChecksOfAComponent) {
  EXPECT_EQ(CheckComponentItem(Hammer(), Item(Hammer())), "051");
  EXPECT_EQ(CheckComponentItem(Hammer(), Item(ItemKey('P', "EL", "SAW-CIRC"))), "125");
  EXPECT_EQ(CheckComponentItem(Hammer(), Item(Nails())), "");
  EXPECT_EQ(CheckNumberRequired(0), "062");
  EXPECT_EQ(CheckNumberRequired(-1), "062");
  EXPECT_EQ(CheckNumberRequired(0.5), "");
}

TEST_F(AssemblyTest, ALineChangedElsewhereIsNotRewrittenOrDeletedBlindly) {
  AddLine(Hammer(), Nails(), 12);
  const ComponentLine line = Components(Hammer())[0];
  ComponentRecord other = line.record;
  other.componentKey = Handle();
  EXPECT_EQ(RewriteComponentLine(line.position, other), kStatusKeyNotFound);
  EXPECT_EQ(DeleteComponentLine(line.position, other), kStatusKeyNotFound);
  EXPECT_EQ(Components(Hammer()).size(), 1u);
  int deleted = -1;
  EXPECT_EQ(DeleteAllComponents(Hammer(), deleted), 0);
  EXPECT_EQ(deleted, 1);
  EXPECT_FALSE(KeyOnFile(kComponentFileSlot, 2, Nails()));
  EXPECT_EQ(DeleteAllComponents(Hammer(), deleted), 0);
  EXPECT_EQ(deleted, 0);
}

// ---- the screen ----------------------------------------------------------------------------

TEST_F(AssemblyTest, ANewAssemblyGoesStraightIntoAddingAndPrintsTheLines) {
  auto& keys = Run(kMaintainAssemblies, std::string(kScreenReport) +
                                            "{Enter}HW{Enter}HAMMER-16{Enter}"
                                            "{Enter}HW{Enter}HANDLE-16{Enter}1{Enter}Y"
                                            "{Enter}HW{Enter}NAIL-10D{Enter}4{Enter}Y{F5}{F10}{F10}{Esc}");
  EXPECT_TRUE(keys.Showed("ADD MODE")) << Snapshots();
  const auto lines = Components(Hammer());
  ASSERT_EQ(lines.size(), 2u) << Snapshots();
  EXPECT_EQ(lines[1].record.componentKey, Nails());
  EXPECT_FLOAT_EQ(lines[1].record.required, 4);
  EXPECT_EQ(Item(Nails()).componentStatus, 'C');
  EXPECT_TRUE(keys.Showed("1.      P         HW     HANDLE-16          HAMMER HANDLE (PART)")) << Snapshots();
  EXPECT_TRUE(ReportHas("MAIN ASSEMBLY ITEM......:   P         HW          HAMMER-16")) << ReportText();
  EXPECT_TRUE(ReportHas("    ADD COMPONENT ITEM..:   P         HW          NAIL-10D")) << ReportText();
  EXPECT_TRUE(ReportHas("*** End of MAINTAIN ASSEMBLY ITEMS Control Report ***")) << ReportText();
}

TEST_F(AssemblyTest, ANewAssemblyWithChangesNotAllowedGoesBackToTheItemType) {
  auto& keys = RunAdjusted(kMaintainAssemblies, [] { InventoryShared().Options.allowChanges = 'N'; }, "N{Enter}HW{Enter}HAMMER-16{Enter}{Enter}");
  EXPECT_TRUE(keys.Showed("not allowed")) << Snapshots();
  EXPECT_FALSE(keys.Showed("ADD MODE")) << Snapshots();
  EXPECT_TRUE(Components(Hammer()).empty());
}

TEST_F(AssemblyTest, TheItemItselfAndASpecificUnitItemAreRefusedAsComponents) {
  auto& keys = Run(kMaintainAssemblies, "N{Enter}HW{Enter}HAMMER-16{Enter}"
                                        "{Enter}HW{Enter}HAMMER-16{Enter}{Enter}"
                                        "{Enter}EL{Enter}SAW-CIRC{Enter}{Enter}{F5}{F10}{F10}");
  EXPECT_TRUE(keys.Showed("component of itself")) << Snapshots();
  EXPECT_TRUE(keys.Showed("specific-unit item cannot be a component")) << Snapshots();
  EXPECT_TRUE(Components(Hammer()).empty());
}

TEST_F(AssemblyTest, ANumberRequiredIsEditedAndALineDeleted) {
  AddLine(Hammer(), Handle(), 1);
  AddLine(Hammer(), Nails(), 4);
  Run(kMaintainAssemblies, std::string(kScreenReport) + "{Enter}HW{Enter}HAMMER-16{Enter}"
                                                        "{F7}2{Enter}0{Enter}{Enter}6{Enter}"
                                                        "{F8}1{Enter}Y{F10}{F10}{Esc}");
  const auto lines = Components(Hammer());
  ASSERT_EQ(lines.size(), 1u) << Snapshots();
  EXPECT_EQ(lines[0].record.componentKey, Nails());
  EXPECT_FLOAT_EQ(lines[0].record.required, 6);
  EXPECT_FALSE(KeyOnFile(kComponentFileSlot, 2, Handle()));
  EXPECT_TRUE(terminal_->Showed("greater than zero")) << Snapshots();
  EXPECT_TRUE(ReportHas("EDIT COMPONENT ITEM.:")) << ReportText();
  EXPECT_TRUE(ReportHas("DEL COMPONENT ITEM..:")) << ReportText();
}

TEST_F(AssemblyTest, DeletingAllTakesEveryLineAndAnEmptyListHasNothingToDelete) {
  AddLine(Hammer(), Handle(), 1);
  AddLine(Hammer(), Nails(), 4);
  auto& keys = Run(kMaintainAssemblies, "N{Enter}HW{Enter}HAMMER-16{Enter}{F8}A{Enter}Y{F8}A{Enter}Y{Enter}{F10}{F10}");
  EXPECT_TRUE(Components(Hammer()).empty());
  EXPECT_FALSE(KeyOnFile(kComponentFileSlot, 2, Nails()));
  EXPECT_TRUE(keys.Showed("no components to delete")) << Snapshots();
}

TEST_F(AssemblyTest, PagingBackFromTheFirstPageStaysOnIt) {
  for (int k = 0; k < 12; ++k) AddLine(Hammer(), Handle(), static_cast<float>(k + 1));
  auto& keys = Run(kMaintainAssemblies, "N{Enter}HW{Enter}HAMMER-16{Enter}{PgUp}{PgDn}{PgDn}{F10}{F10}");
  // The screens waiting for the keys from PgUp on: page 1, still page 1 after PgUp,
  // page 2 (two lines) after PgDn, still page 2 after another PgDn.
  const auto& shots = keys.Snapshots();
  ASSERT_GE(shots.size(), 7u);
  const size_t pgUp = shots.size() - 6;
  EXPECT_NE(shots[pgUp].find("Screen #1"), std::string::npos) << shots[pgUp];
  EXPECT_NE(shots[pgUp + 1].find("Screen #1"), std::string::npos) << shots[pgUp + 1];
  EXPECT_NE(shots[pgUp + 2].find("Screen #2"), std::string::npos) << shots[pgUp + 2];
  EXPECT_NE(shots[pgUp + 2].find("2.      P"), std::string::npos) << shots[pgUp + 2];
  EXPECT_EQ(shots[pgUp + 2].find("3.      P"), std::string::npos) << shots[pgUp + 2];
  EXPECT_NE(shots[pgUp + 3].find("Screen #2"), std::string::npos) << shots[pgUp + 3];
}

}  // namespace
}  // namespace suite::testing_inventory
