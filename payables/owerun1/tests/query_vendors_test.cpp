// Query Vendors run whole on the in-memory terminal over the demo company: a vendor's
// summary and its entries in date order, the next vendor offered, a vendor not on
// file, a full screen, a printed copy, and a range of generations refused.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "payables/lib/ap_invoice_posting.h"
#include "payables/owerun1/tests/owerun1_fixture.h"

namespace suite::testing_ap {
namespace {

// Plays key scripts through the whole program over the demo company and judges each run by the
// terminal's saved screens or by the report file it wrote. Data beyond the demo company is written
// straight to the files before the run, through SetOption or by adding invoices, and the files are
// closed again so that the program opens them itself. Each script ends by leaving the menu,
// because a run that uses up its keys before another program is started fails.
class QueryVendorsTest : public OwerunTest {
 protected:
  void SetUp() override {
    OwerunTest::SetUp();
    MakeCompany({.demo = true});
  }
  // The row of the last screen that showed `text`, or -1.
  int RowOf(const std::string& text) const {
    for (auto shot = terminal_->Snapshots().rbegin(); shot != terminal_->Snapshots().rend(); ++shot) {
      const size_t at = shot->find(text);
      if (at != std::string::npos) return static_cast<int>(std::count(shot->begin(), shot->begin() + at, '\n')) + 1;
    }
    return -1;
  }
  // Searches from the oldest screen, so a text shown several times gives its first screen. The
  // result is "" when no screen has the text, and a later find in it then fails as well.
  std::string ScreenWith(const std::string& text) const {
    for (const auto& shot : terminal_->Snapshots())
      if (shot.find(text) != std::string::npos) return shot;
    return {};
  }
  // Changes one field of the "AP" options record, and has to come before Run. RewriteRecord stores
  // the buffer of the record just read, so the read, the edit and the rewrite stay in this order.
  void SetOption(int field, const std::string& value) {
    Open();
    ASSERT_TRUE(ReadRecordByExactKey(kOptionsSlot, 1, "AP"));
    std::string& r = Shared().Files.RecordBuffer[kOptionsSlot];
    SetFieldText(kOptionsSlot, field, value, r);
    RewriteRecord();
    ASSERT_EQ(Shared().FileStatus, 0);
    CloseAllFiles();
  }
};

TEST_F(QueryVendorsTest, AVendorsEntriesInDateOrderWithTheirStates) {
  Run(1, "ACME01{Enter}{Enter}{Enter}{F10}{Esc}");
  EXPECT_TRUE(Showed("Acme Office Products")) << Snapshots();
  EXPECT_TRUE(Showed("Current Balance.......:")) << "the summary";
  const std::string listing = ScreenWith("End Of Invoices...");
  ASSERT_FALSE(listing.empty()) << Snapshots();
  // Invoice 412.50 of 03/01/24 with its 2% discount, open; 150.00 of 03/08/24 pre-paid
  // by check 1001 the same day: the invoice before its check.
  const size_t open = listing.find("A-10045        03/01/24 03/01/24      412.50 03/31/24        8.25 N 03/11/24 NN");
  const size_t paid = listing.find("A-10102        03/08/24 03/08/24      150.00 04/07/24        0.00 N");
  const size_t check = listing.find("Chk # 1001     03/08/24              -150.00 03/08/24        0.00 N 03/08/24 CK");
  // The three finds are checked before their order is compared: npos is the largest size_t, so a
  // row not found would otherwise pass as coming last.
  EXPECT_NE(open, std::string::npos) << listing;
  EXPECT_NE(paid, std::string::npos) << listing;
  EXPECT_NE(check, std::string::npos) << listing;
  EXPECT_LT(open, paid);
  EXPECT_LT(paid, check);
  EXPECT_NE(listing.find("PD"), std::string::npos);
  EXPECT_TRUE(Showed("Vendor ID.............: BAYFRT")) << "the next vendor is offered";
}

TEST_F(QueryVendorsTest, AVendorNotOnFileIsToldAndTheNextIdIsOffered) {
  // AAA sorts before ACME01, the id expected to be offered next.
  Run(1, "AAA{Enter}{Enter}{F10}{Esc}");
  EXPECT_TRUE(Showed("This vendor is not on file.")) << Snapshots();
  EXPECT_TRUE(Showed("Vendor ID.............: ACME01"));
}

TEST_F(QueryVendorsTest, AFullScreenAsksBeforeTheNextPage) {
  Open();
  ASSERT_TRUE(SeekExactKey(kVendorSlot, 1, "DELTA2"));
  // Thirteen invoices, D-101 of 10.00 on 03/01/24 up to D-113 of 130.00 on 03/13/24. Together with
  // the vendor's FEB-2024 entry they are more than one screen holds, and D-113, the latest, falls
  // on the second.
  for (int k = 1; k <= 13; ++k) {
    std::string r = InvoiceTemplate(Day(2024, 3, k));
    SetFieldText(kInvoiceSlot, kInvVendor, "DELTA2", r);
    SetFieldText(kInvoiceSlot, kInvNumber, "D-" + std::to_string(100 + k), r);
    SetFieldNumber(kInvoiceSlot, kInvAmount, 10 * k, r);
    // The first distribution equals the invoice amount, so the distribution adds up to the
    // invoice.
    SetFieldNumber(kInvoiceSlot, kInvFirstAmount, 10 * k, r);
    SetFieldText(kInvoiceSlot, kInvPeriod, "01", r);
    // The keys are built from the record, so this follows the setting of its fields.
    ASSERT_EQ(suite::AddRecordWithKeys(kInvoiceSlot, r, InvoiceKeysOf(r)), 0);
  }
  CloseAllFiles();
  Run(1, "DELTA2{Enter}{Enter}{Enter}{Enter}{F10}{Esc}");
  const std::string full = ScreenWith("Screen Full...");
  ASSERT_FALSE(full.empty()) << Snapshots();
  EXPECT_NE(full.find("FEB-2024"), std::string::npos) << "the first page from the earliest";
  EXPECT_EQ(full.find("D-113"), std::string::npos);
  EXPECT_NE(ScreenWith("End Of Invoices...").find("D-113"), std::string::npos) << "the last on the next page";
}

TEST_F(QueryVendorsTest, APrintedCopyHasTheVendorBlockAndEachEntry) {
  Run(1, "ACME01{Enter}P{Enter}Dquery.txt{Enter}{Esc}{F10}{Esc}");
  // Run clears the shared report before it starts, so this name comes from the script's own
  // answer. A file that cannot be opened reads as empty text and fails the assertion below.
  std::ifstream in(SharedReport().DiskFileName);
  std::stringstream text;
  text << in.rdbuf();
  const std::string report = text.str();
  ASSERT_FALSE(report.empty()) << Snapshots();
  EXPECT_NE(report.find("Query Vendor"), std::string::npos) << report;
  EXPECT_NE(report.find(" ACME01  Acme Office Products       555-0120"), std::string::npos) << report;
  EXPECT_NE(report.find("  A-10045                   412.50            8.25     61000        412.50"), std::string::npos)
      << report;
  // Print pictures put the minus sign after the number, where the screen listing has -150.00.
  EXPECT_NE(report.find("  Chk # 1001                150.00-           0.00"), std::string::npos) << report;
  EXPECT_NE(report.find("CASH ACCOUNT 1  10100"), std::string::npos) << report;
  // Ten blanks: two of the picture and eight of the empty date field, kept at the end of the line.
  EXPECT_NE(report.find("Date:          \n"), std::string::npos) << "no last check: no date";
  EXPECT_NE(report.find("*** End of Query Vendor ***"), std::string::npos) << report;
}

TEST_F(QueryVendorsTest, ARangeOfGenerationsEndingBeforeItBeginsIsRefused) {
  SetOption(kOptByGeneration, "Y");
  // The range runs from generation 05 to 03; the remaining keys back out of the query to the menu.
  Run(1, "ACME01{Enter}{Enter}R05{Enter}03{Enter}{Enter}{Esc}{Esc}{Esc}{F10}{Esc}");
  EXPECT_TRUE(Showed("Select Transactions")) << Snapshots();
  EXPECT_TRUE(Showed("The beginning generation is after the ending generation.")) << Snapshots();
}

TEST_F(QueryVendorsTest, AllGenerationsListEachEntryUnderItsGeneration) {
  SetOption(kOptByGeneration, "Y");
  Run(1, "ACME01{Enter}{Enter}A{Enter}{F10}{Esc}");
  const std::string listing = ScreenWith("End Of Invoices...");
  ASSERT_FALSE(listing.empty()) << Snapshots();
  EXPECT_NE(listing.find("Generation  01"), std::string::npos) << listing;
  EXPECT_NE(listing.find("A-10045"), std::string::npos);
}

}  // namespace
}  // namespace suite::testing_ap
