// Posting the fixture company's invoices through the files: one run, then a table of
// what each invoice did (figures worked by hand in the comments); the books agree
// after it; ranges by date and number with an unaccepted header inside; invoices that
// fail a check stay current with nothing of them written.
#include <gtest/gtest.h>

#include <cmath>

#include <sqlite3.h>

#include "invoicing/posting/tests/posting_fixture.h"
#include "runtime/files/tests/partner_process.h"

namespace suite {
namespace {

using testing_si::kInvoiceDay;
using testing_si::kPostingDay;
using testing_si::PostingFixture;

// The tests write invoices to the files, open the posting table, run the posting and read the
// records back to compare them with figures worked by hand. The order matters: invoices are added,
// and records edited by slot are closed, before the table is opened, and results are read after
// the run. The files are the state that connects the steps, so a second run within a test sees
// what the first one left. The class adds nothing to its base, which supplies the standard
// company, the invoices and the reading helpers.
class PostInvoicesTest : public PostingFixture {};

TEST_F(PostInvoicesTest, TheFixtureInvoicesPostAsWorkedByHand) {
  AddStandardInvoices();
  OpenPostingTable();
  const PostingRunResult run = Post();
  ASSERT_EQ(run.status, 0) << run.problem;
  for (const PostedInvoice& i : run.invoices)
    EXPECT_EQ(i.outcome, InvoicePostingPlan::Outcome::Posted) << i.header.invoiceNumber << ": " << i.problem;
  EXPECT_EQ(run.posted, 8);
  // 155.19 - 85.19 + 99.00 - 99.00 + 67.96 - 20.00 + 7.45 + 10.00
  EXPECT_DOUBLE_EQ(run.postedTotal, 135.41);

  // One run feeds all the rows, which only read, so their order does not matter. The lambdas
  // capture nothing, so the fixture helpers they call must work without an object.
  const struct { const char* name; std::function<void()> check; } cases[] = {
      {"taxable sale of a FIFO and an average item with freight: the customer",
       [] {
         // 100.00 + 155.19 - 85.19 + 99.00 - 99.00 - 20.00; pending 500 less the six totals.
         const CustomerRecord c = Customer("HARBOR");
         EXPECT_DOUBLE_EQ(c.balance, 150.00);
         EXPECT_DOUBLE_EQ(c.invoicesPending, 450.00);
         // Debits and credits are kept apart with their signs: 155.19 + 99.00 = 254.19, and -85.19
         // - 99.00 - 20.00 = -204.19. Together they make the 50.00 by which the balance rose.
         EXPECT_DOUBLE_EQ(c.ytdDebits, 254.19);
         // The last amounts follow posting order: 000103 was the last debit and the credit memo
         // 000106 the last credit.
         EXPECT_DOUBLE_EQ(c.lastDebitAmount, 99.00);
         EXPECT_DOUBLE_EQ(c.ytdCredits, -204.19);
         EXPECT_DOUBLE_EQ(c.lastCreditAmount, -20.00);
         EXPECT_EQ(c.ageingCurrent, 0) << "a regular account's ageing is not moved";
       }},
      {"one SA transaction with the dates of terms 2",
       [] {
         const auto t = TransactionsOf("HARBOR", "000101");
         ASSERT_EQ(t.size(), 1u);
         EXPECT_EQ(t[0].transactionType, "SA");
         EXPECT_DOUBLE_EQ(t[0].amount, 155.19);
         EXPECT_EQ(t[0].date, kInvoiceDay);
         EXPECT_EQ(t[0].discountDate, kInvoiceDay + 10);
         EXPECT_EQ(t[0].dueDate, kInvoiceDay + 30);
         EXPECT_EQ(t[0].discountPercent, 2.0f);
         // The period code 01 is stored padded to four characters, so the blanks are part of the
         // comparison.
         EXPECT_EQ(t[0].period, "01  ");
         EXPECT_EQ(t[0].reference, "Invoicing ");
         EXPECT_EQ(t[0].salesperson, "REP7    ") << "the header's salesperson";
         EXPECT_EQ(t[0].status, 'O');
       }},
      {"the tax totals of T51",
       [] {
         // taxable 138.68 - 79.99 + 99.00 - 99.00; exempt 7.50 + 67.96 + 10.00;
         // state tax 6.93 - 4.00, county 1.39 - 0.80, city 0.69 - 0.40.
         const SalesTaxRecord t = One(InvoicingRole::SalesTax, SalesTaxKey("T51"), SalesTaxLayout());
         const double collected[3] = {2.93, 0.59, 0.29};
         // The three taxes share the same taxable and exempt sales and differ in what they
         // collect: 6.93, 1.39 and 0.69 are 5, 1 and 0.5 percent of 138.68, rounded to cents.
         for (size_t k = 0; k < 3; ++k) {
           EXPECT_DOUBLE_EQ(t.parts[k].taxableSales, 58.69) << k;
           EXPECT_DOUBLE_EQ(t.parts[k].exemptSales, 85.46) << k;
           EXPECT_DOUBLE_EQ(t.parts[k].taxCollected, collected[k]) << k;
         }
         const SalesTaxRecord exempt = One(InvoicingRole::SalesTax, SalesTaxKey("EX0"), SalesTaxLayout());
         EXPECT_DOUBLE_EQ(exempt.parts[kStateTax].exemptSales, 17.45);
         EXPECT_EQ(exempt.parts[kStateTax].taxableSales, 0);
       }},
      {"the FIFO item: 30 then 5 out of 25 at 2.10 and 15 at 2.25",
       [] {
         // 25 x 2.10 + 5 x 2.25 = 63.75, then 5 x 2.25 = 11.25.
         const InventoryItemRecord nails = ItemOf(kNails);
         EXPECT_EQ(nails.periodSold, 35.0f);
         EXPECT_DOUBLE_EQ(nails.periodCostOfSales, 75.00);
         // Sales at price, 30 x 3.49 = 104.70 plus 5 x 3.49 = 17.45, next to the cost in the check
         // above.
         EXPECT_DOUBLE_EQ(nails.periodSales, 122.15);
         // The current cost follows the layer the sales ended in, 2.25, and the five nails left
         // are valued at it.
         EXPECT_DOUBLE_EQ(nails.currentCost, 2.25);
         EXPECT_NEAR(nails.valuation, 11.25, 1e-9);
         // Posting takes the shipped quantity off the pending units without stopping at zero: 0 -
         // 30 - 5.
         EXPECT_EQ(nails.unitsPending, -35.0f) << "the fixture left nothing pending";
         const CostRecord layers = LayersOf(kNails, 'F');
         // The used-up layer keeps its slot with quantity 0; the next layer is not moved up, so
         // the five left are still at index 1.
         EXPECT_EQ(layers.quantities[0], 0.0f);
         EXPECT_EQ(layers.quantities[1], 5.0f);
       }},
      {"the average-cost item: 2 and 4 sold at 9.50",
       [] {
         const InventoryItemRecord hammer = ItemOf(kHammer);
         EXPECT_EQ(hammer.periodSold, 6.0f);
         EXPECT_DOUBLE_EQ(hammer.periodCostOfSales, 57.00);
         EXPECT_DOUBLE_EQ(hammer.currentCost, 9.50);
         // The same figure as the cost of sales because six were sold and six are left, both at
         // 9.50.
         EXPECT_DOUBLE_EQ(hammer.valuation, 57.00);
       }},
      {"the register: one record per inventory line",
       [] {
         const auto all = All(InvoicingRole::InventoryTransactions, InventoryTransactionLayout());
         // Nails twice, hammers twice, the drill returned, and the saw sold and returned; freight,
         // tax, payment and comment lines add none.
         ASSERT_EQ(all.size(), 7u);
         int found = 0;
         for (const auto& t : all) {
           // The quantity picks out the sale of 30 from the later sale of 5 nails, and the item
           // number is compared at its padded width of 15.
           if (t.itemNumber != PadText("NAIL-10D", 15) || t.quantity != 30) continue;
           ++found;
           EXPECT_EQ(t.code, "SAI");
           EXPECT_EQ(t.generation, "00");
           // The register carries the day of posting, while transactions and G/L records carry the
           // invoice date.
           EXPECT_EQ(t.date, kPostingDay);
           EXPECT_DOUBLE_EQ(t.unitPrice, 3.49);
           // The line's own blended cost, 2.125, and not the 2.25 the item ends with.
           EXPECT_DOUBLE_EQ(t.unitCost, 63.75 / 30);
         }
         EXPECT_EQ(found, 1);
       }},
      {"balanced G/L pairs with the cost of goods",
       [] {
         const auto g = GLOf("000101");
         // Two records per line for two item lines, freight and three taxes make 12, and the two
         // cost of goods pairs make 16.
         ASSERT_EQ(g.size(), 16u);  // six lines, two with a cost of goods
         // Debits are positive. The receivable side adds up to 15519 cents, the invoice total of
         // 155.19. Whole cents allow an exact comparison.
         EXPECT_EQ(Cents(g, " 12000"), 10470 + 3398 + 750 + 693 + 139 + 69);
         EXPECT_EQ(Cents(g, " 40000"), -(10470 + 3398));
         // 63.75 for the nails and 2 x 9.50 = 19.00 for the hammers; account 13000 gives up the
         // same amount.
         EXPECT_EQ(Cents(g, " 50000"), 6375 + 1900);
         EXPECT_EQ(Cents(g, " 13000"), -(6375 + 1900));
         EXPECT_EQ(Cents(g, " 40200"), -750);
         EXPECT_EQ(Cents(g, " 23100"), -693);
         EXPECT_EQ(g[0].description, "NAILS 10D  Sale          ");
         EXPECT_EQ(g[0].source, 'R');
         EXPECT_EQ(g[0].date, kInvoiceDay);
         bool freight = false;
         // Looks through all the records, so the check does not depend on where the freight pair
         // stands.
         for (const auto& r : g) freight |= r.description == "Freight -  Freight       ";
         EXPECT_TRUE(freight) << "a freight line carries its own text";
       }},
      {"a return of a LIFO item: a new first layer at 47.00, credited as MC",
       [] {
         const CostRecord layers = LayersOf(kDrill, 'L');
         // The returned layer is dated by the posting day, not by the invoice.
         EXPECT_EQ(layers.dates[0], kPostingDay);
         EXPECT_EQ(layers.quantities[0], 1.0f);
         EXPECT_DOUBLE_EQ(layers.costs[0], 47.00);
         // The layer that was first, with 4 units, has moved down one slot to make room in front.
         EXPECT_EQ(layers.quantities[1], 4.0f);
         const InventoryItemRecord drill = ItemOf(kDrill);
         EXPECT_EQ(drill.periodReturned, 1.0f);
         EXPECT_DOUBLE_EQ(drill.valuation, 509.00);  // 462 + 47
         EXPECT_DOUBLE_EQ(drill.currentCost, 47.00);
         const auto t = TransactionsOf("HARBOR", "000102");
         ASSERT_EQ(t.size(), 1u);
         EXPECT_EQ(t[0].transactionType, "MC");
         EXPECT_DOUBLE_EQ(t[0].amount, -85.19);
         // A credit has nothing to pay, so it carries no due date.
         EXPECT_EQ(t[0].dueDate, kNoDate);
         const auto g = GLOf("000102");
         // The sale's signs are reversed: sales are debited 79.99, cost of goods credited 47.00,
         // and inventory takes the 47.00 back.
         EXPECT_EQ(Cents(g, " 40000"), 7999);
         EXPECT_EQ(Cents(g, " 50000"), -4700);
         EXPECT_EQ(Cents(g, " 13000"), 4700);
         EXPECT_EQ(Cents(g, " 23100"), 400) << "a negative tax line exchanges its accounts";
       }},
      {"a specific unit sold at its own cost and returned from its history",
       [] {
         const InventoryItemRecord saw = ItemOf(kSaw);
         EXPECT_EQ(saw.periodSold, 1.0f);
         EXPECT_EQ(saw.periodReturned, 1.0f);
         EXPECT_DOUBLE_EQ(saw.periodCostOfSales, 0);  // 61.00 - 61.00: the unit's cost, not the line's 60.00
         // CS-1 at 61.00 and the other unit at 62.50.
         EXPECT_DOUBLE_EQ(saw.valuation, 123.50);
         // Reading by key 2 fixes the order, so units[0] is sure to be CS-1.
         const auto units = All(InvoicingRole::SerialUnits, SerialUnitLayout(), 2);  // by serial number
         ASSERT_EQ(units.size(), 2u);
         EXPECT_EQ(TrimTrailingBlanks(units[0].serialNumber), "CS-1");
         // The unit is back at the cost it was sold for, taken from its history record.
         EXPECT_DOUBLE_EQ(units[0].unitCost, 61.00);
         EXPECT_EQ(units[0].status, 'A');
         EXPECT_TRUE(All(InvoicingRole::UnitHistory, SerialTrackingLayout()).empty())
             << "the return took the history record away";
       }},
      {"a short shipment leaves a backorder invoice",
       [] {
         EXPECT_TRUE(HeaderOnFile('P', "000105"));
         ASSERT_TRUE(HeaderOnFile('C', "000105"));
         const InvoiceHeaderRecord remainder =
             One(InvoicingRole::InvoiceHeader, InvoiceHeaderKey1('C', "000105"), InvoiceHeaderLayout());
         EXPECT_EQ(remainder.kind, 'B');
         EXPECT_EQ(remainder.printed, 'N');
         EXPECT_EQ(remainder.invoiceTotal, 0);
         const auto current = LinesOf('C', "000105");
         ASSERT_EQ(current.size(), 1u);
         // 10 ordered less 4 shipped. The posted copy below shows 4 ordered, so the two lines
         // still add up to the original order.
         EXPECT_DOUBLE_EQ(current[0].ordered, 6);
         EXPECT_EQ(current[0].shipped, 0);
         EXPECT_EQ(current[0].amount, 0);
         const auto posted = LinesOf('P', "000105");
         ASSERT_EQ(posted.size(), 1u);
         EXPECT_DOUBLE_EQ(posted[0].ordered, 4);
         EXPECT_DOUBLE_EQ(posted[0].amount, 67.96);
         // The new posted line has its key-2 entry beside the current line's.
         int keyed = 0;
         // This key is built from item, product and invoice number without the status, so the
         // posted and the current line give the same key and it must occur twice.
         for (const std::string& k : Keys1(InvoicingRole::InvoiceDetail, 2))
           if (k == InvoiceDetailKey2(kHammer, '1', "000105")) ++keyed;
         EXPECT_EQ(keyed, 2);
         const CustomerRecord c = Customer("BALFWD");
         EXPECT_DOUBLE_EQ(c.balance, 67.96);
         EXPECT_DOUBLE_EQ(c.ageingCurrent, 67.96) << "a balance-forward account ages its invoices";
         // The pending amount drops by the 67.96 that was invoiced; the six still owed do not
         // count until they ship.
         EXPECT_DOUBLE_EQ(c.invoicesPending, 0);
       }},
      {"a credit memo of a credit line is a CR transaction",
       [] {
         const auto t = TransactionsOf("HARBOR", "000106");
         ASSERT_EQ(t.size(), 1u);
         // Compare the returned drill, which became an MC: both lower the balance, but the
         // transaction type follows the kind of line.
         EXPECT_EQ(t[0].transactionType, "CR");
         EXPECT_DOUBLE_EQ(t[0].amount, -20.00);
         const auto g = GLOf("000106");
         // A credit line debits sales and credits receivables, the reverse of a sale.
         EXPECT_EQ(Cents(g, " 40000"), 2000);
         EXPECT_EQ(Cents(g, " 12000"), -2000);
       }},
      {"a payment line: SA of the goods and a PA, an exempt customer",
       [] {
         const auto t = TransactionsOf("SCHOOL", "000107");
         // The payment gets a transaction of its own instead of lowering the sale: 17.45 and
         // -10.00 make the balance of 7.45.
         ASSERT_EQ(t.size(), 2u);
         EXPECT_EQ(t[0].transactionType, "PA");
         EXPECT_DOUBLE_EQ(t[0].amount, -10.00);
         EXPECT_EQ(t[1].transactionType, "SA");
         EXPECT_DOUBLE_EQ(t[1].amount, 17.45);
         const CustomerRecord c = Customer("SCHOOL");
         EXPECT_DOUBLE_EQ(c.balance, 7.45);
         EXPECT_DOUBLE_EQ(c.lastPaymentAmount, -10.00);
         // Payments are stored negative, the same way as credits.
         EXPECT_DOUBLE_EQ(c.ytdPayments, -10.00);
         EXPECT_DOUBLE_EQ(c.lastDebitAmount, 17.45);
         const auto g = GLOf("000107");
         EXPECT_EQ(Cents(g, " 10100"), 1000);
         // A pair each for the goods, their cost and the payment. The customer is exempt, so there
         // is no tax pair.
         EXPECT_EQ(g.size(), 6u) << "the comment line has no G/L pair";
       }},
      {"terms 5: due the 10th of the next month",
       [] {
         const auto t = TransactionsOf("TENTH", "000108");
         ASSERT_EQ(t.size(), 1u);
         EXPECT_EQ(t[0].discountDate, kInvoiceDay);
         EXPECT_EQ(DateToText(t[0].dueDate), "04/10/24");
       }},
      {"every invoice is posted: no current line or header but the backorder",
       [] {
         // A key is the status followed by the number, so current headers sort before posted ones,
         // and 000105 appears under both.
         EXPECT_EQ(Keys1(InvoicingRole::InvoiceHeader),
                   (std::vector<std::string>{"C000105", "P000101", "P000102", "P000103", "P000104", "P000105",
                                             "P000106", "P000107", "P000108"}));
         for (const auto& l : All(InvoicingRole::InvoiceDetail, InvoiceDetailLayout()))
           if (l.status == 'C') { EXPECT_EQ(l.invoiceNumber, "000105"); }
         EXPECT_EQ(LinesOf('P', "000101").size(), 6u);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}

TEST_F(PostInvoicesTest, AfterPostingTheBooksAgree) {
  AddStandardInvoices();
  OpenPostingTable();
  ASSERT_EQ(Post().posted, 8);
  // Receivables transactions sum to each customer's balance.
  std::map<std::string, long long> owed;
  // Amounts are turned into whole cents before adding, so many small doubles cannot drift away
  // from the balance.
  for (const auto& t : All(InvoicingRole::Transaction, TransactionLayout()))
    owed[t.customerId] += std::llround(t.amount * 100);
  // A customer without transactions gets 0 from the map and so must have a zero balance. HARBOR's
  // opening 100.00 has to be matched by a transaction in the fixture.
  for (const auto& c : All(InvoicingRole::Customer, CustomerLayout()))
    EXPECT_EQ(owed[c.id], std::llround(c.balance * 100)) << c.id;
  // The G/L pairs sum to zero.
  long long ledger = 0;
  for (const auto& g : All(InvoicingRole::TempGL, TempGLTransactionLayout())) ledger += std::llround(g.amount * 100);
  EXPECT_EQ(ledger, 0);
  // Inventory on hand and valuation agree with the layers and the units.
  for (const char* key : {kNails, kDrill}) {
    const InventoryItemRecord item = ItemOf(key);
    const CostRecord layers = LayersOf(key, item.costingType);
    // Quantities are floats, so the comparison allows a small difference.
    EXPECT_NEAR(BucketQuantityTotal(layers), QuantityOnHand(item), 1e-6) << key;
    EXPECT_NEAR(CostLayersValue(layers), item.valuation, 0.005) << key;
  }
  const InventoryItemRecord saw = ItemOf(kSaw);
  double units = 0, value = 0;
  // A serial record stands for one unit, so counting records gives the quantity and adding their
  // costs gives the valuation.
  for (const auto& u : All(InvoicingRole::SerialUnits, SerialUnitLayout())) {
    units += 1;
    value += u.unitCost;
  }
  EXPECT_DOUBLE_EQ(units, QuantityOnHand(saw));
  EXPECT_DOUBLE_EQ(value, saw.valuation);
  const InventoryItemRecord hammer = ItemOf(kHammer);
  // An average-cost item has no layers to compare with; its value must be the quantity on hand
  // times the one cost.
  EXPECT_DOUBLE_EQ(hammer.valuation, QuantityOnHand(hammer) * hammer.currentCost);
}

TEST_F(PostInvoicesTest, RangesOfDatesAndNumbersWithAnUnacceptedHeaderInside) {
  // The line fields run type, item, ordered, shipped, unit cost, price, amount, product and tax
  // status. After the lines come the acceptance mark and the invoice date. Different amounts from
  // 1.00 to 5.00 show in the totals which invoices were taken.
  AddInvoice("000201", "HARBOR", 'I', {{"FR", "", 0, 0, 0, 0, 1.00, ' ', 'E'}}, 'A', kInvoiceDay - 1);
  AddInvoice("000202", "HARBOR", 'I', {{"FR", "", 0, 0, 0, 0, 2.00, ' ', 'E'}}, ' ', kInvoiceDay);
  AddInvoice("000203", "HARBOR", 'I', {{"FR", "", 0, 0, 0, 0, 3.00, ' ', 'E'}}, 'A', kInvoiceDay);
  AddInvoice("000204", "HARBOR", 'I', {{"FR", "", 0, 0, 0, 0, 4.00, ' ', 'E'}}, 'A', kInvoiceDay + 1);
  AddInvoice("000205", "HARBOR", 'I', {{"FR", "", 0, 0, 0, 0, 5.00, ' ', 'E'}}, 'A', kInvoiceDay);
  OpenPostingTable();

  // Numbers 000202-000204: the unaccepted 000202 goes with its line, and the run goes
  // on with 000203 and 000204, not with 000201 and not past 000204.
  InvoiceRange numbers;
  // Option 3 selects by number and option 2, used below, by date; both ends of a range belong to
  // it.
  numbers.option = 3;
  numbers.fromNumber = "000202";
  numbers.toNumber = "000204";
  PostingRunResult run = Post(numbers);
  // The unaccepted invoice is removed without being counted as posted, so the total is 3.00 +
  // 4.00.
  EXPECT_EQ(run.posted, 2);
  EXPECT_DOUBLE_EQ(run.postedTotal, 7.00);
  EXPECT_FALSE(HeaderOnFile('C', "000202"));
  EXPECT_TRUE(LinesOf('C', "000202").empty()) << "the unaccepted invoice's line went with it";
  EXPECT_FALSE(HeaderOnFile('P', "000202"));
  EXPECT_EQ(TransactionsOf("HARBOR", "000202").size(), 0u);
  EXPECT_TRUE(HeaderOnFile('P', "000203"));
  EXPECT_TRUE(HeaderOnFile('P', "000204"));
  EXPECT_TRUE(HeaderOnFile('C', "000201"));
  EXPECT_TRUE(HeaderOnFile('C', "000205"));

  // Dates 03/15/24 only: 000205 (000201 is a day earlier).
  InvoiceRange dates;
  dates.option = 2;
  dates.fromDate = dates.toDate = kInvoiceDay;
  run = Post(dates);
  // 000203 has the same date but was posted in the first run, so one invoice is left for this
  // range.
  EXPECT_EQ(run.posted, 1);
  EXPECT_TRUE(HeaderOnFile('P', "000205"));
  EXPECT_TRUE(HeaderOnFile('C', "000201"));
  EXPECT_DOUBLE_EQ(Customer("HARBOR").balance, 100.00 + 3 + 4 + 5);
}

TEST_F(PostInvoicesTest, AnInvoiceWithAMissingItemOrCustomerStaysCurrentWithNothingWritten) {
  // The good freight line stands before the bad item, so work already planned for it must be
  // dropped when the second line fails.
  AddInvoice("000301", "HARBOR", 'I',
             {{"FR", "", 0, 0, 0, 0, 7.50, ' ', 'E'}, {"SA", "PHW NO-SUCH-ITEM   ", 1, 1, 1.00, 5.00, 5.00}});
  AddInvoice("000302", "HARBOR", 'I', {{"SA", kHammer, 1, 1, 9.50, 16.99, 16.99}});
  // An invoice whose customer is no longer on file.
  AddInvoice("000303", "HARBOR", 'I', {{"SA", kHammer, 1, 1, 9.50, 16.99, 16.99}});
  // The header file goes into slot 1, the slot the read and rewrite below work on. The record has
  // to be read first, because the rewrite replaces the current one.
  OpenInSlots({SiName(InvoicingFile::Header)});
  InvoiceHeaderRecord h = ReadRecord1<InvoiceHeaderRecord>(InvoiceHeaderLayout(), "C000303");
  h.customerId = "NOBODY";
  RewriteCurrent(1, InvoiceHeaderLayout(), h);
  // The header file is released here, before the posting table opens the files for the run.
  CloseAllFiles();
  OpenPostingTable();
  const InventoryItemRecord hammerBefore = ItemOf(kHammer);

  const PostingRunResult run = Post();
  ASSERT_EQ(run.invoices.size(), 3u);
  EXPECT_EQ(run.invoices[0].outcome, InvoicePostingPlan::Outcome::NotPosted);
  EXPECT_EQ(run.invoices[0].problem, "Item PHW NO-SUCH-ITEM is not on file.");
  // The freight line gives no entry here; the one listed is the item that was not found.
  ASSERT_EQ(run.invoices[0].lines.size(), 1u);
  EXPECT_FALSE(run.invoices[0].lines[0].ok);
  // A good invoice between two bad ones shows that a failure does not stop the run.
  EXPECT_EQ(run.invoices[1].outcome, InvoicePostingPlan::Outcome::Posted);
  EXPECT_EQ(run.invoices[2].problem, "Customer NOBODY is not on file.");
  EXPECT_EQ(run.posted, 1);
  EXPECT_EQ(run.notPosted, 2);
  // Nothing of 000301 or 000303: the freight line billed no one, the hammer of 000303
  // left no trace; 000302 went through.
  for (const char* number : {"000301", "000303"}) {
    EXPECT_TRUE(HeaderOnFile('C', number)) << number;
    EXPECT_FALSE(HeaderOnFile('P', number)) << number;
    EXPECT_TRUE(GLOf(number).empty()) << number;
    EXPECT_TRUE(TransactionsOf("HARBOR", number).empty()) << number;
    EXPECT_FALSE(LinesOf('C', number).empty()) << number;
  }
  EXPECT_DOUBLE_EQ(Customer("HARBOR").balance, 100.00 + 16.99);
  // Compared with the value before the run: 000302 sold one hammer, and the one on 000303 must not
  // be counted.
  EXPECT_EQ(ItemOf(kHammer).periodSold, hammerBefore.periodSold + 1);
  EXPECT_EQ(All(InvoicingRole::InventoryTransactions, InventoryTransactionLayout()).size(), 1u);
}

TEST_F(PostInvoicesTest, TheBackorderRemainderPostsOnceItShipsOverThePostedHeader) {
  AddInvoice("000105", "BALFWD", 'I', {{"SA", kHammer, 10, 4, 9.50, 16.99, 67.96, '1', 'E'}});
  OpenPostingTable();
  ASSERT_EQ(Post().posted, 1);
  // The remainder's header is of kind B, which the run passes over.
  EXPECT_EQ(Post().posted, 0) << "a backorder remainder waits for its shipment";
  // Invoice entry ships the other 6: the remainder becomes an invoice of 101.94 again.
  const int16_t headers = InvoicingShared().SlotOf(InvoicingRole::InvoiceHeader);
  // This makes the header the current record and fills the slot's buffer, which the next line
  // unpacks. Without it the rewrite would have no record to replace.
  ASSERT_TRUE(ReadRecordByExactKey(headers, 1, "C000105"));
  InvoiceHeaderRecord h = InvoiceHeaderLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(headers)]);
  h.kind = 'I';
  h.invoiceTotal = 101.94;
  RewriteCurrent(headers, InvoiceHeaderLayout(), h);
  const int16_t lines = InvoicingShared().SlotOf(InvoicingRole::InvoiceDetail);
  ASSERT_TRUE(ReadRecordByExactKey(lines, 1, "C000105"));
  InvoiceDetailRecord l = InvoiceDetailLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(lines)]);
  l.shipped = 6;
  // 6 x 16.99 = 101.94, the same figure as the header's total.
  l.amount = 101.94;
  RewriteCurrent(lines, InvoiceDetailLayout(), l);

  ASSERT_EQ(Post().posted, 1);
  EXPECT_FALSE(HeaderOnFile('C', "000105"));
  const InvoiceHeaderRecord posted = One(InvoicingRole::InvoiceHeader, "P000105", InvoiceHeaderLayout());
  EXPECT_DOUBLE_EQ(posted.invoiceTotal, 101.94) << "the posted header is written over";
  // One entry is left under the header's second key, so the current header is gone and the posted
  // one was replaced, not added again.
  EXPECT_EQ(Keys1(InvoicingRole::InvoiceHeader, 2), std::vector<std::string>{"PBALFWD"});
  const auto postedLines = LinesOf('P', "000105");
  // The two shipments stay separate posted lines of 4 and 6; the second does not replace the first
  // as the header did.
  ASSERT_EQ(postedLines.size(), 2u);
  EXPECT_DOUBLE_EQ(postedLines[0].shipped + postedLines[1].shipped, 10);
  EXPECT_DOUBLE_EQ(Customer("BALFWD").balance, 67.96 + 101.94);
  EXPECT_EQ(ItemOf(kHammer).periodSold, 10.0f);
}

// Another program holds the temporary G/L file in a write transaction: the invoice's
// unit cannot be written, the run says why and goes on, the invoice stays current.
TEST_F(PostInvoicesTest, AFileHeldByAnotherProgramLeavesTheInvoiceCurrent) {
  AddInvoice("000501", "HARBOR", 'I', {{"FR", "", 0, 0, 0, 0, 7.50, ' ', 'E'}});
  const std::string ledger = ArName("TGLT");
  sqlite3* held = nullptr;
  testing::PartnerProcess other({[&]() -> int16_t {
                                   if (sqlite3_open(ledger.c_str(), &held) != SQLITE_OK) return 1;
                                   // BEGIN IMMEDIATE takes SQLite's write lock at once. A plain
                                   // BEGIN would take none until the first write, and the posting
                                   // would get through.
                                   return static_cast<int16_t>(sqlite3_exec(held, "BEGIN IMMEDIATE", nullptr, nullptr,
                                                                            nullptr));
                                 },
                                 [&]() -> int16_t {
                                   sqlite3_exec(held, "COMMIT", nullptr, nullptr, nullptr);
                                   return static_cast<int16_t>(sqlite3_close(held));
                                 }});
  // The lock must be in place before the posting starts.
  ASSERT_EQ(other.Run(0), SQLITE_OK);
  OpenPostingTable();
  const PostingRunResult run = Post();
  // Released before the assertions, so that a failed one cannot leave the ledger locked.
  other.Run(1);
  ASSERT_EQ(run.invoices.size(), 1u);
  EXPECT_EQ(run.invoices[0].outcome, InvoicePostingPlan::Outcome::NotPosted);
  EXPECT_EQ(run.invoices[0].problem, "A file of this invoice is in use by another program; the invoice stays current.");
  EXPECT_EQ(run.posted, 0);
  EXPECT_TRUE(HeaderOnFile('C', "000501"));
  EXPECT_FALSE(HeaderOnFile('P', "000501"));
  // Just the ledger was locked, yet the balance is unchanged: an invoice's records are written to
  // all its files or to none.
  EXPECT_DOUBLE_EQ(Customer("HARBOR").balance, 100.00);
  // Once the file is free the same invoice posts.
  EXPECT_EQ(Post().posted, 1);
}

TEST_F(PostInvoicesTest, TheControlReportListsInvoicesItemLinesErrorsAndTotals) {
  AddInvoice("000401", "HARBOR", 'I', {{"SA", kHammer, 1, 1, 9.50, 16.99, 16.99}});
  AddInvoice("000402", "HARBOR", 'I', {{"SA", "PHW NO-SUCH-ITEM   ", 1, 1, 1.00, 5.00, 5.00}});
  OpenPostingTable();
  const PostingRunResult run = Post();
  const auto headings = PostingReportHeadings(true);
  EXPECT_EQ(headings[0],
            "Inv #  Inv Date  Cust ID     Customer Name          Invoice Amount   Item ID               Type UOM    "
            "Number Posted  Status   Job");
  const std::string invoiceLine = PostingReportInvoiceLine(run.invoices[0].header, false);
  // Number at 1, date at 8, customer at 18, name (25) at 26, the amount's picture at 53.
  EXPECT_EQ(invoiceLine, "000401 03/15/24  HARBOR  Harbour Lights Marine" + std::string(4 + 2 + 9, ' ') + "16.99");
  // Item at 70, line type at 93, unit at 97, the quantity's picture at 103, status at 119.
  const std::string itemLine = PostingReportItemLine(run.invoices[0].lines[0]);
  // The item key is printed in parts, P, HW and the number. The blanks are written out by count,
  // so a column that shifts by one place fails the test.
  EXPECT_EQ(itemLine, std::string(69, ' ') + "P HW  HAMMER-16      " + "  SA  EACH  " + std::string(10, ' ') + "1.00 " +
                          " " + "  ok");
  const auto detail = PostingReportDetailLines(run.invoices[1], true);
  ASSERT_EQ(detail.size(), 2u);
  // substr counts from 0, so 118 is column 119, where the status begins.
  EXPECT_EQ(detail[0].substr(118), "Error");
  EXPECT_EQ(detail[1], "       Error - not posted: Item PHW NO-SUCH-ITEM is not on file.");
  const auto totals = PostingReportTotalLines(run, 'N', false);
  // The count and amount cover the posted invoice alone; the 5.00 of 000402 is left out and
  // counted in the next row.
  EXPECT_EQ(totals[1], "Totals..:  Number of Invoices =        1  Amount = " + std::string(10, ' ') + "16.99");
  EXPECT_EQ(totals[2], "           Invoices Not Posted =       1");
  EXPECT_EQ(totals[4], "Update to Job Cost = N at time of posting.");
  EXPECT_EQ(totals[6], "               * * * End of Post Invoices Control Report * * *");
}

}  // namespace
}  // namespace suite
