// Selection 7, the Deduction Register: every deduction and tax of the current period
// and of the year to date, per employee, department and company; all deductions
// (employees of status "2" to "5") or those of the current period ("2" and "3").
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_screen.h"
#include "payroll/lib/tax_records.h"
#include "payroll/wagrun2/period_report.h"
#include "payroll/wagrun2/registers.h"
#include "payroll/wagrun2/wagrun2.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

// Supplies the parts of the register that PeriodReport leaves open. Questions settles the wanted
// statuses, Eligible filters by them, and Print writes one employee's block and adds it to two
// running sums. DepartmentTotals prints and clears the first sum, while the company sum keeps
// growing until CompanyTotals. The row labels are read once, at construction, and used for all
// blocks.
class DeductionRun : public PeriodReport {
 public:
  DeductionRun() : labels_(DeductionRowLabels(DeductionDefinitionsFromRecord(ReadTaxRecord(kDeductionRecord)))) {}

 protected:
  std::string Title() const override { return "Deduction Register"; }
  std::vector<std::string> ColumnHeadings() const override { return {}; }
  std::string PrintingMarkup() const override { return "[M2020LK]REPORT PRINTING...<>"; }
  bool Questions() override {
    for (;;) {
      std::string answer = "A";
      const PayrollFieldExit exit =
          EditPayrollText("[M0501LK]ALL OR CURRENT PERIOD DEDUCTIONS (A/C):[H]<C004101>", answer, 1);
      if (exit.Back() || exit.Leave()) return false;
      if (answer == "A" || answer == "C") {
        // Each character is one accepted status: an employee of status "4" is found in "2345" but
        // not in "23".
        statuses_ = answer == "A" ? "2345" : "23";
        ShowMarkup("[M0501K]<>");
        return true;
      }
      // Any other answer sounds the bell and asks again, with "A" preset.
      SoundBell();
    }
  }
  bool Eligible(const EmployeeEntry& e) const override {
    // Inactive employees are left out whichever answer was given.
    return e.Active() != 'I' && statuses_.find(e.Status()) != std::string::npos;
  }
  bool Print(const EmployeeEntry&, const EmployeeRecord0& r0, const EmployeeRecord1& r1,
             const EmployeeRecord2& r2) override {
    const DeductionValues values = DeductionValuesOf(r1, r2);
    Page().Block(DeductionRegisterBlock(r0, values, labels_));
    department_.Add(values);
    company_.Add(values);
    return true;
  }
  void DepartmentTotals(const std::string& department) override {
    Page().Block(DeductionTotalBlock(department, department_, labels_));
    // Without this the next department's total would include this one's amounts.
    department_ = DeductionValues{};
  }
  void CompanyTotals() override { Page().Block(DeductionTotalBlock("", company_, labels_)); }

 private:
  std::array<std::string, kDeductionRows> labels_;
  std::string statuses_ = "2345";
  DeductionValues department_, company_;
};

}  // namespace

void DeductionRegister() { DeductionRun().Run(); }

}  // namespace suite
