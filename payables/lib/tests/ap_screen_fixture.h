// Fixture of the payables screen tests: a scratch directory as the data directory,
// a program directory with the payables message and help files, a parameter-string
// store of the test's own, an in-memory terminal that keeps every screen and
// message shown while a key was waited for, a recorded program start, and the
// payables layouts loaded as OWERUN1 loads them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/frame/tests/recording_terminal.h"
#include "jobcost/lib/tests/jc_fixture.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_screen_engine.h"
#include "payables/lib/ap_shared.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/message_file.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::testing_ap {

using RecordingTerminal = suite::testing::RecordingTerminal;

class PayablesScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CloseAllFiles();
    Shared() = SharedFileBlock{};
    SuiteCopies() = SuiteRecordCopies{};
    ProgramShared() = ProgramVariables{};
    PayablesShared() = PayablesSharedBlock{};
    PayablesScreens() = ScreenFieldTable{};
    PayablesEditValues() = ScreenEditValues{};
    SharedReport() = ReportOutput{};
    const auto& root = dir_.path();
    std::filesystem::create_directories(root / "state");
    std::filesystem::permissions(root / "state", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    std::filesystem::create_directories(root / "programs");
    ::setenv("SUITE_STATE_DIR", (root / "state").c_str(), 1);
    ::setenv("SUITE_PROGRAM_DIR", (root / "programs").c_str(), 1);
    ::setenv("SUITE_TERMINAL_ID", "APTEST", 1);
    for (const char* file : {"APERROR", "APHELP"})
      std::filesystem::copy_file(std::filesystem::path(SUITE_SOURCE_DIR) / "payables/messages" / file,
                                 root / "programs" / file);
    ForgetMessageFiles();
    SharedScreen() = SharedScreenBlock{};
    FillKeyCodes(SharedScreen());
    SharedScreen().ErrorFileName = "APERROR";
    SharedScreen().HelpFileName = "APHELP";
    SetProgramStarter([this](const std::string& path) { started_.push_back(path); });
    ParameterString() = std::string(kParameterLength, ' ');
    LoadOptionsLayout();
    LoadVendorLayout();
    LoadAutoInvoiceLayout();
    LoadInvoiceLayout();
    LoadDetailLayout();
  }
  void TearDown() override {
    CloseAllFiles();
    SetProgramStarter({});
    ::unsetenv("SUITE_STATE_DIR");
    ::unsetenv("SUITE_PROGRAM_DIR");
    ::unsetenv("SUITE_TERMINAL_ID");
  }

  RecordingTerminal& Keys(std::string_view script) {
    auto terminal = std::make_unique<RecordingTerminal>(KeyScript(script));
    terminal_ = terminal.get();
    UseTerminal(std::move(terminal));
    ResetScreen();
    return *terminal_;
  }

  void InstallProgram(const std::string& name) { std::ofstream(dir_.path() / "programs" / name) << "program\n"; }

  // Every screen the run showed while it waited for a key, for failure messages.
  std::string Snapshots() const {
    std::string all;
    int n = 0;
    for (const auto& shot : terminal_->Snapshots()) all += "---- key " + std::to_string(++n) + "\n" + shot;
    return all;
  }

  // The message texts in the order they were shown (the message codes' texts
  // come from APERROR).
  bool Showed(const std::string& text) const { return terminal_->Showed(text); }

  testing_jc::ScratchDirectory dir_{"ap-lib"};
  std::vector<std::string> started_;
  RecordingTerminal* terminal_ = nullptr;
};

}  // namespace suite::testing_ap
