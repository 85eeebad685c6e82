// The fixed-assets menu and the opening of the files: the lines and programs of the
// menu, a choice in FIXKEEP and one in another program, a missing program, the clean-up
// of an installation left unfinished, and the opener's failures.
#include "assets/lib/fa_menu.h"

#include "assets/fixkeep/tests/fixkeep_fixture.h"
#include "assets/lib/fa_plain_files.h"
#include "assets/lib/fa_screen.h"
#include "runtime/reports/report_output.h"

namespace suite {
namespace {

using testing_fa::FixkeepTest;
using testing_fa::RecordingTerminal;

// Checks the menu's line table and page-break arithmetic as plain calls, then runs the menu and
// the file opener against scripted keys and real files in a test directory. A choice for the
// running program comes back as an ordinary return with the selection set. A choice for another
// program ends in ProgramEnded, so those tests catch it and then read the started program and the
// parameter string left for it. The opener tests end instead when the key script runs out.
// Company, options and parameters are shared state, so each test sets them before the call.
TEST(FixedAssetsMenuLines, ElevenLinesOrTwelveWithTheQueryProgram) {
  const auto lines = BuildFixedAssetsMenuLines(false);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0].text, " M - Maintain Asset File <100>");
  EXPECT_EQ(lines[1].program, kFixkeepProgram);
  EXPECT_EQ(lines[1].selection, 2);
  EXPECT_EQ(lines[5].text, " T - Transfer to General Ledger <100>");
  EXPECT_EQ(lines[5].program, kFixrunProgram);
  EXPECT_EQ(lines[5].selection, 4);
  EXPECT_EQ(lines[9].program, kFixlist1Program);
  EXPECT_EQ(lines[9].selection, 4);
  EXPECT_EQ(lines[10].text, " Y - Process End of Year <100>");
  EXPECT_EQ(lines[10].program, kFixlist2Program);
  EXPECT_EQ(lines[10].selection, 5);
  const auto withQuery = BuildFixedAssetsMenuLines(true);
  ASSERT_EQ(withQuery.size(), 12u);
  EXPECT_EQ(withQuery[11].text, " 1 - Run QRX Stored Procedures <100>");
  EXPECT_EQ(withQuery[11].program, kFixlist2Program);
  EXPECT_EQ(withQuery[11].selection, 6);
  EXPECT_EQ(FixedAssetsProgramFile(kFixlist2Program), "FARPTS2.RTM");
  EXPECT_EQ(FaMenuItemText(lines[0]), "Maintain Asset File");
}

TEST(FixedAssetsScreens, TitleAndPageBreak) {
  // The program name is padded to 12 characters and the title is centred in 36, so both fields
  // keep a fixed width.
  EXPECT_EQ(ProgramTitleMarkup("FIXKEEP", "Maintain Asset File"),
            "[W06M0101H]" + MarkupLiteral("FIXKEEP     ") + "[M0012S45M0022]" +
                MarkupLiteral(CentreText("Maintain Asset File", 36)) + "<>");
  SharedReport() = ReportOutput{};
  SharedReport().Destination = "S";
  FaShared().ScreenPageLength = 20;
  // On the screen the lines needed are not counted: 19 + 5 passes the page length of 20 and still
  // gives 0. The break comes once 20 lines are used, and it sets the caller's count back to 0.
  int lines = 19;
  EXPECT_EQ(CheckReportPageBreak(5, lines), 0);
  lines = 20;
  EXPECT_EQ(CheckReportPageBreak(1, lines), -1);
  EXPECT_EQ(lines, 0);
  // A printer of 66 lines: full when lines + needed reach 61.
  SharedPrinterTable().Printers[2].LinesPerPage = 66;
  SharedReport().Destination = "2";
  lines = 55;
  EXPECT_EQ(CheckReportPageBreak(5, lines), 0);
  lines = 56;
  EXPECT_EQ(CheckReportPageBreak(5, lines), -1);
  // A disk file: pages of 66 lines.
  SharedPrinterTable().Printers[1].LinesPerPage = 20;
  // The 20 lines of printer 1 must not apply here: 30 + 5 = 35 would overflow them, but fits a
  // page of 66.
  SharedReport().Destination = "D";
  lines = 30;
  EXPECT_EQ(CheckReportPageBreak(5, lines), 0);
}

// An installed company whose running program is FIXKEEP, with menus switched on. The company is
// created before its fixed-asset files, and a test that needs another state changes it afterwards.
class FixedAssetsMenu : public FixkeepTest {
 protected:
  void SetUp() override {
    FixkeepTest::SetUp();
    CreateCompany();
    ASSERT_EQ(CreateFixedAssetsCompanyFiles("FA/", "01", false), 0);
    FaShared().RunningProgram = kFixkeepProgram;
    FaShared().Options.useMenus = 'Y';
  }
};

TEST_F(FixedAssetsMenu, ProcessEndOfYearStartsTheYearEndProgramWithGroupFourSelectionFive) {
  // The program file has to exist, or the menu would report it missing and start MENU.RTM instead.
  InstallProgram("FARPTS2.RTM");
  RunningFunction(1, 1);
  auto& keys = Keys("Y");
  EXPECT_THROW(ShowFixedAssetsMenu(), ProgramEnded);
  EXPECT_EQ(Started(), "FARPTS2.RTM");
  std::string stored;
  FetchParameterString(stored);
  // Group and selection are stored as two digits each from offset 13, so group 4 and selection 5
  // read "0405".
  EXPECT_EQ(stored.substr(13, 4), "0405");
  EXPECT_EQ(GetParameterField(stored, kFunctionTitle), CentreText("Process End of Year", 36));
  EXPECT_TRUE(keys.Showed("Fixed Assets Program Selections"));
  EXPECT_FALSE(keys.Showed("Run QRX Stored Procedures"));
}

// "O" picks a line whose program is the one already running, so nothing is started and no
// exception is thrown. The selection goes from 0 to 2 in both the shared fields and the parameter
// string, which have to agree.
TEST_F(FixedAssetsMenu, AChoiceOfThisProgramReturnsToItsDispatchLoop) {
  RunningFunction(1, 0);
  Keys("O");
  ShowFixedAssetsMenu();
  EXPECT_TRUE(started_.empty());
  EXPECT_EQ(ProgramShared().ProgramGroup, 1);
  EXPECT_EQ(ProgramShared().Selection, 2);
  EXPECT_EQ(ParameterNumber(ParameterString(), kSelection), 2);
}

TEST_F(FixedAssetsMenu, AMissingProgramLeadsToTheSuiteMenu) {
  RunningFunction(1, 1);
  // "Q" chooses a program that was not installed here; Enter then answers the message.
  auto& keys = Keys("Q{Enter}");
  EXPECT_THROW(ShowFixedAssetsMenu(), ProgramEnded);
  EXPECT_TRUE(keys.ShowedMessage("Program FAPROC.RTM not found.  Returning to Main Menu.")) << keys.Messages();
  EXPECT_EQ(Started(), "MENU.RTM");
}

TEST_F(FixedAssetsMenu, WithoutMenusOrWithShiftF10TheSuiteMenuStarts) {
  RunningFunction(1, 1);
  FaShared().Options.useMenus = 'N';
  // The script is empty because the suite menu must start without a key being read.
  Keys("");
  EXPECT_THROW(ShowFixedAssetsMenu(), ProgramEnded);
  EXPECT_EQ(Started(), "MENU.RTM");
  std::string stored;
  FetchParameterString(stored);
  EXPECT_EQ(stored.substr(0, 1), "0");
  EXPECT_EQ(stored.substr(11, 2), "  ");
  EXPECT_EQ(stored.substr(15, 2), "00");

  // Forgets the first start, so that the last check can only be met by the second one.
  started_.clear();
  FaShared().Options.useMenus = 'Y';
  Keys("{S-F10}");
  EXPECT_THROW(ShowFixedAssetsMenu(), ProgramEnded);
  EXPECT_EQ(Started(), "MENU.RTM");
}

TEST_F(FixedAssetsMenu, AnInstallationLeftUnfinishedLosesItsOptionsClassAndTaxFiles) {
  // The fixture has already made an installed company. Its files are closed and removed, data and
  // key file together, so that CreateCompany can build them again with status 'C', an installation
  // begun but not finished.
  CloseAllFiles();
  std::filesystem::remove(dir_ / std::string(kCompanyFileName));
  std::filesystem::remove(dir_ / std::string(KeyFileNameOf(std::string(kCompanyFileName))));
  std::filesystem::remove(dir_ / std::string(kPrinterAssignmentFileName));
  std::filesystem::remove(dir_ / std::string(KeyFileNameOf(std::string(kPrinterAssignmentFileName))));
  CreateCompany('C');
  // The status and path are also set in the suite's shared copies, to match the new company
  // record. Module numbers start at 1 and the arrays at 0, hence the subtraction.
  SuiteCopies().InstalledModules[kFixedAssetsModule - 1] = 'C';
  SuiteCopies().ModuleDataPath[kFixedAssetsModule - 1] = "FA/";
  RunningFunction(1, 0);
  Keys("");
  EXPECT_THROW(ShowFixedAssetsMenu(), ProgramEnded);
  EXPECT_EQ(ReadCompany().installed[kFixedAssetsModule - 1], 'N');
  for (const char* name : {"FA/FACOMP.D01", "FA/FACOMP.K01", "FA/FACLS.D01", "FA/FATAX.D01"})
    EXPECT_FALSE(std::filesystem::exists(dir_ / name)) << name;
  // The clean-up leaves the asset file alone, so asset records are not lost with the options.
  EXPECT_TRUE(std::filesystem::exists(dir_ / "FA/FAASSET.D01"));
  EXPECT_EQ(Started(), "MENU.RTM");
}

class FixedAssetsOpener : public FixkeepTest {
 protected:
  void SetUp() override {
    FixkeepTest::SetUp();
    FaShared().RunningProgram = kFixkeepProgram;
  }
  // The opener of selection `selection`, run until the menu it shows asks for a key.
  RecordingTerminal& OpenFailing(int selection) {
    RunningFunction(1, selection);
    // The one Enter answers the error message. The menu that follows finds no key left, and
    // KeyScriptExhausted proves that the opener got there instead of returning.
    auto& keys = Keys("{Enter}");
    EXPECT_THROW(OpenFixedAssetsFiles(), KeyScriptExhausted);
    return keys;
  }
};

TEST_F(FixedAssetsOpener, TheTableOfAssetMaintenance) {
  CreateCompany();
  ASSERT_EQ(CreateFixedAssetsCompanyFiles("FA/", "01", false), 0);
  Open(1, 1);
  const auto& fa = FaShared();
  EXPECT_EQ(fa.CompanySlot, 1);
  EXPECT_EQ(fa.OptionsSlot, 2);
  EXPECT_EQ(fa.AssetSlot, 3);
  EXPECT_EQ(fa.TaxSlot, 4);
  // Slot 0 means that the file was not opened; the four files in use take slots 1 to 4.
  EXPECT_EQ(fa.GLChartSlot, 0);
  EXPECT_EQ(Shared().Files.FileMode[2], kModeShared);
  EXPECT_EQ(Shared().Files.FileMode[4], kModePlainShared);
  EXPECT_EQ(Shared().Files.FileDescription[3], "Fixed Assets File For Company 01");
  EXPECT_EQ(fa.Classes[1].code, "EQUIP ");
  EXPECT_EQ(fa.Options.key, "FA");
  // The options function holds the options file alone.
  Open(1, 2);
  EXPECT_EQ(Shared().Files.FileMode[2], kModeUpdateAlone);
}

TEST_F(FixedAssetsOpener, AMissingClassFile) {
  CreateCompany();
  ASSERT_EQ(CreateFixedAssetsCompanyFiles("FA/", "01", false), 0);
  std::filesystem::remove(dir_ / "FA/FACLS.D01");
  auto& keys = OpenFailing(1);
  EXPECT_TRUE(keys.ShowedMessage("Fixed Assets Class File Not Found in FA/")) << keys.Messages();
}

TEST_F(FixedAssetsOpener, BarredModulesAndAMissingCompany) {
  CreateCompany('X');
  auto& barred = OpenFailing(1);
  EXPECT_TRUE(barred.Showed("not available")) << Snapshots();
  EXPECT_TRUE(barred.Showed("Fixed Assets Program Selections"));
  // The first failure may leave files open, so they are closed before the opener runs for another
  // company.
  CloseAllFiles();
  ProgramShared().CompanyCode = "02";
  RunningFunction(1, 1);
  SetParameterField(ParameterString(), kCompanyCode, "02");
  // The code is set again after RunningFunction, so that the shared field and the parameter string
  // both name company 02 when the opener starts.
  ProgramShared().CompanyCode = "02";
  auto& keys = Keys("{Enter}");
  EXPECT_THROW(OpenFixedAssetsFiles(), KeyScriptExhausted);
  EXPECT_TRUE(keys.ShowedMessage("Company File For 02 not found. ")) << keys.Messages();
}

}  // namespace
}  // namespace suite
