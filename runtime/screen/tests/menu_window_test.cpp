// Pop-up menus, windows and the message box.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "runtime/screen/message_file.h"
#include "runtime/screen/tests/screen_fixture.h"

namespace suite::testing {
namespace {

// Runs pop-up menus, windows and the message box against a terminal in memory and checks the
// choice returned, the cells drawn and the screen left behind. A test queues its keys, fills the
// shared fields that Sh() returns, and then calls ShowPopupMenu or ShowMessageBox, which read
// both. When the keys run out, KeyScriptExhausted leaves the call with the box still drawn, and
// many tests use this to look at a box that is waiting. A menu stays on the screen until
// ClosePopupMenu, while a message box removes itself once answered. MessageBoxTest adds message
// and help files in a directory of its own.
class MenuTest : public ScreenTest {
 protected:
  void AccountTypeMenu(const std::string& highlighted = "00") {
    // After the style, the "Y" and the item to open on, the digits 11, 25, 15 and 52 give the top,
    // left, bottom and right of the frame, then come one column, three items and their choice keys
    // RBT. The rows between 11 and 15 just hold the three items.
    Sh().MenuLines[0] = "02Y" + highlighted + "021112515520103RBT<< Select Account Type >";
    Sh().MenuLines[1] = " R - Regular <101>";
    Sh().MenuLines[2] = " B - Balance-Forward <068>";
    Sh().MenuLines[3] = " T - Temporary <102>";
  }
};

TEST_F(MenuTest, ChoiceKeysHighlightAndEnterChooseAnItem) {
  struct Case {
    const char* what;
    std::string highlighted;
    std::string keys;
    // Item numbers and the codes for leaving or paging come back through the same variable, so a
    // caller must test for the codes before using the choice as an item.
    int choice;
    // The key as it was typed: "t" stays lower case although it chooses the item marked T.
    int lastKey;
  } cases[] = {
      {"Enter on the first item", "00", "{Enter}", 1, kKeyEnter},
      {"the choice key B", "00", "B", 2, 'B'},
      {"a lower-case choice key", "00", "t", 3, 't'},
      {"opens on the item chosen last", "02", "{Enter}", 2, kKeyEnter},
      {"Down twice", "01", "{Down}{Down}{Enter}", 3, kKeyEnter},
      {"Up from the first wraps to the last", "01", "{Up}{Enter}", 3, kKeyEnter},
      {"Escape leaves", "00", "{Esc}", kKeyMenuLeave, kKeyEscape},
      {"Page Down", "00", "{PgDn}", kKeyMenuPageDown, kKeyPageDown},
      {"Page Up", "00", "{PgUp}", kKeyMenuPageUp, kKeyPageUp},
      {"a key that is no choice rings the bell", "00", "X{Enter}", 1, kKeyEnter},
  };
  for (const Case& c : cases) {
    // A new terminal for each case, so that no key left from the case before is read here.
    UseMemoryTerminal(c.keys);
    AccountTypeMenu(c.highlighted);
    int16_t choice = 0;
    ShowPopupMenu(choice);
    EXPECT_EQ(choice, c.choice) << c.what;
    EXPECT_EQ(Sh().LastKey, c.lastKey) << c.what;
    ClosePopupMenu();
  }
}

TEST_F(MenuTest, TheBoxTitleAndHighlightedItemAreDrawn) {
  Keys("{Down}");
  AccountTypeMenu("00");
  int16_t choice = 0;
  // The one key moves the highlight; the wait for the next key then throws, and the menu can be
  // examined as the operator would see it.
  EXPECT_THROW(ShowPopupMenu(choice), KeyScriptExhausted);  // waiting, item 2 highlighted
  EXPECT_NE(Term().TrimmedRow(11).find(" Select Account Type "), std::string::npos) << Term().Dump();
  // Items start one row below and one column right of the frame corner at 11, 25.
  EXPECT_EQ(Term().Text(12, 26, 12), " R - Regular");
  EXPECT_EQ(Term().Text(13, 26, 20), " B - Balance-Forward");
  // The highlight must have left item 1 as well as reached item 2.
  EXPECT_EQ(Term().AttrAt(12, 26) & kAttrReverse, 0);
  EXPECT_NE(Term().AttrAt(13, 26) & kAttrReverse, 0);
  EXPECT_EQ(Term().CharAt(11, 25), 0xC9);  // style 02: a double frame
}

TEST_F(MenuTest, ShiftF10InTheKeyBlockLeavesWithItsCode) {
  Keys("{S-F10}");
  // The braces in front name the extra keys that end the menu. The style and the positions follow
  // after them, here a frame from 1, 1 to 20, 80 with four items.
  Sh().MenuLines[0] = "{   *0}02Y0103101012080020" "4IPRA<< Accounts Receivable Program Selections >";
  for (int i = 1; i <= 4; ++i) Sh().MenuLines[static_cast<size_t>(i)] = " X - Item <100>";
  int16_t choice = 0;
  ShowPopupMenu(choice);
  // A key from the block is returned as its own key code, not as the general code for leaving that
  // Escape gives.
  EXPECT_EQ(choice, kKeyShiftF10);
  // A menu with a key block still gets its frame and title.
  EXPECT_TRUE(Term().Showed("Accounts Receivable Program Selections"));
  EXPECT_EQ(CurrentScreen().At(1, 1).ch, 0xC9);    // style 02: double frame, top left
  EXPECT_EQ(CurrentScreen().At(20, 80).ch, 0xBC);  // bottom right
  ClosePopupMenu();
}

TEST_F(MenuTest, EveryMenuStyleIsFramedAndTitled) {
  const struct {
    const char* definition;
    // The code page 437 character expected at the top left: 0xDA for single lines, 0xD5 for a
    // double horizontal line and 0xD6 for a double vertical one.
    uint8_t corner;
  } cases[] = {
      {"{  0*0}01Y01021052008620102PD<< Program Options >", 0xDA},
      {"{  0*0}03Y00032051711630102DC<< Select A Function >", 0xD5},
      {"{!}04Y000210615166001@@< Select Class >", 0xD6},
      {"{    }09Y000210520@@5401@@< SELECT DEPARTMENT >", 0xDA},
  };
  for (const auto& c : cases) {
    UseMemoryTerminal("{Esc}");
    std::string definition = c.definition;
    // Fills every "@@" with 08. The loop ends because the replacement never contains the mark
    // again; the last definition has two, its bottom row and its item count.
    for (size_t at; (at = definition.find("@@")) != std::string::npos;) definition.replace(at, 2, "08");
    Sh().MenuLines[0] = definition;
    Sh().MenuLines[1] = " P - Print <001>";
    Sh().MenuLines[2] = " D - Display <002>";
    int16_t choice = 0;
    ShowPopupMenu(choice);
    EXPECT_EQ(choice, kKeyMenuLeave) << definition;
    // The last "<" is taken because some titles are introduced by two; the length then leaves out
    // the closing ">".
    const size_t open = definition.rfind('<');
    const std::string title = definition.substr(open + 1, definition.size() - open - 2);
    EXPECT_TRUE(Term().Showed(title)) << definition << "\n" << Term().Snapshots().back();
    // The fixed positions count from behind the key block, whose length varies. Without a block,
    // find gives npos, and adding 1 wraps to 0, the start of the text.
    const size_t body = definition.find('}') + 1;
    // Eight characters precede the top row: in "04Y000210615" they are "04Y00021", then 06 is the
    // top and 15 the left edge.
    const int top = std::stoi(definition.substr(body + 8, 2));
    const int left = std::stoi(definition.substr(body + 10, 2));
    EXPECT_EQ(CurrentScreen().At(top, left).ch, c.corner) << definition;
    ClosePopupMenu();
  }
}

TEST_F(MenuTest, RecordDataInATitleOrItemMayHoldAngleBrackets) {
  Keys("{Enter}");
  // The title ends at the ">" outside the literal; the brackets within it are only text to show.
  Sh().MenuLines[0] = "01Y00021052009550101< Invoices of " + MarkupLiteral("<ACME> & CO") + " >";
  Sh().MenuLines[1] = MarkupLiteral("INV-1 <100>");  // the "<100>" is data, not a help number
  int16_t choice = 0;
  ShowPopupMenu(choice);
  EXPECT_EQ(choice, 1);
  EXPECT_NE(Term().TrimmedRow(5).find(" Invoices of <ACME> & CO "), std::string::npos) << Term().Dump();
  // The literal keeps "<100>" visible. Written bare at the end of an item, it would be taken off
  // as the help number.
  EXPECT_EQ(Term().Text(6, 21, 11), "INV-1 <100>");
  ClosePopupMenu();
}

TEST_F(MenuTest, RepeatKeepsTheMenuOpenAndCloseRestoresTheScreen) {
  // Fills rows 12 and 13, which the menu covers, so that cells not put back would be noticed.
  ShowMarkup("[M1201]" + std::string(80, '#') + "[M1301]" + std::string(80, '=') + "<>");
  const ScreenModel before = CurrentScreen();
  // Down and the first Enter answer ShowPopupMenu; the second Enter is left for RepeatPopupMenu.
  Keys("{Down}{Enter}{Enter}");
  AccountTypeMenu();
  int16_t choice = 0;
  ShowPopupMenu(choice);
  EXPECT_EQ(choice, 2);
  RepeatPopupMenu(choice);
  EXPECT_EQ(choice, 2);  // opens again on the item chosen
  // One close is enough for the first showing and the repeat together.
  ClosePopupMenu();
  EXPECT_TRUE(CurrentScreen() == before);
}

TEST_F(MenuTest, TheModuleMenuRunsItsItemsDownTwoColumns) {
  // 21 lines in two columns: bottom row 21 / 2 + 3 = 13 gives 11 rows; item 12
  // heads the second column, and Right from item 3 goes to item 14.
  std::string definition = "{   *0}02Y&&0310101138002" "21ABCDEFGHIJKLMNOPQRSTU<< Accounts Receivable Program Selections >";
  // Replaces the "&&" with the item to open on: the third function of the first group, so 03.
  PrepareModuleMenu(definition, 6, 4, 1, 3);
  Sh().MenuLines[0] = definition;
  for (int i = 1; i <= 21; ++i)
    Sh().MenuLines[static_cast<size_t>(i)] = std::string(" ") + static_cast<char>('A' + i - 1) + " - Function " + std::to_string(i) + " <100>";
  Keys("{Right}{Enter}");
  int16_t choice = 0;
  ShowPopupMenu(choice);
  // Item 3 stands in row 3 of the first column; one column to the right is 11 items further on,
  // which makes 14.
  EXPECT_EQ(choice, 14);
  EXPECT_EQ(Term().Text(2, 2, 15), " A - Function 1");
  EXPECT_EQ(Term().Text(12, 2, 16), " K - Function 11");
  // Item 12 is back on the first item row, at column 41, where the second half of the 80 columns
  // begins.
  EXPECT_EQ(Term().Text(2, 41, 16), " L - Function 12");
  EXPECT_TRUE(Term().Showed(" C - Function 3"));
  ClosePopupMenu();
}

TEST_F(MenuTest, APickListWithFilledPlaceholdersAndRecordLines) {
  // As the lookup list builds it: rows from 5, bottom row and item count filled in,
  // items are record data without help numbers, one holding "<".
  Keys("{Down}{Down}{Enter}");
  // No choice keys follow the item count of 03, so items are reached with the cursor keys.
  Sh().MenuLines[0] = "01Y00021052009550103< SELECT CUSTOMER ID >";
  Sh().MenuLines[1] = "C100 - ACME <EAST>";
  Sh().MenuLines[2] = "C200 - BETA & SONS";
  Sh().MenuLines[3] = "C300 - GAMMA <100>";
  Sh().MenuLines[4] = "";
  int16_t choice = 0;
  ShowPopupMenu(choice);
  EXPECT_EQ(choice, 3);
  // "<EAST>" stays, since it holds letters and not a number.
  EXPECT_EQ(Term().Text(6, 21, 18), "C100 - ACME <EAST>");
  EXPECT_EQ(Term().Text(8, 21, 12), "C300 - GAMMA");  // its "<100>" is taken as a help number
  ClosePopupMenu();
}

TEST_F(MenuTest, ItemsAndMessagesWrittenWithTheLiteralFormShowTheTextOnly) {
  Keys("{Enter}{Enter}");
  Sh().MenuLines[0] = "01Y00021052009550101< SELECT RECEIPT NUMBER >";
  // The brackets behind the literal are real markup and give the help number; those of the text
  // are inside it.
  Sh().MenuLines[1] = MarkupLiteral("R-1001 [2 @ 3.00]") + "<067>";
  int16_t choice = 0;
  ShowPopupMenu(choice);
  EXPECT_EQ(Term().Text(6, 21, 17), "R-1001 [2 @ 3.00]");
  ClosePopupMenu();
  Sh().MessageText = "Customer " + MarkupLiteral("<ACME>") + " is on hold.";
  // Takes the second Enter of the script; the first one chose the menu item.
  ShowMessageBox();
  // The box is closed by now, so this asks whether the text was on the screen at some time, not
  // whether it is there still.
  EXPECT_TRUE(Term().Showed("Customer <ACME> is on hold."));
}

TEST_F(MenuTest, AMenuLongerThanItsBoxScrollsToTheHighlightedItem) {
  // Five items in a box of three rows: moving to item 4 shows items 4 and 5.
  Keys("{Down}{Down}{Down}{Enter}");
  // Top row 10 and bottom row 14 leave rows 11 to 13 for items, while the count says five.
  Sh().MenuLines[0] = "01Y00021100514300105< Select Year >";
  for (int i = 1; i <= 5; ++i) Sh().MenuLines[static_cast<size_t>(i)] = "Year 202" + std::to_string(i) + " <001>";
  int16_t choice = 0;
  ShowPopupMenu(choice);
  EXPECT_EQ(choice, 4);
  // The list moves on by a whole boxful: item 4 comes to the first row, not to the last one.
  EXPECT_EQ(Term().Text(11, 6, 9), "Year 2024");
  EXPECT_EQ(Term().Text(12, 6, 9), "Year 2025");
  // Item 3 is scrolled away at this point, so it must have been seen before the move.
  EXPECT_TRUE(Term().Showed("Year 2023"));
  ClosePopupMenu();
}

TEST_F(MenuTest, AnUnfilledItemCountFallsBackToTheItemLines) {
  Keys("{End}{Enter}");
  // The count is still the unfilled "@@". The two item lines below are counted in its place, so
  // End reaches item 2, and the log records the faulty definition.
  Sh().MenuLines[0] = "01Y000210625205003@@< Select Product Code >";
  Sh().MenuLines[1] = "A <001>";
  Sh().MenuLines[2] = "B <002>";
  int16_t choice = 0;
  ShowPopupMenu(choice);
  EXPECT_EQ(choice, 2);
  EXPECT_NE(Log().find("menu definition"), std::string::npos);
}

TEST_F(MenuTest, PrepareModuleMenuOpensOnTheRunningFunction) {
  struct Case {
    int group, selection;
    const char* expected;
  } cases[] = {{1, 3, "{   *0}02Y030310101208002@@"},
               {2, 2, "{   *0}02Y090310101208002@@"},   // 7 maintenance + 2
               {3, 1, "{   *0}02Y140310101208002@@"},   // 7 + 6 + 1
               {1, 0, "{   *0}02Y010310101208002@@"}};
  for (const Case& c : cases) {
    std::string definition = "{   *0}02Y&&0310101208002@@";
    // The sizes of the first two groups are added up ahead of the selection. Only "&&" is
    // replaced; the "@@" of the item count stays for the caller. A selection of 0 opens on item 1.
    PrepareModuleMenu(definition, 7, 6, c.group, c.selection);
    EXPECT_EQ(definition, c.expected);
  }
}

// ---- Windows ------------------------------------------------------------------

TEST_F(MenuTest, WindowsNestedThreeDeepAreRestoredByteForByte) {
  // Each row gets its own letter, B in row 1 to Y in row 24, so a row restored in the wrong place
  // differs.
  for (int row = 1; row <= 24; ++row)
    ShowMarkup("[M" + std::string(row < 10 ? "0" : "") + std::to_string(row) + "01H]" +
               std::string(80, static_cast<char>('A' + row)) + "<>");
  // Drawn before the copy is taken, so the comparisons include row 25.
  SetHotKeyBar("0 F10 - Done");
  const ScreenModel before = CurrentScreen();
  SaveScreen("080105012480< Add New Customer >");
  // Row 3 inside a window whose frame starts at row 5 is screen row 8, just where the next window
  // puts its top frame line. Closing that window must bring this text back.
  ShowMarkup("[W08M0301]OUTER<>");
  const ScreenModel withOne = CurrentScreen();
  SaveScreen("020208011570< Middle >");
  ShowMarkup("[W02M0101]MIDDLE<>");
  const ScreenModel withTwo = CurrentScreen();
  SaveScreen("01!0110201560< Warning >");
  ShowMarkup("[W01M0101HB]INNER<>");
  EXPECT_EQ(Term().Text(11, 21, 5), "INNER");
  // Windows are closed from the innermost out, each with the definition it was opened with, and
  // the screen must equal the copy taken just before that window opened.
  RestoreScreen("01!0110201560< Warning >");
  EXPECT_TRUE(CurrentScreen() == withTwo);
  RestoreScreen("020208011570< Middle >");
  EXPECT_TRUE(CurrentScreen() == withOne);
  RestoreScreen("080105012480< Add New Customer >");
  EXPECT_TRUE(CurrentScreen() == before);
}

TEST_F(MenuTest, ClosingAnOuterWindowFirstStillRestoresTheScreen) {
  ShowMarkup("[M1001]BACKGROUND<>");
  const ScreenModel before = CurrentScreen();
  SaveScreen("030314171963<>");
  // This window lies in rows 8 to 13, clear of the first one in rows 14 to 19. Its removal below
  // therefore shows that the whole screen goes back, not only the area of the window closed.
  SaveScreen("040308351376< Extended Description >");
  // Starts at a value that neither outcome uses, so the 0 must come from the call.
  int16_t status = -1;
  RestoreScreen("030314171963<>", status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(CurrentScreen() == before);
  RestoreScreen("040308351376< Extended Description >", status);
  EXPECT_EQ(status, 1);  // already closed with the outer one
}

// ---- Message box --------------------------------------------------------------

class MessageBoxTest : public MenuTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, because the lines below already use the shared fields.
    MenuTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("screen_msg_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // An entry is a three-digit number and its text; a number that occurs again, as 112 does, adds
    // a further line. The stream is a temporary, so the file is written and closed at the end of
    // this statement, before it can be read.
    std::ofstream(dir_ / "ARERROR") << "# receivables messages\n"
                                       "017 This customer is not on file.\n"
                                       "\n"
                                       "089 The vendor is not on file.\n"
                                       "112 A new costing bucket will be made.\n"
                                       "112 Its unit cost is asked next.\n";
    std::ofstream(dir_ / "ARHELP") << "100 Choose the function you want to run.\n"
                                      "100 Press Escape to leave the menu.\n";
    ::setenv("SUITE_PROGRAM_DIR", dir_.c_str(), 1);
    // Called after the directory is named, so that files remembered from an earlier test are not
    // used in place of these.
    ForgetMessageFiles();
    Sh().ErrorFileName = "ARERROR";
    Sh().HelpFileName = "ARHELP";
  }
  void TearDown() override {
    ::unsetenv("SUITE_PROGRAM_DIR");
    // The files are deleted next; nothing remembered from them may reach a later test.
    ForgetMessageFiles();
    std::filesystem::remove_all(dir_);
    MenuTest::TearDown();
  }
  // Searches the screen as it is now, row by row, so text that wraps over two rows is not found as
  // one piece.
  bool ScreenHas(const std::string& text) {
    for (int row = 1; row <= 25; ++row)
      if (Term().Text(row).find(text) != std::string::npos) return true;
    return false;
  }
  std::filesystem::path dir_;
};

TEST_F(MessageBoxTest, EachStandardPromptAnswers) {
  struct Case {
    const char* what;
    std::string prompt;
    std::string keys;
    int result;
    int lastKey;
    // -1 for yes, 0 for no; 5 marks a case whose answer is not checked.
    int16_t yesNo;
  } cases[] = {
      {"press Enter to continue", PromptEnterToContinue(), "{Enter}", 0, kKeyEnter, 5},
      {"continue: yes", PromptContinueYesNo(), "y", 0, 'y', -1},
      {"continue: no", PromptContinueYesNo(), "N", 0, 'N', 0},
      {"continue: Escape", PromptContinueYesNo(), "{Esc}", 2, kKeyEscape, 5},
      {"retry: yes", "03K][H]RETRY - Y/N:<Y001601>", "Y", 0, 'Y', -1},
      {"return to the menu", "03]Press " + kEnterGlyph + " to return to the menu...<I000001>", "{Enter}", 0, kKeyEnter, 5},
      {"open prompt with a help number", PromptContinueYesNoOpen() + "247>", "{Enter}", 0, kKeyEnter, 5},
      {"no prompt given: press Enter", "", "{Enter}", 0, kKeyEnter, 5},
  };
  for (const Case& c : cases) {
    UseMemoryTerminal(c.keys);
    ShowMarkup("[M1201]UNDER THE BOX<>");
    const ScreenModel before = CurrentScreen();
    Sh().MessageCode = "017";
    Sh().MessageText = "";
    Sh().MessagePrompt = c.prompt;
    // Set to a value that is neither yes nor no, so that a prompt that fails to store its answer
    // is noticed.
    Sh().YesNoAnswer = 5;
    ShowMessageBox();
    EXPECT_EQ(Sh().InputResult, c.result) << c.what;
    EXPECT_EQ(Sh().LastKey, c.lastKey) << c.what;
    if (c.yesNo != 5) {
      EXPECT_EQ(Sh().YesNoAnswer, c.yesNo) << c.what;
    }
    // The box restores what it covered by itself; there is no closing call as with a menu.
    EXPECT_TRUE(CurrentScreen() == before) << c.what;
  }
}

TEST_F(MessageBoxTest, TheMessageAndPromptAreShownWhileWaiting) {
  Sh().MessageCode = "017";
  Sh().MessageText = "C100";
  Sh().MessagePrompt = PromptEnterToContinue();
  EXPECT_THROW(ShowMessageBox(), KeyScriptExhausted);
  // The text from the message file comes first, then a blank and the text given by the program.
  EXPECT_TRUE(ScreenHas("This customer is not on file. C100")) << Term().Dump();
  EXPECT_TRUE(ScreenHas("PRESS \x11\xC4\xC4\xD9 TO CONTINUE")) << Term().Dump();
}

TEST_F(MessageBoxTest, CarriageReturnsInTheTextBreakTheLines) {
  // The missing-tax-code message: two carriage returns leave one blank line.
  Sh().MessageCode = "";
  Sh().MessageText = "The ST (State) tax codes have not been set up.\r\rUse the Maintain program to add them.";
  Sh().MessagePrompt = PromptEnterToContinue();
  EXPECT_THROW(ShowMessageBox(), KeyScriptExhausted);
  int first = 0;
  // The row of the box is not fixed by the test, so the first line of the text is looked up and
  // the others are checked relative to it.
  for (int row = 1; row <= 24 && first == 0; ++row)
    if (Term().Text(row).find("The ST (State)") != std::string::npos) first = row;
  ASSERT_GT(first, 0) << Term().Dump();
  EXPECT_EQ(Term().Text(first, 8, 46), "The ST (State) tax codes have not been set up.");
  // The 70 columns hold no frame line, only blanks: the row between the two carriage returns lies
  // inside the box.
  EXPECT_EQ(Term().Text(first + 1, 6, 70), std::string(70, ' ')) << Term().Dump();
  EXPECT_EQ(Term().Text(first + 2, 8, 37), "Use the Maintain program to add them.");
  EXPECT_FALSE(ScreenHas("\r"));
}

TEST_F(MessageBoxTest, ACarriageReturnInsideRecordDataBreaksNothing) {
  Sh().MessageCode = "";
  Sh().MessageText = "Customer " + MarkupLiteral("A\rB <C>") + " is on hold.\nCall the office.";
  EXPECT_THROW(ShowMessageBox(), KeyScriptExhausted);
  // Within the literal the carriage return is one more character in its cell. The line feed
  // outside it still breaks the line.
  EXPECT_TRUE(ScreenHas("Customer A\rB <C> is on hold.")) << Term().Dump();
  EXPECT_TRUE(ScreenHas("Call the office."));
  EXPECT_FALSE(ScreenHas("is on hold. Call"));
}

TEST_F(MessageBoxTest, TextsAreShownAsWrittenDoubleBlanksIncluded) {
  Sh().MessageCode = "";
  Sh().MessageText = "Program ARPROC.RTM not found.  Returning to Main Menu.";
  EXPECT_THROW(ShowMessageBox(), KeyScriptExhausted);
  EXPECT_TRUE(ScreenHas("Program ARPROC.RTM not found.  Returning to Main Menu.")) << Term().Dump();
  // A long text still wraps at a blank, and the blanks at the wrap are dropped.
  Sh().MessageText = std::string(50, 'x') + "  two  blanks  stay inside the second line.";
  // The first box was left waiting by the exception, so the second text gets a clean screen.
  UseMemoryTerminal();
  EXPECT_THROW(ShowMessageBox(), KeyScriptExhausted);
  // The blanks after "blanks" show that "stay" was moved to the next line, while the double blanks
  // before it are kept.
  EXPECT_TRUE(ScreenHas(std::string(50, 'x') + "  two  blanks   ")) << Term().Dump();
  EXPECT_TRUE(ScreenHas("stay inside the second line.")) << Term().Dump();
}

TEST_F(MessageBoxTest, MessagesWrittenOnTwoLinesKeepTheirLineBreak) {
  struct Case {
    const char* what;
    std::string code, text, first, second;
  } cases[] = {
      {"a carriage return", "",
       "You cannot create a new costing bucket with a reversing receipt\ror negative adjustment transaction.",
       "You cannot create a new costing bucket with a reversing receipt", "or negative adjustment transaction."},
      {"the line-break token", "",
       "You cannot make an adjustment which forces the number [R]of units in a costing bucket to fall below zero.",
       "You cannot make an adjustment which forces the number ", "of units in a costing bucket to fall below zero."},
      {"an entry of two lines in the message file", "112", "", "A new costing bucket will be made.",
       "Its unit cost is asked next."},
  };
  for (const Case& c : cases) {
    UseMemoryTerminal();
    Sh().MessageCode = c.code;
    Sh().MessageText = c.text;
    EXPECT_THROW(ShowMessageBox(), KeyScriptExhausted);
    int first = 0;
    for (int row = 1; row <= 24 && first == 0; ++row)
      if (Term().Text(row).find(c.first) != std::string::npos) first = row;
    ASSERT_GT(first, 0) << c.what << "\n" << Term().Dump();
    // The second part must be on the very next row, with no blank line between them.
    EXPECT_NE(Term().Text(first + 1).find(c.second), std::string::npos) << c.what << "\n" << Term().Dump();
    // The token must take effect as a line break and not appear as text.
    EXPECT_FALSE(ScreenHas("[R]")) << c.what;
  }
}

TEST_F(MessageBoxTest, AnUnknownCodeShowsItsNumber) {
  Sh().MessageCode = "555";
  EXPECT_THROW(ShowMessageBox(), KeyScriptExhausted);
  // A code found in no message file still gives the operator a number to report.
  EXPECT_TRUE(ScreenHas("Message 555")) << Term().Dump();
}

TEST_F(MessageBoxTest, AMessageWithoutCodeIsTheText) {
  Sh().MessageCode = "";
  Sh().MessageText = "Program not implemented";
  EXPECT_THROW(ShowMessageBox(), KeyScriptExhausted);
  EXPECT_TRUE(ScreenHas("Program not implemented"));
}

TEST_F(MessageBoxTest, F1ShowsTheHelpOfTheFieldNumber) {
  Keys("{F1}");
  // The digits of the field are row 03, column 05, length 10 and help number 100.
  Sh().MarkupText() = "[M0301]ID:<A030510100>";
  EXPECT_THROW(InputText(), KeyScriptExhausted);  // the help box waits for a key
  // Both entries numbered 100 in the help file belong to the one help text.
  EXPECT_TRUE(ScreenHas("Choose the function you want to run.")) << Term().Dump();
  EXPECT_TRUE(ScreenHas("Press Escape to leave the menu."));
}

TEST_F(MessageBoxTest, F1WithoutHelpTextShowsTheNumber) {
  Keys("{F1}");
  Sh().MarkupText() = "[M0301]ID:<A030510321>";
  EXPECT_THROW(InputText(), KeyScriptExhausted);
  EXPECT_TRUE(ScreenHas("No help text for 321."));
}

TEST_F(MessageBoxTest, HelpNotInTheAreasFilesComesFromTheRunTimesOwn) {
  std::filesystem::copy_file(std::filesystem::path(SUITE_SOURCE_DIR) / "runtime/screen/RUNHELP", dir_ / "RUNHELP");
  // Opened for appending; otherwise the entries written by SetUp would be lost.
  std::ofstream(dir_ / "ARHELP", std::ios::app) << "000 Choose the customer whose account you want.\n";
  ForgetMessageFiles();
  Keys("{F1}");
  Sh().MenuLines[0] = "01Y000210120145601@@< Select Report >";
  // Number 002 is missing from ARHELP, so its text has to come from RUNHELP.
  Sh().MenuLines[1] = " S - Screen <002>";
  Sh().MenuLines[0].replace(Sh().MenuLines[0].find("@@"), 2, "01");
  int16_t choice = 0;
  EXPECT_THROW(ShowPopupMenu(choice), KeyScriptExhausted);
  EXPECT_TRUE(ScreenHas("S shows the report on the screen")) << Term().Dump();
  // The exception left the menu open, so it is closed here before the next one is shown.
  ClosePopupMenu();
  // The area's own entry wins over the run time's for the same number.
  UseMemoryTerminal("{F1}");
  // 000 is a help number like any other, not a sign that the item has no help.
  Sh().MenuLines[1] = " C100 <000>";
  EXPECT_THROW(ShowPopupMenu(choice), KeyScriptExhausted);
  EXPECT_TRUE(ScreenHas("Choose the customer whose account you want.")) << Term().Dump();
  EXPECT_FALSE(ScreenHas("No help text"));
}

TEST_F(MessageBoxTest, SetHelpFilesAcceptsMissingFilesAndLogsThem) {
  Sh().HelpFileName = "NOHELP";
  int16_t status = -1;
  SetHelpFiles(status);
  // A help file that does not exist is no error for the caller; only the log names it.
  EXPECT_EQ(status, 0);
  EXPECT_NE(Log().find("NOHELP"), std::string::npos);
}

}  // namespace
}  // namespace suite::testing
