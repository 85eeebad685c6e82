// The parameter string a terminal session starts with: 128 blanks holding the
// working date, the terminal id and the network mode; the suite menu fills in the
// rest (company, module, group, data path) when the user picks a module.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// SessionIdFromTerminalName: the id of this terminal session's parameter store.
#include "runtime/program/parameter_string.h"

namespace suite {

// `workingDate` "MM/DD/YY"; `terminalId` two capital letters or digits
// (CheckedTerminalId). Network mode "M": record locks are always taken.
std::string FreshParameterString(std::string_view workingDate, std::string_view terminalId);

// Today as "MM/DD/YY" from the local clock.
std::string TodayText();

// The two ids a start needs, from its settings: the terminal id of the parameter
// string (SUITE_TERMINAL, two letters or digits, letters taken in capitals; "01"
// when unset) and the id of the session's parameter store (SUITE_TERMINAL_ID when
// set, else the name of the terminal the start runs on, else one made of
// SUITE_TERMINAL). `problem` says what is wrong when a start cannot go on: a
// terminal id that is not two letters or digits is refused, never replaced by
// "01", and a start with neither a terminal nor a terminal id is told it needs one.
struct StartIds {
  std::string terminalId;
  std::string sessionId;
  std::string problem;
};
// Each argument is nothing when the setting is unset (or, for the terminal name,
// when the start runs on no terminal).
StartIds ChooseStartIds(std::optional<std::string_view> terminalSetting,
                        std::optional<std::string_view> sessionSetting,
                        std::optional<std::string_view> terminalName);

}  // namespace suite
