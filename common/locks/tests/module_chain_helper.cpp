// Two programs of one terminal's chain. The first takes the receivables module
// exclusively (company "01", data directory CHAIN_DATA) and starts "SECOND.RTM"; the
// second says it runs (CHAIN_OUT/running), and when CHAIN_OUT/request appears makes
// its next lock request (shared), says so (CHAIN_OUT/requested) and ends when
// CHAIN_OUT/exit appears.
#include <cstdlib>
#include <fstream>
#include <string>
#include <strings.h>

#include "common/frame/module_frame.h"
#include "common/locks/module_semaphore.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/tests/test_dirs.h"

int main(int, char** argv) {
  using namespace suite;
  using suite::testing::WaitForFile;
  const std::string self = argv[0];
  const std::string base = self.substr(self.rfind('/') + 1);
  const std::string out = std::getenv("CHAIN_OUT");
  const std::string data = std::getenv("CHAIN_DATA");
  try {
    ModulePrologue();
    if (strcasecmp(base.c_str(), "second.rtm") != 0) {
      std::string& p = ParameterString();
      SetParameterField(p, kCompanyCode, "01");
      SetParameterField(p, kModuleCode, "AR");
      StoreParameterString(p);
      CutParameterString(p);
      int16_t granted = 0;
      LockModuleExclusive(data, granted, "AR");
      if (granted != -1) return 3;
      ChainToProgram("SECOND.RTM");
    }
    FetchParameterString(ParameterString());
    CutParameterString(ParameterString());
    std::ofstream(out + "/running") << "1";
    if (!WaitForFile(out + "/request")) return 4;
    LockModuleShared(data, "AR");
    std::ofstream(out + "/requested") << "1";
    if (!WaitForFile(out + "/exit")) return 5;
    return 0;
  } catch (const ProgramEnded& end) {
    return 20 + end.exitCode;
  } catch (const RuntimeError&) {
    return 10;
  }
}
