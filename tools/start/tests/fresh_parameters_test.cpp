#include "tools/start/fresh_parameters.h"

#include <gtest/gtest.h>

#include "runtime/program/parameter_string.h"

namespace suite {
namespace {

TEST(FreshParameterString, HoldsDateTerminalAndNetworkModeAndNoLockHandles) {
  const std::string p = FreshParameterString("12/21/26", "03");
  ASSERT_EQ(p.size(), 128u);
  EXPECT_EQ(GetParameterField(p, kWorkingDate), "12/21/26");
  EXPECT_EQ(GetParameterField(p, kTerminalId), "03");
  EXPECT_EQ(GetParameterField(p, kNetworkMode), "M");
  EXPECT_EQ(GetParameterField(p, kCompanyCode), "  ");
  EXPECT_EQ(GetParameterField(p, kSelection), "  ");
  for (int k = 0; k < 9; ++k) EXPECT_EQ(GetParameterHandle(p, kFirstModuleHandlePosition + 2 * k), 0);
}

TEST(FreshParameterString, AnOddTerminalIdFallsBackToTerminal01) {
  for (const char* id : {"", "1", "123", "a1", "0/"})
    EXPECT_EQ(GetParameterField(FreshParameterString("12/21/26", id), kTerminalId), "01") << id;
}

TEST(SessionId, TheTerminalNameGivesUpToEightLettersAndDigits) {
  EXPECT_EQ(SessionIdFromTerminalName("/dev/pts/3"), "pts3");
  EXPECT_EQ(SessionIdFromTerminalName("/dev/pts/12345678"), "12345678");
  EXPECT_EQ(SessionIdFromTerminalName("/dev/tty1"), "tty1");
  EXPECT_EQ(SessionIdFromTerminalName(""), "console");
}

TEST(FreshParameterString, TodayIsMonthDayYear) {
  const std::string today = TodayText();
  ASSERT_EQ(today.size(), 8u);
  EXPECT_EQ(today[2], '/');
  EXPECT_EQ(today[5], '/');
}

}  // namespace
}  // namespace suite
