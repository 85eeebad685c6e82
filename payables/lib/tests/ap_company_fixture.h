// Fixture of the payables tests over a company's files: the screen fixture with the
// company "01" in "COMP.D@@" (payables installed in "01/AP/", job cost and the
// general ledger as the test asks), the workstation's printer record, the payables
// files made by the set-up (with or without its demo data), the job-cost files, and
// for the general ledger an options record "GL" (chart generation "01") and a small
// chart "GL01MST.D01" of five accounts.
#pragma once

#include "common/frame/tests/company_test_files.h"
#include "jobcost/lib/jc_company_files.h"
#include "payables/lib/ap_company_setup.h"
#include "payables/lib/ap_file_table.h"
#include "payables/lib/ap_records.h"
#include "payables/lib/tests/ap_screen_fixture.h"
#include "runtime/files/record_steps.h"

namespace suite::testing_ap {

struct CompanyOptions {
  bool demo = true;
  bool jobCost = false;
  bool ledger = false;
  bool printerRecord = true;
};

class PayablesCompanyTest : public PayablesScreenTest {
 protected:
  // Postable accounts (type "2 ") 50000, 61000, 62000; a heading 60000 (type "1 ");
  // 64000 with type "3 ".
  static constexpr const char* kChart[][3] = {
      {" 50000", "2 ", "Purchases"},       {" 60000", "1 ", "Operating Expenses"},
      {" 61000", "2 ", "Office Supplies"}, {" 62000", "2 ", "Freight"},
      {" 64000", "3 ", "Consulting (memo)"},
  };

  void MakeCompany(const CompanyOptions& o = {}) {
    CompanyRecord company = NewCompanyRecord("01", "Harbour Lights Trading");
    suite::testing::InstallModule(company, kPayablesModule, "01/AP/");
    if (o.jobCost) suite::testing::InstallModule(company, kJobCostModule, "01/JC/");
    if (o.ledger) suite::testing::InstallModule(company, kGeneralLedgerModule, "01/GL/");
    std::optional<PrinterAssignmentRecord> printer;
    if (o.printerRecord) printer = suite::testing::WorkstationPrinter("AP");
    suite::testing::CreateCompanyAndPrinterFiles(1, company, printer);
    ASSERT_EQ(CreatePayablesCompanyFiles("01/AP/", "01", o.demo), 0);
    if (o.jobCost) {
      ASSERT_EQ(CreateJobCostCompanyFiles("01/JC/", "01", true), 0);
    }
    if (o.ledger) MakeLedger();
  }

  static void CreateSuiteFile(const std::string& name, int length, int keyLength, int16_t type = 1) {
    suite::testing::CreateOneKeyFile(name, length, keyLength, type);
  }

  // The general ledger's own files as far as payables reads them.
  static void MakeLedger(bool withAccounts = true) {
    std::filesystem::create_directories("01/GL");
    CreateSuiteFile("01/GL/GLCOMP.D01", 100, 2);
    CreateSuiteFile("01/GL/GL01MST.D01", 60, 8);
    ASSERT_EQ(testing_jc::OpenInSlots({"01/GL/GLCOMP.D01", "01/GL/GL01MST.D01"}), 0);
    std::string options(100, ' ');
    options.replace(0, 2, "GL");
    options.replace(22, 2, "01");
    options.replace(26, 2, "06");
    ASSERT_EQ(AddRecordWithKeys(1, options, {"GL"}), 0);
    if (withAccounts)
      for (const auto& a : kChart) {
        std::string record = PadText(a[0], 6) + PadText(a[2], 25);
        record.resize(60, ' ');
        ASSERT_EQ(AddRecordWithKeys(2, record, {std::string(a[0]) + a[1]}), 0);
      }
    CloseAllFiles();
  }

  // The running program: company "01", module "AP", terminal "01", the function given;
  // the parameter string stored as a program start leaves it.
  static void RunningFunction(int group, int selection, const std::string& module = "AP") {
    ScreenTestSteps::RunningFunction(module, group, selection);
  }

  // The function's table opened as OWERUN1 opens it.
  void Open(int group = 2, int selection = 2) {
    RunningFunction(group, selection);
    Keys("");
    OpenPayablesFiles();
    ASSERT_EQ(Shared().FileStatus, 0);
  }

  static std::string FileOf(PayablesFile file) { return PayablesFileName("01/AP/", "01", file, "01").value(); }

  // Every record of a slot of the open table in key-1 order.
  static std::vector<std::string> Records(int16_t slot) { return testing_jc::ReadAllRecords(slot); }
  static std::string Vendor(const std::string& id) {
    for (const std::string& r : Records(kVendorSlot))
      if (r.compare(0, 6, PadText(id, 6)) == 0) return r;
    return {};
  }
};

}  // namespace suite::testing_ap
