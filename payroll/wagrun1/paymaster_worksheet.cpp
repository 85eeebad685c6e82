// The paymaster worksheet ("P" of the worksheet and time-card menu): for every active
// employee of the selection, the form the paymaster writes the period's exceptions
// on (paymaster_worksheet_form.h), on 132-column pages titled "Paymaster Worksheet".
// It only reads the files, under the payroll module's shared hold.
#include "common/locks/module_semaphore.h"
#include "payroll/lib/employee_selection.h"
#include "payroll/lib/payroll_labels.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_records.h"
#include "payroll/lib/payroll_report.h"
#include "payroll/lib/payroll_screen.h"
#include "payroll/lib/tax_records.h"
#include "payroll/wagrun1/paymaster_worksheet_form.h"
#include "payroll/wagrun1/wagrun1.h"
#include "runtime/core/dates.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

// Prints a blank exceptions form for each accepted employee. PaymasterWorksheet takes the shared
// hold, settles the report date, then lets the selection dialog call WorksheetRun for each
// employee chosen. Process filters out inactive employees, decides on page breaks and prints the
// lines built by PaymasterWorksheetForm. The line count, last department and department-run flag
// are kept between calls, so the page breaks depend on the order in which employees arrive.
constexpr const char* kTitle = "Paymaster Worksheet";
constexpr int kWidth = 132;
constexpr int kLastLineBeforeForm = 55;

// Holds what must survive from one employee to the next. Income and deduction labels are built
// once, while the tax code labels are replaced for each employee just before the form is made.
class WorksheetRun {
 public:
  WorksheetRun() {
    const PayrollOptions& options = PayrollLibrary().Options;
    for (int k = 0; k < 4; ++k)
      labels_.incomes[static_cast<size_t>(k)] = std::string(1, IncomeMarker(options, k)) + IncomeName(options, k);
    const DeductionDefinitions deductions = DeductionDefinitionsFromRecord(ReadTaxRecord(kDeductionRecord));
    for (int d = 0; d < 6; ++d) labels_.deductions[static_cast<size_t>(d)] = DeductionLabel(deductions, d);
    departments_ = options.departmentsUsed == 'Y';
  }

  EmployeeOutcome Process(const SelectedEmployee& chosen) {
    const EmployeeEntry& e = chosen.entry;
    const bool asked = chosen.AskedOneByOne();
    std::string raw0, raw1;
    // The form needs both records, so if either read fails the whole selection stops. Record 1 is
    // not tried when record 0 has failed.
    if (!ReadEmployeeRecordOrReport(e, '0', raw0) || !ReadEmployeeRecordOrReport(e, '1', raw1)) {
      PayrollMessage("", "The employee file is in use by another program.");
      return EmployeeOutcome::Stop;
    }
    const EmployeeRecord0 r0 = EmployeeRecord0Layout().Unpack(raw0);
    if (asked) {
      ShowMarkup("[M1201L]EMPLOYEE NAME...: " + MarkupLiteral(TrimTrailingBlanks(r0.name)) + "<>");
      // An inactive employee is refused with a message when asked for by name or number; in the
      // other runs the same employee is skipped silently below.
      if (e.Active() == 'I') {
        PayrollMessage("014");
        return EmployeeOutcome::Passed;
      }
      bool accept = true;
      const PayrollFieldExit exit = AskPayrollYesNo("[M1401KL]ACCEPT (Y/N):[H]<Y001501><>", accept);
      ShowMarkup("[M1201KM1401K]<>");
      // Declining or going back passes over this employee but leaves the selection running.
      if (exit.Back() || !accept) return EmployeeOutcome::Passed;
    } else if (e.Active() == 'I') {
      return EmployeeOutcome::Passed;
    }
    if (!OpenPayrollReport(kTitle, kWidth)) return EmployeeOutcome::Stop;
    // A new page for a new department of an all or range run, and for a whole
    // department asked for by "****".
    const bool newDepartment = (chosen.mode != SelectionMode::Manual && e.Department() != department_) ||
                               (chosen.wholeDepartment && !inDepartmentRun_);
    // Updated only after newDepartment is worked out, since that test needs the previous
    // employee's values. For a "****" department the first employee finds the flag false and
    // starts a page; the second finds it true and continues on it.
    inDepartmentRun_ = chosen.wholeDepartment;
    department_ = e.Department();
    // A form is never split: the check is made once, before it, and a count of 55 still lets a
    // whole form start on the page.
    if (lines_ == 1 || lines_ > kLastLineBeforeForm || newDepartment)
      Heading(chosen.mode == SelectionMode::All || chosen.wholeDepartment, e.Department());
    for (size_t k = 0; k < 4; ++k) {
      const int code = r0.taxCodes[k].number;
      // Only codes in the tax code range are looked up; others give WithholdingLabel an empty
      // record.
      const std::string record = code >= kFirstTaxCode && code <= kLastTaxCode ? ReadTaxRecord(code) : "";
      labels_.taxCodes[k] = WithholdingLabel(static_cast<int>(k) + 1, code, record);
    }
    ShowMarkup("[M2120KL]REPORT PRINTING...<>");
    for (const std::string& line : PaymasterWorksheetForm(r0, EmployeeRecord1Layout().Unpack(raw1), labels_))
      ReportLine(line);
    // The whole form is added at once, so this constant has to match the number of lines the form
    // returns.
    lines_ += kWorksheetFormLines;
    ShowMarkup("[M2120K]<>");
    int stop = 0;
    if (WaitAtScreenPage(stop) != 0) return EmployeeOutcome::Stop;
    return EmployeeOutcome::Taken;
  }

  void AfterRun(int taken) {
    // Cleared so that the next "****" request starts on a new page, even for the same department.
    inDepartmentRun_ = false;
    if (taken == 0) PayrollMessage("034");
  }

  void Finish() {
    // Nothing is open if no employee got as far as printing, and then there is no end line.
    if (SharedReport().IsOpen) PrintEndOfReport(lines_, kTitle);
  }

 private:
  // The department line needs both departments in use and a run that covers whole departments or
  // all employees. It adds a line to the count, so a heading with it takes one line more than one
  // without.
  void Heading(bool showDepartment, const std::string& department) {
    lines_ = PrintReportHeading(PayrollLibrary().PayrollCompanyName, kTitle, lines_, kWidth);
    if (departments_ && showDepartment) {
      ReportLine("  DEPARTMENT " + department);
      ++lines_;
    }
    ReportLine("");
    ++lines_;
  }

  WorksheetLabels labels_;
  bool departments_ = false;
  bool inDepartmentRun_ = false;
  std::string department_;
  // A value of 1 means no heading has been printed, which makes the first form start a page.
  int lines_ = 1;
};

}  // namespace

void PaymasterWorksheet() {
  const auto& lib = PayrollLibrary();
  LockModuleShared(lib.PayrollDataPath, "PR");
  const DateParse working = ParseDate(ProgramShared().WorkingDate);
  // The working date is offered if it parses; otherwise the last report date is.
  int16_t date = working.status == 0 ? working.dayNumber : ParseDate(lib.ReportDate).dayNumber;
  const PayrollFieldExit exit = EditPayrollDate("[M0501LK]REPORT DATE:[H]<D001408>", date);
  // Escape leaves before the new date is stored, so the earlier report date stays in force.
  if (exit.Escape()) return;
  PayrollLibrary().ReportDate = DateToText(date);

  WorksheetRun run;
  EmployeeSelectionDialog dialog;
  dialog.endAfterAll = true;
  dialog.rangeAgain = true;
  dialog.leaveEnds = true;
  dialog.manual.current = "[M1001KL]DEPARTMENT...:[M1021]EMPLOYEE...:[H]<C101602C103404!";
  dialog.manual.department = "[H]<N101602229>";
  dialog.manual.employee = "[H]<C{2}103404230>";
  dialog.manual.pickRow = 9;
  dialog.manual.pickColumn = 34;
  dialog.manual.pickLines = 10;
  dialog.manual.departmentEdited = lib.Options.departmentsUsed == 'Y';
  // Both callbacks refer to run, which must stay alive until the selection returns.
  dialog.process = [&](const SelectedEmployee& chosen) { return run.Process(chosen); };
  dialog.afterRun = [&](SelectionMode, int taken) { run.AfterRun(taken); };
  RunEmployeeSelection(dialog);
  run.Finish();
}

}  // namespace suite
