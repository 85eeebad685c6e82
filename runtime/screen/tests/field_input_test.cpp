// Field input: key scripts for every field type and key-block form, with the
// values, InputResult, LastKey and CurrentField the programs read.
#include "runtime/core/dates.h"
#include "runtime/screen/tests/screen_fixture.h"

namespace suite::testing {
namespace {

using FieldInputTest = ScreenTest;

// The date must be a real calendar day, because the conversion's result is dereferenced without a
// check.
int16_t Day(int y, int m, int d) { return *DayNumberFromCivil({y, m, d}); }

// ---- InputText ----------------------------------------------------------------

struct TextCase {
  // Printed when an expectation fails, to tell which row of the table broke.
  const char* what;
  std::string start;
  // Copied to EditTextAllowed; the rows that leave it empty take any letter typed.
  std::string allowed;
  std::string keys;
  std::string expected;
  // 0 when the field is left going on (Enter, Tab, Down), 1 when going back (Up, Shift-Tab), 2
  // when abandoned with Escape.
  int result;
  int lastKey;
  bool bell;
};

// A text field opens in overtype mode with the cursor on its first character, and leaving it keeps
// what was not typed over: NEW on OLDNAME replaces three letters and gives NEWNAME. After {Ins}
// the same start pushes the old text right, so "J " before SMITH gives J SMITH.
TEST_F(FieldInputTest, TextFieldEditingAsABookkeeperExpects) {
  const TextCase cases[] = {
      {"typing over the old name", "OLDNAME", "", "NEW{Enter}", "NEWNAME", 0, kKeyEnter, false},
      {"insert mode pushes the rest right", "SMITH", "", "{Ins}J {Enter}", "J SMITH", 0, kKeyEnter, false},
      {"End then Backspace removes the last letter", "SMITHS", "", "{End}{Right}{BS}{Tab}", "SMITH", 0, kKeyTab, false},
      {"Delete at Home removes the first letter", "XACME", "", "{Home}{Del}{Down}", "ACME", 0, kKeyDown, false},
      {"Left moves back to correct a letter", "", "", "ABD{Left}C{Enter}", "ABC", 0, kKeyEnter, false},
      {"more than the field holds rings the bell", "", "", "ABCDEFGHIJK{Enter}", "ABCDEFGHIJ", 0, kKeyEnter, true},
      {"allowed characters only: P or S", "", "PS", "X{Enter}", "", 0, kKeyEnter, true},
      {"a lower-case choice becomes the allowed capital", "", "PS", "s{Enter}", "S", 0, kKeyEnter, false},
      {"Escape abandons and keeps the old value", "OLD", "", "NEW{Esc}", "OLD", 2, kKeyEscape, false},
      {"Up ends the field going back", "A", "", "B{Up}", "B", 1, kKeyUp, false},
      {"Shift-Tab ends the field going back", "A", "", "{S-Tab}", "A", 1, kKeyShiftTab, false},
      {"a function key the field does not take rings the bell", "", "", "{F2}{Enter}", "", 0, kKeyEnter, true},
  };
  for (const TextCase& c : cases) {
    // A new terminal per row starts with no bells counted, so a refusal in one row cannot satisfy
    // or spoil the bell check of the next.
    UseMemoryTerminal(c.keys);
    // The digits after the type letter are row, column and width, two each: 030710 is row 3,
    // column 7, 10 wide. "NAME:" fills columns 1 to 5, so the field starts after one blank.
    Sh().MarkupText() = "[M0301]NAME:[H]<A030710>";
    Sh().EditText = c.start;
    // Set in every round, also when empty, so that the "PS" of one row does not restrict the rows
    // after it.
    Sh().EditTextAllowed = c.allowed;
    // Equal to the field's width, so of the eleven letters A to K the last is refused with the
    // bell and ten remain.
    Sh().EditTextLength = 10;
    InputText();
    EXPECT_EQ(Sh().EditText, c.expected) << c.what;
    EXPECT_EQ(Sh().InputResult, c.result) << c.what;
    // Escape and the back keys are reported here as well as in InputResult, so a caller can tell
    // Up from Shift-Tab although both give 1.
    EXPECT_EQ(Sh().LastKey, c.lastKey) << c.what;
    EXPECT_EQ(Term().BellRang(), c.bell) << c.what;
  }
}

TEST_F(FieldInputTest, TheFieldShowsItsValueWhereTheMarkupPutsIt) {
  Keys("{Enter}");
  Sh().MarkupText() = "[M0301]NAME:[H]<A030710>";
  Sh().EditText = "ACME";
  InputText();
  // The value is padded with blanks to the full width of 10, so a shorter value leaves nothing of
  // an older one on the screen.
  EXPECT_EQ(Term().Text(3, 7, 10), "ACME      ");
  // The [H] written before the field still applies inside it.
  EXPECT_TRUE(Term().HighAt(3, 7));
}

TEST_F(FieldInputTest, EditTextLengthLimitsALongerField) {
  Keys("ABCDEFGH{Enter}");
  // The field is 30 columns wide, but EditTextLength is the tighter limit: G and H are refused and
  // ABCDEF stays.
  Sh().MarkupText() = "<A030130>";
  Sh().EditTextLength = 6;
  InputText();
  EXPECT_EQ(Sh().EditText, "ABCDEF");
  EXPECT_TRUE(Term().BellRang());
}

// In a block a digit names a function key, with 0 for F10, and blanks are passed over. Digits
// after the star mean the key with Shift, so "0*0" takes both F10 and Shift-F10.
TEST_F(FieldInputTest, KeyBlocksEndTheFieldWithTheirKeys) {
  struct Case {
    const char* block;
    const char* keys;
    int lastKey;
  } cases[] = {
      {"{2}", "{F2}", kKeyF2},
      {"{  8}", "{F8}", kKeyF8},
      {"{  80}", "{F10}", kKeyF10},
      {"{  0*0}", "{S-F10}", kKeyShiftF10},
      {"{2 0*0}", "{F2}", kKeyF2},
      {"{ 5 8}", "{F5}", kKeyF5},
      {"{!6780}", "{F7}", kKeyF7},
      {"{!?80}", "{F8}", kKeyF8},      // a placeholder left in the block is no key
      {"{!2 80}", "{F2}", kKeyF2},
  };
  for (const Case& c : cases) {
    UseMemoryTerminal(c.keys);
    // The block stands between the type letter and the position digits, so it has to be read off
    // before 030510 can be taken as row 3, column 5, width 10.
    Sh().MarkupText() = std::string("[M0301]ID:<A") + c.block + "030510>";
    Sh().EditText = "C100";
    InputText();
    EXPECT_EQ(Sh().LastKey, c.lastKey) << c.block;
    // Either 0 or 1 will do for a block key; what matters is that it does not count as abandoning
    // the field, which is 2.
    EXPECT_LE(Sh().InputResult, 1) << c.block;
    EXPECT_FALSE(Term().BellRang()) << c.block;
    EXPECT_EQ(Sh().EditText, "C100") << c.block;
  }
  // A key not in the block rings the bell and the field stays.
  UseMemoryTerminal("{S-F10}{F10}");
  // This block has no star, so Shift-F10 is refused although F10 itself is listed.
  Sh().MarkupText() = "<A{  80}030510>";
  InputText();
  EXPECT_TRUE(Term().BellRang());
  EXPECT_EQ(Sh().LastKey, kKeyF10);
}

TEST_F(FieldInputTest, ALeadingBlockAppliesToFieldsWithoutTheirOwn) {
  // "{ 80}" at the start of the line: field 1 takes F8 and F10; field 2 has its own "{2}".
  std::string id, code;
  Keys("{F10}");
  // CurrentField counts from 0 and also says where input starts, so 0 opens the first field and 1
  // below opens the second.
  Sh().CurrentField = 0;
  InputField("{ 80}[M0101]<A010510C{2}020501>", {id, code});
  EXPECT_EQ(Sh().LastKey, kKeyF10);
  EXPECT_EQ(Sh().CurrentField, 0);
  Keys("{F10}{F2}");
  Sh().CurrentField = 1;
  // A field's own block replaces the leading one rather than adding to it. If the two were merged,
  // F10 would leave here and {F2} would stay unread.
  InputField("{ 80}[M0101]<A010510C{2}020501>", {id, code});
  EXPECT_TRUE(Term().BellRang());  // F10 is not a key of the second field
  EXPECT_EQ(Sh().LastKey, kKeyF2);
  EXPECT_EQ(Sh().CurrentField, 1);
}

// The character that closes a group decides what it does: "!" only shows the values, ">" takes
// input. Here it stands on the second markup line, so the lines have to be read as one before the
// group can be understood.
TEST_F(FieldInputTest, AGroupLeftOpenIsClosedByTheNextLine) {
  Sh().MarkupLines[0] = "[W02M0126KL]DEPARTMENT :[H]<A{  0}003903";
  Sh().MarkupLines[1] = "!";
  Sh().EditText = "100";
  // Reading a key from an empty script throws, so returning at all proves that none was asked for.
  InputText();  // display only: no key is read (the script is empty)
  EXPECT_EQ(Term().Text(1, 39, 3), "100");
  EXPECT_EQ(Sh().InputResult, 0);

  // Only the closing character changes; the first line is still in place, and the same field now
  // waits for keys.
  Sh().MarkupLines[1] = ">";
  Keys("200{Enter}");
  InputText();
  EXPECT_EQ(Sh().EditText, "200");
}

TEST_F(FieldInputTest, PasswordFieldsShowNothingOfWhatIsTyped) {
  Keys("secret{Enter}");
  Sh().MarkupText() = "[W08M0301ZH]ENTER PASSWORD:[H]<I{   0}001708142>";
  InputText();
  EXPECT_EQ(Sh().EditText, "secret");
  // All eight columns of the field must be blank, so not even a mark per letter may give away the
  // length.
  EXPECT_EQ(Term().Text(3, 17, 8), std::string(8, ' '));
}

TEST_F(FieldInputTest, PressEnterToContinueTakesOneKey) {
  Keys("{Enter}x");
  Sh().MarkupText() = "[M2301]PRESS " + kEnterGlyph + " TO CONTINUE<I003601>";
  InputText();
  EXPECT_EQ(Sh().LastKey, kKeyEnter);
  // The x must stay in the script: a prompt that swallowed it would steal the first key of
  // whatever is asked next.
  EXPECT_EQ(Term().KeysLeft(), 1u);
}

TEST_F(FieldInputTest, WhenTheKeyScriptRunsOutInputThrowsInsteadOfWaiting) {
  Sh().MarkupText() = "<A010110>";
  // Keys() is not called here, so the first wait for a key finds the script empty.
  EXPECT_THROW(InputText(), KeyScriptExhausted);
}

// ---- Numbers ------------------------------------------------------------------

struct NumberCase {
  const char* what;
  // The type letter alone; the test puts it into the markup, so every row runs at the same
  // position and width.
  const char* field;
  double start;
  // A digit typed first starts a new number, while moving the cursor first edits the old one:
  // 1234.5 replaces 12.50 entirely, but {Left}9 changes its last digit and gives 12.59.
  std::string keys;
  double expected;
  // Right-aligned in 8 columns, with the decimals of the type: two for Q and S, three for R, four
  // for V, none for N.
  std::string shown;  // the field after input
  bool bell;
};

// A refused key rings the bell and is skipped, and the rest of the script still counts: 1.5 in a
// count loses its point and becomes 15. A point is judged by the number it would make, so after
// the 1 of 1234 it is refused, as 1.234 has three decimals.
TEST_F(FieldInputTest, NumberFieldsTakeDigitsAndShowTheValueFormatted) {
  const NumberCase cases[] = {
      {"an amount typed over 12.50", "Q", 12.5, "1234.5{Enter}", 1234.5, " 1234.50", false},
      {"Enter keeps the amount", "Q", 12.5, "{Enter}", 12.5, "   12.50", false},
      {"a third decimal of an amount is refused", "Q", 0, "1.234{Enter}", 1.23, "    1.23", true},
      {"an amount takes a minus sign", "Q", 0, "-5{Enter}", -5, "   -5.00", false},
      {"or a sign behind, as the printed forms write it", "Q", 0, "12.5-{Enter}", -12.5, "  -12.50", false},
      {"a signed adjustment takes one", "S", 0, "-45.10{Enter}", -45.1, "  -45.10", false},
      {"a unit cost keeps four decimals", "V", 0, "2.1255{Enter}", 2.1255, "  2.1255", false},
      {"a rate keeps three", "R", 0, "6.25{Enter}", 6.25, "   6.250", false},
      {"a count takes no point", "N", 0, "1.5{Enter}", 15, "      15", true},
      {"letters are refused", "Q", 0, "1A2{Enter}", 12, "   12.00", true},
      {"Backspace corrects the last digit", "Q", 0, "129{BS}5{Enter}", 125, "  125.00", false},
      {"Escape keeps the old amount", "Q", 99.99, "5{Esc}", 99.99, "   99.99", false},
      {"an amount wider than the field drops its decimals", "Q", 1234567.891, "{Enter}", 1234567.891, " 1234568", false},
      {"a decimal digit is typed over like any other", "Q", 12.5, "{Left}9{Enter}", 12.59, "   12.59", false},
      {"a point inserted before digits would make three decimals", "Q", 0, "1234{Home}{Right}{Ins}.{Enter}", 1234,
       " 1234.00", true},
      {"a point typed over a digit likewise", "Q", 0, "12345{Home}{Right}.{Enter}", 12345, "12345.00", true},
      {"the widest amount the field shows", "Q", 0, "99999.99{Enter}", 99999.99, "99999.99", false},
      {"the widest negative one", "Q", 0, "-9999.99{Enter}", -9999.99, "-9999.99", false},
  };
  for (const NumberCase& c : cases) {
    UseMemoryTerminal(c.keys);
    Sh().MarkupText() = std::string("[M0501]AMOUNT: <") + c.field + "050908040>";
    Sh().EditNumber = c.start;
    InputNumber();
    // The value is checked apart from its display, since they may differ: 1234567.891 needs 10
    // columns with two decimals, so it shows as 1234568, yet Enter hands back the number
    // unrounded.
    EXPECT_DOUBLE_EQ(Sh().EditNumber, c.expected) << c.what;
    EXPECT_EQ(Term().Text(5, 9, 8), c.shown) << c.what;
    EXPECT_EQ(Term().BellRang(), c.bell) << c.what;
  }
}

TEST_F(FieldInputTest, WholeNumbersIntoAnIntegerVariable) {
  Keys("{Enter}");
  // Row 00 stands for the row the text is on, here row 1; 70 and 06 are column and width.
  Sh().MarkupText() = "Wish To Assemble:<O007006>";
  Sh().EditInteger = 42;
  InputInteger();
  EXPECT_EQ(Term().Text(1, 70, 6), "    42");
  Keys("99999{Enter}{Esc}");  // above the 16-bit range: refused, the field stays
  InputInteger();
  // The refused 99999 is never stored, and Escape then leaves with the 42 from before.
  EXPECT_EQ(Sh().EditInteger, 42);
  EXPECT_EQ(Sh().InputResult, 2);
  EXPECT_TRUE(Term().BellRang());
}

// ---- Dates --------------------------------------------------------------------

TEST_F(FieldInputTest, DatesAreTypedAsMonthDayYearAndHandedOverAsDayNumbers) {
  struct Case {
    const char* what;
    // A day number, or kNoDate for a field that starts out blank.
    int16_t start;
    std::string keys;
    // A year whose two digits stay the same keeps its century, even when typed again: 123130 over
    // a 1930 date stays in 1930. A changed year gets its century from the two-digit rule: 39 typed
    // over 1940 becomes 2039, and 50 typed over 2026 becomes 1950.
    int16_t expected;
  } cases[] = {
      {"with slashes", kNoDate, "12/31/26{Enter}", Day(2026, 12, 31)},
      {"six digits", kNoDate, "070450{Enter}", Day(1950, 7, 4)},
      {"Enter keeps the default", Day(2026, 3, 1), "{Enter}", Day(2026, 3, 1)},
      {"six digits over the default", Day(2026, 3, 1), "070450{Enter}", Day(1950, 7, 4)},  // slashes stepped over
      // A stored date keeps its century while its year is left as it was.
      {"the month typed over a 1945 date", Day(1945, 3, 10), "04{Enter}", Day(1945, 4, 10)},
      {"the day typed over a 1905 date", Day(1905, 6, 1), "{Right}{Right}{Right}15{Enter}", Day(1905, 6, 15)},
      {"a 1930 date typed whole", Day(1930, 12, 31), "123130{Enter}", Day(1930, 12, 31)},
      {"a new year takes the two-digit rule", Day(1940, 3, 10), "031039{Enter}", Day(2039, 3, 10)},
      {"over the default", Day(2026, 3, 1), "01/15{Enter}", Day(2026, 1, 15)},  // year stays
  };
  for (const Case& c : cases) {
    UseMemoryTerminal(c.keys);
    // Row 00 and column 00 put the field where the text ends: "Transaction Date: " has 18
    // characters, so it starts in column 19.
    Sh().MarkupText() = "Transaction Date: <D{  0*0}000008046>";
    Sh().EditInteger = c.start;
    InputInteger();
    EXPECT_EQ(Sh().EditInteger, c.expected) << c.what;
    EXPECT_EQ(Sh().InputResult, 0) << c.what;
  }
  // Checks the screen of the last row of the table, where 01/15 was typed over 03/01/26 and the
  // year was left alone.
  EXPECT_EQ(Term().Text(1, 19, 8), "01/15/26");
}

TEST_F(FieldInputTest, AnImpossibleDateIsRefusedWithAMessageAndLosesNothing) {
  Keys("13/45/26{Enter}");
  Sh().MarkupText() = "Transaction Date: <D000008046>";
  Sh().EditInteger = Day(2026, 3, 1);
  // Enter does not leave the field with month 13, so it asks for another key and the script has
  // run out. The exception is the proof that input was still going on.
  EXPECT_THROW(InputInteger(), KeyScriptExhausted);  // still in the field
  EXPECT_TRUE(Term().BellRang());
  EXPECT_NE(Term().TrimmedRow(25), "");  // the reason is shown
  // Nothing is written to the variable before the entry is accepted, so even leaving by an
  // exception keeps the old date.
  EXPECT_EQ(Sh().EditInteger, Day(2026, 3, 1));
}

TEST_F(FieldInputTest, ADateThatMayStayBlank) {
  // Eight deletes, one for each column of 03/01/26, slashes included.
  Keys("{Home}{Del}{Del}{Del}{Del}{Del}{Del}{Del}{Del}{Enter}");
  Sh().MarkupText() = "Beginning Transaction Date: <B002908257>";
  Sh().EditInteger = Day(2026, 3, 1);
  InputInteger();
  EXPECT_EQ(Sh().EditInteger, kNoDate);
  EXPECT_EQ(Term().Text(1, 29, 8), std::string(8, ' '));
  // A D field does not stay blank.
  Keys("{Home}{Del}{Del}{Del}{Del}{Del}{Del}{Del}{Del}{Enter}{Esc}");
  Sh().MarkupText() = "Date: <D000708>";
  Sh().EditInteger = Day(2026, 3, 1);
  InputInteger();
  // Enter on the emptied field was refused; only the {Esc} after it got out, hence 2.
  EXPECT_EQ(Sh().InputResult, 2);
  EXPECT_EQ(Sh().EditInteger, Day(2026, 3, 1));
}

// ---- Yes/no -------------------------------------------------------------------

TEST_F(FieldInputTest, YesNoQuestions) {
  struct Case {
    const char* what;
    std::string markup;
    // Yes is -1 and no is 0, for the start value and the answer alike.
    int16_t start;
    std::string keys;
    int16_t answer;
    int result;
    // The code as typed, not folded to a capital: n gives 'n' although N would answer the same.
    int lastKey;
  } cases[] = {
      {"Enter takes the default yes", "Accept? (Y/N): <Y000001>", -1, "{Enter}", -1, 0, kKeyEnter},
      {"n answers no at once", "Accept? (Y/N): <Y000001>", -1, "n", 0, 0, 'n'},
      {"Y answers yes", "Accept? (Y/N): <Y000001>", 0, "Y", -1, 0, 'Y'},
      {"Escape abandons", "Accept? (Y/N): <Y000001>", -1, "{Esc}", -1, 2, kKeyEscape},
      {"F8 goes back to the entry", "Accept? (Y/N): <Y{  8}000001>", -1, "{F8}", -1, 0, kKeyF8},
      {"a leading block lets F10 end it", "{  0}[M2001]Accept? (Y/N): <Y000001>", 0, "{F10}", 0, 0, kKeyF10},
      {"other letters ring the bell", "Accept? (Y/N): <Y000001>", 0, "xy", -1, 0, 'y'},
  };
  // A letter that answers ends the question without Enter. Enter, Escape and the block keys leave
  // the start value as the answer, so a caller must look at LastKey to tell F8 from an accepted
  // default.
  for (const Case& c : cases) {
    UseMemoryTerminal(c.keys);
    Sh().MarkupText() = c.markup;
    Sh().YesNoAnswer = c.start;
    AskYesNo();
    EXPECT_EQ(Sh().YesNoAnswer, c.answer) << c.what;
    EXPECT_EQ(Sh().InputResult, c.result) << c.what;
    EXPECT_EQ(Sh().LastKey, c.lastKey) << c.what;
  }
}

// ---- InputField over a list of fields ------------------------------------------

class FieldListTest : public ScreenTest {
 protected:
  // The variables handed to InputField are changed in place, so the tests read the results from
  // these members.
  std::string name = "ACME", city = "OSLO";
  double limit = 500;
  // Fields and variables are paired by order: name in row 3, city in row 4, limit in row 5, all
  // from column 7.
  const std::string line = "[M0301]Name:[M0401]City:[M0501]Limit:<A030710A040710Q050708>";
  void Run() { InputField(line, {name, city, limit}); }
};

TEST_F(FieldListTest, EnterTabAndDownMoveForwardAndLeaveAfterTheLast) {
  // Enter takes BETA, Tab passes over the city unchanged, and Down on the last field leaves the
  // list instead of going round to the first.
  Keys("BETA{Enter}{Tab}750{Down}");
  Run();
  EXPECT_EQ(name, "BETA");
  EXPECT_EQ(city, "OSLO");
  EXPECT_DOUBLE_EQ(limit, 750);
  EXPECT_EQ(Sh().InputResult, 0);
  EXPECT_EQ(Sh().LastKey, kKeyDown);
  // The third field, counted from 0, is where input ended.
  EXPECT_EQ(Sh().CurrentField, 2);
  EXPECT_EQ(Sh().FieldNumber, 3);
  EXPECT_EQ(Term().Text(5, 7, 8), "  750.00");
}

TEST_F(FieldListTest, UpAndShiftTabGoBackAndLeaveBeforeTheFirst) {
  Sh().CurrentField = 2;
  // From the third field two back keys reach the first, and the third key leaves the list with
  // result 1.
  Keys("{Up}{S-Tab}{Up}");
  Run();
  EXPECT_EQ(Sh().InputResult, 1);
  EXPECT_EQ(Sh().LastKey, kKeyUp);
  EXPECT_EQ(Sh().CurrentField, 0);
}

TEST_F(FieldListTest, EscapeGoesBackAndOnTheFirstFieldLeaves) {
  Sh().CurrentField = 1;
  // The first Escape drops BERGEN and steps back to the name; the second, on the first field,
  // leaves the list.
  Keys("BERGEN{Esc}{Esc}");
  Run();
  EXPECT_EQ(city, "OSLO");  // the abandoned entry is not taken
  EXPECT_EQ(Sh().InputResult, 2);
  EXPECT_EQ(Sh().CurrentField, 0);
  // The abandoned letters are also gone from the screen, because the field is drawn again with its
  // old value.
  EXPECT_EQ(Term().Text(4, 7, 4), "OSLO");
}

TEST_F(FieldListTest, ABlockKeyLeavesWithTheFieldItWasPressedIn) {
  const std::string withKeys = "{  80}[M0301]<A030710A040710Q050708>";
  // Enter moves on to the city, so F10 is pressed in the second field and must take the BERGEN
  // typed there before leaving.
  Keys("{Enter}BERGEN{F10}");
  InputField(withKeys, {name, city, limit});
  EXPECT_EQ(Sh().LastKey, kKeyF10);
  EXPECT_EQ(Sh().CurrentField, 1);
  EXPECT_EQ(city, "BERGEN");
  EXPECT_LE(Sh().InputResult, 1);
}

TEST_F(FieldListTest, DisplayOnlyGroupsShowTheValuesAndReturnAtOnce) {
  InputField("[H]<A030710A040710Q050708!", {name, city, limit});
  EXPECT_EQ(Term().Text(3, 7, 4), "ACME");
  EXPECT_EQ(Term().Text(5, 7, 8), "  500.00");
  EXPECT_EQ(Sh().InputResult, 0);
}

TEST_F(FieldListTest, FewerVariablesThanFieldsIsLoggedNotACrash) {
  // One key is enough: input ends after the only field that has a variable. Going on to the second
  // field would find the script empty and throw.
  Keys("{Enter}");
  InputField(line, {name});
  EXPECT_NE(Log().find("1 variables for 3 fields"), std::string::npos);
}

}  // namespace
}  // namespace suite::testing

namespace suite::testing {
namespace {

using FieldExitTest = ScreenTest;


// Whatever key leaves a field, what was typed is taken or refused with the
// field's message; a refused entry keeps the user in the field.
TEST_F(FieldExitTest, AKeyOfTheBlockNeverDropsWhatWasTyped) {
  struct Case {
    const char* what;
    const char* markup;
    std::string keys;
    // Chooses both the call and the variable: InputNumber for amounts, InputInteger for dates and
    // counts.
    bool intoNumber;  // EditNumber, else EditInteger
  } cases[] = {
      {"an impossible date left with F10", "Date: <D{  0*0}000708046>", "13/45/26{F10}", false},
      {"a date left with F8", "Date: <D{  80}000708046>", "02/30/26{F8}", false},
      {"a lone minus left with F10", "Amount: <Q{   0}000912027>", "-{F10}", true},
      {"a number out of range left with F2", "Count: <N{2}000906067>", "99999{F2}", false},
  };
  for (const Case& c : cases) {
    // The block key is refused together with the entry, so the field needs one more key to get
    // out. Escape gives result 2, which a block key that left would not.
    UseMemoryTerminal(c.keys + "{Esc}");
    Sh().MarkupText() = c.markup;
    const int16_t start = Day(2026, 3, 1);
    Sh().EditInteger = start;
    // Both variables are set and both are checked later, so a value written to the wrong one would
    // show up too.
    Sh().EditNumber = 7;
    if (c.intoNumber) InputNumber();
    else InputInteger();
    EXPECT_EQ(Sh().InputResult, 2) << c.what << ": the key did not leave the field";
    EXPECT_EQ(Sh().LastKey, kKeyEscape) << c.what;
    EXPECT_TRUE(Term().BellRang()) << c.what;
    EXPECT_EQ(Sh().EditInteger, start) << c.what;
    EXPECT_DOUBLE_EQ(Sh().EditNumber, 7) << c.what;
    bool told = false;
    // The final screen may no longer hold the message, so every screen shown while waiting for a
    // key is searched.
    for (const std::string& shot : Term().Snapshots()) {
      // A snapshot row is 80 bytes plus the newline, 81 in all, so row 25 starts after 24 rows at
      // byte 1944.
      const std::string bar = shot.substr(24 * 81, 80);
      // Row 25 also serves as the hot-key bar. Text that names F10 is taken for that bar and does
      // not count as a reason.
      if (bar.find_first_not_of(' ') != std::string::npos && bar.find("F10") == std::string::npos) told = true;
    }
    EXPECT_TRUE(told) << c.what << ": no reason shown";
  }
  // A valid entry leaves with the key and is taken.
  UseMemoryTerminal("04/01/26{F10}");
  Sh().MarkupText() = "Date: <D{  0*0}000708046>";
  InputInteger();
  EXPECT_EQ(Sh().LastKey, kKeyF10);
  EXPECT_EQ(Sh().EditInteger, Day(2026, 4, 1));
  // Nothing typed: the key leaves and the value stays as it was.
  UseMemoryTerminal("{F10}");
  Sh().EditInteger = kNoDate;
  // The markup from the run before is used again. A D field refuses Enter after its date was
  // deleted, but a blank that was there from the start does not hold the user back.
  InputInteger();
  EXPECT_EQ(Sh().LastKey, kKeyF10);
  EXPECT_EQ(Sh().EditInteger, kNoDate);
}

TEST_F(FieldExitTest, AnAmountWiderThanItsFieldIsRefused) {
  // "<Q050908040>" is 8 columns: 12345678 needs 11 with its decimals.
  for (const char* typed : {"12345678", "-99999", "100000"}) {
    // With two decimals -99999 and 100000 each need 9 columns, one more than there is. Only typed
    // amounts are held to this; a stored one that is too wide can be kept with Enter.
    UseMemoryTerminal(std::string(typed) + "{Enter}{Esc}");
    Sh().MarkupText() = "[M0501]AMOUNT: <Q050908040>";
    Sh().EditNumber = 1;
    InputNumber();
    EXPECT_EQ(Sh().InputResult, 2) << typed;
    EXPECT_DOUBLE_EQ(Sh().EditNumber, 1) << typed;
    EXPECT_TRUE(Term().BellRang()) << typed;
  }
}

TEST_F(FieldExitTest, EachFieldStartsTypingOver) {
  std::string first = "AAA", second = "ABC";
  // Insert mode puts X before AAA. If it lasted into the second field, Z would give ZABC instead
  // of replacing the A.
  Keys("{Ins}X{Enter}Z{Enter}");
  InputField("[M0101]<A010105A020105>", {first, second});
  EXPECT_EQ(first, "XAAA");
  EXPECT_EQ(second, "ZBC") << "the insert mode of the first field carried over";
}

TEST_F(FieldExitTest, DeleteOrBackspaceLeaveAYesNoAnswerAsItIs) {
  for (const char* keys : {"{Del}{Enter}", "{BS}{Enter}", "{Del}{BS}{Tab}"}) {
    UseMemoryTerminal(keys);
    Sh().MarkupText() = "Accept? (Y/N): <Y000001>";
    Sh().YesNoAnswer = -1;
    AskYesNo();
    EXPECT_EQ(Sh().YesNoAnswer, -1) << keys;
    // The first run used up the keys, so the same script is loaded again for a yes/no field bound
    // to a string, where the answer is the letter Y rather than -1.
    UseMemoryTerminal(keys);
    std::string answer = "Y";
    InputField("[M0101]Dunning: <Y011001>", {answer});
    EXPECT_EQ(answer, "Y") << keys;
  }
}

TEST_F(FieldExitTest, CodeFieldsTakeWhatIsTypedInCapitals) {
  Keys("ab1{Enter}");
  Sh().MarkupText() = "[M0301]CODE: <C030703>";
  Sh().EditTextLength = 3;
  InputText();
  EXPECT_EQ(Sh().EditText, "AB1");
  std::string type = "SA", product = " ";
  // No {Ins} is given, so cr covers both letters of SA and x covers the single blank.
  Keys("cr{Enter}x{Enter}");
  InputField("[M0201]<C020102C020401>", {type, product});
  EXPECT_EQ(type, "CR");
  EXPECT_EQ(product, "X");
  Keys("e{Enter}");
  Sh().MarkupText() = "<C087801050>";
  Sh().EditText = "T";
  // The capital is made before the check against the allowed characters, so e passes as E and
  // replaces the T.
  Sh().EditTextAllowed = "ET";
  InputText();
  EXPECT_EQ(Sh().EditText, "E");
}

}  // namespace
}  // namespace suite::testing
