// The surroundings every screen test of an area gives its programs, as steps a
// fixture calls from its SetUp and TearDown: a state directory (owner only) and a
// program directory under the test's directory, the SUITE_* settings pointing at
// them, the area's message and help files copied from the sources, the shared
// screen block reset with its key codes, program starts recorded instead of run,
// a blank parameter string, and an in-memory terminal made from a key script that
// keeps every screen shown while a key was waited for; the suite-wide blocks reset;
// and the running program as a menu starts it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/frame/tests/recording_terminal.h"
#include "common/records/suite_records.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/tests/test_dirs.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/message_file.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::testing {

// What an area's programs read at start: the workstation name, the files shipped
// in the source tree that go into the program directory (paths from the top of the
// tree), and the names of the message and help files the screens use.
struct ScreenTestFiles {
  std::string terminalId;
  std::vector<std::string> shipped;
  std::string errorFile;
  std::string helpFile;
};

class ScreenTestSteps {
 protected:
  void StartScreenTest(const std::filesystem::path& root, const ScreenTestFiles& files) {
    programs_ = root / "programs";
    std::filesystem::create_directories(root / "state");
    std::filesystem::permissions(root / "state", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    std::filesystem::create_directories(programs_);
    SetTestEnv("SUITE_STATE_DIR", (root / "state").string());
    SetTestEnv("SUITE_PROGRAM_DIR", programs_.string());
    SetTestEnv("SUITE_TERMINAL_ID", files.terminalId);
    ShipFiles(files.shipped);
    SharedScreen() = SharedScreenBlock{};
    FillKeyCodes(SharedScreen());
    SharedScreen().ErrorFileName = files.errorFile;
    SharedScreen().HelpFileName = files.helpFile;
    SetProgramStarter([this](const std::string& path) { started_.push_back(path); });
    ParameterString() = std::string(kParameterLength, ' ');
  }
  // Every file closed and the blocks every area's programs share as a program
  // starts with them: the file block, the suite record copies, the program
  // variables and the report output. A fixture resets its area's own blocks beside.
  static void ResetSuiteBlocks() {
    CloseAllFiles();
    Shared() = SharedFileBlock{};
    SuiteCopies() = SuiteRecordCopies{};
    ProgramShared() = ProgramVariables{};
    SharedReport() = ReportOutput{};
  }
  // Program starts run again and the settings are as they were before the test.
  void EndScreenTest() {
    SetProgramStarter({});
    while (!env_.empty()) env_.pop_back();
  }

  // The running program: company "01", module `module`, the program group and
  // selection given, terminal "01", data in the work directory and, when one is
  // given, the working date; the parameter string stored as a program start leaves
  // it. An area's fixture calls it with its module code and date.
  static void RunningFunction(const std::string& module, int group, int selection,
                              const std::string& workingDate = "") {
    auto& p = ProgramShared();
    p.CompanyCode = "01";
    p.ModuleCode = module;
    p.ProgramGroup = static_cast<int16_t>(group);
    p.Selection = static_cast<int16_t>(selection);
    p.TerminalId = "01";
    p.DataPath = "";
    std::string& text = ParameterString();
    if (!workingDate.empty()) {
      p.WorkingDate = workingDate;
      SetParameterField(text, kWorkingDate, workingDate);
    }
    SetParameterField(text, kCompanyCode, "01");
    SetParameterField(text, kModuleCode, module);
    SetParameterField(text, kProgramGroup, TwoDigits(group));
    SetParameterField(text, kSelection, TwoDigits(selection));
    SetParameterField(text, kTerminalId, "01");
    StoreParameterString(text);
  }

  // A setting for the rest of the test.
  void SetTestEnv(const char* name, const std::string& value) { env_.push_back(std::make_unique<ScopedEnv>(name, value)); }

  // The terminal the next screens are shown on, reading the keys of `script`.
  RecordingTerminal& Keys(std::string_view script) {
    terminal_ = &UseRecordingTerminal(script);
    ResetScreen();
    return *terminal_;
  }

  // Files shipped in the source tree (paths from the top) copied into the program
  // directory; the message files are read anew.
  void ShipFiles(const std::vector<std::string>& shipped) const {
    for (const std::string& file : shipped)
      std::filesystem::copy_file(std::filesystem::path(SUITE_SOURCE_DIR) / file,
                                 programs_ / std::filesystem::path(file).filename());
    ForgetMessageFiles();
  }

  // A program a start may name: a file of that name in the program directory.
  void InstallProgram(const std::string& name) const { std::ofstream(programs_ / name) << "program\n"; }

  // Every screen the run showed while it waited for a key, for failure messages.
  std::string Snapshots() const {
    std::string all;
    int n = 0;
    for (const auto& shot : terminal_->Snapshots()) all += "---- key " + std::to_string(++n) + "\n" + shot;
    return all;
  }

  std::filesystem::path programs_;
  std::vector<std::string> started_;
  RecordingTerminal* terminal_ = nullptr;

 private:
  std::vector<std::unique_ptr<ScopedEnv>> env_;  // restored last set first
};

}  // namespace suite::testing
