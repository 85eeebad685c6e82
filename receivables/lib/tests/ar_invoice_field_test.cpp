// The invoice-number field and its open-invoice pick list, driven by keys over the
// demo company with a few invoices of customer ALDER1.
#include "receivables/lib/ar_invoice_field.h"

#include "receivables/lib/ar_files.h"
#include "receivables/lib/tests/ar_screen_fixture.h"
#include "runtime/core/dates.h"

namespace suite {
namespace {

using testing_ar::ArScreenTest;

// Tests how an invoice number is typed, checked and picked from the list of open invoices. The
// rules for numbers, balance text and discounts are tested first as plain functions, then the
// field is driven by keys over transactions added with Sale and Credit. The list works out each
// invoice's balance from its transactions and compares the day passed to EnterInvoiceNumberField
// with the discount date. The result is left in CurrentInvoiceNumber(), padded to six characters,
// and the way the field ended in InputResult.
const char* kInvoiceField = "[M0801]INVOICE #: [H]<A{2 80}081206163>";

class ArInvoiceFieldTest : public ArScreenTest {
 protected:
  // The customer, the blank invoice number, the field's markup and the list's menu line must all
  // be in place before the field runs, because the form of the call used by most tests does not
  // take them as arguments. The function is chosen before the files are opened, since it decides
  // their slots.
  void SetUp() override {
    ArScreenTest::SetUp();
    CreateCompany();
    ASSERT_EQ(CreateReceivablesCompanyFiles("", "01", true), 0);
    InstallProgram("MENU.RTM");
    RunningFunction(2, 1);  // query: customer and transaction files open
    Keys("");
    OpenArFiles();
    ASSERT_EQ(Shared().FileStatus, 0);
    ArShared().CurrentCustomerId = "ALDER1";
    CurrentInvoiceNumber() = std::string(6, ' ');
    auto& screen = SharedScreen();
    screen.MarkupStart = 1;
    screen.MarkupLines[1] = kInvoiceField;
    screen.MarkupLines[2].clear();
    screen.MenuLines[0] = "01Y000211001194301@@< Select Invoice >";
  }

  // A sale of `amount` on 03/01/24, due 03/31/24, 2 % discount until 03/11/24.
  void Sale(const std::string& invoice, double amount, char status = 'O', const std::string& type = "SA") {
    // The record goes in under two keys built from its own fields, so these must be filled before
    // it is added. A sale counts as open unless the caller passes another status.
    TransactionRecord t = NewTransactionRecord("ALDER1", invoice, type, "01");
    t.date = Day("03/01/24");
    t.dueDate = Day("03/31/24");
    t.discountDate = Day("03/11/24");
    t.discountPercent = 2;
    t.amount = amount;
    t.status = status;
    ASSERT_EQ(AddTransaction(ArShared().TransactionFileSlot, t), 0);
  }
  // A credit of the invoice (no dates).
  void Credit(const std::string& invoice, const std::string& type, double amount) {
    // The amount is stored with the sign it is given, so a caller passes a negative one to lower
    // the balance. With no due date here, the date in a list row has to come from the sale.
    TransactionRecord t = NewTransactionRecord("ALDER1", invoice, type, "01");
    t.date = Day("03/05/24");
    t.amount = amount;
    ASSERT_EQ(AddTransaction(ArShared().TransactionFileSlot, t), 0);
  }
  static int16_t Day(const char* text) { return ParseDate(text).dayNumber; }
};

// With automatic numbering, digits are padded on the left with zeros and letters are refused;
// without it, text is kept and padded on the right with blanks. Zero is the exception in both
// modes: "0" and "000" become "0" and five blanks, never "000000". An empty entry is accepted as
// six blanks.
TEST(InvoiceNumberRules, TypedNumbersAreKeptAsTheFieldStoresThem) {
  struct Case {
    const char* typed;
    bool autoNumbering;
    bool accepted;
    const char* stored;
  } cases[] = {
      {"123", true, true, "000123"},   {"  12", true, true, "000012"}, {"12A", true, false, ""},
      {"0", false, true, "0     "},    {"0", true, true, "0     "},    {"000", false, true, "0     "},
      {"AB12", false, true, "AB12  "}, {"", true, true, "      "},
  };
  for (const Case& c : cases) {
    std::string number;
    // The number is compared only when it was accepted; after a refusal its content is not relied
    // on.
    EXPECT_EQ(NormaliseTypedInvoiceNumber(c.typed, c.autoNumbering, number), c.accepted) << c.typed;
    if (c.accepted) {
      EXPECT_EQ(number, c.stored) << c.typed;
    }
  }
  // A blank between digits passes this check, but a dash does not.
  EXPECT_EQ(IsDigitsOrBlanks("12 4"), -1);
  EXPECT_EQ(IsDigitsOrBlanks("12-4"), 0);
  EXPECT_EQ(IsDigitsOrBlanks("123456X"), -1) << "only the first six count";
}

// As a double, 2.675 is slightly less than its written value, so plain rounding would give 2.67;
// the expected 2.68 needs a correction. A tiny negative balance must not show as "-0.00".
TEST(InvoiceNumberRules, BalancesShowTwoDecimalsRoundedHalfAwayFromZero) {
  EXPECT_EQ(FormatBalanceText(12.5), "12.50");
  EXPECT_EQ(FormatBalanceText(3), "3.00");
  EXPECT_EQ(FormatBalanceText(2.675), "2.68");
  EXPECT_EQ(FormatBalanceText(-3), "-3.00");
  EXPECT_EQ(FormatBalanceText(-0.001), "0.00");
}

// The day must be strictly before the discount date: 03/10/24 earns the mark and 03/11/24 does
// not. A percent of 0.004 is too small to count.
TEST(InvoiceNumberRules, TheDiscountMarkNeedsAnOpenDateAPercentAndNoEarlyPayment) {
  const int16_t discountDate = ParseDate("03/11/24").dayNumber;
  EXPECT_TRUE(EarlyPaymentDiscountOpen(discountDate - 1, discountDate, 2, false)) << "paid the day before";
  EXPECT_FALSE(EarlyPaymentDiscountOpen(discountDate, discountDate, 2, false)) << "paid on the discount date";
  EXPECT_FALSE(EarlyPaymentDiscountOpen(discountDate - 1, discountDate, 0.004f, false));
  EXPECT_FALSE(EarlyPaymentDiscountOpen(discountDate - 1, discountDate, 2, true)) << "discount already taken";
  EXPECT_FALSE(EarlyPaymentDiscountOpen(kNoDate, kNoDate, 2, false)) << "a credit has no discount date";
}

TEST_F(ArInvoiceFieldTest, AutomaticNumberingPadsWithZerosAndRefusesLetters) {
  ArShared().Options.autoNumbering = 'Y';
  // 12A is refused but stays in the field, so End and a backspace leave 12, and the 3 makes it
  // 123, stored as 000123.
  auto& keys = Keys("12A{Enter}{End}{BS}3{Enter}");
  EnterInvoiceNumberField(Day("03/08/24"), false);
  EXPECT_EQ(CurrentInvoiceNumber(), "000123");
  EXPECT_EQ(SharedScreen().InputResult, 0);
  EXPECT_EQ(keys.Bells(), 1) << "12A is refused with the bell";
  EXPECT_EQ(SharedScreen().MarkupLines[1], kInvoiceField) << "the field's markup is put back";
}

TEST_F(ArInvoiceFieldTest, ZeroWithoutAutomaticNumberingIsTheUnappliedInvoice) {
  ArShared().Options.autoNumbering = 'N';
  Keys("0{Enter}");
  EnterInvoiceNumberField(Day("03/08/24"), false);
  EXPECT_EQ(CurrentInvoiceNumber(), "0     ");
}

// The last argument is false, so Enter on the blank field does not open the list; it rings and the
// field waits for another key. Esc then ends it with InputResult 2 and the number still blank.
TEST_F(ArInvoiceFieldTest, EnterOnABlankFieldRingsUnlessItListsAndEscapeLeaves) {
  auto& keys = Keys("{Enter}{Esc}");
  EnterInvoiceNumberField(Day("03/08/24"), false);
  EXPECT_EQ(keys.Bells(), 1);
  EXPECT_EQ(SharedScreen().InputResult, 2);
  EXPECT_EQ(CurrentInvoiceNumber(), "      ");
}

// F10 does not discard the entry: 4711 is stored and padded to six characters. The caller has to
// test InputResult before using the number.
TEST_F(ArInvoiceFieldTest, F10KeepsWhatWasTypedAndReturnsTheKey) {
  ArShared().Options.autoNumbering = 'N';
  Keys("4711{F10}");
  EnterInvoiceNumberField(Day("03/08/24"), false);
  EXPECT_EQ(SharedScreen().InputResult, kKeyF10);
  EXPECT_EQ(CurrentInvoiceNumber(), "4711  ");
}

// The balances are 100 for 001001, 50 - 50 = 0 for 001002 and 20 - 0.40 = 19.60 for 001004.
// Invoice 001003 still has 75 but is left out because its status is C. Two rows remain, so one
// Down reaches 001004.
TEST_F(ArInvoiceFieldTest, TheListShowsOnlyInvoicesWithABalanceAndMarksOpenDiscounts) {
  Sale("001001", 100);                  // open, discount still open on 03/08
  Sale("001002", 50);
  Credit("001002", "PA", -50);          // paid: balance 0
  Sale("001003", 75, 'C');              // closed
  Sale("001004", 20);
  Credit("001004", "EP", -0.40);        // early payment taken: no mark
  auto& keys = Keys("{F2}{Down}{Enter}");
  EnterInvoiceNumberField(Day("03/08/24"), false);
  EXPECT_EQ(CurrentInvoiceNumber(), "001004");
  EXPECT_EQ(SharedScreen().InputResult, 0);
  // A row ends in an asterisk while the discount is open and in a blank otherwise, so the last
  // character is part of each check.
  EXPECT_TRUE(keys.Showed(" 001001 - 03/31/24 -           100.00*")) << keys.Snapshots().back();
  EXPECT_TRUE(keys.Showed(" 001004 - 03/31/24 -            19.60 ")) << keys.Snapshots().back();
  EXPECT_FALSE(keys.Showed(" 001002 -"));
  EXPECT_FALSE(keys.Showed(" 001003 -"));
  // The slot is left on the chosen invoice's first transaction.
  const auto& s = Shared();
  const size_t slot = static_cast<size_t>(ArShared().TransactionFileSlot);
  // The EP credit was added after the sale but comes first in key order. Code that reads on from
  // this position must not expect the sale to be the first record.
  EXPECT_EQ(TransactionLayout().Unpack(s.Files.RecordBuffer[slot]).transactionType, "EP");
}

// The day is 03/12/24, one past the discount date, so the row that would carry a mark on 03/08/24
// ends in a blank.
TEST_F(ArInvoiceFieldTest, APassedDiscountDateShowsNoMark) {
  Sale("001001", 100);
  auto& keys = Keys("{F2}{Enter}");
  EnterInvoiceNumberField(Day("03/12/24"), false);
  EXPECT_EQ(CurrentInvoiceNumber(), "001001");
  EXPECT_TRUE(keys.Showed(" 001001 - 03/31/24 -           100.00 ")) << keys.Snapshots().back();
}

// The only invoice comes to 50 - 50 = 0, so the list has no rows. After the message the field ends
// with InputResult 3 and does not wait for another number.
TEST_F(ArInvoiceFieldTest, ACustomerWhoseInvoicesAreAllPaidHasNoSelections) {
  Sale("001002", 50);
  Credit("001002", "PA", -50);
  auto& keys = Keys("{F2}{Enter}");
  EnterInvoiceNumberField(Day("03/08/24"), false);
  EXPECT_EQ(SharedScreen().InputResult, 3);
  EXPECT_TRUE(keys.ShowedMessage("No Selections Available")) << keys.Messages();
}

TEST_F(ArInvoiceFieldTest, ListOnBlankOpensOnEnterAndStartsAtTheTypedNumber) {
  Sale("001001", 10);
  Sale("001005", 50);
  // Enter opens the list from the blank field and Esc returns to the field. There is no 001002, so
  // F2 starts at the next higher number, 001005.
  auto& keys = Keys("{Enter}{Esc}001002{F2}{Enter}");
  ArShared().Options.autoNumbering = 'Y';  // off while listing on blank
  EnterInvoiceNumberField(Day("03/08/24"), true);
  EXPECT_EQ(CurrentInvoiceNumber(), "001005") << "the list from 001002 starts at the next invoice";
  EXPECT_TRUE(keys.Showed(" 001001 -")) << "the first list, opened by Enter, starts at the first invoice";
}

TEST_F(ArInvoiceFieldTest, PagesOfElevenMoveForwardAndBack) {
  // Thirteen invoices fill one page of eleven and leave two for the second. Their amounts run from
  // 10 to 130, so none drops out for a zero balance.
  for (int k = 1; k <= 13; ++k) Sale("0010" + TwoDigits(k), 10.0 * k);
  // Page 2 holds 001012 and 001013; PgUp goes back to page 1, PgDn forward again.
  auto& keys = Keys("{F2}{PgDn}{PgUp}{PgDn}{Down}{Enter}");
  EnterInvoiceNumberField(Day("03/08/24"), false);
  EXPECT_EQ(CurrentInvoiceNumber(), "001013") << keys.Snapshots().back();
  // Looks for a picture with 001012 but without 001011. It shows that PgDn replaces the whole
  // page, where a list that scrolled by rows would show both.
  bool pageTwoAlone = false;
  for (const auto& shot : keys.Snapshots())
    if (shot.find(" 001012 -") != std::string::npos && shot.find(" 001011 -") == std::string::npos)
      pageTwoAlone = true;
  EXPECT_TRUE(pageTwoAlone);
}

// The first call succeeds with no keys queued, so no message is shown for an invoice that exists,
// and its first transaction is left in the record buffer. The second needs an Enter to answer the
// message.
TEST_F(ArInvoiceFieldTest, CheckInvoiceExistsReadsTheFirstTransactionOrSaysItIsMissing) {
  Sale("001001", 100);
  CurrentInvoiceNumber() = "001001";
  Keys("");
  CheckInvoiceExists(-1);
  EXPECT_EQ(ArShared().RecordFoundFlag, -1);
  const size_t slot = static_cast<size_t>(ArShared().TransactionFileSlot);
  EXPECT_DOUBLE_EQ(TransactionLayout().Unpack(Shared().Files.RecordBuffer[slot]).amount, 100);

  CurrentInvoiceNumber() = "001009";
  auto& keys = Keys("{Enter}");
  CheckInvoiceExists(-1);
  EXPECT_EQ(ArShared().RecordFoundFlag, 0);
  EXPECT_TRUE(keys.ShowedMessage("Invoice #001009 does not exist for this customer.")) << keys.Messages();
  // Starts as true and is set by each call, so the false after 001009 comes from that call. A
  // caller must test it, since a balance alone does not say whether the invoice exists.
  bool found = true;
  EXPECT_DOUBLE_EQ(InvoiceBalance("ALDER1", "001001", found), 100);
  EXPECT_TRUE(found);
  InvoiceBalance("ALDER1", "001009", found);
  EXPECT_FALSE(found);
}

// This form takes the field's markup as an argument and brings its own list definition, because
// the menu line from SetUp has been overwritten here. Afterwards it puts the caller's menu line
// back, so it can be called while another menu is in use.
TEST_F(ArInvoiceFieldTest, TheEntryFormTakesItsMarkupAndPutsTheDefinitionBack) {
  Sale("001001", 100);
  SharedScreen().MenuLines[0] = "caller's menu";
  Keys("{F2}{Enter}");
  EnterInvoiceNumberField(std::string(kInvoiceField), Day("03/08/24"), false);
  EXPECT_EQ(CurrentInvoiceNumber(), "001001");
  EXPECT_EQ(SharedScreen().MenuLines[0], "caller's menu");
  EXPECT_EQ(SharedScreen().MarkupStart, 1);
}

}  // namespace
}  // namespace suite
