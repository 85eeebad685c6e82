// Enter Transactions: receivables transactions typed one customer and one
// transaction at a time, each posted by PostTransaction, with an optional
// 132-column control report; at the first date of a run the due automatic
// transactions can be generated.
//
// Invariants:
// - The customer is locked (lock 1) from the moment it is read until the next
//   customer is asked for; a lock held elsewhere is retried a bounded number of
//   times and then the user picks another customer.
// - An invoice number taken automatically is given back when the transaction is
//   abandoned or the number replaced, but only when nobody took the next one.
// - Nothing is written before the user accepts; an abandoned transaction leaves
//   every file as it was (apart from a number given back).
// - Record data reaches the screen only through MarkupLiteral or field values.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "receivables/duerun/control_report.h"
#include "receivables/duerun/duerun.h"
#include "receivables/duerun/entry_rules.h"
#include "receivables/duerun/entry_screen.h"
#include "receivables/lib/ar_customer_add.h"
#include "receivables/lib/ar_fields.h"
#include "receivables/lib/ar_invoice_field.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_invoices.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "receivables/posting/gl_journal.h"
#include "receivables/posting/posting.h"
#include "receivables/posting/transaction_types.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"
#include "common/records/suite_records.h"

namespace suite {
namespace {

using duerun::FieldExit;

// The two locks have different numbers so that releasing the options record leaves the customer
// locked.
constexpr int16_t kCustomerLock = 1;
constexpr int16_t kOptionsLock = 3;

// What a run keeps until the function ends.
struct EntryRun {
  // Zero means no date has been entered yet; the date prompt then proposes the working date.
  int16_t date = 0;
  duerun::ControlReport report{"Enter Transactions Control Report", 132};
  // Set once the report is open and the password is passed, so later BB transactions in the run
  // are not questioned again.
  bool bbAuthorised = false;
  bool autoOffered = false;
  EntryReportTotals totals;
  // The type and product of the latest transaction are proposed for the next one; the run starts
  // with SA.
  std::string previousType = "SA";
  char previousProduct = ' ';
};

// The transaction being built.
struct Work {
  std::string type;
  char product = ' ';
  // Six blanks mean no number yet, which is what lets an automatic number be taken.
  std::string invoice = std::string(6, ' ');
  char terms = '1';
  int16_t date = 0;
  int16_t due = 0;
  int16_t discount = 0;
  double net = 0;
  std::string comment = std::string(10, ' ');
  char taxStatus = 'T';
  SalesTaxAmounts taxes{};
  // These flags mark dates the user typed and are handed to ApplyTermsDates. Changing the terms or
  // the transaction date clears both, so the dates follow the terms again.
  bool dueTyped = false;
  bool discountTyped = false;
  std::string autoTaken;  // the number taken automatically and not yet posted
};

// ---- display ---------------------------------------------------------------
void ShowNumberAt(const std::string& rowColumn, int length, double value) {
  // The position is four digits, row then column: "0854" is row 8, column 54.
  InputField("[H]<Q" + rowColumn + TwoDigits(length) + "!", {value});
}
void ShowTextAt(const std::string& rowColumn, int length, const std::string& value) {
  std::string shown = value;
  InputField("[H]<A" + rowColumn + TwoDigits(length) + "!", {shown});
}
void ShowDateAt(const std::string& rowColumn, int16_t value) {
  int16_t shown = value;
  InputField("[H]<D" + rowColumn + "08!", {shown});
}

// ---- the options record and automatic numbers -------------------------------
bool RewriteOptions(const ArOptionsRecord& options) {
  auto& s = Shared();
  s.FileSlot = ArShared().ArOptionsFileSlot;
  PackRecord(ArOptionsLayout(), options);
  RewriteRecord();
  // The result is taken before the unlock, so it speaks for the rewrite alone. The shared copy of
  // the options changes only after a successful write and so does not run ahead of the file.
  const bool ok = s.FileStatus == kStatusOk;
  UnlockRecord(kOptionsLock);
  if (ok) ArShared().Options = options;
  return ok;
}

// Takes the next number under the options lock and stores its successor before the number is used,
// so two users cannot draw the same one. Returns an empty string when the lock is not obtained or
// the rewrite fails; the invoice field then stays blank for the user to fill in.
std::string TakeInvoiceNumber() {
  ArOptionsRecord options;
  if (!duerun::RetryLock("The A/R options record", [&] { return duerun::LockAndReadOptions(options); })) return "";
  // A stored next number that cannot be read as a number counts as 1.
  const std::string taken = InvoiceNumberText(InvoiceNumberValue(options.nextInvoiceNumber).value_or(1));
  options.nextInvoiceNumber = NextInvoiceNumber(options, taken);
  return RewriteOptions(options) ? taken : "";
}

// Does nothing when no automatic number is held, so the several exit paths may each call it
// without giving a number back twice.
void GiveBackNumber(Work& w) {
  if (w.autoTaken.empty()) return;
  ArOptionsRecord options;
  if (duerun::RetryLock("The A/R options record", [&] { return duerun::LockAndReadOptions(options); })) {
    // RewriteOptions releases the options lock itself. When the number cannot be given back
    // nothing is written, so the lock must be released here instead.
    if (GiveBackInvoiceNumber(options, w.autoTaken))
      RewriteOptions(options);
    else
      UnlockRecord(kOptionsLock);
  }
  // The number is forgotten even when the options record could not be locked; in that case it
  // stays unused and leaves a gap.
  w.autoTaken.clear();
}

// ---- start of the run ---------------------------------------------------------
bool AutomaticFileHasRecords() {
  auto& s = Shared();
  const int16_t slot = ArShared().AutoTransactionFileSlot;
  // A file that is not open counts as empty, and so does one whose first key cannot be found, so
  // the user is not asked about automatic transactions.
  if (slot < 1) return false;
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  s.RecordOperation = kSeekFirst;
  SeekKey();
  return EntryFound(s.FileStatus);
}

void OfferAutomaticTransactions(EntryRun& run) {
  auto& screen = SharedScreen();
  // Set before the file is looked at, so an empty file or a No also counts as the one offer of the
  // run.
  run.autoOffered = true;
  if (!AutomaticFileHasRecords()) return;
  screen.MarkupStart = 0;
  screen.MarkupText() = "[M1001L]Generate Automatic Transactions: <Y000001174>";
  screen.YesNoAnswer = 0;
  AskYesNo();
  ShowMarkup("[M1001L]" + std::string(45, ' ') + "<>");
  // Generation needs an explicit yes (-1), because the answer was preset to 0.
  if (screen.InputResult > 1 || screen.YesNoAnswer != -1) return;
  std::string notes;
  const int count = GenerateAutomaticTransactions(run.date, notes);
  if (!notes.empty()) duerun::Message("", "Not generated: " + notes);
  // A count of 0 is worded as "No transactions were generated", after any skipped records have
  // been shown.
  duerun::Message("", "Auto transactions complete. " + (count > 0 ? std::to_string(count) : std::string("No")) +
                          " transactions were generated. Press 'ENTER'.");
}

// ---- the customer ------------------------------------------------------------
enum class CustomerStep { Entered, Again, End };

// Reads the current customer under lock 1 and fills `customer` only when the record is both found
// and locked. It serves as the attempt that RetryLock repeats, and as the read after a customer
// was added on the fly.
bool LockCustomer(CustomerRecord& customer) {
  auto& s = Shared();
  auto& ar = ArShared();
  int16_t locked = 0;
  ReadActiveCustomerRecord(locked, kCustomerLock, 0);
  if (ar.RecordFoundFlag != -1 || locked != -1) return false;
  customer = CustomerLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(ar.CustomerFileSlot)]);
  return true;
}

CustomerStep AskCustomer(CustomerRecord& customer, SalesTaxRecord& tax) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  // The previous customer is released before the prompt, so nobody waits on it while the user
  // decides.
  UnlockRecord(kCustomerLock);
  ShowMarkup("[M0101L]" + std::string(79, ' ') + "<>");
  for (int row = 2; row <= 15; ++row) ShowMarkup("[M" + TwoDigits(row) + "01]" + std::string(79, ' ') + "<>");
  screen.MarkupStart = 0;
  screen.MarkupText() = "[M0101KL]Customer ID.: <A{2 0*0}000006126>";
  screen.EditText.clear();
  screen.MenuLines[0].clear();
  EnterCustomerIdField();
  // Only an input result of 3 ends the run; other ways out and a blank ID ask again.
  if (screen.InputResult == 3) return CustomerStep::End;
  if (screen.InputResult > 1 || IsBlankText(ar.CurrentCustomerId)) return CustomerStep::Again;

  int16_t locked = 0;
  ReadActiveCustomerRecord(locked, kCustomerLock, 0);
  if (ar.RecordFoundFlag != -1) {
    const int16_t status = s.FileStatus;
    // These statuses mean the customer is simply not there, so it may be added. An OK status with
    // the record flag unset also goes on to the add.
    if (status != kStatusOk && status != kStatusFoundNewKey && status != kStatusKeyNotFound &&
        status != kStatusEndOfKey && status != kStatusNoEntries) {
      // A damaged file is said with its status; no customer is offered to be added into it.
      duerun::Message("", "Error seeking Customer " + TrimTrailingBlanks(ar.CurrentCustomerId) + " (file status " +
                              std::to_string(status) + ").  Please try again.");
      return CustomerStep::Again;
    }
    // On success the new record is read again under the customer lock, so the entry works with
    // what is in the file, not with the form's values.
    AddCustomerOnTheFly(0);
    if (screen.InputResult == 3) return CustomerStep::Again;
    if (!LockCustomer(customer)) return CustomerStep::Again;
  } else if (locked != -1) {
    const std::string what = "Customer " + TrimTrailingBlanks(ar.CurrentCustomerId);
    if (!duerun::RetryLock(what, [&] { return LockCustomer(customer); })) return CustomerStep::Again;
  } else {
    // The first read already got the lock, so its buffer is unpacked without a second read.
    customer = CustomerLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(ar.CustomerFileSlot)]);
  }

  ShowMarkup("[M0122H]" + MarkupLiteral(PadText(customer.name, 25)) + "<>");
  ShowMarkup("[M0157L]Balance:<>");
  ShowNumberAt("0166", 12, customer.balance);
  ShowMarkup("[M0252]Credit Limit:<>");
  ShowNumberAt("0266", 12, customer.creditLimit);

  ar.CurrentTaxCode = PadText(customer.taxCode, 3);
  ReadSalesTaxRecord(0);
  if (ar.RecordFoundFlag == -1)
    tax = SalesTaxLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(ar.TaxFileSlot)]);
  // Taxes cannot be worked out without an active tax code, so the customer is refused. The lock is
  // dropped at once, not held until the next prompt. The record is unpacked only when found, and
  // the flag is tested first, so an unread `tax` is not examined.
  if (ar.RecordFoundFlag != -1 || !IsActiveTaxCode(tax)) {
    duerun::Message("020");
    UnlockRecord(kCustomerLock);
    return CustomerStep::Again;
  }
  return CustomerStep::Entered;
}

// ---- type, authorisation and product code -------------------------------------
bool PickType(std::string& type) {
  const auto& types = TransactionTypes();
  const int count = static_cast<int>(types.size());
  std::vector<std::string> items;
  for (const auto& t : types) items.push_back(" " + PadText(t.pickLine, 22) + " <000>");
  // Two parts of the window text follow the length of the list: ten types give 14 and 10.
  const int16_t choice = duerun::ChooseFromMenu("01Y00021" + std::string("03") + "20" + TwoDigits(3 + count + 1) +
                                                    "46" + "01" + TwoDigits(count) + "< Select A Type Code >",
                                                items);
  // The choice counts from 1, so 1 selects types[0]. A cancelled menu leaves `type` as it was.
  if (choice < 1 || choice > count) return false;
  type = std::string(types[static_cast<size_t>(choice - 1)].code);
  return true;
}

// Beginning balances need an open control report first and then the password. Refusing either one
// returns false, and the caller asks for the type again.
bool AuthoriseBeginningBalances(EntryRun& run) {
  if (run.bbAuthorised) return true;
  if (!run.report.On()) {
    if (!duerun::AskMessageYesNo("057", "", "03K]Do you want to continue? (Y/N): <Y000001>")) return false;
    ShowMarkup("[M1601]" + std::string(80, '\xC4') + "<>");
    if (!run.report.ChooseAndOpen()) return false;
  }
  const std::string password = TrimTrailingBlanks(ArShared().Options.password);
  // Access class C and an options record with no password skip the question.
  if (ProgramShared().AccessClass != "C" && !password.empty()) {
    bool granted = false;
    for (int attempt = 1; attempt <= 3 && !granted; ++attempt) {
      std::string typed;
      const FieldExit exit = duerun::EditText("[M1601KL]ENTER PASSWORD:[H]<I001708>", typed, 8);
      ShowMarkup("[M1601]" + std::string(30, ' ') + "<>");
      // Escape gives up at once, without the message that follows three wrong entries.
      if (exit.result == 2) return false;
      std::string upper = TrimTrailingBlanks(typed);
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      std::string expected = password;
      for (char& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // Both sides are trimmed and put in upper case, so letter case and trailing blanks do not
      // matter.
      granted = upper == expected;
      if (!granted) duerun::Message("048");
    }
    if (!granted) {
      duerun::Message("049");
      return false;
    }
  }
  run.bbAuthorised = true;
  return true;
}

enum class TypeStep { Entered, BackToCustomer };

// `atProduct`: coming back from the invoice number of a type with a product
// code, the product code is asked first (the type stays unless changed then).
TypeStep AskTypeAndProduct(EntryRun& run, Work& w, DistributionRecord& distribution, bool atProduct = false) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  // The type prompt is skipped for the first pass only. Going back from the product code then
  // reaches the type as usual.
  bool skipType = atProduct && !w.type.empty();
  while (true) {
    std::string type = w.type.empty() ? run.previousType : w.type;
    ShowMarkup("[M0201L]Trans. Type.:[R]Product Code:<>");
    if (!skipType) {
      FieldExit exit = duerun::EditText("[M0215]<C{2}021502225>", type, 2);
      if (exit.result == 2 || exit.result == 1) return TypeStep::BackToCustomer;
      if (exit.key == kKeyF2 || IsBlankText(type)) {
        // Closing the list without a choice asks for the type again.
        if (!PickType(type)) continue;
      }
    }
    skipType = false;
    for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const TransactionTypeInfo* info = FindTransactionType(PadText(type, 2));
    if (!info) {
      SoundBell();
      continue;
    }
    w.type = std::string(info->code);
    ShowTextAt("0215", 2, w.type);
    ShowTextAt("0219", 11, std::string(info->text));
    if (w.type == "BB" && !AuthoriseBeginningBalances(run)) {
      // Clearing the type makes the next prompt propose the previous type instead of BB.
      w.type.clear();
      continue;
    }
    // The distribution record is read through shared fields, so the type and the product code must
    // be set there before ReadDistributionRecord.
    ar.CurrentTransactionType = w.type;
    if (!info->asksProductCode) {
      w.product = ' ';
      ar.CurrentProductCode = ' ';
      ShowMarkup("[M0315K]<>");  // no product code of an earlier type stays on screen
      ReadDistributionRecord();
      // A type without a distribution record cannot be posted, so another type is asked for.
      if (ar.RecordFoundFlag != -1) continue;
    } else {
      bool back = false;
      while (true) {
        screen.MenuLines[0] = "01Y010210315194901@@< Select Product Code >";
        // The previous product code is proposed only for the same type; a different type starts
        // from the code held in the transaction.
        screen.EditText = std::string(1, w.type == run.previousType ? run.previousProduct : w.product);
        screen.MarkupStart = 0;
        screen.MarkupText() = "[M0315K]<C{2}031501150>";
        screen.MarkupLines[1].clear();
        EnterProductCodeField();
        screen.MenuLines[0].clear();
        // A result of 3 is not treated as going back here. The code is then read like any other
        // and must still have a distribution record.
        if (screen.InputResult > 1 && screen.InputResult != 3) {
          back = true;
          break;
        }
        w.product = ar.CurrentProductCode;
        ReadDistributionRecord();
        if (ar.RecordFoundFlag == -1) break;
      }
      if (back) continue;
    }
    distribution = DistributionLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(ar.DistributionFileSlot)]);
    return TypeStep::Entered;
  }
}

// ---- the transaction fields -----------------------------------------------------
const char* FieldMarkup(int field, const std::string& type) {
  // The field numbers are shared with the field orders and EditFields: 1 invoice, 2 terms, 3
  // transaction date, 4 due date, 5 discount date, 6 amount, 7 comment, 8 tax status, and 9 to 11
  // the three taxes.
  switch (field) {
    case 1: return (type == "SA" || type == "BB" || type == "MD") ? "[H]<C{  80}080106163>" : "[H]<C{2 80}080106163>";
    case 2: return "[H]<C{2  0}081001045>";
    case 3: return "[H]<D{   0}082708046>";
    case 4: return "[H]<D{   0}083608048>";
    case 5: return "[H]<D{   0}084508047>";
    case 6: return "[H]<Q{   0}085412027>";
    case 7: return "[H]<A{   0}086710051>";
    case 8: return "[H]<C{   0}087801050>";
    case 9: return "[H]<Q{   0}105412135>";
    case 10: return "[H]<Q{   0}115412136>";
    default: return "[H]<Q{   0}125412137>";
  }
}

// The screen totals, the check before Accept and the posting itself all use the entry built here,
// so what the user sees is worked out from the same figures that are posted.
PostingEntry BuildEntry(const Work& w, const CustomerRecord& customer) {
  PostingEntry e;
  e.transaction = NewTransactionRecord(customer.id, w.invoice, w.type, ArShared().PeriodCode);
  e.transaction.productCode = w.product;
  e.transaction.date = w.date;
  e.transaction.dueDate = w.due;
  e.transaction.discountDate = w.discount;
  const auto& options = ArShared().Options;
  // Terms '3' take the discount percentage at index 2. A code outside '1' to '5' keeps the
  // percentage of a new transaction record.
  if (w.terms >= '1' && w.terms <= '5')
    e.transaction.discountPercent = options.termsDiscountPercents[static_cast<size_t>(w.terms - '1')];
  e.transaction.reference = PadText(w.comment, 10);
  e.netAmount = RoundToPlaces(w.net, 2);
  // Typed taxes count only with status T; otherwise zeros are posted.
  e.taxes = w.taxStatus == 'T' ? w.taxes : SalesTaxAmounts{};
  for (double& t : e.taxes) t = RoundToPlaces(t, 2);
  e.taxStatus = w.taxStatus;
  return e;
}

void ShowAllFields(const Work& w, const CustomerRecord& customer, const DistributionRecord& distribution) {
  const auto& options = ArShared().Options;
  ShowTextAt("0801", 6, w.invoice);
  ShowTextAt("0810", 1, std::string(1, w.terms));
  const std::string description =
      w.terms >= '1' && w.terms <= '5' ? options.termsDescriptions[static_cast<size_t>(w.terms - '1')] : "";
  ShowTextAt("0812", 11, PadText(description, 11));
  ShowDateAt("0827", w.date);
  ShowDateAt("0836", w.due);
  ShowDateAt("0845", w.discount);
  ShowNumberAt("0854", 12, w.net);
  ShowTextAt("0867", 10, w.comment);
  ShowTextAt("0878", 1, std::string(1, w.taxStatus));
  for (int k = 0; k < 3; ++k) ShowNumberAt(TwoDigits(10 + k) + "54", 12, w.taxStatus == 'T' ? w.taxes[static_cast<size_t>(k)] : 0);
  // The total and new balance come from the posting plan, not from a separate sum, so they follow
  // the posting rules for the type and the distribution record.
  const PostingEntry entry = BuildEntry(w, customer);
  const PostingPlan plan = PlanPosting(customer, entry, distribution, SharedTaxAccounts());
  ShowNumberAt("1454", 12, plan.total);
  ShowNumberAt("1554", 12, plan.customer.balance);
}

void ComputeTaxes(Work& w, const SalesTaxRecord& tax) {
  if (w.taxStatus != 'T') {
    w.taxes = {};
    return;
  }
  // For types that do not compute sales tax, the amounts already in the transaction stay,
  // including those the user typed.
  if (ComputesSalesTax(w.type)) w.taxes = CalculateSalesTax(w.net, tax);
}

void RecomputeDates(Work& w) {
  ApplyTermsDates(ArShared().Options, w.terms, w.date, w.dueTyped, w.discountTyped, w.due, w.discount);
}

bool PickTerms(char& terms) {
  const auto& options = ArShared().Options;
  std::vector<std::string> items;
  for (int k = 0; k < 5; ++k)
    items.push_back(" " + std::to_string(k + 1) + "  - " + PadText(options.termsDescriptions[static_cast<size_t>(k)], 11) +
                    " <045>");
  const int16_t choice = duerun::ChooseFromMenu("02Y0002108101430010512345<< Terms Codes >", items);
  // A cancelled list leaves the terms unchanged. A choice of 3 becomes the character '3'.
  if (choice < 1 || choice > 5) return false;
  terms = static_cast<char>('0' + choice);
  return true;
}

// The checks of field 1 when it is left forward; false keeps the user on it.
bool InvoiceAccepted(Work& w) {
  auto& ar = ArShared();
  // The number for unapplied entries names no real invoice, so none of the checks below concern
  // it.
  if (w.invoice == std::string(kUnappliedInvoice)) return true;
  // These types refer to an existing invoice, so a number that is not found is refused outright,
  // with no option to continue.
  if (NeedsExistingInvoice(w.type)) {
    CurrentInvoiceNumber() = w.invoice;
    CheckInvoiceExists(-1);
    return ar.RecordFoundFlag == -1;
  }
  // The number is already in use in this invoice file. The user may still continue, but has to say
  // so.
  if (InvoiceInFile(ar.CurrentCustomerId, w.invoice, ar.SiInvoiceFileSlot) == -1 &&
      !duerun::AskMessageYesNo("087", "", "03K][H]CONTINUE - Y/N:<Y001901>"))
    return false;
  bool found = false;
  const double balance = InvoiceBalance(ar.CurrentCustomerId, w.invoice, found);
  // The invoice is known but settled. Amounts under a cent count as zero, so rounding leftovers do
  // not hide a paid invoice: 0.004 brings the question, 5.00 does not.
  if (found && std::fabs(balance) < 0.01 &&
      !duerun::AskMessageYesNo("086", "", "03K][H]CONTINUE - Y/N:<Y001901>"))
    return false;
  return true;
}

enum class FieldsStep { Accept, Abandon, BackToType };

// The refusals of the amount field: what was typed is refused whatever key leaves
// the field (Escape aside, which puts the old amount back); a zero amount only when
// the field is left forward or with F10, so the user can go back to an earlier field
// before the amount is entered. False with the message shown.
bool AmountAccepted(Work& w, const SalesTaxRecord& tax, const FieldExit& exit) {
  if (w.net < 0 && !AllowsNegativeAmount(w.type)) {
    duerun::Message("", "A negative amount cannot be entered for this transaction type.");
    return false;
  }
  if (w.net == 0 && !exit.Back()) {
    duerun::Message("028");
    return false;
  }
  // The total can be tested only with the new taxes in it, so they are computed first and the old
  // ones are put back when the total does not fit. On success the new taxes stay in the
  // transaction.
  const SalesTaxAmounts keptTaxes = w.taxes;
  ComputeTaxes(w, tax);
  if (!TotalFitsEntry(w.net, w.taxes)) {
    w.taxes = keptTaxes;
    duerun::Message("", "The transaction total would be too large to show and print.  Enter a smaller amount.");
    return false;
  }
  return true;
}

// The fields of the transaction from `startField` on, in the type's order. In the
// final pass (after F10) the fields are edited once more before Accept: Enter after
// the last one or F10 goes on to Accept, and going back stops at the first.
FieldsStep EditFields(Work& w, const CustomerRecord& customer, const SalesTaxRecord& tax,
                      const DistributionRecord& distribution, int startField, bool finalPass = false) {
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  const std::vector<int> order = finalPass ? FinalPassFieldOrder(w.type) : EntryFieldOrder(w.type);
  // A start field that is not in this type's order falls back to the first field.
  size_t at = 0;
  for (size_t k = 0; k < order.size(); ++k)
    if (order[k] == startField) at = k;
  // Automatic numbers are drawn only for SA and MD, and only when the option is switched on.
  const bool autoNumbered =
      (w.type == "SA" || w.type == "MD") && ar.Options.autoNumbering == 'Y';
  // The three tax fields are passed over unless the transaction is taxable. This is tested again
  // at each step because field 8 can change it during the entry.
  auto skipped = [&](size_t k) { return order[k] >= 9 && w.taxStatus != 'T'; };
  while (true) {
    const int field = order[at];
    if (skipped(at)) {
      // When the last field of the final pass is skipped, the pass is over; wrapping round would
      // start it again.
      if (finalPass && at + 1 == order.size()) return FieldsStep::Accept;
      at = (at + 1) % order.size();
      continue;
    }
    FieldExit exit;
    switch (field) {
      case 1: {
        // A number is drawn only when the field is blank and none is held. Coming back to the
        // field after a refused check therefore does not use up another one.
        if (autoNumbered && IsBlankText(w.invoice) && w.autoTaken.empty()) {
          w.autoTaken = TakeInvoiceNumber();
          if (!w.autoTaken.empty()) w.invoice = w.autoTaken;
        }
        CurrentInvoiceNumber() = w.invoice;
        EnterInvoiceNumberField(FieldMarkup(1, w.type), w.date, false);
        exit = {static_cast<uint16_t>(screen.LastKey), screen.InputResult};
        if (screen.InputResult == 3) continue;
        // The number is not given back here; the caller does that for an abandoned transaction.
        if (screen.LastKey == kKeyF8) return FieldsStep::Abandon;
        // Both keys are turned into a plain F10 exit, so the checks below run and the entry then
        // goes on to Accept.
        if (screen.InputResult == kKeyF10 || screen.InputResult == kKeyShiftF10) {
          w.invoice = CurrentInvoiceNumber();
          exit = {kKeyF10, 0};
        } else if (screen.InputResult >= 2) {
          // Going back to the type may lead to one without automatic numbers, so the number is
          // returned and the field blanked.
          GiveBackNumber(w);
          w.invoice = std::string(6, ' ');
          return FieldsStep::BackToType;
        } else {
          w.invoice = CurrentInvoiceNumber();
        }
        // The user replaced the automatic number, so the one drawn is returned if nobody has taken
        // the next one.
        if (!w.autoTaken.empty() && w.invoice != w.autoTaken) GiveBackNumber(w);
        // Every way out but back to the type runs the checks: F10 as well as Enter.
        if (!exit.Back() && !InvoiceAccepted(w)) continue;
        break;
      }
      case 2: {
        std::string terms(1, w.terms);
        exit = duerun::EditText(FieldMarkup(2, w.type), terms, 1, " 12345");
        char chosen = terms.empty() ? ' ' : terms[0];
        // Blank is an allowed entry because it opens the list, as F2 does. When going back the
        // list stays closed.
        if (!exit.Back() && (exit.key == kKeyF2 || chosen == ' ')) {
          if (!PickTerms(chosen)) continue;
        }
        if (chosen < '1' || chosen > '5') continue;
        // New terms discard typed due and discount dates, so both are worked out again from the
        // new code.
        if (chosen != w.terms) w.dueTyped = w.discountTyped = false;
        w.terms = chosen;
        RecomputeDates(w);
        break;
      }
      case 3: {
        const int16_t before = w.date;
        exit = duerun::EditDate(FieldMarkup(3, w.type), w.date);
        // A new transaction date does the same; an unchanged one leaves typed dates marked as
        // typed.
        if (w.date != before) w.dueTyped = w.discountTyped = false;
        RecomputeDates(w);
        break;
      }
      case 4: {
        const int16_t before = w.due;
        exit = duerun::EditDate(FieldMarkup(4, w.type), w.due);
        // A due date changed while going back is not marked as typed, so the next recalculation
        // may replace it.
        if (!exit.Back() && w.due != before) {
          if (w.due < w.date && !duerun::AskMessageYesNo("073", "", "03H]Is this OK? (Y/N): <Y000001>")) continue;
          w.dueTyped = true;
        }
        break;
      }
      case 5: {
        const int16_t before = w.discount;
        exit = duerun::EditDate(FieldMarkup(5, w.type), w.discount);
        if (w.discount != before) w.discountTyped = true;
        break;
      }
      case 6: {
        const double before = w.net;
        exit = duerun::EditNumber(FieldMarkup(6, w.type), w.net);
        // Rounding comes before the checks, so they see the amount that will be posted: 10.126 is
        // tested as 10.13.
        w.net = RoundToPlaces(w.net, 2);
        if (exit.result != 2 && !AmountAccepted(w, tax, exit)) {
          // A refused amount is replaced by the old one and the taxes are worked out again to
          // match, so the screen does not mix two amounts.
          w.net = before;
          ComputeTaxes(w, tax);
          continue;
        }
        break;
      }
      case 7:
        exit = duerun::EditText(FieldMarkup(7, w.type), w.comment, 10);
        w.comment = PadText(w.comment, 10);
        break;
      case 8: {
        std::string status(1, w.taxStatus);
        exit = duerun::EditText(FieldMarkup(8, w.type), status, 1, "ET");
        // An emptied field counts as T. Leaving with E clears the taxes; leaving with T works them
        // out again for types that compute them, which replaces amounts typed in fields 9 to 11.
        const char chosen = status.empty() ? 'T' : status[0];
        if (chosen != 'E' && chosen != 'T') continue;
        w.taxStatus = chosen;
        ComputeTaxes(w, tax);
        break;
      }
      default: {
        // Field 9 is part 0 and field 11 is part 2, the order used in the tax record.
        const size_t part = static_cast<size_t>(field - 9);
        exit = duerun::EditNumber(FieldMarkup(field, w.type), w.taxes[part]);
        w.taxes[part] = RoundToPlaces(w.taxes[part], 2);
        // County and city taxes may have a highest taxable amount, and more than its tax needs a
        // confirmation. At 2 percent of at most 5000 the limit is 100.00: the half cent of
        // tolerance lets 100.00 pass, while 100.01 is questioned. A maximum of zero sets no limit,
        // and the state tax is not tested.
        if (!exit.Back() && part != kStateTax) {
          const double rate = tax.parts[part].percent / 100.0;
          const double maximum = tax.parts[part].maximumTaxable;
          if (maximum > 0 && std::fabs(w.taxes[part]) > rate * maximum + 0.005 &&
              !duerun::AskMessageYesNo(part == kCountyTax ? "065" : "066", "", "03H]Is this OK? (Y/N): <Y000001>"))
            continue;
        }
        break;
      }
    }
    // Any field can change the total or the dates, so the whole row is drawn again before the next
    // field.
    ShowAllFields(w, customer, distribution);
    if (exit.Done()) return FieldsStep::Accept;
    if (exit.Back()) {
      if (at == 0) {
        if (finalPass) continue;  // the pass starts at its first field; F10 or Enter go on
        GiveBackNumber(w);
        return FieldsStep::BackToType;
      }
      // Steps back over tax fields that do not apply and stops at index 0 at the latest, so it
      // cannot run past the start of the order.
      do {
        at = at == 0 ? order.size() - 1 : at - 1;
      } while (skipped(at) && at > 0);
      continue;
    }
    if (finalPass && at + 1 == order.size()) return FieldsStep::Accept;
    // The first pass wraps from the last field to the first, so Enter alone does not leave it; F10
    // does.
    at = (at + 1) % order.size();
  }
}

// The headings are lined up by hand with the positions in ShowAllFields and FieldMarkup. Moving a
// field means changing all three.
void ShowHeadings() {
  ShowMarkup("[M0601]Invoice Terms    Terms     Trans.    Due    Discount    Trans.               T<>");
  ShowMarkup("[M0701]Number  Code  Description   Date     Date     Date      Amount     Comment   E<>");
  ShowMarkup("[M1042]State Tax.:<>");
  ShowMarkup("[M1142]County Tax:<>");
  ShowMarkup("[M1242]City Tax..:<>");
  ShowMarkup("[M1439]Invoice Total:<>");
  ShowMarkup("[M1541]New Balance:<>");
}

// One transaction for the customer in `w`; false when the user went back to the
// customer. An automatic number still in `w` at the end was not posted.
bool EnterTransactionSteps(EntryRun& run, const CustomerRecord& customer, const SalesTaxRecord& tax, Work& w) {
  auto& screen = SharedScreen();
  // The transaction starts with the run's date in all three date fields and with the previous type
  // and product.
  w.date = run.date;
  w.due = w.discount = run.date;
  w.type = run.previousType;
  w.product = run.previousProduct;
  bool backFromFields = false;  // the invoice number was left backward
  while (true) {
    DistributionRecord distribution;
    const TransactionTypeInfo* current = FindTransactionType(w.type);
    // Going back from the invoice number stops at the product code only if the type has one;
    // otherwise the type is asked.
    const bool atProduct = backFromFields && current && current->asksProductCode;
    if (AskTypeAndProduct(run, w, distribution, atProduct) == TypeStep::BackToCustomer) return false;
    backFromFields = false;
    // Remembered as soon as the type is complete, so an abandoned transaction still sets the
    // proposal for the next.
    run.previousType = w.type;
    run.previousProduct = w.product;
    // A customer with a terms code outside '1' to '5' gets '1', which keeps the index into the
    // terms tables in range.
    w.terms = customer.termsCode >= '1' && customer.termsCode <= '5' ? customer.termsCode : '1';
    // Freight has its own taxable flag in the tax record. Any value other than E is then treated
    // as T.
    w.taxStatus = w.type == "FR" ? tax.freightTaxable : tax.salesTaxable;
    if (w.taxStatus != 'E') w.taxStatus = 'T';
    // CR starts on the unapplied number, which passes the invoice checks, so a credit can be
    // entered without naming an invoice. Other types start blank.
    w.invoice = w.type == "CR" ? std::string(kUnappliedInvoice) : std::string(6, ' ');
    w.dueTyped = w.discountTyped = false;
    RecomputeDates(w);
    ShowHeadings();
    ShowAllFields(w, customer, distribution);
    int startField = 1;
    bool toType = false;
    while (!toType) {
      // The fields, then (after F10) the final pass over them.
      FieldsStep step = EditFields(w, customer, tax, distribution, startField);
      // F10 in the first pass does not lead straight to Accept: the final pass begins at the first
      // field of its own order.
      if (step == FieldsStep::Accept)
        step = EditFields(w, customer, tax, distribution, FinalPassFieldOrder(w.type).front(), true);
      // Leaves the inner loop without posting. The outer loop asks for the type or product again
      // and resets the terms, tax status and invoice, while the amount and comment stay.
      if (step == FieldsStep::BackToType) {
        backFromFields = true;
        toType = true;
        continue;
      }
      if (step == FieldsStep::Abandon) {
        GiveBackNumber(w);
        return true;
      }
      RecomputeDates(w);
      const PostingEntry entry = BuildEntry(w, customer);
      const PostingPlan preview = PlanPosting(customer, entry, distribution, SharedTaxAccounts());
      // The checks use the planned total and balance, so a credit limit is compared with the
      // balance after this transaction. A refusal sets the field to return to, and continue goes
      // back to the fields, not to the type.
      switch (CheckBeforeAccept(w.type, w.invoice, entry.netAmount, preview.total, preview.customer.balance,
                                customer.creditLimit, ArShared().Options.creditLimitWarning)) {
        case AcceptCheck::BlankInvoice: duerun::Message("041"); startField = 1; continue;
        case AcceptCheck::NegativeAmount:
          duerun::Message("", "A negative amount cannot be entered for this transaction type.");
          startField = 6;
          continue;
        case AcceptCheck::ZeroTotal: duerun::Message("028"); startField = 6; continue;
        case AcceptCheck::CreditLimit:
          if (!duerun::AskMessageYesNo("025", "", "03H]Is this OK? (Y/N): <Y000001>")) {
            startField = 6;
            continue;
          }
          break;
        case AcceptCheck::Ok: break;
      }
      SetHotKeyBar("8 F8 - Cancel");
      screen.MarkupStart = 0;
      screen.MarkupText() = "[M1948H]Accept (Y/N) <Y{  8}196201>";
      screen.YesNoAnswer = -1;
      AskYesNo();
      SetHotKeyBar(kStandardHotKeyBar);
      ShowMarkup("[M1948]" + std::string(20, ' ') + "<>");
      if (screen.LastKey == kKeyF8) {
        GiveBackNumber(w);
        return true;
      }
      // Leaving the question, like answering No, keeps the transaction and returns to the invoice
      // field.
      if (screen.InputResult > 1) {
        startField = 1;
        continue;
      }
      if (screen.YesNoAnswer != -1) {
        startField = 1;
        continue;
      }
      // Nothing of a posting that stops is written; a file another program kept
      // busy is offered again.
      PostingOutcome outcome = PostTransaction(entry, distribution);
      // The attempt counts as finished once the outcome is no longer "in use". Another kind of
      // failure therefore ends the retries too, and the status test below reports it.
      if (PostingInUse(outcome))
        duerun::RetryLock(PostingFileDescription(outcome), [&] {
          outcome = PostTransaction(entry, distribution);
          return !PostingInUse(outcome);
        });
      if (outcome.status != 0) {
        duerun::Message("", PostingFailureText(outcome));
        // The automatic number is still held here, and EnterOneTransaction gives it back.
        return true;
      }
      // The number now belongs to a posted invoice. Clearing it keeps EnterOneTransaction from
      // giving it back and having it used twice.
      w.autoTaken.clear();
      // The printed lines come from the plan that was posted, not from the preview, and they add
      // to the totals printed at the end.
      run.report.Print(EntryReportLines(outcome.plan, entry, distribution, SharedTaxAccounts(), run.totals), 10);
      return true;
    }
  }
}

// One transaction for the customer. An automatic invoice number that was taken and
// not posted (the posting failed, or the entry was left) is given back, as when the
// user abandons the transaction.
bool EnterOneTransaction(EntryRun& run, const CustomerRecord& customer, const SalesTaxRecord& tax) {
  Work w;
  const bool stayed = EnterTransactionSteps(run, customer, tax, w);
  // Catches the exits that did not return the number themselves, such as a failed posting. After a
  // successful posting nothing is held and the call does nothing.
  GiveBackNumber(w);
  return stayed;
}

}  // namespace

void EnterTransactions() {
  auto& screen = SharedScreen();
  EntryRun run;
  int16_t ok = 0;
  CheckTaxDistributionCodes(ok);
  // Entry does not start when the tax distribution codes fail their check, because postings depend
  // on them.
  if (ok != -1) {
    ShowReceivablesMenu();
    return;
  }
  ShowMarkup("[CM0301KL]<>");
  run.report.SetHeadings(EntryReportHeadings());
  if (!run.report.Ask()) {
    ShowReceivablesMenu();
    return;
  }
  ShowMarkup("[CM0301KL]<>");

  bool toSuiteMenu = false;  // Shift-F10 leaves through the module menu to the suite menu
  while (true) {
    int16_t date = run.date == 0 ? ParseDate(ProgramShared().WorkingDate).dayNumber : run.date;
    // A working date that cannot be read gives an empty date field instead of an invalid day
    // number.
    if (date == kNoDate) date = 0;
    const FieldExit exit = duerun::EditDate("[M0801LK]Transaction Date: <D{  0*0}000008046>", date);
    toSuiteMenu = exit.key == kKeyShiftF10;
    if (exit.key == kKeyF10 || exit.key == kKeyShiftF10 || exit.result == 2) break;
    run.date = date;
    run.report.SetDate(date);
    // The offer comes after the date is set, because generation uses the run's date to find what
    // is due.
    if (!run.autoOffered) OfferAutomaticTransactions(run);
    ShowMarkup("[CM0101]<>");

    bool endRun = false;
    while (!endRun) {
      CustomerRecord customer;
      SalesTaxRecord tax;
      const CustomerStep step = AskCustomer(customer, tax);
      if (step == CustomerStep::End) {
        toSuiteMenu = screen.LastKey == kKeyShiftF10;
        endRun = true;
        break;
      }
      if (step == CustomerStep::Again) continue;
      // Whether the user finished, abandoned or went back, the next step is the customer prompt,
      // so the result is not needed.
      EnterOneTransaction(run, customer, tax);
    }
    // Once the last customer is done the run ends; the date is not asked for again.
    break;
  }
  UnlockRecord(kCustomerLock);
  run.report.End(EntryReportTotalLines(run.totals));
  // Set last, after the report is closed and just before the menu is shown, so the key is still in
  // InputResult when the menu starts.
  if (toSuiteMenu) screen.InputResult = kKeyShiftF10;
  ShowReceivablesMenu();
}

}  // namespace suite
