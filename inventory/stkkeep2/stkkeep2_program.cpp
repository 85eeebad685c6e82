// STKKEEP2's function table, start-up and dispatch; see stkkeep2.h.
#include "inventory/stkkeep2/stkkeep2.h"

#include "common/frame/company_record_change.h"
#include "common/records/point_of_sale.h"
#include "common/records/suite_records.h"
#include "inventory/lib/inventory_files.h"
#include "inventory/lib/inventory_menu.h"
#include "inventory/lib/inventory_shared.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"

namespace suite {
namespace {

constexpr int kInventoryModule = 5;  // suite order

// By the table of the running link (start-up fills the shared one from the same link).
bool IsSelectionOf(InventoryFunction function, int selection) {
  InventoryMenuPositions table{};
  DefineInventoryMenuPositions(InventoryShared().PointOfSaleLinked, table);
  return FunctionAtSelection(table, 1, selection) == function;
}

}  // namespace

void StartStkkeep2() {
  auto& in = InventoryShared();
  auto& program = ProgramShared();
  program.ProgramToStart = "STKKEEP2.RTM";
  in.PointOfSaleLinked = HasPointOfSaleLink() != 0;
  DefineInventoryMenuPositions(in.PointOfSaleLinked, in.MenuPositions);
  // Started from the suite menu (selection 00) for a company whose inventory
  // installation has begun: it goes on in the options, where it is finished or
  // abandoned (the module menu would set it back to "not installed").
  if (program.ProgramGroup == 1 && program.Selection == 0 &&
      StoredInstalledFlag(program.CompanyCode, kInventoryModule) == kModuleInstalling) {
    const int16_t options = in.MenuPositions[kMaintainInventoryOptions];
    program.Selection = options;
    SetParameterField(ParameterString(), kSelection, TwoDigits(options));
    StoreParameterString(ParameterString());
  }
}

void RunStkkeep2Selection() {
  switch (FunctionAtSelection(InventoryShared().MenuPositions, 1, ProgramShared().Selection)) {
    case kChangeItemPrices: return ChangeItemPrices();
    case kMaintainAssemblies: return MaintainAssemblies();
    case kMaintainUnitHistory: return MaintainSpecificUnitHistory();
    case kMaintainInventoryOptions: return MaintainInventoryOptions();
    case kChangeItemNumbers: return ChangeItemNumbers();
    case kPosDepartmentsAndClasses: return MaintainPosDepartmentsAndClasses();
    case kPosFileSetup: return SetUpPointOfSaleFiles();
    default:
      ShowTextMessage(kImplementationErrorTextStop);
      ShowInventoryMenu();
  }
}

ModuleProgram Stkkeep2Program() {
  ModuleProgram program;
  program.headingMarkup = "[W06M0110]<>";
  program.errorFileName = "INERROR";
  program.helpFileName = "INHELP";
  program.titleWidth = 36;
  program.startUp = StartStkkeep2;
  program.openFiles = OpenInventoryFiles;
  // The point-of-sale file set-up opens its files itself.
  program.opensOwnFiles = [](int selection) {
    return InventoryShared().PointOfSaleLinked && IsSelectionOf(kPosFileSetup, selection);
  };
  // Every selection of the group comes here; those of STKKEEP1 are told apart there.
  for (int selection = 1; selection <= 20; ++selection) program.functions[selection] = RunStkkeep2Selection;
  program.notImplementedText = kImplementationErrorTextStop;
  program.showModuleMenu = ShowInventoryMenu;
  return program;
}

}  // namespace suite
