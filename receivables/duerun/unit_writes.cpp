// One change as one unit of work; see unit_writes.h.
#include "receivables/duerun/unit_writes.h"

#include "receivables/duerun/entry_screen.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/unit_of_work.h"

namespace suite::duerun {

int16_t WriteInUnit(const std::function<int16_t()>& write) {
  UnitOfWork unit;
  const int16_t status = write();
  if (status != kStatusOk) {
    unit.Abandon();
    return status;
  }
  // The commit can fail although each call succeeded, so its status is the answer.
  return unit.Commit();
}

// Each try calls `write` again from its start in a new unit, so `write` must not build on what a
// failed try left in its captured variables.
int16_t WriteInUnitWithRetry(const std::string& what, const std::function<int16_t()>& write) {
  while (true) {
    const int16_t status = WriteInUnit(write);
    if (status != kStatusBusy) return status;
    if (!AskMessageYesNo("", what + " is in use by another program.  Nothing of it was written.",
                         "03K][H]RETRY - Y/N:<Y001601>"))
      return status;
  }
}

}  // namespace suite::duerun
