// Screen helpers of the DUERUN functions; see entry_screen.h.
#include "receivables/duerun/entry_screen.h"

#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/core/dates.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::duerun {

// Wraps the runtime's field editors, message boxes, pop-up menu and record lock for the DUERUN
// screens. An edit returns a FieldExit, and the caller asks its Back and Done instead of comparing
// results and keys. RetryLock repeats a lock attempt with a question between tries, and
// LockAndReadOptions is one such attempt that hands over the options record.
bool FieldExit::Back() const { return result == 1 || result == 2 || key == kKeyEscape; }
bool FieldExit::Done() const { return key == kKeyF10; }

FieldExit EditText(const std::string& markup, std::string& value, int length, const std::string& allowed) {
  return {EditTextField(markup, value, length, allowed)};
}

FieldExit EditNumber(const std::string& markup, double& value) { return {EditNumberField(markup, value)}; }

FieldExit EditDate(const std::string& markup, int16_t& value) { return {EditIntegerField(markup, value)}; }

int16_t ProcessingDate() {
  const DateParse parsed = ParseDate(ProgramShared().WorkingDate);
  return parsed.status == 0 ? parsed.dayNumber : 0;
}

void Message(const std::string& code, const std::string& text) { ShowArMessage(code, text, PromptEnterToContinue()); }

bool AskMessageYesNo(const std::string& code, const std::string& text, const std::string& prompt, bool defaultYes) {
  return AskMessageBoxYesNo(code, text, prompt, defaultYes);
}

// YesNoAnswer carries the offered answer in and the reply out, -1 for yes and 0 for no. When the
// field is left, `answer` keeps its earlier value.
bool AskYesNoLine(const std::string& markup, bool offered, bool& answer) {
  auto& screen = SharedScreen();
  screen.MarkupStart = 0;
  screen.MarkupText() = markup;
  screen.YesNoAnswer = offered ? -1 : 0;
  AskYesNo();
  if (screen.InputResult > 1) return false;
  answer = screen.YesNoAnswer == -1;
  return true;
}

int16_t ChooseFromMenu(const std::string& definition, const std::vector<std::string>& items) {
  return ChooseFromPopupMenu(definition, items);
}

// With five attempts the question comes at most four times: the fifth refusal goes straight to the
// closing message. Answering no ends the loop without that message.
bool RetryLock(const std::string& what, const std::function<bool()>& tryLock) {
  for (int attempt = 1; attempt <= kLockAttempts; ++attempt) {
    if (tryLock()) return true;
    if (attempt == kLockAttempts) break;
    if (!AskMessageYesNo("", what + " is in use by another program.  Try again? (attempt " + std::to_string(attempt) +
                                 " of " + std::to_string(kLockAttempts) + ")",
                         "03K][H]TRY AGAIN - Y/N:<Y001901>"))
      return false;
  }
  Message("", what + " is still in use by another program.  Please try again later.");
  return false;
}

bool LockAndReadOptions(ArOptionsRecord& options) {
  constexpr int16_t kOptionsLock = 3;
  const int16_t slot = ArShared().ArOptionsFileSlot;
  if (!ReadArRecordByKey(slot, std::string(kArOptionsKey))) return false;
  int16_t granted = 0;
  LockRecord(kOptionsLock, granted);
  if (granted != -1) return false;
  // Read again under the lock, because another program may have rewritten the record between the
  // first read and the grant. After success the lock is still held, and the caller has to release
  // it.
  if (!ReadArRecordByKey(slot, std::string(kArOptionsKey))) {
    UnlockRecord(kOptionsLock);
    return false;
  }
  options = ArOptionsLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(slot)]);
  return true;
}

}  // namespace suite::duerun
