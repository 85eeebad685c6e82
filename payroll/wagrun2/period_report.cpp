// The run of the period reports; see period_report.h.
#include "payroll/wagrun2/period_report.h"

#include "common/frame/module_frame.h"
#include "common/locks/module_semaphore.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_menu.h"
#include "payroll/lib/payroll_screen.h"
#include "runtime/core/dates.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {

// Run drives a report from the date question to the end line, calling the hooks of the derived
// class, and hands the employees of the selection dialog to Take. Take keeps the current
// department in department_: a change shows only when the next employee arrives, so it then prints
// the totals of the department before, and Run prints those of the last one. page_ counts in
// lines_ by reference, which lets the end line carry on from the same count. The ways out end at
// the payroll menu.
void PeriodReport::Run() {
  auto& screen = SharedScreen();
  const auto& lib = PayrollLibrary();
  if (!EmployeesOnFile()) return;
  LockModuleShared(lib.PayrollDataPath, "PR");

  periodEnding_ = WorkingDay();
  for (;;) {
    SetHotKeyBar("0 F10 - Menu");
    const PayrollFieldExit exit = EditPayrollDate("[M0301LK]PERIOD ENDING DATE:[H]<D{  0*0}002108>", periodEnding_);
    SetHotKeyBar(kStandardHotKeyBar);
    if (exit.Leave()) {
      screen.InputResult = static_cast<int16_t>(exit.key);
      ShowPayrollMenu();
      return;
    }
    if (exit.Back()) continue;
    break;
  }
  if (!Questions()) {
    ShowPayrollMenu();
    return;
  }

  if (!OpenStepReport(Title(), 132)) {
    ShowPayrollMenu();
    return;
  }
  std::vector<std::string> subheading = {"PERIOD ENDING " + DateToText(periodEnding_), ""};
  for (const std::string& line : ColumnHeadings()) subheading.push_back(line);
  page_.emplace(Title(), subheading, lines_, 0);
  page_->Heading();

  EmployeeSelectionDialog dialog;
  dialog.process = [this](const SelectedEmployee& chosen) { return Take(chosen); };
  const uint16_t left = RunEmployeeSelection(dialog);
  AfterSelection();
  if (!department_.empty()) DepartmentTotals(department_);
  CompanyTotals();
  PrintEndOfReport(lines_, Title());
  CloseStepReport();
  screen.InputResult = static_cast<int16_t>(left);
  ShowPayrollMenu();
}

EmployeeOutcome PeriodReport::Take(const SelectedEmployee& chosen) {
  const EmployeeEntry& e = chosen.entry;
  if (!Eligible(e)) {
    if (chosen.AskedOneByOne()) PayrollMessage("", kNotInReportText);
    return EmployeeOutcome::Passed;
  }
  std::string raw0, raw1, raw2;
  for (auto [type, raw] : {std::pair{'0', &raw0}, {'1', &raw1}, {'2', &raw2}}) {
    if (ReadEmployeeRecord(e.Department(), e.EmployeeId(), type, *raw)) continue;
    // A read can fail with a status that still counts as found; it is turned into not found so
    // that the missing record is reported.
    if (EntryFound(Shared().FileStatus)) Shared().FileStatus = kStatusKeyNotFound;
    ReportPayrollFileError();
  }
  if (!department_.empty() && department_ != e.Department()) {
    DepartmentTotals(department_);
    if (chosen.mode != SelectionMode::Manual) page_->Heading();
  }
  // Set before Print, so an employee whom Print declines still makes the department current and
  // its totals are printed.
  department_ = e.Department();
  ShowMarkup(PrintingMarkup());
  const bool printed = Print(e, EmployeeRecord0Layout().Unpack(raw0), EmployeeRecord1Layout().Unpack(raw1),
                             EmployeeRecord2Layout().Unpack(raw2));
  return printed ? EmployeeOutcome::Taken : EmployeeOutcome::Passed;
}

}  // namespace suite
