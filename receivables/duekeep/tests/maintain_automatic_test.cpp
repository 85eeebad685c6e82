// Maintain Automatic Transactions driven by keys: new transactions with the taxes
// of the customer's tax code and the totals of the whole run of periods, a negative
// amount made positive, a customer added on the fly, the listing, and a delete.
#include <gtest/gtest.h>

#include "receivables/duekeep/tests/duekeep_fixture.h"
#include "runtime/core/dates.h"

namespace suite::testing_ar {
namespace {

class MaintainAutomaticTest : public DuekeepTest {
 protected:
  void SetUp() override {
    DuekeepTest::SetUp();
    Open(5);
    // T08: 8 % state tax; B05: 5 % state tax with brackets 10, 29, 48, 67, 86, 99.
    SalesTaxRecord t08 = NewSalesTaxRecord("T08");
    t08.parts[kStateTax].percent = 8;
    SalesTaxRecord b05 = NewSalesTaxRecord("B05");
    b05.parts[kStateTax].percent = 5;
    b05.useBrackets[kStateTax] = 'Y';
    b05.parts[kStateTax].brackets = {10, 29, 48, 67, 86, 99, 0, 0, 0, 0, 0};
    for (const SalesTaxRecord& t : {t08, b05})
      ASSERT_EQ(Add(ArShared().TaxFileSlot, SalesTaxLayout().Pack(t), {SalesTaxKey(t.code)}), 0);
    for (const auto& [id, tax] : {std::pair<const char*, const char*>{"RENT8", "T08"}, {"BRACK5", "B05"}}) {
      CustomerRecord c = NewCustomerRecord(id, tax);
      c.name = std::string("Tenant ") + id;
      c.termsCode = '3';
      c.salesperson = "ANNA";
      ASSERT_EQ(Add(ArShared().CustomerFileSlot, CustomerLayout().Pack(c), {CustomerKey(id), CustomerClassKey(c), CustomerNameKey(c)}),
                0);
    }
  }
  static std::optional<AutoTransactionRecord> Automatic(const char* customer, const char* id) {
    return Read(ArShared().AutoTransactionFileSlot, AutoTransactionLayout(), AutoTransactionKey(customer, id));
  }
};

// A new transaction of product 1 with the amount typed, twelve periods to bill.
std::string NewSaleKeys(const char* customer, const char* amount, const char* periods) {
  // No listing; no report; the customer; ID 01 is new: add; SA; product 1; status;
  // the amount; T/E and the three taxes; terms; a comment; the frequency; the
  // periods; F10 at the date, accept; F10 ends.
  return std::string("NN") + customer + "{Enter}01{Enter}Y{Enter}1{Enter}{Enter}" + amount +
         "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}Rent{Enter}{Enter}" + periods + "{Enter}{F10}{Enter}{F10}";
}

TEST_F(MaintainAutomaticTest, TaxesAndTotalsOfNewTransactions) {
  struct Case {
    const char* customer;
    const char* amount;
    const char* periods;
    double stored, stateTax;
    const char* completeTotal;  // as the form shows it
  } cases[] = {
      {"RENT8", "50", "12", 50, 4.00, "648.00"},    // 12 x (50 + 4)
      {"BRACK5", "10.37", "1", 10.37, 0.52, "10.89"},  // 5 x 10 / 100 + .02 (37 cents reach 48)
      {"RENT8", "-25{Enter}", "2", 25, 2.00, "54.00"},  // the message, then made positive: 2 x (25 + 2)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.customer) + " " + c.amount);
    CloseAllFiles();
    Open(5);
    const RunShown shown = Run(MaintainAutomaticTransactions, NewSaleKeys(c.customer, c.amount, c.periods));
    const auto r = Automatic(c.customer, "01");
    ASSERT_TRUE(r) << shown.All();
    EXPECT_DOUBLE_EQ(r->amount, c.stored);
    EXPECT_FLOAT_EQ(r->stateTax, static_cast<float>(c.stateTax));
    EXPECT_FLOAT_EQ(r->countyTax, 0);
    EXPECT_EQ(r->transactionType, "SA");
    EXPECT_EQ(r->productCode, '1');
    EXPECT_EQ(r->termsCode, '3') << "the customer's terms";
    EXPECT_EQ(r->salesperson, PadText("ANNA", 8));
    EXPECT_EQ(r->comment, PadText("Rent", 10));
    EXPECT_EQ(r->frequency, 'M');
    EXPECT_EQ(r->beginningDate, ParseDate("03/15/24").dayNumber) << "the processing date";
    EXPECT_EQ(r->lastBilledDate, kDateNotSet);
    EXPECT_TRUE(shown.Showed(c.completeTotal)) << shown.All();
    EXPECT_EQ(shown.ShowedMessage("You cannot enter a negative amount here."), c.amount[0] == '-');
    // Another case adds the same ID again.
    ASSERT_TRUE(ReadRecordByExactKey(ArShared().AutoTransactionFileSlot, 1, AutoTransactionKey(c.customer, "01")));
    Shared().FileSlot = ArShared().AutoTransactionFileSlot;
    DeleteKey();
  }
}

TEST_F(MaintainAutomaticTest, AServiceChargeHasNoProductCodeNorTaxAndTheDemoTransactionIsDeleted) {
  // A report; RENT8's new 02: SC skips the product code and the taxes; then the
  // demo's ALDER1 01: D, yes; F10 ends, the report is left.
  const RunShown shown = Run(MaintainAutomaticTransactions,
                             "NY{Enter}RENT8{Enter}02{Enter}YSC{Enter}{Enter}15{Enter}{Enter}{Enter}{Enter}{Enter}{F10}"
                             "{Enter}ALDER1{Enter}01{Enter}D{Enter}Y{F10}{Esc}");
  const auto r = Automatic("RENT8", "02");
  ASSERT_TRUE(r) << shown.All();
  EXPECT_EQ(r->transactionType, "SC");
  EXPECT_EQ(r->productCode, ' ');
  EXPECT_DOUBLE_EQ(r->amount, 15);
  EXPECT_FLOAT_EQ(r->stateTax + r->countyTax + r->cityTax, 0);
  EXPECT_FALSE(Automatic("ALDER1", "01"));
  EXPECT_TRUE(ReportHas("MAINTAIN AUTOMATIC TRANSACTIONS CONTROL REPORT - ADD"));
  EXPECT_TRUE(ReportHas("** Deleted the following transaction: "));
  EXPECT_TRUE(ReportHas("*** End Of - Automatic Transactions Control Report ***"));
}

TEST_F(MaintainAutomaticTest, TheListingHasALineForEveryTransaction) {
  const RunShown shown = Run(MaintainAutomaticTransactions, "Y{Enter}{Esc}N{F10}");
  // The demo's service contract of Alder Street Hardware, column by column.
  const std::string expected = "ALDER1  01    SA    2     A        125.00  T           6.25          1.25         0.63"
                               "       1     Service    M       12   ";
  bool found = false;
  for (const auto& line : SharedReport().ScreenLines)
    if (line.rfind(expected, 0) == 0) found = true;
  EXPECT_TRUE(found) << shown.All();
  EXPECT_TRUE(ReportHas("CUST.   TRN.  TRN.  PROD           TRANS.             STATE        COUNTY         CITY"));
}

TEST_F(MaintainAutomaticTest, ACustomerNotOnFileIsAddedOnTheFly) {
  // NEWT is not on file: add it, name it, accept; its ID 01: SA, product 1, F10, accept.
  const RunShown shown =
      Run(MaintainAutomaticTransactions, "NNNEWT{Enter}YNew Tenant{F10}Y01{Enter}Y{Enter}1{F10}{Enter}{F10}");
  const auto c = Customer("NEWT");
  ASSERT_TRUE(c) << shown.All();
  EXPECT_EQ(c->name, PadText("New Tenant", 25));
  const auto r = Automatic("NEWT", "01");
  ASSERT_TRUE(r) << shown.All();
  EXPECT_EQ(r->taxCode, c->taxCode);
}

}  // namespace
}  // namespace suite::testing_ar
