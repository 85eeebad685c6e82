// The payroll menu; see payroll_menu.h for the contract.
#include "payroll/lib/payroll_menu.h"

#include <algorithm>

#include "common/frame/company_record_change.h"
#include "common/frame/file_slots.h"
#include "common/frame/module_frame.h"
#include "common/frame/module_menu.h"
#include "common/records/data_names.h"
#include "common/records/suite_records.h"
#include "payroll/lib/payroll_files.h"
#include "payroll/lib/payroll_library.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

constexpr int kPayrollModule = 6;

struct Line {
  char key;
  const char* text;
};
constexpr Line kLines[] = {
    {'M', "Maintain Employees"},      {'T', "Maintain Tax File"},          {'O', "Maintain Payroll Options"},
    {'W', "Paymaster Worksheet/Time Card"}, {'E', "Enter Exceptions"},     {'P', "Calculate Pay"},
    {'K', "Print Checks"},            {'H', "Hours/Earnings Report"},      {'R', "Print Payroll Register"},
    {'D', "Deduction Register"},      {'U', "Post Current Period"},        {'C', "Close Current Quarter/Year"},
    {'B', "Update From Job Cost"},    {'Z', "Transfer Tax Codes"},         {'Y', "Payroll Summary"},
    {'2', "Print W-2s"},              {'G', "Magnetic Media"},             {'9', "941 Report"},
    {'F', "California DE-3 Report"},  {'J', "New Jersey Reports"},         {'L', "List Employees"},
    {'X', "List Tax File"},
};
static_assert(sizeof kLines / sizeof kLines[0] == kPayrollMenuLines);

std::string LineText(char key, const char* text) { return std::string(" ") + key + " - " + text + " "; }

char MenuReturnFlag() {
  const std::string& flag = ProgramShared().MenuReturnFlag;
  return flag.empty() ? ' ' : flag[0];
}

// Back to the suite menu: position 1 "0", the module blank (and the selection "00"
// when asked), the string stored; the program ends there.
[[noreturn]] void ReturnToSuiteMenu(bool resetSelection) {
  std::string& p = ParameterString();
  SetParameterField(p, kMenuReturnFlag, std::string(1, MenuReturnFlag()));
  SetParameterField(p, kImportFlag, "0");
  StoreReturnToSuiteMenu(resetSelection, true);
  ToSuiteMenu();
}

// An installation that did not finish left the payroll flag "C": the company record
// goes back to payroll not installed, and the files the installation made are
// removed so it can run again. The record is read again under its lock and only
// the payroll flag and path change, so what another workstation changed stays.
// False when the user gave up while the record was held elsewhere.
bool FinishUnfinishedInstallation() {
  const std::string& co = ProgramShared().CompanyCode;
  if (!IsValidCompanyCode(co)) return true;
  std::string path;
  const auto reset = [&path](CompanyRecord& company) {
    if (company.installed[kPayrollModule - 1] != kModuleInstalling) return false;
    path = TrimRight(company.moduleDataPath[kPayrollModule - 1]);
    company.installed[kPayrollModule - 1] = kModuleNotInstalled;
    company.moduleDataPath[kPayrollModule - 1] = std::string(kModulePathWidth, ' ');
    return true;
  };
  const auto retry = [&co] {
    ShowTextMessage(CompanyRecordInUseText(co), "03K][H]RETRY - Y/N:<Y001601>");
    const auto& screen = SharedScreen();
    return screen.InputResult <= 1 && screen.YesNoAnswer == -1;
  };
  CompanyRecord company;
  const CompanyChange outcome = ChangeCompanyRecordAlone("Q.T.A. Company File", co, reset, retry, company);
  if (outcome == CompanyChange::GaveUp) return false;
  if (outcome == CompanyChange::Written || outcome == CompanyChange::Unchanged) CopyCompanyRecord(company);
  if (outcome != CompanyChange::Written) return true;
  // The two files an installation makes first, each a data file and its key partner,
  // in the payroll path the company record held.
  try {
    for (const bool keyFile : {false, true}) {
      DeleteFileIfPresent(DataFileName(path, "PR", "", "COMP", co, keyFile));
      DeleteFileIfPresent(DataFileName(path, "PR", "", "TAX", co, keyFile));
    }
  } catch (const RuntimeError&) {
    // A path that names no file has no files to remove.
  }
  return true;
}

}  // namespace

std::vector<std::string> PayrollMenuLines(bool queryProgramExists) {
  std::vector<std::string> lines;
  for (const Line& line : kLines) lines.push_back(LineText(line.key, line.text));
  if (queryProgramExists) lines.push_back(LineText('1', "Run QRX Stored Procedures"));
  return lines;
}

void AddImportMenuLine(std::vector<std::string>& lines, int firstProcessingLine, int& processingLineCount,
                       int& firstReportLine, int& lineCount, char letter) {
  const int after = firstProcessingLine + processingLineCount - 1;  // the last processing line
  const size_t at = static_cast<size_t>(std::clamp(after, 0, static_cast<int>(lines.size())));
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
               std::string(" ") + letter + " - Import From Additional Modules " + "<100>");
  ++processingLineCount;
  ++firstReportLine;
  ++lineCount;
}

PayrollMenuChoice PayrollMenuChoiceOf(int line, int processingLineCount, int firstReportLine, bool withImportLine) {
  PayrollMenuChoice choice;
  if (withImportLine && line == firstReportLine - 1) {
    choice.group = 2;
    choice.selection = line - 3;
    choice.program = "IMPORT.RTM";
    choice.isImport = true;
    return choice;
  }
  if (line < kPayrollFirstProcessingLine) {
    choice.group = 1;
    choice.selection = line;
  } else if (line < firstReportLine) {
    choice.group = 2;
    choice.selection = line - 3;
  } else {
    choice.group = 3;
    choice.selection = line - processingLineCount - 3;
  }
  choice.program = PayrollProgramFileFor(choice.group, choice.selection);
  return choice;
}

std::string PayrollProgramFileFor(int group, int selection) {
  if (group == 1) return "PRMAINT.RTM";
  if (group == 2) return selection < 5 ? "PRPROC1.RTM" : "PRPROC2.RTM";
  return selection < 5 ? "PRRPTS1.RTM" : "PRRPTS2.RTM";
}

std::string PayrollMenuTitle(const std::string& line) { return MenuItemTitle(line); }

void ShowPayrollMenu() {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& program = ProgramShared();
  const int16_t entryStatus = s.FileStatus;
  std::string& p = ParameterString();
  FetchParameterString(p);
  const int entryGroup = ParameterNumber(p, kProgramGroup);
  const int entrySelection = ParameterNumber(p, kSelection);

  // An installation left half done.
  if (SuiteCopies().InstalledModules[kPayrollModule - 1] == kModuleInstalling && !FinishUnfinishedInstallation())
    screen.InputResult = static_cast<int16_t>(kKeyShiftF10);

  ShowMarkup("[C]<>");
  if (SharedReport().IsOpen) {
    int ignored = 0;
    FinishReportOutput(ignored);  // a report a failure left open still goes out
  }
  SetErrorState(0);

  // With the flag "N" the payroll menu follows every function; a program the suite
  // menu started with no selection shows it whatever the flag says.
  int16_t action = screen.InputResult;
  if ((MenuReturnFlag() == 'N' || entrySelection == 0) && action != kKeyShiftF10) action = kKeyCtrlF1;
  if (action == kKeyShiftF10) ReturnToSuiteMenu(true);
  if (action != kKeyCtrlF1) ReturnToSuiteMenu(false);

  // The company and options files must open.
  const std::string& co = program.CompanyCode;
  std::optional<std::string> optionsName;
  try {
    optionsName = PayrollOptionsFileName(PayrollLibrary().PayrollDataPath, co);
  } catch (const RuntimeError&) {
    // A data path or company code that names no file: the options file is not found.
  }
  int16_t failed = 0;
  const int16_t status = OpenModuleMenuFiles({std::string(kCompanyFileName), "Q.T.A. Company File", kModeShared},
                                              {optionsName, "Payroll Options File For " + co, kModeReadShared}, failed);
  if (status != kStatusOk) {
    ShowTextMessage(SlotOpenFailureText(failed, status));
    CloseAllFiles();
    ReturnToSuiteMenu(false);
  }
  std::string generation = PayrollLibrary().PayrollGeneration;
  if (ReadRecordByExactKey(2, 1, "PR")) generation = s.Files.RecordBuffer[2].substr(22, 2);
  CloseAllFiles();

  const bool importFlag = GetParameterField(p, kImportFlag).find_first_of("123456789") == 0;
  // The menu's help (its lines' number 100) is in the payroll help file.
  screen.HelpFileName = "PRHELP2";
  screen.ErrorFileName = "PRERROR";
  SetHelpFiles();
  ShowMarkup("[C]<>");
  ShowMarkup("[W06M0274]" + MarkupLiteral(generation) + "<>");
  ShowMarkup("[W06M0123H]  Quillmoor Tessaran Accounting   <>");

  std::vector<std::string> lines = PayrollMenuLines(QueryProgramExists());
  int processingCount = kPayrollProcessingLines;
  int firstReportLine = kPayrollFirstReportLine;
  int count = static_cast<int>(lines.size());
  if (importFlag) AddImportMenuLine(lines, kPayrollFirstProcessingLine, processingCount, firstReportLine, count, '3');

  std::string definition = "{   *0}02Y&&03101" + std::string("01") + TwoDigits(count / 2 + 3) + "80" + "02" +
                           TwoDigits(count);
  for (const std::string& line : lines) definition += line[1];
  definition += "<< Payroll Program Selections >";
  PrepareModuleMenu(definition, kPayrollFirstProcessingLine - 1, processingCount, entryGroup, entrySelection);
  screen.MenuLines.assign(kMenuLineCount, "");
  screen.MenuLines[0] = definition;
  for (int k = 0; k < count; ++k) screen.MenuLines[static_cast<size_t>(k + 1)] = lines[static_cast<size_t>(k)];

  int16_t choice = 0;
  ShowPopupMenu(choice);
  while (!(choice >= 1 && choice <= count)) {
    if (choice == kKeyMenuLeave || choice == kKeyShiftF10) {
      ClosePopupMenu();
      ForgetMenuLines();
      // Leaving goes back into the function the menu was called from; a program the
      // suite menu started has none, so the user goes back there.
      if (MenuReturnFlag() == 'N' || entrySelection == 0) ReturnToSuiteMenu(false);
      screen.InputResult = 2;
      return;
    }
    RepeatPopupMenu(choice);
  }
  const std::string chosenLine = lines[static_cast<size_t>(choice - 1)];
  ClosePopupMenu();
  ForgetMenuLines();

  const std::string title = PayrollMenuTitle(chosenLine);
  const PayrollMenuChoice chosen = PayrollMenuChoiceOf(choice, processingCount, firstReportLine, importFlag);
  SetParameterField(p, kProgramGroup, TwoDigits(chosen.group));
  SetParameterField(p, kSelection, TwoDigits(chosen.selection));
  SetParameterField(p, kFunctionTitle, CentreText(title, 36));
  StoreParameterString(p);
  const int column = 40 - static_cast<int>(title.size()) / 2;
  ShowMarkup("[W06M0101]" + MarkupLiteral(WithoutExtension(chosen.program) + "     ") + "[M0012KM00" +
             TwoDigits(column) + "]" + MarkupLiteral(title) + "<>");

  const bool sameProgram = !chosen.isImport && entryStatus == 0 && chosen.group == 2 && entryGroup == 2 &&
                           chosen.program == PayrollProgramFileFor(entryGroup, entrySelection);
  if (sameProgram) {
    program.ProgramGroup = static_cast<int16_t>(chosen.group);
    program.Selection = static_cast<int16_t>(chosen.selection);
    program.FunctionTitle = CentreText(title, 36);
    screen.InputResult = 0;
    return;
  }
  if (chosen.isImport) {
    SetParameterField(p, kMenuReturnFlag, std::string(1, MenuReturnFlag()));
    SetParameterField(p, kImportFlag, "0");
    StoreParameterString(p);
  }
  ChainToProgram(chosen.program);
}

}  // namespace suite
