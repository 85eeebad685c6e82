// The first parameter string of a terminal session.
#include "tools/start/fresh_parameters.h"

#include <ctime>

#include "runtime/program/parameter_string.h"

namespace suite {

std::string FreshParameterString(std::string_view workingDate, std::string_view terminalId) {
  std::string parameters(kParameterLength, ' ');
  bool validTerminal = terminalId.size() == 2;
  for (char c : terminalId)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) validTerminal = false;
  SetParameterField(parameters, kWorkingDate, workingDate);
  SetParameterField(parameters, kTerminalId, validTerminal ? terminalId : "01");
  SetParameterField(parameters, kNetworkMode, "M");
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

}  // namespace suite
