// Fixture of the payroll screen tests: a scratch directory (the data directory,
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
#include "common/frame/tests/company_test_files.h"
#include "common/frame/tests/scratch_directory.h"
#include "common/frame/tests/screen_test_steps.h"
#include "common/records/suite_records.h"
#include "payroll/lib/company_files.h"
#include "payroll/lib/payroll_library.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/message_file.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::testing {

class PayrollScreenTest : public ::testing::Test, protected ScreenTestSteps, protected SlotTableSteps {
 protected:
  void SetUp() override {
    CloseAllFiles();
    Shared() = SharedFileBlock{};
    ProgramShared() = ProgramVariables{};
    SuiteCopies() = SuiteRecordCopies{};
    PayrollLibrary() = PayrollLibraryState{};
    SharedReport() = ReportOutput{};
    StartScreenTest(dir_.path(), {"PRTEST", {"payroll/messages/PRERROR"}, "PRERROR", ""});
  }
  void TearDown() override {
    EndScreenTest();
    CloseAllFiles();
  }

  // Company "01" with payroll `installed` ("Y", or "C" for an installation begun),
  // its payroll files in the work directory (with the demo employees), and this
  // terminal's printer record.
  void CreateCompany(char installed = kModuleInstalled, bool demo = true) {
    CompanyRecord company = NewCompanyRecord("01", "Harbour Supply Co.");
    company.address = {"14 Quay Street", "Lowtown", "Westmark 40211"};
    company.installed[5] = installed;
    CreateCompanyAndPrinterFiles(100, company, WorkstationPrinter("PR"));
    ASSERT_EQ(CreatePayrollCompanyFiles("", "01", demo), 0);
  }

  // The running program: company "01", module "PR", the function given, terminal
  // "01", started from the menu (menu return "N"); the parameter string stored as a
  // program start leaves it.
  static void RunningFunction(int group, int selection, const std::string& workingDate = "03/13/26") {
    ProgramShared().MenuReturnFlag = "N";
    SetParameterField(ParameterString(), kMenuReturnFlag, "N");
    ScreenTestSteps::RunningFunction("PR", group, selection, workingDate);
  }

  // Every screen the run showed while it waited for a key and every message, for
  // failure messages.
  std::string Snapshots() const { return ScreenTestSteps::Snapshots() + terminal_->Messages(); }

  // Runs `step` the way the program's dispatch loop does: a start of another program
  // (recorded) or an abandoned function ends it.
  static void AsTheProgramDoes(const std::function<void()>& step) {
    try {
      step();
    } catch (const ProgramEnded&) {
    } catch (const ResumeAtModuleMenu&) {
    }
  }

  ScratchDirectory dir_{"pr-screen"};
};

}  // namespace suite::testing
