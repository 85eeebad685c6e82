// The reports of the pay period through WAGRUN2: the final payroll register that
// marks the printed employees ready to post (and leaves one whose check is not
// printed), the pre-check register that changes nothing, the hours and earnings
// report, the current-period deduction register without posted employees; and the
// program itself: a selection it does not hold, and Escape at the report output.
#include <gtest/gtest.h>

#include "payroll/wagrun2/tests/wagrun2_fixture.h"
#include "runtime/program/program_start.h"

namespace suite {
namespace {

using testing::Wagrun2Test;

TEST_F(Wagrun2Test, TheFinalRegisterMarksThePrintedEmployeesReadyToPost) {
  PeriodAtStatus('3');
  SetStatus("01", "1002", '2');  // DIAZ: calculated, no check printed
  Open(6);
  // The keys are queued before the program runs and are taken in order by its prompts. A prompt
  // added, dropped or moved shifts all later answers, which the KeysLeft check below is there to
  // notice.
  Keys("Dreg.txt{Enter}"  // the output
       "{Enter}"          // period ending
       "NY"               // not pre-check; final
       "A{F10}{Esc}");    // all departments; done; the menu left
  AsTheProgramDoes(RunPayrollRegister);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  for (const auto& [d, id] : {std::pair{"01", "1001"}, {"02", "2001"}, {"02", "2002"}, {"02", "2003"}}) {
    EXPECT_EQ(Record0(d, id).processingStatus, '4') << id;
  }
  EXPECT_EQ(Record0("01", "1002").processingStatus, '2');
  // The status is held twice, in record 0 and at position 8 of key 2. Both must move together,
  // since the scans for posting and closing go by the key.
  for (const std::string& key : Keys2()) EXPECT_EQ(key[8], key.substr(0, 6) == "011002" ? '2' : '4') << key;
  const std::string text = FileText("reg.txt");
  EXPECT_NE(text.find("Final Payroll Register"), std::string::npos);
  EXPECT_NE(text.find(" 011001    BAKER, ANN"), std::string::npos) << text;
  EXPECT_EQ(text.find(" 011002"), std::string::npos) << "status 2 is not on the final register";
  EXPECT_NE(text.find("BREAKDOWN OF MISCELLANEOUS INCOME AND TAX CODES FOR DEPARTMENT 02"), std::string::npos);
  EXPECT_NE(text.find("COMPANY TOTALS"), std::string::npos);
  EXPECT_NE(text.find("WARNING CODES LEGEND"), std::string::npos);
  EXPECT_NE(text.find("*** End of Final Payroll Register ***"), std::string::npos);
}

TEST_F(Wagrun2Test, APreCheckRegisterListsCalculatedAndPrintedEmployeesAndChangesNothing) {
  PeriodAtStatus('3');
  SetStatus("01", "1002", '2');
  SetStatus("02", "2001", '4');
  const std::vector<std::string> before = Keys2();
  Open(6);
  Keys("Dpre.txt{Enter}{Enter}YA{F10}{Esc}");
  AsTheProgramDoes(RunPayrollRegister);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  // Whole keys are compared, so any change of status or active flag by the pre-check run would
  // show.
  EXPECT_EQ(Keys2(), before);
  const std::string text = FileText("pre.txt");
  // This text is also part of "Final Payroll Register", so it takes the next check to tell the two
  // reports apart.
  EXPECT_NE(text.find("Payroll Register"), std::string::npos);
  EXPECT_EQ(text.find("Final Payroll Register"), std::string::npos);
  for (const char* code : {" 011001", " 011002", " 022001", " 022002", " 022003"})
    EXPECT_NE(text.find(code), std::string::npos) << code;
  // BAKER: 900.00 + 168.75 regular and overtime, federal 86.33, FICA 81.76, net 900.66.
  const size_t baker = text.find(" 011001    BAKER, ANN");
  // Without a match the position is npos and substr would throw, so the test has to stop here.
  ASSERT_NE(baker, std::string::npos);
  const std::string line = text.substr(baker, text.find('\n', baker) - baker);
  EXPECT_EQ(line.substr(23, 9), " 1068.75 ") << line;
  EXPECT_EQ(line.substr(63, 8), "  86.33 ") << line;
  EXPECT_EQ(line.substr(72, 8), "  81.76 ") << line;
  // The slice runs to the end of the line, so the net pay must be the last thing printed: 1,068.75
  // - 86.33 - 81.76 = 900.66.
  EXPECT_EQ(line.substr(122), "   900.66") << line;
}

TEST_F(Wagrun2Test, TheHoursAndEarningsReportTakesActiveCalculatedEmployees) {
  PeriodAtStatus('4');
  // The status stays 4, so it is the active flag alone that keeps this employee off the report.
  ChangeRecord0("02", "2001", [](EmployeeRecord0& r0) { r0.active = 'I'; });
  Open(5);
  Keys("Dhours.txt{Enter}{Enter}A{F10}{Esc}");
  AsTheProgramDoes(RunHoursEarningsReport);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  const std::string text = FileText("hours.txt");
  EXPECT_NE(text.find("Hours/Earnings Report"), std::string::npos);
  EXPECT_EQ(text.find("022001"), std::string::npos) << "an inactive employee";
  // BAKER's week: 40 and 5 hours, 900.00 and 168.75.
  const size_t baker = text.find("011001 BAKER, ANN");
  ASSERT_NE(baker, std::string::npos) << text;
  const std::string line = text.substr(baker, text.find('\n', baker) - baker);
  EXPECT_EQ(line.substr(22, 5), "W/H/1");
  EXPECT_EQ(line.substr(28, 8), "   40.00");
  EXPECT_EQ(line.substr(37, 8), "    5.00");
  EXPECT_EQ(line.substr(64, 10), "   900.00 ");
  // 900.00 over 40 hours is 22.50 an hour, and 5 hours at one and a half times that are 168.75.
  EXPECT_EQ(line.substr(75, 10), "   168.75 ");
  EXPECT_NE(text.find("DEPARTMENT TOTALS"), std::string::npos);
  EXPECT_NE(text.find("CODES LEGEND:"), std::string::npos);
}

TEST_F(Wagrun2Test, TheCurrentPeriodDeductionRegisterLeavesOutPostedEmployees) {
  PeriodAtStatus('3');
  SetStatus("02", "2003", '5');
  Open(7);
  Keys("Dded.txt{Enter}{Enter}C{Enter}A{F10}{Esc}");
  AsTheProgramDoes(RunDeductionRegister);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  const std::string text = FileText("ded.txt");
  EXPECT_NE(text.find("Deduction Register"), std::string::npos);
  EXPECT_EQ(text.find("022003"), std::string::npos) << "posted";
  EXPECT_NE(text.find("022002"), std::string::npos);
  // Leaving out the posted employee 2003 gives 2 of the 3 in department 02, and with both of
  // department 01 a grand total of 4.
  EXPECT_NE(text.find("DEPARTMENT 02  TOTALS - EMPLOYEES: 2"), std::string::npos) << text;
  EXPECT_NE(text.find("GRAND TOTALS - EMPLOYEES: 4"), std::string::npos);
}

TEST_F(Wagrun2Test, AManuallyChosenEmployeeOutsideTheReportIsTold) {
  PeriodAtStatus('4');
  // Choosing an employee by hand does not get round the report's own selection: a posted employee
  // is offered in the list but refused with a message.
  SetStatus("01", "1001", '5');
  Open(7);
  Keys("Dded.txt{Enter}{Enter}C{Enter}"
       "M{Enter}{Enter}"  // manual: BAKER, offered first
       "{Enter}"          // the message
       "{Esc}{F10}{Esc}");
  AsTheProgramDoes(RunDeductionRegister);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  EXPECT_TRUE(terminal_->ShowedMessage("This employee is not included in this report.")) << Snapshots();
}

class Wagrun2ProgramTest : public Wagrun2Test {
 protected:
  // Goes through the program's own start, so the choice of report by selection number is tested
  // too, whereas the tests above call the report functions directly. The keys must be queued
  // before the start, because the call returns only when the program has ended.
  int RunProgram(int selection, const std::string& keys) {
    RunningFunction(2, selection);
    Keys(keys);
    return RunModuleProgram(Wagrun2Program());
  }
};

TEST_F(Wagrun2ProgramTest, ASelectionOfTheOtherPayrollProgramIsNotImplementedHere) {
  for (const int selection : {4, 12}) {
    // Cleared on each pass, so that the menu started for selection 4 cannot satisfy the check for
    // 12.
    started_.clear();
    RunProgram(selection, "{Enter}{Esc}");
    EXPECT_TRUE(terminal_->ShowedMessage("Program not implemented")) << selection << Snapshots();
    EXPECT_TRUE(Started("MENU.RTM")) << selection;
  }
}

TEST_F(Wagrun2ProgramTest, EscapeAtTheReportOutputOfTheRegisterReturnsToTheMenuWithoutPrinting) {
  PeriodAtStatus('3');
  // The first Escape leaves the question for the output, the second the menu shown after it.
  RunProgram(6, "{Esc}{Esc}");
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  EXPECT_FALSE(terminal_->Showed("PRE-CHECK REGISTER")) << Snapshots();
  EXPECT_TRUE(terminal_->Showed("Payroll Program Selections")) << Snapshots();
  // Status 3 in each key shows that leaving at the output marks nobody as printed.
  for (const std::string& key : Keys2()) EXPECT_EQ(key[8], '3') << key;
}

}  // namespace
}  // namespace suite
