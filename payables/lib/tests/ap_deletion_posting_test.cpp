// Deleting entries over the demo company: a pre-paid invoice of 100.00 with 2.00
// discount voids its check and leaves the vendor's balance where it was before it; an
// open credit of 50.00 comes back out of the vendor's open credits and the control
// total; job-cost records not yet taken go, taken ones leave a negated copy under
// "9"; a beginning balance writes no G/L; a specific credit of 100.00 over two lines
// goes with both its details; an entry changed meanwhile is left alone.
#include "payables/lib/ap_deletion_posting.h"

#include <gtest/gtest.h>

#include "payables/lib/ap_activity.h"
#include "payables/lib/ap_invoice_posting.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/tests/ap_company_fixture.h"
#include "runtime/core/dates.h"

namespace suite::testing_ap {
namespace {

// Checks that deleting an entry undoes what posting it did. A test takes an entry from the demo
// company or posts one, reads it back with its position, plans the deletion and compares the
// reversing G/L lines, then writes the plan and looks for leftovers by key and in the vendor's
// balances. The entry must be read after posting, because the plan carries the record as it stood
// and the writer refuses one that has changed since. Reads and seeks share the slots in Shared(),
// which the helpers overwrite.
int16_t Day(int year, int month, int day) { return DayNumberFromCivil({year, month, day}).value(); }

// The reference is compared as well, because one deletion can write lines under two of them: the
// voided check and the invoice.
struct GL {
  std::string account;
  std::string reference;
  std::string description;
  double amount;
  bool operator==(const GL&) const = default;
};
void PrintTo(const GL& g, std::ostream* os) {
  *os << g.account << "|" << g.reference << "|" << g.description << "|" << g.amount;
}
// Trims reference and description so expected values can be written without padding; the account
// keeps its leading blank. The order of the lines is kept and therefore tested.
std::vector<GL> Of(const std::vector<TempGLTransactionRecord>& records) {
  std::vector<GL> out;
  for (const auto& r : records)
    out.push_back({r.account, TrimTrailingBlanks(r.reference), TrimTrailingBlanks(r.description), r.amount});
  return out;
}

TEST(DeletionRules, AVoidedCheckIsReferencedCkAndItsNumberCutToEight) {
  // The leading zeros of the check number go, and Ck with a blank takes three of the eight places,
  // which leaves five digits. 1234 fits and is padded; 123456 loses its last digit, so long
  // numbers that differ only there share a reference.
  EXPECT_EQ(PadText(VoidCheckReference("00001234"), 8), "Ck 1234 ");
  EXPECT_EQ(PadText(VoidCheckReference("00123456"), 8), "Ck 12345");
  EXPECT_STREQ(EntryKindTextsOf(2).kind, "Discount Not Allowed");
  EXPECT_STREQ(EntryKindTextsOf(3).reportTitle, "Delete Open Credits Control Report");
}

class DeletionTest : public PayablesCompanyTest {
 protected:
  void SetUp() override {
    PayablesCompanyTest::SetUp();
    MakeCompany({.demo = true});
    Open();
    vendorPosition_ = PositionOf("ACME01");
  }
  // Returns the position the seek leaves in shared state. Writers need the position of the vendor
  // they are to change, so a test on a vendor other than ACME01 must ask for its own.
  int32_t PositionOf(const std::string& vendor) {
    EXPECT_TRUE(SeekExactKey(kVendorSlot, 1, vendor));
    return Shared().Files.RecordPosition[kVendorSlot];
  }
  double VendorNumber(const std::string& id, int field) {
    EXPECT_TRUE(ReadRecordByExactKey(kVendorSlot, 1, id));
    return FieldNumber(kVendorSlot, field, Shared().Files.RecordBuffer[kVendorSlot]);
  }
  static double ControlTotal() { return VendorControlLayout().Unpack(ReadWorkRecord(1)).openCreditTotal; }
  // The entry of a vendor, status and number as it is on file.
  static RecordOnFile Entry(const std::string& vendor, char status, const std::string& number) {
    RecordOnFile r;
    if (!ReadRecordByExactKey(kInvoiceSlot, 1, InvoiceKey1(vendor, status, number))) return r;
    r.position = Shared().Files.RecordPosition[kInvoiceSlot];
    r.record = Shared().Files.RecordBuffer[kInvoiceSlot];
    return r;
  }
  // Fills the accounts and switches that deletions have in common. The accounts match those
  // PostPrePaid posts with, so the reversal lands where the posting did. A pre-paid entry also
  // needs its payment detail, which the caller adds.
  static EntryDeletionInputs Inputs(const RecordOnFile& entry) {
    EntryDeletionInputs in;
    in.entry = entry;
    in.apAccounts = {1, 20000};
    in.cashAccounts = {1, 10100};
    in.discountAccount = 49500;
    in.jobCostInterface = true;
    return in;
  }
  // A pre-paid invoice of ACME01: 100.00 with 2.00 discount on 61000, check 1234.
  RecordOnFile PostPrePaid() {
    std::string r = InvoiceTemplate(Day(2024, 3, 15));
    SetFieldText(kInvoiceSlot, kInvVendor, "ACME01", r);
    SetFieldText(kInvoiceSlot, kInvNumber, "PP-1", r);
    SetFieldNumber(kInvoiceSlot, kInvAmount, 100, r);
    SetFieldNumber(kInvoiceSlot, kInvDueDate, Day(2024, 4, 14), r);
    SetFieldNumber(kInvoiceSlot, kInvDiscount, 2, r);
    SetFieldNumber(kInvoiceSlot, kInvDiscountDate, Day(2024, 3, 25), r);
    SetFieldNumber(kInvoiceSlot, kInvAPCode, 1, r);
    SetFieldNumber(kInvoiceSlot, kInvFirstAccount, 61000, r);
    SetFieldNumber(kInvoiceSlot, kInvFirstAmount, 100, r);
    SetFieldText(kInvoiceSlot, kInvPrePaid, "Y", r);
    SetFieldNumber(kInvoiceSlot, kInvCashCode, 1, r);
    SetFieldNumber(kInvoiceSlot, kInvCheckNumber, 1234, r);
    InvoicePostingInputs in;
    in.invoice = r;
    in.periodCode = "01";
    in.apAccounts = {1, 20000};
    in.cashAccounts = {1, 10100};
    in.discountAccount = 49500;
    in.texts = TypedInvoiceTexts("ACME01");
    InvoicePostingPlan plan = PlanInvoicePosting(in);
    int32_t position = 0;
    EXPECT_EQ(WriteInvoicePosting(plan, vendorPosition_, position), 0);
    // The entry is read back from file instead of reusing r, because the stored record also holds
    // what posting filled in, such as its own position.
    return Entry("ACME01", '1', "PP-1");
  }
  // Writes a job-cost record straight to its file, without a posting. The mark decides how a
  // deletion treats it: A is not yet taken, T is taken. It returns void because ASSERT_EQ needs
  // that.
  static void AddJobCost(const std::string& vendor, const std::string& number, char type, const std::string& reference,
                         double amount, char mark) {
    JobCostTransferRecord j;
    j.vendorId = PadText(vendor, 6);
    j.invoiceNumber = PadText(number, 23);
    // A filler value: the tests find these records by key and invoice number, not by this
    // position.
    j.invoicePosition = 3;
    j.jobNumber = "J1001 ";
    j.phaseCode = "02";
    j.costCode = "CONC  ";
    j.amount = amount;
    j.status = mark;
    j.type = type;
    j.reference = PadText(reference, 8);
    ASSERT_EQ(AddRecordWithKeys(kJobCostTransferSlot, JobCostTransferLayout().Pack(j),
                                {JobCostTransferKey(vendor, number, type, reference)}),
              0);
  }
  std::vector<JobCostTransferRecord> JobCostOf(const std::string& number) {
    std::vector<JobCostTransferRecord> out;
    for (const std::string& r : Records(kJobCostTransferSlot)) {
      const JobCostTransferRecord j = JobCostTransferLayout().Unpack(r);
      // Compares the full padded width, so A-1004 does not pick up the records of A-10045.
      if (j.invoiceNumber == PadText(number, 23)) out.push_back(j);
    }
    return out;
  }
  int32_t vendorPosition_ = 0;
};

TEST_F(DeletionTest, APrePaidInvoiceVoidsItsCheckAndTheBalanceEndsWhereItWasBefore) {
  // These are read before the invoice is posted, since the claim is that posting followed by
  // deletion changes nothing.
  const double balance = VendorNumber("ACME01", kVenBalance);
  const double purchases = VendorNumber("ACME01", kVenCalendarPurchases);
  const double payments = VendorNumber("ACME01", kVenCalendarPayments);
  const RecordOnFile entry = PostPrePaid();
  ASSERT_GT(entry.position, 0);
  EntryDeletionInputs in = Inputs(entry);
  // The payment detail must be in the inputs before planning, as the check number and the discount
  // to reverse come from it.
  ASSERT_TRUE(FindFirstDetailOf(entry.position, in.prePayment));
  const EntryDeletionPlan plan = PlanEntryDeletion(in);
  // Two balanced groups: voiding the check gives -100 + 98 + 2 = 0 under Ck 1234, and removing the
  // invoice gives 100 - 100 = 0 under PP-1. Descriptions are cut at 25 characters, hence the
  // clipped endings.
  EXPECT_EQ(Of(plan.gl), (std::vector<GL>{{" 20000", "Ck 1234", "Payments Void Check", -100},
                                          {" 10100", "Ck 1234", "Cash, Void Check", 98},
                                          {" 49500", "Ck 1234", "Discounts Taken, Void Che", 2},
                                          {" 20000", "PP-1", "ACME01 - Deleted Invoice", 100},
                                          {" 61000", "PP-1", "ACME01 - Deleted Inv. Dis", -100}}));
  ASSERT_EQ(WriteEntryDeletion(plan, vendorPosition_), 0);
  EXPECT_EQ(Entry("ACME01", '1', "PP-1").position, 0);
  // Key 3 holds vendor and date without the invoice number, so this works because ACME01 has no
  // other invoice dated 03/15/24.
  EXPECT_FALSE(SeekExactKey(kInvoiceSlot, 3, "ACME01240315")) << "no key of the invoice is left";
  EXPECT_FALSE(SeekExactKey(kDetailSlot, 1, PositionBytes(entry.position) + "240315"));
  EXPECT_FALSE(CheckNumberInUse(1, 1234)) << "the check's key 4 went with it";
  EXPECT_DOUBLE_EQ(VendorNumber("ACME01", kVenBalance), balance);
  EXPECT_DOUBLE_EQ(VendorNumber("ACME01", kVenCalendarPurchases), purchases);
  EXPECT_DOUBLE_EQ(VendorNumber("ACME01", kVenCalendarPayments), payments);
}

TEST_F(DeletionTest, AnOpenCreditComesBackOutOfTheOpenCreditsAndTheControlTotal) {
  // The demo's open credit CR-115 of BAYFRT: 120.00 on 62000.
  const int32_t bayside = PositionOf("BAYFRT");
  const double openCredit = VendorNumber("BAYFRT", kVenOpenCredit);
  const double balance = VendorNumber("BAYFRT", kVenBalance);
  const double total = ControlTotal();
  const RecordOnFile entry = Entry("BAYFRT", '3', "CR-115");
  ASSERT_GT(entry.position, 0);
  const EntryDeletionPlan plan = PlanEntryDeletion(Inputs(entry));
  // The lines of the posting with their signs turned: the credit was stored as -120, so A/P now
  // gets -120 and the distribution 120.
  EXPECT_EQ(Of(plan.gl), (std::vector<GL>{{" 20000", "CR-115", "BAYFRT - Deleted Open Cre", -120},
                                          {" 62000", "CR-115", "BAYFRT - Deleted Inv. Dis", 120}}));
  EXPECT_TRUE(plan.movesControlTotal);
  ASSERT_EQ(WriteEntryDeletion(plan, bayside), 0);
  EXPECT_EQ(Entry("BAYFRT", '3', "CR-115").position, 0);
  // The control total falls while the vendor's open credit rises towards zero, -120 + 120, because
  // the two hold the same credit with opposite signs.
  EXPECT_DOUBLE_EQ(ControlTotal(), total - 120);
  EXPECT_DOUBLE_EQ(VendorNumber("BAYFRT", kVenOpenCredit), openCredit + 120);
  EXPECT_DOUBLE_EQ(VendorNumber("BAYFRT", kVenBalance), balance + 120);
}

TEST_F(DeletionTest, JobCostRecordsNotYetTakenGoAndTakenOnesLeaveANegatedCopyUnderNine) {
  // Both records share one key and differ in amount and mark, so the reversal has to walk through
  // all records under the key and decide for each.
  AddJobCost("ACME01", "A-10045", '1', "", 300, 'A');
  AddJobCost("ACME01", "A-10045", '1', "", 112.50, 'T');
  AddJobCost("ACME01", "A-1004", '1', "", 50, 'A');  // another invoice's: untouched
  // The first key names the records to reverse and the second the key for the negated copies. They
  // differ only in the type, 1 against 9.
  ASSERT_EQ(ReverseJobCostTransfers(JobCostTransferKey("ACME01", "A-10045", '1', ""),
                                    JobCostTransferKey("ACME01", "A-10045", '9', "")),
            0);
  const std::vector<JobCostTransferRecord> left = JobCostOf("A-10045");
  // One record is left of the two: the 300.00 is gone, and the taken 112.50 is present just once,
  // as -112.50.
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].amount, -112.50);
  EXPECT_EQ(left[0].status, 'T') << "the rest of the record as it stood";
  // The 9 appears in the key alone; the type inside the record remains 1, so key and record differ
  // here on purpose.
  EXPECT_EQ(left[0].type, '1');
  EXPECT_TRUE(SeekExactKey(kJobCostTransferSlot, 1, JobCostTransferKey("ACME01", "A-10045", '9', "")));
  EXPECT_EQ(JobCostOf("A-1004").size(), 1u);
}

TEST_F(DeletionTest, ABeginningBalanceRunWritesNoGL) {
  EntryDeletionInputs in = Inputs(Entry("ACME01", '1', "A-10045"));
  in.beginningBalance = true;
  const EntryDeletionPlan plan = PlanEntryDeletion(in);
  EXPECT_TRUE(plan.gl.empty());
  // An invoice that was not pre-paid gives a single vendor change, the purchase of 412.50 taken
  // back. The change carries the beginning-balance mark, so applying it can treat the vendor's
  // totals differently.
  ASSERT_EQ(plan.vendorChanges.size(), 1u);
  EXPECT_EQ(plan.vendorChanges[0].purchases, -412.50);
  EXPECT_TRUE(plan.vendorChanges[0].beginningBalance);
}

TEST_F(DeletionTest, AnEntryChangedMeanwhileIsLeftAlone) {
  const RecordOnFile entry = Entry("ACME01", '1', "A-10045");
  const double balance = VendorNumber("ACME01", kVenBalance);
  // The plan is made before the record is altered, so it still holds the old version when it is
  // written.
  const EntryDeletionPlan plan = PlanEntryDeletion(Inputs(entry));
  std::string changed = entry.record;
  SetFieldNumber(kInvoiceSlot, kInvSelectedDate, Day(2024, 3, 20), changed);
  // VendorNumber has since made the vendor file current, so slot, position and buffer are all set
  // again; without this the rewrite would go to the wrong record.
  Shared().FileSlot = kInvoiceSlot;
  Shared().Files.RecordPosition[kInvoiceSlot] = entry.position;
  Shared().Files.RecordBuffer[kInvoiceSlot] = changed;
  RewriteRecord();
  ASSERT_EQ(Shared().FileStatus, 0);
  // The refusal must come before anything is removed or adjusted: the entry is still found
  // afterwards and the balance has not moved.
  EXPECT_EQ(WriteEntryDeletion(plan, vendorPosition_), kStatusChangedElsewhere);
  EXPECT_GT(Entry("ACME01", '1', "A-10045").position, 0);
  EXPECT_DOUBLE_EQ(VendorNumber("ACME01", kVenBalance), balance);
}

TEST_F(DeletionTest, ASpecificCreditOverTwoLinesGoesWithBothDetails) {
  // A credit of 100.00 on A-10045, 60.00 on its 61000 line and 40.00 on a second line
  // of 62000 (the invoice given that line for the test).
  RecordOnFile invoice = Entry("ACME01", '1', "A-10045");
  // The second account is put into the copy alone, which is enough for the plan to split the
  // credit over two lines.
  SetFieldNumber(kInvoiceSlot, kInvFirstAccount + 1, 62000, invoice.record);
  SpecificCreditInputs credit;
  credit.invoice = invoice.record;
  credit.invoicePosition = invoice.position;
  credit.reference = "RET-2";
  credit.creditDate = Day(2024, 3, 20);
  credit.credit = 100;
  credit.lineCredits = {60, 40};
  credit.periodCode = "01";
  credit.apAccounts = {1, 20000};
  SpecificCreditPlan posted = PlanSpecificCredit(credit);
  // The invoice on file keeps its record; the details are written as the plan has them.
  ASSERT_EQ(WriteSpecificCredit(posted, vendorPosition_), 0);
  // Read after the credit is posted, so deleting it must raise the balance by the full 100.00.
  const double balance = VendorNumber("ACME01", kVenBalance);
  // Type and reference are part of the job-cost key, which keeps a credit's records apart from
  // those of the invoice it belongs to.
  AddJobCost("ACME01", "A-10045", '5', "RET-2", -100, 'A');

  // Both details share vendor, kind, reference and the final 1, and so the same key 2; they have
  // to be gathered and deleted as a set, or half the credit would stay on file.
  const std::vector<RecordOnFile> lines = CreditLinesUnder(DetailKey2("ACME01", '5', "RET-2", '1'));
  ASSERT_EQ(lines.size(), 2u);
  CreditDeletionInputs in;
  in.details = lines;
  in.apAccounts = {1, 20000};
  in.jobCostInterface = true;
  const CreditDeletionPlan plan = PlanCreditDeletion(in);
  // The total keeps the sign of the stored details, -60 - 40 = -100, and the vendor's balance
  // moves by its opposite.
  EXPECT_EQ(plan.creditAmount, -100);
  // The distribution lines turn positive and the A/P line negative, the posting reversed: 60 + 40
  // - 100 = 0.
  EXPECT_EQ(Of(plan.gl), (std::vector<GL>{{" 61000", "RET-2", "ACME01 - Invoice Dist.", 60},
                                          {" 62000", "RET-2", "ACME01 - Invoice Dist.", 40},
                                          {" 20000", "RET-2", "ACME01 - Delete Credit", -100}}));
  ASSERT_EQ(WriteCreditDeletion(plan, vendorPosition_), 0);
  EXPECT_TRUE(CreditLinesUnder(DetailKey2("ACME01", '5', "RET-2", '1')).empty());
  // The two details also share keys 1 and 3, so an exact seek would still succeed if just one of
  // them had been left behind.
  EXPECT_FALSE(SeekExactKey(kDetailSlot, 1, PositionBytes(invoice.position) + "240320"));
  EXPECT_FALSE(SeekExactKey(kDetailSlot, 3, "ACME012403205RET-2   "));
  EXPECT_DOUBLE_EQ(VendorNumber("ACME01", kVenBalance), balance + 100);
  EXPECT_TRUE(JobCostOf("A-10045").empty()) << "the credit's job-cost record was not yet taken";
  EXPECT_EQ(SummarizeInvoiceActivity(invoice.position, nullptr).creditCount, 0);
}

TEST_F(DeletionTest, ASpecificCreditOfABeginningBalanceRunWritesNoGL) {
  // The demo's credit DMG-01 of 80.00 on BF-7781.
  const std::vector<RecordOnFile> lines = CreditLinesUnder(DetailKey2("BAYFRT", '5', "DMG-01", '1'));
  ASSERT_EQ(lines.size(), 1u);
  // No accounts are given here, because a beginning balance plans no G/L lines that would need
  // them.
  CreditDeletionInputs in;
  in.details = lines;
  in.beginningBalance = true;
  const CreditDeletionPlan plan = PlanCreditDeletion(in);
  EXPECT_TRUE(plan.gl.empty());
  EXPECT_EQ(plan.creditAmount, -80);
  // The purchases change is the opposite of the stored amount: a credit of -80 taken away adds 80
  // back.
  EXPECT_EQ(plan.vendorChanges[0].purchases, 80);
}

}  // namespace
}  // namespace suite::testing_ap
