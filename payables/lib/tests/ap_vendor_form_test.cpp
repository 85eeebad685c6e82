// A vendor added on the fly and the vendor form: accepted, undone with F8, left at
// the accept prompt, each check's message, an existing vendor's prompts, and a second
// program adding the same vendor ID.
#include "payables/lib/ap_vendor_form.h"

#include <gtest/gtest.h>

#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_screen_engine.h"
#include "payables/lib/tests/ap_company_fixture.h"
#include "runtime/files/tests/partner_process.h"

namespace suite::testing_ap {
namespace {

// Adds, checks and rewrites vendors on the files of a demo company, driven by scripted keys, then
// reads the record back by vendor ID. SetUp makes the company but leaves its files closed, because
// a partner process standing for another workstation has to be created before Open; its step runs
// only when Run is called. The check tests go around the form loop: they fill the shared edit
// values by screen line and call ValidateVendorField directly, where 0 lets the cursor go on and
// another number names the line to go to.
class VendorFormTest : public PayablesCompanyTest {
 protected:
  void SetUp() override {
    PayablesCompanyTest::SetUp();
    MakeCompany({.demo = true, .ledger = true});
  }
  // Relies on Vendor giving an empty string for an ID that is not on file.
  bool OnFile(const std::string& id) { return !Vendor(id).empty(); }
};

TEST_F(VendorFormTest, AnAcceptedVendorIsWrittenAndStaysLocked) {
  // Another workstation, started before this one opens anything, that tries to lock
  // the new vendor.
  const std::string vendorFile = FileOf(PayablesFile::Vendor);
  // The path is captured by value because the step runs in another process. The codes -5 and -6
  // tell a failed open or seek apart from the lock's own answer, where -1 is granted and 0
  // refused.
  suite::testing::PartnerProcess other({[vendorFile] {
    if (testing_jc::OpenInSlots({vendorFile}) != 0) return int16_t{-5};
    if (!SeekExactKey(1, 1, "NEWV01")) return int16_t{-6};
    int16_t granted = 0;
    LockRecord(1, granted);
    return granted;
  }});
  Open();
  // The name, F10: the account 0 has no valid length, so the cursor goes to it;
  // 61000 and F10 again; the accept prompt.
  Keys("Pier Nine Marine{F10}{Enter}61000{F10}Y{Enter}");
  // The flag starts true because AddVendorOnTheFly clears it when the vendor is undone or refused,
  // and on Escape leaves it as the caller had it.
  bool added = true;
  AddVendorOnTheFly("NEWV01", false, added);
  EXPECT_TRUE(added) << Snapshots();
  EXPECT_EQ(Shared().FileStatus, 0);
  EXPECT_EQ(SharedScreen().LastKey, kKeyEnter);
  EXPECT_TRUE(terminal_->ShowedMessage("Invalid account length.  The valid account length is 5."));
  const std::string v = Vendor("NEWV01");
  ASSERT_EQ(v.size(), 277u);
  EXPECT_EQ(GetField(kVendorSlot, kVenName, v), PadText("Pier Nine Marine", 25));
  EXPECT_EQ(GetField(kVendorSlot, kVenGLAccount, v), "061000");
  // The cursor never reached the 1099 flag, as F10 left from the account; the untouched flag is
  // stored as N, not as a blank.
  EXPECT_EQ(GetField(kVendorSlot, kVen1099, v), "N");
  EXPECT_EQ(FieldNumber(kVendorSlot, kVenBalance, v), 0);
  ASSERT_TRUE(SeekExactKey(kVendorSlot, 1, "NEWV01"));
  // The partner runs here, while this program still has the vendor open and locked. The expected 0
  // is its refused lock, not a success status.
  EXPECT_EQ(other.Run(0), 0) << "another program cannot lock the new vendor";
}

TEST_F(VendorFormTest, UndoWithF8LeavesNoVendor) {
  Open();
  Keys("Pier Nine{F8}");
  bool added = true;
  AddVendorOnTheFly("NEWV02", false, added);
  EXPECT_FALSE(added);
  EXPECT_FALSE(OnFile("NEWV02"));
  // Four is the demo company's own count. The ID goes on file before the form is accepted, as the
  // Escape test shows, so F8 has to take that record out again.
  EXPECT_EQ(Records(kVendorSlot).size(), 4u);
}

TEST_F(VendorFormTest, EscapeAtTheAcceptPromptKeepsTheVendorWithItsIdAlone) {
  Open();
  Keys("Pier Nine{F10}{Enter}61000{F10}{Esc}");
  bool added = true;
  AddVendorOnTheFly("NEWV03", false, added);
  EXPECT_TRUE(added) << "the caller's result is left as it was";
  EXPECT_EQ(SharedScreen().LastKey, kKeyEscape) << "not left with Enter: the caller does not take it";
  const std::string v = Vendor("NEWV03");
  ASSERT_FALSE(v.empty());
  // The typed name is lost because only an accepted form writes its fields; what remains is the
  // record that reserved the ID.
  EXPECT_EQ(GetField(kVendorSlot, kVenName, v), std::string(25, ' '));
}

TEST_F(VendorFormTest, ASecondProgramAddingTheSameIdIsRefused) {
  const std::string vendorFile = FileOf(PayablesFile::Vendor);
  suite::testing::PartnerProcess other({[vendorFile] {
    // The partner loads the layout itself, since ClearRecordFields needs it. There kVendorSlot
    // picks the layout only, while the file stands in slot 1.
    LoadVendorLayout();
    auto& s = Shared();
    if (testing_jc::OpenInSlots({vendorFile}) != 0) return int16_t{-5};
    s.FileSlot = 1;
    s.Files.KeyNumber[1] = 1;
    s.Files.KeyValue[1] = "NEWV04";
    std::string record = ClearRecordFields(kVendorSlot);
    record.replace(0, 6, "NEWV04");
    s.Files.RecordBuffer[1] = record;
    AddRecord();
    return s.FileStatus;
  }});
  // If the partner's record were not on file, this program's add would meet no duplicate and the
  // checks below would prove nothing.
  ASSERT_EQ(other.Run(0), 0) << "the other workstation reserved NEWV04 first";
  Open();
  Keys("{Enter}");
  bool added = true;
  AddVendorOnTheFly("NEWV04", false, added);
  EXPECT_FALSE(added);
  EXPECT_EQ(Shared().FileStatus, kStatusDuplicateKey);
  EXPECT_TRUE(Showed("This vendor ID is already on file, or another user is adding")) << Snapshots();
  EXPECT_EQ(Records(kVendorSlot).size(), 5u) << "only the other program's record";
}

class VendorChecksTest : public VendorFormTest {
 protected:
  void SetUp() override {
    VendorFormTest::SetUp();
    Open();
    // These tests call the validator without running the form, so the screen definition is loaded
    // here.
    LoadScreenDefinition(kVendorSlot, kVendorScreen, kVendorMarkupLine, kVendorScreenDefinition);
  }
  // The edit values of a vendor that passes every check.
  static void Good() {
    auto& v = PayablesEditValues();
    // Clearing everything first keeps one case's change from leaking into the next.
    v = ScreenEditValues{};
    v.ScreenNumbers[8] = 61000;
    v.ScreenIntegers[9] = 0;   // temporary
    v.ScreenIntegers[10] = -1; // 1099
    v.ScreenTexts[11] = "M";
    v.ScreenTexts[12] = "7";
    v.ScreenTexts[13] = "36-4455112";
  }
};

TEST_F(VendorChecksTest, EachCheckWithItsMessageAndLine) {
  const struct {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*change)(ScreenEditValues&);
    int line;
    const char* message;  // "" when it passes
  } cases[] = {
      {"a good 1099 vendor", [](ScreenEditValues&) {}, 0, ""},
      {"1099 and temporary", [](ScreenEditValues& v) { v.ScreenIntegers[9] = -1; }, 10,
       "A 1099 vendor cannot be a temporary vendor."},
      {"type X", [](ScreenEditValues& v) { v.ScreenTexts[11] = "X"; }, 11, "The 1099 type must be one of"},
      {"type M box 4", [](ScreenEditValues& v) { v.ScreenTexts[12] = "4"; }, 12, "This 1099 box does not go"},
      {"type M box 8", [](ScreenEditValues& v) { v.ScreenTexts[12] = "8"; }, 0, ""},
      {"type I box 2", [](ScreenEditValues& v) { v.ScreenTexts[11] = "I"; v.ScreenTexts[12] = "2"; }, 12,
       "This 1099 box does not go"},
      {"type I box 1", [](ScreenEditValues& v) { v.ScreenTexts[11] = "I"; v.ScreenTexts[12] = "1"; }, 0, ""},
      {"type P any box", [](ScreenEditValues& v) { v.ScreenTexts[11] = "P"; v.ScreenTexts[12] = "9"; }, 0, ""},
      {"no federal ID", [](ScreenEditValues& v) { v.ScreenTexts[13] = ""; }, 13, "A 1099 vendor needs a federal ID"},
      {"a four-digit account", [](ScreenEditValues& v) { v.ScreenNumbers[8] = 1234; }, 8,
       "Invalid account length.  The valid account length is 5."},
      {"a non-1099 vendor with a bad type", [](ScreenEditValues& v) { v.ScreenIntegers[10] = 0; v.ScreenTexts[11] = "X"; },
       0, ""},
  };
  for (const auto& c : cases) {
    Good();
    c.change(PayablesEditValues());
    // One Enter is queued for a possible message. A case that passes must leave it unread, which
    // is why the count of remaining keys proves that no message came.
    Keys("{Enter}");
    EXPECT_EQ(ValidateVendorField(0, kKeyF10), c.line) << c.what;
    if (*c.message != 0) EXPECT_TRUE(Showed(c.message)) << c.what << "\n" << Snapshots();
    else EXPECT_EQ(terminal_->KeysLeft(), 1u) << c.what << ": no message";
  }
}

TEST_F(VendorChecksTest, TheChartIsAskedWhenTheLedgerIsInterfaced) {
  PayablesShared().GLInterface = true;
  Good();
  // 55000 has the valid length of five digits, so only the chart of accounts can refuse it.
  PayablesEditValues().ScreenNumbers[8] = 55000;
  Keys("{Enter}");
  EXPECT_EQ(ValidateVendorField(0, kKeyF10), 8);
  EXPECT_TRUE(Showed("This G/L account is not in the chart of accounts")) << Snapshots();
  // 0 on the line opens the chart's list; the second posting account is chosen.
  Good();
  PayablesEditValues().ScreenNumbers[8] = 0;
  Keys("{Down}{Enter}");
  EXPECT_EQ(ValidateVendorField(8, kKeyEnter), 0) << Snapshots();
  EXPECT_DOUBLE_EQ(PayablesEditValues().ScreenNumbers[8], 61000);
}

TEST_F(VendorChecksTest, TheLinesOfA1099VendorFillOrAreSkipped) {
  Good();
  auto& v = PayablesEditValues();
  v.ScreenTexts[11] = "";
  v.ScreenTexts[12] = "";
  Keys("");
  // With the type and box empty, a yes on the 1099 line fills in M and 1. Values already there, as
  // Good sets them, would not show this.
  EXPECT_EQ(ValidateVendorField(10, kKeyEnter), 0);
  EXPECT_EQ(v.ScreenTexts[11], "M");
  EXPECT_EQ(v.ScreenTexts[12], "1");
  v.ScreenIntegers[10] = 0;
  // Here a line number is a jump, not an error: type and box mean nothing without the 1099 flag,
  // so the cursor goes from 10 to 13 and the type is blanked.
  EXPECT_EQ(ValidateVendorField(10, kKeyEnter), 13) << "forward past type and box";
  EXPECT_EQ(v.ScreenTexts[11], " ");
  EXPECT_EQ(ValidateVendorField(13, kKeyUp), 10) << "back past type and box";
  PayablesEditValues().ScreenNumbers[8] = 123;
  // Three digits are a main account: 123 becomes 123 * 100 = 12300 and is put back into the edit
  // value that v refers to.
  EXPECT_EQ(ValidateVendorField(8, kKeyEnter), 0);
  EXPECT_DOUBLE_EQ(v.ScreenNumbers[8], 12300) << "a main account written short";
}

TEST_F(VendorChecksTest, AnExistingVendorIsShownFirstAndMayBeDeleted) {
  std::string v = Vendor("ACME01");
  Keys("D{Enter}");
  SharedScreen().LastKey = kKeyEnter;
  // The result 1 only reports that D was chosen. The vendor is still on file afterwards, as the
  // rewrite below succeeds, so the deletion is left to the caller.
  EXPECT_EQ(EditVendorForm(v, false), 1);
  EXPECT_TRUE(Showed("Accept (Y/N/D=Delete):"));
  EXPECT_TRUE(Showed("Acme Office Products")) << "the fields are shown before the prompt";

  PayablesShared().ChangesAllowed = 'N';
  Keys("{Enter}");
  EXPECT_EQ(EditVendorForm(v, false), -1);
  EXPECT_TRUE(Showed("Changes/Deletions Not Allowed:"));

  SetFieldText(kVendorSlot, kVenContact, "New Contact", v);
  EXPECT_EQ(RewriteVendor("ACME01", v), 0);
  EXPECT_EQ(GetField(kVendorSlot, kVenContact, Vendor("ACME01")), PadText("New Contact", 25));
  EXPECT_EQ(RewriteVendor("NOSUCH", v), kStatusKeyNotFound);
}

}  // namespace
}  // namespace suite::testing_ap
