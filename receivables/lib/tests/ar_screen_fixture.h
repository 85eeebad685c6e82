// Fixture of the receivables screen tests: the work directory of ArFileTest, the
// screen-test surroundings with the receivables message and help files, and a
// company "01" with its receivables files.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/frame/tests/company_test_files.h"
#include "common/frame/tests/screen_test_steps.h"
#include "common/records/suite_records.h"
#include "receivables/lib/ar_company_setup.h"
#include "receivables/lib/tests/ar_fixture.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/message_file.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::testing_ar {

using RecordingTerminal = suite::testing::RecordingTerminal;

class ArScreenTest : public ArFileTest, protected suite::testing::ScreenTestSteps {
 protected:
  void SetUp() override {
    ArFileTest::SetUp();
    StartScreenTest(dir_.path(), {"ARTEST",
                                  {"receivables/messages/ARERROR", "receivables/messages/ARHELP",
                                   "runtime/screen/RUNHELP"},
                                  "ARERROR",
                                  "ARHELP"});
  }
  void TearDown() override {
    EndScreenTest();
    ArFileTest::TearDown();
  }

  // The company record of company "01" in "COMP.D@@": receivables installed with
  // `receivablesFlag`, invoicing with `invoicingFlag`, the rest not installed.
  static void CreateCompany(char receivablesFlag = 'Y', char invoicingFlag = 'N', char ledgerFlag = 'N') {
    CompanyRecord company = NewCompanyRecord("01", "Harbour Lights Trading");
    company.installed[0] = ledgerFlag;
    company.installed[2] = receivablesFlag;
    company.installed[3] = invoicingFlag;
    company.moduleDataPath[3] = "INV";
    PrinterAssignmentRecord printer = suite::testing::WorkstationPrinter("AR");
    printer.printerNumber[4] = '2';
    suite::testing::CreateCompanyAndPrinterFiles(1, company, printer);
  }

  // Company "01" as CreateCompany makes it, with its receivables files and demo
  // data, and the suite menu among the programs.
  void CreateDemoCompany(char invoicingFlag = 'N') {
    CreateCompany('Y', invoicingFlag);
    ASSERT_EQ(CreateReceivablesCompanyFiles("", "01", true), 0);
    InstallProgram("MENU.RTM");
  }

  // Whether a line of the last screen report holds `text`.
  static bool ReportHas(const std::string& text) {
    for (const auto& line : SharedReport().ScreenLines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  // The company file and the printer records made anew, with these installed flags.
  static void RecreateCompany(char receivablesFlag, char invoicingFlag = 'N', char ledgerFlag = 'N') {
    CloseAllFiles();
    for (const char* f : {"COMP.D@@", "COMP.K@@", "MODPTR.D@@", "MODPTR.K@@"}) std::filesystem::remove(f);
    CreateCompany(receivablesFlag, invoicingFlag, ledgerFlag);
  }

  static CompanyRecord ReadCompany() {
    OpenInSlots({std::string(kCompanyFileName)});
    auto& s = Shared();
    s.FileSlot = 1;
    s.Files.KeyNumber[1] = 1;
    s.Files.KeyValue[1] = "01";
    s.RecordOperation = kSeekEqualOrGreater;
    SeekKey();
    ReadRecord();
    CompanyRecord company = CompanyRecordLayout().Unpack(s.Files.RecordBuffer[1]);
    CloseAllFiles();
    return company;
  }

  // The running program: company "01", module "AR", the function given, terminal
  // "01", data in the work directory; the parameter string stored as a program
  // start leaves it.
  static void RunningFunction(int group, int selection, const std::string& module = "AR") {
    ScreenTestSteps::RunningFunction(module, group, selection);
  }
};

}  // namespace suite::testing_ar
