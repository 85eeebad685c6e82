// Selection 3, Calculate Pay: the run's set-up (quarter and year, the period-ending
// date, the pay cycles with their beginning dates and the pay types), the employee
// selection, the tests on each employee and the calculation of each (see
// calculate_pay.h). The function runs under the payroll module's shared hold.
#include "payroll/wagrun1/calculate_pay.h"

#include <map>
#include <memory>

#include "common/frame/module_frame.h"
#include "common/locks/module_semaphore.h"
#include "payroll/lib/employee_selection.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_menu.h"
#include "payroll/lib/payroll_records.h"
#include "payroll/lib/payroll_screen.h"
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
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Sets up a pay run on screen, then calculates the chosen employees and writes the results to
// their records. CalculatePay collects the settings in a SetUp, loads the tax tables and passes
// each selected employee to PayRunScreens, which refuses, asks or goes on to CalculateEmployeePay.
// That function locks, reads, plans and writes one employee as a unit. File calls take their slot
// and leave their status in the shared block, so a status must be tested before the next call. The
// statuses listed here serve the count made before the questions.
constexpr const char* kEligibleStatuses = "0123568";

// The period's exceptions: record "0" of the employee and the record after it.
bool ReadTransactions(const EmployeeEntry& entry, EmployeePayRecords& records) {
  auto& s = Shared();
  const std::string key = EmployeeKey1(entry.Department(), entry.EmployeeId(), '0');
  // A missing key is the normal case of an employee without exceptions and leaves both
  // transactions empty. False is kept for a record in use elsewhere, which the caller turns into
  // HeldElsewhere.
  if (!SeekExactKey(kPayrollTransactionSlot, 1, key)) {
    if (InUseElsewhere(s.FileStatus)) return false;
    if (s.FileStatus > kStatusKeyNotFound) ReportPayrollFileError();
    return true;  // no exceptions this period
  }
  ReadRecord();
  if (s.FileStatus != kStatusOk) {
    if (InUseElsewhere(s.FileStatus)) return false;
    ReportPayrollFileError();
  }
  // Copied before the seek below, because the next record is read into the same buffer.
  records.transaction0 = s.Files.RecordBuffer[kPayrollTransactionSlot];
  s.FileSlot = kPayrollTransactionSlot;
  s.RecordOperation = kSeekNext;
  SeekKey();
  // The record that follows may belong to another employee. It is passed on without a test here;
  // PlanEmployeePay leaves out lines whose key is not this employee's.
  if (EntryFound(s.FileStatus)) {
    ReadRecord();
    if (s.FileStatus == kStatusOk) records.transaction1 = s.Files.RecordBuffer[kPayrollTransactionSlot];
  }
  if (InUseElsewhere(s.FileStatus)) return false;
  // Finding no further record is no error, so its status is cleared before later steps look at it.
  s.FileStatus = kStatusOk;
  return true;
}

}  // namespace

// Gives a run its tax reader, tables and options. On false, fault holds the text to show and the
// context is not ready for use.
bool LoadPayRunContext(PayRunContext& context, std::string& fault) {
  // The tax file does not change while a pay run holds the module: each record is
  // read once.
  auto cache = std::make_shared<std::map<int, std::string>>();
  const TaxRecordReader slot = SlotTaxRecordReader();
  // The cache is held by shared pointer, so it outlives this function and copies of the reader use
  // the same records.
  context.read = [cache, slot](int number, std::string& record) {
    const auto it = cache->find(number);
    if (it != cache->end()) {
      record = it->second;
      return true;
    }
    // A failed read is not stored, so the next request for that number tries the file again.
    if (!slot(number, record)) return false;
    (*cache)[number] = record;
    return true;
  };
  const auto tables = LoadTaxTables(context.read, fault);
  if (!tables) return false;
  context.run.tables = *tables;
  context.run.options = PayrollLibrary().Options;
  return true;
}

EmployeePayResult CalculateEmployeePay(const EmployeeEntry& entry, const PayRunContext& context,
                                             const PayWarning& warn, std::string& why) {
  why.clear();
  // The lock comes before the reads, so that the records planned from are the ones written back.
  if (!LockEmployee(entry.position)) {
    why = "in use by another program";
    return EmployeePayResult::HeldElsewhere;
  }
  // Declared once the lock is held and kept to the end of the function, so the early returns below
  // need no release of their own.
  EmployeeLockHeld unlock;
  EmployeePayRecords records;
  if (!ReadEmployeeRecordOrReport(entry, '0', records.record0) ||
      !ReadEmployeeRecordOrReport(entry, '1', records.record1) ||
      !ReadEmployeeRecordOrReport(entry, '2', records.record2) || !ReadTransactions(entry, records)) {
    why = "in use by another program";
    return EmployeePayResult::HeldElsewhere;
  }
  // The selection tested the status in its list entry; the record read under the lock may have
  // moved on since, so it is tested again.
  const char status = EmployeeRecord0Layout().Unpack(records.record0).processingStatus;
  if (status == '4' || status == '9') return EmployeePayResult::NotEligible;

  const std::optional<EmployeePay> pay = PlanEmployeePay(context.run, context.read, records, warn);
  // No result means that a warning was declined. Nothing has been written at this point.
  if (!pay) return EmployeePayResult::Declined;
  if (!pay->problems.empty()) {
    why = pay->problems.front().message;
    return EmployeePayResult::NotCalculated;
  }

  // Opened after planning, because a warning may wait for the user's answer and no unit should
  // stay open meanwhile.
  UnitOfWork unit;
  // Pay record, employee record and key 2 change together or not at all. A step runs only if the
  // one before it succeeded, and a failed commit takes the same way out. Key 2 gets status 2 and
  // the warning code, to agree with the status in record 0.
  int16_t written = RewriteEmployeeRecord(entry.Department(), entry.EmployeeId(), '1', pay->record1);
  if (written == kStatusOk)
    written = RewriteEmployeeRecord(entry.Department(), entry.EmployeeId(), '0', pay->record0);
  if (written == kStatusOk)
    written = ReplaceEmployeeKey2(entry.position, entry.key, KeyWithStatus(entry.key, '2', pay->warningCode));
  if (written == kStatusOk) written = unit.Commit();
  if (written == kStatusOk) return EmployeePayResult::Calculated;
  unit.Abandon();
  if (InUseElsewhere(written)) {
    why = "in use by another program";
    return EmployeePayResult::HeldElsewhere;
  }
  // The failed step's status is put back after Abandon, since the report takes it from the shared
  // block.
  Shared().FileStatus = written;
  ReportPayrollFileError();
  return EmployeePayResult::NotCalculated;
}

namespace {

// A warning of the calculation: in manual selection the user accepts the employee or
// not; in an all or range run it is only recorded (the register prints it).
bool RaiseWarning(char code, bool manual) {
  // True lets the calculation go on; a refusal makes PlanEmployeePay return nothing and the
  // employee is passed over.
  if (!manual) return true;
  return PayrollMessageYesNo("", PayWarningText(code), "01KH]ACCEPT (Y/N):[H]<Y001501>");
}

// How the user left a step of the set-up.
enum class Step { Next, Back, Menu };

// Shows the menu itself, so a caller that gets Menu must return without showing it again.
Step LeaveToMenu(uint16_t key) {
  SharedScreen().InputResult = static_cast<int16_t>(key);
  ShowPayrollMenu();
  return Step::Menu;
}

// Position k in both strings belongs to screen row k of its group, and a star replaces the letter
// of one left out: weekly and monthly alone give W**M.
struct SetUp {
  PayRunContext context;
  double quarter = 0, year = 0;
  std::string includedCycles = "WBSM";
  std::string includedTypes = "HSDC";
};

// Steps 6-8: quarter and year, the period-ending date and its quarter check.
Step AskQuarterAndEndingDate(SetUp& run) {
  auto& screen = SharedScreen();
  for (;;) {
    SetHotKeyBar("0 F10 - Menu");
    screen.CurrentField = 0;
    InputField("{  0*0}[M0340KL]CURRENT QUARTER:[M0440]CURRENT YEAR:<N035802N045802>", {run.quarter, run.year});
    if (screen.LastKey == kKeyF10 || screen.LastKey == kKeyShiftF10) return LeaveToMenu(screen.LastKey);
    if (screen.InputResult > 1) return LeaveToMenu(kKeyF10);
    int16_t& ending = run.context.run.periodEnding;
    for (;;) {
      const PayrollFieldExit exit = EditPayrollDate("{  0*0}[M0301L]PERIOD ENDING DATE:[H]<D002108>", ending);
      SetHotKeyBar(kStandardHotKeyBar);
      if (exit.Leave()) return LeaveToMenu(exit.key);
      if (exit.Back()) continue;
      break;
    }
    // 03/13/26 fits quarter 1 of year 26. A date outside the entered quarter is allowed once the
    // user accepts it; otherwise the questions start over.
    if (QuarterOf(ending) == static_cast<int>(run.quarter) && TwoDigitYearOf(ending) == static_cast<int>(run.year))
      return Step::Next;
    if (PayrollMessageYesNo("018", "", "01KH]ACCEPT (Y/N):<Y001501>")) return Step::Next;
  }
}

// Steps 9-11: the pay cycles with their beginning dates and the pay types.
Step AskCyclesAndTypes(SetUp& run) {
  static const char* kRows[] = {"05", "06", "07", "08"};
  static const char* kTypeRows[] = {"10", "11", "12", "13"};
  std::array<std::string, 4> cycle = {"N", "N", "N", "N"};
  std::array<std::string, 4> type = {"N", "N", "N", "N"};
  std::array<int16_t, 4>& beginning = run.context.run.cycleBeginning;
  // Worked out again on each entry, since the user may have gone back and changed the ending date:
  // weekly to 03/13/26 begins 03/07/26.
  for (size_t k = 0; k < 4; ++k) beginning[k] = DefaultPeriodBeginning(kPayCycles[k], run.context.run.periodEnding);
  auto& screen = SharedScreen();
  for (;;) {
    ShowMarkup(
        "[M0501KL]INCLUDE PAY CYCLES:  WEEKLY......:[M0042L]BEGINNING:[M0622]BI-WEEKLY...:[M0042L]BEGINNING:"
        "[M0722]SEMI-MONTHLY:[M0042L]BEGINNING:[M0822]MONTHLY.....:[M0042L]BEGINNING:<>");
    ShowMarkup("[M1001KL]INCLUDE PAY TYPES.:  HOURLY......:[M1122]SALARIED....:[M1222]DRAW........:"
               "[M1322]COMMISSION..:<>");
    for (size_t k = 0; k < 4; ++k) {
      InputField(std::string("[H]<Y") + kRows[k] + "3601D" + kRows[k] + "5308!", {cycle[k], beginning[k]});
      InputField(std::string("[H]<Y") + kTypeRows[k] + "3601!", {type[k]});
    }
    // Twelve fields: cycle k's answer (2k) and date (2k + 1), then the four types.
    int field = 0;
    bool ended = false;
    while (!ended) {
      screen.CurrentField = 0;
      if (field < 8) {
        const size_t k = static_cast<size_t>(field / 2);
        if (field % 2 == 0)
          InputField(std::string("[H]<Y{!  0}") + kRows[k] + "3601>", {cycle[k]});
        else
          InputField(std::string("{  0*0}[H]<D") + kRows[k] + "5308>", {beginning[k]});
      } else {
        InputField(std::string("[H]<Y{!  0}") + kTypeRows[field - 8] + "3601>", {type[static_cast<size_t>(field - 8)]});
      }
      const uint16_t key = static_cast<uint16_t>(screen.LastKey);
      if (key == kKeyShiftF10) return LeaveToMenu(key);
      // F10 ends the editing early and keeps the answers so far; Shift-F10 gives up the run.
      if (key == kKeyF10) {
        ended = true;
        continue;
      }
      const bool forward = key == kKeyEnter || key == kKeyTab || key == kKeyDown;
      if (!forward && field == 0 && key == kKeyEscape) return Step::Back;
      // Steps over the date of a cycle not answered Y: with weekly at N, field 0 leads to 2, and
      // back again. Going back from 0 wraps to 11, and going forward from 11 gives 12, which ends
      // the editing. Answer fields are even, so the loop always finds a stop.
      do {
        field = forward ? field + 1 : field - 1;
        if (field < 0) field = 11;
      } while (field < 8 && field % 2 == 1 && cycle[static_cast<size_t>(field / 2)] != "Y");
      if (field > 11) ended = true;
    }
    // Restored first, because an earlier pass may have left stars in them.
    run.includedCycles = "WBSM";
    run.includedTypes = "HSDC";
    for (size_t k = 0; k < 4; ++k) {
      if (cycle[k] != "Y") run.includedCycles[k] = '*';
      if (type[k] != "Y") run.includedTypes[k] = '*';
    }
    // At least one cycle and one type are needed. The answers live outside the loop, so they are
    // still there when the questions return.
    if (run.includedCycles == "****" || run.includedTypes == "****") {
      PayrollMessage(run.includedCycles == "****" ? "044" : "045");
      continue;
    }
    bool accept = true;
    const PayrollFieldExit exit = AskPayrollYesNo("[M1701KL]ACCEPT (Y/N):[H]<Y001601>", accept);
    ShowMarkup("[M1701K]<>");
    if (!exit.Back() && accept) return Step::Next;
  }
}

// Keeps a reference to the SetUp, which must outlive it, and gathers the failures of a run that
// asks nothing.
class PayRunScreens {
 public:
  explicit PayRunScreens(SetUp& run) : run_(run) {}

  EmployeeOutcome Process(const SelectedEmployee& chosen) {
    const EmployeeEntry& e = chosen.entry;
    const bool asked = chosen.AskedOneByOne();
    if (e.Active() != 'A') return RefuseEmployee(chosen, "014");
    if (!InRunCyclesAndTypes(e, run_.includedCycles, run_.includedTypes)) return RefuseEmployee(chosen, "016");
    if (e.Status() == '4') return RefuseEmployee(chosen, "017");
    if (e.Status() == '9') return RefuseEmployee(chosen, "058");
    std::string name;
    std::string record0;
    // If this read fails, the name stays empty and no confirmation is asked; CalculateEmployeePay
    // reads the record again and gives the reason.
    if (ReadEmployeeRecord(e.Department(), e.EmployeeId(), '0', record0)) {
      const EmployeeRecord0 r0 = EmployeeRecord0Layout().Unpack(record0);
      name = TrimTrailingBlanks(r0.name);
      if (asked) {
        ShowMarkup("[M1101KL]EMPLOYEE NAME: [H]" + MarkupLiteral(name) + "[L]  SSN: [H]" +
                   MarkupLiteral(r0.socialSecurityNumber) + "<>");
        bool accept = true;
        const PayrollFieldExit exit = AskPayrollYesNo("[M2001]ACCEPT (Y/N):[H]<Y001501>", accept);
        ShowMarkup("[M1101KM2001K]<>");
        if (exit.Back() || !accept) return EmployeeOutcome::Passed;
      }
    }
    std::string department = e.Department(), id = e.EmployeeId();
    InputField("[H]<C131602C003404!", {department, id});
    const PayWarning warn = [asked](char code) { return RaiseWarning(code, asked); };
    std::string why;
    const EmployeePayResult result = CalculateEmployeePay(e, run_.context, warn, why);
    if (result == EmployeePayResult::Calculated) return EmployeeOutcome::Taken;
    // A declined warning or a status found ineligible under the lock passes without a message.
    if (result == EmployeePayResult::HeldElsewhere || result == EmployeePayResult::NotCalculated) {
      const std::string line = e.Department() + "-" + e.EmployeeId() + " " + MarkupLiteral(name) + ": " + why;
      // One-by-one selection reports at once; other runs collect the line so that they are not
      // stopped midway.
      if (asked) PayrollMessage("", "Pay is not calculated for " + line);
      else notCalculated_.push_back(line);
    }
    return EmployeeOutcome::Passed;
  }

  // The employees an all or range run could not calculate, a boxful at a time.
  void AfterRun(SelectionMode, int) {
    PayrollMessageList("Pay is not calculated for:", notCalculated_);
    // Emptied so that another run from the same dialog does not list these employees again.
    notCalculated_.clear();
  }

 private:
  SetUp& run_;
  std::vector<std::string> notCalculated_;
};

}  // namespace

void CalculatePay() {
  auto& s = Shared();
  auto& screen = SharedScreen();
  const auto& lib = PayrollLibrary();
  LockModuleShared(lib.PayrollDataPath, "PR");
  ShowMarkup("[M0301KM2301K]<>");
  SetUp run;
  const DateParse working = ParseDate(ProgramShared().WorkingDate);
  // The working date is proposed if it parses, otherwise the report date.
  run.context.run.periodEnding = working.status == 0 ? working.dayNumber : ParseDate(lib.ReportDate).dayNumber;

  s.FileSlot = kEmployeeSlot;
  const EmployeeFileHeader header = EmployeeFileHeaderLayout().Unpack(ReadFileHeader());
  ReportPayrollFileError();
  run.quarter = header.currentQuarter;
  run.year = header.currentYear;

  int eligible = 0;
  for (const EmployeeEntry& e : EmployeeEntriesBetween("", ""))
    if (e.Active() != 'I' && std::string_view(kEligibleStatuses).find(e.Status()) != std::string_view::npos)
      ++eligible;
  ReportPayrollFileError();
  // Stops before any question when nobody could be paid; the tax tables are loaded early for the
  // same reason.
  if (eligible == 0) {
    PayrollMessage("", "No eligible employees available.");
    ShowPayrollMenu();
    return;
  }

  std::string fault;
  if (!LoadPayRunContext(run.context, fault)) {
    PayrollMessage("", fault);
    ShowPayrollMenu();
    return;
  }

  if (!PayrollMessageAnswered("047")) {
    ShowPayrollMenu();
    return;
  }

  for (;;) {
    if (AskQuarterAndEndingDate(run) == Step::Menu) return;
    const Step step = AskCyclesAndTypes(run);
    if (step == Step::Menu) return;
    if (step == Step::Next) break;
    // Going back clears the cycle and type rows, and the loop asks for quarter and date again.
    ShowMarkup("[M0501KM0601KM0701KM0801KM1001KM1101KM1201KM1301K]<>");
  }

  PayRunScreens screens(run);
  EmployeeSelectionDialog dialog;
  // Both callbacks refer to screens, which lives until the selection has returned.
  dialog.process = [&](const SelectedEmployee& chosen) { return screens.Process(chosen); };
  dialog.afterRun = [&](SelectionMode mode, int taken) { screens.AfterRun(mode, taken); };
  const uint16_t left = RunEmployeeSelection(dialog);
  screen.InputResult = static_cast<int16_t>(left);
  ShowPayrollMenu();
}

}  // namespace suite
