// Query Inventory Items from invoicing: the inventory library's item query on the
// inventory files of the invoicing table, with the inventory help and message files
// while it runs (the opener names them), its copies on the workstation's
// receivables printer; the program's own files are named again for its menu.
#include "invoicing/lib/area_records.h"  // before the area headers: both name the deleted-record mark

#include "common/records/suite_records.h"
#include "invoicing/bilrun2/bilrun2.h"
#include "invoicing/lib/invoicing_shared.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/item_query.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {

void QueryInventoryItems() {
  auto& screen = SharedScreen();
  const auto& inv = InvoicingShared();
  screen.ErrorFileName = "INERROR";
  screen.HelpFileName = "INHELP";
  SetHelpFiles();

  ItemQuerySetup setup;
  setup.style = kInvoicingItemQuery;
  setup.files.items = inv.SlotOf(InvoicingRole::Items);
  setup.files.extendedDescriptions = inv.SlotOf(InvoicingRole::ExtendedDescriptions);
  setup.files.costing = inv.SlotOf(InvoicingRole::Costing);
  setup.files.serialUnits = inv.SlotOf(InvoicingRole::SerialUnits);
  setup.files.supplement = inv.SlotOf(InvoicingRole::ItemSupplement);
  setup.pointOfSale = ArShared().PointOfSaleLinked && setup.files.supplement > 0;
  const auto& printers = SuiteCopies().PrinterNumber;
  setup.printerNumbers = std::string(printers.begin(), printers.end());
  setup.reportNumber = 2;
  setup.companyName = SuiteCopies().CompanyName;
  setup.workingDate = ProgramShared().WorkingDate;
  InventoryShared().CurrentItemType = inv.CurrentItemType == kServiceItem ? kServiceItem : kProductItem;
  RunItemQuery(setup);

  const ModuleProgram program = Bilrun2Program();
  screen.ErrorFileName = program.errorFileName;
  screen.HelpFileName = program.helpFileName;
  SetHelpFiles();
  screen.InputResult = screen.InputResult == kKeyShiftF10 ? static_cast<int16_t>(kKeyShiftF10)
                                                          : static_cast<int16_t>(kKeyF10);
  SetErrorState(0);
  ShowReceivablesMenu();
}

}  // namespace suite
