// The entry forms of the two kinds of credit and their checks.
//
// The open-credit form edits an open credit's record (screen 1 of the invoice layout):
// its date, amount, A/P account code, comment and up to eight distribution lines whose
// total must equal the amount. The record holds the amounts negative; the form shows
// and takes them positive.
//
// The specific-credit form (screen 3 of the screen-only layout) takes the credit
// amount, its reference and the part of it for each distribution line of the invoice,
// beside the invoice's lines as the summary shows them (what is left of each after
// earlier credits).
//
// A check takes the line left and the key that left it (line 0: every check before the
// form is accepted); it answers 0 when the cursor may move on as the key says, else the
// line to go to (its message shown).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "payables/lib/ap_accounts.h"

namespace suite {

// ---- Open credits ----------------------------------------------------------------------

inline constexpr int kOpenCreditScreen = 1;
enum OpenCreditLine : int { kOcDate = 1, kOcAmount = 2, kOcAPCode = 3, kOcComment = 4 };
// Distribution line j (0-7): the account on line 5 + 2j, the amount on 6 + 2j.
inline constexpr int OcAccountLine(int j) { return 5 + 2 * j; }
inline constexpr int OcAmountLine(int j) { return 6 + 2 * j; }

struct OpenCreditFormState {
  std::vector<std::string> apLines;
  AccountTable apAccounts{};
};

void LoadOpenCreditScreen();
int ValidateOpenCreditField(const OpenCreditFormState& state, int line, uint16_t key);
// The form over `credit`: -1 accepted (the record holds the values, amounts negative),
// 2 dropped (F8).
int EditOpenCreditForm(const OpenCreditFormState& state, std::string& credit);

// ---- Specific credits ------------------------------------------------------------------

inline constexpr int kCreditScreen = 3;
inline constexpr int kCreditStart = 51;  // edit values of the credit screen: line n at 50 + n
enum CreditLine : int { kScAmount = 1, kScReference = 2 };
// The credit of distribution line j (0-7) is on line 3 + j.
inline constexpr int ScLineOf(int j) { return 3 + j; }

// The screen-only layout of the specific credits: the activity's five fields, then the
// credit amount (6), the eight line credits (7-14) and the reference (15).
extern const std::string_view kSpecificCreditLayout;

struct SpecificCreditFormState {
  std::string vendorId;
  double netInvoice = 0;
  std::array<double, 8> accounts{};   // the invoice's distribution accounts
  std::array<double, 8> remaining{};  // what is left of each line
};

void LoadSpecificCreditScreen();
int ValidateCreditField(const SpecificCreditFormState& state, int line, uint16_t key);
// The form over `credit` (a record of the screen-only layout): -1 accepted, 2 dropped.
int EditCreditForm(const SpecificCreditFormState& state, std::string& credit);

}  // namespace suite
