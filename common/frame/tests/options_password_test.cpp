// The options password prompt: back keys ask again without counting a try, the
// third wrong entry refuses, F10 and Shift-F10 leave with their key, and the
// caller's comparison sees the entry as typed.
#include "common/frame/options_password.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/shared_block.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

TEST(OptionsPassword, BackKeysAskAgainAndTheThirdWrongEntryRefuses) {
  struct Case {
    const char* keys;
    PasswordEntry expected;
    std::vector<bool> told;  // tellWrong's lastTry, in order
    uint16_t leaveKey;
  };
  const Case cases[] = {
      {"{Esc}{Up}{S-Tab}x{Enter}y{Enter}z{Enter}", PasswordEntry::Refused, {false, false, true}, 0},
      {"x{Enter}{Esc}secret{Enter}", PasswordEntry::Granted, {false}, 0},
      {"x{Enter}{F10}", PasswordEntry::Left, {false}, kKeyF10},
      {"{S-F10}", PasswordEntry::Left, {}, kKeyShiftF10},
  };
  for (const Case& c : cases) {
    Shared() = SharedFileBlock{};
    SharedScreen() = SharedScreenBlock{};
    UseMemoryTerminal(c.keys);
    std::vector<std::string> seen;
    std::vector<bool> told;
    OptionsPasswordPrompt prompt;
    prompt.window = "080304010830<>";
    prompt.fieldMarkup = "[W08M0301ZH]ENTER PASSWORD:[H]<I{  0*0}001708>";
    prompt.matches = [&seen](const std::string& entry) {
      seen.push_back(entry);
      return entry == "secret";
    };
    prompt.tellWrong = [&told](bool lastTry) { told.push_back(lastTry); };
    uint16_t leaveKey = 0;
    EXPECT_EQ(AskOptionsPassword(prompt, &leaveKey), c.expected) << c.keys;
    EXPECT_EQ(told, c.told) << c.keys;
    EXPECT_EQ(leaveKey, c.leaveKey) << c.keys;
    EXPECT_EQ(seen.size(), c.told.size() + (c.expected == PasswordEntry::Granted ? 1U : 0U)) << c.keys;
  }
}

}  // namespace
}  // namespace suite
