// The checks of the invoice form over its edit values, one table: each field's
// message and where the cursor goes, the moves that skip a field, the defaults the
// checks fill in, and the full check before an invoice is accepted.
#include <gtest/gtest.h>

#include <functional>

#include "payables/lib/ap_accounts.h"
#include "payables/lib/ap_screen_engine.h"
#include "payables/owerun1/invoice_entry.h"
#include "payables/owerun1/tests/owerun1_fixture.h"

namespace suite::testing_ap {
namespace {

// Calls ValidateInvoiceField directly on the shared edit values, without running the program. Its
// result is the line the cursor must go to, and 0 means that the check names no line.
class InvoiceFormTest : public OwerunTest {
 protected:
  void SetUp() override {
    OwerunTest::SetUp();
    // The company must exist before its files are opened, and the accounts are loaded last. The
    // checks of A/P and cash codes depend on the account lists held in run_.
    MakeCompany({.demo = true, .ledger = true});
    Open();
    LoadInvoiceScreen();
    LoadAPAccounts(run_.apLines, run_.apAccounts);
    LoadCashAccounts(run_.cashLines, run_.cashAccounts);
  }
  // An invoice of 100.00 dated 03/15/24, due 04/14/24, A/P code 1, all of it on 61000.
  static void Good() {
    auto& v = PayablesEditValues();
    // Replaces the whole set of values, so nothing a previous case typed is left behind. Fields
    // not named below start out empty or zero.
    v = ScreenEditValues{};
    v.ScreenIntegers[kLineDate] = Day(2024, 3, 15);
    v.ScreenNumbers[kLineAmount] = 100;
    v.ScreenIntegers[kLineDueDate] = Day(2024, 4, 14);
    v.ScreenIntegers[kLineDiscountDate] = kDateNotSet;
    v.ScreenIntegers[kLineAPCode] = 1;
    // Dates, codes and yes/no answers are kept in ScreenIntegers, amounts, account numbers and the
    // check number in ScreenNumbers.
    v.ScreenNumbers[AccountLine(0)] = 61000;
    v.ScreenNumbers[AmountLine(0)] = 100;
  }
  static ScreenEditValues& V() { return PayablesEditValues(); }
  InvoiceEntryRun run_;
};

TEST_F(InvoiceFormTest, EachCheckTellsItsMessageAndKeepsTheCursor) {
  auto& v = V();
  const struct {
    const char* what;
    std::function<void()> change;
    int line;
    uint16_t key;
    const char* code;  // "" : a composed text, or no message with `text` empty
    const char* text;
    int goesTo;
    bool beginningBalances = false;
  } cases[] = {
      {"a negative amount", [&] { v.ScreenNumbers[kLineAmount] = -5; }, kLineAmount, kKeyEnter, "065", "", kLineAmount},
      {"a negative discount with an amount", [&] { v.ScreenNumbers[kLineDiscount] = -25; }, kLineAmount, kKeyEnter,
       "086", "", kLineAmount},
      {"due before the invoice date", [&] { v.ScreenIntegers[kLineDueDate] = Day(2024, 3, 1); }, kLineDueDate,
       kKeyEnter, "071", "", kLineDueDate},
      {"a percentage of 100", [&] { v.ScreenNumbers[kLinePercent] = 100; }, kLinePercent, kKeyEnter, "068", "",
       kLinePercent},
      {"amount and discount 0", [&] { v.ScreenNumbers[kLineAmount] = 0; }, kLineDiscount, kKeyEnter, "067", "",
       kLineDiscount},
      {"a negative discount against an amount", [&] { v.ScreenNumbers[kLineDiscount] = -5; }, kLineDiscount, kKeyEnter,
       "087", "", kLineDiscount},
      {"a discount date on the invoice date",
       [&] {
         // A discount is needed for the date to matter. The 15th equals the invoice date, which is
         // already too early.
         v.ScreenNumbers[kLineDiscount] = 2;
         v.ScreenIntegers[kLineDiscountDate] = Day(2024, 3, 15);
       },
       kLineDiscountDate, kKeyEnter, "062", "", kLineDiscountDate},
      {"a discount date after the due date",
       [&] {
         v.ScreenNumbers[kLineDiscount] = 2;
         v.ScreenIntegers[kLineDiscountDate] = Day(2024, 5, 1);
       },
       kLineDiscountDate, kKeyEnter, "063", "", kLineDiscountDate},
      {"an A/P code without an account", [&] { v.ScreenIntegers[kLineAPCode] = 5; }, kLineAPCode, kKeyEnter, "013", "",
       kLineAPCode},
      {"a beginning balance pre-paid", [&] { v.ScreenIntegers[kLinePrePaid] = -1; }, kLinePrePaid, kKeyEnter, "090", "",
       kLinePrePaid, true},
      {"a cash code without an account",
       [&] {
         // Yes is stored as -1. The cash code is looked at because the invoice is marked pre-paid.
         v.ScreenIntegers[kLinePrePaid] = -1;
         v.ScreenIntegers[kLineCashCode] = 3;
       },
       kLineCashCode, kKeyEnter, "022", "", kLineCashCode},
      {"no check number",
       [&] {
         // Cash code 1 has an account in the demo, so the missing check number is the one thing
         // left to refuse.
         v.ScreenIntegers[kLinePrePaid] = -1;
         v.ScreenIntegers[kLineCashCode] = 1;
       },
       kLineCheckNumber, kKeyEnter, "075", "", kLineCheckNumber},
      {"check 1001 of cash code 1 is the demo's",
       [&] {
         v.ScreenIntegers[kLinePrePaid] = -1;
         v.ScreenIntegers[kLineCashCode] = 1;
         v.ScreenNumbers[kLineCheckNumber] = 1001;
       },
       kLineCheckNumber, kKeyEnter, "076", "", kLineCheckNumber},
      {"an account of four digits", [&] { v.ScreenNumbers[AccountLine(1)] = 1234; }, AccountLine(1), kKeyEnter, "",
       "Invalid account length.  The valid account length is 5.", AccountLine(1)},
      {"an account line without its amount", [&] { v.ScreenNumbers[AccountLine(1)] = 62000; }, AmountLine(1),
       kKeyEnter, "093", "", AmountLine(1)},
      {"lines of 40.00 and 59.99 against 100.00",
       [&] {
         // 40.00 + 59.99 = 99.99, one cent short of the invoice, so the smallest possible
         // difference must be refused.
         v.ScreenNumbers[AmountLine(0)] = 40;
         v.ScreenNumbers[AccountLine(1)] = 62000;
         v.ScreenNumbers[AmountLine(1)] = 59.99;
       },
       0, kKeyF10, "015", "", AmountLine(0)},
      {"an amount without an account", [&] {
         // 90 + 10 = 100 agrees with the invoice, so the total cannot be the reason. The second
         // line has account 0, which fails the length check.
         v.ScreenNumbers[AmountLine(0)] = 90;
         v.ScreenNumbers[AmountLine(1)] = 10;
       },
       0, kKeyF10, "", "Invalid account length.  The valid account length is 5.", AccountLine(1)},
      {"a missing invoice date keeps the cursor without a message",
       [&] { v.ScreenIntegers[kLineDate] = kNoDate; }, kLineDate, kKeyEnter, "", "", kLineDate},
      {"a discount not allowed (amount 0, discount -25) passes",
       [&] {
         // The amount line is cleared too, because the lines must add up to an invoice amount of
         // 0.
         v.ScreenNumbers[kLineAmount] = 0;
         v.ScreenNumbers[kLineDiscount] = -25;
         v.ScreenNumbers[AmountLine(0)] = 0;
       },
       0, kKeyF10, "", "", 0},
      {"a good invoice passes", [] {}, 0, kKeyF10, "", "", 0},
  };
  for (const auto& c : cases) {
    // The order matters: the reset must come before the change, or it would wipe it out. The
    // beginning-balance flag is set in all cases, since run_ keeps its value from one row to the
    // next.
    Good();
    c.change();
    run_.beginningBalances = c.beginningBalances;
    InvoiceFormState state{&run_, 0};
    // Supplies one key for a check that shows a message and waits for it to be answered.
    Keys("{Enter}");
    // Cleared before the call, so that a message from the previous case cannot pass for one of
    // this case.
    SharedScreen().MessageCode.clear();
    SharedScreen().MessageText.clear();
    EXPECT_EQ(ValidateInvoiceField(state, c.line, c.key), c.goesTo) << c.what;
    EXPECT_EQ(SharedScreen().MessageCode, c.code) << c.what;
    EXPECT_EQ(SharedScreen().MessageText, c.text) << c.what;
  }
}

// 60000 has the right five digits and would pass the length check. It is refused only once the
// ledger interface is on and the chart is consulted.
TEST_F(InvoiceFormTest, AnAccountNotInTheChartIsRefusedWhenTheLedgerIsInterfaced) {
  PayablesShared().GLInterface = true;
  LoadInvoiceScreen();
  Good();
  V().ScreenNumbers[AccountLine(0)] = 60000;  // a heading of the chart, not a posting account
  InvoiceFormState state{&run_, 0};
  Keys("{Enter}");
  EXPECT_EQ(ValidateInvoiceField(state, 0, kKeyF10), AccountLine(0));
  EXPECT_EQ(SharedScreen().MessageCode, "014");
}

TEST_F(InvoiceFormTest, MovesThatPassOverAField) {
  auto& v = V();
  InvoiceFormState state{&run_, 0};
  // No keys are supplied, because none of these moves should show a message.
  Keys("");
  Good();
  EXPECT_EQ(ValidateInvoiceField(state, kLineDiscount, kKeyEnter), kLineAPCode) << "no discount: no discount date";
  EXPECT_EQ(ValidateInvoiceField(state, kLinePrePaid, kKeyEnter), AccountLine(0)) << "not pre-paid";
  v.ScreenNumbers[kLineAmount] = 0;
  // With an amount of 0 there are no account lines to fill, so the cursor goes from the
  // pre-payment question back to the first field.
  EXPECT_EQ(ValidateInvoiceField(state, kLinePrePaid, kKeyEnter), kLineDate) << "nothing to distribute";
  Good();
  v.ScreenNumbers[AccountLine(1)] = 62000;
  EXPECT_EQ(ValidateInvoiceField(state, kLineDate, kKeyUp), AmountLine(1)) << "back to the last line with an account";
  EXPECT_EQ(ValidateInvoiceField(state, AccountLine(0), kKeyUp), kLinePrePaid) << "back past the pre-payment";
  v.ScreenIntegers[kLinePrePaid] = -1;
  // The same key from the same field now stops at the check number, because the pre-payment fields
  // are in use.
  EXPECT_EQ(ValidateInvoiceField(state, AccountLine(0), kKeyUp), kLineCheckNumber);
}

// The steps build on one another: the amount, discount and account lines set in one step are the
// input of the next, so their order must stay.
TEST_F(InvoiceFormTest, DefaultsTheChecksFillIn) {
  auto& v = V();
  InvoiceFormState state{&run_, 0};
  Keys("");
  Good();
  // Leaving the amount with Enter gives invoice date + 30 over a typed due date.
  v.ScreenIntegers[kLineDueDate] = Day(2024, 5, 31);
  EXPECT_EQ(ValidateInvoiceField(state, kLineAmount, kKeyEnter), 0);
  EXPECT_EQ(v.ScreenIntegers[kLineDueDate], Day(2024, 4, 14));
  // The full check (F10) keeps a typed due date, and fills one not yet set.
  v.ScreenIntegers[kLineDueDate] = Day(2024, 5, 31);
  EXPECT_EQ(ValidateInvoiceField(state, 0, kKeyF10), 0);
  EXPECT_EQ(v.ScreenIntegers[kLineDueDate], Day(2024, 5, 31));
  v.ScreenIntegers[kLineDueDate] = kDateNotSet;
  EXPECT_EQ(ValidateInvoiceField(state, 0, kKeyF10), 0);
  EXPECT_EQ(v.ScreenIntegers[kLineDueDate], Day(2024, 4, 14));
  // A percentage of 2 on 1,234.56 gives 24.69; the discount date becomes date + 10.
  v.ScreenNumbers[kLineAmount] = 1234.56;
  v.ScreenNumbers[kLinePercent] = 2;
  EXPECT_EQ(ValidateInvoiceField(state, kLinePercent, kKeyEnter), 0);
  EXPECT_EQ(v.ScreenNumbers[kLineDiscount], 24.69);
  EXPECT_EQ(ValidateInvoiceField(state, kLineDiscount, kKeyEnter), 0);
  // The percentage is worked out again from the rounded discount: 24.69 of 1,234.56 is 1.9999%,
  // which must round back to the 2 that was typed.
  EXPECT_EQ(v.ScreenNumbers[kLinePercent], 2);
  EXPECT_EQ(v.ScreenIntegers[kLineDiscountDate], Day(2024, 3, 25));
  // An account line left forward with no amount takes what is left to distribute.
  v.ScreenNumbers[AmountLine(0)] = 1000;
  v.ScreenNumbers[AccountLine(1)] = 62000;
  EXPECT_EQ(ValidateInvoiceField(state, AccountLine(1), kKeyEnter), 0);
  // 1,234.56 - 1,000 leaves 234.56. The comparison is exact, so the remainder must be rounded to
  // cents and not left with the error of the subtraction.
  EXPECT_EQ(v.ScreenNumbers[AmountLine(1)], 234.56);
}

}  // namespace
}  // namespace suite::testing_ap
