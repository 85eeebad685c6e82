// Receivables field entry driven by keys: the customer and tax-code pick lists, the
// add prompts, the product-code check, the readers and the file checks, over the
// demo company's files.
#include "receivables/lib/ar_fields.h"

#include "receivables/lib/ar_calculations.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/tests/ar_screen_fixture.h"
#include "runtime/files/record_steps.h"

namespace suite {
namespace {

using testing_ar::ArScreenTest;

class ArFieldTest : public ArScreenTest {
 protected:
  // The order matters: the base class resets the shared blocks, the company files must exist
  // before they are opened, and RunningFunction comes before OpenArFiles because the function
  // decides which files go in which slots. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    ArScreenTest::SetUp();
    CreateCompany();
    ASSERT_EQ(CreateReceivablesCompanyFiles("", "01", true), 0);
    InstallProgram("MENU.RTM");
    RunningFunction(1, 1);  // maintain customers: customer, tax and distribution files open
    Keys("");
    OpenArFiles();
    ASSERT_EQ(Shared().FileStatus, 0);
  }
  // The field line the entry routines edit.
  void FieldLine(const std::string& markup) {
    // Clears the following line and the edit text as well, so that nothing from an earlier field
    // or prompt is taken as part of this one.
    auto& screen = SharedScreen();
    screen.MarkupStart = 1;
    screen.MarkupLines[1] = markup;
    screen.MarkupLines[2].clear();
    screen.EditText.clear();
  }
};

const char* kCustomerField = "[M0501]CUSTOMER ID: [H]<A{2 0*0}051406001>";
const char* kTaxField = "[M0601]TAX CODE: [H]<A{2 0*0}061103002>";

// The first Enter opens the list and the second takes its top row. No key left over means that
// neither step asked for more.
TEST_F(ArFieldTest, EnterOnAnEmptyCustomerIdOpensThePickListAtTheFirstCustomer) {
  FieldLine(kCustomerField);
  auto& keys = Keys("{Enter}{Enter}");
  EnterCustomerIdField();
  EXPECT_EQ(ArShared().CurrentCustomerId, "ALDER1");
  EXPECT_TRUE(keys.Showed("ALDER1 - Alder Street Hardware")) << keys.Snapshots().back();
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

// The typed text is a starting point, not a filter: DUNMOR does not begin with C but still follows
// CEDAR2 in the list.
TEST_F(ArFieldTest, F2PicksFromTheTypedStart) {
  FieldLine(kCustomerField);
  Keys("C{F2}{Down}{Enter}");
  EnterCustomerIdField();
  EXPECT_EQ(ArShared().CurrentCustomerId, "DUNMOR");  // CEDAR2 first, one down
}

// Esc closes only the list. BRIGHT is then typed into an empty field, and the markup check shows
// that the list's own lines are gone.
TEST_F(ArFieldTest, LeavingThePickListReentersTheFieldBlank) {
  FieldLine(kCustomerField);
  auto& keys = Keys("{F2}{Esc}BRIGHT{Enter}");
  EnterCustomerIdField();
  EXPECT_EQ(ArShared().CurrentCustomerId, "BRIGHT");
  EXPECT_EQ(SharedScreen().MarkupLines[1], kCustomerField);
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(ArFieldTest, F10EndsTheCustomerField) {
  FieldLine(kCustomerField);
  Keys("{F10}");
  EnterCustomerIdField();
  EXPECT_EQ(SharedScreen().InputResult, 3);
}

// The reader takes the code that the pick has just stored, so finding the record shows that DS2
// was kept in the form the file key needs.
TEST_F(ArFieldTest, TaxCodePickListChoosesTheSecondCode) {
  FieldLine(kTaxField);
  auto& keys = Keys("{F2}{Down}{Enter}");
  EnterTaxCodeField();
  EXPECT_EQ(ArShared().CurrentTaxCode, "DS2");
  EXPECT_TRUE(keys.Showed("DS1  Demo State")) << keys.Snapshots().back();
  ReadSalesTaxRecord(-1);
  EXPECT_EQ(ArShared().RecordFoundFlag, -1);
}

// One key script serves two routines: the menu uses up M, and F2, Down and Enter wait for the tax
// field. The script must therefore be queued before the menu is shown.
TEST_F(ArFieldTest, TaxCodePickListAfterTheModuleMenuListsTheTaxCodes) {
  // The menu chose the running function; its definition must not become the pick list's.
  auto& keys = Keys("M{F2}{Down}{Enter}");
  ShowReceivablesMenu();
  // An empty list of started programs means that the menu came back here, so the files can be
  // opened for the function it chose.
  ASSERT_TRUE(started_.empty());
  OpenArFiles();
  ASSERT_EQ(Shared().FileStatus, 0);
  FieldLine(kTaxField);
  EnterTaxCodeField();
  EXPECT_EQ(ArShared().CurrentTaxCode, "DS2");
  EXPECT_TRUE(keys.Showed("DS1  Demo State")) << keys.Snapshots().back();
  EXPECT_FALSE(keys.Snapshots().back().find("Program Selections") != std::string::npos) << keys.Snapshots().back();
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

// The code is stored whichever key ends the field. A caller must look at InputResult to tell F10
// from a normal entry, because CurrentTaxCode alone does not show it.
TEST_F(ArFieldTest, TaxCodeTypedAndStoredEvenOnF10) {
  FieldLine(kTaxField);
  Keys("DS1{F10}");
  EnterTaxCodeField();
  EXPECT_EQ(SharedScreen().InputResult, 3);
  EXPECT_EQ(ArShared().CurrentTaxCode, "DS1");
}

// The argument -1 brings up the message when the record is missing, and the queued Enter answers
// it. The reader still returns, with the found flag 0.
TEST_F(ArFieldTest, MissingTaxCodeShowsMessage020) {
  ArShared().CurrentTaxCode = "ZZ9";
  auto& keys = Keys("{Enter}");
  ReadSalesTaxRecord(-1);
  EXPECT_EQ(ArShared().RecordFoundFlag, 0);
  EXPECT_TRUE(keys.Showed("The customer or sales-tax code is not on file")) << keys.Snapshots().back();
}

TEST_F(ArFieldTest, LowerCaseProductCodeIsRefused) {
  FieldLine("[M0701]PRODUCT CODE: [H]<A{2 0*0}071501003>");
  // The transaction type is set first because the list offers the product codes of that type.
  ArShared().CurrentTransactionType = "SA";
  auto& keys = Keys("a{Enter}{F2}{Down}{Enter}");
  EnterProductCodeField();
  EXPECT_GE(keys.Bells(), 1);
  EXPECT_EQ(ArShared().CurrentProductCode, '2');  // SA 1, SA 2: the second
}

// Enter and Esc both come back as 0, so a new customer is added only on an explicit Y. Each Keys
// call starts a new script.
TEST_F(ArFieldTest, AddCustomerPromptDefaultsToNo) {
  Keys("{Enter}");
  EXPECT_EQ(AskAddCustomer(), 0);
  Keys("Y");
  EXPECT_EQ(AskAddCustomer(), -1);
  Keys("{Esc}");
  EXPECT_EQ(AskAddCustomer(), 0);
}

// The script runs through three steps: ZZZZZZ and Enter fill the field, the next Enter answers the
// prompt, and BRIGHT with Enter fills the field again. The prompt uses the same screen block, so
// it has to restore the start line and markup or the second entry would edit the prompt's line.
TEST_F(ArFieldTest, AfterTheAddPromptTheCustomerFieldIsEnteredAgain) {
  FieldLine(kCustomerField);
  auto& keys = Keys("ZZZZZZ{Enter}{Enter}BRIGHT{Enter}");
  EnterCustomerIdField();
  ReadCustomerRecord(0);
  ASSERT_EQ(ArShared().RecordFoundFlag, 0);
  EXPECT_EQ(AskAddCustomer(), 0);  // Enter: the default no
  EXPECT_EQ(SharedScreen().MarkupStart, 1);
  EXPECT_EQ(SharedScreen().MarkupLines[1], kCustomerField);
  SharedScreen().EditText.clear();
  EnterCustomerIdField();
  EXPECT_EQ(ArShared().CurrentCustomerId, "BRIGHT");
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

// Here Enter means yes, the reverse of AskAddCustomer, and the answer is left in YesNoAnswer.
TEST_F(ArFieldTest, AddWhenNotFoundDefaultsToYes) {
  auto& keys = Keys("{Enter}");
  AskAddWhenNotFound("SHIP-TO");
  EXPECT_EQ(SharedScreen().YesNoAnswer, -1);
  EXPECT_TRUE(keys.Showed("SHIP-TO NOT FOUND")) << keys.Snapshots().back();
  Keys("N");
  AskAddWhenNotFound("SHIP-TO");
  EXPECT_EQ(SharedScreen().YesNoAnswer, 0);
}

// An ID without lower-case letters returns 0 without needing a key. Esc at the warning also
// returns 0, so the result does not tell these two apart; only Y gives -1.
TEST_F(ArFieldTest, LowerCaseCustomerIdWarning) {
  Keys("");
  EXPECT_EQ(WarnLowerCaseCustomerId("ALDER1"), 0);
  auto& keys = Keys("Y");
  EXPECT_EQ(WarnLowerCaseCustomerId("Alder1"), -1);
  EXPECT_TRUE(keys.ShowedMessage(
      "This Customer ID contains lower case letters.  This may cause problems in the Point of Sale program."));
  Keys("{Esc}");
  EXPECT_EQ(WarnLowerCaseCustomerId("Alder1"), 0);
}

TEST_F(ArFieldTest, DeletedCustomerIsMissingOnlyForTheActiveReader) {
  CustomerRecord gone = NewCustomerRecord("GONE01", "DS1");
  std::string bytes = CustomerLayout().Pack(gone);
  // A first byte of 255 marks the record as deleted. Its key stays GONE01, so the plain reader
  // still finds it while the active reader treats it as missing.
  bytes[0] = static_cast<char>(255);
  ASSERT_EQ(Add(ArShared().CustomerFileSlot, bytes, {"GONE01"}), 0);
  ArShared().CurrentCustomerId = "GONE01";
  Keys("{Enter}");
  ReadCustomerRecord(0);
  EXPECT_EQ(ArShared().RecordFoundFlag, -1);
  // Starts at a value that is neither answer, so the 0 below proves that the reader sets it even
  // when it finds nothing.
  int16_t locked = 99;
  ReadActiveCustomerRecord(locked, 1, 0);
  EXPECT_EQ(ArShared().RecordFoundFlag, 0);
  EXPECT_EQ(locked, 0);

  ArShared().CurrentCustomerId = "BRIGHT";
  ReadActiveCustomerRecord(locked, 1, 0);
  EXPECT_EQ(ArShared().RecordFoundFlag, -1);
  EXPECT_EQ(locked, -1);
  // Unpacked text keeps its padding: the 22 characters of the name are followed by three blanks.
  EXPECT_EQ(CustomerLayout().Unpack(Shared().Files.RecordBuffer[ArShared().CustomerFileSlot]).name,
            "Brightwater Supply Co.   ");
  UnlockRecord(1);
}

// ZZZZZZ lies past the last key. ALDER is the harder case: a seek to the next key stops at ALDER1,
// so the reader has to compare the whole key before it reports a find.
TEST_F(ArFieldTest, AKeyAfterTheLastCustomerIsNotFound) {
  ArShared().CurrentCustomerId = "ZZZZZZ";
  Keys("");
  ReadCustomerRecord(0);
  EXPECT_EQ(ArShared().RecordFoundFlag, 0);
  ArShared().CurrentCustomerId = "ALDER";  // a partial key is not the customer
  ReadCustomerRecord(0);
  EXPECT_EQ(ArShared().RecordFoundFlag, 0);
}

// Accounts are held right-aligned in six characters, hence the leading blank in " 23100". Code
// that compares them must keep it.
TEST_F(ArFieldTest, TaxDistributionCodesFoundWithTheirAccounts) {
  Keys("");
  int16_t ok = 0;
  CheckTaxDistributionCodes(ok);
  EXPECT_EQ(ok, -1);
  EXPECT_EQ(ArShared().TaxCreditAccount[1], " 23100");
  EXPECT_EQ(ArShared().TaxCreditAccount[3], " 23300");
  EXPECT_EQ(ArShared().TaxDebitAccount[2], " 12000");
}

TEST_F(ArFieldTest, MissingCityTaxCodeIsNamed) {
  RunningFunction(1, 4);  // distribution maintenance holds the file for update
  OpenArFiles();
  ASSERT_EQ(Shared().FileStatus, 0);
  auto& s = Shared();
  const int16_t slot = ArShared().DistributionFileSlot;
  s.FileSlot = slot;
  s.Files.KeyNumber[slot] = 1;
  s.Files.KeyValue[slot] = "CI ";
  s.RecordOperation = kSeekEqualOrGreater;
  // DeleteKey works on the entry that the seek has found, so the seek must succeed first. Removing
  // the key entry is enough for the check to miss the code.
  SeekKey();
  ASSERT_EQ(s.FileStatus, 0);
  DeleteKey();
  ASSERT_EQ(s.FileStatus, 0);
  auto& keys = Keys("{Enter}");
  int16_t ok = -1;
  CheckTaxDistributionCodes(ok);
  EXPECT_EQ(ok, 0);
  EXPECT_TRUE(keys.ShowedMessage(MissingTaxCodesMessage(kMissingCityTax))) << keys.Messages();
}

TEST_F(ArFieldTest, EmptyRequiredFileStopsTheFunction) {
  // The demo's transactions are taken out, so the transaction file is the empty one.
  auto& s = Shared();
  // Each pass deletes the first entry, so the next seek finds a new first one until none is left.
  // A failed ASSERT leaves the test, so the loop cannot repeat on the same record.
  for (;;) {
    s.FileSlot = 7;
    s.Files.KeyNumber[7] = 1;
    s.RecordOperation = kSeekFirst;
    SeekKey();
    if (!EntryFound(s.FileStatus)) break;
    ReadRecord();
    ASSERT_EQ(s.FileStatus, 0);
    const TransactionRecord t = TransactionLayout().Unpack(s.Files.RecordBuffer[7]);
    // The file has two keys, both built from the record's own fields, so the record must be read
    // before it is deleted. Giving only one key would leave an entry for a record that is gone.
    ASSERT_EQ(DeleteRecordWithKeys(7, {{1, TransactionKey1(t)}, {2, TransactionKey2(t)}}), 0);
  }
  // The flags are indexed by slot number: 2 is the customer file and 7 the transaction file. The
  // message takes the file's description from its slot.
  ArShared().RequiredFileFlags[2] = 1;  // customers: present
  ArShared().RequiredFileFlags[7] = 1;  // transactions: empty
  auto& keys = Keys("{Enter}");
  int16_t ok = -1;
  CheckRequiredFilesNotEmpty(ok);
  EXPECT_EQ(ok, 0);
  EXPECT_TRUE(keys.ShowedMessage(
      "A/R Transaction File For 01 is empty.  You must set up this file before you can run this program."))
      << keys.Messages();
  EXPECT_EQ(ArShared().RequiredFileFlags[7], 0);
}

// Slot 0 stands for a file that is not open, and the answer is then 0, as for an invoice not on
// file.
TEST_F(ArFieldTest, InvoiceInFileNeedsASlot) {
  Keys("");
  EXPECT_EQ(InvoiceInFile("ALDER1", "001001", 0), 0);
}

}  // namespace
}  // namespace suite

namespace suite {
namespace {

TEST_F(ArFieldTest, ShipToIdEqualToTheCustomerIdIsRefused) {
  RunningFunction(1, 2);  // ship-to maintenance
  OpenArFiles();
  ASSERT_EQ(Shared().FileStatus, 0);
  ShipToRecord ship = ShipToLayout().Blank();
  ship.customerId = "BRIGHT";
  ship.shipToId = "DOCK2";
  ship.name = "Brightwater Loading Dock";
  ASSERT_EQ(Add(ArShared().ShipToFileSlot, ShipToLayout().Pack(ship), {ShipToKey("BRIGHT", "DOCK2")}), 0);
  ArShared().CurrentCustomerId = "BRIGHT";
  FieldLine("[M0801]SHIP-TO ID: [H]<A{2 0}081206004>");
  // BRIGHT is refused, the second Enter answers the message, and F2 with Enter picks the one
  // ship-to address. The ID comes back padded to six characters, as "DOCK2 ".
  auto& keys = Keys("BRIGHT{Enter}{Enter}{F2}{Enter}");
  EnterShipToIdField(false);
  EXPECT_TRUE(keys.ShowedMessage("The Shipping ID cannot be the same as the Customer ID.")) << keys.Messages();
  EXPECT_EQ(ArShared().CurrentShipToId, "DOCK2 ");
  ReadShipToRecord(-1);
  EXPECT_EQ(ArShared().RecordFoundFlag, -1);
}

TEST_F(ArFieldTest, CurrentInvoiceOfTheCustomerIsInTheInvoicingFile) {
  // The invoicing file the receivables code only reads.
  suite::testing::CreateOneKeyFile("SIINV.D01", 355, 7);
  OpenInSlots({"SIINV.D01"});
  std::string header(355, ' ');
  // The key is the first seven bytes, C and the invoice number; the customer ID stands at offset
  // 11. Both must match: the right number with BRIGHT gives 0, and so does ALDER1 with 001002.
  header.replace(0, 7, "C001001");
  header.replace(11, 6, "ALDER1");
  ASSERT_EQ(Add(1, header, {"C001001"}), 0);
  // These values differ from what the lookup itself needs, so finding them unchanged afterwards
  // shows that it restores the caller's slot and operation.
  Shared().FileSlot = 7;
  Shared().RecordOperation = 2;
  EXPECT_EQ(InvoiceInFile("ALDER1", "001001", 1), -1);
  EXPECT_EQ(InvoiceInFile("BRIGHT", "001001", 1), 0);
  EXPECT_EQ(InvoiceInFile("ALDER1", "001002", 1), 0);
  EXPECT_EQ(Shared().FileSlot, 7);
  EXPECT_EQ(Shared().RecordOperation, 2);
}

}  // namespace
}  // namespace suite
