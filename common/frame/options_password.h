// The password an options function asks before it opens, as every area asks it: a
// box with one masked field, three tries, the function keys that leave. Each area
// keeps its box, its field, its messages and how it compares what was typed.
//
// Invariants:
// - What is typed is never shown, logged or kept: the field masks it and the entry
//   lives only for the one comparison.
// - A back key (Escape, Up, Shift-Tab) asks again without counting a try.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace suite {

enum class PasswordEntry { Granted, Refused, Left };

struct OptionsPasswordPrompt {
  std::string window;       // the box opened for the prompt ("080304200850<>")
  std::string fieldMarkup;  // the line with its one masked 8-character field
  // The caller's comparison of the entry (as typed, at most 8 characters) with
  // the stored password.
  std::function<bool(const std::string& entry)> matches;
  // Tells the user of a wrong entry: `lastTry` after the third, which refuses.
  std::function<void(bool lastTry)> tellWrong;
};

// Asks for the password: Granted for a match, Refused after three wrong entries,
// Left when F10 or Shift-F10 ended the field (the key in `leaveKey`).
PasswordEntry AskOptionsPassword(const OptionsPasswordPrompt& prompt, uint16_t* leaveKey = nullptr);

}  // namespace suite
