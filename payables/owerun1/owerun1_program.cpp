// OWERUN1's function table and start-up; see owerun1.h.
#include "payables/owerun1/owerun1.h"

#include "payables/lib/ap_file_table.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_menu.h"

namespace suite {

// Sets up the table from which the module frame runs the program, with StartOwerun as the start-up
// step that loads the record layouts.
void StartOwerun() {
  LoadOptionsLayout();
  LoadVendorLayout();
  LoadAutoInvoiceLayout();
  LoadInvoiceLayout();
  LoadDetailLayout();
}

// Only fills in the table: start-up, file opening, selections and menu are handed over as
// functions, and none is called here.
ModuleProgram OwerunProgram() {
  ModuleProgram program;
  program.headingMarkup = "[W06M0109]<>";
  program.errorFileName = "APERROR";
  program.helpFileName = "APHELP";
  program.titleWidth = 36;
  program.startUp = StartOwerun;
  program.openFiles = OpenPayablesFiles;
  program.functions = {{1, QueryVendors}, {2, EnterInvoices}, {3, EnterCredits}, {4, DeleteInvoices}};
  program.notImplementedText = kProgramNotImplementedText;
  program.showModuleMenu = ShowPayablesMenu;
  return program;
}

}  // namespace suite
