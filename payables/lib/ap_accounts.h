// The payables options' accounts and G/L account entry: the options record, the
// discounts-taken account, the A/P and cash account tables of codes 1 to 9, and the G/L
// account field with its pick list over the chart and its check.
//
// The G/L chart (slot 1, the general ledger's own file): key 1 is the account
// right-justified in 6 followed by a two-character type; only accounts of type "2 "
// can be posted to, listed and accepted. The list shows the account and 25
// characters of the record from position 7.
//
// Invariants:
// - Without the general ledger installed and interfaced every account is valid and
//   no chart is read; an empty chart accepts every account too.
// - The options passwords (fields 2 and 3) are blanked in every copy of the options
//   record handed out here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace suite {

// Nine accounts by code: element 0 the number of non-zero accounts, 1..9 the accounts.
using AccountTable = std::array<double, 10>;

// The account of code 1-9 in a table; 0 for any other code.
inline double AccountOfCode(const AccountTable& table, double code) {
  return code >= 1 && code <= 9 ? table[static_cast<size_t>(code)] : 0;
}

// Seeks "AP" in `slot` and returns the record (passwords blanked); empty when missing.
std::string ReadPayablesOptions(int16_t slot);
// Options field 14.
double ReadDiscountAccount(int16_t slot);
// The tables of options fields 17-25 (A/P) and 26-34 (cash), with one list line
// " " + code + " -" + account (" 1 - 20000") per non-zero account in code order.
void LoadAPAccounts(std::vector<std::string>& lines, AccountTable& accounts);
void LoadCashAccounts(std::vector<std::string>& lines, AccountTable& accounts);
// The same from an options record (the loaders read slot 2).
void AccountTableFromOptions(const std::string& options, int firstField, std::vector<std::string>& lines,
                             AccountTable& accounts);

// The chart key text of an account: right-justified in 6, six blanks for 0.
std::string ChartAccountText(double account);
// Whether a chart key may be posted to: characters 7-8 are "2" and a blank.
bool IsPostingAccountKey(const std::string& chartKey);

// The G/L account field's pick list at (row, column): `result` the chosen account, or
// `account` with LastKey 27 when the list is left. Without the general ledger
// installed and interfaced `result` is `account` unchanged.
void EnterGLAccount(int row, int column, double account, double& result);
// The paged list of posting accounts from `startKey`, `rows` lines a page; the chosen
// key's account part, or "" (with LastKey 27) when nothing was chosen; "No selections
// available." when the chart holds no posting account from there on.
std::string SelectGLAccountFromList(const std::string& startKey, int rows, int row = 2, int column = 1);
// True without the general ledger interfaced and for an empty chart; otherwise the
// first key at or after the account's text must begin with it and be a posting account.
bool ValidateGLAccount(double account);

}  // namespace suite
