// The fixed-assets shared block; see fa_shared.h.
#include "assets/lib/fa_shared.h"

#include "runtime/program/program_variables.h"

namespace suite {

// The block is built at the first call, so it exists whenever another function asks for it.
FaSharedBlock& FaShared() {
  static FaSharedBlock block;
  return block;
}

std::string FixedAssetsDataPath() {
  // Modules count from 1, the array from 0: module 7 is entry 6.
  const std::string& fromCompany = SuiteCopies().ModuleDataPath[kFixedAssetsModule - 1];
  return fromCompany.empty() ? ProgramShared().DataPath : fromCompany;
}

char FixedAssetsInstalledFlag() { return SuiteCopies().InstalledModules[kFixedAssetsModule - 1]; }

}  // namespace suite
