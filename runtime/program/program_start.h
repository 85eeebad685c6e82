// Starting a program by file name. The program directory is SUITE_PROGRAM_DIR when
// set, else the directory of the running executable; file names are compared
// without regard to case, since the menus write both "ARPROC.RTM" and "arproc.rtm".
// The real start replaces the process (execv with an argument vector, never a
// shell); the parameter string travels in the terminal's store, and the terminal
// id in the environment, so the next program finds the same store. Open lock
// handles (descriptors without close-on-exec) pass to the new program.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace suite {

// Thrown when the program ends inside a service (after a test starter returned, or
// after the missing-menu message): the main function catches it and exits.
struct ProgramEnded {
  int exitCode = 0;
};

std::string SuiteProgramDirectory();

// The full path of the program file in the program directory, matched without
// regard to case; nothing for a name with a path separator, an empty name, or a
// name not present.
std::optional<std::string> FindProgramFile(const std::string& fileName);

// FileExists for program files (the general one is the file services'): result 0
// when the file exists: a program file in the program directory, else a
// file by that name relative to the current directory. Any other value: missing.
void ProgramFileExists(const std::string& fileName, int& result);

// The starter receives the resolved program path. The default one execs it.
using ProgramStarter = std::function<void(const std::string& programPath)>;
void SetProgramStarter(ProgramStarter starter);  // empty: back to the real one

// Run by the real starter just before the process is replaced (the frame ends the
// full-screen terminal there, so the next program finds the terminal as it was).
void SetBeforeProgramStart(std::function<void()> hook);
// Run by the real starter before that hook: the screen services keep there how far
// the key script was read (StoreKeyScriptPosition), for the next program.
void SetKeyScriptHandOver(std::function<void()> hook);

// Starts the program and never returns: with the real starter the process is
// replaced; when a test starter returns, ProgramEnded is thrown. A missing file or a
// failed exec is RuntimeError 53.
[[noreturn]] void StartProgram(const std::string& fileName);

}  // namespace suite
