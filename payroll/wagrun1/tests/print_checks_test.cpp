// Print Checks on the demo company after a pay calculation, driven through the
// program's selection 4 with the checks going to a disk file: a mask check and the
// five checks numbered across 9999999, each employee's record "0" and key-2 entry,
// the header's last number and the control report; then a reprint of one check;
// and two workstations printing checks at once.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "payroll/wagrun1/tests/wagrun1_fixture.h"
#include "runtime/core/dates.h"
#include "runtime/files/tests/partner_process.h"

namespace suite {
namespace {

using testing::Wagrun1Test;

constexpr const char* kCalculateAll =
    "{Enter}{Enter}{Enter}{Enter}"
    "Y{Enter}{Enter}Y{Enter}{Enter}Y{Enter}{Enter}Y{Enter}{Enter}"
    "Y{Enter}Y{Enter}Y{Enter}Y{Enter}Y"
    "A{F10}{Esc}";

class PrintChecksTest : public Wagrun1Test {
 protected:
  void CalculateAll() {
    Open(3);
    Keys(kCalculateAll);
    AsTheProgramDoes(CalculatePay);
    ASSERT_EQ(Record0("02", "2003").processingStatus, '2') << Snapshots();
    started_.clear();
  }
};

TEST_F(PrintChecksTest, MaskAndFiveChecksNumberedAcrossNineNinesThenTheControlReport) {
  SetHeader(3, 1, 26, 9999997);
  CalculateAll();
  Open(4);
  Keys("Dchecks.txt{Enter}"  // the report output: a disk file
       "Y"                   // a mask check: number 9999998
       "N"                   // no more masks
       "{Enter}"             // starting at 9999999, the next after the header's
       "{Enter}{Enter}Y"     // period ending and check date 03/13/26, accepted
       "{Enter}"             // run date
       "A{F10}"              // all departments, then done
       "{Enter}{Esc}");      // paper at top of form; the payroll menu left
  AsTheProgramDoes(RunPrintChecksSelection);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();

  struct Check {
    const char* department;
    const char* id;
    int32_t number;
  } checks[] = {{"01", "1001", 9999999}, {"01", "1002", 1}, {"02", "2001", 2}, {"02", "2002", 3}, {"02", "2003", 4}};
  for (const Check& c : checks) {
    const EmployeeRecord0 r0 = Record0(c.department, c.id);
    EXPECT_EQ(r0.processingStatus, '3') << c.id;
    EXPECT_EQ(Key2(c.department, c.id).substr(8, 1), "3") << c.id;
    EXPECT_DOUBLE_EQ(r0.lastCheckNumber, c.number) << c.id;
    EXPECT_EQ(DateToText(r0.lastCheckDate), "03/13/26") << c.id;
    EXPECT_DOUBLE_EQ(r0.lastCheckAmount, Record1(c.department, c.id).netPay) << c.id;
  }
  EXPECT_DOUBLE_EQ(Header().lastCheckNumber, 4) << "the last number used";

  const std::string text = FileText("checks.txt");
  EXPECT_NE(text.find("XXXXXXX"), std::string::npos) << "the mask check";
  EXPECT_NE(text.find("      Harbour Supply Co." + std::string(36, ' ') + " 9999998\n"), std::string::npos);
  // BAKER's week: 1,068.75 less 86.33 and 81.76.
  EXPECT_NE(text.find("100101 BAKER, ANN               000-00-1001 03/07/26 03/13/269999999\n"), std::string::npos);
  EXPECT_NE(text.find("     **** NINE HUNDRED  & 66 /100 DOLLARS\n"), std::string::npos);
  EXPECT_NE(text.find("       14 ELM STREET\n"), std::string::npos);
  EXPECT_NE(text.find("Print Checks Control Report"), std::string::npos);
  EXPECT_NE(text.find("STARTING CHECK NUMBER:  9999999  LAST CHECK NUMBER:  4  TOTAL:  5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("REPRINT: NO\n"), std::string::npos);
}

TEST_F(PrintChecksTest, AReprintTakesTheNextNumberAndKeepsTheStatus) {
  SetHeader(3, 1, 26, 1000);
  CalculateAll();
  Open(4);
  Keys("Dfirst.txt{Enter}N{Enter}{Enter}{Enter}Y{Enter}A{F10}{Enter}{Esc}");
  AsTheProgramDoes(RunPrintChecksSelection);
  ASSERT_DOUBLE_EQ(Header().lastCheckNumber, 1005) << Snapshots();
  started_.clear();

  Open(4);
  Keys("Dagain.txt{Enter}N{Enter}{Enter}{Enter}Y{Enter}"
       "Y"                 // reprint: manual selection only
       "{Enter}{Enter}Y"   // 01-1001, offered first, accepted
       "{Esc}"             // done
       "{Enter}{Esc}");
  AsTheProgramDoes(RunPrintChecksSelection);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  const EmployeeRecord0 baker = Record0("01", "1001");
  EXPECT_DOUBLE_EQ(baker.lastCheckNumber, 1006);
  EXPECT_EQ(baker.processingStatus, '3');
  EXPECT_DOUBLE_EQ(Record0("01", "1002").lastCheckNumber, 1002) << "only the one chosen is reprinted";
  EXPECT_DOUBLE_EQ(Header().lastCheckNumber, 1006);
  const std::string text = FileText("again.txt");
  EXPECT_NE(text.find("REPRINT: YES\n"), std::string::npos);
  EXPECT_NE(text.find("STARTING CHECK NUMBER:  1006  LAST CHECK NUMBER:  1006  TOTAL:  1\n"), std::string::npos);
}

// A terminal that lets another workstation do its work once, the first time this
// one waits for a key on a screen showing `text`.
class MeanwhileTerminal : public testing::RecordingTerminal {
 public:
  MeanwhileTerminal(std::string_view script, std::string text, std::function<void()> meanwhile)
      : testing::RecordingTerminal(KeyScript(script)), text_(std::move(text)), meanwhile_(std::move(meanwhile)) {}
  uint16_t ReadKey() override {
    if (meanwhile_ && ScreenText().find(text_) != std::string::npos) {
      const auto work = std::move(meanwhile_);
      meanwhile_ = nullptr;
      work();
    }
    return testing::RecordingTerminal::ReadKey();
  }

 private:
  std::string text_;
  std::function<void()> meanwhile_;
};

// Both workstations read last check number 1000 from the header before either
// prints. While this one waits at the run date, the other prints department 02's
// three checks (1001 to 1003); this one then prints department 01's two as 1004
// and 1005, not as 1001 and 1002 again.
TEST_F(PrintChecksTest, TwoWorkstationsPrintingAtOnceNeverPrintTheSameNumber) {
  SetHeader(3, 1, 26, 1000);
  CalculateAll();
  CloseAllFiles();
  CloseKeptConnections();  // the other workstation shares nothing with this one
  suite::testing::PartnerProcess other({[this] {
    ::setenv("SUITE_TERMINAL_ID", "PROTHER", 1);
    ParameterString() = std::string(kParameterLength, ' ');
    Open(4);
    // Disk file; no mask; the default start; dates accepted; run date; departments
    // 02 to 02, all its employees; done; paper at top of form; the menu left.
    Keys("Dother.txt{Enter}N{Enter}{Enter}{Enter}Y{Enter}R2{Enter}2{Enter}A{F10}{Enter}{Esc}");
    AsTheProgramDoes(RunPrintChecksSelection);
    const auto last = static_cast<int16_t>(Header().lastCheckNumber);
    CloseAllFiles();
    CloseKeptConnections();
    return last;
  }});
  int16_t otherLast = 0;
  Open(4);
  auto terminal = std::make_unique<MeanwhileTerminal>("Dchecks.txt{Enter}N{Enter}{Enter}{Enter}Y{Enter}A{F10}{Enter}{Esc}",
                                                      "RUN DATE:", [&] { otherLast = other.Run(0); });
  terminal_ = terminal.get();
  UseTerminal(std::move(terminal));
  AsTheProgramDoes(RunPrintChecksSelection);
  EXPECT_TRUE(Started("MENU.RTM") && terminal_->KeysLeft() == 0) << Snapshots();
  ASSERT_EQ(otherLast, 1003) << "the other workstation printed department 02";

  struct Check {
    const char* department;
    const char* id;
    int32_t number;
  } checks[] = {{"02", "2001", 1001}, {"02", "2002", 1002}, {"02", "2003", 1003}, {"01", "1001", 1004},
                {"01", "1002", 1005}};
  for (const Check& c : checks) EXPECT_DOUBLE_EQ(Record0(c.department, c.id).lastCheckNumber, c.number) << c.id;
  EXPECT_DOUBLE_EQ(Header().lastCheckNumber, 1005);
  EXPECT_NE(FileText("checks.txt").find("STARTING CHECK NUMBER:  1004  LAST CHECK NUMBER:  1005  TOTAL:  2\n"),
            std::string::npos)
      << FileText("checks.txt");
}

TEST_F(PrintChecksTest, WithNothingCalculatedItOffersThePayCalculation) {
  Open(4);
  Keys("Y");
  int calculate = 0;
  AsTheProgramDoes([&] { PrintChecks(calculate); });
  EXPECT_EQ(calculate, -1);
  EXPECT_TRUE(terminal_->Showed("No employee has had pay calculated for this period.")) << Snapshots();
}

}  // namespace
}  // namespace suite
