// The options password; see options_password.h.
#include "common/frame/options_password.h"

#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {

// Asks in a loop until an entry matches, a third one fails or a leave key is pressed; each of
// these breaks out to the one RestoreScreen that pairs with SaveScreen.
PasswordEntry AskOptionsPassword(const OptionsPasswordPrompt& prompt, uint16_t* leaveKey) {
  auto& screen = SharedScreen();
  SaveScreen(prompt.window);
  int wrong = 0;
  PasswordEntry outcome = PasswordEntry::Refused;
  while (true) {
    std::string entry(8, ' ');
    screen.CurrentField = 0;
    InputField(prompt.fieldMarkup, {entry});
    const uint16_t key = static_cast<uint16_t>(screen.LastKey);
    if (key == kKeyF10 || key == kKeyShiftF10) {
      if (leaveKey) *leaveKey = key;
      outcome = PasswordEntry::Left;
      break;
    }
    // Starts over before the comparison, so wrong stays as it was.
    if (IsBackKey(key) || screen.InputResult >= 2) continue;
    const bool granted = prompt.matches(entry);
    // Blanks the typed text before tellWrong or the return can run.
    entry.assign(entry.size(), ' ');
    if (granted) {
      outcome = PasswordEntry::Granted;
      break;
    }
    // Wrong entries one and two give false, the third true.
    const bool lastTry = ++wrong >= 3;
    prompt.tellWrong(lastTry);
    if (lastTry) break;
  }
  RestoreScreen(prompt.window);
  return outcome;
}

}  // namespace suite
