// Delete Invoices run whole on the in-memory terminal over the demo company: an
// invoice deleted on the control report, options that forbid deletions, an invoice
// with a specific credit kept until the credit is deleted, an open credit, a pre-paid
// invoice and its check, a discount not allowed, and the refusals of a
// beginning-balance run and of a reference not on file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "payables/lib/ap_activity.h"
#include "payables/lib/ap_credit_posting.h"
#include "payables/lib/ap_invoice_posting.h"
#include "payables/lib/ap_records.h"
#include "payables/lib/ap_writers.h"
#include "payables/owerun1/tests/owerun1_fixture.h"

namespace suite::testing_ap {
namespace {

using GL = std::vector<std::pair<std::string, double>>;

// No control report, no beginning balances, the run date as it stands.
constexpr const char* kOpenRun = "N{Enter}{Enter}";
// The number (or reference) prompt, the vendor prompt, the list and the
// beginning-balance question left, and the menu.
constexpr const char* kEndRun = "{Esc}{Esc}{Esc}{F10}{Esc}";

// The helpers open the files themselves, so a test that has used one closes them again before it
// runs the program. Balances are read before and after and compared by their difference, which
// keeps the tests free of the demo's totals.
class DeleteInvoicesTest : public OwerunTest {
 protected:
  void SetUp() override {
    OwerunTest::SetUp();
    MakeCompany({.demo = true});
  }
  double VendorNumber(const std::string& id, int field) {
    Open(2, 4);
    // Takes the field out of the vendor's record as it stands on file now, so a value needed for
    // comparison must be read before the run.
    return FieldNumber(kVendorSlot, field, Vendor(id));
  }
  double ControlTotal() {
    Open(2, 4);
    // The open credit total is kept in work record 1, apart from the vendors' own records.
    return VendorControlLayout().Unpack(ReadWorkRecord(1)).openCreditTotal;
  }
  // Gives an empty string when the key is not on file, which is how the tests see a deletion. The
  // status is part of the key: '1' finds an invoice, '2' a discount not allowed, '3' an open
  // credit.
  std::string Entry(const std::string& vendor, char status, const std::string& number) {
    Open(2, 4);
    return ReadRecordByExactKey(kInvoiceSlot, 1, InvoiceKey1(vendor, status, number))
               ? Shared().Files.RecordBuffer[kInvoiceSlot]
               : std::string();
  }
  // Reads the options record first, since the rewrite goes to the record just read, and closes the
  // files so that the program opens them afresh. It returns void because the ASSERT macros can
  // stand only in such a function.
  void SetChangesAllowed(const std::string& value) {
    Open(2, 4);
    ASSERT_TRUE(ReadRecordByExactKey(kOptionsSlot, 1, "AP"));
    std::string options = Shared().Files.RecordBuffer[kOptionsSlot];
    PutField(kOptionsSlot, kOptChangesAllowed, value, options);  // as another program may leave it
    Shared().Files.RecordBuffer[kOptionsSlot] = options;
    RewriteRecord();
    ASSERT_EQ(Shared().FileStatus, 0);
    CloseAllFiles();
  }
  // Reads the printout from the disk file, so it suits the runs that answer the report question
  // with YD and a file name. A file that cannot be opened gives an empty text, and the searches in
  // it then fail.
  std::string ReportText() const {
    std::ifstream in(SharedReport().DiskFileName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// Follows one invoice through its record, the ledger, the vendor's figures and the printout.
TEST_F(DeleteInvoicesTest, AnInvoiceIsDeletedWithItsPostingsReversedAndPrinted) {
  // The demo's A-10045 of ACME01: 412.50 on 61000, discount 8.25.
  const double balance = VendorNumber("ACME01", kVenBalance);
  const double purchases = VendorNumber("ACME01", kVenCalendarPurchases);
  CloseAllFiles();
  Run(4, std::string("YDdel.txt{Enter}{Enter}{Enter}I") +
             "ACME01{Enter}A-10045{Enter}Y{Enter}Y{Enter}" + kEndRun);  // the invoice, it is the one, delete it
  EXPECT_TRUE(Entry("ACME01", '1', "A-10045").empty()) << LastSnapshots(8);
  // Each account has the original amount and its opposite, so both come to 0. The comparison is by
  // order too: the records of an account stand together, the first entry before its reversal.
  EXPECT_EQ(GLRecords("A-10045"), (GL{{" 20000", -412.50}, {" 20000", 412.50}, {" 61000", 412.50}, {" 61000", -412.50}}))
      << "the entry's records, then their reversal";
  // The balance and the purchases fall by the full 412.50; the discount of 8.25 is not taken off
  // first.
  EXPECT_DOUBLE_EQ(VendorNumber("ACME01", kVenBalance), balance - 412.50);
  EXPECT_DOUBLE_EQ(VendorNumber("ACME01", kVenCalendarPurchases), purchases - 412.50);
  const std::string report = ReportText();
  EXPECT_NE(report.find("Delete Invoices Control Report"), std::string::npos) << report;
  // The two literals join into one search text, so the spacing of the columns is checked along
  // with the amounts.
  EXPECT_NE(report.find("       A-10045                     03/01/24           412.50             8.25     61000"
                        "          412.50    Paper and toner"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("\n" + std::string(51, ' ') + "03/31/24         03/11/24\n"), std::string::npos)
      << "due date and discount date under the amounts: " << report;
  EXPECT_NE(report.find("TOTAL INVOICES DELETED   1                            412.50             8.25"),
            std::string::npos)
      << report;
}

// The two values refuse at different points: N ends the run before the control report question, X
// lets the user get as far as an entry and refuses it there.
TEST_F(DeleteInvoicesTest, OptionsThatForbidChangesRefuseAtOnceOrAtEachEntry) {
  SetChangesAllowed("N");
  Run(4, "{Enter}{Esc}");
  EXPECT_TRUE(Showed("Changes and deletions are not allowed (see the A/P options).")) << Snapshots();
  EXPECT_FALSE(Showed("Print a Control Report?"));

  CloseAllFiles();
  // The second run needs the option changed on file, and the helper closes the files again when it
  // is done.
  SetChangesAllowed("X");
  Run(4, std::string(kOpenRun) + "IACME01{Enter}A-10045{Enter}{Enter}" + kEndRun);
  EXPECT_TRUE(Showed("Changes/Deletions Not Allowed:")) << Snapshots();
  // The refusal must leave the invoice on file, not just show a message.
  EXPECT_FALSE(Entry("ACME01", '1', "A-10045").empty());
}

// One run tries the invoice, deletes its credit and tries the invoice again. The two escapes
// between the parts leave the number and vendor prompts, so the next letter is answered at the
// list.
TEST_F(DeleteInvoicesTest, AnInvoiceWithASpecificCreditIsKeptUntilTheCreditIsDeleted) {
  // BF-7781 of BAYFRT: 980.00 on 62000, credited 80.00 under DMG-01 on 03/02/24.
  const double balance = VendorNumber("BAYFRT", kVenBalance);
  CloseAllFiles();
  Run(4, std::string("YDdel.txt{Enter}{Enter}{Enter}") +
             "IBAYFRT{Enter}BF-7781{Enter}{Enter}{Esc}{Esc}"  // refused while credited
             "SBAYFRT{Enter}DMG-01{Enter}Y{Enter}Y{Enter}{Esc}{Esc}"
             "IBAYFRT{Enter}BF-7781{Enter}Y{Enter}Y{Enter}" +
             kEndRun);
  EXPECT_TRUE(Showed("Invoice Has Active Credits/Payments, Press 'RETURN'")) << Snapshots();
  EXPECT_TRUE(Entry("BAYFRT", '1', "BF-7781").empty()) << LastSnapshots(8);
  EXPECT_EQ(GLRecords("DMG-01"), (GL{{" 20000", 80}, {" 20000", -80}, {" 62000", -80}, {" 62000", 80}}));
  // Details are counted by invoice number, padded to the 23 characters of the field, so a leftover
  // of any kind under this invoice is found.
  int details = 0;
  for (const std::string& r : FileRecords(PayablesFile::Detail))
    if (GetField(kDetailSlot, kDtlInvoice, r) == PadText("BF-7781", 23)) ++details;
  EXPECT_EQ(details, 0);
  // The credit had lowered the balance by 80.00, so deleting it adds 80.00 back before the invoice
  // takes off 980.00: 900.00 less in all.
  EXPECT_DOUBLE_EQ(VendorNumber("BAYFRT", kVenBalance), balance + 80 - 980);
  const std::string report = ReportText();
  EXPECT_NE(report.find("       BF-7781                            DMG-01            03/02/24                  80.00-"
                        "          62000                  80.00-"),
            std::string::npos)
      << report;
  // The credits have a total of their own, printed with a trailing minus.
  EXPECT_NE(report.find("  TOTAL CREDITS DELETED:     1                                                        80.00-"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("*** End of Delete Specific Credits Control Report ***"), std::string::npos);
  EXPECT_NE(report.find("*** End of Delete Invoices Control Report ***"), std::string::npos)
      << "both parts of the run in one printout";
}

// The two totals carry opposite signs. The control total holds the credit as +120.00 and falls,
// while the vendor's open credit field holds it as -120.00 and rises.
TEST_F(DeleteInvoicesTest, AnOpenCreditComesOutOfTheControlTotalAndTheOpenCredits) {
  // CR-115 of BAYFRT: 120.00 on 62000.
  const double openCredits = VendorNumber("BAYFRT", kVenOpenCredit);
  const double total = ControlTotal();
  CloseAllFiles();
  Run(4, std::string(kOpenRun) + "OBAYFRT{Enter}CR-115{Enter}Y{Enter}Y{Enter}" + kEndRun);
  EXPECT_TRUE(Showed("Delete This Open Credit (Y/N):")) << Snapshots();
  EXPECT_TRUE(Entry("BAYFRT", '3', "CR-115").empty());
  EXPECT_EQ(GLRecords("CR-115"), (GL{{" 20000", 120}, {" 20000", -120}, {" 62000", -120}, {" 62000", 120}}));
  EXPECT_DOUBLE_EQ(ControlTotal(), total - 120);
  EXPECT_DOUBLE_EQ(VendorNumber("BAYFRT", kVenOpenCredit), openCredits + 120);
}

// The invoice and its check are deleted together, so the ledger is looked up under the check, not
// the invoice number.
TEST_F(DeleteInvoicesTest, APrePaidInvoiceGoesWithItsCheck) {
  // A-10102 of ACME01: 150.00 pre-paid by check 1001 of cash code 1.
  const double balance = VendorNumber("ACME01", kVenBalance);
  const double payments = VendorNumber("ACME01", kVenCalendarPayments);
  CloseAllFiles();
  Run(4, std::string(kOpenRun) + "IACME01{Enter}A-10102{Enter}Y{Enter}Y{Enter}" + kEndRun);
  EXPECT_TRUE(Entry("ACME01", '1', "A-10102").empty()) << LastSnapshots(8);
  EXPECT_EQ(GLRecords("Ck 1001"), (GL{{" 10100", -150}, {" 10100", 150}, {" 20000", 150}, {" 20000", -150}}))
      << "the check's records and their void";
  // Deleting the invoice takes off 150.00 and voiding the check puts 150.00 back, so the balance
  // stays while the payments fall.
  EXPECT_DOUBLE_EQ(VendorNumber("ACME01", kVenBalance), balance) << "bought and paid, then neither";
  EXPECT_DOUBLE_EQ(VendorNumber("ACME01", kVenCalendarPayments), payments - 150);
  // The files must be open for the lookup, which asks for check 1001 of cash code 1.
  Open(2, 4);
  EXPECT_FALSE(CheckNumberInUse(1, 1001)) << "the check number is free again";
}

// The entry is found under status '2'. Had the deletion posted a reversal, the ledger would show
// records under its number.
TEST_F(DeleteInvoicesTest, ADiscountNotAllowedIsDeletedWithoutGL) {
  // DNA-0124 of DELTA2: a discount of 4.11 refused.
  Run(4, std::string(kOpenRun) + "DDELTA2{Enter}DNA-0124{Enter}Y{Enter}Y{Enter}" + kEndRun);
  EXPECT_TRUE(Entry("DELTA2", '2', "DNA-0124").empty()) << LastSnapshots(8);
  EXPECT_TRUE(GLRecords("DNA-0124").empty());
}

// The extra Y answers the question that follows the choice of beginning balances. Both entries
// tried here are ordinary ones, an invoice and a specific credit, so both must be refused.
TEST_F(DeleteInvoicesTest, ABeginningBalanceRunDeletesOnlyBeginningBalances) {
  Run(4, std::string("NY{Enter}Y{Enter}") +
             "IACME01{Enter}A-10045{Enter}{Enter}{Esc}{Esc}"
             "SBAYFRT{Enter}DMG-01{Enter}{Enter}" + kEndRun);
  EXPECT_TRUE(Showed("* * Deleting Beginning Balances * *")) << Snapshots();
  // Wants the refusal and the prompt in the same snapshot, so that the refusal of the invoice
  // cannot pass for that of the credit.
  const auto refusedAt = [&](const std::string& prompt) {
    for (const std::string& shot : terminal_->Snapshots())
      if (shot.find("This entry was not entered as a beginning balance.") != std::string::npos &&
          shot.find(prompt) != std::string::npos)
        return true;
    return false;
  };
  EXPECT_TRUE(refusedAt("Invoice No...: A-10045")) << Snapshots();
  EXPECT_TRUE(refusedAt("Ref. Code....: DMG-01")) << Snapshots();
  EXPECT_FALSE(Entry("ACME01", '1', "A-10045").empty());
}

// The credit is posted through the planning and writing calls, not through the screens, so the run
// under test does nothing but delete.
TEST_F(DeleteInvoicesTest, ASpecificCreditGoesAloneThoughAnotherVendorsCreditFollowsItsKey) {
  // ACME01's credit RET-9 of 30.00 on A-10045; BAYFRT's DMG-01 comes after it in the key.
  Open(2, 4);
  ASSERT_TRUE(ReadRecordByExactKey(kInvoiceSlot, 1, InvoiceKey1("ACME01", '1', "A-10045")));
  SpecificCreditInputs in;
  // The record and its position are copied out of the shared buffers while the invoice is the
  // record last read.
  in.invoice = Shared().Files.RecordBuffer[kInvoiceSlot];
  in.invoicePosition = Shared().Files.RecordPosition[kInvoiceSlot];
  in.reference = "RET-9";
  in.creditDate = Day(2024, 3, 14);
  in.credit = 30;
  // The parts must come to the credit: 30.00 on the invoice's one line.
  in.lineCredits = {30};
  in.periodCode = "01";
  in.apAccounts = {1, 20000};
  // The write below takes the vendor's position, which this seek sets.
  ASSERT_TRUE(SeekExactKey(kVendorSlot, 1, "ACME01"));
  SpecificCreditPlan plan = PlanSpecificCredit(in);
  ASSERT_EQ(WriteSpecificCredit(plan, Shared().Files.RecordPosition[kVendorSlot]), 0);
  // Read after the posting, so it is already 30.00 lower and the deletion must raise it by 30.00.
  const double balance = VendorNumber("ACME01", kVenBalance);
  CloseAllFiles();
  Run(4, std::string(kOpenRun) + "SACME01{Enter}RET-9{Enter}Y{Enter}Y{Enter}" + kEndRun);
  EXPECT_TRUE(Showed("Credit Amount:      -30.00")) << Snapshots();
  // 62000 is the account of DMG-01; seeing it would mean the display had read on past ACME01's
  // credit.
  EXPECT_FALSE(Showed("62000")) << "no line of the other vendor's credit is shown";
  // Counts both references, since a deletion that ran on too far would take the other vendor's
  // detail with it. The texts are compared with their padding to eight characters.
  int ofRet9 = 0, ofDmg01 = 0;
  for (const std::string& r : FileRecords(PayablesFile::Detail)) {
    const std::string reference = GetField(kDetailSlot, kDtlReference, r);
    if (reference == "RET-9   ") ++ofRet9;
    if (reference == "DMG-01  ") ++ofDmg01;
  }
  EXPECT_EQ(ofRet9, 0) << LastSnapshots(6);
  EXPECT_EQ(ofDmg01, 1);
  EXPECT_DOUBLE_EQ(VendorNumber("ACME01", kVenBalance), balance + 30);
  EXPECT_EQ(GLRecords("RET-9"), (GL{{" 20000", 30}, {" 20000", -30}, {" 61000", -30}, {" 61000", 30}}));
}

// DMG-01 is on file, but for BAYFRT, so the lookup must go by vendor and reference together.
TEST_F(DeleteInvoicesTest, AReferenceNotOnFileForTheVendorIsRefused) {
  Run(4, std::string(kOpenRun) + "SACME01{Enter}DMG-01{Enter}{Enter}" + kEndRun);
  EXPECT_TRUE(Showed("This credit reference is not on file for this vendor.")) << Snapshots();
}

}  // namespace
}  // namespace suite::testing_ap
