// The steps of Maintain Inventory Options: the screens of the options menu (module
// options, automatic backup, printer assignments) and, on leaving it while inventory
// is being installed, the installation. Internal to STKKEEP2.
#pragma once

#include "inventory/lib/inventory_records.h"

namespace suite::stkkeep2 {

struct OptionsSession {
  InventoryOptionsRecord options;  // the record as stored (and after each save)
  bool installed = false;          // the company record marks inventory "Y"
  bool multiUser = false;
};

// "O": the general module options; "B": the backup codes; "P": the printer numbers
// of this workstation's reports. Each saves only on its own "Y".
void EditModuleOptions(OptionsSession& session);
void EditBackupCodes(OptionsSession& session);
void EditPrinterAssignments();

// The options record rewritten from `options`; false when it could not be.
bool RewriteInventoryOptions(const InventoryOptionsRecord& options);

// Leaving the options menu: nothing more when installed; otherwise the installation
// (files created, inventory marked installed) or its abandonment. False when the
// user went back to the options menu. InputResult is set for the module menu.
bool LeaveInventoryOptions(OptionsSession& session);
// The company record's inventory flag back to "N" with a blank data path, when it
// reads "C"; with `removeOptionsFile` the options file deleted too.
void AbandonInventoryInstallation(bool removeOptionsFile);

}  // namespace suite::stkkeep2
