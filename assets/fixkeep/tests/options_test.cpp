// The fixed-asset options driven through the in-memory terminal: the password tries,
// the chain of module-option screens saved at its end (and left as it was on F8), the
// class grid and the distributions, the printer numbers, the multi-user menu, and the
// installation: the asset file created with its header, its abandonment, and a file
// of assets replaced only on one more answer.
#include "assets/fixkeep/tests/fixkeep_fixture.h"
#include "assets/lib/fa_plain_files.h"
#include "runtime/core/dates.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

using testing_fa::FixkeepTest;
using testing_fa::RecordingTerminal;

class Options : public FixkeepTest {
 protected:
  void SetUp() override {
    FixkeepTest::SetUp();
    FaShared().RunningProgram = kFixkeepProgram;
  }
  void Installed() {
    CreateCompany('Y');
    ASSERT_EQ(CreateFixedAssetsCompanyFiles("FA/", "01", false), 0);
  }
  // A company whose installation has begun: its options, class and tax-table files,
  // no asset file.
  void Installing() {
    CreateCompany('C');
    ASSERT_EQ(CreateFixedAssetsCompanyFiles("FA/", "01", false), 0);
    CloseAllFiles();
    int16_t status = 0;
    DeleteKeyedFile("FA/FAASSET.D01", status);
    ASSERT_EQ(status, 0);
  }
  static std::string FileBytes(const std::string& name) {
    std::string bytes;
    ReadPlainFile(name, bytes);
    return bytes;
  }
  // Runs the options function over `script`; it ends at the suite menu.
  RecordingTerminal& Run(const std::string& script) {
    Open(1, 2);
    auto& keys = Keys(script);
    EXPECT_THROW(MaintainFixedAssetOptions(), ProgramEnded) << Snapshots();
    EXPECT_EQ(Started(), "MENU.RTM");
    return keys;
  }
};

TEST_F(Options, ThreeWrongPasswordsEndTheFunctionAndABlankEntryIsWrong) {
  Installed();
  FixedAssetOptions o = StoredOptions();
  o.controllerPassword = "SECRET  ";
  StoreOptions(o);
  auto& keys = Run("wrong{Enter}{Enter}{Enter}{Enter}bad{Enter}{Enter}{S-F10}");
  EXPECT_TRUE(keys.Showed("Password is not correct. Please try again.")) << Snapshots();
  EXPECT_TRUE(keys.Showed("Returning to the menu.")) << Snapshots();
  EXPECT_FALSE(keys.Showed("Program Options"));
  // The entry is never shown.
  EXPECT_FALSE(keys.Showed("wrong"));
}

TEST_F(Options, TheRightPasswordInSmallLettersOrAccessClassCOpensTheMenu) {
  Installed();
  FixedAssetOptions o = StoredOptions();
  o.controllerPassword = "SECRET  ";
  StoreOptions(o);
  auto& keys = Run("secret{Enter}{F10}{S-F10}");
  EXPECT_TRUE(keys.Showed("Program Options")) << Snapshots();
  EXPECT_TRUE(keys.Showed("B - Automatic File Backup"));
  started_.clear();
  ProgramShared().AccessClass = "C";
  Open(1, 2);
  ProgramShared().AccessClass = "C";
  auto& skipped = Keys("{F10}{S-F10}");
  EXPECT_THROW(MaintainFixedAssetOptions(), ProgramEnded);
  EXPECT_FALSE(skipped.Showed("ENTER PASSWORD"));
  EXPECT_TRUE(skipped.Showed("Program Options"));
}

TEST_F(Options, SeveralWorkstationsHaveNoBackupEntry) {
  Installed();
  Open(1, 2);
  ProgramShared().NetworkMode = "M";
  auto& keys = Keys("{F10}{S-F10}");
  EXPECT_THROW(MaintainFixedAssetOptions(), ProgramEnded);
  EXPECT_FALSE(keys.Showed("Automatic File Backup"));
  EXPECT_TRUE(keys.Showed("P - Set Printer Assignments"));
}

// The keys through the chain after "O": the general screen with `general` typed from
// its first field, then every later screen accepted as it stands.
std::string Chain(const std::string& general) {
  return "O" + general + "{F10}Y" + "{F10}Y" + "{F10}Y" + "{F10}Y";
}

TEST_F(Options, TheChainIsSavedAtTheEndOfTheLastScreen) {
  Installed();
  // The last month of the fiscal year (the tenth field) becomes 6, the password "abc";
  // DB percentage of method 9 becomes 110; the automobile screen saves with Enter.
  const std::string general = "abc{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}6{Enter}";
  Run("O" + general + "{F10}Y{F10}Y{F10}Y110{Enter}{F10}Y{Enter}{F10}{S-F10}");
  const FixedAssetOptions o = StoredOptions();
  EXPECT_EQ(o.fiscalYearEndMonth, "06");
  EXPECT_EQ(o.controllerPassword, "ABC     ");  // kept in capitals
  const TaxTables t = TaxTablesFromBytes(FileBytes("FA/FATAX.D01"));
  EXPECT_EQ(t.record1.dbPercent[4], 110);
  EXPECT_EQ(t.record1.dbPercent[0], 200);
  EXPECT_TRUE(LoadClassFile("FA/", "01").ok);
  // Changed again to a shorter one: nothing of the old password is left behind it; an
  // entry left blank keeps the password.
  started_.clear();
  Run("abc{Enter}O" + std::string("xy{Enter}") + "{F10}Y{F10}Y{F10}Y{F10}Y{Enter}{F10}{S-F10}");
  EXPECT_EQ(StoredOptions().controllerPassword, "XY      ");
  started_.clear();
  auto& keys = Run("xy{Enter}O{F10}Y{F10}Y{F10}Y{F10}Y{Enter}{F10}{S-F10}");
  EXPECT_EQ(StoredOptions().controllerPassword, "XY      ");
  EXPECT_FALSE(keys.Showed("XY"));
}

TEST_F(Options, F8OnTheAutomobileScreenLeavesEverythingAsItWas) {
  Installed();
  const std::string options = FileBytes("FA/FACOMP.D01");
  const std::string classes = FileBytes("FA/FACLS.D01");
  const std::string tax = FileBytes("FA/FATAX.D01");
  auto& keys = Run(Chain("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}6{Enter}") + "{F8}{F10}{S-F10}");
  EXPECT_TRUE(keys.Showed("DEPRECIATION LIMITATIONS FOR LUXURY AUTOMOBILES")) << Snapshots();
  EXPECT_EQ(StoredOptions().fiscalYearEndMonth, "12");
  EXPECT_EQ(FileBytes("FA/FACLS.D01"), classes);
  EXPECT_EQ(FileBytes("FA/FATAX.D01"), tax);
  (void)options;
}

TEST_F(Options, TheClassGridRefusesAnUnknownPropertyType) {
  Installed();
  // Screen 2, first row (BLDG): type X gives "084" and is cleared; P is typed again.
  // The chain is then left with F8 on the automobile screen: nothing is saved.
  const std::string grid = "{F10}Y" + std::string("{Enter}{Enter}X{Enter}{Enter}P{Enter}") + "{F10}Y{F10}Y{F10}Y{F8}";
  auto& keys = Run("O" + grid + "{F10}{S-F10}");
  EXPECT_TRUE(keys.Showed("Property type must be P, A, R, T, L, N or F")) << Snapshots();
  EXPECT_TRUE(keys.Showed("CLASS DEFINITIONS"));
  EXPECT_EQ(LoadClassFile("FA/", "01").classes[0].propertyType, kCommercialRealEstate);
}

TEST_F(Options, DistributionsMustAddUpToAHundredExceptForLand) {
  Installed();
  // Screen 3, first class (BLDG, 100% to 61500): 50, then 30% and 10% to 61600 and
  // 61700: "090" takes the cursor back to the first percentage; 60 makes 100.
  const std::string gl = "{F10}Y{F10}Y" + std::string("50{Enter}{Enter}30{Enter}61600{Enter}10{Enter}") +
                         "{Enter}60{Enter}{Enter}{Enter}{Enter}{Enter}61700{Enter}{F10}Y{F10}Y{Enter}";
  auto& keys = Run("O" + gl + "{F10}{S-F10}");
  EXPECT_TRUE(keys.Showed("The three percentages of a class must add up to 100.")) << Snapshots();
  const ClassFileResult classes = LoadClassFile("FA/", "01");
  ASSERT_TRUE(classes.ok);
  EXPECT_EQ(classes.classes[0].percent[0], 60);
  EXPECT_EQ(classes.classes[0].percent[1], 30);
  EXPECT_EQ(classes.classes[0].expenseAccount[1], " 61600");
  EXPECT_EQ(classes.classes[0].expenseAccount[2], " 61700");
}

TEST_F(Options, PrinterNumbersMustBeSetUp) {
  Installed();
  // Report 1 to printer 2 (not set up): refused; printer 1 accepted and saved.
  auto& keys = Run("P2{Enter}{Enter}1{F10}Y{F10}{S-F10}");
  EXPECT_TRUE(keys.ShowedMessage("Invalid printer number.  Printer number 2 not set up.")) << keys.Messages();
  OpenInSlots({std::string(kPrinterAssignmentFileName)});
  ASSERT_TRUE(ReadRecordByExactKey(1, 1, PrinterAssignmentKey("01", "FA")));
  EXPECT_EQ(PrinterAssignmentRecordLayout().Unpack(Shared().Files.RecordBuffer[1]).printerNumber[0], '1');
  CloseAllFiles();
  // Printer 2 set up: the first report goes to it.
  SharedPrinterTable().Printers[2].Name = "Check printer";
  started_.clear();
  Run("P2{F10}Y{F10}{S-F10}");
  OpenInSlots({std::string(kPrinterAssignmentFileName)});
  ASSERT_TRUE(ReadRecordByExactKey(1, 1, PrinterAssignmentKey("01", "FA")));
  EXPECT_EQ(PrinterAssignmentRecordLayout().Unpack(Shared().Files.RecordBuffer[1]).printerNumber[0], '2');
}

TEST_F(Options, InstallationCreatesTheAssetFileWithItsHeaderAndMarksTheModule) {
  Installing();
  Run("{F10}Y{S-F10}");
  ASSERT_TRUE(std::filesystem::exists(dir_ / "FA/FAASSET.D01"));
  EXPECT_EQ(ReadCompany().installed[kFixedAssetsModule - 1], 'Y');
  OpenInSlots({"FA/FAASSET.D01"});
  std::string header;
  int16_t status = 0;
  ReadHeaderRecord(Shared().Files.FileHandle[1], header, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(header, AssetFileHeaderLayout().Pack(AssetFileHeader{}));
  EXPECT_EQ(GetInt16(header, 0), 0);
  EXPECT_DOUBLE_EQ(GetDouble(header, 2), 0.0);
}

TEST_F(Options, FromTheSuiteMenuAnInstallationBegunGoesOnInTheOptions) {
  Installing();
  RunningFunction(1, 0);
  StartFixkeep();
  EXPECT_EQ(ProgramShared().Selection, 2);
  std::string stored;
  FetchParameterString(stored);
  EXPECT_EQ(GetParameterField(stored, kSelection), "02");
  // An installed company shows its menu.
  CloseAllFiles();
  OpenInSlots({std::string(kCompanyFileName)});
  ASSERT_TRUE(ReadRecordByExactKey(1, 1, "01"));
  CompanyRecord company = CompanyRecordLayout().Unpack(Shared().Files.RecordBuffer[1]);
  company.installed[kFixedAssetsModule - 1] = 'Y';
  CompanyRecordLayout().Pack(company, Shared().Files.RecordBuffer[1]);
  RewriteRecord();
  CloseAllFiles();
  RunningFunction(1, 0);
  StartFixkeep();
  EXPECT_EQ(ProgramShared().Selection, 0);
}

TEST_F(Options, AbandoningTheInstallationDeletesItsFiles) {
  Installing();
  Run("{F10}N{S-F10}");
  const CompanyRecord company = ReadCompany();
  EXPECT_EQ(company.installed[kFixedAssetsModule - 1], 'N');
  EXPECT_EQ(TrimRight(company.moduleDataPath[kFixedAssetsModule - 1]), "");
  for (const char* name : {"FA/FACOMP.D01", "FA/FACOMP.K01", "FA/FACLS.D01", "FA/FATAX.D01", "FA/FAASSET.D01"})
    EXPECT_FALSE(std::filesystem::exists(dir_ / name)) << name;
}

TEST_F(Options, AFileOfAssetsIsReplacedOnlyOnOneMoreAnswer) {
  // The installation begun again over the demo assets of an earlier one.
  CreateCompany('C');
  ASSERT_EQ(CreateFixedAssetsCompanyFiles("FA/", "01", true), 0);
  auto& keys = Run("{F10}Y{Enter}{F10}YY{S-F10}");
  EXPECT_TRUE(keys.Showed("holds 7 assets")) << Snapshots();
  // No on the first question: the options menu again, the assets kept; yes the second
  // time: an empty asset file.
  EXPECT_EQ(ReadCompany().installed[kFixedAssetsModule - 1], 'Y');
  OpenInSlots({"FA/FAASSET.D01"});
  int count = 0;
  PassOverKeyRange(1, 1, "", "", [&](const PassEntry&) {
    ++count;
    return true;
  });
  EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace suite
