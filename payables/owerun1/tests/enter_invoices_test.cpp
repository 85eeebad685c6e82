// Enter Invoices run whole on the in-memory terminal over the demo company: a typed
// invoice, a pre-paid one on a control report, beginning balances, a job-cost
// distribution accepted or dropped, and the automatic invoices of a run (generated
// once, refused while another workstation has the options file open).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "payables/lib/ap_records.h"
#include "payables/owerun1/invoice_control_report.h"
#include "payables/owerun1/tests/owerun1_fixture.h"
#include "runtime/files/tests/partner_process.h"

namespace suite::testing_ap {
namespace {

// No control report; the run screen as it stands (no beginning balances, no automatic
// invoices, default date 03/15/24).
constexpr const char* kOpenRun = "N{Enter}{Enter}{Enter}Y{Enter}";
// The end of a run: the vendor prompt left, the menu left.
constexpr const char* kEndRun = "{Esc}{F10}{Esc}";

// Tests type a whole session as one key script, then read the stored records back and compare
// them. The helpers that read vendors open the company files, so a test that reads before its run
// calls CloseAllFiles first.
class EnterInvoicesTest : public OwerunTest {
 protected:
  void MakeDemo(bool jobCost = false) { MakeCompany({.demo = true, .jobCost = jobCost}); }
  // Reads the vendor again at the time of the call. A value taken before the run and one taken
  // after it therefore give the change the run made.
  double VendorNumber(const std::string& id, int field) { return FieldNumber(kVendorSlot, field, VendorRecord(id)); }
  std::string VendorRecord(const std::string& id) {
    Open();
    return Vendor(id);
  }
  // Reads the whole report into one string, line breaks included, so a test can match across them.
  // If the file cannot be opened the result is empty, and the searches fail instead of crashing.
  std::string ReportText() const {
    std::ifstream in(SharedReport().DiskFileName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(EnterInvoicesTest, ATypedInvoiceIsPostedWithItsDistribution) {
  MakeDemo();
  // The demo vendor already has a balance and purchases, so the test keeps the starting values and
  // checks the increase, not a fixed total.
  const double balance = VendorNumber("ACME01", kVenBalance);
  const double purchases = VendorNumber("ACME01", kVenCalendarPurchases);
  CloseAllFiles();
  // The keys must match the prompts one for one: a missing or extra {Enter} shifts all later
  // answers to the wrong fields. An {Enter} with nothing typed takes what the field offers, here
  // 03/15/24 for the date and 04/14/24 for the due date.
  Run(2, std::string(kOpenRun) +
             "ACME01{Enter}INV-500{Enter}"       // vendor, invoice number
             "{Enter}250{Enter}{Enter}{Enter}"   // date, amount, due date, discount %
             "{Enter}{Enter}{Enter}"             // discount 0 (skips its date); A/P code 0 lists the codes: 1
             "Toner{Enter}{Enter}"               // comment, not pre-paid
             "{Enter}{F10}Y{Enter}"              // account 61000 takes the amount; accepted
             "N{Enter}" +                        // no job-cost distribution
             kEndRun);
  const std::string inv = Invoice("ACME01", "INV-500");
  // An invoice that was not stored comes back as an empty string. Stopping here with the screens
  // printed is clearer than a row of failed field checks below.
  ASSERT_FALSE(inv.empty()) << Snapshots();
  EXPECT_EQ(GetField(kInvoiceSlot, kInvStatus, inv), "1");
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvDate, inv), Day(2024, 3, 15));
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvEntryDate, inv), Day(2024, 3, 15));
  // The due date is the invoice date plus 30 days: 16 days to the end of March and 14 in April
  // give 04/14.
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvDueDate, inv), Day(2024, 4, 14));
  // With a discount of 0 the discount date prompt was skipped, so the record must hold the "not
  // set" value, not a date.
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvDiscountDate, inv), kDateNotSet);
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvAmount, inv), 250);
  EXPECT_EQ(GetField(kInvoiceSlot, kInvAPCode, inv), "1");
  EXPECT_EQ(GetField(kInvoiceSlot, kInvComment, inv), PadText("Toner", 25));
  // The invoice record keeps the account as six digits with a leading zero, while the ledger
  // records below hold the same account with a leading blank.
  EXPECT_EQ(GetField(kInvoiceSlot, kInvFirstAccount, inv), "061000");
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvFirstAmount, inv), 250);
  EXPECT_EQ(GetField(kInvoiceSlot, kInvPeriod, inv), "01");
  EXPECT_EQ(GetField(kInvoiceSlot, kInvBeginningBalance, inv), "N");
  EXPECT_GT(FieldNumber(kInvoiceSlot, kInvPosition, inv), 0);
  // Credits are negative, so the A/P account gets -250, the expense account gets 250, and the two
  // sum to zero. Comparing whole vectors also fixes the order and fails on an extra record.
  EXPECT_EQ(GLRecords("INV-500"), (std::vector<std::pair<std::string, double>>{{" 20000", -250}, {" 61000", 250}}));
  EXPECT_EQ(VendorNumber("ACME01", kVenBalance), balance + 250);
  EXPECT_EQ(VendorNumber("ACME01", kVenCalendarPurchases), purchases + 250);
}

// The demo company already holds A-10045 for ACME01, so the number typed here is a duplicate for
// the same vendor.
TEST_F(EnterInvoicesTest, ANumberInUseForTheVendorIsRefused) {
  MakeDemo();
  Run(2, std::string(kOpenRun) + "ACME01{Enter}A-10045{Enter}{Enter}" + kEndRun);
  EXPECT_TRUE(Showed("This invoice number is already on file for this vendor.")) << Snapshots();
}

TEST_F(EnterInvoicesTest, F8DropsTheInvoiceAndWritesNothing) {
  MakeDemo();
  // The count of all invoices is compared, not just a lookup of INV-501, so a record stored under
  // some other key would be noticed too.
  const size_t invoices = FileRecords(PayablesFile::Invoice).size();
  CloseAllFiles();
  // F8 is pressed while the cursor is still in the amount field, with 75 typed but not yet
  // entered.
  Run(2, std::string(kOpenRun) + "ACME01{Enter}INV-501{Enter}{Enter}75{F8}" + kEndRun);
  EXPECT_EQ(FileRecords(PayablesFile::Invoice).size(), invoices);
  EXPECT_TRUE(GLRecords("INV-501").empty());
}

TEST_F(EnterInvoicesTest, APrePaidInvoiceOnTheControlReport) {
  MakeDemo();
  // This script does not start with kOpenRun, because that one declines the control report. The
  // rest of the opening answers are the same.
  Run(2, "YDctl.txt{Enter}"                         // the control report on a disk file
         "{Enter}{Enter}{Enter}Y{Enter}"           // the run screen
         "BAYFRT{Enter}INV-600{Enter}"
         "{Enter}100{Enter}{Enter}{Enter}2{Enter}" // 100.00 with a discount of 2.00
         "{Enter}1{Enter}Fuel{Enter}"              // discount date 03/25/24, A/P code 1
         "Y{Enter}1{Enter}1234{Enter}"             // pre-paid by check 1234 of cash code 1
         "{Enter}{F10}Y{Enter}N{Enter}"
         "{Esc}{F10}{Esc}");
  const std::string inv = Invoice("BAYFRT", "INV-600");
  ASSERT_FALSE(inv.empty()) << Snapshots();
  // In the transfer file's account order: cash -98.00, A/P +100.00, discounts taken -2.00.
  EXPECT_EQ(GLRecords("Ck 1234"),
            (std::vector<std::pair<std::string, double>>{{" 10100", -98}, {" 20000", 100}, {" 49500", -2}}));
  const std::string report = ReportText();
  EXPECT_NE(report.find("Enter Invoices Control Report"), std::string::npos) << report;
  EXPECT_NE(report.find("PAGE 1"), std::string::npos) << "the first page is page 1";
  // The line breaks on both sides make this a match of the whole line: the two dates must stand in
  // these columns with nothing else beside them. 03/25/24 is the invoice date plus 10 days.
  EXPECT_NE(report.find("\n                                               04/14/24       03/25/24\n"), std::string::npos)
      << "due date and discount date under the amount and the discount";
  EXPECT_NE(report.find("BAYFRT Bayside Freight Lines"), std::string::npos) << report;
  // The blanks are part of the check, so moving or widening a report column means changing this
  // string as well. Account 62000 was never typed; it came with an empty {Enter}.
  EXPECT_NE(report.find("       INV-600                   03/15/24        100.00           2.00   62000        100.00   Y    1/1   Fuel"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("    TOTAL INVOICES ADDED:     1                  100.00           2.00"), std::string::npos)
      << report;
  EXPECT_NE(report.find("*** End of Enter Invoices Control Report ***"), std::string::npos);
}

TEST_F(EnterInvoicesTest, BeginningBalancesAreAskedAboutAndWriteNoGLRecord) {
  MakeDemo();
  const double balance = VendorNumber("DELTA2", kVenBalance);
  const double purchases = VendorNumber("DELTA2", kVenCalendarPurchases);
  CloseAllFiles();
  // The opening differs from kOpenRun, so it is spelled out here. The adjacent literals join
  // first, and kEndRun is made a std::string because two character pointers cannot be added.
  Run(2, "N"
         "Y{Enter}Y"                 // beginning balances, and yes to message 074
         "{Enter}Y{Enter}"           // the default date; accepted
         "DELTA2{Enter}JAN-2024{Enter}{Enter}180{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
         "{F10}Y{Enter}N{Enter}" +
             std::string(kEndRun));
  EXPECT_TRUE(Showed("* * Entering Beginning Balances * *")) << Snapshots();
  const std::string inv = Invoice("DELTA2", "JAN-2024");
  ASSERT_FALSE(inv.empty()) << Snapshots();
  EXPECT_EQ(GetField(kInvoiceSlot, kInvBeginningBalance, inv), "Y");
  // A beginning balance raises what is owed to the vendor by 180 but must leave the ledger
  // transfer file without a record for it.
  EXPECT_TRUE(GLRecords("JAN-2024").empty());
  // The sum is compared with a small tolerance, since adding to a balance with cents may differ
  // from the stored value in the last bits.
  EXPECT_DOUBLE_EQ(VendorNumber("DELTA2", kVenBalance), balance + 180);
  EXPECT_EQ(VendorNumber("DELTA2", kVenCalendarPurchases), purchases) << "a beginning balance is no purchase";
}

// The invoice of 1,000.00 for J1001 up to its job-cost question (job cost installed).
constexpr const char* kJobCostInvoice =
    "N{Enter}{Enter}{Enter}Y{Enter}ACME01{Enter}JC-1{Enter}"
    "{Enter}1000{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{F10}Y{Enter}";

TEST_F(EnterInvoicesTest, AnAcceptedJobCostDistributionIsTransferred) {
  MakeDemo(true);
  // The two jobs take 600 and 400, which uses up the 1,000.00. For J1002 no cost code is typed:
  // the amount follows straight after phase 01.
  Run(2, std::string(kJobCostInvoice) +
             "Y{Enter}"                                     // distribute to job cost
             "{Enter}"                                      // all of the 1,000.00
             "J1001{Enter}02{Enter}CONC{Enter}600{Enter}"
             "J1002{Enter}01{Enter}400{Enter}{F10}Y{Enter}" +
             kEndRun);
  const std::string inv = Invoice("ACME01", "JC-1");
  ASSERT_FALSE(inv.empty()) << Snapshots();
  std::vector<JobCostTransferRecord> transfers;
  for (const std::string& r : FileRecords(PayablesFile::JobCostTransfer)) {
    const JobCostTransferRecord j = JobCostTransferLayout().Unpack(r);
    // The transfer file is searched by invoice number, so records of other invoices do not disturb
    // the count. The unpacked number has a fixed width of 23, so the wanted one is padded to
    // match.
    if (j.invoiceNumber == PadText("JC-1", 23)) transfers.push_back(j);
  }
  // The size must stop the test when wrong, because the lines below index both elements.
  ASSERT_EQ(transfers.size(), 2u);
  EXPECT_EQ(transfers[0].jobNumber, "J1001 ");
  EXPECT_EQ(transfers[0].amount, 600);
  // The job for which no cost code was typed is transferred with "ALL", padded to the six
  // characters of the field.
  EXPECT_EQ(transfers[1].costCode, "ALL   ");
  EXPECT_EQ(transfers[1].amount, 400);
  // The transfer record points back to its invoice by position, so it must carry the same number
  // that was stored in the invoice itself.
  EXPECT_EQ(transfers[1].invoicePosition, FieldNumber(kInvoiceSlot, kInvPosition, inv));
  EXPECT_EQ(transfers[1].type, '1');
}

// The invoice form has already been accepted with F10 and Y when F8 is pressed, and still nothing
// may be stored. Invoice and ledger records must therefore wait until the job-cost window is
// finished.
TEST_F(EnterInvoicesTest, F8InTheJobCostWindowDropsTheInvoice) {
  MakeDemo(true);
  Run(2, std::string(kJobCostInvoice) + "Y{Enter}{F8}" + kEndRun);
  // Proves that the script reached the job-cost window. Without it, a script that went astray
  // earlier would also leave no records and the test would pass for the wrong reason.
  EXPECT_TRUE(Showed("Amount To Distribute To Job Cost:")) << Snapshots();
  EXPECT_TRUE(Invoice("ACME01", "JC-1").empty());
  EXPECT_TRUE(GLRecords("JC-1").empty());
}

// Starts each test with one active automatic invoice on file that has never been generated, so a
// run beginning in March finds it due.
class AutoInvoicesTest : public EnterInvoicesTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, then the company, then Open, because the record built below is
    // added to an open file.
    EnterInvoicesTest::SetUp();
    MakeDemo();
    Open();
    // DELTA2's power bill: 205.33 on the 15th of every month from March for a year,
    // 2% discount by the 10th, 50.00 of it to job J1001.
    std::string a = ClearRecordFields(kAutoInvoiceSlot);
    SetFieldText(kAutoInvoiceSlot, kAutoVendor, "DELTA2", a);
    SetFieldText(kAutoInvoiceSlot, kAutoId, "01", a);
    SetFieldText(kAutoInvoiceSlot, kAutoStatus, "A", a);
    SetFieldNumber(kAutoInvoiceSlot, kAutoAmount, 205.33, a);
    SetFieldNumber(kAutoInvoiceSlot, kAutoInvoiceDay, 15, a);
    SetFieldNumber(kAutoInvoiceSlot, kAutoDiscountDay, 10, a);
    SetFieldNumber(kAutoInvoiceSlot, kAutoDiscountPercent, 2, a);
    SetFieldNumber(kAutoInvoiceSlot, kAutoDuration, 12, a);
    SetFieldNumber(kAutoInvoiceSlot, kAutoStartMonth, 3, a);
    SetFieldNumber(kAutoInvoiceSlot, kAutoFrequency, 1, a);
    SetFieldNumber(kAutoInvoiceSlot, kAutoAPCode, 1, a);
    SetFieldNumber(kAutoInvoiceSlot, kAutoFirstAccount, 63000, a);
    SetFieldNumber(kAutoInvoiceSlot, kAutoFirstAmount, 205.33, a);
    SetFieldText(kAutoInvoiceSlot, kAutoComment, "Monthly power", a);
    // The job-cost lines are one block of 110 bytes. A line takes 6 for the job, 2 for the phase,
    // 6 for the cost code and 8 for the amount as a binary double at offset 14: 22 bytes, so there
    // is room for five.
    std::string jobCost(110, ' ');
    jobCost.replace(0, 14, "J1001 02CONC  ");
    PutDouble(jobCost, 14, 50);
    PutField(kAutoInvoiceSlot, kAutoJobCostLines, jobCost, a);
    // The key is made from the vendor and the id, the same two values put in the record above. If
    // the add fails, set-up stops here.
    ASSERT_EQ(suite::AddRecordWithKeys(kAutoInvoiceSlot, a, {AutoInvoiceKey("DELTA2", "01")}), 0);
    CloseAllFiles();
  }
  // A run asking for automatic invoices from `beginning`, ended at once.
  void RunAuto(const std::string& beginning, const std::string& answers = "") {
    // The keys skip beginning balances, answer Y to automatic invoices, give their beginning date
    // and accept the screen. `answers` goes in after F10, for a run that shows a message before it
    // ends.
    Run(2, "N{Enter}Y{Enter}" + beginning + "{Enter}{Enter}Y{Enter}{F10}" + answers + "{Esc}");
  }
  // A record starts with the vendor in six characters and the id in two, hence the eight compared.
  // The result is empty when the record is not found.
  std::string AutoRecord() {
    Open();
    for (const std::string& r : Records(kAutoInvoiceSlot))
      if (r.compare(0, 8, "DELTA201") == 0) return r;
    return {};
  }
};

TEST_F(AutoInvoicesTest, ADueAutomaticInvoiceIsPostedAndItsScheduleMovesOn) {
  const double balance = VendorNumber("DELTA2", kVenBalance);
  CloseAllFiles();
  RunAuto("03/01/24");
  // The invoice number is composed from the id, fixed words and the invoice date, 23 characters in
  // all.
  const std::string inv = Invoice("DELTA2", "01 Auto Inv. - 03/15/24");
  ASSERT_FALSE(inv.empty()) << Snapshots();
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvDate, inv), Day(2024, 3, 15));
  // An automatic invoice is due on its own date, unlike a typed one, which is offered 30 days
  // more.
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvDueDate, inv), Day(2024, 3, 15));
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvDiscount, inv), 4.11);  // 2% of 205.33 = 4.1066
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvDiscountDate, inv), Day(2024, 3, 10));
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvEntryDate, inv), Day(2024, 3, 15)) << "the run's default date";
  // Descriptions are cut to the record's 25 characters.
  std::vector<std::string> descriptions;
  for (const std::string& r : FileRecords(PayablesFile::GLTransfer)) {
    const TempGLTransactionRecord g = TempGLTransactionLayout().Unpack(r);
    // The ledger reference holds just the first eight characters of the invoice number, so the
    // records are picked by "01 Auto ".
    if (g.reference == "01 Auto ") descriptions.push_back(TrimTrailingBlanks(g.description) + " " + g.account);
  }
  // Both descriptions are exactly 25 characters. The two blanks before the account are the
  // separator added above and the leading blank of the account field.
  EXPECT_EQ(descriptions, (std::vector<std::string>{"A/P Entered Auto Invoices  20000",
                                                    "A/P Auto Invoice Distribu  63000"}));
  EXPECT_DOUBLE_EQ(VendorNumber("DELTA2", kVenBalance), balance + 205.33);
  // No job-cost question is answered in this run; the one transfer record comes from the 50.00
  // line stored in the automatic invoice.
  int transfers = 0;
  for (const std::string& r : FileRecords(PayablesFile::JobCostTransfer))
    if (JobCostTransferLayout().Unpack(r).invoiceNumber == PadText("01 Auto Inv. - 03/15/24", 23)) ++transfers;
  EXPECT_EQ(transfers, 1) << "the job-cost interface is on in the demo";
  const std::string a = AutoRecord();
  // The last month, the count and the last date decide whether the record is due again, so they
  // must be saved along with the invoice.
  EXPECT_EQ(FieldNumber(kAutoInvoiceSlot, kAutoLastMonth, a), 3);
  EXPECT_EQ(FieldNumber(kAutoInvoiceSlot, kAutoGenerated, a), 1);
  EXPECT_EQ(FieldNumber(kAutoInvoiceSlot, kAutoLastDate, a), Day(2024, 3, 15));
}

// The first run stores month 3 as the last one. With a step of one month the next is April, so a
// second run from 03/01/24 finds nothing due.
TEST_F(AutoInvoicesTest, ASecondRunForTheSameMonthMakesNoSecondInvoice) {
  RunAuto("03/01/24");
  CloseAllFiles();
  RunAuto("03/01/24");
  int count = 0;
  for (const std::string& r : FileRecords(PayablesFile::Invoice))
    if (GetField(kInvoiceSlot, kInvVendor, r) == "DELTA2" &&
        GetField(kInvoiceSlot, kInvNumber, r).rfind("01 Auto Inv.", 0) == 0)
      ++count;
  EXPECT_EQ(count, 1);
  EXPECT_EQ(FieldNumber(kAutoInvoiceSlot, kAutoGenerated, AutoRecord()), 1);
}

TEST_F(AutoInvoicesTest, NothingIsGeneratedWhileAnotherWorkstationHasTheOptionsOpen) {
  // The partner must open the very file the run will open, so its name is built from the company
  // path and number.
  const std::string options = PayablesFileName("01/AP/", "", PayablesFile::Options, "01").value();
  suite::testing::PartnerProcess other({[options] { return testing_jc::OpenInSlots({options}); }});
  // A result of 0 means the partner has the file open. `other` stays in scope until the end of the
  // test, because the refusal depends on the file being held during RunAuto.
  ASSERT_EQ(other.Run(0), 0);
  // The extra {Enter} answers the message about the other user.
  RunAuto("03/01/24", "{Enter}");
  EXPECT_TRUE(Showed("Another user has the payables options file open")) << Snapshots();
  EXPECT_TRUE(Invoice("DELTA2", "01 Auto Inv. - 03/15/24").empty());
}

}  // namespace
}  // namespace suite::testing_ap
