// Close Current Quarter/Year on the demo company through WAGRUN2's selection 9: the
// first quarter closed into generation 02, a date outside the header's quarter,
// an active employee whose check was not printed, the year closed without the
// terminated employee, and the year refused before the fourth quarter is closed.
#include <gtest/gtest.h>

#include "payroll/wagrun2/tests/wagrun2_fixture.h"

namespace suite {
namespace {

using testing::Wagrun2Test;

// Each test prepares the files with Posted and the fixture's setters, opens selection 9 with a
// date, queues the keys of the whole dialog and runs the close. It then reads the generations: a
// close that goes through writes generation 02 and leaves 01 as it was, while a refused one leaves
// the options on 01. Requiring no keys left over proves that the dialog asked just the questions
// the test expects.
class CloseTest : public Wagrun2Test {
 protected:
  // Every demo employee posted (status `status`) with quarter and year totals.
  void Posted(char status) {
    for (const auto& [d, id] : kEmployees) {
      SetStatus(d, id, status);
      OpenInSlots({"PR01EMP.D01"});
      auto& s = Shared();
      // The record must be read before it is unpacked, because Unpack works on the slot's buffer
      // and the rewrite sends that same buffer back.
      ASSERT_TRUE(ReadRecordByExactKey(1, 1, EmployeeKey1(d, id, '2')));
      EmployeeRecord2 r2 = EmployeeRecord2Layout().Unpack(s.Files.RecordBuffer[1]);
      r2.quarterToDate[0] = 1000;
      // Weeks are kept times 100, so this is 13.00 weeks.
      r2.quarterWeeks = 1300;
      r2.yearToDate[0] = 4000;
      r2.outstandingDeferred = 25;
      // The second figure, 2.00, is what the year close takes off the 25.00 of deferred
      // deductions.
      r2.deferredTipsFica = {3, 2};
      EmployeeRecord2Layout().Pack(r2, s.Files.RecordBuffer[1]);
      s.FileSlot = 1;
      RewriteRecord();
      ASSERT_EQ(s.FileStatus, 0);
      CloseAllFiles();
    }
  }
  static constexpr std::pair<const char*, const char*> kEmployees[] = {
      {"01", "1001"}, {"01", "1002"}, {"02", "2001"}, {"02", "2002"}, {"02", "2003"}};
};

TEST_F(CloseTest, TheFirstQuarterClosesIntoTheNextGeneration) {
  Posted('5');
  Open(9, "03/31/26");
  Keys("Q{Enter}{Enter}{Enter}{Esc}");
  AsTheProgramDoes(RunCloseQuarterOrYear);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  EXPECT_EQ(Options().employeeGeneration, "02");
  EXPECT_EQ(Header("02").currentQuarter, 2);
  EXPECT_EQ(Header("01").currentQuarter, 1);
  // The ninth character of the key is the processing status: the quarter close moves '5' to '6'.
  for (const std::string& key : Keys2("02")) EXPECT_EQ(key[8], '6') << key;
  const EmployeeRecord2 r2 = Record2("02", "2001", "02");
  EXPECT_DOUBLE_EQ(r2.quarterToDate[0], 0);
  EXPECT_EQ(r2.quarterWeeks, 0);
  // Only the quarter's figures are cleared; the year's 4,000.00 goes on into the new generation.
  EXPECT_DOUBLE_EQ(r2.yearToDate[0], 4000);
  EXPECT_DOUBLE_EQ(Record2("02", "2001", "01").quarterToDate[0], 1000) << "the backup keeps the quarter";
}

TEST_F(CloseTest, ADateOutsideTheHeadersQuarterIsRefused) {
  Posted('5');
  // September lies in the third quarter, but the header still stands in the first.
  Open(9, "09/30/26");
  // The keys after the first {Esc} leave the dialog once the date has been refused.
  Keys("Q{Enter}{Enter}{Enter}{Esc}{F10}{Esc}");
  AsTheProgramDoes(RunCloseQuarterOrYear);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  EXPECT_TRUE(terminal_->ShowedMessage("Date not in current quarter.  Current Quarter:  1")) << Snapshots();
  EXPECT_EQ(Options().employeeGeneration, "01");
}

TEST_F(CloseTest, AnActiveEmployeeWithAnUnprintedCheckStopsTheClose) {
  Posted('5');
  // One employee of the five goes back to '2', which gives the count of 1 in the message.
  SetStatus("01", "1002", '2');
  Open(9, "03/31/26");
  Keys("Q{Enter}{Enter}{Enter}{Esc}");
  AsTheProgramDoes(RunCloseQuarterOrYear);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  EXPECT_TRUE(terminal_->ShowedMessage("***   CHECKS NOT PRINTED FOR 1 EMPLOYEES   ***\r"
                                       "***   CANNOT RUN Close Current Quarter   ***"))
      << Snapshots();
  EXPECT_EQ(Options().employeeGeneration, "01");
}

TEST_F(CloseTest, TheYearClosesWithoutTheTerminatedEmployee) {
  // Status '6' is what a quarter close leaves behind, so the year close starts from there.
  Posted('6');
  // Month 1 and quarter 1 with the year still 26 is the state after the fourth quarter was closed
  // but before the year was.
  SetHeader(1, 1, 26);
  // FOX left in June: inactive, its termination date at 156-157.
  const int16_t left = Day(2026, 6, 12);
  ChangeRecord0("02", "2001", [&](EmployeeRecord0& fox) {
    fox.active = 'I';
    // Element 2 is position 156. The day number is stored low byte first.
    fox.outside154[2] = static_cast<char>(left & 0xFF);
    fox.outside154[3] = static_cast<char>((left >> 8) & 0xFF);
  });

  Open(9, "12/31/26");
  Keys("Y{Enter}{Enter}"  // the year, closing on 12/31/26
       "Dyear.txt{Enter}"  // the control report to a disk file
       "Y"                 // 022: no employee is marked ready; go on
       "{Enter}{Esc}");
  AsTheProgramDoes(RunCloseQuarterOrYear);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  EXPECT_EQ(Options().employeeGeneration, "02");
  const std::vector<std::string> keys = Keys2("02");
  // Five employees less the terminated one. The count is asserted because an empty list would let
  // the loop below pass without checking anything.
  ASSERT_EQ(keys.size(), 4u);
  for (const std::string& key : keys) {
    EXPECT_NE(key.substr(0, 6), "022001");
    // The year close moves the status from '6' to '8'.
    EXPECT_EQ(key[8], '8') << key;
  }
  EXPECT_EQ(Record("02", "2001", '0', "02"), "") << "dropped from the new year";
  EXPECT_NE(Record("02", "2001", '0', "01"), "") << "kept in the backup";
  EXPECT_EQ(Header("02").currentYear, 27);
  const EmployeeRecord2 baker = Record2("01", "1001", "02");
  EXPECT_DOUBLE_EQ(baker.yearToDate[0], 0);
  EXPECT_DOUBLE_EQ(baker.outstandingDeferred, 23) << "25.00 less 2.00 of FICA on tips";
  const std::string text = FileText("year.txt");
  EXPECT_NE(text.find("End of Year Control Report"), std::string::npos);
  EXPECT_NE(text.find("DATE TERMINATED - 06/12/26"), std::string::npos) << text;
  EXPECT_NE(text.find("1 EMPLOYEES WERE DELETED"), std::string::npos);
  // The terminated employee's deferred amount is reported in full, 25.00, without the 2.00 taken
  // off for those who stay.
  EXPECT_NE(text.find("TOTAL OUTSTANDING DEFERRED DEDUCTIONS FOR TERMINATED EMPLOYEES            25.00"),
            std::string::npos);
}

TEST_F(CloseTest, TheYearIsNotClosedBeforeTheFourthQuarter) {
  Posted('5');
  // Month 12 and quarter 4 agree with the date 12/31/26, so the refusal comes from the open fourth
  // quarter and not from the date.
  SetHeader(12, 4, 26);
  Open(9, "12/31/26");
  Keys("Y{Enter}{Enter}{Enter}{F10}{Esc}");
  AsTheProgramDoes(RunCloseQuarterOrYear);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  EXPECT_TRUE(terminal_->Showed("The fourth quarter must be closed before the year is closed.")) << Snapshots();
  EXPECT_EQ(Options().employeeGeneration, "01");
}

}  // namespace
}  // namespace suite
