// Checks the payables entry forms share; see ap_form_checks.h.
#include "payables/lib/ap_form_checks.h"

#include <cstdlib>

#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_screen_engine.h"
#include "payables/lib/ap_shared.h"
#include "runtime/program/parameter_string.h"
#include "runtime/screen/screen.h"

namespace suite {

// Lets entry forms pick an account code from a list, test and show its account, and check a typed
// G/L account first for length and then against the chart. Codes serve directly as table indexes.
// Zero means no choice from ChooseAccountCode but success from CheckGLAccountLine.
int ChooseAccountCode(const std::vector<std::string>& lines, std::string_view title, const AccountListPlace& place) {
  if (lines.empty()) return 0;
  const int columns = lines.size() > place.oneColumnUpTo ? 2 : 1;
  const int chosen = ChooseFromList(place.menuType, 1, place.defaultChoice, place.code, 1, place.row, place.column, 0,
                                    0, columns, lines, title, "");
  if (chosen < 1 || chosen > static_cast<int>(lines.size())) return 0;
  // The code is read from the line's text, as it can differ from the line's place in the list: " 1
  // - 20000" gives 1.
  return std::atoi(lines[static_cast<size_t>(chosen - 1)].substr(0, 2).c_str());
}

bool CodeHasAccount(int code, const AccountTable& table) {
  return code >= 1 && code <= 9 && table[static_cast<size_t>(code)] != 0;
}

void ShowCodeAccount(int screen, int line, double account) {
  ShowMarkup("[M" + TwoDigits(ScreenFieldRow(screen, line)) + TwoDigits(ScreenFieldColumn(screen, line) + 2) + "L]" +
             MarkupLiteral(ChartAccountText(account)) + "<>");
}

int CheckGLAccountLine(double& account, int line) {
  const char digit = PayablesShared().CompanyAccountDigit;
  const double normalized = NormalizeGLAccount(account, digit);
  if (normalized < 0) {
    ShowFormMessage("", InvalidAccountLengthText(digit));
    return line;
  }
  // The caller keeps the normalized account even when the chart check below refuses it.
  account = normalized;
  if (!ValidateGLAccount(normalized)) {
    ShowFormMessage("014");
    return line;
  }
  return 0;
}

}  // namespace suite
