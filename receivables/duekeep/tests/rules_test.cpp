// The rules of the maintenance functions without files or screens: when a customer
// may be deleted, the ageing check and labels, the change of account type and its
// balance-forward transaction, bracket tables ending at 99, G/L account numbers,
// and the taxes and totals of an automatic transaction.
#include <gtest/gtest.h>

#include "receivables/duekeep/automatic_rules.h"
#include "receivables/duekeep/customer_rules.h"
#include "receivables/duekeep/distribution_rules.h"
#include "receivables/duekeep/report_format.h"
#include "receivables/duekeep/sales_tax_rules.h"
#include "runtime/core/dates.h"

namespace suite {
namespace {

// Each case sets a single obstacle, so which one is reported first when several apply is not
// settled here. The sign of the balance makes no difference: 0.004 and -0.004 both count as
// settled, while 0.005 and -0.005 both bar the deletion.
TEST(CustomerDelete, ABalanceOfHalfACentOrMoreCurrentActivityOrPendingInvoicesKeepTheCustomer) {
  struct Case {
    double balance;
    bool activity;
    double pending;
    CustomerDeleteBar bar;
  } cases[] = {
      {0.004, false, 0, CustomerDeleteBar::None},
      {-0.004, false, 0, CustomerDeleteBar::None},
      {0.005, false, 0, CustomerDeleteBar::Balance},
      {-0.005, false, 0, CustomerDeleteBar::Balance},
      {0, true, 0, CustomerDeleteBar::CurrentActivity},
      {0, false, 12.50, CustomerDeleteBar::PendingInvoices},
  };
  for (const Case& c : cases) {
    // A fresh record for each case keeps the balance or pending amount of one case out of the
    // next.
    CustomerRecord customer = NewCustomerRecord("C1", "DS1");
    customer.balance = c.balance;
    customer.invoicesPending = c.pending;
    EXPECT_EQ(CustomerDeleteBarOf(customer, c.activity), c.bar) << c.balance << " " << c.activity << " " << c.pending;
  }
}

// The four buckets are compared with a fixed balance of 200.00, and a difference in either
// direction is refused: 200.01 and 199.99 both fail. The last case needs a comparison in cents,
// because 0.10 + 0.20 is not exactly 0.30 in a double.
TEST(BalanceForwardAgeing, TheBucketsMustAddUpToTheBalanceToTheCent) {
  struct Case {
    double current, first, second, older;
    bool accepted;
  } cases[] = {
      {100.00, 50.00, 25.00, 25.00, true},
      {100.00, 50.00, 25.00, 25.01, false},  // exactly one cent over
      {100.00, 50.00, 25.00, 24.99, false},  // one cent under
      {0.10, 0.20, 0, 199.70, true},         // 0.1 + 0.2 is 0.30 to the cent
  };
  for (const Case& c : cases) {
    CustomerRecord customer = NewCustomerRecord("C1", "DS1");
    customer.balance = 200.00;
    customer.ageingCurrent = c.current;
    customer.ageingFirst = c.first;
    customer.ageingSecond = c.second;
    customer.ageingOlder = c.older;
    EXPECT_EQ(AgeingAddsUpToBalance(customer), c.accepted) << c.older;
  }
}

// With a period of n days the ranges are 1 to n, n + 1 to 2n, and over 2n. So "030" gives 1-30,
// 31-60 and over 60, and "045" gives 46-90 as the third label. Each label is 16 characters wide,
// which keeps the colons in one column.
TEST(BalanceForwardAgeing, TheLabelsCountTheDaysOfTheAgeingPeriod) {
  EXPECT_EQ(AgeingLabels("030"), (std::array<std::string, 4>{"        Current:", "  1-  30   Days:", " 31-  60   Days:",
                                                              "Over  60   Days:"}));
  EXPECT_EQ(AgeingLabels("045")[2], " 46-  90   Days:");
}

// Types B and T behave alike here: moving between them converts nothing, and only a change to or
// from R does.
TEST(AccountType, ConversionsBetweenRegularAndBalanceForward) {
  EXPECT_EQ(AccountTypeChangeOf('R', 'B'), AccountTypeChange::FromRegular);
  EXPECT_EQ(AccountTypeChangeOf('R', 'T'), AccountTypeChange::FromRegular);
  EXPECT_EQ(AccountTypeChangeOf('B', 'R'), AccountTypeChange::ToRegular);
  EXPECT_EQ(AccountTypeChangeOf('T', 'R'), AccountTypeChange::ToRegular);
  EXPECT_EQ(AccountTypeChangeOf('B', 'T'), AccountTypeChange::None);
  EXPECT_EQ(AccountTypeChangeOf('R', 'R'), AccountTypeChange::None);

  CustomerRecord c = NewCustomerRecord("C1", "DS1");
  c.balance = 310.25;
  // These old values are planted so that the checks below show StartBalanceForward clearing them.
  // The whole balance of 310.25 must land in the current bucket, with nothing left in the older
  // ones.
  c.balanceForward = 99;
  c.ageingFirst = 10;
  StartBalanceForward(c);
  EXPECT_DOUBLE_EQ(c.balanceForward, 0);
  EXPECT_DOUBLE_EQ(c.ageingCurrent, 310.25);
  EXPECT_DOUBLE_EQ(c.ageingFirst + c.ageingSecond + c.ageingOlder, 0);
}

// The sign of the balance forward picks the type: 100 becomes an MD and -42.10 an MC. Texts are
// compared with their padding, six characters for the invoice number, four for the period and ten
// for the reference, so a change of field width fails here.
TEST(AccountType, TheBalanceForwardOfAnAccountTurnedRegularBecomesATransactionOfToday) {
  const int16_t today = ParseDate("03/15/24").dayNumber;
  CustomerRecord c = NewCustomerRecord("C1", "DS1");
  c.balanceForward = 100;
  const auto debit = BalanceForwardTransaction(c, "07", today);
  // ASSERT stops the test on an empty result, since the lines below dereference it.
  ASSERT_TRUE(debit);
  EXPECT_EQ(debit->transactionType, "MD");
  EXPECT_EQ(debit->invoiceNumber, "0     ");
  EXPECT_EQ(debit->period, "07  ");
  EXPECT_EQ(debit->date, today);
  EXPECT_EQ(debit->dueDate, today);
  EXPECT_EQ(debit->discountDate, today);
  EXPECT_DOUBLE_EQ(debit->amount, 100);
  EXPECT_EQ(debit->reference, "Bal Fwd   ");
  EXPECT_EQ(debit->status, 'O');
  c.balanceForward = -42.10;
  EXPECT_EQ(BalanceForwardTransaction(c, "07", today)->transactionType, "MC");
  c.balanceForward = 0.005;
  EXPECT_FALSE(BalanceForwardTransaction(c, "07", today)) << "half a cent is not more than half a cent";
  // The limit is tested on the unrounded value: -0.006 is beyond half a cent, so a transaction is
  // made, and its amount is then rounded to -0.01.
  c.balanceForward = -0.006;
  EXPECT_DOUBLE_EQ(BalanceForwardTransaction(c, "07", today)->amount, -0.01);
}

// Trailing blanks are optional, so "01  " and "12" both read as numbers. A blank field or one with
// a letter gives -1, which cannot be mistaken for a period.
TEST(PeriodNumbers, ThePeriodFieldOfATransactionReadsAsItsNumber) {
  EXPECT_EQ(PeriodNumber("01  "), 1);
  EXPECT_EQ(PeriodNumber("12"), 12);
  EXPECT_EQ(PeriodNumber("    "), -1);
  EXPECT_EQ(PeriodNumber("A1  "), -1);
}

// The result is the index of the last bracket in use: 2 when the 99 stands third, 10 when all
// eleven places are filled without one. Everything behind the 99 is wiped, including the stray 7
// in the last place.
TEST(SalesTaxBrackets, A99EndsTheTableAndTheValuesAfterItBecomeZero) {
  std::array<int16_t, 11> brackets = {12, 30, 99, 45, 60, 0, 0, 0, 0, 0, 7};
  EXPECT_EQ(EndBracketTable(brackets), 2u);
  EXPECT_EQ(brackets, (std::array<int16_t, 11>{12, 30, 99, 0, 0, 0, 0, 0, 0, 0, 0}));
  std::array<int16_t, 11> full = {9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 98};
  EXPECT_EQ(EndBracketTable(full), 10u);
  EXPECT_EQ(full[10], 98) << "a table without 99 keeps its eleven values";
}

TEST(SalesTaxCodes, ANewCodeHasBlankTextsAndZeroNumbersAndIsActive) {
  // The code comes back padded to three characters, so comparisons with "N1" alone would fail.
  const SalesTaxRecord t = NewMaintainedTaxCode("N1");
  EXPECT_EQ(t.code, "N1 ");
  EXPECT_EQ(t.status, ' ');
  EXPECT_TRUE(IsActiveTaxCode(t)) << "a blank status is active";
  // The text is padded to eleven characters, the length of "Deactivated", so both states fill the
  // same space on a screen or listing.
  EXPECT_EQ(TaxStatusText(t), "Active     ");
  for (const SalesTaxPart& p : t.parts) {
    EXPECT_EQ(p.percent, 0);
    EXPECT_EQ(p.brackets, (std::array<int16_t, 11>{}));
  }
  SalesTaxRecord closed = t;
  closed.status = 'D';
  EXPECT_EQ(TaxStatusText(closed), "Deactivated");
}

// Three typed digits are taken as a main account and multiplied by 100, so 401 becomes 40100 and
// 999 becomes 99900. The result must then have exactly the company's number of digits, which is
// why 401 is refused for a length of 6. Accepted accounts are stored right-aligned in six
// characters.
TEST(DistributionAccounts, ShortMainAccountsAndTheCompanysNumberOfDigits) {
  struct Case {
    double typed;
    int length;
    bool accepted;
    const char* stored;
  } cases[] = {
      {401, 5, true, " 40100"},     // a main account gets the sub-account 00
      {4010, 5, false, ""},         // four digits are not five
      {40150, 5, true, " 40150"},
      {999, 5, true, " 99900"},
      {100000, 5, false, ""},
      {401, 6, false, ""},          // 40100 has five digits, not six
      {123456, 6, true, "123456"},
      {1234, 6, false, ""},
      {0, 5, false, ""},
  };
  for (const Case& c : cases) {
    std::string stored;
    EXPECT_EQ(NormaliseDistributionAccount(c.typed, c.length, stored), c.accepted) << c.typed << " / " << c.length;
    // The stored text is compared only for accepted accounts; for a refused one its content is
    // left open.
    if (c.accepted) {
      EXPECT_EQ(stored, c.stored) << c.typed;
    }
  }
}

TEST(DistributionTypes, TheTaxServiceChargeAndFreightTypesHaveNoProductCode) {
  for (const char* type : {"ST", "CO", "CI", "SC", "FR"}) EXPECT_FALSE(DistributionTypeHasProductCode(type)) << type;
  for (const char* type : {"SA", "PA", "CP", "SS", "RS", "AD"}) EXPECT_TRUE(DistributionTypeHasProductCode(type)) << type;
  EXPECT_TRUE(IsDistributionType("RS"));
  EXPECT_FALSE(IsDistributionType("BB")) << "beginning balances have no record of their own here";
  // The size is pinned, so adding or removing a type must be matched here.
  EXPECT_EQ(DistributionTypes().size(), 18u);
}

// The credit account is printed before the debit account. Both keep their leading blank, so the
// digits start one column after the field does: 18 for the credit account and 26 for the debit
// account.
TEST(DistributionListing, TheColumnsOfARecord) {
  DistributionRecord d;
  d.transactionType = "SA";
  d.productCode = '1';
  d.description = "Sales - Merchandise";
  d.creditAccount = " 40000";
  d.debitAccount = " 12000";
  //                 1  4      11    17      25                        51
  EXPECT_EQ(DistributionListingLine(d), "   SA     1      40000   12000                    Sales - Merchandise");
}

// Each bracket is the highest number of cents that still falls in its row, and the row's index is
// the tax in cents: up to 10 cents adds nothing, up to 29 adds 0.01, up to 48 adds 0.02. The 99
// closes the table.
SalesTaxRecord StateFivePercentWithBrackets() {
  SalesTaxRecord tax = NewSalesTaxRecord("B05");
  tax.parts[kStateTax].percent = 5;
  tax.useBrackets[kStateTax] = 'Y';
  tax.parts[kStateTax].brackets = {10, 29, 48, 67, 86, 99, 0, 0, 0, 0, 0};
  return tax;
}

TEST(AutomaticTransactions, TaxesWithBracketsComeFromThePostingRoutine) {
  AutoTransactionRecord r = NewAutoTransactionRecord("C1", "01");
  r.transactionType = "SA";
  r.amount = 10.37;
  r.taxStatus = 'T';
  const SalesTaxAmounts taxes = AutoTransactionTaxes(r, StateFivePercentWithBrackets());
  // 5 x 10 / 100 = 0.50, and 37 cents first reach the row ".02" (48).
  EXPECT_DOUBLE_EQ(taxes[kStateTax], 0.52);
  EXPECT_DOUBLE_EQ(taxes[kCountyTax], 0);
  r.taxStatus = 'E';
  EXPECT_DOUBLE_EQ(AutoTransactionTaxes(r, StateFivePercentWithBrackets())[kStateTax], 0);
  // The status goes back to taxable so that the type PA is the only reason left for a zero tax.
  r.taxStatus = 'T';
  r.transactionType = "PA";
  EXPECT_DOUBLE_EQ(AutoTransactionTaxes(r, StateFivePercentWithBrackets())[kStateTax], 0) << "payments carry no tax";
}

TEST(AutomaticTransactions, TheCompleteTotalCoversEveryPeriodToBill) {
  AutoTransactionRecord r = NewAutoTransactionRecord("C1", "01");
  r.amount = 50;
  r.stateTax = 3;
  // Halves are exact in a float, so the taxes add up to 4 without any rounding playing a part.
  r.countyTax = 0.5f;
  r.cityTax = 0.5f;
  r.periodsToBill = 12;
  const AutoTotals t = AutoTransactionTotals(r);
  EXPECT_DOUBLE_EQ(t.amount, 50);
  EXPECT_DOUBLE_EQ(t.taxes, 4);
  EXPECT_DOUBLE_EQ(t.total, 54);
  EXPECT_DOUBLE_EQ(t.completeAmount, 600);
  EXPECT_DOUBLE_EQ(t.completeTaxes, 48);
  EXPECT_DOUBLE_EQ(t.completeTotal, 648);  // 12 x (50 + 4)
  r.amount = 19.99;
  // The float 1.2f is slightly more than 1.20. Unless the tax is rounded to cents before it is
  // multiplied, the excess shows in the total and the comparison with 63.57 fails.
  r.stateTax = 1.2f;  // a single that is not exactly 1.20
  r.countyTax = r.cityTax = 0;
  r.periodsToBill = 3;
  EXPECT_DOUBLE_EQ(AutoTransactionTotals(r).completeTotal, 63.57);  // 3 x 21.19
}

// The two properties are independent: FR has no product code but does carry tax, while AD carries
// no tax.
TEST(AutomaticTransactions, TypesWithoutProductCodeOrTax) {
  for (const char* type : {"ST", "CO", "CI", "SC", "FR"}) EXPECT_FALSE(AutoTypeHasProductCode(type)) << type;
  EXPECT_TRUE(AutoTypeHasProductCode("SA"));
  for (const char* type : {"CI", "CO", "ST", "SC", "PA", "CR", "AD", "EP", "BD"}) EXPECT_FALSE(AutoTypeCarriesTax(type)) << type;
  for (const char* type : {"SA", "FR", "MD", "MC", "RE"}) EXPECT_TRUE(AutoTypeCarriesTax(type)) << type;
}

// Amounts fill 14 characters with thousands separators and a leading minus. FormatReportNumber
// takes its width and decimals from the caller, two decimals by default, and prints no separators;
// its last argument moves the minus behind the digits, as in "1250.50-".
TEST(ReportFormats, AmountsAsTheirMasksPrintThem) {
  EXPECT_EQ(FormatReportAmount(1234567.891), "  1,234,567.89");
  EXPECT_EQ(FormatReportAmount(-50), "        -50.00");
  EXPECT_EQ(FormatReportAmount(0), "          0.00");
  EXPECT_EQ(FormatReportNumber(2.5, 5), " 2.50");
  EXPECT_EQ(FormatReportNumber(-1250.5, 11, 2, true), "   1250.50-");
  EXPECT_EQ(FormatReportNumber(48, 10, 0), "        48");
}

}  // namespace
}  // namespace suite
