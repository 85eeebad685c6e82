// One change of the payroll files written as one unit of work, with the retry a
// busy file offers: the change runs inside a unit; when another program kept a file
// busy (kStatusBusy) nothing of it is written and the user is asked whether to try
// again. Every payroll function that writes records of several files, or several
// records of one employee, goes through it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace suite {

// Runs `change` (which answers 0 or the status that stopped it) inside a unit and
// commits it. In use by another program (InUseElsewhere): "`what` in use by another
// program." with RETRY - Y/N; yes runs the change again, no gives up. Answers 0 when written, else the status; nothing of
// the change is written then.
int16_t WritePayrollUnit(const std::string& what, const std::function<int16_t()>& change);

}  // namespace suite
