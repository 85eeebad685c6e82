// Point-of-sale departments and classes over the demo company linked to a point of
// sale (departments 0000, 9999 and one per inventory department; class 0000): codes
// added, named, renamed and deleted with their name entries, the fixed entries and a
// read-only table, and a name used twice refused.
#include <gtest/gtest.h>

#include "inventory/lib/point_of_sale_files.h"
#include "inventory/lib/pos_codes.h"
#include "inventory/stkkeep2/tests/stkkeep2_fixture.h"

namespace suite::testing_inventory {
namespace {

// Drives the department and class screen with scripted keys, then reads the departments file
// itself to see what was stored. A code has one entry under key 1 (the code) and one under key 2
// (the name), and the tests look at both because an add, a rename or a delete has to keep them in
// step. Run opens the table again when the function ends, so the readers here work on what reached
// the file. The last test leaves the screen out and calls the reserve and name steps directly.
class PosCodesTest : public Stkkeep2Test {
 protected:
  void SetUp() override {
    Stkkeep2Test::SetUp();
    MakeCompany(true, true);
  }
  static int16_t Departments() { return InventoryShared().PosDepartmentSlot; }
  static std::string NameOf(const std::string& code) {
    int32_t position = 0;
    std::string name;
    if (!FindPosCode(Departments(), code, position, name)) return "(none)";
    return TrimTrailingBlanks(name);
  }
  // Looks under key 2 alone, so a name entry left behind by a rename or delete shows up even when
  // the record itself is right.
  static bool NameOnFile(const std::string& name) { return KeyOnFile(Departments(), 2, PosNameKey(name)); }
};

TEST_F(PosCodesTest, ACodeAddedAndNamedIsFiledWithNulPadding) {
  Run(kPosDepartmentsAndClasses, "DTL{Enter}YTOOLS{Enter}{Esc}{F10}");
  EXPECT_EQ(NameOf("TL"), "TOOLS") << Snapshots();
  // The length 4 is needed: without it the string would end at the first NUL and the key would be
  // only two characters.
  ASSERT_TRUE(ReadRecordByExactKey(Departments(), 1, std::string("TL\0\0", 4)));
  EXPECT_EQ(Shared().Files.RecordBuffer[static_cast<size_t>(Departments())], PosCodeRecord("TL", "TOOLS"));
  EXPECT_TRUE(NameOnFile("TOOLS"));
}

TEST_F(PosCodesTest, ACodeAddedAndLeftWithEscapeLeavesNoEntry) {
  Run(kPosDepartmentsAndClasses, "DTL{Enter}Y{Esc}{Esc}{F10}");
  EXPECT_EQ(NameOf("TL"), "(none)") << Snapshots();
}

TEST_F(PosCodesTest, ARenameMovesTheNameEntryAndAnUnchangedNameWritesNothing) {
  Run(kPosDepartmentsAndClasses, "DPT{Enter}PAINTS AND SUNDRIES    {Enter}HW{Enter}{Enter}{Esc}{F10}");
  EXPECT_EQ(NameOf("PT"), "PAINTS AND SUNDRIES");
  EXPECT_TRUE(NameOnFile("PAINTS AND SUNDRIES"));
  EXPECT_FALSE(NameOnFile("INVENTORY DEPART. PT"));
  EXPECT_EQ(NameOf("HW"), "INVENTORY DEPART. HW");
  EXPECT_TRUE(NameOnFile("INVENTORY DEPART. HW"));
}

TEST_F(PosCodesTest, ANameAlreadyUsedIsRefusedAndADeletedCodeLeavesBothKeys) {
  // HW is offered the name that EL still holds and is refused. EL is deleted only afterwards, so
  // the refusal cannot depend on the deletion.
  auto& keys = Run(kPosDepartmentsAndClasses, "DHW{Enter}INVENTORY DEPART. EL{Enter}{Enter}{Esc}EL{Enter}{F8}Y{Esc}{F10}");
  EXPECT_TRUE(keys.Showed("This department name has already been used.")) << Snapshots();
  EXPECT_EQ(NameOf("HW"), "INVENTORY DEPART. HW");
  EXPECT_EQ(NameOf("EL"), "(none)");
  EXPECT_FALSE(NameOnFile("INVENTORY DEPART. EL"));
}

TEST_F(PosCodesTest, TheFixedEntriesAreOnlyShown) {
  auto& keys = Run(kPosDepartmentsAndClasses, "D9999{Enter}{Enter}{Esc}C0000{Enter}{Enter}{Esc}{F10}");
  int shownOnly = 0;
  // Each snapshot holding the prompt adds 1, so the total of 2 is one stop for department 9999 and
  // one for class 0000.
  for (const auto& shot : keys.Snapshots()) shownOnly += shot.find("Press \x11\xC4\xC4\xD9 to continue...") != std::string::npos;
  EXPECT_EQ(shownOnly, 2) << Snapshots();
  EXPECT_EQ(NameOf("9999"), "MISCELLANEOUS");
  EXPECT_TRUE(IsFixedPosCode(PosCodeKind::Department, "9999"));
  EXPECT_FALSE(IsFixedPosCode(PosCodeKind::Class, "9999"));
  EXPECT_TRUE(IsFixedPosCode(PosCodeKind::Class, "0000"));
}

TEST_F(PosCodesTest, WithChangesNotAllowedEveryEntryIsOnlyShown) {
  // The option is changed after the table is opened, because opening reads the options.
  auto& keys = RunAdjusted(kPosDepartmentsAndClasses, [] { InventoryShared().Options.allowChanges = 'N'; }, "DHW{Enter}{Enter}{Esc}{F10}");
  EXPECT_TRUE(keys.Showed("INVENTORY DEPART. HW")) << Snapshots();
  EXPECT_FALSE(keys.Showed("F8 - Delete")) << Snapshots();
}

TEST_F(PosCodesTest, AReservedCodeIsRefusedToASecondAdder) {
  Open(kPosDepartmentsAndClasses);
  int32_t first = 0, second = 0;
  ASSERT_EQ(ReservePosCode(Departments(), "NEW", first), 0);
  // A trailing blank makes no new code, and a reservation holds the code before it has a name.
  EXPECT_EQ(ReservePosCode(Departments(), "NEW ", second), kStatusDuplicateKey);
  ASSERT_EQ(NamePosCode(Departments(), first, "NEW", "NEW DEPARTMENT"), 0);
  // The last argument is the record to leave out of the search: seen from another position the
  // name is taken, seen from its own it is free.
  EXPECT_TRUE(PosNameTaken(Departments(), "NEW DEPARTMENT", first + 1));
  EXPECT_FALSE(PosNameTaken(Departments(), "NEW DEPARTMENT", first));
}

}  // namespace
}  // namespace suite::testing_inventory
