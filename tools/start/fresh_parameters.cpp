// The first parameter string of a terminal session, and the ids of the start.
#include "tools/start/fresh_parameters.h"

#include <ctime>

#include "runtime/program/parameter_string.h"

namespace suite {

namespace {

// Compares ASCII ranges directly, so the answer does not depend on the locale and a negative char
// is simply refused.
bool IsLetterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string FreshParameterString(std::string_view workingDate, std::string_view terminalId) {
  std::string parameters(kParameterLength, ' ');
  SetParameterField(parameters, kWorkingDate, workingDate);
  SetParameterField(parameters, kTerminalId, terminalId);
  SetParameterField(parameters, kNetworkMode, "M");
  // Handles are written as the number 0 instead of being left blank. The nine lie two positions
  // apart, at offsets 0 to 16 from the first; the job cost handle has its own position and is set
  // separately.
  for (int k = 0; k < 9; ++k) SetParameterHandle(parameters, kFirstModuleHandlePosition + 2 * k, 0);
  SetParameterHandle(parameters, kJobCostUpdateHandle.position, 0);
  return parameters;
}

std::string TodayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m/%d/%y", &local);
  return text;
}

// A terminal setting that is present but empty is refused, while an empty session setting counts
// as unset. Callers must test `problem` first, since the ids may be partly filled when it is set.
StartIds ChooseStartIds(std::optional<std::string_view> terminalSetting,
                        std::optional<std::string_view> sessionSetting,
                        std::optional<std::string_view> terminalName) {
  StartIds ids;
  ids.terminalId = "01";
  if (terminalSetting) {
    std::string id(*terminalSetting);
    bool valid = id.size() == 2;
    for (char& c : id) {
      valid = valid && IsLetterOrDigit(c);
      // Raises letters in place after the check, so "a1" becomes "A1".
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (!valid) {
      ids.problem = "SUITE_TERMINAL must be two letters or digits (the workstation number, \"01\" to \"ZZ\"); it is \"" +
                    std::string(*terminalSetting) + "\".";
      return ids;
    }
    ids.terminalId = id;
  }
  if (sessionSetting && !sessionSetting->empty()) {
    ids.sessionId = std::string(*sessionSetting);
  } else if (terminalName) {
    ids.sessionId = SessionIdFromTerminalName(*terminalName);
  } else if (terminalSetting) {
    // Reached only without a session setting or a terminal; "07" gives "term07".
    ids.sessionId = "term" + ids.terminalId;
  } else {
    ids.problem = "suite-start needs a terminal: run it on one, or name this workstation with SUITE_TERMINAL "
                  "(two letters or digits) or this session with SUITE_TERMINAL_ID.";
  }
  return ids;
}

}  // namespace suite
