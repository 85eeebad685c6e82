// The payables module menu: its items, definition and targets, and the menu driven by
// keys: a choice writes group and selection and starts the program by name, the
// leave key returns to the suite menu.
#include "payables/lib/ap_menu.h"

#include <gtest/gtest.h>

#include "common/frame/module_frame.h"
#include "payables/lib/tests/ap_company_fixture.h"
#include "runtime/program/program_start.h"

namespace suite::testing_ap {
namespace {

// Positions run through the groups in order: 1 to 3 are group 1, 4 to 15 group 2 and 16 onwards
// group 3, so position 8 is selection 8 - 3 = 5. The cases sit at the edges, 7 and 8 being where
// group 2 changes from the first processing program to the second. The way back from group and
// selection must give the same position.
TEST(PayablesMenu, PositionsMapToGroupSelectionAndProgram) {
  const struct { int position, group, selection; const char* program; } cases[] = {
      {1, 1, 1, "APMAINT.rtm"}, {3, 1, 3, "APMAINT.rtm"},  {4, 2, 1, "APPROC1.rtm"}, {7, 2, 4, "APPROC1.rtm"},
      {8, 2, 5, "APPROC2.rtm"}, {15, 2, 12, "APPROC2.rtm"}, {16, 3, 1, "APRPTS.rtm"}, {21, 3, 6, "APRPTS.rtm"},
      {25, 3, 10, "APRPTS.rtm"},
  };
  for (const auto& c : cases) {
    int group = 0, selection = 0;
    PayablesMenuTarget(c.position, group, selection);
    EXPECT_EQ(group, c.group) << c.position;
    EXPECT_EQ(selection, c.selection) << c.position;
    EXPECT_EQ(PayablesProgramFor("AP", group, selection), c.program) << c.position;
    EXPECT_EQ(PayablesMenuPosition(group, selection), c.position);
  }
  EXPECT_EQ(PayablesProgramFor("PO", 2, 2), "POPROC1.rtm");
  // Selection 0 stands for no item, so it has no position.
  EXPECT_EQ(PayablesMenuPosition(2, 0), 0);
}

TEST(PayablesMenu, TheDefinitionFor24And25Items) {
  const auto items = PayablesMenuItems("AP", false);
  ASSERT_EQ(items.size(), 24u);
  EXPECT_EQ(items[0].text, " M - Maintain Vendors <100>");
  EXPECT_EQ(items[4].text, " E - Enter Invoices <100>");
  EXPECT_EQ(PayablesMenuTitle(items[4]), "Enter Invoices");
  // After the first ten characters come item 05 as the current one, 03, 1, the corner 01 01, the
  // end row 15, the end column 80, two columns and 24 items. Then follows one key letter per item,
  // in the order of the list.
  EXPECT_EQ(PayablesMenuDefinition(5, items),
            "{   *0}02Y050310101158002" "24" "MAOQERDSHPKUVJCIXTGY12LZ<< Accounts Payable Program Selections >");
  const auto withQuery = PayablesMenuItems("AP", true);
  ASSERT_EQ(withQuery.size(), 25u);
  EXPECT_EQ(withQuery[24].text, " 3 - Run QRX Procedures <100>");
  EXPECT_EQ(withQuery[24].group, 3);
  EXPECT_EQ(withQuery[24].selection, 10);
  const std::string definition = PayablesMenuDefinition(0, withQuery);
  // The end row uses whole division, so 24 and 25 items both end in row 15.
  EXPECT_EQ(definition.substr(19, 2), "15") << "25 div 2 + 3";
  EXPECT_EQ(definition.substr(25, 2), "25");
  EXPECT_EQ(definition.substr(10, 2), "00");
}

// APMAINT is deliberately not installed, which the missing-program test depends on. The base SetUp
// has to run before the company is made.
class PayablesMenuTest : public PayablesCompanyTest {
 protected:
  void SetUp() override {
    PayablesCompanyTest::SetUp();
    MakeCompany({.demo = false});
    InstallProgram("APPROC1.RTM");
    InstallProgram("APRPTS.RTM");
    InstallProgram("MENU.RTM");
  }
  // Reads back what was left for the next program. As the checks below use it, byte 0 is a flag,
  // 11-12 the module, 13-14 the group and 15-16 the selection.
  std::string Stored() {
    std::string p;
    FetchParameterString(p);
    return p;
  }
  // The menu after the function of `selection` of group 2 ran.
  void Menu(const std::string& keys, int selection = 2) {
    Open(2, selection);
    Keys(keys);
    // The menu looks at how the last function ended, so the result is cleared to show an ordinary
    // end. Starting a program leaves ShowPayablesMenu by exception; it does not return here.
    SharedScreen().InputResult = 0;
    EXPECT_THROW(ShowPayablesMenu(), ProgramEnded);
  }
};

TEST_F(PayablesMenuTest, EnterInvoicesWrites0202AndStartsTheProcessingProgramAgain) {
  Menu("E", 2);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(started_[0]).filename(), "APPROC1.RTM") << "started by name, though it is running";
  EXPECT_EQ(Stored().substr(13, 4), "0202");
  EXPECT_TRUE(terminal_->Showed("Accounts Payable Program Selections"));
}

// Key 1 is the 21st item, and 21 - 15 = 6 gives selection 06 of group 3.
TEST_F(PayablesMenuTest, Print1099sWrites0306AndQrxWrites0310) {
  Menu("1");
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(started_[0]).filename(), "APRPTS.RTM");
  EXPECT_EQ(Stored().substr(13, 4), "0306");

  // The query item appears once its program is present, which makes 25 items and gives key 3 a
  // meaning.
  InstallProgram("QRX.EXE");
  started_.clear();
  Menu("3");
  EXPECT_EQ(Stored().substr(13, 4), "0310");
  EXPECT_TRUE(terminal_->Showed("3 - Run QRX Procedures"));
}

TEST_F(PayablesMenuTest, LeavingTheMenuGoesToTheSuiteMenuWithTheModuleBlank) {
  Menu("{Esc}");
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(started_[0]).filename(), "MENU.RTM");
  const std::string p = Stored();
  EXPECT_EQ(p.substr(0, 1), "0");
  EXPECT_EQ(p.substr(11, 2), "  ");
}

TEST_F(PayablesMenuTest, ShiftF10AfterAFunctionGoesHomeWithSelection00) {
  Open(2, 2);
  Keys("");
  // The key that ended the function decides the way: the menu goes straight home without asking
  // for a choice, so no keys are queued.
  SharedScreen().InputResult = kKeyShiftF10;
  EXPECT_THROW(ShowPayablesMenu(), ProgramEnded);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(started_[0]).filename(), "MENU.RTM");
  const std::string p = Stored();
  EXPECT_EQ(p.substr(0, 1), "0");
  EXPECT_EQ(p.substr(15, 2), "00");
  EXPECT_EQ(p.substr(11, 2), "AP") << "payables is installed: the module stays";
}

TEST_F(PayablesMenuTest, WithTheMenuReturnFlagYAFunctionEndsInTheSuiteMenu) {
  Open(2, 2);
  PayablesShared().MenuReturnFlag = 'Y';
  Keys("");
  SharedScreen().InputResult = 0;
  EXPECT_THROW(ShowPayablesMenu(), ProgramEnded);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(started_[0]).filename(), "MENU.RTM");
  EXPECT_FALSE(terminal_->Showed("Accounts Payable Program Selections"));

  // Asked for by the suite menu (selection 00), the menu is shown all the same.
  started_.clear();
  // Selection 0 tells the menu that no function has just run, and this outweighs the return flag.
  Open(2, 0);
  PayablesShared().MenuReturnFlag = 'Y';
  Keys("E");
  SharedScreen().InputResult = 0;
  EXPECT_THROW(ShowPayablesMenu(), ProgramEnded);
  EXPECT_EQ(std::filesystem::path(started_.at(0)).filename(), "APPROC1.RTM");
}

TEST_F(PayablesMenuTest, AMissingProgramLeadsToTheSuiteMenu) {
  // Enter answers the not-found message. The choice is written before the start is tried, so 0101
  // is still stored when the suite menu takes over.
  Menu("M{Enter}");
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(started_[0]).filename(), "MENU.RTM");
  EXPECT_TRUE(terminal_->ShowedMessage("Program APMAINT.rtm not found.  Returning to Main Menu.")) << terminal_->Messages();
  EXPECT_EQ(Stored().substr(13, 4), "0101");
}

}  // namespace
}  // namespace suite::testing_ap
