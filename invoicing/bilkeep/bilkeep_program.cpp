// BILKEEP's function table, start-up and opener; see bilkeep.h.
#include "invoicing/bilkeep/bilkeep.h"

#include "common/records/point_of_sale.h"
#include "invoicing/lib/invoicing_files.h"
#include "invoicing/lib/invoicing_shared.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "receivables/lib/ar_ship_to.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"

namespace suite {
namespace {
constexpr int kShipToAddresses = 1;
}  // namespace

void StartBilkeep() {
  ArShared().PointOfSaleLinked = HasPointOfSaleLink() != 0;
  InitialiseRunTime();
  CheckFileSystem();
  if (Shared().FileStatus != 0) ShowReceivablesMenu();
}

void OpenBilkeepFiles() {
  auto& inv = InvoicingShared();
  inv.OptionsFileMode = kModeShared;
  inv.InventoryOptionsFileMode = kModeReadShared;
  OpenInvoicingFiles();
}

ModuleProgram BilkeepProgram() {
  ModuleProgram program;
  program.headingMarkup = "[W06M0109]    <>";
  program.errorFileName = "ARERROR";
  program.helpFileName = "ARHELP";
  program.titleWidth = 30;
  program.startUp = StartBilkeep;
  program.openFiles = OpenBilkeepFiles;
  // Only the ship-to addresses open files: the options are not built yet, and
  // opening them would hold the options file alone for nothing.
  program.opensOwnFiles = [](int selection) { return selection != kShipToAddresses; };
  program.functions = {{kShipToAddresses, MaintainShipToAddresses}};
  program.notImplementedText = kReceivablesNotImplementedText;
  program.showModuleMenu = ShowReceivablesMenu;
  return program;
}

}  // namespace suite
