// Fixture of the job-cost screen tests: a scratch directory as the data directory,
// the screen-test surroundings with the job-cost and menu message and help files
// and two printers, and a company "01" in "COMP.D@@" with job cost
// installed in "01/JC/" (its files made by the set-up, with or without the demo
// data), the workstation's printer record, and, when asked, receivables and payroll
// installed with their options records.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "common/frame/tests/company_test_files.h"
#include "common/frame/tests/screen_test_steps.h"
#include "common/records/suite_records.h"
#include "jobcost/lib/jc_company_files.h"
#include "jobcost/lib/jc_shared.h"
#include "jobcost/lib/tests/jc_fixture.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/tests/partner_process.h"
#include "runtime/program/lock_service.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/printer_table.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/message_file.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::testing_jc {

using RecordingTerminal = suite::testing::RecordingTerminal;

struct CompanySetUp {
  bool demo = true;
  char jobCostFlag = 'Y';
  bool receivables = false;  // installed, with its options record "AR" (period "07")
  bool payroll = false;      // installed, with its options record "PR" (generation "03")
  bool payables = false;     // installed, with (or without) its options record "AP"
  bool payablesOptions = true;
  bool printerRecord = true;
};

class JobCostScreenTest : public ::testing::Test, protected suite::testing::ScreenTestSteps {
 protected:
  void SetUp() override {
    ResetSuiteBlocks();
    JobCostShared() = JobCostSharedBlock{};
    SharedPrinterTable() = PrinterTable{};
    const auto& root = dir_.path();
    StartScreenTest(root, {"JCTEST",
                           {"jobcost/messages/JCERROR1", "jobcost/messages/JCHELP1", "tools/menu/MENU",
                            "tools/menu/MENUERR", "runtime/screen/RUNHELP"},
                           "JCERROR1",
                           "JCHELP1"});
    SetTestEnv("SUITE_PRINTER_SETTINGS", (programs_ / "PRINTERS.CFG").string());
    std::ofstream(programs_ / "PRINTERS.CFG") << "1|Office laser|LJ4|66|file:" << (root / "print1.txt").string()
                                              << "\n2|Check printer|EPS|66|file:" << (root / "print2.txt").string()
                                              << "\n";
    InstallProgram("MENU.RTM");
    InstallProgram("JCMAINT.RTM");
  }
  void TearDown() override {
    CloseAllFiles();
    std::string p;
    FetchParameterString(p);
    for (int position = kFirstModuleHandlePosition; position < kFirstModuleHandlePosition + 18; position += 2) {
      int status = 0;
      LockServiceClose(GetParameterHandle(p, position), status);
    }
    EndScreenTest();
  }

  static void CreateSuiteFile(const std::string& name, int length, int keyLength) {
    suite::testing::CreateOneKeyFile(name, length, keyLength);
  }

  // An options file of another module holding its record `key` with `code` at
  // positions 23-24.
  static void MakeOptionsFile(const std::string& name, const std::string& key, const std::string& code, int length) {
    CreateSuiteFile(name, length, 2);
    ASSERT_EQ(OpenInSlots({name}), 0);
    std::string record(static_cast<size_t>(length), ' ');
    record.replace(0, 2, key);
    record.replace(22, 2, code);
    ASSERT_EQ(AddRecordWithKeys(1, record, {key}), 0);
    CloseAllFiles();
  }

  void MakeCompany(const CompanySetUp& o = {}) {
    CompanyRecord company = NewCompanyRecord("01", "Harbour Lights Builders");
    suite::testing::InstallModule(company, kJobCostModuleNumber, "01/JC/", o.jobCostFlag);
    if (o.receivables) suite::testing::InstallModule(company, kReceivablesModuleNumber, "01/AR/");
    if (o.payroll) suite::testing::InstallModule(company, kPayrollModuleNumber, "01/PR/");
    if (o.payables) suite::testing::InstallModule(company, kPayablesModuleNumber, "01/AP/");
    std::optional<PrinterAssignmentRecord> printer;
    if (o.printerRecord) printer = suite::testing::WorkstationPrinter("JC");
    suite::testing::CreateCompanyAndPrinterFiles(1, company, printer);
    if (o.jobCostFlag == 'Y') ASSERT_EQ(CreateJobCostCompanyFiles("01/JC/", "01", o.demo), 0);
    else std::filesystem::create_directories("01/JC");
    if (o.receivables) {
      std::filesystem::create_directories("01/AR");
      MakeOptionsFile("01/AR/ARCOMP.D01", "AR", "07", 287);
    }
    if (o.payroll) {
      std::filesystem::create_directories("01/PR");
      MakeOptionsFile("01/PR/PRCOMP.D01", "PR", "03", 384);
    }
    if (o.payables) {
      std::filesystem::create_directories("01/AP");
      if (o.payablesOptions) MakeOptionsFile("01/AP/APCOMP.D01", "AP", "01", 218);
      else CreateSuiteFile("01/AP/APCOMP.D01", 218, 2);
    }
  }

  // The running program: company "01", module "JC", terminal "01", several
  // workstations, the working date 03/15/24 and the function given, stored as a
  // program start leaves it.
  static void RunningFunction(int group, int selection, const std::string& network = "M") {
    std::string text(kParameterLength, ' ');
    SetParameterField(text, kWorkingDate, "03/15/24");
    SetParameterField(text, kCompanyCode, "01");
    SetParameterField(text, kModuleCode, "JC");
    SetParameterField(text, kProgramGroup, TwoDigits(group));
    SetParameterField(text, kSelection, TwoDigits(selection));
    SetParameterField(text, kTerminalId, "01");
    SetParameterField(text, kNetworkMode, network);
    for (int k = 0; k < 9; ++k) SetParameterHandle(text, kFirstModuleHandlePosition + 2 * k, 0);
    ParameterString() = text;
    StoreParameterString(text);
    CutParameterString(text);
  }

  static std::string Stored() {
    std::string p;
    FetchParameterString(p);
    return p;
  }
  std::string StartedProgram() const {
    return started_.empty() ? std::string() : std::filesystem::path(started_.back()).filename().string();
  }

  static std::string FileOf(JobCostFile file) { return JobCostFileName("01/JC/", file, "01").value(); }
  // Every record of a job-cost file in key order (the file opened alone, read-only).
  static std::vector<std::string> Records(JobCostFile file) {
    CloseAllFiles();
    EXPECT_EQ(OpenInSlots({FileOf(file)}, kModeReadShared), 0);
    auto records = ReadAllRecords(1);
    CloseAllFiles();
    return records;
  }
  static std::optional<std::string> RecordOf(JobCostFile file, const std::string& key) {
    for (const std::string& r : Records(file))
      if (r.compare(0, key.size(), key) == 0) return r;
    return std::nullopt;
  }
  static void AddRecord(JobCostFile file, const std::string& record, const std::string& key) {
    CloseAllFiles();
    ASSERT_EQ(OpenInSlots({FileOf(file)}), 0);
    ASSERT_EQ(AddRecordWithKeys(1, record, {key}), 0);
    CloseAllFiles();
  }

  // Writes `value` at 1-based `position` of the job-cost options record "JC".
  static void SetOptionByte(size_t position, char value) {
    CloseAllFiles();
    ASSERT_EQ(OpenInSlots({FileOf(JobCostFile::Options)}), 0);
    ASSERT_TRUE(ReadRecordByExactKey(1, 1, "JC"));
    Shared().Files.RecordBuffer[1][position - 1] = value;
    RewriteRecord();
    ASSERT_EQ(Shared().FileStatus, 0);
    CloseAllFiles();
  }

  // Another workstation (a forked process) asking the lock service for a module's
  // semaphore, alone or shared. Asks: it gives the hold back at once and tells the
  // status; Holding: it keeps the hold while the returned process lives.
  static int OtherWorkstationAsks(const std::string& semaphore, bool alone) {
    return OtherWorkstationHolding(semaphore, alone)->Run(0);
  }
  static std::unique_ptr<suite::testing::PartnerProcess> OtherWorkstationHolding(const std::string& semaphore,
                                                                                  bool alone) {
    return std::make_unique<suite::testing::PartnerProcess>(std::vector<suite::testing::PartnerProcess::Action>{
        [semaphore, alone] {
          int16_t handle = 0;
          int status = 0;
          if (alone) LockServiceOpenExclusive(semaphore, handle, status);
          else LockServiceOpenShared(semaphore, handle, status);
          return static_cast<int16_t>(status);
        }});
  }

  ScratchDirectory dir_{"jc-screen"};
};

}  // namespace suite::testing_jc
