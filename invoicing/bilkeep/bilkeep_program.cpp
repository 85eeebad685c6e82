// BILKEEP's function table, start-up and opener; see bilkeep.h.
#include "invoicing/bilkeep/bilkeep.h"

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

// The company record's invoicing flag, read on its own ('\0' when unreadable).
char StoredInvoicingFlag() {
  auto& s = Shared();
  const std::string& co = ProgramShared().CompanyCode;
  if (!IsValidCompanyCode(co)) return '\0';
  CloseAllFiles();
  s.Files.FileName[1] = std::string(kCompanyFileName);
  s.Files.FileDescription[1] = "Company File Record for Company " + co;
  s.Files.FileMode[1] = kModeReadShared;
  ClearSlotNamesFrom(2);
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  char flag = '\0';
  if (status == kStatusOk && ReadRecordByExactKey(1, 1, CompanyRecordKey(co)))
    flag = CompanyRecordLayout().Unpack(s.Files.RecordBuffer[1]).installed[kInvoicingModule - 1];
  CloseAllFiles();
  return flag;
}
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
  if (program.ProgramGroup == 1 && program.Selection == 0 && StoredInvoicingFlag() == kModuleInstalling) {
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
