// Maintain Job Cost Options (menu entry O): the options record "JC" of JCCOMP
// (passwords, menu and change flags, the interfaces to payroll, payables and
// receivables, the payroll rates), the automatic-backup codes of the job-cost
// functions and the printer of each job-cost report. While job cost is being
// installed for the company, leaving the function makes the thirteen job-cost files
// with the "ALL" cost code and marks job cost installed in the company record.
//
// The job-cost module is held by this workstation alone while the function runs.
// Passwords are never shown: their fields show nothing of what is stored or typed,
// and a field left as it was keeps the stored password.
#include <algorithm>

#include "common/frame/options_password.h"
#include "common/locks/module_semaphore.h"
#include "common/records/suite_records.h"
#include "jobcost/jobkeep/jobkeep.h"
#include "jobcost/lib/jc_common.h"
#include "jobcost/lib/jc_company_files.h"
#include "jobcost/lib/jc_company_record.h"
#include "jobcost/lib/jc_menu.h"
#include "jobcost/lib/jc_open.h"
#include "jobcost/lib/jc_options.h"
#include "jobcost/lib/jc_shared.h"
#include "common/records/data_names.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/printer_table.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Slot numbers index the shared file table: the options file is always slot 1, the terminal
// printer file slot 2. kPrinterLock is a lock number, not a slot; it happens to have the same
// value, and the same number has to go to LockTerminalPrinterRecord and to UnlockRecord.
constexpr int16_t kOptionsSlot = 1;
constexpr int16_t kPrinterSlot = 2;
constexpr int16_t kPrinterLock = 2;
// The value of a password field the user has not touched: a byte no key types.
const std::string kPasswordUnchanged = "\x01";
constexpr int kBackupFunctions = 16;
constexpr int kPrintedReports = 19;

// The position of a label is the index of its code in backupCodes, so label 0 shows
// backupCodes[0]. Moving a label without moving the stored codes would put codes beside the wrong
// function.
constexpr const char* kBackupLabels[kBackupFunctions] = {
    "Maintain Job Master File.......:", "Maintain Phase Code File.......:", "Maintain Cost Code File........:",
    "Maintain Equipment File........:", "Maintain Employee File.........:", "Maintain Customer File.........:",
    "Maintain Allocation File.......:", "Maintain Job Cost Options......:", "Enter Cost Estimates...........:",
    "Enter Change Orders............:", "Enter Employee Time Cards......:", "Enter Miscellaneous Costs......:",
    "Update To Payroll..............:", "Update From Accounts Payable...:", "Update From Accounts Receivable:",
    "Purge Jobs.....................:",
};
// Label k belongs to printerNumbers[k]. Entries of the stored array beyond these nineteen are not
// shown on the form and are carried through unchanged when it is accepted.
constexpr const char* kReportLabels[kPrintedReports] = {
    "Job Cost Inquiry Report........:", "Job Cost Estimate Report.......:", "Change Order Report............:",
    "Time Card Edit List............:", "Job Cost Summary Report........:", "Job Cost Totals Reports........:",
    "Job Cost Detail Report.........:", "Employees By Job Report........:", "Equipment By Job Report........:",
    "Pre-Billing Worksheet..........:", "List Job Master File...........:", "List Phase Code File...........:",
    "List Cost Code File............:", "List Equipment File............:", "List Employee File.............:",
    "List Customer File.............:", "List Allocation File...........:", "Control Reports................:",
    "AP & AR Updates, Purge Jobs....:",
};

// Network mode "M" changes several things at once: how the options file is opened, which menu
// entries appear, where printer numbers are kept, and whether interface locks are updated on
// leaving.
bool MultiUser() { return ProgramShared().NetworkMode == "M"; }

std::string Upper(std::string text) {
  for (char& c : text) c = PrintUpperChar(c);
  return text;
}

// The values of the module-options form as the screen edits them.
struct OptionValues {
  // Both passwords start as the untouched mark and ValuesOf leaves them so. WithValues takes this
  // mark, and not an empty text, as "keep the stored password", so clearing a field stores a blank
  // password.
  std::string controller = kPasswordUnchanged, operatorPassword = kPasswordUnchanged;
  // Index 0 to 7 follows the order in FlagOf, which is also the order of the eight "Y" fields on
  // the form.
  std::array<std::string, 8> flags;  // use menu ... allocate costs, "Y"/"N"
  double overtime1 = 0, overtime2 = 0;
  std::string differential;
  double shift2 = 0, shift3 = 0, hours = 0, overhead = 0;
};

// Gives a pointer so that the same table serves reading in ValuesOf and writing in WithValues. The
// index is not checked and must be 0 to 7.
char* FlagOf(JobCostOptionsRecord& o, int k) {
  char* flags[8] = {&o.useMenu, &o.allowChanges, &o.payrollInterface, &o.payablesInterface, &o.receivablesInterface,
                    &o.consolidatePayroll, &o.consolidatePayables, &o.allocateCosts};
  return flags[k];
}

OptionValues ValuesOf(const JobCostOptionsRecord& record) {
  // FlagOf needs a record it may change, so the constant argument is copied first.
  JobCostOptionsRecord o = record;
  OptionValues v;
  // Anything but 'Y' on file, a blank included, is shown as "N" and is then stored as 'N' once the
  // form is accepted.
  for (int k = 0; k < 8; ++k) v.flags[static_cast<size_t>(k)] = *FlagOf(o, k) == 'Y' ? "Y" : "N";
  v.overtime1 = o.overtime1Rate;
  v.overtime2 = o.overtime2Rate;
  v.differential = std::string(1, o.differentialKind);
  v.shift2 = o.shift2Differential;
  v.shift3 = o.shift3Differential;
  v.hours = o.hoursSalaryPeriod;
  v.overhead = o.payrollOverheadRate;
  return v;
}

// The record with the form's values in it; an untouched password stays as stored.
JobCostOptionsRecord WithValues(JobCostOptionsRecord o, const OptionValues& v) {
  // The controller password is stored in capitals and padded to eight, so "boss" becomes "BOSS"
  // and four blanks. PasswordPassed brings the typed entry to the same form before comparing; a
  // change here needs the same change there.
  if (v.controller != kPasswordUnchanged) o.controllerPassword = PadText(Upper(v.controller), 8);
  // Unlike the controller password, this one keeps the case in which it was typed.
  if (v.operatorPassword != kPasswordUnchanged) o.operatorPassword = PadText(v.operatorPassword, 8);
  for (int k = 0; k < 8; ++k) *FlagOf(o, k) = v.flags[static_cast<size_t>(k)] == "Y" ? 'Y' : 'N';
  o.overtime1Rate = v.overtime1;
  o.overtime2Rate = v.overtime2;
  // An emptied field becomes a blank, since the first character of an empty string would put a
  // zero byte in the record.
  o.differentialKind = v.differential.empty() ? ' ' : v.differential[0];
  o.shift2Differential = v.shift2;
  o.shift3Differential = v.shift3;
  o.hoursSalaryPeriod = v.hours;
  o.payrollOverheadRate = v.overhead;
  return o;
}

// Field k (1..17) of the form: its input code and its value.
std::string OptionFieldCode(int k) {
  struct Place { char type; int row, column, width; };
  // One entry for each form field in the order the cursor visits them: the two passwords, the
  // eight flags, then the right-hand column. Rows and columns have to agree with the labels drawn
  // by ModuleOptions.
  static constexpr Place kPlaces[kJobCostOptionFields] = {
      {'I', 6, 30, 8},  {'I', 7, 30, 8},  {'Y', 8, 30, 1},  {'Y', 9, 30, 1},  {'Y', 10, 30, 1}, {'Y', 11, 30, 1},
      {'Y', 12, 30, 1}, {'Y', 13, 30, 1}, {'Y', 14, 30, 1}, {'Y', 15, 30, 1}, {'Q', 6, 67, 7},  {'Q', 7, 67, 7},
      {'C', 8, 67, 1},  {'R', 9, 67, 8},  {'R', 10, 67, 8}, {'Q', 11, 67, 7}, {'Q', 12, 68, 6},
  };
  // Fields count from 1 but the table from 0; k is not checked, so callers keep it within 1 to
  // kJobCostOptionFields.
  const Place& p = kPlaces[k - 1];
  // The code is type, row, column, width and a three-digit number from 051 to 067. Field 11 (type
  // Q, row 6, column 67, width 7) gives "Q066707061".
  return std::string(1, p.type) + TwoDigits(p.row) + TwoDigits(p.column) + TwoDigits(p.width) + "0" +
         TwoDigits(50 + k);
}

// The reference points into v, so what the user types lands in the caller's values at once. The
// caller's OptionValues must therefore outlive the input call.
FieldRef OptionRef(OptionValues& v, int k) {
  switch (k) {
    case kOptController: return v.controller;
    case kOptOperator: return v.operatorPassword;
    case kOptOvertime1: return v.overtime1;
    case kOptOvertime2: return v.overtime2;
    case kOptDifferentialKind: return v.differential;
    case kOptShift2: return v.shift2;
    case kOptShift3: return v.shift3;
    case kOptHoursPeriod: return v.hours;
    case kOptOverhead: return v.overhead;
    // Whatever the cases above do not name is taken as a flag, so a new form field that is not a
    // flag needs its own case or it would index the flags wrongly.
    default: return v.flags[static_cast<size_t>(k - kOptUseMenu)];
  }
}

// A column of one-character fields: `count` fields, the first `leftCount` at column
// `leftColumn` from row `top`, the rest at `rightColumn`.
std::string CodeFieldCode(int k, int leftCount, int top, int leftColumn, int rightColumn, int help,
                          std::string_view keys) {
  const bool left = k < leftCount;
  // The right-hand column starts again at the top row. With eight fields on the left from row 5, k
  // = 9 is the second on the right and falls on row 6.
  const int row = top + (left ? k : k - leftCount);
  // The optional keys go in braces straight after the type letter. For the backup form, k = 9
  // without keys gives "C067401093"; the closing 093 is also the message shown when a backup code
  // is refused.
  return "C" + (keys.empty() ? std::string() : "{" + std::string(keys) + "}") + TwoDigits(row) +
         TwoDigits(left ? leftColumn : rightColumn) + "01" + "0" + TwoDigits(help);
}

// Labels in two columns: `leftCount` at column 1 from row 5, the rest at column 41.
std::string TwoColumnLabels(const std::string& heading, const char* const* labels, int count, int leftCount) {
  std::string markup = "[C]" + heading;
  for (int row = 0; row < leftCount; ++row) {
    // Headings stand on row 2, so three line steps bring the first label to row 5, the row where
    // CodeFieldCode starts its fields.
    markup += (row == 0 ? "[RRR]" : "[R]") + std::string(labels[row]);
    // The test stops the right column when it is shorter. With 19 labels and 10 on the left, row 9
    // would ask for label 19, which does not exist. Since only leftCount rows are made, count must
    // not exceed twice leftCount.
    if (leftCount + row < count) markup += "[M0041]" + std::string(labels[leftCount + row]);
  }
  return markup + "<>";
}

// "Accept (Y/N):" at row 19: 1 yes, 0 no, -1 Escape.
int AskAccept() {
  auto& screen = SharedScreen();
  ShowMarkup("[M1901K]Accept (Y/N):<>");
  screen.MarkupStart = 0;
  screen.MarkupText() = "[H]<Y191501>";
  screen.MarkupLines[1].clear();
  // -1 stands for yes, so the question starts out with yes as its answer.
  screen.YesNoAnswer = -1;
  AskYesNo();
  ShowMarkup("[M1901K]<>");
  // Escape is tested before the answer, because the preset -1 could otherwise be read as a yes.
  if (screen.InputResult > 1) return -1;
  return screen.YesNoAnswer == -1 ? 1 : 0;
}

// Results 1 and 2 of an input call mean a step back; the forms then move to the previous field
// without checking the one being left.
bool IsBack(int16_t result) { return result == 1 || result == 2; }
bool IsForward(int key) { return key == kKeyEnter || key == kKeyTab || key == kKeyDown; }

// Run drives the whole function: it holds the module, opens the files, reads the options, asks for
// the password and then loops between the menu and the three forms until Leave agrees to end. Each
// form reads the options record afresh and writes it only after the user accepts, so the file, not
// the object, carries changes from one form to the next.
class OptionsMaintenance {
 public:
  void Run();

 private:
  enum class Choice { Module, Backup, Printers, Leave };
  bool OpenFiles();
  bool ReadOptions(JobCostOptionsRecord& options);
  bool WriteOptions(const JobCostOptionsRecord& options);
  bool PasswordPassed(bool& leave);
  Choice OptionsMenu();
  void ModuleOptions();
  void BackupCodes();
  void PrinterAssignments();
  bool Leave();  // false: back to the options menu
  void Abandon(bool removeOptionsFile);
  void Finish();

  // Set once at the start of Run, from the installed flag, and not updated when that flag changes
  // later. It decides the menu definition and which half of Leave is run.
  bool installing_ = false;
  // The options as they were when the function began. They supply the password to compare with and
  // the interface flags against which Leave finds what has changed; the forms never update them.
  JobCostOptionsRecord atStart_;
};

bool OptionsMaintenance::OpenFiles() {
  auto& s = Shared();
  const std::string& co = ProgramShared().CompanyCode;
  const auto options = JobCostFileName(JobCostShared().JobCostPath, JobCostFile::Options, co);
  // The slots are about to be given new names, so whatever they held is closed first. Leave also
  // calls this method to reopen the files after it has closed them.
  CloseAllFiles();
  s.Files.FileName[kOptionsSlot] = options.value_or("");
  s.Files.FileDescription[kOptionsSlot] = "Job Cost Options File For " + co;
  // With several users the options file is opened for this program alone; a single-user system
  // opens it shared.
  s.Files.FileMode[kOptionsSlot] = MultiUser() ? kModeUpdateAlone : kModeShared;
  // A single-user system keeps the printer numbers in the options record itself, so the second
  // slot gets no file name.
  s.Files.FileName[kPrinterSlot] = MultiUser() ? std::string(kPrinterAssignmentFileName) : "";
  s.Files.FileDescription[kPrinterSlot] = "Q.T.A Printer Assignment File";
  s.Files.FileMode[kPrinterSlot] = kModeShared;
  // Names left in the higher slots by earlier work are cleared, so that only these two slots have
  // a file to open.
  ClearSlotNamesFrom(kPrinterSlot + 1);
  int16_t failed = 0;
  // When no file name could be formed the open is skipped, and this starting status leads to the
  // "not found" message.
  int16_t status = kStatusBadName;
  if (options) OpenSlotFiles(failed, status);
  if (status == kStatusOk) return true;
  // The failing slot number is checked against the table's range before it is used as an index.
  const std::string description =
      failed >= 1 && failed <= kFileSlots ? s.Files.FileDescription[static_cast<size_t>(failed)] : "";
  ShowMessageText(description + (status == kStatusInUse || status == kStatusBusy ? " in use by another program."
                                                                                  : " not found. "));
  return false;
}

bool OptionsMaintenance::ReadOptions(JobCostOptionsRecord& options) {
  auto& s = Shared();
  // On failure the user is told and the caller's record is left as it was; Leave depends on this.
  if (!ReadRecordByExactKey(kOptionsSlot, 1, std::string(kJobCostOptionsKey))) {
    ShowMessageText("Job Cost Options File For " + ProgramShared().CompanyCode + " not found. ");
    return false;
  }
  std::string record = s.Files.RecordBuffer[kOptionsSlot];
  // The record is brought to its full length before unpacking, so a shorter one reads as blanks at
  // its end.
  record.resize(kJobCostOptionsLength, ' ');
  options = JobCostOptionsLayout().Unpack(record);
  return true;
}

// Rewrites "JC" with `options`, the bytes no field owns as they are on file; the
// shared copy and the menu flag follow.
bool OptionsMaintenance::WriteOptions(const JobCostOptionsRecord& options) {
  auto& s = Shared();
  // Each turn is a fresh unit of work. The inner block ends it before the user is asked about a
  // retry, so no unit stays open while the question waits for an answer.
  for (;;) {
    int16_t status = kStatusNoRecord;
    {
      UnitOfWork unit;
      // The record is read again inside the unit because Pack changes only the bytes its fields
      // own; the rest must come from what is on file now.
      if (ReadRecordByExactKey(kOptionsSlot, 1, std::string(kJobCostOptionsKey))) {
        std::string record = s.Files.RecordBuffer[kOptionsSlot];
        record.resize(kJobCostOptionsLength, ' ');
        JobCostOptionsLayout().Pack(options, record);
        s.Files.RecordBuffer[kOptionsSlot] = record;
        RewriteRecord();
        status = s.FileStatus;
        // The write counts only when both the rewrite and the commit succeed; a failed commit goes
        // through the same error handling as a failed rewrite.
        if (status == kStatusOk) status = unit.Commit();
      } else {
        status = s.FileStatus == kStatusOk ? kStatusNoRecord : s.FileStatus;
      }
    }
    // The buffer holds the whole record, passwords included, so it is emptied after success and
    // failure alike.
    s.Files.RecordBuffer[kOptionsSlot].clear();
    if (status == kStatusOk) break;
    // Only a busy record is worth another try. Any other status is reported with its number and
    // ends the attempt, leaving the shared copy and the menu flag as they were.
    if (status != kStatusBusy) {
      ShowMessageText("The options could not be written (status " + std::to_string(status) + ").");
      return false;
    }
    if (!AskRetryInUse(s.Files.FileDescription[kOptionsSlot])) return false;
  }
  // The shared copy gets blank passwords. With several users its backup codes are also all set to
  // 'N', while the file keeps the real codes; the shared copy must therefore not be written back
  // as the record.
  JobCostOptionsRecord copy = options;
  copy.controllerPassword.assign(8, ' ');
  copy.operatorPassword.assign(8, ' ');
  if (MultiUser()) copy.backupCodes.fill('N');
  JobCostShared().Options = copy;
  JobCostShared().DataChanged = true;
  const std::string flag(1, options.useMenu);
  ProgramShared().MenuReturnFlag = flag;
  // The menu flag is kept in two places, the program variables and the parameter string, and both
  // are set so that they agree.
  SetParameterField(ParameterString(), kMenuReturnFlag, flag);
  StoreParameterString(ParameterString());
  return true;
}

bool OptionsMaintenance::PasswordPassed(bool& leave) {
  leave = false;
  // No password is asked of access class "C", nor when the stored password is blank.
  if (ProgramShared().AccessClass == "C" || TrimRight(atStart_.controllerPassword).empty()) return true;
  OptionsPasswordPrompt prompt;
  // The window reaches to row 10 so the prompt's row 3 lies inside its frame.
  prompt.window = "080305011030<>";
  prompt.fieldMarkup = "[W08M0301ZH]ENTER PASSWORD:[H]<I{  0*0}001708>";
  // The typed entry is trimmed, put in capitals and padded to eight, as WithValues stores it. An
  // entry of blanks only never matches.
  prompt.matches = [this](const std::string& typed) {
    const std::string entry = PadText(Upper(TrimRight(typed)), 8);
    return !TrimRight(entry).empty() && entry == PadText(atStart_.controllerPassword, 8);
  };
  prompt.tellWrong = [](bool lastTry) { ShowMessageCode(lastTry ? "092" : "091"); };
  const PasswordEntry outcome = AskOptionsPassword(prompt);
  // A false result has two meanings: with leave set the user left the prompt, without it the tries
  // were used up. Run treats the two differently.
  leave = outcome == PasswordEntry::Left;
  return outcome == PasswordEntry::Granted;
}

OptionsMaintenance::Choice OptionsMaintenance::OptionsMenu() {
  auto& screen = SharedScreen();
  ShowMarkup("[C]<>");
  const bool multiUser = MultiUser();
  std::string definition = std::string(installing_ ? "{  0}" : "{  0*0}") + "03Y00032032411560103OBP<< Program Options >";
  screen.MenuLines.assign(kMenuLineCount, "");
  if (multiUser) {
    // The part in braces differs in length, so positions are counted from after the closing brace.
    // There, offset 18 holds "03OBP", the number of entries and their keys; five characters are
    // replaced by "02OP" as the backup entry drops out.
    const size_t at = definition.find('}') + 1;
    definition.replace(at + 18, 5, "02OP");
    screen.MenuLines[1] = " O - Set Module Options <041>";
    screen.MenuLines[2] = " P - Set Printer Assignments <041>";
  } else {
    screen.MenuLines[1] = " O - Set Module Options <042>";
    screen.MenuLines[2] = " B - Automatic File Backup <042>";
    screen.MenuLines[3] = " P - Set Printer Assignments <042>";
  }
  screen.MenuLines[0] = definition;
  const int count = multiUser ? 2 : 3;
  int16_t choice = 0;
  ShowPopupMenu(choice);
  // A number beyond the last entry shows the menu again unless it is one of the keys that leave
  // it.
  while (choice > count && choice != kKeyMenuLeave && choice != kKeyF10 && choice != kKeyShiftF10 &&
         choice != kKeyCtrlF1 && choice != kKeyEscape)
    RepeatPopupMenu(choice);
  ClosePopupMenu();
  screen.MenuLines.assign(kMenuLineCount, "");
  if (choice == kKeyShiftF10) screen.InputResult = kKeyShiftF10;
  if (choice == 1) return Choice::Module;
  // The second entry is printers with several users and backup otherwise, so the position must be
  // read together with the mode. Every result that is not an entry falls through to Leave.
  if (choice == 2) return multiUser ? Choice::Printers : Choice::Backup;
  if (choice == 3) return Choice::Printers;
  return Choice::Leave;
}

void OptionsMaintenance::ModuleOptions() {
  auto& screen = SharedScreen();
  JobCostOptionsRecord stored;
  // The record is read on each visit, so the form starts from what an earlier visit to any of the
  // forms has written.
  if (!ReadOptions(stored)) return;
  OptionValues v = ValuesOf(stored);
  ShowMarkup(
      "[C][M0101KLM0232]Set Module Options[RRR]Job Cost Passwords:"
      "[R]    Controller Password....:[M0040]Overtime 1 Rate........:"
      "[R]    Operator Password......:[M0040]Overtime 2 Rate........:"
      "[R]Use Menu...................:[M0040]Differential - $ Or %..:"
      "[R]Allow Changes/Deletions....:[M0040]Shift 2 Differential...:"
      "[R]Payroll Interface..........:[M0040]Shift 3 Differential...:"
      "[R]Payables Interface.........:[M0040]Hours/Salary Period....:"
      "[R]Receivables Interface......:[M0040]Payroll Overhead Rate..:"
      "[R]Consolidate Payroll........:[R]Consolidate Payables.......:[R]Allocate Costs.............:<>");
  const auto showAll = [&] {
    // The closing "!" only displays a field, while ">" further down lets the user edit it. The
    // password fields hold the untouched mark here, not the stored text.
    for (int k = 1; k <= kJobCostOptionFields; ++k) InputField("[H]<" + OptionFieldCode(k) + "!", {OptionRef(v, k)});
  };
  SetHotKeyBar("8 F8 - Undo|0 F10 - Done");
  showAll();
  int field = 1;
  for (;;) {
    screen.CurrentField = 0;
    const std::string code = OptionFieldCode(field);
    // The keys that end the field early are inserted after the type letter: "Q066707061" becomes
    // "Q{8 0}066707061", which lets F8 and F10 through.
    InputField("[H]<" + code.substr(0, 1) + "{8 0}" + code.substr(1) + ">", {OptionRef(v, field)});
    const int key = screen.LastKey;
    if (key == kKeyF8) return;
    bool toAccept = false;
    // F10 from any field, or a forward key on the last one, checks the whole form. This catches
    // fields that were passed over with a backward key.
    if (key == kKeyF10 || (IsForward(key) && field == kJobCostOptionFields)) {
      std::string failed;
      const int failing = key == kKeyF10 || field == kJobCostOptionFields
                              ? FirstFailingJobCostOption(WithValues(stored, v), failed)
                              : 0;
      if (failing != 0) {
        ShowMessageCode(failed);
        field = failing;
        continue;
      }
      toAccept = true;
    } else if (IsBack(screen.InputResult)) {
      field = field == 1 ? kJobCostOptionFields : field - 1;
      continue;
    } else if (IsForward(key)) {
      // Moving forward checks just the current field, but against the complete record, so a rule
      // may look at other fields as they now stand.
      if (const std::string failed = CheckJobCostOption(field, WithValues(stored, v)); !failed.empty()) {
        ShowMessageCode(failed);
        continue;
      }
      ++field;
      continue;
    } else {
      continue;
    }
    if (!toAccept) continue;
    const int answer = AskAccept();
    if (answer < 0) return;  // Escape: the stored values stay
    // Answering no returns to the first field with everything typed still in place; only F8 and
    // Escape drop it.
    if (answer == 0) {
      field = 1;
      continue;
    }
    WriteOptions(WithValues(stored, v));
    return;
  }
}

void OptionsMaintenance::BackupCodes() {
  auto& screen = SharedScreen();
  JobCostOptionsRecord stored;
  if (!ReadOptions(stored)) return;
  std::array<std::string, kBackupFunctions> codes;
  for (int k = 0; k < kBackupFunctions; ++k) codes[static_cast<size_t>(k)] = std::string(1, stored.backupCodes[static_cast<size_t>(k)]);
  ShowMarkup(TwoColumnLabels("[M0101KLM0230]Automatic File Backup", kBackupLabels, kBackupFunctions, 8));
  // Eight fields on the left and eight on the right, from row 5 at columns 34 and 74; these must
  // match the split given to TwoColumnLabels just above.
  const auto codeOf = [](int k, std::string_view keys) { return CodeFieldCode(k, 8, 5, 34, 74, 93, keys); };
  for (int k = 0; k < kBackupFunctions; ++k) InputField("[H]<" + codeOf(k, "") + "!", {codes[static_cast<size_t>(k)]});
  SetHotKeyBar("8 F8 - Undo|0 F10 - Done");
  int k = 0;
  for (;;) {
    screen.CurrentField = 0;
    InputField("[H]<" + codeOf(k, "8 0") + ">", {codes[static_cast<size_t>(k)]});
    const int key = screen.LastKey;
    if (key == kKeyF8) return;
    if (IsBack(screen.InputResult)) {
      k = k == 0 ? kBackupFunctions - 1 : k - 1;
      continue;
    }
    if (!IsForward(key) && key != kKeyF10) continue;
    int failing = -1;
    // A step forward tests the current code alone, while F10 or the last field tests all sixteen
    // and stops at the first bad one. An empty field is tested as a blank.
    for (int j = 0; j < kBackupFunctions && failing < 0; ++j)
      if ((key == kKeyF10 || k == kBackupFunctions - 1 || j == k) &&
          !IsBackupCode(codes[static_cast<size_t>(j)].empty() ? ' ' : codes[static_cast<size_t>(j)][0]))
        failing = j;
    if (failing >= 0) {
      ShowMessageCode("093");
      k = failing;
      continue;
    }
    if (key != kKeyF10 && k < kBackupFunctions - 1) {
      ++k;
      continue;
    }
    const int answer = AskAccept();
    if (answer < 0) return;
    if (answer == 0) {
      k = 0;
      continue;
    }
    JobCostOptionsRecord updated = stored;
    // The record is read again so that only the backup codes are replaced and every other field is
    // written as it is on file.
    if (!ReadOptions(updated)) return;
    for (int j = 0; j < kBackupFunctions; ++j) updated.backupCodes[static_cast<size_t>(j)] = codes[static_cast<size_t>(j)][0];
    WriteOptions(updated);
    return;
  }
}

void OptionsMaintenance::PrinterAssignments() {
  auto& screen = SharedScreen();
  auto& s = Shared();
  const bool multiUser = MultiUser();
  JobCostOptionsRecord stored;
  if (!ReadOptions(stored)) return;
  // Starts from the numbers in the options record; with several users they are replaced below by
  // those of this terminal's own record.
  std::array<char, kReportPrinterEntries> numbers = stored.printerNumbers;
  if (multiUser) {
    // -1 means the record was found and locked. The lock is kept for the whole of the editing, so
    // every way out after this point has to call release.
    if (LockTerminalPrinterRecord(kPrinterLock, kPrinterSlot) != -1) {
      ShowMessageText("Job Cost Printer Assignments Record for Terminal " + ProgramShared().TerminalId +
                      " is in use by another program, or not on file.");
      return;
    }
    numbers = PrinterAssignmentRecordLayout().Unpack(s.Files.RecordBuffer[kPrinterSlot]).printerNumber;
  }
  std::array<std::string, kPrintedReports> typed;
  for (int k = 0; k < kPrintedReports; ++k) typed[static_cast<size_t>(k)] = std::string(1, numbers[static_cast<size_t>(k)]);
  ShowMarkup(TwoColumnLabels("[M0101KLM0229]Set Printer Assignments", kReportLabels, kPrintedReports, 10));
  const auto codeOf = [](int k, std::string_view keys) { return CodeFieldCode(k, 10, 5, 34, 74, 94, keys); };
  for (int k = 0; k < kPrintedReports; ++k) InputField("[H]<" + codeOf(k, "") + "!", {typed[static_cast<size_t>(k)]});
  const auto release = [&] { UnlockRecord(kPrinterLock); };
  // The refusal of a printer number, or "" when it is one of the set-up printers.
  const auto refusal = [](const std::string& number) -> std::string {
    if (number.size() != 1 || !IsPrinterNumber(number[0])) return "094";
    const auto& printer = SharedPrinterTable().Printers[static_cast<size_t>(number[0] - '0')];
    if (TrimRight(printer.Name).empty()) return "Invalid printer number.  Printer number " + number + " not set up.";
    return "";
  };
  const auto tell = [](const std::string& why) {
    // Codes and sentences are told apart by length alone, so a refusal sentence must never be
    // exactly three characters long.
    if (why.size() == 3) ShowMessageCode(why);
    else ShowMessageText(why);
  };
  SetHotKeyBar("2 F2 - Lookup|8 F8 - Undo|0 F10 - Done");
  int k = 0;
  for (;;) {
    screen.CurrentField = 0;
    InputField("[H]<" + codeOf(k, "2 8 0") + ">", {typed[static_cast<size_t>(k)]});
    const int key = screen.LastKey;
    if (key == kKeyF8) {
      release();
      return;
    }
    if (key == kKeyF2) {
      std::vector<std::string> items;
      std::string keys;
      // Only printers with a name are listed, so list position and printer number can differ. With
      // printers 1 and 4 set up, keys is "14", and choosing the second item takes keys[1], printer
      // 4.
      for (int p = 1; p <= kPrinterCount; ++p) {
        const auto& printer = SharedPrinterTable().Printers[static_cast<size_t>(p)];
        if (TrimRight(printer.Name).empty()) continue;
        keys += static_cast<char>('0' + p);
        // Name and code pass through MarkupLiteral so that characters with a meaning in screen
        // markup are shown as plain text.
        items.push_back(std::string(1, static_cast<char>('0' + p)) + " - " +
                        MarkupLiteral(TrimRight(printer.Name) + " " + TrimRight(printer.Code)));
      }
      if (items.empty()) {
        ShowMessageText("No printers are set up.");
        continue;
      }
      screen.MenuLines.assign(kMenuLineCount, "");
      screen.MenuLines[0] = "04Y010210137218001" + TwoDigits(static_cast<int>(items.size())) + keys + "< Select Printer >";
      for (size_t i = 0; i < items.size(); ++i) screen.MenuLines[i + 1] = items[i];
      int16_t choice = 0;
      ShowPopupMenu(choice);
      ClosePopupMenu();
      screen.MenuLines.assign(kMenuLineCount, "");
      if (choice >= 1 && choice <= static_cast<int>(items.size())) {
        typed[static_cast<size_t>(k)] = std::string(1, keys[static_cast<size_t>(choice - 1)]);
        // The choice was put into the value directly, so the field is drawn again to show it. The
        // cursor stays on the same field, and the number is checked like a typed one on the next
        // step forward.
        InputField("[H]<" + codeOf(k, "") + "!", {typed[static_cast<size_t>(k)]});
      }
      continue;
    }
    if (IsBack(screen.InputResult)) {
      k = k == 0 ? kPrintedReports - 1 : k - 1;
      continue;
    }
    if (!IsForward(key) && key != kKeyF10) continue;
    int failing = -1;
    std::string why;
    for (int j = 0; j < kPrintedReports && failing < 0; ++j) {
      // Other fields are skipped on a simple step forward; F10 or the last field checks them all.
      if (key != kKeyF10 && k != kPrintedReports - 1 && j != k) continue;
      why = refusal(TrimRight(typed[static_cast<size_t>(j)]));
      if (!why.empty()) failing = j;
    }
    if (failing >= 0) {
      tell(why);
      k = failing;
      continue;
    }
    if (key != kKeyF10 && k < kPrintedReports - 1) {
      ++k;
      continue;
    }
    const int answer = AskAccept();
    if (answer < 0) {
      release();
      return;
    }
    if (answer == 0) {
      k = 0;
      continue;
    }
    // Every entry has passed the refusal test by now and is exactly one character long after
    // trimming. Entries beyond the form's nineteen keep the values read earlier.
    for (int j = 0; j < kPrintedReports; ++j) numbers[static_cast<size_t>(j)] = typed[static_cast<size_t>(j)][0];
    if (multiUser) {
      for (;;) {
        UnitOfWork unit;
        // The locked record is still in the slot's buffer from the start of the form, so it is
        // changed there without another read.
        PrinterAssignmentRecord printer = PrinterAssignmentRecordLayout().Unpack(s.Files.RecordBuffer[kPrinterSlot]);
        printer.printerNumber = numbers;
        // RewriteRecord is given no slot and works on the current one, so the printer slot has to
        // be chosen first.
        s.FileSlot = kPrinterSlot;
        PrinterAssignmentRecordLayout().Pack(printer, s.Files.RecordBuffer[kPrinterSlot]);
        RewriteRecord();
        int16_t status = s.FileStatus;
        if (status == kStatusOk) status = unit.Commit();
        if (status == kStatusOk) {
          // The running program's copy of the numbers changes only after the commit, so it does
          // not get ahead of the file.
          CopyPrinterNumbers(printer);
          break;
        }
        if (status != kStatusBusy || !AskRetryInUse(s.Files.FileDescription[kPrinterSlot])) {
          if (status != kStatusBusy) ShowMessageText("The printer assignments could not be written.");
          break;
        }
      }
    } else {
      JobCostOptionsRecord updated = stored;
      // Without a terminal record the numbers go into a freshly read options record, and the
      // suite's copy follows only when that write has succeeded.
      if (ReadOptions(updated)) {
        updated.printerNumbers = numbers;
        if (WriteOptions(updated)) SuiteCopies().PrinterNumber = numbers;
      }
    }
    release();
    return;
  }
}

void OptionsMaintenance::Finish() {
  // The common way out: the module is given up and the files are closed before the menu appears.
  ReleaseJobCostModule();
  CloseAllFiles();
  ShowJobCostMenu();
}

void OptionsMaintenance::Abandon(bool removeOptionsFile) {
  const std::string path = JobCostShared().JobCostPath;
  SetJobCostInstalledFlag(kModuleNotInstalled, true);
  if (removeOptionsFile) {
    // The options file is open in slot 1, so all files are closed before it is deleted.
    CloseAllFiles();
    if (const auto name = JobCostFileName(path, JobCostFile::Options, ProgramShared().CompanyCode)) {
      int16_t status = 0;
      DeleteKeyedFile(*name, status);
    }
  }
  SharedScreen().InputResult = kKeyShiftF10;
  Finish();
}

bool OptionsMaintenance::Leave() {
  auto& screen = SharedScreen();
  if (!installing_) {
    // Starting from the old options means that a failed read shows no difference, and no interface
    // lock is changed.
    JobCostOptionsRecord now = atStart_;
    // This read has to come before the files are closed.
    ReadOptions(now);
    ReleaseJobCostModule();
    CloseAllFiles();
    if (MultiUser()) {
      const struct { const char* code; char before, after; } interfaces[] = {
          {"AP", atStart_.payablesInterface, now.payablesInterface},
          {"AR", atStart_.receivablesInterface, now.receivablesInterface},
          {"PR", atStart_.payrollInterface, now.payrollInterface},
      };
      for (const auto& i : interfaces)
        if ((i.before == 'Y') != (i.after == 'Y')) ChangeInterfaceLock(i.code, i.after == 'Y');
    }
    RequestAutomaticBackupIfChanged();
    ShowJobCostMenu();
    return true;
  }
  bool escaped = false;
  screen.MarkupStart = 0;
  screen.MarkupText() = "[M0510KL]Ready to Create Job Cost Files - Continue (Y/N)..:[H]<Y006201025>";
  screen.MarkupLines[1].clear();
  screen.YesNoAnswer = -1;
  AskYesNo();
  escaped = screen.InputResult > 1;
  // Escape goes back to the options menu; the files are still open at this point.
  if (escaped) return false;
  if (screen.YesNoAnswer != -1) {
    // A no gives up the installation: the options file is deleted and job cost is marked not
    // installed.
    Abandon(true);
    return true;
  }
  const std::string& co = ProgramShared().CompanyCode;
  const std::string path = JobCostShared().JobCostPath;
  // The options file is closed with the rest, so returning to the menu from here on needs
  // OpenFiles again.
  CloseAllFiles();
  // Files that hold records are emptied only when the user says so once more.
  if (const auto holding = JobCostFilesHoldingRecords(path, co); !holding.empty()) {
    std::string names;
    for (JobCostFile file : holding) names += (names.empty() ? "" : ", ") + TrimRight(JobCostFileDefinitionOf(file).description);
    screen.MessageCode.clear();
    screen.MessageText = "These job-cost files hold records and will be made anew, empty: " + names + ".";
    screen.MessagePrompt = "03K][H]MAKE THEM ANEW - Y/N:<Y002701>";
    // This question starts with no as its answer, the reverse of the earlier ones, so that
    // emptying files takes a deliberate yes.
    screen.YesNoAnswer = 0;
    ShowMessageBox();
    if (screen.InputResult > 1 || screen.YesNoAnswer != -1) {
      // The files were closed above, and the forms reached from the menu need them open.
      OpenFiles();
      return false;
    }
  }
  std::optional<JobCostFile> failed;
  const int made = CreateJobCostFiles(path, co, [](JobCostFile file) {
    ShowMarkup("[M0101KL][M0520][H]Creating " + MarkupLiteral(std::string(JobCostFileDefinitionOf(file).description)) +
               "<>");
  }, failed);
  // When a particular file failed it is named; a failure that belongs to no single file shows
  // message 095.
  if (made != kStatusOk) {
    if (failed) {
      ShowMessageText("Error Creating " + std::string(JobCostFileDefinitionOf(*failed).description));
    } else {
      auto& s = SharedScreen();
      s.MessageCode = "095";
      s.MessageText.clear();
      s.MessagePrompt = PromptEnterToContinue();
      ShowMessageBox();
      s.MessageCode.clear();
    }
    // Here the options file is kept, unlike after a no to the first question.
    Abandon(false);
    return true;
  }
  OpenJobCostFiles();
  // The installed mark is set last, and only when the new files have opened without error.
  if (Shared().FileStatus == 0) SetJobCostInstalledFlag(kModuleInstalled, false);
  screen.InputResult = kKeyShiftF10;
  Finish();
  return true;
}

void OptionsMaintenance::Run() {
  installing_ = ModuleInstalledFlag(kJobCostModuleNumber) != kModuleInstalled;
  // The module is held before any file is opened or read, and each later way out of the function
  // releases it.
  if (!HoldJobCostModuleAlone()) {
    ReleaseJobCostModule();  // the shared hold kept by the refusal is not needed here
    ShowJobCostMenu();
    return;
  }
  if (!OpenFiles() || !ReadOptions(atStart_)) {
    Finish();
    return;
  }
  bool leave = false;
  // Used-up tries end the function here, whereas leaving the prompt goes on through Leave.
  if (!PasswordPassed(leave) && !leave) {
    Finish();
    return;
  }
  for (;;) {
    const Choice choice = leave ? Choice::Leave : OptionsMenu();
    leave = false;
    switch (choice) {
      case Choice::Module: ModuleOptions(); break;
      case Choice::Backup: BackupCodes(); break;
      case Choice::Printers: PrinterAssignments(); break;
      case Choice::Leave:
        if (Leave()) return;
        break;
    }
  }
}

}  // namespace

// Each call makes a new object, so the installed state and the starting options are read anew
// every time.
void MaintainJobCostOptions() {
  OptionsMaintenance options;
  options.Run();
}

}  // namespace suite
