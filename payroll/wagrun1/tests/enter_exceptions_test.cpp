// Exception entry on the demo company, driven through its screens: hours lines of an
// hourly employee with an overtime line priced by the factor, the commission line of
// a commission employee, a draw reduced by the commission with last year's draw
// deducted, a salaried distribution that does not add up, the exclusion of an
// employee that keeps its transactions, the refusals of manual selection, and an
// employee held by another program. What is checked is what the save wrote.
#include <gtest/gtest.h>

#include "payroll/lib/exception_rules.h"
#include "payroll/pay/employee_pay.h"
#include "payroll/wagrun1/tests/wagrun1_fixture.h"
#include "runtime/files/tests/partner_process.h"

namespace suite {
namespace {

using testing::Wagrun1Test;

// Every cycle and type included and accepted, the run date.
constexpr const char* kEverything = "Y{Enter}Y{Enter}Y{Enter}Y{Enter}Y{Enter}Y{Enter}Y{Enter}Y{Enter}Y{Enter}";

class EnterExceptionsTest : public Wagrun1Test {
 protected:
  // The function's files opened, then the keys played.
  void Run(const std::string& keys) {
    Open(2);
    Keys(keys);
    try {
      AsTheProgramDoes(EnterExceptions);
    } catch (const KeyScriptExhausted&) {
      ADD_FAILURE() << "the keys ran out\n" << LastScreens(4);
      return;
    }
    EXPECT_EQ(terminal_->KeysLeft(), 0u) << LastScreens(4);
  }
  // The last screens shown while a key was waited for, and the messages.
  std::string LastScreens(size_t count) const {
    const auto& shots = terminal_->Snapshots();
    std::string text;
    for (size_t k = shots.size() > count ? shots.size() - count : 0; k < shots.size(); ++k)
      text += "---- key " + std::to_string(k + 1) + "\n" + shots[k];
    return text + terminal_->Messages();
  }
  // The employee's transaction records as on file ("" when missing).
  static std::string Transaction(const std::string& department, const std::string& id, char type) {
    OpenInSlots({"PRTRN.D01"});
    std::string record;
    if (ReadRecordByExactKey(1, 1, EmployeeKey1(department, id, type))) record = Shared().Files.RecordBuffer[1];
    CloseAllFiles();
    return record;
  }
  static TransactionRecord0 Amounts(const std::string& department, const std::string& id) {
    return TransactionRecord0Layout().Unpack(Transaction(department, id, '0'));
  }
  static TransactionRecord1 Lines(const std::string& department, const std::string& id) {
    return TransactionRecord1Layout().Unpack(Transaction(department, id, '1'));
  }
  static void SetStatus(const std::string& department, const std::string& id, char status) {
    ChangeRecord0(department, id, [status](EmployeeRecord0& r0) { r0.processingStatus = status; });
  }
  // The year to date of an employee's record "2": regular earnings, outstanding draw.
  static void SetYearToDate(const std::string& department, const std::string& id, double regular, double draw) {
    ChangeRecord<EmployeeRecord2>(department, id, '2', EmployeeRecord2Layout(), [&](EmployeeRecord2& r2) {
      r2.yearToDate[0] = regular;
      r2.outstandingDraw = draw;
    });
  }
};

TEST_F(EnterExceptionsTest, HoursLinesOfAnHourlyEmployee) {
  Run(std::string(kEverything) +
      "M{Enter}"    // manual: BAKER, offered first (departments are not used: the ID alone)
      "{Enter}"     // accept the employee
      "N"           // no lines are shown; edit them
      "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"  // 40 standard hours at 22.500, regular
      "5{Enter}{Enter}1{Enter}{Enter}{Enter}{Enter}"  // 5 hours of overtime 1: 22.500 x 1.5
      "{F10}Y"      // done; accept
      "X"           // employee complete
      "{Esc}{Esc}{Esc}");  // DIAZ offered next: left; the pop-up; the run date
  const TransactionRecord1 lines = Lines("01", "1001");
  EXPECT_DOUBLE_EQ(lines.hours[0].hours, 40);
  EXPECT_DOUBLE_EQ(lines.hours[0].baseRateTimesTen, 225.00);
  EXPECT_EQ(lines.hours[0].payTypeCode, 'R');
  EXPECT_DOUBLE_EQ(lines.hours[0].earnings, 900.00);
  EXPECT_DOUBLE_EQ(lines.hours[1].computedRateTimesTen, 337.50);
  EXPECT_DOUBLE_EQ(lines.hours[1].earnings, 168.75);
  EXPECT_DOUBLE_EQ(lines.hours[2].earnings, 0);
  EXPECT_DOUBLE_EQ(lines.distribution[1].amount, 168.75);
  const TransactionRecord0 amounts = Amounts("01", "1001");
  EXPECT_DOUBLE_EQ(amounts.amounts[0], 900.00);
  EXPECT_DOUBLE_EQ(amounts.amounts[1], 168.75);
  EXPECT_DOUBLE_EQ(amounts.amounts[21], 40);
  EXPECT_DOUBLE_EQ(amounts.amounts[22], 5);
  EXPECT_EQ(Record0("01", "1001").processingStatus, '1');
  EXPECT_EQ(Key2("01", "1001").substr(8, 1), "1");
  EXPECT_EQ(Record0("01", "1002").processingStatus, '0') << "the next employee was only offered";
}

TEST_F(EnterExceptionsTest, ACommissionLineEditedTakesItsPercentOfTheSales) {
  Run(std::string(kEverything) +
      "M2002{Enter}"  // GRAY, semi-monthly commission
      "{Enter}"       // accept the employee
      "Y"             // her salary of 750.00
      "N"             // the commission lines: edit
      "12345.67{Enter}2.5{Enter}{Enter}"  // the first line over: 2.5 % of 12,345.67
      "{F10}Y"        // accept the lines
      "N"             // no overtime
      "X{Esc}{Esc}{Esc}");
  const TransactionRecord0 amounts = Amounts("02", "2002");
  EXPECT_DOUBLE_EQ(amounts.commissions[0].commission, 308.64);
  EXPECT_DOUBLE_EQ(amounts.commissions[1].commission, 0);
  EXPECT_DOUBLE_EQ(amounts.amounts[3], 308.64);
  EXPECT_DOUBLE_EQ(amounts.amounts[0], 750.00);
}

TEST_F(EnterExceptionsTest, ADrawLessTheCommissionAndLastYearsDraw) {
  SetYearToDate("02", "2003", 5000, 400);
  Run(std::string(kEverything) +
      "M2003{Enter}{Enter}"  // LANE, monthly draw of 2,500.00 with 3,200.00 of commission
      "Y"                    // the draw
      "Y"                    // the commission lines
      "Y"                    // the draw less the commission: -700.00
      "3500{Enter}"          // of last year's 400.00, more than this commission: asked again
      "300{Enter}Y"
      "X{Esc}{Esc}{Esc}");
  const TransactionRecord0 amounts = Amounts("02", "2003");
  EXPECT_DOUBLE_EQ(amounts.amounts[0], -700.00);
  EXPECT_DOUBLE_EQ(amounts.amounts[3], 3200.00);
  EXPECT_DOUBLE_EQ(amounts.priorDrawApplied, 300.00);
  EXPECT_TRUE(terminal_->Showed("DRAW REMAINING FROM LAST YEAR")) << Snapshots();
}

TEST_F(EnterExceptionsTest, NoDrawThisPeriodStaysNoDrawWhenEnteredAgain) {
  // A draw of 0 is no draw (-1): the pay calculation would pay the standard draw for
  // a 0, and the commission does not turn it into a negative draw.
  Run(std::string(kEverything) + "M2003{Enter}{Enter}" "N0{Enter}" "Y" "Y" "Y" "X{Esc}{Esc}{Esc}");
  EXPECT_DOUBLE_EQ(Amounts("02", "2003").amounts[0], -1);
  started_.clear();
  Run(std::string(kEverything) + "M2003{Enter}{Enter}" "Y" "Y" "Y" "X{Esc}{Esc}{Esc}");
  EXPECT_DOUBLE_EQ(Amounts("02", "2003").amounts[0], -1) << "shown as 0.00 and accepted";
  EXPECT_DOUBLE_EQ(Amounts("02", "2003").amounts[3], 3200);
}

TEST_F(EnterExceptionsTest, ASalariedDistributionThatDoesNotAddUpIsRefused) {
  Run(std::string(kEverything) +
      "M2001{Enter}{Enter}"  // FOX, monthly salaried: 5,000.00
      "N"                    // edit
      "{Enter}"              // the salary stays
      "{Enter}3000{Enter}"   // line 1: 3,000.00
      "52000{Enter}1999.99{Enter}"   // line 2 (five-digit accounts)
      "{Enter}"              // line 3: no account ends the lines; 4,999.99 is not 5,000.00
      "{Enter}"              // message 043
      "{Enter}{Enter}{Enter}{Enter}2000{Enter}{Enter}"  // line 2 made 2,000.00
      "Y"                    // accept
      "N"                    // no overtime
      "X{Esc}{Esc}{Esc}");
  EXPECT_TRUE(terminal_->Showed("The distribution does not add up to the amount to distribute.")) << Snapshots();
  const TransactionRecord0 amounts = Amounts("02", "2001");
  EXPECT_DOUBLE_EQ(amounts.amounts[0], 5000.00);
  EXPECT_DOUBLE_EQ(amounts.distribution[0].amount, 3000.00);
  EXPECT_DOUBLE_EQ(amounts.distribution[1].amount, 2000.00);
  EXPECT_EQ(amounts.distribution[1].account, " 52000");
}

TEST_F(EnterExceptionsTest, ExcludingAnEmployeeKeepsItsTransactions) {
  SetStatus("02", "2002", '2');
  const std::string before = Transaction("02", "2002", '0');
  ASSERT_FALSE(before.empty());
  Run(std::string(kEverything) + "M2002{Enter}*{Enter}{Esc}{Esc}{Esc}");
  EXPECT_EQ(Record0("02", "2002").processingStatus, '9');
  EXPECT_EQ(Key2("02", "2002").substr(8, 1), "9");
  EXPECT_EQ(Transaction("02", "2002", '0'), before);
}

TEST_F(EnterExceptionsTest, ManualSelectionTellsWhyAnEmployeeIsRefused) {
  SetStatus("01", "1001", '7');
  SetStatus("02", "2001", '4');
  Run("Y{Enter}{Enter}{Enter}Y{Enter}Y{Enter}Y{Enter}Y{Enter}Y{Enter}Y{Enter}"  // weekly and monthly
      "M{Enter}{Enter}"   // BAKER: in an end-of-period step (053)
      "{Enter}{Enter}"    // DIAZ: bi-weekly, not in this run (016)
      "{Enter}{Enter}"    // FOX: the payroll register was printed (017)
      "{Esc}{Esc}{Esc}");
  EXPECT_TRUE(terminal_->Showed("This employee is in an end-of-period step")) << Snapshots();
  EXPECT_TRUE(terminal_->Showed("pay cycle or pay type is not included in this run")) << Snapshots();
  EXPECT_TRUE(terminal_->Showed("The payroll register has been printed for this employee")) << Snapshots();
  EXPECT_EQ(Record0("01", "1001").processingStatus, '7');
  EXPECT_EQ(Record0("02", "2001").processingStatus, '4');
}

TEST_F(EnterExceptionsTest, AnEmployeeHeldByAnotherProgramIsPassedOverAndListed) {
  testing::PartnerProcess partner({[] {
    OpenInSlots({"PR01EMP.D01"});
    if (!ReadRecordByExactKey(1, 1, EmployeeKey1("01", "1002", '0'))) return int16_t{-2};
    int16_t granted = 0;
    LockRecord(1, granted);
    return granted;
  }});
  ASSERT_EQ(partner.Run(0), -1);
  Run(std::string(kEverything) +
      "A"
      "{Enter}Y"         // BAKER: accepted, no hours entered
      "X"
      "{Esc}"            // FOX: the first question left, which ends the run
      "{Enter}"          // the list of employees passed over
      "{Esc}{Esc}");
  EXPECT_TRUE(terminal_->ShowedMessage("No exceptions were entered for:\r01-1002: in use by another program"))
      << Snapshots();
  EXPECT_EQ(Record0("01", "1001").processingStatus, '1');
  EXPECT_EQ(Record0("01", "1002").processingStatus, '0');
  partner.Stop();
}

}  // namespace
}  // namespace suite
