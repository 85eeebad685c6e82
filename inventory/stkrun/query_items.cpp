// Query Inventory Items: the item query of the inventory library on the inventory
// file table, its copies on the workstation's control-report printer.
#include "common/records/suite_records.h"
#include "inventory/lib/costing_file.h"
#include "inventory/lib/inventory_menu.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/item_query.h"
#include "inventory/stkrun/stkrun.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {

// Gathers the file slots, printer numbers, company name and working date from the shared state
// into one setup, runs the library's item query on it, then returns to the inventory menu. The
// point-of-sale flag is read here, so start-up must have set it before.
void InquireInventoryItems() {
  auto& in = InventoryShared();
  ItemQuerySetup setup;
  setup.style = kInventoryItemQuery;
  setup.files.items = kItemFileSlot;
  setup.files.extendedDescriptions = kExtendedDescriptionSlot;
  setup.files.costing = kCostingFileSlot;
  setup.files.serialUnits = kSerialUnitSlot;
  setup.files.supplement = in.ItemSupplementFileSlot;
  setup.pointOfSale = in.PointOfSaleLinked;
  setup.printerNumbers = std::string(in.ReportPrinterNumbers.begin(), in.ReportPrinterNumbers.end());
  setup.reportNumber = 1;
  setup.companyName = SuiteCopies().CompanyName;
  setup.workingDate = ProgramShared().WorkingDate;
  in.CurrentItemType = kProductItem;
  RunItemQuery(setup);
  auto& screen = SharedScreen();
  // Only Shift+F10 survives the query; any other key result becomes 0 before the menu is shown.
  screen.InputResult = screen.InputResult == kKeyShiftF10 ? static_cast<int16_t>(kKeyShiftF10) : static_cast<int16_t>(0);
  ShowInventoryMenu();
}

}  // namespace suite
