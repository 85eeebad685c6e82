// Payroll units of work with their retry; see payroll_units.h.
#include "payroll/lib/payroll_units.h"

#include "payroll/lib/employee_file.h"
#include "payroll/lib/payroll_screen.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/unit_of_work.h"

namespace suite {

// Each pass runs the change in a fresh unit, committed on success and abandoned otherwise; the
// retry question comes after the unit's scope ends, so no unit stays open while the user decides.
int16_t WritePayrollUnit(const std::string& what, const std::function<int16_t()>& change) {
  for (;;) {
    int16_t status = 0;
    {
      UnitOfWork unit;
      status = change();
      if (status == kStatusOk) status = unit.Commit();
      else unit.Abandon();
    }
    if (!InUseElsewhere(status) || !AskRetryInUse(what)) return status;
  }
}

}  // namespace suite
