// The payables set-up of a new company: its files and options record, the demo
// vendors with their invoices, details and open credit, balanced G/L transfers and
// the control total; a second set-up refused.
#include "payables/lib/ap_company_setup.h"

#include <gtest/gtest.h>

#include "payables/lib/ap_activity.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_writers.h"
#include "payables/lib/tests/ap_company_fixture.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"

namespace suite::testing_ap {
namespace {

// Sets up a payables company through the fixture and reads its files back through the shared file
// slots. MakeCompany has to run before Open, and Open before a record can be read. The three tests
// cover an empty company, a demo company whose vendors, invoices, details and G/L transfers must
// agree with one another, and set-ups that must be refused. Seeks and reads leave their result in
// Shared().Files, so the order of calls inside a test matters.
class PayablesSetUpTest : public PayablesCompanyTest {};

TEST_F(PayablesSetUpTest, ANewCompanyGetsItsFilesAndUsableOptions) {
  MakeCompany({.demo = false});
  Open();
  const std::string options = Records(kOptionsSlot).at(0);
  // Later checks cut the record at fixed places, so its length is asserted first: with any other
  // length their failures would mean little.
  ASSERT_EQ(options.size(), 218u);
  EXPECT_EQ(options.substr(0, 2), "AP");
  EXPECT_EQ(options.substr(2, 16), std::string(16, ' ')) << "no passwords";
  EXPECT_EQ(GetField(kOptionsSlot, kOptPeriodCode, options), "01");
  EXPECT_EQ(GetField(kOptionsSlot, kOptMenuReturn, options), "N");
  EXPECT_EQ(GetField(kOptionsSlot, kOptFirstAPAccount, options), "020000");
  EXPECT_EQ(GetField(kOptionsSlot, kOptFirstCashAccount, options), "010100");
  EXPECT_EQ(GetField(kOptionsSlot, kOptDiscountAccount, options), "049500");
  EXPECT_EQ(GetField(kOptionsSlot, kOptJobCostInterface, options), "N");
  // The field after the first A/P account is the second one. Unused accounts hold six zeros, not
  // blanks.
  EXPECT_EQ(GetField(kOptionsSlot, kOptFirstAPAccount + 1, options), "000000");
  EXPECT_TRUE(Records(kVendorSlot).empty());
  EXPECT_TRUE(Records(kInvoiceSlot).empty());
}

TEST_F(PayablesSetUpTest, TheDemoBooksAreConsistent) {
  MakeCompany({.demo = true});
  Open();
  // Purchases are net of credits, and balance is purchases less payments: BAYFRT has 980.00 -
  // 80.00 - 120.00 = 780.00, ACME01 has 562.50 - 150.00 = 412.50.
  const struct { const char* id; double balance, calendarPurchases, calendarPayments, openCredit; } vendors[] = {
      {"ACME01", 412.50, 562.50, 150.00, 0},        // 412.50 + 150.00 invoiced, 150.00 pre-paid
      {"BAYFRT", 780.00, 780.00, 0, -120.00},       // 980.00 less a credit of 80.00 and an open credit of 120.00
      {"CARVER", 2400.00, 2400.00, 0, 0},
      {"DELTA2", 205.33, 205.33, 0, 0},
  };
  for (const auto& v : vendors) {
    const std::string r = Vendor(v.id);
    ASSERT_FALSE(r.empty()) << v.id;
    EXPECT_DOUBLE_EQ(FieldNumber(kVendorSlot, kVenBalance, r), v.balance) << v.id;
    EXPECT_DOUBLE_EQ(FieldNumber(kVendorSlot, kVenCalendarPurchases, r), v.calendarPurchases) << v.id;
    EXPECT_DOUBLE_EQ(FieldNumber(kVendorSlot, kVenFiscalPurchases, r), v.calendarPurchases) << v.id;
    EXPECT_DOUBLE_EQ(FieldNumber(kVendorSlot, kVenCalendarPayments, r), v.calendarPayments) << v.id;
    EXPECT_DOUBLE_EQ(FieldNumber(kVendorSlot, kVenOpenCredit, r), v.openCredit) << v.id;
  }
  EXPECT_EQ(GetField(kVendorSlot, kVen1099, Vendor("CARVER")), "Y");

  const auto invoices = Records(kInvoiceSlot);
  ASSERT_EQ(invoices.size(), 7u);
  int openCredits = 0;
  // The keys are rebuilt from the record's own fields and then looked up, so a record filed under
  // a key that disagrees with its contents fails here.
  for (const std::string& r : invoices) {
    const auto keys = InvoiceKeysOf(r);
    ASSERT_TRUE(SeekExactKey(kInvoiceSlot, 1, keys[0]));
    // The position is compared right after the key 1 seek, before the seeks on keys 2 and 3 can
    // move it.
    EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvPosition, r), Shared().Files.RecordPosition[kInvoiceSlot])
        << "field 36 holds the record's own position";
    EXPECT_TRUE(SeekExactKey(kInvoiceSlot, 2, keys[1]));
    EXPECT_TRUE(SeekExactKey(kInvoiceSlot, 3, keys[2]));
    // Both sides are rounded to money because a sum of doubles can differ from the stored amount
    // by a tiny fraction.
    EXPECT_DOUBLE_EQ(RoundMoney(SumDistribution(r)), RoundMoney(FieldNumber(kInvoiceSlot, kInvAmount, r)));
    if (GetField(kInvoiceSlot, kInvStatus, r) == "3") {
      ++openCredits;
      EXPECT_DOUBLE_EQ(FieldNumber(kInvoiceSlot, kInvAmount, r), -120.00) << "stored negative";
    }
  }
  EXPECT_EQ(openCredits, 1);

  // The freight invoice carries its credit; the pre-paid invoice its check.
  ASSERT_TRUE(ReadRecordByExactKey(kInvoiceSlot, 1, InvoiceKey1("BAYFRT", '1', "BF-7781")));
  const int32_t freight = Shared().Files.RecordPosition[kInvoiceSlot];
  PayablesShared().PeriodCode = "01";
  const InvoiceActivity a = SummarizeInvoiceActivity(freight, nullptr);
  EXPECT_DOUBLE_EQ(a.credits, -80.00);
  EXPECT_EQ(a.creditCount, 1);
  ASSERT_TRUE(ReadRecordByExactKey(kInvoiceSlot, 1, InvoiceKey1("ACME01", '1', "A-10102")));
  const InvoiceActivity paid = SummarizeInvoiceActivity(Shared().Files.RecordPosition[kInvoiceSlot], nullptr);
  EXPECT_DOUBLE_EQ(paid.payments, -150.00);
  EXPECT_DOUBLE_EQ(paid.net, -150.00);
  // Key 4 leads with the cash code and the check number zero-filled to eight digits, so check 1001
  // is sought as 00001001.
  EXPECT_TRUE(SeekExactKey(kDetailSlot, 4, DetailKey4('1', "00001001", 'A', ParseDate("03/08/24").dayNumber, "ACME01")));

  double total = 0;
  const auto transfers = Records(kGLTransferSlot);
  EXPECT_EQ(transfers.size(), 16u);
  // Transfers carry signed amounts, debits positive and credits negative, so balanced books add up
  // to zero.
  for (const std::string& r : transfers) total += TempGLTransactionLayout().Unpack(r).amount;
  EXPECT_DOUBLE_EQ(RoundMoney(total), 0) << "the G/L transfers balance";
  // The control total holds open credits as a positive sum, while the vendor and the invoice hold
  // the same 120.00 as -120.00.
  EXPECT_DOUBLE_EQ(VendorControlLayout().Unpack(ReadWorkRecord(1)).openCreditTotal, 120.00);
}

TEST_F(PayablesSetUpTest, ASecondSetUpIsRefusedAndARefusedPathMakesNothing) {
  MakeCompany({.demo = true});
  EXPECT_EQ(CreatePayablesCompanyFiles("01/AP/", "01", false), kStatusExists);
  EXPECT_EQ(CreatePayablesCompanyFiles("../AP/", "02", false), kStatusBadName);
  EXPECT_EQ(CreatePayablesCompanyFiles("02/AP/", "0?", false), kStatusBadName);
  // Neither refused name may leave a directory behind; the path is relative to the working
  // directory, as are those passed above.
  EXPECT_FALSE(std::filesystem::exists("02"));
  Open();
  // The refused call on 01/AP/ must not have emptied the existing files, so the four demo vendors
  // are counted again.
  EXPECT_EQ(Records(kVendorSlot).size(), 4u);
}

}  // namespace
}  // namespace suite::testing_ap
