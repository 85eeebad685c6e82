// The inventory module menu: the selection table with and without point of sale, the
// lines and programs of every group, the import line, and the menu driven through the
// in-memory terminal (continuing in the running program, starting another, leaving).
#include "inventory/lib/inventory_menu.h"

#include "inventory/lib/tests/inventory_fixture.h"

namespace suite {
namespace {

using testing_inventory::InventoryTest;

// The selection table of the menu, letter by letter (index order I K G P T A F Z O H J
// Q E W C S B V X D R N M L Y U 1).
TEST(InventoryMenuPositions, SelectionOfEveryFunctionWithAndWithoutPointOfSale) {
  const InventoryMenuPositions withPos = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 1, 2, 3, 4,
                                          1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14};
  // A function that is not offered holds -1, and those behind it in its group move up. With K and
  // G gone, P drops from 4 to 2; with H and J gone, Y drops from 11 to 10 and the entry for 1 from
  // 14 to 12.
  const InventoryMenuPositions without = {1, -1, -1, 2, 3, 4, -1, 5, 6, -1, -1, 1, 2, 3, 4,
                                          1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // One table is filled twice, so the second comparison also shows that positions left from the
  // first call are overwritten, including those that must become -1.
  InventoryMenuPositions table{};
  DefineInventoryMenuPositions(true, table);
  EXPECT_EQ(table, withPos);
  DefineInventoryMenuPositions(false, table);
  EXPECT_EQ(table, without);
  // The lookups below use the table without point of sale, the last one defined, so selection 2 of
  // group one is P and not K.
  EXPECT_EQ(FunctionAtSelection(table, 1, 2), kChangeItemPrices);
  EXPECT_EQ(FunctionAtSelection(table, 2, 2), kEnterInventoryTransactions);
  // Without point of sale group one ends at 6, so 7 finds nothing and the function count comes
  // back as the "none" value. Group three does have a 7, so the search must respect the group.
  EXPECT_EQ(FunctionAtSelection(table, 1, 7), kInventoryFunctionCount);
}

// One combination of the menu's three switches with the letters it must produce.
struct GroupCase {
  bool pointOfSale, importFlag, qrx;
  std::string letters;  // the choice letters in menu order
};

// The expected letters are written as three adjacent literals, one for each group, which the
// language joins into one string. Order matters as well as presence: H goes between L and Y, while
// J follows U. The import and qrx switches are set together here and add 2 at the end of group two
// and 1 at the end of group three.
TEST(InventoryMenuLines, LettersOfEveryGroupWithTheOptionalLines) {
  const GroupCase cases[] = {
      {false, false, false, "IPTAZO" "QEWC" "SBVXDRNMLYU"},
      {true, false, false, "IKGPTAFZO" "QEWC" "SBVXDRNMLHYUJ"},
      {false, true, true, "IPTAZO" "QEWC2" "SBVXDRNMLYU1"},
      {true, true, true, "IKGPTAFZO" "QEWC2" "SBVXDRNMLHYUJ1"},
  };
  for (const GroupCase& c : cases) {
    std::string letters;
    for (const auto& line : BuildInventoryMenuLines(c.pointOfSale, c.importFlag, c.qrx)) letters += line.key;
    EXPECT_EQ(letters, c.letters) << c.pointOfSale << c.importFlag << c.qrx;
  }
}

TEST(InventoryMenuLines, GroupSelectionAndProgramOfTheLines) {
  const auto lines = BuildInventoryMenuLines(false, true, true);
  // Searches by choice letter, so the checks do not depend on where a line stands. A letter that
  // is not there yields a default line, and the comparisons after it then fail instead of reading
  // past the end.
  auto find = [&](char key) {
    for (const auto& line : lines)
      if (line.key == key) return line;
    return InventoryMenuLine{};
  };
  EXPECT_EQ(find('I').text, " I - Maintain Inventory Items <100>");
  EXPECT_EQ(find('I').program, "STKKEEP1.RTM");
  EXPECT_EQ(find('T').program, "STKKEEP1.RTM");
  EXPECT_EQ(find('P').selection, 2);  // without point of sale
  EXPECT_EQ(find('P').program, "STKKEEP2.RTM");
  EXPECT_EQ(find('E').group, 2);
  EXPECT_EQ(find('E').selection, 2);
  EXPECT_EQ(find('E').program, "INPROC.RTM");
  EXPECT_EQ(find('2').text, " 2 - Import From Additional Modules <100>");
  EXPECT_EQ(find('2').selection, 5);
  EXPECT_EQ(find('2').program, "IMPORT.RTM");
  EXPECT_EQ(find('1').group, 3);
  EXPECT_EQ(find('1').selection, 12);
  EXPECT_EQ(find('1').program, "INRPTS.RTM");
  // Index 3 is the fourth line, P after I, K and G, so its selection is 4 here against 2 in the
  // lines above.
  EXPECT_EQ(BuildInventoryMenuLines(true, false, false)[3].selection, 4);  // P with point of sale
}

// The group starts are counted from 1: group two starts at item 3 and has two items, so the new
// line becomes item 5, index 4. Group three then starts one later, at 6, and the total grows to 6.
// A caller that kept the old start of group three would take the import line for its first entry.
TEST(InventoryMenuLines, ImportEntryGoesAtTheEndOfGroupTwo) {
  std::vector<std::string> items = {" I", " P", " Q", " E", " S"};
  int first2 = 3, count2 = 2, first3 = 5, total = 5;
  AddImportMenuEntry(items, first2, count2, first3, total, '2');
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[4], " 2 - Import From Additional Modules <100>");
  EXPECT_EQ(items[5], " S");
  EXPECT_EQ(count2, 3);
  EXPECT_EQ(first3, 6);
  EXPECT_EQ(total, 6);
}

class InventoryMenuTest : public InventoryTest {
 protected:
  // The base set-up comes first because it resets the shared blocks and would wipe the option and
  // module flag set here. MENU.RTM is installed because several tests end by falling back to it.
  // Other programs are installed test by test, so a start that a test does not expect shows up as
  // a missing program.
  void SetUp() override {
    InventoryTest::SetUp();
    CreateCompany();
    ASSERT_EQ(CreateInventoryCompanyFiles("", "01", false), 0);
    InstallProgram("MENU.RTM");
    InventoryShared().Options.useMenus = 'Y';
    SuiteCopies().InstalledModules[4] = 'Y';
  }
};

// Q and E belong to the same program, so the menu only changes the selection and returns to the
// caller. INPROC.RTM is deliberately not installed, since nothing may be started.
TEST_F(InventoryMenuTest, EnterTransactionsFromTheQueryContinuesInTheProcessingProgram) {
  RunningFunction(2, 1);
  auto& keys = Keys("E");
  ShowInventoryMenu();
  EXPECT_TRUE(started_.empty());
  EXPECT_EQ(ProgramShared().Selection, 2);
  // Offset 13 holds the group and the selection as two digits each, so "0202" is group 2,
  // selection 2. The function's title follows at offset 18, padded to 36 characters.
  EXPECT_EQ(ParameterString().substr(13, 4), "0202");
  EXPECT_EQ(TrimBoth(ParameterString().substr(18, 36)), "Enter Inventory Transactions");
  EXPECT_TRUE(keys.Showed("E - Enter Inventory Transactions"));
  EXPECT_TRUE(keys.Showed("Inventory Program Selections"));
}

// Coming from group one, the choice needs another program, so the menu does not return: it records
// the start and leaves through ProgramEnded.
TEST_F(InventoryMenuTest, QueryFromMaintenanceStartsTheProcessingProgram) {
  InstallProgram("INPROC.RTM");
  RunningFunction(1, 2);
  Keys("Q");
  EXPECT_THROW(ShowInventoryMenu(), ProgramEnded);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(started_[0]).filename(), "INPROC.RTM");
  std::string stored;
  // Read back from the store and not from memory, because the next program can only see what was
  // stored. RunningFunction had stored "0102", so "0201" shows that the menu stored the string
  // again before ending.
  FetchParameterString(stored);
  EXPECT_EQ(stored.substr(13, 4), "0201");
}

// The company has no point of sale, so P is selection 2 and the string must say "0102"; with point
// of sale the same letter would be selection 4.
TEST_F(InventoryMenuTest, ChangeItemPricesIsMaintenanceTwoWithoutPointOfSale) {
  InstallProgram("STKKEEP2.RTM");
  RunningFunction(2, 2);
  Keys("P");
  EXPECT_THROW(ShowInventoryMenu(), ProgramEnded);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(started_[0]).filename(), "STKKEEP2.RTM");
  EXPECT_EQ(ParameterString().substr(13, 4), "0102");
}

// R picks a report whose program is not in the program directory, and Enter answers the message.
// The only start recorded is the suite menu, so the failed program must not be counted as started.
TEST_F(InventoryMenuTest, AMissingProgramLeadsToTheSuiteMenu) {
  RunningFunction(2, 2);
  auto& keys = Keys("R{Enter}");
  EXPECT_THROW(ShowInventoryMenu(), ProgramEnded);
  EXPECT_TRUE(keys.ShowedMessage("Program INRPTS.RTM not found.  Returning to Main Menu.")) << keys.Messages();
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(started_[0]).filename(), "MENU.RTM");
}

// The same menu is shown twice, first without the flag and then with it set in the parameter
// string. The line gets selection 5, directly after the four fixed ones of group two, hence
// "0205".
TEST_F(InventoryMenuTest, TheImportLineIsOfferedOnlyWithTheImportFlag) {
  RunningFunction(2, 2);
  auto& without = Keys("{Esc}");
  ShowInventoryMenu();
  EXPECT_FALSE(without.Showed("Import From Additional Modules"));
  InstallProgram("IMPORT.RTM");
  SetParameterField(ParameterString(), kImportFlag, "1");
  Keys("2");
  EXPECT_THROW(ShowInventoryMenu(), ProgramEnded);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(started_[0]).filename(), "IMPORT.RTM");
  EXPECT_EQ(ParameterString().substr(13, 4), "0205");
}

// Escape has two outcomes, decided by the selection that was running: with a function to return
// to, the call comes back normally; with selection 00, it ends the program and starts the suite
// menu.
TEST_F(InventoryMenuTest, LeavingTheMenuReturnsToTheFunctionOrTheSuiteMenu) {
  RunningFunction(2, 2);
  Keys("{Esc}");
  ShowInventoryMenu();
  EXPECT_TRUE(started_.empty());
  EXPECT_EQ(SharedScreen().InputResult, 2);

  // Started by the suite menu with selection 00 there is no function to go back to.
  RunningFunction(2, 0);
  Keys("{Esc}");
  EXPECT_THROW(ShowInventoryMenu(), ProgramEnded);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(started_[0]).filename(), "MENU.RTM");
  EXPECT_EQ(ParameterString().substr(0, 1), "0");
}

// No keys are supplied for the first call, because with useMenus at 'N' the menu must leave for
// the suite menu without waiting for a choice.
TEST_F(InventoryMenuTest, UseMenusNoSendsTheUserToTheSuiteMenuAfterAFunction) {
  InventoryShared().Options.useMenus = 'N';
  RunningFunction(2, 2);
  Keys("");
  EXPECT_THROW(ShowInventoryMenu(), ProgramEnded);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(started_[0]).filename(), "MENU.RTM");

  // Before any function the menu is still shown.
  started_.clear();
  RunningFunction(2, 0);
  auto& keys = Keys("E");
  ShowInventoryMenu();
  EXPECT_TRUE(started_.empty());
  EXPECT_TRUE(keys.Showed("Inventory Program Selections"));
}

// CreateCompany wrote 'Y' to the company file, and only the copy in memory is set to 'C'. Finding
// 'N' in the record afterwards therefore proves that the menu wrote the change to the file and did
// not merely correct its copy.
TEST_F(InventoryMenuTest, AnUnfinishedInstallationIsSetBackToNotInstalled) {
  SuiteCopies().InstalledModules[4] = 'C';
  RunningFunction(2, 2);
  Keys("{Esc}");
  ShowInventoryMenu();
  OpenInSlots({std::string(kCompanyFileName)});
  ASSERT_TRUE(ReadRecordByExactKey(1, 1, "01"));
  EXPECT_EQ(CompanyRecordLayout().Unpack(Shared().Files.RecordBuffer[1]).installed[4], 'N');
}

}  // namespace
}  // namespace suite
