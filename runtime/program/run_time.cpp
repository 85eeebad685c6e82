// Run-time start-up, error state and error report.
#include "runtime/program/run_time.h"

#include <csignal>
#include <cstdio>
#include <sys/statvfs.h>
#include <unistd.h>

#include "runtime/core/shared_block.h"

namespace suite {

namespace {
// Keeps the error state and the optional reporter in function-local statics, while the error
// number itself travels in FileStatus of the shared block. CheckFileSystem sets that number and
// ReportRuntimeError reads it, so a report shows whatever was stored there last.
int& State() {
  static int state = 0;
  return state;
}
RuntimeErrorReporter& Reporter() {
  static RuntimeErrorReporter reporter;
  return reporter;
}
}  // namespace

void InitialiseRunTime() {
  State() = 0;
  // An ignored signal stays ignored across exec, so programs started from this one inherit the
  // setting.
  std::signal(SIGPIPE, SIG_IGN);
}

void CheckFileSystem() {
  Shared().FileStatus = 0;
  if (access(".", R_OK | W_OK | X_OK) != 0) {
    Shared().FileStatus = 76;
    return;
  }
  struct statvfs fs{};
  // f_bavail counts the blocks open to ordinary users, so 61 can appear while reserved blocks
  // remain. If statvfs itself fails, the status stays 0.
  if (statvfs(".", &fs) == 0 && fs.f_bavail == 0) Shared().FileStatus = 61;
}

void SetErrorState(int state) { State() = state; }
int ErrorState() { return State(); }

std::string RuntimeErrorText(int number) {
  switch (number) {
    case 5: return "Illegal function call";
    case 6: return "Overflow";
    case 7: return "Out of memory";
    case 9: return "Subscript out of range";
    case 11: return "Division by zero";
    case 13: return "Type mismatch";
    case 52: return "Bad file name or number";
    case 53: return "File not found";
    case 55: return "File already open";
    case 57: return "Device I/O error";
    case 61: return "Disk full";
    case 62: return "Input past end of file";
    case 64: return "Bad file name";
    case 70: return "Permission denied";
    case 71: return "Disk not ready";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    // Numbers without an entry still get a text, so a report is never blank.
    default: return "Run-time error";
  }
}

void SetRuntimeErrorReporter(RuntimeErrorReporter reporter) { Reporter() = std::move(reporter); }

void ReportRuntimeError() {
  const int number = Shared().FileStatus;
  const std::string text = RuntimeErrorText(number);
  if (Reporter()) {
    Reporter()(number, text);
    return;
  }
  std::fprintf(stderr, "Error %d: %s\n", number, text.c_str());
}

}  // namespace suite
