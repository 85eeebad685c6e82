// Cutting the parameter string into the shared variables.
#include "runtime/program/program_variables.h"

#include "runtime/core/text.h"
#include "runtime/program/parameter_string.h"

namespace suite {

// Holds the one set of shared variables of the process and refills it from a parameter string by
// field position. ProgramToStart is not part of the string and keeps its value.
ProgramVariables& ProgramShared() {
  static ProgramVariables variables;
  return variables;
}

void CutParameterString(const std::string& parameters, int titleWidth) {
  ProgramVariables& v = ProgramShared();
  v.WorkingDate = GetParameterField(parameters, kWorkingDate);
  v.CompanyCode = GetParameterField(parameters, kCompanyCode);
  v.ModuleCode = GetParameterField(parameters, kModuleCode);
  // Two digits give at most 99, so the narrowing loses nothing; a blank field becomes 0.
  v.ProgramGroup = static_cast<int16_t>(ParameterNumber(parameters, kProgramGroup));
  v.Selection = static_cast<int16_t>(ParameterNumber(parameters, kSelection));
  v.MenuReturnFlag = GetParameterField(parameters, kMenuReturnFlag);
  // Width 36 covers positions 19 to 54, right up to the access class at 55; width 30 stops at 48.
  v.FunctionTitle = GetParameterField(parameters, {kFunctionTitle.position, titleWidth});
  v.AccessClass = GetParameterField(parameters, kAccessClass);
  v.TerminalId = GetParameterField(parameters, kTerminalId);
  v.NetworkMode = GetParameterField(parameters, kNetworkMode);
  v.DataPath = TrimTrailingPadding(GetParameterField(parameters, kDataPath));
}

}  // namespace suite
