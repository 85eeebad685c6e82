// The receivables and payroll files that job cost shows in place of its own
// customer and employee files while those interfaces are on. They are read only
// here, opened beside the receivables and payroll users (mode 14), and read with
// the record length each file itself has.
//
// A payroll employee is its record "0" (key 1: department and ID, then "0"; key 2
// begins with department and ID); it is shown as a 53-byte job-cost employee:
//   1-6 employee code (payroll 1-6), 7-31 name (payroll 8-31 and one blank),
//   32 type (176), 33 shift (174), 34-41 base rate: the packed amount at 177-180
//   divided by 10 (payroll keeps rates as ten times their value), 42 "N",
//   43-53 social security number (110-120).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace suite {

// receivables path + "AR" + period code + "CUST.D" + company code; nothing when a
// part is refused.
std::optional<std::string> LinkedCustomerFileName(std::string_view receivablesPath, std::string_view periodCode,
                                                  std::string_view companyCode);
// payroll path + "PR" + generation + "EMP.D" + company code; nothing when refused.
std::optional<std::string> LinkedEmployeeFileName(std::string_view payrollPath, std::string_view generation,
                                                  std::string_view companyCode);

// The key 1 of a payroll employee's record "0".
std::string PayrollEmployeeRecordKey(std::string_view employeeCode);
// The key 2 entry of a payroll employee record "0", as payroll files it.
std::string PayrollEmployeeBrowseKey(std::string_view payrollRecord);
// True for a payroll record "0" (position 7).
bool IsPayrollEmployeeRecord(std::string_view payrollRecord);

// The job-cost employee record (53 bytes) of a payroll employee record "0".
std::string JobCostEmployeeFromPayroll(std::string_view payrollRecord);
// The job-cost customer record (31 bytes) of a receivables customer record.
std::string JobCostCustomerFromReceivables(std::string_view customerRecord);

}  // namespace suite
