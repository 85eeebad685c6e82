// The customised invoice editor on the in-memory terminal, reached as a bookkeeper
// reaches it: the module options accepted, then "edit customized invoice". What it
// stores is read back as bytes at the places the form engine reads them: the flag
// pairs at 3-110 (element 9's pair before element 8's), the markers at 111-137, the
// literals of elements 2-9 at 138-243 of "I2" and of 10-27 at 3-255 of "I3", the
// options at 256-277 of "I3".
#include <gtest/gtest.h>

#include "invoicing/bilkeep/tests/options_fixture.h"
#include "runtime/core/text.h"
#include "runtime/reports/report_output.h"

namespace suite {
namespace {

std::string Enters(int n) {
  std::string keys;
  for (int k = 0; k < n; ++k) keys += "{Enter}";
  return keys;
}

// Keys from the options menu into the editor's first prompt.
std::string IntoEditor() { return "O" + Enters(14) + "YY"; }

// From field 1 of the first screen (element 1's data flag) to element e's heading
// flag field, field 2e - 2 of the cycle.
std::string ToHeading(int e) { return Enters(2 * e - 3); }

int16_t Int16At(const std::string& bytes, int position) {
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[static_cast<size_t>(position - 1)]) |
                              static_cast<uint8_t>(bytes[static_cast<size_t>(position)]) << 8);
}

class CustomizedInvoiceTest : public testing_si::InvoicingOptionsTest {
 protected:
  void SetUp() override {
    InvoicingOptionsTest::SetUp();
    Company();
    SharedReport() = ReportOutput{};
  }
  // A customised pair unlike the defaults in each of its parts: element 5's heading
  // off, element 20's data off, element 3's literal and marker changed, the
  // discount column 30 and price decimals 4.
  void StoreChangedPair() {
    InvoiceFormLayout l = DefaultInvoiceLayout(kCustomizedLayout);
    l.first.headingFlags[4] = 0;
    l.first.dataFlags[19] = 0;
    SetElementLiteral(l, 3, "Invoice No.:");
    l.first.markers[2] = '*';
    l.second.discountColumn = 30;
    l.second.priceDecimals = 4;
    StoreLayout(kCustomizedLayout, l);
  }
};

TEST_F(CustomizedInvoiceTest, FlagsAreStoredWhereTheFormReadsThem) {
  // Element 1's heading integer has no field on the screen; a stored -1 must stay.
  InvoiceFormLayout l = DefaultInvoiceLayout(kCustomizedLayout);
  l.first.headingFlags[0] = -1;
  StoreLayout(kCustomizedLayout, l);
  // N: edit; element 1's data N; element 8's heading N; element 9's data N; F10.
  // Accepted; the second screen accepted; F10 leaves the options.
  const std::string keys = IntoEditor() + "N{Enter}" + "N" + ToHeading(8) + "N{Enter}{Enter}{Enter}N{F10}" +
                           "{Enter}" + "{Enter}" + "{F10}";
  EXPECT_EQ(Run(keys), "menu") << Snapshots();
  EXPECT_TRUE(terminal_->Showed("Customized Invoice Options"));
  EXPECT_TRUE(terminal_->Showed(" 8. Ship Via....:"));
  EXPECT_TRUE(terminal_->Showed("Customized Invoice Spacing and Numeric Options"));
  const std::string first = StoredRecord("I2");
  ASSERT_EQ(first.size(), 287u);
  EXPECT_EQ(Int16At(first, 3), -1) << "element 1's heading as it was";
  EXPECT_EQ(Int16At(first, 5), 0) << "element 1's data";
  EXPECT_EQ(Int16At(first, 31), -1) << "element 9's heading";
  EXPECT_EQ(Int16At(first, 33), 0) << "element 9's data";
  EXPECT_EQ(Int16At(first, 35), 0) << "element 8's heading";
  EXPECT_EQ(Int16At(first, 37), -1) << "element 8's data";
  for (int position : {7, 9, 27, 29, 39, 41, 107, 109}) EXPECT_EQ(Int16At(first, position), -1) << position;
  EXPECT_EQ(StoredRecord("I0"), InvoiceFormFirstLayout().Pack(DefaultInvoiceLayout(kStandardLayout).first))
      << "the default pair is never written";
}

TEST_F(CustomizedInvoiceTest, HeadingLiteralsAndTheirMarkers) {
  struct Case {
    const char* what;
    int element;
    const char* answer;  // typed into the heading flag field, with what follows
    int position;        // of the literal: in "I2" below 256, else in "I3"
    bool second;         // the literal is in "I3"
    const char* literal;
    char marker;
    const char* window;  // a text the window showed
  } cases[] = {
      {"a new literal", 3, "C{Enter}Invoice No.:     {Enter}", 139, false, "Invoice No.:     ", '*',
       "Enter New Literal for Heading:"},
      {"a literal typed as the default", 8, "C{Enter}Ship Via....:{Enter}", 218, false, "Ship Via....:", ' ',
       "Original Default Setting:"},
      {"two lines, on the right half", 7, "C{Enter}Deliver{Enter}To:    {Enter}", 204, false, "DeliverTo:    ", '*',
       "heading only, not the data"},
      {"a literal of the right half", 14, "C{Enter}Ordered On......{Enter}", 61, true, "Ordered On......", '*',
       "that prints on the invoice"},
      {"the window left: the field asks again", 4, "C{Enter}{Esc}Y{Enter}", 156, false, "Invoice Date....:", ' ',
       "Enter New Literal for Heading:"},
      {"not a flag: message, asked again", 5, "X{Enter}{Enter}Y{Enter}", 173, false, "Page............:", ' ',
       "A heading flag is Y"},
  };
  for (const Case& c : cases) {
    StoreLayout(kCustomizedLayout, DefaultInvoiceLayout(kCustomizedLayout));
    const std::string keys = IntoEditor() + "N{Enter}" + ToHeading(c.element) + c.answer + "{F10}" + "{Enter}{Enter}{F10}";
    EXPECT_EQ(Run(keys), "menu") << c.what << Snapshots();
    EXPECT_TRUE(terminal_->Showed(c.window)) << c.what << Snapshots();
    const std::string record = StoredRecord(c.second ? "I3" : "I2");
    const size_t width = std::string(c.literal).size();
    EXPECT_EQ(record.substr(static_cast<size_t>(c.position - 1), width), c.literal) << c.what;
    EXPECT_EQ(StoredRecord("I2")[static_cast<size_t>(110 + c.element - 1)], c.marker) << c.what;
    const int flagPosition = 3 + 4 * (c.element == 8 ? 8 : c.element == 9 ? 7 : c.element - 1);
    EXPECT_EQ(Int16At(StoredRecord("I2"), flagPosition), -1) << c.what << ": the heading is printed";
  }
}

TEST_F(CustomizedInvoiceTest, TheDefaultWindowPutsTheStandardHeadingBack) {
  struct Case {
    const char* answer;
    const char* literal;
    char marker;
  } cases[] = {
      {"Y", "Order Date.....:", ' '},
      {"N" "Y{Enter}", "Ordered On......", '*'},  // no: the field stays, Y keeps the own heading
  };
  for (const Case& c : cases) {
    InvoiceFormLayout l = DefaultInvoiceLayout(kCustomizedLayout);
    SetElementLiteral(l, 14, "Ordered On......");
    l.first.markers[13] = '*';
    StoreLayout(kCustomizedLayout, l);
    const std::string keys = IntoEditor() + "N{Enter}" + ToHeading(14) + "O{Enter}" + c.answer + "{F10}" +
                             "{Enter}{Enter}{F10}";
    EXPECT_EQ(Run(keys), "menu") << c.answer << Snapshots();
    EXPECT_TRUE(terminal_->Showed("With the original default setting of:")) << Snapshots();
    EXPECT_EQ(StoredRecord("I3").substr(60, 16), c.literal) << c.answer;
    EXPECT_EQ(StoredRecord("I2")[110 + 13], c.marker) << c.answer;
  }
}

TEST_F(CustomizedInvoiceTest, ResetToTheDefaultsIsWrittenOnlyWhenAccepted) {
  StoreChangedPair();
  const std::string changedFirst = StoredRecord("I2");
  const std::string changedSecond = StoredRecord("I3");
  // F5, yes; then F8 leaves: nothing written.
  EXPECT_EQ(Run(IntoEditor() + "{F5}Y{F8}{F10}"), "menu") << Snapshots();
  EXPECT_TRUE(terminal_->Showed("RESET ALL CUSTOMIZED INVOICING SETTINGS? (Y/N)")) << Snapshots();
  EXPECT_EQ(StoredRecord("I2"), changedFirst);
  EXPECT_EQ(StoredRecord("I3"), changedSecond);
  // F5, yes, accepted on both screens: every part of the pair as the default's.
  EXPECT_EQ(Run(IntoEditor() + "{F5}Y{Enter}{Enter}{F10}"), "menu") << Snapshots();
  EXPECT_EQ(StoredRecord("I2").substr(2), StoredRecord("I0").substr(2));
  EXPECT_EQ(StoredRecord("I3").substr(2), StoredRecord("I1").substr(2));
  EXPECT_EQ(StoredRecord("I2").substr(0, 2), "I2");
  // F5 on the second screen does the same.
  StoreChangedPair();
  EXPECT_EQ(Run(IntoEditor() + "{Enter}{F5}Y{Enter}{F10}"), "menu") << Snapshots();
  EXPECT_EQ(StoredRecord("I2").substr(2), StoredRecord("I0").substr(2));
  EXPECT_EQ(StoredRecord("I3").substr(2), StoredRecord("I1").substr(2));
}

TEST_F(CustomizedInvoiceTest, TheSpacingAndNumericOptionsAreCheckedWhenLeft) {
  struct Case {
    int option;         // 1-11 in screen order
    const char* typed;
    const char* refusal;  // message text, or "" when stored
    int position;       // of the option in "I3"
    int16_t stored;
  } cases[] = {
      {1, "3", "Enter a value from 0 to 2.", 256, 0},
      {2, "2", "", 258, 2},
      {4, "36", "Enter a column from 0 to 35.", 262, 3},
      {4, "0", "", 262, 0},
      {5, "0", "Enter a column from 1 to 40.", 264, 20},
      {5, "40", "", 264, 40},
      {5, "41", "Enter a column from 1 to 40.", 264, 20},
      {6, "0", "", 266, 0},
      {9, "1", "Enter from 2 to 4 decimals.", 272, 2},
      {9, "4", "", 272, 4},
      {11, "3", "Enter a value from 0 to 2.", 276, 2},
  };
  for (const Case& c : cases) {
    StoreLayout(kCustomizedLayout, DefaultInvoiceLayout(kCustomizedLayout));
    const bool refused = *c.refusal != 0;
    // First screen accepted; N: the fields from the first; the value; F10 (refused:
    // the message, then F8 leaves; else accepted).
    const std::string keys = IntoEditor() + "{Enter}" + "N{Enter}" + Enters(c.option - 1) + c.typed + "{F10}" +
                             (refused ? "{Enter}{F8}" : "{Enter}") + "{F10}";
    EXPECT_EQ(Run(keys), "menu") << c.option << " " << c.typed << Snapshots();
    for (const char* message : {"Enter a value from 0 to 2.", "Enter a column from 0 to 35.",
                                "Enter a column from 1 to 40.", "Enter from 2 to 4 decimals."})
      EXPECT_EQ(terminal_->Showed(message), refused && std::string(message) == c.refusal)
          << c.option << " " << c.typed << ": " << message;
    EXPECT_EQ(Int16At(StoredRecord("I3"), c.position), c.stored) << c.option << " " << c.typed;
  }
}

TEST_F(CustomizedInvoiceTest, TheSampleShowsTheEditsInHandAndWritesNothing) {
  const std::string before = StoredRecord("I2");
  // N: element 3's heading gets an own literal; F10. P: the output (the screen),
  // the sample viewed; P again (no second output question); F8 leaves.
  const std::string keys = IntoEditor() + "N{Enter}" + ToHeading(3) + "C{Enter}Bill Number......{Enter}{F10}" +
                           "P{Enter}S{Esc}" + "P{Enter}{Esc}" + "{F8}{F10}";
  EXPECT_EQ(Run(keys), "menu") << Snapshots();
  const std::vector<std::string>& lines = SharedReport().ScreenLines;
  const auto has = [&](const std::string& text) {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("Bill Number......")) << "the heading in hand, not yet stored";
  EXPECT_TRUE(has("*********** Comment 1-Line 1 ***********"));
  EXPECT_TRUE(has("MM/DD/YY"));
  int outputAsked = 0, viewed = 0;
  for (const std::string& shot : terminal_->Snapshots()) {
    outputAsked += shot.find("S - Screen") != std::string::npos;
    viewed += shot.find("Invoice Alignment Guide") != std::string::npos;
  }
  EXPECT_EQ(outputAsked, 1) << "the output is asked for once a visit";
  EXPECT_EQ(viewed, 2) << "both samples shown";
  EXPECT_EQ(StoredRecord("I2"), before) << "F8: nothing written";
}

TEST_F(CustomizedInvoiceTest, LeavingTheEditorLeavesTheOptionsUnwrittenAndSavingWritesThem) {
  struct Case {
    const char* what;
    const char* editor;
    char menus;
  } cases[] = {
      {"F8 on the first screen", "{F8}", 'Y'},
      {"F8 on the second screen", "{Enter}{F8}", 'Y'},
      {"saved", "{Enter}{Enter}", 'N'},
  };
  for (const Case& c : cases) {
    // Use menus N, the rest as it is, accepted, into the editor.
    const std::string keys = "O" "N{Enter}" + Enters(13) + "YY" + c.editor + "{F10}";
    const std::string end = Run(keys);
    EXPECT_EQ(StoredOptions().useMenus, c.menus) << c.what << Snapshots();
    EXPECT_EQ(end, c.menus == 'N' ? "program" : "menu") << c.what;
    StoreOptions([](ArOptionsRecord& o) { o.useMenus = 'Y'; });
  }
}

}  // namespace
}  // namespace suite
