// Enter Credits run whole on the in-memory terminal over the demo company: an open
// credit spread over two accounts on the control report, one entered as a beginning
// balance, specific credits (within the discount period, against an invoice credited
// before, one selected for payment or paid, one sent to job cost) and a company
// without vendors.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "payables/lib/ap_activity.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_records.h"
#include "payables/lib/ap_writers.h"
#include "payables/owerun1/tests/owerun1_fixture.h"
#include "runtime/files/tests/partner_process.h"
#include "runtime/program/lock_service.h"

namespace suite::testing_ap {
namespace {

// No control report, no beginning balances, the credit date 03/15/24 as it stands.
constexpr const char* kOpenRun = "N{Enter}{Enter}";
// The number prompt, the vendor prompt, the list of credits and the beginning-balance
// question left, and the menu.
constexpr const char* kEndRun = "{Esc}{Esc}{Esc}{F10}{Esc}";

// A test takes the vendor's figures and the control total before the run and compares the
// differences afterwards. The helpers open the files and leave them open, except ChangeInvoice, so
// the tests close them before running the program.
class EnterCreditsTest : public OwerunTest {
 protected:
  void SetUp() override {
    OwerunTest::SetUp();
    MakeCompany({.demo = true});
  }
  double VendorNumber(const std::string& id, int field) {
    Open(2, 3);
    return FieldNumber(kVendorSlot, field, Vendor(id));
  }
  // Holds open credits as positive amounts, against the negative ones in the vendor and invoice
  // records.
  double ControlTotal() {
    Open(2, 3);
    return VendorControlLayout().Unpack(ReadWorkRecord(1)).openCreditTotal;
  }
  // Goes through the whole detail file and compares the reference padded to eight characters; a
  // reference not on file gives an empty list.
  std::vector<std::string> DetailsOf(const std::string& reference) {
    std::vector<std::string> out;
    for (const std::string& r : FileRecords(PayablesFile::Detail))
      if (GetField(kDetailSlot, kDtlReference, r) == PadText(reference, 8)) out.push_back(r);
    return out;
  }
  // Serves the runs that print to a disk file. If the file is missing the text is empty and each
  // search for a line fails.
  std::string ReportText() const {
    std::ifstream in(SharedReport().DiskFileName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Changes one field of a demo invoice on file.
  void ChangeInvoice(const std::string& vendor, const std::string& number, int field, double value) {
    // Puts an invoice into a state the demo does not have. The status '1' in the key limits it to
    // invoices, and the record must be read before it can be rewritten.
    Open(2, 3);
    ASSERT_TRUE(ReadRecordByExactKey(kInvoiceSlot, 1, InvoiceKey1(vendor, '1', number)));
    std::string r = Shared().Files.RecordBuffer[kInvoiceSlot];
    SetFieldNumber(kInvoiceSlot, field, value, r);
    // The rewrite takes its data from the shared buffer, so the changed copy has to go back there
    // first.
    Shared().Files.RecordBuffer[kInvoiceSlot] = r;
    RewriteRecord();
    ASSERT_EQ(Shared().FileStatus, 0);
    CloseAllFiles();
  }
};

// Covers the whole way of an open credit: the form, the record, the ledger, the vendor's figures,
// the control total and the printout.
TEST_F(EnterCreditsTest, AnOpenCreditOfFiftyIsPostedOverTwoAccountsAndPrinted) {
  const double balance = VendorNumber("ACME01", kVenBalance);
  const double openCredits = VendorNumber("ACME01", kVenOpenCredit);
  const double total = ControlTotal();
  CloseAllFiles();
  // Only 30.00 and the second account are typed for the distribution. The form offers 61000 for
  // the first line and fills the second with 50.00 - 30.00 = 20.00.
  Run(3, std::string("YDctl.txt{Enter}{Enter}{Enter}O") +  // the report on a disk file; open credits
             "ACME01{Enter}CR-20{Enter}"
             "{Enter}50{Enter}{Enter}{Enter}"        // date, amount, A/P code from its list
             "Returned toner{Enter}"
             "{Enter}30{Enter}62000{Enter}{Enter}"   // 30.00 on 61000, the rest on 62000
             "{F10}Y{Enter}N{Enter}" +               // accepted; no job cost
             kEndRun);
  const std::string credit = Invoice("ACME01", "CR-20");
  ASSERT_FALSE(credit.empty()) << LastSnapshots(12);
  // Status 3 marks an open credit. Its amounts are stored negative, the total as well as the
  // parts, and the parts lie in consecutive fields.
  EXPECT_EQ(GetField(kInvoiceSlot, kInvStatus, credit), "3");
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvAmount, credit), -50);
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvFirstAmount, credit), -30);
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvFirstAmount + 1, credit), -20);
  EXPECT_EQ(FieldNumber(kInvoiceSlot, kInvDate, credit), Day(2024, 3, 15));
  EXPECT_EQ(GetField(kInvoiceSlot, kInvComment, credit), PadText("Returned toner", 25));
  EXPECT_EQ(GetField(kInvoiceSlot, kInvBeginningBalance, credit), "N");
  EXPECT_GT(FieldNumber(kInvoiceSlot, kInvPosition, credit), 0);
  // The ledger entry comes to 0: 50.00 on the payables account against -30.00 and -20.00.
  EXPECT_EQ(GLRecords("CR-20"),
            (std::vector<std::pair<std::string, double>>{{" 20000", 50}, {" 61000", -30}, {" 62000", -20}}));
  EXPECT_DOUBLE_EQ(VendorNumber("ACME01", kVenBalance), balance - 50);
  // The same credit lowers the vendor's field by 50.00 and raises the control total by 50.00, as
  // the two hold it with opposite signs.
  EXPECT_DOUBLE_EQ(VendorNumber("ACME01", kVenOpenCredit), openCredits - 50);
  EXPECT_DOUBLE_EQ(ControlTotal(), total + 50);

  const std::string report = ReportText();
  EXPECT_NE(report.find("Enter Open Credits Control Report"), std::string::npos) << report;
  EXPECT_NE(report.find("ACME01 Acme Office Products"), std::string::npos) << report;
  EXPECT_NE(report.find("       CR-20                          03/15/24              50.00         61000"
                        "               30.00       Returned toner"),
            std::string::npos)
      << report;
  // The second line of the distribution is printed alone, so the 73 spaces check that it stands in
  // the account column.
  EXPECT_NE(report.find("\n" + std::string(73, ' ') + " 62000               20.00 \n"), std::string::npos)
      << "the second line under the first's account: " << report;
  EXPECT_NE(report.find("             TOTAL CREDITS ADDED:     1                     50.00"), std::string::npos)
      << report;
  EXPECT_NE(report.find("*** End of Enter Open Credits Control Report ***"), std::string::npos);
}

// A beginning balance differs from an ordinary open credit in its flag and in the ledger; the
// vendor's balance still falls by the 40.00.
TEST_F(EnterCreditsTest, AnOpenCreditAsABeginningBalanceMovesTheBalanceButWritesNoGL) {
  const double balance = VendorNumber("DELTA2", kVenBalance);
  const double total = ControlTotal();
  CloseAllFiles();
  Run(3, std::string("N") +
             "Y{Enter}Y"         // beginning balances, and yes to message 074
             "{Enter}O"
             "DELTA2{Enter}OB-1{Enter}{Enter}40{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{F10}Y{Enter}N{Enter}" +
             kEndRun);
  EXPECT_TRUE(Showed("* * Entering Beginning Balances * *")) << Snapshots();
  const std::string credit = Invoice("DELTA2", "OB-1");
  ASSERT_FALSE(credit.empty()) << LastSnapshots(12);
  EXPECT_EQ(GetField(kInvoiceSlot, kInvBeginningBalance, credit), "Y");
  // An empty result is the point here: the same form in an ordinary run writes records under the
  // credit's number.
  EXPECT_TRUE(GLRecords("OB-1").empty());
  EXPECT_DOUBLE_EQ(VendorNumber("DELTA2", kVenBalance), balance - 40);
  EXPECT_DOUBLE_EQ(ControlTotal(), total + 40) << "the control total moves in a beginning-balance run too";
}

// The partner process holds the lock on the control total for the length of the test, so the
// program meets it at the moment of posting.
TEST_F(EnterCreditsTest, AnOpenCreditWaitsWhileAnotherWorkstationMovesTheControlTotal) {
  const std::string vendorFile = FileOf(PayablesFile::Vendor);
  // The name of the lock is made from the vendor file's name, so both sides must start from the
  // same file to meet on the same lock.
  suite::testing::PartnerProcess other({[vendorFile] {
    int16_t handle = 0;
    int status = 0;
    LockServiceOpenExclusive(VendorControlSemaphoreName(vendorFile), handle, status);
    return static_cast<int16_t>(status);
  }});
  // Without this the test could pass through a lock that was never taken.
  ASSERT_EQ(other.Run(0), kLockGranted);
  const double balance = VendorNumber("ACME01", kVenBalance);
  CloseAllFiles();
  // Everything up to the N is an ordinary credit of 25.00 that the user accepts; the lock comes
  // into play after that.
  Run(3, std::string(kOpenRun) +
             "OACME01{Enter}CR-21{Enter}{Enter}25{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{F10}Y{Enter}N{Enter}"
             "N"          // no retry
             "{Enter}"    // the credit stays on its form
             "{F8}" +     // and is dropped
             kEndRun);
  EXPECT_TRUE(Showed("in use by another program.")) << Snapshots();
  EXPECT_TRUE(terminal_->ShowedMessage("The credit was not posted; it is still on the screen.")) << terminal_->Messages();
  // Nothing may be half written: no credit on file, no ledger records and the vendor's balance as
  // before.
  EXPECT_TRUE(Invoice("ACME01", "CR-21").empty());
  EXPECT_TRUE(GLRecords("CR-21").empty());
  EXPECT_DOUBLE_EQ(VendorNumber("ACME01", kVenBalance), balance);
}

// BF-7781 is an invoice, not an open credit, yet its number is taken for this vendor: the two
// share one set of numbers.
TEST_F(EnterCreditsTest, AnOpenCreditNumberInUseForTheVendorIsRefused) {
  Run(3, std::string(kOpenRun) + "OBAYFRT{Enter}BF-7781{Enter}{Enter}" + kEndRun);
  EXPECT_TRUE(Showed("This invoice number is already on file for this vendor.")) << Snapshots();
}

// The credit date is typed as 03/05/24 because the usual 03/15/24 lies after the discount date of
// 03/11/24.
TEST_F(EnterCreditsTest, ASpecificCreditWithinTheDiscountPeriodTakesItsDiscountPart) {
  // The demo's A-10045 of ACME01: 412.50 on 61000, 2% by 03/11/24.
  const double balance = VendorNumber("ACME01", kVenBalance);
  CloseAllFiles();
  Run(3, std::string("YDctl.txt{Enter}{Enter}03/05/24{Enter}S") +
             "ACME01{Enter}A-10045{Enter}Y{Enter}"     // the invoice, confirmed
             "100{Enter}RET-1{Enter}{Enter}{F10}Y{Enter}" +  // 100.00 under RET-1, all on line 1
             kEndRun);
  // One detail record is expected, as the whole 100.00 goes to a single line.
  const std::vector<std::string> details = DetailsOf("RET-1");
  ASSERT_EQ(details.size(), 1u) << LastSnapshots(12);
  const std::string& d = details[0];
  EXPECT_EQ(GetField(kDetailSlot, kDtlKind, d), "5");
  EXPECT_EQ(FieldNumber(kDetailSlot, kDtlAmount, d), -100);
  // 2% of 100.00 is 2.00, the same rate as the invoice's 8.25 on 412.50, and it is stored negative
  // like the amount.
  EXPECT_EQ(FieldNumber(kDetailSlot, kDtlDiscount, d), -2);
  EXPECT_EQ(FieldNumber(kDetailSlot, kDtlDiscountDate, d), Day(2024, 3, 11));
  EXPECT_EQ(FieldNumber(kDetailSlot, kDtlDate, d), Day(2024, 3, 5));
  // The account is kept as text of six characters with a leading zero, while the ledger shows it
  // with a leading space.
  EXPECT_EQ(GetField(kDetailSlot, kDtlAccount, d), "061000");
  // The discount part stays in the detail; the ledger gets the 100.00 alone.
  EXPECT_EQ(GLRecords("RET-1"), (std::vector<std::pair<std::string, double>>{{" 20000", 100}, {" 61000", -100}}));
  EXPECT_DOUBLE_EQ(VendorNumber("ACME01", kVenBalance), balance - 100);
  const std::string report = ReportText();
  EXPECT_NE(report.find("              A-10045                         03/05/24              100.00          61000"
                        "             100.00        RET-1"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("     TOTAL CREDITS ADDED:     1                                     100.00"),
            std::string::npos)
      << report;
}

// The limit is what the earlier credit left: 980.00 - 80.00 = 900.00, so 950.00 is refused
// although it is less than the invoice. F8 then drops the form.
TEST_F(EnterCreditsTest, TheInvoiceIsShownWithWhatEarlierCreditsLeftAndTakesNoMore) {
  // BF-7781 of BAYFRT: 980.00 on 62000, credited 80.00 under DMG-01.
  Run(3, std::string(kOpenRun) + "SBAYFRT{Enter}BF-7781{Enter}Y{Enter}950{Enter}{Enter}{F8}" + kEndRun);
  EXPECT_TRUE(Showed("Credits......:       1        -80.00")) << Snapshots();
  EXPECT_TRUE(Showed("Net Invoice..:                900.00")) << Snapshots();
  EXPECT_TRUE(Showed("1.   62000        900.00")) << "the line less the earlier credit";
  EXPECT_TRUE(Showed("The credit is larger than the net amount of the invoice.")) << Snapshots();
  // Counts the details under the invoice, whatever their reference, to show that the refused
  // credit left none.
  int details = 0;
  for (const std::string& r : FileRecords(PayablesFile::Detail))
    if (GetField(kDetailSlot, kDtlInvoice, r) == PadText("BF-7781", 23)) ++details;
  EXPECT_EQ(details, 1) << "only the earlier credit";
}

// Two invoices are refused for different reasons in one run. After the first refusal the program
// asks for another number of the same vendor, so ACME01 is not typed again.
TEST_F(EnterCreditsTest, AnInvoiceSelectedForPaymentOrPaidTakesNoCredit) {
  // The demo's invoice is not selected for payment, so the date is set on file beforehand.
  ChangeInvoice("ACME01", "A-10045", kInvSelectedDate, Day(2024, 3, 20));
  Run(3, std::string(kOpenRun) +
             "SACME01{Enter}A-10045{Enter}{Enter}"  // selected for payment
             "A-10102{Enter}{Enter}" +              // pre-paid by check 1001: nothing left to pay
             kEndRun);
  EXPECT_TRUE(terminal_->ShowedMessage("Invoice has been selected or paid.")) << terminal_->Messages();
  EXPECT_TRUE(Showed("Invoice Already Paid, Press 'Return':")) << Snapshots();
}

// The counterpart of the rule for deletions: an ordinary invoice cannot be credited in a
// beginning-balance run.
TEST_F(EnterCreditsTest, ABeginningBalanceRunCreditsOnlyBeginningBalances) {
  Run(3, std::string("NY{Enter}Y{Enter}S") + "ACME01{Enter}A-10045{Enter}{Enter}" + kEndRun);
  EXPECT_TRUE(Showed("This entry was not entered as a beginning balance.")) << Snapshots();
}

// The transfer record written first is what makes the invoice one sent to job cost, so the program
// goes on to the job questions once the credit is accepted.
TEST_F(EnterCreditsTest, ACreditOfAnInvoiceSentToJobCostIsDistributedToo) {
  Open(2, 3);
  JobCostTransferRecord sent;
  sent.vendorId = "ACME01";
  sent.invoiceNumber = PadText("A-10045", 23);
  sent.jobNumber = "J1001 ";
  sent.phaseCode = "02";
  sent.costCode = "CONC  ";
  sent.amount = 412.50;
  // Type '1' is the invoice's own transfer; the credit's is found below as type '5'. The reference
  // is blank here, as it is in the key.
  sent.type = '1';
  sent.reference = std::string(8, ' ');
  ASSERT_EQ(AddRecordWithKeys(kJobCostTransferSlot, JobCostTransferLayout().Pack(sent),
                              {JobCostTransferKey("ACME01", "A-10045", '1', "")}),
            0);
  CloseAllFiles();
  // The 60.00 is typed twice, first as the credit and then as the amount for the job.
  Run(3, std::string(kOpenRun) +
             "SACME01{Enter}A-10045{Enter}Y{Enter}60{Enter}RET-3{Enter}{Enter}{F10}Y{Enter}"
             "Y{Enter}{Enter}J1001{Enter}02{Enter}CONC{Enter}60{Enter}{F10}Y{Enter}" +  // all 60.00 to J1001
             kEndRun);
  std::vector<JobCostTransferRecord> credits;
  for (const std::string& r : FileRecords(PayablesFile::JobCostTransfer)) {
    // The invoice's own transfer is in the same file, so the records are sorted out by type before
    // they are counted.
    const JobCostTransferRecord j = JobCostTransferLayout().Unpack(r);
    if (j.type == '5') credits.push_back(j);
  }
  ASSERT_EQ(credits.size(), 1u) << LastSnapshots(12);
  // Stored negative, against the positive 412.50 of the invoice.
  EXPECT_EQ(credits[0].amount, -60);
  EXPECT_EQ(credits[0].reference, "RET-3   ");
  EXPECT_EQ(credits[0].date, Day(2024, 3, 1)) << "the invoice's date";
  // The transfer carries the position of the invoice it credits, which ties the two together.
  EXPECT_EQ(credits[0].invoicePosition, FieldNumber(kInvoiceSlot, kInvPosition, Invoice("ACME01", "A-10045")));
}

// Has no company set up in advance, so its test can make one without the demo's vendors.
class EnterCreditsEmptyTest : public OwerunTest {};

// The refusal comes at the start, before any question of the run, and leaving it must start the
// menu again.
TEST_F(EnterCreditsEmptyTest, WithoutVendorsTheRunIsRefused) {
  MakeCompany({.demo = false});
  Run(3, "{Enter}{Esc}");
  EXPECT_TRUE(Showed("There are no vendors on file.")) << Snapshots();
  EXPECT_EQ(StartedProgram(), "MENU.RTM");
}

}  // namespace
}  // namespace suite::testing_ap
