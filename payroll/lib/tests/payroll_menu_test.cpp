// The payroll menu and the payroll opener on a company set up in a work directory:
// where each line leads (with the import line and the QRX line), the choice of a
// function of the running program or of another one, the return to the suite menu
// by the menu-return flag, the installation clean-up, and the opener's phases.
#include "payroll/lib/payroll_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "payroll/lib/payroll_open.h"
#include "payroll/lib/tests/payroll_screen_fixture.h"

namespace suite {
namespace {

TEST(PayrollMenuLines, EachLineLeadsToItsProgramWithAndWithoutTheImportLine) {
  struct Case {
    bool import;
    int line;
    int group, selection;
    const char* program;
  } cases[] = {
      {false, 1, 1, 1, "PRMAINT.RTM"},   // M - Maintain Employees
      {false, 3, 1, 3, "PRMAINT.RTM"},   // O - Maintain Payroll Options
      {false, 6, 2, 3, "PRPROC1.RTM"},   // P - Calculate Pay
      {false, 7, 2, 4, "PRPROC1.RTM"},   // K - Print Checks
      {false, 8, 2, 5, "PRPROC2.RTM"},   // H - Hours/Earnings Report
      {false, 14, 2, 11, "PRPROC2.RTM"}, // Z - Transfer Tax Codes
      {false, 15, 3, 1, "PRRPTS1.RTM"},  // Y - Payroll Summary
      {false, 19, 3, 5, "PRRPTS2.RTM"},  // F - California DE-3 Report
      {false, 23, 3, 9, "PRRPTS2.RTM"},  // 1 - Run QRX Stored Procedures
      {true, 15, 2, 12, "IMPORT.RTM"},   // the import line
      {true, 16, 3, 1, "PRRPTS1.RTM"},   // the reports one line down
      {true, 23, 3, 8, "PRRPTS2.RTM"},
      {true, 24, 3, 9, "PRRPTS2.RTM"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = PayrollMenuLines(true);
    int processing = kPayrollProcessingLines, firstReport = kPayrollFirstReportLine;
    int count = static_cast<int>(lines.size());
    if (c.import) AddImportMenuLine(lines, kPayrollFirstProcessingLine, processing, firstReport, count, '3');
    const PayrollMenuChoice choice = PayrollMenuChoiceOf(c.line, processing, firstReport, c.import);
    EXPECT_EQ(choice.group, c.group) << c.line << (c.import ? " with import" : "");
    EXPECT_EQ(choice.selection, c.selection) << c.line << (c.import ? " with import" : "");
    EXPECT_EQ(choice.program, c.program) << c.line << (c.import ? " with import" : "");
  }
  std::vector<std::string> lines = PayrollMenuLines(false);
  int processing = kPayrollProcessingLines, firstReport = kPayrollFirstReportLine, count = 22;
  ASSERT_EQ(lines.size(), 22u);
  AddImportMenuLine(lines, kPayrollFirstProcessingLine, processing, firstReport, count, '3');
  EXPECT_EQ(lines[14], " 3 - Import From Additional Modules <100>");
  EXPECT_EQ(lines[15], " Y - Payroll Summary ");
  EXPECT_EQ(PayrollMenuTitle(lines[5]), "Calculate Pay");
  EXPECT_EQ(processing, 12);
  EXPECT_EQ(firstReport, 16);
  EXPECT_EQ(count, 23);
}

class PayrollMenu : public testing::PayrollScreenTest {
 protected:
  void SetUp() override {
    PayrollScreenTest::SetUp();
    for (const char* program : {"MENU.RTM", "PRPROC1.RTM", "PRPROC2.RTM", "IMPORT.RTM"})
      std::ofstream(dir_ / ("programs/" + std::string(program))) << "program\n";
  }
  bool Started(const std::string& program) const {
    return !started_.empty() && std::filesystem::path(started_.back()).filename() == program;
  }
};

TEST_F(PayrollMenu, AFunctionOfTheRunningProgramReturnsAndAnotherStartsItsProgram) {
  CreateCompany();
  RunningFunction(2, 3);
  OpenPayrollFiles();
  ASSERT_EQ(Shared().FileStatus, 0);
  Keys("K");
  AsTheProgramDoes(ShowPayrollMenu);
  EXPECT_TRUE(started_.empty());
  EXPECT_EQ(ProgramShared().Selection, 4);
  EXPECT_EQ(GetParameterField(ParameterString(), kSelection), "04");
  EXPECT_TRUE(terminal_->Showed("Payroll Program Selections")) << Snapshots();

  Keys("H");
  AsTheProgramDoes(ShowPayrollMenu);
  EXPECT_TRUE(Started("PRPROC2.RTM"));
  std::string stored;
  FetchParameterString(stored);
  EXPECT_EQ(GetParameterField(stored, kProgramGroup), "02");
  EXPECT_EQ(GetParameterField(stored, kSelection), "05");
  EXPECT_EQ(TrimBoth(GetParameterField(stored, kFunctionTitle)), "Hours/Earnings Report");
}

TEST_F(PayrollMenu, TheImportLineStartsTheImportProgramWithSelectionTwelve) {
  CreateCompany();
  RunningFunction(2, 3);
  SetParameterField(ParameterString(), kImportFlag, "1");
  StoreParameterString(ParameterString());
  OpenPayrollFiles();
  Keys("3");
  AsTheProgramDoes(ShowPayrollMenu);
  ASSERT_TRUE(Started("IMPORT.RTM")) << Snapshots();
  std::string stored;
  FetchParameterString(stored);
  EXPECT_EQ(GetParameterField(stored, kProgramGroup), "02");
  EXPECT_EQ(GetParameterField(stored, kSelection), "12");
  EXPECT_EQ(GetParameterField(stored, kImportFlag), "0");
}

TEST_F(PayrollMenu, WithoutTheMenuFlagAFunctionEndsInTheSuiteMenu) {
  CreateCompany();
  RunningFunction(2, 3);
  OpenPayrollFiles();
  ProgramShared().MenuReturnFlag = "Y";  // options position 19: no payroll menu after a function
  Keys("");
  AsTheProgramDoes(ShowPayrollMenu);
  EXPECT_TRUE(Started("MENU.RTM"));
  std::string stored;
  FetchParameterString(stored);
  EXPECT_EQ(GetParameterField(stored, kReturnFlag), "0");
  EXPECT_EQ(GetParameterField(stored, kModuleCode), "  ");

  // Started by the suite menu with no selection, the program shows the menu anyway.
  started_.clear();
  RunningFunction(2, 0);
  ProgramShared().MenuReturnFlag = "Y";
  Keys("P");
  AsTheProgramDoes(ShowPayrollMenu);
  EXPECT_TRUE(started_.empty()) << Snapshots();
  EXPECT_EQ(ProgramShared().Selection, 3);
}

TEST_F(PayrollMenu, AnUnfinishedInstallationIsUndoneAndOnlyItsFourFilesGo) {
  CreateCompany(kModuleInstalling, false);
  { std::ofstream("PRCOMP.B01") << "a backup the user keeps\n"; }
  { std::ofstream("PRTAX.K01") << "key partner\n"; }
  RunningFunction(2, 0);
  OpenPayrollFiles();
  ASSERT_EQ(Shared().FileStatus, 0);
  Keys("{Enter}");
  AsTheProgramDoes(ShowPayrollMenu);
  for (const char* gone : {"PRCOMP.D01", "PRCOMP.K01", "PRTAX.D01", "PRTAX.K01"})
    EXPECT_FALSE(std::filesystem::exists(gone)) << gone;
  for (const char* kept : {"PRCOMP.B01", "PR01EMP.D01", "PRTRN.D01"}) EXPECT_TRUE(std::filesystem::exists(kept)) << kept;
  OpenInSlots({std::string(kCompanyFileName)});
  ASSERT_TRUE(ReadRecordByExactKey(1, 1, "01"));
  const CompanyRecord company = CompanyRecordLayout().Unpack(Shared().Files.RecordBuffer[1]);
  EXPECT_EQ(company.installed[5], kModuleNotInstalled);
  EXPECT_EQ(company.moduleDataPath[5], std::string(30, ' '));
  // The options file is gone, so the menu cannot be shown: back to the suite menu.
  EXPECT_TRUE(terminal_->ShowedMessage("Payroll Options File For 01 not found. ")) << Snapshots();
  EXPECT_TRUE(Started("MENU.RTM"));
}

TEST_F(PayrollMenu, TheOpenerFillsTheTableOrStopsAtAMissingOptionsRecord) {
  CreateCompany();
  RunningFunction(2, 3);
  OpenPayrollFiles();
  ASSERT_EQ(Shared().FileStatus, 0);
  const auto& lib = PayrollLibrary();
  EXPECT_EQ(lib.PayrollCompanyName, "Harbour Supply Co.");
  EXPECT_EQ(lib.PayrollGeneration, "01");
  EXPECT_EQ(lib.GLInstalled, "N");
  EXPECT_EQ(Shared().Files.FileName[2], "PR01EMP.D01");
  EXPECT_EQ(Shared().Files.FileName[5], "COMP.D@@");
  EXPECT_EQ(SuiteCopies().PrinterNumber[3], '1');

  // The options file without its "PR" record.
  OpenInSlots({"PRCOMP.D01"});
  ASSERT_TRUE(SeekExactKey(1, 1, "PR"));
  Shared().FileSlot = 1;
  DeleteKey();
  ASSERT_EQ(Shared().FileStatus, 0);
  CloseAllFiles();
  Keys("{Enter}{Esc}");
  AsTheProgramDoes(OpenPayrollFiles);
  EXPECT_TRUE(Started("MENU.RTM"));  // the menu was left with Escape
  EXPECT_TRUE(terminal_->ShowedMessage(PayrollOptionsMissingText("01"))) << Snapshots();
}

}  // namespace
}  // namespace suite
