// The costing rule of every transaction kind and costing type, the item effects after a
// transaction, and the consistency of buckets, valuation and current cost over long
// random sequences of transactions.
#include "inventory/lib/costing_rules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "runtime/core/money.h"

namespace suite {
namespace {

using Kind = TransactionKind;
using Type = CostingType;

// One bucket as the tables below write it. Layers copies the rows into the parallel arrays of a
// CostRecord in the order given, so a list must already stand in the order its costing type would
// keep.
struct Bucket { int16_t date; float quantity; double cost; };

// One row of the rule table: the item and its buckets before the transaction, the transaction
// itself, then what is expected. Rows are filled by position, so a field added in the middle
// shifts the meaning of the values after it in all of kCases.
struct Case {
  std::string name;
  Type type;
  Kind kind;
  double onHand, currentCost, valuation;
  std::vector<Bucket> buckets;
  double quantity, unitCost;
  // Buckets count from 1. Where the transaction takes a bucket, 0 asks for a new one; the ordinary
  // sales and the positive receipts in the table pass 0 as well.
  int bucket;
  // expected
  int refusedWith;  // 0 posted, else the message code
  // Compared when refusedWith is 0. The first LIFO row takes 3 @ 2.00, 2 @ 3.00 and the 3 units
  // beyond the buckets at the current cost 2.50: 6.00 + 6.00 + 7.50 = 19.50. Posted cost is
  // therefore 19.50 / 8, and the valuation goes from 12.00 to -7.50.
  double postedCost, newCost, valuationAfter;
  // An emptied bucket still counts as used, so it is listed here with a 0 and not left out.
  std::vector<float> bucketsAfter;  // quantities of the used buckets, in order
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// It makes a failing row print its name in place of raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Puts the on-hand quantity into the opening quantity and leaves the period figures of the blank
// item alone, so nothing else moves the stock before the first transaction.
InventoryItemRecord Item(Type type, double onHand, double currentCost, double valuation) {
  InventoryItemRecord item = BlankInventoryItem(kProductItem);
  item.department = "HW ";
  item.itemNumber = "NAIL";
  item.costingType = CostingTypeLetter(type);
  item.beginningQuantity = static_cast<float>(onHand);
  item.currentCost = currentCost;
  item.valuation = valuation;
  return item;
}

// Copies without sorting or checking the length: the list has to fit the arrays of the record.
// Buckets past the end of the list stay as BlankCostRecord left them.
CostRecord Layers(Type type, const std::vector<Bucket>& buckets) {
  CostRecord r = BlankCostRecord("HW", "NAIL", CostingTypeLetter(type));
  for (size_t i = 0; i < buckets.size(); ++i) {
    r.dates[i] = buckets[i].date;
    r.quantities[i] = buckets[i].quantity;
    r.costs[i] = buckets[i].cost;
  }
  return r;
}

// Bucket numbers start at 1 and the arrays at 0, hence the i - 1. Used buckets are taken to lie
// together at the front of the record.
std::vector<float> UsedQuantities(const CostRecord& r) {
  std::vector<float> q;
  for (int i = 1; i <= UsedBucketCount(r); ++i) q.push_back(r.quantities[static_cast<size_t>(i - 1)]);
  return q;
}

// Five units worth 12.00, which is why the rows using it have on hand 5 and valuation 12.00. Their
// current cost is 2.50 and not the average 2.40, so a post at the wrong one of the two shows. It
// is defined ahead of kCases, which copies it during initialization.
const std::vector<Bucket> k3At2And2At3 = {{1000, 3, 2.00}, {990, 2, 3.00}};

// Transaction date 1100 throughout; a new bucket is dated 1100.
const Case kCases[] = {
    // sales
    {"LIFO sale of 8, buckets 3 @ 2.00 and 2 @ 3.00, on hand 5, current cost 2.50", Type::Lifo, Kind::Sale,
     5, 2.50, 12.00, k3At2And2At3, 8, 0, 0, 0, 19.50 / 8, 2.50, 12.00 - 19.50, {0, 0}},
    {"FIFO sale of 8, same buckets in FIFO order", Type::Fifo, Kind::Sale,
     5, 2.50, 12.00, k3At2And2At3, 8, 0, 0, 0, 19.50 / 8, 2.50, 12.00 - 19.50, {0, 0}},
    {"LIFO sale of 4 splits bucket 2; current cost becomes its cost", Type::Lifo, Kind::Sale,
     5, 2.50, 12.00, k3At2And2At3, 4, 0, 0, 0, 9.00 / 4, 3.00, 3.00, {0, 1}},
    {"LIFO sale at on hand 0 posts at the cost entered", Type::Lifo, Kind::Sale,
     0, 2.50, 0, {{1000, 0, 2.00}}, 2, 2.75, 0, 0, 2.75, 2.50, -5.50, {0}},
    {"LIFO negative sale of 2 back into bucket 2", Type::Lifo, Kind::Sale,
     5, 2.50, 12.00, k3At2And2At3, -2, 0, 2, 0, 3.00, 2.00, 18.00, {3, 4}},
    {"LIFO negative sale into a new bucket at the cost entered", Type::Lifo, Kind::Sale,
     5, 2.50, 12.00, k3At2And2At3, -1, 2.25, 0, 0, 2.25, 2.25, 14.25, {1, 3, 2}},
    {"standard sale keeps the current cost", Type::Standard, Kind::Sale,
     10, 3.00, 30.00, {}, 4, 3.10, 0, 0, 3.10, 3.00, 30.00 - 12.40, {}},
    {"average sale keeps the current cost", Type::Average, Kind::Sale,
     10, 3.00, 30.00, {}, 4, 3.00, 0, 0, 3.00, 3.00, 18.00, {}},
    {"specific unit sale keeps the current cost", Type::SpecificUnit, Kind::Sale,
     2, 100.00, 210.00, {}, 1, 110.00, 0, 0, 110.00, 100.00, 100.00, {}},
    {"sale that empties the stock zeroes the valuation's residue", Type::Average, Kind::Sale,
     3, 3.3333, 10.00, {}, 3, 3.3333, 0, 0, 3.3333, 3.3333, 0, {}},
    // returns
    {"average return of 5 @ 1.00 onto 10 @ 4.00", Type::Average, Kind::Return,
     10, 4.00, 40.00, {}, 5, 1.00, 0, 0, 1.00, 3.00, 45.00, {}},
    {"average return making available 0 averages the two costs", Type::Average, Kind::Return,
     -5, 4.00, -20.00, {}, 5, 6.00, 0, 0, 6.00, 5.00, 0, {}},
    {"LIFO return into bucket 1 at that bucket's cost", Type::Lifo, Kind::Return,
     5, 2.50, 12.00, k3At2And2At3, 2, 9.99, 1, 0, 2.00, 2.00, 16.00, {5, 2}},
    {"FIFO return into a new bucket sorts by date behind the older ones", Type::Fifo, Kind::Return,
     5, 2.50, 12.00, {{990, 2, 3.00}, {1000, 3, 2.00}}, 2, 2.40, 0, 0, 2.40, 3.00, 16.80, {2, 3, 2}},
    {"specific unit return: the current cost becomes the unit's", Type::SpecificUnit, Kind::Return,
     1, 100.00, 100.00, {}, 1, 90.00, 0, 0, 90.00, 90.00, 190.00, {}},
    // receipts
    {"average receipt of 10 @ 0.00 onto 10 @ 4.00 halves the average", Type::Average, Kind::Receipt,
     10, 4.00, 40.00, {}, 10, 0.00, 0, 0, 0.00, 2.00, 40.00, {}},
    {"average zero-cost receipt into empty stock gives cost 0", Type::Average, Kind::Receipt,
     0, 4.00, 0, {}, 10, 0.00, 0, 0, 0.00, 0.00, 0, {}},
    {"average receipt with on hand plus receipt 0: average of old and new cost", Type::Average, Kind::Receipt,
     -5, 4.00, -20.00, {}, 5, 6.00, 0, 0, 6.00, 5.00, 0, {}},
    {"average receipt with on hand plus receipt 0 and old cost 0: the receipt cost", Type::Average,
     Kind::Receipt, -5, 0.004, -0.02, {}, 5, 6.00, 0, 0, 6.00, 6.00, 0, {}},
    {"average reversing receipt keeps the current cost", Type::Average, Kind::Receipt,
     10, 4.00, 40.00, {}, -2, 4.00, 0, 0, 4.00, 4.00, 32.00, {}},
    {"standard receipt keeps the current cost", Type::Standard, Kind::Receipt,
     10, 3.00, 30.00, {}, 5, 3.40, 0, 0, 3.40, 3.00, 47.00, {}},
    {"LIFO receipt of 10 at on hand -3 makes a bucket of 7", Type::Lifo, Kind::Receipt,
     -3, 2.50, -7.50, {}, 10, 2.00, 0, 0, 2.00, 2.00, 12.50, {7}},
    {"LIFO receipt of 2 at on hand -3 makes no bucket; cost becomes the receipt's", Type::Lifo, Kind::Receipt,
     -3, 2.50, -7.50, {}, 2, 2.00, 0, 0, 2.00, 2.00, -3.50, {}},
    {"LIFO negative receipt at on hand 0 posts at the current cost and touches no bucket", Type::Lifo,
     Kind::Receipt, 0, 2.50, 0, {{1000, 0, 2.00}}, -2, 9.00, 1, 0, 2.50, 2.50, -5.00, {0}},
    {"LIFO negative receipt of 2 out of bucket 1", Type::Lifo, Kind::Receipt,
     5, 2.50, 12.00, k3At2And2At3, -2, 0, 1, 0, 2.00, 2.00, 8.00, {1, 2}},
    {"LIFO negative receipt below a bucket's quantity is refused (085)", Type::Lifo, Kind::Receipt,
     5, 2.50, 12.00, k3At2And2At3, -3, 0, 2, 85, 0, 0, 12.00, {3, 2}},
    {"specific unit receipt: the current cost becomes the unit's", Type::SpecificUnit, Kind::Receipt,
     0, 0, 0, {}, 1, 120.00, 0, 0, 120.00, 120.00, 120.00, {}},
    // adjustments
    {"average adjustment of +5 @ 1.00 averages like a receipt", Type::Average, Kind::Adjustment,
     10, 4.00, 40.00, {}, 5, 1.00, 0, 0, 1.00, 3.00, 45.00, {}},
    {"LIFO adjustment of -2 out of bucket 2", Type::Lifo, Kind::Adjustment,
     5, 2.50, 12.00, k3At2And2At3, -2, 0, 2, 0, 3.00, 2.00, 6.00, {3, 0}},
    {"LIFO adjustment of +4 into a new bucket", Type::Lifo, Kind::Adjustment,
     5, 2.50, 12.00, k3At2And2At3, 4, 1.50, 0, 0, 1.50, 1.50, 18.00, {4, 3, 2}},
    {"LIFO negative adjustment into a new bucket is refused (113)", Type::Lifo, Kind::Adjustment,
     5, 2.50, 12.00, k3At2And2At3, -1, 2.50, 0, 113, 0, 0, 12.00, {3, 2}},
    {"LIFO adjustment of +5 at on hand -2 fills the shortfall, bucket gets 3", Type::Lifo, Kind::Adjustment,
     -2, 2.50, -5.00, {{1000, 0, 2.00}}, 5, 0, 1, 0, 2.00, 2.00, 5.00, {3}},
    {"standard adjustment keeps the current cost", Type::Standard, Kind::Adjustment,
     10, 3.00, 30.00, {}, -1, 3.00, 0, 0, 3.00, 3.00, 27.00, {}},
};

class CostingRuleTable : public ::testing::TestWithParam<Case> {};

// ApplyCostingRule changes the buckets in place, while the item changes afterwards, from the
// outcome. In the return of 2 into bucket 1 the entered 9.99 gives way to the bucket's 2.00: the
// valuation becomes 12.00 + 2 * 2.00 = 16.00 and the buckets {5, 2}.
TEST_P(CostingRuleTable, PostsAtTheRuleCost) {
  const Case& c = GetParam();
  InventoryItemRecord item = Item(c.type, c.onHand, c.currentCost, c.valuation);
  CostRecord layers = Layers(c.type, c.buckets);
  // The packed image covers dates, costs and flags too, so a refusal that altered something
  // besides a quantity would still be caught.
  const std::string layersBefore = CostRecordLayout().Pack(layers);
  const CostingInput in = CostingInputFor(item, c.kind, c.quantity, c.unitCost, 1100, c.bucket);
  const CostingOutcome out = ApplyCostingRule(in, layers);
  if (c.refusedWith != 0) {
    EXPECT_FALSE(out.Posted());
    EXPECT_EQ(out.messageCode, c.refusedWith);
    EXPECT_EQ(CostRecordLayout().Pack(layers), layersBefore);
  } else {
    // Stops here on an unexpected refusal, since the outcome would then have no costs worth
    // posting to the item.
    ASSERT_TRUE(out.Posted()) << out.messageCode;
    // The selling price is passed as 0 because the table checks costs; the period sales figures
    // have their own test below.
    PostTransactionToItem(item, c.kind, c.quantity, 0, out);
    EXPECT_NEAR(out.unitCost, c.postedCost, 1e-9);
    EXPECT_NEAR(item.currentCost, c.newCost, 1e-9);
    EXPECT_NEAR(item.valuation, c.valuationAfter, 1e-9);
  }
  // Checked for posted and refused rows alike. Rows of types without cost layers expect an empty
  // list, so a bucket created for them would fail here.
  EXPECT_EQ(UsedQuantities(layers), c.bucketsAfter);
}

INSTANTIATE_TEST_SUITE_P(EveryKindAndType, CostingRuleTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           // GoogleTest takes letters, digits and underscores in these names and
                           // wants them unique. Other characters become underscores and the text
                           // is cut at 60, after which two rows could read the same; the index in
                           // front keeps them apart.
                           std::string name;
                           // The cast matters because isalnum is undefined for a negative char
                           // value.
                           for (char ch : param.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return std::to_string(param.index) + "_" + name.substr(0, 60);
                         });

// The outcomes are filled in by hand, so the figures depend on PostTransactionToItem alone and not
// on a costing rule. The calls share one item, and each expectation builds on the posts before it.
TEST(PostTransactionToItem, PeriodFiguresAndLastCost) {
  InventoryItemRecord item = Item(Type::Average, 10, 4.00, 40.00);
  CostingOutcome at4;
  at4.unitCost = 4.00;
  at4.newCurrentCost = 4.00;
  PostTransactionToItem(item, Kind::Sale, 3, 6.50, at4);
  EXPECT_DOUBLE_EQ(item.periodSales, 19.50);
  EXPECT_DOUBLE_EQ(item.periodCostOfSales, 12.00);
  EXPECT_EQ(item.periodSold, 3.0f);
  // The return takes 1 * 6.50 off the sales, 19.50 to 13.00, and its quantity is counted in
  // periodReturned.
  PostTransactionToItem(item, Kind::Return, 1, 6.50, at4);
  EXPECT_DOUBLE_EQ(item.periodSales, 13.00);
  EXPECT_EQ(item.periodReturned, 1.0f);
  CostingOutcome receipt;
  receipt.unitCost = 4.20;
  receipt.newCurrentCost = 4.05;
  PostTransactionToItem(item, Kind::Receipt, 2, 0, receipt);
  EXPECT_EQ(item.lastCost, 4.20);
  EXPECT_EQ(item.periodReceived, 2.0f);
  // Differs from 4.20 so that a last cost taken from the reversal would be noticed.
  receipt.unitCost = 3.00;
  PostTransactionToItem(item, Kind::Receipt, -1, 0, receipt);
  EXPECT_EQ(item.lastCost, 4.20);  // a reversal does not move the last cost
  CostingOutcome negative;
  negative.newCurrentCost = -1.25;
  PostTransactionToItem(item, Kind::Adjustment, 1, 0, negative);
  EXPECT_EQ(item.currentCost, 0.0);  // never stored negative
  EXPECT_EQ(item.periodAdjusted, 1.0f);
}

// The arguments are kind, quantity and on hand. A return of 2 at -2 merely brings the stock to 0
// and an adjustment of 1 at -3 leaves it short, so neither has anything left for a bucket. Of the
// two sales, the negative one asks, as it puts stock back.
TEST(AsksReceiptNumber, WhenTransactionEntryAsksTheBucket) {
  EXPECT_TRUE(AsksReceiptNumber(Kind::Return, 2, 0));
  EXPECT_FALSE(AsksReceiptNumber(Kind::Return, 2, -2));
  EXPECT_TRUE(AsksReceiptNumber(Kind::Adjustment, -1, 5));
  EXPECT_FALSE(AsksReceiptNumber(Kind::Adjustment, 1, -3));
  EXPECT_TRUE(AsksReceiptNumber(Kind::Sale, -1, 5));
  EXPECT_FALSE(AsksReceiptNumber(Kind::Sale, 1, 5));
  EXPECT_FALSE(AsksReceiptNumber(Kind::Receipt, -1, 0));
}

// ---------------------------------------------------------------------------------------
// Long random sequences. The generator keeps the stock from going negative (the item's
// negative-quantity flag is "N"), the case in which the rules keep buckets and valuation
// in step.

struct Simulation {
  Type type;
  std::mt19937 random;
  InventoryItemRecord item;
  CostRecord layers;
  // The test's own ledger for specific units, which have no buckets to compare with. Step keeps it
  // and UnitsValue totals it against the item's valuation.
  std::vector<double> units;  // specific units in stock: their costs
  // Grows by about 1 a step on average, so 20000 steps end near 29000, below the int16_t limit of
  // 32767. A much longer run would need a lower start or smaller jumps.
  int16_t date = 9000;
  // Steps that return before applying the rule count in neither.
  int posted = 0, refused = 0;

  // Starts with no stock, no value and no buckets, so the item, the layers and the unit ledger
  // agree before the first step.
  Simulation(Type t, unsigned seed)
      : type(t), random(seed), item(Item(t, 0, 0, 0)), layers(Layers(t, {})) {}

  // Both ends are included and lo must not exceed hi. The distribution's algorithm is left to the
  // standard library, so one seed can give different sequences on different platforms.
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }
  // One draw in ten is a zero cost, to exercise free goods; the others run from 0.01 to 25.00.
  double Cost() { return Between(0, 9) == 0 ? 0.0 : Between(1, 2500) / 100.0; }
  // Draws from 0.5 up to `most`; a `most` of 3 gives 0.5, 1.0 and so on to 3.0. Halves are exact
  // in binary, so long sums of quantities gather no rounding error. For a `most` under 0.5 the
  // range is held at one half and the result cut back to `most`.
  double Quantity(double most) {
    // whole units and halves
    const int halves = Between(1, std::max(1, static_cast<int>(most * 2)));
    return std::min(most, halves / 2.0);
  }
  // Rounded so that the comparisons with 0 in Step and in the test are not upset by floating-point
  // residue.
  double OnHand() const { return RoundToPlaces(QuantityOnHand(item), 2); }

  // A bucket for a post of `q`: a used one that can take it, or sometimes 0 / any.
  int PickBucket(double q) {
    // Collects the buckets that stay at 0 or above after the post; q is negative when stock
    // leaves.
    std::vector<int> fit;
    for (int b = 1; b <= UsedBucketCount(layers); ++b)
      if (layers.quantities[static_cast<size_t>(b - 1)] + q >= 0) fit.push_back(b);
    // Ignores the fit list, so the number may lie past the used buckets or name one that holds too
    // little. The refusals the test counts depend on such answers.
    if (Between(0, 9) == 0) return Between(0, 12);  // a wrong answer now and then
    // About a third of the remaining positive posts ask for a new bucket, which fills the record
    // and brings on the merging the test looks for.
    if (q > 0 && Between(0, 2) == 0) return 0;
    // With nothing fitting, a positive quantity can still open a bucket, while a negative one is
    // given bucket 1 and the rule has to deal with it.
    if (fit.empty()) return q > 0 ? 0 : 1;
    return fit[static_cast<size_t>(Between(0, static_cast<int>(fit.size()) - 1))];
  }

  // Draws one transaction, adapts it to the costing type and posts it. Of ten draws three are
  // receipts and three are sales; a return, an adjustment, a negative receipt and a negative sale
  // have one each. A step that cannot be made without going below zero stock is skipped.
  void Step() {
    if (Between(0, 2) == 0) date = static_cast<int16_t>(date + Between(1, 5));  // several a day
    const double h = OnHand();
    // Stock leaves at the current cost, which keeps an average in step: 4 out of 10 @ 3.00 takes
    // 12.00 from 30.00 and leaves 6 @ 3.00.
    const double k = item.currentCost;
    Kind kind = Kind::Receipt;
    double q = 0, c = 0;
    int bucket = 0;
    switch (Between(0, 9)) {
      case 0: case 1: case 2:
        kind = Kind::Receipt; q = Quantity(20); c = Cost(); break;
      case 3: case 4: case 5:
        if (h <= 0) return;
        kind = Kind::Sale; q = Quantity(h); c = k; break;
      case 6:
        kind = Kind::Return; q = Quantity(5); c = Cost(); bucket = PickBucket(q); break;
      case 7:
        kind = Kind::Adjustment; q = Between(0, 1) ? Quantity(5) : -Quantity(std::max(h, 0.5));
        // Reached with a negative sum when h is 0: the range was then held at 0.5, giving q =
        // -0.5.
        if (h + q < 0) return;
        c = q > 0 ? Cost() : k; bucket = PickBucket(q); break;
      case 8:
        if (h <= 0) return;
        kind = Kind::Receipt; q = -Quantity(h); c = k; bucket = PickBucket(q); break;
      case 9:
        // PickBucket wants the change as the bucket sees it. A sale of -2 adds 2 to the stock, so
        // the sign is turned.
        kind = Kind::Sale; q = -Quantity(3); c = k; bucket = PickBucket(-q); break;
    }
    if (type == Type::SpecificUnit) {
      // One unit at a time, at its own cost.
      q = q > 0 ? 1 : -1;
      // True when the unit leaves: a positive sale, or a negative receipt or adjustment. A
      // negative sale brings one in.
      const bool out = (kind == Kind::Sale) == (q > 0);
      if (out) {
        if (units.empty()) return;
        const size_t pick = static_cast<size_t>(Between(0, static_cast<int>(units.size()) - 1));
        c = units[pick];
        // The ledger changes before the rule is applied, so it relies on the transaction being
        // posted; a refusal would leave the ledger and the valuation apart.
        units.erase(units.begin() + static_cast<long>(pick));
      } else {
        units.push_back(c);
      }
    } else if (type == Type::Standard) {
      c = k == 0 ? 2.50 : k;  // a standard cost is posted at the standard
      // Gives the item its standard before CostingInputFor reads it. Posting at that same cost is
      // what makes current cost times on hand equal the valuation later.
      if (k == 0) item.currentCost = 2.50;
    }
    const CostingInput in = CostingInputFor(item, kind, q, c, date, bucket);
    const CostingOutcome outcome = ApplyCostingRule(in, layers);
    // A refused transaction must not reach the item. The test still checks the balances after such
    // a step, so a refusal that touched the buckets would show.
    if (!outcome.Posted()) { ++refused; return; }
    PostTransactionToItem(item, kind, q, 0, outcome);
    ++posted;
  }
};

double UnitsValue(const std::vector<double>& units) {
  double sum = 0;
  for (double u : units) sum += u;
  return sum;
}

class RandomSequence : public ::testing::TestWithParam<Type> {};

// The balances are checked after each step and not just at the end, so a failure names the first
// step that broke them; the fixed seeds let it be repeated.
TEST_P(RandomSequence, BucketsValuationAndCostStayInStep) {
  const int steps = std::getenv("CI") ? 4000 : 20000;
  for (unsigned seed : {1u, 2u, 3u}) {
    Simulation sim(GetParam(), seed);
    bool merged = false;
    for (int i = 0; i < steps; ++i) {
      sim.Step();
      const double h = sim.OnHand();
      ASSERT_GE(h, 0) << "step " << i;
      switch (sim.type) {
        case Type::Lifo:
        case Type::Fifo:
          // Remembers a flag seen at any step, since the bucket carrying it may be gone by the end
          // of the run.
          for (char flag : sim.layers.flags) merged = merged || flag == 'Y';
          ASSERT_NEAR(BucketQuantityTotal(sim.layers), h, 1e-6) << "seed " << seed << " step " << i;
          // Half a cent is allowed for the rounding that builds up in the money sums; the
          // quantities above are held to a far tighter limit.
          ASSERT_NEAR(CostLayersValue(sim.layers), sim.item.valuation, 0.005) << "seed " << seed << " step " << i;
          break;
        case Type::Average:
        case Type::Standard:
          ASSERT_NEAR(sim.item.currentCost * h, sim.item.valuation, 0.005) << "seed " << seed << " step " << i;
          break;
        case Type::SpecificUnit:
          ASSERT_NEAR(UnitsValue(sim.units), sim.item.valuation, 0.005) << "seed " << seed << " step " << i;
          ASSERT_NEAR(static_cast<double>(sim.units.size()), h, 1e-9);
          break;
      }
      ASSERT_GE(sim.item.currentCost, 0);
      // Exact, with no tolerance: emptying the stock has to clear the residue. In the table, 3
      // units @ 3.3333 take 9.9999 from 10.00, and the remaining 0.0001 must go.
      if (h == 0) {
        ASSERT_EQ(sim.item.valuation, 0);
      }
    }
    // Skipped and refused steps do no posting, so this floor guards against a generator that
    // passes by hardly doing anything.
    EXPECT_GT(sim.posted, steps / 3) << "seed " << seed;
    if (UsesCostLayers(sim.type)) {
      EXPECT_GT(sim.refused, 0) << "seed " << seed << ": wrong bucket answers are part of the sequence";
      EXPECT_TRUE(merged) << "seed " << seed << ": no thirteenth bucket was ever met";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachCostingType, RandomSequence,
                         ::testing::Values(Type::Lifo, Type::Fifo, Type::Average, Type::Standard, Type::SpecificUnit),
                         [](const ::testing::TestParamInfo<Type>& param) {
                           // The letter keeps the names distinct even where the first four
                           // characters would not.
                           return std::string(CostingTypeName(param.param)).substr(0, 4) + "_" +
                                  std::string(1, CostingTypeLetter(param.param));
                         });

}  // namespace
}  // namespace suite
