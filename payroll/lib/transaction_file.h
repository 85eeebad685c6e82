// The transaction file of the current period (slot 4, key 1 = department + employee
// ID + record digit): an employee's exceptions read and replaced, and the employees
// the file holds offered to the employee selection (the transaction list selects
// from it).
//
// Invariants:
// - An employee's records are found by their exact keys ("0" and "1"); a record of
//   another employee is never taken for the employee's.
// - Replacing writes nothing of its own outside the caller's unit of work: the
//   caller commits or abandons the deletes and adds together.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "payroll/lib/employee_selection.h"

namespace suite {

struct EmployeeTransactions {
  std::optional<std::string> record0, record1;
};

// The employee's records "0" and "1" as on file (either may be missing). False when
// a read failed; FileStatus says why.
bool ReadEmployeeTransactions(const std::string& department, const std::string& employeeId,
                              EmployeeTransactions& records);

// Deletes every record whose key begins with department + employee ID and adds
// `record1` and `record0` (in that order). 0, or the status of the call that failed.
int16_t ReplaceEmployeeTransactions(const std::string& department, const std::string& employeeId,
                                    const std::string& record0, const std::string& record1);

// The employees of the transaction file, each once, for the employee selection. An
// employee that is not in the employee file comes with inEmployeeFile false. The
// pick list shows the ID and the name from the employee file.
const EmployeeSource& TransactionFileSource();

}  // namespace suite
