// Posting one invoice: the plan worked by hand (the G/L records of an invoice and of
// a pre-payment, a discount not allowed, a beginning balance, job-cost lines), then
// the plan written over the demo company (every record, key and position on file),
// the check-number look-up, and a number added meanwhile by another workstation.
#include "payables/lib/ap_invoice_posting.h"

#include <gtest/gtest.h>

#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/tests/ap_company_fixture.h"
#include "runtime/core/dates.h"

namespace suite::testing_ap {
namespace {

// The result is unwrapped at once, so the dates given must be real ones.
int16_t Day(int year, int month, int day) { return DayNumberFromCivil({year, month, day}).value(); }

// Account tables of two codes each: A/P 20000 (code 1) and 21000 (code 2), cash
// 10100 (code 1) and 10200 (code 2); discounts taken 49500.
InvoicePostingInputs Inputs(const std::string& invoice) {
  InvoicePostingInputs in;
  in.invoice = invoice;
  in.periodCode = "01";
  // Element 0 is the number of codes and the accounts follow, so a code is its own index: code 2
  // of this table is 21000.
  in.apAccounts = {2, 20000, 21000};
  in.cashAccounts = {2, 10100, 10200};
  in.discountAccount = 49500;
  in.texts = TypedInvoiceTexts("ACME01");
  return in;
}

// An invoice of ACME01 dated 03/15/24: amount, discount, up to three distribution lines.
std::string Invoice(const std::string& number, double amount, double discount,
                    std::vector<std::pair<double, double>> lines) {
  // The record starts from the template for the invoice date, so fields not set below hold what a
  // new invoice would hold. The due date is 30 days after the invoice date and the discount date
  // 10 days after it.
  std::string r = InvoiceTemplate(Day(2024, 3, 15));
  SetFieldText(kInvoiceSlot, kInvVendor, "ACME01", r);
  SetFieldText(kInvoiceSlot, kInvNumber, number, r);
  SetFieldNumber(kInvoiceSlot, kInvAmount, amount, r);
  SetFieldNumber(kInvoiceSlot, kInvDueDate, Day(2024, 4, 14), r);
  SetFieldNumber(kInvoiceSlot, kInvDiscount, discount, r);
  SetFieldNumber(kInvoiceSlot, kInvDiscountDate, Day(2024, 3, 25), r);
  SetFieldNumber(kInvoiceSlot, kInvAPCode, 1, r);
  for (size_t j = 0; j < lines.size(); ++j) {
    SetFieldNumber(kInvoiceSlot, kInvFirstAccount + static_cast<int>(j), lines[j].first, r);
    SetFieldNumber(kInvoiceSlot, kInvFirstAmount + static_cast<int>(j), lines[j].second, r);
  }
  return r;
}

// Changes the invoice in place and must run before the plan is made, since the planner reads the
// pre-payment from these three fields.
void PrePay(std::string& invoice, int cashCode, double check) {
  SetFieldText(kInvoiceSlot, kInvPrePaid, "Y", invoice);
  SetFieldNumber(kInvoiceSlot, kInvCashCode, cashCode, invoice);
  SetFieldNumber(kInvoiceSlot, kInvCheckNumber, check, invoice);
}

// The four values of a G/L record that these tests compare; what else the record holds is not
// looked at.
struct GL {
  std::string account;
  std::string reference;
  std::string description;
  double amount;
};
std::vector<GL> Of(const std::vector<TempGLTransactionRecord>& records) {
  std::vector<GL> out;
  for (const auto& r : records) out.push_back({r.account, r.reference, r.description, r.amount});
  return out;
}
// Amounts are compared exactly, without a tolerance. The planner therefore has to deliver amounts
// that equal the literals to the last bit.
bool operator==(const GL& a, const GL& b) {
  return a.account == b.account && a.reference == b.reference && a.description == b.description && a.amount == b.amount;
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of GL.
// Without it a failed comparison would print raw bytes.
void PrintTo(const GL& g, std::ostream* os) { *os << g.account << "|" << g.reference << "|" << g.description << "|" << g.amount; }

// The plan tests work on records in memory and make no company; planning reads its accounts and
// texts from the inputs.
class InvoicePlanTest : public PayablesScreenTest {};

TEST_F(InvoicePlanTest, AnInvoiceCreditsItsAPAccountAndDebitsItsDistribution) {
  // The invoice has A/P code 1, which picks 20000. The credit of 250 is balanced by debits of 200
  // and 50, and the 5.00 discount makes no record yet: it counts only when the invoice is paid.
  // Account, reference and description come padded to 6, 8 and 25 characters.
  const InvoicePostingPlan plan = PlanInvoicePosting(Inputs(Invoice("INV-7", 250, 5, {{61000, 200}, {62000, 50}})));
  EXPECT_EQ(Of(plan.invoiceGL), (std::vector<GL>{{" 20000", "INV-7   ", PadText("ACME01 - Entered Invoices", 25), -250},
                                                 {" 61000", "INV-7   ", PadText("ACME01 - Invoice Dist.", 25), 200},
                                                 {" 62000", "INV-7   ", PadText("ACME01 - Invoice Dist.", 25), 50}}));
  EXPECT_FALSE(plan.prePaid);
  EXPECT_TRUE(plan.paymentGL.empty());
  EXPECT_EQ(GetField(kInvoiceSlot, kInvStatus, plan.invoice), "1");
  EXPECT_EQ(GetField(kInvoiceSlot, kInvPeriod, plan.invoice), "01");
  EXPECT_EQ(GetField(kInvoiceSlot, kInvBeginningBalance, plan.invoice), "N");
  // The vendor starts from cleared fields, so the numbers read back are the changes themselves.
  std::string vendor = ClearRecordFields(kVendorSlot);
  ApplyVendorChanges(plan, vendor);
  EXPECT_EQ(FieldNumber(kVendorSlot, kVenBalance, vendor), 250);
  EXPECT_EQ(FieldNumber(kVendorSlot, kVenCalendarPurchases, vendor), 250);
  EXPECT_EQ(FieldNumber(kVendorSlot, kVenFiscalPurchases, vendor), 250);
  EXPECT_EQ(FieldNumber(kVendorSlot, kVenCalendarPayments, vendor), 0);
}

TEST_F(InvoicePlanTest, APrePaidInvoiceIsPaidByItsCheckWithTheDiscountTaken) {
  // 100.00 with a 2.00 discount, paid by check 1234 of cash code 1: A/P +100.00,
  // cash -98.00, discounts taken -2.00, all under "Ck 1234".
  std::string invoice = Invoice("INV-8", 100, 2, {{61000, 100}});
  PrePay(invoice, 1, 1234);
  const InvoicePostingPlan plan = PlanInvoicePosting(Inputs(invoice));
  // An ASSERT, because the payment records and detail below mean nothing if the plan has no
  // payment.
  ASSERT_TRUE(plan.prePaid);
  EXPECT_EQ(Of(plan.paymentGL), (std::vector<GL>{{" 20000", "Ck 1234 ", PadText("ACME01 - Payments", 25), 100},
                                                 {" 10100", "Ck 1234 ", PadText("ACME01 - Cash", 25), -98},
                                                 {" 49500", "Ck 1234 ", PadText("ACME01 - Discounts Taken", 25), -2}}));
  // The detail holds what left the bank, -(100 - 2) = -98, with the discount beside it as a
  // positive 2. Its reference is the check number zero-filled to eight digits and its account is
  // zero-filled to six, unlike the G/L records of the same payment, which have "Ck 1234 " and "
  // 20000".
  const std::string& d = plan.paymentDetail;
  EXPECT_EQ(GetField(kDetailSlot, kDtlKind, d), "4");
  EXPECT_EQ(GetField(kDetailSlot, kDtlStatus, d), "A");
  EXPECT_EQ(GetField(kDetailSlot, kDtlReference, d), "00001234");
  EXPECT_EQ(FieldNumber(kDetailSlot, kDtlAmount, d), -98);
  EXPECT_EQ(FieldNumber(kDetailSlot, kDtlDiscount, d), 2);
  EXPECT_EQ(GetField(kDetailSlot, kDtlAccount, d), "020000");
  EXPECT_EQ(GetField(kDetailSlot, kDtlCashCode, d), "1");
  EXPECT_EQ(FieldNumber(kDetailSlot, kDtlDiscountDate, d), Day(2024, 3, 25));
  EXPECT_EQ(GetField(kDetailSlot, kDtlPrePaid, d), "Y");
  EXPECT_EQ(plan.paymentReference, "00001234");
  // The vendor owes nothing more; 98.00 was paid out.
  std::string vendor = ClearRecordFields(kVendorSlot);
  // The balance gains 100 by the purchase and loses 98 paid and 2 discount, which leaves 0.
  // Payments count the 98 alone.
  ApplyVendorChanges(plan, vendor);
  EXPECT_EQ(FieldNumber(kVendorSlot, kVenBalance, vendor), 0);
  EXPECT_EQ(FieldNumber(kVendorSlot, kVenCalendarPurchases, vendor), 100);
  EXPECT_EQ(FieldNumber(kVendorSlot, kVenCalendarPayments, vendor), 98);
}

// The G/L reference is eight characters wide. "Ck 12345" just fits, while "Ck 123456" would need
// nine, so from six digits on the number stands alone.
TEST(InvoicePlanRules, ThePrePaymentReferenceHasCkBeforeAShortCheckNumber) {
  const struct {
    double check;
    const char* reference;
  } cases[] = {{1234, "Ck 1234"}, {12345, "Ck 12345"}, {123456, "123456"}, {12345678, "12345678"}};
  for (const auto& c : cases) EXPECT_EQ(PrePaymentReference(c.check), c.reference) << c.check;
}

TEST_F(InvoicePlanTest, ADiscountNotAllowedHasStatusTwoAndNoAPRecord) {
  // The distribution line is for 0.00 as well, so neither side of the entry has anything to post
  // and the list stays empty.
  const InvoicePostingPlan plan = PlanInvoicePosting(Inputs(Invoice("DNA-1", 0, -25, {{61000, 0}})));
  EXPECT_EQ(GetField(kInvoiceSlot, kInvStatus, plan.invoice), "2");
  EXPECT_TRUE(plan.invoiceGL.empty());
  // Status 2 needs both a zero amount and a negative discount. With no discount, or with an amount
  // of 10, the invoice has the ordinary status 1.
  EXPECT_EQ(InvoiceStatusOf(0, 0), '1');
  EXPECT_EQ(InvoiceStatusOf(10, -25), '1');
}

// The distribution of 300 is given on purpose: the flag, and not a lack of lines, is what keeps
// the G/L list empty. The purchases stay at 0, so just the balance rises.
TEST_F(InvoicePlanTest, ABeginningBalanceMovesOnlyTheVendorsBalance) {
  InvoicePostingInputs in = Inputs(Invoice("OLD-1", 300, 0, {{61000, 300}}));
  in.beginningBalance = true;
  const InvoicePostingPlan plan = PlanInvoicePosting(in);
  EXPECT_TRUE(plan.invoiceGL.empty());
  EXPECT_EQ(GetField(kInvoiceSlot, kInvBeginningBalance, plan.invoice), "Y");
  std::string vendor = ClearRecordFields(kVendorSlot);
  ApplyVendorChanges(plan, vendor);
  EXPECT_EQ(FieldNumber(kVendorSlot, kVenBalance, vendor), 300);
  EXPECT_EQ(FieldNumber(kVendorSlot, kVenCalendarPurchases, vendor), 0);
}

TEST_F(InvoicePlanTest, JobCostLinesOfACentOrMoreAreTransferred) {
  JobCostLines lines;
  lines[0] = {"J1001", "02", "CONC", 120.004};
  lines[1] = {"J1002", "01", "ALL", 0.004};  // rounds to nothing
  lines[3] = {"J1002", "03", "LUMBER", 30};
  InvoicePostingInputs in = Inputs(Invoice("INV-9", 150, 0, {{61000, 150}}));
  // The inputs hold a pointer to the lines, which must outlive the call that makes the plan.
  in.jobCost = &lines;
  const InvoicePostingPlan plan = PlanInvoicePosting(in);
  ASSERT_EQ(plan.jobCost.size(), 2u);
  // Job number and cost code come out padded to six characters, the width of their fields in the
  // transfer record.
  EXPECT_EQ(plan.jobCost[0].jobNumber, "J1001 ");
  EXPECT_EQ(plan.jobCost[0].costCode, "CONC  ");
  EXPECT_EQ(plan.jobCost[0].amount, 120);
  EXPECT_EQ(plan.jobCost[0].type, '1');
  EXPECT_EQ(plan.jobCost[0].reference, std::string(8, ' '));
  EXPECT_EQ(plan.jobCost[0].date, Day(2024, 3, 15));
  EXPECT_EQ(plan.jobCost[1].phaseCode, "03");
}

// The write tests need open files and a vendor on file, so each starts from a new demo company and
// no test sees another's postings.
class InvoiceWriteTest : public PayablesCompanyTest {
 protected:
  void SetUp() override {
    // The base must be set up first, as MakeCompany and Open build on it.
    PayablesCompanyTest::SetUp();
    MakeCompany({.demo = true});
    Open();
    ASSERT_TRUE(SeekExactKey(kVendorSlot, 1, "ACME01"));
    // WriteInvoicePosting is told the vendor by record position and not by ID, so the position is
    // taken from the seek while the key has just been found.
    vendorPosition_ = Shared().Files.RecordPosition[kVendorSlot];
  }
  int32_t vendorPosition_ = 0;
};

TEST_F(InvoiceWriteTest, APrePaidInvoiceIsOnFileWithItsKeysPaymentAndVendor) {
  ASSERT_TRUE(ReadRecordByExactKey(kVendorSlot, 1, "ACME01"));
  // The balance is read before posting, since the demo vendor need not start at zero.
  const double balanceBefore = FieldNumber(kVendorSlot, kVenBalance, Shared().Files.RecordBuffer[kVendorSlot]);
  std::string invoice = Invoice("INV-20", 100, 2, {{61000, 100}});
  PrePay(invoice, 1, 1234);
  InvoicePostingPlan plan = PlanInvoicePosting(Inputs(invoice));
  // The write hands back the new invoice's position here; 0 means that no invoice was written.
  int32_t position = 0;
  ASSERT_EQ(WriteInvoicePosting(plan, vendorPosition_, position), 0);
  ASSERT_GT(position, 0);

  // The invoice under its three keys, its own position in field 36.
  ASSERT_TRUE(ReadRecordByExactKey(kInvoiceSlot, 1, InvoiceKey1("ACME01", '1', "INV-20")));
  // A copy, so that later use of the slot's buffer can't change what is checked.
  const std::string onFile = Shared().Files.RecordBuffer[kInvoiceSlot];
  EXPECT_EQ(Shared().Files.RecordPosition[kInvoiceSlot], position);
  // The position is known only once the record is on file, yet the record has to hold it, because
  // details and job-cost records refer to the invoice by it.
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvPosition, onFile), position);
  // Key 2 is status, due date as yymmdd and vendor; key 3 is vendor and invoice date. ACME01 fills
  // its six characters, so there is no padding between the parts.
  EXPECT_TRUE(SeekExactKey(kInvoiceSlot, 2, "1240414ACME01"));
  EXPECT_TRUE(SeekExactKey(kInvoiceSlot, 3, "ACME01240315"));
  // The payment under key 1 (the invoice's position) and key 4 (cash code + check).
  ASSERT_TRUE(ReadRecordByExactKey(kDetailSlot, 1, PositionBytes(position) + "240315"));
  EXPECT_EQ(FieldNumber(kDetailSlot, kDtlAmount, Shared().Files.RecordBuffer[kDetailSlot]), -98);
  // A check number is unique per cash account, so the look-up takes the cash code with it.
  EXPECT_TRUE(CheckNumberInUse(1, 1234));
  EXPECT_FALSE(CheckNumberInUse(2, 1234)) << "the same number of another cash account is free";
  // The G/L records: the invoice's A/P and distribution, the payment's three.
  int ofInvoice = 0, ofPayment = 0;
  // The demo may have transfer records of its own, so records are counted by reference and not by
  // the size of the file.
  for (const std::string& r : Records(kGLTransferSlot)) {
    const TempGLTransactionRecord g = TempGLTransactionLayout().Unpack(r);
    if (g.reference == "INV-20  ") ++ofInvoice;
    if (g.reference == "Ck 1234 ") ++ofPayment;
  }
  EXPECT_EQ(ofInvoice, 2);
  EXPECT_EQ(ofPayment, 3);
  // The vendor: bought 100.00, paid it: the balance is as before.
  ASSERT_TRUE(ReadRecordByExactKey(kVendorSlot, 1, "ACME01"));
  // Up 100 for the purchase, down 98 for the check and 2 for the discount.
  EXPECT_EQ(FieldNumber(kVendorSlot, kVenBalance, Shared().Files.RecordBuffer[kVendorSlot]), balanceBefore);
}

TEST_F(InvoiceWriteTest, JobCostRecordsCarryTheInvoicesPosition) {
  JobCostLines lines;
  lines[0] = {"J1001", "02", "CONC", 60};
  InvoicePostingInputs in = Inputs(Invoice("INV-21", 60, 0, {{61000, 60}}));
  in.jobCost = &lines;
  // The plan is made before the invoice has a position, so the position in the job-cost record
  // must be filled in during the write.
  InvoicePostingPlan plan = PlanInvoicePosting(in);
  int32_t position = 0;
  ASSERT_EQ(WriteInvoicePosting(plan, vendorPosition_, position), 0);
  ASSERT_TRUE(ReadRecordByExactKey(kJobCostTransferSlot, 1, JobCostTransferKey("ACME01", "INV-21", '1', "")));
  const JobCostTransferRecord j = JobCostTransferLayout().Unpack(Shared().Files.RecordBuffer[kJobCostTransferSlot]);
  EXPECT_EQ(j.invoicePosition, position);
  EXPECT_EQ(j.amount, 60);
  EXPECT_EQ(j.status, 'A');
}

TEST_F(InvoiceWriteTest, ANumberAddedMeanwhileIsRefusedAndNothingIsWritten) {
  // The demo's A-10045 of ACME01 is on file: an invoice of that number finds its key.
  const size_t glBefore = Records(kGLTransferSlot).size();
  InvoicePostingPlan plan = PlanInvoicePosting(Inputs(Invoice("A-10045", 80, 0, {{61000, 80}})));
  int32_t position = 0;
  // Key 1 of the invoice file allows no duplicates, and the file's own status is passed back. This
  // catches a number that another workstation added after the operator's entry was checked.
  EXPECT_EQ(WriteInvoicePosting(plan, vendorPosition_, position), kStatusDuplicateKey);
  EXPECT_EQ(position, 0);
  EXPECT_EQ(Records(kGLTransferSlot).size(), glBefore);
}

}  // namespace
}  // namespace suite::testing_ap
