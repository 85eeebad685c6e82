// The small routines every job-cost program links.
#include "jobcost/lib/jc_common.h"

#include <gtest/gtest.h>

#include "jobcost/lib/tests/jc_company_fixture.h"
#include "runtime/core/record_layout.h"
#include "runtime/program/program_variables.h"

namespace suite {
namespace {

TEST(JobCostCommon, CursorMarkupPutsTheRowFirst) {
  EXPECT_EQ(PositionCursor(7, 3), "[M0307]");
  EXPECT_EQ(PositionCursor(80, 24), "[M2480]");
}

TEST(JobCostCommon, RoundingIsHalfAwayFromZeroOnTheDecimalValue) {
  // 1.005 and 2.675 lie just below their halves as doubles; the bookkeeper's value rounds up.
  const struct { double value; int places; double expected; } cases[] = {
      {1.005, 2, 1.01}, {2.675, 2, 2.68}, {-2.125, 2, -2.13}, {2.004, 2, 2.00}, {12.3455, 3, 12.346}, {7.5, 0, 8},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundJobCostAmount(c.value, c.places), c.expected) << c.value;
}

TEST(JobCostCommon, YesNoValuesAndFlags) {
  EXPECT_EQ(YesNoValue("Y"), -1);
  EXPECT_EQ(YesNoValue("N"), 0);
  EXPECT_EQ(YesNoValue("y"), -2);
  EXPECT_EQ(YesNoValue(""), -2);
  EXPECT_EQ(ShowYesNo(-1), "Y");
  EXPECT_EQ(ShowYesNo(0), "N");
  EXPECT_EQ(PrintUpperChar('q'), 'Q');
  EXPECT_EQ(PrintUpperChar('7'), '7');
  EXPECT_EQ(PrintUpperChar('\x84'), '\x84') << "code-page-437 letters stay";
}

TEST(JobCostCommon, RecordNumbersFromTheirFourBytes) {
  std::string cell(4, '\0');
  PutInt32(cell, 0, 70000);
  EXPECT_EQ(LongFromBytes(cell), 70000);
  EXPECT_EQ(LongFromBytes(std::string("\x05\x01", 2)), 261) << "missing bytes read as 0";
}

TEST(JobCostCommon, TheMenuOpensOnTheEntryOfTheRunningFunction) {
  const struct { int group, selection, entry; } cases[] = {
      {1, 1, 1}, {1, 8, 8}, {2, 1, 9}, {2, 8, 16}, {3, 10, 26}, {4, 1, 27}, {4, 8, 34}, {1, 0, 0}, {3, 11, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(JobCostMenuEntry(c.group, c.selection), c.entry) << c.group << "/" << c.selection;
  ProgramShared().ProgramGroup = 4;
  ProgramShared().Selection = 7;
  std::string definition = "{! *0}02Y&&0310101208002@@";
  MenuStartEntry(definition);
  EXPECT_EQ(definition, "{! *0}02Y330310101208002@@");
  ProgramShared() = ProgramVariables{};
}

using ReportDatePrompt = testing_jc::JobCostScreenTest;

TEST_F(ReportDatePrompt, KeepsTheDateTypedAndF10LeavesItUnchanged) {
  std::string date = "03/15/24";
  Keys("04/01/24{Enter}");
  PromptReportDate(date);
  EXPECT_EQ(date, "04/01/24");
  EXPECT_TRUE(terminal_->Showed("REPORT DATE: 04/01/24"));
  Keys("05/05/24{F10}");
  PromptReportDate(date);
  EXPECT_EQ(date, "04/01/24");
}

}  // namespace
}  // namespace suite
