// The steps of Reconcile Open Credits over a ledger held in memory: credit
// balances moved into the pool, the pool applied in invoice-number order or to
// one invoice, the pool never turned into a debit, and the customer's total
// unchanged by every step.
#include <gtest/gtest.h>

#include "receivables/duerun/open_credit_rules.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"

namespace suite {
namespace {

// Period 03 differs on purpose from the 02 that Add stamps on its entries. A pool record showing
// "03  " therefore took its period from the context and not from the invoice it came from.
const OpenCreditContext kContext{"C100", "03", 27000};

// A ledger as the file would hold it: entries in key-1 order.
class Ledger {
 public:
  // Entries are numbered from 1 in the order they are added, and that number is how a later
  // rewrite finds its record. The ledger itself is returned so that calls can be chained.
  Ledger& Add(const char* invoice, const char* type, double amount) {
    TransactionRecord t = NewTransactionRecord("C100", invoice, type, "02");
    t.amount = amount;
    t.date = 26990;
    entries_.push_back({t, next_++});
    return *this;
  }
  std::vector<LedgerInvoice> Invoices() const {
    std::vector<LedgerEntry> sorted = entries_;
    // The sort works on a copy, so entries_ stays in the order of adding. It has to be stable:
    // entries whose keys compare equal keep their file order, as the SA before the CR of one
    // invoice.
    std::stable_sort(sorted.begin(), sorted.end(), [](const LedgerEntry& a, const LedgerEntry& b) {
      return TransactionKey1(a.record) < TransactionKey1(b.record);
    });
    return GroupByInvoice(sorted);
  }
  // Writes a step as the unit would.
  void Write(const OpenCreditStep& step) {
    // New records take the next free positions, so none of them can match the position of a record
    // that is being rewritten below.
    for (const TransactionRecord& t : step.adds) entries_.push_back({t, next_++});
    // A rewrite replaces the record but keeps its position. A position not found changes nothing
    // here; the credit would then be missing from the pool and the total checked in WriteAll would
    // shift.
    if (step.poolRewrite)
      for (LedgerEntry& e : entries_)
        if (e.position == step.poolRewrite->position) e.record = step.poolRewrite->record;
  }
  double Balance(const char* invoice) const {
    const LedgerInvoice* found = FindLedgerInvoice(Invoices(), invoice);
    return found ? found->balance : 0;
  }
  size_t Size() const { return entries_.size(); }

 private:
  std::vector<LedgerEntry> entries_;
  int32_t next_ = 1;
};

// Two credit invoices (000504: 50 sold, 120 credited; 000505: a return of 80)
// and three open invoices of 100, 200 and 300: 450 owed in all.
Ledger TwoCreditsThreeOpen() {
  Ledger ledger;
  ledger.Add("000501", "SA", 100).Add("000502", "SA", 200).Add("000503", "SA", 300);
  ledger.Add("000504", "SA", 50).Add("000504", "CR", -120).Add("000505", "RE", -80);
  return ledger;
}

// Takes the planning function as a parameter, so moves and applications run through the same two
// checks. The number of steps written is returned for the caller to compare.
template <class Next>
int WriteAll(Ledger& ledger, Next next) {
  int steps = 0;
  // The invoices are grouped anew for each step, because a plan is right only for the balances
  // left by the step before. An empty result ends the loop.
  while (auto step = next(ledger.Invoices(), kContext)) {
    const double before = LedgerTotal(ledger.Invoices());
    ledger.Write(*step);
    EXPECT_DOUBLE_EQ(LedgerTotal(ledger.Invoices()), before) << "a step moved the customer's total";
    EXPECT_LE(PoolBalance(ledger.Invoices()), 0.004) << "the pool turned into a debit";
    // A planner that never finishes is cut off at its 21st step. The count returned then fails the
    // caller's comparison instead of hanging the test.
    if (++steps > 20) break;
  }
  return steps;
}

TEST(OpenCreditRules, CreditBalancesMoveIntoOnePoolRecord) {
  Ledger ledger = TwoCreditsThreeOpen();
  const auto first = NextMoveToPool(ledger.Invoices(), kContext);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->invoice, "000504");
  ASSERT_EQ(first->adds.size(), 2u) << "the OD on the invoice and a new OC on the pool";
  EXPECT_EQ(first->adds[0].transactionType, "OD");
  // 50 sold less 120 credited is -70, so a debit of 70 brings the invoice to zero.
  EXPECT_DOUBLE_EQ(first->adds[0].amount, 70);
  EXPECT_EQ(first->adds[1].invoiceNumber, "0     ");
  EXPECT_EQ(first->adds[1].transactionType, "OC");
  EXPECT_DOUBLE_EQ(first->adds[1].amount, -70);
  EXPECT_EQ(first->adds[1].period, "03  ");
  EXPECT_EQ(first->adds[1].dueDate, kNoDate);
  // Without this write the next plan would find 000504 still in credit and no pool record to join.
  ledger.Write(*first);
  const auto second = NextMoveToPool(ledger.Invoices(), kContext);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->invoice, "000505");
  // One record only, the OD of 80 on the invoice. The pool's side is the rewrite from -70 to -150.
  ASSERT_EQ(second->adds.size(), 1u);
  ASSERT_TRUE(second->poolRewrite) << "the credit joins the pool's open OC record";
  EXPECT_DOUBLE_EQ(second->poolRewrite->record.amount, -150);
  ledger.Write(*second);
  // The pool is itself in credit by 150 at this point, yet it is not offered as a balance to move.
  EXPECT_FALSE(NextMoveToPool(ledger.Invoices(), kContext));
  EXPECT_DOUBLE_EQ(ledger.Balance("000504"), 0);
  EXPECT_DOUBLE_EQ(ledger.Balance("000505"), 0);
  EXPECT_DOUBLE_EQ(PoolBalance(ledger.Invoices()), -150);
  EXPECT_DOUBLE_EQ(LedgerTotal(ledger.Invoices()), 450);
}

TEST(OpenCreditRules, TheAutomaticModeAppliesThePoolInInvoiceOrder) {
  Ledger ledger = TwoCreditsThreeOpen();
  EXPECT_EQ(WriteAll(ledger, NextMoveToPool), 2);
  // The first step pays 100 on 000501 and leaves -50 in the pool; the second puts 50 on 000502.
  // The pool is then at zero and the third call plans nothing.
  EXPECT_EQ(WriteAll(ledger, NextAutomaticApplication), 2);
  EXPECT_DOUBLE_EQ(ledger.Balance("000501"), 0) << "100 of the 150";
  EXPECT_DOUBLE_EQ(ledger.Balance("000502"), 150) << "the 50 left";
  EXPECT_DOUBLE_EQ(ledger.Balance("000503"), 300);
  EXPECT_DOUBLE_EQ(PoolBalance(ledger.Invoices()), 0);
  EXPECT_DOUBLE_EQ(LedgerTotal(ledger.Invoices()), 450);
}

TEST(OpenCreditRules, OneInvoiceTakesNoMoreThanItsBalanceOrThePool) {
  Ledger ledger = TwoCreditsThreeOpen();
  WriteAll(ledger, NextMoveToPool);
  // Neither application in this test is written, so both are planned against the same pool of
  // -150.
  const auto small = ApplicationTo(ledger.Invoices(), "000501", kContext);
  ASSERT_TRUE(small);
  EXPECT_DOUBLE_EQ(small->amount, 100) << "the invoice's balance";
  ASSERT_EQ(small->adds.size(), 2u);
  EXPECT_EQ(small->adds[0].invoiceNumber, "000501");
  EXPECT_EQ(small->adds[0].transactionType, "OC");
  EXPECT_DOUBLE_EQ(small->adds[0].amount, -100);
  EXPECT_EQ(small->adds[1].invoiceNumber, "0     ");
  EXPECT_EQ(small->adds[1].transactionType, "OD");
  const auto large = ApplicationTo(ledger.Invoices(), "000503", kContext);
  ASSERT_TRUE(large);
  EXPECT_DOUBLE_EQ(large->amount, 150) << "the pool's credit";
  EXPECT_DOUBLE_EQ(large->poolBefore, -150);
  EXPECT_DOUBLE_EQ(large->invoiceBalanceBefore, 300);
  // The pool cannot be paid out of itself.
  EXPECT_FALSE(ApplicationTo(ledger.Invoices(), "0     ", kContext));
  EXPECT_FALSE(ApplicationTo(ledger.Invoices(), "000504", kContext)) << "no balance left to pay";
}

TEST(OpenCreditRules, APoolOfHalfACentOrADebitPoolIsNoCredit) {
  EXPECT_FALSE(PoolIsCredit(-0.005)) << "counts as no open credit";
  EXPECT_TRUE(PoolIsCredit(-0.01));
  EXPECT_TRUE(PoolIsDebit(0.01));
  Ledger debit;
  // The AD makes the pool a debit of 25, so 000501 gets nothing although it owes 100.
  debit.Add("000501", "SA", 100).Add("0     ", "AD", 25);
  EXPECT_FALSE(NextAutomaticApplication(debit.Invoices(), kContext));
  EXPECT_FALSE(ApplicationTo(debit.Invoices(), "000501", kContext));
  Ledger dust;
  dust.Add("000501", "SA", 100).Add("0     ", "CR", -0.004);
  EXPECT_FALSE(NextAutomaticApplication(dust.Invoices(), kContext));
}

TEST(OpenCreditRules, ACreditOnAPaidOutInvoiceMovesEvenWithNothingToPay) {
  Ledger ledger;
  // 100 - 100 - 30 leaves -30. No invoice is unpaid, so a caller that stopped on that test alone
  // would leave the credit where it is.
  ledger.Add("000501", "SA", 100).Add("000501", "PA", -100).Add("000501", "CR", -30);
  EXPECT_FALSE(HasUnpaidInvoices(ledger.Invoices()));
  EXPECT_EQ(WriteAll(ledger, NextMoveToPool), 1);
  EXPECT_DOUBLE_EQ(ledger.Balance("000501"), 0);
  EXPECT_DOUBLE_EQ(PoolBalance(ledger.Invoices()), -30);
}

}  // namespace
}  // namespace suite
