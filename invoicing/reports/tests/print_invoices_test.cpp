// Print Invoices over the demo company's current invoices (001001-001005): the
// front end on the in-memory terminal, which invoices a run prints and marks
// printed, an invoice another program holds, and a run that stops midway.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "invoicing/lib/tests/invoicing_fixture.h"
#include "invoicing/printing/print_invoices.h"
#include "invoicing/reports/invoicing_reports.h"
#include "runtime/files/tests/partner_process.h"
#include "runtime/reports/report_output.h"

namespace suite {
namespace {

// Runs invoice printing against company files built anew for each test, then compares two results:
// the invoice numbers on the report and the printed flags in the header file. A test first changes
// records through helpers that open and close files themselves, then calls Open, then prints
// either through the front end or by calling PrintInvoices directly. The report state is shared by
// the whole process, so SetUp resets it. PrintedFlags closes every open file, so it belongs after
// the run.
class PrintInvoicesTest : public testing_si::InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    CreateCompanyFiles('Y', 'Y', 'Y', 'N', true);
    InstallProgram("MENU.RTM");
    SharedReport() = ReportOutput{};
    RunningFunction(3, 1, "SI");
  }
  // Changes the header of current invoice `number` as `change` says.
  void ChangeHeader(const std::string& number, const std::function<void(InvoiceHeaderRecord&)>& change) {
    // The header file is the only one opened, so it takes slot 1, the slot RewriteCurrent names.
    // The read makes the record current, and the rewrite then replaces that same record.
    OpenInSlots({SiName(InvoicingFile::Header)});
    InvoiceHeaderRecord h = ReadRecord1<InvoiceHeaderRecord>(InvoiceHeaderLayout(), InvoiceHeaderKey1('C', number));
    change(h);
    RewriteCurrent(1, InvoiceHeaderLayout(), h);
    CloseAllFiles();
  }
  // The printed flag of every current invoice, in number order ("001001=Y ...").
  std::string PrintedFlags() {
    // A run leaves its files open, so they are closed first and the header file can take slot 1
    // for the pass.
    CloseAllFiles();
    OpenInSlots({SiName(InvoicingFile::Header)});
    std::string flags;
    // The key is the status letter followed by the number, so these bounds take in the current
    // invoices and leave out posted ones. Returning true carries the pass on to the next entry.
    PassOverKeyRange(1, 1, "C", "C999999", [&](const PassEntry& e) {
      const InvoiceHeaderRecord h = InvoiceHeaderLayout().Unpack(e.record);
      flags += h.invoiceNumber + "=" + h.printed + " ";
      return true;
    });
    CloseAllFiles();
    return flags;
  }
  // The invoice numbers a report shows, in the order printed.
  static std::vector<std::string> PrintedNumbers(const std::vector<std::string>& lines) {
    std::vector<std::string> numbers;
    // The label fills columns 39 to 55 counting from zero and the number 56 to 61, so a line needs
    // at least 62 characters. The match is by position, and a line shifted by even one column is
    // passed over.
    for (const std::string& line : lines)
      if (line.size() >= 62 && line.compare(39, 17, "Invoice Number..:") == 0) numbers.push_back(line.substr(56, 6));
    return numbers;
  }
  // Tests that call PrintInvoices directly bypass the program's frame, so this does the opening
  // the frame would do, including taking the module's shared hold.
  void Open() {
    Keys("");
    OpenInvoicingReportFiles();
    ASSERT_EQ(Shared().FileStatus, 0);
  }
};

TEST_F(PrintInvoicesTest, TheCurrentInvoicesPrintOnTheScreenAndAreMarkedPrinted) {
  Open();
  // Current; standard form; from the first to the last; the screen; leave the
  // report, then the Print Options.
  auto& keys = Keys("CI{Enter}{Enter}S{Esc}{F10}");
  // F10 leads to the module menu, which waits for a key the script no longer has, so the exception
  // is the expected end. The script also has no answer for the invoice message question, which is
  // asked only when a message is on file.
  EXPECT_THROW(PrintInvoicesFrontEnd(), KeyScriptExhausted);
  EXPECT_TRUE(keys.Showed("C - Current Invoices")) << Snapshots();
  EXPECT_TRUE(keys.Showed("S - Second Standard Form"));
  EXPECT_TRUE(keys.Showed("Invoicing Program Selections")) << "back in the module menu";
  EXPECT_EQ(PrintedNumbers(SharedReport().ScreenLines),
            (std::vector<std::string>{"001001", "001002", "001003", "001004", "001005"}));
  EXPECT_EQ(PrintedFlags(), "001001=Y 001002=Y 001003=Y 001004=Y 001005=Y ");
}

TEST_F(PrintInvoicesTest, WhichInvoicesARunPrints) {
  ChangeHeader("001002", [](InvoiceHeaderRecord& h) { h.accepted = kInvoiceVoided; });
  ChangeHeader("001004", [](InvoiceHeaderRecord& h) { h.kind = kKindBackorder; });
  OpenInSlots({ArName("CUST")});
  CustomerRecord cedar = ReadRecord1<CustomerRecord>(CustomerLayout(), CustomerKey("CEDAR2"));
  // Invoice 001003 is this customer's: the range run below skips it, while asking for that single
  // number prints it.
  cedar.printInvoices = 'N';
  RewriteCurrent(1, CustomerLayout(), cedar);
  CloseAllFiles();
  struct Case {
    const char* what;
    const char* first;
    const char* last;
    char status, runKind;
    std::vector<std::string> printed;
    const char* message;
  } cases[] = {
      {"a range leaves out the voided, the backorder and the customer who takes no invoices", "", "999999", 'C',
       kPrintCurrent, {"001001", "001005"}, nullptr},
      {"a single invoice prints whatever its customer's flag", "001003", "001003", 'C', kPrintCurrent, {"001003"},
       nullptr},
      {"a voided invoice never prints", "001002", "001002", 'C', kPrintCurrent, {},
       "There are no Current invoices to be printed."},
      {"the backorder run prints the remainders alone", "", "999999", 'C', kPrintBackorder, {"001004"}, nullptr},
      {"no posted invoices yet", "", "999999", 'P', kPrintPosted, {},
       "There are no Previously Posted invoices to be printed."},
  };
  // The cases share one set of files, so printed flags build up from case to case. The report
  // lines are cleared each time, so each comparison sees its own run only.
  for (const Case& c : cases) {
    Open();
    SharedReport().Destination = "S";
    SharedReport().ScreenLines.clear();
    auto& keys = Keys("{Esc}{Esc}");
    EXPECT_EQ(PrintInvoices(c.first, c.last, c.status, c.runKind, 'I', false), static_cast<int>(c.printed.size()))
        << c.what;
    EXPECT_EQ(PrintedNumbers(SharedReport().ScreenLines), c.printed) << c.what;
    if (c.message) {
      EXPECT_TRUE(keys.ShowedMessage(c.message)) << c.what << keys.Messages();
    }
    CloseAllFiles();
  }
  // The first case marks 001001 and 001005, the second 001003 and the backorder run 001004. The
  // voided 001002 stays N.
  EXPECT_EQ(PrintedFlags(), "001001=Y 001002=N 001003=Y 001004=Y 001005=Y ");
}

TEST_F(PrintInvoicesTest, AnInvoiceAnotherProgramHoldsIsRetriedOrSkipped) {
  // Another terminal holds the header of 001002 while this one prints to a disk file.
  const std::string headers = SiName(InvoicingFile::Header);
  // The codes -2 and -3 tell a failed open and a missing header apart from the lock's own answer,
  // where -1 means granted.
  suite::testing::PartnerProcess other({[headers] {
    if (testing_ar::OpenForAnotherProgram({headers}) != 0) return int16_t{-2};
    if (!SeekExactKey(1, 1, InvoiceHeaderKey1('C', "001002"))) return int16_t{-3};
    int16_t granted = 0;
    LockRecord(1, granted);
    return granted;
  }});
  ASSERT_EQ(other.Run(0), -1);
  Open();
  SharedReport().Destination = "D";
  SharedReport().DiskFileName = (dir_.path() / "INVOICES.TXT").string();
  // RETRY: no.
  auto& keys = Keys("N");
  // Declining the retry skips only 001002; the run goes on, giving four of the five invoices.
  EXPECT_EQ(PrintInvoices("", "999999", 'C', kPrintCurrent, 'I', false), 4);
  EXPECT_TRUE(keys.ShowedMessage("Invoice # 001002 is being updated by another program.  An invoice cannot be "
                                 "printed while it is being updated."))
      << keys.Messages();
  CloseAllFiles();
  other.Stop();
  std::ifstream in(dir_.path() / "INVOICES.TXT");
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> lines;
  // A form feed opening a page would shift its first line one column and hide the invoice number
  // from PrintedNumbers, so it is dropped.
  for (std::string line; std::getline(text, line);) lines.push_back(line.empty() || line[0] != '\f' ? line : line.substr(1));
  EXPECT_EQ(PrintedNumbers(lines), (std::vector<std::string>{"001001", "001003", "001004", "001005"}));
  EXPECT_EQ(PrintedFlags(), "001001=Y 001002=N 001003=Y 001004=Y 001005=Y ");
}

TEST_F(PrintInvoicesTest, InvalidDayOfMonthTermsStopTheRunAndLeaveThatInvoiceUnmarked) {
  // Terms 5 (001003's) with a due day no month has.
  OpenInSlots({*ArOptionsFileName("", "01")});
  ArOptionsRecord o = ReadRecord1<ArOptionsRecord>(ArOptionsLayout(), "AR");
  // The array counts from zero, so terms code 5 is at index 4.
  o.termsDueDays[4] = 31;
  RewriteCurrent(1, ArOptionsLayout(), o);
  CloseAllFiles();
  Open();
  SharedReport().Destination = "S";
  auto& keys = Keys("{Enter}{Esc}");
  // Only 001001 and 001002 are finished and counted. The head of 001003 is already out when its
  // due date fails, so the report shows three numbers, yet its flag stays N and the later invoices
  // are not reached.
  EXPECT_EQ(PrintInvoices("", "999999", 'C', kPrintCurrent, 'I', false), 2);
  EXPECT_TRUE(keys.ShowedMessage("The day-of-month terms (terms code 5) of invoice # 001003 are not valid, so its due "
                                 "date cannot be printed.  Printing has stopped."))
      << keys.Messages();
  EXPECT_EQ(PrintedNumbers(SharedReport().ScreenLines), (std::vector<std::string>{"001001", "001002", "001003"}))
      << "its page head was printed";
  CloseAllFiles();
  EXPECT_EQ(PrintedFlags(), "001001=Y 001002=Y 001003=N 001004=N 001005=N ");
}

// Building the table opens no files, so no fixture is needed. The opensOwnFiles answer comes from
// comparing with selection 1, not from the table, so adding a selection means looking at both.
TEST(InvoicingReportsProgram, HoldsPrintInvoicesOnly) {
  const ModuleProgram program = InvoicingReportsProgram();
  EXPECT_EQ(program.functions.count(1), 1u);
  for (int selection = 2; selection <= 4; ++selection) EXPECT_EQ(program.functions.count(selection), 0u) << selection;
  EXPECT_FALSE(program.opensOwnFiles(1));
  EXPECT_TRUE(program.opensOwnFiles(2)) << "nothing is opened for a report this program does not hold";
  EXPECT_EQ(program.notImplementedText, " The program selected does not exist.");
}

}  // namespace
}  // namespace suite
