// The invoicing options on the in-memory terminal: the password, the module
// options and the invoice message, the inventory interface's rules and module
// hold, the printer assignments, and the installation of invoicing.
#include <gtest/gtest.h>

#include "common/locks/module_semaphore.h"
#include "invoicing/bilkeep/tests/options_fixture.h"
#include "runtime/files/tests/partner_process.h"
#include "runtime/program/lock_service.h"
#include "runtime/program/parameter_string.h"
#include "runtime/reports/printer_table.h"

namespace suite {
namespace {

using testing_si::InvoicingOptionsTest;

// The fourteen fields of the module options left as they are, ended at the last.
const std::string kFieldsUnchanged =
    "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}";

// One key script fills both the options fields and the message lines, and the checks then read
// three separate stores: the options record, the message record M1 and the parameter string.
// Company() has to come first, because it makes the files and sets selection 2 running.
TEST_F(InvoicingOptionsTest, TheModuleOptionsAndTheMessageAreWrittenWhenAccepted) {
  Company();
  // O; menus N, the rest of the numbering as it is but the start 2000, job cost Y,
  // field titles N, the message's first and last lines; accept; no customised
  // invoice; F10 leaves the options.
  const std::string keys = "O" "N{Enter}{Enter}{Enter}2000{Enter}{Enter}{Enter}Y{Enter}{Enter}N{Enter}{Enter}"
                           "Thank you for your business.{Enter}{Enter}{Enter}Harbour Supply Co.{Enter}"
                           "YN{F10}";
  EXPECT_EQ(Run(keys), "program") << "without menus the user goes back to the suite menu" << Snapshots();
  EXPECT_TRUE(terminal_->Showed("Use Inventory in Invoicing...:"));
  EXPECT_TRUE(terminal_->Showed("---- Invoice Format Options ----"));
  const ArOptionsRecord o = StoredOptions();
  EXPECT_EQ(o.useMenus, 'N');
  EXPECT_EQ(o.useInventory, 'Y');
  EXPECT_EQ(o.nextInvoiceNumber, "002000");
  EXPECT_EQ(o.highestInvoiceNumber, "999999") << "six digits, as stored";
  EXPECT_EQ(o.restartInvoiceNumber, "000001");
  EXPECT_EQ(o.updateJobCost, 'Y');
  EXPECT_EQ(o.printCompanyName, 'Y');
  EXPECT_EQ(o.printFieldTitles, 'N');
  // The options record is shared with receivables, so the save must carry over the fields
  // invoicing does not edit. A save built from a blank record would pass the checks above and fail
  // here.
  EXPECT_EQ(o.termsDescriptions[0], PadText("Net 30", 11)) << "the receivables fields stay as they were";
  const InvoiceMessageRecord m = InvoiceMessageLayout().Unpack(StoredRecord("M1"));
  EXPECT_EQ(TrimRight(m.lines[0]), "Thank you for your business.");
  EXPECT_EQ(TrimRight(m.lines[1]), "");
  EXPECT_EQ(TrimRight(m.lines[3]), "Harbour Supply Co.");
  std::string stored;
  // Starting another program leaves the parameter string stored, so the flag is read back from
  // there and not from the options record.
  FetchParameterString(stored);
  EXPECT_EQ(GetParameterField(stored, kMenuReturnFlag), "N");
}

TEST_F(InvoicingOptionsTest, UndoLeavesTheOptionsAsTheyWere) {
  Company();
  // O; the start number typed, then F8; F10 leaves.
  EXPECT_EQ(Run("O{Enter}{Enter}{Enter}5555{F8}{F10}"), "menu") << Snapshots();
  // Had the typed number been saved, it would read 005555, just as 2000 is stored as 002000 in the
  // test above.
  EXPECT_EQ(StoredOptions().nextInvoiceNumber, "001001");
}

TEST_F(InvoicingOptionsTest, ThePasswordIsAskedHiddenAndThreeWrongAnswersLeave) {
  Company();
  // The stored password is upper case and padded to eight characters. The first case types it in
  // lower case without the padding and must still be let in.
  StoreOptions([](ArOptionsRecord& o) { o.password = "SECRET  "; });
  // In the scripts a wrong answer takes two Enters: the first ends the entry, the second
  // acknowledges the message. `wrong` counts the refusals shown, including the closing one after
  // the third attempt.
  struct Case {
    const char* what;
    const char* keys;
    const char* accessClass;
    bool menuShown;
    int wrong;
  } cases[] = {
      {"typed in lower case", "secret{Enter}{F10}", "", true, 0},
      {"wrong twice, then right", "WRONG{Enter}{Enter}AGAIN{Enter}{Enter}SECRET{Enter}{F10}", "", true, 2},
      {"wrong three times", "WRONG{Enter}{Enter}AGAIN{Enter}{Enter}NOPE{Enter}{Enter}", "", false, 3},
      {"F10 leaves", "{F10}", "", false, 0},
      {"access class C asks none", "{F10}", "C", true, 0},
  };
  for (const Case& c : cases) {
    // Set on every pass, also to the empty class, so that no case depends on the class its
    // predecessor left behind.
    ProgramShared().AccessClass = c.accessClass;
    EXPECT_EQ(Run(c.keys), "menu") << c.what << Snapshots();
    EXPECT_EQ(terminal_->Showed("Set Module Options"), c.menuShown) << c.what;
    // The third refusal has a text of its own, so the two are counted apart. Three wrong answers
    // give two of the first message and one of the second, 2 + 1 = 3; two wrong answers give 2 +
    // 0.
    int wrongShown = 0, thirdShown = 0;
    for (const std::string& shot : terminal_->Snapshots()) {
      wrongShown += shot.find("The password is not correct.") != std::string::npos;
      thirdShown += shot.find("The password was entered wrongly three times.") != std::string::npos;
      // Both spellings are searched for, because the first case types the password in lower case
      // and the second in upper case.
      EXPECT_EQ(shot.find("SECRET"), std::string::npos) << c.what << ": the password is never shown";
      EXPECT_EQ(shot.find("secret"), std::string::npos) << c.what;
    }
    EXPECT_EQ(wrongShown + thirdShown, c.wrong) << c.what;
    EXPECT_EQ(thirdShown, c.wrong == 3 ? 1 : 0) << c.what;
  }
}

TEST_F(InvoicingOptionsTest, TheInventoryInterfaceChangesOnlyWithInventoryAndNoCurrentInvoice) {
  // `refusal` steers the whole case: it picks the keys that end the run, says whether a message is
  // expected, and decides whether the stored or the typed answer must be on file afterwards.
  struct Case {
    const char* what;
    char inventory;         // installed flag of inventory
    char storedUse;         // "Use Inventory in Invoicing" before
    char invoiceOnFile;     // status of an invoice on file, or 0
    const char* typed;      // the new answer
    const char* refusal;    // the message, or "" when it is saved
  } cases[] = {
      {"not installed", 'N', 'N', 0, "Y",
       "Inventory not installed. The Use Inventory in Invoicing option cannot be set to Y unless Inventory is "
       "installed."},
      {"a current invoice", 'Y', 'Y', 'C', "N",
       "Not all invoices have been posted.  You cannot change this option until all invoices have been posted.\r\r"
       "To post your invoices, run the Post Invoices program on the Invoicing Processing Menu."},
      {"posted invoices only", 'Y', 'Y', 'P', "N", ""},
      {"a current invoice, the option left alone", 'Y', 'Y', 'C', "Y", ""},
  };
  Company();
  // The company is made once, so each pass sets the installed flag, the stored answer and the
  // invoice header file anew. Without that, an invoice from one case would decide the next.
  for (const Case& c : cases) {
    OpenInSlots({std::string(kCompanyFileName)});
    CompanyRecord company = ReadRecord1<CompanyRecord>(CompanyRecordLayout(), CompanyRecordKey("01"));
    // The flags count modules from zero, so index 4 is module 5, inventory. The read comes before
    // the rewrite because RewriteCurrent replaces the record the file is positioned on.
    company.installed[4] = c.inventory;
    RewriteCurrent(1, CompanyRecordLayout(), company);
    CloseAllFiles();
    StoreOptions([&](ArOptionsRecord& o) { o.useInventory = c.storedUse; });
    int16_t status = -1;
    // Deleting and recreating the file empties it. The delete status is not checked, but the
    // create must succeed.
    DeleteKeyedFile(SiName(InvoicingFile::Header), status);
    ASSERT_EQ(CreateInvoicingFile(InvoicingFile::Header, SiName(InvoicingFile::Header)), 0);
    if (c.invoiceOnFile != 0) {
      OpenInSlots({SiName(InvoicingFile::Header)});
      InvoiceHeaderRecord h = InvoiceHeaderLayout().Blank();
      h.status = c.invoiceOnFile;
      h.invoiceNumber = "000101";
      h.customerId = "HARBOR";
      // Both keys are built from the filled record, so status, number and customer must be set
      // before this line. Key 1 begins with the status, which tells current invoices from posted
      // ones.
      ASSERT_EQ(Add(1, InvoiceHeaderLayout().Pack(h), {InvoiceHeaderKey1Of(h), InvoiceHeaderKey2Of(h)}), 0);
      CloseAllFiles();
    }
    // O; menus as they are; the interface; F10 ends the fields. Refused: the
    // message, then F8. Saved: accept, no customised invoice.
    const std::string keys = std::string("O{Enter}") + c.typed + "{F10}" + (*c.refusal ? "{Enter}{F8}" : "YN") + "{F10}";
    EXPECT_EQ(Run(keys), "menu") << c.what << Snapshots();
    const bool refused = *c.refusal != 0;
    // For the saved cases `refusal` is empty and the expected result is false, so this relies on
    // ShowedMessage answering false for an empty text.
    EXPECT_EQ(terminal_->ShowedMessage(c.refusal), refused) << c.what << terminal_->Messages();
    // In the second case N is typed but Y must remain; in the third the same N is saved, because
    // the invoice on file is a posted one.
    EXPECT_EQ(StoredOptions().useInventory, refused ? c.storedUse : c.typed[0]) << c.what;
  }
}

TEST_F(InvoicingOptionsTest, SwitchingTheInventoryInterfaceOnTakesTheInventoryHold) {
  Company();
  StoreOptions([](ArOptionsRecord& o) { o.useInventory = 'N'; });
  // A handle takes two places in the parameter string and modules count from zero, so module 5
  // starts 2 * 4 = 8 places after the first.
  const int position = kFirstModuleHandlePosition + 2 * 4;  // inventory, module 5
  EXPECT_EQ(Run("O{Enter}Y{F10}YN{F10}"), "menu") << Snapshots();
  std::string stored;
  FetchParameterString(stored);
  const int16_t handle = GetParameterHandle(stored, position);
  EXPECT_NE(handle, 0) << "the hold travels on in the parameter string";
  // Inventory cannot be taken alone while invoicing uses it.
  int16_t other = 0;
  int status = -1;
  // An exclusive request serves as the probe: it is refused as long as the hold taken by the
  // options is in place.
  LockServiceOpenExclusive(ModuleSemaphoreFile("", "IN", "01"), other, status);
  EXPECT_EQ(status, kLockRefused);
  // Switched off again: the hold is given back.
  EXPECT_EQ(Run("O{Enter}N{F10}YN{F10}"), "menu") << Snapshots();
  FetchParameterString(stored);
  EXPECT_EQ(GetParameterHandle(stored, position), 0);
  LockServiceOpenExclusive(ModuleSemaphoreFile("", "IN", "01"), other, status);
  EXPECT_EQ(status, kLockGranted);
  // The probe was granted this time, so it has to be closed, or inventory would stay held after
  // the test.
  LockServiceClose(other, status);
}

TEST_F(InvoicingOptionsTest, InventoryHeldAloneElsewhereSendsTheUserToTheSuiteMenu) {
  // The lambda returns the lock status as its result and does not close the handle, so the hold
  // outlasts the step.
  suite::testing::PartnerProcess inventory({[] {
    int16_t handle = 0;
    int status = -1;
    LockServiceOpenExclusive(ModuleSemaphoreFile("", "IN", "01"), handle, status);
    return static_cast<int16_t>(status);
  }});
  // The partner must own the module before the options run; otherwise the refusal tested below
  // could not occur.
  ASSERT_EQ(inventory.Run(0), kLockGranted);
  Company();
  StoreOptions([](ArOptionsRecord& o) { o.useInventory = 'N'; });
  // The last Enter acknowledges the message about the other program, after which the suite menu is
  // started.
  EXPECT_EQ(Run("O{Enter}Y{F10}YN{F10}{Enter}"), "program") << Snapshots();
  EXPECT_TRUE(terminal_->Showed("Another program is using the inventory module's data exclusively")) << Snapshots();
  // Stops the test here when nothing was started, since back() on an empty list is undefined.
  ASSERT_FALSE(started_.empty());
  EXPECT_NE(started_.back().find("MENU.RTM"), std::string::npos);
  std::string stored;
  FetchParameterString(stored);
  EXPECT_EQ(GetParameterField(stored, kReturnFlag), "0");
  EXPECT_EQ(GetParameterField(stored, kSelection), "00");
}

TEST_F(InvoicingOptionsTest, PrinterAssignmentsTakeOnlyPrintersThatAreSetUp) {
  Company();
  auto& printers = SharedPrinterTable();
  // The table is shared, so it is reset first. Printers 1 and 2 then have names, while 3 is a
  // valid number without a printer behind it.
  printers = PrinterTable{};
  printers.Printers[1].Name = "Office laser";
  printers.Printers[2].Name = "Counter printer";
  // P; control reports as they are; print invoices: 3 (not set up), 7 (no printer
  // number), then 2; the invoice register from the list (the second printer);
  // F10; accept; F10 leaves.
  EXPECT_EQ(Run("P{Enter}3{Enter}{Enter}7{Enter}{Enter}2{Enter}{F2}{Down}{Enter}{F10}Y{F10}"), "menu") << Snapshots();
  // The two refusals differ: 3 lies within 1 to 4 but is not set up, while 7 is outside the range
  // altogether.
  EXPECT_TRUE(terminal_->ShowedMessage("Printer number 3 has not been set up.")) << terminal_->Messages();
  EXPECT_TRUE(terminal_->ShowedMessage("Invalid printer number.  Printer numbers must between 1 and 4."));
  EXPECT_TRUE(terminal_->Showed("2 - Counter printer"));
  OpenInSlots({std::string(kPrinterAssignmentFileName)});
  const PrinterAssignmentRecord r =
      ReadRecord1<PrinterAssignmentRecord>(PrinterAssignmentRecordLayout(), PrinterAssignmentKey("01", "AR"));
  CloseAllFiles();
  // There is one digit for each of the twenty entries. The 2s at 12 and 13 come from the typed
  // number and from the list's second line.
  EXPECT_EQ(std::string(r.printerNumber.begin(), r.printerNumber.end()), "11112111111221111111")
      << "entries 12 and 13 changed; entry 5, which invoicing does not use, as it was";
}

// The installation tests start from the fixture's complete company and take parts away, so what
// the installation makes can be told from what was there before.
class InvoicingInstallationTest : public InvoicingOptionsTest {
 protected:
  // Company "01" with invoicing being installed, its invoice files and form layouts
  // not made yet (or SIINV kept, with one invoice, when `keepHeaderFile`).
  void Installing(bool keepHeaderFile) {
    // The flag C stands for an installation under way. The fixture still makes the invoice files,
    // which is why the deletions below can insist on status 0.
    Company('C');
    for (InvoicingFile file : {InvoicingFile::Header, InvoicingFile::Detail, InvoicingFile::RepeatingHeader,
                               InvoicingFile::RepeatingDetail}) {
      if (keepHeaderFile && file == InvoicingFile::Header) continue;
      int16_t status = -1;
      DeleteKeyedFile(SiName(file), status);
      ASSERT_EQ(status, 0);
    }
    if (keepHeaderFile) {
      OpenInSlots({SiName(InvoicingFile::Header)});
      InvoiceHeaderRecord h = InvoiceHeaderLayout().Blank();
      h.status = kCurrentInvoice;
      h.invoiceNumber = "000101";
      ASSERT_EQ(Add(1, InvoiceHeaderLayout().Pack(h), {InvoiceHeaderKey1Of(h), InvoiceHeaderKey2Of(h)}), 0);
      CloseAllFiles();
    }
    OpenInSlots({*ArOptionsFileName("", "01")});
    for (const char* key : {"I0", "I1", "I2", "I3", "I4", "I5"}) {
      // The seek positions the file on the record that the next line deletes, so the order of the
      // two matters.
      ASSERT_TRUE(SeekExactKey(1, 1, key));
      ASSERT_EQ(DeleteRecordWithKeys(1, {{1, key}}), 0);
    }
    CloseAllFiles();
  }
  static bool OnDisk(InvoicingFile file) { return FileOnDisk(SiName(file)); }
};

TEST_F(InvoicingInstallationTest, CreatingTheFilesInstallsInvoicing) {
  Installing(false);
  // F10 leaves the options menu; ready to create: yes.
  EXPECT_EQ(Run("{F10}Y"), "program") << Snapshots();
  EXPECT_TRUE(terminal_->Showed("Ready to Create Invoicing Files - Continue (Y/N)..:"));
  for (InvoicingFile file : {InvoicingFile::Header, InvoicingFile::Detail, InvoicingFile::RepeatingHeader,
                             InvoicingFile::RepeatingDetail})
    EXPECT_TRUE(OnDisk(file)) << static_cast<int>(file);
  EXPECT_EQ(StoredCompany().installed[3], 'Y');
  // StoredRecord gives an empty string for a key not on file, so this proves that the six records
  // Installing removed were written again.
  for (const char* key : {"I0", "I1", "I2", "I3", "I4", "I5"}) EXPECT_FALSE(StoredRecord(key).empty()) << key;
  ASSERT_FALSE(started_.empty());
  EXPECT_NE(started_.back().find("MENU.RTM"), std::string::npos) << "on to the suite menu";
}

TEST_F(InvoicingInstallationTest, LeavingWithoutTheFilesMarksInvoicingNotInstalled) {
  Installing(false);
  // F10 leaves the options menu; ready to create: no.
  EXPECT_EQ(Run("{F10}N"), "program") << Snapshots();
  const CompanyRecord company = StoredCompany();
  EXPECT_EQ(company.installed[3], 'N');
  // Index 3 is invoicing, module 4. Its data path must be blanked to the full field width, not
  // merely shortened.
  EXPECT_EQ(company.moduleDataPath[3], std::string(kModulePathWidth, ' '));
  EXPECT_FALSE(OnDisk(InvoicingFile::Header));
}

TEST_F(InvoicingInstallationTest, AFileOnDiskIsKeptUnlessTheUserSaysToDeleteIt) {
  Installing(true);
  // Ready: yes; delete the old header file: no.
  EXPECT_EQ(Run("{F10}YN"), "program") << Snapshots();
  // Keeping one old file ends the whole installation: invoicing is marked N, the detail file is
  // not made, and the kept invoice can still be found by its key.
  EXPECT_TRUE(terminal_->ShowedMessage("Current Invoice Header File already exists.")) << terminal_->Messages();
  EXPECT_EQ(StoredCompany().installed[3], 'N');
  EXPECT_FALSE(OnDisk(InvoicingFile::Detail)) << "nothing made after the refusal";
  OpenInSlots({SiName(InvoicingFile::Header)});
  EXPECT_TRUE(SeekExactKey(1, 1, InvoiceHeaderKey1('C', "000101"))) << "the invoice it held is still there";
  CloseAllFiles();
}

TEST_F(InvoicingInstallationTest, BilkeepStartedForAnInstallationGoesStraightToTheOptions) {
  Installing(false);
  RunningFunction(1, 0, "SI");
  // The script is empty, so a start that waited for a key would run out of keys instead of
  // reaching the checks.
  Keys("");
  StartBilkeep();
  // The run began with selection 0. The new selection has to be in memory and, as the two digits
  // 02, in the stored parameter string.
  EXPECT_EQ(ProgramShared().Selection, 2);
  std::string stored;
  FetchParameterString(stored);
  EXPECT_EQ(GetParameterField(stored, kSelection), "02");
}

}  // namespace
}  // namespace suite
