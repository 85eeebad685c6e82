// A test terminal that keeps a copy of the screen and of the message-box text each
// time a key is read, so a test can see every message a run showed, not only the
// last screen.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::testing {

class RecordingTerminal : public Terminal {
 public:
  explicit RecordingTerminal(std::vector<uint16_t> keys) : keys_(std::move(keys)) {}
  void Show(const ScreenModel& screen) override { shown_ = screen; }
  uint16_t ReadKey() override {
    snapshots_.push_back(ScreenText());
    messages_.push_back(SharedScreen().MessageText);
    if (next_ >= keys_.size()) throw KeyScriptExhausted();
    return keys_[next_++];
  }
  void Bell() override { ++bells_; }
  // The shown screen as 25 rows joined by "\n".
  std::string ScreenText() const {
    std::string text;
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) text += static_cast<char>(shown_.At(row, column).ch);
      text += '\n';
    }
    return text;
  }
  // Whether some screen shown while waiting for a key held `text` on one row.
  bool Showed(const std::string& text) const {
    for (const auto& s : snapshots_)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
  const std::vector<std::string>& Snapshots() const { return snapshots_; }
  // Whether a key was waited for while the message box's text was exactly `text`.
  bool ShowedMessage(const std::string& text) const {
    for (const auto& m : messages_)
      if (m == text) return true;
    return false;
  }
  std::string Messages() const {
    std::string all;
    for (const auto& m : messages_) all += "[" + m + "]\n";
    return all;
  }
  size_t KeysLeft() const { return keys_.size() - next_; }
  int Bells() const { return bells_; }

 private:
  std::vector<uint16_t> keys_;
  size_t next_ = 0;
  ScreenModel shown_{};
  std::vector<std::string> snapshots_;
  std::vector<std::string> messages_;
  int bells_ = 0;
};

// The next screens are shown on a recording terminal that reads the keys of `script`.
inline RecordingTerminal& UseRecordingTerminal(std::string_view script) {
  auto owned = std::make_unique<RecordingTerminal>(KeyScript(script));
  RecordingTerminal& terminal = *owned;
  UseTerminal(std::move(owned));
  return terminal;
}

}  // namespace suite::testing
