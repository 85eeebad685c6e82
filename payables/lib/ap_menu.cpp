// The payables module menu; see ap_menu.h.
#include "payables/lib/ap_menu.h"

#include "common/frame/module_frame.h"
#include "common/records/data_names.h"
#include "common/records/suite_records.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_records.h"
#include "payables/lib/ap_shared.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// The program every exit from the payables menu to the suite menu chains to.
const std::string kMenuProgram = "MENU.RTM";
// Template that PayablesMenuDefinition patches by offset: two digits each at 10 (current
// position), 19 (a value from the item count) and 25 (the count, held here as "@@"). A change that
// shifts these characters must move those offsets too.
constexpr std::string_view kMenuDefinition = "{   *0}02Y000310101208002@@";

// The fixed part of a menu line; group, selection, program and the decorated text are all derived
// from it in PayablesMenuItems.
struct Item {
  char key;
  const char* text;
};
// The order is the numbering: the first three items are group 1, the next twelve group 2, the rest
// group 3. "Open Invoices Report" is item 16 and so group 3 selection 1. Inserting or moving an
// item renumbers those after it, and those numbers go into the parameter string.
constexpr Item kItems[] = {
    {'M', "Maintain Vendors"},        {'A', "Maintain Auto Invoices"},
    {'O', "Maintain Accounts Payable Options"},
    {'Q', "Query Vendors"},           {'E', "Enter Invoices"},
    {'R', "Enter Credits"},           {'D', "Delete Invoices"},
    {'S', "Select Invoices For Payment"}, {'H', "Print Pre-Check Register"},
    {'P', "Print A/P Checks"},        {'K', "Print Check Register"},
    {'U', "Update A/P Checks"},       {'V', "Void Checks"},
    {'J', "Create G/L Journal Entries"}, {'C', "Close Current Period"},
    {'I', "Open Invoices Report"},    {'X', "Cash Requirements Report"},
    {'T', "Transaction Register"},    {'G', "Ageing Report"},
    {'Y', "Monthly Check Register"},  {'1', "Print 1099s"},
    {'2', "1099 Magnetic Media"},     {'L', "List Vendors"},
    {'Z', "List Auto Invoices"},
};
// Kept out of the table because it is conditional. Added last, as position 25 (group 3 selection
// 10), it leaves the other numbers alone whether it is shown or not.
constexpr Item kQueryItem{'3', "Run QRX Procedures"};

bool QueryProgramExists() {
  // Starts as "not found", so only an explicit 0 from the call makes the item appear.
  int result = 1;
  ProgramFileExists("QRX.EXE", result);
  return result == 0;
}

// The parameter string of a return to the suite menu: position 1 "0" and the module
// code blank, stored.
void StoreReturnToSuiteMenu(bool resetSelection, bool blankModule) {
  // A reference: the fields are changed in place, then the whole string is stored once. The
  // selection and the module code keep their values unless the caller asks for a reset.
  std::string& p = ParameterString();
  SetParameterField(p, kReturnFlag, "0");
  if (resetSelection) SetParameterField(p, kSelection, "00");
  if (blankModule) SetParameterField(p, kModuleCode, "  ");
  StoreParameterString(p);
}

// Callers rely on this not returning: the branches that call it have no return of their own.
[[noreturn]] void ToSuiteMenu() { ChainToProgram(kMenuProgram); }

// The menu is also reached from error traps, so a function may have stopped halfway. Every lock
// number is released, the error state cleared and all files closed before anything is opened
// again.
void ResetScreenState() {
  ShowMarkup("[C]<>");
  for (int16_t lock = 1; lock <= kMaxLockNumber; ++lock) UnlockRecord(lock);
  SetErrorState(0);
  CloseAllFiles();
}

// Step 5: the company and options files must open; the period code for the heading.
std::string OpenMenuFiles() {
  auto& s = Shared();
  const std::string& co = ProgramShared().CompanyCode;
  CloseAllFiles();
  const auto options = PayablesFileName(PayablesDataPath(), "", PayablesFile::Options, co);
  s.Files.FileName[1] = std::string(kCompanyFileName);
  s.Files.FileDescription[1] = "Q.T.A. Company File";
  s.Files.FileMode[1] = kModeReadShared;
  s.Files.FileName[2] = options.value_or("");
  s.Files.FileDescription[2] = "Accounts Payable Options file for " + co;
  s.Files.FileMode[2] = kModeReadShared;
  ClearSlotNamesFrom(3);
  int16_t failed = 0;
  int16_t status = kStatusBadName;
  // A company whose options file name could not be built skips the open. The status then stays at
  // kStatusBadName and slot 2 is blamed, so the message below names the options file.
  if (options) OpenSlotFiles(failed, status);
  else failed = 2;
  if (status != kStatusOk) {
    // The slot number is range-checked before it indexes the descriptions; outside 1 to kFileSlots
    // the message goes without one.
    const std::string description =
        failed >= 1 && failed <= kFileSlots ? s.Files.FileDescription[static_cast<size_t>(failed)] : "";
    auto& screen = SharedScreen();
    screen.MessageCode.clear();
    screen.MessageText = description + (status == kStatusInUse ? " in use by another program." : " not found. ");
    screen.MessagePrompt = PromptEnterToContinue();
    ShowMessageBox();
    StoreReturnToSuiteMenu(false, true);
    ToSuiteMenu();
  }
  // The period already in memory is the fallback when the options record is not found or its
  // layout has no length.
  std::string period = PayablesShared().PeriodCode;
  if (ReadRecordByExactKey(2, 1, std::string(kPayablesOptionsKey)) && RecordLength(kOptionsSlot) > 0) {
    std::string& record = s.Files.RecordBuffer[2];
    // Must be taken before the next line, which blanks the buffer it is read from.
    period = GetField(kOptionsSlot, kOptPeriodCode, record);
    record.assign(record.size(), ' ');  // nothing of the options (passwords) stays in memory
  }
  return period;
}

}  // namespace

// Splits a running position into the three sections of the table: 3 gives group 1 selection 3, 15
// gives group 2 selection 12, 16 gives group 3 selection 1. PayablesMenuPosition is the inverse,
// so the boundaries must change together.
void PayablesMenuTarget(int position, int& group, int& selection) {
  if (position < 4) {
    group = 1;
    selection = position;
  } else if (position < 16) {
    group = 2;
    selection = position - 3;
  } else {
    group = 3;
    selection = position - 15;
  }
}

// Used to put the menu on the function last run: group 2 selection 5 gives 8. A selection of 0, or
// one past the end of its group, gives 0, which means no current item.
int PayablesMenuPosition(int group, int selection) {
  if (selection < 1) return 0;
  if (group == 1 && selection <= 3) return selection;
  if (group == 2 && selection <= 12) return selection + 3;
  if (group == 3 && selection <= 10) return selection + 15;
  return 0;
}

std::string PayablesProgramFor(const std::string& moduleCode, int group, int selection) {
  if (group == 1) return moduleCode + "MAINT.rtm";
  // The split falls after "Delete Invoices" (selection 4); "Select Invoices For Payment"
  // (selection 5) is the first one in PROC2.
  if (group == 2) return moduleCode + (selection < 5 ? "PROC1.rtm" : "PROC2.rtm");
  return moduleCode + "RPTS.rtm";
}

std::vector<PayablesMenuItem> PayablesMenuItems(const std::string& moduleCode, bool queryProgramExists) {
  std::vector<PayablesMenuItem> items;
  auto add = [&](const Item& item) {
    PayablesMenuItem line;
    line.key = item.key;
    line.text = std::string(" ") + item.key + " - " + item.text + " <100>";
    // The size is read before the push, so size + 1 is the position of the item being added.
    PayablesMenuTarget(static_cast<int>(items.size()) + 1, line.group, line.selection);
    line.program = PayablesProgramFor(moduleCode, line.group, line.selection);
    items.push_back(line);
  };
  for (const Item& item : kItems) add(item);
  if (queryProgramExists) add(kQueryItem);
  return items;
}

std::string PayablesMenuDefinition(int currentPosition, const std::vector<PayablesMenuItem>& items) {
  std::string definition(kMenuDefinition);
  const int count = static_cast<int>(items.size());
  // Each replacement puts two characters in place of two, so the later offsets still hold. With 24
  // items the second one is 24 / 2 + 3 = 15.
  definition.replace(10, 2, TwoDigits(currentPosition < 1 ? 0 : currentPosition));
  definition.replace(19, 2, TwoDigits(count / 2 + 3));
  definition.replace(25, 2, TwoDigits(count));
  for (const PayablesMenuItem& item : items) definition += item.key;
  return definition + "<< Accounts Payable Program Selections >";
}

std::string PayablesMenuTitle(const PayablesMenuItem& item) {
  // The five characters skipped are the " M - " prefix, so " M - Maintain Vendors <100>" gives
  // "Maintain Vendors". A text with nothing after the prefix has no title.
  if (item.text.size() <= 5) return "";
  std::string title = item.text.substr(5);
  const size_t angle = title.find('<');
  if (angle != std::string::npos) title.resize(angle);
  return TrimTrailingBlanks(title);
}

// Decides from the entry selection, the menu-return flag and the last key whether to show the menu
// at all, then opens the files, runs the pop-up and chains to the chosen program. It returns to
// its caller only when the menu is left with the flag not "N" and the menu was not asked for.
void ShowPayablesMenu() {
  auto& screen = SharedScreen();
  auto& ap = PayablesShared();
  auto& program = ProgramShared();
  const int entryGroup = program.ProgramGroup;
  const int entrySelection = program.Selection;
  const std::string module = PayablesModuleCode();

  // 1: an installation that did not finish leaves payables not installed here.
  auto& flag = SuiteCopies().InstalledModules[kPayablesModule - 1];
  if (flag == kModuleInstalling) {
    // The flag is a reference into the suite's copy, so the Shift+F10 exit below sees the new
    // value and blanks the module code. The company record in memory is changed along with it to
    // keep the two in agreement.
    flag = kModuleNotInstalled;
    SuiteCopies().ModuleDataPath[kPayablesModule - 1].clear();
    ap.Company.installed[kPayablesModule - 1] = kModuleNotInstalled;
    ap.Company.moduleDataPath[kPayablesModule - 1] = std::string(kModulePathWidth, ' ');
  }
  // 2-4.
  ResetScreenState();
  const bool askedForMenu = entrySelection == 0;
  // Ctrl+F1 stands for "show the menu" from here on; any other result ends in the suite menu.
  // Shift+F10 is left as it is because it has its own exit.
  if ((ap.MenuReturnFlag == 'N' || askedForMenu) && screen.InputResult != kKeyShiftF10)
    screen.InputResult = kKeyCtrlF1;
  // Checked before any program name is built from the code.
  if (module.empty()) {
    StoreReturnToSuiteMenu(true, true);
    ToSuiteMenu();
  }
  if (screen.InputResult == kKeyShiftF10) {
    StoreReturnToSuiteMenu(true, flag == kModuleNotInstalled);
    ToSuiteMenu();
  }
  if (screen.InputResult != kKeyCtrlF1) ToSuiteMenu();

  // 5-7.
  const std::string period = OpenMenuFiles();
  screen.ErrorFileName = "MENUERR";
  screen.HelpFileName = "MENU";
  SetHelpFiles();
  ShowMarkup("[W06M0274]" + MarkupLiteral(period) + "<>");
  ShowMarkup("[W06M0121H]    Quillmoor Tessaran Accounting   <>");
  const std::vector<PayablesMenuItem> items = PayablesMenuItems(module, QueryProgramExists());
  const int count = static_cast<int>(items.size());
  screen.MenuLines.assign(kMenuLineCount, "");
  screen.MenuLines[0] = PayablesMenuDefinition(PayablesMenuPosition(entryGroup, entrySelection), items);
  for (int k = 0; k < count; ++k) screen.MenuLines[static_cast<size_t>(k + 1)] = items[static_cast<size_t>(k)].text;

  // 8: the choice; the menu opens once, later keys ask again in the open menu.
  int16_t choice = 0;
  ShowPopupMenu(choice);
  while (choice > count && choice != kKeyMenuLeave && choice != kKeyShiftF10) RepeatPopupMenu(choice);
  ClosePopupMenu();
  screen.MenuLines.assign(kMenuLineCount, "");
  screen.ErrorFileName = "APERROR";
  screen.HelpFileName = "APHELP";
  SetHelpFiles();
  if (choice < 1 || choice > count) {
    CloseAllFiles();
    // When the menu was not asked for, the selection stays in the parameter string; only a start
    // with selection 00 resets it.
    if (ap.MenuReturnFlag == 'N' || askedForMenu) {
      StoreReturnToSuiteMenu(askedForMenu, true);
      ToSuiteMenu();
    }
    screen.InputResult = 2;
    return;
  }

  // 9: group and selection into the parameter string; the heading with the title.
  const PayablesMenuItem& chosen = items[static_cast<size_t>(choice - 1)];
  std::string& p = ParameterString();
  // Stored before the chain, because nothing after ChainToProgram runs here.
  SetParameterField(p, kProgramGroup, TwoDigits(chosen.group));
  SetParameterField(p, kSelection, TwoDigits(chosen.selection));
  StoreParameterString(p);
  const std::string name = chosen.program.substr(0, chosen.program.rfind('.'));
  ShowMarkup("[W06M0101]" + MarkupLiteral(name) + "     [M0012S45M0022]" +
             MarkupLiteral(CenterPayablesText(PayablesMenuTitle(chosen), 36)) + "<>");
  // 10: always by name, also the running program.
  ChainToProgram(chosen.program);
}

}  // namespace suite
