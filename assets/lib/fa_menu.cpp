// The fixed-assets module menu; see fa_menu.h.
#include "assets/lib/fa_menu.h"

#include "assets/lib/fa_files.h"
#include "assets/lib/fa_records.h"
#include "assets/lib/fa_screen.h"
#include "assets/lib/fa_shared.h"
#include "common/frame/company_record_change.h"
#include "common/frame/file_slots.h"
#include "common/frame/module_frame.h"
#include "common/frame/module_menu.h"
#include "common/records/data_names.h"
#include "common/records/suite_records.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

// The parameter string of a return to the suite menu: "0" at 1, "00" at 16-17 and
// no module at 12-13.
[[noreturn]] void ReturnToSuiteMenu() {
  // The parameter string has to be stored first, since control does not come back from
  // ToSuiteMenu.
  StoreReturnToSuiteMenu(true, true);
  ToSuiteMenu();
}

}  // namespace

std::vector<FaMenuLine> BuildFixedAssetsMenuLines(bool queryProgramExists) {
  struct Item {
    char key;
    const char* text;
  };
  static constexpr Item kItems[] = {
      {'M', "Maintain Asset File"},           {'O', "Maintain Fixed Asset Options"},
      {'Q', "Depreciation Inquiry"},          {'L', "Lead Schedule Inquiry"},
      {'U', "Purge Asset File"},              {'T', "Transfer to General Ledger"},
      {'D', "Depreciation Schedules"},        {'S', "Supporting Schedules"},
      {'I', "Individual Disposition Schedule"}, {'A', "List Asset File"},
      {'Y', "Process End of Year"},           {'1', "Run QRX Stored Procedures"},
  };
  // The optional line is the last item, so leaving it out does not shift the choice, program or
  // selection of the others.
  const int count = queryProgramExists ? 12 : 11;
  std::vector<FaMenuLine> lines;
  for (int choice = 1; choice <= count; ++choice) {
    const Item& item = kItems[choice - 1];
    FaMenuLine line;
    line.key = item.key;
    // FaMenuItemText gets the function's title back out of this text, so the key, the dash and the
    // closing mark must keep their places.
    line.text = std::string(" ") + item.key + " - " + item.text + " <100>";
    // Choices 1-2 become program 1 with selections 1-2, and choices 3-6 program 2 with selections
    // 1-4. From 7 on the selection runs through both list programs: choice 10 is selection 4 of
    // FIXLIST1, choice 11 is selection 5 of FIXLIST2.
    if (choice <= 2) {
      line.program = kFixkeepProgram;
      line.selection = choice;
    } else if (choice <= 6) {
      line.program = kFixrunProgram;
      line.selection = choice - 2;
    } else {
      line.selection = choice - 6;
      line.program = line.selection >= 5 ? kFixlist2Program : kFixlist1Program;
    }
    lines.push_back(line);
  }
  return lines;
}

std::string FixedAssetsProgramFile(int program) {
  switch (program) {
    case kFixkeepProgram: return "FAMAINT.RTM";
    case kFixrunProgram: return "FAPROC.RTM";
    case kFixlist1Program: return "FARPTS1.RTM";
    case kFixlist2Program: return "FARPTS2.RTM";
    default: return {};
  }
}

std::string FixedAssetsProgramName(int program) {
  switch (program) {
    case kFixkeepProgram: return "FIXKEEP";
    case kFixrunProgram: return "FIXRUN";
    case kFixlist1Program: return "FIXLIST1";
    case kFixlist2Program: return "FIXLIST2";
    default: return {};
  }
}

std::string FaMenuItemText(const FaMenuLine& line) { return MenuItemTitle(line.text); }

// The started program learns its task from the parameter string, so all three fields are set and
// stored before the start. Numbers take two digits: selection 5 goes in as "05".
void StartFixedAssetsProgram(int program, int selection, const std::string& title) {
  std::string& p = ParameterString();
  SetParameterField(p, kProgramGroup, TwoDigits(program));
  SetParameterField(p, kSelection, TwoDigits(selection));
  SetParameterField(p, kFunctionTitle, CentreText(title, 36));
  StoreParameterString(p);
  StartProgramByName(FixedAssetsProgramFile(program));
}

void StartProgramByName(const std::string& name) { ChainToProgram(name); }

bool CleanUpAbandonedInstallation() {
  const std::string& co = ProgramShared().CompanyCode;
  const auto reset = [](CompanyRecord& company) {
    company.installed[kFixedAssetsModule - 1] = kModuleNotInstalled;
    return true;
  };
  const auto retry = [&co] { return AskFaMessageYesNo("", CompanyRecordInUseText(co), "03K][H]RETRY - Y/N:<Y001601>"); };
  CompanyRecord company;
  // The flag is reset before any file is deleted. If the user gives up on a record in use, nothing
  // has been deleted and the flag still marks the installation as unfinished, so the next call of
  // the menu tries again.
  if (ChangeCompanyRecordAlone("Q.T.A Company File", co, reset, retry, company) != CompanyChange::Written) return false;
  FaShared().Company = company;
  CopyCompanyRecord(company);
  // The files the installation had begun with.
  const std::string path = FixedAssetsDataPath();
  int16_t ignored = 0;
  // FileExists answers 0 for a file that is there; the starting value 2 counts as absent.
  int exists = 2;
  FileExists(OptionsFileName(path, co), exists);
  if (exists == 0) DeleteKeyedFile(OptionsFileName(path, co), ignored);
  // The key file is looked for by itself, because one left without its options file would not be
  // reached by the deletion above. Statuses are ignored: a file that cannot be deleted does not
  // stop the clean-up.
  for (const std::string& name : {KeyFileNameOf(OptionsFileName(path, co)), ClassFileName(path, co),
                                  TaxTableFileName(path, co)}) {
    FileExists(name, exists);
    if (exists == 0) KillFile(name, ignored);
  }
  return true;
}

void ShowFixedAssetsMenu() {
  auto& screen = SharedScreen();
  auto& program = ProgramShared();
  auto& fa = FaShared();
  // Key and program group are taken on entry, before the screen calls and the assignments further
  // down can replace them; they decide about leaving and about the item the menu starts on.
  const int16_t entryInput = screen.InputResult;
  const int entryProgram = program.ProgramGroup;
  ShowMarkup("[C]<>");
  SetErrorState(0);

  // 1: an installation left unfinished.
  if (FixedAssetsInstalledFlag() == kModuleInstalling) {
    // The result does not matter here: cleaned up or not, the user goes to the suite menu and no
    // function can be chosen for this company.
    CleanUpAbandonedInstallation();
    ReturnToSuiteMenu();
  }

  // 2: no menus, or leaving.
  screen.HelpFileName = "MENU";
  SetHelpFiles();
  // Either setting is enough. The menu then does not return, so a failure in OpenFixedAssetsFiles
  // also ends in the suite menu.
  const bool noMenus = program.MenuReturnFlag == "N" || fa.Options.useMenus == 'N';
  if (noMenus || entryInput == kKeyShiftF10) ReturnToSuiteMenu();

  // 3: the menu, on the first item of the current program's group.
  CloseAllFiles();
  const std::vector<FaMenuLine> lines = BuildFixedAssetsMenuLines(QueryProgramExists());
  const int count = static_cast<int>(lines.size());
  int first = 1;
  for (int k = count; k >= 1; --k)
    if (lines[static_cast<size_t>(k - 1)].program == entryProgram) first = k;
  std::string keys;
  for (const FaMenuLine& line : lines) keys += line.key;
  ShowMarkup("[C]<>");
  ShowMarkup("[W06M0122H]   Quillmoor Tessaran Accounting   <>");
  // The numbers are put in with a fixed width of two digits. With 11 lines, count / 2 + 3 is 5 + 3
  // and goes in as "08"; with 12 lines it is "09". The keys stand in line order, one character for
  // each line.
  const std::string definition = "{   *0}02Y" + TwoDigits(first) + "031" + "0101" + TwoDigits(count / 2 + 3) + "80" +
                                 "02" + TwoDigits(count) + keys + "<< Fixed Assets Program Selections >";
  // Only the entries up to `count` are filled below, so texts of a longer menu shown earlier would
  // otherwise remain behind them.
  ForgetMenuLines();
  screen.MenuLines[0] = definition;
  // Entry 0 holds the definition, so item texts start at 1 and agree with the number the menu
  // returns as the choice.
  for (int k = 0; k < count; ++k) screen.MenuLines[static_cast<size_t>(k + 1)] = lines[static_cast<size_t>(k)].text;
  int16_t choice = 0;
  ShowPopupMenu(choice);
  while (!(choice >= 1 && choice <= count)) {
    if (choice >= kKeyMenuLeave) {  // leaving (201), Shift-F10 and the other keys of the block
      if (choice == kKeyMenuPageUp || choice == kKeyMenuPageDown) {
        RepeatPopupMenu(choice);
        continue;
      }
      ClosePopupMenu();
      ForgetMenuLines();
      ReturnToSuiteMenu();
    }
    // Reached by values that are neither an item nor a key of the leaving block, such as 0; the
    // menu just asks again.
    RepeatPopupMenu(choice);
  }
  // Refers to the local `lines`, not to the screen's menu lines, so it remains valid after
  // ForgetMenuLines.
  const FaMenuLine& chosen = lines[static_cast<size_t>(choice - 1)];
  ClosePopupMenu();
  ForgetMenuLines();

  // 4-5: program and selection, and on in this program or in the one that holds it.
  const std::string title = FaMenuItemText(chosen);
  if (chosen.program == fa.RunningProgram) {
    std::string& p = ParameterString();
    SetParameterField(p, kProgramGroup, TwoDigits(chosen.program));
    SetParameterField(p, kSelection, TwoDigits(chosen.selection));
    SetParameterField(p, kFunctionTitle, CentreText(title, 36));
    StoreParameterString(p);
    // No program start follows that would read the parameter string, so the running program's own
    // variables are set to the same values; the caller goes on from these.
    program.ProgramGroup = static_cast<int16_t>(chosen.program);
    program.Selection = static_cast<int16_t>(chosen.selection);
    program.FunctionTitle = CentreText(title, 36);
    ShowProgramTitle(FixedAssetsProgramName(chosen.program), title);
    // Clears the last key, so that an old Shift-F10 is not taken for a wish to leave when the menu
    // is next called.
    screen.InputResult = 0;
    return;
  }
  StartFixedAssetsProgram(chosen.program, chosen.selection, title);
}

}  // namespace suite
