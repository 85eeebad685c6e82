// Apply Payments driven by keys in the in-memory terminal, over customer C100
// (regular, terms 1) and a balance-forward customer B200: a table of checks
// applied to invoices (in full, in part, with an early-payment discount inside
// and outside the discount date, a bad-debt write-off, a positive and a negative
// adjustment, a remainder left as an unapplied credit), a balance-forward check
// spread oldest first, and the control report. After every case the customer's
// balance is the sum of its transactions and the G/L pairs balance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "receivables/duerun/payment_rules.h"
#include "receivables/duerun/tests/duerun_fixture.h"
#include "receivables/lib/ar_ledger.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"

namespace suite::testing_ar {
namespace {

// Payment date 03/15/24 (the working date). An invoice line goes: invoice,
// type, product code, amount, accept; Enter takes what is offered.
const char* const kOffered = "{Enter}{Enter}{Enter}{Enter}{Enter}";

struct Sale {
  const char* number;
  double amount;
  const char* date;
  const char* discountDate;
};

struct Posted {
  std::string invoice;
  std::string type;
  double amount;
  bool operator<(const Posted& o) const { return std::tie(invoice, type, amount) < std::tie(o.invoice, o.type, o.amount); }
  bool operator==(const Posted& o) const { return invoice == o.invoice && type == o.type && amount == o.amount; }
};

struct PaymentCase {
  const char* name;
  std::vector<Sale> sales;
  std::string keys;  // from the check number to the next customer
  std::vector<Posted> posted;
  double balance;
};

class ApplyPaymentsTest : public DuerunTest {
 protected:
  // C100's invoices: sales of terms "2% 10" (2 %) with their dates; the
  // customer's balance and current bucket owe them.
  void AddSales(const std::vector<Sale>& sales) {
    double total = 0;
    for (const Sale& s : sales) {
      TransactionRecord t = NewTransactionRecord("C100", s.number, "SA", "01");
      t.productCode = '1';
      t.date = ParseDate(s.date).dayNumber;
      t.dueDate = t.date + 30;
      t.discountDate = ParseDate(s.discountDate).dayNumber;
      t.discountPercent = 2;
      t.amount = s.amount;
      ASSERT_EQ(AddTransaction(ArShared().TransactionFileSlot, t), 0);
      total += s.amount;
    }
    CustomerRecord c = Customer("C100");
    c.balance = c.ageingCurrent = RoundMoney(total);
    RewriteCustomer(c);
  }

  static std::vector<Posted> PaymentLinesOf(const std::string& id) {
    std::vector<Posted> lines;
    for (const auto& t : ReadAll(ArShared().TransactionFileSlot, TransactionLayout(), id))
      if (t.customerId == PadText(id, 6) && t.transactionType != "SA")
        lines.push_back({t.invoiceNumber, t.transactionType, t.amount});
    std::sort(lines.begin(), lines.end());
    return lines;
  }

  // The balance is the sum of the transactions; the G/L pairs balance, each
  // marked as a payment with the check number.
  static void ExpectBooksAgree(const std::string& id, const std::string& check) {
    int16_t status = -1;
    const auto ledger = ReadCustomerLedger(ArShared().TransactionFileSlot, id, status);
    ASSERT_EQ(status, 0);
    const CustomerRecord c = Customer(id);
    EXPECT_DOUBLE_EQ(c.balance, LedgerTotal(ledger));
    double sum = 0;
    for (const auto& r : ReadAll(ArShared().TempGLFileSlot, TempGLTransactionLayout())) {
      sum += r.amount;
      EXPECT_EQ(r.reference, "Paymnt  ");
      EXPECT_EQ(r.description, PadText(check, 25));
    }
    EXPECT_DOUBLE_EQ(RoundMoney(sum), 0);
  }

  void AddBalanceForwardCustomer() {
    CustomerRecord b = NewCustomerRecord("B200", "T51");
    b.name = "Quayside Chandlery";
    b.accountType = 'B';
    b.ageingCurrent = 100;
    b.ageingFirst = 200;
    b.ageingSecond = 300;
    b.ageingOlder = 400;
    b.balance = b.balanceForward = 1000;
    ASSERT_EQ(Add(ArShared().CustomerFileSlot, CustomerLayout().Pack(b), {CustomerKey(b.id), CustomerClassKey(b), CustomerNameKey(b)}), 0);
  }
};

class PaymentTable : public ApplyPaymentsTest, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(PaymentTable, TheCheckIsPostedLineByLine) {
  const PaymentCase& c = GetParam();
  Open(3);
  AddSales(c.sales);
  Keys("N{Enter}C100{Enter}" + c.keys + "{F10}");
  EXPECT_THROW(ApplyPayments(), KeyScriptExhausted);
  const std::string shown = Snapshots();
  Reopen();
  std::vector<Posted> expected = c.posted;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(PaymentLinesOf("C100"), expected) << shown;
  const CustomerRecord customer = Customer("C100");
  EXPECT_DOUBLE_EQ(customer.balance, c.balance);
  EXPECT_DOUBLE_EQ(customer.ageingCurrent, c.balance) << "a regular customer's current bucket follows the balance";
  ExpectBooksAgree("C100", "CK");
}

const PaymentCase kPaymentCases[] = {
    {"PaidInFull", {{"000500", 100, "02/01/24", "02/11/24"}}, std::string("{Enter}100{Enter}") + kOffered,
     {{"000500", "PA", -100}}, 0},
    {"PaidInPart", {{"000500", 100, "02/01/24", "02/11/24"}}, std::string("{Enter}60{Enter}") + kOffered,
     {{"000500", "PA", -60}}, 40},
    // Paid before the discount date: EP 2 % of 100 is offered, then the rest as PA.
    {"EarlyPaymentInsideTheDiscountDate", {{"000500", 100, "03/10/24", "03/20/24"}},
     std::string("{Enter}98{Enter}{Enter}{Enter}1{Enter}{Enter}{Enter}") + kOffered,
     {{"000500", "EP", -2}, {"000500", "PA", -98}}, 0},
    // Paid on the discount date: no discount is offered; the check pays in full.
    {"NoEarlyPaymentOnTheDiscountDate", {{"000500", 100, "03/05/24", "03/15/24"}},
     std::string("{Enter}100{Enter}") + kOffered, {{"000500", "PA", -100}}, 0},
    // A write-off of 30 does not use the check of 50; the check then pays 50.
    {"BadDebtWriteOff", {{"000500", 100, "02/01/24", "02/11/24"}},
     std::string("{Enter}50{Enter}{Enter}BD{Enter}1{Enter}30{Enter}{Enter}") + kOffered,
     {{"000500", "BD", -30}, {"000500", "PA", -50}}, 20},
    {"PositiveAdjustment", {{"000500", 100, "02/01/24", "02/11/24"}},
     std::string("{Enter}40{Enter}{Enter}AD{Enter}1{Enter}10{Enter}{Enter}") + kOffered,
     {{"000500", "AD", 10}, {"000500", "PA", -40}}, 70},
    {"NegativeAdjustment", {{"000500", 100, "02/01/24", "02/11/24"}},
     std::string("{Enter}40{Enter}{Enter}AD{Enter}1{Enter}-5{Enter}{Enter}") + kOffered,
     {{"000500", "AD", -5}, {"000500", "PA", -40}}, 55},
    // A check of 150 for an invoice of 100: leaving the lines offers the 50 left
    // as an unapplied credit on invoice "0     ".
    {"RemainderLeftAsAnUnappliedCredit", {{"000500", 100, "02/01/24", "02/11/24"}},
     std::string("{Enter}150{Enter}") + kOffered + "{Esc}Y{Enter}{Enter}1{Enter}{Enter}{Enter}",
     {{"000500", "PA", -100}, {"0     ", "CR", -50}}, -50},
    // Two invoices: the second line repeats the first payment's amount.
    {"TwoInvoicesOfOneCheck",
     {{"000500", 125, "02/01/24", "02/11/24"}, {"000501", 125, "02/05/24", "02/15/24"}},
     std::string("{Enter}250{Enter}") + kOffered + kOffered, {{"000500", "PA", -125}, {"000501", "PA", -125}}, 0},
};

INSTANTIATE_TEST_SUITE_P(Checks, PaymentTable, ::testing::ValuesIn(kPaymentCases),
                         [](const ::testing::TestParamInfo<PaymentCase>& param) { return param.param.name; });

TEST_F(ApplyPaymentsTest, ABalanceForwardCheckPaysTheOldestBucketsFirst) {
  // B200 owes 100 current, 200 for 1-30 days, 300 for 31-60 and 400 over 60.
  // PA, product blank, then Enter takes each bucket's offer, oldest first.
  struct Case {
    const char* what;
    const char* check;
    const char* buckets;  // the Enters of the buckets asked
    AgeingAmounts left;   // current, 1-30, 31-60, over 60
  } cases[] = {
      {"750: over 60, 31-60 and 50 of 1-30", "750", "{Enter}{Enter}{Enter}", {100, 150, 0, 0}},
      {"1200: all, and the overpayment of 200 in the current bucket", "1200", "{Enter}{Enter}{Enter}{Enter}",
       {-200, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(3);
    if (Customer("B200").id.empty()) AddBalanceForwardCustomer();
    CustomerRecord b = Customer("B200");
    b.ageingCurrent = 100;
    b.ageingFirst = 200;
    b.ageingSecond = 300;
    b.ageingOlder = 400;
    b.balance = 1000;
    RewriteCustomer(b);
    const size_t linesBefore = PaymentLinesOf("B200").size();
    Keys(std::string("N{Enter}B200{Enter}{Enter}") + c.check + "{Enter}{Enter}{Enter}" + c.buckets + "{Enter}{F10}");
    EXPECT_THROW(ApplyPayments(), KeyScriptExhausted);
    const std::string shown = Snapshots();
    Reopen();
    b = Customer("B200");
    EXPECT_EQ(CustomerBuckets(b), c.left) << shown;
    EXPECT_DOUBLE_EQ(b.balance, c.left[0] + c.left[1] + c.left[2] + c.left[3]);
    const auto lines = PaymentLinesOf("B200");
    ASSERT_EQ(lines.size(), linesBefore + 1);
    EXPECT_EQ(lines.back().invoice, "0     ");
    EXPECT_DOUBLE_EQ(b.lastPaymentAmount, -std::atof(c.check));
  }
}

TEST_F(ApplyPaymentsTest, BucketsThatDoNotAddUpToTheCheckAreAskedAgain) {
  Open(3);
  AddBalanceForwardCustomer();
  // 100 typed over the 400 offered for over 60 days, then F10: the parts are
  // 100 of 750, so 029 comes up and the buckets are asked again, where Enter
  // takes the offers 400, 300 and 50.
  auto& keys = Keys("N{Enter}B200{Enter}{Enter}750{Enter}{Enter}{Enter}100{F10}{Enter}"
                    "{Enter}{Enter}{Enter}{Enter}{F10}");
  EXPECT_THROW(ApplyPayments(), KeyScriptExhausted);
  const std::string shown = Snapshots();
  bool refused = false;
  for (const auto& shot : keys.Snapshots())
    if (shot.find("The amounts entered do not add up to the payment.") != std::string::npos) refused = true;
  EXPECT_TRUE(refused) << shown;
  Reopen();
  EXPECT_DOUBLE_EQ(Customer("B200").balance, 250) << "the second round paid 400, 300, 50";
}

TEST_F(ApplyPaymentsTest, TheControlReportPrintsEachLineAndItsTotals) {
  Open(3);
  AddSales({{"000500", 100, "03/10/24", "03/20/24"}});
  Keys(std::string("Y{Enter}{Enter}C100{Enter}CK 4471{Enter}98{Enter}{Enter}{Enter}1{Enter}{Enter}{Enter}") +
       kOffered + "{F10}{Enter}");
  EXPECT_THROW(ApplyPayments(), KeyScriptExhausted);
  Reopen();
  ExpectBooksAgree("C100", "CK 4471");
  const auto& lines = SharedReport().ScreenLines;
  auto has = [&](const std::string& a, const std::string& b) {
    for (const auto& line : lines)
      if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("C100   000500 E.P. DISC.", "2.00-")) << Snapshots();
  EXPECT_TRUE(has("C100   000500 PAYMENT", "98.00-"));
  EXPECT_TRUE(has("REPORT TOTALS:", "100.00-"));
  EXPECT_EQ(lines.back(), "*** End Of - Apply Payments Control Report ***");
}

TEST_F(ApplyPaymentsTest, WithoutAPaymentEntryInTheDistributionFileNothingIsAsked) {
  Open(3);
  for (const char product : {' ', '1', '2'}) {
    ASSERT_TRUE(SeekExactKey(ArShared().DistributionFileSlot, 1, DistributionKey("PA", product)));
    DeleteKey();
  }
  auto& keys = Keys("{Enter}");
  EXPECT_THROW(ApplyPayments(), KeyScriptExhausted);
  EXPECT_TRUE(keys.Showed("There is no \"PA\" record in the G/L accounts distribution file.")) << Snapshots();
}

}  // namespace
}  // namespace suite::testing_ar
