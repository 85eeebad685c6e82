// FIXLIST2 driven through the in-memory terminal on the demo company (calendar fiscal
// year, last depreciation year 1998, processing date 03/15/99) with a few assets of
// hand-worked figures: straight line over 5 years, MACRS half-year (10%, 20%, 20%,
// 20%, 20%, 10%). Process End of Year to disk files: the schedules, the update of the
// books to 12/31/99 and the switch to 2000; declining, breaking off at a screen pause,
// a class missing from the class table, an asset held by another program (and the
// run made again), a transfer already through the year end; the program's opener and
// dispatch; the report range prompts.
#include "assets/fixlist2/fixlist2.h"

#include <fstream>
#include <sstream>

#include "assets/fixkeep/tests/fixkeep_fixture.h"
#include "assets/lib/fa_menu.h"
#include "assets/lib/fa_report_range.h"
#include "common/locks/module_semaphore.h"
#include "runtime/core/dates.h"
#include "runtime/files/tests/partner_process.h"
#include "runtime/program/lock_service.h"

namespace suite {
namespace {

using testing_fa::FixkeepTest;
using testing_fa::RecordingTerminal;

// Feeds scripted keys to whole year-end runs and then checks what they left behind: stored
// options, asset records, the file header's total and the text of the reports. Fixlist2 builds the
// assets and calls the year end directly, Fixlist2Program enters through the program's dispatch,
// and ReportRange stops at the range prompts. Open files are shared state: the helpers that add,
// change or fetch an asset close everything when done, so a test opens the files itself before it
// reads the header. Day dereferences its conversion result, so it needs a date that has a day
// number.
int16_t Day(int y, int m, int d) { return *DayNumberFromCivil({y, m, d}); }

// The keys of one run to disk files: the schedules to "YE.TXT", the control report to
// "GL.TXT", the READY question answered with `ready` (Enter takes its Yes, "N" answers
// at once), the keys of the messages after it, then Shift-F10 at the menu.
std::string DiskRun(const std::string& ready = "{Enter}", const std::string& afterUpdate = "") {
  // The D of each group chooses the disk and the rest types the file name. With "N" and "{Enter}"
  // the script ends N, Enter, Shift-F10: the Enter answers the message that follows the refusal.
  return "DYE.TXT{Enter}DGL.TXT{Enter}" + ready + afterUpdate + "{S-F10}";
}

class Fixlist2 : public FixkeepTest {
 protected:
  void SetUp() override {
    FixkeepTest::SetUp();
    DemoCompany();
    FaShared().RunningProgram = kFixlist2Program;
  }

  // An asset on straight line over 5 years in both books.
  static AssetRecord StraightLine(const char* code, double cost, int16_t acquired, double accumulated,
                                  const char* classCode = "EQUIP") {
    AssetBook b;
    b.method = 1;
    // The life is in tenths of a year, so 50 is 5.0 years: a cost of 10,000 gives 2,000 in a full
    // year and 1,000 in the first, which counts as half.
    b.lifeTimesTen = 50;
    b.originalCost = cost;
    b.accumulated = accumulated;
    AssetRecord a = NewAssetRecord(code, classCode, b);
    a.description = std::string("Test asset ") + code;
    a.acquisitionDate = acquired;
    return a;
  }
  static void AddAsset(const AssetRecord& a) {
    OpenInSlots({"FA/FAASSET.D01"});
    ASSERT_EQ(AddRecordWithKeys(1, PackAssetRecord(a), {AssetKey1(a), AssetKey2(a), AssetKey3(a), AssetKey4(a)}), 0);
    CloseAllFiles();
  }
  // Changes the asset filed under `key1` (code + class) as `change` says.
  template <typename Change>
  static void ChangeAsset(const std::string& key1, Change change) {
    OpenInSlots({"FA/FAASSET.D01"});
    // Key 1 is the asset code and then the class, each padded to six, as in "SL0001EQUIP ". The
    // changed record must be back in buffer 1 before RewriteRecord, which is told neither record
    // nor buffer.
    ASSERT_TRUE(ReadRecordByExactKey(1, 1, key1));
    AssetRecord a = UnpackAssetRecord(Shared().Files.RecordBuffer[1]);
    change(a);
    PackAssetRecord(a, Shared().Files.RecordBuffer[1]);
    RewriteRecord();
    ASSERT_EQ(Shared().FileStatus, 0);
    CloseAllFiles();
  }
  // SL0001 in service since 03/15/97 (3,000 taken in 1997-98), DISP01 the same sold
  // on 06/30/99 for 7,000, NEW99 placed in service on 04/01/99.
  static void AddWorkedAssets() {
    AddAsset(StraightLine("SL0001", 10000, Day(1997, 3, 15), 3000));
    AssetRecord sold = StraightLine("DISP01", 10000, Day(1997, 3, 15), 3000);
    sold.dispositionDate = Day(1999, 6, 30);
    // The year of sale counts as half, so 1999 adds 1,000 and the accumulated figure becomes
    // 4,000. That leaves a book value of 6,000, and the price of 7,000 makes a gain of 1,000.
    sold.salesPrice = 7000;
    AddAsset(sold);
    AddAsset(StraightLine("NEW99", 5000, Day(1999, 4, 1), 0));
  }
  AssetRecord Stored(const std::string& code) {
    Reopen(4, 5);
    AssetRecord a;
    EXPECT_TRUE(FindAsset(code, a)) << code;
    CloseAllFiles();
    return a;
  }
  // A report that was not written reads as an empty string. A check that some text is absent would
  // then pass, so pair it with one for text that must be there.
  std::string Report(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  // The report's line holding `part` ("" when none does).
  static std::string LineWith(const std::string& text, const std::string& part) {
    const size_t at = text.find(part);
    if (at == std::string::npos) return {};
    const size_t start = text.rfind('\n', at);
    const size_t end = text.find('\n', at);
    // On the first line there is no newline before the match and the line starts at 0. On a last
    // line without a newline, end is npos; the length is then huge and substr cuts it at the end
    // of the text.
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
  }

  // Process End of Year over `script`; the run ends at the suite menu.
  RecordingTerminal& RunYearEnd(const std::string& script) {
    Open(4, 5);
    auto& keys = Keys(script);
    // Leaving for the menu ends the program by exception, so a normal return is a failure here. A
    // test that calls this twice clears started_ in between, so that Started() speaks of the
    // second run.
    EXPECT_THROW(ProcessEndOfYear(), ProgramEnded) << keys.Messages() << Snapshots();
    EXPECT_EQ(Started(), "MENU.RTM");
    CloseAllFiles();
    return keys;
  }
};

TEST_F(Fixlist2, TheYearEndBringsEveryBookToTheYearEndAndClosesTheYear) {
  AddWorkedAssets();
  Open(4, 5);
  // The demo company has assets of its own that the update changes too, so the check of the total
  // needs the state of the whole file from before.
  const AssetFileHeader before = Header();
  const std::vector<AssetRecord> was = Assets();
  CloseAllFiles();
  auto& keys = RunYearEnd(DiskRun());
  EXPECT_TRUE(keys.Showed("CURRENT DEPRECIATION YEAR:  99")) << Snapshots();
  EXPECT_TRUE(keys.Showed("** CAUTION **"));

  const FixedAssetOptions o = StoredOptions();
  EXPECT_EQ(o.lastDepreciationYear, "99");
  EXPECT_EQ(o.glTransferEndingDate, " 18261");  // 12/31/99
  EXPECT_EQ(o.currentGlPeriod, "01");
  // Each figure is the stored amount plus that of 1999: 3,000 + 2,000 for SL0001, 3,000 + 1,000
  // for the half year of the sale, and 0 + 500 for the half first year on a cost of 5,000.
  struct Expected {
    const char* code;
    double accumulated;
  } expected[] = {{"SL0001", 5000}, {"DISP01", 4000}, {"NEW99", 500}};
  for (const Expected& e : expected) {
    const AssetRecord a = Stored(e.code);
    for (int book : {kTaxBook, kFinancialBook}) {
      EXPECT_DOUBLE_EQ(a.books[static_cast<size_t>(book)].accumulated, e.accumulated) << e.code;
      EXPECT_DOUBLE_EQ(a.books[static_cast<size_t>(book)].takenThisYear, 0) << e.code;
    }
  }
  // The header's total moved by every asset's change of the tax book.
  Reopen(4, 5);
  // Old and new records are paired by asset code. The sum is in dollars and the header in cents,
  // hence the factor of 100; half a cent of slack absorbs floating-point rounding.
  double moved = 0;
  for (const AssetRecord& now : Assets())
    for (const AssetRecord& then : was)
      if (then.assetCode == now.assetCode) moved += now.books[kTaxBook].accumulated - then.books[kTaxBook].accumulated;
  EXPECT_NEAR(Header().accumulatedCents - before.accumulatedCents, moved * 100, 0.5);
  EXPECT_GT(moved, 3500);  // the three worked assets alone move 3,500

  const std::string schedules = Report("YE.TXT");
  EXPECT_EQ(Count(schedules, "*** END OF - "), 12) << "six schedules, tax and financial book";
  EXPECT_EQ(Count(schedules, "End of Year Depreciation Schedule - OPT"), 0);
  const std::string sl = LineWith(schedules, "SL0001");
  EXPECT_NE(sl.find("03/15/97"), std::string::npos) << sl;
  EXPECT_NE(sl.find("    10000.00"), std::string::npos) << sl;
  EXPECT_NE(sl.find("ST-L      10000.00     2000.00       5000.00  12"), std::string::npos) << sl;
  // From 03/15/97 to 06/30/99 is two years, three months and some days; the days are dropped.
  EXPECT_NE(schedules.find("HELD  2 YEARS  3 MONTHS"), std::string::npos);
  // The search starts at DISP01's own entry because the demo has a sold asset too, and LineWith
  // returns the first matching line it meets.
  const std::string gain = LineWith(schedules.substr(schedules.find("ASSET CODE: DISP01")), "GAIN/(LOSS)....");
  EXPECT_NE(gain.find("1000.00"), std::string::npos) << gain;
  EXPECT_EQ(gain.find('('), gain.find("(LOSS)")) << "a gain is not bracketed: " << gain;
  EXPECT_NE(schedules.find("LEAD SCHEDULE INQUIRY - TAX"), std::string::npos);
  EXPECT_NE(schedules.find("FOR THE 12 MONTHS ENDING 12/31/99"), std::string::npos);
  EXPECT_NE(schedules.find("INVESTMENT TAX CREDIT RECAPTURE SCHEDULE - FIN"), std::string::npos);

  const std::string control = Report("GL.TXT");
  EXPECT_NE(control.find("GENERAL LEDGER TRANSFER CONTROL REPORT"), std::string::npos);
  EXPECT_NE(control.find("FROM 01/01/99 TO 12/31/99"), std::string::npos);
  const std::string line = LineWith(control, "SL0001");
  // The three amounts are the accumulated figure before, the one after, and the change. The same
  // 2,000 then appears as a charge to 61500 and, with its trailing minus, as a credit to 17600, so
  // the entry balances.
  EXPECT_EQ(line.substr(0, 46), "SL0001      3000.00      5000.00      2000.00 ") << line;
  EXPECT_NE(line.find(" 61500 100%  2000.00"), std::string::npos) << line;
  EXPECT_NE(line.find(" 17600      2000.00-"), std::string::npos) << line;
  EXPECT_NE(control.find(" **ASSET DISPOSED 06/30/99  GAIN/(LOSS) ACCT :  71000  AMOUNT :     1000.00 "),
            std::string::npos)
      << control;
  EXPECT_NE(control.find("NOTE: AN ASSET HAS BEEN DISPOSED."), std::string::npos);
  EXPECT_EQ(control.find("ENTERED BY USER"), std::string::npos) << "the demo's figures are the system's";
  EXPECT_NE(control.find("DEPRECIATION YEAR 1999 IS CLOSED.  THE CURRENT DEPRECIATION YEAR IS 2000."),
            std::string::npos);
}

TEST_F(Fixlist2, TheNextRunClosesTheNextYearFromTheLastTransfer) {
  AddWorkedAssets();
  RunYearEnd(DiskRun());
  // The second run writes to the same names. With the first reports gone, text found below can
  // come from the second run alone.
  for (const char* report : {"YE.TXT", "GL.TXT"}) std::filesystem::remove(dir_ / report);
  started_.clear();
  RunYearEnd(DiskRun());
  const FixedAssetOptions o = StoredOptions();
  EXPECT_EQ(o.lastDepreciationYear, "00");      // 2000 closed
  // The year 2000 has 366 days, so 18261 + 366 = 18627. By the same step SL0001 goes from 5,000 to
  // 7,000 and NEW99, now in a full year, from 500 to 1,500.
  EXPECT_EQ(o.glTransferEndingDate, " 18627");  // 12/31/2000
  EXPECT_DOUBLE_EQ(Stored("SL0001").books[kTaxBook].accumulated, 7000);
  EXPECT_DOUBLE_EQ(Stored("NEW99").books[kTaxBook].accumulated, 1500);
  EXPECT_DOUBLE_EQ(Stored("DISP01").books[kTaxBook].accumulated, 4000) << "sold in 1999: nothing more";
  EXPECT_NE(Report("GL.TXT").find("FROM 01/01/00 TO 12/31/00"), std::string::npos);
}

TEST_F(Fixlist2, AFigureEnteredByTheUserIsShownBesideTheSystemsAndReplaced) {
  // The rules give 1,000 + 2,000 = 3,000 through 1998, so the stored 2,500 is off by 500. The year
  // end builds on the system's figure: 3,000 + 2,000 = 5,000, not 4,500.
  AddAsset(StraightLine("USER01", 10000, Day(1997, 3, 15), 2500));
  RunYearEnd(DiskRun());
  EXPECT_NE(Report("GL.TXT").find(" **ACCUM DEPRECIATION ENTERED BY USER     2500.00   ACCUM DEPRECIATION "
                                  "CALCULATED BY SYSTEM     3000.00    DIFFERENCE      500.00-"),
            std::string::npos)
      << Report("GL.TXT");
  EXPECT_DOUBLE_EQ(Stored("USER01").books[kTaxBook].accumulated, 5000);
}

TEST_F(Fixlist2, AYearWithoutDisposalsSaysSoForEachBookAndTheOptionalBookMakesThree) {
  // While the demo's own sale stands, the line about no disposals would not be printed. The
  // optional book switched on below then raises the count from two to three.
  ChangeAsset("BLDG01BLDG  ", [](AssetRecord& warehouse) { warehouse.dispositionDate = kNoDate; });  // the demo's sale
  FixedAssetOptions o = StoredOptions();
  o.useOptionalTax = 'Y';
  StoreOptions(o);
  RunYearEnd(DiskRun());
  const std::string schedules = Report("YE.TXT");
  EXPECT_EQ(Count(schedules, "*** NO ASSETS DISPOSED IN FISCAL YEAR ENDING 12/31/99 ***"), 3);
  EXPECT_EQ(Count(schedules, "*** END OF - End of Year Depreciation Schedule - "), 3);
  EXPECT_EQ(Count(schedules, "*** END OF - LEAD SCHEDULE INQUIRY - OPT ***"), 1);
}

TEST_F(Fixlist2, DecliningTheUpdateChangesNothing) {
  AddWorkedAssets();
  auto& keys = RunYearEnd(DiskRun("N", "{Enter}"));
  EXPECT_TRUE(keys.ShowedMessage("End of Year has been abnormally terminated")) << keys.Messages();
  EXPECT_EQ(StoredOptions().lastDepreciationYear, "98");
  EXPECT_DOUBLE_EQ(Stored("SL0001").books[kTaxBook].accumulated, 3000);
  // The schedules are printed before the READY question, but the control report's file is not
  // created until the answer is Yes, although its name was typed earlier.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "GL.TXT"));
}

TEST_F(Fixlist2, ABreakAtTheScreenPauseEndsTheRunBeforeAnythingIsWritten) {
  AddWorkedAssets();
  // The depreciation schedule on the screen, left with Enter; "N" at the pause.
  auto& keys = RunYearEnd("S{Enter}N{Enter}{S-F10}");
  EXPECT_TRUE(keys.Showed("FOR FISCAL YEAR ENDING 12/31/99")) << Snapshots();
  EXPECT_TRUE(keys.ShowedMessage("Continue with the next schedule?")) << keys.Messages();
  EXPECT_TRUE(keys.ShowedMessage("End of Year has been abnormally terminated")) << keys.Messages();
  EXPECT_FALSE(keys.Showed("INDIVIDUAL DISPOSITION SCHEDULE")) << "nothing after the break";
  // RunSchedule clears this flag itself when the question at the pause is answered with No.
  EXPECT_EQ(FaShared().YearEnd, 'N');
  EXPECT_EQ(StoredOptions().lastDepreciationYear, "98");
  EXPECT_DOUBLE_EQ(Stored("SL0001").books[kTaxBook].accumulated, 3000);
}

TEST_F(Fixlist2, AnAssetOfAMissingClassIsListedApartAndStopsTheUpdate) {
  AssetRecord bogus = StraightLine("BOGUS1", 10000, Day(1997, 3, 15), 3000, "NOSUCH");
  bogus.description = "Press of no class";
  AddAsset(bogus);
  auto& keys = RunYearEnd(DiskRun("{Enter}", "{Enter}{Enter}"));
  EXPECT_TRUE(keys.ShowedMessage("ASSET BOGUS1 HAS AN INVALID CLASS CODE: NOSUCH - CAN'T CONTINUE")) << keys.Messages();
  EXPECT_EQ(StoredOptions().lastDepreciationYear, "98");
  const std::string schedules = Report("YE.TXT");
  // Only under "INVALID CLASS CODES", once in each of the twelve schedules.
  EXPECT_EQ(Count(schedules, "INVALID CLASS CODES"), 12);
  // Six schedules in two books make twelve. One mention in each means the asset is in the closing
  // list and in no schedule's body.
  EXPECT_EQ(Count(schedules, "BOGUS1"), 12);
  EXPECT_NE(LineWith(schedules, "BOGUS1").find("NOSUCH"), std::string::npos);
}

TEST_F(Fixlist2, AnAssetHeldByAnotherProgramLeavesTheYearOpenAndTheRunCanBeMadeAgain) {
  AddWorkedAssets();
  // Another workstation holds SL0001 under its lock.
  testing::PartnerProcess other({HoldAssetElsewhere("SL0001EQUIP ")});
  ASSERT_EQ(other.Run(0), -1);
  auto& keys = RunYearEnd(DiskRun("{Enter}", "{Enter}{Enter}"));
  EXPECT_TRUE(keys.ShowedMessage(
      "The depreciation year was not closed: 1 asset(s) could not be updated.  Run Process End of Year again."))
      << keys.Messages();
  EXPECT_NE(Report("GL.TXT").find("ASSET SL0001 IS IN USE BY ANOTHER PROGRAM - NOT UPDATED"), std::string::npos);
  EXPECT_EQ(StoredOptions().lastDepreciationYear, "98");
  // Assets are written one at a time, so a run that meets a held record leaves a mixed file: NEW99
  // already has its 500 while SL0001 keeps its 3,000. The year staying at 98 is what lets the run
  // be repeated.
  EXPECT_DOUBLE_EQ(Stored("SL0001").books[kTaxBook].accumulated, 3000);
  EXPECT_DOUBLE_EQ(Stored("NEW99").books[kTaxBook].accumulated, 500);
  Open(4, 5);
  const AssetFileHeader midway = Header();
  CloseAllFiles();

  // Released, the run made again closes the year; what the first run wrote stands.
  other.Stop();
  started_.clear();
  for (const char* report : {"YE.TXT", "GL.TXT"}) std::filesystem::remove(dir_ / report);
  RunYearEnd(DiskRun());
  EXPECT_EQ(StoredOptions().lastDepreciationYear, "99");
  EXPECT_DOUBLE_EQ(Stored("SL0001").books[kTaxBook].accumulated, 5000);
  EXPECT_DOUBLE_EQ(Stored("NEW99").books[kTaxBook].accumulated, 500);
  EXPECT_DOUBLE_EQ(Stored("DISP01").books[kTaxBook].accumulated, 4000);
  Open(4, 5);
  // The header counts cents, so SL0001's 2,000 is 200,000. If the second run added the
  // depreciation of NEW99 or DISP01 again, the difference would be larger.
  EXPECT_DOUBLE_EQ(Header().accumulatedCents - midway.accumulatedCents, 200000) << "only SL0001's 2,000 more";
  const std::string control = Report("GL.TXT");
  EXPECT_EQ(control.find("ENTERED BY USER"), std::string::npos) << "what the first run wrote is no user's figure";
  // NEW99 was already at 500 when this run began, yet the report shows the change of the whole
  // year, from 0 to 500.
  EXPECT_NE(LineWith(control, "NEW99").find("         0.00       500.00       500.00"), std::string::npos)
      << LineWith(control, "NEW99");
}

TEST_F(Fixlist2, TheYearEndWaitsForEveryOtherWorkstationToLeaveTheModule) {
  // Another terminal works in fixed assets (asset maintenance holds the module shared).
  ::setenv("SUITE_TERMINAL_ID", "OTHER", 1);
  RunningFunction(1, 1);
  Keys("");
  LockModuleShared("FA/", "FA");
  std::string other;
  FetchParameterString(other);
  // The other terminal's handle is copied out before the parameter string is blanked below; the
  // test needs it at the end to let go of the module.
  const int16_t otherHandle = GetParameterHandle(other, 116);
  ::setenv("SUITE_TERMINAL_ID", "FATEST", 1);
  // Blanked to its full length, so that the year end does not start with the other terminal's
  // handle as its own.
  ParameterString() = std::string(kParameterLength, ' ');

  auto& keys = RunYearEnd("{Enter}{S-F10}");
  EXPECT_TRUE(keys.ShowedMessage(OtherUsersInModuleText("Fixed Assets"))) << keys.Messages();
  EXPECT_FALSE(keys.Showed("Report Output")) << "nothing is asked before the module is held alone";
  EXPECT_EQ(StoredOptions().lastDepreciationYear, "98");
  int closed = 0;
  LockServiceClose(otherHandle, closed);
}

TEST_F(Fixlist2, WithTheTransferThroughTheYearEndOnlyTheYearMovesOn) {
  AddWorkedAssets();
  FixedAssetOptions o = StoredOptions();
  o.glTransferEndingDate = " 18261";  // 12/31/99
  StoreOptions(o);
  RunYearEnd(DiskRun());
  EXPECT_EQ(StoredOptions().lastDepreciationYear, "99");
  // The transfer date already equals the year end, so no depreciation is left to add: the 3,000
  // stands, and the year still moves from 98 to 99.
  EXPECT_DOUBLE_EQ(Stored("SL0001").books[kTaxBook].accumulated, 3000);
  EXPECT_NE(Report("GL.TXT").find("THE DEPRECIATION WAS TRANSFERRED THROUGH 12/31/99 ALREADY"), std::string::npos);
}

TEST_F(Fixlist2, AYearThatEndsAfterTheLastDayNumberIsRefused) {
  FixedAssetOptions o = StoredOptions();
  // The run would close the year after the stored one. Its last day, 12/31/2039, would be number
  // 32871, more than the 32767 a 16-bit date can hold.
  o.lastDepreciationYear = "38";  // 2039 ends on 12/31/2039
  StoreOptions(o);
  auto& keys = RunYearEnd("{Enter}{S-F10}");
  EXPECT_TRUE(
      keys.ShowedMessage("The fiscal year 2039 ends after 09/18/2039, the last date the Fixed Assets files "
                         "can hold."))
      << keys.Messages();
  EXPECT_EQ(StoredOptions().lastDepreciationYear, "38");
}

// ---- the program ----------------------------------------------------------------------------------

class Fixlist2Program : public FixkeepTest {
 protected:
  void SetUp() override {
    FixkeepTest::SetUp();
    FaShared().RunningProgram = kFixlist2Program;
  }
  // The program from the parameter string of `selection`; it ends at the suite menu.
  RecordingTerminal& RunProgram(int selection, const std::string& script) {
    RunningFunction(4, selection);
    auto& keys = Keys(script);
    // Inside this class the bare name means the fixture, so suite:: is needed to reach the
    // program's own function. The end of the program comes back here as a return value of 0, not
    // as the exception RunYearEnd expects.
    EXPECT_EQ(RunModuleProgram(suite::Fixlist2Program()), 0) << Snapshots();
    EXPECT_EQ(Started(), "MENU.RTM");
    return keys;
  }
};

TEST_F(Fixlist2Program, AnEmptyAssetFileStopsEverySelection) {
  CreateCompany();
  // The last argument decides whether the asset file starts with records: false gives the empty
  // file this test needs, and the next test passes true to get beyond the opener's check.
  ASSERT_EQ(CreateFixedAssetsCompanyFiles("FA/", "01", false), 0);
  for (int selection : {5, 6}) {
    started_.clear();
    auto& keys = RunProgram(selection, "{Enter}{S-F10}");
    EXPECT_TRUE(keys.ShowedMessage("Asset File is empty, reports cannot be run")) << keys.Messages();
  }
}

TEST_F(Fixlist2Program, ASelectionOfNoFunctionAndTheQueryProgram) {
  CreateCompany();
  ASSERT_EQ(CreateFixedAssetsCompanyFiles("FA/", "01", true), 0);
  // Selection 7 passes the check for an empty file and then matches no function. Selection 6 below
  // is a valid one, but the program it wants to start is not there; both runs still end at the
  // menu.
  auto& wrong = RunProgram(7, "{Enter}{S-F10}");
  EXPECT_TRUE(wrong.ShowedMessage("Program Implementation Error!")) << wrong.Messages();
  started_.clear();
  auto& query = RunProgram(6, "{Enter}{S-F10}");
  EXPECT_TRUE(query.ShowedMessage("Program QRX.EXE not found.")) << query.Messages();
  EXPECT_TRUE(query.Showed("Please wait while the report program is loading..."));
}

// ---- the report range prompts ------------------------------------------------------------------

class ReportRange : public Fixlist2 {
 protected:
  // The prompts over `script`, on the open files; the range they leave.
  FaReportRange Ask(const std::string& script, int16_t& result) {
    Open(4, 5);
    Keys(script);
    // Reset on each call, so that a range left by an earlier script cannot show up in the result.
    FaShared().Range = FaReportRange{};
    AskReportRange();
    result = SharedScreen().InputResult;
    return FaShared().Range;
  }
};

TEST_F(ReportRange, AllClassesOrARangeOfClassesAndOfAssetsInOneClass) {
  int16_t result = -1;
  const FaReportRange all = Ask("A", result);
  EXPECT_EQ(result, 0);
  // Twelve zero bytes sort before any real key, and the empty upper key of the next check stands
  // for no upper limit.
  EXPECT_EQ(all.FromKey(), std::string(12, '\0'));
  EXPECT_EQ(all.ToKey(), "");
  // Two classes: no asset is asked.
  const FaReportRange two = Ask("Rfurn{Enter}TRUCK{Enter}", result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(two.FromKey(), std::string("FURN  ") + std::string(6, '\0'));
  EXPECT_EQ(two.ToKey(), "TRUCK " + std::string(6, '~'));
  EXPECT_FALSE(two.assetRangeChosen);
  // One class: the assets in it.
  const FaReportRange one = Ask("RBLDG{Enter}BLDG{Enter}RBLDG01{Enter}SHOP84{Enter}", result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(one.FromKey(), "BLDG  BLDG01");
  EXPECT_EQ(one.ToKey(), "BLDG  SHOP84");
  EXPECT_TRUE(one.assetRangeChosen);
}

TEST_F(ReportRange, CodesNotOnFileAndReversedRangesAreRefused) {
  int16_t result = -1;
  // NOPE is refused and Enter clears the message; FURN is taken. BLDG sorts before FURN and is
  // refused in turn, but just the ending class is asked again, so FURN stays and TRUCK completes
  // the range.
  const FaReportRange classes = Ask("RNOPE{Enter}{Enter}FURN{Enter}BLDG{Enter}{Enter}TRUCK{Enter}", result);
  EXPECT_TRUE(terminal_->ShowedMessage("Class code not found")) << terminal_->Messages();
  EXPECT_TRUE(terminal_->ShowedMessage("Ending Class code precedes beginning Class code ")) << terminal_->Messages();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(classes.FromKey(), std::string("FURN  ") + std::string(6, '\0'));
  EXPECT_EQ(classes.endClass, "TRUCK ");
  // The same course for assets: ZZZ is not on file, and BLDG01 sorts before SHOP84. Ending on the
  // asset the range begins with is allowed and selects that one asset.
  const FaReportRange assets =
      Ask("RBLDG{Enter}BLDG{Enter}RZZZ{Enter}{Enter}SHOP84{Enter}BLDG01{Enter}{Enter}SHOP84{Enter}", result);
  EXPECT_TRUE(terminal_->ShowedMessage("Invalid Asset Code")) << terminal_->Messages();
  EXPECT_TRUE(terminal_->ShowedMessage("Ending asset precedes Beginning asset")) << terminal_->Messages();
  EXPECT_EQ(assets.FromKey(), "BLDG  SHOP84");
  EXPECT_EQ(assets.ToKey(), "BLDG  SHOP84");
  // Escape goes back to the menu; leaving the menu leaves the range as it was.
  const FaReportRange left = Ask("RFURN{Enter}{Esc}{Esc}", result);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(left.ToKey(), "");
}

TEST_F(ReportRange, TheReportDateReplacesTheSharedOne) {
  Open(4, 5);
  FaShared().Range.reportDate = Day(1999, 3, 15);
  // Enter alone accepts the date on offer, so the shared date must come out unchanged. The digits
  // 063099 below replace it with 06/30/99, and F10 leaves the prompt with result 2.
  Keys("{Enter}");
  AskReportDate();
  EXPECT_EQ(FaShared().Range.reportDate, Day(1999, 3, 15));
  Keys("063099{Enter}");
  AskReportDate();
  EXPECT_EQ(SharedScreen().InputResult, 0);
  EXPECT_EQ(FaShared().Range.reportDate, Day(1999, 6, 30));
  Keys("{F10}");
  AskReportDate();
  EXPECT_EQ(SharedScreen().InputResult, 2);
}

}  // namespace
}  // namespace suite
