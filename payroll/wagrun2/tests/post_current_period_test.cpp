// Post Current Period on the demo company, driven through WAGRUN2's selection 8:
// the period of 03/13/26 posted with detail G/L entries into generation 02, the
// refusal when no register was printed, an employee excluded from the run, the
// month's last posting moving the G/L period on, the run stopped before its switch
// and run again, and a G/L transfer file that cannot take the posting, which leaves
// every file as it was.
#include <gtest/gtest.h>

#include <cmath>

#include "payroll/wagrun2/tests/wagrun2_fixture.h"

namespace suite {
namespace {

using testing::Wagrun2Test;

// Disk output, the period-ending date, not the month's last posting, detail
// entries; no union reset, the new generation in the data path; the menu left.
constexpr const char* kPostDetail = "Dpost.txt{Enter}{Enter}ND{Enter}N{Enter}{Esc}";

double Total(const std::vector<TempGLTransactionRecord>& records, const std::string& account) {
  double total = 0;
  for (const auto& r : records)
    if (r.account == account) total += r.amount;
  return std::round(total * 100) / 100;
}

TEST_F(Wagrun2Test, ThePeriodPostsIntoTheNextGenerationAndTheGLTransferFile) {
  PeriodAtStatus('4');
  std::map<std::string, double> net;
  for (const char* id : {"011001", "011002", "022001", "022002", "022003"})
    net[id] = Record1(std::string(id).substr(0, 2), std::string(id).substr(2)).netPay;
  Open(8);
  Keys(kPostDetail);
  AsTheProgramDoes(RunPostCurrentPeriod);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();

  // The options switched to generation 02; the G/L period stays (not the last posting).
  EXPECT_EQ(Options().employeeGeneration, "02");
  EXPECT_EQ(Options().glTransferPeriod, 1);
  // Generation 02 holds the posted employees; generation 01 is the backup, unchanged.
  for (const std::string& key : Keys2("02")) EXPECT_EQ(key[8], '5') << key;
  for (const std::string& key : Keys2("01")) EXPECT_EQ(key[8], '4') << key;
  const EmployeeRecord2 baker = Record2("01", "1001", "02");
  EXPECT_DOUBLE_EQ(baker.quarterToDate[0], 900.00);
  EXPECT_DOUBLE_EQ(baker.quarterToDate[1], 168.75);
  EXPECT_DOUBLE_EQ(baker.yearToDate[10], 86.33);
  EXPECT_EQ(baker.quarterWeeks, 100);
  EXPECT_DOUBLE_EQ(Record2("01", "1001", "01").quarterToDate[0], 0);
  // The transactions of the posted period are gone.
  EXPECT_TRUE(KeysOf("PRTRN.D01").empty());

  // The G/L transfer: balanced, dated, source "P"; net pay is what the checks paid.
  const std::vector<TempGLTransactionRecord> gl = Transfers("PR01X.D01");
  ASSERT_FALSE(gl.empty());
  double sum = 0, nets = 0;
  for (const auto& r : gl) {
    sum += r.amount;
    EXPECT_EQ(r.source, 'P');
    EXPECT_EQ(DateToText(r.date), "03/13/26");
  }
  for (const auto& [id, amount] : net) nets += amount;
  EXPECT_NEAR(sum, 0, 0.001);
  EXPECT_DOUBLE_EQ(Total(gl, " 10100"), -std::round(nets * 100) / 100);
  // Gross pay by department: 900.00 + 168.75 and 2,400.00 in 01; 5,000.00, 2,550.00
  // and the commission of 3,200.00 in 02 (the 2,500.00 draw goes to its account).
  EXPECT_DOUBLE_EQ(Total(gl, " 60101"), 3468.75);
  EXPECT_DOUBLE_EQ(Total(gl, " 60102"), 10750.00);
  EXPECT_DOUBLE_EQ(Total(gl, " 13100"), 2500.00);
  // FUTA 0.6 %: 6.41 + 14.40 + 30.00 + 15.30 + 34.20.
  EXPECT_DOUBLE_EQ(Total(gl, " 61200"), 100.31);
  EXPECT_DOUBLE_EQ(Total(gl, " 22400"), -100.31);

  const std::string text = FileText("post.txt");
  EXPECT_NE(text.find("General Ledger Transaction Register"), std::string::npos);
  EXPECT_NE(text.find("PERIOD ENDING 03/13/26"), std::string::npos);
  EXPECT_NE(text.find(" 60101  01  P   GROSS PAY                  03/13/26     3468.75 "), std::string::npos) << text;
  EXPECT_NE(text.find("Post Current Period Control Report"), std::string::npos);
  EXPECT_NE(text.find("TOTAL EMPLOYEES PROCESSED: 5"), std::string::npos);
  EXPECT_NE(text.find("*** End of Post Current Period Control Report ***"), std::string::npos);
}

TEST_F(Wagrun2Test, WithoutARegisterPrintedThePeriodCannotBePosted) {
  PeriodAtStatus('3');
  Open(8);
  Keys("Dpost.txt{Enter}{Enter}{Esc}");
  AsTheProgramDoes(RunPostCurrentPeriod);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  EXPECT_TRUE(terminal_->ShowedMessage("***   PAYROLL REGISTER NOT PRINTED FOR 5 EMPLOYEES   ***\r"
                                       "***   CANNOT RUN POST CURRENT PERIOD   ***"))
      << Snapshots();
  EXPECT_EQ(Options().employeeGeneration, "01");
  EXPECT_FALSE(FileThere("PR02EMP.D01"));
}

TEST_F(Wagrun2Test, AnExcludedEmployeeLetsTheRunStartAndIsPostedWithoutEntries) {
  PeriodAtStatus('4');
  SetStatus("01", "1001", '9');
  Open(8);
  Keys(kPostDetail);
  AsTheProgramDoes(RunPostCurrentPeriod);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  EXPECT_DOUBLE_EQ(Total(Transfers("PR01X.D01"), " 60101"), 2400.00) << "only the salaried employee of 01";
  EXPECT_EQ(Record0("01", "1001", "02").processingStatus, '5');
  EXPECT_DOUBLE_EQ(Record2("01", "1001", "02").quarterToDate[0], 0) << "posted without totals";
}

TEST_F(Wagrun2Test, TheLastPostingOfTheLastPeriodMovesTheGLPeriodToOneAndTheMonthOn) {
  PeriodAtStatus('4');
  ChangeOptions([](PayrollOptions& o) { o.glTransferPeriod = 12; });
  Open(8);
  Keys("Dpost.txt{Enter}{Enter}YS{Enter}N{Enter}{Esc}");
  AsTheProgramDoes(RunPostCurrentPeriod);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  EXPECT_EQ(Options().glTransferPeriod, 1);
  EXPECT_EQ(Header("02").currentMonth, 4);
  EXPECT_EQ(Header("01").currentMonth, 3);
  // Summary entries: one record per account and side, without a description.
  const std::vector<TempGLTransactionRecord> gl = Transfers("PR12X.D01");
  ASSERT_FALSE(gl.empty());
  for (const auto& r : gl) EXPECT_EQ(r.description, std::string(25, ' '));
  EXPECT_DOUBLE_EQ(Total(gl, " 61200"), 100.31);
  EXPECT_TRUE(KeysOf("PR01X.D01").empty()) << "the new period's transfer file, empty";
}

TEST_F(Wagrun2Test, ARunStoppedBeforeTheSwitchLeavesTheOldGenerationCurrentAndRunsAgain) {
  PeriodAtStatus('4');
  // What a run stopped in its employee loop leaves: part of generation 02.
  OpenInSlots({"PR01EMP.D01"});
  CloseAllFiles();
  std::filesystem::copy_file(dir_ / "PR01EMP.D01", dir_ / "PR02EMP.D01");
  std::filesystem::copy_file(dir_ / "PR01EMP.K01", dir_ / "PR02EMP.K01");
  EXPECT_EQ(Options().employeeGeneration, "01");
  Open(8);
  Keys("Dpost.txt{Enter}{Enter}ND{Enter}N{Enter}"
       "Y"  // the caution: generation 02 is erased and made again
       "{Esc}");
  AsTheProgramDoes(RunPostCurrentPeriod);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  EXPECT_TRUE(terminal_->Showed("C A U T I O N") || terminal_->Messages().find("C A U T I O N") != std::string::npos)
      << Snapshots();
  EXPECT_EQ(Options().employeeGeneration, "02");
  for (const std::string& key : Keys2("02")) EXPECT_EQ(key[8], '5') << key;
}

TEST_F(Wagrun2Test, AGLTransferFileOfAnotherFormStopsThePostingBeforeAnythingIsWritten) {
  PeriodAtStatus('4');
  // A period transfer file of another record length could not take the G/L
  // transfer records: the posting stops before it writes anything.
  FileCreateBlock block;
  block.CreateFileName = "PR01X.D01";
  block.CreateFileType = 303;
  block.CreateRecordLength = 40;
  block.CreateKeyLength[0] = 6;
  block.CreateKeyDuplicates[0] = 1;
  int16_t status = -1;
  CreateKeyedFile(block, status);
  ASSERT_EQ(status, 0);
  const std::vector<std::string> transactions = KeysOf("PRTRN.D01");
  ASSERT_FALSE(transactions.empty());
  Open(8);
  Keys("Dpost.txt{Enter}{Enter}ND{Enter}N{Enter}{Enter}{Esc}");
  AsTheProgramDoes(RunPostCurrentPeriod);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  EXPECT_TRUE(terminal_->ShowedMessage("PR01X.D01 is not a G/L transfer file of this system: nothing is posted."))
      << Snapshots();
  EXPECT_FALSE(FileThere("PR02EMP.D01")) << "the new generation begun is removed again";
  EXPECT_EQ(Options().employeeGeneration, "01");
  EXPECT_EQ(KeysOf("PRTRN.D01"), transactions) << "the transactions stay with the old generation";
  EXPECT_TRUE(KeysOf("PR01X.D01").empty());
  for (const std::string& key : Keys2("01")) EXPECT_EQ(key[8], '4') << key;
}

TEST_F(Wagrun2Test, ANewGenerationInADirectoryOfItsOwnTakesTheTaxAndTransactionFilesWithIt) {
  PeriodAtStatus('4');
  SetStatus("02", "2002", '9');  // GRAY's commission stays for the next period
  Open(8);
  Keys("Dpost.txt{Enter}{Enter}ND{Enter}N"
       "BACKUP{Enter}"  // a directory that does not exist yet
       "Y"              // 025: create it
       "{Esc}");
  AsTheProgramDoes(RunPostCurrentPeriod);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  EXPECT_TRUE(FileThere("BACKUP/PR02EMP.D01"));
  EXPECT_FALSE(FileThere("PR02EMP.D01"));
  EXPECT_TRUE(FileThere("BACKUP/PRTAX.D01"));
  EXPECT_EQ(FileText("BACKUP/PRTAX.D01"), FileText("PRTAX.D01"));
  const std::vector<std::string> left = {"0220020", "0220021"};
  EXPECT_EQ(KeysOf("PRTRN.D01"), left) << "LANE's transactions went with the posting";
  EXPECT_EQ(KeysOf("BACKUP/PRTRN.D01"), left) << "and from the copy";
  EXPECT_EQ(Options().employeeGeneration, "02");
}

TEST_F(Wagrun2Test, NotInterfacedThereAreNoGLQuestionsAndNoTransferFile) {
  PeriodAtStatus('4');
  ChangeOptions([](PayrollOptions& o) { o.glInterface = 'N'; });
  Open(8);
  Keys("Dpost.txt{Enter}{Enter}N{Enter}{Esc}");
  AsTheProgramDoes(RunPostCurrentPeriod);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  EXPECT_FALSE(terminal_->Showed("IS THIS THE LAST POSTING")) << Snapshots();
  EXPECT_FALSE(FileThere("PR01X.D01"));
  EXPECT_EQ(Options().employeeGeneration, "02");
  EXPECT_NE(FileText("post.txt").find("General Ledger Transaction Register"), std::string::npos);
}

}  // namespace
}  // namespace suite
