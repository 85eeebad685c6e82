// The transaction list ("L" of the exceptions sub-menu): what exception entry and the
// job-cost update stored in the transaction file for the current period, employee by
// employee of the selection (made over the transaction file), on 132-column pages
// titled "Transaction File List" (transaction_list_form.h). It only reads the files,
// under the payroll module's shared hold.
#include "common/locks/module_semaphore.h"
#include "payroll/lib/employee_selection.h"
#include "payroll/lib/payroll_labels.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_records.h"
#include "payroll/lib/payroll_report.h"
#include "payroll/lib/payroll_screen.h"
#include "payroll/lib/tax_records.h"
#include "payroll/lib/transaction_file.h"
#include "payroll/wagrun1/transaction_list_form.h"
#include "payroll/wagrun1/wagrun1.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

// Prints stored transactions employee by employee. ListTransactions takes the shared hold, sets up
// the selection dialog over the transaction file and hands it two callbacks into one
// TransactionList. Process prints one employee and its outcome tells the selection how to go on;
// AfterRun reports an empty run, and Finish must follow the whole selection to end the report. The
// line counter lives in the TransactionList, so page breaks carry over from one employee to the
// next.
constexpr const char* kTitle = "Transaction File List";
constexpr int kWidth = 132;
constexpr int kLastLineBeforeEmployee = 50;
constexpr int kLastLineOfDetail = 56;
constexpr int kEmployeeBlockLines = 10;

// Keeps the labels and the line count for the whole selection. The income and deduction labels are
// set once here, but the tax code labels depend on the employee and are refilled in Process.
class TransactionList {
 public:
  TransactionList() {
    const PayrollOptions& options = PayrollLibrary().Options;
    for (int k = 0; k < 4; ++k) labels_.incomeMarkers[static_cast<size_t>(k)] = IncomeMarker(options, k);
    for (int k = 1; k <= 3; ++k) labels_.incomeNames[static_cast<size_t>(k - 1)] = IncomeName(options, k);
    const DeductionDefinitions deductions = DeductionDefinitionsFromRecord(ReadTaxRecord(kDeductionRecord));
    for (int d = 0; d < 6; ++d) labels_.deductions[static_cast<size_t>(d)] = DeductionLabel(deductions, d);
  }

  EmployeeOutcome Process(const SelectedEmployee& chosen) {
    const EmployeeEntry& e = chosen.entry;
    std::string raw0;
    // The selection runs over the transaction file, so an entry may have no employee record. It is
    // passed over, with message 012 only when the user asked for that employee.
    if (!e.inEmployeeFile || !ReadEmployeeRecord(e.Department(), e.EmployeeId(), '0', raw0)) {
      if (chosen.AskedOneByOne()) PayrollMessage("012");
      return EmployeeOutcome::Passed;
    }
    EmployeeTransactions stored;
    if (!ReadEmployeeTransactions(e.Department(), e.EmployeeId(), stored)) ReportPayrollFileError();
    // Without record 0 there is nothing to list; record 1 is optional and goes to the detail lines
    // as an empty optional. Both checks come before the report is opened, so a run that finds
    // nothing opens none.
    if (!stored.record0) return EmployeeOutcome::Passed;
    const EmployeeRecord0 r0 = EmployeeRecord0Layout().Unpack(raw0);
    const TransactionRecord0 t0 = TransactionRecord0Layout().Unpack(*stored.record0);
    std::optional<TransactionRecord1> t1;
    if (stored.record1) t1 = TransactionRecord1Layout().Unpack(*stored.record1);
    if (!OpenPayrollReport(kTitle, kWidth)) return EmployeeOutcome::Stop;
    if (lines_ == 1) ShowMarkup("[M1520LK]REPORT PRINTING...<>");
    // A count of 1 means nothing is printed yet. Otherwise an employee starts a new page once the
    // count is past 50.
    if (lines_ == 1 || lines_ > kLastLineBeforeEmployee) Heading();

    for (size_t k = 0; k < 4; ++k) {
      const int code = r0.taxCodes[k].number;
      // A code outside the tax code range gets an empty record instead of a file read, and
      // WithholdingLabel still fills the slot, so no label of the previous employee is left
      // behind.
      const std::string record = code >= kFirstTaxCode && code <= kLastTaxCode ? ReadTaxRecord(code) : "";
      labels_.taxCodes[k] = WithholdingLabel(static_cast<int>(k) + 1, code, record);
    }
    const std::vector<std::string> summary = TransactionSummaryLines(t0, r0, labels_);
    for (const std::string& line : summary) ReportLine(line);
    ReportLine("");
    // Nine summary lines and the blank line make 10; a longer summary counts as 12. From a count
    // of 40, a nine-line summary gives 50 and the detail heading 54, so three detail lines fit
    // before the count reaches 57 and a new page starts.
    lines_ += kEmployeeBlockLines + (summary.size() > 9 ? 2 : 0);
    DetailHeading();
    for (const std::string& line : TransactionDetailLines(t0, t1, r0.payType)) {
      if (lines_ > kLastLineOfDetail) {
        Heading();
        DetailHeading();
      }
      ReportLine(line);
      ++lines_;
    }
    int stop = 0;
    // A nonzero result at the screen page ends the whole selection, not just this employee.
    if (WaitAtScreenPage(stop) != 0) return EmployeeOutcome::Stop;
    return EmployeeOutcome::Taken;
  }

  void AfterRun(SelectionMode mode, int taken) {
    // An empty result is reported here only for a run over all employees.
    if (mode == SelectionMode::All && taken == 0)
      PayrollMessage("", TrimTrailingBlanks(Shared().Files.FileDescription[kPayrollTransactionSlot]) + " Is Empty");
  }

  void Finish() {
    // The report is opened by the first employee printed, so a selection without one has no end
    // line to print.
    if (SharedReport().IsOpen) PrintEndOfReport(lines_, kTitle);
    ClosePayrollReport();
  }

 private:
  void Heading() { lines_ = PrintReportHeading(PayrollLibrary().PayrollCompanyName, kTitle, lines_, kWidth); }
  void DetailHeading() {
    for (const std::string& line : TransactionDetailHeading()) ReportLine(line);
    // Must agree with the number of lines TransactionDetailHeading returns, or the page breaks
    // drift.
    lines_ += 4;
  }

  TransactionListLabels labels_;
  // Starts at 1, which Process also reads as "no page yet".
  int lines_ = 1;
};

}  // namespace

void ListTransactions() {
  const auto& lib = PayrollLibrary();
  LockModuleShared(lib.PayrollDataPath, "PR");
  TransactionList list;
  EmployeeSelectionDialog dialog;
  dialog.source = &TransactionFileSource();
  dialog.endAfterAll = true;
  dialog.rangeAgain = true;
  dialog.leaveEnds = true;
  dialog.manual.current = "[M1101KL]DEPARTMENT...:[M1121KL]EMPLOYEE...:[H]<C111602C113404!";
  dialog.manual.department = "[H]<N111602229>";
  dialog.manual.employee = "[H]<C{2}113404230>";
  dialog.manual.pickRow = 10;
  dialog.manual.pickColumn = 34;
  dialog.manual.pickLines = 10;
  dialog.manual.departmentEdited = lib.Options.departmentsUsed == 'Y';
  dialog.manual.unknownDepartment = "029";
  dialog.manual.unknownEmployee = "030";
  // The callbacks hold list by reference, so it has to outlive RunEmployeeSelection.
  dialog.process = [&](const SelectedEmployee& chosen) { return list.Process(chosen); };
  dialog.afterRun = [&](SelectionMode mode, int taken) { list.AfterRun(mode, taken); };
  RunEmployeeSelection(dialog);
  list.Finish();
}

}  // namespace suite
