// STKRUN's function table and start-up; see stkrun.h.
#include "inventory/stkrun/stkrun.h"

#include "common/records/point_of_sale.h"
#include "inventory/lib/inventory_files.h"
#include "inventory/lib/inventory_menu.h"
#include "inventory/lib/inventory_shared.h"

namespace suite {

// Builds the table through which the frame reaches start-up, file opening, the four selections and
// the menu. Start-up records the point-of-sale link in the shared state, where the item query
// later reads it.
void StartStkrun() {
  auto& in = InventoryShared();
  in.PointOfSaleLinked = HasPointOfSaleLink() != 0;
  // Uses the flag stored just above, so the two statements must keep their order.
  DefineInventoryMenuPositions(in.PointOfSaleLinked, in.MenuPositions);
}

ModuleProgram StkrunProgram() {
  ModuleProgram program;
  program.headingMarkup = "[W06M0109]    <>";
  program.errorFileName = "INERROR";
  program.helpFileName = "INHELP";
  program.titleWidth = 36;
  program.startUp = StartStkrun;
  program.openFiles = OpenInventoryFiles;
  // Keyed by selection number; 5, for example, has no entry.
  program.functions = {{1, InquireInventoryItems}, {2, EnterInventoryTransactions}, {3, AssembleDisassembleItems},
                       {4, CloseInventoryPeriod}};
  program.notImplementedText = kImplementationErrorText;
  program.showModuleMenu = ShowInventoryMenu;
  return program;
}

}  // namespace suite
