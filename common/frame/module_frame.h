// The module frame every program runs: the prologue of each source module, the
// error trap, the chain to another program and the main module's dispatch loop.
//
// Invariants:
// - A run-time error anywhere (a shared routine included) is a suite::RuntimeError
//   caught in one place, the dispatch loop: its number goes to FileStatus, the error
//   state becomes -1, the run time reports it, and the program resumes in its
//   ShowModuleMenu. After the menu returns there the main module runs again from the
//   parameter string (the menu left the next selection in it).
// - A fault of the language's own run time inside a function (an index past the end,
//   memory) is trapped the same way as error 9, 7 or 5.
// - A routine that has shown its own message and must abandon the function throws
//   ResumeAtModuleMenu: the same resume, without the run-time report.
// - The program ends only by starting another (ProgramEnded, or the process is
//   replaced) or at the missing-menu message.
// - The dispatch loop runs a function again only when the module menu chose it. A
//   menu the user left answers InputResult 2 (kModuleMenuLeft) and leaves the
//   selection as it was; the loop then enters the menu once more with Shift-F10,
//   which takes every area's menu straight to the suite menu, instead of running
//   the function the user has just left.
//
// A program's main module is its table:
//   int main() {
//     ModuleProgram program;
//     program.headingMarkup = "[W06M0109]" + ... + "<>";
//     program.errorFileName = "ARERROR";
//     program.helpFileName = "ARHELP";
//     program.titleWidth = 30;
//     program.openFiles = OpenArFiles;
//     program.functions = {{1, EnterTransactions}, {2, ApplyPayments}};
//     program.notImplementedText = kReceivablesNotImplementedText;
//     program.showModuleMenu = ShowReceivablesMenu;
//     return RunModuleProgram(program);
//   }
#pragma once

#include <functional>
#include <map>
#include <string>

#include "runtime/core/errors.h"

namespace suite {

// Abandons the running function for the module menu; FileStatus is as the thrower left it.
struct ResumeAtModuleMenu {};

// Texts and constants the prologue sets (the key codes and the hot-key bar live in
// the screen block).
struct ModuleConstants {
  std::string NotFoundText;                // " not found. "
  std::string InUseText;                   // " in use by another program."
  std::string PromptEnterToContinue;       // "03K][H]PRESS <Enter> TO CONTINUE<I003601>"
  std::string PromptContinueYesNo;         // "03K][H]CONTINUE - Y/N:<Y001901>"
  std::string PromptEnterToContinueOpen;   // the same without ">": callers add "nnn>"
  std::string PromptContinueYesNoOpen;
  std::string NulCharacter;                // the character of code 0
  std::string DeletedMarker;               // the character of code 255: a deleted record's first byte
};
ModuleConstants& SharedModuleConstants();

inline constexpr const char* kStandardHotKeyBar =
    "2 F2 - Lookup|5 F5 - List|6 F6 - Add|7 F7 - Edit|8 F8 - Undo|*0Shft F10 - Home|0 F10 - Done|@1Alt F1-Hot Keys";

// The "not implemented" texts of the areas' dispatch loops.
inline constexpr const char* kImplementationErrorText = "Implementation Error Encountered While Loading Program";
inline constexpr const char* kImplementationErrorTextStop = "Implementation Error Encountered While Loading Program.";
inline constexpr const char* kProgramNotImplementedText = "Program not implemented";
inline constexpr const char* kReceivablesNotImplementedText = " The program selected does not exist.";

// What a module menu answers in InputResult when the user leaves it and module
// menus are in use.
inline constexpr int16_t kModuleMenuLeft = 2;

inline constexpr const char* kProgramLoadingMarkup = "[CLM0201]Program Loading...Please Wait<>";
inline constexpr const char* kSuiteMenuProgram = "MENU.RTM";

// The hook every prologue and some traps call; it does nothing to the program.
void INITERR();

// Start-up of a source module: key codes, ParameterString 128 blanks, the texts,
// the hot-key bar installed, the two constants, INITERR, and the run time's error
// report routed to the message box.
void ModulePrologue();

// The trap's first two steps: FileStatus = the error number, SetErrorState(-1),
// ReportRuntimeError. The caller resumes into ShowModuleMenu.
void ModuleErrorTrap(const RuntimeError& error);

// Shows a message box without message code: the text and an answer line (the
// standard "press Enter" line when empty).
void ShowTextMessage(const std::string& text, const std::string& prompt = {});

// Starting a program (steps after the parameter string is stored): all files
// closed, "Program Loading...Please Wait", the file tested; a missing program
// leads to the suite menu, a missing suite menu ends the program; then the program
// starts and this one ends. Never returns.
[[noreturn]] void ChainToProgram(const std::string& fileName);

// What a program fills in to run the common main module.
struct ModuleProgram {
  std::string headingMarkup;          // the heading line: "[W06M0109]" + text + "<>"
  std::string errorFileName;          // "ARERROR", ...
  std::string helpFileName;           // "ARHELP", or several names separated by blanks
  int titleWidth = 36;                // 30 in receivables and invoicing
  std::function<void()> startUp;      // point-of-sale test, InitialiseRunTime, CheckFileSystem...
  std::function<void()> openFiles;    // the area opener; a non-zero FileStatus skips the function
  std::function<bool(int selection)> opensOwnFiles;  // functions that skip the opener
  std::map<int, std::function<void()>> functions;    // by selection number
  std::string notImplementedText = kImplementationErrorText;
  std::function<void()> showModuleMenu;              // the program's ShowModuleMenu
};

// The main module: prologue, parameter string, start-up, then the dispatch loop for
// ever. Returns only when the program ends (the exit code of ProgramEnded).
int RunModuleProgram(const ModuleProgram& program);

}  // namespace suite
