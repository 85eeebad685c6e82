// Enter Transactions driven by keys in the in-memory terminal: a sale posted with
// its control-report line, F8 abandoning without a write and giving the
// automatic number back, a beginning balance refused after three wrong
// passwords, the generation of automatic transactions, and a customer added on
// the fly (and undone).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "receivables/duerun/tests/duerun_fixture.h"
#include "receivables/lib/ar_customer_reservation.h"
#include "receivables/lib/ar_fields.h"
#include "runtime/core/dates.h"
#include "runtime/files/tests/partner_process.h"

namespace suite::testing_ar {
namespace {

// F10 ends the fields, and a second F10 the final pass over them before Accept.
// Up to the amount: report on the screen, the working date, customer C100,
// type SA, product 1, the automatic invoice number, terms 2, the dates.
const char* const kSaleUpToAmount = "Y{Enter}{Enter}C100{Enter}{Enter}1{Enter}{Enter}2{Enter}{Enter}{Enter}{Enter}";

// A monthly sale of 50 to C100 from 02/01/24, never billed: due on 02/29/24.
AutoTransactionRecord DueMonthlySale(int16_t periods) {
  AutoTransactionRecord r = NewAutoTransactionRecord("C100", "01");
  r.transactionType = "SA";
  r.productCode = '1';
  r.amount = 50;
  r.taxCode = "T51";
  r.frequency = 'M';
  r.periodsToBill = periods;
  r.beginningDate = ParseDate("02/01/24").dayNumber;
  r.lastBilledDate = kDateNotSet;
  return r;
}

TEST_F(DuerunTest, SaleWithTerms2PostsTheRecordsAndItsControlReportLine) {
  Open(2);
  const int16_t date = ParseDate("03/15/24").dayNumber;
  Keys(std::string(kSaleUpToAmount) + "100{Enter}PO 4471{Enter}{Enter}{Enter}{Enter}{F10}{F10}Y{F10}{Enter}");
  EXPECT_THROW(EnterTransactions(), KeyScriptExhausted);  // the module menu waits at the end
  const std::string shown = Snapshots();
  Reopen();

  const CustomerRecord c = Customer("C100");
  EXPECT_DOUBLE_EQ(c.balance, 106.00) << shown;
  EXPECT_DOUBLE_EQ(c.ytdDebits, 106.00);
  const auto transactions = ReadAll(ArShared().TransactionFileSlot, TransactionLayout(), "C100");
  ASSERT_EQ(transactions.size(), 1u);
  const TransactionRecord& t = transactions[0];
  EXPECT_EQ(t.invoiceNumber, "001001");
  EXPECT_DOUBLE_EQ(t.amount, 106.00);
  EXPECT_EQ(t.date, date);
  EXPECT_EQ(t.dueDate, date + 30);       // "2% 10 Net30"
  EXPECT_EQ(t.discountDate, date + 10);
  EXPECT_FLOAT_EQ(t.discountPercent, 2);
  EXPECT_EQ(t.reference, "PO 4471   ");
  const auto gl = ReadAll(ArShared().TempGLFileSlot, TempGLTransactionLayout());
  EXPECT_EQ(gl.size(), 6u);
  EXPECT_EQ(Options().nextInvoiceNumber, "001002");

  const auto& lines = SharedReport().ScreenLines;
  bool found = false;
  for (const auto& line : lines)
    if (line.find("C100   001001 Sale") != std::string::npos && line.find("100.00") != std::string::npos &&
        line.find("PO 4471") != std::string::npos)
      found = true;
  EXPECT_TRUE(found) << "no control-report line";
  EXPECT_EQ(lines.back(), "*** End Of - Enter Transactions Control Report ***");
}

TEST_F(DuerunTest, EscapeFromTheInvoiceNumberReturnsToTheProductCode) {
  Open(2);
  const int16_t date = ParseDate("03/15/24").dayNumber;
  // Up to the invoice number; Escape goes back to the product code (kept with
  // Enter) and gives the taken number back; then the sale as usual.
  Keys("Y{Enter}{Enter}C100{Enter}{Enter}1{Enter}{Esc}{Enter}"
       "{Enter}2{Enter}{Enter}{Enter}{Enter}100{Enter}PO 4471{Enter}{Enter}{Enter}{Enter}{F10}{F10}Y{F10}{Enter}");
  EXPECT_THROW(EnterTransactions(), KeyScriptExhausted);
  const std::string shown = Snapshots();
  Reopen();
  const auto transactions = ReadAll(ArShared().TransactionFileSlot, TransactionLayout(), "C100");
  ASSERT_EQ(transactions.size(), 1u) << shown;
  EXPECT_EQ(transactions[0].invoiceNumber, "001001") << "the number given back is taken again";
  EXPECT_EQ(transactions[0].dueDate, date + 30) << shown;
  EXPECT_EQ(Options().nextInvoiceNumber, "001002");
}

TEST_F(DuerunTest, F8AtAcceptAbandonsWithoutAWriteAndGivesTheNumberBack) {
  Open(2);
  Keys(std::string(kSaleUpToAmount) + "100{Enter}{F10}{F10}{F8}{F10}");
  EXPECT_THROW(EnterTransactions(), KeyScriptExhausted);
  Reopen();
  EXPECT_DOUBLE_EQ(Customer("C100").balance, 0);
  EXPECT_TRUE(ReadAll(ArShared().TransactionFileSlot, TransactionLayout(), "C100").empty());
  EXPECT_TRUE(ReadAll(ArShared().TempGLFileSlot, TempGLTransactionLayout()).empty());
  EXPECT_EQ(Options().nextInvoiceNumber, "001001") << "nobody took 001002, so 001001 is given back";
}

TEST_F(DuerunTest, ThreeWrongPasswordsRefuseABeginningBalance) {
  OpenInSlots({ArOptionsFileName("", "01").value()});
  ArOptionsRecord options = ReadAll(1, ArOptionsLayout()).at(0);
  options.password = "SECRET";
  Shared().FileSlot = 1;
  PackRecord(ArOptionsLayout(), options);
  RewriteRecord();
  ASSERT_EQ(Shared().FileStatus, 0);
  CloseAllFiles();
  Open(2);
  // No report; BB; 057 continue; the report on the screen; three passwords.
  auto& keys = Keys("N{Enter}C100{Enter}BB{Enter}Y{Enter}one{Enter}{Enter}two{Enter}{Enter}three{Enter}{Enter}"
                    "{Enter}{Esc}{F10}");
  EXPECT_THROW(EnterTransactions(), KeyScriptExhausted);
  const std::string shown = Snapshots();
  int wrong = 0;  // the times the 048 box came up
  bool up = false;
  for (const auto& shot : keys.Snapshots()) {
    const bool now = shot.find("The password is not correct.") != std::string::npos;
    if (now && !up) ++wrong;
    up = now;
  }
  EXPECT_EQ(wrong, 3) << "048 after each wrong password, then 049";
  EXPECT_NE(shown.find("The password was entered wrongly three times."), std::string::npos) << shown;
  Reopen();
  EXPECT_DOUBLE_EQ(Customer("C100").balance, 0);
  EXPECT_TRUE(ReadAll(ArShared().TransactionFileSlot, TransactionLayout(), "C100").empty());
}

TEST_F(DuerunTest, AutomaticGenerationPostsWhatIsDueAndSkipsTheRest) {
  Open(2);
  const int16_t run = ParseDate("02/29/24").dayNumber;
  auto automatic = [](const char* id, char status, int16_t periods, const char* start, const char* last) {
    AutoTransactionRecord r = NewAutoTransactionRecord("C100", id);
    r.transactionType = "SA";
    r.productCode = '1';
    r.status = status;
    r.amount = 50;
    r.stateTax = 2.5f;
    r.taxCode = "T51";
    r.comment = "Monthly";
    r.frequency = 'M';
    r.periodsToBill = periods;
    r.beginningDate = ParseDate(start).dayNumber;
    r.lastBilledDate = *last ? ParseDate(last).dayNumber : kDateNotSet;
    return r;
  };
  const AutoTransactionRecord records[] = {
      automatic("01", 'A', 5, "12/31/23", "01/31/24"),  // due: next date 02/29/24
      automatic("02", 'I', 5, "12/31/23", "01/31/24"),  // inactive
      automatic("03", 'A', 0, "12/31/23", "01/31/24"),  // no periods left
      automatic("04", 'A', 5, "03/01/24", ""),          // starts later
      automatic("05", 'A', 5, "12/31/23", "02/15/24"),  // next date 03/15/24
      automatic("06", 'A', 5, "02/10/24", ""),          // never billed: due, last date = start
  };
  const int16_t slot = ArShared().AutoTransactionFileSlot;
  for (const auto& r : records)
    ASSERT_EQ(Add(slot, AutoTransactionLayout().Pack(r), {AutoTransactionKey(r.customerId, r.autoId)}), 0);
  std::string notes;
  EXPECT_EQ(GenerateAutomaticTransactions(run, notes), 2) << notes;
  EXPECT_EQ(notes, "");
  const auto stored = ReadAll(slot, AutoTransactionLayout());
  ASSERT_EQ(stored.size(), 6u);
  EXPECT_EQ(stored[0].lastBilledDate, run);
  EXPECT_EQ(stored[0].periodsToBill, 4);
  EXPECT_EQ(stored[0].lastInvoiceNumber, "001001");
  EXPECT_EQ(stored[4].lastBilledDate, ParseDate("02/15/24").dayNumber) << "not due: unchanged";
  EXPECT_EQ(stored[5].lastBilledDate, ParseDate("02/10/24").dayNumber) << "the start date, not the run date";
  EXPECT_EQ(stored[5].lastInvoiceNumber, "001002");
  EXPECT_DOUBLE_EQ(Customer("C100").balance, 105.00);
  EXPECT_EQ(Options().nextInvoiceNumber, "001003");
}

TEST_F(DuerunTest, AnAutomaticTransactionWhosePostingStopsLeavesNothingAndIsChargedOnceLater) {
  Open(2);
  const AutoTransactionRecord r = DueMonthlySale(5);
  const int16_t slot = ArShared().AutoTransactionFileSlot;
  ASSERT_EQ(Add(slot, AutoTransactionLayout().Pack(r), {AutoTransactionKey("C100", "01")}), 0);
  const int16_t glSlot = ArShared().TempGLFileSlot;
  ArShared().TempGLFileSlot = 0;  // the G/L step fails after the customer and the transaction
  std::string notes;
  EXPECT_EQ(GenerateAutomaticTransactions(ParseDate("02/29/24").dayNumber, notes), 0);
  ArShared().TempGLFileSlot = glSlot;
  EXPECT_NE(notes.find("G/L"), std::string::npos) << notes;
  EXPECT_NE(notes.find("nothing of it was written"), std::string::npos) << notes;
  EXPECT_DOUBLE_EQ(Customer("C100").balance, 0) << "the customer is not charged for a posting that stopped";
  EXPECT_TRUE(ReadAll(ArShared().TransactionFileSlot, TransactionLayout()).empty());
  const AutoTransactionRecord kept = ReadAll(slot, AutoTransactionLayout()).at(0);
  EXPECT_EQ(kept.periodsToBill, 5) << "the period is still to bill";
  EXPECT_EQ(kept.lastBilledDate, r.lastBilledDate);
  EXPECT_EQ(Options().nextInvoiceNumber, "001001") << "no number was used";
  notes.clear();
  EXPECT_EQ(GenerateAutomaticTransactions(ParseDate("02/29/24").dayNumber, notes), 1) << notes;
  EXPECT_DOUBLE_EQ(Customer("C100").balance, 50.00) << "the next run charges it once";
  EXPECT_EQ(Options().nextInvoiceNumber, "001002");
  notes.clear();
  EXPECT_EQ(GenerateAutomaticTransactions(ParseDate("02/29/24").dayNumber, notes), 0) << notes;
  EXPECT_DOUBLE_EQ(Customer("C100").balance, 50.00) << "and never again for the same period";
}

TEST_F(DuerunTest, ACustomerHeldOnAnotherTerminalIsSkippedAndItsAutomaticRecordKept) {
  // Another terminal, started before this one opens anything: it opens the
  // customer file and locks C100.
  const auto other = HoldCustomerElsewhere("C100");
  ASSERT_EQ(other->Run(0), -1);

  Open(2);
  const AutoTransactionRecord r = DueMonthlySale(3);
  const int16_t slot = ArShared().AutoTransactionFileSlot;
  ASSERT_EQ(Add(slot, AutoTransactionLayout().Pack(r), {AutoTransactionKey("C100", "01")}), 0);

  std::string notes;
  EXPECT_EQ(GenerateAutomaticTransactions(ParseDate("02/29/24").dayNumber, notes), 0);
  other->Stop();
  EXPECT_NE(notes.find("C100  /01: the customer is in use by another program"), std::string::npos) << notes;
  const AutoTransactionRecord kept = ReadAll(slot, AutoTransactionLayout()).at(0);
  EXPECT_EQ(kept.lastBilledDate, kDateNotSet);
  EXPECT_EQ(kept.periodsToBill, 3);
  EXPECT_DOUBLE_EQ(Customer("C100").balance, 0);
  EXPECT_EQ(Options().nextInvoiceNumber, "001001") << "no number used";
}

TEST_F(DuerunTest, TheFirstUnappliedCreditOfACustomerIsAccepted) {
  Open(2);
  // No report; C100; CR product 1; invoice "0     " kept; the date; 40; comment.
  Keys("N{Enter}C100{Enter}CR{Enter}1{Enter}{Enter}{Enter}40{Enter}{F10}{F10}Y{F10}");
  EXPECT_THROW(EnterTransactions(), KeyScriptExhausted);
  const std::string shown = Snapshots();
  Reopen();
  EXPECT_DOUBLE_EQ(Customer("C100").balance, -40) << shown;
  const auto transactions = ReadAll(ArShared().TransactionFileSlot, TransactionLayout(), "C100");
  ASSERT_EQ(transactions.size(), 1u);
  EXPECT_EQ(transactions[0].invoiceNumber, "0     ");
  EXPECT_EQ(transactions[0].dueDate, kNoDate);
}

TEST_F(DuerunTest, ACustomerAddedOnTheFlyTakesASaleAtOnce) {
  Open(2);
  // Report on the screen; the date; C200 is not on file: add it, name it, end
  // the form with F10 and accept; then the sale of 100 as for C100.
  Keys("Y{Enter}{Enter}C200{Enter}YHarbor Tools{Enter}{F10}Y"
       "{Enter}1{Enter}{Enter}2{Enter}{Enter}{Enter}{Enter}100{Enter}PO 4471{Enter}{Enter}{Enter}{Enter}{F10}{F10}Y{F10}"
       "{Enter}");
  EXPECT_THROW(EnterTransactions(), KeyScriptExhausted);
  const std::string shown = Snapshots();
  Reopen();
  const CustomerRecord c = Customer("C200");
  EXPECT_EQ(c.name, PadText("Harbor Tools", c.name.size())) << shown;
  EXPECT_EQ(c.taxCode, "DS1") << "the first tax code of the file";
  const auto transactions = ReadAll(ArShared().TransactionFileSlot, TransactionLayout(), "C200");
  ASSERT_EQ(transactions.size(), 1u) << shown;
  EXPECT_GT(c.balance, 100.00) << "the sale with the taxes of DS1";
  EXPECT_DOUBLE_EQ(transactions[0].amount, c.balance);
}

// A program killed during the add-on-the-fly form left C200's placeholder: entry
// takes no transaction for it and offers to finish the add; finished, C200 is a
// customer that postings take.
TEST_F(DuerunTest, AnUnfinishedCustomerTakesNoTransactionUntilItsAddIsFinished) {
  OpenInSlots({Name("CUST")});
  ASSERT_EQ(ReserveCustomerId(1, "C200", "T51"), 0);
  CloseAllFiles();
  Open(2);
  auto& keys = Keys("Y{Enter}{Enter}C200{Enter}NN");  // neither finish nor remove
  EXPECT_THROW(EnterTransactions(), KeyScriptExhausted);
  EXPECT_TRUE(keys.ShowedMessage("Customer C200 was left unfinished when it was being added.")) << keys.Messages();
  Reopen();
  EXPECT_TRUE(ReadAll(ArShared().TransactionFileSlot, TransactionLayout(), "C200").empty());
  EXPECT_TRUE(ReadAll(ArShared().TempGLFileSlot, TempGLTransactionLayout()).empty());
  CloseAllFiles();

  Open(2);
  Keys("Y{Enter}{Enter}C200{Enter}YHarbor Tools{Enter}{F10}Y");  // finish; entry goes on to the type
  EXPECT_THROW(EnterTransactions(), KeyScriptExhausted);
  const std::string shown = Snapshots();
  Reopen();
  EXPECT_EQ(Customer("C200").name, PadText("Harbor Tools", 25)) << shown;
  ArShared().CurrentCustomerId = "C200";
  int16_t locked = 0;
  ReadActiveCustomerRecord(locked, 1, 0);
  EXPECT_EQ(ArShared().RecordFoundFlag, -1) << "postings take the finished customer";
  UnlockRecord(1);
}

TEST_F(DuerunTest, UndoInTheOnTheFlyFormLeavesNoCustomer) {
  Open(2);
  Keys("N{Enter}C200{Enter}YHarbor Tools{Enter}{F8}{F10}");
  EXPECT_THROW(EnterTransactions(), KeyScriptExhausted);
  const std::string shown = Snapshots();
  Reopen();
  for (const auto& c : ReadAll(ArShared().CustomerFileSlot, CustomerLayout()))
    EXPECT_NE(c.id, "C200  ") << shown;
}

const char* const kNegativeRefused = "A negative amount cannot be entered for this transaction type.";

TEST_F(DuerunTest, ASaleOfMinusFiveIsRefusedWithItsMessage) {
  Open(2);
  // No report; C100; SA product 1; the automatic number, terms, dates; -5.
  auto& keys = Keys("N{Enter}C100{Enter}{Enter}1{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}-5{Enter}{Enter}");
  EXPECT_THROW(EnterTransactions(), KeyScriptExhausted);
  EXPECT_TRUE(keys.ShowedMessage(kNegativeRefused)) << keys.Messages();
  Reopen();
  EXPECT_EQ(TransactionsOf("SA"), 0u);
  EXPECT_DOUBLE_EQ(Customer("C100").balance, 0);
}

TEST_F(DuerunTest, AnAdjustmentOfMinusFiveIsPostedNegative) {
  Open(2);
  AddSaleOnFile();
  // AD product 1 on invoice 000500; the date; -5; the comment; F10 from the invoice
  // number after the fields wrapped round, F10 through the final pass, accept.
  auto& keys = Keys("N{Enter}C100{Enter}AD{Enter}1{Enter}000500{Enter}{Enter}-5{Enter}{Enter}{F10}{F10}Y{F10}");
  EXPECT_THROW(EnterTransactions(), KeyScriptExhausted);
  EXPECT_FALSE(keys.ShowedMessage(kNegativeRefused)) << keys.Messages();
  Reopen();
  const auto transactions = ReadAll(ArShared().TransactionFileSlot, TransactionLayout(), "C100");
  ASSERT_EQ(TransactionsOf("AD"), 1u) << keys.Messages();
  for (const auto& t : transactions) {
    if (t.transactionType != "AD") continue;
    EXPECT_DOUBLE_EQ(t.amount, -5.00) << "an AD keeps the sign entered";
  }
  EXPECT_DOUBLE_EQ(Customer("C100").balance, -5.00);
}

TEST_F(DuerunTest, LeavingTheInvoiceNumberWithF10StillChecksThatTheInvoiceExists) {
  Open(2);
  AddSaleOnFile();
  // A payment of 25 on 000500; back round to the invoice number, 999999 and F10.
  auto& keys = Keys("N{Enter}C100{Enter}PA{Enter}{Enter}000500{Enter}{Enter}25{Enter}{Enter}999999{F10}{Enter}");
  EXPECT_THROW(EnterTransactions(), KeyScriptExhausted);
  EXPECT_TRUE(keys.ShowedMessage("Invoice #999999 does not exist for this customer.")) << keys.Messages();
  EXPECT_FALSE(keys.Showed("Accept (Y/N)"));
  Reopen();
  EXPECT_EQ(TransactionsOf("PA"), 0u);
}

TEST_F(DuerunTest, TheFinalPassBeforeAcceptLetsEveryFieldBeChangedOnceMore) {
  Open(2);
  // The sale of 100 ended with F10 at the tax status; in the pass the amount becomes 200.
  auto& keys = Keys("N{Enter}C100{Enter}{Enter}1{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}100{Enter}PO 4471{Enter}"
                    "{F10}{Enter}{Enter}{Enter}{Enter}{Enter}200{Enter}{F10}Y{F10}");
  EXPECT_THROW(EnterTransactions(), KeyScriptExhausted);
  Reopen();
  const auto transactions = ReadAll(ArShared().TransactionFileSlot, TransactionLayout(), "C100");
  ASSERT_EQ(transactions.size(), 1u) << keys.Messages();
  EXPECT_DOUBLE_EQ(transactions[0].amount, 212.00) << "200.00 with 5 % state and 1 % county tax";
}

TEST_F(DuerunTest, TheProductCodeStandsBelowTheTypeAndGoesWithATypeWithoutOne) {
  Open(2);
  // SA product 1; Escape back to the product code and to the type; CI.
  auto& keys = Keys("N{Enter}C100{Enter}{Enter}1{Enter}{Esc}{Esc}CI{Enter}");
  EXPECT_THROW(EnterTransactions(), KeyScriptExhausted);
  const auto row = [](const std::string& shot, int r) { return shot.substr(static_cast<size_t>(r - 1) * 81, 80); };
  bool shownAtItsPlace = false;
  for (const auto& shot : keys.Snapshots())
    if (row(shot, 3).rfind("Product Code: 1", 0) == 0) shownAtItsPlace = true;
  EXPECT_TRUE(shownAtItsPlace) << keys.Snapshots().front();
  const std::string last = keys.Snapshots().back();
  EXPECT_EQ(row(last, 2).substr(14, 2), "CI") << last;
  EXPECT_EQ(row(last, 3).substr(14, 1), " ") << "the product code of the sale stays on screen:\n" << last;
}

TEST_F(DuerunTest, AFailedPostingGivesTheAutomaticNumberBack) {
  Open(2);
  ArShared().TransactionFileSlot = 0;  // the transaction cannot be written
  auto& keys = Keys(std::string(kSaleUpToAmount) + "100{Enter}{F10}{F10}Y{Enter}");
  EXPECT_THROW(EnterTransactions(), KeyScriptExhausted);
  bool told = false;
  for (const auto& m : keys.Snapshots())
    if (m.find("The posting stopped") != std::string::npos) told = true;
  EXPECT_TRUE(told) << keys.Messages();
  Reopen();
  EXPECT_EQ(Options().nextInvoiceNumber, "001001") << "the number of a posting that failed is given back";
}

TEST_F(DuerunTest, ACustomerPickedWithF2IsShownInTheCustomerIdField) {
  Open(2);
  auto& keys = Keys("N{Enter}{F2}{Enter}");
  EXPECT_THROW(EnterTransactions(), KeyScriptExhausted);
  EXPECT_EQ(keys.Snapshots().back().substr(0, 21), "Customer ID.: ALDER1 ") << keys.Snapshots().back();
}

TEST_F(DuerunTest, F1OnTheCustomerIdShowsItsHelp) {
  Open(2);
  auto& keys = Keys("N{Enter}{F1}");
  EXPECT_THROW(EnterTransactions(), KeyScriptExhausted);
  EXPECT_TRUE(keys.Showed("The ID of the customer, up to 6 characters.")) << keys.Snapshots().back();
  EXPECT_FALSE(keys.Showed("No help text"));
}

// A customer file damaged on disk (its pages past the first scribbled over): the
// seek of a customer says the file's status, and never offers to add a customer
// into the damaged file.
TEST_F(DuerunTest, ADamagedCustomerFileSaysItsStatusAndOffersNoAdd) {
  OpenInSlots({Name("CUST")});
  for (int k = 0; k < 2000; ++k) {
    char id[8];
    std::snprintf(id, sizeof id, "D%05d", k);
    CustomerRecord c = NewCustomerRecord(id, "T51");
    c.name = PadText(std::string("Damaged Customer ") + id, 25);
    ASSERT_EQ(Add(1, CustomerLayout().Pack(c), {CustomerKey(c.id), CustomerClassKey(c), CustomerNameKey(c)}), 0);
  }
  CloseAllFiles();
  // The damage is on disk, seen by a program that opens the file afresh.
  CloseKeptConnections();
  const std::string file = Name("CUST");
  const auto size = std::filesystem::file_size(file);
  {
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(8 * 4096);
    out << std::string(size - 9 * 4096, '\xA5');
  }
  Open(2);
  auto& keys = Keys("N{Enter}D01500{Enter}{Enter}");
  EXPECT_THROW(EnterTransactions(), KeyScriptExhausted);
  EXPECT_FALSE(keys.Showed("CUSTOMER NOT FOUND")) << keys.Messages();
  EXPECT_TRUE(keys.Showed("(file status 131)")) << keys.Messages();
}

TEST_F(DuerunTest, AnAmountTooLargeForTheScreenAndTheReportIsRefused) {
  Open(2);
  // 999999999.99 fits the field, but not with its taxes.
  auto& keys = Keys("N{Enter}C100{Enter}{Enter}1{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}999999999.99{Enter}{Enter}");
  EXPECT_THROW(EnterTransactions(), KeyScriptExhausted);
  EXPECT_TRUE(keys.ShowedMessage(
      "The transaction total would be too large to show and print.  Enter a smaller amount."))
      << keys.Messages();
  Reopen();
  EXPECT_EQ(TransactionsOf("SA"), 0u);
}

}  // namespace
}  // namespace suite::testing_ar

namespace suite::testing_ar {
namespace {

// DUERUN holds the account query, transaction entry and journal creation; the other
// processing selections are not in its table and meet the "does not exist" text.
TEST(DuerunFunctionTable, HoldsTheSevenSelectionsOfTheProcessingGroup) {
  const ModuleProgram program = DuerunProgram();
  for (int selection = 1; selection <= 8; ++selection) {
    const bool held = selection <= 7;
    EXPECT_EQ(program.functions.count(selection), held ? 1u : 0u) << "selection " << selection;
  }
  EXPECT_EQ(program.notImplementedText, " The program selected does not exist.");
}

}  // namespace
}  // namespace suite::testing_ar
