// Selection 9, Close Current Quarter/Year: the front end asks which, checks the
// period-ending date against the employee file's quarter and year and every active
// employee's status; CloseQuarter and CloseYear then write the next generation of
// the employee file into a directory the user names (the quarter close a copy with
// the quarter's totals cleared, the year close a new file without the terminated
// employees and with the year's totals cleared) and switch the options record to it
// last. The previous generation stays as it was, the backup the warning announces.
#include "common/locks/module_semaphore.h"
#include "payroll/lib/employee_file.h"
#include "payroll/lib/payroll_files.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_menu.h"
#include "payroll/lib/payroll_records.h"
#include "payroll/lib/payroll_screen.h"
#include "payroll/lib/payroll_units.h"
#include "payroll/pay/check_forms.h"
#include "payroll/pay/pay_period.h"
#include "payroll/wagrun2/period_close.h"
#include "payroll/wagrun2/period_end_steps.h"
#include "payroll/wagrun2/wagrun2.h"
#include "runtime/core/dates.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Closes a quarter or a year by building a new employee file beside the current one.
// CloseQuarterOrYear takes the module lock, settles the kind and the date, scans the statuses and
// hands the date on as text. CloseQuarter and CloseYear then get a target from AskNewGeneration,
// write the employees, then the header, copy the tax and transaction files when the path differs,
// and call Switch at the very end. A return before Switch therefore leaves the old generation
// current. The steps share FileSlot and FileStatus, which have to name the right file before a
// header access or an error report.
constexpr int kYearEndPrinter = 1;
constexpr const char* kYearEndTitle = "End of Year Control Report";

// A message with a text of its own ("" codes) or a payroll message code.
void Tell(const std::string& codeOrText) {
  // Exactly three digits make a code: "021" is looked up as a message, while any other string is
  // shown as the text itself.
  if (codeOrText.size() == 3 && codeOrText.find_first_not_of("0123456789") == std::string::npos)
    PayrollMessage(codeOrText);
  else
    PayrollMessage("", codeOrText);
}

// Reads the records "0", "1" and "2" of one employee through the shared employee slot, so the
// caller decides which file they come from by what it has opened there.
EmployeeRecords ReadEmployee(const EmployeeEntry& e) {
  EmployeeRecords r;
  for (auto [type, record] : {std::pair{'0', &r.record0}, {'1', &r.record1}, {'2', &r.record2}}) {
    if (ReadEmployeeRecord(e.Department(), e.EmployeeId(), type, *record)) continue;
    // A read can fail while the status still counts as found; the status is then set to
    // key-not-found, so that the report below has an error to show.
    if (EntryFound(Shared().FileStatus)) Shared().FileStatus = kStatusKeyNotFound;
    ReportPayrollFileError();
  }
  return r;
}

void ShowProgress(const EmployeeEntry& e) {
  ShowMarkup("[M1701LK]DEPARTMENT NO:[H]" + MarkupLiteral(e.Department()) + "[S05L]EMPLOYEE CODE:[H]" +
             MarkupLiteral(e.EmployeeId()) + "<>");
}

// The path of the new generation with the free-space test and the caution before an
// older file of that generation is erased; nothing when the function ends.
struct NewGeneration {
  // May be empty; the caution then shows it as ".".
  std::string path;
  // The generation after the current one; it becomes part of the file name, PR + generation +
  // EMP.D + company.
  std::string generation;
  std::string file;
};

// Gives the target of the close, or nothing when the user leaves with F10 or Shift-F10, space is
// short, the erasure is refused or the old file cannot be deleted. When no path comes back for
// another reason, the question is asked again. Callers end the function on an empty result, and
// nothing has been created by then.
std::optional<NewGeneration> AskNewGeneration(const std::string& cautionPrompt) {
  const auto& lib = PayrollLibrary();
  const std::string& co = ProgramShared().CompanyCode;
  for (;;) {
    ShowMarkup("[M0501KL]BEGINNING EMPLOYEE FILE BACKUP...<>");
    SetHotKeyBar("0 F10 - Menu");
    uint16_t left = 0;
    const auto path = AskGenerationPath("[M0701KL]EMPLOYEE FILE SUBDIRECTORY PATH:",
                                        "{  0*0}[M0901KL]NEW EMPLOYEE FILE SUBDIRECTORY PATH:[H]<C003830228>", left);
    SetHotKeyBar(kStandardHotKeyBar);
    if (!path) {
      if (left == kKeyF10 || left == kKeyShiftF10) return std::nullopt;
      continue;
    }
    if (!EnoughSpaceFor(*path)) return std::nullopt;
    NewGeneration next{*path, NextPayrollGeneration(lib.PayrollGeneration), ""};
    next.file = EmployeeFileName(next.path, next.generation, co);
    // Starts as 2 because 0 is the value that means the file is there; only then are the caution
    // and the erasure needed.
    int exists = 2;
    FileExists(next.file, exists);
    if (exists == 0) {
      if (!ConfirmErase("*** C A U T I O N *** This routine will erase the PR" + next.generation + "EMP.D" + co +
                            " file on " + (next.path.empty() ? std::string(".") : next.path),
                        cautionPrompt))
        return std::nullopt;
      // All files are closed first, so that this program does not itself hold open the file it is
      // about to delete.
      CloseAllFiles();
      if (const int16_t status = DeleteKeyedFileIfPresent(next.file); status != kStatusOk) {
        PayrollMessage("", "The file PR" + next.generation + "EMP.D" + co + " cannot be erased (status " +
                               std::to_string(status) + ").");
        return std::nullopt;
      }
    }
    return next;
  }
}

bool AskRestart() { return PayrollMessageYesNo("", "", "01KH]Do you wish to restart (Y/N):<Y003201>"); }

// The tax and transaction files copied to a path of its own; false after the message.
bool CopyToPath(const NewGeneration& next, bool yearEnd) {
  // On the current payroll path the tax and transaction files are already in place, and copying
  // would only put them onto themselves.
  if (next.path == NormalisedPayrollPath()) return true;
  CloseAllFiles();
  // Receives the name of the file that could not be copied, for the message.
  std::string failed;
  if (CopyTaxAndTransactionFiles(next.path, failed) == kStatusOk) return true;
  if (yearEnd)
    PayrollMessage("", "*** Out of Disk Space while creating " + failed +
                           " file ***\rProbable cause out of disk space or bad disk.",
                   "01KH]Press the 'ENTER' key to return to menu.<I004301>");
  else
    PayrollMessage("", "*** Error in Creating " + failed + " FIle ***Probable cause out of disk space or bad disk.");
  return false;
}

// The switch; false after the message.
bool Switch(const NewGeneration& next) {
  StepFiles files;
  if (!files.Open()) return false;
  const int16_t status = SwitchGeneration(next.generation, std::nullopt);
  if (status == kStatusOk) return true;
  // A file in use elsewhere gets only the closing message below, which asks the user to try again.
  // Any other status is first reported as a file error against the options slot.
  if (!InUseElsewhere(status)) {
    Shared().FileSlot = kOptionsSlot;
    Shared().FileStatus = status;
    ReportPayrollFileError();
  }
  PayrollMessage("", "The payroll files were not switched to generation " + next.generation +
                         ": the period is not closed. Close it again when the files are free.");
  return false;
}

}  // namespace

// Expects a date that has already passed the quarter check and the module lock held by the caller.
// The whole employee file is copied first and then changed in the copy, record by record.
void CloseQuarter(const std::string& periodEnding) {
  auto& s = Shared();
  const std::string& co = ProgramShared().CompanyCode;
  const auto& lib = PayrollLibrary();
  const int16_t date = ParseDate(periodEnding).dayNumber;
  std::optional<NewGeneration> next;
  // Repeats until a copy succeeds. After a failure the partial file is deleted, and a restart asks
  // for the path again, so another disk or directory can be named.
  for (;;) {
    next = AskNewGeneration("01KH]Do you wish to continue (Y/N):[H]<Y003201>");
    if (!next) return;
    ShowMarkup("[M1101KL]WORKING ON EMPLOYEE FILE...<>");
    // The employee file is copied as a whole file and not through its slot, so nothing is kept
    // open on it meanwhile.
    CloseAllFiles();
    int16_t status = 0;
    CopyKeyedFile(EmployeeFileName(lib.PayrollDataPath, lib.PayrollGeneration, co), next->file, status);
    if (status == kStatusOk) break;
    DeleteKeyedFileIfPresent(next->file);
    PayrollMessage("", "*** Error in Creating PR" + next->generation + "EMP.D" + co +
                           " FIle ***File deleted.  Insert another disk to retry.");
    if (!AskRestart()) return;
  }

  // The copy takes the employee file's slot, so the records are worked on there.
  StepFiles files;
  files.Replace(kEmployeeSlot, next->file, "DESTINATION EMPLOYEE FILE FOR " + co, kModeShared);
  if (!files.Open()) return;
  // The list is complete before the first rewrite. The loop replaces second keys, and walking the
  // file by key while they change could skip or repeat an employee.
  const std::vector<EmployeeEntry> entries = EmployeeEntriesBetween("", "");
  ReportPayrollFileError();
  for (const EmployeeEntry& e : entries) {
    ShowProgress(e);
    const EmployeeRecords closed = CloseQuarterForEmployee(ReadEmployee(e));
    // The second key is derived from record "0", so it is rebuilt from the closed record and has
    // to be replaced along with it; otherwise the index would still point by the old values.
    const std::string newKey = EmployeeKey2(EmployeeRecord0Layout().Unpack(closed.record0));
    // Both rewrites and the key change go in as one unit, each step only when the one before
    // succeeded, and the first bad status is handed back. Record "1" is not rewritten and stays as
    // it was copied.
    const int16_t written = WritePayrollUnit(s.Files.FileDescription[kEmployeeSlot], [&] {
      int16_t status = RewriteEmployeeRecord(e.Department(), e.EmployeeId(), '0', closed.record0);
      if (status == kStatusOk) status = RewriteEmployeeRecord(e.Department(), e.EmployeeId(), '2', closed.record2);
      if (status == kStatusOk) status = ReplaceEmployeeKey2(e.position, e.key, newKey);
      return status;
    });
    if (written != kStatusOk) {
      // The status came back as a return value, so slot and status are set by hand for the error
      // report.
      s.FileSlot = kEmployeeSlot;
      s.FileStatus = written;
      ReportPayrollFileError();
    }
  }
  ShowMarkup("[M1701K]<>");
  s.FileSlot = kEmployeeSlot;
  const std::string header = ReadFileHeader();
  ReportPayrollFileError();
  // The slot is named again right before the write, since reading and writing a header both act on
  // whatever slot is current. Here it is the copy, so the old file keeps its own header.
  s.FileSlot = kEmployeeSlot;
  WriteSlotHeader(CloseQuarterHeader(header, QuarterOf(date)));
  ReportPayrollFileError();
  if (!CopyToPath(*next, false)) return;
  Switch(*next);
}

// Unlike the quarter close, this starts from an empty file and adds the employees who stay, so the
// old file is only read. The report output is chosen first, and giving it up ends the close before
// anything is created.
void CloseYear(const std::string& periodEnding) {
  auto& s = Shared();
  const std::string& co = ProgramShared().CompanyCode;
  if (!ChoosePayrollReportOutput(kYearEndPrinter, false)) return;

  // Counts every employee whose status is not "7". With none the question is skipped; with at
  // least one the user must agree before the close goes on.
  int unready = 0;
  for (const EmployeeEntry& e : EmployeeEntriesBetween("", ""))
    if (e.Status() != '7') ++unready;
  ReportPayrollFileError();
  if (unready > 0 && !PayrollMessageYesNo("022", "", PromptContinueYesNo())) return;

  std::optional<NewGeneration> next;
  for (;;) {
    next = AskNewGeneration("01KH]CONTINUE - Y/N:[H]<Y003201>");
    if (!next) return;
    ShowMarkup("[M1101KL]WORKING ON EMPLOYEE FILE...<>");
    CloseAllFiles();
    // The new file gets the employee file's type, record length, block size and both key lengths,
    // so that it can take the employee file's place after the switch.
    FileCreateBlock block;
    block.CreateFileName = next->file;
    block.CreateFileType = kEmployeeFileType;
    block.CreateRecordLength = kEmployeeRecordLength;
    block.CreateBlockSize = kEmployeeBlockSize;
    block.CreateKeyLength[0] = kEmployeeKey1Length;
    block.CreateKeyLength[1] = kEmployeeKey2Length;
    int16_t status = 0;
    CreateKeyedFile(block, status);
    if (status == kStatusOk) break;
    DeleteKeyedFileIfPresent(next->file);
    PayrollMessage("", "*** Out of Disk Space while creating PR" + next->generation + "EMP.D" + co +
                           " file ***\rfile deleted.  Insert another disk to retry.");
    if (!AskRestart()) return;
  }

  StepFiles files;
  // The new file needs a slot of its own, because employees are still read from the old file in
  // the employee slot while they are added to this one.
  const int16_t newSlot = files.Add(next->file, "DESTINATION EMPLOYEE FILE FOR " + co, kModeShared);
  if (!files.Open()) {
    // The new file already exists at this point, so giving up here or at the report below deletes
    // it again.
    DeleteKeyedFileIfPresent(next->file);
    return;
  }
  // The header stays blank until all employees are through; the real one is made from the old
  // file's header at the end.
  WriteBlankHeader(newSlot);
  int lines = 0;
  if (!OpenStepReport(kYearEndTitle, 80)) {
    CloseAllFiles();
    DeleteKeyedFileIfPresent(next->file);
    return;
  }
  PagedReport report(kYearEndTitle, {"PERIOD ENDING " + periodEnding, "END OF YEAR", "CONTROL REPORT", "",
                                     kYearEndColumns, ""},
                     lines);
  report.Heading();

  YearCloseTotals totals;
  const std::vector<EmployeeEntry> entries = EmployeeEntriesBetween("", "");
  ReportPayrollFileError();
  for (const EmployeeEntry& e : entries) {
    ShowProgress(e);
    const YearCloseEmployee closed = CloseYearForEmployee(ReadEmployee(e), totals);
    for (const std::string& line : closed.reportLines) report.Body(line);
    // A deleted employee has printed its report lines and is counted in the totals, but is never
    // added to the new file.
    if (closed.deleted) continue;
    const int16_t written =
        AddEmployeeToFile(newSlot, closed.records.record0, closed.records.record1, closed.records.record2);
    if (written != kStatusOk) {
      s.FileSlot = newSlot;
      s.FileStatus = written;
      ReportPayrollFileError();
    }
  }
  ShowMarkup("[M1701K]<>");
  // The totals are printed only when at least one employee was deleted.
  if (totals.deleted > 0) {
    ShowMarkup("[M1701HK]" + std::to_string(totals.deleted) + " EMPLOYEES WERE DELETED<>");
    report.Body("");
    for (const std::string& line : YearCloseTotalLines(totals)) report.Body(line);
  }

  // The header is read from the old file, then the slot is changed so that the closed header goes
  // into the new one. With the slot left as it was, the old generation would be overwritten.
  s.FileSlot = kEmployeeSlot;
  const std::string header = ReadFileHeader();
  ReportPayrollFileError();
  s.FileSlot = newSlot;
  WriteSlotHeader(CloseYearHeader(header));
  ReportPayrollFileError();
  // The report is finished before the copy and the switch, so it is complete even if one of those
  // fails.
  PrintEndOfReport(lines, kYearEndTitle);
  if (!CopyToPath(*next, true)) return;
  Switch(*next);
}

// The lock is taken before the first question and held through the whole close. Once it is
// granted, each way out goes through EndExclusiveFunction; the two earlier returns have no lock to
// give up.
void CloseQuarterOrYear() {
  auto& s = Shared();
  auto& screen = SharedScreen();
  const auto& lib = PayrollLibrary();
  if (!EmployeesOnFile()) return;
  int16_t granted = 0;
  LockModuleExclusive(lib.PayrollDataPath, granted, "PR");
  // Only -1 means the lock was granted.
  if (granted != -1) {
    ShowPayrollMenu();
    return;
  }
  s.FileSlot = kEmployeeSlot;
  const EmployeeFileHeader header = EmployeeFileHeaderLayout().Unpack(ReadFileHeader());
  ReportPayrollFileError();

  // Begins at the working day and is kept outside the loop, so a date already typed is offered
  // again after going back.
  int16_t date = WorkingDay();
  bool year = false;
  for (bool decided = false; !decided;) {
    SetHotKeyBar("0 F10 - Menu");
    // Offers the previous answer when the date step returns to this question.
    std::string kind = year ? "Y" : "Q";
    const PayrollFieldExit exit =
        EditPayrollText("{  0*0}[M0301KL]PROCESS END OF QUARTER / YEAR (Q/Y):[H]<C003901>", kind, 1);
    SetHotKeyBar(kStandardHotKeyBar);
    if (exit.Leave()) {
      screen.InputResult = static_cast<int16_t>(exit.key);
      return EndExclusiveFunction();
    }
    if (exit.Back()) continue;
    if (kind != "Q" && kind != "Y") {
      SoundBell();
      continue;
    }
    year = kind == "Y";
    ShowMarkup("[M0501KHB]*** W A R N I N G ***[RR]END OF PERIOD PROCESSING WILL PERMANENTLY ALTER THE PAYROLL "
               "[R]EMPLOYEE FILE.  A DATA FILE BACKUP WILL BE MADE TO ALLOW FOR<>");
    ShowMarkup("[M0901KH]RECOVERY FROM ANY ERRORS. ALL REPORTS MUST BE RUN BEFORE[R]PROCESSING END OF PERIOD.<>");
    for (;;) {
      const PayrollFieldExit dateExit = EditPayrollDate("[M1301KL]PERIOD ENDING DATE (MM/DD/YY):[H]<D003208>", date);
      // Leaving the date field does not end the function; it goes back to the quarter or year
      // question, where F10 leads to the menu.
      if (dateExit.Back() || dateExit.Leave()) break;
      // An empty result accepts the date. The check follows the kind chosen above, against the
      // quarter and year in the employee file's header.
      const std::string problem = year ? YearCloseProblem(date, header.currentQuarter, header.currentYear)
                                       : QuarterCloseProblem(date, header.currentQuarter, header.currentYear);
      if (problem.empty()) {
        decided = true;
        break;
      }
      Tell(problem);
      // "021" goes back to the quarter or year question; after any other problem only the date is
      // asked again.
      if (problem == "021") break;
    }
    if (!decided) ShowMarkup("[M0501KM0601KM0701KM0801KM0901KM1001KM1301K]<>");
  }

  ShowMarkup("[M1501KL]VERIFYING PROCESSING STATUS...<>");
  const std::vector<EmployeeEntry> entries = EmployeeEntriesBetween("", "");
  ReportPayrollFileError();
  // The scan sees all employees before anything is written, so a refusal ends the close with no
  // file created.
  const StatusScan scan = year ? ScanForYearClose(entries) : ScanForQuarterClose(entries);
  if (scan.Refused()) {
    ShowRefusalWindow(CloseRefusalLines(scan, year));
    return EndExclusiveFunction();
  }
  ShowMarkup("[C]<>");
  if (year) CloseYear(DateToText(date));
  else CloseQuarter(DateToText(date));
  EndExclusiveFunction();
}

}  // namespace suite
