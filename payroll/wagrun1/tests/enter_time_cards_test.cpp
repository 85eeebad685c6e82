// Time-card entry on the demo company through the worksheet and time-card menu, with
// the report going to a disk file: a card on the 12-hour clock added to the hours
// on file, a card refused line by line at the 744-hour limit, a salaried employee
// refused, and a card on the 24-hour clock with minutes.
#include <gtest/gtest.h>

#include "payroll/wagrun1/tests/wagrun1_fixture.h"

namespace suite {
namespace {

using testing::Wagrun1Test;

class EnterTimeCardsTest : public Wagrun1Test {
 protected:
  void HoursOnFile(const std::string& department, const std::string& id, std::array<double, 3> hours) {
    ChangeRecord<EmployeeRecord1>(department, id, '1', EmployeeRecord1Layout(),
                                  [&](EmployeeRecord1& r1) { r1.timeCardHours = hours; });
  }
  void Clock(char twentyFourHour, char minutes) {
    OpenInSlots({"PRCOMP.D01"});
    ASSERT_TRUE(ReadRecordByExactKey(1, 1, "PR"));
    PayrollOptions options = PayrollOptionsLayout().Unpack(Shared().Files.RecordBuffer[1]);
    options.timeCardOption1 = twentyFourHour;
    options.timeCardOption2 = minutes;
    PayrollOptionsLayout().Pack(options, Shared().Files.RecordBuffer[1]);
    RewriteRecord();
    ASSERT_EQ(Shared().FileStatus, 0);
    CloseAllFiles();
  }
  // The menu with the report to cards.txt, then `keys`, then the menus left.
  void Run(const std::string& keys) {
    Open(1);
    Keys("Dcards.txt{Enter}C{Enter}" + keys + "{Esc}{F10}{Esc}");
    try {
      AsTheProgramDoes(RunWorksheetSelection);
    } catch (const KeyScriptExhausted&) {
      ADD_FAILURE() << "the keys ran out\n" << Snapshots();
    }
    EXPECT_EQ(terminal_->KeysLeft(), 0u) << Snapshots();
  }
};

TEST_F(EnterTimeCardsTest, ACardOnThe12HourClockIsAddedToTheHoursOnFile) {
  HoursOnFile("01", "1001", {40, 0, 0});
  Run("{Enter}"                      // BAKER, offered first
      "Y"                            // 033: retain the 40 hours on file
      "9{Enter}{Enter}5{Enter}P{Enter}{Enter}"  // 9.00 A.M. to 5.00 P.M., regular: 8.00
      "12.5{Enter}P{Enter}4{Enter}P{Enter}1{Enter}"  // 12.50 P.M. to 4.00 P.M., overtime 1: 3.50
      "{F10}Y{Enter}"                // end of the card; accepted
      "{Esc}");                      // DIAZ offered next: left
  EXPECT_EQ(Record1("01", "1001").timeCardHours, (std::array<double, 3>{48, 3.5, 0}));
  const std::string text = FileText("cards.txt");
  EXPECT_NE(text.find("Time Card Entry Report"), std::string::npos);
  EXPECT_NE(text.find("011001  BAKER, ANN" + std::string(14, ' ') + "    9.00A   5.00P    R     8.00    0.00    0.00\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(std::string(35, ' ') + "12.50P   4.00P    1     0.00    3.50    0.00\n"), std::string::npos) << text;
  EXPECT_NE(text.find(std::string(55, ' ') + "    8.00    3.50    0.00\n"), std::string::npos) << text;
  EXPECT_NE(text.find("*** End of Time Card Entry Report ***"), std::string::npos);
}

TEST_F(EnterTimeCardsTest, ALineBeyond744HoursIsRefusedAndTheOutTimeAskedAgain) {
  HoursOnFile("01", "1001", {737, 0, 0});
  Run("{Enter}Y"
      "9{Enter}{Enter}5{Enter}P{Enter}"  // 8 hours: 745 in the period
      "{Enter}"                          // 055
      "4{Enter}P{Enter}{Enter}"          // to 4.00 P.M.: 7 hours, 744
      "{F10}Y{Enter}{Esc}");
  EXPECT_TRUE(terminal_->Showed("The hours of this time card would exceed 744 for the period.")) << Snapshots();
  EXPECT_EQ(Record1("01", "1001").timeCardHours[0], 744);
}

TEST_F(EnterTimeCardsTest, ASalariedEmployeeHasNoTimeCard) {
  Run("1002{Enter}"  // DIAZ, salaried
      "{Enter}"      // 031; FOX, the next, is offered
      "{Esc}");
  EXPECT_TRUE(terminal_->Showed("Time cards are entered only for hourly employees.")) << Snapshots();
  EXPECT_EQ(Record1("01", "1002").timeCardHours, (std::array<double, 3>{0, 0, 0}));
}

TEST_F(EnterTimeCardsTest, The24HourClockWithMinutes) {
  Clock('Y', 'M');
  Run("{Enter}"
      "8.75{Enter}"                 // 75 minutes: asked again
      "8.30{Enter}17.15{Enter}{Enter}"  // 8:30 to 17:15: 8.75 hours
      "22{Enter}6{Enter}2{Enter}"   // 22:00 to 6:00 over midnight, overtime 2: 8.00
      "{F10}Y{Enter}{Esc}");
  EXPECT_EQ(Record1("01", "1001").timeCardHours, (std::array<double, 3>{8.75, 0, 8}));
  const std::string text = FileText("cards.txt");
  EXPECT_NE(text.find("     8.30   17.15    R     8.75    0.00    0.00\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace suite
