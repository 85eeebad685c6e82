/*
 * Runs ShowLookupList with scripted keystrokes over an in-memory keyed file and checks what it
 * leaves in the shared blocks and on the terminal. The fixture rebuilds the shared file block, the
 * screen and the fake file before each test; a test then scripts its keys with UseMemoryTerminal
 * before it opens the list. When the script runs out, the terminal throws KeyScriptExhausted, and
 * tests use that to look at the screen while the list is still open. The outcome of a finished
 * list is read from slot 2 of the shared file arrays and from InputResult.
 */
#include "common/lookup/lookup_list.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "common/lookup/tests/fake_keyed_file.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

using testing::Customer;
using testing::Fake;
using testing::kFake;

// The customer pick list of these tests: 12 lines a page.
LookupDefinition CustomerList() { return testing::CustomerList(12); }

class LookupListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Shared() = SharedFileBlock{};
    SharedScreen() = SharedScreenBlock{};
    ResetScreen();
    Fake() = testing::FakeKeyedFile{};
    // Customer n gets the key n * 100, so the 30 entries run from 000100 to 003000 and fill pages
    // of 12, 12 and 6.
    for (int n = 1; n <= 30; ++n) {
      char id[8];
      std::snprintf(id, sizeof id, "%06d", n * 100);
      Fake().Add(id, Customer(id, std::string("Customer ") + std::to_string(n)));
    }
    // Whatever the caller left in the slot must not survive a list left empty-handed.
    Shared().Files.KeyValue[2] = "STALE ";
    Shared().Files.RecordBuffer[2] = "stale record";
    Shared().Files.RecordPosition[2] = 99;
  }
  // An abandoned list must blank slot 2, replacing the stale values set up above, and report
  // InputResult 2; a completed choice leaves 1 or less.
  void ExpectNothingChosen() {
    EXPECT_EQ(Shared().Files.KeyValue[2], "");
    EXPECT_EQ(Shared().Files.RecordBuffer[2], "");
    EXPECT_EQ(Shared().Files.RecordPosition[2], 0);
    EXPECT_EQ(SharedScreen().InputResult, 2);
  }
  int16_t status = 99;
};

TEST_F(LookupListTest, ChoosingALineOnTheSecondPageLeavesItsRecordInTheSlot) {
  MemoryTerminal& terminal = UseMemoryTerminal("{PgDn}{Down}{Enter}");
  ShowLookupList(CustomerList(), "", "", "\xFF", "SELECT CUSTOMER ID", status, kFake);
  EXPECT_EQ(status, kLookupValid);
  EXPECT_EQ(Shared().FileSlot, 2);
  EXPECT_EQ(Shared().Files.KeyValue[2], "001400");  // line 2 of the page 001300..002400
  EXPECT_EQ(Shared().Files.RecordBuffer[2], Customer("001400", "Customer 14"));
  EXPECT_LE(SharedScreen().InputResult, 1);
  // An empty script shows that Enter closed the list and that nothing waited for a further key.
  EXPECT_EQ(terminal.KeysLeft(), 0u);
}

TEST_F(LookupListTest, ListShowsTheTitleAndAPageOfLinesFromTheStartKey) {
  // With no keys left the terminal stops the list while it is open, as shown.
  MemoryTerminal& terminal = UseMemoryTerminal("");
  EXPECT_THROW(ShowLookupList(CustomerList(), "000250", "", "\xFF", "SELECT CUSTOMER ID", status, kFake),
               KeyScriptExhausted);
  const std::string shown = terminal.Dump();
  EXPECT_NE(shown.find("000300 - Customer 3"), std::string::npos) << shown;   // next key after 000250
  EXPECT_NE(shown.find("001400 - Customer 14"), std::string::npos) << shown;  // twelfth line
  // Customer 15 would be the thirteenth line, so its absence shows that the page stops at 12.
  EXPECT_EQ(shown.find("001500"), std::string::npos) << shown;
  EXPECT_EQ(SharedScreen().MenuLines[0], "01Y00021011614530112< SELECT CUSTOMER ID >");
}

TEST_F(LookupListTest, AnEmptyKeyRangeSaysNoSelectionsAvailable) {
  MemoryTerminal& terminal = UseMemoryTerminal("");
  // The keys are all digits, which sort below "A", so the range A to B holds no entry.
  EXPECT_THROW(ShowLookupList(CustomerList(), "", "A", "B", "SELECT CUSTOMER ID", status, kFake),
               KeyScriptExhausted);  // stopped at the message box, as shown
  EXPECT_NE(terminal.Dump().find("No selections available."), std::string::npos) << terminal.Dump();
  // The exception broke off the first call with its message box open, so the screen is rebuilt
  // before the same call runs again with an Enter to dismiss the message.
  SharedScreen() = SharedScreenBlock{};
  ResetScreen();
  UseMemoryTerminal("{Enter}");
  ShowLookupList(CustomerList(), "", "A", "B", "SELECT CUSTOMER ID", status, kFake);
  ExpectNothingChosen();
}

TEST_F(LookupListTest, EscapeChoosesNothing) {
  // Down moves off the top line first, which shows that a highlighted line is not taken on Esc.
  UseMemoryTerminal("{Down}{Esc}");
  ShowLookupList(CustomerList(), "", "", "\xFF", "SELECT CUSTOMER ID", status, kFake);
  ExpectNothingChosen();
}

TEST_F(LookupListTest, AChosenDuplicateIsReadByItsRecordPosition) {
  Fake() = testing::FakeKeyedFile{};
  // Four records share one key, so the key alone cannot tell them apart; two Downs from no. 1
  // reach no. 3.
  for (int n = 1; n <= 4; ++n) Fake().Add("SMITH ", Customer("SMITH ", "Smith no. " + std::to_string(n)));
  UseMemoryTerminal("{Down}{Down}{Enter}");
  ShowLookupList(CustomerList(), "", "", "\xFF", "SELECT CUSTOMER ID", status, kFake);
  EXPECT_EQ(Shared().Files.RecordBuffer[2], Customer("SMITH ", "Smith no. 3"));
  EXPECT_EQ(Shared().Files.KeyValue[2], "SMITH ");
}

TEST_F(LookupListTest, ANameWithMarkupCharactersShowsAsTyped) {
  Fake() = testing::FakeKeyedFile{};
  Fake().Add("000100", Customer("000100", "Bolt [M0101] <A010101>"));
  MemoryTerminal& terminal = UseMemoryTerminal("");
  EXPECT_THROW(ShowLookupList(CustomerList(), "", "", "\xFF", "SELECT CUSTOMER ID", status, kFake),
               KeyScriptExhausted);
  EXPECT_NE(terminal.Dump().find("000100 - Bolt [M0101] <A010101>"), std::string::npos) << terminal.Dump();
}

// A name that ends like a help number is shown whole, not cut as one.
TEST_F(LookupListTest, ANameEndingLikeAHelpNumberShowsWhole) {
  Fake() = testing::FakeKeyedFile{};
  Fake().Add("000100", Customer("000100", "Dock Supply <123>"));
  MemoryTerminal& terminal = UseMemoryTerminal("");
  EXPECT_THROW(ShowLookupList(CustomerList(), "", "", "\xFF", "SELECT CUSTOMER ID", status, kFake),
               KeyScriptExhausted);
  EXPECT_NE(terminal.Dump().find("000100 - Dock Supply <123>"), std::string::npos) << terminal.Dump();
}

TEST_F(LookupListTest, AWideDefinitionReportsItsStatusAndStillShowsTheList) {
  LookupDefinition d = CustomerList();
  // From column 16 this list ends at column 53, 37 further on, so from column 60 it runs past 80.
  // The status reports that, yet Enter still takes the first line.
  d.Column = 60;
  UseMemoryTerminal("{Enter}");
  ShowLookupList(d, "", "", "\xFF", "SELECT CUSTOMER ID", status, kFake);
  EXPECT_EQ(status, kLookupTooWide);
  EXPECT_EQ(Shared().Files.KeyValue[2], "000100");
}

}  // namespace
}  // namespace suite
