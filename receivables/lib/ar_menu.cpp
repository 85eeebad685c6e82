// The receivables and invoicing module menu; see ar_menu.h for the contract.
#include "receivables/lib/ar_menu.h"

#include "common/frame/company_record_change.h"
#include "common/frame/file_slots.h"
#include "common/frame/module_frame.h"
#include "common/frame/module_menu.h"
#include "common/locks/module_semaphore.h"
#include "common/records/data_names.h"
#include "common/records/suite_records.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/lock_service.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

constexpr int kReceivablesModule = 3;
constexpr int kInvoicingModule = 4;

char MenuFlag(const std::string& moduleCode) {
  const ArOptionsRecord& o = ArShared().Options;
  return moduleCode == "SI" ? o.useMenus : o.menuFlag;
}

// Parameter string for a return to the suite menu: position 1 "0", module blank.
// Home ("00") also hands the module's menu flag to the suite menu.
void MarkReturnToSuiteMenu(bool resetSelection, char menuFlag) {
  if (resetSelection) SetParameterField(ParameterString(), kMenuReturnFlag, std::string(1, menuFlag));
  StoreReturnToSuiteMenu(resetSelection, true);
}

// Leaves the module for the suite menu (or, when the program file is missing, the
// suite menu that ChainToProgram falls back to); the program ends there. The
// module's hold is given back when the user leaves its processing functions (for
// the reports group, the suite menu or another program outside the module), so that
// this workstation keeps no other workstation's journal step or period close out
// while nobody here works in the module.
[[noreturn]] void LeaveModuleFor(const std::string& program, const std::string& moduleCode) {
  if (program == kSuiteMenuProgram || !FindProgramFile(program)) ReleaseModule(moduleCode);
  ChainToProgram(program);
}

// The installed flag "C" is left by an installation that did not finish: the
// module goes back to not installed so that the set-up can run again. The record is
// read again under its lock and only the flags and path change, so a change that
// another workstation made to the company record since this program read it stays.
void ResetUnfinishedInstallation(int module) {
  const std::string& co = ProgramShared().CompanyCode;
  const auto reset = [module](CompanyRecord& company) {
    company.installed[static_cast<size_t>(module - 1)] = kModuleNotInstalled;
    company.moduleDataPath[static_cast<size_t>(module - 1)] = std::string(kModulePathWidth, ' ');
    if (module == kReceivablesModule) {
      company.installed[kInvoicingModule - 1] = kModuleNotInstalled;
      company.moduleDataPath[kInvoicingModule - 1] = std::string(kModulePathWidth, ' ');
    }
    return true;
  };
  const auto retry = [&co] {
    ShowArMessage("", CompanyRecordInUseText(co), "03K][H]RETRY - Y/N:<Y001601>");
    return SharedScreen().YesNoAnswer == -1 && SharedScreen().InputResult <= 1;
  };
  CompanyRecord company;
  if (ChangeCompanyRecordAlone("COMPANY FILE FOR " + co, co, reset, retry, company) == CompanyChange::Written) {
    ArShared().Company = company;
    CopyCompanyRecord(company);
  }
}

// The functions that run under the module's shared hold: processing (the import
// program aside) and the maintenance functions that change customers and their
// records, so that a period close or journal step elsewhere waits for them.
bool TakesModuleHold(const std::string& moduleCode, const ArMenuLine& line) {
  if (line.group == 2) return !line.isImport;
  if (line.group != 1) return false;
  return moduleCode == "SI" ? line.selection == 1 : line.program == "DUEKEEP1.RTM";
}

}  // namespace

std::string ArProgramFileFor(const std::string& moduleCode, int group, int selection, bool pointOfSale) {
  if (moduleCode == "SI") {
    if (group == 1) return "SIMAINT.RTM";
    if (group == 2) return selection == 3 ? "SIPROC1.RTM" : "SIPROC2.RTM";
    return "SIRPTS.RTM";
  }
  if (group == 1) return selection == (pointOfSale ? 7 : 6) ? "DUEKEEP2.RTM" : "DUEKEEP1.RTM";
  if (group == 2) return selection == 8 ? "IMPORT.RTM" : moduleCode + "PROC.RTM";
  return moduleCode + "RPTS.RTM";
}

std::vector<ArMenuLine> BuildArMenuLines(const std::string& moduleCode, bool pointOfSale, bool importFlag,
                                         bool queryProgramExists) {
  struct Item { char key; const char* text; int group; };
  std::vector<Item> items;
  if (moduleCode == "SI") {
    items = {{'Z', "Maintain Ship-To Addresses", 1}, {'O', "Maintain Invoicing Options", 1},
             {'Q', "Query Customer Accounts", 2},    {'I', "Query Inventory Items", 2},
             {'E', "Enter Invoices", 2},             {'V', "Post Invoices", 2},
             {'P', "Print Invoices", 3},             {'R', "Invoice Register", 3},
             {'B', "Backorder Report", 3},           {'A', "Inventory Activity Report", 3}};
  } else {
    items = {{'M', "Maintain Customers", 1},      {'Z', "Maintain Ship-to Addresses", 1},
             {'Y', "Maintain Sales Tax Records", 1}, {'D', "Maintain G/L Accounts Dist File", 1},
             {'U', "Maintain Automatic Transactions", 1}};
    if (pointOfSale) items.push_back({'3', "File Setup for Point of Sale", 1});
    items.insert(items.end(), {{'O', "Maintain A/R Options", 1},     {'Q', "Query Customer Accounts", 2},
                               {'T', "Enter Transactions", 2},       {'P', "Apply Payments", 2},
                               {'R', "Reconcile Open Credits", 2},   {'S', "Apply Service Charges", 2},
                               {'J', "Create G/L Journal Entries", 2}, {'C', "Close Current Period", 2}});
    if (importFlag) items.push_back({'2', "Import From Additional Modules", 2});
    items.insert(items.end(), {{'B', "Customer Statements", 3},     {'G', "Transaction Register Report", 3},
                               {'A', "Aged Receivables Report", 3}, {'V', "Past Due Report", 3},
                               {'X', "Sales Tax Summary", 3},       {'L', "List Customers", 3},
                               {'W', "List Sales Tax Records", 3}});
  }
  if (queryProgramExists) items.push_back({'1', "Run QRX Stored Procedures", 3});

  std::vector<ArMenuLine> lines;
  int counts[4] = {0, 0, 0, 0};
  for (const Item& item : items) {
    const int selection = ++counts[item.group];
    ArMenuLine line;
    line.key = item.key;
    line.text = std::string(" ") + item.key + " - " + item.text + " <100>";
    line.group = item.group;
    line.selection = selection;
    line.isImport = moduleCode != "SI" && item.key == '2';
    line.program = ArProgramFileFor(moduleCode, item.group, selection, pointOfSale);
    lines.push_back(line);
  }
  return lines;
}

void ShowReceivablesMenu() {
  auto& s = Shared();
  auto& ar = ArShared();
  auto& screen = SharedScreen();
  auto& program = ProgramShared();
  const int16_t entryStatus = s.FileStatus;
  const int16_t entryInput = screen.InputResult;
  const int entryGroup = program.ProgramGroup;
  const int entrySelection = program.Selection;
  const std::string module = program.ModuleCode == "SI" ? "SI" : "AR";
  const int moduleNumber = module == "SI" ? kInvoicingModule : kReceivablesModule;
  const bool importFlag = ArImportFlagSet();

  // 1-3: clean state; give back what the last function took.
  FillArProgramNumbers();
  ShowMarkup("[C]<>");
  SetErrorState(0);
  if (entryGroup == 3 && entrySelection == 5) {
    int status = 0;
    LockServiceClose(SetMenuReturnCode(-2), status);
    SetMenuReturnCode(0);
  }
  if (module == "AR" && entryGroup == 2 && (entrySelection == 6 || entrySelection == 7))
    LockModuleShared(ReceivablesDataPath(), "AR");
  if (module == "SI" && entryGroup == 2 && entrySelection == 4)
    LockModuleShared(SuiteCopies().ModuleDataPath[kInvoicingModule - 1], "SI");

  // 4: an installation left half done.
  bool leaveToSuiteMenu = false;
  if (SuiteCopies().InstalledModules[static_cast<size_t>(moduleNumber - 1)] == kModuleInstalling) {
    ResetUnfinishedInstallation(moduleNumber);
    leaveToSuiteMenu = true;
  }

  // 5-7: the menu, or back to the suite menu.
  screen.HelpFileName = "MENU";
  SetHelpFiles();
  screen.InputResult = entryInput;
  int16_t action = leaveToSuiteMenu ? static_cast<int16_t>(kKeyShiftF10) : entryInput;
  const char menuFlag = MenuFlag(module);
  if (menuFlag != 'N' && action != kKeyShiftF10) action = kKeyCtrlF1;
  if (action == kKeyShiftF10) {
    MarkReturnToSuiteMenu(true, menuFlag);
    LeaveModuleFor(kSuiteMenuProgram, module);
  }
  if (action != kKeyCtrlF1) LeaveModuleFor(kSuiteMenuProgram, module);

  // Showing the menu, 1: the company and options files must be readable.
  const std::string& co = program.CompanyCode;
  // Invoicing keeps its settings in the receivables options file: both menus read
  // it in the receivables data path of the company record.
  int16_t failed = 0;
  const int16_t status =
      OpenModuleMenuFiles({std::string(kCompanyFileName), "Q.T.A. Company File", kModeReadShared},
                          {ArOptionsFileName(ReceivablesDataPath(), co), "Accounts Receivable Options file for " + co,
                           kModeReadShared},
                          failed);
  if (status != kStatusOk) {
    ShowArMessage("", SlotOpenFailureText(failed, status), PromptEnterToContinue());
    MarkReturnToSuiteMenu(false, menuFlag);
    LeaveModuleFor(kSuiteMenuProgram, module);
  }

  // 2-4: heading and menu definition.
  const std::vector<ArMenuLine> lines = BuildArMenuLines(module, ar.PointOfSaleLinked, importFlag, QueryProgramExists());
  int maintenanceCount = 0;
  int processingCount = 0;
  for (const ArMenuLine& line : lines) {
    if (line.group == 1) ++maintenanceCount;
    if (line.group == 2) ++processingCount;
  }
  ShowMarkup("[C]<>");
  ShowMarkup("[W06M0120H]" + MarkupLiteral(CentreText("Quillmoor Tessaran Accounting", 40)) + "<>");
  if (module == "AR" && !ar.PeriodCode.empty()) ShowMarkup("[W06M0274]" + MarkupLiteral(ar.PeriodCode) + "<>");
  const int count = static_cast<int>(lines.size());
  std::string keys;
  for (const ArMenuLine& line : lines) keys += line.key;
  std::string definition = "{   *0}02Y&&03101" + std::string("01") + TwoDigits(count / 2 + 3) + "80" + "02" +
                           TwoDigits(count) + keys +
                           (module == "SI" ? "<< Invoicing Program Selections >"
                                           : "<< Accounts Receivable Program Selections >");
  PrepareModuleMenu(definition, maintenanceCount, processingCount, entryGroup, entrySelection);
  screen.MenuLines.assign(kMenuLineCount, "");
  screen.MenuLines[0] = definition;
  for (int k = 0; k < count; ++k) screen.MenuLines[static_cast<size_t>(k + 1)] = lines[static_cast<size_t>(k)].text;

  // 5: the choice.
  int16_t choice = 0;
  // The menu opens once per call; a key it does not act on asks again in the open menu.
  ShowPopupMenu(choice);
  while (true) {
    if (choice == kKeyMenuLeave || choice == kKeyShiftF10) {
      CloseAllFiles();
      ClosePopupMenu();
      ForgetMenuLines();
      if (menuFlag == 'N') {
        MarkReturnToSuiteMenu(false, menuFlag);
        LeaveModuleFor(kSuiteMenuProgram, module);
      }
      // Leaving returns into the function the menu was called from, which ends; the
      // dispatch loop then sees the menu left and goes to the suite menu rather than
      // run the function again. A program started by the suite menu with selection 00
      // has no function to return to: the user goes back to the suite menu at once,
      // as Shift-F10 does on entry, instead of meeting the same menu again.
      if (entrySelection == 0) {
        MarkReturnToSuiteMenu(true, menuFlag);
        LeaveModuleFor(kSuiteMenuProgram, module);
      }
      screen.InputResult = 2;
      return;
    }
    if (choice >= 1 && choice <= count) break;
    RepeatPopupMenu(choice);
  }
  CloseAllFiles();
  const ArMenuLine& chosen = lines[static_cast<size_t>(choice - 1)];
  const std::string itemText = MenuItemTitle(chosen.text);
  ClosePopupMenu();
  ForgetMenuLines();

  // 6-8: group and selection into the parameter string; the heading.
  std::string& p = ParameterString();
  SetParameterField(p, kProgramGroup, TwoDigits(chosen.group));
  SetParameterField(p, kSelection, TwoDigits(chosen.selection));
  StoreParameterString(p);
  ShowMarkup("[W06M0101]" + MarkupLiteral(WithoutExtension(chosen.program) + std::string(10, ' ')) + "[M0122]" +
             MarkupLiteral(CentreText(itemText, 36)) + "<>");

  // A processing function, and a maintenance function of the customers' files
  // (DUEKEEP1, the invoicing ship-to addresses), runs under the module's shared
  // hold; the reports and the import program outside the module run without it.
  if (TakesModuleHold(module, chosen))
    LockModuleShared(module == "SI" ? SuiteCopies().ModuleDataPath[kInvoicingModule - 1]
                                             : ReceivablesDataPath(),
                              module);
  if (chosen.group == 3 || chosen.isImport) ReleaseModule(module);

  // 9: continue here, or start the program that holds the function.
  const std::string entryProgram = ArProgramFileFor(module, entryGroup, entrySelection, ar.PointOfSaleLinked);
  const bool sameProgram = chosen.group == entryGroup && entryStatus == 0 && !chosen.isImport &&
                           chosen.program == entryProgram &&
                           (module == "SI" || chosen.group != 1 || chosen.selection == entrySelection);
  if (sameProgram) {
    ShowMarkup("[CLM0201]Program Loading...Please Wait<>");
    program.ProgramGroup = static_cast<int16_t>(chosen.group);
    program.Selection = static_cast<int16_t>(chosen.selection);
    screen.InputResult = 0;
    return;
  }
  LeaveModuleFor(chosen.program, module);
}

}  // namespace suite
