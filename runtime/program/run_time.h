// The run time's own start-up, its error state and its error report.
// (CentreText is the screen services' runtime/screen/screen.h.)
#pragma once

#include <functional>
#include <string>

namespace suite {

// Start-up call of every main module: error state 0, SIGPIPE ignored (a printer
// spooler that dies must come back as a write error, not end the program).
void InitialiseRunTime();

// Ours checks that the current directory (where suite-wide files and relative data
// paths lie) can be entered and written, and that its file system has free space.
// FileStatus 0 when it can; 76 when the directory cannot be used, 61 when the
// file system is full.
void CheckFileSystem();

// -1 in error traps, 0 at the module menu.
void SetErrorState(int state);
int ErrorState();

// The text of a run-time error number ("Disk full", ...), for the report.
std::string RuntimeErrorText(int number);

// Shows the run-time error whose number is in FileStatus. The frame installs a
// reporter that uses the message box; without one the report goes to stderr.
using RuntimeErrorReporter = std::function<void(int number, const std::string& text)>;
void SetRuntimeErrorReporter(RuntimeErrorReporter reporter);
void ReportRuntimeError();

}  // namespace suite
