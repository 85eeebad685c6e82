// A look at the screens a run showed, row by row: whether one row held several
// texts in a given order (a label and its value, the columns of a list line).
#pragma once

#include <string>
#include <vector>

#include "common/frame/tests/recording_terminal.h"

namespace suite::testing_inventory {

inline bool RowHolds(const std::string& row, const std::vector<std::string>& parts) {
  size_t at = 0;
  for (const std::string& part : parts) {
    at = row.find(part, at);
    if (at == std::string::npos) return false;
    at += part.size();
  }
  return true;
}

// Whether some screen shown while a key was waited for held, on one row, `parts` in
// this order.
inline bool ShowedRow(const suite::testing::RecordingTerminal& terminal, const std::vector<std::string>& parts) {
  for (const std::string& shot : terminal.Snapshots()) {
    size_t start = 0;
    while (start <= shot.size()) {
      const size_t end = shot.find('\n', start);
      if (RowHolds(shot.substr(start, end == std::string::npos ? std::string::npos : end - start), parts)) return true;
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  return false;
}

// The parts as one text, for a failure message.
inline std::string PartsText(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += "[" + part + "]";
  return text;
}

}  // namespace suite::testing_inventory
