// Inventory options rules; see inventory_options_rules.h.
#include "inventory/lib/inventory_options_rules.h"

#include "inventory/lib/company_files.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// A blank or any other byte that is not 'Y' becomes "N", so the form holds only the two answers
// that FlagOf turns back into a record flag.
std::string YesNo(char flag) { return flag == 'Y' ? "Y" : "N"; }
char FlagOf(const std::string& answer) { return answer == "Y" ? 'Y' : 'N'; }

}  // namespace

std::string UpperCaseLetters(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool ControllerPasswordMatches(std::string_view entry, std::string_view controllerPassword) {
  // The blank test must come first: padded to 8, a blank entry would equal a stored password of
  // spaces and open the options.
  if (IsBlankText(entry)) return false;
  return PadText(UpperCaseLetters(entry), 8) == PadText(controllerPassword, 8);
}

std::string GenerationOfNumber(int number) {
  // The remainder of a negative number is negative in C++, so 100 is added and the remainder taken
  // again: -3 gives 97, where '0' + kept would otherwise not be a digit.
  const int kept = (number % 100 + 100) % 100;
  return std::string(1, static_cast<char>('0' + kept / 10)) + static_cast<char>('0' + kept % 10);
}

std::string CheckDefaultCostingType(char costingType) {
  return std::string_view("SALFU").find(costingType) == std::string_view::npos || costingType == '\0' ? "095" : "";
}

std::string CheckBackupCode(char code) {
  return code == 'R' || code == 'O' || code == 'N' ? "" : "096";
}

std::string CheckPrinterNumber(char number, const PrinterTable& printers) {
  // This range test guards the lookup below, where the digit itself is the index: '1' reads entry
  // 1 of Printers, not entry 0.
  if (number < '1' || number > '4') return "Invalid printer number.  Printer numbers must between 1 and 4.";
  if (IsBlankText(printers.Printers[static_cast<size_t>(number - '0')].Name))
    return std::string("Invalid printer number.  Printer number ") + number + " not set up.";
  return "";
}

InventoryOptionsForm OptionsFormOf(const InventoryOptionsRecord& o) {
  InventoryOptionsForm f;
  f.useMenus = YesNo(o.useMenus);
  f.allowChanges = YesNo(o.allowChanges);
  f.forceControlReports = YesNo(o.forceControlReports);
  f.keepYearToDateDetail = YesNo(o.keepYearToDateDetail);
  // std::stoi throws on text without digits, so a generation that is not two digits is shown as 0
  // instead.
  f.generation = IsValidInventoryGeneration(o.generation) ? std::stoi(o.generation) : 0;
  f.defaultCostingType = std::string(1, o.defaultCostingType);
  f.grandTotalsPage = YesNo(o.grandTotalsPage);
  f.keepUnitHistory = YesNo(o.keepUnitHistory);
  return f;
}

InventoryOptionsRecord ApplyOptionsForm(const InventoryOptionsRecord& options, const InventoryOptionsForm& f) {
  InventoryOptionsRecord o = options;
  // Only the untouched mark keeps the stored password. A field the user cleared is a typed value
  // and replaces it.
  if (f.controllerPassword != kPasswordUntouched) o.controllerPassword = PadText(UpperCaseLetters(f.controllerPassword), 8);
  if (f.operatorPassword != kPasswordUntouched) o.operatorPassword = PadText(f.operatorPassword, 8);
  o.useMenus = FlagOf(f.useMenus);
  o.allowChanges = FlagOf(f.allowChanges);
  o.forceControlReports = FlagOf(f.forceControlReports);
  o.keepYearToDateDetail = FlagOf(f.keepYearToDateDetail);
  // The cast drops any fraction, so 7.9 is kept as "07".
  o.generation = GenerationOfNumber(static_cast<int>(f.generation));
  o.defaultCostingType = f.defaultCostingType.empty() ? ' ' : f.defaultCostingType[0];
  o.grandTotalsPage = FlagOf(f.grandTotalsPage);
  o.keepUnitHistory = FlagOf(f.keepUnitHistory);
  return o;
}

}  // namespace suite
