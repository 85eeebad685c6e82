// The open-credit form and its checks; see credit_forms.h.
//
// The distribution total under the lines is always the sum of the eight amounts as
// they stand; a line moved into with no amount takes what the other lines leave of the
// credit amount.
#include <cmath>

#include "payables/lib/ap_accounts.h"
#include "payables/lib/ap_activity.h"
#include "payables/lib/ap_form_checks.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_screen_engine.h"
#include "payables/lib/ap_shared.h"
#include "payables/owerun1/credit_forms.h"
#include "runtime/core/dates.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Runs the entry of one open credit on a screen of the invoice layout, checking it field by field
// and then as a whole. EditOpenCreditForm copies the record, turns the copy's amounts positive and
// hands it to the form engine together with ValidateOpenCreditField as its check. The checks do
// not get the record: they read and change the shared edit values through Edit, so rounding or a
// filled-in amount lands in the values being edited. EditOpenCreditForm does not load its screen,
// so LoadOpenCreditScreen has to run before it.
constexpr int kMarkupLine = 20;
constexpr int kGLListColumn = 40;

// From the fifth line on, accounts and amounts alternate; ValidateOpenCreditField counts on that
// order when it halves a line number, so the two must change together.
const std::string_view kOpenCreditScreenDefinition =
    "3,\"Credit Date\",5,25,8,\"!  80\",218\n"
    "5,\"Credit Amount\",7,25,11,\"!  80\",219\n"
    "25,\"A/P Account Code\",9,25,1,\"!2 80\",220\n"
    "30,\"Comment\",11,25,25,\"  80\",211\n"
    "9,\"Account 1\",7,55,6,\"!G 80\",053\n"
    "17,\"Amount 1\",7,64,11,\"!  80\",054\n"
    "10,\"Account 2\",8,55,6,\"!G 80\",053\n"
    "18,\"Amount 2\",8,64,11,\"!  80\",054\n"
    "11,\"Account 3\",9,55,6,\"!G 80\",053\n"
    "19,\"Amount 3\",9,64,11,\"!  80\",054\n"
    "12,\"Account 4\",10,55,6,\"!G 80\",053\n"
    "20,\"Amount 4\",10,64,11,\"!  80\",054\n"
    "13,\"Account 5\",11,55,6,\"!G 80\",053\n"
    "21,\"Amount 5\",11,64,11,\"!  80\",054\n"
    "14,\"Account 6\",12,55,6,\"!G 80\",053\n"
    "22,\"Amount 6\",12,64,11,\"!  80\",054\n"
    "15,\"Account 7\",13,55,6,\"!G 80\",053\n"
    "23,\"Amount 7\",13,64,11,\"!  80\",054\n"
    "16,\"Account 8\",14,55,6,\"!G 80\",053\n"
    "24,\"Amount 8\",14,64,11,\"!  80\",054\n"
    "0,0,0,0,0,,000\n";

const std::vector<std::string>& Labels() {
  static const std::vector<std::string> labels = {
      "[M0501KL]",
      "Credit Date...........: [M0052]* * * Distribution * * *[R]",
      "[M0052]..Account.......Amount..[R]",
      "Credit Amount.........:[M0051]1.[R]",
      "[M0051]2.[R]",
      "A/P Account Code......:[M0051]3.[R]",
      "[M0051]4.[R]",
      "Comment...............:[M0051]5.[R]",
      "[M0051]6.[R]",
      "[M0051]7.[R]",
      "[M0051]8.[R]",
      "[M0064]===========[R]",
      "<>"};
  return labels;
}


// The members are references into the shared edit values, not copies: what is assigned through one
// Edit is seen by the next one made.
struct Edit {
  ScreenEditValues& v = PayablesEditValues();
  int16_t& date = v.ScreenIntegers[kOcDate];
  double& amount = v.ScreenNumbers[kOcAmount];
  int16_t& apCode = v.ScreenIntegers[kOcAPCode];
  double& account(int j) { return v.ScreenNumbers[static_cast<size_t>(OcAccountLine(j))]; }
  double& lineAmount(int j) { return v.ScreenNumbers[static_cast<size_t>(OcAmountLine(j))]; }
  // Each amount is rounded before it is added and the sum is rounded again, so the result can be
  // compared by == with a rounded credit amount. With `leaving` at j the sum skips line j; the
  // default -1 matches no line.
  double Total(int leaving = -1) {
    double total = 0;
    for (int j = 0; j < kDistributionLines; ++j)
      if (j != leaving) total += RoundCents(lineAmount(j));
    return RoundCents(total);
  }
};

void ShowTotal(Edit& e) {
  double total = e.Total();
  InputField("[H]<Q176411!", {total});
}

// The A/P account code: the list on 0 or F2 (at the field, the current code first),
// then the code's account.
int CheckAPCode(const OpenCreditFormState& st, Edit& e, uint16_t key, bool listed) {
  // ValidateAll passes `listed` as false, so the check of the whole form goes straight to the test
  // below without opening a list.
  if (listed && (e.apCode == 0 || key == kKeyF2)) {
    AccountListPlace place;
    place.menuType = 3;
    place.defaultChoice = e.apCode;
    place.code = 3;
    place.row = ScreenFieldRow(kOpenCreditScreen, kOcAPCode);
    place.column = ScreenFieldColumn(kOpenCreditScreen, kOcAPCode);
    place.oneColumnUpTo = 3;
    const int chosen = ChooseAccountCode(st.apLines, "<A/P Acct.>", place);
    if (chosen == 0) return kOcAPCode;  // the list left: the cursor stays
    e.apCode = static_cast<int16_t>(chosen);
  }
  // Has to come before the next line, which uses the code as an index into the accounts.
  if (!CodeHasAccount(e.apCode, st.apAccounts)) return FormCheckFails("013", kOcAPCode);
  ShowCodeAccount(kOpenCreditScreen, kOcAPCode, st.apAccounts[static_cast<size_t>(e.apCode)]);
  return 0;
}

int ValidateAll(const OpenCreditFormState& st, Edit& e) {
  if (e.date == kNoDate || e.date == kDateNotSet) return kOcDate;
  e.amount = RoundCents(e.amount);
  if (e.amount < 0) return FormCheckFails("104", kOcAmount);
  if (const int failed = CheckAPCode(st, e, 0, false)) return failed;
  // Tested before the single lines: a credit of 100.00 spread as 60.00 and 30.00 totals 90.00 and
  // sends the cursor to the first account.
  if (e.Total() != e.amount) return FormCheckFails("015", OcAccountLine(0));
  for (int j = 0; j < kDistributionLines; ++j) {
    e.lineAmount(j) = RoundCents(e.lineAmount(j));
    // An empty line is skipped wherever it stands, so gaps between used lines are accepted; a line
    // with one half filled goes on to the checks below.
    if (e.account(j) == 0 && e.lineAmount(j) == 0) continue;
    if (e.lineAmount(j) == 0) return FormCheckFails("093", OcAmountLine(j));
    if (const int failed = CheckGLAccountLine(e.account(j), OcAccountLine(j))) return failed;
  }
  return 0;
}

}  // namespace

void LoadOpenCreditScreen() {
  LoadScreenDefinition(kInvoiceSlot, kOpenCreditScreen, kMarkupLine, kOpenCreditScreenDefinition);
}

int ValidateOpenCreditField(const OpenCreditFormState& st, int line, uint16_t key) {
  Edit e;
  if (line == 0) {
    const int failed = ValidateAll(st, e);
    ShowTotal(e);
    return failed;
  }
  const bool back = IsBackKey(key);
  const bool forward = !back;
  switch (line) {
    case kOcDate:
      if (e.date == kNoDate || e.date == kDateNotSet) return kOcDate;  // a date is needed: the cursor stays
      if (back) {
        for (int j = kDistributionLines - 1; j >= 0; --j)
          if (e.account(j) != 0) return OcAmountLine(j);
        return kOcComment;
      }
      return 0;
    case kOcAmount:
      e.amount = RoundCents(e.amount);
      if (e.amount < 0) return FormCheckFails("104", kOcAmount);
      return 0;
    case kOcAPCode:
      return CheckAPCode(st, e, key, true);
    case kOcComment:
      return 0;
    default:
      break;
  }
  if (line < OcAccountLine(0) || line > OcAmountLine(kDistributionLines - 1)) return 0;
  // Halving the offset from the first account gives the distribution line: offset 5 gives j = 2,
  // and since it is not that line's account it is its amount.
  const int j = (line - OcAccountLine(0)) / 2;
  if (line == OcAccountLine(j)) {
    e.amount = RoundCents(e.amount);
    e.lineAmount(j) = RoundCents(e.lineAmount(j));
    // F2 is excepted so that the account list can still be opened on an empty line. With 100.00
    // spread as 60.00 and 40.00, moving into the empty third line finds the total reached.
    if (key != kKeyF2 && e.account(j) == 0 && e.lineAmount(j) == 0 && e.Total() == e.amount)
      return forward ? kOcDate : 0;  // the distribution is complete: on to the date
    if (back) {
      // Going back never holds the cursor on an empty line; an account typed is checked.
      if (e.account(j) != 0)
        if (const int failed = CheckGLAccountLine(e.account(j), line)) return failed;
      ShowTotal(e);
      return 0;
    }
    if (GLInterfaced() && (key == kKeyF2 || e.account(j) == 0)) {
      double chosen = e.account(j);
      EnterGLAccount(ScreenFieldRow(kOpenCreditScreen, line) + 1, kGLListColumn, e.account(j), chosen);
      // The choice is held in `chosen` until here, so Escape keeps the account as it was.
      if (SharedScreen().LastKey == kKeyEscape) return line;
      e.account(j) = chosen;
    }
    if (const int failed = CheckGLAccountLine(e.account(j), line)) return failed;
    // Total(j) leaves this line out: of 100.00 with 60.00 on the others, it takes 40.00. If the
    // others exceed the credit, the remainder is negative.
    if (std::fabs(e.lineAmount(j)) < 0.01) e.lineAmount(j) = RoundCents(e.amount - e.Total(j));
    ShowTotal(e);
    return 0;
  }
  e.lineAmount(j) = RoundCents(e.lineAmount(j));
  // Going back may leave the amount at zero; going forward may not.
  if (!back && e.lineAmount(j) == 0) return FormCheckFails("093", line);
  ShowTotal(e);
  return 0;
}

// `credit` is rewritten only when the form ends with -1; on another result the caller's record
// stays unchanged.
int EditOpenCreditForm(const OpenCreditFormState& state, std::string& credit) {
  // The record holds the amounts negative; the form shows them positive.
  const auto negate = [](std::string& r) {
    const auto flip = [&r](int field) {
      const double value = FieldNumber(kInvoiceSlot, field, r);
      // Zero is kept apart because negating it would give a negative zero.
      SetFieldNumber(kInvoiceSlot, field, value == 0 ? 0.0 : -value, r);
    };
    flip(kInvAmount);
    for (int j = 0; j < kDistributionLines; ++j) flip(kInvFirstAmount + j);
  };
  std::string shown = credit;
  negate(shown);
  PayablesForm form;
  form.slot = kInvoiceSlot;
  form.screen = kOpenCreditScreen;
  form.start = 1;
  form.markupLine = kMarkupLine;
  form.labels = Labels();
  form.validate = [&state](int line, uint16_t key) { return ValidateOpenCreditField(state, line, key); };
  form.accept = [] { return AskAcceptForm(kOcComment); };
  // Summed from `credit`, whose amounts are still negative, hence the minus: -60.00 and -40.00
  // show as 100.00.
  double total = RoundCents(-SumDistribution(credit));
  ShowFormLabels(form);
  InputField("[H]<Q176411!", {total});
  const int result = RunPayablesForm(form, shown);
  if (result != -1) return result;
  // The same flip a second time restores the record's signs before it is handed back.
  negate(shown);
  credit = shown;
  return -1;
}

}  // namespace suite
