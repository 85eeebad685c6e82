// The inventory module menu and its selection table; see inventory_menu.h.
#include "inventory/lib/inventory_menu.h"

#include <algorithm>
#include <array>

#include "common/frame/company_record_change.h"
#include "common/frame/file_slots.h"
#include "common/frame/module_frame.h"
#include "common/frame/module_menu.h"
#include "common/records/data_names.h"
#include "common/records/suite_records.h"
#include "inventory/lib/inventory_utilities.h"
#include "runtime/core/errors.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

constexpr int kInventoryModule = 5;  // suite order

constexpr std::array<InventoryFunctionEntry, kInventoryFunctionCount> kFunctions = {{
    {'I', " I - Maintain Inventory Items", 1, 1, 1},
    {'K', " K - Change Inventory Item Numbers", 1, 2, -1},
    {'G', " G - Department / Class Maintenance", 1, 3, -1},
    {'P', " P - Change Inventory Item Prices", 1, 4, 2},
    {'T', " T - Change Costing Type", 1, 5, 3},
    {'A', " A - Maintain Inventory Assemblies", 1, 6, 4},
    {'F', " F - File Setup For Point of Sale", 1, 7, -1},
    {'Z', " Z - Maintain Specific Unit History", 1, 8, 5},
    {'O', " O - Maintain Inventory Options", 1, 9, 6},
    {'H', " H - List Point of Sale Information", 3, 10, -1},
    {'J', " J - Point of Sale Tax Summary", 3, 13, -1},
    {'Q', " Q - Query Inventory Items", 2, 1, 1},
    {'E', " E - Enter Inventory Transactions", 2, 2, 2},
    {'W', " W - Assemble/Disassemble Items", 2, 3, 3},
    {'C', " C - Close Current Period", 2, 4, 4},
    {'S', " S - Inventory Status Report", 3, 1, 1},
    {'B', " B - Transaction Register", 3, 2, 2},
    {'V', " V - Inventory Valuation Report", 3, 3, 3},
    {'X', " X - Inventory Price List", 3, 4, 4},
    {'D', " D - Departmental Summary", 3, 5, 5},
    {'R', " R - Reorder Items Report", 3, 6, 6},
    {'N', " N - Physical Inventory Report", 3, 7, 7},
    {'M', " M - To Date Reports", 3, 8, 8},
    {'L', " L - List Inventory Items", 3, 9, 9},
    {'Y', " Y - Assembly Items Reports", 3, 11, 10},
    {'U', " U - Specific Unit Items Reports", 3, 12, 11},
    {'1', " 1 - Run QRX Stored Procedures", 3, 14, 12},
}};

bool ImportFlagSet() { return GetParameterField(ParameterString(), kImportFlag) == "1"; }

// A return to the suite menu: position 1 "0", module blank, the import flag "0";
// Home also asks the suite menu for its own start ("00").
[[noreturn]] void ReturnToSuiteMenu(bool home) {
  SetParameterField(ParameterString(), kImportFlag, "0");
  StoreReturnToSuiteMenu(home, true);
  ToSuiteMenu();
}

// The installed flag "C" is left by an installation that did not finish: inventory
// goes back to "not installed" so that the set-up can run again. The record is read
// under its lock so that another workstation's change to it stays.
void ResetUnfinishedInstallation() {
  const std::string& co = ProgramShared().CompanyCode;
  const auto reset = [](CompanyRecord& company) {
    company.installed[kInventoryModule - 1] = kModuleNotInstalled;
    return true;
  };
  CompanyRecord company;
  if (ChangeCompanyRecordAlone("Company File For " + co, co, reset, {}, company) == CompanyChange::Written)
    CopyCompanyRecord(company);
}

std::string ImportLineText(char letter) {
  return std::string(" ") + letter + " - Import From Additional Modules <100>";
}

// Opens the company and options files for reading, as the menu needs them to show;
// a failure has been told and the user goes back to the suite menu.
void OpenMenuFiles() {
  const std::string& co = ProgramShared().CompanyCode;
  std::string options;
  try {
    options = InventoryOptionsFileName(ProgramShared().DataPath, co);
  } catch (const RuntimeError&) {
    ShowTextMessage("The inventory data path or company code cannot name a file.");
    ReturnToSuiteMenu(false);
  }
  int16_t failed = 0;
  const int16_t status = OpenModuleMenuFiles({std::string(kCompanyFileName), "Company File", kModeReadShared},
                                             {options, "Inventory Options File For " + co, kModeReadShared}, failed);
  if (status == kStatusOk) return;
  ShowTextMessage(SlotOpenFailureText(failed, status));
  ReturnToSuiteMenu(false);
}

}  // namespace

const InventoryFunctionEntry& InventoryFunctionOf(InventoryFunction function) {
  return kFunctions[static_cast<size_t>(function)];
}

void DefineInventoryMenuPositions(bool pointOfSale, InventoryMenuPositions& table) {
  for (size_t k = 0; k < kFunctions.size(); ++k)
    table[k] = pointOfSale ? kFunctions[k].withPointOfSale : kFunctions[k].withoutPointOfSale;
}

InventoryFunction FunctionAtSelection(const InventoryMenuPositions& table, int group, int selection) {
  for (size_t k = 0; k < kFunctions.size(); ++k)
    if (kFunctions[k].group == group && table[k] == selection && selection > 0)
      return static_cast<InventoryFunction>(k);
  return kInventoryFunctionCount;
}

void AddImportMenuEntry(std::vector<std::string>& items, int& firstOfGroup2, int& countOfGroup2,
                        int& firstOfGroup3, int& total, char letter) {
  const int at = firstOfGroup2 + countOfGroup2;  // 1-based line of the new entry
  const size_t index = static_cast<size_t>(std::clamp(at - 1, 0, static_cast<int>(items.size())));
  items.insert(items.begin() + static_cast<long>(index), ImportLineText(letter));
  ++countOfGroup2;
  ++firstOfGroup3;
  ++total;
}

std::string InventoryProgramFileFor(const InventoryMenuPositions& table, int group, int selection) {
  if (group == 1) {
    const InventoryFunction f = FunctionAtSelection(table, group, selection);
    return f == kMaintainItems || f == kChangeCostingType ? "STKKEEP1.RTM" : "STKKEEP2.RTM";
  }
  if (group == 2) return "INPROC.RTM";
  return "INRPTS.RTM";
}

std::vector<InventoryMenuLine> BuildInventoryMenuLines(bool pointOfSale, bool importFlag, bool queryProgramExists) {
  InventoryMenuPositions table{};
  DefineInventoryMenuPositions(pointOfSale, table);
  // Lines are listed by group and selection, so the table alone fixes their order.
  std::vector<InventoryMenuLine> lines;
  for (int group = 1; group <= 3; ++group) {
    for (int selection = 1; selection <= 20; ++selection) {
      const InventoryFunction f = FunctionAtSelection(table, group, selection);
      if (f == kInventoryFunctionCount) continue;
      if (f == kRunStoredProcedures && !queryProgramExists) continue;
      const InventoryFunctionEntry& e = kFunctions[static_cast<size_t>(f)];
      lines.push_back({std::string(e.text) + " <100>", e.letter, group, selection,
                       InventoryProgramFileFor(table, group, selection)});
    }
    if (group == 2 && importFlag) {
      // The import line closes group 2, one selection after the last processing one.
      const int selection = lines.back().group == 2 ? lines.back().selection + 1 : 1;
      lines.push_back({ImportLineText('2'), '2', 2, selection, "IMPORT.RTM", true});
    }
  }
  return lines;
}

void ShowInventoryMenu() {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& program = ProgramShared();
  auto& in = InventoryShared();
  const int16_t entryStatus = s.FileStatus;
  const int16_t entryInput = screen.InputResult;
  const int entryGroup = program.ProgramGroup;
  const int entrySelection = program.Selection;
  DefineInventoryMenuPositions(in.PointOfSaleLinked, in.MenuPositions);

  // 1-2: an installation left half done; a clean state.
  if (SuiteCopies().InstalledModules[kInventoryModule - 1] == kModuleInstalling) ResetUnfinishedInstallation();
  ShowMarkup("[C]<>");
  SetErrorState(0);
  CloseAllFiles();
  screen.HelpFileName = "MENU INHELP";
  SetHelpFiles();

  // 3: without module menus every return but Home goes to the suite menu.
  const bool menus = in.Options.useMenus != 'N' || entrySelection == 0;
  int16_t action = entryInput;
  if (menus && action != kKeyShiftF10) action = kKeyCtrlF1;
  if (action == kKeyShiftF10) ReturnToSuiteMenu(true);
  if (action != kKeyCtrlF1) ReturnToSuiteMenu(false);

  // 4-6: the files, the heading and the lines.
  OpenMenuFiles();
  const std::vector<InventoryMenuLine> lines =
      BuildInventoryMenuLines(in.PointOfSaleLinked, ImportFlagSet(), QueryProgramExists());
  int maintenanceCount = 0, processingCount = 0;
  std::string keys;
  for (const auto& line : lines) {
    maintenanceCount += line.group == 1 ? 1 : 0;
    processingCount += line.group == 2 ? 1 : 0;
    keys += line.key;
  }
  ShowMarkup("[C]<>");
  ShowMarkup("[W06M0114H]           Quillmoor Tessaran Accounting      <>");
  const int count = static_cast<int>(lines.size());
  std::string definition = "{   *0}02Y&&0310101" + TwoDigits((count + 1) / 2 + 3) + "8002" + TwoDigits(count) + keys +
                           "<< Inventory Program Selections >";
  PrepareModuleMenu(definition, maintenanceCount, processingCount, entryGroup, entrySelection);
  screen.MenuLines.assign(kMenuLineCount, "");
  screen.MenuLines[0] = definition;
  for (int k = 0; k < count; ++k) screen.MenuLines[static_cast<size_t>(k + 1)] = lines[static_cast<size_t>(k)].text;

  // 7: the choice.
  int16_t choice = 0;
  ShowPopupMenu(choice);
  while (!(choice >= 1 && choice <= count) && choice != kKeyMenuLeave && choice != kKeyShiftF10)
    RepeatPopupMenu(choice);
  ClosePopupMenu();
  ForgetMenuLines();  // a later pick list must not find the menu here
  CloseAllFiles();
  if (choice == kKeyMenuLeave || choice == kKeyShiftF10) {
    // Leaving returns into the function the menu was called from; a program the suite
    // menu started with selection 00 has none to return to.
    if (in.Options.useMenus == 'N' || entrySelection == 0) ReturnToSuiteMenu(true);
    screen.InputResult = 2;
    return;
  }

  // 8-10: group, selection and the status line.
  const InventoryMenuLine& chosen = lines[static_cast<size_t>(choice - 1)];
  const std::string title = MenuItemTitle(chosen.text);
  std::string& p = ParameterString();
  SetParameterField(p, kProgramGroup, TwoDigits(chosen.group));
  SetParameterField(p, kSelection, TwoDigits(chosen.selection));
  StoreParameterString(p);
  const int column = 12 + 45 + (40 - static_cast<int>(std::min<size_t>(title.size(), 40))) / 2;
  ShowMarkup("[W06M0101H]" + MarkupLiteral(WithoutExtension(chosen.program) + "     ") + "[M00" +
             TwoDigits(std::min(column, 79)) + "]" + MarkupLiteral(title) + "<>");

  // 11-12: continue here, or start the program that holds the function.
  const std::string entryProgram = InventoryProgramFileFor(in.MenuPositions, entryGroup, entrySelection);
  const bool sameProgram = !chosen.isImport && chosen.group == entryGroup && entryStatus == 0 &&
                           (chosen.group != 1 || chosen.program == entryProgram);
  if (sameProgram) {
    SetParameterField(p, kFunctionTitle, CentreText(title, 36));
    StoreParameterString(p);
    program.ProgramGroup = static_cast<int16_t>(chosen.group);
    program.Selection = static_cast<int16_t>(chosen.selection);
    program.FunctionTitle = CentreText(title, 36);
    screen.InputResult = 0;
    return;
  }
  ChainToProgram(chosen.program);
}

}  // namespace suite
