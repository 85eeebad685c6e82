// Selection 8, Post Current Period. The first half checks that the period may be
// posted, asks the period-ending date (and, interfaced to the G/L, whether this is
// the month's last posting and whether the G/L takes summary or detail entries),
// distributes every employee whose payroll register was printed (status "4") to the
// G/L accounts and prints the "General Ledger Transaction Register". The second
// half writes the posted period into the next generation of the employee file in a
// directory the user names and switches the options record to it.
//
// Nothing of the payroll data changes before the switch: the distribution is kept
// in memory, the new generation is a file of its own, and the last write is one unit
// of work that removes the posted employees' transactions, appends the G/L transfer
// records to the period's transfer file and rewrites the options record with the new
// generation (and the next G/L period). A run stopped anywhere before it leaves the
// old generation current, the transactions and the G/L file as they were; posting
// again erases, after the caution, the new generation the stopped run made.
#include "payroll/wagrun2/post_current_period.h"

#include <map>

#include "common/locks/module_semaphore.h"
#include "payroll/lib/employee_file.h"
#include "payroll/lib/payroll_files.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_menu.h"
#include "payroll/lib/payroll_records.h"
#include "payroll/lib/payroll_screen.h"
#include "payroll/lib/payroll_units.h"
#include "payroll/wagrun2/employee_posting.h"
#include "payroll/wagrun2/gl_distribution.h"
#include "payroll/wagrun2/period_close.h"
#include "payroll/wagrun2/period_end_steps.h"
#include "payroll/wagrun2/wagrun2.h"
#include "runtime/core/dates.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Posting runs in two halves that share one PostingHandOver. PostCurrentPeriod takes the module
// for itself, scans, asks, distributes and prints the register; when it returns true, the
// exclusive hold and the report output are still open for the second half. PostCurrentPeriodPart2
// then runs an EmployeeUpdate: Dialogue and PrepareFiles settle the path and the files,
// UpdateEmployees fills the new employee file and switches to it, and Finish cleans up and gives
// the module back. Until the switch, the transfers wait in the hand-over and the transactions to
// remove in transactionKeys_.
constexpr const char* kRegisterTitle = "General Ledger Transaction Register";
constexpr const char* kControlTitle = "Post Current Period Control Report";

// The period-ending date, the last-posting answer and the summary or detail answer;
// false when the user left for the menu.
bool AskPostingQuestions(PostingHandOver& h, bool& summary) {
  SetHotKeyBar("0 F10 - Menu");
  // Set once before the loop, so a date already typed is still there when a later question leads
  // back to it.
  h.periodEnding = WorkingDay();
  for (;;) {
    const PayrollFieldExit exit = EditPayrollDate("[M0701KLB]PERIOD ENDING DATE:<D{  0*0}002108>", h.periodEnding);
    if (exit.Leave()) {
      SetHotKeyBar(kStandardHotKeyBar);
      SharedScreen().InputResult = static_cast<int16_t>(exit.key);
      return false;
    }
    if (exit.Back()) continue;
    // Without the G/L neither further question applies, and the last-posting and summary answers
    // stay as the caller passed them.
    if (!h.interfaced) break;
    bool last = false;
    const PayrollFieldExit lastExit =
        AskPayrollYesNo("[M0901KL]IS THIS THE LAST POSTING FOR THE MONTH (Y/N):[H]<Y004701>", last);
    if (lastExit.Back()) continue;
    h.lastPostingOfMonth = last;
    // The answer starts at "D" each time round. Back here returns to the date, not to the
    // last-posting question; an answer other than "S" or "D" rings the bell and asks again.
    std::string mode = "D";
    bool answered = false;
    for (;;) {
      const PayrollFieldExit modeExit =
          EditPayrollText("[M1401KL]POST SUMMARY OR DETAIL INFORMATION (S/D):[H]<C004301>", mode, 1);
      if (modeExit.Back()) break;
      if (mode == "S" || mode == "D") {
        answered = true;
        break;
      }
      SoundBell();
    }
    if (!answered) continue;
    summary = mode == "S";
    break;
  }
  SetHotKeyBar(kStandardHotKeyBar);
  h.periodEndingText = DateToText(h.periodEnding);
  return true;
}

// Every employee of status "4" read under key 1 and distributed.
WorkLines Distribute(const DistributionSetup& setup) {
  WorkLines lines;
  std::string prefix, record0, record1;
  // Key 1 begins with six characters that identify the employee and then a type digit, so the
  // records of one employee arrive together in the order 0, 1, 2. Records 0 and 1 are held until
  // record 2 completes the set; returning true carries the pass on.
  PassOverKeyRange(kEmployeeSlot, 1, "", "", [&](const PassEntry& e) {
    if (e.key.size() < 7) return true;
    const std::string code = e.key.substr(0, 6);
    const char type = e.key[6];
    if (type == '0') {
      prefix = code;
      record0 = e.record;
      // Clearing this keeps the previous employee's record 1 from being paired with the new
      // employee when the new one has none.
      record1.clear();
    } else if (type == '1' && code == prefix) {
      record1 = e.record;
    } else if (type == '2' && code == prefix && !record1.empty()) {
      const EmployeeRecord0 r0 = EmployeeRecord0Layout().Unpack(record0);
      if (r0.processingStatus == '4')
        AddToWorkLines(lines, DistributeEmployee(setup, r0, EmployeeRecord1Layout().Unpack(record1),
                                                 EmployeeRecord2Layout().Unpack(e.record)));
      // The set is used up: further records under the same code are passed over until a new record
      // 0 starts.
      prefix.clear();
    }
    return true;
  });
  ReportPayrollFileError();
  return lines;
}

}  // namespace

bool PostCurrentPeriod(PostingHandOver& h) {
  auto& screen = SharedScreen();
  auto& lib = PayrollLibrary();
  if (!EmployeesOnFile()) return false;
  int16_t granted = 0;
  LockModuleExclusive(lib.PayrollDataPath, granted, "PR");
  // -1 means the exclusive hold was granted. Otherwise there is no hold to give back, so only the
  // menu is shown; the exits further down go through EndExclusiveFunction.
  if (granted != -1) {
    ShowPayrollMenu();
    return false;
  }

  const DistributionSetup setup = BuildDistributionSetup(lib.Options, SlotTaxRecordReader());
  h.interfaced = lib.Options.glInterface != 'N';

  // Only a period with employees whose register was printed can be posted.
  ShowMarkup("[M0301KL]VERIFYING PROCESSING STATUS...<>");
  const StatusScan scan = ScanForPosting(EmployeeEntriesBetween("", ""));
  ReportPayrollFileError();
  ShowMarkup("[M0301K]<>");
  if (scan.eligible == 0) {
    ShowRefusalWindow(PostingRefusalLines(scan));
    EndExclusiveFunction();
    return false;
  }

  bool summary = false;
  if (!AskPostingQuestions(h, summary)) {
    EndExclusiveFunction();
    return false;
  }

  ShowMarkup("[M1401KL]BUILDING WORK FILE...<>");
  const WorkLines work = Distribute(setup);
  const TransferMode mode =
      !h.interfaced ? TransferMode::None : summary ? TransferMode::Summary : TransferMode::Detail;
  const TransactionRegister reg = BuildTransactionRegister(work, setup.descriptions, h.periodEnding, mode);
  // Kept for the second half, which writes them only inside the switch.
  h.transfers = reg.transfers;

  ShowMarkup("[M1401KM1720KL]REPORT PRINTING..<>");
  if (!OpenStepReport(kRegisterTitle, 132)) {
    EndExclusiveFunction();
    return false;
  }
  std::vector<std::string> subheading = {"PERIOD ENDING " + h.periodEndingText, ""};
  subheading.insert(subheading.end(), reg.columnHeadings.begin(), reg.columnHeadings.end());
  // The report counts in h.reportLines, and the control report of the second half carries on from
  // that count.
  PagedReport report(kRegisterTitle, subheading, h.reportLines, kPostingPageLines);
  report.Heading();
  for (const std::string& line : reg.lines) report.Body(line);
  PrintEndOfReport(h.reportLines, kRegisterTitle);
  ShowMarkup("[M1720K]<>");
  screen.InputResult = 0;
  screen.EditText = h.periodEndingText;
  // The answers also go out through the shared screen fields, here with -1 for yes and 0 for no.
  screen.EditInteger = h.lastPostingOfMonth ? -1 : 0;
  return true;
}

namespace {

// The second half's run.
class EmployeeUpdate {
 public:
  explicit EmployeeUpdate(PostingHandOver& h) : h_(h), lib_(PayrollLibrary()), co_(ProgramShared().CompanyCode) {}

  // A restart runs PrepareFiles again from its beginning with the new path, so what that method
  // does before it returns Restart must be repeatable or cleaned up. Finish is reached on each way
  // out.
  void Run() {
    if (!Dialogue()) return Finish();
    for (;;) {
      const Step step = PrepareFiles();
      if (step == Step::End) return Finish();
      if (step == Step::Restart) {
        if (!Restart()) return Finish();
        continue;
      }
      break;
    }
    UpdateEmployees();
    Finish();
  }

 private:
  // Go means the files are open and checked, Restart that the user may name another path, End that
  // the run stops without posting.
  enum class Step { Go, Restart, End };

  bool Dialogue() {
    ShowMarkup("[M0301KM0501KM0701KM0901KM1401KM1720K]<>");
    if (lib_.Options.askBeforeControlReports != 'Y') {
      AskPayrollYesNo("[M0301LK]PRINT CONTROL REPORT (Y/N):[H]<Y002901>", print_);
      ShowMarkup("[M0301K]<>");
    }
    if (print_ && lib_.ReportDestination != "D") {
      std::string ignored;
      EditPayrollText("[M0501LK]SET PAPER AT TOP OF FORM - PRESS 'ENTER'[H]<I004401>", ignored, 1);
      ShowMarkup("[M0501K]<>");
    }
    return AskReset();
  }

  bool AskReset() {
    for (;;) {
      reset_ = false;
      const PayrollFieldExit exit =
          AskPayrollYesNo("[M0501LK]RESET SICK/VACATION HOURS TO ZERO FOR UNION EMPLOYEES (Y/N):[H]<Y006201>", reset_);
      if (exit.Leave()) return false;
      if (exit.Back()) continue;
      ShowMarkup("[M0701KL]BEGINNING EMPLOYEE FILE BACKUP...<>");
      uint16_t left = 0;
      const auto path = AskGenerationPath("[M0901KL]EMPLOYEE FILE SUBDIRECTORY PATH:",
                                          "[M1101KL]NEW EMPLOYEE FILE SUBDIRECTORY PATH:[H]<C003830>", left);
      ShowMarkup("[M0701KM0901KM1101K]<>");
      if (!path) {
        // F10 and Shift-F10 end the run, while Escape goes back to the reset question.
        if (left == kKeyF10 || left == kKeyShiftF10) return false;
        continue;
      }
      path_ = *path;
      return true;
    }
  }

  bool Restart() {
    if (!PayrollMessageYesNo("", "", "01KH]RE-START (Y/N):[H]<Y001801>")) return false;
    ShowMarkup("[M0701KL]BEGINNING EMPLOYEE FILE BACKUP...<>");
    uint16_t left = 0;
    const auto path = AskGenerationPath("[M0901KL]EMPLOYEE FILE SUBDIRECTORY PATH:",
                                        "[M1101KL]NEW EMPLOYEE FILE SUBDIRECTORY PATH:[H]<C003830>", left);
    ShowMarkup("[M0701KM0901KM1101K]<>");
    // On a restart, leaving the field by whatever key ends the run. The print and reset answers
    // given before still hold.
    if (!path) return false;
    path_ = *path;
    return true;
  }

  // Steps 5-8: space, the files in the way, the new generation made, the copies.
  Step PrepareFiles() {
    if (!EnoughSpaceFor(path_)) return Step::End;
    const std::string& generation = lib_.PayrollGeneration;
    newGeneration_ = NextPayrollGeneration(generation);
    int exists = 2;
    FileExists(EmployeeFileName(lib_.PayrollDataPath, generation, co_), exists);
    if (exists != 0) {
      PayrollMessage("", "EMPLOYEE FILE NOT FOUND ON DRIVE (" + lib_.PayrollDataPath + ")");
      return Step::Restart;
    }
    newFile_ = EmployeeFileName(path_, newGeneration_, co_);
    FileExists(newFile_, exists);
    if (exists == 0) {
      if (!ConfirmErase("*** C A U T I O N ***\r THIS ROUTINE WILL ERASE THE PR" + newGeneration_ + "EMP.D" + co_ +
                            " FILE ON DRIVE (" + path_ + ")",
                        "01KH]CONTINUE (Y/N):[H]<Y001801>"))
        return Step::Restart;
    }
    if (h_.interfaced) {
      period_ = lib_.Options.glTransferPeriod;
      if (h_.lastPostingOfMonth) {
        // Periods wrap at GLOptionsNumber: with 12, period 5 moves to 6 and period 12 to 1. On
        // other postings nextPeriod_ stays empty and the options record keeps its period.
        nextPeriod_ = static_cast<int16_t>(period_ >= lib_.GLOptionsNumber ? 1 : period_ + 1);
        // A ledger of one period keeps the file this posting goes into: nothing is erased.
        exists = 2;
        if (*nextPeriod_ != period_) FileExists(PeriodTransferFileName(lib_.PayrollDataPath, *nextPeriod_, co_), exists);
        // Refusing here ends the run instead of asking for a path, because this file lies in the
        // payroll data path and another target would not change the question.
        if (exists == 0 &&
            !ConfirmErase("*** C A U T I O N ***\r THIS ROUTINE WILL ERASE THE PR" + TwoDigits(*nextPeriod_) + "X.D" +
                              co_ + " FILE ON DRIVE (" + lib_.PayrollDataPath + ")",
                          "01KH]CONTINUE (Y/N):[H]<Y001801>"))
          return Step::End;
      }
    }

    ShowMarkup("[M1701KL]WORKING ON EMPLOYEE FILE...<>");
    // Files are closed before any is deleted, created or copied; StepFiles opens the new table
    // further down.
    CloseAllFiles();
    for (;;) {
      int16_t status = DeleteKeyedFileIfPresent(newFile_);
      if (status == kStatusOk) status = CreateFile(newFile_, kEmployeeFileType, kEmployeeRecordLength,
                                                   kEmployeeBlockSize, {kEmployeeKey1Length, kEmployeeKey2Length}, false);
      if (status == kStatusExists) continue;
      if (status == kStatusOk) break;
      DeleteKeyedFileIfPresent(newFile_);
      PayrollMessage("", status == kStatusDiskFull ? "*** OUT OF DISK SPACE WHILE CREATING PR" + newGeneration_ +
                                                         "EMP.D" + co_ + " FILE ***"
                                                   : "The file PR" + newGeneration_ + "EMP.D" + co_ +
                                                         " could not be created (status " + std::to_string(status) + ").");
      return Step::Restart;
    }
    if (h_.interfaced) {
      const std::string current = PeriodTransferFileName(lib_.PayrollDataPath, period_, co_);
      FileExists(current, exists);
      // The current period's transfer file is created only when it is missing: one that exists may
      // hold earlier postings, and this run adds to it. Duplicate keys are allowed, as several
      // records can carry the same account.
      if (exists != 0) {
        const int16_t status = CreateFile(current, kTransferFileType, kTransferRecordLength, kTransferBlockSize,
                                          {kTransferKeyLength}, true);
        if (status != kStatusOk) {
          PayrollMessage("", "The G/L transfer file PR" + TwoDigits(period_) + "X.D" + co_ +
                                 " could not be created (status " + std::to_string(status) + ").");
          DeleteKeyedFileIfPresent(newFile_);
          return Step::End;
        }
      }
    }
    // Both sides are in normalised form, as TargetPath returns it. With equal paths the copy must
    // be skipped, since it would delete the transaction file it reads from.
    otherPath_ = path_ != NormalisedPayrollPath();
    if (otherPath_) {
      std::string failed;
      const int16_t status = CopyTaxAndTransactionFiles(path_, failed);
      if (status != kStatusOk) {
        DeleteKeyedFileIfPresent(newFile_);
        PayrollMessage("", "*** OUT OF DISK SPACE WHILE CREATING " + failed + " FILE ***");
        return Step::Restart;
      }
    }

    StepFiles files;
    // From here Finish removes the new file after a failure, because newSlot_ is set; the failure
    // exits above delete it themselves. A slot left at 0 means the run has no such file, which the
    // later steps test for.
    newSlot_ = files.Add(newFile_, "NEW EMPLOYEE FILE FOR " + co_, kModeShared);
    if (h_.interfaced)
      transferSlot_ = files.Add(PeriodTransferFileName(lib_.PayrollDataPath, period_, co_),
                                "GENERAL LEDGER TRANSFER FILE FOR " + co_, kModeShared);
    if (otherPath_)
      copySlot_ = files.Add(PayrollTransactionFileName(path_, co_), "Payroll Transaction File For " + co_ + " (copy)",
                            kModeShared);
    if (!files.Open()) return Step::End;
    if (transferSlot_ != 0) {
      // A transfer file of another form would refuse the posting in the middle of the
      // switch: it is found out before anything is written.
      int length = 0;
      int16_t status = 0;
      HandleRecordLength(Shared().Files.FileHandle[static_cast<size_t>(transferSlot_)], length, status);
      if (status != kStatusOk || length != kTransferRecordLength) {
        PayrollMessage("", "PR" + TwoDigits(period_) + "X.D" + co_ +
                               " is not a G/L transfer file of this system: nothing is posted.");
        return Step::End;
      }
    }
    return Step::Go;
  }

  // The duplicates answer applies to each key alike: the employee file is made with unique keys,
  // the transfer file with repeatable ones.
  static int16_t CreateFile(const std::string& name, int type, int length, int block, std::vector<int> keys,
                            bool duplicates) {
    FileCreateBlock b;
    b.CreateFileName = name;
    b.CreateFileType = static_cast<int16_t>(type);
    b.CreateRecordLength = static_cast<int16_t>(length);
    b.CreateBlockSize = static_cast<int16_t>(block);
    for (size_t k = 0; k < keys.size(); ++k) {
      b.CreateKeyLength[k] = static_cast<int16_t>(keys[k]);
      b.CreateKeyDuplicates[k] = duplicates ? 1 : 0;
    }
    int16_t status = 0;
    CreateKeyedFile(b, status);
    return status;
  }

  void PrintControl(const std::string& line) {
    if (print_) control_->Body(line);
  }

  void UpdateEmployees() {
    auto& s = Shared();
    // A blank header holds the place until the real one is written after the last employee.
    WriteBlankHeader(newSlot_);
    s.FileSlot = kEmployeeSlot;
    std::string header = ReadFileHeader();
    ReportPayrollFileError();
    const EmployeeFileHeader old = EmployeeFileHeaderLayout().Unpack(header);
    PostingRun run;
    run.periodEnding = h_.periodEnding;
    run.resetSickAndVacation = reset_;
    run.headerQuarter = old.currentQuarter;
    run.headerYear = old.currentYear;
    run.options = lib_.Options;
    // Starts from the deposits in the old header, is passed to PostEmployee for each employee, and
    // goes into the new header afterwards.
    FederalDeposits deposits = DepositsOfHeader(header);

    control_.emplace(kControlTitle, std::vector<std::string>{"PERIOD ENDING " + h_.periodEndingText, ""},
                     h_.reportLines, kPostingPageLines);
    if (print_) {
      SetReportWidth(80);
      control_->Heading();
    }
    // The list is complete before the first record is read and is not limited to status 4: the new
    // generation replaces the whole file, so an employee left out here would be missing from it.
    const std::vector<EmployeeEntry> entries = EmployeeEntriesBetween("", "");
    ReportPayrollFileError();
    for (const EmployeeEntry& e : entries) {
      ShowMarkup("[M1901LK]DEPARTMENT NO:[H]" + MarkupLiteral(e.Department()) + "[S05L]EMPLOYEE CODE:[H]" +
                 MarkupLiteral(e.EmployeeId()) + "<>");
      std::string r0, r1, r2;
      for (auto [type, record] : {std::pair{'0', &r0}, {'1', &r1}, {'2', &r2}}) {
        if (ReadEmployeeRecord(e.Department(), e.EmployeeId(), type, *record)) continue;
        // The same conversion as in the period reports: a record that could not be read must not
        // pass with a status that counts as found.
        if (EntryFound(s.FileStatus)) s.FileStatus = kStatusKeyNotFound;
        ReportPayrollFileError();
      }
      const EmployeePosting posted = PostEmployee(run, e.Active(), e.Status(), r0, r1, r2, totals_, deposits);
      const int16_t written = AddEmployeeToFile(newSlot_, posted.record0, posted.record1, posted.record2);
      if (written != kStatusOk) {
        // The slot and status of the failed write are put back into the shared block, because the
        // error report takes no arguments.
        s.FileSlot = newSlot_;
        s.FileStatus = written;
        ReportPayrollFileError();
      }
      for (const std::string& line : posted.reportLines) PrintControl(line);
      // Only the keys are noted now; the transactions themselves stay on file until the switch.
      if (posted.deleteTransactions) CollectTransactions(e.Prefix());
    }
    ShowMarkup("[M1901K]<>");

    // The new generation's header: the month moves with the month's last posting.
    EmployeeFileHeader next = old;
    next.currentMonth = HeaderMonthAfterPosting(old.currentMonth, h_.periodEnding, h_.lastPostingOfMonth);
    EmployeeFileHeaderLayout().Pack(next, header);
    // The deposits go in after the layout is packed, since both write into the same header text.
    PutDeposits(deposits, header);
    s.FileSlot = newSlot_;
    WriteSlotHeader(header);
    ReportPayrollFileError();

    // The switch, with the transactions and the G/L transfer of the same posting.
    const int16_t switched = SwitchGeneration(newGeneration_, nextPeriod_, [&] { return RemoveAndTransfer(); });
    if (switched != kStatusOk) {
      // Files in use elsewhere get only the message; other failures are reported as file errors
      // first. The return leaves switched_ false, so Finish deletes the new file.
      if (!InUseElsewhere(switched)) {
        s.FileStatus = switched;
        ReportPayrollFileError();
      }
      PayrollMessage("", "The payroll files were not switched to generation " + newGeneration_ +
                             ": the period is not posted. Post it again when the files are free.");
      return;
    }
    // From here the new file is the current generation, and Finish must not delete it.
    switched_ = true;
    // The next period's file is emptied only after the switch, so a posting that fails leaves it
    // intact. When the period does not change, it is the file just written to and is left alone.
    if (nextPeriod_ && *nextPeriod_ != period_) {
      const std::string nextFile = PeriodTransferFileName(lib_.PayrollDataPath, *nextPeriod_, co_);
      if (DeleteKeyedFileIfPresent(nextFile) == kStatusOk)
        CreateFile(nextFile, kTransferFileType, kTransferRecordLength, kTransferBlockSize, {kTransferKeyLength}, true);
    }
    if (print_) {
      control_->Body("");
      for (const std::string& line : PostingTotalLines(totals_)) control_->Body(line);
    }
  }

  // The employee's transactions, to be removed with the switch.
  void CollectTransactions(const std::string& prefix) {
    // The added "\xFF" puts the upper bound above the employee's keys: for "ABCDEF" the range
    // takes in keys that begin that way and stops before "ABCDEG".
    PassOverKeyRange(kPayrollTransactionSlot, 1, prefix, prefix + "\xFF", [&](const PassEntry& e) {
      transactionKeys_.push_back(e.key);
      return true;
    });
    ReportPayrollFileError();
  }

  // The G/L transfer first (the other file), then the transactions; the options
  // record follows in the same unit.
  int16_t RemoveAndTransfer() {
    auto& s = Shared();
    if (transferSlot_ != 0) {
      for (const TempGLTransactionRecord& r : h_.transfers) {
        const int16_t status = AddRecordWithKeys(transferSlot_, TempGLTransactionLayout().Pack(r), {r.account});
        if (status != kStatusOk) return status;
      }
    }
    // The copy was made before the removal and holds the same transactions, so the same keys are
    // taken out of it; copySlot_ is 0 when there is no copy.
    for (const int16_t slot : {kPayrollTransactionSlot, copySlot_}) {
      if (slot == 0) continue;
      for (const std::string& key : transactionKeys_) {
        if (!SeekExactKey(slot, 1, key)) {
          if (s.FileStatus >= kStatusEndOfKey && s.FileStatus <= kStatusKeyNotFound) continue;  // gone already
          return s.FileStatus;
        }
        DeleteKey();
        if (s.FileStatus != kStatusOk) return s.FileStatus;
      }
    }
    return kStatusOk;
  }

  void Finish() {
    // The control report's end line closes the run, printed or not.
    if (h_.reportLines < 2) h_.reportLines = 2;
    PrintEndOfReport(h_.reportLines, kControlTitle);
    // Without a switch the new file is unused, and it is closed before it is deleted. A run that
    // stopped before its slot was set has nothing left here to remove.
    if (!switched_ && newSlot_ != 0) {
      CloseAllFiles();
      DeleteKeyedFileIfPresent(newFile_);
    }
    EndExclusiveFunction();
  }

  PostingHandOver& h_;
  PayrollLibraryState& lib_;
  const std::string co_;
  bool print_ = true;
  bool reset_ = false;
  std::string path_;
  std::string newGeneration_, newFile_;
  bool otherPath_ = false;
  int16_t period_ = 0;
  // Empty unless this is the month's last posting to the G/L.
  std::optional<int16_t> nextPeriod_;
  int16_t newSlot_ = 0, transferSlot_ = 0, copySlot_ = 0;
  std::optional<PagedReport> control_;
  PostingTotals totals_;
  // Gathered while the employees are copied and left unchanged by the removal, so that a retry of
  // the unit can go through them again.
  std::vector<std::string> transactionKeys_;
  bool switched_ = false;
};

}  // namespace

// Call this only after PostCurrentPeriod has returned true, and with the same hand-over.
void PostCurrentPeriodPart2(PostingHandOver& h) { EmployeeUpdate(h).Run(); }

}  // namespace suite
