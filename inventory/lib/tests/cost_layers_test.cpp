// Cost-layer mechanics: issues, receipts, posts into a chosen bucket, merging and order.
#include "inventory/lib/cost_layers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "runtime/core/dates.h"

namespace suite {
namespace {

struct B { int16_t date; float quantity; double cost; char flag = 'N'; };

CostRecord Layers(char type, const std::vector<B>& buckets) {
  CostRecord r = BlankCostRecord("HW", "NAIL", type);
  for (size_t i = 0; i < buckets.size(); ++i) {
    r.dates[i] = buckets[i].date;
    r.quantities[i] = buckets[i].quantity;
    r.costs[i] = buckets[i].cost;
    r.flags[i] = buckets[i].flag;
  }
  return r;
}

// Twelve used buckets in consumption order: LIFO dated 1200 down to 1100, FIFO 1100 up.
CostRecord FullRecord(char type) {
  std::vector<B> b;
  for (int i = 0; i < 12; ++i) {
    const int16_t date = static_cast<int16_t>(type == 'L' ? 1200 - 10 * i : 1090 + 10 * i);
    b.push_back({date, static_cast<float>(i + 1), 1.0 + i});
  }
  return Layers(type, b);
}

TEST(IssueFromLayers, LifoSaleOf8WithBuckets3At2And2At3OnHand5Costs19_50) {
  CostRecord r = Layers('L', {{1000, 3, 2.00}, {990, 2, 3.00}});
  // 3 x 2.00 + 2 x 3.00 + 3 beyond the stock at the current cost 2.50
  const LayerIssue issue = IssueFromLayers(r, 8, 2.50, 5, kInventoryLayerPolicy);
  EXPECT_TRUE(issue.costed);
  EXPECT_DOUBLE_EQ(issue.totalCost, 19.50);
  EXPECT_EQ(issue.lastCost, 2.50);  // no bucket was split
  EXPECT_TRUE(issue.changed);
  EXPECT_EQ(r.quantities[0], 0.0f);
  EXPECT_EQ(r.quantities[1], 0.0f);
  EXPECT_TRUE(BucketInUse(r, 1) && BucketInUse(r, 2));  // emptied buckets stay listed
}

TEST(IssueFromLayers, SaleOf5From3At10And4At12CostsTheSplitBucketLast) {
  for (const CostLayerPolicy* policy : {&kInventoryLayerPolicy, &kInvoiceLayerPolicy}) {
    CostRecord r = Layers('F', {{1000, 3, 10.00}, {1010, 4, 12.00}});
    const LayerIssue issue = IssueFromLayers(r, 5, 11.00, 7, *policy);
    EXPECT_DOUBLE_EQ(issue.totalCost, 54.00) << policy->caller;
    EXPECT_EQ(issue.lastCost, 12.00);
    EXPECT_EQ(r.quantities[0], 0.0f);
    EXPECT_EQ(r.quantities[1], 2.0f);
  }
}

TEST(IssueFromLayers, EighthUnitBeyondOnHand7IsCostedAtTheCallersCost) {
  CostRecord r = Layers('F', {{1000, 3, 10.00}, {1010, 4, 12.00}});
  const LayerIssue issue = IssueFromLayers(r, 8, 11.00, 7, kInvoiceLayerPolicy);
  EXPECT_DOUBLE_EQ(issue.totalCost, 78.00 + 11.00);
  EXPECT_EQ(issue.lastCost, 11.00);
}

TEST(IssueFromLayers, BucketsHoldingLessThanOnHandAreConsumedAndTheShortfallCostedAtLastCost) {
  // On hand 6 but the buckets hold 2 @ 5.00: a sale of 4 takes both and costs 2 at 6.00,
  // for both callers (left uncosted, the cost of the sale would be understated).
  for (const CostLayerPolicy* policy : {&kInventoryLayerPolicy, &kInvoiceLayerPolicy}) {
    CostRecord r = Layers('L', {{1000, 2, 5.00}});
    const LayerIssue issue = IssueFromLayers(r, 4, 6.00, 6, *policy);
    EXPECT_DOUBLE_EQ(issue.totalCost, 2 * 5.00 + 2 * 6.00) << policy->caller;
    EXPECT_DOUBLE_EQ(issue.fromBuckets, 2);
    EXPECT_TRUE(issue.changed);
    EXPECT_EQ(r.quantities[0], 0.0f);
  }
}

TEST(IssueFromLayers, EmptyBucketsCostTheSaleAtBucket1AndLeaveTheRecord) {
  CostRecord r = Layers('L', {{1000, 0, 4.00}, {990, 0, 3.00}});
  const CostRecord before = r;
  const LayerIssue issue = IssueFromLayers(r, 3, 9.99, 5, kInventoryLayerPolicy);
  EXPECT_DOUBLE_EQ(issue.totalCost, 12.00);
  EXPECT_FALSE(issue.changed);
  EXPECT_EQ(CostRecordLayout().Pack(r), CostRecordLayout().Pack(before));
  // A record that never had a receipt has no bucket-1 cost: the last cost stands in.
  CostRecord none = Layers('L', {});
  EXPECT_DOUBLE_EQ(IssueFromLayers(none, 3, 9.99, 5, kInventoryLayerPolicy).totalCost, 3 * 9.99);
}

TEST(IssueFromLayers, NothingOnHandIsNotCostedByTheBuckets) {
  CostRecord r = Layers('L', {{1000, 2, 5.00}});
  const LayerIssue inventory = IssueFromLayers(r, 3, 6.00, 0, kInventoryLayerPolicy);
  EXPECT_FALSE(inventory.costed);
  EXPECT_EQ(inventory.totalCost, 0);
  // Invoice posting keeps its default of quantity x unit cost.
  EXPECT_DOUBLE_EQ(IssueFromLayers(r, 3, 6.00, -1, kInvoiceLayerPolicy).totalCost, 18.00);
  EXPECT_EQ(r.quantities[0], 2.0f);
}

TEST(AddLayer, ThirteenthLifoReceiptMergesTheTwoOldestAtTheirWeightedCost) {
  CostRecord r = FullRecord('L');  // bucket 11: 11 @ 11.00 (1100), bucket 12: 12 @ 12.00 (1090)
  const double valueBefore = CostLayersValue(r);
  const LayerAdd add = AddLayer(r, 1300, 5, 20.00, 78);
  ASSERT_TRUE(add.added);
  EXPECT_TRUE(add.merged);
  EXPECT_EQ(r.dates[0], 1300);  // the new receipt is bucket 1
  EXPECT_EQ(r.quantities[0], 5.0f);
  EXPECT_EQ(add.firstLayerCost, 20.00);
  EXPECT_EQ(r.dates[11], 1100);
  EXPECT_EQ(r.quantities[11], 23.0f);
  EXPECT_DOUBLE_EQ(r.costs[11], (11 * 11.00 + 12 * 12.00) / 23);
  EXPECT_EQ(r.flags[11], 'Y');
  for (size_t i = 0; i < 11; ++i) EXPECT_EQ(r.flags[i], 'N');
  EXPECT_NEAR(CostLayersValue(r), valueBefore + 100.00, 1e-9);
}

TEST(AddLayer, ThirteenthFifoReceiptMergesTheTwoNewestAndSortsBehindThem) {
  CostRecord r = FullRecord('F');  // buckets 11 and 12 are the newest (1190, 1200)
  const double valueBefore = CostLayersValue(r);
  ASSERT_TRUE(AddLayer(r, 1300, 5, 20.00, 78).added);
  EXPECT_EQ(r.dates[0], 1090);  // the oldest stays first
  EXPECT_EQ(r.dates[10], 1190);
  EXPECT_EQ(r.quantities[10], 23.0f);
  EXPECT_DOUBLE_EQ(r.costs[10], (11 * 11.00 + 12 * 12.00) / 23);
  EXPECT_EQ(r.flags[10], 'Y');
  EXPECT_EQ(r.dates[11], 1300);
  EXPECT_EQ(r.quantities[11], 5.0f);
  EXPECT_EQ(r.flags[11], 'N');
  EXPECT_NEAR(CostLayersValue(r), valueBefore + 100.00, 1e-9);
}

TEST(AddLayer, AThirteenthReceiptReusesTheOldestEmptiedBucketInsteadOfMerging) {
  // LIFO buckets 11 (day 1100) and 12 (day 1090) sold out: the receipt takes the room of
  // the older one; nothing is merged or flagged.
  CostRecord r = FullRecord('L');
  r.quantities[10] = 0;
  r.quantities[11] = 0;
  const double valueBefore = CostLayersValue(r);
  const LayerAdd add = AddLayer(r, 1300, 1, 1.00, 60);
  EXPECT_FALSE(add.merged);
  EXPECT_EQ(r.dates[0], 1300);
  EXPECT_EQ(r.dates[11], 1100);
  EXPECT_EQ(r.quantities[11], 0.0f);
  EXPECT_EQ(r.costs[11], 11.00);
  for (char flag : r.flags) EXPECT_EQ(flag, 'N');
  EXPECT_NEAR(CostLayersValue(r), valueBefore + 1.00, 1e-9);
  // FIFO: an emptied bucket in the middle goes, the receipt sorts to the back.
  CostRecord f = FullRecord('F');
  f.quantities[4] = 0;  // day 1130
  ASSERT_FALSE(AddLayer(f, 1300, 2, 7.00, 76).merged);
  EXPECT_EQ(f.dates[4], 1140);
  EXPECT_EQ(f.dates[11], 1300);
  EXPECT_EQ(f.quantities[11], 2.0f);
}

// Twelve FIFO receipts of one unit at 1.00 to 12.00, a sale of 11, receipts of 1 @ 100
// and 1 @ 200; the next unit sold is the oldest one left, at 12.00 (averaging gave 56). LIFO: twelve receipts, a sale of 1, a receipt of 1 @ 100, a sale of 10 and
// then one more: the unit received second, at 2.00 (merging the two oldest gave 1.50).
TEST(AddLayer, EmptiedBucketsKeepFifoAndLifoExactPastTwelveReceipts) {
  for (const CostLayerPolicy* policy : {&kInventoryLayerPolicy, &kInvoiceLayerPolicy}) {
    CostRecord fifo = Layers('F', {});
    double onHand = 0;
    for (int i = 1; i <= 12; ++i) AddLayer(fifo, static_cast<int16_t>(1000 + i), 1, i, onHand++);
    EXPECT_DOUBLE_EQ(IssueFromLayers(fifo, 11, 0, onHand, *policy).totalCost, 66.00);
    onHand -= 11;
    AddLayer(fifo, 1100, 1, 100.00, onHand++);
    AddLayer(fifo, 1101, 1, 200.00, onHand++);
    EXPECT_DOUBLE_EQ(IssueFromLayers(fifo, 1, 0, onHand, *policy).totalCost, 12.00) << policy->caller;

    CostRecord lifo = Layers('L', {});
    onHand = 0;
    for (int i = 1; i <= 12; ++i) AddLayer(lifo, static_cast<int16_t>(1000 + i), 1, i, onHand++);
    EXPECT_DOUBLE_EQ(IssueFromLayers(lifo, 1, 0, onHand--, *policy).totalCost, 12.00);
    AddLayer(lifo, 1100, 1, 100.00, onHand++);
    EXPECT_DOUBLE_EQ(IssueFromLayers(lifo, 10, 0, onHand, *policy).totalCost, 100.00 + 63.00);
    onHand -= 10;
    EXPECT_DOUBLE_EQ(IssueFromLayers(lifo, 1, 0, onHand, *policy).totalCost, 2.00) << policy->caller;
  }
}

// Random receipts, returns into a new bucket and sales, never more than twelve lots
// holding stock: every sale costs what a plain FIFO or LIFO queue of the lots gives.
TEST(AddLayer, EverySaleCostsWhatAPlainQueueGivesWhileTwelveLotsOrFewerHoldStock) {
  struct Lot { int16_t date; int seq; double quantity; double cost; };
  std::mt19937 random(6102);
  for (char type : {'F', 'L'}) {
    for (const CostLayerPolicy* policy : {&kInventoryLayerPolicy, &kInvoiceLayerPolicy}) {
      CostRecord r = Layers(type, {});
      std::vector<Lot> lots;
      int seq = 0;
      int16_t today = 2000;
      for (int step = 0; step < 3000; ++step) {
        std::erase_if(lots, [](const Lot& l) { return l.quantity == 0; });
        double onHand = 0;
        for (const Lot& l : lots) onHand += l.quantity;
        const int choice = static_cast<int>(random() % 10);
        if (lots.size() < 12 && (choice < 4 || onHand == 0)) {
          // A receipt (or a return into a new bucket), now or a few days back.
          const int16_t date = static_cast<int16_t>(today - static_cast<int>(random() % 3));
          const double quantity = 1 + random() % 5;
          const double cost = static_cast<double>(100 + random() % 900) / 4;  // quarters: exact sums
          if (choice == 0) {
            ASSERT_TRUE(PostToLayer(r, date, policy->postsAbsoluteQuantity ? -quantity : quantity, 0, cost, *policy).posted);
          } else {
            ASSERT_TRUE(AddLayer(r, date, quantity, cost, onHand).added);
          }
          lots.push_back({date, seq++, quantity, cost});
          today = static_cast<int16_t>(today + static_cast<int>(random() % 2));
          continue;
        }
        if (onHand == 0) continue;
        const double quantity = 1 + random() % static_cast<unsigned>(onHand);
        // The queue: FIFO the oldest date first (same day: first received), LIFO the reverse.
        std::vector<Lot*> order;
        for (Lot& l : lots) order.push_back(&l);
        std::stable_sort(order.begin(), order.end(), [type](const Lot* a, const Lot* b) {
          if (a->date != b->date) return type == 'F' ? a->date < b->date : a->date > b->date;
          return type == 'F' ? a->seq < b->seq : a->seq > b->seq;
        });
        double expected = 0;
        double left = quantity;
        for (Lot* l : order) {
          const double take = std::min(left, l->quantity);
          expected += take * l->cost;
          l->quantity -= take;
          left -= take;
        }
        const LayerIssue issue = IssueFromLayers(r, quantity, 0, onHand, *policy);
        ASSERT_DOUBLE_EQ(issue.totalCost, expected) << type << " " << policy->caller << " step " << step;
      }
      for (char flag : r.flags) EXPECT_EQ(flag, 'N') << "nothing was ever merged";
    }
  }
}

TEST(AddLayer, ReceiptIntoARecordWithRoomMergesNothing) {
  CostRecord r = FullRecord('L');
  r.dates[11] = kNoDate;  // eleven in use
  r.quantities[11] = 0;
  r.costs[11] = 0;
  AddLayer(r, 1300, 4, 9.00, 66);
  EXPECT_EQ(UsedBucketCount(r), 12);
  for (char flag : r.flags) EXPECT_EQ(flag, 'N');
  EXPECT_EQ(r.quantities[11], 11.0f);
  EXPECT_EQ(r.costs[11], 11.00);
}

TEST(AddLayer, ReceiptFirstFillsANegativeOnHand) {
  struct Case { double quantity, onHand; bool added; float bucket; };
  const Case cases[] = {{10, -3, true, 7}, {2, -3, false, 0}, {3, -3, false, 0}, {4, 0, true, 4}, {-1, 5, false, 0}};
  for (const Case& c : cases) {
    CostRecord r = Layers('L', {});
    const LayerAdd add = AddLayer(r, 1000, c.quantity, 2.00, c.onHand);
    EXPECT_EQ(add.added, c.added) << "receipt of " << c.quantity << " at on hand " << c.onHand;
    EXPECT_EQ(r.quantities[0], c.bucket) << "receipt of " << c.quantity << " at on hand " << c.onHand;
    EXPECT_EQ(BucketInUse(r, 1), c.added);
  }
}

TEST(AddLayer, SameDayReceiptsAreConsumedNewestFirstForLifoAndOldestFirstForFifo) {
  struct Case { char type; double expected; };
  // Three receipts on day 1000, in this order: 1 @ 1.00, 1 @ 2.00, 1 @ 3.00; then sell 2.
  for (const Case& c : {Case{'L', 3.00 + 2.00}, Case{'F', 1.00 + 2.00}}) {
    CostRecord r = Layers(c.type, {});
    AddLayer(r, 1000, 1, 1.00, 0);
    AddLayer(r, 1000, 1, 2.00, 1);
    AddLayer(r, 1000, 1, 3.00, 2);
    const LayerIssue issue = IssueFromLayers(r, 2, 0, 3, kInventoryLayerPolicy);
    EXPECT_DOUBLE_EQ(issue.totalCost, c.expected) << c.type;
    // A later receipt dated earlier goes where its date belongs.
    AddLayer(r, 900, 1, 9.00, 1);
    EXPECT_EQ(r.dates[c.type == 'L' ? 3 : 0], 900) << c.type;
  }
}

TEST(PostToLayer, ABucketThatWouldFallBelowZeroIsRefusedAndNothingChanges) {
  CostRecord r = Layers('L', {{1000, 2, 5.00}, {990, 4, 6.00}});
  const std::string before = CostRecordLayout().Pack(r);
  EXPECT_FALSE(PostToLayer(r, 1100, -3, 1, 0, kInventoryLayerPolicy).posted);
  EXPECT_FALSE(PostToLayer(r, 1100, 1, 3, 0, kInventoryLayerPolicy).posted);  // bucket 3 unused
  EXPECT_EQ(CostRecordLayout().Pack(r), before);
  const LayerPost ok = PostToLayer(r, 1100, -2, 1, 0, kInventoryLayerPolicy);
  EXPECT_TRUE(ok.posted);
  EXPECT_EQ(ok.unitCost, 5.00);
  EXPECT_EQ(r.quantities[0], 0.0f);
}

TEST(PostToLayer, ANewBucketTakesItsPlaceByDateSoFifoStillSellsTheOldestFirst) {
  // FIFO 2 @ 5.00 (day 1000) and 4 @ 6.00 (day 1010); 3 units come back on day 1100 at
  // 7.00 into a new bucket. A sale of 2 then costs the oldest units: 10.00, not 14.00.
  for (const CostLayerPolicy* policy : {&kInventoryLayerPolicy, &kInvoiceLayerPolicy}) {
    CostRecord r = Layers('F', {{1000, 2, 5.00}, {1010, 4, 6.00}});
    const double quantity = policy->postsAbsoluteQuantity ? -3 : 3;  // invoicing puts back |quantity|
    const LayerPost p = PostToLayer(r, 1100, quantity, 0, 7.00, *policy);
    ASSERT_TRUE(p.posted) << policy->caller;
    EXPECT_EQ(p.bucket, 3) << policy->caller;
    EXPECT_EQ(p.unitCost, 7.00);
    EXPECT_EQ(r.dates[0], 1000);
    EXPECT_EQ(r.dates[2], 1100);
    EXPECT_EQ(r.quantities[2], 3.0f);
    EXPECT_DOUBLE_EQ(IssueFromLayers(r, 2, 6.00, 9, *policy).totalCost, 10.00) << policy->caller;
  }
  // LIFO: the return dated after every bucket is bucket 1; one of the same day as bucket
  // 1 counts as the newer of the two.
  CostRecord lifo = Layers('L', {{1010, 4, 6.00}, {1000, 2, 5.00}});
  EXPECT_EQ(PostToLayer(lifo, 1010, 1, 0, 7.50, kInventoryLayerPolicy).bucket, 1);
  EXPECT_EQ(lifo.costs[0], 7.50);
  EXPECT_EQ(lifo.costs[1], 6.00);
  // A backdated return goes behind the newer buckets.
  EXPECT_EQ(PostToLayer(lifo, 900, 1, 0, 4.00, kInventoryLayerPolicy).bucket, 4);
}

TEST(PostToLayer, NewBucketIntoAFullRecordMergesTheLastTwo) {
  CostRecord r = FullRecord('L');
  const double valueBefore = CostLayersValue(r);
  ASSERT_TRUE(PostToLayer(r, 1300, 2, 0, 4.00, kInventoryLayerPolicy).posted);
  EXPECT_EQ(r.quantities[11], 23.0f);
  EXPECT_EQ(r.flags[11], 'Y');
  EXPECT_NEAR(CostLayersValue(r), valueBefore + 8.00, 1e-9);
}

TEST(NextLayerCost, FirstBucketWithStockElseTheFallback) {
  EXPECT_EQ(NextLayerCost(Layers('L', {{1000, 0, 4.00}, {990, 2, 3.00}}), 9), 3.00);
  EXPECT_EQ(NextLayerCost(Layers('L', {{1000, 2, 0.00}, {990, 2, 3.00}}), 9), 9.00);
  EXPECT_EQ(NextLayerCost(Layers('L', {{1000, 0, 4.00}}), 9), 9.00);
}

TEST(CostingType, LettersAndScreenNames) {
  EXPECT_EQ(CostingTypeFromLetter('A'), CostingType::Average);
  EXPECT_FALSE(CostingTypeFromLetter('X').has_value());
  EXPECT_EQ(CostingTypeName(CostingType::SpecificUnit), "Specific Unit Costing");
  EXPECT_EQ(CostingTypeReportName(CostingType::Average), "CURRENT AVG.  ");
  EXPECT_EQ(CostingTypeReportName(CostingType::Standard).size(), 14u);
}

}  // namespace
}  // namespace suite
