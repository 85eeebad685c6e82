// A two-program chain for the tests. Started under any name but "second.rtm" it is
// the first program: it stores a parameter string holding every kind of byte and
// an exclusive hold on CHAIN_LOCK_NAME, then starts "SECOND.RTM". As the second
// program it writes what it fetched to CHAIN_OUT/seen, releases the hold when
// CHAIN_OUT/release appears, says so in CHAIN_OUT/released and ends when
// CHAIN_OUT/exit appears.
#include <cstdlib>
#include <fstream>
#include <string>
#include <strings.h>

#include "runtime/core/errors.h"
#include "runtime/program/lock_service.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/program/tests/test_dirs.h"

namespace {

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path + ".tmp", std::ios::binary) << bytes;
  std::rename((path + ".tmp").c_str(), path.c_str());
}

}  // namespace

int main(int, char** argv) {
  using namespace suite;
  using suite::testing::WaitForFile;
  const std::string self = argv[0];
  const std::string base = self.substr(self.rfind('/') + 1);
  const std::string out = std::getenv("CHAIN_OUT");
  const std::string lockName = std::getenv("CHAIN_LOCK_NAME");
  try {
    if (strcasecmp(base.c_str(), "second.rtm") != 0) {
      std::string p(kParameterLength, ' ');
      for (int i = 0; i < kParameterLength; ++i) p[i] = static_cast<char>(255 - i);
      int16_t handle = 0;
      int status = -1;
      LockServiceOpenExclusive(lockName, handle, status);
      if (status != 0) return 3;
      SetParameterHandle(p, 108, handle);
      StoreParameterString(p);
      StartProgram("SECOND.RTM");
    }
    std::string p;
    FetchParameterString(p);
    int16_t own = 0;
    int ownStatus = -1;
    LockServiceOpenExclusive(lockName, own, ownStatus);  // must be refused: the hold is still on
    Write(out + "/seen", p + (ownStatus == 0 ? "granted" : "refused"));
    if (!WaitForFile(out + "/release")) return 4;
    int status = -1;
    LockServiceClose(GetParameterHandle(p, 108), status);
    Write(out + "/released", std::to_string(status));
    if (!WaitForFile(out + "/exit")) return 5;
    return 0;
  } catch (const RuntimeError& e) {
    return 10;
  }
}
