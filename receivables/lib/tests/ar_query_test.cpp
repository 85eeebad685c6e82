// Query customer accounts: the lines it shows and prints, and the function driven
// by keys over the demo company (customer ALDER1 with a few transactions).
#include "receivables/lib/ar_query.h"

#include "receivables/lib/ar_files.h"
#include "receivables/lib/tests/ar_screen_fixture.h"
#include "runtime/core/dates.h"
#include "runtime/reports/report_output.h"

namespace suite {
namespace {

using testing_ar::ArScreenTest;

// Dates are held as day counts, so the offsets in Transaction can be added to them directly.
int16_t Day(const char* text) { return ParseDate(text).dayNumber; }

// Builds a transaction for ALDER1 from NewTransactionRecord's defaults, overwriting only what
// these tests look at. The status defaults to 'O' (open); pass 'C' for a closed one.
TransactionRecord Transaction(const std::string& invoice, const std::string& type, double amount, const char* date,
                              char status = 'O') {
  TransactionRecord t = NewTransactionRecord("ALDER1", invoice, type, "01");
  t.date = Day(date);
  t.amount = amount;
  t.status = status;
  // Drops the first three characters of the invoice, so "001001" gives "PO 001" padded to ten. An
  // invoice shorter than three characters would make substr throw.
  t.reference = PadText("PO " + invoice.substr(3), 10);
  // Only positive amounts get terms. A sale of 03/01/24 falls due on 03/31/24 and its discount
  // ends on 03/11/24; payments keep the dates a new record starts with.
  if (amount > 0) {
    t.dueDate = t.date + 30;
    t.discountDate = t.date + 10;
    t.discountPercent = 2;
  }
  return t;
}

TEST(QueryLines, TypeAndAccountNames) {
  EXPECT_EQ(TransactionTypeName("SA"), "Sale       ");
  EXPECT_EQ(TransactionTypeName("EP"), "EP Discount");
  EXPECT_EQ(TransactionTypeName("BB"), "Beg Balance");
  // An unknown code gives eleven blanks, the same width as the real names, so the columns after it
  // don't shift.
  EXPECT_EQ(TransactionTypeName("ZZ"), std::string(11, ' '));
  EXPECT_EQ(AccountTypeName('B'), "Balance Fwd");
  EXPECT_EQ(AccountTypeName('T'), "Temporary  ");
}

TEST(QueryLines, SelectionsListCurrentAllAndRanges) {
  // The two records differ in both status and date, so each selection can be seen to choose by the
  // right one.
  const TransactionRecord closed = Transaction("001001", "SA", 100, "03/01/24", 'C');
  const TransactionRecord open = Transaction("001002", "SA", 50, "03/20/24");
  EXPECT_FALSE(TransactionListed(closed, QuerySelection::Current, kNoDate, kNoDate));
  EXPECT_TRUE(TransactionListed(open, QuerySelection::Current, kNoDate, kNoDate));
  EXPECT_TRUE(TransactionListed(closed, QuerySelection::All, kNoDate, kNoDate));
  EXPECT_TRUE(TransactionListed(closed, QuerySelection::Range, kNoDate, kNoDate)) << "both dates blank: everything";
  EXPECT_TRUE(TransactionListed(closed, QuerySelection::Range, Day("03/01/24"), Day("03/01/24"))) << "bounds count";
  // The blank lower date sets no limit, but 03/20/24 lies past the upper bound of 03/19/24.
  EXPECT_FALSE(TransactionListed(open, QuerySelection::Range, kNoDate, Day("03/19/24")));
  EXPECT_TRUE(TransactionListed(open, QuerySelection::Range, Day("03/02/24"), kNoDate));
}

// Pins the fixed columns of the printed line by zero-based offset. A width changed in the line
// must be changed in the headings too, or the two drift apart.
TEST(QueryLines, APrintedTransactionSitsUnderItsHeadings) {
  const TransactionRecord t = Transaction("001001", "SA", 1234.5, "03/01/24");
  const std::string line = QueryReportTransactionLine(t);
  const auto headings = QueryReportColumnHeadings();
  EXPECT_EQ(line.size(), headings[1].size());
  EXPECT_EQ(line.substr(0, 18), "001001 Sale       ");
  EXPECT_EQ(line.substr(22, 8), "03/01/24");
  EXPECT_EQ(line.substr(31, 8), "03/31/24");
  EXPECT_EQ(line.substr(40, 8), "03/11/24");
  EXPECT_EQ(line.substr(49, 6), "  2.00");
  EXPECT_EQ(line.substr(56, 12), "     1234.50");
  // The amount fills offsets 56 to 67, so the six letters at 59 stand centred over it.
  EXPECT_EQ(headings[1].substr(59, 6), "Amount");
  EXPECT_EQ(line.substr(69), "PO 001    ");
  const std::string shown = QueryScreenLine(t);
  EXPECT_EQ(shown.size(), 80u);
  // The literals are split because a hex escape takes in all the hex digits that follow it;
  // written as one string, "\xB3001001" would be read as a single oversized character.
  EXPECT_NE(shown.find("\xB3" "001001" "\xB3" "Sale       " "\xB3"), std::string::npos);
}

TEST(QueryLines, TheTotalCountsTheListAndAnEmptyListSaysSo) {
  // The payment is negative and the amounts are summed with their sign: 100 - 40.25 = 59.75, with
  // a count of 2.
  const auto total = QueryReportTotalLines({Transaction("001001", "SA", 100, "03/01/24"),
                                            Transaction("001001", "PA", -40.25, "03/05/24")});
  ASSERT_EQ(total.size(), 2u);
  EXPECT_EQ(total[0].substr(56), "============");
  // The label and count take 26 characters and the gap 30, which puts the total at offset 56,
  // under the rule and the transaction amounts.
  EXPECT_EQ(total[1], "TOTAL TRANSACTIONS       2" + std::string(30, ' ') + "       59.75");
  EXPECT_EQ(QueryReportTotalLines({}),
            std::vector<std::string>{"*** There are no transactions to list for this customer ***"});
}

TEST(QueryLines, TheAdjustedBalanceAddsPendingInvoicesRoundedToCents) {
  CustomerRecord c = NewCustomerRecord("ALDER1", "DS1");
  c.balance = 150.25;
  // 150.25 + 49.755 is 200.005, a half cent that must come out as 200.01.
  c.invoicesPending = 49.755;
  EXPECT_DOUBLE_EQ(AdjustedBalance(c), 200.01);
  bool found = false;
  for (const std::string& line : QueryReportCustomerLines(c))
    if (line.find("Adjusted Balance:        200.01") != std::string::npos) found = true;
  EXPECT_TRUE(found);
}

class ArQueryTest : public ArScreenTest {
 protected:
  // The order matters: the base class prepares the work directory, the company record comes before
  // its receivables files, and the files must be open before a test can call Add.
  void SetUp() override {
    ArScreenTest::SetUp();
    CreateCompany();
    ASSERT_EQ(CreateReceivablesCompanyFiles("", "01", true), 0);
    // The query ends in the module menu, so the menu program has to be in place.
    InstallProgram("MENU.RTM");
    RunningFunction(2, 1);
    Keys("");
    OpenArFiles();
    ASSERT_EQ(Shared().FileStatus, 0);
    // The report is shared state; clearing it keeps lines left by an earlier run from satisfying a
    // check.
    SharedReport() = ReportOutput{};
  }
  // A failed ASSERT here returns from Add alone; the test that called it carries on.
  void Add(const TransactionRecord& t) { ASSERT_EQ(AddTransaction(ArShared().TransactionFileSlot, t), 0); }
  // Runs the query until the module menu waits for a key.
  testing_ar::RecordingTerminal& Query(const std::string& keys) {
    auto& terminal = Keys(keys);
    EXPECT_THROW(QueryCustomerAccounts(), KeyScriptExhausted);
    EXPECT_EQ(terminal.KeysLeft(), 0u);
    return terminal;
  }
};

TEST_F(ArQueryTest, OnlyClosedTransactionsShowNoCurrentTransactionsWithoutDetailKept) {
  // Set after SetUp has opened the files, directly in the shared options that the query reads.
  ArShared().Options.keepDetail = 'N';
  Add(Transaction("001001", "SA", 100, "03/01/24", 'C'));
  auto& keys = Query("ALDER1{Enter}{Enter}{Enter}{F10}");
  EXPECT_TRUE(keys.Showed("Alder Street Hardware"));
  EXPECT_TRUE(keys.Showed("Regular")) << "the account type is named";
  EXPECT_TRUE(keys.Showed("No current transactions found.")) << keys.Snapshots().back();
  EXPECT_FALSE(keys.Showed("SELECT TRANSACTIONS")) << "no selection menu without detail kept";
  // The last key taken is still in the shared screen state, which shows that F10 was what ended
  // the query.
  EXPECT_EQ(SharedScreen().InputResult, kKeyF10);
}

TEST_F(ArQueryTest, ARangeWithBothDatesBlankListsEveryTransactionThenAsksTheSelectionAgain) {
  ArShared().Options.keepDetail = 'Y';
  Add(Transaction("001001", "SA", 100, "03/01/24", 'C'));
  Add(Transaction("001002", "SA", 50, "03/20/24"));
  // Customer, continue, R, two blank dates, end of list, leave the menu, leave
  // the customer screen, F10.
  auto& keys = Query("ALDER1{Enter}{Enter}R{Enter}{Enter}{Enter}{Esc}{Esc}{F10}");
  // Both invoices and the end line must stand in one snapshot; separate Showed calls would also
  // pass if they appeared on different screens.
  bool both = false;
  for (const auto& shot : keys.Snapshots())
    if (shot.find("001001") != std::string::npos && shot.find("001002") != std::string::npos &&
        shot.find("END OF TRANSACTIONS LIST") != std::string::npos)
      both = true;
  EXPECT_TRUE(both) << keys.Snapshots().back();
  EXPECT_TRUE(keys.Showed("Range of Transactions"));
}

TEST_F(ArQueryTest, TenTransactionsFillAScreenOfEightThenEnd) {
  ArShared().Options.keepDetail = 'N';
  // Invoices run from 001001 to 001010, so the first screen should end at 001008 and the second
  // hold the last two.
  for (int k = 1; k <= 10; ++k) Add(Transaction("0010" + TwoDigits(k), "SA", 10.0 * k, "03/01/24"));
  auto& keys = Query("ALDER1{Enter}{Enter}{Enter}{Enter}{F10}");
  bool fullAfterEight = false, lastPage = false;
  for (const auto& shot : keys.Snapshots()) {
    if (shot.find("SCREEN FULL") != std::string::npos && shot.find("001008") != std::string::npos &&
        shot.find("001009") == std::string::npos)
      fullAfterEight = true;
    // The absence of 001001 proves that the first page was cleared and not merely added to.
    if (shot.find("END OF TRANSACTIONS LIST") != std::string::npos && shot.find("001010") != std::string::npos &&
        shot.find("001001") == std::string::npos)
      lastPage = true;
  }
  EXPECT_TRUE(fullAfterEight);
  EXPECT_TRUE(lastPage);
}

TEST_F(ArQueryTest, PPrintsACopyOfTheListToTheScreenReport) {
  ArShared().Options.keepDetail = 'N';
  Add(Transaction("001001", "SA", 100, "03/01/24"));
  // The payment carries the sale's invoice number, so "001001 Payment" below can only match the
  // second transaction's line.
  Add(Transaction("001001", "PA", -40, "03/05/24"));
  // Customer, continue, P at the end of the list, screen output, leave the
  // viewer, Enter, F10.
  Query("ALDER1{Enter}{Enter}P{Enter}S{Esc}{Enter}{F10}");
  const auto& lines = SharedReport().ScreenLines;
  auto has = [&](const std::string& text) {
    for (const auto& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("Query Customer Accounts"));
  EXPECT_TRUE(has("Customer ID.....: ALDER1  Alder Street Hardware"));
  EXPECT_TRUE(has("001001 Payment"));
  EXPECT_TRUE(has("TOTAL TRANSACTIONS       2"));
  EXPECT_TRUE(has("*** End of Query Customer Accounts ***"));
}

TEST_F(ArQueryTest, AnUnknownCustomerIsToldAndAskedAgain) {
  // The second Enter answers the message; F10 then has to be accepted at the customer prompt for
  // the script to reach the menu.
  auto& keys = Query("NOSUCH{Enter}{Enter}{F10}");
  EXPECT_TRUE(keys.Showed("This customer is not on file.")) << keys.Messages();
}

}  // namespace
}  // namespace suite
