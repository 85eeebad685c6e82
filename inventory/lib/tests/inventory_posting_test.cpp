// Posting one inventory transaction: the plan for each costing type and code with
// numbers worked by hand, and the writer over the files (item, costing record, units,
// history, register and its keys), all or nothing.
#include "inventory/lib/inventory_posting.h"

#include <cmath>

#include "inventory/lib/cost_layers.h"
#include "inventory/lib/inventory_writers.h"
#include "inventory/lib/tests/inventory_fixture.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"

namespace suite {
namespace {

using testing_inventory::InventoryTest;
using Kind = TransactionKind;

// Posts inventory transactions and compares the outcome with figures worked by hand. The planning
// tests work in memory: the small builders below make an item, its cost buckets and an entry, and
// the returned plan is checked. The tests over the files first store an item, with buckets or
// serial units where it needs them, then post by item key and read the files back. Refusal tests
// look at the stored records as well as the message, since a refused posting must change nothing.
struct Bucket { int16_t date; float quantity; double cost; };

InventoryItemRecord Product(char costing, double onHand, double currentCost, double valuation) {
  InventoryItemRecord item = BlankInventoryItem(kProductItem);
  item.department = "HW ";
  item.itemNumber = PadText("NAIL", 15);
  item.costingType = costing;
  item.beginningQuantity = static_cast<float>(onHand);
  item.currentCost = currentCost;
  item.valuation = valuation;
  return item;
}

// Fills buckets from the front in the order given, without sorting, so callers list LIFO layers
// newest first and FIFO layers oldest first. The list must fit the record's bucket arrays, as the
// index is not checked.
CostRecord Layers(char costing, const std::vector<Bucket>& buckets) {
  CostRecord r = BlankCostRecord("HW", "NAIL", costing);
  for (size_t i = 0; i < buckets.size(); ++i) {
    r.dates[i] = buckets[i].date;
    r.quantities[i] = buckets[i].quantity;
    r.costs[i] = buckets[i].cost;
  }
  return r;
}

// Quantity carries the sign of the entry: a reversed receipt or a downward adjustment is negative,
// a sale positive. Tests that need another date or generation change the field afterwards.
InventoryTransactionEntry Entry(Kind kind, double quantity, double price, double cost, int bucket = 0) {
  InventoryTransactionEntry e;
  e.kind = kind;
  e.date = 27000;
  e.generation = "03";
  e.quantity = quantity;
  e.unitPrice = price;
  e.unitCost = cost;
  e.bucket = bucket;
  return e;
}

struct PlanCase {
  std::string name;
  InventoryItemRecord item;
  CostRecord layers;
  InventoryTransactionEntry entry;
  double cost, currentCost, valuation, onHand, salesAmount, quantityEffect, valueEffect;
  std::vector<float> buckets;  // used buckets after, in order
};

// UsedBucketCount counts from 1 and the array from 0, hence the i - 1. A bucket emptied by a sale
// still counts as used and shows here as 0.
std::vector<float> Used(const CostRecord& r) {
  std::vector<float> q;
  for (int i = 1; i <= UsedBucketCount(r); ++i) q.push_back(r.quantities[static_cast<size_t>(i - 1)]);
  return q;
}

TEST(PlanInventoryPosting, EachCostingTypeAndCodeWorkedByHand) {
  const auto lifo = Layers('L', {{26990, 3, 2.00}, {26900, 2, 3.00}});
  const auto fifo = Layers('F', {{26900, 2, 3.00}, {26990, 3, 2.00}});
  // 3 cases of 12 at 24.00 a case come to the screen as 36 units at 2.00.
  const ReceiptUnits cases3 = ReceiptInSellingUnits(3, 24.00, 12);
  // In the LIFO sale the buckets give 6.00 + 6.00 for 5 units and the 3 beyond them cost 3 x 2.50
  // = 7.50, so 8 units cost 19.50 and the valuation ends at -7.50. The FIFO sale costs 6.00 + 4.00
  // = 10.00, or 2.50 a unit, and the current cost moves to 2.00, the cost of the layer now in
  // front.
  const PlanCase cases[] = {
      {"average receipt of 3 cases of 12 at 24.00 onto 10 @ 2.50", Product('A', 10, 2.50, 25.00), {},
       Entry(Kind::Receipt, cases3.quantity, 0, cases3.unitCost), 2.00, 97.0 / 46, 97.00, 46, 0, 36, 72.00, {}},
      {"LIFO sale of 8 across 3 @ 2.00 and 2 @ 3.00, on hand 5, past on hand at the current cost 2.50",
       Product('L', 5, 2.50, 12.00), lifo, Entry(Kind::Sale, 8, 4.00, 2.50), 19.50 / 8, 2.50, 12.00 - 19.50, -3,
       32.00, -8, -19.50, {0, 0}},
      {"FIFO sale of 4 takes 2 @ 3.00 then 2 of 3 @ 2.00", Product('F', 5, 3.00, 12.00), fifo,
       Entry(Kind::Sale, 4, 5.00, 3.00), 2.50, 2.00, 2.00, 1, 20.00, -4, -10.00, {0, 1}},
      {"average return of 2 @ 3.00 onto 10 @ 4.00", Product('A', 10, 4.00, 40.00), {},
       Entry(Kind::Return, 2, 6.00, 3.00), 3.00, 46.0 / 12, 46.00, 12, -12.00, 2, 6.00, {}},
      {"standard adjustment of -3 at the standard 5.00", Product('S', 10, 5.00, 50.00), {},
       Entry(Kind::Adjustment, -3, 0, 5.00), 5.00, 5.00, 35.00, 7, 0, -3, -15.00, {}},
      {"specific-unit sale at the unit's own cost 110.00 keeps the current cost", Product('U', 2, 100.00, 210.00), {},
       Entry(Kind::Sale, 1, 150.00, 110.00), 110.00, 100.00, 100.00, 1, 150.00, -1, -110.00, {}},
      {"specific-unit return: the current cost becomes the unit's", Product('U', 1, 100.00, 100.00), {},
       Entry(Kind::Return, 1, 150.00, 90.00), 90.00, 90.00, 190.00, 2, -150.00, 1, 90.00, {}},
  };
  for (const PlanCase& c : cases) {
    const InventoryPostingPlan plan = PlanInventoryPosting(c.item, c.layers, c.entry);
    ASSERT_TRUE(plan.Posted()) << c.name;
    EXPECT_NEAR(plan.unitCost, c.cost, 1e-9) << c.name;
    EXPECT_NEAR(plan.item.currentCost, c.currentCost, 1e-9) << c.name;
    EXPECT_NEAR(plan.item.valuation, c.valuation, 1e-9) << c.name;
    EXPECT_NEAR(QuantityOnHand(plan.item), c.onHand, 1e-6) << c.name;
    EXPECT_NEAR(plan.salesAmount, c.salesAmount, 1e-9) << c.name;
    EXPECT_NEAR(plan.quantityEffect, c.quantityEffect, 1e-9) << c.name;
    EXPECT_NEAR(plan.valueEffect, c.valueEffect, 1e-9) << c.name;
    // The invariants: on hand is the sum of the period figures, and the valuation agrees
    // with the buckets (LIFO/FIFO while the stock is not negative) or with on hand x cost.
    const InventoryItemRecord& a = plan.item;
    EXPECT_NEAR(QuantityOnHand(a), a.beginningQuantity - a.periodSold + a.periodReceived + a.periodReturned +
                                       a.periodAdjusted - a.periodComponents, 1e-9);
    const char type = c.item.costingType;
    // The dereference needs a letter that maps to a costing type; the table uses A, L, F, S and U.
    // Specific-unit items match neither branch: after the return at 90.00, current cost times on
    // hand is 180.00 while the valuation is 190.00.
    if (UsesCostLayers(*CostingTypeFromLetter(type))) {
      EXPECT_EQ(Used(plan.layers), c.buckets) << c.name;
      // Buckets cannot show stock below zero: after the LIFO sale of 8 they are worth 0 while the
      // valuation is -7.50.
      if (c.onHand >= 0) {
        EXPECT_NEAR(CostLayersValue(plan.layers), a.valuation, 1e-9) << c.name;
      }
    } else if (type == 'A' || type == 'S') {
      EXPECT_NEAR(a.currentCost * QuantityOnHand(a), a.valuation, 1e-9) << c.name;
    }
    const InventoryTransactionRecord& t = plan.registerRecord;
    EXPECT_EQ(t.code, TransactionCode(c.entry.kind)) << c.name;
    EXPECT_EQ(t.generation, "03");
    EXPECT_EQ(t.date, 27000);
    // The register keeps the quantity as entered, in single precision: a sale of 8 is stored as 8
    // although its quantityEffect is -8.
    EXPECT_FLOAT_EQ(t.quantity, static_cast<float>(c.entry.quantity));
    EXPECT_DOUBLE_EQ(t.unitPrice, c.entry.unitPrice);
    // The register gets the cost worked out by the plan: the LIFO sale was entered at 2.50 and is
    // recorded at 19.50 / 8 = 2.4375.
    EXPECT_NEAR(t.unitCost, c.cost, 1e-9);
  }
}

TEST(PlanInventoryPosting, PeriodFiguresOfEachCodeAndNothingElse) {
  const InventoryItemRecord item = Product('A', 10, 4.00, 40.00);
  const CostRecord none = Layers('A', {});
  auto plan = PlanInventoryPosting(item, none, Entry(Kind::Sale, 3, 6.50, 4.00));
  EXPECT_DOUBLE_EQ(plan.item.periodSales, 19.50);
  EXPECT_DOUBLE_EQ(plan.item.periodCostOfSales, 12.00);
  EXPECT_EQ(plan.item.periodSold, 3.0f);
  // Planned on the item the sale left, so the figures build up: sales 19.50 - 6.50 = 13.00 and
  // cost of sales 12.00 - 4.00 = 8.00.
  plan = PlanInventoryPosting(plan.item, none, Entry(Kind::Return, 1, 6.50, 4.00));
  EXPECT_DOUBLE_EQ(plan.item.periodSales, 13.00);
  EXPECT_DOUBLE_EQ(plan.item.periodCostOfSales, 8.00);
  EXPECT_EQ(plan.item.periodReturned, 1.0f);
  // Entry never changes what invoicing and the period close keep.
  EXPECT_EQ(plan.item.unitsPending, item.unitsPending);
  EXPECT_EQ(plan.item.unitsOnOrder, item.unitsOnOrder);
  EXPECT_EQ(plan.item.beginningQuantity, item.beginningQuantity);
  EXPECT_EQ(plan.item.yearSold, item.yearSold);
}

// A service has no stock to reduce, yet the sale still counts 2 x 25.00 as sales and 2 x 12.00 as
// cost of sales.
TEST(PlanInventoryPosting, AServiceSaleHasNoInventoryEffect) {
  InventoryItemRecord delivery = BlankInventoryItem(kServiceItem);
  delivery.costingType = 'S';
  delivery.currentCost = 12.00;
  const auto plan = PlanInventoryPosting(delivery, Layers('S', {}), Entry(Kind::Sale, 2, 25.00, 12.00));
  EXPECT_EQ(plan.quantityEffect, 0);
  EXPECT_EQ(plan.valueEffect, 0);
  EXPECT_DOUBLE_EQ(plan.salesAmount, 50.00);
  EXPECT_DOUBLE_EQ(plan.item.periodCostOfSales, 24.00);
  EXPECT_EQ(plan.item.valuation, 0);
}

// 10 / 3 has no exact binary form, so taking 3 units at that cost from 10.00 can leave a tiny
// remainder. The check asks for exactly 0.0, where a near comparison would let it pass.
TEST(PlanInventoryPosting, ASaleThatEmptiesTheStockZeroesTheValuationResidue) {
  const auto plan = PlanInventoryPosting(Product('A', 3, 10.0 / 3, 10.00), Layers('A', {}),
                                         Entry(Kind::Sale, 3, 5.00, 10.0 / 3));
  EXPECT_EQ(plan.item.valuation, 0.0);
}

TEST(ReceiptInSellingUnits, TheConversionFactorOfTheItem) {
  const ReceiptUnits r = ReceiptInSellingUnits(3, 24.00, 12);
  EXPECT_DOUBLE_EQ(r.quantity, 36);
  EXPECT_DOUBLE_EQ(r.unitCost, 2.00);
  EXPECT_DOUBLE_EQ(r.totalCost, 72.00);
  // A negative count reverses a receipt: quantity and total turn negative, while the unit cost
  // 10.00 / 4 = 2.50 keeps its sign.
  const ReceiptUnits reversal = ReceiptInSellingUnits(-2, 10.00, 4);
  EXPECT_DOUBLE_EQ(reversal.quantity, -8);
  EXPECT_DOUBLE_EQ(reversal.unitCost, 2.50);
  EXPECT_DOUBLE_EQ(reversal.totalCost, -20.00);
}

// ---- The writer over the files --------------------------------------------------------

class PostingFilesTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    OpenCompany(false);
  }
  // A failed ASSERT_EQ leaves just this helper; the test that called it goes on, already marked as
  // failed.
  static void AddItem(const InventoryItemRecord& item) {
    int16_t status = 0;
    AddItemRecord(kItemFileSlot, item, status);
    ASSERT_EQ(status, 0);
  }
  static void AddLayers(const CostRecord& layers) {
    int16_t status = 0;
    AddCostingRecord(kCostingFileSlot, layers, status);
    ASSERT_EQ(status, 0);
  }
  // Adds the unit alone and leaves the item as it is, so the test must give the item a matching
  // quantity and valuation. The parameter status belongs to the unit; the result of the file call
  // goes to st.
  static void AddUnit(const std::string& itemKey, const std::string& serial, double cost, char status = 'A') {
    SerialUnitRecord unit = SerialUnitLayout().Blank();
    unit.itemKey = itemKey;
    unit.serialNumber = serial;
    unit.unitCost = cost;
    unit.status = status;
    int16_t st = 0;
    AddSerialUnitRecord(kSerialUnitSlot, unit, st);
    ASSERT_EQ(st, 0);
  }
  // The exact read fills the slot's shared buffer, which is then unpacked, so the order matters.
  // ASSERT macros cannot be used in a function that returns a value; after a failed read the
  // buffer is unpacked anyway.
  static CostRecord StoredLayers(const InventoryItemRecord& item) {
    EXPECT_TRUE(ReadRecordByExactKey(kCostingFileSlot, 1, CostRecordKey(item.department, item.itemNumber, item.costingType)));
    return CostRecordLayout().Unpack(Shared().Files.RecordBuffer[kCostingFileSlot]);
  }
  static std::vector<InventoryTransactionRecord> Register() { return ReadAll(kTransactionFileSlot, InventoryTransactionLayout()); }
  static int KeyEntries(int16_t keyNumber) {
    int n = 0;
    PassOver(keyNumber, [&] { ++n; });
    return n;
  }
  // Walks one key of the transaction file and calls f for each entry found. The position lives in
  // the shared file block, so f must not seek or change FileSlot. The slot keeps the key number
  // set here.
  template <class F>
  static void PassOver(int16_t keyNumber, F f) {
    auto& s = Shared();
    s.FileSlot = kTransactionFileSlot;
    s.Files.KeyNumber[kTransactionFileSlot] = keyNumber;
    s.RecordOperation = kSeekFirst;
    for (SeekKey(); EntryFound(s.FileStatus); SeekKey()) {
      f();
      // Left at kSeekFirst, the loop would find the first entry again and not end.
      s.RecordOperation = kSeekNext;
    }
  }
};

TEST_F(PostingFilesTest, AFifoReceiptAndSaleWriteTheItemTheBucketsAndTheRegister) {
  InventoryItemRecord nails = Product('F', 0, 0, 0);
  AddItem(nails);
  AddLayers(Layers('F', {}));
  const std::string key = ItemKeyOf(nails);

  InventoryTransactionEntry receipt = Entry(Kind::Receipt, 10, 0, 2.00);
  receipt.generation = "00";
  ASSERT_TRUE(PostInventoryTransaction(key, receipt, true).Written());
  InventoryTransactionEntry later = Entry(Kind::Receipt, 5, 0, 3.00);
  // The later date puts this layer behind the one of 27000, so FIFO uses up the 2.00 layer first.
  later.date = 27010;
  later.generation = "00";
  ASSERT_TRUE(PostInventoryTransaction(key, later, true).Written());
  // The cost is entered as 0 because the layers supply it.
  InventoryTransactionEntry sale = Entry(Kind::Sale, 12, 4.00, 0);
  sale.generation = "00";
  const auto sold = PostInventoryTransaction(key, sale, true);
  ASSERT_TRUE(sold.Written()) << sold.messageCode << sold.messageText;

  // 10 @ 2.00 and 2 of 5 @ 3.00 = 26.00.
  const InventoryItemRecord after = Item(key);
  EXPECT_NEAR(QuantityOnHand(after), 3, 1e-9);
  // The receipts add 20.00 + 15.00 and the sale takes 26.00, leaving 9.00, which is also the 3
  // remaining units at 3.00.
  EXPECT_NEAR(after.valuation, 9.00, 1e-9);
  EXPECT_NEAR(after.periodCostOfSales, 26.00, 1e-9);
  EXPECT_NEAR(after.currentCost, 3.00, 1e-9);
  EXPECT_EQ(after.lastCost, 3.00);
  const CostRecord layers = StoredLayers(after);
  EXPECT_EQ(Used(layers), (std::vector<float>{0, 3}));
  EXPECT_NEAR(CostLayersValue(layers), after.valuation, 1e-9);

  const auto t = Register();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[2].code, "SAL");
  EXPECT_NEAR(t[2].unitCost, 26.00 / 12, 1e-9);
  EXPECT_EQ(KeyEntries(2), 3);
  EXPECT_EQ(KeyEntries(3), 1) << "key 3 holds each generation once";
}

// A LIFO item is stored without its layers, so the sale cannot be costed and must be refused
// before the item or the register changes.
TEST_F(PostingFilesTest, AMissingCostingRecordRefusesTheTransactionAndWritesNothing) {
  const InventoryItemRecord nails = Product('L', 5, 2.00, 10.00);
  AddItem(nails);
  const auto out = PostInventoryTransaction(ItemKeyOf(nails), Entry(Kind::Sale, 2, 4.00, 2.00), true);
  EXPECT_FALSE(out.Written());
  EXPECT_EQ(out.messageText, "Cannot find the record for this item in the costing file.");
  EXPECT_NEAR(QuantityOnHand(Item(ItemKeyOf(nails))), 5, 1e-9);
  EXPECT_TRUE(Register().empty());
}

TEST_F(PostingFilesTest, ABucketThatWouldFallBelowZeroWritesNothing) {
  const InventoryItemRecord nails = Product('L', 5, 2.00, 12.00);
  AddItem(nails);
  AddLayers(Layers('L', {{26990, 3, 2.00}, {26900, 2, 3.00}}));
  // Takes 3 units back out of bucket 2, which holds 2. The item has 5 on hand, so the refusal
  // comes from the single bucket and not from the total stock.
  const auto out = PostInventoryTransaction(ItemKeyOf(nails), Entry(Kind::Receipt, -3, 0, 0, 2), true);
  EXPECT_EQ(out.messageCode, "085");
  EXPECT_EQ(Used(StoredLayers(nails)), (std::vector<float>{3, 2}));
  EXPECT_DOUBLE_EQ(Item(ItemKeyOf(nails)).valuation, 12.00);
  EXPECT_TRUE(Register().empty());
}

TEST_F(PostingFilesTest, ASpecificUnitSoldWithHistoryAndReturnedComesBackAtItsCost) {
  InventoryItemRecord saw = Product('U', 2, 62.50, 123.50);
  AddItem(saw);
  const std::string key = ItemKeyOf(saw);
  AddUnit(key, "CS-10041", 61.00);
  AddUnit(key, "CS-10042", 62.50);

  // The entered cost is 0: the posting takes 61.00 from the unit's own record, which brings the
  // valuation from 123.50 to 62.50.
  InventoryTransactionEntry sale = Entry(Kind::Sale, 1, 99.00, 0);
  sale.unit.kind = UnitMoveKind::Sell;
  sale.unit.serialNumber = "CS-10041";
  sale.unit.history = SerialTrackingLayout().Blank();
  sale.unit.history.purchaseDate = 27000;
  sale.unit.history.optionalDate = kNoDate;
  sale.unit.history.customerId = "ALDER1";
  sale.unit.history.customerName = PadText("Alder Street Hardware", 25);
  sale.unit.history.unitPrice = 99.00;
  ASSERT_TRUE(PostInventoryTransaction(key, sale, true).Written());
  EXPECT_FALSE(KeyOnFile(kSerialUnitSlot, 2, SerialNumberKey("CS-10041")));
  const auto history = ReadAll(kSerialTrackingSlot, SerialTrackingLayout());
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].customerId, "ALDER1");
  EXPECT_EQ(history[0].description, PadText("", 20)) << "the test item has no description";
  EXPECT_DOUBLE_EQ(history[0].unitCost, 61.00);
  EXPECT_DOUBLE_EQ(Item(key).valuation, 62.50);
  EXPECT_DOUBLE_EQ(Item(key).periodCostOfSales, 61.00);

  // Price and cost are entered as 0. With fromHistory set they come from the history record, 99.00
  // and 61.00, and that record is then removed as the unit goes back on file.
  InventoryTransactionEntry back = Entry(Kind::Return, 1, 0, 0);
  back.unit.kind = UnitMoveKind::Return;
  back.unit.serialNumber = "CS-10041";
  back.unit.fromHistory = true;
  const auto returned = PostInventoryTransaction(key, back, true);
  ASSERT_TRUE(returned.Written()) << returned.messageCode;
  EXPECT_DOUBLE_EQ(returned.plan.registerRecord.unitPrice, 99.00) << "the price recorded at the sale";
  EXPECT_TRUE(ReadAll(kSerialTrackingSlot, SerialTrackingLayout()).empty());
  SerialUnitRecord unit;
  ASSERT_TRUE(FindSerialUnit(kSerialUnitSlot, "CS-10041", unit));
  EXPECT_DOUBLE_EQ(unit.unitCost, 61.00);
  EXPECT_EQ(unit.status, 'A');
  EXPECT_DOUBLE_EQ(Item(key).valuation, 123.50);
}

TEST_F(PostingFilesTest, WithoutHistoryAReturnMakesAnAvailableUnitAtTheCostEntered) {
  InventoryItemRecord saw = Product('U', 0, 0, 0);
  AddItem(saw);
  InventoryTransactionEntry back = Entry(Kind::Return, 1, 80.00, 55.00);
  back.unit.kind = UnitMoveKind::Return;
  back.unit.serialNumber = "ANY-1";
  back.unit.unitCost = 55.00;
  // With the last argument false no history is drawn on, so the unit is made from the serial
  // number and cost in the entry.
  ASSERT_TRUE(PostInventoryTransaction(ItemKeyOf(saw), back, false).Written());
  SerialUnitRecord unit;
  ASSERT_TRUE(FindSerialUnit(kSerialUnitSlot, "ANY-1", unit));
  EXPECT_DOUBLE_EQ(unit.unitCost, 55.00);
  EXPECT_DOUBLE_EQ(Item(ItemKeyOf(saw)).currentCost, 55.00);
}

TEST_F(PostingFilesTest, ASerialNumberOnceSoldCannotBeReceivedAsANewUnit) {
  InventoryItemRecord saw = Product('U', 1, 60.00, 60.00);
  AddItem(saw);
  const std::string key = ItemKeyOf(saw);
  AddUnit(key, "CS-1", 60.00);
  InventoryTransactionEntry sale = Entry(Kind::Sale, 1, 99.00, 0);
  sale.unit.kind = UnitMoveKind::Sell;
  sale.unit.serialNumber = "CS-1";
  sale.unit.history = SerialTrackingLayout().Blank();
  ASSERT_TRUE(PostInventoryTransaction(key, sale, true).Written());

  // CS-1 has left the unit file by now, so a duplicate check there alone would accept this
  // receipt. The refusal rests on the history written by the sale.
  InventoryTransactionEntry receipt = Entry(Kind::Receipt, 1, 0, 70.00);
  receipt.unit.kind = UnitMoveKind::Receive;
  receipt.unit.serialNumber = "CS-1";
  receipt.unit.unitCost = 70.00;
  const auto out = PostInventoryTransaction(key, receipt, true);
  EXPECT_EQ(out.messageCode, "065");
  EXPECT_FALSE(KeyOnFile(kSerialUnitSlot, 2, SerialNumberKey("CS-1")));
  EXPECT_EQ(Register().size(), 1u);
}

TEST_F(PostingFilesTest, AnItemNotOnFileIsTold) {
  const auto out = PostInventoryTransaction(ItemKey('P', "HW", "NONE"), Entry(Kind::Sale, 1, 1, 1), true);
  EXPECT_FALSE(out.Written());
  EXPECT_EQ(out.messageCode, "004");
}

}  // namespace
}  // namespace suite
