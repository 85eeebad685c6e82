// Plays a module program in the chain tests: writes the parameter string it was
// started with to "received.bin" in the current directory, byte for byte; then
// reads keys as a program's screens do, noting each in "keys.txt" (its code, one a
// line), until F10, which starts the suite menu again. When the key script runs
// out it notes "ended" and ends as the run time ends it.
#include <fstream>
#include <string>

#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/screen/terminal.h"

int main() {
  std::string parameters;
  suite::FetchParameterString(parameters);
  std::ofstream("received.bin", std::ios::binary) << parameters;
  try {
    for (;;) {
      const uint16_t key = suite::CurrentTerminal().ReadKey();
      std::ofstream("keys.txt", std::ios::app) << key << "\n";
      if (key == suite::kKeyF10) break;
    }
    suite::SetBeforeProgramStart([] { suite::UseTerminal(nullptr); });
    suite::StartProgram("MENU.RTM");
  } catch (const suite::ProgramEnded& ended) {
    std::ofstream("keys.txt", std::ios::app) << "ended\n";
    return ended.exitCode;
  }
}
