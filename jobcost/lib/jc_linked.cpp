// The linked receivables and payroll files; see jc_linked.h.
#include "jobcost/lib/jc_linked.h"

#include "jobcost/lib/jc_records.h"
#include "payroll/lib/payroll_files.h"
#include "payroll/lib/payroll_records.h"
#include "receivables/lib/ar_records.h"
#include "runtime/core/errors.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"

namespace suite {

// Names the linked receivables and payroll files and turns their records into job-cost form, so
// that the maintenance engine can show them like its own. The name functions answer nothing for a
// refused part. The record functions build keys from payroll records or reshape a whole record,
// and write to no file.
std::optional<std::string> LinkedCustomerFileName(std::string_view receivablesPath, std::string_view periodCode,
                                                  std::string_view companyCode) {
  return ArDataFileName(receivablesPath, periodCode, "CUST", companyCode);
}

// EmployeeFileName throws for a part it refuses; the exception becomes an empty answer here, so
// callers test both linked names alike.
std::optional<std::string> LinkedEmployeeFileName(std::string_view payrollPath, std::string_view generation,
                                                  std::string_view companyCode) {
  try {
    return EmployeeFileName(payrollPath, generation, companyCode);
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}

std::string PayrollEmployeeRecordKey(std::string_view employeeCode) { return PadText(employeeCode, 6) + "0"; }

std::string PayrollEmployeeBrowseKey(std::string_view payrollRecord) {
  return EmployeeKey2(EmployeeRecord0Layout().Unpack(payrollRecord));
}

bool IsPayrollEmployeeRecord(std::string_view payrollRecord) {
  // The length is tested first because the seventh byte does not exist in a shorter record.
  return payrollRecord.size() > 6 && payrollRecord[6] == '0';
}

std::string JobCostEmployeeFromPayroll(std::string_view payrollRecord) {
  const EmployeeRecord0 payroll = EmployeeRecord0Layout().Unpack(payrollRecord);
  JobEmployeeRecord employee = JobEmployeeLayout().Blank();
  employee.code = PadText(payroll.department + payroll.employeeId, 6);
  employee.name = PadText(payroll.name, 24) + " ";
  employee.employeeType = payroll.payType;
  employee.shift = payroll.shift;
  // A payroll amount of 123.45 stands for a rate of 12.345, which is why three places are kept.
  employee.baseRate = RoundToPlaces(payroll.payRateTimesTen / 10, 3);
  employee.payByTypeOfWork = 'N';
  employee.socialSecurityNumber = payroll.socialSecurityNumber;
  return JobEmployeeLayout().Pack(employee);
}

std::string JobCostCustomerFromReceivables(std::string_view customerRecord) {
  return PadText(customerRecord.substr(0, kJobCustomerLength), kJobCustomerLength);
}

}  // namespace suite
