// DUEKEEP1's function table, start-up and opener; see duekeep.h.
#include "receivables/duekeep/duekeep.h"

#include "common/records/point_of_sale.h"
#include "receivables/lib/ar_fields.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "receivables/lib/ar_ship_to.h"
#include "receivables/lib/ar_supplemental.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"

namespace suite {
namespace {

// Assembles the program from a table of selections plus the start-up, file-opening and menu
// functions that the frame calls. StartDuekeep has to run first, because the point-of-sale link it
// records later decides which files are opened and whether selection 6 does its work. Selections
// 1, 2 and 5 pass through a test of the required files before their real function starts; when
// that fails, the menu is run instead.
constexpr int kPointOfSaleSetup = 6;

bool IsPointOfSaleSetup(int selection) { return ArShared().PointOfSaleLinked && selection == kPointOfSaleSetup; }

// Customers, ship-to addresses and automatic transactions need the distribution
// and tax files set up: false (the message shown, the module menu run) when
// either is empty.
bool RequiredFilesHoldRecords() {
  auto& ar = ArShared();
  // Flags from an earlier selection are cleared first, so just the two slots marked below are
  // tested.
  ar.RequiredFileFlags.fill(0);
  // The flags are indexed by file slot; a slot outside the table is passed over so that nothing is
  // written beyond it.
  for (int16_t slot : {ar.DistributionFileSlot, ar.TaxFileSlot})
    if (slot >= 1 && slot < static_cast<int16_t>(ar.RequiredFileFlags.size())) ar.RequiredFileFlags[static_cast<size_t>(slot)] = 1;
  int16_t ok = 0;
  CheckRequiredFilesNotEmpty(ok);
  // The check answers -1 for success, the truth value used by these shared routines.
  if (ok == -1) return true;
  ShowReceivablesMenu();
  return false;
}

}  // namespace

void StartDuekeep() {
  ArShared().PointOfSaleLinked = HasPointOfSaleLink() != 0;
  InitialiseRunTime();
  CheckFileSystem();
  FillArProgramNumbers();
  // A file status left by the services above sends the user to the menu before a function is
  // begun.
  if (Shared().FileStatus != 0) ShowReceivablesMenu();
}

void OpenDuekeepFiles() {
  // The selection must already be set when the opener runs, since it chooses between the two sets
  // of files.
  if (IsPointOfSaleSetup(ProgramShared().Selection))
    OpenCompanyAndOptionsFiles();
  else
    OpenArFiles();
}

void MaintainCustomersSelection() {
  if (RequiredFilesHoldRecords()) MaintainCustomers();
}

void MaintainShipToSelection() {
  if (RequiredFilesHoldRecords()) MaintainShipToAddresses();
}

void MaintainAutomaticSelection() {
  if (RequiredFilesHoldRecords()) MaintainAutomaticTransactions();
}

void SetUpPointOfSaleCustomers() {
  // Selection 6 stands in the function table with or without the link, so the refusal has to be
  // made here.
  if (!ArShared().PointOfSaleLinked) {
    ShowTextMessage(kReceivablesNotImplementedText);
    ShowReceivablesMenu();
    return;
  }
  BuildSupplementalCustomers(0, CustomerRecord{});
}

ModuleProgram DuekeepProgram() {
  ModuleProgram program;
  program.headingMarkup = "[W06M0109]    <>";
  program.errorFileName = "ARERROR";
  program.helpFileName = "ARHELP";
  program.titleWidth = 30;
  program.startUp = StartDuekeep;
  program.openFiles = OpenDuekeepFiles;
  program.functions = {{1, MaintainCustomersSelection},     {2, MaintainShipToSelection},
                       {3, MaintainSalesTaxRecords},        {4, MaintainDistributionFile},
                       {5, MaintainAutomaticSelection},     {kPointOfSaleSetup, SetUpPointOfSaleCustomers}};
  program.notImplementedText = kReceivablesNotImplementedText;
  program.showModuleMenu = ShowReceivablesMenu;
  return program;
}

}  // namespace suite
