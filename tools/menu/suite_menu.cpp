// The suite menu: company, module and group choice, and the start of the program.
#include "tools/menu/suite_menu.h"

#include "common/records/data_names.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {

namespace {

// One row of the table below. The position in `programs` is the group number less one, and an
// empty name means the module has no such group, which is how the fourth entry of seven of the
// nine rows reads.
struct ModulePrograms {
  std::string_view module;
  std::array<std::string_view, 4> programs;  // groups 1..4
};

// The program each module's menu starts for the first function of a group.
constexpr std::array<ModulePrograms, kModuleCount> kPrograms = {{
    {"GL", {"GLMAINT.RTM", "GLPROC.RTM", "GLRPTS.RTM", ""}},
    {"AP", {"APMAINT.RTM", "APPROC1.RTM", "APRPTS.RTM", ""}},
    {"AR", {"DUEKEEP1.RTM", "ARPROC.RTM", "ARRPTS.RTM", ""}},
    {"SI", {"SIMAINT.RTM", "SIPROC2.RTM", "SIRPTS.RTM", ""}},
    {"IN", {"STKKEEP2.RTM", "INPROC.RTM", "INRPTS.RTM", ""}},
    {"PR", {"PRMAINT.RTM", "PRPROC1.RTM", "PRRPTS1.RTM", ""}},
    {"FA", {"FAMAINT.RTM", "FAPROC.RTM", "FARPTS1.RTM", "FARPTS2.RTM"}},
    {"JC", {"JCMAINT.RTM", "JCPROC1.RTM", "JCRPTS1.RTM", "JCLIST.RTM"}},
    {"PO", {"POMAINT.RTM", "POPROC.RTM", "PORPTS.RTM", ""}},
}};

// The message box: a code of the menu's message file ("MENUERR") and/or a text.
void Message(const std::string& code, const std::string& text = "") {
  // All three fields are set on each call, because the screen block is shared and a text left from
  // an earlier message would otherwise show beside a new code. RunSuiteMenu passes either a code
  // alone or a text alone with an empty code.
  auto& screen = SharedScreen();
  screen.MessageCode = code;
  screen.MessageText = text;
  screen.MessagePrompt = PromptEnterToContinue();
  ShowMessageBox();
}

// The menu's help numbers (in "MENU") and message codes (in "MENUERR").
constexpr const char* kCompanyHelp = " <001>";
constexpr const char* kModuleHelp = " <002>";
constexpr const char* kGroupHelp = " <003>";
// Codes are kept as strings so that they can travel in the same `why` as ordinary text. This one
// is for a company file that opens but yields no record; the next two are set by ReadCompanies
// when the open fails.
constexpr const char* kNoCompanies = "001";
constexpr const char* kCompanyFileInUse = "002";
constexpr const char* kCompanyFileMissing = "003";

// A pop-up menu of `items` (shown as typed, each with the help number `help`) under
// `title`; returns the item chosen (1-based) or 0 when the user left it.
int Choose(const std::vector<std::string>& items, std::string_view title, int highlighted, int top, int left,
           const char* help) {
  // The box is sized from its contents. "Select Group" with three items at top 8, left 30 gives a
  // width of 12 + 4 = 16, which exceeds the 11 + 2 of "Maintenance", so the right edge is 30 + 16
  // + 1 = 47 and the bottom edge is 8 + 3 + 1 = 12.
  auto& screen = SharedScreen();
  size_t width = title.size() + 4;
  for (const std::string& item : items) width = std::max(width, item.size() + 2);
  int right = left + static_cast<int>(width) + 1;
  // A long company name could push the edge past column 80, so it is capped there; the item text
  // itself is not shortened.
  if (right > 80) right = 80;
  const int count = static_cast<int>(items.size());
  screen.MenuLines[0] = "{    }01Y" + TwoDigits(highlighted) + "021" + TwoDigits(top) + TwoDigits(left) +
                        TwoDigits(top + count + 1) + TwoDigits(right) + "01" + TwoDigits(count) + "< " +
                        std::string(title) + " >";
  // The item text is made literal so that a company name holding markup characters is shown as
  // typed. The help number is added after that, since it must still be read as markup.
  for (int k = 1; k <= count; ++k)
    screen.MenuLines[static_cast<size_t>(k)] = MarkupLiteral(items[static_cast<size_t>(k - 1)]) + help;
  // The menu lines are shared and keep the text of the menu before. After the nine modules, a
  // three-item group menu would still have the fourth module's line behind its last item.
  screen.MenuLines[static_cast<size_t>(count + 1)].clear();
  int16_t choice = 0;
  ShowPopupMenu(choice);
  // RepeatPopupMenu runs only when the answer was neither an item nor one of the leaving codes, so
  // callers receive 0 to `count` and nothing else. The menu is closed on both ways out.
  for (;; RepeatPopupMenu(choice)) {  // page keys ask again in the open menu
    if (choice >= 1 && choice <= count) break;
    if (choice == 201 || choice == kKeyEscape || choice == kKeyShiftF10) {
      choice = 0;
      break;
    }
  }
  ClosePopupMenu();
  return choice;
}

// Called again before each company or module menu, since earlier menus and messages have been
// drawn on the same screen. An empty `line` leaves out the company row, as on the company list
// where none is chosen yet.
void ShowHeading(std::string_view line) {
  ShowMarkup("[C]<>");
  ShowMarkup("[W06M0120H]" + MarkupLiteral(CentreText("Quillmoor Tessaran Accounting", 40)) + "<>");
  if (!line.empty()) ShowMarkup("[W06M0202]" + MarkupLiteral(line) + "<>");
}

}  // namespace

// The range check must come before the lookup because `group - 1` indexes an array of four. An
// unknown module, a group out of range and a blank table entry all give an empty string: "FA" with
// 4 gives "FARPTS2.RTM", "AR" with 4 gives nothing.
std::string ModuleProgramFile(std::string_view moduleCode, int group) {
  if (group < 1 || group > 4) return {};
  for (const ModulePrograms& m : kPrograms)
    if (m.module == moduleCode) return std::string(m.programs[static_cast<size_t>(group - 1)]);
  return {};
}

// The position of a name becomes the group number, because RunSuiteMenu uses the menu row as the
// group. A fourth name may therefore be added only for a module whose fourth entry in kPrograms is
// filled, as it is for FA and JC.
std::vector<std::string> ModuleGroupNames(std::string_view moduleCode) {
  std::vector<std::string> names = {"Maintenance", "Processing", "Reports"};
  if (moduleCode == "FA") names.push_back("End of Year");
  if (moduleCode == "JC") names.push_back("Lists");
  return names;
}

// Every check comes before the first write, so a refused choice leaves `parameters` exactly as it
// was. Keep new checks above the SetParameterField calls.
bool WriteModuleChoice(std::string& parameters, const CompanyRecord& company, std::string_view moduleCode,
                       int group, std::string& why) {
  // ModuleNumber counts from 1 and gives 0 for an unknown code. Zero has to be refused first,
  // since `k - 1` indexes the name, flag and path arrays below.
  const int k = ModuleNumber(moduleCode);
  if (k == 0 || !IsValidCompanyCode(company.code)) {
    why = "Company code or module code refused.";
    return false;
  }
  const std::string name(kModuleNames[static_cast<size_t>(k - 1)]);
  // A module whose installation has begun is let through as well as an installed one; any other
  // flag, including the barred one, is refused.
  if (company.installed[static_cast<size_t>(k - 1)] != kModuleInstalled &&
      company.installed[static_cast<size_t>(k - 1)] != kModuleInstalling) {
    why = name + " is not installed for company " + company.code + ".";
    return false;
  }
  // The trailing blanks of the stored path are removed before it is checked. NormaliseDataPath is
  // used here only as a yes or no, and the trimmed path is what gets stored.
  const std::string path = TrimRight(company.moduleDataPath[static_cast<size_t>(k - 1)]);
  if (!NormaliseDataPath(path)) {
    why = "The data path of " + name + " for company " + company.code + " is refused: " + path;
    return false;
  }
  if (ModuleProgramFile(moduleCode, group).empty()) {
    why = name + " has no program group " + std::to_string(group) + ".";
    return false;
  }
  // Only these five fields are touched, which is how the date, terminal id and lock handles
  // survive. Numbers are stored as two digits, so group 2 becomes "02".
  SetParameterField(parameters, kCompanyCode, company.code);
  SetParameterField(parameters, kModuleCode, moduleCode);
  SetParameterField(parameters, kProgramGroup, TwoDigits(group));
  SetParameterField(parameters, kSelection, "00");
  SetParameterField(parameters, kDataPath, path);
  return true;
}

// Works through the shared file block: the file is described in slot 1, opened, then walked by
// key, so whatever files the caller had open are closed first. `why` is set only when the open
// fails, which lets RunSuiteMenu tell an empty file from an unusable one.
int ReadCompanies(std::vector<CompanyRecord>& companies, std::string& why) {
  companies.clear();
  CloseAllFiles();
  auto& s = Shared();
  s.Files.FileName[1] = std::string(kCompanyFileName);
  s.Files.FileDescription[1] = "Company File";
  s.Files.FileMode[1] = kModeReadShared;
  // Names left in the higher slots by earlier work are cleared before the open, so that slot 1
  // alone names a file.
  ClearSlotNamesFrom(2);
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  if (status != 0) {
    why = status == kStatusInUse ? kCompanyFileInUse : kCompanyFileMissing;
    return status;
  }
  s.FileSlot = 1;
  s.Files.KeyNumber[1] = 1;
  s.Files.KeyValue[1] = "  ";
  s.RecordOperation = kSeekFirst;
  // Each round finds a key and then reads its record. The operation starts as kSeekFirst and
  // becomes kSeekNext at the end of the round. The status is tested again after the read, so a
  // record that could not be read is skipped; a seek status other than the two accepted ends the
  // walk.
  for (SeekKey(); s.FileStatus == 0 || s.FileStatus == kStatusFoundNewKey; SeekKey()) {
    ReadRecord();
    if (s.FileStatus == 0) companies.push_back(CompanyRecordLayout().Unpack(s.Files.RecordBuffer[1]));
    s.RecordOperation = kSeekNext;
  }
  // The list is held in memory from here on, so the company file is not kept open while the user
  // sits at the menus.
  CloseAllFiles();
  return 0;
}

int RunSuiteMenu() {
  // The chosen program finds the terminal as the shell left it: the full screen
  // ends just before the process is replaced.
  SetBeforeProgramStart([] { UseTerminal(nullptr); });
  // The two file names must be in the screen block before SetHelpFiles is called.
  SharedScreen().HelpFileName = "MENU";
  SharedScreen().ErrorFileName = "MENUERR";
  SetHelpFiles();
  std::string parameters;
  // Fetched once and not altered afterwards. Each module choice works on its own copy, so fields
  // from a choice that was refused or abandoned do not leak into the next one.
  FetchParameterString(parameters);
  const std::string lastCompany = GetParameterField(parameters, kCompanyCode);
  int companyChoice = 0;
  for (;;) {
    ShowHeading("");
    std::vector<CompanyRecord> companies;
    std::string why;
    // The company file is read afresh each time the user comes back to the company list. An empty
    // `why` here means the file opened but held no company.
    if (ReadCompanies(companies, why) != 0 || companies.empty()) {
      Message(why.empty() ? kNoCompanies : why);
      return 1;
    }
    std::vector<std::string> lines;
    for (size_t i = 0; i < companies.size(); ++i) {
      lines.push_back(companies[i].code + " - " + TrimRight(companies[i].name));
      // Searched only while nothing is chosen yet: with "02" as the last company and second in the
      // list, the highlight starts on row 2. Later rounds keep the row the user picked.
      if (companyChoice == 0 && companies[i].code == lastCompany) companyChoice = static_cast<int>(i) + 1;
    }
    companyChoice = Choose(lines, "Select Company", companyChoice, 6, 20, kCompanyHelp);
    if (companyChoice == 0) return 0;  // leaving the suite menu ends the chain
    const CompanyRecord& company = companies[static_cast<size_t>(companyChoice - 1)];

    for (int moduleChoice = 1;;) {
      ShowHeading("Company " + company.code + " - " + TrimRight(company.name));
      std::vector<std::string> modules;
      // Modules that cannot be used are listed too, with a remark, so that row n stays module
      // number n and `moduleChoice - 1` can index kModuleCodes.
      for (int k = 0; k < kModuleCount; ++k) {
        std::string line(kModuleNames[static_cast<size_t>(k)]);
        const char flag = company.installed[static_cast<size_t>(k)];
        if (flag == kModuleInstalling) line += " (installation begun)";
        else if (flag == kModuleBarred) line += " (not available)";
        else if (flag != kModuleInstalled) line += " (not installed)";
        modules.push_back(line);
      }
      moduleChoice = Choose(modules, "Select Module", moduleChoice, 6, 20, kModuleHelp);
      if (moduleChoice == 0) break;
      const std::string module(kModuleCodes[static_cast<size_t>(moduleChoice - 1)]);
      std::string chosen = parameters;
      // Group 1 serves as a trial, as each module in kPrograms has one. An unusable module is thus
      // refused before the user is asked for a group; the second call below overwrites the "01"
      // with the real group.
      if (!WriteModuleChoice(chosen, company, module, 1, why)) {  // installed, code and path checked
        Message("", why);
        continue;
      }
      const int group = Choose(ModuleGroupNames(module), "Select Group", 1, 8, 30, kGroupHelp);
      // Leaving the group menu returns to the module menu with the same row highlighted, because
      // `moduleChoice` lives across the rounds of this loop.
      if (group == 0) continue;
      if (!WriteModuleChoice(chosen, company, module, group, why)) {
        Message("", why);
        continue;
      }
      // A missing program brings the user back here with its message.
      const std::string program = ModuleProgramFile(module, group);
      ShowMarkup("[CLM0201]Program Loading...Please Wait<>");
      // Checked before the store, so a missing program leaves the stored parameter string as it
      // was.
      if (!FindProgramFile(program)) {  // where StartProgram looks, and only there
        Message("", "Program " + program + " not found.  Returning to Main Menu.");
        continue;
      }
      // The choice must be stored before the start, since the started program reads it from there
      // and control does not come back to this loop.
      StoreParameterString(chosen);
      StartProgram(program);
    }
  }
}

}  // namespace suite
