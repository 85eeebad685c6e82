// The run the three reports of the pay period share (the hours and earnings report,
// the payroll register, the deduction register): no employees, message "041"; the
// period-ending date of the heading; the report's own questions; the employee
// selection (all, a range, or one at a time); per employee the report's lines, with
// the department's totals at each change of department (and, unless employees are
// chosen one at a time, a new page); the company's totals and the end line.
//
// A report runs under the payroll module's shared hold. The employees it prints are
// read as they stand when their turn comes; a report that changes them (the final
// payroll register) holds each one's lock while it does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "payroll/lib/employee_file.h"
#include "payroll/lib/employee_selection.h"
#include "payroll/lib/payroll_records.h"
#include "payroll/wagrun2/period_end_steps.h"

namespace suite {

class PeriodReport {
 public:
  virtual ~PeriodReport() = default;
  // The whole function; it ends with the payroll menu.
  void Run();

 protected:
  virtual std::string Title() const = 0;
  virtual std::vector<std::string> ColumnHeadings() const = 0;
  // The markup shown while the report prints.
  virtual std::string PrintingMarkup() const { return "[M1520LK]REPORT PRINTING..<>"; }
  // The report's questions after the date; false leaves the function.
  virtual bool Questions() { return true; }
  // Whether the employee of this key-2 entry belongs in the report.
  virtual bool Eligible(const EmployeeEntry& entry) const = 0;
  // Prints the employee; false when it was not taken after all (held elsewhere,
  // its status changed).
  virtual bool Print(const EmployeeEntry& entry, const EmployeeRecord0& r0, const EmployeeRecord1& r1,
                     const EmployeeRecord2& r2) = 0;
  virtual void DepartmentTotals(const std::string& department) = 0;
  virtual void CompanyTotals() = 0;
  // Called after the selection, before the totals (the final register lists there
  // the employees it could not mark).
  virtual void AfterSelection() {}

  PagedReport& Page() { return *page_; }
  int16_t periodEnding_ = 0;

 private:
  EmployeeOutcome Take(const SelectedEmployee& chosen);
  int lines_ = 0;
  std::optional<PagedReport> page_;
  std::string department_;
};

// The status digits of an employee whose pay was calculated this period: calculated
// ("2"), check printed ("3"), payroll register printed ("4").
inline constexpr char kPayCalculatedStatuses[] = {'2', '3', '4', '\0'};

// "This employee is not included in this report." for an employee chosen by hand.
inline constexpr const char* kNotInReportText = "This employee is not included in this report.";

}  // namespace suite
