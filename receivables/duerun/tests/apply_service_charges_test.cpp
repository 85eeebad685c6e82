// Apply Service Charges driven by keys: 18 % a year on customer C100's 1,000.00
// due since 01/31/24, for 02/14/24 to 03/15/24 (30 days: 14.79). A trial run
// writes nothing; a final run posts the SC transaction and its G/L pair, or
// writes a service-charge invoice (one line per charged invoice under one
// number); an abort leaves the next invoice number on the options record; a
// customer held on another terminal is passed over and reported.
#include <gtest/gtest.h>

#include <filesystem>

#include "invoicing/lib/invoicing_files.h"
#include "invoicing/lib/invoicing_records.h"
#include "receivables/duerun/tests/duerun_fixture.h"
#include "runtime/core/money.h"

namespace suite::testing_ar {
namespace {

// The report on the screen; the ending date 03/15/24 (the working date) and the
// starting date offered (30 days before).
const char* const kDates = "{Enter}{Enter}";

class ServiceChargesTest : public DuerunTest {
 protected:
  void SetUp() override {
    DuerunTest::SetUp();
    Open(5);
    ArOptionsRecord o = Options();
    o.serviceChargeCustomers = '3';
    o.serviceChargeRateKind = 'P';
    o.minimumServiceCharge = 0;
    o.chargeOnServiceCharges = 'N';
    o.serviceChargeMethod = 'E';
    o.serviceChargeRates = {18.0f, 12.0f, 0, 0};
    o.autoNumbering = 'Y';
    o.nextInvoiceNumber = "001001";
    WriteOptions(o);
    AddDue("C100", "000500", 1000, "01/31/24");
  }

  static void WriteOptions(const ArOptionsRecord& o) {
    ASSERT_TRUE(ReadRecordByExactKey(ArShared().ArOptionsFileSlot, 1, "AR"));
    Shared().FileSlot = ArShared().ArOptionsFileSlot;
    PackRecord(ArOptionsLayout(), o);
    RewriteRecord();
    ASSERT_EQ(Shared().FileStatus, 0);
  }

  // A sale due on `due`, owed by the customer (added when it is not on file).
  static void AddDue(const char* id, const char* invoice, double amount, const char* due) {
    if (Customer(id).id.empty()) {
      CustomerRecord c = NewCustomerRecord(id, "T51");
      c.name = "Ferry Lane Bakery";
      ASSERT_EQ(Add(ArShared().CustomerFileSlot, CustomerLayout().Pack(c),
                    {CustomerKey(c.id), CustomerClassKey(c), CustomerNameKey(c)}),
                0);
    }
    TransactionRecord t = NewTransactionRecord(id, invoice, "SA", "01");
    t.productCode = '1';
    t.date = ParseDate("01/01/24").dayNumber;
    t.dueDate = t.discountDate = ParseDate(due).dayNumber;
    t.amount = amount;
    ASSERT_EQ(AddTransaction(ArShared().TransactionFileSlot, t), 0);
    CustomerRecord c = Customer(id);
    c.balance = RoundMoney(c.balance + amount);
    RewriteCustomer(c);
  }

  static std::vector<TransactionRecord> ServiceCharges(const char* id) {
    std::vector<TransactionRecord> found;
    for (const auto& t : ReadAll(ArShared().TransactionFileSlot, TransactionLayout(), id))
      if (t.customerId == PadText(id, 6) && t.transactionType == "SC") found.push_back(t);
    return found;
  }

  static bool Printed(const std::string& a, const std::string& b = "") {
    for (const auto& line : SharedReport().ScreenLines)
      if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    return false;
  }

  // Invoicing installed, with its current invoice files where invoicing keeps them:
  // in the receivables path (the data directory), not in the directory the
  // company's invoicing entry names ("INV").
  void InstallInvoicing() {
    CloseAllFiles();
    OpenInSlots({std::string(kCompanyFileName)});
    ASSERT_TRUE(ReadRecordByExactKey(1, 1, CompanyRecordKey("01")));
    CompanyRecord company = CompanyRecordLayout().Unpack(Shared().Files.RecordBuffer[1]);
    company.installed[3] = 'Y';
    Shared().FileSlot = 1;
    PackRecord(CompanyRecordLayout(), company);
    RewriteRecord();
    ASSERT_EQ(Shared().FileStatus, 0);
    CloseAllFiles();
    ASSERT_EQ(TrimTrailingBlanks(company.moduleDataPath[3]), "INV");
    for (InvoicingFile file : {InvoicingFile::Header, InvoicingFile::Detail})
      ASSERT_EQ(CreateInvoicingFile(file, InvoicingFileName("", file, "01").value()), 0);
    Reopen();
  }

  static std::vector<InvoiceHeaderRecord> Headers() {
    return ReadAll(ArShared().SiInvoiceFileSlot, InvoiceHeaderLayout(), "");
  }
};

TEST_F(ServiceChargesTest, ATrialRunPrintsTheChargesAndWritesNothing) {
  Reopen();
  Keys(std::string("Y{Enter}") + kDates + "T{Enter}N{Enter}");
  EXPECT_THROW(ApplyServiceCharges(), KeyScriptExhausted);
  const std::string shown = Snapshots();
  Reopen();
  std::string report;
  for (const auto& line : SharedReport().ScreenLines) report += line + "\n";
  EXPECT_TRUE(Printed("TRIAL RUN")) << report;
  EXPECT_TRUE(Printed("SERVICE CHARGES FOR 02/14/24 THROUGH 03/15/24"));
  EXPECT_TRUE(Printed("C100    Bayside Marine Supply      REGULAR  18.00", "14.79"));
  EXPECT_TRUE(Printed("REPORT TOTALS:", "14.79"));
  EXPECT_EQ(SharedReport().ScreenLines.back(), "*** End of Apply Service Charges Control Report ***");
  EXPECT_TRUE(ServiceCharges("C100").empty());
  EXPECT_DOUBLE_EQ(Customer("C100").balance, 1000);
  EXPECT_EQ(Options().nextInvoiceNumber, "001001");
  EXPECT_TRUE(ReadAll(ArShared().TempGLFileSlot, TempGLTransactionLayout()).empty());
}

TEST_F(ServiceChargesTest, AFinalRunPostsTheChargeAndItsGLPair) {
  Reopen();
  Keys(std::string("N") + kDates + "{Enter}N");
  EXPECT_THROW(ApplyServiceCharges(), KeyScriptExhausted);
  const std::string shown = Snapshots();
  Reopen();
  const int16_t ending = ParseDate("03/15/24").dayNumber;
  const auto charges = ServiceCharges("C100");
  ASSERT_EQ(charges.size(), 1u) << shown;
  const TransactionRecord& t = charges[0];
  EXPECT_EQ(t.invoiceNumber, "001001");
  EXPECT_DOUBLE_EQ(t.amount, 14.79);
  EXPECT_EQ(t.date, ending);
  EXPECT_EQ(t.dueDate, ending);
  EXPECT_EQ(t.discountDate, ending);
  EXPECT_EQ(t.reference, "SER. CHG. ");
  EXPECT_EQ(t.productCode, ' ');
  const CustomerRecord c = Customer("C100");
  EXPECT_DOUBLE_EQ(c.balance, 1014.79);
  EXPECT_EQ(c.lastServiceChargeDate, ending);
  EXPECT_DOUBLE_EQ(c.lastServiceChargeAmount, 14.79);
  EXPECT_DOUBLE_EQ(c.ytdServiceCharges, 14.79);
  EXPECT_DOUBLE_EQ(c.serviceChargesAccumulated, 14.79);
  const auto gl = ReadAll(ArShared().TempGLFileSlot, TempGLTransactionLayout());
  ASSERT_EQ(gl.size(), 2u);
  double sum = 0;
  for (const auto& r : gl) {
    sum += r.amount;
    EXPECT_EQ(r.reference, "001001  ");
    EXPECT_EQ(r.description, PadText("SERV. CHG.", 25));
  }
  EXPECT_DOUBLE_EQ(RoundMoney(sum), 0);
  EXPECT_EQ(Options().nextInvoiceNumber, "001002");
}

TEST_F(ServiceChargesTest, InvoicesForRegularCustomersCarryOneLinePerChargedInvoice) {
  InstallInvoicing();
  ArOptionsRecord o = Options();
  o.serviceChargeMethod = 'A';  // average daily balance: one charge per invoice
  WriteOptions(o);
  AddDue("C100", "000501", 300, "03/01/24");
  Reopen();
  // Final, create invoices, regular customers only, no review.
  Keys(std::string("N") + kDates + "{Enter}YR{Enter}N");
  EXPECT_THROW(ApplyServiceCharges(), KeyScriptExhausted);
  const std::string shown = Snapshots();
  Reopen();
  const auto headers = Headers();
  ASSERT_EQ(headers.size(), 1u) << shown;
  const InvoiceHeaderRecord& h = headers[0];
  EXPECT_EQ(h.status, 'C');
  EXPECT_EQ(h.invoiceNumber, "001001");
  EXPECT_EQ(h.kind, 'I');
  EXPECT_EQ(h.printed, 'N');
  EXPECT_EQ(h.accepted, 'A');
  EXPECT_EQ(h.customerId, "C100  ");
  // 1000 for 30 days: 14.79; 300 from 03/01/24 (day 16): 140 on average, 2.07.
  EXPECT_DOUBLE_EQ(h.invoiceTotal, 16.86);
  CloseAllFiles();
  OpenInSlots({InvoicingFileName("", InvoicingFile::Detail, "01").value()});
  const auto details = ReadAll(1, InvoiceDetailLayout(), "");
  ASSERT_EQ(details.size(), 2u);
  EXPECT_EQ(details[0].lineType, "SC");
  EXPECT_DOUBLE_EQ(details[0].amount + details[1].amount, 16.86);
  EXPECT_EQ(details[0].creditAccount, " 40500");
  Reopen();
  const CustomerRecord c = Customer("C100");
  EXPECT_DOUBLE_EQ(c.invoicesPending, 16.86);
  EXPECT_DOUBLE_EQ(c.balance, 1300) << "the balance moves when the invoice is posted";
  EXPECT_TRUE(ServiceCharges("C100").empty());
  EXPECT_EQ(Options().nextInvoiceNumber, "001002");
}

TEST_F(ServiceChargesTest, AnAbortLeavesTheNextInvoiceNumberOnTheOptions) {
  // C100's own invoice 001001 makes the run take 001002 for it.
  AddDue("C100", "001001", 0.0, "03/14/24");
  AddDue("C300", "000700", 500, "01/31/24");
  Reopen();
  // Final, review: C100 accepted; at C300, F10 and yes to quit.
  Keys(std::string("N") + kDates + "{Enter}Y{Enter}{Enter}{Enter}{F10}Y");
  EXPECT_THROW(ApplyServiceCharges(), KeyScriptExhausted);
  const std::string shown = Snapshots();
  Reopen();
  ASSERT_EQ(ServiceCharges("C100").size(), 1u) << shown;
  EXPECT_EQ(ServiceCharges("C100")[0].invoiceNumber, "001002");
  EXPECT_TRUE(ServiceCharges("C300").empty());
  EXPECT_EQ(Options().nextInvoiceNumber, "001003");
}

TEST_F(ServiceChargesTest, ACustomerHeldOnAnotherTerminalIsPassedOverAndReported) {
  CloseAllFiles();
  const auto other = HoldCustomerElsewhere("C100");
  ASSERT_EQ(other->Run(0), -1);
  Reopen();
  auto& keys = Keys(std::string("N") + kDates + "{Enter}N{Enter}");
  EXPECT_THROW(ApplyServiceCharges(), KeyScriptExhausted);
  other->Stop();
  EXPECT_TRUE(keys.Showed("Customer C100 was in use by another program")) << Snapshots();
  Reopen();
  EXPECT_TRUE(ServiceCharges("C100").empty());
  EXPECT_DOUBLE_EQ(Customer("C100").balance, 1000);
}

}  // namespace
}  // namespace suite::testing_ar
