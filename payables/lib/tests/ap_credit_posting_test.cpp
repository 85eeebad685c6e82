// Posting credits: the plans worked by hand (an open credit of 50.00 spread 30.00 and
// 20.00, the same as a beginning balance, its job-cost lines; a specific credit of
// 100.00 on a 2% invoice dated on and after the discount date), then the plans written
// over the demo company (record, keys, position, G/L, vendor, control total), a
// reference already used, and an invoice selected for payment meanwhile.
#include "payables/lib/ap_credit_posting.h"

#include <gtest/gtest.h>

#include "payables/lib/ap_activity.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/tests/ap_company_fixture.h"
#include "runtime/core/dates.h"

namespace suite::testing_ap {
namespace {

// Checks credit posting in its two stages: a plan computed from an inputs structure, then the
// writing of that plan to the company's files. The plan tests build invoice records in memory and
// compare details, G/L lines, job-cost lines and vendor changes with figures worked by hand. The
// write tests make a demo company, note balances, write a plan and read the results back by key.
// Reads, seeks and rewrites share the current slot, buffer and position in Shared(), so a record
// needed later is copied out first.
int16_t Day(int year, int month, int day) { return DayNumberFromCivil({year, month, day}).value(); }

// A G/L transfer cut down to what the tests compare. Equality is exact on the amount, which holds
// because the figures used, such as 12.5, have exact binary forms.
struct GL {
  std::string account;
  std::string description;
  double amount;
  bool operator==(const GL&) const = default;
};
// GoogleTest finds this by argument-dependent lookup and prints a readable line instead of raw
// bytes when a comparison fails.
void PrintTo(const GL& g, std::ostream* os) { *os << g.account << "|" << g.description << "|" << g.amount; }
// Keeps the order of the records, so comparisons also check the order of the lines. The
// description loses its padding, but the account keeps its leading blank, as in " 20000".
std::vector<GL> Of(const std::vector<TempGLTransactionRecord>& records) {
  std::vector<GL> out;
  for (const auto& r : records) out.push_back({r.account, TrimTrailingBlanks(r.description), r.amount});
  return out;
}

// ACME01's open credit CR-9 of 03/18/24 as the form leaves it: 50.00 stored -50.00,
// spread -30.00 on 61000 and -20.00 on 62000, A/P code 1.
std::string OpenCredit() {
  // The first date is the credit's own and the second its entry date. The plan test expects 03/18
  // as due and discount date too, and 03/15 as entry date.
  std::string r = OpenCreditTemplate(Day(2024, 3, 18), Day(2024, 3, 15));
  SetFieldText(kInvoiceSlot, kInvVendor, "ACME01", r);
  SetFieldText(kInvoiceSlot, kInvNumber, "CR-9", r);
  SetFieldNumber(kInvoiceSlot, kInvAmount, -50, r);
  SetFieldNumber(kInvoiceSlot, kInvAPCode, 1, r);
  SetFieldNumber(kInvoiceSlot, kInvFirstAccount, 61000, r);
  // The two distribution amounts must add up to the credit, -30 and -20 making -50, or the planned
  // G/L lines would not balance.
  SetFieldNumber(kInvoiceSlot, kInvFirstAmount, -30, r);
  SetFieldNumber(kInvoiceSlot, kInvFirstAccount + 1, 62000, r);
  SetFieldNumber(kInvoiceSlot, kInvFirstAmount + 1, -20, r);
  return r;
}

// The credit carries A/P code 1, and its A/P line is expected on account 20000 given here. The
// flag switches between an ordinary credit and a beginning balance with all else equal.
OpenCreditInputs OpenInputs(bool beginningBalance = false) {
  OpenCreditInputs in;
  in.credit = OpenCredit();
  in.beginningBalance = beginningBalance;
  in.periodCode = "01";
  in.apAccounts = {1, 20000};
  return in;
}

class CreditPlanTest : public PayablesScreenTest {};

TEST_F(CreditPlanTest, AnOpenCreditDebitsItsAPAccountAndCreditsItsDistribution) {
  const OpenCreditPlan plan = PlanOpenCredit(OpenInputs());
  // The A/P line is the stored amount with its sign turned, and the distribution lines keep
  // theirs: 50 - 30 - 20 = 0.
  EXPECT_EQ(Of(plan.gl), (std::vector<GL>{{" 20000", "ACME01 - Open Credit", 50},
                                          {" 61000", "ACME01 - Open Credit Dist", -30},
                                          {" 62000", "ACME01 - Open Credit Dist", -20}}));
  EXPECT_EQ(plan.gl[0].reference, "CR-9    ");
  EXPECT_EQ(plan.gl[0].date, Day(2024, 3, 18));
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvAmount, plan.credit), -50);
  EXPECT_EQ(GetField(kInvoiceSlot, kInvStatus, plan.credit), "3");
  EXPECT_EQ(GetField(kInvoiceSlot, kInvPeriod, plan.credit), "01");
  EXPECT_EQ(GetField(kInvoiceSlot, kInvBeginningBalance, plan.credit), "N");
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvDueDate, plan.credit), Day(2024, 3, 18));
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvDiscountDate, plan.credit), Day(2024, 3, 18));
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvEntryDate, plan.credit), Day(2024, 3, 15));
  EXPECT_EQ(plan.controlTotalChange, 50) << "the control total grows by the credit";
  // Two fields start at 400 and the rest of the cleared record at zero, so the fiscal purchases
  // and open credit checked below show the bare change of -50, while the others show 400 - 50 =
  // 350.
  std::string vendor = ClearRecordFields(kVendorSlot);
  SetFieldNumber(kVendorSlot, kVenBalance, 400, vendor);
  SetFieldNumber(kVendorSlot, kVenCalendarPurchases, 400, vendor);
  ApplyVendorBalanceChanges(plan.vendorChanges, vendor);
  EXPECT_EQ(FieldNumber(kVendorSlot, kVenBalance, vendor), 350);
  EXPECT_EQ(FieldNumber(kVendorSlot, kVenCalendarPurchases, vendor), 350);
  EXPECT_EQ(FieldNumber(kVendorSlot, kVenFiscalPurchases, vendor), -50);
  EXPECT_EQ(FieldNumber(kVendorSlot, kVenOpenCredit, vendor), -50) << "open credits are held negative";
}

TEST_F(CreditPlanTest, AnOpenCreditAsABeginningBalanceWritesNoGLButMovesTheBalanceAndTheTotal) {
  const OpenCreditPlan plan = PlanOpenCredit(OpenInputs(true));
  EXPECT_TRUE(plan.gl.empty());
  EXPECT_EQ(GetField(kInvoiceSlot, kInvBeginningBalance, plan.credit), "Y");
  EXPECT_EQ(plan.controlTotalChange, 50);
  std::string vendor = ClearRecordFields(kVendorSlot);
  // Applied to a cleared vendor, the changes show themselves directly: a beginning balance moves
  // the balance by -50 but leaves purchases and the vendor's open credit at zero.
  ApplyVendorBalanceChanges(plan.vendorChanges, vendor);
  EXPECT_EQ(FieldNumber(kVendorSlot, kVenBalance, vendor), -50);
  EXPECT_EQ(FieldNumber(kVendorSlot, kVenCalendarPurchases, vendor), 0);
  EXPECT_EQ(FieldNumber(kVendorSlot, kVenOpenCredit, vendor), 0);
}

TEST_F(CreditPlanTest, AnOpenCreditsJobCostLinesAreWrittenNegativeAsTypeThree) {
  JobCostLines lines;
  // Entry 1 is left empty between two filled ones: the plan skips it and closes up, so J1002
  // becomes the second line. The amounts are entered positive, 35 + 15 = 50, and negated by the
  // plan.
  lines[0] = {"J1001", "02", "CONC", 35};
  lines[2] = {"J1002", "01", "ALL", 15};
  OpenCreditInputs in = OpenInputs();
  in.jobCost = &lines;
  const OpenCreditPlan plan = PlanOpenCredit(in);
  ASSERT_EQ(plan.jobCost.size(), 2u);
  EXPECT_EQ(plan.jobCost[0].amount, -35);
  EXPECT_EQ(plan.jobCost[1].amount, -15);
  EXPECT_EQ(plan.jobCost[0].type, '3');
  // An open credit's job-cost line has a blank reference of full width, unlike a specific
  // credit's, which carries the reference typed for it.
  EXPECT_EQ(plan.jobCost[0].reference, std::string(8, ' '));
  EXPECT_EQ(plan.jobCost[0].date, Day(2024, 3, 18));
}

// ACME01's invoice A-77 of 03/01/24: 500.00 with 2% discount by 03/11/24, 300.00 on
// 61000 and 200.00 on 62000, A/P code 1.
std::string InvoiceToCredit() {
  std::string r = InvoiceTemplate(Day(2024, 3, 1));
  SetFieldText(kInvoiceSlot, kInvVendor, "ACME01", r);
  SetFieldText(kInvoiceSlot, kInvNumber, "A-77", r);
  SetFieldNumber(kInvoiceSlot, kInvAmount, 500, r);
  SetFieldNumber(kInvoiceSlot, kInvDueDate, Day(2024, 3, 31), r);
  // The discount is the amount times the percentage, 500.00 x 2% = 10.00; both are stored on the
  // invoice.
  SetFieldNumber(kInvoiceSlot, kInvDiscount, 10, r);
  SetFieldNumber(kInvoiceSlot, kInvDiscountPercent, 2, r);
  SetFieldNumber(kInvoiceSlot, kInvDiscountDate, Day(2024, 3, 11), r);
  SetFieldNumber(kInvoiceSlot, kInvAPCode, 1, r);
  SetFieldNumber(kInvoiceSlot, kInvFirstAccount, 61000, r);
  SetFieldNumber(kInvoiceSlot, kInvFirstAmount, 300, r);
  SetFieldNumber(kInvoiceSlot, kInvFirstAccount + 1, 62000, r);
  SetFieldNumber(kInvoiceSlot, kInvFirstAmount + 1, 200, r);
  return r;
}

// Builds inputs whose credit is the sum of its two line credits, so the total and its spread
// cannot disagree. Line credits are positive and follow the order of the invoice's distribution
// lines, 61000 then 62000.
SpecificCreditInputs CreditInputs(int16_t date, double first, double second) {
  SpecificCreditInputs in;
  in.invoice = InvoiceToCredit();
  // An arbitrary position: no file is read for a plan, and the value is expected back in the
  // detail as PositionBytes(7).
  in.invoicePosition = 7;
  in.reference = "RET-1";
  in.creditDate = date;
  in.credit = first + second;
  in.lineCredits = {first, second};
  in.periodCode = "01";
  in.apAccounts = {1, 20000};
  return in;
}

TEST_F(CreditPlanTest, ASpecificCreditOnOrBeforeTheDiscountDateTakesItsDiscountPart) {
  // The three dates bracket the limit of 03/11. Up to and including it the credit takes back its
  // share of the discount, 100.00 x 2% = 2.00, stored as -2; a day later both the discount and its
  // date are zero.
  const struct {
    const char* what;
    int16_t date;
    double discount;
    int16_t discountDate;
  } cases[] = {
      {"before the discount date", Day(2024, 3, 5), -2, Day(2024, 3, 11)},
      {"on the discount date", Day(2024, 3, 11), -2, Day(2024, 3, 11)},
      {"after the discount date", Day(2024, 3, 12), 0, 0},
  };
  for (const auto& c : cases) {
    const SpecificCreditPlan plan = PlanSpecificCredit(CreditInputs(c.date, 100, 0));
    // The second line's credit is zero and yields no detail, so one is expected, not two.
    ASSERT_EQ(plan.details.size(), 1u) << c.what;
    const std::string& d = plan.details[0];
    EXPECT_EQ(FieldNumber(kDetailSlot, kDtlAmount, d), -100) << c.what;
    EXPECT_EQ(FieldNumber(kDetailSlot, kDtlDiscount, d), c.discount) << c.what;
    EXPECT_EQ(FieldNumber(kDetailSlot, kDtlDiscountDate, d), c.discountDate) << c.what;
  }
}

TEST_F(CreditPlanTest, ASpecificCreditSpreadOverTwoLines) {
  const SpecificCreditPlan plan = PlanSpecificCredit(CreditInputs(Day(2024, 3, 20), 60, 40));
  ASSERT_EQ(plan.details.size(), 2u);
  // The second detail is inspected because it shows that amount and account are taken from the
  // same line: 40.00 goes with 62000.
  const std::string& d = plan.details[1];
  EXPECT_EQ(GetField(kDetailSlot, kDtlVendor, d), "ACME01");
  EXPECT_EQ(GetField(kDetailSlot, kDtlInvoice, d), PadText("A-77", 23));
  EXPECT_EQ(GetField(kDetailSlot, kDtlInvoicePosition, d), PositionBytes(7));
  EXPECT_EQ(GetField(kDetailSlot, kDtlKind, d), "5");
  EXPECT_EQ(GetField(kDetailSlot, kDtlStatus, d), "A");
  EXPECT_EQ(GetField(kDetailSlot, kDtlReference, d), "RET-1   ");
  EXPECT_EQ(FieldNumber(kDetailSlot, kDtlDate, d), Day(2024, 3, 20));
  EXPECT_EQ(FieldNumber(kDetailSlot, kDtlAmount, d), -40);
  // The detail holds the account as six digits filled with a zero, while the G/L line for the same
  // account is filled with a blank, " 62000".
  EXPECT_EQ(GetField(kDetailSlot, kDtlAccount, d), "062000");
  EXPECT_EQ(GetField(kDetailSlot, kDtlCashCode, d), "1") << "the invoice's A/P code";
  EXPECT_EQ(GetField(kDetailSlot, kDtlPeriod, d), "01");
  EXPECT_EQ(GetField(kDetailSlot, kDtlInvoiceStatus, d), "1");
  EXPECT_EQ(GetField(kDetailSlot, kDtlBeginningBalance, d), "N");
  // The distribution comes first and the A/P line last, the reverse of an open credit's plan. The
  // lines balance: -60 - 40 + 100 = 0.
  EXPECT_EQ(Of(plan.gl), (std::vector<GL>{{" 61000", "ACME01 - Invoice Dist.", -60},
                                          {" 62000", "ACME01 - Invoice Dist.", -40},
                                          {" 20000", "ACME01 - Entered Invoices", 100}}));
  EXPECT_EQ(plan.gl[2].reference, "RET-1   ");
  std::string vendor = ClearRecordFields(kVendorSlot);
  ApplyVendorBalanceChanges(plan.vendorChanges, vendor);
  EXPECT_EQ(FieldNumber(kVendorSlot, kVenBalance, vendor), -100);
  EXPECT_EQ(FieldNumber(kVendorSlot, kVenCalendarPurchases, vendor), -100);

  // The same credit as a beginning balance still has its details, marked Y, but no G/L lines.
  SpecificCreditInputs bb = CreditInputs(Day(2024, 3, 20), 60, 40);
  bb.beginningBalance = true;
  const SpecificCreditPlan opening = PlanSpecificCredit(bb);
  EXPECT_TRUE(opening.gl.empty());
  EXPECT_EQ(GetField(kDetailSlot, kDtlBeginningBalance, opening.details[0]), "Y");
}

// Differs from an open credit's job-cost lines in three ways: the type is 5, the reference is
// filled in, and the date is that of the invoice being credited, 03/01, not the credit's 03/20.
TEST_F(CreditPlanTest, ASpecificCreditsJobCostLinesCarryTheReferenceAndTheInvoiceDate) {
  JobCostLines lines;
  lines[0] = {"J1001", "02", "CONC", 100};
  SpecificCreditInputs in = CreditInputs(Day(2024, 3, 20), 100, 0);
  in.jobCost = &lines;
  const SpecificCreditPlan plan = PlanSpecificCredit(in);
  ASSERT_EQ(plan.jobCost.size(), 1u);
  EXPECT_EQ(plan.jobCost[0].type, '5');
  EXPECT_EQ(plan.jobCost[0].reference, "RET-1   ");
  EXPECT_EQ(plan.jobCost[0].amount, -100);
  EXPECT_EQ(plan.jobCost[0].date, Day(2024, 3, 1)) << "the invoice's date";
}

// Gives each test a new demo company, since GoogleTest runs SetUp before each one, so what one
// test posts cannot disturb the figures of another. It also remembers where ACME01's vendor record
// lies, which the writers take as an argument.
class CreditWriteTest : public PayablesCompanyTest {
 protected:
  void SetUp() override {
    PayablesCompanyTest::SetUp();
    MakeCompany({.demo = true});
    Open();
    ASSERT_TRUE(SeekExactKey(kVendorSlot, 1, "ACME01"));
    // The seek leaves the position in shared state, where a later seek on the vendor file would
    // replace it, so it is kept in a member.
    vendorPosition_ = Shared().Files.RecordPosition[kVendorSlot];
  }
  // Reads the vendor from file on each call, so calls before and after a write show what was
  // stored. It replaces the shared vendor buffer and position. EXPECT is used because an ASSERT
  // cannot return from a function with a value.
  double VendorNumber(int field) {
    EXPECT_TRUE(ReadRecordByExactKey(kVendorSlot, 1, "ACME01"));
    return FieldNumber(kVendorSlot, field, Shared().Files.RecordBuffer[kVendorSlot]);
  }
  static double ControlTotal() { return VendorControlLayout().Unpack(ReadWorkRecord(1)).openCreditTotal; }
  // Collects one posting's transfers by reference, padded to eight as it is stored; an unpadded
  // RET-7 would match nothing.
  std::vector<GL> GLOf(const std::string& reference) {
    std::vector<GL> out;
    for (const std::string& r : Records(kGLTransferSlot)) {
      const TempGLTransactionRecord g = TempGLTransactionLayout().Unpack(r);
      if (g.reference == PadText(reference, 8)) out.push_back({g.account, TrimTrailingBlanks(g.description), g.amount});
    }
    return out;
  }
  int32_t vendorPosition_ = 0;
};

TEST_F(CreditWriteTest, AnOpenCreditIsOnFileWithItsKeysPositionBalancesAndControlTotal) {
  // The figures are noted before writing, so the checks below test the change and do not depend on
  // the demo's own amounts.
  const double balance = VendorNumber(kVenBalance);
  const double openCredit = VendorNumber(kVenOpenCredit);
  const double total = ControlTotal();
  OpenCreditPlan plan = PlanOpenCredit(OpenInputs());
  int32_t position = 0;
  // The writer reports the new record's position through its last argument; the lookup by key and
  // the position field inside the record must both agree with it.
  ASSERT_EQ(WriteOpenCredit(plan, vendorPosition_, position), 0);
  ASSERT_TRUE(ReadRecordByExactKey(kInvoiceSlot, 1, InvoiceKey1("ACME01", '3', "CR-9")));
  EXPECT_EQ(Shared().Files.RecordPosition[kInvoiceSlot], position);
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvPosition, Shared().Files.RecordBuffer[kInvoiceSlot]), position);
  // Key 2 is status, date as yymmdd and vendor; key 3 is vendor and date. Status 3 keeps open
  // credits apart from invoices in keys 1 and 2.
  EXPECT_TRUE(SeekExactKey(kInvoiceSlot, 2, "3240318ACME01"));
  EXPECT_TRUE(SeekExactKey(kInvoiceSlot, 3, "ACME01240318"));
  EXPECT_EQ(GLOf("CR-9").size(), 3u);
  EXPECT_DOUBLE_EQ(VendorNumber(kVenBalance), balance - 50);
  // One credit moves the two totals in opposite directions: the vendor's open credit falls by 50
  // because it is held negative, and the control total rises by 50.
  EXPECT_DOUBLE_EQ(VendorNumber(kVenOpenCredit), openCredit - 50);
  EXPECT_DOUBLE_EQ(ControlTotal(), total + 50);
}

TEST_F(CreditWriteTest, ASpecificCreditIsOnFileUnderItsReference) {
  // The demo's A-10045 of ACME01: 412.50 on 61000, 2% by 03/11/24.
  ASSERT_TRUE(ReadRecordByExactKey(kInvoiceSlot, 1, InvoiceKey1("ACME01", '1', "A-10045")));
  SpecificCreditInputs in;
  in.invoice = Shared().Files.RecordBuffer[kInvoiceSlot];
  in.invoicePosition = Shared().Files.RecordPosition[kInvoiceSlot];
  in.reference = "RET-7";
  // 03/04 lies before the discount date of 03/11, so the credit takes 2% of 12.50, the 0.25
  // checked below.
  in.creditDate = Day(2024, 3, 4);
  in.credit = 12.50;
  in.lineCredits = {12.50};
  in.periodCode = "01";
  in.apAccounts = {1, 20000};
  const double balance = VendorNumber(kVenBalance);
  // The reference is tested before and after the write, so the later true must come from this
  // posting.
  EXPECT_FALSE(SpecificCreditReferenceUsed("ACME01", "RET-7"));
  SpecificCreditPlan plan = PlanSpecificCredit(in);
  ASSERT_EQ(WriteSpecificCredit(plan, vendorPosition_), 0);
  EXPECT_TRUE(SpecificCreditReferenceUsed("ACME01", "RET-7"));
  EXPECT_FALSE(SpecificCreditReferenceUsed("BAYFRT", "RET-7")) << "references are the vendor's own";
  // Key 1 of a detail is the invoice's position followed by the date as yymmdd, which ties the
  // credit to its invoice.
  ASSERT_TRUE(ReadRecordByExactKey(kDetailSlot, 1, PositionBytes(in.invoicePosition) + "240304"));
  const std::string d = Shared().Files.RecordBuffer[kDetailSlot];
  EXPECT_EQ(FieldNumber(kDetailSlot, kDtlAmount, d), -12.5);
  EXPECT_EQ(FieldNumber(kDetailSlot, kDtlDiscount, d), -0.25);
  // Key 2 is vendor, kind 5, the reference padded to eight and a final 1. Key 3 puts the date
  // between vendor and kind.
  EXPECT_TRUE(SeekExactKey(kDetailSlot, 2, "ACME015RET-7   1"));
  EXPECT_TRUE(SeekExactKey(kDetailSlot, 3, "ACME012403045RET-7   "));
  // Read back from file, the A/P line comes first, although the plan for a specific credit lists
  // it last.
  EXPECT_EQ(GLOf("RET-7"), (std::vector<GL>{{" 20000", "ACME01 - Entered Invoices", 12.5},
                                            {" 61000", "ACME01 - Invoice Dist.", -12.5}}));
  EXPECT_DOUBLE_EQ(VendorNumber(kVenBalance), balance - 12.50);
  const InvoiceActivity activity = SummarizeInvoiceActivity(in.invoicePosition, nullptr);
  EXPECT_EQ(activity.credits, -12.5);
  EXPECT_EQ(activity.creditCount, 1);
}

TEST_F(CreditWriteTest, AnInvoiceSelectedForPaymentMeanwhileTakesNoCredit) {
  ASSERT_TRUE(ReadRecordByExactKey(kInvoiceSlot, 1, InvoiceKey1("ACME01", '1', "A-10045")));
  SpecificCreditInputs in;
  // This copy is what a program would hold from before the change; the plan is made from it after
  // the record on file has moved on.
  in.invoice = Shared().Files.RecordBuffer[kInvoiceSlot];
  in.invoicePosition = Shared().Files.RecordPosition[kInvoiceSlot];
  in.reference = "RET-8";
  in.creditDate = Day(2024, 3, 4);
  in.credit = 10;
  in.lineCredits = {10};
  in.periodCode = "01";
  in.apAccounts = {1, 20000};
  // Another program selects the invoice for payment.
  std::string selected = in.invoice;
  SetFieldNumber(kInvoiceSlot, kInvSelectedDate, Day(2024, 3, 20), selected);
  Shared().Files.RecordBuffer[kInvoiceSlot] = selected;
  // RewriteRecord takes no arguments and works on the current slot and record, here the invoice
  // just read. VendorNumber selects the vendor file, so it may be called only after this.
  RewriteRecord();
  ASSERT_EQ(Shared().FileStatus, 0);
  const double balance = VendorNumber(kVenBalance);
  SpecificCreditPlan plan = PlanSpecificCredit(in);
  // The plan itself is made without complaint; the refusal comes at writing time. The checks after
  // it show that nothing was half posted: no detail, no G/L line, no change of balance.
  EXPECT_EQ(WriteSpecificCredit(plan, vendorPosition_), kStatusChangedElsewhere);
  EXPECT_FALSE(SpecificCreditReferenceUsed("ACME01", "RET-8"));
  EXPECT_TRUE(GLOf("RET-8").empty());
  EXPECT_DOUBLE_EQ(VendorNumber(kVenBalance), balance);
}

}  // namespace
}  // namespace suite::testing_ap
