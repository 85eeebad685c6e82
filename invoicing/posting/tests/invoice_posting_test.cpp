// The plan of one invoice, without files: cost layers by the worked examples of
// invoice posting, the average-cost return, the G/L accounts of negative lines, the
// terms dates, invoices whose totals are all zero, the remainder that counts as
// shipped, and the checks that keep an invoice from posting.
#include "invoicing/posting/invoice_posting.h"

#include <gtest/gtest.h>

#include <map>

#include "invoicing/posting/posting_cost_layers.h"
#include "runtime/core/money.h"

namespace suite {
namespace {

// Two kinds of test share the helpers here. The cost-layer tests call the layer functions directly
// on a record built by hand and read back the quantities, costs and reference arguments. The plan
// tests fill maps that stand for the files, append lines to one invoice through a fixture, ask for
// the plan and inspect it; no file is opened. Planning sees the records through lookup callbacks
// into those maps, so a test changes an outcome by editing a map, the settings or the header
// before it asks for the plan.
constexpr int16_t kMarch15 = 27102;  // 03/15/2024

// Fills the slots from index 0 in the order given and leaves the rest blank. Nothing checks the
// count, so pass no more buckets than the record has slots. In these tests type F lists the oldest
// layer first (dates 100, 200) and type L the newest first (200, 100).
CostRecord Layers(char type, std::vector<std::tuple<int16_t, float, double>> buckets) {
  CostRecord r = BlankCostRecord("EL", "DRILL-38", type);
  for (size_t i = 0; i < buckets.size(); ++i) {
    r.dates[i] = std::get<0>(buckets[i]);
    r.quantities[i] = std::get<1>(buckets[i]);
    r.costs[i] = std::get<2>(buckets[i]);
  }
  return r;
}

TEST(PostingCostLayers, SalesCostedFromTheLayers) {
  // Selling 5 with layers 3 at 10.00 and 4 at 12.00, on hand 7: 3 x 10 + 2 x 12.
  CostRecord layers = Layers('F', {{100, 3, 10.00}, {200, 4, 12.00}});
  // unitCost goes both ways: it enters as the price for units the layers cannot cover and comes
  // back changed by the costing.
  double extended = 0, unitCost = 11.00;
  bool changed = false;
  CostSaleFromLayers(layers, 5, extended, unitCost, 7, changed);
  EXPECT_DOUBLE_EQ(extended, 54.00);
  EXPECT_EQ(layers.quantities[0], 0.0f);
  EXPECT_EQ(layers.quantities[1], 2.0f);
  // The cost handed back is that of the layer the sale ended in, 12.00, not the average 54.00 / 5
  // = 10.80.
  EXPECT_DOUBLE_EQ(unitCost, 12.00);
  EXPECT_TRUE(changed);

  // Selling 8 with 7 on hand: the 7 cost 78.00 and the eighth the unit cost given,
  // since both layers empty exactly.
  layers = Layers('F', {{100, 3, 10.00}, {200, 4, 12.00}});
  // The call above left 12.00 here; without the reset the eighth unit would be priced at 12.00 and
  // the total would be 90.00, not 89.00.
  unitCost = 11.00;
  CostSaleFromLayers(layers, 8, extended, unitCost, 7, changed);
  EXPECT_DOUBLE_EQ(extended, 78.00 + 11.00);
  EXPECT_DOUBLE_EQ(unitCost, 11.00);

  // With every layer empty the sale is costed at layer 1's cost and nothing changes.
  layers = Layers('L', {{200, 0, 12.00}, {100, 0, 10.00}});
  unitCost = 11.00;
  CostSaleFromLayers(layers, 2, extended, unitCost, 5, changed);
  // 2 x 12.00 from the emptied first slot; the unit cost passed in would have given 22.00.
  EXPECT_DOUBLE_EQ(extended, 24.00);
  // The flag was true after the first sale and is not reset in between, so this also shows that
  // the function clears it itself.
  EXPECT_FALSE(changed);

  // Nothing on hand: quantity x unit cost, the layers untouched.
  layers = Layers('F', {{100, 3, 10.00}});
  // unitCost is deliberately carried over: 22.00 is 2 x 11.00, so the sale from empty layers above
  // must have left the 11.00 alone.
  CostSaleFromLayers(layers, 2, extended, unitCost, 0, changed);
  EXPECT_DOUBLE_EQ(extended, 22.00);
  EXPECT_EQ(layers.quantities[0], 3.0f);
}

TEST(PostingCostLayers, AReturnIntoTwelveUsedLayersMergesTheLastTwo) {
  std::vector<std::tuple<int16_t, float, double>> buckets;
  // Dates run from 1000 down to 890 and costs from 10.00 up to 21.00, two units each, worth 2 x
  // 186 = 372.00 in all. With twelve slots taken, a new layer has no free place.
  for (int i = 0; i < 12; ++i) buckets.push_back({static_cast<int16_t>(1000 - 10 * i), 2.0f, 10.0 + i});
  CostRecord layers = Layers('L', buckets);
  const double before = CostLayersValue(layers);
  double unitCost = 30.00;
  // A returned quantity goes in negative, and the layer it makes holds it as positive 3.
  ASSERT_TRUE(ReturnToCostLayers(layers, 2000, -3, 0, unitCost));
  EXPECT_DOUBLE_EQ(unitCost, 30.00);
  // The return is the newest layer; the old layers 11 and 12 (costs 20 and 21, two
  // each) became one layer of 4 at 20.50, flagged.
  EXPECT_EQ(layers.dates[0], 2000);
  EXPECT_EQ(layers.quantities[0], 3.0f);
  EXPECT_EQ(layers.quantities[11], 4.0f);
  EXPECT_DOUBLE_EQ(layers.costs[11], 20.50);
  EXPECT_EQ(layers.flags[11], 'Y');
  // Merging must keep the value: 2 x 20 + 2 x 21 = 82.00 = 4 x 20.50. The total therefore grows by
  // the return alone, 3 x 30.00, from 372.00 to 462.00.
  EXPECT_DOUBLE_EQ(CostLayersValue(layers), before + 90.00);
  double first = 0;
  FirstLayerCost(layers, 5.00, first);
  EXPECT_DOUBLE_EQ(first, 30.00);
}

// ---- Plans over records in memory ------------------------------------------------

struct Records {
  // Keys are stored at full padded width, the form the lookups below search for; an entry under a
  // shorter key would not be found.
  std::map<std::string, CustomerRecord> customers;
  std::map<std::string, SalesTaxRecord> taxes;
  std::map<std::string, DistributionRecord> distribution;
  std::map<std::string, InventoryItemRecord> items;
  std::map<std::string, CostRecord> costs;

  // The callbacks capture this and search the maps when called, so the Records object must outlive
  // the lookups, and a later edit of a map is seen by them.
  PostingLookups Lookups() const {
    PostingLookups l;
    l.customer = [this](const std::string& id) -> std::optional<CustomerRecord> {
      // Padding the argument lets a caller pass an id with or without its trailing blanks.
      auto f = customers.find(PadText(id, 6));
      return f == customers.end() ? std::nullopt : std::optional(f->second);
    };
    l.salesTax = [this](const std::string& code) -> std::optional<SalesTaxRecord> {
      auto f = taxes.find(PadText(code, 3));
      return f == taxes.end() ? std::nullopt : std::optional(f->second);
    };
    l.distribution = [this](const std::string& type, char product) -> std::optional<DistributionRecord> {
      auto f = distribution.find(DistributionKey(type, product));
      return f == distribution.end() ? std::nullopt : std::optional(f->second);
    };
    l.item = [this](const std::string& key) -> std::optional<InventoryItemRecord> {
      auto f = items.find(PadText(key, 19));
      return f == items.end() ? std::nullopt : std::optional(f->second);
    };
    // The costing type is ignored and a miss also reports its reason through problem, which
    // planning puts at the front of its own message. No test here fills costs, so an item that
    // needs layers ends in that message.
    l.costs = [this](const std::string& key, char, std::string& problem) -> std::optional<CostRecord> {
      auto f = costs.find(PadText(key, 19));
      if (f == costs.end()) problem = "Cannot find the record for this item in the costing file.";
      return f == costs.end() ? std::nullopt : std::optional(f->second);
    };
    // Neither a serial unit nor a unit history is ever found here, so these plans cannot cover
    // lines costed by specific unit.
    l.serialUnit = [](const std::string&) { return std::nullopt; };
    l.unitHistory = [](const std::string&) { return std::nullopt; };
    return l;
  }

  // The credit account comes before the debit account, easy to swap as both are plain strings. A
  // second call for the same type and product replaces the first.
  void Account(const char* type, char product, const char* credit, const char* debit) {
    DistributionRecord d = DistributionLayout().Blank();
    d.transactionType = type;
    d.productCode = product;
    d.creditAccount = credit;
    d.debitAccount = debit;
    distribution[DistributionKey(type, product)] = d;
  }
};

class PlanTest : public ::testing::Test {
 protected:
  // GoogleTest runs this before a test starts, and two tests call it again between table rows to
  // put back the records a row changed. It does not empty invoice_.lines, so those tests clear the
  // lines themselves.
  void SetUp() override {
    CustomerRecord c = NewCustomerRecord("HARBOR", "T51");
    c.name = "Harbour Lights Marine";
    c.balance = 100;
    r_.customers[c.id] = c;
    SalesTaxRecord t = NewSalesTaxRecord("T51");
    r_.taxes["T51"] = t;
    // The leading blank belongs to the account number and appears in the expected G/L records. RE
    // mirrors the SA pair, CP moves cost from 13000 to 50000, and freight is keyed with a blank
    // product.
    r_.Account("SA", '1', " 40000", " 12000");
    r_.Account("RE", '1', " 12000", " 40000");
    r_.Account("CP", '1', " 13000", " 50000");
    r_.Account("FR", ' ', " 40200", " 12000");
    InventoryItemRecord hammer = BlankInventoryItem();
    hammer.department = "HW";
    hammer.itemNumber = "HAMMER-16";
    hammer.description = "CLAW HAMMER 16 OZ";
    hammer.costingType = 'A';
    // Valuation must equal quantity x cost, 10 x 9.50 = 95.00, because the average-cost cases are
    // worked from these figures.
    hammer.beginningQuantity = 10;
    hammer.currentCost = 9.50;
    hammer.valuation = 95.00;
    r_.items[ItemKeyOf(hammer)] = hammer;
    settings_.inventoryInterface = true;
    settings_.periodCode = "01";
    // The three tables are indexed by terms code less one: code 2 reads the second entries, 2
    // percent within 10 days and due in 30. Code 7 has no entry.
    settings_.termsDiscountPercent = {0, 2, 0, 0, 0};
    settings_.termsDiscountDays = {0, 10, 0, 0, 0};
    // The 10 in the fifth entry comes out as a day of the next month, not as a count of days:
    // terms 5 on 15 March fall due on 10 April.
    settings_.termsDueDays = {30, 30, 10, 0, 10};
    settings_.dueNextMonth = true;
    settings_.today = kMarch15;
    settings_.generation = "00";
    invoice_.header = InvoiceHeaderLayout().Blank();
    invoice_.header.status = 'C';
    invoice_.header.invoiceNumber = "000201";
    invoice_.header.kind = 'I';
    invoice_.header.invoiceDate = kMarch15;
    invoice_.header.customerId = "HARBOR";
    invoice_.header.termsCode = '1';
    invoice_.header.taxCode = "T51";
    invoice_.header.accepted = 'A';
  }

  // Appends a line and adds its amount to the header, so the invoice total follows the lines.
  // Whoever clears the lines must therefore zero the total as well. The second value pushed
  // numbers the lines from 10 upwards, so no two share one.
  void Line(const char* type, const char* itemKey, double ordered, double shipped, double unitCost, double amount,
            char product = '1', char tax = 'T') {
    InvoiceDetailRecord l = InvoiceDetailLayout().Blank();
    l.status = 'C';
    l.invoiceNumber = invoice_.header.invoiceNumber;
    l.lineType = type;
    l.itemKey = itemKey;
    // The two leading blanks are there on purpose: the G/L text made from a line is expected to
    // start at the first word.
    l.description = "  Line text";
    l.productCode = product;
    l.ordered = ordered;
    l.shipped = shipped;
    l.unitCost = unitCost;
    l.amount = amount;
    l.taxStatus = tax;
    invoice_.lines.push_back({l, static_cast<int32_t>(invoice_.lines.size() + 10)});
    invoice_.header.invoiceTotal = RoundMoney(invoice_.header.invoiceTotal + amount);
  }
  // Being const, this leaves the invoice and the records as they were, so a plan can be taken
  // again after an edit.
  InvoicePostingPlan Plan() const { return PlanInvoicePosting(invoice_, settings_, r_.Lookups()); }
  // Rounding to cents removes binary residue, so that a balanced set can be compared with exactly
  // 0.
  static double Sum(const std::vector<TempGLTransactionRecord>& records) {
    double sum = 0;
    for (const auto& g : records) sum += g.amount;
    return RoundMoney(sum);
  }

 public:
  // These members are public because the failing-check table reaches them through a PlanTest
  // reference, which protected access would not allow from the test's derived class.
  Records r_;
  PostingSettings settings_;
  InvoiceToPost invoice_;
  // The full 19-character key, the same as ItemKeyOf gives for the hammer. If the two differed,
  // r_.items[hammer_] would silently create a new empty item instead of finding this one.
  const std::string hammer_ = "PHW HAMMER-16      ";
};

TEST_F(PlanTest, AnAverageCostReturnAveragesInItsCostNeverBelowZero) {
  const struct { const char* name; float returnedBefore; double lineCost; double shipped; double newCost; } cases[] = {
      // 10 on hand at 9.50 and 2 back at 12.00: (95 + 24) / 12.
      {"into stock", 0, 12.00, -2, 119.0 / 12},
      // 1 short (-1 on hand) and 3 back at 2.00: (-9.50 + 6) / 2 < 0, taken as 0.
      {"over a shortfall", 0, 2.00, -3, 0},
      // 2.5 short and 2 back: on hand stays below 0, the cost is kept.
      {"still short", 0, 12.00, -2, 9.50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    InventoryItemRecord& item = r_.items[hammer_];
    // On hand is the beginning quantity less what was sold: 10 - 11 = -1 here, and 10 - 12.5 =
    // -2.5 in the next case.
    if (std::string(c.name) == "over a shortfall") item.periodSold = 11;
    if (std::string(c.name) == "still short") item.periodSold = 12.5f;
    invoice_.lines.clear();
    invoice_.header.invoiceTotal = 0;
    // Ordered equals shipped, so no remainder arises, and the amount stays negative: -2 returned
    // gives -33.98.
    Line("RE", hammer_.c_str(), c.shipped, c.shipped, c.lineCost, -16.99 * -c.shipped);
    const InvoicePostingPlan plan = Plan();
    ASSERT_EQ(plan.outcome, InvoicePostingPlan::Outcome::Posted) << plan.problem;
    ASSERT_EQ(plan.items.size(), 1u);
    EXPECT_NEAR(plan.items[0].currentCost, c.newCost, 1e-9);
    // Returns are counted as a positive quantity, 2 for a line of -2.
    EXPECT_EQ(plan.items[0].periodReturned, static_cast<float>(-c.shipped));
  }
}

TEST_F(PlanTest, ANegativeFreightLineExchangesItsAccountsANegativeSaleDoesNot) {
  Line("FR", "", 0, 0, 0, -7.50, ' ', 'E');
  Line("SA", hammer_.c_str(), -1, -1, 9.50, -16.99);
  const InvoicePostingPlan plan = Plan();
  ASSERT_EQ(plan.outcome, InvoicePostingPlan::Outcome::Posted) << plan.problem;
  // Guards the indexing below. The count is a minimum because the sale may add a cost of goods
  // pair after its own.
  ASSERT_GE(plan.glRecords.size(), 4u);
  // Freight: credit account 40200 takes the debit side.
  EXPECT_EQ(plan.glRecords[0].account, " 40200");
  // A positive amount is a debit. Accounts and signs are checked together, since exchanging the
  // accounts and flipping the sign would otherwise look alike.
  EXPECT_DOUBLE_EQ(plan.glRecords[0].amount, 7.50);
  EXPECT_EQ(plan.glRecords[1].account, " 12000");
  EXPECT_DOUBLE_EQ(plan.glRecords[1].amount, -7.50);
  // Sale: the debit account 12000 keeps +|amount|.
  EXPECT_EQ(plan.glRecords[2].account, " 12000");
  EXPECT_DOUBLE_EQ(plan.glRecords[2].amount, 16.99);
  // The text is 25 characters: ten of the item's description, a blank, then the kind of line
  // padded to 14.
  EXPECT_EQ(plan.glRecords[2].description, "CLAW HAMME Sale          ");
  EXPECT_EQ(plan.glRecords[0].description, "Line text  Freight       ");
  EXPECT_EQ(Sum(plan.glRecords), 0);
}

TEST_F(PlanTest, TermsDatesByTermsCode) {
  // kMarch15 being constexpr is what lets kMarch15 + 30 stand in braces for an int16_t; a value
  // known only at run time would be a narrowing error. The 26 days of terms 5 are 16 to the end of
  // March and 10 in April.
  const struct { char terms; int16_t discount, due; float percent; bool noted; } cases[] = {
      {'1', kMarch15, kMarch15 + 30, 0, false},
      {'2', kMarch15 + 10, kMarch15 + 30, 2, false},
      {'5', kMarch15, kMarch15 + 26, 0, false},  // due the 10th of April
      {'7', kMarch15, kMarch15, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.terms));
    invoice_.lines.clear();
    // Without this the total would grow from case to case, 12.00, 24.00 and so on, while the
    // invoice has one line.
    invoice_.header.invoiceTotal = 0;
    invoice_.header.termsCode = c.terms;
    Line("FR", "", 0, 0, 0, 12.00, ' ', 'E');
    const InvoicePostingPlan plan = Plan();
    ASSERT_EQ(plan.outcome, InvoicePostingPlan::Outcome::Posted) << plan.problem;
    ASSERT_EQ(plan.transactions.size(), 1u);
    const TransactionRecord& t = plan.transactions[0];
    EXPECT_EQ(t.transactionType, "SA");
    EXPECT_EQ(t.discountDate, c.discount);
    EXPECT_EQ(t.dueDate, c.due);
    EXPECT_EQ(t.discountPercent, c.percent);
    // An unknown terms code does not stop the invoice: both dates fall on the invoice date and one
    // note is added.
    EXPECT_EQ(plan.notes.size(), c.noted ? 1u : 0u);
  }
}

TEST_F(PlanTest, AnInvoiceWhoseTotalsAreAllZeroOnlyTurnsItsLinesPosted) {
  Line("CM", "", 0, 0, 0, 0, ' ', 'E');
  // This line and the next cancel, so the total is zero although the invoice has lines with
  // amounts.
  Line("FR", "", 0, 0, 0, 5.00, ' ', 'E');
  Line("FR", "", 0, 0, 0, -5.00, ' ', 'E');
  r_.customers.clear();  // not needed: nothing is billed
  const InvoicePostingPlan plan = Plan();
  ASSERT_EQ(plan.outcome, InvoicePostingPlan::Outcome::Posted) << plan.problem;
  // An unset optional means no customer record to write. An invoice that bills something would end
  // as NotPosted with the customers cleared.
  EXPECT_FALSE(plan.customer);
  EXPECT_TRUE(plan.transactions.empty());
  EXPECT_FALSE(plan.salesTax);
  ASSERT_EQ(plan.lines.size(), 3u);
  for (const LineChange& l : plan.lines) {
    EXPECT_EQ(l.kind, LineChange::Kind::Rekey);
    EXPECT_EQ(l.record.status, 'P');
  }
  EXPECT_TRUE(plan.postedHeader);
  EXPECT_TRUE(plan.removeCurrentHeader);
}

TEST_F(PlanTest, ShortShipmentsLeaveARemainderAboveATenThousandthOnly) {
  Line("SA", hammer_.c_str(), 10, 4, 9.50, 67.96);
  Line("SA", hammer_.c_str(), 2.00009, 2, 9.50, 33.98);
  Line("SA", hammer_.c_str(), 3, 0, 9.50, 0);
  const InvoicePostingPlan plan = Plan();
  ASSERT_EQ(plan.outcome, InvoicePostingPlan::Outcome::Posted) << plan.problem;
  ASSERT_EQ(plan.lines.size(), 3u);
  // A remainder change carries two records: the current line reduced to the 10 - 4 = 6 still owed,
  // and a posted copy of the 4 that shipped.
  const LineChange& short4 = plan.lines[0];
  EXPECT_EQ(short4.kind, LineChange::Kind::Remainder);
  EXPECT_EQ(short4.record.status, 'C');
  EXPECT_DOUBLE_EQ(short4.record.ordered, 6);
  EXPECT_EQ(short4.record.shipped, 0);
  EXPECT_EQ(short4.record.amount, 0);
  ASSERT_TRUE(short4.posted);
  EXPECT_DOUBLE_EQ(short4.posted->ordered, 4);
  EXPECT_DOUBLE_EQ(short4.posted->amount, 67.96);
  EXPECT_EQ(plan.lines[1].kind, LineChange::Kind::Rekey) << "0.00009 left counts as shipped";
  EXPECT_EQ(plan.lines[2].kind, LineChange::Kind::Remainder);
  EXPECT_FALSE(plan.lines[2].posted) << "a line that shipped nothing gets no posted copy";
  ASSERT_TRUE(plan.remainder);
  EXPECT_EQ(plan.remainder->kind, 'B');
  EXPECT_EQ(plan.remainder->invoiceTotal, 0);
  // The current header has to stay, since it now heads the lines left over.
  EXPECT_FALSE(plan.removeCurrentHeader);
  // Three lines name the same item, yet the plan holds one record with their effects added up, 4 +
  // 2 + 0. Separate copies would overwrite each other when written.
  ASSERT_EQ(plan.items.size(), 1u);
  EXPECT_EQ(plan.items[0].periodSold, 6.0f) << "both shipping lines, once";
}

TEST_F(PlanTest, AnInvoiceFailingACheckWritesNothing) {
  // Each row removes one thing the invoice needs and gives the exact message expected, so a change
  // of wording in planning shows up here.
  const struct { const char* name; std::function<void(PlanTest&)> spoil; const char* problem; } cases[] = {
      {"missing item", [](PlanTest& t) { t.r_.items.clear(); }, "Item PHW HAMMER-16 is not on file."},
      {"missing customer", [](PlanTest& t) { t.r_.customers.clear(); }, "Customer HARBOR is not on file."},
      {"missing tax code", [](PlanTest& t) { t.r_.taxes.clear(); }, "Sales-tax code T51 is not on file."},
      {"missing cost of goods account", [](PlanTest& t) { t.r_.distribution.erase(DistributionKey("CP", '1')); },
       "The G/L distribution record CP 1 is not on file; the line's G/L pair cannot be made."},
      {"missing costing record",
       [](PlanTest& t) { t.r_.items[t.hammer_].costingType = 'L'; },
       "Cannot find the record for this item in the costing file.  Item PHW HAMMER-16."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before spoil: it puts back what the previous row removed, so that a single thing
    // is missing at a time.
    SetUp();
    invoice_.lines.clear();
    invoice_.header.invoiceTotal = 0;
    Line("SA", hammer_.c_str(), 1, 1, 9.50, 16.99);
    c.spoil(*this);
    const InvoicePostingPlan plan = Plan();
    EXPECT_EQ(plan.outcome, InvoicePostingPlan::Outcome::NotPosted);
    EXPECT_EQ(plan.problem, c.problem);
    // Checks the whole plan for leftovers, because work done for a line before a later check fails
    // must not reach the files.
    EXPECT_TRUE(plan.items.empty() && plan.glRecords.empty() && plan.transactions.empty() && plan.lines.empty());
    EXPECT_FALSE(plan.customer || plan.salesTax || plan.postedHeader);
  }
}

TEST_F(PlanTest, AnUnacceptedHeaderIsRemovedWithItsLines) {
  invoice_.header.accepted = ' ';
  Line("SA", hammer_.c_str(), 1, 1, 9.50, 16.99);
  Line("CM", "", 0, 0, 0, 0, ' ', 'E');
  const InvoicePostingPlan plan = Plan();
  // Removed is a different outcome from NotPosted: the invoice is deleted with its lines, where a
  // failed check would leave it current.
  EXPECT_EQ(plan.outcome, InvoicePostingPlan::Outcome::Removed);
  ASSERT_EQ(plan.lines.size(), 2u);
  EXPECT_EQ(plan.lines[0].kind, LineChange::Kind::Remove);
  EXPECT_TRUE(plan.removeCurrentHeader);
  EXPECT_TRUE(plan.items.empty() && plan.glRecords.empty() && !plan.customer);
}

}  // namespace
}  // namespace suite
