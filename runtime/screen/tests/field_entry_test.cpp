// One field at a time over the shared edit variables: the allowed characters of a
// field gone after it, and a one-off pop-up menu that leaves neither its definition
// nor its lines for a later pick list.
#include "runtime/screen/field_entry.h"

#include "runtime/screen/terminal.h"
#include "runtime/screen/tests/screen_fixture.h"

namespace suite::testing {
namespace {

using FieldEntryTest = ScreenTest;

TEST_F(FieldEntryTest, TheAllowedCharactersEndWithTheField) {
  UseMemoryTerminal("x{Enter}");
  std::string choice;
  EditTextField("[M0301]TYPE:[H]<C030710>", choice, 1, "PS");
  EXPECT_EQ(choice, "");
  EXPECT_TRUE(Term().BellRang());
  EXPECT_EQ(Sh().EditTextAllowed, "");
}

TEST_F(FieldEntryTest, APopupMenuLeavesNoDefinitionBehind) {
  UseMemoryTerminal("{Down}{Enter}");
  const int16_t choice =
      ChooseFromPopupMenu("{   *0}02Y010310101058002AB<< Pick >", {" A - First <100>", " B - Second <100>"});
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(Sh().MenuLines[0], "");
  EXPECT_EQ(Sh().MenuLines[1], "");
}

// Page Down chooses no line: a plain pop-up hands the key back, one that chooses
// again shows the menu until a line is taken or it is left with Escape.
TEST_F(FieldEntryTest, APopupThatChoosesAgainIgnoresKeysThatChooseNoLine) {
  const std::string definition = "02Y00021031010580102AB<< Pick >";
  const std::vector<std::string> lines = {" A - First <100>", " B - Second <100>"};
  struct Case {
    const char* keys;
    OtherMenuKeys other;
    int16_t expected;
  };
  for (const Case& c : {Case{"{PgDn}", OtherMenuKeys::End, static_cast<int16_t>(kKeyMenuPageDown)},
                        Case{"{PgDn}{Down}{Enter}", OtherMenuKeys::ChooseAgain, 2},
                        Case{"{PgDn}{PgUp}b", OtherMenuKeys::ChooseAgain, 2},
                        Case{"{PgDn}{Esc}", OtherMenuKeys::ChooseAgain, static_cast<int16_t>(kKeyMenuLeave)}}) {
    Keys(c.keys);
    EXPECT_EQ(ChooseFromPopupMenu(definition, lines, c.other), c.expected) << c.keys;
    EXPECT_EQ(Sh().MenuLines[0], "") << c.keys;
  }
}

TEST_F(FieldEntryTest, AListOfLinesAnswersNoLineForAKeyThatLeftIt) {
  const std::string definition = "02Y00021031010580102AB<< Pick >";
  for (const char* keys : {"{Esc}", "{PgDn}"}) {
    Keys(keys);
    EXPECT_EQ(ChooseLineFromPopupMenu(definition, {" A - First <100>", " B - Second <100>"}), 0) << keys;
  }
  Keys("b");
  EXPECT_EQ(ChooseLineFromPopupMenu(definition, {" A - First <100>", " B - Second <100>"}), 2);
}

}  // namespace
}  // namespace suite::testing
