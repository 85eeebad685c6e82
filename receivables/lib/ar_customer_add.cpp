// Adding a customer on the fly: the placeholder that reserves the ID, the pop-up
// window over the customer form (ar_customer_form.h) with its accept question, and
// the write of the accepted customer; see ar_customer_add.h.
#include "receivables/lib/ar_customer_add.h"

#include <algorithm>
#include <string>

#include "receivables/lib/ar_customer_form.h"
#include "receivables/lib/ar_customer_reservation.h"
#include "receivables/lib/ar_fields.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_shared.h"
#include "receivables/lib/ar_supplemental.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

const char* const kWindow = "080105012480< Add New Customer >";

struct Label {
  const char* at;
  const char* text;
};
constexpr Label kLabels[] = {
    {"0103", "Customer Name...:"}, {"0203", "Address.........:"}, {"0303", "Address.........:"},
    {"0403", "City, ST........:"}, {"0503", "ZIP Code........:"}, {"0603", "Telephone.......:"},
    {"0703", "Contact.........:"}, {"0803", "Salesperson.....:"}, {"1003", "Customer Class..:"},
    {"1027", "Service Chg Code:"}, {"1103", "Account Type....:"}, {"1127", "Print Statements:"},
    {"1203", "Terms Code......:"}, {"1227", "Print Invoices..:"}, {"1303", "Sales Tax Code..:"},
    {"1403", "Discount Percent:"}, {"1503", "Ship Addresses..:"}, {"1603", "Dunning Notices.:"},
    {"1703", "Credit Limit....:"}};

void PositionOn(int16_t slot, const std::string& key) {
  auto& s = Shared();
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  s.Files.KeyValue[static_cast<size_t>(slot)] = key;
  s.RecordOperation = kSeekEqualOrGreater;
  SeekKey();
}

void Message(const std::string& code, const std::string& text = "") {
  ShowArMessage(code, text, PromptEnterToContinue());
}

// The placeholder goes (it is still one: nothing else is ever removed here).
void RemovePlaceholder(int16_t slot, const std::string& id) {
  RemoveCustomerReservation(slot, id);
  UnlockRecord(1);
}

// Locks the record the slot stands on through lock-list entry `lockEntry` (the next
// entry ends the list); false, with the in-use message, when another program holds it.
bool LockReserved(int16_t slot, int16_t lockEntry, const std::string& id) {
  auto& s = Shared();
  const size_t e = static_cast<size_t>(std::clamp<int>(lockEntry, 0, kLockListSize - 2));
  s.LockListHandle[e] = s.Files.FileHandle[static_cast<size_t>(slot)];
  s.LockListPosition[e] = s.Files.RecordPosition[static_cast<size_t>(slot)];
  s.LockListNumber[e] = 1;
  s.LockListHandle[e + 1] = 0;
  int16_t status = 0;
  LockRecordList(static_cast<int>(e), status);
  if (status == kStatusOk) return true;
  ShowArMessage("", s.Files.FileDescription[static_cast<size_t>(slot)] + " record: " + TrimTrailingBlanks(id) +
                        " is in use by another program. Please try again later.",
                PromptEnterToContinue());
  return false;
}

// A yes/no question in the message box, default yes; true for yes.
bool AskInMessageBox(const std::string& text, const std::string& question) {
  auto& screen = SharedScreen();
  screen.YesNoAnswer = -1;
  ShowArMessage("", text, "03]" + question + " (Y/N): <Y000001>");
  return screen.InputResult <= 1 && screen.YesNoAnswer == -1;
}

// The form from the ID box to an accepted record; false when undone.
bool EditForm(CustomerFormValues& form) {
  auto& screen = SharedScreen();
  ShowMarkup("[W08KLM0150] Customer ID: " + MarkupLiteral(form.customer.id) + "<>");
  for (const Label& label : kLabels) ShowMarkup("[W08M" + std::string(label.at) + "]" + label.text + "<>");
  ShowMarkup("[W08M0903]" + std::string(48, static_cast<char>(196)) + "<>");
  while (true) {
    if (EditCustomerForm(PopUpCustomerForm(), form, 0) == CustomerFormEnd::Undo) return false;
    screen.MarkupStart = 0;
    screen.MarkupText() = "[W08M1803H]Accept (Y/N):[H] <Y{ 8}000001>";
    screen.YesNoAnswer = -1;
    AskYesNo();
    screen.MarkupText() = "[W08M1803]                          <>";
    ShowMarkup();
    if (screen.LastKey == kKeyF8) return false;
    if (screen.InputResult <= 1 && screen.YesNoAnswer == -1) return true;
  }
}

}  // namespace

void AddCustomerOnTheFly(int16_t lockEntry) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  const int16_t slot = ar.CustomerFileSlot;
  const std::string id = PadText(ar.CurrentCustomerId, 6);
  const std::string key = CustomerKey(id);
  if (slot < 1) {
    screen.InputResult = 3;
    return;
  }
  // An add that never finished (its program ended during the form) left the
  // placeholder: this use of the ID offers to finish it or remove it.
  const bool unfinished = ReadRecordByExactKey(slot, 1, key) &&
                          IsUnfinishedCustomer(s.Files.RecordBuffer[static_cast<size_t>(slot)]);
  if (!unfinished && AskAddCustomer() != -1) {
    screen.InputResult = 3;
    return;
  }
  if (!unfinished && ar.PointOfSaleLinked && WarnLowerCaseCustomerId(id) == -1) {
    screen.InputResult = 3;
    return;
  }
  const std::string taxCode = unfinished ? CustomerLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(slot)]).taxCode
                                         : FirstTaxCode(ar.TaxFileSlot);
  CustomerFormValues form = CustomerFormValues::Of(NewCustomerRecord(id, taxCode));

  const std::string callerBar = screen.HotKeyBar;
  SetHotKeyBar("8 F8 - Undo");
  SaveScreen(kWindow);
  auto leave = [&](int16_t result) {
    RestoreScreen(kWindow);
    SetHotKeyBar(callerBar);
    PositionOn(slot, key);
    screen.InputResult = result;
  };

  if (unfinished) {
    // Locked elsewhere: another workstation is adding it right now.
    if (!LockReserved(slot, lockEntry, id)) return leave(3);
    const std::string text = "Customer " + TrimTrailingBlanks(id) + " was left unfinished when it was being added.";
    if (!AskInMessageBox(text, "Finish adding this customer?")) {
      if (AskInMessageBox(text, "Remove the unfinished customer?")) RemovePlaceholder(slot, id);
      UnlockRecord(1);
      return leave(3);
    }
  } else {
    // The placeholder reserves the ID at once.
    const int16_t reserved = ReserveCustomerId(slot, id, taxCode);
    if (reserved != kStatusOk) {
      const std::string why = reserved == kStatusDuplicateKey
                                  ? "Customer is probably being added by another user, please try again."
                                  : "File status " + std::to_string(reserved) + ".";
      Message("", "Error adding Customer " + id + ". " + why);
      RestoreScreen(kWindow);
      SetHotKeyBar(callerBar);
      screen.InputResult = 3;
      return;
    }
    // Held elsewhere: the record is that workstation's now, so it stays.
    if (!LockReserved(slot, lockEntry, id)) return leave(3);
  }

  if (!EditForm(form)) {
    RemovePlaceholder(slot, id);
    return leave(3);
  }
  const CustomerRecord customer = form.Accepted();
  const int16_t written = FinishReservedCustomer(slot, customer);
  if (written != kStatusOk) {
    Message("", "Error " + std::to_string(written) + " writing Customer " + id + ". Nothing was added.");
    RemovePlaceholder(slot, id);
    return leave(3);
  }
  if (ar.PointOfSaleLinked) BuildSupplementalCustomers(1, customer);
  leave(0);
}

}  // namespace suite
