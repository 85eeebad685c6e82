// The paymaster worksheet and the transaction list: their print lines against
// layouts worked by hand (the rate and hours columns of the worksheet, the summary
// and detail lines of the list), and both printed to a disk file from the demo
// company through their menus, with the "nothing printed" and "file is empty" cases.
#include <gtest/gtest.h>

#include "payroll/wagrun1/paymaster_worksheet_form.h"
#include "payroll/wagrun1/tests/wagrun1_fixture.h"
#include "payroll/wagrun1/transaction_list_form.h"

namespace suite {
namespace {

using testing::Wagrun1Test;

// Checks the two forms at two levels. Plain tests build records in memory with Employee,
// WeeklyHours and Labels, call the form functions directly and compare lines by position, so a
// moved column fails even when the figures are right. The PayrollReportsTest cases change the demo
// files first, open them through the fixture, play a key script through the menus and search the
// text file that results. Indexes passed to substr count from 0 while the print columns named in
// comments count from 1, so index 34 is column 35.
EmployeeRecord0 Employee(char type, double payRate) {
  EmployeeRecord0 r0 = EmployeeRecord0Layout().Blank();
  r0.department = "01";
  r0.employeeId = "1001";
  r0.name = "BAKER, ANN";
  r0.socialSecurityNumber = "000-00-1001";
  r0.payCycle = 'W';
  r0.payType = type;
  r0.payRateTimesTen = payRate * 10;
  r0.shift = '2';
  r0.commissionPercent = 250;
  return r0;
}

// The second and third hours stay 0, which is why their worksheet columns print 0.00 in the hourly
// case.
EmployeeRecord1 WeeklyHours(double regular) {
  EmployeeRecord1 r1 = EmployeeRecord1Layout().Blank();
  r1.weeklyStandardHours = {regular, 0, 0};
  return r1;
}

// The first character of an income label is its marker, a star or a blank, and the form prints it
// as part of the label. The padding inside the labels matters, because the expected lines below
// include it.
WorksheetLabels Labels() {
  WorksheetLabels labels;
  labels.incomes = {"*Tips", " BONUS   ", "*MEALS   ", "*CAR     "};
  labels.taxCodes = {"CALIFORNIA WH.", "TAX CODE 2 WH.", "TAX CODE 3 WH.", "TAX CODE 4 WH."};
  for (size_t d = 0; d < 6; ++d) labels.deductions[d] = "DED" + std::to_string(d + 1) + "     DED.";
  return labels;
}

TEST(PaymasterWorksheetForm, RateAndStandardHoursOfEachPayType) {
  // Columns from 35: sixteen a field, the number right-aligned ahead of its blanks.
  const auto hourly = PaymasterWorksheetForm(Employee('H', 12.5), WeeklyHours(40), Labels());
  // The count is fixed first with ASSERT, since the checks below index into the lines and would
  // read past the end of a shorter form.
  ASSERT_EQ(hourly.size(), 18u);
  // Four fields of sixteen make the 64 characters compared: 9 blanks and "12.500 " for the rate,
  // then three hours fields that keep two blanks after the number.
  EXPECT_EQ(hourly[2].substr(34, 64), std::string(9, ' ') + "12.500 " + std::string(9, ' ') + "40.00  " +
                                          std::string(10, ' ') + "0.00  " + std::string(10, ' ') + "0.00  ");
  EXPECT_EQ(hourly[1].substr(34, 32), "-----RATE-----  ---REG. HRS.--  ");
  EXPECT_EQ(hourly[10].substr(0, 19), "SHIFT          :  2");
  EXPECT_EQ(hourly[11].substr(0, 31), "PAY RATE       : " + std::string(7, ' ') + "12.500 ");

  const auto salaried = PaymasterWorksheetForm(Employee('S', 52000), WeeklyHours(40), Labels());
  // A salary is yearly, so the hourly rate is derived from the weekly standard hours: 40 x 52 =
  // 2,080 hours, and 52,000 / 2,080 = 25.000.
  EXPECT_EQ(salaried[2].substr(34, 16), std::string(9, ' ') + "25.000 ") << "52,000 / (40 x 52)";
  EXPECT_EQ(salaried[11].substr(0, 8), "SALARY  ");
  // Zero standard hours would make the divisor 0, so fourteen dashes and two blanks fill the same
  // sixteen columns.
  EXPECT_EQ(PaymasterWorksheetForm(Employee('S', 52000), WeeklyHours(0), Labels())[2].substr(34, 16),
            std::string(14, '-') + "  ")
      << "no standard hours: the rate is left for the paymaster";

  const auto commission = PaymasterWorksheetForm(Employee('C', 18000), WeeklyHours(0), Labels());
  // The percent is stored in hundredths: the 250 set by Employee prints as 2.50.
  EXPECT_EQ(commission[10].substr(0, 31), "COMMISSION %   :          2.50 ");
  EXPECT_EQ(commission[1].substr(50, 16), "-----SALES----  ");
  EXPECT_EQ(commission[9].substr(67, 29), std::string(29, ' ')) << "no distribution columns";
}

TEST(PaymasterWorksheetForm, IncomesDistributionAndTheDeductionColumn) {
  const auto lines = PaymasterWorksheetForm(Employee('H', 12.5), WeeklyHours(40), Labels());
  EXPECT_EQ(lines[0].substr(0, 20), "EMPLOYEE CODE 011001");
  EXPECT_EQ(lines[0].substr(34, 35), std::string(27, '-') + "EARNINGS");
  // The label is padded to 15, then come a colon, a blank, 14 dashes and two blanks, 33 in all.
  // From index 34 that puts the distribution heading at 67.
  EXPECT_EQ(lines[9].substr(34, 63), "*Tips" + std::string(10, ' ') + ": --------------  Gross Pay Acct. Distribution  ");
  EXPECT_EQ(lines[10].substr(34, 16), " BONUS         :");
  EXPECT_EQ(lines[13].substr(34, 3), "EIC");
  EXPECT_EQ(lines[2].substr(99), "FICA          : --------------  ");
  EXPECT_EQ(lines[4].substr(99, 14), "CALIFORNIA WH.");
  EXPECT_EQ(lines[13].substr(99, 13), "DED6     DED.");
  EXPECT_EQ(lines[14], "TAKE GROUP TERM LIFE FICA (Y/N)?: ---");
  EXPECT_EQ(lines[15], "");
}

TEST(TransactionListForm, PrintUsingFieldsAndTexts) {
  // One field of each kind, with values taken in order: -12.345 rounds to 12.35 with its minus
  // behind, "!" takes the star of "*x", the backslash pair is 5 wide and cuts "BONUS ONE" to
  // "BONUS", and the lone "#" takes 7.
  EXPECT_EQ(PrintUsing("A ###.##- !\\   \\#", {-12.345, std::string("*x"), std::string("BONUS ONE"), 7.0}),
            "A  12.35- *BONUS7");
  // A positive number leaves a blank in the place of the minus, hence the trailing blank.
  EXPECT_EQ(PrintUsing("REG. HOURS     ######.##-", {40.0}), "REG. HOURS         40.00 ");
}

// Amounts are indexed from 0 here, while the form counts its fields from 1: amounts[3] is field 4,
// the commissions, and amounts[15] is field 16, the first deduction.
TEST(TransactionListForm, SummaryOfADrawEmployeeWithNoDraw) {
  TransactionRecord0 t0 = TransactionRecord0Layout().Blank();
  t0.amounts[0] = -1;  // no draw this period
  t0.amounts[3] = 3200;
  t0.amounts[15] = 10;
  // Hours taken are stored in hundredths, so 800 prints as 8.00.
  t0.sickHoursTaken = 800;
  t0.priorDrawApplied = 300;
  EmployeeRecord0 r0 = Employee('D', 30000);
  TransactionListLabels labels;
  labels.incomeMarkers = {'*', ' ', '*', '*'};
  labels.incomeNames = {"BONUS   ", "MEALS   ", "CAR     "};
  labels.taxCodes = {"TAX CODE 1 WH.", "TAX CODE 2 WH.", "TAX CODE 3 WH.", "TAX CODE 4 WH."};
  labels.deductions = {"HEALTH   DED.", "UNION    DED.", "401K     DED.", "         DED.", "         DED.",
                       "         DED."};
  const auto lines = TransactionSummaryLines(t0, r0, labels);
  // Three heading lines and six rows of figures; a draw employee gets no distribution block.
  ASSERT_EQ(lines.size(), 9u);
  // The name is padded to 24 and followed by four blanks: 10 letters and 18 blanks make 28.
  EXPECT_EQ(lines[1], "EMPLOYEE: 011001    BAKER, ANN" + std::string(18, ' ') + "000-00-1001");
  // The format's texts and fields, the fields worked by hand: -1 prints as 0.
  EXPECT_EQ(lines[3], std::string("REG. EARNINGS  ") + "      0.00 " + "*" + "TIPS          " + "     0.00 " +
                          " FICA           " + "     0.00 " + " " + "HEALTH   DED.  " + "    10.00 " +
                          " REG. HOURS     " + "     0.00 ");
  EXPECT_EQ(lines[4].substr(0, 41), std::string("OVT1 EARNINGS  ") + "      0.00 " + " BONUS         ");
  EXPECT_EQ(lines[6].substr(0, 26), "COMMISSIONS       3200.00 ");
  EXPECT_EQ(lines[6].substr(lines[6].size() - 25), "SICK HRS TAKEN      8.00 ");
  EXPECT_EQ(lines[8].substr(0, 26), "PRIOR YR DRAW      300.00 ");

  TransactionRecord1 t1 = TransactionRecord1Layout().Blank();
  // The line has earnings of 900, so the empty result below comes from pay type D and not from a
  // blank record.
  t1.hours[0] = {'1', 0, 225, 'R', 225, 40, 900};
  EXPECT_TRUE(TransactionDetailLines(t0, t1, 'D').empty()) << "a draw employee has no hours lines; no commission lines";
}

TEST(TransactionListForm, HoursAndCommissionLinesSideBySide) {
  TransactionRecord0 t0 = TransactionRecord0Layout().Blank();
  t0.commissions[0] = {36000, 5, 1800};
  TransactionRecord1 t1 = TransactionRecord1Layout().Blank();
  // The figures agree with each other: (10.00 + 0.50) x 1.5 = 15.75 an hour, and 4 hours give
  // 63.00. Both rates are stored times ten.
  t1.hours[0] = {'2', 0.5, 100, '1', 157.5, 4, 63};
  // Earnings of -30 are not zero, so the line still prints and the list goes on.
  t1.hours[1] = {'1', 0, 100, '1', 150, -2, -30};  // a correction prints its earnings as 0
  t1.distribution[0].account = " 51000";
  const auto lines = TransactionDetailLines(t0, t1, 'C');
  // Two hours lines and one commission share rows, so the longer list sets the count; the third
  // hours entry has no earnings and ends it.
  ASSERT_EQ(lines.size(), 2u);
  // Shift at 3, differential at 11, base rate at 22, type at 34, actual rate at 37,
  // hours at 49, earnings at 58; sales base at 89, percent at 101, commission at 109.
  EXPECT_EQ(lines[0], std::string("  2") + std::string(7, ' ') + "  0.50 " + std::string(4, ' ') + "   10.000 " +
                          "  1  " + "   15.750 " + "  " + "  4.00 " + "  " + "    63.00 " + std::string(21, ' ') +
                          " 36000.00 " + "  " + "  5.00 " + " " + "  1800.00 ")
      << "a commission employee's hours lines have no account";
  EXPECT_EQ(lines[1].substr(0, 67), std::string("  1") + std::string(7, ' ') + "  0.00 " + std::string(4, ' ') +
                                        "   10.000 " + "  1  " + "   15.000 " + "  " + "  2.00-" + "  " + "     0.00 ");

  TransactionRecord0 salaried = TransactionRecord0Layout().Blank();
  // An account with no amount adds nothing to the total, so the block stays away until the second
  // entry gets its 400.
  salaried.distribution[0] = {"     0", 0};
  EmployeeRecord0 r0 = Employee('S', 52000);
  EXPECT_EQ(TransactionSummaryLines(salaried, r0, {}).size(), 9u) << "no distribution: no block";
  salaried.distribution[1] = {" 51000", 400};
  const auto block = TransactionSummaryLines(salaried, r0, {});
  ASSERT_EQ(block.size(), 11u);
  EXPECT_EQ(block[9], "GROSS PAY DISTRIBUTION");
  // The first entry is skipped rather than printed as zero, so 51000 follows the eight leading
  // blanks directly.
  EXPECT_EQ(block[10], std::string(8, ' ') + "  ACCOUNT  " + " 51000" + "  AMOUNT  " + "   400.00 ");
  const auto hourly = TransactionDetailLines(t0, t1, 'H');
  // Index 80 is column 81. Nothing follows the account, because pay type H leaves out the
  // commission that t0 still holds.
  EXPECT_EQ(hourly[0].substr(80), " 51000");
}

class PayrollReportsTest : public Wagrun1Test {
 protected:
  // Runs `step` on a key script; the files must be open already. Too few keys end in the
  // exception, reported with the screens seen, and too many show up in the KeysLeft check, so a
  // script has to match the dialogue exactly.
  void Play(const std::string& keys, const std::function<void()>& step) {
    Keys(keys);
    try {
      AsTheProgramDoes(step);
    } catch (const KeyScriptExhausted&) {
      ADD_FAILURE() << "the keys ran out\n" << Snapshots();
    }
    EXPECT_EQ(terminal_->KeysLeft(), 0u) << Snapshots();
  }
};

TEST_F(PayrollReportsTest, TheWorksheetOfEveryActiveEmployee) {
  // FOX is made inactive before Open, as ChangeRecord0 works on the file itself; the expectations
  // below look for the employees around the gap.
  ChangeRecord0("02", "2001", [](EmployeeRecord0& r0) { r0.active = 'I'; });
  Open(1);
  Play("Dsheet.txt{Enter}"  // the report output
       "P{Enter}A"          // the worksheet, the report date, all departments
       "{F10}{Esc}",        // the procedure menu, the payroll menu
       RunWorksheetSelection);
  const std::string text = FileText("sheet.txt");
  EXPECT_NE(text.find("Paymaster Worksheet"), std::string::npos);
  EXPECT_NE(text.find("EMPLOYEE CODE 011001"), std::string::npos);
  EXPECT_NE(text.find("BAKER, ANN" + std::string(24, ' ') + std::string(9, ' ') + "22.500 "), std::string::npos)
      << text;
  EXPECT_EQ(text.find("EMPLOYEE CODE 022001"), std::string::npos) << "FOX is inactive";
  EXPECT_NE(text.find("EMPLOYEE CODE 022003"), std::string::npos);
  EXPECT_NE(text.find("*** End of Paymaster Worksheet ***"), std::string::npos);
}

TEST_F(PayrollReportsTest, AWholeDepartmentOfInactiveEmployeesPrintsNothing) {
  // Both employees of the department must be inactive, or the selection would still print one
  // worksheet.
  for (const char* id : {"1001", "1002"}) ChangeRecord0("01", id, [](EmployeeRecord0& r0) { r0.active = 'I'; });
  Open(1);
  Play("Dsheet.txt{Enter}P{Enter}"
       "M****{Enter}"  // every employee of department 01 (the first offered)
       "{Enter}"       // 034
       "{Esc}{Esc}{F10}{Esc}",
       RunWorksheetSelection);
  EXPECT_TRUE(terminal_->Showed("Nothing was printed.")) << Snapshots();
}

TEST_F(PayrollReportsTest, TheTransactionListOfTheDemoCompany) {
  Open(2);
  Play("{Enter}"              // message 047
       "LDlist.txt{Enter}"    // the list, to a disk file
       "A"                    // all departments
       "{F10}{Esc}",          // the sub-menu, the payroll menu
       ShowExceptionsMenu);
  const std::string text = FileText("list.txt");
  EXPECT_NE(text.find("Transaction File List"), std::string::npos);
  EXPECT_NE(text.find("EMPLOYEE: 022002    GRAY, HANNAH"), std::string::npos) << text;
  EXPECT_NE(text.find("COMMISSIONS       1800.00 "), std::string::npos) << text;
  // The commission line as the form lays it out, with 5 percent of 36,000 = 1,800; the line break
  // straight after it shows that nothing follows.
  EXPECT_NE(text.find(std::string(" 36000.00 ") + "  " + "  5.00 " + " " + "  1800.00 \n"), std::string::npos) << text;
  EXPECT_NE(text.find("EMPLOYEE: 022003    LANE, OSCAR"), std::string::npos);
  EXPECT_EQ(text.find("EMPLOYEE: 011001"), std::string::npos) << "BAKER has no transactions";
  EXPECT_NE(text.find("*** End of Transaction File List ***"), std::string::npos);
}

TEST_F(PayrollReportsTest, AnEmptyTransactionFileSaysSo) {
  OpenInSlots({"PRTRN.D01"});
  auto& s = Shared();
  // Takes the first key again on each pass, because the one found before has just been deleted.
  // The loop ends when no entry is found, and the ASSERT leaves the test if a delete fails, which
  // would otherwise find the same key forever.
  for (;;) {
    s.FileSlot = 1;
    s.Files.KeyNumber[1] = 1;
    s.RecordOperation = kSeekFirst;
    SeekKey();
    if (!EntryFound(s.FileStatus)) break;
    DeleteKey();
    ASSERT_EQ(s.FileStatus, 0);
  }
  // Slot 1 is given up here before Open sets up the files for the menu.
  CloseAllFiles();
  Open(2);
  // One Enter more than the script of a filled list, after the "A", to answer the message.
  Play("{Enter}LDlist.txt{Enter}A{Enter}{F10}{Esc}", ShowExceptionsMenu);
  EXPECT_TRUE(terminal_->ShowedMessage("Payroll Transaction File For 01 Is Empty")) << Snapshots();
}

}  // namespace
}  // namespace suite
