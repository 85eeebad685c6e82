// The screen-field engine: field codes built from a definition, the masks, the
// conversions between a record and the edit values, and the form loop driven by keys
// on the in-memory terminal over a small vendor screen (name, a line that only takes
// a place, the G/L account, the 1099 flag).
#include "payables/lib/ap_screen_engine.h"

#include <gtest/gtest.h>


#include "payables/lib/ap_layouts.h"
#include "payables/lib/tests/ap_screen_fixture.h"
#include "runtime/core/dates.h"
#include "runtime/core/text.h"
#include "runtime/program/program_start.h"

namespace suite::testing_ap {
namespace {

// Loads small screen definitions and follows them through the engine: into field codes, between a
// record and the shared edit values, and through the form loop under scripted keys. The fixture
// resets the shared blocks and loads the layouts before each test; a test then loads its
// definition, queues its keys and runs the form. Edit values are indexed by screen line, except
// after RecordToArrays, where the index is the field number. For form runs the validator logs its
// calls in visits_, so the expected list fixes the route of the cursor as well as the result.
constexpr std::string_view kSmallScreen =
    "2,\"Vendor Name\",3,26,25,\"!  80\",020\n"
    "0,\"(room)\",4,26,1,\"\",000\n"
    "24,\"G/L Account\",5,26,6,\"!G 80\",025\n"
    "19,\"1099 Vendor\",6,26,1,\"!  80\",027\n"
    "0,0,0,0,0,,000\n";

// One validator call: the screen line, or 0 for the check of the whole form, and the key that
// caused it. The defaulted comparison lets whole lists be compared.
struct Visit {
  int line;
  int key;
  bool operator==(const Visit&) const = default;
};

class ScreenEngineTest : public PayablesScreenTest {
 protected:
  // The definition is loaded first because the form only names its slot and screen. The validator
  // captures this, so the form must not outlive the test object. It returns 0, which lets the
  // cursor move on; tests that need a refusal replace it.
  PayablesForm SmallForm() {
    LoadScreenDefinition(kVendorSlot, 2, 22, kSmallScreen);
    PayablesForm form;
    form.slot = kVendorSlot;
    form.screen = 2;
    form.markupLine = 22;
    form.labels = {"[M0301]Vendor Name.:<>", "[M0501]G/L Account.:<>", "[M0601]1099 Vendor.:<>"};
    form.validate = [this](int line, uint16_t key) {
      visits_.push_back({line, key});
      return 0;
    };
    return form;
  }
  std::vector<Visit> visits_;
};

TEST_F(ScreenEngineTest, FieldCodesOfADefinition) {
  LoadScreenDefinition(kVendorSlot, 2, 22, kSmallScreen);
  EXPECT_EQ(SharedScreen().MarkupLines[22], "[H]<A{!  80}032625020N{!  80}052606025Y{!  80}062601027");
  EXPECT_EQ(ScreenLineCount(2), 4);
  EXPECT_EQ(ScreenLine(2, 3).label, "G/L Account");
  EXPECT_EQ(ScreenFieldRow(2, 3), 5);
  EXPECT_EQ(ScreenFieldColumn(2, 3), 26);

  PayablesShared().GLInstalled = "Y";
  PayablesShared().GLInterface = true;
  // The mask is resolved while the definition is loaded, so the changed ledger settings need a
  // second load to reach the field code.
  LoadScreenDefinition(kVendorSlot, 2, 22, kSmallScreen);
  EXPECT_EQ(ScreenLine(2, 3).fieldCode, "N{!2 80}052606025") << "the G/L account gets its pick-list key";
}

TEST_F(ScreenEngineTest, MasksAndFieldSpecs) {
  // A letter in the mask turns into a digit when its condition holds and into a blank when it does
  // not, so the mask stays five characters long and the places after the letter do not shift.
  EXPECT_EQ(ResolveFieldMask("!G 80"), "!  80");
  EXPECT_EQ(ResolveFieldMask("! P80"), "!  80");
  ProgramShared().ModuleCode = "PO";
  PayablesShared().GLInstalled = "Y";
  PayablesShared().GLInterface = false;
  EXPECT_EQ(ResolveFieldMask("!G 80"), "!  80") << "installed but not interfaced";
  EXPECT_EQ(ResolveFieldMask("! P80"), "! 780");
  PayablesShared().GLInterface = true;
  EXPECT_EQ(ResolveFieldMask("!G 80"), "!2 80");

  EXPECT_EQ(BuildFieldSpec(kVendorSlot, kVenName, 3, 26, 25, "!  80", 20), "A{!  80}032625020");
  // Row, column and width take two digits each and the last number three: 7, 5, 10 and 0 give 07,
  // 05, 10 and 000.
  EXPECT_EQ(BuildFieldSpec(kInvoiceSlot, kInvPosition, 7, 5, 10, "", 0), "Q070510000") << "an L field shows as Q";
  EXPECT_EQ(BuildFieldSpec(kInvoiceSlot, kInvDate, 5, 26, 8, "    ", 204), "D052608204") << "a blank mask adds no block";
}

TEST_F(ScreenEngineTest, ThirtyOneLinesStopTheProgram) {
  std::string definition;
  // The remainder keeps the rows between 1 and 20, so only the number of lines can be at fault.
  // Thirty is the most a screen takes, as the second half of the test shows.
  for (int k = 1; k <= 31; ++k) definition += "2,Name," + std::to_string(k % 20 + 1) + ",1,5,\"\",020\n";
  definition += "0,0,0,0,0,,000\n";
  // The Enter answers the error message, which is shown before ProgramEnded is thrown.
  Keys("{Enter}");
  EXPECT_THROW(LoadScreenDefinition(kVendorSlot, 1, 20, definition), ProgramEnded);
  EXPECT_TRUE(terminal_->ShowedMessage("field count error"));

  std::string thirty;
  for (int k = 1; k <= 30; ++k) thirty += "2,Name," + std::to_string(k % 20 + 1) + ",1,5,\"\",020\n";
  thirty += "0,0,0,0,0,,000\n";
  EXPECT_NO_THROW(LoadScreenDefinition(kVendorSlot, 1, 20, thirty));
  EXPECT_EQ(ScreenLineCount(1), 30);

  Keys("{Enter}");
  EXPECT_THROW(LoadScreenDefinition(kVendorSlot, 4, 20, kSmallScreen), ProgramEnded);
  EXPECT_TRUE(terminal_->ShowedMessage("screen number error"));
}

TEST_F(ScreenEngineTest, RecordAndEditValuesConvertByTypeLetter) {
  const std::string definition =
      "3,Date,5,26,8,,204\n5,Amount,6,26,11,,205\n25,Code,11,26,1,,210\n30,Comment,12,26,20,,211\n"
      "32,Prepaid,13,26,1,,212\n33,Check,15,26,8,,214\n36,Position,16,26,10,,000\n0,0,0,0,0,,000\n";
  LoadScreenDefinition(kInvoiceSlot, 1, 20, definition);
  std::string r = ClearRecordFields(kInvoiceSlot);
  const int16_t day = ParseDate("03/15/24").dayNumber;
  SetFieldNumber(kInvoiceSlot, kInvDate, day, r);
  SetFieldNumber(kInvoiceSlot, kInvAmount, 1234.56, r);
  SetFieldNumber(kInvoiceSlot, kInvAPCode, 2, r);
  SetFieldText(kInvoiceSlot, kInvComment, "A comment longer than twenty", r);
  SetFieldText(kInvoiceSlot, kInvPrePaid, "Y", r);
  SetFieldNumber(kInvoiceSlot, kInvCheckNumber, 1234, r);
  SetFieldNumber(kInvoiceSlot, kInvPosition, 41, r);

  FieldToText(kInvoiceSlot, r, 1, 1);
  // A reference to the live edit values, not a copy, so the checks after RecordToArrays see the
  // new contents.
  const auto& v = PayablesEditValues();
  EXPECT_EQ(v.ScreenIntegers[1], day);
  EXPECT_EQ(v.ScreenTexts[1], "03/15/24");
  EXPECT_DOUBLE_EQ(v.ScreenNumbers[2], 1234.56);
  EXPECT_EQ(v.ScreenIntegers[3], 2) << "an N field of one digit is an integer";
  EXPECT_EQ(v.ScreenTexts[4], "A comment longer tha") << "cut to the screen width";
  // A yes/no field is -1 for Y and 0 for N among the integers.
  EXPECT_EQ(v.ScreenIntegers[5], -1);
  EXPECT_DOUBLE_EQ(v.ScreenNumbers[6], 1234) << "an N field of eight digits is a double";
  EXPECT_DOUBLE_EQ(v.ScreenNumbers[7], 41);

  PayablesEditValues().ScreenIntegers[3] = 7;
  PayablesEditValues().ScreenTexts[4] = "Short";
  PayablesEditValues().ScreenIntegers[5] = 0;
  std::string written = r;
  EXPECT_EQ(TextToField(kInvoiceSlot, written, 1, 1), 0);
  EXPECT_EQ(GetField(kInvoiceSlot, kInvAPCode, written), "7");
  // The record field has 25 places but the screen shows 20. Writing must pad the whole field, or
  // the last characters of the old comment, which the screen never showed, would remain after the
  // new text.
  EXPECT_EQ(GetField(kInvoiceSlot, kInvComment, written), "Short" + std::string(20, ' ')) << "no old characters left";
  EXPECT_EQ(GetField(kInvoiceSlot, kInvPrePaid, written), "N");
  EXPECT_EQ(GetField(kInvoiceSlot, kInvCheckNumber, written), "00001234");

  PayablesEditValues().ScreenNumbers[6] = 123456789;  // nine digits for an eight-digit field
  PayablesEditValues().ScreenIntegers[3] = -2;
  // Starting again from r puts the 2 back in place of the 7 written above, so finding 2 afterwards
  // proves that the refused value was not stored.
  written = r;
  EXPECT_EQ(TextToField(kInvoiceSlot, written, 1, 1), 3) << "the first line its field cannot hold";
  EXPECT_EQ(GetField(kInvoiceSlot, kInvCheckNumber, written), "00001234") << "never cut to 23456789";
  EXPECT_EQ(GetField(kInvoiceSlot, kInvAPCode, written), "2");

  RecordToArrays(kInvoiceSlot, r);
  EXPECT_EQ(v.ScreenTexts[kInvComment], "A comment longer than twe") << "by field number, as stored";
  EXPECT_EQ(v.ScreenIntegers[kInvDate], day);
  std::string back = ClearRecordFields(kInvoiceSlot);
  EXPECT_EQ(ArraysToRecord(kInvoiceSlot, back), 0);
  // The target began as a cleared record, so equality shows that the set fields survive the trip
  // through the arrays, the position included.
  EXPECT_EQ(back, r);
}

TEST_F(ScreenEngineTest, ForwardThroughTheFieldsSkipsThePlaceOnlyLineAndAccepts) {
  PayablesForm form = SmallForm();
  std::string record = ClearRecordFields(kVendorSlot);
  Keys("Harbour Supply{Enter}50000{Enter}Y{Enter}Y{Enter}");
  EXPECT_EQ(RunPayablesForm(form, record), -1) << Snapshots();
  EXPECT_EQ(GetField(kVendorSlot, kVenName, record), PadText("Harbour Supply", 25));
  EXPECT_EQ(GetField(kVendorSlot, kVenGLAccount, record), "050000");
  EXPECT_EQ(GetField(kVendorSlot, kVen1099, record), "Y");
  // The check of the whole form runs once, after the last field and before the accept prompt; the
  // answer Y causes no call of its own.
  EXPECT_EQ(visits_, (std::vector<Visit>{{1, kKeyEnter}, {3, kKeyEnter}, {4, kKeyEnter}, {0, kKeyEnter}}));
  EXPECT_TRUE(Showed("Accept (Y/N):"));
}

TEST_F(ScreenEngineTest, BackWrapsFromTheFirstFieldToTheLastAndANoReturnsToTheFields) {
  PayablesForm form = SmallForm();
  std::string record = ClearRecordFields(kVendorSlot);
  // Up on the name wraps to the 1099 flag, Shift-Tab goes to the account, Escape
  // past the place-only line to the name; F10 there, "N" at the accept prompt, and
  // F8 on the name.
  Keys("{Up}{S-Tab}{Esc}{F10}N{Enter}{F8}");
  EXPECT_EQ(RunPayablesForm(form, record), 2);
  EXPECT_EQ(record, ClearRecordFields(kVendorSlot)) << "an abandoned form writes nothing";
  // Keys that move backwards are validated like Enter. Neither the N at the prompt nor F8 reaches
  // the validator, so four calls remain.
  EXPECT_EQ(visits_, (std::vector<Visit>{{1, kKeyUp}, {4, kKeyShiftTab}, {3, kKeyEscape}, {0, kKeyF10}}));
}

TEST_F(ScreenEngineTest, F10RunsEveryCheckAndAFailureNamesTheFieldToGoTo) {
  PayablesForm form = SmallForm();
  std::string record = ClearRecordFields(kVendorSlot);
  // F10 on the name: the full check sends the cursor to the account while it is 0;
  // 12300 there, then F10 again passes and the answer "Y" accepts.
  Keys("Pier 9 Marine{F10}12300{F10}Y{Enter}");
  form.validate = [this](int line, uint16_t key) {
    visits_.push_back({line, key});
    return line == 0 && PayablesEditValues().ScreenNumbers[3] == 0 ? 3 : 0;
  };
  EXPECT_EQ(RunPayablesForm(form, record), -1) << Snapshots();
  // F10 goes straight to the check of the whole form; the line it was pressed on gets no call of
  // its own.
  EXPECT_EQ(visits_, (std::vector<Visit>{{0, kKeyF10}, {0, kKeyF10}}));
  EXPECT_EQ(GetField(kVendorSlot, kVenGLAccount, record), "012300");
  EXPECT_EQ(GetField(kVendorSlot, kVenName, record), PadText("Pier 9 Marine", 25));
}

TEST_F(ScreenEngineTest, AFieldCheckThatFailsKeepsTheCursorWhereTheValidatorSays) {
  PayablesForm form = SmallForm();
  int calls = 0;
  form.validate = [&](int line, uint16_t key) {
    visits_.push_back({line, key});
    if (line == 3 && calls++ == 0) return 3;  // the first account is refused
    return 0;
  };
  std::string record = ClearRecordFields(kVendorSlot);
  Keys("{Enter}99{Enter}50000{Enter}{Enter}{F8}");
  EXPECT_EQ(RunPayablesForm(form, record), 2);
  EXPECT_EQ(visits_, (std::vector<Visit>{{1, kKeyEnter}, {3, kKeyEnter}, {3, kKeyEnter}, {4, kKeyEnter},
                                         {0, kKeyEnter}}));
  EXPECT_TRUE(Showed("Accept (Y/N):")) << "F8 at the accept prompt abandons";
}

TEST_F(ScreenEngineTest, AShownFormGoesToTheAcceptPromptFirst) {
  PayablesForm form = SmallForm();
  form.showOnlyFirst = true;
  std::string record = ClearRecordFields(kVendorSlot);
  SetFieldText(kVendorSlot, kVenName, "Harbour Supply", record);
  // "N" at the first prompt opens the fields on the name; Down to the account.
  Keys("N{Enter}{Down}77700{F10}Y{Enter}");
  EXPECT_EQ(RunPayablesForm(form, record), -1) << Snapshots();
  EXPECT_EQ(GetField(kVendorSlot, kVenName, record), PadText("Harbour Supply", 25));
  EXPECT_EQ(GetField(kVendorSlot, kVenGLAccount, record), "077700");
  EXPECT_EQ(visits_, (std::vector<Visit>{{1, kKeyDown}, {0, kKeyF10}})) << "no check before the first prompt";
}

TEST_F(ScreenEngineTest, OneLineIsShownOrBlankedOnItsOwn) {
  LoadScreenDefinition(kVendorSlot, 2, 22, kSmallScreen);
  Keys("");
  const auto text = [](int row, int column, int length) {
    // Reads the screen cells at the moment of the call, so each check sees what the step before it
    // drew.
    std::string out;
    for (int c = column; c < column + length; ++c) out += static_cast<char>(CurrentScreen().At(row, c).ch);
    return out;
  };
  ShowMarkup("[M0501]G/L Account..........:XX<>");
  // The field is drawn from the edit value of its line, right-aligned in six places, so 61000 gets
  // one leading blank.
  PayablesEditValues().ScreenNumbers[3] = 61000;
  InputScreenField(kVendorSlot, 2, 3);
  EXPECT_EQ(text(5, 26, 6), " 61000");
  BlankScreenField(2, 3);
  EXPECT_EQ(text(5, 26, 6), "      ");
  EXPECT_EQ(text(5, 1, 11), "G/L Account") << "only the field's place";
}

TEST_F(ScreenEngineTest, ValidatorMessagesKeepTheFieldAndKey) {
  Keys("{Enter}");
  auto& screen = SharedScreen();
  screen.CurrentField = 4;
  // Tab differs from the Enter that answers the message, so a message that let its own key through
  // would show up here. The form loop still needs the key that left the field.
  screen.LastKey = kKeyTab;
  ShowFormMessage("065");
  EXPECT_EQ(screen.CurrentField, 4);
  EXPECT_EQ(screen.LastKey, kKeyTab);
  EXPECT_TRUE(Showed("The amount due cannot be negative."));
}

}  // namespace
}  // namespace suite::testing_ap
