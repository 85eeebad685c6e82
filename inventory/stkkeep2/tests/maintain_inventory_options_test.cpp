// Maintain Inventory Options driven by keys: the controller password (three tries,
// skipped for access class "C" and when blank), the module options with their
// checks, the backup codes, the printer assignments, and the installation that
// creates the inventory files of a company whose inventory is being installed (a
// file holding records kept or replaced only after a question naming it), or its
// abandonment.
#include <gtest/gtest.h>

#include "inventory/lib/file_replacement.h"
#include "inventory/lib/inventory_options_rules.h"
#include "inventory/stkkeep2/tests/stkkeep2_fixture.h"
#include "runtime/reports/printer_table.h"

namespace suite::testing_inventory {
namespace {

// Drives the options program by keys and then checks what the files hold. The helpers that open
// files close them all again before a run starts. In the company record, element 4 of the
// installed flags belongs to inventory: 'C' is begun, 'Y' installed and 'N' not installed.
class OptionsTest : public Stkkeep2Test {
 protected:
  // The options record as stored.
  static InventoryOptionsRecord StoredOptions() {
    // Opens nothing itself: the options file must already be open in its slot, as it is after Open
    // or after a run of the program. StoredCompany closes all files, so it must not come just
    // before this.
    EXPECT_TRUE(ReadRecordByExactKey(kInventoryOptionsSlot, 1, "IN"));
    return InventoryOptionsLayout().Unpack(Shared().Files.RecordBuffer[kInventoryOptionsSlot]);
  }
  // Changes the stored options ahead of a run: reads the record, lets the caller alter the
  // unpacked copy, and writes it back. Fields the caller leaves alone keep their values.
  void StoreOptions(const std::function<void(InventoryOptionsRecord&)>& change) {
    Open(kMaintainInventoryOptions);
    InventoryOptionsRecord o = StoredOptions();
    change(o);
    InventoryOptionsLayout().Pack(o, Shared().Files.RecordBuffer[kInventoryOptionsSlot]);
    // RewriteRecord takes no arguments, so the slot and the packed record have to be in the shared
    // data before the call.
    Shared().FileSlot = kInventoryOptionsSlot;
    RewriteRecord();
    ASSERT_EQ(Shared().FileStatus, 0);
    CloseAllFiles();
  }
  static CompanyRecord StoredCompany() {
    // The single name given lands in slot 1, which is why the read and the buffer below use 1.
    OpenInSlots({std::string(kCompanyFileName)});
    EXPECT_TRUE(ReadRecordByExactKey(1, 1, "01"));
    CompanyRecord c = CompanyRecordLayout().Unpack(Shared().Files.RecordBuffer[1]);
    CloseAllFiles();
    return c;
  }
  static std::string Name(InventoryFile file) { return InventoryFileName("", "00", file, "01"); }
  // The demo company's record marks its inventory installation begun again.
  static void MarkInstallationBegun() {
    OpenInSlots({std::string(kCompanyFileName)});
    ASSERT_TRUE(ReadRecordByExactKey(1, 1, "01"));
    CompanyRecord company = CompanyRecordLayout().Unpack(Shared().Files.RecordBuffer[1]);
    // Only the flag goes back to 'C'; the inventory files stay in place, so the installation meets
    // files that already hold records.
    company.installed[4] = 'C';
    CompanyRecordLayout().Pack(company, Shared().Files.RecordBuffer[1]);
    RewriteRecord();
    CloseAllFiles();
  }
  // A company whose inventory installation has begun: the options file alone.
  void BeginInstallation(bool withOptionsFile = true) {
    CreateCompany('C');
    // Leaves a company marked as begun with no options file at all, for the test in which the
    // program has to make one.
    if (!withOptionsFile) return;
    const std::string options = InventoryOptionsFileName("", "01");
    ASSERT_EQ(CreateFileUnlessPresent(InventoryOptionsCreateBlock(options)), 0);
    OpenInSlots({options});
    // Creating the file gives no record, so the default options are added under the key "IN" that
    // the program and StoredOptions read.
    ASSERT_EQ(AddRecordWithKeys(1, InventoryOptionsLayout().Pack(DefaultInventoryOptions()), {"IN"}), 0);
    CloseAllFiles();
  }
};

TEST_F(OptionsTest, ABlankControllerPasswordOpensTheOptionsMenuAtOnce) {
  MakeCompany();
  // A single F10 is enough to leave, because no prompt comes first to take the key.
  auto& keys = Run(kMaintainInventoryOptions, "{F10}");
  EXPECT_FALSE(keys.Showed("ENTER PASSWORD")) << Snapshots();
  EXPECT_TRUE(keys.Showed("Program Options")) << Snapshots();
}

TEST_F(OptionsTest, ThreeWrongPasswordsGoBackToTheMenuAndTheRightOneInCapitalsOpens) {
  MakeCompany();
  // The stored password is padded to eight characters: six letters and two blanks.
  StoreOptions([](InventoryOptionsRecord& o) { o.controllerPassword = "SECRET  "; });
  // Each try is a word, Enter to send it and Enter to clear the message; the third failure ends
  // the run without the menu.
  auto& refused = Run(kMaintainInventoryOptions, "one{Enter}{Enter}two{Enter}{Enter}three{Enter}{Enter}");
  EXPECT_TRUE(refused.Showed("ENTER PASSWORD")) << Snapshots();
  EXPECT_FALSE(refused.Showed("Program Options")) << Snapshots();
  EXPECT_TRUE(refused.Showed("The inventory options cannot be")) << Snapshots();
  EXPECT_FALSE(refused.Showed("SECRET")) << "the password is never shown";
  // The count of tries starts afresh with each run, so one wrong word is forgiven here. The
  // password typed in small letters matches the stored capitals.
  auto& opened = Run(kMaintainInventoryOptions, "wrong{Enter}{Enter}secret{Enter}{F10}");
  EXPECT_TRUE(opened.Showed("Program Options")) << Snapshots();
}

TEST_F(OptionsTest, AccessClassCIsNeverAskedThePassword) {
  MakeCompany();
  StoreOptions([](InventoryOptionsRecord& o) { o.controllerPassword = "SECRET  "; });
  // A password is stored, so its prompt can be missing only because of the access class.
  auto& keys = RunAdjusted(kMaintainInventoryOptions, [] { ProgramShared().AccessClass = "C"; }, "{F10}");
  EXPECT_FALSE(keys.Showed("ENTER PASSWORD")) << Snapshots();
  EXPECT_TRUE(keys.Showed("Program Options")) << Snapshots();
}

TEST_F(OptionsTest, ModuleOptionsAreCheckedAndSavedOnYes) {
  MakeCompany();
  // Gives the operator password a value, so that passing over the field with Enter can be seen to
  // keep it.
  StoreOptions([](InventoryOptionsRecord& o) { o.operatorPassword = "CLERK   "; });
  // Controller password typed, operator left, Use Menus N, generation 7, costing type
  // X refused (095) and then L, saved.
  auto& keys = Run(kMaintainInventoryOptions,
                   "Onewpw{Enter}{Enter}N{Enter}{Enter}{Enter}{Enter}7{Enter}X{Enter}{Enter}{Enter}{Enter}L{F10}Y{F10}");
  EXPECT_TRUE(keys.Showed("costing type must be")) << Snapshots();
  const InventoryOptionsRecord o = StoredOptions();
  // Typed text is stored in capitals and padded to eight characters; likewise the generation typed
  // as 7 becomes "07".
  EXPECT_EQ(o.controllerPassword, "NEWPW   ");
  EXPECT_EQ(o.operatorPassword, "CLERK   ");
  EXPECT_EQ(o.useMenus, 'N');
  EXPECT_EQ(o.generation, "07");
  EXPECT_EQ(o.defaultCostingType, 'L');
  // Turning menus off also reaches the parameter string, not just the stored record.
  EXPECT_EQ(GetParameterField(ParameterString(), kMenuReturnFlag), "N");
  EXPECT_FALSE(keys.Showed("NEWPW")) << "what is typed into a password field is not shown";
}

TEST_F(OptionsTest, ModuleOptionsLeftWithEscapeAtTheQuestionChangeNothing) {
  MakeCompany();
  // Two Enters pass over the passwords, N is typed for Use Menus, and F10 brings up the question.
  // Esc there drops the change; the last F10 leaves the menu.
  Run(kMaintainInventoryOptions, "O{Enter}{Enter}N{F10}{Esc}{F10}");
  EXPECT_EQ(StoredOptions().useMenus, 'Y');
}

TEST_F(OptionsTest, BackupCodesAreCheckedAndTheTwentyCodesWritten) {
  MakeCompany();
  // After R and O, the X in the third code is refused when F10 is pressed. Enter clears the
  // message, N replaces the X, and Y saves. Codes not visited are written as N too.
  auto& keys = Run(kMaintainInventoryOptions, "BR{Enter}O{Enter}X{F10}{Enter}N{F10}Y{F10}");
  EXPECT_TRUE(keys.Showed("backup code must be")) << Snapshots();
  EXPECT_EQ(StoredOptions().backupCodes, "RONNNNNNNNNNNNNNNNNN");
}

TEST_F(OptionsTest, BackupIsNotOfferedToSeveralWorkstations) {
  MakeCompany();
  auto& keys = RunAdjusted(kMaintainInventoryOptions, [] { ProgramShared().NetworkMode = "M"; }, "{F10}");
  // Shows that the menu was drawn, so the missing backup entry below means it was left out.
  EXPECT_TRUE(keys.Showed("Set Printer Assignments")) << Snapshots();
  EXPECT_FALSE(keys.Showed("Automatic File Backup")) << Snapshots();
}

TEST_F(OptionsTest, PrinterNumbersMustNameAPrinterThatIsSetUp) {
  MakeCompany();
  // Starts from an empty table in which only printers 1 and 2 get a name. So 5 fails the range
  // check, while 3 is in range but fails for having no name.
  SharedPrinterTable() = PrinterTable{};
  SharedPrinterTable().Printers[1].Name = "Office laser";
  SharedPrinterTable().Printers[2].Name = "Back office";
  auto& keys = Run(kMaintainInventoryOptions, "P5{Enter}{F10}{Enter}3{F10}{Enter}2{Enter}{Enter}1{F10}Y{F10}");
  EXPECT_TRUE(keys.Showed("must between 1 and 4")) << Snapshots();
  EXPECT_TRUE(keys.Showed("Printer number 3 not set up")) << Snapshots();
  OpenInSlots({std::string(kPrinterAssignmentFileName)});
  ASSERT_TRUE(ReadRecordByExactKey(1, 1, PrinterAssignmentKey("01", "IN")));
  const PrinterAssignmentRecord r = PrinterAssignmentRecordLayout().Unpack(Shared().Files.RecordBuffer[1]);
  // The first report takes 2, Enter leaves the second at 1, and 1 is typed for the third; the
  // fourth was not touched.
  EXPECT_EQ(std::string(r.printerNumber.begin(), r.printerNumber.begin() + 4), "2111");
  EXPECT_EQ(r.printerNumber[19], '1') << "the reports after the twelfth keep their printers";
}

TEST_F(OptionsTest, TheInstallationCreatesTheFilesAndMarksInventoryInstalled) {
  BeginInstallation();
  // F10 leaves the options menu and Y answers the question whether to create the files. None of
  // them exists yet, so no further answers are needed.
  auto& keys = Run(kMaintainInventoryOptions, "{F10}Y");
  EXPECT_TRUE(keys.Showed("Ready to Create Inventory Files")) << Snapshots();
  for (InventoryFile f : kGenerationFiles) EXPECT_TRUE(FileIsThere(Name(f))) << Name(f);
  EXPECT_EQ(StoredCompany().installed[4], 'Y');
  EXPECT_EQ(GetParameterField(ParameterString(), kReturnFlag), "0") << "the user goes back to the suite menu";
}

TEST_F(OptionsTest, TheInstallationOfACompanyWithoutAnOptionsFileMakesOne) {
  BeginInstallation(false);
  // F10 goes straight to leaving the menu, since the options made for this company have a blank
  // password.
  Run(kMaintainInventoryOptions, "{F10}Y");
  EXPECT_TRUE(FileIsThere(InventoryOptionsFileName("", "01")));
  EXPECT_TRUE(FileIsThere(Name(InventoryFile::Transactions)));
  EXPECT_EQ(StoredCompany().installed[4], 'Y');
}

// The item file is there with the demo items: No keeps it as it is; the others are
// made and inventory is installed all the same.
TEST_F(OptionsTest, AnExistingItemFileIsKeptWhenTheUserSaysNo) {
  MakeCompany();
  // Deletes the other files so that the item file is the only one asked about, and one N is enough
  // in the script.
  for (InventoryFile f : kGenerationFiles)
    if (f != InventoryFile::Items) {
      int16_t status = 0;
      DeleteKeyedFile(Name(f), status);
    }
  MarkInstallationBegun();
  // Counted before the run, to be compared with the count after it; above zero, or keeping the
  // file would prove nothing.
  const int32_t items = KeyedFileRecordCount(Name(InventoryFile::Items));
  ASSERT_GT(items, 0);
  auto& keys = Run(kMaintainInventoryOptions, "{F10}YN");
  EXPECT_TRUE(keys.Showed("already exists")) << Snapshots();
  EXPECT_EQ(KeyedFileRecordCount(Name(InventoryFile::Items)), items);
  EXPECT_TRUE(FileIsThere(Name(InventoryFile::Costing)));
  EXPECT_EQ(StoredCompany().installed[4], 'Y');
}

TEST_F(OptionsTest, AFileHoldingRecordsIsReplacedOnlyAfterTheQuestionNamingIt) {
  MakeCompany();
  MarkInstallationBegun();
  const int32_t items = KeyedFileRecordCount(Name(InventoryFile::Items));
  // Yes to delete, then No to the question naming the records: kept. The six other
  // files are empty or hold records too; each is kept (No).
  auto& kept = Run(kMaintainInventoryOptions, "{F10}YYNNNNNNN");
  EXPECT_TRUE(kept.Showed("Inventory Items Master File holds " + std::to_string(items) + " records")) << Snapshots();
  EXPECT_EQ(KeyedFileRecordCount(Name(InventoryFile::Items)), items);
}

TEST_F(OptionsTest, AReplacedFileIsEmpty) {
  MakeCompany();
  MarkInstallationBegun();
  // Differs from the script that keeps the items by one answer: the third is Y, so the item file
  // is replaced. The six N still keep the others, as the costing records show.
  Run(kMaintainInventoryOptions, "{F10}YYYNNNNNN");
  EXPECT_EQ(KeyedFileRecordCount(Name(InventoryFile::Items)), 0);
  EXPECT_GT(KeyedFileRecordCount(Name(InventoryFile::Costing)), 0);
  EXPECT_EQ(StoredCompany().installed[4], 'Y');
}

TEST_F(OptionsTest, NoToReadyToCreateAbandonsTheInstallationAndRemovesTheOptionsFile) {
  BeginInstallation();
  Run(kMaintainInventoryOptions, "{F10}N", false);
  EXPECT_TRUE(StartedSuiteMenu());
  // Abandoning undoes the beginning completely: the flag goes from 'C' to 'N', inventory's data
  // path is blanked, and the options file made by BeginInstallation is gone.
  const CompanyRecord c = StoredCompany();
  EXPECT_EQ(c.installed[4], 'N');
  EXPECT_TRUE(IsBlankText(c.moduleDataPath[4]));
  EXPECT_FALSE(FileIsThere(InventoryOptionsFileName("", "01")));
  EXPECT_FALSE(FileIsThere(Name(InventoryFile::Items)));
}

// Without the password nothing is created or deleted: F10 at the prompt of a begun
// installation sets inventory back to "not installed" and keeps the options file.
TEST_F(OptionsTest, LeavingThePasswordPromptNeverReachesTheInstallation) {
  BeginInstallation();
  // The options file is alone in slot 1 here, so the password is written through that slot and not
  // through kInventoryOptionsSlot.
  OpenInSlots({InventoryOptionsFileName("", "01")});
  ASSERT_TRUE(ReadRecordByExactKey(1, 1, "IN"));
  InventoryOptionsRecord o = InventoryOptionsLayout().Unpack(Shared().Files.RecordBuffer[1]);
  o.controllerPassword = "SECRET  ";
  InventoryOptionsLayout().Pack(o, Shared().Files.RecordBuffer[1]);
  RewriteRecord();
  CloseAllFiles();
  // F10 leaves the password prompt. The Y after it would confirm the creation if that question
  // ever came up, so the missing item file shows that it did not.
  auto& keys = Run(kMaintainInventoryOptions, "{F10}Y");
  EXPECT_FALSE(keys.Showed("Ready to Create")) << Snapshots();
  EXPECT_FALSE(FileIsThere(Name(InventoryFile::Items)));
  EXPECT_TRUE(FileIsThere(InventoryOptionsFileName("", "01")));
  EXPECT_EQ(StoredCompany().installed[4], 'N');
}

}  // namespace
}  // namespace suite::testing_inventory
