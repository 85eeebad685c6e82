// The invoice-number field and its open-invoice pick list; see entry_library_parts.h.
#include <cmath>
#include <map>
#include <vector>

#include "receivables/duerun/entry_library_parts.h"
#include "receivables/duerun/entry_rules.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_shared.h"
#include "receivables/posting/gl_journal.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/parameter_string.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Sums a customer's transactions into invoice balances, offers the open ones in a pop-up list and
// runs the field that sets the current invoice number. ReadInvoices makes one keyed pass over the
// transaction file and serves both the list and the balance lookup. The field loops until it has a
// usable number or the user leaves, then reports through the shared InputResult and
// CurrentInvoiceNumber. Whether the number exists is not tested there; CheckInvoiceExists does
// that afterwards for the number then current.
bool Found(int16_t status) { return status == kStatusOk || status == kStatusFoundNewKey; }
bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

struct OpenInvoice {
  std::string number;
  double balance = 0;
  int16_t dueDate = kNoDate;
  int16_t discountDate = kNoDate;
  float discountPercent = 0;
  bool hasEarlyPayment = false;
};

// The customer's invoices in key order with their balances.
std::vector<OpenInvoice> ReadInvoices(const std::string& customerId) {
  auto& s = Shared();
  const int16_t slot = ArShared().TransactionFileSlot;
  std::vector<OpenInvoice> invoices;
  if (slot < 1) return invoices;
  const std::string id = PadText(customerId, 6);
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  s.Files.KeyValue[static_cast<size_t>(slot)] = id;
  // The first seek lands on the first key at or after the padded customer ID; later passes step on
  // with kSeekNext, set at the end of the loop.
  s.RecordOperation = kSeekEqualOrGreater;
  while (true) {
    SeekKey();
    // A key not found exactly is no end here: the seek may have stopped on a greater key, and the
    // prefix test below decides whether it still belongs to this customer.
    if (!Found(s.FileStatus) && s.FileStatus != kStatusKeyNotFound) break;
    if (s.Files.KeyValue[static_cast<size_t>(slot)].substr(0, 6) != id) break;
    ReadRecord();
    if (!Found(s.FileStatus)) break;
    const TransactionRecord t = TransactionLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(slot)]);
    // Grouping compares with the last invoice only, so it relies on the key order keeping the
    // records of one invoice together.
    if (invoices.empty() || invoices.back().number != t.invoiceNumber) invoices.push_back({t.invoiceNumber});
    OpenInvoice& inv = invoices.back();
    // Rounding after each addition keeps binary fractions from building up over a long invoice.
    inv.balance = RoundToPlaces(inv.balance + RoundToPlaces(t.amount, 2), 2);
    inv.dueDate = t.dueDate;
    inv.discountDate = t.discountDate;
    inv.discountPercent = t.discountPercent;
    if (t.transactionType == "EP") inv.hasEarlyPayment = true;
    s.RecordOperation = kSeekNext;
  }
  return invoices;
}

// The pop-up list; true with the chosen number.
bool PickOpenInvoice(int16_t paymentDate, std::string& chosen) {
  auto& screen = SharedScreen();
  std::vector<OpenInvoice> open;
  for (const auto& inv : ReadInvoices(ArShared().CurrentCustomerId))
    if (std::fabs(inv.balance) >= 0.01) open.push_back(inv);
  if (open.empty()) {
    ShowArMessage("", "No Selections Available", PromptEnterToContinue());
    // Result 3 makes the entry field return. With 2 it would show the field again, and a blank
    // entry would only lead back to the same message.
    screen.InputResult = 3;
    return false;
  }
  if (open.size() > 10) open.erase(open.begin(), open.end() - 10);  // the latest ten
  const int top = 10;
  const int count = static_cast<int>(open.size());
  screen.MenuLines.assign(kMenuLineCount, "");
  // The computed numbers follow the list: three open invoices give 10 for the top, 14 for top +
  // count + 1, and a count of 3.
  screen.MenuLines[0] = "01Y00021" + TwoDigits(top) + "01" + TwoDigits(top + count + 1) + "43" + "01" +
                        TwoDigits(count) + "< Select Invoice >";
  for (int k = 0; k < count; ++k) {
    const OpenInvoice& inv = open[static_cast<size_t>(k)];
    // The star marks an invoice whose discount can still be taken: paid on or before the discount
    // date, with a percentage above 0.005 and no EP record yet.
    const bool discount = paymentDate <= inv.discountDate && inv.discountPercent > 0.005f && !inv.hasEarlyPayment;
    screen.MenuLines[static_cast<size_t>(k + 1)] = " " + inv.number + " - " + DateToText(inv.dueDate) + " - " +
                                                   FormatPicture(inv.balance, "############.##") +
                                                   (discount ? "*" : " ") + " <000>";
  }
  int16_t choice = 0;
  ShowPopupMenu(choice);
  ClosePopupMenu();
  // Anything outside 1..count is a key that left the menu, not an item; item 1 is open[0].
  if (choice < 1 || choice > count) {
    screen.InputResult = 2;
    return false;
  }
  chosen = open[static_cast<size_t>(choice - 1)].number;
  screen.InputResult = 0;
  return true;
}

}  // namespace

std::string& CurrentInvoiceNumber() {
  // Starts as six blanks and lives as long as the program. Callers get the variable itself, so an
  // assignment changes it for all of them.
  static std::string number(6, ' ');
  return number;
}

void EnterInvoiceNumberField(const std::string& markup, int16_t paymentDate, bool listOnBlank) {
  auto& screen = SharedScreen();
  // A field that lists invoices on a blank entry asks for an existing one, so automatic numbering
  // is switched off for it.
  const bool autoNumbering = ArShared().Options.autoNumbering == 'Y' && !listOnBlank;
  std::string text = CurrentInvoiceNumber();
  while (true) {
    screen.MarkupStart = 0;
    screen.MarkupText() = markup;
    screen.MarkupLines[1].clear();
    // `text` holds the last entry, so after a refusal the user corrects what was typed instead of
    // starting over.
    screen.EditText = text;
    screen.EditTextLength = 6;
    screen.EditTextAllowed.clear();
    InputText();
    if (screen.LastKey == kKeyF10 || screen.LastKey == kKeyShiftF10) {
      // These keys end the field with the key code as the result. The typed text is kept, padded
      // to six but not normalised.
      if (screen.InputResult <= 1) CurrentInvoiceNumber() = PadText(screen.EditText, 6);
      screen.InputResult = screen.LastKey;
      return;
    }
    if (screen.InputResult > 1 || screen.InputResult == 1) {
      screen.InputResult = 2;
      return;
    }
    text = screen.EditText;
    if (screen.LastKey == kKeyF2 || (listOnBlank && IsBlank(text))) {
      std::string chosen;
      if (!PickOpenInvoice(paymentDate, chosen)) {
        if (screen.InputResult == 3) return;
        continue;
      }
      text = chosen;
    } else if (IsBlank(text)) {
      SoundBell();
      continue;
    }
    // A number picked from the list passes through the same normalising as a typed one, so both
    // are stored in one form.
    const auto normal = NormaliseInvoiceNumber(text, autoNumbering);
    if (!normal) {
      SoundBell();
      continue;
    }
    CurrentInvoiceNumber() = *normal;
    screen.InputResult = 0;
    return;
  }
}

// `found` tells an invoice that is paid off from one not on file, since both return 0. Each call
// reads the customer's transactions afresh.
double InvoiceBalance(const std::string& customerId, const std::string& invoiceNumber, bool& found) {
  found = false;
  for (const auto& inv : ReadInvoices(customerId))
    if (inv.number == PadText(invoiceNumber, 6)) {
      found = true;
      return inv.balance;
    }
  return 0;
}

void CheckInvoiceExists(int showError) {
  auto& ar = ArShared();
  bool found = false;
  InvoiceBalance(ar.CurrentCustomerId, CurrentInvoiceNumber(), found);
  ar.RecordFoundFlag = found ? -1 : 0;
  if (!found && showError == -1)
    ShowArMessage("", "Invoice #" + CurrentInvoiceNumber() + " does not exist for this customer.",
                  PromptEnterToContinue());
}

}  // namespace suite
