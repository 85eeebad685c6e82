// The payables shared values; see ap_shared.h.
#include "payables/lib/ap_shared.h"

#include "runtime/program/program_variables.h"

namespace suite {

// Keeps the one block of payables settings and answers questions from its current values, so a
// change to the block shows at the next call; an interface counts as on only when its module is
// installed too.
PayablesSharedBlock& PayablesShared() {
  static PayablesSharedBlock block;
  return block;
}

bool GLInstalled() { return PayablesShared().GLInstalled == "Y"; }
bool JobCostInstalled() { return PayablesShared().JobCostInstalled == "Y"; }
bool GLInterfaced() { return GLInstalled() && PayablesShared().GLInterface; }
bool JobCostInterfaced() { return JobCostInstalled() && PayablesShared().JobCostInterface; }

// Module numbers start at 1, the path array at 0.
std::string PayablesDataPath() { return SuiteCopies().ModuleDataPath[kPayablesModule - 1]; }
std::string GLDataPath() { return SuiteCopies().ModuleDataPath[kGeneralLedgerModule - 1]; }
std::string PayablesJobCostPath() { return SuiteCopies().ModuleDataPath[kJobCostModule - 1]; }

std::string PayablesModuleCode() {
  const std::string& code = ProgramShared().ModuleCode;
  return code == "AP" || code == "PO" ? code : std::string();
}

}  // namespace suite
