// The rules of Apply Payments without a screen: the early-payment test, the
// offered amounts and the refusals of a line, the buckets of a balance-forward
// payment, and what the posting entry of a line carries.
#include <gtest/gtest.h>

#include "receivables/duerun/payment_rules.h"
#include "runtime/core/dates.h"

namespace suite {
namespace {

int16_t Day(const char* text) { return ParseDate(text).dayNumber; }

// Builds an invoice that is on file. An empty discount date becomes kNoDate instead of being
// parsed. The tests below get the unapplied amounts by leaving a PaymentInvoice at its defaults
// instead of calling this.
PaymentInvoice Invoice(const char* number, double balance, const char* discountDate = "", float percent = 0,
                       bool earlyPaymentTaken = false) {
  PaymentInvoice invoice;
  invoice.number = PadText(number, 6);
  invoice.onFile = true;
  invoice.balance = balance;
  invoice.discountDate = *discountDate ? Day(discountDate) : kNoDate;
  invoice.discountPercent = percent;
  invoice.hasEarlyPayment = earlyPaymentTaken;
  return invoice;
}

// The first case meets every condition. Each of the others changes just one of them, so a failure
// points to the condition that is no longer tested.
TEST(PaymentRules, AnEarlyPaymentDiscountNeedsAPaymentBeforeTheDiscountDate) {
  const PaymentInvoice open = Invoice("000500", 1000, "03/20/24", 2);
  struct Case {
    const char* what;
    const char* paid;
    PaymentInvoice invoice;
    bool entries;
    bool allowed;
  } cases[] = {
      {"paid five days before", "03/15/24", open, true, true},
      {"paid on the discount date", "03/20/24", open, true, false},
      {"paid after it", "03/21/24", open, true, false},
      {"no EP entry in the distribution file", "03/15/24", open, false, false},
      {"discount already taken", "03/15/24", Invoice("000500", 1000, "03/20/24", 2, true), true, false},
      {"terms without a discount", "03/15/24", Invoice("000500", 1000, "03/20/24", 0), true, false},
      {"nothing left to pay", "03/15/24", Invoice("000500", 0.004, "03/20/24", 2), true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EarlyPaymentAllowed(Day(c.paid), c.invoice, c.entries), c.allowed) << c.what;
}

TEST(PaymentRules, TheOfferedTypeAndAmountOfALine) {
  const PaymentInvoice sale = Invoice("000500", 980.40, "03/20/24", 2);
  // Not built by Invoice, so number and onFile keep their defaults. That sets the unapplied
  // amounts apart from an invoice with a credit balance, which is offered 0 for a PA line.
  PaymentInvoice unapplied;
  unapplied.balance = -25;
  struct Case {
    const char* what;
    std::string type;
    bool early;
    PaymentInvoice invoice;
    // The amount of the last PA line, with 0 standing for none yet. It decides whether a PA line
    // starts from the payment left or from the amount used before.
    double lastPayment;
    // What is left of the payment. It caps the PA, BD and CR offers but has no part in the EP
    // offer, which comes from balance and percent.
    double remaining;
    double offered;
  } cases[] = {
      // 980.40 x 2 / 100 = 19.608
      {"EP while allowed: balance x percent / 100, rounded once", "EP", true, sale, 0, 1000, 19.61},
      {"EP not allowed offers nothing", "EP", false, sale, 0, 1000, 0},
      {"the first PA line takes the payment, cut to the balance", "PA", false, sale, 0, 1000, 980.40},
      {"a later PA line repeats the last PA amount", "PA", false, sale, 125, 500, 125},
      {"... cut to what is left of the payment", "PA", false, sale, 125, 60, 60},
      {"a BD line offers the remaining payment cut to the balance", "BD", false, Invoice("000501", 40), 0, 60, 40},
      {"a CR line on the unapplied amounts: the payment left, not cut to a balance", "CR", false, unapplied, 0, 75, 75},
      {"an invoice with a credit balance offers 0", "PA", false, Invoice("000502", -10), 0, 75, 0},
  };
  // The amounts are compared as doubles without a tolerance in cents, so an unrounded 19.608 would
  // fail against 19.61.
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(DefaultPaymentLineAmount(c.type, c.early, c.invoice, c.lastPayment, c.remaining), c.offered)
        << c.what;
  EXPECT_EQ(DefaultPaymentLineType(true, sale), "EP");
  EXPECT_EQ(DefaultPaymentLineType(false, sale), "PA");
  EXPECT_EQ(DefaultPaymentLineType(false, unapplied), "CR");
  // A refusal is returned as its message and an empty text means accepted. CR is taken only on the
  // unapplied amounts, the same case in which it is the type offered.
  EXPECT_NE(PaymentTypeRefusal("CR", sale), "");
  EXPECT_EQ(PaymentTypeRefusal("CR", unapplied), "");
}

TEST(PaymentRules, TheAmountOfALineIsRefusedByItsLimits) {
  const PaymentInvoice sale = Invoice("000500", 100);
  // Holds no balance set here, yet a CR of 50 is accepted below: the balance limit is not applied
  // to unapplied credits, only the payment left.
  PaymentInvoice unapplied;
  using C = LineAmountCheck;
  struct Case {
    const char* what;
    std::string type;
    double amount;
    PaymentInvoice invoice;
    double remaining;
    // Both limits are tried one cent over, and the limit not under test is left wide. 100.01
    // against a balance of 100, for example, has 500 of the payment left, so AboveBalance can only
    // come from the balance.
    LineAmountCheck verdict;
  } cases[] = {
      {"a payment within payment and balance", "PA", 60, sale, 60, C::Ok},
      {"a payment above what is left of the check", "PA", 60.01, sale, 60, C::AboveRemaining},
      {"a payment above the balance", "PA", 100.01, sale, 500, C::AboveBalance},
      {"an EP discount does not use the payment", "EP", 2, sale, 0, C::Ok},
      {"... but may not pass the balance", "EP", 100.01, sale, 500, C::AboveBalance},
      {"a write-off within the payment left", "BD", 40, sale, 50, C::Ok},
      {"a write-off above it", "BD", 50.01, sale, 50, C::AboveRemaining},
      {"an adjustment may raise the balance", "AD", 250, sale, 0, C::Ok},
      {"an adjustment may be negative", "AD", -40, sale, 0, C::Ok},
      {"a negative payment", "PA", -5, sale, 50, C::Negative},
      {"zero", "PA", 0, sale, 50, C::Zero},
      {"an unapplied credit within the payment left", "CR", 50, unapplied, 50, C::Ok},
      {"an unapplied credit above it", "CR", 50.01, unapplied, 50, C::AboveRemaining},
      {"a negative unapplied credit", "CR", -1, unapplied, 50, C::Negative},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckPaymentLineAmount(c.type, c.amount, c.invoice, c.remaining), c.verdict) << c.what;
}

TEST(PaymentRules, ABalanceForwardPaymentGoesToTheOldestBucketsFirst) {
  // current 100, 1-30 200, 31-60 300, over 60 400; a check of 750.
  const AgeingAmounts owed = {100, 200, 300, 400};
  AgeingAmounts parts{};
  double taken = 0;
  for (int bucket : kBucketsOldestFirst) {
    ASSERT_TRUE(BucketAsked(bucket, owed));
    // Each part is the smaller of the bucket and what is left of the check. Over 60 takes 400 and
    // leaves 350, 31-60 takes 300 and leaves 50, 1-30 gets those 50 of its 200, and current gets
    // 0.
    parts[static_cast<size_t>(bucket)] = DefaultBucketAmount(bucket, owed, 750, taken);
    // The running sum must be raised before the next bucket is asked, or each bucket would be
    // offered money already given out.
    taken += parts[static_cast<size_t>(bucket)];
  }
  EXPECT_EQ(parts, (AgeingAmounts{0, 50, 300, 400}));
  EXPECT_TRUE(BucketsMatchPayment(parts, 750));
  // An overpayment can only go to the current bucket.
  EXPECT_DOUBLE_EQ(DefaultBucketAmount(0, owed, 1200, 900), 300);
  // The 300 is three times what the current bucket owes and is still accepted, since 900 + 300
  // just makes up the check of 1200.
  EXPECT_TRUE(BucketAmountAccepted(0, 300, owed, 1200, 900));
  EXPECT_FALSE(BucketAmountAccepted(3, 400.01, owed, 1200, 0)) << "above the bucket";
  // 60 is well within the bucket's 200, but 700 + 60 passes the check of 750.
  EXPECT_FALSE(BucketAmountAccepted(1, 60, owed, 750, 700)) << "the parts above the payment";
  EXPECT_FALSE(BucketAmountAccepted(2, -1, owed, 750, 0));
  // A bucket the customer owes nothing in is not asked; current always is.
  EXPECT_FALSE(BucketAsked(3, {100, 0, 0, 0.00004}));
  // A bucket in credit is skipped as well, not only an empty one.
  EXPECT_FALSE(BucketAsked(2, {100, 0, -50, 0}));
  EXPECT_TRUE(BucketAsked(0, {0, 0, 0, 0}));
  // One cent short is already a mismatch; the parts must add up to the whole check.
  EXPECT_FALSE(BucketsMatchPayment({0, 0, 0, 749.99}, 750));
}

TEST(PaymentRules, ALineIsPostedWithTheCheckAsItsTextsAndNoDates) {
  PaymentLine line;
  line.customerId = "C100";
  line.invoiceNumber = "000500";
  line.type = "EP";
  line.productCode = '1';
  line.periodCode = "03";
  line.paymentDate = Day("03/15/24");
  line.amount = 19.605;  // rounded once: 19.61
  line.checkNumber = "CK 4471";
  // Only the entry is built here. Nothing is changed until PlanPosting works out the customer,
  // transaction and G/L records from it.
  const PostingEntry entry = PaymentLineEntry(line);
  EXPECT_DOUBLE_EQ(entry.netAmount, 19.61);
  EXPECT_EQ(entry.transaction.period, "03  ");
  EXPECT_EQ(entry.transaction.dueDate, kNoDate);
  EXPECT_EQ(entry.transaction.discountDate, kNoDate);
  EXPECT_EQ(entry.transaction.reference, "CK 4471   ");
  EXPECT_EQ(entry.glReference, "Paymnt");
  EXPECT_EQ(entry.glDescription, "CK 4471   ");
  // Without ageing parts the line is an ordinary payment on an invoice, not one split over the
  // buckets as in the test above.
  EXPECT_FALSE(entry.ageingParts.has_value());

  CustomerRecord customer = NewCustomerRecord("C100", "T51");
  customer.balance = 1000;
  customer.ageingCurrent = 1000;
  DistributionRecord ep;
  // Account numbers are right-aligned in six characters, and the leading blank has to survive into
  // the G/L records checked below.
  ep.creditAccount = " 12000";
  ep.debitAccount = " 46000";
  const PostingPlan plan = PlanPosting(customer, entry, ep, TaxAccounts{});
  EXPECT_DOUBLE_EQ(plan.customer.balance, 980.39);
  // The sign turns here: the entry carries the discount as a positive 19.61, and the stored
  // transaction is -19.61 because it lowers what the customer owes, 1000 to 980.39.
  EXPECT_DOUBLE_EQ(plan.transaction.amount, -19.61);
  ASSERT_EQ(plan.glRecords.size(), 2u);
  // The debit record comes first and the credit record second.
  EXPECT_EQ(plan.glRecords[0].account, " 46000");
  EXPECT_DOUBLE_EQ(plan.glRecords[0].amount, 19.61);
  EXPECT_EQ(plan.glRecords[1].account, " 12000");
  EXPECT_EQ(plan.glRecords[1].reference, "Paymnt  ");
  // The entry holds the check number at ten characters; the G/L record widens it to its own 25.
  EXPECT_EQ(plan.glRecords[1].description, PadText("CK 4471", 25));
}

}  // namespace
}  // namespace suite
