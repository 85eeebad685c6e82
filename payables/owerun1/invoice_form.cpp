// The invoice form of Enter Invoices and its checks.
//
// The form edits the invoice record through the screen engine: dates, amounts, the
// discount (as a percentage or an amount, each kept in step with the other), the A/P
// account code, a comment, a pre-payment by check (cash account code and check
// number) and up to eight distribution lines of G/L account and amount, whose total
// is shown under them and must equal the amount due.
//
// Moving back out of a field never holds the cursor for a relation between two fields
// (a discount not below the amount, a due date before the invoice date): the user may
// go back to mend the other field; every check runs again before the invoice is
// accepted.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "payables/lib/ap_accounts.h"
#include "payables/lib/ap_activity.h"
#include "payables/lib/ap_form_checks.h"
#include "payables/lib/ap_invoice_posting.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_prompts.h"
#include "payables/lib/ap_screen_engine.h"
#include "payables/lib/ap_shared.h"
#include "payables/owerun1/invoice_entry.h"
#include "payables/owerun1/invoice_rules.h"
#include "runtime/core/dates.h"
#include "runtime/program/parameter_string.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {

const std::string_view kInvoiceScreenDefinition =
    "3,\"Invoice Date\",5,26,8,\"!  80\",204\n"
    "5,\"Amount Due\",6,26,11,\"! P80\",205\n"
    "6,\"Due Date\",7,26,8,\"!  80\",206\n"
    "31,\"Discount %\",8,26,8,\"!  80\",207\n"
    "7,\"Discount Amount\",9,26,11,\"!  80\",208\n"
    "8,\"Discount Date\",10,26,8,\"!  80\",209\n"
    "25,\"A/P Account Code\",11,26,1,\"!2 80\",210\n"
    "30,\"Comment\",12,26,25,\"  80\",211\n"
    "32,\"Pre-Paid\",13,26,1,\"!  80\",212\n"
    "26,\"Cash Account Code\",14,26,1,\"!2 80\",213\n"
    "33,\"Check Number\",15,26,8,\"!  80\",214\n"
    "9,\"Account 1\",7,56,6,\"!G 80\",053\n"
    "17,\"Amount 1\",7,65,11,\"!  80\",054\n"
    "10,\"Account 2\",8,56,6,\"!G 80\",053\n"
    "18,\"Amount 2\",8,65,11,\"!  80\",054\n"
    "11,\"Account 3\",9,56,6,\"!G 80\",053\n"
    "19,\"Amount 3\",9,65,11,\"!  80\",054\n"
    "12,\"Account 4\",10,56,6,\"!G 80\",053\n"
    "20,\"Amount 4\",10,65,11,\"!  80\",054\n"
    "13,\"Account 5\",11,56,6,\"!G 80\",053\n"
    "21,\"Amount 5\",11,65,11,\"!  80\",054\n"
    "14,\"Account 6\",12,56,6,\"!G 80\",053\n"
    "22,\"Amount 6\",12,65,11,\"!  80\",054\n"
    "15,\"Account 7\",13,56,6,\"!G 80\",053\n"
    "23,\"Amount 7\",13,65,11,\"!  80\",054\n"
    "16,\"Account 8\",14,56,6,\"!G 80\",053\n"
    "24,\"Amount 8\",14,65,11,\"!  80\",054\n"
    "0,0,0,0,0,,000\n";

namespace {

const std::vector<std::string>& Labels() {
  static const std::vector<std::string> labels = {
      "[M0501KL]",
      "Invoice Date...........: [M0053]* * * Distribution * * *[R]",
      "Amount Due.............: [M0053]..Account.......Amount..[R]",
      "Due Date...............:[M0052]1.[R]",
      "Discount %.............:[M0052]2.[R]",
      "Discount Amount........:[M0052]3.[R]",
      "Discount Date..........:[M0052]4.[R]",
      "A/P Account Code.......:[M0052]5.[R]",
      "Comment................:[M0052]6.[R]",
      "Pre-Paid (Y/N).........:[M0052]7.[R]",
      "Cash Account Code......:[M0052]8.[R]",
      "Check Number...........:[M0065]===========[R]",
      "<>"};
  return labels;
}


constexpr int kGLListColumn = 40;

struct Edit {
  ScreenEditValues& v = PayablesEditValues();
  int16_t& date = v.ScreenIntegers[kLineDate];
  double& amount = v.ScreenNumbers[kLineAmount];
  int16_t& due = v.ScreenIntegers[kLineDueDate];
  double& percentage = v.ScreenNumbers[kLinePercent];
  double& discount = v.ScreenNumbers[kLineDiscount];
  int16_t& discountDate = v.ScreenIntegers[kLineDiscountDate];
  int16_t& apCode = v.ScreenIntegers[kLineAPCode];
  int16_t& prePaid = v.ScreenIntegers[kLinePrePaid];
  int16_t& cashCode = v.ScreenIntegers[kLineCashCode];
  double& checkNumber = v.ScreenNumbers[kLineCheckNumber];
  double& account(int j) { return v.ScreenNumbers[static_cast<size_t>(AccountLine(j))]; }
  double& lineAmount(int j) { return v.ScreenNumbers[static_cast<size_t>(AmountLine(j))]; }
  double DistributionTotal() {
    double total = 0;
    for (int j = 0; j < kDistributionLines; ++j) total += lineAmount(j);
    return RoundCents(total);
  }
};

void ShowDistributionTotal(Edit& e) {
  double total = e.DistributionTotal();
  InputField("[H]<Q166511!", {total});
}

// A distribution account: its length and its place in the chart. 0 when it passes,
// else the line (the message shown).
int CheckAccount(Edit& e, int j) { return CheckGLAccountLine(e.account(j), AccountLine(j)); }

// The checks of a code line (A/P or cash): the list on 0 or F2, then the code. 0 when
// it passes, else the line.
int CheckCodeLine(int16_t& code, int line, uint16_t key, bool listed, const std::vector<std::string>& lines,
                  const AccountTable& table, std::string_view title, const char* message) {
  if (listed && (code == 0 || key == kKeyF2)) {
    const int chosen = ChooseAccountCode(lines, title, AccountListPlace{});
    if (chosen == 0) return line;  // the list left: the cursor stays
    code = static_cast<int16_t>(chosen);
  }
  if (!CodeHasAccount(code, table)) return FormCheckFails(message, line);
  ShowCodeAccount(kInvoiceScreen, line, table[static_cast<size_t>(code)]);
  return 0;
}

int CheckCheckNumber(Edit& e) {
  if (e.checkNumber == 0) return FormCheckFails("075", kLineCheckNumber);
  if (CheckNumberInUse(e.cashCode, e.checkNumber)) return FormCheckFails("076", kLineCheckNumber);
  return 0;
}

// Every check, in order, stopping at the first failure.
int ValidateAll(InvoiceFormState& st, Edit& e) {
  for (int line = kLineDate; line <= kLineCheckNumber; ++line)
    if (const int failed = ValidateInvoiceField(st, -line, kKeyF10)) return failed;
  if (e.prePaid != 0)
    if (const int failed = CheckCheckNumber(e)) return failed;
  if (e.DistributionTotal() != RoundCents(e.amount)) return FormCheckFails("015", AmountLine(0));
  for (int j = 0; j < kDistributionLines; ++j) {
    e.lineAmount(j) = RoundCents(e.lineAmount(j));
    if (e.account(j) == 0 && e.lineAmount(j) == 0) continue;
    if (e.lineAmount(j) == 0 && AtLeastOneCent(e.amount)) return FormCheckFails("093", AmountLine(j));
    if (const int failed = CheckAccount(e, j)) return failed;
  }
  return 0;
}

}  // namespace

void LoadInvoiceScreen() { LoadScreenDefinition(kInvoiceSlot, kInvoiceScreen, kInvoiceMarkupLine, kInvoiceScreenDefinition); }

// Line `line` left with `key`; a negative line is that line's part of the full check
// (no list opens, no move is named, only failures).
int ValidateInvoiceField(InvoiceFormState& st, int line, uint16_t key) {
  Edit e;
  if (line == 0) {
    const int failed = ValidateAll(st, e);
    ShowDistributionTotal(e);
    return failed;
  }
  const InvoiceEntryRun& run = *st.run;
  const bool full = line < 0;
  line = std::abs(line);
  const bool back = !full && IsBackKey(key);
  const bool forward = !full && !back;
  const auto date30 = [&] { return DaysAfter(e.date, 30).value_or(e.due); };

  switch (line) {
    case kLineDate:
      if (e.date == kNoDate || e.date == kDateNotSet) return kLineDate;  // a date is needed: the cursor stays
      if (back) {
        if (!AtLeastOneCent(e.amount)) return e.prePaid != 0 ? kLineCheckNumber : kLinePrePaid;
        for (int j = kDistributionLines - 1; j >= 0; --j)
          if (e.account(j) != 0) return AmountLine(j);
        return AccountLine(0);
      }
      return 0;
    case kLineAmount:
      if (e.amount < 0) return FormCheckFails("065", kLineAmount);
      if (!back && e.discount < 0 && e.amount > 0) return FormCheckFails("086", kLineAmount);
      if (forward || (full && e.due == kDateNotSet)) e.due = date30();
      return 0;
    case kLineDueDate:
      if (!back && e.due != 0 && e.due < e.date) return FormCheckFails("071", kLineDueDate);
      return 0;
    case kLinePercent:
      if (back || e.due == kDateNotSet) e.due = date30();
      if (e.percentage >= 100 || e.percentage < 0) return FormCheckFails("068", kLinePercent);
      if (e.percentage != st.percentage) {
        e.discount = DiscountOfPercentage(e.amount, e.percentage);
        st.percentage = e.percentage;
      }
      return 0;
    case kLineDiscount:
      e.discount = RoundCents(e.discount);
      if (AtLeastOneCent(e.amount)) e.percentage = PercentageOfDiscount(e.discount, e.amount);
      st.percentage = e.percentage;
      if (!back && e.discount >= e.amount) {
        e.percentage = st.percentage = 0;
        return FormCheckFails("067", kLineDiscount);
      }
      if (!back && AtLeastOneCent(e.amount) && e.discount < 0) {
        e.percentage = st.percentage = 0;
        return FormCheckFails("087", kLineDiscount);
      }
      if (e.discount != 0 && e.discountDate == kDateNotSet) e.discountDate = DaysAfter(e.date, 10).value_or(e.discountDate);
      if (forward && e.discount == 0) return kLineAPCode;
      return 0;
    case kLineDiscountDate:
      if (!back && AtLeastOneCent(e.discount) && e.discountDate != 0) {
        if (e.discountDate <= e.date) return FormCheckFails("062", kLineDiscountDate);
        if (e.discountDate > e.due) return FormCheckFails("063", kLineDiscountDate);
      }
      return 0;
    case kLineAPCode:
      return CheckCodeLine(e.apCode, kLineAPCode, key, !full, run.apLines, run.apAccounts, "<A/P Acct.>", "013");
    case kLineComment:
      return 0;
    case kLinePrePaid:
      if (e.prePaid != 0 && run.beginningBalances) return FormCheckFails("090", kLinePrePaid);
      if (e.prePaid == 0) {
        e.cashCode = 0;
        e.checkNumber = 0;
        BlankScreenField(kInvoiceScreen, kLineCashCode);
        BlankScreenField(kInvoiceScreen, kLineCheckNumber);
        ShowMarkup("[M" + TwoDigits(ScreenFieldRow(kInvoiceScreen, kLineCashCode)) + "28]" +
                   MarkupLiteral(std::string(6, ' ')) + "<>");
        if (forward) return AtLeastOneCent(e.amount) ? AccountLine(0) : kLineDate;
      }
      return 0;
    case kLineCashCode:
      if (e.prePaid == 0) return full ? 0 : (back ? kLinePrePaid : AccountLine(0));
      return CheckCodeLine(e.cashCode, kLineCashCode, key, !full, run.cashLines, run.cashAccounts, "<Cash Acct.>",
                           "022");
    case kLineCheckNumber:
      if (e.prePaid == 0) return full ? 0 : (back ? kLinePrePaid : AccountLine(0));
      if (full) return 0;  // checked after the other lines
      if (back) return 0;
      if (const int failed = CheckCheckNumber(e)) return failed;
      return AtLeastOneCent(e.amount) ? 0 : kLineDate;
    default:
      break;
  }

  // The distribution lines.
  const int j = (line - kLineFirstAccount) / 2;
  if (line < kLineFirstAccount || line > kLineLastAmount) return 0;
  if (line == AccountLine(j)) {
    if (back && j == 0) return e.prePaid != 0 ? kLineCheckNumber : kLinePrePaid;
    if (GLInterfaced() && (key == kKeyF2 || (e.account(j) == 0 && forward))) {
      double chosen = e.account(j);
      EnterGLAccount(ScreenFieldRow(kInvoiceScreen, line) + 1, kGLListColumn, e.account(j), chosen);
      if (SharedScreen().LastKey == kKeyEscape) return line;
      e.account(j) = chosen;
    }
    if (e.account(j) != 0)
      if (const int failed = CheckAccount(e, j)) return failed;
    if (forward && e.account(j) != 0 && e.lineAmount(j) == 0) {
      double others = 0;
      for (int k = 0; k < kDistributionLines; ++k)
        if (k != j) others += e.lineAmount(k);
      e.lineAmount(j) = RoundCents(e.amount - others);
    }
    ShowDistributionTotal(e);
    return 0;
  }
  e.lineAmount(j) = RoundCents(e.lineAmount(j));
  ShowDistributionTotal(e);
  if (!back && e.account(j) != 0 && e.lineAmount(j) == 0 && AtLeastOneCent(e.amount)) return FormCheckFails("093", line);
  return 0;
}

int EditInvoiceForm(const InvoiceEntryRun& run, std::string& invoice) {
  InvoiceFormState state{&run, FieldNumber(kInvoiceSlot, kInvDiscountPercent, invoice)};
  PayablesForm form;
  form.slot = kInvoiceSlot;
  form.screen = kInvoiceScreen;
  form.start = 1;
  form.markupLine = kInvoiceMarkupLine;
  form.labels = Labels();
  form.validate = [&state](int line, uint16_t key) { return ValidateInvoiceField(state, line, key); };
  form.accept = [] {
    const bool prePaid = PayablesEditValues().ScreenIntegers[kLinePrePaid] != 0;
    return AskAcceptForm(prePaid ? kLineCheckNumber : kLinePrePaid);
  };
  double total = RoundCents(SumDistribution(invoice));
  ShowFormLabels(form);
  InputField("[H]<Q166511!", {total});
  return RunPayablesForm(form, invoice);
}

}  // namespace suite
