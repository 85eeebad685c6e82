// Assembly definitions over the demo company: its shop-built hammer as defined, the
// component-list steps (both keys, the component marked "C", the refusals, the other
// assembly sharing a component left alone) and the screen: a new assembly going
// straight into adding, a component edited, one and all deleted, paging, and the
// refusals of the form.
#include <gtest/gtest.h>

#include "inventory/lib/component_lists.h"
#include "runtime/files/unit_of_work.h"
#include "inventory/stkkeep2/tests/stkkeep2_fixture.h"

namespace suite::testing_inventory {
namespace {

// The claw hammer is no assembly in the demo company: the tests make it one. The
// shop-built hammer is, and shares the handle with it.
std::string Hammer() { return ItemKey('P', "HW", "HAMMER-16"); }
std::string ShopHammer() { return ItemKey('P', "HW", "HAMMER-ASM"); }
std::string Handle() { return ItemKey('P', "HW", "HANDLE-16"); }
std::string Nails() { return ItemKey('P', "HW", "NAIL-10D"); }

TEST_F(Stkkeep2Test, TheDemoCompanysShopHammerIsBuiltFromAHandleAHeadTwoWedgesAndAGrip) {
  MakeCompany();
  Open(kMaintainAssemblies);
  int16_t status = 0;
  const auto lines = ReadAssemblyComponents(ShopHammer(), status);
  ASSERT_EQ(status, 0);
  // The array is in the order the lines are read back, so the loop checks the sequence of the
  // parts as well as their keys and amounts.
  const struct { const char* number; float required; } expected[] = {
      {"HANDLE-16", 1}, {"HEAD-16", 1}, {"WEDGE", 2}, {"GRIP-16", 1}};
  // Stops the test on a wrong count, because the loop below uses the same index for both lists.
  ASSERT_EQ(lines.size(), std::size(expected));
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].record.componentKey, ItemKey('P', "HW", expected[i].number)) << i;
    EXPECT_FLOAT_EQ(lines[i].record.required, expected[i].required) << expected[i].number;
  }
  EXPECT_TRUE(ReadAssemblyComponents(Hammer(), status).empty());
}

// Begins with the demo company made, the program's files open and no component lines for the claw
// hammer. The helpers look at a line from both sides: Components reads by assembly,
// AssembliesUsing by component, so a change that updates only one key shows up.
class AssemblyTest : public Stkkeep2Test {
 protected:
  void SetUp() override {
    Stkkeep2Test::SetUp();
    MakeCompany();
    Open(kMaintainAssemblies);
    // A fatal failure in SetUp keeps the test body from running, so the exact line counts in the
    // tests can rely on starting from zero.
    ASSERT_TRUE(Components(Hammer()).empty());
  }
  static std::vector<ComponentLine> Components(const std::string& assembly) {
    int16_t status = 0;
    auto lines = ReadAssemblyComponents(assembly, status);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. The lines are returned even after a bad status.
    EXPECT_EQ(status, 0);
    return lines;
  }
  // The assemblies the component's key-2 entries lead to, in the file's order.
  static std::vector<std::string> AssembliesUsing(const std::string& component) {
    std::vector<std::string> assemblies;
    const std::string key = PadText(component, kItemKeyLength);
    // The padded key is both the lower and the upper end of the range, so only entries of this one
    // component are passed. Returning true lets the pass go on to the next entry, which a
    // component shared by two assemblies needs.
    EXPECT_EQ(PassOverKeyRange(kComponentFileSlot, 2, key, key, [&](const PassEntry& e) {
                assemblies.push_back(ComponentLayout().Unpack(e.record).assemblyKey);
                return true;
              }),
              0);
    return assemblies;
  }
  // The shop-built hammer keeps its four lines, the handle's among them.
  static void ExpectShopHammerUntouched() {
    EXPECT_EQ(Components(ShopHammer()).size(), 4u);
    // The comparison is exact: it also fails while the claw hammer still has a handle line. Call
    // this helper only when the claw hammer has no such line, or has lost it.
    EXPECT_EQ(AssembliesUsing(Handle()), std::vector<std::string>{ShopHammer()});
  }
  static void AddLine(const std::string& assembly, const std::string& component, float required) {
    // A fatal failure here leaves only this helper; the calling test carries on with the line
    // missing.
    ASSERT_EQ(AddComponentLine({assembly, component, required}), 0);
  }
};

TEST_F(AssemblyTest, ALineGoesInUnderBothKeysAndMarksASoldItemAsAComponentAlsoSold) {
  // The nails must start as a sold item, or the 'C' expected below would not show that adding the
  // line changed them.
  ASSERT_EQ(Item(Nails()).componentStatus, 'S');
  AddLine(Hammer(), Nails(), 12);
  AddLine(Hammer(), Handle(), 1);
  const auto lines = Components(Hammer());
  ASSERT_EQ(lines.size(), 2u);
  // Nails come first because they were added first; sorted by component, HANDLE-16 would lead.
  EXPECT_EQ(lines[0].record.componentKey, Nails());
  EXPECT_FLOAT_EQ(lines[0].record.required, 12);
  EXPECT_EQ(AssembliesUsing(Nails()), std::vector<std::string>{Hammer()});
  // The order is again that of adding: the demo company's line is older. By key, HAMMER-16 would
  // sort before HAMMER-ASM, since '1' precedes 'A'.
  EXPECT_EQ(AssembliesUsing(Handle()), (std::vector<std::string>{ShopHammer(), Hammer()}));
  EXPECT_EQ(Item(Nails()).componentStatus, 'C');
  EXPECT_EQ(Item(Handle()).componentStatus, 'N') << "a component only stays one";
}

// The checks return a message number as text, and an empty string when the value is accepted. An
// assembly cannot contain itself (051), nor a specific-unit item (125). The amount must be above
// zero but need not be whole, so 0.5 passes where 0 and -1 give 062.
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
  // The position is right but the record names the handle where the file holds nails. Both calls
  // compare the two before writing and answer "key not found", which leaves the line as it was.
  ComponentRecord other = line.record;
  other.componentKey = Handle();
  EXPECT_EQ(RewriteComponentLine(line.position, other), kStatusKeyNotFound);
  EXPECT_EQ(DeleteComponentLine(line.position, other), kStatusKeyNotFound);
  EXPECT_EQ(Components(Hammer()).size(), 1u);
  // Starts at -1 so that the 1 below can only come from the call. The second deletion finds an
  // empty list, which is no error: status 0 and a count of 0.
  int deleted = -1;
  EXPECT_EQ(DeleteAllComponents(Hammer(), deleted), 0);
  EXPECT_EQ(deleted, 1);
  EXPECT_FALSE(KeyOnFile(kComponentFileSlot, 2, Nails()));
  ExpectShopHammerUntouched();
  EXPECT_EQ(DeleteAllComponents(Hammer(), deleted), 0);
  EXPECT_EQ(deleted, 0);
}

// ---- the screen ----------------------------------------------------------------------------

TEST_F(AssemblyTest, ANewAssemblyGoesStraightIntoAddingAndPrintsTheLines) {
  // The first group of keys names the assembly, Enter leaving the item type at P. No key asks for
  // adding: the next group is already the first component, with its number required and the Y that
  // accepts it.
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
  // The leading N stands where other scripts send kScreenReport. The option is changed in the
  // shared data for this run, and the item has no lines yet, so going on would mean adding.
  auto& keys = RunAdjusted(kMaintainAssemblies, [] { InventoryShared().Options.allowChanges = 'N'; }, "N{Enter}HW{Enter}HAMMER-16{Enter}{Enter}");
  EXPECT_TRUE(keys.Showed("not allowed")) << Snapshots();
  EXPECT_FALSE(keys.Showed("ADD MODE")) << Snapshots();
  EXPECT_TRUE(Components(Hammer()).empty());
}

TEST_F(AssemblyTest, TheItemItselfAndASpecificUnitItemAreRefusedAsComponents) {
  // Each refused component gets one more Enter for the message and then starts again at the item
  // type. No number required or Y is typed, as the refusal comes before those fields.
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
  ExpectShopHammerUntouched();  // the handle's line of this hammer went, not the other's
  EXPECT_TRUE(terminal_->Showed("greater than zero")) << Snapshots();
  EXPECT_TRUE(ReportHas("EDIT COMPONENT ITEM.:")) << ReportText();
  EXPECT_TRUE(ReportHas("DEL COMPONENT ITEM..:")) << ReportText();
}

TEST_F(AssemblyTest, DeletingAllTakesEveryLineAndAnEmptyListHasNothingToDelete) {
  AddLine(Hammer(), Handle(), 1);
  AddLine(Hammer(), Nails(), 4);
  // The same deletion is sent twice: the first takes both lines, the second meets the empty list.
  auto& keys = Run(kMaintainAssemblies, "N{Enter}HW{Enter}HAMMER-16{Enter}{F8}A{Enter}Y{F8}A{Enter}Y{Enter}{F10}{F10}");
  EXPECT_TRUE(Components(Hammer()).empty());
  // Nails can be checked for absence because only this assembly used them; the handle must still
  // be found under the shop-built hammer.
  EXPECT_FALSE(KeyOnFile(kComponentFileSlot, 2, Nails()));
  ExpectShopHammerUntouched();
  EXPECT_TRUE(keys.Showed("no components to delete")) << Snapshots();
}

TEST_F(AssemblyTest, PagingBackFromTheFirstPageStaysOnIt) {
  // The same component may appear many times in one assembly. Twelve lines fill the first page
  // with ten and leave two for the second.
  for (int k = 0; k < 12; ++k) AddLine(Hammer(), Handle(), static_cast<float>(k + 1));
  auto& keys = Run(kMaintainAssemblies, "N{Enter}HW{Enter}HAMMER-16{Enter}{PgUp}{PgDn}{PgDn}{F10}{F10}");
  // The screens waiting for the keys from PgUp on: page 1, still page 1 after PgUp,
  // page 2 (two lines) after PgDn, still page 2 after another PgDn.
  const auto& shots = keys.Snapshots();
  // Without enough snapshots the unsigned subtraction below would wrap round to a huge index.
  ASSERT_GE(shots.size(), 7u);
  // Counts back from the end: five screens wait for PgUp, PgDn, PgDn, F10 and F10, and one more
  // follows. With 20 snapshots pgUp is 14. Adding or dropping a key at the end of the script
  // changes the 6.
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
