// The rules of the inventory options function that need no screen: the controller
// password test, the generation kept for a typed number, the checks of the default
// costing type, the backup codes and the printer numbers, and the files an
// installation creates.
//
// Invariants:
// - The controller password is kept in capitals; a typed one is compared in capitals
//   (letters a-z only are turned) and a blank entry never matches.
// - A generation is always two digits: the last two of the typed number + 100.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "inventory/lib/company_files.h"  // the options file's creation block
#include "inventory/lib/inventory_records.h"
#include "runtime/reports/printer_table.h"

namespace suite {

// `text` with the letters a-z in capitals, every other byte as it is.
std::string UpperCaseLetters(std::string_view text);
// Whether the typed entry opens the options (see the file comment).
bool ControllerPasswordMatches(std::string_view entry, std::string_view controllerPassword);

// "07" for 7, "23" for 123.
std::string GenerationOfNumber(int number);

// "095" when the default costing type is not S, A, L, F or U; "" accepted.
std::string CheckDefaultCostingType(char costingType);
// "096" when a backup code is not R, O or N; "" accepted.
std::string CheckBackupCode(char code);
// The refusal of a printer number ("" accepted): not "1" to "4", or a printer of the
// table whose name is blank.
std::string CheckPrinterNumber(char number, const PrinterTable& printers);

// The options form as the screen edits it; the passwords are what was typed, or
// kPasswordUntouched when the field was left as it was.
inline const std::string kPasswordUntouched = "\x01";
struct InventoryOptionsForm {
  std::string controllerPassword = kPasswordUntouched;
  std::string operatorPassword = kPasswordUntouched;
  std::string useMenus, allowChanges, forceControlReports, keepYearToDateDetail;  // "Y"/"N"
  double generation = 0;
  std::string defaultCostingType;
  std::string grandTotalsPage, keepUnitHistory;
};
InventoryOptionsForm OptionsFormOf(const InventoryOptionsRecord& options);
// The record with the form's values: the controller password in capitals, the
// generation as two digits, an untouched password as stored.
InventoryOptionsRecord ApplyOptionsForm(const InventoryOptionsRecord& options, const InventoryOptionsForm& form);

}  // namespace suite
