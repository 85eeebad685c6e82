// A long random sequence of transactions posted through the files on one item of
// each costing type. After every posting, as read back from the files: the quantity
// on hand is what was posted, the buckets hold it at the item's valuation (LIFO,
// FIFO), the valuation is on hand x current cost (standard, average) or the sum of
// the units' costs (specific units), the current cost is never negative, and the
// register holds one record per posting.
#include <cmath>
#include <cstdlib>
#include <random>

#include "inventory/lib/cost_layers.h"
#include "inventory/lib/inventory_posting.h"
#include "inventory/lib/inventory_writers.h"
#include "inventory/lib/tests/inventory_fixture.h"
#include "runtime/core/money.h"

namespace suite {
namespace {

using testing_inventory::InventoryTest;
using Kind = TransactionKind;

// Runs the sequence once for each costing type, on a fresh company without demo items, so the item
// under test is the only one in the files.
class PostingSequence : public InventoryTest, public ::testing::WithParamInterface<char> {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    OpenCompany(false);
  }

  // The seed is fixed, so a failing step comes up again on the next run with the same library.
  // Adding, removing or reordering a draw changes everything that follows it.
  std::mt19937 random_{20260};
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  // One draw in ten is a zero cost, to exercise free goods; the others run from 0.01 to 25.00.
  double Cost() { return Between(0, 9) == 0 ? 0.0 : Between(1, 2500) / 100.0; }
  // Draws in half units and never more than the limit: with 3 on hand it draws 1 to 6 and halves
  // it, giving 0.5 to 3.0.
  double Quantity(double most) { return std::min(most, Between(1, std::max(1, static_cast<int>(most * 2))) / 2.0); }
};

TEST_P(PostingSequence, InvariantsHoldAfterEveryPosting) {
  const char type = GetParam();
  const int steps = std::getenv("CI") ? 300 : 1000;
  InventoryItemRecord item = BlankInventoryItem(kProductItem);
  item.department = "HW ";
  item.itemNumber = PadText("SEQ-ITEM", 15);
  item.costingType = type;
  // Only the standard item starts with a cost, because its postings use the item's current cost;
  // the other types get theirs from what is posted.
  item.currentCost = type == 'S' ? 2.50 : 0;
  int16_t status = 0;
  AddItemRecord(kItemFileSlot, item, status);
  ASSERT_EQ(status, 0);
  // LIFO and FIFO items keep their buckets in a costing record, which has to be on file before the
  // first posting.
  if (type == 'L' || type == 'F') {
    AddCostingRecord(kCostingFileSlot, BlankCostRecord(item.department, item.itemNumber, type), status);
    ASSERT_EQ(status, 0);
  }
  const std::string key = ItemKeyOf(item);

  // The expected state is kept here, apart from the files: the quantity on hand, and for specific
  // units the serial numbers in stock and those sold.
  double expectedOnHand = 0;
  std::vector<std::string> inStock, sold;
  int posted = 0, serial = 0;
  // At most 1000 steps advance the date by at most one each, so it stays at or below 28000 and
  // within int16_t. Dates never go backwards.
  int16_t date = 27000;
  for (int step = 0; step < steps; ++step) {
    if (Between(0, 2) == 0) ++date;
    const InventoryItemRecord now = Item(key);
    const double h = RoundToPlaces(QuantityOnHand(now), 2);
    InventoryTransactionEntry e;
    e.date = date;
    e.generation = "00";
    e.unitCost = now.currentCost;
    e.unitPrice = Between(100, 4000) / 100.0;
    // Three draws in ten are receipts and three are sales; returns, adjustments, negative receipts
    // and negative sales get one each. A continue here skips the whole step, so stock is never
    // taken below zero.
    switch (Between(0, 9)) {
      case 0: case 1: case 2: e.kind = Kind::Receipt; e.quantity = Quantity(20); e.unitCost = Cost(); break;
      case 3: case 4: case 5: if (h <= 0) continue; e.kind = Kind::Sale; e.quantity = Quantity(h); break;
      case 6: e.kind = Kind::Return; e.quantity = Quantity(5); e.unitCost = Cost(); break;
      case 7:
        e.kind = Kind::Adjustment;
        // With nothing on hand the only negative draw is -0.5, which the next line then skips.
        // With 2 on hand the draw lies between -0.5 and -2, so the item can be emptied but not
        // overdrawn.
        e.quantity = Between(0, 1) ? Quantity(5) : -Quantity(std::max(h, 0.5));
        if (h + e.quantity < 0) continue;
        if (e.quantity > 0) e.unitCost = Cost();
        break;
      case 8: if (h <= 0) continue; e.kind = Kind::Receipt; e.quantity = -Quantity(h); break;
      default: e.kind = Kind::Sale; e.quantity = -Quantity(3); break;
    }
    if (type == 'S') e.unitCost = now.currentCost;  // a standard item posts at its standard
    if (type == 'U') {
      // One unit at a time.
      e.quantity = e.quantity > 0 ? 1 : -1;
      // True when stock goes down: a sale of +1 gives true == true, and a receipt of -1 gives
      // false == false. A sale of -1 or a receipt of +1 mixes the two and gives false.
      const bool leaves = (e.kind == Kind::Sale) == (e.quantity > 0);
      const bool comesBack = e.kind == Kind::Return || (e.kind == Kind::Sale && e.quantity < 0);
      if (leaves) {
        if (inStock.empty()) continue;
        const size_t pick = static_cast<size_t>(Between(0, static_cast<int>(inStock.size()) - 1));
        e.unit.serialNumber = inStock[pick];
        e.unit.kind = e.kind == Kind::Sale ? UnitMoveKind::Sell : UnitMoveKind::Remove;
        e.unit.history = SerialTrackingLayout().Blank();
      } else if (comesBack && !sold.empty() && Between(0, 1) == 0) {
        e.unit.kind = UnitMoveKind::Return;
        e.unit.serialNumber = sold.back();
        e.unit.fromHistory = true;
      } else {
        e.unit.kind = comesBack ? UnitMoveKind::Return : UnitMoveKind::Receive;
        e.unit.serialNumber = "SN-" + std::to_string(++serial);
        e.unit.unitCost = e.unitCost;
      }
    }
    if (type == 'L' || type == 'F') {
      // The receipt number entry would ask: a bucket that can take the quantity.
      if (AsksReceiptNumber(e.kind, e.quantity, h)) {
        ASSERT_TRUE(ReadRecordByExactKey(kCostingFileSlot, 1, CostRecordKey(item.department, item.itemNumber, type)));
        const CostRecord layers = CostRecordLayout().Unpack(Shared().Files.RecordBuffer[kCostingFileSlot]);
        // A sale's quantity has the opposite sign to its effect on stock, so it is turned round to
        // give the change the bucket must take.
        const double amount = e.kind == Kind::Sale ? -e.quantity : e.quantity;
        std::vector<int> fit;
        // Bucket numbers count from 1, the array from 0. With buckets of 3 and 1 and a change of
        // -2, only bucket 1 fits, since the second would fall to -1.
        for (int b = 1; b <= UsedBucketCount(layers); ++b)
          if (layers.quantities[static_cast<size_t>(b - 1)] + amount >= 0) fit.push_back(b);
        if (fit.empty() && amount < 0) continue;
        // Bucket 0 names no existing bucket. It is used when none fits and for about a third of
        // the increases; otherwise one of the fitting buckets is picked at random.
        e.bucket = fit.empty() || (amount > 0 && Between(0, 2) == 0) ? 0 : fit[static_cast<size_t>(Between(0, static_cast<int>(fit.size()) - 1))];
        if (e.bucket == 0 && e.kind == Kind::Adjustment && e.quantity <= 0) continue;
      }
    }

    const InventoryPostingOutcome out = PostInventoryTransaction(key, e, true);
    ASSERT_TRUE(out.Written()) << "step " << step << ": " << out.messageCode << out.messageText;
    ++posted;
    // The sign rule matches the one for buckets: a sale of 2 lowers the expected quantity by 2,
    // and a sale of -2 raises it by 2.
    expectedOnHand += e.kind == Kind::Sale ? -e.quantity : e.quantity;
    if (type == 'U') {
      const std::string s = e.unit.serialNumber;
      // Expects the serial number to be in the list. That holds because units that leave were
      // picked from inStock and those returned through history from sold.
      auto drop = [&](std::vector<std::string>& v) { v.erase(std::find(v.begin(), v.end(), s)); };
      switch (e.unit.kind) {
        case UnitMoveKind::Sell: drop(inStock); sold.push_back(s); break;
        case UnitMoveKind::Remove: drop(inStock); break;
        case UnitMoveKind::Return: if (e.unit.fromHistory) drop(sold); inStock.push_back(s); break;
        default: inStock.push_back(s); break;
      }
    }

    const InventoryItemRecord after = Item(key);
    const double onHand = RoundToPlaces(QuantityOnHand(after), 2);
    // The stored quantities are single precision, so the comparison allows a small difference.
    ASSERT_NEAR(onHand, expectedOnHand, 1e-4) << "step " << step;
    ASSERT_GE(after.currentCost, 0) << "step " << step;
    // An empty item must be worth exactly zero, with no tolerance: a cent left over from rounding
    // would otherwise stay on an item with no stock.
    if (onHand == 0) {
      ASSERT_EQ(after.valuation, 0) << "step " << step;
    }
    switch (type) {
      case 'L':
      case 'F': {
        ASSERT_TRUE(ReadRecordByExactKey(kCostingFileSlot, 1, CostRecordKey(item.department, item.itemNumber, type)));
        const CostRecord layers = CostRecordLayout().Unpack(Shared().Files.RecordBuffer[kCostingFileSlot]);
        ASSERT_NEAR(BucketQuantityTotal(layers), onHand, 1e-4) << "step " << step;
        ASSERT_NEAR(CostLayersValue(layers), after.valuation, 0.005) << "step " << step;
        break;
      }
      case 'U': {
        // Reads the whole unit file without filtering by item, which works only because no other
        // item has units here. Sold and removed units must be gone from it, or the count would
        // exceed the quantity on hand.
        const auto units = ReadAll(kSerialUnitSlot, SerialUnitLayout());
        double value = 0;
        for (const auto& u : units) value += u.unitCost;
        ASSERT_EQ(static_cast<double>(units.size()), onHand) << "step " << step;
        ASSERT_NEAR(value, after.valuation, 0.005) << "step " << step;
        break;
      }
      default:
        ASSERT_NEAR(after.currentCost * onHand, after.valuation, 0.005) << "step " << step;
    }
  }
  // Skipped steps post nothing, so this makes sure that enough were really posted: more than 333
  // of 1000, or more than 100 of 300.
  EXPECT_GT(posted, steps / 3);
  EXPECT_EQ(static_cast<int>(ReadAll(kTransactionFileSlot, InventoryTransactionLayout()).size()), posted);
}

// The costing letter becomes the end of the test name, so a failure shows at once which type
// broke.
INSTANTIATE_TEST_SUITE_P(EachCostingType, PostingSequence, ::testing::Values('S', 'A', 'L', 'F', 'U'),
                         [](const ::testing::TestParamInfo<char>& param) { return std::string(1, param.param); });

}  // namespace
}  // namespace suite
