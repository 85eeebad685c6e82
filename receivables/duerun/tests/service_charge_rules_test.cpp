// The service-charge rules over ledgers held in memory, each expected value
// worked by hand: the ending-balance charge (18 % for 30 days on 1,000.00 is
// 540,000 / 36,500 = 14.79), the average daily balance with a payment and with
// a surplus credit, one charge per invoice for a regular customer, the minimum,
// the flat rate, the from date after an earlier charge, what counts, and a
// service-charge invoice that invoice posting takes.
#include <gtest/gtest.h>

#include "invoicing/posting/invoice_posting.h"
#include "receivables/duerun/service_charge_rules.h"
#include "runtime/core/dates.h"

namespace suite {
namespace {

int16_t Day(const char* text) { return ParseDate(text).dayNumber; }

ServiceChargeSettings Settings(bool endingBalance) {
  ServiceChargeSettings s;
  s.customers = '3';
  s.annualPercent = true;
  s.endingBalance = endingBalance;
  s.rates = {18, 12, 0, 0};
  return s;
}

CustomerRecord Customer(char accountType = 'R') {
  CustomerRecord c = NewCustomerRecord("C100", "T51");
  c.name = "Bayside Marine Supply";
  c.accountType = accountType;
  c.serviceChargeCode = '1';
  return c;
}

class Ledger {
 public:
  Ledger& Add(const char* invoice, const char* type, double amount, const char* due, char status = 'O') {
    TransactionRecord t = NewTransactionRecord("C100", invoice, type, "01");
    t.amount = amount;
    t.dueDate = *due ? Day(due) : kNoDate;
    t.status = status;
    entries_.push_back({t, static_cast<int32_t>(entries_.size() + 1)});
    return *this;
  }
  std::vector<LedgerInvoice> Invoices() const { return GroupByInvoice(entries_); }

 private:
  std::vector<LedgerEntry> entries_;
};

// 02/14/24 to 03/15/24 is 30 days (February 2024 has 29).
const char* const kStart = "02/14/24";
const char* const kEnd = "03/15/24";

std::vector<ServiceChargeLine> Charges(const CustomerRecord& c, const Ledger& ledger, const ServiceChargeSettings& s,
                                       const char* start = kStart, const char* end = kEnd) {
  int days = 0;
  double rate = 0;
  return ComputeServiceCharges(c, ledger.Invoices(), s, Day(start), Day(end), days, rate);
}

TEST(ServiceChargeRules, EighteenPercentForThirtyDaysOnAThousandIsFourteenSeventyNine) {
  Ledger ledger;
  ledger.Add("000500", "SA", 1000, "01/31/24");
  const auto lines = Charges(Customer(), ledger, Settings(true));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].subject, 1000);
  EXPECT_DOUBLE_EQ(lines[0].charge, 14.79);
  EXPECT_DOUBLE_EQ(ServiceChargeOf(Settings(true), 18, 30, 1000), 14.79);
}

TEST(ServiceChargeRules, WhatCountsTowardsTheEndingBalance) {
  Ledger ledger;
  ledger.Add("000500", "SA", 1000, "01/31/24");
  ledger.Add("000500", "PA", -400, "");              // no due date: counts
  ledger.Add("000501", "SA", 700, "02/20/24", 'C');  // closed
  ledger.Add("000502", "SA", 250, "03/15/24");       // due on the ending date: not yet
  ledger.Add("000503", "SC", 9.5, "02/15/24");       // earlier charges are not charged on
  ServiceChargeSettings s = Settings(true);
  auto lines = Charges(Customer(), ledger, s);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].subject, 600);
  EXPECT_DOUBLE_EQ(lines[0].charge, 8.88) << "18 x 30 x 600 / 36500 = 8.8767";
  s.onServiceCharges = true;
  lines = Charges(Customer(), ledger, s);
  EXPECT_DOUBLE_EQ(lines.at(0).subject, 609.5);
}

TEST(ServiceChargeRules, ABalanceForwardCustomerIsChargedOnItsBalanceForward) {
  CustomerRecord c = Customer('B');
  c.balanceForward = 1200;
  c.serviceChargesAccumulated = 200;  // earlier charges in the balance forward
  c.lastCloseDate = Day("02/29/24");
  Ledger ledger;
  ledger.Add("0     ", "BB", 1200, "");  // a beginning balance is in the balance forward already
  auto lines = Charges(c, ledger, Settings(true));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].subject, 1000);
  EXPECT_DOUBLE_EQ(lines[0].charge, 14.79);
  c.lastCloseDate = Day("03/20/24");  // closed after the ending date: no balance forward
  EXPECT_TRUE(Charges(c, ledger, Settings(true)).empty());
}

TEST(ServiceChargeRules, TheAverageDailyBalanceCountsAPaymentFromTheFromDate) {
  // Invoice 000500: 1000 due before the period, paid 400 during it (a payment has
  // no due date, so it counts from the from date): 600 for all 30 days.
  // Invoice 000501: 300 due 03/01/24, day 16 of 30: 300 x 14 / 30 = 140.
  Ledger ledger;
  ledger.Add("000500", "SA", 1000, "01/31/24");
  ledger.Add("000500", "PA", -400, "");
  ledger.Add("000501", "SA", 300, "03/01/24");
  const auto lines = Charges(Customer(), ledger, Settings(false));
  ASSERT_EQ(lines.size(), 2u) << "one charge per invoice of a regular customer";
  EXPECT_EQ(lines[0].appliedTo, "000500");
  EXPECT_DOUBLE_EQ(lines[0].subject, 600);
  EXPECT_DOUBLE_EQ(lines[0].charge, 8.88);
  EXPECT_EQ(lines[1].appliedTo, "000501");
  EXPECT_EQ(lines[1].appliedToDate, Day("03/01/24"));
  EXPECT_DOUBLE_EQ(lines[1].subject, 140);
  EXPECT_DOUBLE_EQ(lines[1].charge, 2.07) << "18 x 30 x 140 / 36500 = 2.0712";
}

TEST(ServiceChargeRules, ASurplusCreditWaitsForLaterDebits) {
  // Day 0: 200 owed, 500 credited: the surplus of 300 waits. Day 15 of 30: 400
  // more, of which the waiting 300 cancel 300 at that day's weight:
  // (400 - 300) x 15 / 30 = 50.
  std::vector<double> table(31, 0.0);
  table[0] = 200 - 500;
  table[15] = 400;
  EXPECT_DOUBLE_EQ(AverageDailyBalance(table, 30), 50);
  // A credit cancels only what is already owed: 100 owed from day 0 and a credit
  // of 100 on day 10 leave 100 x 10 weighted: (100 x 30 - 100 x 20) / 30 = 33.33.
  std::vector<double> later(31, 0.0);
  later[0] = 100;
  later[10] = -100;
  EXPECT_DOUBLE_EQ(AverageDailyBalance(later, 30), 33.33);
  Ledger balanceForward;
  CustomerRecord c = Customer('T');
  c.balanceForward = 200;
  c.lastCloseDate = Day("02/14/24");
  balanceForward.Add("0     ", "PA", -500, "");
  balanceForward.Add("000600", "SA", 400, "02/29/24");
  const auto lines = Charges(c, balanceForward, Settings(false));
  ASSERT_EQ(lines.size(), 1u) << "one charge for a temporary customer";
  EXPECT_DOUBLE_EQ(lines[0].subject, 50);
  EXPECT_DOUBLE_EQ(lines[0].charge, 0.74) << "18 x 30 x 50 / 36500 = 0.7397";
}

TEST(ServiceChargeRules, TheMinimumTheFlatRateAndAnEarlierCharge) {
  ServiceChargeSettings s = Settings(true);
  s.minimum = 1;
  EXPECT_DOUBLE_EQ(ServiceChargeOf(s, 18, 30, 10), 1.00) << "0.15 raised to the minimum";
  EXPECT_DOUBLE_EQ(ServiceChargeOf(s, 18, 30, 0.004), 0) << "nothing subject to a charge";
  s.annualPercent = false;
  s.minimum = 0;
  EXPECT_DOUBLE_EQ(ServiceChargeOf(s, 7.5, 30, 10), 7.50) << "a flat charge whatever the balance";
  EXPECT_DOUBLE_EQ(ServiceChargeOf(s, 7.5, 30, 100000), 7.50);
  // Charged on 03/05/24 already: 10 days from then on 1000 = 4.93.
  CustomerRecord c = Customer();
  c.lastServiceChargeDate = Day("03/05/24");
  Ledger ledger;
  ledger.Add("000500", "SA", 1000, "01/31/24");
  const auto lines = Charges(c, ledger, Settings(true));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].charge, 4.93) << "18 x 10 x 1000 / 36500 = 4.9315";
  c.lastServiceChargeDate = Day("03/15/24");
  EXPECT_TRUE(Charges(c, ledger, Settings(true)).empty()) << "no days left";
}

TEST(ServiceChargeRules, WhoIsChargedByTheOptions) {
  ServiceChargeSettings s = Settings(true);
  s.customers = '1';
  EXPECT_FALSE(ChargesAccountType(s, 'R'));
  EXPECT_TRUE(ChargesAccountType(s, 'T'));
  s.customers = '2';
  EXPECT_TRUE(ChargesAccountType(s, 'R'));
  EXPECT_FALSE(ChargesAccountType(s, 'B'));
  s.customers = '0';
  EXPECT_FALSE(ChargesAccountType(s, 'R'));
  EXPECT_DOUBLE_EQ(RateOfCode(Settings(true), '2'), 12);
  EXPECT_DOUBLE_EQ(RateOfCode(Settings(true), '5'), 0);
  ArOptionsRecord options;
  options.serviceChargeRates[1] = 1.8f;
  options.minimumServiceCharge = 0.6f;
  const ServiceChargeSettings typed = ServiceChargeSettingsOf(options);
  EXPECT_EQ(typed.rates[1], 1.8) << "rates keep their fractions as typed";
  EXPECT_EQ(typed.minimum, 0.6);
  EXPECT_TRUE(CreatesInvoiceFor('B', 'T'));
  EXPECT_FALSE(CreatesInvoiceFor('R', 'B'));
}

TEST(ServiceChargeRules, AServiceChargeInvoiceIsPostedByInvoicePosting) {
  CustomerRecord c = Customer();
  c.balance = 1300;
  c.invoicesPending = 10.95;
  std::vector<ServiceChargeLine> charges = {{"000500", Day("01/31/24"), 600, 600, 8.88},
                                            {"000501", Day("03/01/24"), 140, 300, 2.07}};
  DistributionRecord sc;
  sc.transactionType = "SC";
  sc.creditAccount = " 40500";
  sc.debitAccount = " 12000";
  const ServiceChargeInvoice invoice = BuildServiceChargeInvoice(c, "001001", Day(kStart), Day(kEnd), charges, sc);
  EXPECT_EQ(invoice.header.accepted, 'A');
  EXPECT_EQ(invoice.header.kind, 'I');
  EXPECT_EQ(invoice.header.printed, 'N');
  EXPECT_DOUBLE_EQ(invoice.header.invoiceTotal, 10.95);
  EXPECT_DOUBLE_EQ(invoice.header.amounts[1], 10.95);
  ASSERT_EQ(invoice.lines.size(), 2u);
  EXPECT_EQ(TrimTrailingBlanks(invoice.lines[0].description), " Service Charges For 02/14/24 - 03/15/24");

  InvoiceToPost toPost;
  toPost.header = invoice.header;
  for (const InvoiceDetailRecord& line : invoice.lines) toPost.lines.push_back({line, 0});
  PostingSettings settings;
  settings.periodCode = "01";
  PostingLookups lookups;
  lookups.customer = [&](const std::string&) { return std::optional<CustomerRecord>(c); };
  lookups.distribution = [&](const std::string&, char) { return std::optional<DistributionRecord>(sc); };
  const InvoicePostingPlan plan = PlanInvoicePosting(toPost, settings, lookups);
  ASSERT_EQ(plan.outcome, InvoicePostingPlan::Outcome::Posted) << plan.problem;
  ASSERT_EQ(plan.transactions.size(), 1u);
  EXPECT_EQ(plan.transactions[0].transactionType, "SC");
  EXPECT_DOUBLE_EQ(plan.transactions[0].amount, 10.95);
  ASSERT_TRUE(plan.customer);
  EXPECT_DOUBLE_EQ(plan.customer->balance, 1310.95);
  EXPECT_DOUBLE_EQ(plan.customer->invoicesPending, 0) << "the pending amount the run added is taken off";
}

}  // namespace
}  // namespace suite
