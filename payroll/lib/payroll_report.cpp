// The report output of payroll reports; see payroll_report.h.
#include "payroll/lib/payroll_report.h"

#include "payroll/lib/payroll_screen.h"
#include "runtime/reports/report_output.h"

namespace suite {

// Opens and closes the one shared report output for payroll reports. Opening it again while it is
// open returns true and keeps the first title and width; a failed open shows the report's own
// problem text, or the status number without one.
bool OpenPayrollReport(std::string_view title, int width) {
  ReportOutput& report = SharedReport();
  if (report.IsOpen) return true;
  report.Title = std::string(title);
  SetReportWidth(width);
  int status = 0;
  OpenReportOutput(status);
  if (status == 0) return true;
  PayrollMessage("", "The " + std::string(title) + " cannot be printed: " +
                         (report.Problem.empty() ? "error " + std::to_string(status) : report.Problem));
  return false;
}

void ClosePayrollReport() {
  if (!SharedReport().IsOpen) return;
  int status = 0;
  CloseReportOutput(status);
}

}  // namespace suite
