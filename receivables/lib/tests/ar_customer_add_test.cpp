// Adding a customer on the fly, driven by keys over the demo company: the whole
// form written with its keys, undo, the tax-code and credit-limit checks, and a
// second workstation adding the same ID.
#include "receivables/lib/ar_customer_add.h"

#include "receivables/lib/ar_customer_reservation.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/tests/partner_process.h"

#include "receivables/lib/ar_fields.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_supplemental.h"
#include "receivables/lib/tests/ar_screen_fixture.h"
#include "runtime/core/dates.h"
#include "runtime/files/tests/partner_process.h"

namespace suite {
namespace {

using testing_ar::ArScreenTest;

// Types prepared keystrokes into the add-customer form over a demo company and then reads the
// customer file to see what was stored. A test queues its keys with Keys, calls
// AddCustomerOnTheFly, and checks InputResult, where 0 means the customer was stored and 3 that
// the add was given up. The ID to add is passed in ArShared().CurrentCustomerId, and the file
// slots are shared state that the helpers below also move. The company files must exist before
// OpenArFiles, and files are closed and reopened whenever a test changes how they are opened.
// UnfinishedAddTest builds on this fixture by leaving a reserved ID on file first.
class AddCustomerTest : public ArScreenTest {
 protected:
  void SetUp() override {
    ArScreenTest::SetUp();
    CreateCompany();
    // The demo data supplies the tax codes the form checks against and seven customers, which
    // fixes the record position the next customer gets.
    ASSERT_EQ(CreateReceivablesCompanyFiles("", "01", true), 0);
    InstallProgram("MENU.RTM");
    RunningFunction(2, 1);  // enter transactions: customers, tax codes, transactions
    Keys("");
    OpenArFiles();
    ASSERT_EQ(Shared().FileStatus, 0);
    ArShared().CurrentCustomerId = "HARBOR";
  }
  // The customer under key 1, or nothing.
  bool ReadCustomer(const std::string& id, CustomerRecord& customer) {
    // The lookup takes its ID from this shared field and the field is not put back, so a test that
    // reads one customer and then adds another must set it again.
    ArShared().CurrentCustomerId = id;
    ReadCustomerRecord(0);
    // -1 is the found value. On any other value the caller's record is left as it was.
    if (ArShared().RecordFoundFlag != -1) return false;
    customer = CustomerLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(ArShared().CustomerFileSlot)]);
    return true;
  }
  // Deletes a customer added by a case, so the next case adds it again.
  void RemovePlaceholderOf(const std::string& id) {
    auto& s = Shared();
    const int16_t slot = ArShared().CustomerFileSlot;
    // Key 1 goes last because each pass finds the customer again through it. Deleting it first
    // would end the loop at the next read and leave the class and name keys behind.
    for (int16_t key = 3; key >= 1; --key) {
      CustomerRecord c;
      if (!ReadCustomer(id, c)) return;
      s.FileSlot = slot;
      s.Files.KeyNumber[static_cast<size_t>(slot)] = key;
      // Keys 2 and 3 are built from the record just read, so they match what the form stored and
      // not what the test typed.
      s.Files.KeyValue[static_cast<size_t>(slot)] =
          key == 1 ? CustomerKey(id) : key == 2 ? CustomerClassKey(c) : CustomerNameKey(c);
      s.RecordOperation = kSeekExact;
      SeekKey();
      // A key that was not found is passed over, so a customer that has only some of its keys is
      // still removed.
      if (s.FileStatus == kStatusOk || s.FileStatus == kStatusFoundNewKey) DeleteKey();
    }
  }
  // Whether key `keyNumber` of the customer file holds exactly `key`.
  bool KeyOnFile(int16_t keyNumber, const std::string& key) {
    auto& s = Shared();
    const int16_t slot = ArShared().CustomerFileSlot;
    s.FileSlot = slot;
    s.Files.KeyNumber[static_cast<size_t>(slot)] = keyNumber;
    s.Files.KeyValue[static_cast<size_t>(slot)] = key;
    s.RecordOperation = kSeekExact;
    // The seek leaves the customer slot on this key number and value, so later code must set its
    // own key before it seeks.
    SeekKey();
    return s.FileStatus == kStatusOk || s.FileStatus == kStatusFoundNewKey;
  }
};

TEST_F(AddCustomerTest, EveryFieldOfTheFormIsStoredWithTheClassAndNameKeys) {
  // An {Enter} with nothing typed keeps what the field already shows, as for the tax code and the
  // statements answer, which is stored as Y. {F10} finishes the form from the last field.
  auto& keys = Keys(
      "Y"                                                              // add
      "Harbour Cafe{Enter}12 Quay St{Enter}{Enter}Portsmouth, NH{Enter}03801{Enter}"
      "603-555-0199{Enter}Ann Lee{Enter}JOE{Enter}"
      "C{Enter}B{Enter}3{Enter}{Enter}"                                // class, account type, terms, tax code
      "2.5{Enter}Y{Enter}N{Enter}1500{Enter}"                          // discount, ship, dunning, credit limit
      "2{Enter}{Enter}N{F10}{Enter}");                                 // service charge, statements, invoices
  AddCustomerOnTheFly(0);
  EXPECT_EQ(SharedScreen().InputResult, 0) << keys.Messages();
  // Keys left over would mean the form ended or skipped a field before the script did, even if the
  // stored record happened to look right.
  EXPECT_EQ(keys.KeysLeft(), 0u);
  CustomerRecord c;
  ASSERT_TRUE(ReadCustomer("HARBOR", c));
  // Text fields are stored at their full width, so the expected values are padded before they are
  // compared.
  EXPECT_EQ(c.name, PadText("Harbour Cafe", 25));
  EXPECT_EQ(c.cityState, PadText("Portsmouth, NH", 25));
  EXPECT_EQ(c.salesperson, PadText("JOE", 8));
  EXPECT_EQ(c.customerClass, 'C');
  EXPECT_EQ(c.accountType, 'B');
  EXPECT_EQ(c.termsCode, '3');
  EXPECT_DOUBLE_EQ(c.discountPercent, 2.5);
  EXPECT_EQ(c.hasShipTo, 'Y');
  EXPECT_EQ(c.dunningNotices, 'N');
  EXPECT_DOUBLE_EQ(c.creditLimit, 1500);
  EXPECT_EQ(c.serviceChargeCode, '2');
  EXPECT_EQ(c.printStatements, 'Y');
  EXPECT_EQ(c.printInvoices, 'N');
  EXPECT_EQ(c.lastPaymentDate, kDateNotSet);
  EXPECT_TRUE(KeyOnFile(2, "C"));
  // The name key is the first ten characters of the name, and either upper case or the case as
  // typed is accepted here.
  EXPECT_TRUE(KeyOnFile(3, "HARBOUR CA") || KeyOnFile(3, "Harbour Ca"));
}

TEST_F(AddCustomerTest, UndoInTheMiddleOfTheFormLeavesNoRecordOfTheId) {
  // {F8} is pressed in the second field, after the ID has already been reserved on file. Undo
  // therefore has to take that reservation away again, or the ID would stay occupied.
  Keys("YHarbour Cafe{Enter}12 Quay{F8}");
  AddCustomerOnTheFly(0);
  EXPECT_EQ(SharedScreen().InputResult, 3);
  CustomerRecord c;
  EXPECT_FALSE(ReadCustomer("HARBOR", c));
}

TEST_F(AddCustomerTest, NoToTheAddQuestionAddsNothing) {
  // {Enter} alone takes the default answer to the add question, which is no.
  Keys("{Enter}");
  AddCustomerOnTheFly(0);
  EXPECT_EQ(SharedScreen().InputResult, 3);
  CustomerRecord c;
  EXPECT_FALSE(ReadCustomer("HARBOR", c));
}

TEST_F(AddCustomerTest, ABlankNameIsRefusedBeforeTheNextField) {
  // The first {Enter} leaves the name blank and brings up the message, the second dismisses it,
  // and the name typed next goes into the same field. If the form had moved on, the name would
  // have ended up in the address.
  auto& keys = Keys("Y{Enter}{Enter}Harbour Cafe{F10}{Enter}");
  AddCustomerOnTheFly(0);
  EXPECT_TRUE(keys.Showed("The customer name may not be blank.")) << keys.Snapshots().back();
  EXPECT_EQ(SharedScreen().InputResult, 0);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  CustomerRecord c;
  ASSERT_TRUE(ReadCustomer("HARBOR", c));
  EXPECT_EQ(c.name, PadText("Harbour Cafe", 25));
}

TEST_F(AddCustomerTest, ADeactivatedTaxCodeCannotBeStored) {
  // Entry opens the tax file read only: the deactivated code goes in beforehand.
  CloseAllFiles();
  // The tax file is opened alone here, so it is in slot 1, and the Add below uses that number.
  // Once OpenArFiles has run, the slot must be taken from TaxFileSlot instead.
  OpenInSlots({ArDataFileName("", "01", "TAX", "01").value()});
  SalesTaxRecord closed = NewSalesTaxRecord("OLD");
  closed.status = 'D';
  ASSERT_EQ(Add(1, SalesTaxLayout().Pack(closed), {SalesTaxKey("OLD")}), 0);
  CloseAllFiles();
  Keys("");
  OpenArFiles();
  ASSERT_EQ(Shared().FileStatus, 0);
  auto& s = Shared();
  const int16_t taxSlot = ArShared().TaxFileSlot;
  s.FileSlot = taxSlot;
  s.Files.KeyNumber[static_cast<size_t>(taxSlot)] = 1;
  // The first code in key order serves as the valid replacement, so the test does not depend on a
  // particular demo code.
  s.RecordOperation = kSeekFirst;
  SeekKey();
  const std::string first = s.Files.KeyValue[static_cast<size_t>(taxSlot)].substr(0, 3);
  // If the deactivated code came first, the correction would type the same refused code again.
  ASSERT_NE(first, "OLD");
  // Tax code OLD, then F10: refused with 071 and back on the tax code.
  auto& keys = Keys("YHarbour Cafe{Enter}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
                    "OLD{F10}{Enter}" + first + "{F10}{Enter}");
  // {F10} is pressed while the cursor is still on the tax code, so the check has to run when the
  // form is stored and not only when the field is left with {Enter}.
  AddCustomerOnTheFly(0);
  EXPECT_TRUE(keys.Showed("This sales-tax code is deactivated.")) << keys.Snapshots().back();
  EXPECT_EQ(SharedScreen().InputResult, 0);
  CustomerRecord c;
  ASSERT_TRUE(ReadCustomer("HARBOR", c));
  EXPECT_EQ(c.taxCode, first);
}

TEST_F(AddCustomerTest, ATaxCodeNotOnFileIsRefusedUntilCorrected) {
  std::string first;
  {
    auto& s = Shared();
    s.FileSlot = ArShared().TaxFileSlot;
    s.Files.KeyNumber[static_cast<size_t>(s.FileSlot)] = 1;
    s.RecordOperation = kSeekFirst;
    SeekKey();
    // After the seek the slot's key value holds the key that was found, and its first three
    // characters are the tax code.
    first = s.Files.KeyValue[static_cast<size_t>(s.FileSlot)].substr(0, 3);
  }
  // Name, then down to the tax code, type a code that is not on file.
  auto& keys = Keys("YHarbour Cafe{Enter}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
                    "ZZ9{Enter}{Enter}" + first + "{F10}{Enter}");
  // After ZZ9 the first {Enter} tries to leave the field and the second dismisses the refusal. The
  // valid code is then typed over it in the same field.
  AddCustomerOnTheFly(0);
  EXPECT_EQ(SharedScreen().InputResult, 0) << keys.Messages();
  CustomerRecord c;
  ASSERT_TRUE(ReadCustomer("HARBOR", c));
  EXPECT_EQ(c.taxCode, first);
}

TEST_F(AddCustomerTest, AnIdAddedByAnotherWorkstationMeanwhileIsNotAddedTwice) {
  // The other workstation's customer is on file before this one's add.
  CustomerRecord theirs = NewCustomerRecord("HARBOR", "DS1");
  // A different name makes an overwrite visible: if this add replaced the record, the last check
  // would find another name.
  theirs.name = PadText("Their Harbour", 25);
  auto& s = Shared();
  const int16_t slot = ArShared().CustomerFileSlot;
  // Only key 1 is added, which is enough to make the ID taken. The customer goes in after the
  // files are open, so the form meets it only when it tries to reserve the ID.
  ASSERT_EQ(Add(slot, CustomerLayout().Pack(theirs), {CustomerKey("HARBOR")}), 0);
  // Y answers the add question and {Enter} dismisses the error; no form field is ever filled in.
  auto& keys = Keys("Y{Enter}");
  AddCustomerOnTheFly(0);
  EXPECT_EQ(SharedScreen().InputResult, 3);
  EXPECT_TRUE(keys.ShowedMessage("Error adding Customer HARBOR. "
                                 "Customer is probably being added by another user, please try again."))
      << keys.Messages();
  CustomerRecord c;
  ASSERT_TRUE(ReadCustomer("HARBOR", c));
  EXPECT_EQ(c.name, PadText("Their Harbour", 25));
  (void)s;
}

// A credit limit below zero is refused with its message whatever key leaves the
// field, so it is never stored.
TEST_F(AddCustomerTest, ACreditLimitBelowZeroIsRefusedHoweverTheFieldIsLeft) {
  // {Enter} after the name lands on field 2, the first address line, and fourteen {Down} keys lead
  // from there to field 16, the credit limit.
  const std::string toCreditLimit = "YHarbour Cafe{Enter}" + std::string() +
                                    "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}";
  for (const char* leave : {"{Enter}", "{Up}", "{F10}"}) {
    // Each pass starts from freshly opened files and sets the ID again, because the checks and the
    // removal at the end of the previous pass moved the shared slot and key.
    CloseAllFiles();
    Keys("");
    OpenArFiles();
    ArShared().CurrentCustomerId = "HARBOR";
    // After the refusal {Enter} dismisses the message, and {Home} with the {Del} keys empties the
    // field. Without that, 1500 could be mixed with what is left of -5.
    auto& keys = Keys(toCreditLimit + "-5" + leave + "{Enter}" + "{Home}{Del}{Del}{Del}{Del}{Del}{Del}{Del}{Del}{Del}"
                      "{Del}{Del}{Del}" + "1500{F10}{Enter}");
    AddCustomerOnTheFly(0);
    EXPECT_TRUE(keys.ShowedMessage("Invalid entry!  The credit limit cannot be less than zero."))
        << leave << "\n" << keys.Messages();
    EXPECT_TRUE(keys.Showed("Invalid entry!  The credit limit cannot be less than zero.")) << "shown as written";
    CustomerRecord c;
    ASSERT_TRUE(ReadCustomer("HARBOR", c)) << leave;
    EXPECT_DOUBLE_EQ(c.creditLimit, 1500) << leave;
    // The next pass adds the same ID, which would be refused as already taken if this customer
    // stayed on file.
    RemovePlaceholderOf("HARBOR");
  }
}

// Another workstation holds the record the placeholder was just written at.
TEST_F(AddCustomerTest, ARecordHeldElsewhereIsNamedByItsTrimmedId) {
  // The lock has to belong to another process, since the test is about a record held by someone
  // else.
  CloseAllFiles();
  const std::string customers = ArDataFileName("", "01", "CUST", "01").value();
  suite::testing::PartnerProcess other({[customers] {
    OpenInSlots({customers});
    auto& s = Shared();
    int16_t status = 0;
    s.LockListHandle[0] = s.Files.FileHandle[1];
    // The demo has no record 8 yet: the lock is taken on the place where the next added customer
    // will be written.
    s.LockListPosition[0] = 8;  // the next record after the seven of the demo
    s.LockListNumber[0] = 1;
    // The zero handle ends the list after its single entry.
    s.LockListHandle[1] = 0;
    LockRecordList(0, status);
    return status;
  }});
  // The step returns the status of the lock request. It must be 0 before the form runs, or there
  // would be no conflict to report.
  ASSERT_EQ(other.Run(0), 0);
  Keys("");
  OpenArFiles();
  // An ID shorter than the six characters of HARBOR shows whether padding gets into the message,
  // which must read "record: C1 is".
  ArShared().CurrentCustomerId = "C1";
  auto& keys = Keys("Y{Enter}");
  AddCustomerOnTheFly(0);
  // The other process is stopped before the checks, so a failed check does not leave the lock
  // held.
  other.Stop();
  EXPECT_EQ(SharedScreen().InputResult, 3);
  EXPECT_TRUE(keys.ShowedMessage("A/R Customer File For 01 record: C1 is in use by another program. "
                                 "Please try again later."))
      << keys.Messages();
}

TEST_F(AddCustomerTest, AccountTypeAndTermsArePickedFromTheirListsAndTheFormMovesOn) {
  // Name, down to the account type (field 10), F2 and the second line; then the
  // terms list opens at once on F2 and takes the third line.
  auto& keys = Keys("YHarbour Cafe{Enter}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
                    "{F2}{Down}{Enter}" "{F2}{Down}{Down}{Enter}" "{F10}{Enter}");
  AddCustomerOnTheFly(0);
  EXPECT_EQ(SharedScreen().InputResult, 0) << keys.Messages();
  EXPECT_TRUE(keys.Showed("Balance-Forward"));
  EXPECT_TRUE(keys.Showed("Select Terms Code"));
  CustomerRecord c;
  ASSERT_TRUE(ReadCustomer("HARBOR", c));
  EXPECT_EQ(c.accountType, 'B');
  // The terms list opens on its first line, so two {Down} keys reach the third, code 3. The second
  // {F2} needs no {Down} before it only because the pick of the account type moved the cursor on.
  EXPECT_EQ(c.termsCode, '3');
}

TEST_F(AddCustomerTest, WithPointOfSaleTheAddedCustomerGetsItsSupplementalRecord) {
  CloseAllFiles();
  // The flag must be set before OpenArFiles, which is what gives the supplemental file its slot.
  // SetUp opened the files without it, so they are closed first.
  ArShared().PointOfSaleLinked = true;
  Keys("");
  OpenArFiles();
  ASSERT_EQ(Shared().FileStatus, 0);
  const int16_t sup = ArShared().SupplementalCustomerFileSlot;
  ASSERT_GT(sup, 0);
  ArShared().CurrentCustomerId = "HARBOR";
  // The script has one {Enter} more than an ordinary add, because the point-of-sale screen follows
  // the customer form.
  auto& keys = Keys("YHarbour Cafe{Enter}12 Quay St{Enter}{Enter}Portsmouth, NH{F10}{Enter}{Enter}");
  AddCustomerOnTheFly(0);
  EXPECT_EQ(SharedScreen().InputResult, 0) << keys.Messages();
  EXPECT_TRUE(keys.Showed("POINT OF SALE CUSTOMER INFORMATION"));
  ASSERT_TRUE(ReadArRecordByKey(sup, SupplementalCustomerKey("HARBOR")));
  const SupplementalCustomerRecord r =
      SupplementalCustomerLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(sup)]);
  // The supplemental fields are filled from the customer form: Harbour Cafe is split at the blank
  // and put in capitals, and Portsmouth, NH is split at the comma into city and state.
  EXPECT_EQ(r.firstName, PadText("HARBOUR", 10));
  EXPECT_EQ(r.lastName, PadText("CAFE", 15));
  EXPECT_EQ(r.city, PadText("Portsmouth", 23));
  EXPECT_EQ(r.state, "NH");
  // The customer slot is back on the new customer.
  EXPECT_EQ(Shared().Files.KeyValue[static_cast<size_t>(ArShared().CustomerFileSlot)], "HARBOR");
}

// The program of an add was killed during the form: its placeholder is on file,
// unlocked. (Written as ReserveCustomerId writes it.)
class UnfinishedAddTest : public AddCustomerTest {
 protected:
  void SetUp() override {
    // The reservation below writes through the customer slot, which is only open after the base
    // class has set up.
    AddCustomerTest::SetUp();
    ASSERT_EQ(ReserveCustomerId(ArShared().CustomerFileSlot, "HARBOR", "DS1"), 0);
  }
  bool PlaceholderOnFile() {
    const int16_t slot = ArShared().CustomerFileSlot;
    // The order matters: the buffer holds this customer only after a successful read. The result
    // is false both when the ID is gone and when the form was completed, so tests that need to
    // tell these apart also call ReadCustomer.
    return ReadRecordByExactKey(slot, 1, CustomerKey("HARBOR")) &&
           IsUnfinishedCustomer(Shared().Files.RecordBuffer[static_cast<size_t>(slot)]);
  }
};

TEST_F(UnfinishedAddTest, NoPostingTakesThePlaceholderForACustomer) {
  int16_t locked = 0;
  // The record exists under key 1, yet it must be reported as not found and no lock may be left on
  // it.
  ReadActiveCustomerRecord(locked, 1, 0);
  EXPECT_EQ(ArShared().RecordFoundFlag, 0);
  EXPECT_EQ(locked, 0);
}

TEST_F(UnfinishedAddTest, TheNextAddOfTheIdOffersToFinishTheForm) {
  // Y accepts the offer to finish. Only the name is typed, so the other fields show what the form
  // fills in by itself.
  auto& keys = Keys("YHarbour Cafe{Enter}{F10}{Enter}");
  AddCustomerOnTheFly(0);
  EXPECT_EQ(SharedScreen().InputResult, 0) << keys.Messages();
  EXPECT_TRUE(keys.ShowedMessage("Customer HARBOR was left unfinished when it was being added.")) << keys.Messages();
  EXPECT_FALSE(keys.Showed("ADD? (Y/N)")) << "the ID is not asked about as a new one";
  CustomerRecord c;
  ASSERT_TRUE(ReadCustomer("HARBOR", c));
  EXPECT_EQ(c.name, PadText("Harbour Cafe", 25));
  // DS1 was given when the ID was reserved and is never typed here, so it shows that the form
  // continues from the placeholder.
  EXPECT_EQ(c.taxCode, "DS1");
  EXPECT_EQ(c.printStatements, 'Y');
  // The class was not typed either; the key under A shows that the default class was indexed when
  // the form was completed.
  EXPECT_TRUE(KeyOnFile(2, "A"));
  EXPECT_FALSE(PlaceholderOnFile());
}

TEST_F(UnfinishedAddTest, DecliningToFinishOffersToRemoveIt) {
  struct Case { const char* keys; bool kept; };
  // The first N declines to finish the form and the second key answers whether to remove the
  // placeholder. The case that keeps it must run first, because the other one needs it still on
  // file.
  for (const Case& c : {Case{"NN", true}, Case{"NY", false}}) {
    auto& keys = Keys(c.keys);
    AddCustomerOnTheFly(0);
    EXPECT_EQ(SharedScreen().InputResult, 3) << c.keys;
    EXPECT_EQ(keys.KeysLeft(), 0u) << keys.Messages();
    EXPECT_EQ(PlaceholderOnFile(), c.kept) << c.keys;
  }
  CustomerRecord gone;
  EXPECT_FALSE(ReadCustomer("HARBOR", gone));
}

// Another workstation holds the placeholder locked: its add is under way, so this
// one is told the record is in use and changes nothing.
TEST_F(UnfinishedAddTest, APlaceholderLockedElsewhereIsAnAddUnderWay) {
  CloseAllFiles();
  const std::string name = ArDataFileName("", "01", "CUST", "01").value();
  suite::testing::PartnerProcess other({[name] {
    if (testing_ar::OpenForAnotherProgram({name}) != 0 || !SeekExactKey(1, 1, CustomerKey("HARBOR"))) return int16_t{-1};
    int16_t granted = 0;
    LockRecord(1, granted);
    return granted;
  }});
  ASSERT_EQ(other.Run(0), -1);
  Keys("");
  OpenArFiles();
  ASSERT_EQ(Shared().FileStatus, 0);
  ArShared().CurrentCustomerId = "HARBOR";
  // The single {Enter} dismisses the message. Neither the offer to finish nor the add question
  // comes up, so no other key is needed.
  auto& keys = Keys("{Enter}");
  AddCustomerOnTheFly(0);
  EXPECT_EQ(SharedScreen().InputResult, 3);
  EXPECT_TRUE(keys.ShowedMessage(Shared().Files.FileDescription[static_cast<size_t>(ArShared().CustomerFileSlot)] +
                                 " record: HARBOR is in use by another program. Please try again later."))
      << keys.Messages();
  // This is checked while the other process is still running, so the refused add is seen to have
  // left the placeholder alone.
  EXPECT_TRUE(PlaceholderOnFile());
  other.Stop();
}

}  // namespace
}  // namespace suite
