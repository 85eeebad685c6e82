// What the credit run and the deletion run share; see credit_run.h.
#include "payables/owerun1/credit_run.h"

#include <string>

#include "payables/lib/ap_menu.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_reports.h"
#include "runtime/core/dates.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {


// Drives a credit or deletion run as a small state machine: the report question, then beginning
// balances, date and list of functions, with the last two supplied by the caller as callbacks
// naming the next step. Prompts answer through the shared screen, so its last key and input result
// must be read before the next prompt.
constexpr int kBeginningBalancesHelp = 199;

}  // namespace

int16_t WorkingDay() {
  const DateParse parsed = ParseDate(ProgramShared().WorkingDate);
  return parsed.status == 0 ? parsed.dayNumber : kNoDate;
}

ContinueAnswer ConfirmBeginningBalances() {
  auto& screen = SharedScreen();
  screen.MessageCode = "074";
  screen.MessageText.clear();
  screen.MessagePrompt = "01KH]Do you want to continue? (Y/N):<Y003301>";
  // The value -1 means yes and is set beforehand, so yes is the default answer.
  screen.YesNoAnswer = -1;
  ShowMessageBox();
  // Tested before the answer, which may still hold the preset yes when the user has backed out.
  if (IsBackKey(screen.LastKey) || screen.InputResult > 1) return ContinueAnswer::Back;
  return screen.YesNoAnswer == -1 ? ContinueAnswer::Yes : ContinueAnswer::No;
}

bool AskBeginningBalances(bool& beginningBalances) {
  auto& screen = SharedScreen();
  for (;;) {
    const std::string answer = InputPromptField("Beginning Balances (Y/N)?", 3, 1, "N", "YN",
                                                "{  0*0}", std::to_string(kBeginningBalancesHelp));
    const int key = screen.LastKey;
    // The menu keys come first; the broader test below would otherwise be able to catch them and
    // ask again.
    if (key == kKeyF10 || key == kKeyShiftF10) return false;
    if (IsBackKey(key) || screen.InputResult > 1) continue;
    if (answer != "Y") {
      beginningBalances = false;
      return true;
    }
    switch (ConfirmBeginningBalances()) {
      case ContinueAnswer::Yes:
        beginningBalances = true;
        return true;
      case ContinueAnswer::No:
        return false;
      case ContinueAnswer::Back:
        // Leaves only the switch, so the loop asks the question again.
        break;
    }
  }
}

void RunCreditRun(const std::function<RunStep(CreditRun&)>& askDate,
                  const std::function<RunStep(const CreditRun&)>& choose) {
  auto& screen = SharedScreen();
  CreditRun run;
  run.date = WorkingDay();
  ShowMarkup("[C]<>");
  SetHotKeyBar("0 F10 - Menu ");
  run.report = AskControlReport(true, 80) == -1;
  // Leaving the report question skips every step but still reaches the closing calls at the end.
  RunStep step = screen.InputResult > 1 ? RunStep::Menu : RunStep::BeginningBalances;
  if (step != RunStep::Menu) {
    ShowMarkup("[M0101KH]<>");
    ClearScreenRows(2, 21);
  }
  while (step != RunStep::Menu) {
    switch (step) {
      case RunStep::BeginningBalances:
        step = AskBeginningBalances(run.beginningBalances) ? RunStep::Date : RunStep::Menu;
        break;
      case RunStep::Date:
        step = askDate(run);
        break;
      case RunStep::Choice:
        step = choose(run);
        break;
      case RunStep::Menu:
        break;
    }
  }
  ClosePayablesReport(run.report);
  ShowPayablesMenu();
}

// Leaves the shared slot, key number and operation changed, so callers must set their own before
// the next file access.
bool PayablesFileHasEntries(int16_t slot) {
  auto& s = Shared();
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  s.RecordOperation = kSeekFirst;
  SeekKey();
  // Statuses up to key-not-found are no error: an empty file just answers false.
  if (s.FileStatus > kStatusKeyNotFound) ReportPayablesFileError();
  return EntryFound(s.FileStatus);
}

}  // namespace suite
