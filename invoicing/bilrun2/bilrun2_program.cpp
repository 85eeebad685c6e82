// BILRUN2's function table, start-up and opener; see bilrun2.h.
#include "invoicing/bilrun2/bilrun2.h"

#include "common/records/point_of_sale.h"
#include "invoicing/lib/invoicing_files.h"
#include "invoicing/lib/invoicing_shared.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_query.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"

namespace suite {
namespace {
// The two selections whose files are opened before the function starts.
constexpr int kQueryCustomers = 1;
constexpr int kQueryItems = 2;
}  // namespace

void StartBilrun2() {
  ArShared().PointOfSaleLinked = HasPointOfSaleLink() != 0;
  InitialiseRunTime();
  CheckFileSystem();
  // CheckFileSystem reports through the shared file status; anything but 0 goes to the receivables
  // menu.
  if (Shared().FileStatus != 0) ShowReceivablesMenu();
}

void OpenBilrun2Files() {
  auto& inv = InvoicingShared();
  // Every pass starts from the program's usual modes.
  inv.OptionsFileMode = kModeShared;
  inv.InventoryOptionsFileMode = kModeReadShared;
  const int selection = ProgramShared().Selection;
  // Selections 3 and 4 leave here with the modes set but nothing opened. Posting opens its files
  // itself, after it has the module exclusively.
  if (selection != kQueryCustomers && selection != kQueryItems) return;
  // Must precede the open, which goes by the modes in the shared block.
  inv.OptionsFileMode = kModeReadShared;
  OpenInvoicingFiles();
}

void StartInvoiceEntry() {
  // Stored before the chain, so that the started program finds the current parameter string.
  StoreParameterString(ParameterString());
  ChainToProgram("BILRUN1.RTM");
}

ModuleProgram Bilrun2Program() {
  ModuleProgram program;
  program.headingMarkup = "[W06M0109]    <>";
  program.errorFileName = "ARERROR";
  program.helpFileName = "ARHELP";
  program.titleWidth = 30;
  program.startUp = StartBilrun2;
  program.openFiles = OpenBilrun2Files;
  // The numbers are the menu's selections, by which the frame finds the function to run.
  program.functions = {{1, QueryCustomerAccounts}, {2, QueryInventoryItems}, {3, StartInvoiceEntry},
                       {4, PostInvoicesFrontEnd}};
  program.notImplementedText = kReceivablesNotImplementedText;
  program.showModuleMenu = ShowReceivablesMenu;
  return program;
}

}  // namespace suite
