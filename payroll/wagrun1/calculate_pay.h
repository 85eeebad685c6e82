// Calculate Pay over the payroll files: the per-employee step that reads an
// employee's records and the period's exceptions, runs the pay calculation
// (payroll/pay/employee_pay.h) and writes the employee's records "1" and "0" and its
// key-2 entry as one unit of work, under the employee lock. The screens of the
// function (calculate_pay.cpp) and the benchmark call it.
//
// Invariants:
// - An employee another program holds (its lock, or a file kept busy) is not
//   touched: it is reported as held elsewhere and the run goes on.
// - Nothing of an employee is written unless all of it is: the tax engine's
//   problems, a declined warning or a failed write leave the records as they were.
// - The status is looked at again under the lock: an employee whose payroll
//   register was printed (status "4") or who is excluded ("9") is never recalculated.
#pragma once

#include <string>

#include "payroll/lib/employee_file.h"
#include "payroll/pay/employee_pay.h"

namespace suite {

struct PayRunContext {
  PayRun run;
  TaxRecordReader read;  // the tax file of slot 3, each record read once per run
};

// The tax tables of the run from the tax file in slot 3; false with the reason.
bool LoadPayRunContext(PayRunContext& context, std::string& fault);

enum class EmployeePayResult {
  Calculated,
  Declined,       // a warning was not accepted
  NotEligible,    // its status changed to "4" or "9" meanwhile
  HeldElsewhere,  // locked or kept busy by another program
  NotCalculated,  // the tax file could not calculate a tax or deduction (`why` says which)
};

// One employee of the key-2 entry `entry` (current as of now). `warn` is asked about
// each warning. A file failure other than "in use" goes through ReportPayrollFileError.
EmployeePayResult CalculateEmployeePay(const EmployeeEntry& entry, const PayRunContext& context,
                                             const PayWarning& warn, std::string& why);

}  // namespace suite
