// suite-start PROGRAMDIR DATADIR: the entry a person runs. It works in the data
// directory, gives this terminal a fresh parameter string and starts the suite
// menu "MENU.RTM" from the program directory; the chain of programs ends when the
// user leaves the menu.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "runtime/core/errors.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "tools/start/fresh_parameters.h"

namespace {

std::optional<std::string_view> Setting(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::nullopt : std::optional<std::string_view>(value);
}

std::optional<std::string_view> TerminalName() {
  for (int fd = 0; fd <= 2; ++fd)
    if (const char* tty = ttyname(fd)) return std::string_view(tty);
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: suite-start PROGRAMDIR DATADIR\n");
    return 2;
  }
  const suite::StartIds ids = suite::ChooseStartIds(Setting("SUITE_TERMINAL"), Setting("SUITE_TERMINAL_ID"),
                                                    TerminalName());
  if (!ids.problem.empty()) {
    std::fprintf(stderr, "suite-start: %s\n", ids.problem.c_str());
    return 2;
  }
  char* programDirectory = realpath(argv[1], nullptr);
  if (programDirectory == nullptr) {
    std::fprintf(stderr, "suite-start: no program directory %s\n", argv[1]);
    return 1;
  }
  setenv("SUITE_PROGRAM_DIR", programDirectory, 1);
  std::free(programDirectory);
  if (chdir(argv[2]) != 0) {
    std::fprintf(stderr, "suite-start: no data directory %s (run suite-setup first)\n", argv[2]);
    return 1;
  }
  // Every program of the chain finds this session's parameter store by this id.
  setenv("SUITE_TERMINAL_ID", ids.sessionId.c_str(), 1);
  try {
    suite::TerminalSessionId();  // an id the programs would refuse is refused here
    suite::StoreParameterString(suite::FreshParameterString(suite::TodayText(), ids.terminalId));
    suite::ForgetKeyScriptPosition();  // a new chain reads its key script from the beginning
  } catch (const suite::RuntimeError& e) {
    std::fprintf(stderr, "suite-start: the parameter string cannot be kept: %s\n", e.what());
    return 1;
  }
  try {
    suite::StartProgram("MENU.RTM");
  } catch (const suite::RuntimeError& e) {
    std::fprintf(stderr, "Program MENU.RTM not found.  System returning to DOS. (%s)\n", e.what());
    return 1;
  } catch (const suite::ProgramEnded& ended) {
    return ended.exitCode;
  }
}
