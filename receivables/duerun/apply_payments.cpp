// Apply Payments: a customer's check distributed line by line over its invoices
// (regular customers: payments, credits, early-payment discounts, bad-debt
// write-offs, adjustments) or over the four ageing buckets, oldest first
// (balance-forward and temporary customers), each line posted by PostTransaction
// inside one unit of work, with an optional 132-column control report.
//
// Invariants:
// - The customer is locked (lock 1) from the moment it is read until the next
//   customer is asked for, so no other workstation moves its balance meanwhile.
// - Nothing is written before a line is accepted; a line is written whole or not
//   at all (one unit of work), and a file another program keeps busy is offered
//   for a retry.
// - A check is never partly lost: leaving its invoice lines with an amount still
//   to apply offers to post it as an unapplied credit on invoice "0     ".
// - Record data reaches the screen only through MarkupLiteral or field values.
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "receivables/duerun/control_report.h"
#include "receivables/duerun/duerun.h"
#include "receivables/duerun/entry_screen.h"
#include "receivables/duerun/payment_rules.h"
#include "receivables/duerun/unit_writes.h"
#include "receivables/lib/ar_fields.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_invoice_field.h"
#include "receivables/lib/ar_ledger.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "receivables/posting/posting.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

using duerun::FieldExit;

// AskCustomer, LockCustomer and ApplyPayments must use the same lock number; a release under
// another number would leave the customer locked.
constexpr int16_t kCustomerLock = 1;
// Seven invoice lines fit on rows 11 to 17. ApplyToInvoices clears them and starts again at row 11
// when the eighth is due.
constexpr int kFirstLineRow = 11;
constexpr int kLastLineRow = 17;
const char* const kDefaultCheckNumber = "CK        ";

// What lasts for the whole run, across customers: one transaction date, whether EP entries exist
// in the distribution file, and the report with the totals that PostLine keeps adding to.
struct PaymentRun {
  int16_t date = 0;
  bool earlyPaymentEntries = false;
  duerun::ControlReport report{"Apply Payments Control Report", 132};
  PaymentReportTotals totals;
};

// The check of the customer being paid.
struct Check {
  // PostLine replaces this copy with the record the posting produced, so the next line starts from
  // the new balance and buckets rather than from those read when the customer was locked.
  CustomerRecord customer;
  std::string number = kDefaultCheckNumber;
  double amount = 0;
  double applied = 0;            // by PA and CR lines
  double lastPaymentAmount = 0;  // of the last PA or CR line
  int linesPosted = 0;
  // Derived on each call, so it cannot drift from the two amounts: a check of 100.00 with 60.10
  // applied has 39.90 left. EP, BD and AD lines leave it unchanged because they do not add to the
  // applied amount.
  double Remaining() const { return RemainingPayment(amount, applied); }
};

std::string Blanks(int count) { return std::string(static_cast<size_t>(count), ' '); }

// The position is four digits, row then column, so "0633" is row 6, column 33. The value is only
// displayed, nothing is typed.
void ShowNumberAt(const std::string& rowColumn, double value) {
  InputField("[H]<Q" + rowColumn + "12!", {value});
}

// True when the distribution file holds an entry of `type` (any product code).
bool DistributionHasType(const std::string& type) {
  auto& s = Shared();
  const int16_t slot = ArShared().DistributionFileSlot;
  if (slot < 1) return false;
  // The key sought is the type alone, without a product code, so a status of key not found is no
  // proof of absence. The key value the file then holds is compared on its first two characters,
  // and any entry starting with the type counts.
  SeekExactKey(slot, 1, PadText(type, 2));
  const bool entry = EntryFound(s.FileStatus) || s.FileStatus == kStatusKeyNotFound;
  return entry && s.Files.KeyValue[static_cast<size_t>(slot)].compare(0, 2, type) == 0;
}

// The option is text such as "045", read as 45. Blank, non-numeric or zero text gives 0 from atoi
// and falls back to 30 days, so the bucket labels never show an empty range.
int AgeingPeriod() {
  const int days = std::atoi(TrimTrailingBlanks(ArShared().Options.ageingDays).c_str());
  return days > 0 ? days : 30;
}

void ShowRemaining(const Check& check) {
  ShowMarkup("[M0601L]Remaining To Be Applied........:<>");
  ShowNumberAt("0633", check.Remaining());
}

void ShowBalance(const CustomerRecord& customer) {
  ShowMarkup("[M0157L]Balance:<>");
  ShowNumberAt("0166", customer.balance);
}

// Clears from the given row down to row 20, 79 columns wide. With 2 it empties the screen for a
// new customer; with 9 it removes the lines or buckets but keeps the check number and amount above
// them.
void ClearBelow(int fromRow) {
  for (int row = fromRow; row <= 20; ++row) ShowMarkup("[M" + TwoDigits(row) + "01]" + Blanks(79) + "<>");
}

// The type pick list of the customer's account type; false when nothing was chosen.
bool PickLineType(char accountType, std::string& type) {
  static const char* const kCodes[] = {"PA", "CR", "EP", "BD", "AD"};
  static const char* const kLines[] = {" PA - Payment ", " CR - Credit ", " EP - E.P. Discount ", " BD - B.D. Writeoff ",
                                       " AD - Adjustment "};
  // The order of the codes matters: customers other than regular ones get just the first two, PA
  // and CR, because discounts, write-offs and adjustments are tied to an invoice. The menu's
  // height follows the count.
  const int count = accountType == 'R' ? 5 : 2;
  std::vector<std::string> items;
  for (int k = 0; k < count; ++k) items.push_back(PadText(kLines[k], 22) + " <226>");
  const int16_t choice = duerun::ChooseFromMenu("01Y00021" + std::string("08") + "20" + TwoDigits(8 + count + 1) + "46" +
                                                    "01" + TwoDigits(count) + "< Select A Type Code >",
                                                items);
  if (choice < 1 || choice > count) return false;
  type = kCodes[choice - 1];
  return true;
}

// The type field (`rowColumn` its place, `shown` the display form); false when the
// user went back.
bool AskLineType(const std::string& markup, const std::string& rowColumn, char accountType,
                 const PaymentInvoice& invoice, std::string& type) {
  while (true) {
    // Each round starts again from the caller's type, so a refused entry does not linger in the
    // field. The caller's variable changes only once a type has passed all the checks.
    std::string typed = type;
    const FieldExit exit = duerun::EditText(markup, typed, 2);
    if (exit.Back() || exit.Done() || exit.key == kKeyShiftF10) return false;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for characters beyond ASCII.
    for (char& c : typed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // F2 or an empty field opens the pick list. Leaving the list without a choice returns to the
    // field. A chosen type still goes through the same checks as a typed one.
    if (exit.key == kKeyF2 || TrimTrailingBlanks(typed).empty()) {
      if (!PickLineType(accountType, typed)) continue;
    }
    typed = PadText(typed, 2);
    if (!IsPaymentLineType(typed, accountType)) {
      SoundBell();
      continue;
    }
    // A type can suit the account and still be refused for this particular invoice; the text
    // returned is shown as the reason, and an empty text means no objection.
    const std::string refusal = PaymentTypeRefusal(typed, invoice);
    if (!refusal.empty()) {
      duerun::Message("", refusal);
      continue;
    }
    type = typed;
    InputField("[H]<C" + rowColumn + "02!", {type});  // the type chosen from the list
    return true;
  }
}

// The product code field of `type` and its distribution record; false when the
// user went back.
bool AskProductCode(const std::string& markup, const std::string& definition, const std::string& type,
                    char& product, DistributionRecord& distribution) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  // The field routine and the record read take no arguments: type, product code and result travel
  // through the shared receivables state, so the type must be set before either is called.
  ar.CurrentTransactionType = type;
  while (true) {
    screen.MenuLines[0] = definition;
    screen.EditText = std::string(1, product);
    screen.MarkupStart = 0;
    screen.MarkupText() = markup;
    screen.MarkupLines[1].clear();
    EnterProductCodeField();
    screen.MenuLines[0].clear();
    if (screen.InputResult > 1) return false;
    product = ar.CurrentProductCode;
    ReadDistributionRecord();
    // A code without a distribution record for this type brings the field back, showing the code
    // just entered. The loop thus ends either by going back or with a record that PostLine can
    // post against.
    if (ar.RecordFoundFlag != -1) continue;
    distribution = DistributionLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(ar.DistributionFileSlot)]);
    return true;
  }
}

// "Accept (Y/N)" with F8 to cancel; true when accepted.
bool AskAccept() {
  auto& screen = SharedScreen();
  SetHotKeyBar("8 F8 - Cancel");
  screen.MarkupStart = 0;
  screen.MarkupText() = "[M1902H]Accept (Y/N) <Y{  8}190001157>";
  // Yes is -1 and is set beforehand as the answer. F8 can therefore leave that value standing,
  // which is why the last key and the input result are tested as well as the answer.
  screen.YesNoAnswer = -1;
  AskYesNo();
  SetHotKeyBar(kStandardHotKeyBar);
  ShowMarkup("[M1902]" + Blanks(30) + "<>");
  return screen.LastKey != kKeyF8 && screen.InputResult <= 1 && screen.YesNoAnswer == -1;
}

// Posts one accepted line; false when it could not be written (said).
bool PostLine(PaymentRun& run, Check& check, const PaymentLine& line, const PaymentInvoice& invoice,
              const DistributionRecord& distribution) {
  const PostingEntry entry = PaymentLineEntry(line);
  PostingOutcome outcome;
  // The lambda runs the whole posting again on each retry and overwrites the outcome, so what is
  // read afterwards belongs to the last attempt.
  const int16_t status =
      duerun::WriteInUnitWithRetry("A file of the payment of customer " + TrimTrailingBlanks(line.customerId), [&] {
        outcome = PostTransaction(entry, distribution);
        return outcome.status;
      });
  if (status != kStatusOk) {
    duerun::Message("", status == kStatusBusy
                            ? "The line was not posted: a file is in use by another program."
                            : "The line was not posted: writing the " +
                                  (outcome.failedStep.empty() ? std::string("unit of work") : outcome.failedStep) +
                                  " failed (file status " + std::to_string(status) + ").  Nothing of it was written.");
    return false;
  }
  // Reached only after a successful write. The check, the report and the screen are brought up to
  // date here and not earlier, so a failed line leaves the remaining amount and the report totals
  // as they were.
  check.customer = outcome.plan.customer;
  ++check.linesPosted;
  if (UsesPayment(line.type)) {
    // Rounding both the line and the sum keeps the applied amount on whole cents, so that after
    // many lines the tests for a used-up check are not upset by binary remainders.
    check.applied = RoundMoney(check.applied + RoundMoney(line.amount));
    check.lastPaymentAmount = RoundMoney(line.amount);
  }
  run.report.Print(PaymentReportLine(line, invoice, distribution, run.totals), 3);
  ShowBalance(check.customer);
  ShowRemaining(check);
  return true;
}

// Fills what all lines of a check share. The caller still has to set type, product code and
// amount, and for bucket payments the bucket parts.
PaymentLine LineOf(const PaymentRun& run, const Check& check, const std::string& invoice) {
  PaymentLine line;
  line.customerId = check.customer.id;
  line.invoiceNumber = invoice;
  line.periodCode = ArShared().PeriodCode;
  line.paymentDate = run.date;
  line.checkNumber = check.number;
  return line;
}

// ---- The customer and the check ------------------------------------------------
enum class Step { Done, Again, End };

// One attempt at the lock, repeated by RetryLock. The record is unpacked only when it was both
// found and locked, so the balance used is the one read under the lock, not one seen while another
// workstation was changing it.
bool LockCustomer(CustomerRecord& customer) {
  auto& ar = ArShared();
  int16_t locked = 0;
  ReadActiveCustomerRecord(locked, kCustomerLock, 0);
  if (ar.RecordFoundFlag != -1 || locked != -1) return false;
  customer = CustomerLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(ar.CustomerFileSlot)]);
  return true;
}

Step AskCustomer(Check& check) {
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  // Releases the previous customer before the next one is asked for, so no lock is held while the
  // user is still choosing.
  UnlockRecord(kCustomerLock);
  ShowMarkup("[M0101L]" + Blanks(79) + "<>");
  ClearBelow(2);
  screen.MarkupStart = 0;
  screen.MarkupText() = "[M0101KL]Customer ID: <A{2 0*0}001406126>";
  screen.EditText.clear();
  screen.MenuLines[0].clear();
  EnterCustomerIdField();
  if (screen.InputResult == 3) return Step::End;
  if (screen.InputResult > 1 || TrimTrailingBlanks(ar.CurrentCustomerId).empty()) return Step::Again;
  int16_t locked = 0;
  ReadActiveCustomerRecord(locked, kCustomerLock, -1);
  if (ar.RecordFoundFlag != -1) return Step::Again;
  // The record exists but another user holds it. If the user gives up on the retry, the whole
  // customer question is asked again and the check is not started.
  if (locked != -1) {
    const std::string what = "Customer " + TrimTrailingBlanks(ar.CurrentCustomerId);
    if (!duerun::RetryLock(what, [&] { return LockCustomer(check.customer); })) return Step::Again;
  } else {
    check.customer = CustomerLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(ar.CustomerFileSlot)]);
  }
  ShowMarkup("[M0122H]" + MarkupLiteral(PadText(check.customer.name, 25)) + "<>");
  ShowBalance(check.customer);
  return Step::Done;
}

// The check number and amount; false when the user went back to the customer.
bool AskCheck(Check& check) {
  while (true) {
    const FieldExit number = duerun::EditText("[M0401L]Check Number:<A041410140>", check.number, 10);
    check.number = PadText(check.number, 10);
    if (number.Back() || number.Done() || number.key == kKeyShiftF10) return false;
    while (true) {
      double amount = check.amount;
      const FieldExit exit = duerun::EditNumber("[M0424L]Check Amount:<Q043712145>", amount);
      if (exit.Back()) break;
      amount = RoundMoney(amount);
      // The amount is rounded first, so anything under half a cent becomes zero and is asked
      // again, as are negative amounts.
      if (amount < 0.0001) continue;
      check.amount = amount;
      ShowRemaining(check);
      return true;
    }
  }
}

// ---- Invoice lines (regular customers) ---------------------------------------------
void ShowLineHeadings() {
  ShowMarkup("[M0901L]Invoice Due Date  Type  PC     Balance       Amount<>");
  ShowMarkup("[M1001L]------- --------  ----  --  ------------ ------------<>");
}

// Reads the customer's invoices; false (said) when the file could not be read.
bool ReadLedger(const std::string& customerId, std::vector<LedgerInvoice>& ledger) {
  int16_t status = 0;
  ledger = ReadCustomerLedger(ArShared().TransactionFileSlot, customerId, status);
  if (status == kStatusOk) return true;
  duerun::Message("", "The transaction file could not be read (file status " + std::to_string(status) + ").");
  return false;
}

// Offers to post what is left of the check as an unapplied credit; true when the
// user takes the offer.
bool OfferUnappliedCredit(const Check& check) {
  return duerun::AskMessageYesNo("",
                                 FormatBalanceText(check.Remaining()) + " of check " +
                                     TrimTrailingBlanks(check.number) +
                                     " is not applied.  Post it as an unapplied credit on invoice 0?  (No returns "
                                     "to the invoice lines.)",
                                 "03K][H]POST IT - Y/N:<Y001801>");
}

// The invoice lines; false when the user went back to the payment amount.
bool ApplyToInvoices(PaymentRun& run, Check& check) {
  auto& screen = SharedScreen();
  ShowLineHeadings();
  int row = kFirstLineRow;
  std::string forcedInvoice;  // after an EP line, or the unapplied credit taken
  std::string forcedType;
  char product = ' ';
  while (true) {
    // Read again on every round, because the line just posted has changed an invoice balance and
    // perhaps which invoice is the first open one.
    std::vector<LedgerInvoice> ledger;
    if (!ReadLedger(check.customer.id, ledger)) return check.linesPosted > 0;
    if (row > kLastLineRow) {
      for (int r = kFirstLineRow; r <= kLastLineRow; ++r) ShowMarkup("[M" + TwoDigits(r) + "01]" + Blanks(79) + "<>");
      row = kFirstLineRow;
    }
    const std::string rowText = TwoDigits(row);
    CurrentInvoiceNumber() = forcedInvoice.empty() ? PadText(FirstOpenInvoice(ledger), 6) : forcedInvoice;
    screen.MenuLines[0] = "01Y000211001194301@@< Select Invoice >";
    EnterInvoiceNumberField("[H]<A{2}" + rowText + "0106043>", run.date, false);
    screen.MenuLines[0].clear();
    if (screen.InputResult == 3) continue;
    if (screen.InputResult >= 2) {
      // Leaving the invoice lines.
      if (check.linesPosted == 0) return false;
      // Less than a cent is left, so there is nothing to offer as a credit.
      if (check.Remaining() < 0.01) return true;
      if (OfferUnappliedCredit(check)) {
        // The next round proposes invoice 0 with type CR, and it passes through the same fields
        // and acceptance as any other line. Answering No simply returns to the invoice field.
        forcedInvoice = std::string(kUnappliedInvoice);
        forcedType = "CR";
      }
      continue;
    }
    const std::string number = PadText(CurrentInvoiceNumber(), 6);
    PaymentInvoice invoice;
    invoice.number = number;
    // Invoice 0 may be missing from the ledger and is still accepted; it then goes on with nothing
    // but its number filled in. Any other unknown number is reported and asked again.
    if (const LedgerInvoice* found = FindLedgerInvoice(ledger, number)) {
      invoice = PaymentInvoiceOf(*found);
    } else if (number != kUnappliedInvoice) {
      CheckInvoiceExists(-1);
      forcedInvoice.clear();
      continue;
    }
    // Compared in whole cents, so a tiny binary remainder does not make a paid invoice look open.
    // Invoice 0 is exempt because unapplied credits go there whatever its balance.
    if (!invoice.Unapplied() && MoneyToCents(invoice.balance) == 0) {
      duerun::Message("", "This invoice has a zero balance.[RR]Invoices with a zero balance are not eligible for "
                          "payment.");
      forcedInvoice.clear();
      continue;
    }
    bool earlyPayment = EarlyPaymentAllowed(run.date, invoice, run.earlyPaymentEntries);
    std::string shownNumber = invoice.number;
    int16_t due = invoice.latestDueDate;
    double balance = invoice.balance;
    InputField("[M" + rowText + "01]<A000106B000908Q003112!", {shownNumber, due, balance});

    // Type, product code, amount and accept; going back walks up the fields.
    std::string type = forcedType.empty() ? DefaultPaymentLineType(earlyPayment, invoice) : forcedType;
    // The forced values serve for one round only. Clearing them here means that a user who backs
    // out gets the normal proposals again instead of the same invoice and type.
    forcedType.clear();
    forcedInvoice.clear();
    DistributionRecord distribution;
    double amount = 0;
    // The fields are numbered 0 for the type, 1 for the product code, 2 for the amount and 3 for
    // the acceptance; -1 gives up the line and returns to the invoice number.
    int field = 0;
    bool posted = false;
    while (field >= 0 && !posted) {
      if (field == 0) {
        if (!AskLineType("[H]<C{2}" + rowText + "1902226>", rowText + "19", check.customer.accountType, invoice,
                         type)) {
          field = -1;
          continue;
        }
        if (type != "EP") earlyPayment = false;
        field = 1;
      } else if (field == 1) {
        field = AskProductCode("[H]<C{2}" + rowText + "2601150>", "01Y010211026196001@@< Select Product Code >", type,
                               product, distribution)
                    ? 2
                    : 0;
        // The proposed amount depends on the type, so it is worked out each time the product code
        // is confirmed. An amount typed earlier is replaced when the user has gone back past it.
        if (field == 2)
          amount = DefaultPaymentLineAmount(type, earlyPayment, invoice, check.lastPaymentAmount, check.Remaining());
      } else if (field == 2) {
        const FieldExit exit = duerun::EditNumber("[H]<Q" + rowText + "4512>", amount);
        if (exit.Back()) {
          field = 1;
          continue;
        }
        amount = RoundMoney(amount);
        // Checked after rounding, so the amount judged is exactly the one posted. A refusal keeps
        // the typed value in the field for correction.
        const LineAmountCheck verdict = CheckPaymentLineAmount(type, amount, invoice, check.Remaining());
        if (verdict == LineAmountCheck::Zero) {
          duerun::Message("028");
          continue;
        }
        if (verdict != LineAmountCheck::Ok) {
          duerun::Message("", LineAmountRefusalText(verdict));
          continue;
        }
        field = 3;
      } else {
        if (!AskAccept()) {
          field = -1;  // back to the invoice of this row
          continue;
        }
        PaymentLine line = LineOf(run, check, invoice.number);
        line.type = type;
        line.productCode = product;
        line.amount = amount;
        posted = PostLine(run, check, line, invoice, distribution);
        if (!posted) field = -1;
      }
    }
    // The row counter has not moved, so the cleared row is used again for the next attempt.
    if (!posted) {
      ShowMarkup("[M" + rowText + "01]" + Blanks(79) + "<>");
      continue;
    }
    ++row;
    if (check.Remaining() < 0.001) return true;
    // An EP line takes nothing from the check: a check of 98.00 still has 98.00 to apply after a
    // discount of 2.00. The payment itself is therefore proposed next, on the same invoice.
    if (type == "EP") {
      forcedInvoice = invoice.number;
      forcedType = "PA";
    }
  }
}

// ---- Buckets (balance-forward and temporary customers) -------------------------------
void ShowBuckets(const CustomerRecord& customer) {
  const int n = AgeingPeriod();
  const std::string twice = std::to_string(2 * n);
  const std::string labels[4] = {"      Current:", "  1- " + std::to_string(n) + " Days:",
                                 std::to_string(n + 1) + "- " + twice + " Days:", "Over " + twice + " Days:"};
  const AgeingAmounts owed = CustomerBuckets(customer);
  for (int k = 0; k < 4; ++k) {
    const std::string row = TwoDigits(12 - k);
    ShowMarkup("[M" + row + "51L]" + MarkupLiteral(labels[k]) + "<>");
    ShowNumberAt(row + "66", owed[static_cast<size_t>(k)]);
  }
  ShowMarkup("[M1003L]Type   PC    Amount<>");
  const std::string names[4] = {"current", "1 to " + std::to_string(n) + " days",
                                std::to_string(n + 1) + " to " + twice + " days", "over " + twice + " days"};
  for (int k = 0; k < 4; ++k)
    ShowMarkup("[M" + TwoDigits(14 - k) + "30L]" + MarkupLiteral(PadText(names[k], 20)) + "<>");
}

// The bucket amounts, oldest first; false when the user went back to the product code.
bool AskBucketParts(const Check& check, AgeingAmounts& parts) {
  const AgeingAmounts owed = CustomerBuckets(check.customer);
  parts = {0, 0, 0, 0};
  size_t at = 0;
  while (at < kBucketsOldestFirst.size()) {
    const int bucket = kBucketsOldestFirst[at];
    const std::string row = TwoDigits(11 + static_cast<int>(at));
    // Summed afresh from the buckets before this one, so stepping back and changing an earlier
    // amount leaves no stale total. With a check of 100.00 and 60.00 given to older buckets, 40.00
    // is still free.
    double taken = 0;
    for (size_t k = 0; k < at; ++k) taken += parts[static_cast<size_t>(kBucketsOldestFirst[k])];
    taken = RoundMoney(taken);
    // A bucket that is not asked gets an explicit zero, since an earlier pass could have left an
    // amount in it.
    if (!BucketAsked(bucket, owed)) {
      parts[static_cast<size_t>(bucket)] = 0;
      ++at;
      continue;
    }
    double amount = DefaultBucketAmount(bucket, owed, check.amount, taken);
    const FieldExit exit = duerun::EditNumber("[H]<Q{  0}" + row + "1712101>", amount);
    if (exit.Back()) {
      // Back to the bucket asked before this one, or to the product code.
      size_t earlier = at;
      bool found = false;
      while (earlier > 0 && !found) found = BucketAsked(kBucketsOldestFirst[--earlier], owed);
      if (!found) return false;
      at = earlier;
      continue;
    }
    amount = RoundMoney(amount);
    if (!BucketAmountAccepted(bucket, amount, owed, check.amount, taken)) {
      SoundBell();
      continue;
    }
    parts[static_cast<size_t>(bucket)] = amount;
    ++at;
    // Once the check is used up to the cent, or the user ends the entry, the newer buckets are set
    // to zero and shown as such. This also moves the index past the end, which finishes the outer
    // loop.
    if (exit.Done() || MoneyToCents(taken + amount) == MoneyToCents(check.amount)) {
      for (; at < kBucketsOldestFirst.size(); ++at) {
        parts[static_cast<size_t>(kBucketsOldestFirst[at])] = 0;
        ShowNumberAt(TwoDigits(11 + static_cast<int>(at)) + "17", 0);
      }
    }
  }
  return true;
}

// The bucket screen; false when the user went back to the payment amount.
bool ApplyToBuckets(PaymentRun& run, Check& check) {
  ShowBuckets(check.customer);
  // Left empty apart from its defaults: these customers pay against their buckets, but the type
  // check and the report line still expect an invoice. The posted line carries invoice number 0.
  PaymentInvoice invoice;
  std::string type = "PA";
  char product = ' ';
  DistributionRecord distribution;
  int field = 0;
  AgeingAmounts parts{};
  while (true) {
    if (field == 0) {
      if (!AskLineType("[H]<C{2 0}110302228>", "1103", check.customer.accountType, invoice, type)) return false;
      field = 1;
    } else if (field == 1) {
      field = AskProductCode("[H]<C{2 0}111001150>", "01Y010211010204401@@< Select Product Code >", type, product,
                             distribution)
                  ? 2
                  : 0;
    } else if (field == 2) {
      if (!AskBucketParts(check, parts)) {
        field = 1;
        continue;
      }
      // Ending the entry early can leave part of the check undistributed. It is refused here and
      // the buckets are asked again from the oldest, with all parts reset to zero.
      if (!BucketsMatchPayment(parts, check.amount)) {
        duerun::Message("029");
        continue;
      }
      field = 3;
    } else {
      if (!AskAccept()) {
        field = 2;
        continue;
      }
      PaymentLine line = LineOf(run, check, std::string(kUnappliedInvoice));
      line.type = type;
      line.productCode = product;
      line.amount = check.amount;
      line.bucketParts = parts;
      // The whole check is one line, so a successful posting finishes the customer. After a failed
      // one the bucket amounts are asked again.
      if (PostLine(run, check, line, invoice, distribution)) return true;
      field = 2;
    }
  }
}

}  // namespace

void ApplyPayments() {
  auto& screen = SharedScreen();
  PaymentRun run;
  // Without a PA entry no payment could be posted, so the program ends before asking anything. A
  // missing EP entry only switches off early payment discounts for the run, after a warning.
  if (!DistributionHasType("PA")) {
    duerun::Message("070");
    ShowReceivablesMenu();
    return;
  }
  run.earlyPaymentEntries = DistributionHasType("EP");
  if (!run.earlyPaymentEntries)
    duerun::Message("", "  *** Warning ***[RR]An EP (Early Payment) transaction type has not been set up in the "
                        "distribution file.  Without an EP transaction type, early payment discounts cannot be "
                        "applied to customers who are eligible.");
  ShowMarkup("[CM0301L]<>");
  run.report.SetHeadings(PaymentReportHeadings());
  if (!run.report.Ask()) {
    ShowReceivablesMenu();
    return;
  }
  ShowMarkup("[CM0301L]<>");
  int16_t date = duerun::ProcessingDate();
  const FieldExit dateExit = duerun::EditDate("[M0701L]Transaction Date: <D{  0*0}000008046>", date);
  bool toSuiteMenu = dateExit.key == kKeyShiftF10;
  if (!dateExit.Done() && !toSuiteMenu && dateExit.result != 2) {
    run.date = date;
    run.report.SetDate(date);
    ShowMarkup("[CM0101]<>");
    while (true) {
      // Created anew for each customer, so number, amount and applied total never carry over from
      // the previous check.
      Check check;
      const Step step = AskCustomer(check);
      if (step == Step::End) {
        toSuiteMenu = screen.LastKey == kKeyShiftF10;
        break;
      }
      if (step == Step::Again) continue;
      // Repeats while the lines or buckets are left with nothing posted, so the number and amount
      // can be corrected. One finished check ends the loop, and a second check of the same
      // customer starts again at the customer field.
      while (AskCheck(check)) {
        const bool done = check.customer.accountType == 'R' ? ApplyToInvoices(run, check) : ApplyToBuckets(run, check);
        if (done) break;
        ClearBelow(9);
      }
    }
  }
  UnlockRecord(kCustomerLock);
  // Also reached when the user leaves at the date field, so a report that was set up is closed on
  // that path too.
  run.report.End(PaymentReportTotalLines(run.totals));
  if (toSuiteMenu) screen.InputResult = kKeyShiftF10;
  ShowReceivablesMenu();
}

}  // namespace suite
