// Invoice totals over the transaction file: one invoice's six transactions summed,
// counted and positioned, with a neighbouring invoice that must not be counted.
#include "receivables/lib/ar_invoices.h"

#include "receivables/lib/tests/ar_fixture.h"
#include "runtime/core/dates.h"

namespace suite {
namespace {

using testing_ar::ArFileTest;

// The conversion result is unwrapped without a check, so only real calendar dates may be passed.
int16_t Day(int y, int m, int d) { return DayNumberFromCivil({y, m, d}).value(); }

class ArInvoiceTest : public ArFileTest {
 protected:
  void SetUp() override {
    ArFileTest::SetUp();
    OpenInSlots({CreateArFile(ArFile::Transaction)});
    // Must match the slot given to AddTransaction below and to the summaries' fileSlot.
    ArShared().TransactionFileSlot = 1;
    // Invoice 001042 of ALDER1: a sale, its state tax, two payments (one forced), a
    // closed earlier sale of period 06 and an unforced write-off.
    struct Row { const char* type; const char* period; double amount; int16_t due; const char* ref; char status; };
    // The rows are not in key order, so the tests can tell the last key from the last row added.
    const Row rows[] = {
        {"SA", "07", 1000.005, Day(2024, 4, 14), "Order 77", 'O'},
        {"ST", "07", 50.00, Day(2024, 4, 14), "", 'O'},
        {"PA", "07", -400.00, kNoDate, "Chk 1204", 'O'},
        {"PA", "07", -100.00, kNoDate, "~FORCED~", 'O'},
        {"SA", "06", 200.00, Day(2024, 5, 1), "", 'C'},
        {"AD", "06", -0.01, kNoDate, "~UNFORCED~", 'C'},
    };
    for (const Row& r : rows) {
      TransactionRecord t = NewTransactionRecord("ALDER1", "001042", r.type, r.period);
      t.amount = r.amount;
      t.dueDate = r.due;
      t.reference = r.ref;
      t.status = r.status;
      ASSERT_EQ(AddTransaction(1, t), 0);
    }
    // The next invoice of the same customer and another customer's same number.
    TransactionRecord other = NewTransactionRecord("ALDER1", "001043", "SA", "07");
    other.amount = 999;
    ASSERT_EQ(AddTransaction(1, other), 0);
    // ALDER0 sorts just before the tested invoice and 001043 just after it, so a scan overrunning
    // either end adds 555 or 999.
    TransactionRecord elsewhere = NewTransactionRecord("ALDER0", "001042", "SA", "07");
    elsewhere.amount = 555;
    ASSERT_EQ(AddTransaction(1, elsewhere), 0);
  }
};

TEST_F(ArInvoiceTest, SumOfSixTransactionsRoundedAsAdded) {
  // Starting at -1 shows that the function sets the total itself.
  double total = -1;
  // The argument is the first 12 characters of the key: customer, then invoice. Adding unrounded
  // amounts would give 749.995.
  SumInvoiceTransactions("ALDER1001042", total);
  // 1000.01 + 50 - 400 - 100 + 200 - 0.01
  EXPECT_DOUBLE_EQ(total, 750.00);
  // The latest date comes from the closed sale of period 06, so closed transactions count here
  // too.
  EXPECT_EQ(ArShared().LatestDueDate, Day(2024, 5, 1));
}

TEST_F(ArInvoiceTest, SummaryCountsOpenClosedForcedAndCurrentPeriod) {
  InvoiceSummary summary;
  summary.customerId = "ALDER1";
  summary.invoiceNumber = "001042";
  summary.period = "07";
  summary.fileSlot = 1;
  // Slot 5 differs from the summary's slot 1, so a value not put back shows up at the end.
  Shared().FileSlot = 5;
  Shared().RecordOperation = 2;
  double total = 0;
  SummariseInvoice(summary, total);
  EXPECT_DOUBLE_EQ(total, 750.00);
  EXPECT_EQ(summary.openCount, 4);
  EXPECT_EQ(summary.closedCount, 2);
  // 200.00 - 0.01, the two rows with status C.
  EXPECT_DOUBLE_EQ(summary.closedAmount, 199.99);
  EXPECT_EQ(summary.currentPeriodCount, 4);
  EXPECT_EQ(summary.forcedCount, 1);
  EXPECT_EQ(summary.unforcedCount, 1);
  // One amount covers both marks: -100.00 forced and -0.01 unforced.
  EXPECT_DOUBLE_EQ(summary.forcedAmount, -100.01);
  EXPECT_EQ(summary.latestDueDate, Day(2024, 5, 1));
  // The period fills four characters, hence the two trailing blanks of the 18-character key.
  EXPECT_EQ(summary.firstKey, "ALDER1001042AD06  ");  // key order: AD06 before PA07 and SA06
  EXPECT_EQ(ArShared().RecordFoundFlag, -1);
  EXPECT_EQ(Shared().FileSlot, 5);  // the caller's slot and operation are kept
  EXPECT_EQ(Shared().RecordOperation, 2);
}

TEST_F(ArInvoiceTest, InvoiceWithoutTransactionsIsNotFound) {
  InvoiceSummary summary;
  summary.customerId = "ALDER1";
  summary.invoiceNumber = "009999";
  summary.period = "07";
  summary.fileSlot = 1;
  double total = -1;
  SummariseInvoice(summary, total);
  EXPECT_EQ(ArShared().RecordFoundFlag, 0);
  // The total is cleared from -1 even when nothing is found.
  EXPECT_EQ(total, 0);
  EXPECT_EQ(summary.openCount + summary.closedCount, 0);
}

TEST_F(ArInvoiceTest, PositionsOnTheInvoicesLastTransaction) {
  PositionOnLastInvoiceTransaction("ALDER1001042");
  EXPECT_EQ(Shared().FileStatus, 0);
  // Types sort AD, PA, SA, ST, so the state tax is last by key although the write-off was added
  // last.
  EXPECT_EQ(Shared().Files.KeyValue[1], "ALDER1001042ST07  ");
  // No slot or key is passed; the read depends on the shared state that positioning left.
  ReadRecord();
  EXPECT_DOUBLE_EQ(TransactionLayout().Unpack(Shared().Files.RecordBuffer[1]).amount, 50.0);
}

TEST_F(ArInvoiceTest, DuplicateTransactionKeyIsKept) {
  // Same customer, invoice, type and period as the fixture's state tax of 50.00, so both records
  // must count: 750.00 + 2.50.
  TransactionRecord again = NewTransactionRecord("ALDER1", "001042", "ST", "07");
  again.amount = 2.50;
  EXPECT_EQ(AddTransaction(1, again), 0);
  double total = 0;
  SumInvoiceTransactions("ALDER1001042", total);
  EXPECT_DOUBLE_EQ(total, 752.50);
}

}  // namespace
}  // namespace suite

#include "runtime/reports/printer_table.h"
#include "runtime/reports/report_output.h"

namespace suite {
namespace {

TEST(ArReportPage, PageBreakByDestination) {
  ArShared() = ArSharedBlock{};
  // On the screen the last line may be used: 19 + 1 = 20 still fits, 20 + 1 does not.
  ArShared().ScreenPageLength = 20;
  // On a printer the page breaks once lines plus needed reach the page length: 60 + 5 = 65 stays,
  // 61 + 5 = 66 breaks.
  SharedPrinterTable().Printers[1].LinesPerPage = 66;
  SharedPrinterTable().Printers[2].LinesPerPage = 60;
  struct Case { const char* destination; int needed; int lines; int expected; };
  const Case cases[] = {
      {"S", 1, 19, 0}, {"S", 1, 20, -1},
      {"1", 5, 60, 0}, {"1", 5, 61, -1},  // 66 lines: 5 more fit below line 61 only as a new page
      {"2", 5, 55, -1}, {"2", 5, 54, 0},
      {"D", 5, 61, -1},                   // disk files page like printer 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.destination) + " " + std::to_string(c.lines));
    SharedReport() = ReportOutput{};
    SharedReport().Destination = c.destination;
    // CheckPageBreak changes its line counter, so each case passes a copy.
    int lines = c.lines;
    EXPECT_EQ(CheckPageBreak(c.needed, lines), c.expected);
    if (c.expected == -1) {
      // A break also restarts the counter for the new page.
      EXPECT_EQ(lines, 0);
    }
  }
}

}  // namespace
}  // namespace suite
