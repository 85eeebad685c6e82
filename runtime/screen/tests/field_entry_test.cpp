// One field at a time over the shared edit variables: the allowed characters of a
// field gone after it, and a one-off pop-up menu that leaves neither its definition
// nor its lines for a later pick list.
#include "runtime/screen/field_entry.h"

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

}  // namespace
}  // namespace suite::testing
