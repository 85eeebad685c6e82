// Selection 4, Print Checks: the mask checks, the starting check number, the period
// and check dates with the quarter check, the run date, reprint or not, then a check
// with its stub for every employee selected, and the control report (or the totals
// on a voided check). The forms are payroll/pay/check_forms.h; this file reads and
// writes the records and sends the forms to the report output.
//
// Each check is recorded before it is printed, as one unit of work under the
// employee lock: record "0" (check date, number, amount, status "3"), its key-2
// entry and the header's last check number. A program stopped between the two
// leaves a check recorded and not printed (reprint gives it), never one printed and
// not recorded, which the next run would print again. The header always holds the
// last number used (mask and voided checks included), so the next run's default
// is the next unused number.
//
// Several workstations may print checks at once. A form's numbers are taken inside
// the unit that records them, after the header has been read again under this
// program's write hold on the employee file (held to the commit): when another
// workstation has used numbers since this run last recorded one, the run goes on
// after the last of them, so no number is printed twice.
#include <algorithm>
#include <cmath>
#include <optional>

#include "common/frame/module_frame.h"
#include "common/locks/module_semaphore.h"
#include "common/records/suite_records.h"
#include "payroll/lib/employee_selection.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_menu.h"
#include "payroll/lib/payroll_records.h"
#include "payroll/lib/payroll_screen.h"
#include "payroll/lib/tax_records.h"
#include "payroll/pay/check_forms.h"
#include "payroll/pay/employee_pay.h"
#include "payroll/pay/pay_period.h"
#include "payroll/wagrun1/wagrun1.h"
#include "runtime/core/dates.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/printer_table.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

constexpr const char* kControlReportTitle = "Print Checks Control Report";

std::string NumberText(int n) { return (n >= 0 ? " " : "") + std::to_string(n); }

class CheckRun {
 public:
  CheckRun() {
    const auto& lib = PayrollLibrary();
    options_ = lib.Options;
    const std::string record2 = ReadTaxRecord(kDeductionRecord);
    names_.deductions = DeductionDefinitionsFromRecord(record2);
    const std::string federal = ReadTaxRecord(kFederalRecord);
    names_.ficaFlags = federal.size() >= 21 ? federal.substr(17, 4) : "YYYY";
    if (options_.companyOnChecks == 'N') {
      company_[0] = lib.PayrollCompanyName;
      for (size_t k = 0; k < 3; ++k) company_[k + 1] = TrimTrailingBlanks(SuiteCopies().CompanyAddress[k]);
    }
    const std::string& d = lib.ReportDestination;
    continuous_ = d.size() == 1 && d[0] >= '1' && d[0] <= '4' &&
                  TrimTrailingBlanks(SharedPrinterTable().Printers[static_cast<size_t>(d[0] - '0')].Code)
                          .substr(0, 1) == "S";
  }

  bool continuous() const { return continuous_; }
  const std::array<std::string, 4>& company() const { return company_; }
  bool Headings() const { return options_.noStubHeadings != 'N'; }

  // The report output, opened at the first form; false (after the message) when it
  // cannot open.
  bool OpenOutput() {
    if (SharedReport().IsOpen) return true;
    SharedReport().Title = "Print Checks";
    SetReportWidth(80);
    int status = 0;
    OpenReportOutput(status);
    if (status == 0) return true;
    PayrollMessage("", "The checks cannot be printed: " +
                           (SharedReport().Problem.empty() ? "error " + std::to_string(status) : SharedReport().Problem));
    return false;
  }

  void Print(const FormLines& lines) {
    ShowMarkup("[M1720L]CHECKS PRINTING...<>");
    for (const PrintItem& item : lines) {
      if (item.newPage) NewReportPage(pageLines_);
      else ReportLine(item.text);
    }
    ShowMarkup("[M1720K]<>");
  }

  // The numbering as it stood before a form's unit, put back when the unit fails.
  struct Numbering {
    int32_t next, start, last;
    int used;
  };
  Numbering Saved() const { return {next_, start_, last_, used_}; }
  void Restore(const Numbering& n) {
    next_ = n.next;
    start_ = n.start;
    last_ = n.last;
    used_ = n.used;
  }

  // Inside the unit that records a form, before its numbers are taken: the header
  // read under this program's hold on the employee file. A number another
  // workstation recorded since this run last did moves the run on after it (the
  // starting number of the report with it when the run has taken none yet). 0 or
  // the status of the refused hold.
  int16_t CatchUpWithHeader() {
    std::string onFile;
    const int16_t status = ReadEmployeeFileHeaderHeld(onFile);
    if (status != kStatusOk) return status;
    const auto onHeader = static_cast<int32_t>(EmployeeFileHeaderLayout().Unpack(onFile).lastCheckNumber);
    if (onHeader == recorded_) return kStatusOk;
    const int32_t after = NextCheckNumber(onHeader);
    if (after > next_) {
      next_ = after;
      if (used_ == 0) start_ = after;
    }
    return kStatusOk;
  }

  // Takes the next check number.
  int32_t Take() {
    const int32_t number = next_;
    next_ = NextCheckNumber(next_);
    last_ = number;
    ++used_;
    return number;
  }
  void StartAt(int32_t number) {
    next_ = number;
    start_ = number;
    used_ = 0;
  }
  int32_t next() const { return next_; }
  int32_t last() const { return last_; }
  void SetLast(int32_t last) {
    last_ = last;
    recorded_ = last;
    next_ = NextCheckNumber(last);
  }

  // The header's last check number, rewritten with the rest of the header as it is on
  // file now. 0 or the status of the failure.
  int16_t WriteHeaderNumber() {
    auto& s = Shared();
    s.FileSlot = kEmployeeSlot;
    const std::string onFile = ReadFileHeader();
    if (s.FileStatus != kStatusOk) return s.FileStatus;
    EmployeeFileHeader header = EmployeeFileHeaderLayout().Unpack(onFile);
    header.lastCheckNumber = last_;
    std::string text = onFile;
    EmployeeFileHeaderLayout().Pack(header, text);
    s.FileSlot = kEmployeeSlot;
    WriteSlotHeader(text);
    return s.FileStatus;
  }

  // The lines of a form that uses numbers outside an employee's check (a mask or
  // voided check), `build` taking them; the last goes into the header in the same
  // unit. A failure is reported and leaves the function.
  FormLines TakeAndRecordNumbers(const std::function<FormLines(const std::function<int32_t()>&)>& build) {
    const Numbering before = Saved();
    UnitOfWork unit;
    FormLines lines;
    int16_t status = CatchUpWithHeader();
    if (status == kStatusOk) {
      lines = build([this] { return Take(); });
      status = WriteHeaderNumber();
    }
    if (status == kStatusOk) status = unit.Commit();
    if (status == kStatusOk) {
      recorded_ = last_;
      return lines;
    }
    unit.Abandon();
    Restore(before);
    Shared().FileStatus = status;
    ReportPayrollFileError();
    return {};
  }

  void PrintMask(const std::string& workingDate) {
    if (!OpenOutput()) return;
    const CheckForm mask = MaskCheckForm(workingDate, company_, Headings(), continuous_);
    Print(TakeAndRecordNumbers([&](const std::function<int32_t()>& take) { return CheckFormLines(mask, take); }));
  }

  // One employee; false when it was not printed (held elsewhere, status changed).
  bool PrintEmployee(const EmployeeEntry& entry, char wantedStatus, bool reprint) {
    if (!LockEmployee(entry.position)) {
      skipped_.push_back(entry.Department() + "-" + entry.EmployeeId() + ": in use by another program");
      return false;
    }
    EmployeeLockHeld unlock;
    std::string raw0, raw1, raw2;
    for (auto [type, raw] : {std::pair{'0', &raw0}, {'1', &raw1}, {'2', &raw2}}) {
      if (ReadEmployeeRecord(entry.Department(), entry.EmployeeId(), type, *raw)) continue;
      if (InUseElsewhere(Shared().FileStatus)) {
        skipped_.push_back(entry.Department() + "-" + entry.EmployeeId() + ": in use by another program");
        return false;
      }
      if (EntryFound(Shared().FileStatus)) Shared().FileStatus = kStatusKeyNotFound;
      ReportPayrollFileError();
    }
    EmployeeRecord0 r0 = EmployeeRecord0Layout().Unpack(raw0);
    const EmployeeRecord1 r1 = EmployeeRecord1Layout().Unpack(raw1);
    const EmployeeRecord2 r2 = EmployeeRecord2Layout().Unpack(raw2);
    if (r0.processingStatus != wantedStatus) return false;

    for (size_t k = 0; k < 4; ++k) {
      const int code = r0.taxCodes[k].number;
      names_.taxCodeNames[k] = code >= kFirstTaxCode && code <= kLastTaxCode ? ReadTaxRecord(code).substr(1, 10) : "";
    }
    CheckForm form;
    form.employeeId = r0.employeeId;
    form.department = r0.department;
    form.name = r0.name;
    form.socialSecurityNumber = r0.socialSecurityNumber;
    form.periodBeginning = DateToText(r1.periodBeginning);
    form.periodEnding = DateToText(r1.periodEnding);
    form.stub = BuildCheckStub(r0, r1, r2, options_, names_);
    form.companyLines = company_;
    form.checkDate = DateToText(checkDate_);
    form.amount = r1.netPay;
    form.payee = {TrimTrailingBlanks(r0.name), TrimTrailingBlanks(r0.address1), TrimTrailingBlanks(r0.address2),
                  TrimTrailingBlanks(TrimTrailingBlanks(r0.city) + " " + r0.cityRest)};
    form.headings = Headings();
    form.continuousForm = continuous_;

    // The numbers are taken (and recorded) before anything is printed, in the unit
    // that records them.
    const bool check = std::fabs(form.stub.summary.currentDeductions) >= 0.01 ||
                       std::fabs(form.stub.summary.currentEarnings) >= 0.01;
    if (check && !OpenOutput()) return false;
    const Numbering before = Saved();
    UnitOfWork unit;
    int16_t status = kStatusOk;
    FormLines lines;
    if (check) {
      status = CatchUpWithHeader();
      if (status == kStatusOk) lines = CheckFormLines(form, [this] { return Take(); });
    }
    r0.lastCheckDate = checkDate_;
    r0.lastCheckNumber = check ? last_ : 0;
    r0.lastCheckAmount = check ? std::max(form.amount, 0.0) : 0;
    r0.processingStatus = '3';
    std::string newRaw0 = raw0;
    EmployeeRecord0Layout().Pack(r0, newRaw0);

    if (status == kStatusOk) status = RewriteEmployeeRecord(entry.Department(), entry.EmployeeId(), '0', newRaw0);
    if (status == kStatusOk && !reprint)
      status = ReplaceEmployeeKey2(entry.position, entry.key, KeyWithStatus(entry.key, '3', entry.At(9)));
    if (status == kStatusOk && check) status = WriteHeaderNumber();
    if (status == kStatusOk) status = unit.Commit();
    if (status == kStatusOk && check) recorded_ = last_;
    if (status != kStatusOk) {
      unit.Abandon();
      Restore(before);
      if (!InUseElsewhere(status)) {
        Shared().FileStatus = status;
        ReportPayrollFileError();
      }
      skipped_.push_back(entry.Department() + "-" + entry.EmployeeId() + " " + MarkupLiteral(TrimTrailingBlanks(r0.name)) +
                         ": in use by another program");
      return false;
    }
    if (check) Print(lines);
    totals_.Add(TotalsOf(r1, options_));
    ++processed_;
    return true;
  }

  // The employees a run could not print, a boxful at a time.
  void ShowSkipped() {
    PayrollMessageList("No check is printed for:", skipped_);
    skipped_.clear();
  }

  // The control report, or the totals on a voided check; then the header.
  void Finish(const std::string& periodEnding, bool reprint) {
    ShowSkipped();
    if (processed_ > 0) {
      ControlReport report;
      report.checkDate = DateToText(checkDate_);
      report.periodEnding = periodEnding;
      report.startingNumber = start_;
      report.lastNumber = last_;
      report.numbersUsed = used_;
      report.reprint = reprint;
      report.totals = totals_;
      bool print = true;
      if (options_.askBeforeControlReports == 'N') {
        AskPayrollYesNo("[M1901KL]PRINT CONTROL REPORT (Y/N):[H]<Y002901>", print);
        ShowMarkup("[M1901K]<>");
      }
      if (OpenOutput()) {
        if (print) {
          std::string ignored;
          EditPayrollText("[M2101KL]SET PAPER AT TOP OF FORM - PRESS 'ENTER'[H]<I004401>", ignored, 1);
          ShowMarkup("[M2101KM0020L]REPORT PRINTING...<>");
          int lines = 2;  // the heading starts a page of its own
          lines = PrintReportHeading(PayrollLibrary().PayrollCompanyName, kControlReportTitle, lines, 80);
          for (const std::string& line : ControlReportLines(report)) {
            ReportLine(line);
            ++lines;
          }
          PrintEndOfReport(lines, kControlReportTitle);
        } else {
          ShowMarkup("[M2101KM0020L]VOIDED CHECK PRINTING...<>");
          CheckForm blank;
          blank.companyLines = company_;
          blank.checkDate = DateToText(checkDate_);
          blank.continuousForm = continuous_;
          Print(TakeAndRecordNumbers(
              [&](const std::function<int32_t()>& take) { return VoidedTotalsLines(report, blank, take); }));
        }
        ShowMarkup("[M2101K]<>");
      }
      totals_ = CheckTotals{};
      processed_ = 0;
      StartAt(next_);
    }
    Close();
  }

  void Close() {
    if (!SharedReport().IsOpen) return;
    int status = 0;
    CloseReportOutput(status);
  }

  int16_t checkDate_ = 0;

 private:
  PayrollOptions options_;
  StubNames names_;
  std::array<std::string, 4> company_;
  bool continuous_ = false;
  int32_t next_ = 1, start_ = 1, last_ = 0;
  int32_t recorded_ = 0;  // the last number this run knows the header to hold
  int used_ = 0;
  int processed_ = 0;
  int pageLines_ = 0;
  CheckTotals totals_;
  std::vector<std::string> skipped_;
};

int16_t WorkingDay() {
  const DateParse parsed = ParseDate(ProgramShared().WorkingDate);
  return parsed.status == 0 ? parsed.dayNumber : ParseDate(PayrollLibrary().ReportDate).dayNumber;
}

bool Leave(uint16_t key) { return key == kKeyF10 || key == kKeyShiftF10; }

// Leaving before any employee was taken: what was printed (mask checks) goes out.
void LeaveToMenu(CheckRun& run, uint16_t key) {
  run.Close();
  SharedScreen().InputResult = static_cast<int16_t>(key);
  ShowPayrollMenu();
}

}  // namespace

void PrintChecks(int& calculateFlag) {
  calculateFlag = 0;
  auto& s = Shared();
  const auto& lib = PayrollLibrary();
  LockModuleShared(lib.PayrollDataPath, "PR");
  ShowMarkup("[M0301KM2301K]<>");
  CheckRun run;

  s.FileSlot = kEmployeeSlot;
  const EmployeeFileHeader header = EmployeeFileHeaderLayout().Unpack(ReadFileHeader());
  ReportPayrollFileError();
  int printed = 0, ready = 0;
  for (const EmployeeEntry& e : EmployeeEntriesBetween("", "")) {
    if (e.Active() == 'I') continue;
    if (e.Status() == '3') ++printed;
    if (e.Status() == '2' || e.Status() == '3') ++ready;
  }
  ReportPayrollFileError();
  if (ready == 0) {
    if (PayrollMessageYesNo("013", "", "01KH]Do you want to run Calculate Pay (Y/N):<Y004201>")) {
      calculateFlag = -1;
      return;
    }
    ShowPayrollMenu();
    return;
  }

  const int16_t working = WorkingDay();
  const std::string workingText = DateToText(working);
  run.SetLast(static_cast<int32_t>(header.lastCheckNumber));
  std::string periodText = workingText;
  bool reprint = false;
  SetHotKeyBar("0 F10 - Menu");
  for (;;) {
    // Mask checks, as many as the user wants; each uses a check number.
    for (;;) {
      bool mask = true;
      const PayrollFieldExit exit = AskPayrollYesNo("[M0301KL]PRINT CHECK MASK (Y/N):[H]<Y{  0*0}002501213>", mask);
      if (Leave(exit.key)) return LeaveToMenu(run, exit.key);
      if (exit.Escape()) continue;
      if (!mask) break;
      run.PrintMask(workingText);
    }
    double starting = run.next();
    const PayrollFieldExit numberExit = EditPayrollNumber("[M0340KL]STARTING CHECK NUMBER:[H]<N006307214>", starting);
    ShowMarkup("[M0340K]<>");
    if (numberExit.Back()) continue;
    if (starting < 1 || starting > kLastCheckNumber || starting != static_cast<int32_t>(starting)) {
      SoundBell();
      continue;
    }
    run.StartAt(static_cast<int32_t>(starting));
    break;
  }

  int16_t periodEnding = working;
  run.checkDate_ = working;
  for (;;) {
    const PayrollFieldExit endExit = EditPayrollDate("[M0501KL]PERIOD ENDING DATE:[H]<D002108>", periodEnding);
    if (endExit.Back()) continue;
    bool dateAccepted = false;
    while (!dateAccepted) {
      const PayrollFieldExit checkExit = EditPayrollDate("[M0535KL]CHECK DATE:[H]<D004708>", run.checkDate_);
      if (checkExit.Back()) break;
      if (QuarterOf(run.checkDate_) != header.currentQuarter || TwoDigitYearOf(run.checkDate_) != header.currentYear) {
        if (!PayrollMessageYesNo("", "Date is not in the current quarter or year.\rCurrent Quarter: " +
                                         NumberText(header.currentQuarter) + "  Current Year: " +
                                         NumberText(header.currentYear),
                                 "01KH]Accept (Y/N):<Y001501>"))
          continue;
        dateAccepted = true;
        break;
      }
      bool accept = true;
      const PayrollFieldExit acceptExit = AskPayrollYesNo("[M1101KL]ACCEPT (Y/N):[H]<Y001501>", accept);
      ShowMarkup("[M1101K]<>");
      if (acceptExit.Back() || !accept) break;
      dateAccepted = true;
    }
    if (dateAccepted) break;
  }
  periodText = DateToText(periodEnding);

  int16_t runDate = working;
  for (;;) {
    const PayrollFieldExit exit = EditPayrollDate("[M0301K]RUN DATE:<D{  0*0}001108>", runDate);
    if (Leave(exit.key)) return LeaveToMenu(run, exit.key);
    if (exit.Back()) continue;
    break;
  }
  PayrollLibrary().ReportDate = DateToText(runDate);

  if (printed > 0) {
    bool again = true;
    AskPayrollYesNo("[M1101LBZ]REPRINT (Y/N):[H]<Y001601>", again);
    reprint = again;
    ShowMarkup("[M1101K]<>");
  }

  const char wanted = reprint ? '3' : '2';
  EmployeeSelectionDialog dialog;
  dialog.manualOnly = reprint;
  dialog.process = [&](const SelectedEmployee& chosen) {
    const EmployeeEntry& e = chosen.entry;
    const bool asked = chosen.AskedOneByOne();
    if (e.Active() == 'I') {
      if (asked) PayrollMessage("014");
      return EmployeeOutcome::Passed;
    }
    if (e.Status() != wanted) {
      if (asked) PayrollMessage("015");
      return EmployeeOutcome::Passed;
    }
    if (asked) {
      std::string record0;
      if (ReadEmployeeRecord(e.Department(), e.EmployeeId(), '0', record0))
        ShowMarkup("[M1301KL]EMPLOYEE NAME: [H]" + MarkupLiteral(EmployeeRecord0Layout().Unpack(record0).name) + "<>");
      bool accept = true;
      const PayrollFieldExit exit = AskPayrollYesNo("[M1501KL]ACCEPT (Y/N):[H]<Y001501>", accept);
      ShowMarkup("[M1301KM1501K]<>");
      if (exit.Back() || !accept) return EmployeeOutcome::Passed;
    }
    return run.PrintEmployee(e, wanted, reprint) ? EmployeeOutcome::Taken : EmployeeOutcome::Passed;
  };
  dialog.afterRun = [&](SelectionMode mode, int taken) {
    run.ShowSkipped();
    if (mode != SelectionMode::Manual && taken == 0) PayrollMessage("049");
  };
  const uint16_t left = RunEmployeeSelection(dialog);
  run.Finish(periodText, reprint);
  SharedScreen().InputResult = static_cast<int16_t>(left == kKeyEscape ? kKeyF10 : left);
  ShowPayrollMenu();
}

}  // namespace suite
