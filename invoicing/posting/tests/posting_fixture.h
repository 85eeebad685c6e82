// A fixture company for invoice posting, every figure chosen so that the effects of
// posting can be worked out by hand (the tests show the arithmetic):
//
// Customers (receivables period "01"):
//   HARBOR  regular, terms 2 (2 % 10 days, due in 30), tax T51, balance 100.00 (one
//           open sale of 100.00), invoices pending 500.00, salesperson JONES
//   BALFWD  balance forward, terms 1 (due in 30), tax T51, pending 67.96
//   SCHOOL  regular, terms 1, tax EX0 (exempt), pending 7.45
//   TENTH   regular, terms 5 (due the 10th of next month), tax T51, pending 10.00
// Sales tax T51: state 5 %, county 1 %, city 0.5 %, no maxima; EX0 exempt.
// Items (generation "00"):
//   PHW NAIL-10D    FIFO: 25 at 2.10 (day 27000), 15 at 2.25 (day 27050); value 86.25
//   PHW HAMMER-16   average cost 9.50, 12 on hand; value 114.00
//   PEL DRILL-38    LIFO: 4 at 48.00 (day 27050), 6 at 45.00 (day 27000); value 462.00
//   PEL SAW-CIRC    specific units CS-1 at 61.00 and CS-2 at 62.50; value 123.50
//   SSV DELIVERY    service, standard cost 12.00
// Distribution: SA1 40000/12000, RE1 12000/40000, CR1 12000/40000, SS2 41000/12000,
// CP1 13000/50000, CS2 13100/51000, FR 40200/12000, PA 12000/10100, ST 23100/12000,
// CO 23200/12000, CI 23300/12000 (credit/debit).
// The invoices, dated 03/15/24 (day 27102), salesperson REP7, posted on 03/20/24
// (day 27107); AddStandardInvoices adds them:
//   000101 HARBOR  30 nails at 3.49, 2 hammers at 16.99, freight 7.50, taxes 6.93/1.39/0.69
//   000102 HARBOR  credit memo: 1 drill back at 79.99 (cost 47.00), taxes -4.00/-0.80/-0.40
//   000103 HARBOR  saw CS-1 sold at 99.00
//   000104 HARBOR  saw CS-1 returned at 99.00
//   000105 BALFWD  10 hammers ordered, 4 shipped at 16.99, exempt
//   000106 HARBOR  a goodwill credit line of -20.00
//   000107 SCHOOL  5 nails at 3.49 exempt, a payment of 10.00 with the order
//   000108 TENTH   freight 10.00
#pragma once

#include <cmath>

#include "invoicing/lib/tests/invoicing_fixture.h"
#include "invoicing/posting/post_invoices.h"
#include "runtime/core/money.h"
#include "runtime/files/unit_of_work.h"

namespace suite::testing_si {

// Writes a small company's receivables and inventory records, with figures that can be checked by
// hand, and lets posting tests add invoices, run a posting and read the files back. SetUp stores
// the company; a test then adds its invoices, opens the posting table, posts and inspects the
// result. AddCompanyRecords and AddInvoice open their files in numbered slots and close all files
// afterwards, while the reading helpers look their slots up by role in the posting table. Invoices
// therefore have to be added before OpenPostingTable, and the readers called after it.
inline constexpr int16_t kInvoiceDay = 27102;  // 03/15/24
inline constexpr int16_t kPostingDay = 27107;  // 03/20/24

// The helpers check themselves with ASSERT_ macros, which leave just the function they stand in.
// The calling test runs on with the failure recorded.
class PostingFixture : public InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    // The files have to exist before AddCompanyRecords opens them in slots.
    CreateCompanyFiles();
    AddCompanyRecords();
  }

  // ---- The company's records ----
  void AddCompanyRecords() {
    // The position in this list is the slot number used below: customers 1, tax 2, distribution 3,
    // transactions 4. Reordering the list would send records to the wrong file.
    OpenInSlots({ArName("CUST"), ArName("TAX"), ArName("DIST"), ArName("TRAN")});
    AddCustomer("HARBOR", "Harbour Lights Marine", 'R', '2', "T51", 100.00, 500.00);
    AddCustomer("BALFWD", "Balance Forward Traders", 'B', '1', "T51", 0, 67.96);
    AddCustomer("SCHOOL", "Eastgate Primary School", 'R', '1', "EX0", 0, 7.45);
    AddCustomer("TENTH", "Tenth Day Chandlery", 'R', '5', "T51", 0, 10.00);
    // This open sale of 100.00 backs HARBOR's balance of 100.00; change the two together.
    TransactionRecord open = NewTransactionRecord("HARBOR", "000050", "SA", "01");
    open.date = 27000;
    open.amount = 100.00;
    ASSERT_EQ(AddTransaction(4, open), 0);
    SalesTaxRecord t51 = NewSalesTaxRecord("T51");
    // On invoice 000101 the taxable lines come to 104.70 + 33.98 = 138.68. These rates give 6.934,
    // 1.3868 and 0.6934, which round to the 6.93, 1.39 and 0.69 that AddStandardInvoices enters by
    // hand.
    t51.parts[kStateTax].percent = 5;
    t51.parts[kCountyTax].percent = 1;
    t51.parts[kCityTax].percent = 0.5f;
    ASSERT_EQ(Add(2, SalesTaxLayout().Pack(t51), {SalesTaxKey("T51")}), 0);
    SalesTaxRecord ex0 = NewSalesTaxRecord("EX0");
    ex0.salesTaxable = 'E';
    ASSERT_EQ(Add(2, SalesTaxLayout().Pack(ex0), {SalesTaxKey("EX0")}), 0);
    // The product code is half of the distribution key, so an invoice line needs the code listed
    // here for its type: '1' or '2' for the item types, a blank for freight, payments and taxes.
    const struct { const char* type; char product; const char* credit; const char* debit; } accounts[] = {
        {"SA", '1', " 40000", " 12000"}, {"RE", '1', " 12000", " 40000"}, {"CR", '1', " 12000", " 40000"},
        {"SS", '2', " 41000", " 12000"}, {"CP", '1', " 13000", " 50000"}, {"CS", '2', " 13100", " 51000"},
        {"FR", ' ', " 40200", " 12000"}, {"PA", ' ', " 12000", " 10100"}, {"ST", ' ', " 23100", " 12000"},
        {"CO", ' ', " 23200", " 12000"}, {"CI", ' ', " 23300", " 12000"}};
    for (const auto& a : accounts) {
      DistributionRecord d = DistributionLayout().Blank();
      d.transactionType = a.type;
      d.productCode = a.product;
      d.creditAccount = a.credit;
      d.debitAccount = a.debit;
      ASSERT_EQ(Add(3, DistributionLayout().Pack(d), {DistributionKey(a.type, a.product)}), 0);
    }
    CloseAllFiles();

    // With the receivables files closed, the slot numbers start again: items 1, costing 2, serial
    // units 3.
    OpenInSlots({InName(InventoryFile::Items), InName(InventoryFile::Costing), InName(InventoryFile::SerialUnits)});
    AddLayeredItem("HW", "NAIL-10D", "NAILS 10D 1 LB BOX", 'F', {{27000, 25, 2.10}, {27050, 15, 2.25}});
    AddLayeredItem("EL", "DRILL-38", "CORDLESS DRILL 3/8", 'L', {{27050, 4, 48.00}, {27000, 6, 45.00}});
    InventoryItemRecord hammer = Item('P', "HW", "HAMMER-16", "CLAW HAMMER 16 OZ", 'A');
    hammer.beginningQuantity = 12;
    hammer.currentCost = 9.50;
    hammer.valuation = 114.00;
    AddItem(hammer);
    InventoryItemRecord saw = Item('P', "EL", "SAW-CIRC", "CIRCULAR SAW 7 1/4", 'U');
    saw.beginningQuantity = 2;
    // The item's current cost is that of CS-2, while its valuation is the sum of both units: 61.00
    // + 62.50 = 123.50.
    saw.currentCost = 62.50;
    saw.valuation = 123.50;
    AddItem(saw);
    // Both elements have to deduce to the same pair type, const char* and double, or the braced
    // list would not compile; a cost written as 61 would make it an int.
    for (const auto& [serial, cost] : {std::pair{"CS-1", 61.00}, std::pair{"CS-2", 62.50}}) {
      SerialUnitRecord unit = SerialUnitLayout().Blank();
      unit.itemKey = ItemKeyOf(saw);
      unit.serialNumber = serial;
      unit.unitCost = cost;
      unit.status = kUnitAvailable;
      // Starting from -1 makes the check fail if the call leaves the status unset.
      int16_t status = -1;
      AddSerialUnitRecord(3, unit, status);
      ASSERT_EQ(status, 0);
    }
    InventoryItemRecord delivery = Item('S', "SV", "DELIVERY", "LOCAL DELIVERY", 'S');
    delivery.currentCost = 12.00;
    AddItem(delivery);
    CloseAllFiles();
  }

  // The class and name keys are built from the record itself, so the fields are filled in before
  // the keys are formed. The keys are passed in key number order; CustomerKey is key 1, the one
  // AddInvoice reads by.
  static void AddCustomer(const char* id, const char* name, char type, char terms, const char* tax, double balance,
                          double pending) {
    CustomerRecord c = NewCustomerRecord(id, tax);
    c.name = name;
    c.accountType = type;
    c.termsCode = terms;
    c.balance = balance;
    c.invoicesPending = pending;
    c.salesperson = "JONES";
    ASSERT_EQ(Add(1, CustomerLayout().Pack(c), {CustomerKey(c.id), CustomerClassKey(c), CustomerNameKey(c)}), 0);
  }
  static InventoryItemRecord Item(char type, const char* department, const char* number, const char* description,
                                  char costing) {
    InventoryItemRecord item = BlankInventoryItem(type);
    item.department = department;
    item.itemNumber = number;
    item.description = description;
    item.costingType = costing;
    // Matches the distribution records: services post under product code '2', the other items
    // under '1'.
    item.productCode = type == 'S' ? '2' : '1';
    return item;
  }
  static void AddItem(const InventoryItemRecord& item) {
    int16_t status = -1;
    AddItemRecord(1, item, status);
    ASSERT_EQ(status, 0);
  }
  // Stores an item together with its cost layers, deriving quantity, value and current cost from
  // them. Nails: 25 + 15 = 40 on hand, 25 x 2.10 + 15 x 2.25 = 86.25, current cost 2.10. The
  // buckets are stored in the order given, so the caller lists the oldest first for FIFO and the
  // newest first for LIFO. The first one sets the current cost, so at least one is needed.
  static void AddLayeredItem(const char* department, const char* number, const char* description, char costing,
                             std::vector<std::tuple<int16_t, float, double>> buckets) {
    InventoryItemRecord item = Item('P', department, number, description, costing);
    CostRecord layers = BlankCostRecord(department, number, costing);
    for (size_t i = 0; i < buckets.size(); ++i) {
      layers.dates[i] = std::get<0>(buckets[i]);
      layers.quantities[i] = std::get<1>(buckets[i]);
      layers.costs[i] = std::get<2>(buckets[i]);
      item.beginningQuantity += std::get<1>(buckets[i]);
    }
    item.valuation = CostLayersValue(layers);
    item.currentCost = layers.costs[0];
    AddItem(item);
    int16_t status = -1;
    AddCostingRecord(2, layers, status);
    ASSERT_EQ(status, 0);
  }

  // ---- Invoices ----
  struct Line {
    const char* type;
    const char* itemKey;  // "" for lines without an item
    // The amount is stored as given, not worked out from shipped and unitPrice, so a test has to
    // keep them consistent itself.
    double ordered, shipped, unitCost, unitPrice, amount;
    // Lines are written as positional lists, so a later default can be changed only by spelling
    // out those before it: an exempt line has to state its product code first.
    char product = '1';
    char tax = 'T';
    const char* serial = "";
    const char* description = "";
  };
  // Writes the detail lines, then the header, which takes name, terms and tax code from the
  // customer on file. A blank terms argument means the customer's own terms. The customer's
  // pending amount is not touched, so it has to be set in AddCompanyRecords.
  static void AddInvoice(const char* number, const char* customer, char kind, std::vector<Line> lines,
                         char accepted = 'A', int16_t date = kInvoiceDay, char terms = ' ') {
    OpenInSlots({SiName(InvoicingFile::Header), SiName(InvoicingFile::Detail), ArName("CUST")});
    ASSERT_TRUE(ReadRecordByExactKey(3, 1, CustomerKey(customer))) << customer;
    const CustomerRecord c = CustomerLayout().Unpack(Shared().Files.RecordBuffer[3]);
    InvoiceHeaderRecord h = InvoiceHeaderLayout().Blank();
    h.status = 'C';
    h.invoiceNumber = number;
    h.kind = kind;
    h.printed = 'Y';
    h.invoiceDate = date;
    h.customerId = customer;
    h.customerName = c.name;
    // Differs from the JONES on the customer record, so a result shows which of the two was used.
    h.salesperson = "REP7";
    h.termsCode = terms == ' ' ? c.termsCode : terms;
    h.taxCode = c.taxCode;
    h.accepted = accepted;
    for (const Line& l : lines) {
      InvoiceDetailRecord d = InvoiceDetailLayout().Blank();
      d.status = 'C';
      d.invoiceNumber = number;
      d.lineType = l.type;
      d.itemKey = l.itemKey;
      d.description = l.description;
      d.productCode = l.product;
      d.unitOfMeasure = "EACH";
      d.ordered = l.ordered;
      d.shipped = l.shipped;
      d.unitCost = l.unitCost;
      d.unitPrice = l.unitPrice;
      d.amount = l.amount;
      d.taxStatus = l.tax;
      d.serialNumber = l.serial;
      ASSERT_EQ(Add(2, InvoiceDetailLayout().Pack(d), InvoiceDetailKeysOf(d)), 0);
      // The total builds up as the lines are written, which is why the header is added last.
      // Payments count as negative lines: 000107 comes to 17.45 + 0 - 10.00 = 7.45, SCHOOL's
      // pending amount.
      h.invoiceTotal = RoundMoney(h.invoiceTotal + l.amount);
    }
    ASSERT_EQ(Add(1, InvoiceHeaderLayout().Pack(h), {InvoiceHeaderKey1Of(h), InvoiceHeaderKey2Of(h)}), 0);
    CloseAllFiles();
  }

  // An item key is 19 characters: the type, a department of 3 and an item number of 15, blank
  // padded. The trailing blanks are part of the key, and LayersOf cuts it at these positions.
  static constexpr const char* kNails = "PHW NAIL-10D       ";
  static constexpr const char* kHammer = "PHW HAMMER-16      ";
  static constexpr const char* kDrill = "PEL DRILL-38       ";
  static constexpr const char* kSaw = "PEL SAW-CIRC       ";

  // HARBOR's five invoices net to 155.19 - 85.19 + 99.00 - 99.00 - 20.00 = 50.00, against 500.00
  // pending; for the other customers the invoice total equals the pending amount.
  static void AddStandardInvoices() {
    AddInvoice("000101", "HARBOR", 'I',
               {{"SA", kNails, 30, 30, 2.10, 3.49, 104.70},
                {"SA", kHammer, 2, 2, 9.50, 16.99, 33.98},
                {"FR", "", 0, 0, 0, 0, 7.50, ' ', 'E', "", "Freight - Harbour Carriers"},
                {"ST", "", 0, 0, 0, 0, 6.93, ' '},
                {"CO", "", 0, 0, 0, 0, 1.39, ' '},
                {"CI", "", 0, 0, 0, 0, 0.69, ' '}});
    AddInvoice("000102", "HARBOR", 'C',
               {{"RE", kDrill, -1, -1, 47.00, 79.99, -79.99},
                {"ST", "", 0, 0, 0, 0, -4.00, ' '},
                {"CO", "", 0, 0, 0, 0, -0.80, ' '},
                {"CI", "", 0, 0, 0, 0, -0.40, ' '}});
    // The line cost of 60.00 matches neither unit CS-1 (61.00) nor the item's current cost
    // (62.50), so the posted cost reveals its source.
    AddInvoice("000103", "HARBOR", 'I', {{"SA", kSaw, 1, 1, 60.00, 99.00, 99.00, '1', 'T', "CS-1"}});
    AddInvoice("000104", "HARBOR", 'C', {{"RE", kSaw, -1, -1, 60.00, 99.00, -99.00, '1', 'T', "CS-1"}});
    // Six of the ten hammers remain unshipped; the amount covers the four shipped, 4 x 16.99 =
    // 67.96.
    AddInvoice("000105", "BALFWD", 'I', {{"SA", kHammer, 10, 4, 9.50, 16.99, 67.96, '1', 'E'}});
    AddInvoice("000106", "HARBOR", 'C', {{"CR", "", 0, 0, 0, 0, -20.00, '1', 'E', "", "Goodwill credit"}});
    AddInvoice("000107", "SCHOOL", 'I',
               {{"SA", kNails, 5, 5, 2.10, 3.49, 17.45, '1', 'E'},
                {"CM", "", 0, 0, 0, 0, 0, ' ', 'E', "", "Paid by cheque 2231"},
                {"PA", "", 0, 0, 0, 0, -10.00, ' ', 'E', "", "Cheque 2231"}});
    AddInvoice("000108", "TENTH", 'I', {{"FR", "", 0, 0, 0, 0, 10.00, ' ', 'E', "", "Freight"}});
  }

  // The posting table as the front end opens it for a post run.
  void OpenPostingTable(int run = kPostRun) {
    // The run choice is set before the files are opened, and the working date below is the same
    // day as kPostingDay.
    InvoicingShared().RunChoice = run;
    RunningFunction(2, 4, "SI");
    ProgramShared().WorkingDate = "03/20/24";
    Keys("");
    // Cleared so that the check after the open reports this open and not an earlier error.
    Shared().FileStatus = 0;
    OpenInvoicingFiles();
    ASSERT_EQ(Shared().FileStatus, 0) << Snapshots();
  }

  // Needs the posting table open. The posting day is passed in as a fixed value, so results do not
  // depend on the day the tests run.
  PostingRunResult Post(const InvoiceRange& range = {}) {
    return PostCurrentInvoices(range, CurrentPostingSettings(kPostingDay));
  }

  // ---- Reading the files back (the posting table open) ----
  template <class R>
  static std::vector<R> All(InvoicingRole role, const RecordLayout<R>& layout, int16_t keyNumber = 1) {
    std::vector<R> out;
    PassOverKeyRange(InvoicingShared().SlotOf(role), keyNumber, "", "", [&](const PassEntry& e) {
      out.push_back(layout.Unpack(e.record));
      return true;
    });
    return out;
  }
  // Collects the keys without unpacking the records. Key 1 is just the default; another keyNumber
  // lists the values of that key.
  static std::vector<std::string> Keys1(InvoicingRole role, int16_t keyNumber = 1) {
    std::vector<std::string> out;
    PassOverKeyRange(InvoicingShared().SlotOf(role), keyNumber, "", "", [&](const PassEntry& e) {
      out.push_back(e.key);
      return true;
    });
    return out;
  }
  template <class R>
  static R One(InvoicingRole role, const std::string& key, const RecordLayout<R>& layout) {
    const int16_t slot = InvoicingShared().SlotOf(role);
    // EXPECT_ is needed here because ASSERT_ cannot be used in a function that returns a value.
    // After a miss the buffer is unpacked all the same, so the returned fields mean nothing then.
    EXPECT_TRUE(ReadRecordByExactKey(slot, 1, key)) << key;
    return layout.Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(slot)]);
  }
  static CustomerRecord Customer(const char* id) { return One(InvoicingRole::Customer, CustomerKey(id), CustomerLayout()); }
  static InventoryItemRecord ItemOf(const char* key) { return One(InvoicingRole::Items, key, InventoryItemLayout()); }
  // The type is the item's costing type, 'F' for the nails and 'L' for the drill, and is part of
  // the costing key.
  static CostRecord LayersOf(const char* itemKey, char type) {
    const std::string key(itemKey);
    return One(InvoicingRole::Costing, CostRecordKey(key.substr(1, 3), key.substr(4, 15), type), CostRecordLayout());
  }
  // The arguments are padded to the stored field width, so "TENTH" finds the customer stored as
  // "TENTH ".
  static std::vector<TransactionRecord> TransactionsOf(const char* customer, const char* invoice) {
    std::vector<TransactionRecord> out;
    for (const auto& t : All(InvoicingRole::Transaction, TransactionLayout()))
      if (t.customerId == PadText(customer, 6) && t.invoiceNumber == PadText(invoice, 6)) out.push_back(t);
    return out;
  }
  // The ledger reference is eight characters, the invoice number and two blanks.
  static std::vector<TempGLTransactionRecord> GLOf(const char* invoice) {
    std::vector<TempGLTransactionRecord> out;
    for (const auto& g : All(InvoicingRole::TempGL, TempGLTransactionLayout()))
      if (g.reference == PadText(invoice, 6) + "  ") out.push_back(g);
    return out;
  }
  // Sum of the G/L amounts of an account (in cents, exact).
  static long long Cents(const std::vector<TempGLTransactionRecord>& records, const char* account) {
    long long sum = 0;
    for (const auto& g : records)
      if (g.account == account) sum += std::llround(g.amount * 100);
    // Rounding each amount to whole cents before adding keeps binary fractions out of the sum, and
    // signs are kept. The account is compared unpadded, so its leading blank has to be passed, as
    // in " 40000".
    return sum;
  }
  // The number is compared as given, so pass it in its full six characters.
  static std::vector<InvoiceDetailRecord> LinesOf(char status, const char* number) {
    std::vector<InvoiceDetailRecord> out;
    for (const auto& l : All(InvoicingRole::InvoiceDetail, InvoiceDetailLayout()))
      if (l.status == status && l.invoiceNumber == number) out.push_back(l);
    return out;
  }
  // The status is part of the key, so the same number under another status is not found. A miss
  // just returns false, which lets a test assert absence too.
  static bool HeaderOnFile(char status, const char* number) {
    return ReadRecordByExactKey(InvoicingShared().SlotOf(InvoicingRole::InvoiceHeader), 1,
                                InvoiceHeaderKey1(status, number));
  }
};

}  // namespace suite::testing_si
