// The invoice-number field and its open-invoice pick list; see ar_invoice_field.h.
#include "receivables/lib/ar_invoice_field.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "receivables/lib/ar_fields.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_invoices.h"
#include "receivables/lib/ar_records.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Lets an operator type an invoice number or pick one of a customer's open invoices, and answers
// whether an invoice exists and what it still owes. The entry loop passes the typed text to the
// pick list on request, normalises the resulting number and stores it through
// CurrentInvoiceNumber, which CheckInvoiceExists reads. Period and file slot come from ArShared,
// as does the customer for the list and the existence check, so they must be set beforehand. The
// field reports through InputResult: 0 accepted, 2 left, 3 nothing to offer, or the key code for
// F10 and Shift-F10.
constexpr int kDefaultPageLength = 11;
// The code reads two-digit numbers at counted positions here: position 9 gives top row 10 and
// position 17 gives one column. Positions 13 and 19 are overwritten for each page, so changing the
// length of the leading part shifts them all.
const char* const kStandardDefinition = "01Y000211001194301@@< Select Invoice >";

// One invoice of the customer as the list needs it.
struct InvoiceEntry {
  std::string number;
  // Key and position of the invoice's first transaction, kept so that a pick can put the file slot
  // back on it.
  std::string firstKey;
  int32_t firstPosition = 0;
  bool hasEarlyPayment = false;
  // The dates of the list line come from the invoice's last transaction in key
  // order that carries a due date (a payment or credit filed after the sale
  // carries none, and must not blank the invoice's due date).
  int16_t dueDate = kNoDate;
  int16_t discountDate = kNoDate;
  float discountPercent = 0;
  double balance = 0;
  bool open = false;
};

// The customer's invoices in key order (key 1), each with its summary.
std::vector<InvoiceEntry> ReadCustomerInvoices(const std::string& customerId) {
  const int16_t slot = ArShared().TransactionFileSlot;
  std::vector<InvoiceEntry> invoices;
  // Without an open slot the list is empty, which the picker reports as nothing to select.
  if (slot < 1 || slot > kFileSlots) return invoices;
  const std::string id = PadText(customerId, 6);
  ReadSnapshot page(slot);  // the list and every invoice's summary read one state of the file
  ForEachTransactionUnder(slot, id, 6, true, [&](const TransactionRecord& t, const std::string& key, int32_t position) {
    // Characters 7 to 12 of the key are the invoice number. Key order keeps an invoice's
    // transactions together, so comparing with the last entry is enough to detect a new invoice.
    const std::string number = key.substr(6, 6);
    if (invoices.empty() || invoices.back().number != number) invoices.push_back({number, key, position});
    InvoiceEntry& entry = invoices.back();
    if (t.transactionType == "EP") entry.hasEarlyPayment = true;
    if (t.dueDate != kNoDate && t.dueDate != kDateNotSet) {
      // The three terms are taken from the same transaction, so a discount percent is not paired
      // with another transaction's date.
      entry.dueDate = t.dueDate;
      entry.discountDate = t.discountDate;
      entry.discountPercent = t.discountPercent;
    }
  });
  // Open and balance by the library's invoice summary, so the list agrees with
  // every other reader of an invoice.
  for (InvoiceEntry& entry : invoices) {
    InvoiceSummary summary;
    summary.customerId = id;
    summary.invoiceNumber = entry.number;
    summary.period = ArShared().PeriodCode;
    summary.fileSlot = slot;
    double total = 0;
    SummariseInvoice(summary, total);
    entry.balance = total;
    // The absolute value keeps invoices with a credit balance in the list; less than a cent either
    // way counts as settled.
    entry.open = summary.openCount > 0 && std::fabs(total) >= 0.01;
  }
  return invoices;
}

std::string ListLine(const InvoiceEntry& entry, int16_t paymentDate) {
  std::string balance = FormatBalanceText(entry.balance);
  // Right-aligns the amount in 16 characters: "1250.00" gets nine leading blanks.
  if (balance.size() < 16) balance.insert(0, 16 - balance.size(), ' ');
  const bool mark =
      EarlyPaymentDiscountOpen(paymentDate, entry.discountDate, entry.discountPercent, entry.hasEarlyPayment);
  return " " + entry.number + " - " + DateToText(entry.dueDate) + " - " + balance + (mark ? "*" : " ");
}

// Where the numbered positions of a definition start (after a leading key block).
size_t DefinitionBody(const std::string& definition) {
  // A leading block in braces is skipped, so positions count from the character after "}". Without
  // a closing brace they count from the start.
  if (!definition.empty() && definition[0] == '{') {
    const size_t close = definition.find('}');
    if (close != std::string::npos) return close + 1;
  }
  return 0;
}

int DefinitionNumber(const std::string& definition, size_t position, int fallback) {
  // Positions count from 1. A definition that is too short, or has a non-digit in either place,
  // yields the fallback.
  const size_t at = DefinitionBody(definition) + position - 1;
  if (at + 2 > definition.size()) return fallback;
  const char a = definition[at], b = definition[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return fallback;
  return (a - '0') * 10 + (b - '0');
}

void PutDefinitionNumber(std::string& definition, size_t position, int value) {
  const size_t at = DefinitionBody(definition) + position - 1;
  if (at + 2 <= definition.size()) definition.replace(at, 2, TwoDigits(value));
}

// The list. true with the chosen number; false with InputResult 2 (left) or 3
// (nothing to offer, after the message).
bool PickOpenInvoice(const std::string& typed, int16_t paymentDate, std::string& chosen) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  // A copy is needed, because the loop below clears MenuLines before building each page.
  const std::string definition = screen.MenuLines[0].empty() ? kStandardDefinition : screen.MenuLines[0];
  const int top = std::clamp(DefinitionNumber(definition, 9, 10), 1, 22);
  const int columns = std::clamp(DefinitionNumber(definition, 17, 1), 1, 2);
  int pageLength = ar.ListRow <= 0 ? kDefaultPageLength : ar.ListRow;
  // Limits the page to the rows below the top: with top 10 and one column at most 13 entries, with
  // two columns 26.
  pageLength = std::clamp(pageLength, 1, columns * std::max(1, 23 - top));

  const std::vector<InvoiceEntry> all = ReadCustomerInvoices(ar.CurrentCustomerId);
  std::vector<const InvoiceEntry*> open;
  for (const InvoiceEntry& entry : all)
    if (entry.open) open.push_back(&entry);
  // The first page starts at the typed text: the first invoice not below it.
  const std::string from = TrimTrailingBlanks(typed);
  const bool anyFromStart = std::any_of(all.begin(), all.end(), [&](const InvoiceEntry& e) {
    return e.number.compare(0, from.size(), from) >= 0;
  });
  size_t first = 0;
  while (first < open.size() && open[first]->number.compare(0, from.size(), from) < 0) ++first;
  // Open invoices below the typed text do not count: if none lies at or after it, the message
  // appears even though earlier ones exist.
  if (!anyFromStart || first >= open.size()) {
    ShowArMessage("", "No Selections Available", PromptEnterToContinue());
    screen.InputResult = 3;
    return false;
  }

  while (true) {
    const size_t end = std::min(open.size(), first + static_cast<size_t>(pageLength));
    const int count = static_cast<int>(end - first);
    // Rounds up, so seven entries in two columns take four rows. With top 10, position 13 then
    // receives 10 + 4 + 1 = 15.
    const int rows = (count + columns - 1) / columns;
    screen.MenuLines.assign(kMenuLineCount, "");
    std::string shown = definition;
    PutDefinitionNumber(shown, 13, top + rows + 1);
    PutDefinitionNumber(shown, 19, count);
    screen.MenuLines[0] = shown;
    for (int k = 0; k < count; ++k)
      screen.MenuLines[static_cast<size_t>(k + 1)] = ListLine(*open[first + static_cast<size_t>(k)], paymentDate) + " <000>";
    int16_t choice = 0;
    ShowPopupMenu(choice);
    ClosePopupMenu();
    screen.MenuLines[0] = definition;
    if (choice >= 1 && choice <= count) {
      const InvoiceEntry& entry = *open[first + static_cast<size_t>(choice - 1)];
      // The slot is left on the invoice's first transaction.
      const int16_t slot = ar.TransactionFileSlot;
      const size_t i = static_cast<size_t>(slot);
      s.FileSlot = slot;
      s.Files.KeyNumber[i] = 1;
      s.Files.KeyValue[i] = entry.firstKey;
      s.Files.RecordPosition[i] = entry.firstPosition;
      s.RecordOperation = kSeekExact;
      SeekKey();
      // The pick stands even when the seek finds nothing; only the record read is skipped.
      if (EntryFound(s.FileStatus)) ReadRecord();
      chosen = entry.number;
      screen.InputResult = 0;
      return true;
    }
    // Set before the paging tests, so any choice that neither picks nor pages returns as "left".
    screen.InputResult = 2;
    if (choice == kKeyMenuPageDown) {
      if (end < open.size()) first = end;  // at the end the same page shows again
      continue;
    }
    if (choice == kKeyMenuPageUp) {
      // Goes back a full page but stops at the start: with a page of 11, entry index 15 goes to 4,
      // and 8 goes to 0.
      first = first > static_cast<size_t>(pageLength) ? first - static_cast<size_t>(pageLength) : 0;
      continue;
    }
    return false;
  }
}

}  // namespace

// The one shared invoice number, six blanks until first set. Callers get a reference, so assigning
// to it changes what the field shows next and what CheckInvoiceExists looks up.
std::string& CurrentInvoiceNumber() {
  static std::string number(6, ' ');
  return number;
}

// Returns -1 for yes and 0 for no. Only the first six characters are examined and missing ones
// count as blanks, so empty text passes.
int IsDigitsOrBlanks(std::string_view text) {
  for (size_t k = 0; k < 6; ++k) {
    const char c = k < text.size() ? text[k] : ' ';
    if (c != ' ' && (c < '0' || c > '9')) return 0;
  }
  return -1;
}

std::string FormatBalanceText(double value) {
  double rounded = RoundToPlaces(value, 2);
  if (rounded == 0) rounded = 0;  // no "-0.00"
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
  return buffer;
}

bool EarlyPaymentDiscountOpen(int16_t paymentDate, int16_t discountDate, float discountPercent,
                              bool hasEarlyPayment) {
  // An unset date must be refused first, since the comparison below would treat it as a real day.
  // Payment must fall before the discount date; on that day itself the discount is gone.
  if (discountDate == kNoDate || discountDate == kDateNotSet) return false;
  return paymentDate < discountDate && discountPercent > 0.005f && !hasEarlyPayment;
}

// With auto numbering, blanks are dropped and zeros put in front, so "12" and "1 2" both become
// "000012"; other characters are refused and `number` stays untouched. Without it "12" is only
// padded with blanks. Blank text is accepted, so callers that need a number must test for it.
bool NormaliseTypedInvoiceNumber(std::string_view typed, bool autoNumbering, std::string& number) {
  std::string text = PadText(typed, 6);
  const bool digitsOrBlanks = IsDigitsOrBlanks(text) == -1;
  if (autoNumbering && !IsBlankText(text)) {
    if (!digitsOrBlanks) return false;
    std::string digits;
    for (char c : text)
      if (c != ' ') digits += c;
    text = std::string(6 - digits.size(), '0') + digits;
  }
  // A number made only of zeros, such as "0", becomes the unapplied invoice, whether or not auto
  // numbering is on.
  if (digitsOrBlanks && !IsBlankText(text) && text.find_first_not_of("0 ") == std::string::npos)
    text = std::string(kUnappliedInvoice);
  number = text;
  return true;
}

void EnterInvoiceNumberField(int16_t paymentDate, bool listOnBlank) {
  auto& screen = SharedScreen();
  // When blank opens the list, numbers are not zero-filled, even if the option is on.
  const bool autoNumbering = ArShared().Options.autoNumbering == 'Y' && !listOnBlank;
  const size_t at = static_cast<size_t>(std::clamp<int>(screen.MarkupStart, 0, kMarkupLineCount - 1));
  const std::string kept = screen.MarkupLines[at];
  std::string text = CurrentInvoiceNumber();
  while (true) {
    screen.MarkupLines[at] = kept;
    screen.EditText = text;
    screen.EditTextLength = 6;
    screen.EditTextAllowed.clear();
    InputText();
    const uint16_t key = static_cast<uint16_t>(screen.LastKey);
    const bool abandoned = screen.InputResult > 1;
    // An abandoned edit leaves the previous text in place for the tests that follow.
    if (!abandoned) text = screen.EditText;
    // Leaves without storing the typed text.
    if (key == kKeyShiftF10) {
      screen.InputResult = static_cast<int16_t>(key);
      return;
    }
    if (key == kKeyF10) {
      // Done: what was typed counts, as long as it is a number the field takes.
      std::string number;
      // Blank text passes here, so F10 can store six blanks, whereas Enter on a blank field rings
      // the bell or opens the list.
      if (!NormaliseTypedInvoiceNumber(text, autoNumbering, number)) {
        SoundBell();
        continue;
      }
      CurrentInvoiceNumber() = number;
      screen.InputResult = static_cast<int16_t>(key);
      return;
    }
    const bool forward = !abandoned && screen.InputResult == 0 &&
                         (key == kKeyEnter || key == kKeyTab || key == kKeyDown || key == kKeyF2);
    if (!forward) {
      screen.InputResult = 2;
      return;
    }
    if (key == kKeyF2 || (listOnBlank && IsBlankText(text))) {
      std::string chosen;
      if (!PickOpenInvoice(text, paymentDate, chosen)) {
        // Only "nothing to offer" ends the field. Leaving the list returns to editing with the
        // typed text intact.
        if (screen.InputResult == 3) {
          screen.MarkupLines[at] = kept;
          return;
        }
        continue;
      }
      text = chosen;
    } else if (IsBlankText(text)) {
      SoundBell();
      continue;
    }
    // A picked number passes through the same normalising as a typed one before it is stored.
    std::string number;
    if (!NormaliseTypedInvoiceNumber(text, autoNumbering, number)) {
      SoundBell();
      continue;
    }
    CurrentInvoiceNumber() = number;
    ShowFieldValue(kept, number, 6);
    screen.InputResult = 0;
    return;
  }
}

void EnterInvoiceNumberField(const std::string& markup, int16_t paymentDate, bool listOnBlank) {
  auto& screen = SharedScreen();
  // Only the menu definition and the markup start are put back afterwards; the markup lines keep
  // what was written here.
  const std::string keptDefinition = screen.MenuLines[0];
  const int16_t keptStart = screen.MarkupStart;
  screen.MarkupStart = 0;
  screen.MarkupText() = markup;
  screen.MarkupLines[1].clear();
  screen.MenuLines[0] = kStandardDefinition;
  EnterInvoiceNumberField(paymentDate, listOnBlank);
  screen.MenuLines[0] = keptDefinition;
  screen.MarkupStart = keptStart;
}

void CheckInvoiceExists(int showError) {
  auto& s = Shared();
  auto& ar = ArShared();
  ar.RecordFoundFlag = 0;
  const int16_t slot = ar.TransactionFileSlot;
  if (slot >= 1 && slot <= kFileSlots) {
    const size_t i = static_cast<size_t>(slot);
    const std::string prefix = PadText(ar.CurrentCustomerId, 6) + PadText(CurrentInvoiceNumber(), 6);
    s.FileSlot = slot;
    s.Files.KeyNumber[i] = 1;
    s.Files.KeyValue[i] = prefix;
    s.RecordOperation = kSeekEqualOrGreater;
    SeekKey();
    const std::string& key = s.Files.KeyValue[i];
    // The sought prefix is 12 characters while a full key has 18, so "key not found" is an
    // expected status. The key the seek landed on decides: its first 12 characters must match the
    // customer and invoice.
    if ((EntryFound(s.FileStatus) || s.FileStatus == kStatusKeyNotFound) && key.size() == 18 &&
        key.compare(0, 12, prefix) == 0) {
      ReadRecord();
      if (EntryFound(s.FileStatus)) ar.RecordFoundFlag = -1;
    }
  }
  if (ar.RecordFoundFlag == 0 && showError == -1)
    ShowArMessage("", "Invoice #" + CurrentInvoiceNumber() + " does not exist for this customer.",
                  PromptEnterToContinue());
}

double InvoiceBalance(const std::string& customerId, const std::string& invoiceNumber, bool& found) {
  auto& ar = ArShared();
  InvoiceSummary summary;
  summary.customerId = PadText(customerId, 6);
  summary.invoiceNumber = PadText(invoiceNumber, 6);
  summary.period = ar.PeriodCode;
  summary.fileSlot = ar.TransactionFileSlot;
  // SummariseInvoice reports through the shared flag, so the caller's value is saved and restored
  // around it. A balance of 0 can mean a settled or a missing invoice; `found` tells them apart.
  const int16_t keptFlag = ar.RecordFoundFlag;
  double total = 0;
  SummariseInvoice(summary, total);
  found = ar.RecordFoundFlag == -1;
  ar.RecordFoundFlag = keptFlag;
  return found ? total : 0;
}

}  // namespace suite
