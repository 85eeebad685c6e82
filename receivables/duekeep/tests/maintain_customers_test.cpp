// Maintain Customers driven by keys over the demo company: a customer added with
// its keys and control-report entry, a change that moves both alternate keys, the
// delete refused with a balance, with current activity and with pending invoices,
// a delete that takes the ship-to and automatic records with it, the conversions
// R -> B with its ageing and B -> R with its "Bal Fwd" transaction, and adds that
// are undone, abandoned or killed leaving no customer behind.
#include <gtest/gtest.h>

#include "receivables/duekeep/tests/duekeep_fixture.h"
#include "receivables/lib/ar_customer_reservation.h"
#include "receivables/lib/ar_fields.h"
#include "runtime/core/dates.h"

namespace suite::testing_ar {
namespace {

class MaintainCustomersTest : public DuekeepTest {
 protected:
  void SetUp() override {
    DuekeepTest::SetUp();
    Open(1);
  }
  static int16_t CustomerSlot() { return ArShared().CustomerFileSlot; }
  static void AddCustomer(const CustomerRecord& c) {
    ASSERT_EQ(Add(CustomerSlot(), CustomerLayout().Pack(c), {CustomerKey(c.id), CustomerClassKey(c), CustomerNameKey(c)}),
              0);
  }
  static void AddTransactionOf(const std::string& id, const char* type, const char* period, double amount) {
    TransactionRecord t = NewTransactionRecord(id, "000700", type, period);
    t.productCode = '1';
    t.date = ParseDate("01/10/24").dayNumber;
    t.amount = amount;
    ASSERT_EQ(AddTransaction(ArShared().TransactionFileSlot, t), 0);
  }
  static std::vector<TransactionRecord> TransactionsOf(const std::string& id) {
    std::vector<TransactionRecord> out;
    for (const TransactionRecord& t : Records(ArShared().TransactionFileSlot, TransactionLayout()))
      if (t.customerId == PadText(id, 6)) out.push_back(t);
    return out;
  }
};

TEST_F(MaintainCustomersTest, ANewCustomerIsAddedWithItsKeysAndItsControlReportEntry) {
  // Report on the screen; NEWC1 not on file: add; name, address, city; F10, accept;
  // F10 ends; the report is shown and left.
  const RunShown shown = Run(MaintainCustomers, "Y{Enter}NEWC1{Enter}YHarbour Cafe{Enter}12 Quay St{Enter}{Enter}"
                                                "Portsmouth, NH{Enter}{F10}{Enter}{F10}{Esc}");
  const auto c = Customer("NEWC1");
  ASSERT_TRUE(c) << shown.All();
  EXPECT_EQ(c->name, PadText("Harbour Cafe", 25));
  EXPECT_EQ(c->cityState, PadText("Portsmouth, NH", 25));
  EXPECT_EQ(c->taxCode, "DS1") << "the first tax code of the file";
  EXPECT_EQ(c->accountType, 'R');
  EXPECT_EQ(c->printStatements, 'Y');
  EXPECT_EQ(c->lastDebitDate, kDateNotSet);
  EXPECT_DOUBLE_EQ(c->creditLimit, 0);
  EXPECT_FALSE(IsUnfinishedCustomer(CustomerLayout().Pack(*c)));
  const int32_t position = PositionOf(CustomerSlot(), CustomerKey("NEWC1"));
  EXPECT_EQ(Entries(CustomerSlot(), 3, "Harbour Ca"), std::vector<int32_t>{position});
  const auto classA = Entries(CustomerSlot(), 2, "A");
  EXPECT_NE(std::find(classA.begin(), classA.end(), position), classA.end());
  EXPECT_TRUE(ReportHas("MAINTAIN CUSTOMER CONTROL REPORT - ADD"));
  EXPECT_TRUE(ReportHas("Customer Name...: Harbour Cafe"));
  EXPECT_TRUE(ReportHas("*** End Of - Maintain Customers Control Report ***"));
}

TEST_F(MaintainCustomersTest, AChangedNameAndClassMoveTheirKeysAndAreReportedNewBesideOld) {
  const int32_t alder = PositionOf(CustomerSlot(), CustomerKey("ALDER1"));
  const size_t classABefore = Entries(CustomerSlot(), 2, "A").size();
  // ALDER1 goes to the accept prompt; N edits: a new name, down to the class: C.
  const RunShown shown = Run(MaintainCustomers, "Y{Enter}ALDER1{Enter}N{Enter}" + Over("Zephyr Tools", 25) +
                                                    "{Enter}" + Down(7) + "C{F10}{Enter}{F10}{Esc}");
  const auto c = Customer("ALDER1");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->name, PadText("Zephyr Tools", 25)) << shown.All();
  EXPECT_EQ(c->customerClass, 'C');
  EXPECT_EQ(Entries(CustomerSlot(), 3, "Zephyr Too"), std::vector<int32_t>{alder});
  EXPECT_TRUE(Entries(CustomerSlot(), 3, "Alder Stre").empty()) << "the old name key is gone";
  EXPECT_EQ(Entries(CustomerSlot(), 2, "C"), std::vector<int32_t>{alder});
  const auto classA = Entries(CustomerSlot(), 2, "A");
  EXPECT_EQ(classA.size(), classABefore - 1) << "the other customers keep their class entries";
  EXPECT_EQ(std::find(classA.begin(), classA.end(), alder), classA.end());
  EXPECT_TRUE(ReportHas("MAINTAIN CUSTOMER CONTROL REPORT - CHANGE"));
  EXPECT_TRUE(ReportHas("Cust. Name......:       Zephyr Tools                    Alder Street Hardware"));
}

TEST_F(MaintainCustomersTest, ADeleteIsRefusedForABalanceCurrentActivityOrPendingInvoices) {
  const char* const kBalance = "This customer cannot be deleted";  // message 056
  const char* const kPending = "This customer has pending invoices.";
  struct Case {
    const char* id;
    double balance;
    const char* currentPeriodSale;  // period of a transaction of the customer, or ""
    double pending;
    const char* message;
  } cases[] = {
      {"D1", 0.005, "", 0, kBalance},
      {"D2", -0.005, "", 0, kBalance},
      {"D3", 0, "01", 0, kBalance},
      {"D4", 0, "", 12.50, kPending},
  };
  for (const Case& c : cases) {
    CustomerRecord customer = NewCustomerRecord(c.id, "DS1");
    customer.name = std::string("Customer ") + c.id;
    customer.balance = c.balance;
    customer.invoicesPending = c.pending;
    AddCustomer(customer);
    if (*c.currentPeriodSale) AddTransactionOf(c.id, "SA", c.currentPeriodSale, 0);
  }
  for (const Case& c : cases) {
    // D at the accept prompt; the message; Escape leaves the customer.
    const RunShown shown = Run(MaintainCustomers, "N" + std::string(c.id) + "{Enter}D{Enter}{Enter}{Esc}{F10}");
    EXPECT_TRUE(shown.Showed(c.message)) << c.id << "\n" << shown.All();
    EXPECT_TRUE(Customer(c.id)) << c.id << " is kept";
  }
}

TEST_F(MaintainCustomersTest, ADeletedCustomerTakesItsShipToAutomaticAndSupplementalRecordsWithIt) {
  // With point of sale linked, the supplemental customer file is open too.
  CloseAllFiles();
  ArShared().PointOfSaleLinked = true;
  Open(1);
  ASSERT_GT(ArShared().SupplementalCustomerFileSlot, 0);
  CustomerRecord gone = NewCustomerRecord("GONE", "DS1");
  gone.name = "Gone Fishing";
  gone.customerClass = 'B';
  gone.balance = 0.004;
  gone.hasShipTo = 'Y';
  AddCustomer(gone);
  AddTransactionOf("GONE", "SA", "00", 25);  // a transaction of a period before: no activity now
  for (const char* site : {"DOCK", "PIER"}) {
    ShipToRecord a = ShipToLayout().Blank();
    a.customerId = "GONE";
    a.shipToId = site;
    a.name = "Gone Fishing";
    ASSERT_EQ(Add(ArShared().ShipToFileSlot, ShipToLayout().Pack(a), {ShipToKey("GONE", site)}), 0);
  }
  for (const char* id : {"01", "02"}) {
    const AutoTransactionRecord r = NewAutoTransactionRecord("GONE", id);
    ASSERT_EQ(Add(ArShared().AutoTransactionFileSlot, AutoTransactionLayout().Pack(r), {AutoTransactionKey("GONE", id)}),
              0);
  }
  for (const char* id : {"GONE", "ALDER1"}) {
    SupplementalCustomerRecord sup = SupplementalCustomerLayout().Blank();
    sup.customerId = id;
    ASSERT_EQ(Add(ArShared().SupplementalCustomerFileSlot, SupplementalCustomerLayout().Pack(sup),
                  {SupplementalCustomerKey(id)}),
              0);
  }
  const RunShown shown = Run(MaintainCustomers, "Y{Enter}GONE{Enter}D{Enter}Y{F10}{Esc}");
  EXPECT_FALSE(Customer("GONE")) << shown.All();
  const auto supplemental = Records(ArShared().SupplementalCustomerFileSlot, SupplementalCustomerLayout());
  ASSERT_EQ(supplemental.size(), 1u);
  EXPECT_EQ(supplemental[0].customerId, "ALDER1");
  EXPECT_TRUE(Entries(CustomerSlot(), 3, "Gone Fishi").empty());
  EXPECT_TRUE(Entries(CustomerSlot(), 2, "B").empty());
  for (const ShipToRecord& a : Records(ArShared().ShipToFileSlot, ShipToLayout()))
    EXPECT_NE(a.customerId, "GONE  ") << "ship-to " << a.shipToId;
  const auto automatic = Records(ArShared().AutoTransactionFileSlot, AutoTransactionLayout());
  ASSERT_EQ(automatic.size(), 1u);
  EXPECT_EQ(automatic[0].customerId, "ALDER1") << "another customer's automatic transaction stays";
  EXPECT_EQ(Records(ArShared().ShipToFileSlot, ShipToLayout()).size(), 2u) << "the demo's addresses of CEDAR2 stay";
  EXPECT_TRUE(ReportHas("MAINTAIN CUSTOMER CONTROL REPORT - DELETE"));
}

// B -> R: the prior-period transactions go and the balance forward becomes an
// "MD" transaction of today; answering N to the question keeps the type.
TEST_F(MaintainCustomersTest, ABalanceForwardAccountTurnedRegularGetsItsBalForwardTransaction) {
  CustomerRecord c = NewCustomerRecord("BF1", "DS1");
  c.name = "Balance Forward Co";
  c.accountType = 'B';
  c.balanceForward = 100;
  c.balance = 160;
  c.ageingCurrent = 160;
  AddCustomer(c);
  AddTransactionOf("BF1", "SA", "00", 100);  // the period before
  AddTransactionOf("BF1", "SA", "01", 60);   // this period

  // N to "Change this customer's account type now?": the type stays B (then no
  // ageing edit, no addresses).
  RunShown shown = Run(MaintainCustomers, "NBF1{Enter}N{Enter}" + Down(9) + "R{Enter}N{F10}{Enter}N{F10}");
  EXPECT_TRUE(shown.Showed("Change this customer's account type now?")) << shown.All();
  EXPECT_EQ(Customer("BF1")->accountType, 'B');
  EXPECT_EQ(TransactionsOf("BF1").size(), 2u);

  shown = Run(MaintainCustomers, "NBF1{Enter}N{Enter}" + Down(9) + "R{Enter}Y{F10}{Enter}{F10}");
  EXPECT_EQ(Customer("BF1")->accountType, 'R') << shown.All();
  const auto transactions = TransactionsOf("BF1");
  ASSERT_EQ(transactions.size(), 2u) << "this period's sale and the balance forward";
  const TransactionRecord* forward = nullptr;
  for (const TransactionRecord& t : transactions) {
    EXPECT_EQ(t.period, "01  ") << "the sale of the period before is gone";
    if (t.transactionType == "MD") forward = &t;
  }
  ASSERT_NE(forward, nullptr);
  EXPECT_DOUBLE_EQ(forward->amount, 100);
  EXPECT_EQ(forward->reference, "Bal Fwd   ");
  EXPECT_EQ(forward->invoiceNumber, "0     ");
  EXPECT_EQ(forward->date, ParseDate("03/15/24").dayNumber);
  const int16_t tranSlot = ArShared().TransactionFileSlot;
  EXPECT_TRUE(Entries(tranSlot, 2, TransactionKey2("BF1", "000700", "00")).empty()) << "its key-2 entry went too";
  EXPECT_EQ(Entries(tranSlot, 2, TransactionKey2("BF1", "0     ", "01")).size(), 1u);
}

// R -> B: the warning, then the ageing offers the balance all current and the sum
// of the "BB" transactions as balance forward; buckets that miss the balance are
// refused with 061.
TEST_F(MaintainCustomersTest, ARegularAccountTurnedBalanceForwardHasItsAgeingChecked) {
  auto alder = *Customer("ALDER1");
  alder.balance = 250;
  ASSERT_TRUE(ReadRecordByExactKey(CustomerSlot(), 1, CustomerKey("ALDER1")));
  Shared().FileSlot = CustomerSlot();
  PackRecord(CustomerLayout(), alder);
  RewriteRecord();
  ASSERT_EQ(Shared().FileStatus, 0);
  AddTransactionOf("ALDER1", "BB", "01", 80);
  AddTransactionOf("ALDER1", "SA", "01", 170);

  // Type B, F10, accept; the warning; buckets 200 and 40 (240: refused), then 50.
  const RunShown shown = Run(MaintainCustomers, "NALDER1{Enter}N{Enter}" + Down(9) + "B{F10}{Enter}{Enter}"
                                                "200{Enter}40{F10}{Enter}{Enter}50{F10}Y{F10}");
  EXPECT_TRUE(shown.ShowedMessage(
      "*** Warning ***\r\rYou have changed this customer's account from a regular account type.  You may want to "
      "adjust your aging buckets to more accurately represent the distribution of this customer's account. "))
      << shown.messages;
  EXPECT_TRUE(shown.Showed("The ageing amounts must add up")) << shown.All();  // message 061
  EXPECT_TRUE(shown.Showed("  1-  30   Days:"));
  const auto c = Customer("ALDER1");
  EXPECT_EQ(c->accountType, 'B');
  EXPECT_DOUBLE_EQ(c->balanceForward, 80) << "the sum of the BB transactions";
  EXPECT_DOUBLE_EQ(c->ageingCurrent, 200);
  EXPECT_DOUBLE_EQ(c->ageingFirst, 50);
  EXPECT_DOUBLE_EQ(c->ageingSecond + c->ageingOlder, 0);
  EXPECT_DOUBLE_EQ(c->balance, 250);
}

TEST_F(MaintainCustomersTest, HistoryAmountsKeepTheirSigns) {
  // Down to the last credit amount (field 24), a positive amount is refused; -12.5
  // is taken.
  const RunShown shown =
      Run(MaintainCustomers, "NDUNMOR{Enter}N{Enter}" + Down(23) + "12.5{Enter}{Enter}-12.5{F10}{Enter}{F10}");
  EXPECT_TRUE(shown.ShowedMessage("Invalid entry.  Amounts in this field cannot be greater than zero.")) << shown.All();
  EXPECT_DOUBLE_EQ(Customer("DUNMOR")->lastCreditAmount, -12.5);
}

// Every way out of an add before it is accepted leaves no record of the ID.
TEST_F(MaintainCustomersTest, AnAddThatIsNotAcceptedLeavesNoCustomer) {
  struct Case {
    const char* how;
    const char* keys;
  } cases[] = {
      {"F8 in the form", "NNEW9{Enter}YHalf Done{Enter}{F8}{F10}"},
      {"Escape at the accept prompt", "NNEW9{Enter}YHalf Done{F10}{Esc}{F10}"},
      {"No to the add", "NNEW9{Enter}N{F10}"},
  };
  for (const Case& c : cases) {
    const RunShown shown = Run(MaintainCustomers, c.keys);
    EXPECT_FALSE(ReadRecordByExactKey(CustomerSlot(), 1, CustomerKey("NEW9"))) << c.how << "\n" << shown.All();
  }
}

// A program killed during the form left its placeholder: no posting takes it, and
// the next maintenance of the ID goes on with the add, whose undo removes it.
TEST_F(MaintainCustomersTest, AKilledAddLeavesNoCustomerThatAPostingTakes) {
  Keys("NKILL1{Enter}YHalf Done{Enter}");
  EXPECT_THROW(MaintainCustomers(), KeyScriptExhausted);  // the program ends during the form
  CloseAllFiles();
  Keys("");
  OpenDuekeepFiles();
  ASSERT_TRUE(ReadRecordByExactKey(CustomerSlot(), 1, CustomerKey("KILL1")));
  EXPECT_TRUE(IsUnfinishedCustomer(Shared().Files.RecordBuffer[static_cast<size_t>(CustomerSlot())]));
  ArShared().CurrentCustomerId = "KILL1";
  int16_t locked = 0;
  ReadActiveCustomerRecord(locked, 1, 0);
  EXPECT_EQ(ArShared().RecordFoundFlag, 0) << "no posting takes it";

  const RunShown shown = Run(MaintainCustomers, "NKILL1{Enter}{Enter}{F8}{F10}");
  EXPECT_TRUE(shown.ShowedMessage("Customer KILL1 was left unfinished when it was being added.")) << shown.messages;
  EXPECT_FALSE(ReadRecordByExactKey(CustomerSlot(), 1, CustomerKey("KILL1")));
}

}  // namespace
}  // namespace suite::testing_ar
