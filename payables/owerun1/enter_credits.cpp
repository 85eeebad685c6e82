// Enter Credits (selection 3): a credit run (a control report or not, beginning
// balances or not, the credit date), then the choice of open credits or specific
// credits, as often as the user likes; leaving the run closes its control report and
// returns to the payables menu.
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_menu.h"
#include "payables/lib/ap_prompts.h"
#include "payables/owerun1/credit_run.h"
#include "payables/owerun1/owerun1.h"
#include "runtime/core/dates.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {


constexpr int kCreditDateHelp = 315;

RunStep AskCreditDate(CreditRun& run) {
  for (;;) {
    run.date = InputDateField("Credit Date:", 5, 1, run.date, "", std::to_string(kCreditDateHelp));
    if (IsBackKey(SharedScreen().LastKey)) return RunStep::BeginningBalances;
    if (run.date != kNoDate && run.date != kDateNotSet) return RunStep::Choice;
  }
}

RunStep ChooseCredit(const CreditRun& run) {
  auto& screen = SharedScreen();
  const std::vector<std::string> items{"O - Enter Open Credits<221>", "S - Enter Specific Credits "};
  for (;;) {
    ShowMarkup("[M0101KL]<>");
    const int chosen = ChooseFromList(3, 1, 0, 3, 2, 0, 0, 0, 0, 1, items, "OS<<Select Credit>", "");
    if (chosen == 0)
      return screen.LastKey == kKeyF10 || screen.LastKey == kKeyShiftF10 ? RunStep::Date : RunStep::BeginningBalances;
    if (chosen == 1) EnterOpenCredits(run);
    else EnterSpecificCredits(run);
    const int key = screen.LastKey;
    ClearScreenRows(2, 21);
    if (!IsBackKey(key)) return RunStep::Date;
  }
}

}  // namespace

void EnterCredits() {
  auto& screen = SharedScreen();
  if (!PayablesFileHasEntries(kVendorSlot)) {
    ShowPayablesMessage("038");
    screen.LastKey = screen.InputResult = kKeyF10;
    ShowPayablesMenu();
    return;
  }
  RunCreditRun(AskCreditDate, ChooseCredit);
}

}  // namespace suite
