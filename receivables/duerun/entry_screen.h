// Small screen helpers of the DUERUN functions: one field edited over the
// shared edit variables, messages by code, yes/no answer lines, and the bounded
// retry of a record lock another workstation holds. Internal to receivables/duerun.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "receivables/lib/ar_records.h"
#include "runtime/screen/field_entry.h"

namespace suite::duerun {

struct FieldExit : FieldEntryExit {
  bool Back() const;   // Escape, Up, Shift-Tab
  bool Done() const;   // F10
};

// Each shows `markup` (a line ending in one open field) and edits its value.
FieldExit EditText(const std::string& markup, std::string& value, int length, const std::string& allowed = "");
FieldExit EditNumber(const std::string& markup, double& value);
FieldExit EditDate(const std::string& markup, int16_t& value);

// The processing date of the parameter string (the default of every date
// prompt) as a day number; 0 when it is not a date.
int16_t ProcessingDate();

// The message box: an area code (or ""), a text, and the standard Enter line.
void Message(const std::string& code, const std::string& text = "");
// The message box with a Y answer line; true for yes. `defaultYes` is the answer Enter gives.
bool AskMessageYesNo(const std::string& code, const std::string& text, const std::string& prompt,
                     bool defaultYes = true);

// A question with a Y field (`markup`), `offered` the answer Enter gives; false
// when the user left it, else the answer in `answer`.
bool AskYesNoLine(const std::string& markup, bool offered, bool& answer);

// Shows the pop-up menu `definition` with `items` and closes it again: the item
// chosen (1..n), or the key that left the menu.
int16_t ChooseFromMenu(const std::string& definition, const std::vector<std::string>& items);

// A lock refused elsewhere: `tryLock` is asked again after each message until it
// succeeds (true) or the user stops after `what` was named (false). At most
// kLockAttempts tries.
inline constexpr int kLockAttempts = 5;
bool RetryLock(const std::string& what, const std::function<bool()>& tryLock);

// One try at the options record "AR" under lock 3: true with the record as read
// after the lock was granted; false, holding nothing, when the lock was refused
// or the record could not be read.
bool LockAndReadOptions(ArOptionsRecord& options);

}  // namespace suite::duerun
