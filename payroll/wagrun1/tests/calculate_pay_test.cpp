// Calculate Pay on the demo company, driven through its screens: a run over all
// departments that calculates one employee of each pay type and cycle, a manual run
// with the refusal of an employee outside the chosen cycles and types after the
// quarter question, and an employee held by another program, skipped and listed.
#include <gtest/gtest.h>

#include "payroll/lib/payroll_menu.h"
#include "runtime/core/dates.h"
#include "payroll/wagrun1/tests/wagrun1_fixture.h"
#include "runtime/files/tests/partner_process.h"

namespace suite {
namespace {

using testing::Wagrun1Test;

// The set-up keys: message "047", quarter and year, the period-ending date, then
// every cycle (with its beginning date) and every type included, and the accept.
constexpr const char* kAllCyclesAndTypes =
    "{Enter}{Enter}{Enter}{Enter}"
    "Y{Enter}{Enter}Y{Enter}{Enter}Y{Enter}{Enter}Y{Enter}{Enter}"
    "Y{Enter}Y{Enter}Y{Enter}Y{Enter}Y";

TEST_F(Wagrun1Test, AllDepartmentsCalculatesOneOfEachPayTypeAndCycle) {
  Open(3);
  Keys(std::string(kAllCyclesAndTypes) + "A{F10}{Esc}");
  AsTheProgramDoes(CalculatePay);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();

  for (const auto& [department, id] : {std::pair{"01", "1001"}, {"01", "1002"}, {"02", "2001"}, {"02", "2002"},
                                       {"02", "2003"}}) {
    EXPECT_EQ(Record0(department, id).processingStatus, '2') << id;
    EXPECT_EQ(Key2(department, id).substr(8, 2), "2 ") << id;
  }
  // Weekly hourly, 40 hours at 22.50 and 5 at round3(22.50 x 1.5) = 33.75: 1,068.75.
  // 55,575 a year less 8,600 = 46,975: 1,240.00 + 12 % of 27,075 = 4,489.00 / 52.
  const EmployeeRecord1 baker = Record1("01", "1001");
  EXPECT_DOUBLE_EQ(baker.earnings[0], 900.00);
  EXPECT_DOUBLE_EQ(baker.earnings[1], 168.75);
  EXPECT_DOUBLE_EQ(baker.federal, 86.33);
  EXPECT_DOUBLE_EQ(baker.employeeFica, 81.76);  // 1,068.75 x 7.65 % = 81.759375
  EXPECT_DOUBLE_EQ(baker.netPay, 900.66);
  EXPECT_EQ(DateToText(baker.periodBeginning), "03/07/26");
  EXPECT_EQ(DateToText(baker.periodEnding), "03/13/26");
  // Semi-monthly commission: 750.00 of salary and 5 % of 36,000 in sales.
  const EmployeeRecord1 gray = Record1("02", "2002");
  EXPECT_DOUBLE_EQ(gray.earnings[0], 750.00);
  EXPECT_DOUBLE_EQ(gray.earnings[3], 1800.00);
  // Monthly draw: 2,500.00 and 5 % of 64,000; union dues of 120 a year, 10.00.
  const EmployeeRecord1 lane = Record1("02", "2003");
  EXPECT_DOUBLE_EQ(lane.earnings[0], 2500.00);
  EXPECT_DOUBLE_EQ(lane.earnings[3], 3200.00);
  EXPECT_DOUBLE_EQ(lane.deductions[1], 10.00);
  EXPECT_EQ(DateToText(lane.periodBeginning), "02/12/26");
}

TEST_F(Wagrun1Test, ManualSelectionRefusesAnEmployeeOutsideTheCyclesAndTypesOfTheRun) {
  Open(3, "04/03/26");  // the second quarter, against the header's first
  Keys("{Enter}{Enter}{Enter}{Enter}"
       "Y"                                   // 018: accept the date outside the quarter
       "Y{Enter}{Enter}{Enter}{Enter}{Enter}"  // weekly only (the dates of the others are passed over)
       "Y{Enter}{Enter}{Enter}{Enter}Y"        // hourly only; accept
       "M{Enter}{Enter}Y"                      // manual: BAKER (the first offered), accepted
       "{Enter}{Enter}{Enter}"                 // DIAZ, offered next, salaried bi-weekly: 016
       "{Esc}{F10}{Esc}");
  AsTheProgramDoes(CalculatePay);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  EXPECT_TRUE(terminal_->Showed("The period ending date is not in the current quarter")) << Snapshots();
  EXPECT_TRUE(terminal_->Showed("pay cycle or pay type is not included in this run")) << Snapshots();
  EXPECT_EQ(Record0("01", "1002").processingStatus, '0');
  EXPECT_EQ(Record0("01", "1001").processingStatus, '2');
  EXPECT_EQ(Header().currentQuarter, 1) << "the run leaves the header's quarter as it was";
}

TEST_F(Wagrun1Test, AnEmployeeHeldByAnotherProgramIsSkippedAndListed) {
  testing::PartnerProcess partner({[] {
    OpenInSlots({"PR01EMP.D01"});
    if (!ReadRecordByExactKey(1, 1, EmployeeKey1("01", "1001", '0'))) return int16_t{-2};
    int16_t granted = 0;
    LockRecord(1, granted);
    return granted;
  }});
  ASSERT_EQ(partner.Run(0), -1);
  Open(3);
  Keys(std::string(kAllCyclesAndTypes) + "A{Enter}{F10}{Esc}");
  AsTheProgramDoes(CalculatePay);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  EXPECT_TRUE(terminal_->ShowedMessage("Pay is not calculated for:\r01-1001 " + MarkupLiteral("BAKER, ANN") +
                                       ": in use by another program"))
      << Snapshots();
  EXPECT_EQ(Record0("01", "1001").processingStatus, '0');
  EXPECT_EQ(Record0("01", "1002").processingStatus, '2');
  partner.Stop();
}

}  // namespace
}  // namespace suite
