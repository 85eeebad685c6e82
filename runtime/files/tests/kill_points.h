// Killing a test's child process at a chosen point: every write, sync and
// truncate SQLite makes and every step of a unit's commit and of its completion
// count as one point; the child kills itself with SIGKILL at point n. A child
// armed with 0 only counts, so a test can learn how many points a piece of work
// has.
#pragma once

#include <csignal>
#include <unistd.h>

#include "runtime/files/file_store.h"
#include "runtime/files/tests/shim_vfs.h"

namespace suite::testing {

class KillPoints {
 public:
  // In the child, before it opens anything: dies at point `n` (0: never).
  static void Arm(long n) {
    Target() = n;
    Count() = 0;
    ShimVfs::Install([](ShimVfs::Kind, int) {
      Point();
      return SQLITE_OK;
    });
    files_detail::gUnitStepHook = &Point;
  }
  static long Counted() { return Count(); }

 private:
  static long& Target() {
    static long target = 0;
    return target;
  }
  static long& Count() {
    static long count = 0;
    return count;
  }
  static void Point() {
    ++Count();
    if (Target() != 0 && Count() == Target()) kill(getpid(), SIGKILL);
  }
};

}  // namespace suite::testing
