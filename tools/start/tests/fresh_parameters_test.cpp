/*
 * Checks the start of a terminal session without needing a terminal or environment variables,
 * since the settings and the terminal name are passed in as values. The tests cover the layout of
 * the first parameter string, the choice of terminal and session ids, the shortening of terminal
 * names and the form of today's date.
 */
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
  // Fields that the start does not set must still be blanks of their full width.
  EXPECT_EQ(GetParameterField(p, kCompanyCode), "  ");
  EXPECT_EQ(GetParameterField(p, kSelection), "  ");
  for (int k = 0; k < 9; ++k) EXPECT_EQ(GetParameterHandle(p, kFirstModuleHandlePosition + 2 * k), 0);
}

TEST(StartIds, TheTerminalIdIsTwoLettersOrDigitsAndNeverReplacedUnseen) {
  // An empty optional means the setting is absent, which differs from the "" in the row named
  // "empty": that one is refused.
  struct Case {
    const char* what;
    std::optional<std::string_view> terminal, session, tty;
    const char* terminalId;
    const char* sessionId;
    bool refused;
  } cases[] = {
      {"nothing set, on a terminal", std::nullopt, std::nullopt, "/dev/pts/3", "01", "pts3", false},
      {"a workstation number", "07", std::nullopt, "/dev/pts/3", "07", "pts3", false},
      {"letters are taken in capitals", "a1", std::nullopt, "/dev/pts/3", "A1", "pts3", false},
      {"the session named", "07", "desk7", std::nullopt, "07", "desk7", false},
      {"no terminal: the workstation names the session", "07", std::nullopt, std::nullopt, "07", "term07", false},
      {"three characters", "123", std::nullopt, "/dev/pts/3", "", "", true},
      {"one character", "1", std::nullopt, "/dev/pts/3", "", "", true},
      {"empty", "", std::nullopt, "/dev/pts/3", "", "", true},
      {"a separator", "0/", std::nullopt, "/dev/pts/3", "", "", true},
      {"no terminal and no id at all", std::nullopt, std::nullopt, std::nullopt, "", "", true},
  };
  for (const Case& c : cases) {
    const StartIds ids = ChooseStartIds(c.terminal, c.session, c.tty);
    EXPECT_EQ(!ids.problem.empty(), c.refused) << c.what << ": " << ids.problem;
    // Refused rows carry no expected ids. With nothing set at all, terminalId already holds "01"
    // when the problem is found, so comparing it with "" would fail.
    if (c.refused) continue;
    EXPECT_EQ(ids.terminalId, c.terminalId) << c.what;
    EXPECT_EQ(ids.sessionId, c.sessionId) << c.what;
  }
  // The message has to quote the rejected value so the user can see what was read.
  EXPECT_NE(ChooseStartIds("123", std::nullopt, "/dev/pts/3").problem.find("\"123\""), std::string::npos);
  EXPECT_NE(ChooseStartIds(std::nullopt, std::nullopt, std::nullopt).problem.find("needs a terminal"),
            std::string::npos);
}

TEST(SessionId, TheTerminalNameGivesUpToEightLettersAndDigits) {
  EXPECT_EQ(SessionIdFromTerminalName("/dev/pts/3"), "pts3");
  // "pts" and the number together make eleven characters, and the expected id keeps the last
  // eight, the part that tells terminals apart.
  EXPECT_EQ(SessionIdFromTerminalName("/dev/pts/12345678"), "12345678");
  EXPECT_EQ(SessionIdFromTerminalName("/dev/tty1"), "tty1");
  EXPECT_EQ(SessionIdFromTerminalName(""), "console");
}

TEST(FreshParameterString, TodayIsMonthDayYear) {
  // The date changes from day to day, so only its length and separators are checked.
  const std::string today = TodayText();
  ASSERT_EQ(today.size(), 8u);
  EXPECT_EQ(today[2], '/');
  EXPECT_EQ(today[5], '/');
}

}  // namespace
}  // namespace suite
