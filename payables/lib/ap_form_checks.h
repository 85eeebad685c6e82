// Checks that several payables entry forms share: an A/P or cash account code chosen
// from the options' table and shown with its account, and a G/L account's length and
// place in the chart.
//
// Invariants: a failed check has shown its message (the validator's message box,
// which keeps CurrentField and LastKey) and names the line to go back to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "payables/lib/ap_accounts.h"

namespace suite {

// Where and how an account-code list opens (ChooseFromList's values).
struct AccountListPlace {
  int menuType = 1;
  int defaultChoice = 0;
  int code = 0;
  int row = 0;     // 0: centred
  int column = 0;
  size_t oneColumnUpTo = 4;  // more lines than this make two columns
};

// The list of an account table's lines (" 1 - 20000"): the code of the line chosen, or
// 0 when the list was left or the table is empty.
int ChooseAccountCode(const std::vector<std::string>& lines, std::string_view title, const AccountListPlace& place);
// Whether code 1-9 has an account in the table.
bool CodeHasAccount(int code, const AccountTable& table);
// The account of a code shown after the code's field (line `line` of `screen`).
void ShowCodeAccount(int screen, int line, double account);
// A G/L account of a form line: its length (normalized in place) and its place in the
// chart. 0 when it passes, else `line` (the message shown).
int CheckGLAccountLine(double& account, int line);

}  // namespace suite
