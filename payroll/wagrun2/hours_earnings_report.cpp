// Selection 5, the Hours/Earnings Report: the hours and earnings of the current pay
// period of every active employee whose pay was calculated ("2", "3" or "4"), by
// department, with the department and company totals and the codes legend.
#include "payroll/wagrun2/period_report.h"
#include "payroll/wagrun2/registers.h"
#include "payroll/wagrun2/wagrun2.h"

namespace suite {
namespace {

class HoursEarningsRun : public PeriodReport {
 protected:
  std::string Title() const override { return "Hours/Earnings Report"; }
  std::vector<std::string> ColumnHeadings() const override { return HoursEarningsHeadings(); }
  bool Eligible(const EmployeeEntry& e) const override {
    return e.Active() == 'A' && std::string_view(kPayCalculatedStatuses).find(e.Status()) != std::string_view::npos;
  }
  bool Print(const EmployeeEntry&, const EmployeeRecord0& r0, const EmployeeRecord1& r1,
             const EmployeeRecord2&) override {
    const HoursEarnings values = HoursEarningsOf(r1);
    Page().Body(HoursEarningsLine(r0, values));
    department_.Add(values);
    company_.Add(values);
    return true;
  }
  void DepartmentTotals(const std::string&) override {
    Page().Block({"", HoursEarningsTotalLine("DEPARTMENT TOTALS", department_), ""});
    department_ = HoursEarnings{};
  }
  void CompanyTotals() override {
    std::vector<std::string> lines = {HoursEarningsTotalLine("COMPANY TOTALS", company_), ""};
    for (const std::string& line : CodesLegendLines()) lines.push_back(line);
    Page().Block(lines);
  }

 private:
  HoursEarnings department_, company_;
};

}  // namespace

void HoursEarningsReport() { HoursEarningsRun().Run(); }

}  // namespace suite
