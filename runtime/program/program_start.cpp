// Program directory, program files and the program start.
#include "runtime/program/program_start.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/core/errors.h"
#include "runtime/program/lock_service.h"
#include "runtime/program/parameter_string.h"

namespace suite {

namespace {

// Turns a file name into a full path and replaces the running process with that program.
// StartProgram looks the file up first, so a missing program raises its error before any hook has
// run. An installed starter then receives the path, and ProgramEnded unwinds to the main function
// once it returns. Otherwise ExecProgram runs the two optional hooks, prepares the environment and
// the lock handles, and calls execv. The starter and both hooks live in function-local statics,
// where an empty function means none is set.
ProgramStarter& Starter() {
  static ProgramStarter starter;
  return starter;
}

std::function<void()>& BeforeStart() {
  static std::function<void()> hook;
  return hook;
}

std::function<void()>& KeyScriptHandOver() {
  static std::function<void()> hook;
  return hook;
}

[[noreturn]] void ExecProgram(const std::string& path) {
  if (KeyScriptHandOver()) KeyScriptHandOver()();
  if (BeforeStart()) BeforeStart()();
  // The next program must use this terminal's store even when it has no terminal.
  setenv("SUITE_TERMINAL_ID", TerminalSessionId().c_str(), 1);
  ExportLockHandles();  // the holds pass on with their descriptors
  std::string arg0 = path;
  char* argv[] = {arg0.data(), nullptr};
  // execv passes on the current environment, so the terminal id has to be set before it. It
  // returns only on failure, and by then both hooks have already run.
  execv(path.c_str(), argv);
  throw RuntimeError(53, "Cannot start " + path + ": " + std::strerror(errno));
}

bool IsRegularFile(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string SuiteProgramDirectory() {
  if (const char* dir = std::getenv("SUITE_PROGRAM_DIR"); dir && *dir) return dir;
  char self[PATH_MAX];
  // readlink adds no terminating zero, so the path is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return ".";
  std::string path(self, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  // "/app/menu" gives "/app"; "/menu" gives "/" because cutting at index 0 would leave an empty
  // name.
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

std::optional<std::string> FindProgramFile(const std::string& fileName) {
  if (fileName.empty() || fileName.find('/') != std::string::npos || fileName.find('\\') != std::string::npos ||
      fileName == "." || fileName == "..")
    return std::nullopt;
  const std::string dir = SuiteProgramDirectory();
  const std::string exact = dir + "/" + fileName;
  // The exact spelling wins over names that differ only in case. Without an exact match, the first
  // regular file in directory order is taken.
  if (IsRegularFile(exact)) return exact;
  DIR* d = opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = readdir(d)) {
    if (strcasecmp(entry->d_name, fileName.c_str()) == 0 && IsRegularFile(dir + "/" + entry->d_name)) {
      found = dir + "/" + entry->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

void ProgramFileExists(const std::string& fileName, int& result) {
  if (FindProgramFile(fileName)) {
    result = 0;
    return;
  }
  // This fallback accepts names with a path, which FindProgramFile refuses, so result 0 does not
  // promise that StartProgram will find the file.
  result = (!fileName.empty() && IsRegularFile(fileName)) ? 0 : 53;
}

void SetProgramStarter(ProgramStarter starter) { Starter() = std::move(starter); }
void SetBeforeProgramStart(std::function<void()> hook) { BeforeStart() = std::move(hook); }
void SetKeyScriptHandOver(std::function<void()> hook) { KeyScriptHandOver() = std::move(hook); }

void StartProgram(const std::string& fileName) {
  const auto path = FindProgramFile(fileName);
  if (!path) throw RuntimeError(53, "Program " + fileName + " not found.");
  if (Starter()) {
    Starter()(*path);
    throw ProgramEnded{};
  }
  ExecProgram(*path);
}

}  // namespace suite
