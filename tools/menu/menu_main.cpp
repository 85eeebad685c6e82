// MENU.RTM: the suite menu program.
#include <cstdio>
#include <exception>

#include "runtime/core/errors.h"
#include "runtime/program/program_start.h"
#include "runtime/program/run_time.h"
#include "tools/menu/suite_menu.h"

int main() {
  try {
    suite::InitialiseRunTime();
    return suite::RunSuiteMenu();
  } catch (const suite::ProgramEnded& ended) {
    return ended.exitCode;
  } catch (const suite::RuntimeError& e) {
    std::fprintf(stderr, "MENU.RTM: run-time error %d: %s\n", e.number, e.what());
    return 1;
  } catch (const std::exception& e) {  // a scripted terminal that ran out of keys
    std::fprintf(stderr, "MENU.RTM: %s\n", e.what());
    return 1;
  }
}
