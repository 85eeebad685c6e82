// suite-start PROGRAMDIR DATADIR: the entry a person runs. It works in the data
// directory, gives this terminal a fresh parameter string and starts the suite
// menu "MENU.RTM" from the program directory; the chain of programs ends when the
// user leaves the menu.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/core/errors.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "tools/start/fresh_parameters.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: suite-start PROGRAMDIR DATADIR\n");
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
  if (const char* id = std::getenv("SUITE_TERMINAL_ID"); id == nullptr || *id == '\0')
    setenv("SUITE_TERMINAL_ID", suite::TerminalSessionId().c_str(), 1);
  try {
    const char* terminal = std::getenv("SUITE_TERMINAL");
    suite::StoreParameterString(suite::FreshParameterString(suite::TodayText(), terminal ? terminal : "01"));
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
