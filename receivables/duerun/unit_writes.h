// The writes of one change as one unit of work, for the DUERUN functions: a
// payment line, an open-credit move, a customer's service charges. Internal to
// receivables/duerun.
//
// Invariants: `write` makes the record calls of the change and answers 0 or the
// status that stopped it; a non-zero answer abandons the unit, so nothing of the
// change is written. kStatusBusy (another program keeps a file busy) is offered
// for a retry on screens; a batch run skips what it was writing and reports it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace suite::duerun {

// 0 when the unit is written; else the status of the failed call or commit.
int16_t WriteInUnit(const std::function<int16_t()>& write);

// WriteInUnit, and while it answers kStatusBusy: "<what> is in use by another
// program." with the retry question; the status of the last try.
int16_t WriteInUnitWithRetry(const std::string& what, const std::function<int16_t()>& write);

}  // namespace suite::duerun
