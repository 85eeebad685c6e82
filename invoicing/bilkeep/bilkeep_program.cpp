// BILKEEP's function table, start-up and opener; see bilkeep.h.
#include "invoicing/bilkeep/bilkeep.h"

#include "common/frame/company_record_change.h"
#include "common/records/point_of_sale.h"
#include "common/records/suite_records.h"
#include "invoicing/lib/invoicing_files.h"
#include "invoicing/lib/invoicing_shared.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "receivables/lib/ar_ship_to.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"

namespace suite {
namespace {
constexpr int kShipToAddresses = 1;
constexpr int kInvoicingOptions = 2;
constexpr int kInvoicingModule = 4;
}  // namespace

void StartBilkeep() {
  auto& program = ProgramShared();
  ArShared().PointOfSaleLinked = HasPointOfSaleLink() != 0;
  InitialiseRunTime();
  CheckFileSystem();
  if (Shared().FileStatus != 0) {
    ShowReceivablesMenu();
    return;
  }
  // An installation begun goes on in the options, where it is finished or abandoned
  // (the module menu would abandon it at once).
  if (program.ProgramGroup == 1 && program.Selection == 0 &&
      StoredInstalledFlag(program.CompanyCode, kInvoicingModule) == kModuleInstalling) {
    program.Selection = kInvoicingOptions;
    SetParameterField(ParameterString(), kSelection, TwoDigits(kInvoicingOptions));
    StoreParameterString(ParameterString());
  }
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
  // The options open their files themselves, once they hold the module alone.
  program.opensOwnFiles = [](int selection) { return selection != kShipToAddresses; };
  program.functions = {{kShipToAddresses, MaintainShipToAddresses}, {kInvoicingOptions, MaintainInvoicingOptions}};
  program.notImplementedText = kReceivablesNotImplementedText;
  program.showModuleMenu = ShowReceivablesMenu;
  return program;
}

}  // namespace suite
