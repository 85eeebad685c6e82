// The run time's error report and its file-system check.
#include "runtime/program/run_time.h"

#include <gtest/gtest.h>

#include "runtime/core/shared_block.h"

namespace suite {
namespace {

// Drives the run time through its shared state: each case sets FileStatus, calls one service and
// checks what was reported or left behind.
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
  // The reporter refers to locals of this test, so it is removed before they go.
  SetRuntimeErrorReporter({});
}

TEST(CheckFileSystem, UsableCurrentDirectoryGivesStatusZero) {
  // 99 makes sure the 0 below was written by the check.
  Shared().FileStatus = 99;
  CheckFileSystem();
  EXPECT_EQ(Shared().FileStatus, 0);
}

}  // namespace
}  // namespace suite
