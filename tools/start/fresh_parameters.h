// The parameter string a terminal session starts with: 128 blanks holding the
// working date, the terminal id and the network mode; the suite menu fills in the
// rest (company, module, group, data path) when the user picks a module.
#pragma once

#include <string>
#include <string_view>

// SessionIdFromTerminalName: the id of this terminal session's parameter store.
#include "runtime/program/parameter_string.h"

namespace suite {

// `workingDate` "MM/DD/YY"; `terminalId` two letters or digits (anything else gives
// "01"). Network mode "M": record locks are always taken.
std::string FreshParameterString(std::string_view workingDate, std::string_view terminalId);

// Today as "MM/DD/YY" from the local clock.
std::string TodayText();

}  // namespace suite
