// Selection 6, Print Payroll Register: the pre-check register of every employee
// whose pay was calculated ("2", "3", "4"), or the register of the checks printed
// ("3"); the final register marks each employee it prints ready to post ("4"),
// under the employee's lock, as one unit of work with its key-2 entry.
#include "payroll/lib/employee_file.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_screen.h"
#include "payroll/lib/payroll_units.h"
#include "payroll/lib/tax_records.h"
#include "payroll/pay/employee_pay.h"
#include "payroll/wagrun2/period_report.h"
#include "payroll/wagrun2/registers.h"
#include "payroll/wagrun2/wagrun2.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

// Prints the payroll register and, in a final run, moves each printed employee from status '3' to
// '4'. Questions settles which register is wanted, and Eligible and Print follow its two flags.
// Print feeds the department and company totals together; the department set is cleared after its
// block, while the company set keeps growing until the end. In a final run the guard holds the
// employee's lock until Print returns, the record is read again under that lock, and the lines
// come out only after the new status is stored.
struct EmployeeLockHeld {
  ~EmployeeLockHeld() { UnlockEmployee(); }
};

class RegisterRun : public PeriodReport {
 public:
  RegisterRun() {
    const auto& options = PayrollLibrary().Options;
    for (size_t i = 0; i < 3; ++i) {
      names_.incomes[i] = options.miscIncomeName[i];
      names_.incomeNotDisbursed[i] = options.miscNotThroughPayroll[i] == 'N';
    }
    for (int code = kFirstTaxCode; code <= kLastTaxCode; ++code) {
      const std::string record = ReadTaxRecord(code);
      // The name is the ten characters after the record's first; an undefined code gets no entry.
      if (TaxCodeDefined(record, code)) names_.taxCodes[code] = TrimTrailingBlanks(record.substr(1, 10));
    }
  }

 protected:
  std::string Title() const override { return final_ ? "Final Payroll Register" : "Payroll Register"; }
  std::vector<std::string> ColumnHeadings() const override { return PayrollRegisterHeadings(); }
  bool Questions() override {
    bool preCheck = true;
    PayrollFieldExit exit = AskPayrollYesNo("[M0801KL]PRE-CHECK REGISTER (Y/N):[H]<Y002801210>", preCheck);
    if (exit.Back() || exit.Leave()) return false;
    preCheck_ = preCheck;
    // The second question follows only a No to the first, so final_ can be true only while
    // preCheck_ is false, and a final register selects status '3' alone.
    if (!preCheck) {
      bool final = true;
      exit = AskPayrollYesNo("[M1001KL]FINAL PAYROLL REGISTER (Y/N):[H]<Y003101231>", final);
      if (exit.Back() || exit.Leave()) return false;
      final_ = final;
    }
    ShowMarkup("[M0801KM1001K]<>");
    return true;
  }
  bool Eligible(const EmployeeEntry& e) const override {
    return std::string_view(preCheck_ ? kPayCalculatedStatuses : "3").find(e.Status()) != std::string_view::npos;
  }
  bool Print(const EmployeeEntry& e, const EmployeeRecord0& r0, const EmployeeRecord1& r1,
             const EmployeeRecord2&) override {
    if (!final_) {
      PrintLines(r0, r1);
      return true;
    }
    // The final register: the employee is printed and marked under its lock, as it
    // stands now.
    if (!LockEmployee(e.position)) {
      // An employee in use is put on the list and skipped, so one busy record does not stop the
      // register.
      notMarked_.push_back(e.Department() + "-" + e.EmployeeId() + ": in use by another program");
      return false;
    }
    // Created only once the lock is held, so the return above releases nothing, while each later
    // return gives the lock back.
    EmployeeLockHeld unlock;
    EmployeeEntry now;
    std::string raw0;
    // The entry and record passed in were read before the lock was taken, so both are fetched
    // again.
    if (!FindEmployeeEntry(e.Department(), e.EmployeeId(), now) ||
        !ReadEmployeeRecord(e.Department(), e.EmployeeId(), '0', raw0))
      return false;
    EmployeeRecord0 current = EmployeeRecord0Layout().Unpack(raw0);
    // The status may have changed before the lock was gained. Unless it is still '3', the employee
    // is left out without a message, which also keeps it from being marked twice.
    if (current.processingStatus != '3') return false;
    current.processingStatus = '4';
    std::string marked = raw0;
    EmployeeRecord0Layout().Pack(current, marked);
    // Record and key must change together, as both carry the status. The key is touched only if
    // the record was rewritten, and its position and old value are the ones just read under the
    // lock.
    const int16_t written = WritePayrollUnit(Shared().Files.FileDescription[kEmployeeSlot], [&] {
      int16_t status = RewriteEmployeeRecord(e.Department(), e.EmployeeId(), '0', marked);
      if (status == kStatusOk)
        status = ReplaceEmployeeKey2(now.position, now.key, KeyWithStatus(now.key, '4', now.At(9)));
      return status;
    });
    if (written != kStatusOk) {
      if (!InUseElsewhere(written)) {
        Shared().FileStatus = written;
        ReportPayrollFileError();
      }
      notMarked_.push_back(e.Department() + "-" + e.EmployeeId() + ": in use by another program");
      return false;
    }
    // Reached only after the mark is stored, so an employee that could not be marked is in neither
    // the lines nor the totals.
    PrintLines(current, r1);
    return true;
  }
  void AfterSelection() override { PayrollMessageList("Not marked ready to post:", notMarked_); }
  void DepartmentTotals(const std::string& department) override {
    std::vector<std::string> lines = {"", PayrollRegisterTotalLine("DEPARTMENT " + department + " TOTALS", department_),
                                      ""};
    for (const std::string& line : BreakdownLines(department, department_, names_)) lines.push_back(line);
    lines.push_back("");
    Page().Block(lines);
    department_ = RegisterValues{};
  }
  void CompanyTotals() override {
    std::vector<std::string> lines = {PayrollRegisterTotalLine("COMPANY TOTALS", company_), ""};
    for (const std::string& line : BreakdownLines("", company_, names_)) lines.push_back(line);
    lines.push_back("");
    for (const std::string& line : WarningLegendLines()) lines.push_back(line);
    Page().Block(lines);
  }

 private:
  // The printed lines and both totals use the same computed values, so the totals agree with the
  // lines above them.
  void PrintLines(const EmployeeRecord0& r0, const EmployeeRecord1& r1) {
    const RegisterValues values = RegisterValuesOf(r0, r1, names_);
    Page().Block(PayrollRegisterLines(r0, values));
    department_.Add(values);
    company_.Add(values);
  }

  bool preCheck_ = true;
  bool final_ = false;
  RegisterNames names_;
  RegisterValues department_, company_;
  std::vector<std::string> notMarked_;
};

}  // namespace

void PrintPayrollRegister() { RegisterRun().Run(); }

}  // namespace suite
