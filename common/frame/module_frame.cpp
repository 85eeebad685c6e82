// The module frame: prologue, error trap, program chaining and the dispatch loop.
#include "common/frame/module_frame.h"

#include <new>
#include <stdexcept>
#include <strings.h>

#include "common/records/data_names.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"
#include "runtime/reports/printer_table.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {

namespace {

constexpr int kSlotsSetShared = 15;

void ShowRuntimeErrorBox(int number, const std::string& text) {
  ShowTextMessage("Run-time error " + std::to_string(number) + ": " + text + ".");
}

// A fault of the language run time (an index past the end, memory) ends the
// function as the old run time's errors did: subscript out of range, out of memory.
RuntimeError AsRuntimeError(const std::exception& fault) {
  if (dynamic_cast<const std::out_of_range*>(&fault) || dynamic_cast<const std::length_error*>(&fault))
    return RuntimeError(9, fault.what());
  if (dynamic_cast<const std::bad_alloc*>(&fault)) return RuntimeError(7, fault.what());
  return RuntimeError(5, fault.what());  // illegal function call
}

// Steps 2 to 5 of the main module.
void StartMainModule(const ModuleProgram& program) {
  FetchParameterString(ParameterString());
  CutParameterString(ParameterString(), program.titleWidth);
  SharedReport().DataDirectory = NormaliseDataPath(ProgramShared().DataPath).value_or("");
  SharedScreen().ErrorFileName = program.errorFileName;
  SharedScreen().HelpFileName = program.helpFileName;
  int16_t status = 0;
  SetHelpFiles(status);
  InitialiseRunTime();
  int printers = 0;
  LoadPrinterTable(printers);  // a missing settings file leaves every printer blank
  if (program.startUp) program.startUp();
}

// Step 6, one pass: heading, files, the function. Returns after the function.
void DispatchOnce(const ModuleProgram& program) {
  SharedScreenBlock& screen = SharedScreen();
  if (!program.headingMarkup.empty()) ShowMarkup(program.headingMarkup);
  screen.ErrorFileName = program.errorFileName;
  screen.HelpFileName = program.helpFileName;
  int16_t status = 0;
  SetHelpFiles(status);
  const std::string bar = kStandardHotKeyBar;
  screen.HotKeyBar = bar;
  SetHotKeyBar(bar, status);
  for (int slot = 1; slot <= kSlotsSetShared; ++slot) Shared().Files.FileMode[static_cast<size_t>(slot)] = kModeShared;

  const int selection = ProgramShared().Selection;
  const bool skipOpener = program.opensOwnFiles && program.opensOwnFiles(selection);
  if (program.openFiles && !skipOpener) {
    Shared().FileStatus = 0;
    program.openFiles();
    if (Shared().FileStatus != 0) return;  // the opener has shown its message and the menu
  }
  const auto function = program.functions.find(selection);
  if (function != program.functions.end()) {
    function->second();
  } else {
    // Selection 0 is how the suite menu asks for the module menu: no fault to report.
    if (selection != 0) ShowTextMessage(program.notImplementedText);
    if (program.showModuleMenu) program.showModuleMenu();
  }
  ProgramShared().Selection = static_cast<int16_t>(ParameterNumber(ParameterString(), kSelection));
}

// The user left the module menu: the work in the module is over. Shift-F10 at the
// menu's entry is the way every area's menu goes to the suite menu (with the
// parameter string the suite menu expects and the module's holds given back); the
// menu does not come back from it.
void LeaveModuleIfMenuWasLeft(const ModuleProgram& program) {
  if (SharedScreen().InputResult != kModuleMenuLeft || !program.showModuleMenu) return;
  SharedScreen().InputResult = static_cast<int16_t>(kKeyShiftF10);
  program.showModuleMenu();
}

}  // namespace

ModuleConstants& SharedModuleConstants() {
  static ModuleConstants constants;
  return constants;
}

void INITERR() {
  static const char* revision = "$Revision: 1.0 $";
  (void)revision;
}

void ModulePrologue() {
  SharedScreenBlock& screen = SharedScreen();
  FillKeyCodes(screen);
  ParameterString().assign(kParameterLength, ' ');
  ModuleConstants& c = SharedModuleConstants();
  c.NotFoundText = " not found. ";
  c.InUseText = " in use by another program.";
  c.PromptEnterToContinue = PromptEnterToContinue();
  c.PromptEnterToContinueOpen = PromptEnterToContinueOpen();
  c.PromptContinueYesNo = PromptContinueYesNo();
  c.PromptContinueYesNoOpen = PromptContinueYesNoOpen();
  screen.HotKeyBar = kStandardHotKeyBar;
  int16_t status = 0;
  SetHotKeyBar(screen.HotKeyBar, status);
  c.NulCharacter = std::string(1, '\0');
  c.DeletedMarker = std::string(1, '\xFF');
  INITERR();
  SetRuntimeErrorReporter(ShowRuntimeErrorBox);
  SetBeforeProgramStart([] { UseTerminal(nullptr); });
}

void ModuleErrorTrap(const RuntimeError& error) {
  Shared().FileStatus = static_cast<int16_t>(error.number);
  SetErrorState(-1);
  ReportRuntimeError();
}

void ShowTextMessage(const std::string& text, const std::string& prompt) {
  SharedScreenBlock& screen = SharedScreen();
  screen.MessageCode.clear();
  screen.MessageText = text;
  screen.MessagePrompt = prompt.empty() ? PromptEnterToContinue() : prompt;
  ShowMessageBox();
}

void ChainToProgram(const std::string& fileName) {
  ProgramShared().ProgramToStart = fileName;
  for (;;) {
    const std::string name = ProgramShared().ProgramToStart;
    CloseAllFiles();
    ShowMarkup(kProgramLoadingMarkup);
    // The test is the start's own lookup in the program directory: a file of that
    // name elsewhere (the data directory) must not pass here and fail at the start.
    if (FindProgramFile(name)) break;
    if (strcasecmp(name.c_str(), kSuiteMenuProgram) == 0) {
      ShowTextMessage("Program " + name + " not found.  System returning to DOS.");
      throw ProgramEnded{1};
    }
    ShowTextMessage("Program " + name + " not found.  Returning to Main Menu.");
    ProgramShared().ProgramToStart = kSuiteMenuProgram;
  }
  StartProgram(ProgramShared().ProgramToStart);
}

namespace {

// Runs one step of the program; true when the step was abandoned for the module
// menu (the trap ran, or the step asked for the menu).
bool Trapped(const std::function<void()>& step) {
  try {
    step();
    return false;
  } catch (const RuntimeError& error) {
    ModuleErrorTrap(error);
  } catch (const ResumeAtModuleMenu&) {
  } catch (const KeyScriptExhausted&) {
    throw;  // a test's keys ran out: never trapped, so a test cannot loop
  } catch (const std::exception& fault) {
    ModuleErrorTrap(AsRuntimeError(fault));
  }
  return true;
}

}  // namespace

int RunModuleProgram(const ModuleProgram& program) {
  try {
    ModulePrologue();
    bool start = true;
    for (;;) {
      bool resume = Trapped([&] {
        // An input result left by an earlier screen says nothing about this step.
        if (start) {
          start = false;
          SharedScreen().InputResult = 0;
          StartMainModule(program);
          LeaveModuleIfMenuWasLeft(program);  // a failed start-up showed the menu
        }
        SharedScreen().InputResult = 0;
        DispatchOnce(program);
        LeaveModuleIfMenuWasLeft(program);
      });
      // The trap resumes at the menu call that precedes the main program: when the
      // menu returns, the main module runs again from the parameter string.
      while (resume) {
        resume = Trapped([&] {
          if (program.showModuleMenu) program.showModuleMenu();
          start = true;
          LeaveModuleIfMenuWasLeft(program);
        });
      }
    }
  } catch (const ProgramEnded& end) {
    return end.exitCode;
  }
}

}  // namespace suite
