#include "runtime/program/run_time.h"

#include <gtest/gtest.h>

#include "runtime/core/shared_block.h"

namespace suite {
namespace {

TEST(CentreText, CentresAFunctionTitleInThirtySixColumns) {
  struct Case { std::string text; int width; std::string expected; };
  const Case cases[] = {
      {"Enter Transactions", 36, std::string(9, ' ') + "Enter Transactions" + std::string(9, ' ')},
      {"Apply Payments", 15, "Apply Payments "},       // the odd blank goes right
      {"  Close  ", 9, "  Close  "},                    // outer blanks do not count
      {"Maintain Customers", 8, "Maintain"},            // cut to the width
      {"", 4, "    "},
  };
  for (const auto& c : cases) EXPECT_EQ(CentreText(c.text, c.width), c.expected) << c.text;
}

TEST(RuntimeErrorReport, ShowsTheErrorInFileStatus) {
  int shownNumber = 0;
  std::string shownText;
  SetRuntimeErrorReporter([&](int n, const std::string& t) { shownNumber = n, shownText = t; });
  Shared().FileStatus = 61;
  SetErrorState(-1);
  ReportRuntimeError();
  EXPECT_EQ(shownNumber, 61);
  EXPECT_EQ(shownText, "Disk full");
  EXPECT_EQ(ErrorState(), -1);
  InitialiseRunTime();
  EXPECT_EQ(ErrorState(), 0);
  SetRuntimeErrorReporter({});
}

TEST(CheckFileSystem, UsableCurrentDirectoryGivesStatusZero) {
  Shared().FileStatus = 99;
  CheckFileSystem();
  EXPECT_EQ(Shared().FileStatus, 0);
}

}  // namespace
}  // namespace suite
