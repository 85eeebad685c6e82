// Fixture of the payroll screen tests: a fresh work directory (the data directory,
// payroll data path "" inside it) holding the company file with company "01" and
// payroll installed, this terminal's payroll printer record and the company's
// payroll files (with the demo employees when asked); a program directory with the
// payroll message file; a parameter-string store of the test's own; an in-memory
// terminal that keeps every screen and message shown while a key was waited for;
// and recorded program starts.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/frame/module_frame.h"
#include "common/frame/tests/recording_terminal.h"
#include "common/records/suite_records.h"
#include "payroll/lib/company_files.h"
#include "payroll/lib/payroll_library.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/tests/test_dirs.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/message_file.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::testing {

class PayrollScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CloseAllFiles();
    Shared() = SharedFileBlock{};
    SharedScreen() = SharedScreenBlock{};
    FillKeyCodes(SharedScreen());
    ProgramShared() = ProgramVariables{};
    SuiteCopies() = SuiteRecordCopies{};
    PayrollLibrary() = PayrollLibraryState{};
    SharedReport() = ReportOutput{};
    cwd_.emplace(dir_.path());
    std::filesystem::create_directories(dir_ / "state");
    std::filesystem::permissions(dir_ / "state", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    std::filesystem::create_directories(dir_ / "programs");
    std::filesystem::copy_file(std::string(SUITE_SOURCE_DIR) + "/payroll/messages/PRERROR", dir_ / "programs/PRERROR");
    state_.emplace("SUITE_STATE_DIR", dir_ / "state");
    programs_.emplace("SUITE_PROGRAM_DIR", dir_ / "programs");
    terminal_id_.emplace("SUITE_TERMINAL_ID", "PRTEST");
    ForgetMessageFiles();
    SharedScreen().ErrorFileName = "PRERROR";
    SetProgramStarter([this](const std::string& path) { started_.push_back(path); });
    ParameterString() = std::string(kParameterLength, ' ');
  }
  void TearDown() override {
    SetProgramStarter({});
    CloseAllFiles();
    cwd_.reset();
  }

  // Company "01" with payroll `installed` ("Y", or "C" for an installation begun),
  // its payroll files in the work directory (with the demo employees), and this
  // terminal's printer record.
  void CreateCompany(char installed = kModuleInstalled, bool demo = true) {
    for (const auto& [name, length, keyLength] :
         {std::tuple{std::string(kCompanyFileName), kCompanyRecordLength, 2},
          std::tuple{std::string(kPrinterAssignmentFileName), kPrinterAssignmentRecordLength, 4}}) {
      FileCreateBlock block;
      block.CreateFileName = name;
      block.CreateFileType = 100;
      block.CreateRecordLength = static_cast<int16_t>(length);
      block.CreateKeyLength[0] = static_cast<int16_t>(keyLength);
      block.CreateKeyKind[0] = 12;
      int16_t status = -1;
      CreateKeyedFile(block, status);
      ASSERT_EQ(status, 0) << name;
    }
    CompanyRecord company = NewCompanyRecord("01", "Harbour Supply Co.");
    company.address = {"14 Quay Street", "Lowtown", "Westmark 40211"};
    company.installed[5] = installed;
    PrinterAssignmentRecord printer = PrinterAssignmentRecordLayout().Blank();
    printer.terminalId = "01";
    printer.moduleCode = "PR";
    printer.printerNumber.fill('1');
    OpenNames({std::string(kCompanyFileName), std::string(kPrinterAssignmentFileName)});
    ASSERT_EQ(AddRecordWithKeys(1, CompanyRecordLayout().Pack(company), {CompanyRecordKey("01")}), 0);
    ASSERT_EQ(AddRecordWithKeys(2, PrinterAssignmentRecordLayout().Pack(printer), {PrinterAssignmentKey("01", "PR")}),
              0);
    CloseAllFiles();
    ASSERT_EQ(CreatePayrollCompanyFiles("", "01", demo), 0);
  }

  static void OpenNames(const std::vector<std::string>& names) {
    auto& s = Shared();
    CloseAllFiles();
    for (size_t k = 0; k < names.size(); ++k) {
      s.Files.FileName[k + 1] = names[k];
      s.Files.FileDescription[k + 1] = names[k];
      s.Files.FileMode[k + 1] = kModeShared;
    }
    ClearSlotNamesFrom(names.size() + 1);
    int16_t failed = 0, status = 0;
    OpenSlotFiles(failed, status);
    ASSERT_EQ(status, 0) << "slot " << failed;
  }

  // The running program: company "01", module "PR", the function given, terminal
  // "01"; the parameter string stored as a program start leaves it.
  static void RunningFunction(int group, int selection, const std::string& workingDate = "03/13/26") {
    auto& p = ProgramShared();
    p.CompanyCode = "01";
    p.ModuleCode = "PR";
    p.ProgramGroup = static_cast<int16_t>(group);
    p.Selection = static_cast<int16_t>(selection);
    p.TerminalId = "01";
    p.WorkingDate = workingDate;
    p.MenuReturnFlag = "N";
    std::string& text = ParameterString();
    SetParameterField(text, kWorkingDate, workingDate);
    SetParameterField(text, kCompanyCode, "01");
    SetParameterField(text, kModuleCode, "PR");
    SetParameterField(text, kProgramGroup, TwoDigits(group));
    SetParameterField(text, kSelection, TwoDigits(selection));
    SetParameterField(text, kMenuReturnFlag, "N");
    SetParameterField(text, kTerminalId, "01");
    StoreParameterString(text);
  }

  RecordingTerminal& Keys(std::string_view script) {
    auto terminal = std::make_unique<RecordingTerminal>(KeyScript(script));
    terminal_ = terminal.get();
    UseTerminal(std::move(terminal));
    ResetScreen();
    return *terminal_;
  }

  // Every screen the run showed while it waited for a key, for failure messages.
  std::string Snapshots() const {
    std::string all;
    int n = 0;
    for (const auto& shot : terminal_->Snapshots()) all += "---- key " + std::to_string(++n) + "\n" + shot;
    return all + terminal_->Messages();
  }

  // Runs `step` the way the program's dispatch loop does: a start of another program
  // (recorded) or an abandoned function ends it.
  static void AsTheProgramDoes(const std::function<void()>& step) {
    try {
      step();
    } catch (const ProgramEnded&) {
    } catch (const ResumeAtModuleMenu&) {
    }
  }

  TempDir dir_;
  std::optional<ScopedCwd> cwd_;
  std::optional<ScopedEnv> state_, programs_, terminal_id_;
  std::vector<std::string> started_;
  RecordingTerminal* terminal_ = nullptr;
};

}  // namespace suite::testing
