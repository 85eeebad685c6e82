// The invoicing reports program's function table, start-up and opener; see
// invoicing_reports.h.
#include "invoicing/reports/invoicing_reports.h"

#include "common/locks/module_semaphore.h"
#include "common/records/point_of_sale.h"
#include "common/records/suite_records.h"
#include "invoicing/lib/invoicing_files.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/core/shared_block.h"
#include "runtime/program/run_time.h"

namespace suite {
namespace {
constexpr int kPrintInvoices = 1;
constexpr int kInvoicingModule = 4;

void StartInvoicingReports() {
  ArShared().PointOfSaleLinked = HasPointOfSaleLink() != 0;
  InitialiseRunTime();
  CheckFileSystem();
  if (Shared().FileStatus != 0) ShowReceivablesMenu();
}
}  // namespace

void OpenInvoicingReportFiles() {
  OpenInvoicingFiles();
  if (Shared().FileStatus != 0) return;
  // Printing marks invoices printed: it works under the module's shared hold, so
  // posting (which holds it alone) and printing never meet.
  LockModuleShared(SuiteCopies().ModuleDataPath[kInvoicingModule - 1], "SI");
}

ModuleProgram InvoicingReportsProgram() {
  ModuleProgram program;
  program.headingMarkup = "[W06M0109]    <>";
  program.errorFileName = "ARERROR";
  program.helpFileName = "ARHELP";
  program.titleWidth = 30;
  program.startUp = StartInvoicingReports;
  program.openFiles = OpenInvoicingReportFiles;
  program.opensOwnFiles = [](int selection) { return selection != kPrintInvoices; };
  program.functions = {{kPrintInvoices, PrintInvoicesFrontEnd}};
  program.notImplementedText = kReceivablesNotImplementedText;
  program.showModuleMenu = ShowReceivablesMenu;
  return program;
}

}  // namespace suite
