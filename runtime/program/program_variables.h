// The program part of the shared block: the values every main module cuts from
// the parameter string at start, the running function's group and selection, and
// the name of the program to start next.
#pragma once

#include <cstdint>
#include <string>

namespace suite {

struct ProgramVariables {
  std::string WorkingDate;     // "MM/DD/YY"
  std::string CompanyCode;     // two characters
  std::string ModuleCode;      // two characters
  int16_t ProgramGroup = 0;
  int16_t Selection = 0;
  std::string MenuReturnFlag;  // "N": no module menus
  std::string FunctionTitle;
  std::string AccessClass;     // "C": no options password
  std::string TerminalId;      // two characters
  std::string NetworkMode;     // "M": several workstations
  std::string DataPath;        // right-trimmed
  std::string ProgramToStart;
};

ProgramVariables& ProgramShared();

// Cuts the fields of a parameter string into the shared variables (main-module
// step 2). `titleWidth` is 36, or 30 in receivables and invoicing.
void CutParameterString(const std::string& parameters, int titleWidth = 36);

}  // namespace suite
