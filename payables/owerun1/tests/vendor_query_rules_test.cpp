// The vendor query's rules over small fixtures worked by hand: the payment states, the
// date order of invoices and their payments, a check over three invoices listed once,
// what the listing leaves out without generations and what it takes by generation,
// and a printed entry.
#include "payables/owerun1/vendor_query_rules.h"

#include <gtest/gtest.h>

#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "runtime/core/dates.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// Builds invoice and payment records in memory, puts them into a VendorActivity and compares the
// query's entries, payment states and printed lines with figures worked by hand. No data file is
// opened, but the record layouts have to be loaded first, since each field is set through them. A
// payment belongs to an invoice by position: the number given to Payment has to be the one given
// to Invoice, and the "INV-n" text in the payment plays no part in the match. Dates are day
// numbers, so they can be added to and compared directly.
int16_t Day(int year, int month, int day) { return DayNumberFromCivil({year, month, day}).value(); }

class VendorQueryRulesTest : public ::testing::Test {
 protected:
  // The layouts of all three slots are loaded before each test; Invoice and Payment set fields by
  // slot and field number and depend on them.
  void SetUp() override {
    LoadInvoiceLayout();
    LoadDetailLayout();
    LoadVendorLayout();
  }
  // An invoice of ACME01 at `position`: amount all on 61000, entered in `period`.
  static VendorActivity::Invoice Invoice(int32_t position, const std::string& number, int16_t date, double amount,
                                         const std::string& period = "01") {
    std::string r = ClearRecordFields(kInvoiceSlot);
    SetFieldText(kInvoiceSlot, kInvVendor, "ACME01", r);
    SetFieldText(kInvoiceSlot, kInvNumber, number, r);
    SetFieldNumber(kInvoiceSlot, kInvDate, date, r);
    SetFieldText(kInvoiceSlot, kInvStatus, "1", r);
    SetFieldNumber(kInvoiceSlot, kInvAmount, amount, r);
    // Thirty days on: an invoice of 03/01/24 is due 03/31/24, the date the printed entry shows.
    SetFieldNumber(kInvoiceSlot, kInvDueDate, date + 30, r);
    SetFieldNumber(kInvoiceSlot, kInvFirstAccount, 61000, r);
    // The whole amount sits on the first distribution line. The payment state starts from the sum
    // of the distribution, so a payment of the same amount brings the invoice to zero.
    SetFieldNumber(kInvoiceSlot, kInvFirstAmount, amount, r);
    SetFieldNumber(kInvoiceSlot, kInvAPCode, 1, r);
    SetFieldText(kInvoiceSlot, kInvPeriod, period, r);
    SetFieldNumber(kInvoiceSlot, kInvEntryDate, date, r);
    return {position, r};
  }
  // A payment by check (kind "4") of `amount` on the invoice at `position`.
  static std::string Payment(int32_t position, const std::string& check, int16_t date, double amount,
                             double discount = 0, const std::string& period = "01", char kind = '4') {
    std::string d = ClearRecordFields(kDetailSlot);
    SetFieldText(kDetailSlot, kDtlVendor, "ACME01", d);
    SetFieldText(kDetailSlot, kDtlInvoice, "INV-" + std::to_string(position), d);
    // The position is stored as bytes and not as digits, in the form PositionFromBytes reads back
    // when the details are grouped by invoice.
    PutField(kDetailSlot, kDtlInvoicePosition, PositionBytes(position), d);
    SetFieldText(kDetailSlot, kDtlKind, std::string(1, kind), d);
    SetFieldText(kDetailSlot, kDtlStatus, "A", d);
    SetFieldText(kDetailSlot, kDtlReference, check, d);
    SetFieldNumber(kDetailSlot, kDtlDate, date, d);
    // `amount` is what the payment settles, discount included. Settling 100.00 with a 2.00
    // discount stores -98.00 here and 2.00 in the discount field.
    SetFieldNumber(kDetailSlot, kDtlAmount, -(amount - discount), d);
    SetFieldNumber(kDetailSlot, kDtlAccount, 20000, d);
    SetFieldNumber(kDetailSlot, kDtlCashCode, 1, d);
    SetFieldNumber(kDetailSlot, kDtlDiscount, discount, d);
    SetFieldText(kDetailSlot, kDtlPeriod, period, d);
    return d;
  }
  // A listing without generations: byGeneration and choice keep their defaults, and the payments
  // listed are those of the current period.
  static VendorQueryFilter Current(const std::string& period = "01") {
    VendorQueryFilter f;
    f.generation = f.currentPeriod = period;
    return f;
  }
};

TEST_F(VendorQueryRulesTest, PaymentStatesOfAnInvoice) {
  const auto invoice = Invoice(1, "INV-1", Day(2024, 3, 1), 100).record;
  const auto selected = [&](double amount, bool takeDiscount) {
    std::string r = invoice;
    SetFieldNumber(kInvoiceSlot, kInvDiscount, 2, r);
    // A selected date other than zero is what makes the invoice count as selected; the amount
    // alone would not.
    SetFieldNumber(kInvoiceSlot, kInvSelectedDate, Day(2024, 3, 20), r);
    SetFieldNumber(kInvoiceSlot, kInvSelectedAmount, amount, r);
    SetFieldText(kInvoiceSlot, kInvTakeDiscount, takeDiscount ? "Y" : "N", r);
    return r;
  };
  const InvoiceActivity none{};
  // The payment carries -100.00 against a distribution of 100.00, leaving nothing open; the next
  // one carries -40.00 and leaves 60.00.
  const InvoiceActivity paid = SummarizeDetails({Payment(1, "00001001", Day(2024, 3, 5), 100)}, "01", nullptr);
  const InvoiceActivity part = SummarizeDetails({Payment(1, "00001001", Day(2024, 3, 5), 40)}, "01", nullptr);
  const struct {
    const char* what;
    std::string invoice;
    InvoiceActivity activity;
    const char* state;
  } cases[] = {
      {"selected with 98.00 and its 2.00 discount to take", selected(98, true), none, "SS"},
      {"selected with 50.00", selected(50, true), none, "SP"},
      {"selected with 98.00 without the discount", selected(98, false), none, "SP"},
      {"paid in full", invoice, paid, "PD"},
      {"paid 40.00 of 100.00", invoice, part, "PP"},
      {"nothing paid", invoice, none, "NN"},
  };
  for (const auto& c : cases) EXPECT_EQ(InvoicePaymentState(c.invoice, c.activity), c.state) << c.what;
}

TEST_F(VendorQueryRulesTest, AnInvoiceComesBeforeAPaymentOfTheSameDate) {
  VendorActivity a;
  // The invoices are given latest first, so the expected order comes from the sort and not from
  // the input. INV-2 and its check share 03/08/24, which tests the tie.
  a.invoices = {Invoice(2, "INV-2", Day(2024, 3, 8), 150), Invoice(1, "INV-1", Day(2024, 3, 1), 412.5)};
  a.detailGroups = {{Payment(2, "00001001", Day(2024, 3, 8), 150)}};
  int highest = 0;
  const auto entries = VendorQueryEntries(a, Current(), highest);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(TrimTrailingBlanks(entries[0].number), "INV-1");
  EXPECT_EQ(TrimTrailingBlanks(entries[1].number), "INV-2");
  EXPECT_EQ(entries[1].state, "PD");
  // The reference 00001001 loses its leading zeros, and the text is padded to the 16 characters of
  // the number column.
  EXPECT_EQ(entries[2].number, "Chk # 1001      ");
  EXPECT_EQ(entries[2].state, "CK");
  EXPECT_EQ(entries[2].amount, -150) << "payments are negative";
  EXPECT_EQ(entries[2].code, 1) << "a payment shows its cash account code";
  EXPECT_EQ(highest, 1);
}

TEST_F(VendorQueryRulesTest, ACheckThatPaidThreeInvoicesIsListedOnceWithItsTotal) {
  VendorActivity a;
  a.invoices = {Invoice(1, "INV-1", Day(2024, 3, 1), 100), Invoice(2, "INV-2", Day(2024, 3, 2), 200),
                Invoice(3, "INV-3", Day(2024, 3, 3), 300)};
  // One inner list is one check: its three payments share a group and become one entry, while each
  // also counts towards the invoice at its own position.
  a.detailGroups = {{Payment(1, "00002002", Day(2024, 3, 20), 100, 2), Payment(2, "00002002", Day(2024, 3, 20), 200),
                     Payment(3, "00002002", Day(2024, 3, 20), 250)}};
  int highest = 0;
  const auto entries = VendorQueryEntries(a, Current(), highest);
  // 100.00 less a 2.00 discount, 200.00 and 250.00 of 300.00: one check of 548.00.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].state, "PD");
  EXPECT_EQ(entries[1].state, "PD");
  // 250.00 of 300.00 leaves 50.00 open.
  EXPECT_EQ(entries[2].state, "PP");
  EXPECT_EQ(entries[3].number.substr(0, 10), "Chk # 2002");
  EXPECT_EQ(entries[3].amount, -548);
  EXPECT_EQ(entries[3].discount, 2);
  EXPECT_TRUE(entries[3].discountTaken);
}

TEST_F(VendorQueryRulesTest, WithoutGenerationsAPaidInvoiceOfAnEarlierPeriodIsLeftOut) {
  VendorActivity a;
  a.invoices = {Invoice(1, "OLD-1", Day(2024, 1, 10), 100, "01")};
  a.detailGroups = {{Payment(1, "00000900", Day(2024, 1, 20), 100, 0, "01")}};
  int highest = 0;
  // The payment of period 01 counts as another period's when the current one is 02, so the invoice
  // shows 100 - 100 = 0 and is dropped. The payment is dropped because its own period is not 02.
  EXPECT_TRUE(VendorQueryEntries(a, Current("02"), highest).empty())
      << "paid in an earlier period: neither the invoice nor its payment";
  // With the payment moved to period 02, the invoice keeps its full 100.00 and the check appears
  // as an entry of its own.
  a.detailGroups = {{Payment(1, "00000900", Day(2024, 2, 5), 100, 0, "02")}};
  const auto entries = VendorQueryEntries(a, Current("02"), highest);
  ASSERT_EQ(entries.size(), 2u) << "paid in this period: both";
  EXPECT_EQ(entries[0].state, "PD");
  EXPECT_EQ(entries[1].state, "CK");
  // The same variable served both calls; the payment of period 02 raised it.
  EXPECT_EQ(highest, 2);
}

TEST_F(VendorQueryRulesTest, ByGenerationEachEntryIsListedInItsOwnPeriod) {
  VendorActivity a;
  a.invoices = {Invoice(1, "JAN-1", Day(2024, 1, 10), 100, "01"), Invoice(2, "FEB-1", Day(2024, 2, 10), 50, "02")};
  a.detailGroups = {{Payment(1, "00000900", Day(2024, 2, 20), 100, 0, "02")}};
  VendorQueryFilter f = Current("02");
  f.byGeneration = true;
  // With choice 'A' the invoice's period alone decides, so the open amount is not looked at.
  f.choice = 'A';
  int highest = 0;
  // The caller lists one generation per call: the filter's generation changes while the current
  // period stays 02.
  f.generation = "01";
  auto entries = VendorQueryEntries(a, f, highest);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(TrimTrailingBlanks(entries[0].number), "JAN-1") << "listed although fully paid";
  EXPECT_EQ(highest, 2) << "every entry met raises the highest generation";
  f.generation = "02";
  entries = VendorQueryEntries(a, f, highest);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(TrimTrailingBlanks(entries[0].number), "FEB-1");
  EXPECT_EQ(entries[1].state, "CK");
}

TEST_F(VendorQueryRulesTest, APrintedInvoiceEntry) {
  VendorActivity a;
  VendorActivity::Invoice inv = Invoice(1, "A-10045", Day(2024, 3, 1), 412.5);
  // The discount is an amount, not a rate: 8.25 is 2% of 412.50.
  SetFieldNumber(kInvoiceSlot, kInvDiscount, 8.25, inv.record);
  SetFieldNumber(kInvoiceSlot, kInvDiscountDate, Day(2024, 3, 11), inv.record);
  a.invoices = {inv};
  int highest = 0;
  const auto entries = VendorQueryEntries(a, Current(), highest);
  ASSERT_EQ(entries.size(), 1u);
  // The code is the index into the table, so code 1 reads the second value, 20000 or 10100; the
  // first value is not used.
  const AccountTable ap{1, 20000}, cash{1, 10100};
  const auto lines = VendorQueryEntryLines(entries[0], ap, cash);
  // Two fixed lines and the account line. A further distribution line appears only when the
  // seventh or eighth amount is not zero.
  ASSERT_EQ(lines.size(), 3u);
  // Only the first distribution is filled; the second and third print as blanks rather than as
  // zeros.
  EXPECT_EQ(TrimTrailingBlanks(lines[0]),
            "  A-10045                   412.50            8.25     61000        412.50                                   "
            "               No  NN");
  EXPECT_EQ(TrimTrailingBlanks(lines[1]), "    03/01/24               03/31/24        03/11/24");
  EXPECT_EQ(lines[2], std::string(60, ' ') + " A/P ACCOUNT 1  20000") << "the code, then its account";
}

}  // namespace
}  // namespace suite
