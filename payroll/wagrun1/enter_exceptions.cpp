// Exception entry ("E" of the exceptions sub-menu): the pay cycles and pay types of
// the run, the run date, the employee selection, and for every employee taken its
// standing pay and what is different this period (exception_entry.h), saved as the
// employee's two transaction records with the status "1", or the employee excluded
// from the pay run with the status "9".
//
// The function runs under the payroll module's shared hold. An employee is worked on
// under the employee lock from its first question until it is saved or left; one
// held by another program is passed over (and listed after an all or range run).
// The save is one unit of work: the transaction records replaced, record "0" and
// the key-2 entry with the new status; a file kept busy by another program offers
// the retry, and nothing of the employee is written until all of it is.
#include <array>
#include <cmath>
#include <optional>

#include "common/locks/module_semaphore.h"
#include "payroll/lib/employee_selection.h"
#include "payroll/lib/exception_rules.h"
#include "payroll/lib/payroll_labels.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_records.h"
#include "payroll/lib/payroll_screen.h"
#include "payroll/lib/tax_records.h"
#include "payroll/lib/transaction_file.h"
#include "payroll/pay/employee_pay.h"
#include "payroll/wagrun1/exception_entry.h"
#include "payroll/wagrun1/wagrun1.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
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

constexpr const char* kInUse = "in use by another program";

// The fields of the run's pay cycles (rows 5-8) and pay types (rows 11-14).
constexpr std::array<const char*, 8> kIncludeFields = {
    "[H]<Y{!  0}053601124>", "[H]<Y{!  0}063601124>", "[H]<Y{!  0}073601124>", "[H]<Y{!  0}083601124>",
    "[H]<Y{!  0}113601125>", "[H]<Y{!  0}123601125>", "[H]<Y{!  0}133601125>", "[H]<Y{!  0}143601125>"};

// The pay cycles and types of the run: "WBSM" and "HSDC" with "*" in place of each
// one left out. False when the user left.
bool AskIncludeFlags(std::string& cycles, std::string& types) {
  const auto row = [](int k) { return k < 4 ? 5 + k : 7 + k; };
  for (;;) {  // the screen anew
    ShowMarkup("[M0301KRRL]INCLUDE PAY CYCLES:  WEEKLY......:[M0622L]BI-WEEKLY...:[M0722]SEMI-MONTHLY:"
               "[M0822]MONTHLY.....:<>");
    ShowMarkup("[M1101]INCLUDE PAY TYPES.:  HOURLY......:[M1222]SALARIED....:[M1322]DRAW........:"
               "[M1422]COMMISSION..:<>");
    std::array<std::string, 8> answers;
    answers.fill("N");
    for (int k = 0; k < 8; ++k) InputField("[H]<Y" + TwoDigits(row(k)) + "3601!", {answers[static_cast<size_t>(k)]});
    bool anew = false;
    while (!anew) {
      for (int k = 0; k < 8;) {  // the fields, until F10 or past the last
        auto& screen = SharedScreen();
        screen.CurrentField = 0;
        InputField(kIncludeFields[static_cast<size_t>(k)], {answers[static_cast<size_t>(k)]});
        const uint16_t key = static_cast<uint16_t>(screen.LastKey);
        if (key == kKeyF10) break;
        if (key == kKeyEnter || key == kKeyTab || key == kKeyDown) {
          ++k;
        } else if (k == 0) {
          return false;
        } else {
          --k;
        }
      }
      const bool cycle = answers[0] == "Y" || answers[1] == "Y" || answers[2] == "Y" || answers[3] == "Y";
      const bool type = answers[4] == "Y" || answers[5] == "Y" || answers[6] == "Y" || answers[7] == "Y";
      if (!cycle || !type) {
        if (!PayrollMessageYesNo(cycle ? "045" : "044", "", "01KH]Continue (Y/N):[H]<Y001801>", false)) return false;
        continue;
      }
      bool accept = true;
      const PayrollFieldExit exit = AskPayrollYesNo("[M2001L]ACCEPT (Y/N):[H]<Y001501>", accept);
      ShowMarkup("[M2001K]<>");
      if (exit.Escape()) {
        anew = true;
        continue;
      }
      if (!accept) continue;
      for (size_t k = 0; k < 4; ++k) {
        if (answers[k] != "Y") cycles[k] = '*';
        if (answers[4 + k] != "Y") types[k] = '*';
      }
      return true;
    }
  }
}

// What the run reads once: the deduction names and treatments, the tax-code
// abbreviations, the income labels.
struct ExceptionRun {
  std::string cycles = "WBSM", types = "HSDC";  // "*" in place of each one left out
  DeductionDefinitions deductions;
  std::string abbreviations;
  std::array<std::string, 5> incomeLabels;
  std::vector<std::string> held;  // employees passed over as held by another program
};

void PrepareRun(ExceptionRun& run) {
  const PayrollOptions& options = PayrollLibrary().Options;
  run.deductions = DeductionDefinitionsFromRecord(ReadTaxRecord(kDeductionRecord));
  run.abbreviations = ReadTaxRecord(kAbbreviationRecord);
  for (int k = 0; k < 4; ++k)
    run.incomeLabels[static_cast<size_t>(k)] =
        DottedLabel(std::string(1, IncomeMarker(options, k)) + IncomeName(options, k), 14) + ":";
  run.incomeLabels[4] = DottedLabel(" EIC", 14) + ":";
}

class ExceptionScreens {
 public:
  ExceptionScreens(ExceptionRun& run, const ManualSelectionScreen& manual) : run_(run), manual_(manual) {}

  EmployeeOutcome Process(const SelectedEmployee& chosen) {
    const EmployeeEntry& e = chosen.entry;
    const bool asked = chosen.AskedOneByOne();
    if (e.Active() != 'A') return RefuseEmployee(chosen, "014");
    if (!InRunCyclesAndTypes(e, run_.cycles, run_.types)) return RefuseEmployee(chosen, "016");
    if (e.Status() == '4') return RefuseEmployee(chosen, "017");
    if (e.Status() == '7') return RefuseEmployee(chosen, "053");
    if (!LockEmployee(e.position)) return Held(e, asked);
    EmployeeLockHeld unlock;
    return Employee(e, asked);
  }

  void AfterRun(SelectionMode mode, int taken) {
    PayrollMessageList("No exceptions were entered for:", run_.held);
    run_.held.clear();
    if (mode != SelectionMode::Manual && taken == 0) PayrollMessage("049");
  }

 private:
  EmployeeOutcome Held(const EmployeeEntry& e, bool asked) {
    const std::string line = e.Department() + "-" + e.EmployeeId() + ": " + kInUse;
    if (asked) PayrollMessage("", "Employee " + line + ".");
    else run_.held.push_back(line);
    return EmployeeOutcome::Passed;
  }

  // Reads the employee's three records; false when another program keeps the file busy.
  static bool ReadRecords(const EmployeeEntry& e, std::array<std::string, 3>& records) {
    for (char type : {'0', '2', '1'})
      if (!ReadEmployeeRecordOrReport(e, type, records[static_cast<size_t>(type - '0')])) return false;
    return true;
  }

  // The session of one employee from its records and its stored exceptions.
  bool Load(const EmployeeEntry& e, ExceptionSession& session) {
    std::array<std::string, 3> records;
    if (!ReadRecords(e, records)) return false;
    const EmployeeRecord0 r0 = EmployeeRecord0Layout().Unpack(records[0]);
    session.employee = ExceptionEmployeeOf(r0, EmployeeRecord1Layout().Unpack(records[1]),
                                           EmployeeRecord2Layout().Unpack(records[2]));
    session.options = PayrollLibrary().Options;
    EmployeeTransactions stored;
    if (!ReadEmployeeTransactions(e.Department(), e.EmployeeId(), stored)) {
      if (InUseElsewhere(Shared().FileStatus)) return false;
      ReportPayrollFileError();
    }
    session.image = LoadExceptionImage(session.employee, session.options, stored.record0, stored.record1);
    session.incomeLabels = run_.incomeLabels;
    for (size_t d = 0; d < 6; ++d) {
      session.deductionLabels[d] = DottedLabel(run_.deductions.name[d], 14);
      session.deductionTreatment[d] = run_.deductions.flags[d].empty() ? ' ' : run_.deductions.flags[d][0];
      session.deductionKind[d] = run_.deductions.kind[d];
    }
    session.taxRows = {{"FICA..........", 9}, {"FEDERAL.......", 10}};
    for (size_t k = 0; k < 4; ++k) {
      const std::string label = ExceptionTaxCodeLabel(session.employee.taxCodes[k], run_.abbreviations);
      if (!label.empty()) session.taxRows.push_back({label, 11 + k});
    }
    return true;
  }

  void Heading(const ExceptionSession& session) {
    const ExceptionEmployee& e = session.employee;
    ShowMarkup("[M0313ZM0051L]PAY PERIOD: [HZ]" + PayCycleName(e.cycle) + "[M0417KL]NAME: [H]" +
               MarkupLiteral(TrimTrailingBlanks(e.name)) + "[M0051L]  PAY TYPE: [H]" + PayTypeName(e.type) + "<>");
  }

  EmployeeOutcome Employee(const EmployeeEntry& listed, bool asked) {
    EmployeeEntry e;
    if (!FindEmployeeEntry(listed.Department(), listed.EmployeeId(), e)) return EmployeeOutcome::Passed;
    std::string department = e.Department(), id = e.EmployeeId();
    InputField(manual_.current, {department, id});
    for (;;) {  // from the employee's records (F8 comes back here)
      ExceptionSession session;
      if (!Load(e, session)) return Held(e, asked);
      const std::optional<EmployeeOutcome> outcome = Edit(e, session, asked);
      if (outcome) return *outcome;
    }
  }

  // One pass over the employee; nothing when it starts again from its records.
  std::optional<EmployeeOutcome> Edit(const EmployeeEntry& e, ExceptionSession& session, bool asked) {
    auto& lib = PayrollLibrary();
    for (;;) {  // the first question (Escape from the pay comes back here)
      ClearScreenRows(5, 22);
      Heading(session);
      lib.ValidKeys = "YN*";
      lib.ValidKeyWidth = 1;
      std::string answer = "Y";
      auto& screen = SharedScreen();
      screen.MarkupStart = 0;
      screen.MarkupText() = "[M2101KL]ACCEPT (Y/N):    ('*' TO EXCLUDE FROM CURRENT PAY RUN)[H]<C{  8}001501>";
      screen.MarkupLines[1].clear();
      screen.EditText = answer;
      screen.EditTextLength = 1;
      screen.EditTextAllowed.clear();
      InputChoiceKey();
      const bool escaped = screen.InputResult > 1 || screen.LastKey == kKeyEscape;
      ShowMarkup("[M2101K]<>");
      if (escaped) return asked ? EmployeeOutcome::Passed : EmployeeOutcome::Stop;
      if (screen.LastKey == kKeyF8 || lib.ChoiceIndex == 2) return EmployeeOutcome::Passed;
      if (lib.ChoiceIndex == 3) return WriteStatus(e, '9', nullptr) ? EmployeeOutcome::Taken : EmployeeOutcome::Passed;

      AllocateDeferred(session);
      for (;;) {  // the pay, then the function menu
        const ScreenExit pay = EnterPay(session);
        if (pay == ScreenExit::Restart) return std::nullopt;
        if (pay == ScreenExit::Back) break;
        const int function = FunctionMenu(session);
        if (function == kRestart) return std::nullopt;
        if (function == kSaved) return EmployeeOutcome::Taken;
      }
    }
  }

  // The deferred deductions to allocate this period, when the employee has any.
  void AllocateDeferred(ExceptionSession& session) {
    const double outstanding = session.employee.outstandingDeferred;
    if (std::fabs(outstanding) < 0.01) return;
    ClearScreenRows(5, 22);
    ShowMarkup("[M0601KL]DEFERRED DEDUCTIONS :[RR]AMOUNT TO ALLOCATE  :<>");
    double shown = outstanding, allocate = outstanding;
    InputField("[H]<Q062310Q082310!", {shown, allocate});
    bool edit = false;
    for (;;) {
      if (edit) {
        const PayrollFieldExit exit = EditPayrollNumber("[H]<Q{  0}082310>", allocate);
        if (exit.Escape()) {
          session.image.amounts.deferredToAllocate = 0;
          return;
        }
        if (MoneyToCents(allocate) > MoneyToCents(outstanding)) {
          SoundBell();
          continue;
        }
      }
      const Acceptance accepted = AskToAccept();
      if (accepted == Acceptance::Yes) {
        session.image.amounts.deferredToAllocate = edit ? RoundMoney(allocate) : outstanding;
        return;
      }
      if (accepted != Acceptance::No) {
        session.image.amounts.deferredToAllocate = 0;
        return;
      }
      edit = true;
    }
  }

  static constexpr int kBackToPay = 0, kRestart = 1, kSaved = 2;

  int FunctionMenu(ExceptionSession& session) {
    auto& screen = SharedScreen();
    for (;;) {
      ClearScreenRows(5, 22);
      screen.MenuLines.assign(kMenuLineCount, "");
      screen.MenuLines[0] = "{  8}01Y01021082415560106MCVTLX<< SELECT FUNCTION >";
      screen.MenuLines[1] = " M - MISCELLANEOUS INCOME   <143>";
      screen.MenuLines[2] = " C - CHANGE DEDUCTIONS      <143>";
      screen.MenuLines[3] = " V - VACATION OR SICK HOURS <143>";
      screen.MenuLines[4] = " T - ENTER TAXES            <143>";
      screen.MenuLines[5] = " L - FICA ON GROUP TERM LIFE<143>";
      screen.MenuLines[6] = " X - EMPLOYEE COMPLETE      <143>";
      int16_t choice = 0;
      ShowPopupMenu(choice);
      ClosePopupMenu();
      screen.MenuLines.assign(kMenuLineCount, "");
      switch (choice) {
        case 1: EnterMiscellaneousIncome(session); break;
        case 2: ChangeDeductions(session); break;
        case 3: EnterSickAndVacationHours(session); break;
        case 4: ChangeTaxes(session); break;
        case 5: TakeGroupTermLifeFica(session); break;
        case 6:
          if (Save(session)) return kSaved;
          break;
        default:
          if (choice == kKeyF8) return kRestart;
          if (choice == kKeyMenuLeave || choice == kKeyEscape) return kBackToPay;
          break;
      }
    }
  }

  // X: the transaction records, then the status "1".
  bool Save(ExceptionSession& session) {
    EmployeeEntry e;
    if (!FindEmployeeEntry(session.employee.department, session.employee.employeeId, e)) return false;
    const ExceptionImage closed = ClosedGaps(session.image, session.employee, session.options);
    const ExceptionRecords records = ExceptionRecordsOf(closed, e.Department(), e.EmployeeId());
    if (!WriteStatus(e, '1', &records)) return false;
    session.image = closed;
    return true;
  }

  // One unit of work: the transaction records (when given), record "0" and key 2
  // with the status. True when written.
  bool WriteStatus(const EmployeeEntry& listed, char status, const ExceptionRecords* records) {
    return WriteAsOneUnit(
        [&]() -> int16_t {
          EmployeeEntry e;
          if (!FindEmployeeEntry(listed.Department(), listed.EmployeeId(), e)) return Shared().FileStatus;
          int16_t written = kStatusOk;
          if (records)
            written = ReplaceEmployeeTransactions(e.Department(), e.EmployeeId(), records->record0, records->record1);
          std::string raw0;
          if (written != kStatusOk) return written;
          if (!ReadEmployeeRecord(e.Department(), e.EmployeeId(), '0', raw0))
            return Shared().FileStatus == kStatusOk ? kStatusKeyNotFound : Shared().FileStatus;
          EmployeeRecord0 r0 = EmployeeRecord0Layout().Unpack(raw0);
          r0.processingStatus = status;
          EmployeeRecord0Layout().Pack(r0, raw0);
          written = RewriteEmployeeRecord(e.Department(), e.EmployeeId(), '0', raw0);
          if (written != kStatusOk) return written;
          return ReplaceEmployeeKey2(e.position, e.key, KeyWithStatus(e.key, status, e.At(9)));
        },
        "The payroll files are", "038");
  }

  ExceptionRun& run_;
  const ManualSelectionScreen& manual_;
};

}  // namespace

void EnterExceptions() {
  auto& screen = SharedScreen();
  const auto& lib = PayrollLibrary();
  LockModuleShared(lib.PayrollDataPath, "PR");
  ShowMarkup("[M0301K] [M2301] <>");
  ExceptionRun run;
  if (!AskIncludeFlags(run.cycles, run.types)) return;
  PrepareRun(run);

  EmployeeSelectionDialog dialog;
  dialog.endAfterAll = true;
  dialog.rangeAgain = true;
  dialog.leaveEnds = true;
  dialog.manual.current = "[M0301LK]DEPT:[M0401KL]EMPLOYEE:[H]<C030702C041104!";
  dialog.manual.department = "[H]<N030702229>";
  dialog.manual.employee = "[H]<C{2}041104230>";
  dialog.manual.pickRow = 3;
  dialog.manual.pickColumn = 11;
  dialog.manual.pickLines = 10;
  dialog.manual.departmentEdited = lib.Options.departmentsUsed == 'Y';
  ExceptionScreens screens(run, dialog.manual);
  dialog.process = [&](const SelectedEmployee& chosen) { return screens.Process(chosen); };
  dialog.afterRun = [&](SelectionMode mode, int taken) { screens.AfterRun(mode, taken); };

  const DateParse working = ParseDate(ProgramShared().WorkingDate);
  for (;;) {
    ClearScreenRows(3, 22);
    int16_t runDate = working.status == 0 ? working.dayNumber : ParseDate(lib.ReportDate).dayNumber;
    const PayrollFieldExit exit = EditPayrollDate("[M0301K]RUN DATE:<D001108>", runDate);
    if (exit.Back()) return;
    ClearScreenRows(3, 3);
    const uint16_t left = RunEmployeeSelection(dialog);
    if (left == 0) return;  // an all-departments run went through
    if (left == kKeyF10 || left == kKeyShiftF10) {
      screen.InputResult = static_cast<int16_t>(left);
      return;
    }
  }
}

}  // namespace suite
