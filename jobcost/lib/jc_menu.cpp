// The job-cost module menu; see jc_menu.h.
#include "jobcost/lib/jc_menu.h"

#include "common/frame/module_frame.h"
#include "common/records/data_names.h"
#include "common/records/suite_records.h"
#include "jobcost/lib/jc_common.h"
#include "jobcost/lib/jc_company_record.h"
#include "jobcost/lib/jc_records.h"
#include "jobcost/lib/jc_shared.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Builds the job-cost menu from fixed texts, lets the operator choose, and turns the choice into a
// program start or a return to the caller. An item's place in this table decides its group,
// selection and program, so the order of the texts is part of the logic. The choice travels
// through the shared parameter string, which must be stored before another program is chained to.
// InputResult carries the key that led here and, on return, the outcome. In multi-user mode the
// company and options files are reopened before the menu appears.
constexpr const char* kItems[] = {
    " J - Maintain Job Master File ",   " P - Maintain Phase Code File ",  " T - Maintain Cost Code File  ",
    " Q - Maintain Equipment File  ",   " L - Maintain Employee File   ",  " S - Maintain Customer File   ",
    " A - Maintain Allocation File ",   " O - Maintain Job Cost Options",
    " E - Enter Cost Estimates ",       " C - Enter Change Orders ",       " H - Enter Employee Time Cards ",
    " M - Enter Miscellaneous Cost ",   " Y - Update to Payroll ",         " X - Update from Accounts Payable ",
    " R - Update from Accounts Receivable ", " U - Purge Jobs ",
    " I - Job Cost Inquiry Report",     " G - Job Cost Estimate Report ",  " V - Change Orders Report ",
    " W - Time Card Edit List ",        " F - Job Cost Summary Report ",   " Z - Job Cost Totals Reports ",
    " D - Job Cost Detail Report ",     " N - Employees By Job Report ",   " K - Equipment By Job Report ",
    " B - Pre-billing Worksheet ",
    " 1 - List Job Master File ",       " 2 - List Phase Code File ",      " 3 - List Cost Code File ",
    " 4 - List Equipment File ",        " 5 - List Employee File ",        " 6 - List Customer File ",
    " 7 - List Allocation File ",
};
constexpr const char* kQueryItem = " 8 - Run QRX Stored Procedures ";
constexpr const char* kMenuHelp = "<100>";

bool QueryProgramExists() {
  // Starting at 1 makes the answer "absent" unless the call sets the result to 0, the value that
  // means the program was found.
  int result = 1;
  ProgramFileExists("QRX.EXE", result);
  return result == 0;
}

bool MultiUser() { return ProgramShared().NetworkMode == "M"; }

// The parameter string of a return to the suite menu, stored.
void StoreReturnToSuiteMenu(bool resetSelection, bool blankModule) {
  // The reference edits the shared parameter string in place. The return flag is written on every
  // call, while selection and module code keep their old values unless asked for.
  std::string& p = ParameterString();
  SetParameterField(p, kReturnFlag, "0");
  if (resetSelection) SetParameterField(p, kSelection, "00");
  if (blankModule) SetParameterField(p, kModuleCode, "  ");
  StoreParameterString(p);
}

[[noreturn]] void ToSuiteMenu() { ChainToProgram(kSuiteMenuProgram); }

void DeleteOptionsFile() {
  const auto name = JobCostFileName(JobCostShared().JobCostPath, JobCostFile::Options, ProgramShared().CompanyCode);
  if (!name) return;
  int16_t status = 0;
  DeleteKeyedFile(*name, status);  // the ".D" and ".K" pair, when present
}

// Step 1: an installation that did not finish leaves job cost not installed.
void FinishAbandonedInstallation() {
  if (!MultiUser() || ModuleInstalledFlag(kJobCostModuleNumber) != kModuleInstalling) return;
  // The path is copied before the flag is changed, then put back for the deletion, because
  // DeleteOptionsFile builds its name from the shared path. Only afterwards is the shared path
  // taken from the module's path again. If the flag change is given up, nothing is deleted and
  // Shift-F10 sends ShowJobCostMenu to the suite menu.
  const std::string path = JobCostShared().JobCostPath;
  if (SetJobCostInstalledFlag(kModuleNotInstalled, true) == CompanyFlagOutcome::GivenUp) {
    SharedScreen().InputResult = kKeyShiftF10;
    return;
  }
  CloseAllFiles();
  JobCostShared().JobCostPath = path;  // the files of the path the installation began in
  DeleteOptionsFile();
  JobCostShared().JobCostPath = ModulePath(kJobCostModuleNumber);
}

// Step 4: the company file and the options file must open for reading.
void ReopenMenuFiles() {
  auto& s = Shared();
  const std::string& co = ProgramShared().CompanyCode;
  const auto company = CompanyFileOf(true, co);
  const auto options = JobCostFileName(JobCostShared().JobCostPath, JobCostFile::Options, co);
  CloseAllFiles();
  s.Files.FileName[1] = company ? company->fileName : "";
  s.Files.FileDescription[1] = company ? company->description : "Q.T.A Company File";
  s.Files.FileMode[1] = kModeReadShared;
  s.Files.FileName[2] = options.value_or("");
  s.Files.FileDescription[2] = "Job Cost Options File For " + co;
  s.Files.FileMode[2] = kModeReadShared;
  ClearSlotNamesFrom(3);
  // These starting values stand when either name could not be built: the open is skipped and the
  // message names slot 2, the options file, as the one that failed.
  int16_t failed = 2;
  int16_t status = kStatusBadName;
  if (company && options) OpenSlotFiles(failed, status);
  if (status == kStatusOk) return;
  const std::string description =
      failed >= 1 && failed <= kFileSlots ? s.Files.FileDescription[static_cast<size_t>(failed)] : "";
  ShowMessageText(description + (status == kStatusInUse ? " in use by another program." : " not found. "));
  StoreReturnToSuiteMenu(false, true);
  ToSuiteMenu();
}

std::string WithoutExtension(const std::string& file) {
  const size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

}  // namespace

void JobCostMenuTarget(int entry, int& group, int& selection) {
  // The limits follow the order of kItems: 8 maintenance, 8 entry and update, 10 report items,
  // then the lists. " V - Change Orders Report " is entry 19, so it gets group 3, selection 3.
  // Inserting or moving a text shifts the selections after it, and these limits must follow.
  if (entry < 9) {
    group = 1;
    selection = entry;
  } else if (entry < 17) {
    group = 2;
    selection = entry - 8;
  } else if (entry < 27) {
    group = 3;
    selection = entry - 16;
  } else {
    group = 4;
    selection = entry - 26;
  }
}

std::string JobCostProgramFor(int group, int selection) {
  switch (group) {
    case 1: return "JCMAINT.RTM";
    // Example: " Y - Update to Payroll " is entry 13, hence group 2, selection 5, and belongs to
    // JCPROC2.RTM; " M ", selection 4, is the last one in JCPROC1.RTM.
    case 2: return selection <= 4 ? "JCPROC1.RTM" : "JCPROC2.RTM";
    case 3: return selection <= 6 ? "JCRPTS1.RTM" : "JCRPTS2.RTM";
    default: return "JCLIST.RTM";
  }
}

std::vector<JobCostMenuItem> JobCostMenuItems(bool queryProgramExists) {
  std::vector<JobCostMenuItem> items;
  auto add = [&](const char* text) {
    JobCostMenuItem item;
    item.text = std::string(text) + kMenuHelp;
    item.key = text[1];
    // The size before the push plus one is the 1-based entry number. The query item comes last, so
    // its presence moves no other entry: it becomes entry 34, group 4, selection 8.
    JobCostMenuTarget(static_cast<int>(items.size()) + 1, item.group, item.selection);
    item.program = JobCostProgramFor(item.group, item.selection);
    items.push_back(item);
  };
  for (const char* text : kItems) add(text);
  if (queryProgramExists) add(kQueryItem);
  return items;
}

std::string JobCostMenuDefinition(int entry, const std::vector<JobCostMenuItem>& items) {
  std::string definition = "{! *0}02Y&&0310101208002@@";
  const int count = static_cast<int>(items.size());
  definition.replace(definition.find("&&"), 2, TwoDigits(entry < 1 ? 1 : entry));
  // Counts 13 characters on from the closing brace to the "20" in the pattern. This holds only
  // while the entry number put in for "&&" is also two characters wide. With 33 items the value is
  // 33 / 2 + 3 = 19, with 34 it is 20.
  definition.replace(definition.find('}') + 13, 2, TwoDigits(count / 2 + 3));
  definition.replace(definition.find("@@"), 2, TwoDigits(count));
  for (const JobCostMenuItem& item : items) definition += item.key;
  return definition + "<< Job Cost Program Selections >";
}

std::string JobCostMenuTitle(const JobCostMenuItem& item) {
  if (item.text.size() <= 5) return "";
  std::string title = item.text.substr(5);
  const size_t angle = title.find('<');
  if (angle != std::string::npos) title.resize(angle);
  return TrimBoth(title);
}

void ShowJobCostMenu() {
  auto& screen = SharedScreen();
  auto& program = ProgramShared();
  // These three are read before any cleanup, since the calls below can change the shared state
  // while later steps still need to know how the menu was entered.
  const bool askedForMenu = program.Selection == 0;
  const bool enteredClean = Shared().FileStatus == 0;
  const bool menuAfterFunction = program.MenuReturnFlag == "N";

  // 1-2.
  FinishAbandonedInstallation();
  SetErrorState(0);
  // Record locks the last function may still hold are released before the menu waits for the
  // operator.
  for (int16_t lock = 1; lock <= kMaxLockNumber; ++lock) UnlockRecord(lock);
  if (!MultiUser()) CloseAllFiles();
  screen.HelpFileName = "MENU";
  SetHelpFiles();

  // 3.
  if ((menuAfterFunction || askedForMenu) && screen.InputResult != kKeyShiftF10) screen.InputResult = kKeyCtrlF1;
  if (screen.InputResult == kKeyShiftF10) {
    // The module code is blanked unless job cost is installed, so an abandoned installation does
    // not leave it selected.
    StoreReturnToSuiteMenu(true, ModuleInstalledFlag(kJobCostModuleNumber) != kModuleInstalled);
    ToSuiteMenu();
  }
  // ToSuiteMenu does not return, so from here on the key is known to be Ctrl-F1.
  if (screen.InputResult != kKeyCtrlF1) ToSuiteMenu();

  // 4-5.
  if (MultiUser()) ReopenMenuFiles();
  ShowMarkup("[W06M0122H]   Quillmoor Tessaran Accounting   <>");
  const std::vector<JobCostMenuItem> items = JobCostMenuItems(QueryProgramExists());
  const int count = static_cast<int>(items.size());
  screen.MenuLines.assign(kMenuLineCount, "");
  screen.MenuLines[0] = JobCostMenuDefinition(JobCostMenuEntry(program.ProgramGroup, program.Selection), items);
  for (int k = 0; k < count; ++k) screen.MenuLines[static_cast<size_t>(k + 1)] = items[static_cast<size_t>(k)].text;

  int16_t choice = 0;
  ShowPopupMenu(choice);
  // A number above the item count that is not one of the three leaving keys shows the menu again.
  // A value below 1 ends the loop and is handled as leaving.
  while (choice > count && choice != kKeyMenuLeave && choice != kKeyShiftF10 && choice != kKeyEscape)
    RepeatPopupMenu(choice);
  ClosePopupMenu();
  // A function's pick list must not find the menu's definition in MenuLines(0).
  screen.MenuLines.assign(kMenuLineCount, "");
  screen.ErrorFileName = "JCERROR1";
  screen.HelpFileName = "JCHELP1";
  SetHelpFiles();

  // 6.
  if (choice < 1 || choice > count) {
    if (MultiUser()) CloseAllFiles();
    if (menuAfterFunction || askedForMenu) {
      StoreReturnToSuiteMenu(askedForMenu, true);
      ToSuiteMenu();
    }
    // Reached only when a running function called the menu itself: the caller gets 2 and decides
    // how to go on.
    screen.InputResult = 2;
    return;
  }

  // 7-8.
  const JobCostMenuItem& chosen = items[static_cast<size_t>(choice - 1)];
  std::string& p = ParameterString();
  SetParameterField(p, kProgramGroup, TwoDigits(chosen.group));
  SetParameterField(p, kSelection, TwoDigits(chosen.selection));
  StoreParameterString(p);
  const std::string title = JobCostMenuTitle(chosen);
  // Centres the title on column 40: "Maintain Job Master File" has 24 characters, so it starts at
  // 40 - 12 = 28.
  const int column = 40 - static_cast<int>(title.size()) / 2;
  ShowMarkup("[W06M0101H]" + WithoutExtension(chosen.program) + "     [M0012S45M00" + TwoDigits(column) + "]" +
             MarkupLiteral(title) + "<>");

  // 9: a maintenance function goes on in JOBKEEP.
  if (chosen.program == kJobKeepProgram && enteredClean) {
    SetParameterField(p, kFunctionTitle, CentreText(title, kFunctionTitle.width));
    StoreParameterString(p);
    // No new program starts here, so the shared group and selection are set directly, besides the
    // parameter string. InputResult 0 tells the caller that a function was chosen, as opposed to 2
    // for leaving.
    program.ProgramGroup = static_cast<int16_t>(chosen.group);
    program.Selection = static_cast<int16_t>(chosen.selection);
    screen.InputResult = 0;
    return;
  }
  // 10.
  if (MultiUser()) CloseAllFiles();
  ChainToProgram(chosen.program);
}

}  // namespace suite
