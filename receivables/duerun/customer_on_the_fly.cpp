// Adding a customer on the fly from transaction entry; see entry_library_parts.h.
// The form asks what a bookkeeper needs to bill at once (name, address,
// telephone, contact, salesperson, tax code, terms code, credit limit); the
// other fields keep the values of a new customer for maintenance to complete.
#include <algorithm>
#include <functional>
#include <vector>

#include "receivables/duerun/entry_library_parts.h"
#include "receivables/duerun/entry_screen.h"
#include "receivables/lib/ar_fields.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/parameter_string.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// SaveScreen and RestoreScreen both get this text, so the window that is put back is the one that
// was saved.
const char* const kWindow = "080105012480< Add New Customer >";

// A seek can also end on another key than the one asked for. That counts as found here, so a
// caller that needs the exact key must compare KeyValue as well.
bool Found(int16_t status) { return status == kStatusOk || status == kStatusFoundNewKey; }
bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Seeks the key in key 1 of the file and leaves the result in FileStatus and the slot's KeyValue.
// When the key is not there, the seek may stop on the next higher one. It also makes this file the
// current one, which later record calls rely on.
void PositionOn(int16_t slot, const std::string& key) {
  auto& s = Shared();
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  s.Files.KeyValue[static_cast<size_t>(slot)] = key;
  s.RecordOperation = kSeekEqualOrGreater;
  SeekKey();
}

// Proposes the lowest key of the tax file, fitted to three characters. A file that is not open
// (slot below 1) or a seek that finds nothing gives "001".
std::string FirstTaxCode() {
  auto& s = Shared();
  const int16_t slot = ArShared().TaxFileSlot;
  if (slot < 1) return "001";
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  s.RecordOperation = kSeekFirst;
  SeekKey();
  return Found(s.FileStatus) ? PadText(s.Files.KeyValue[static_cast<size_t>(slot)], 3) : "001";
}

// -1 active, 0 missing, 1 deactivated.
int TaxCodeState(const std::string& code) {
  auto& s = Shared();
  auto& ar = ArShared();
  // ReadSalesTaxRecord takes its code from this shared field, so the check leaves the form's tax
  // code as the current one.
  ar.CurrentTaxCode = PadText(code, 3);
  ReadSalesTaxRecord(0);
  if (ar.RecordFoundFlag != -1) return 0;
  const SalesTaxRecord tax = SalesTaxLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(ar.TaxFileSlot)]);
  return tax.status == 'A' ? -1 : 1;
}

// Takes the reserved record out again. The seek may land on the following customer, so the found
// key must equal the wanted one before DeleteKey runs; otherwise a stranger's key would go. Lock 1
// is released whether or not anything was deleted.
void RemovePlaceholder(int16_t slot, const std::string& key) {
  auto& s = Shared();
  PositionOn(slot, key);
  if (Found(s.FileStatus) && s.Files.KeyValue[static_cast<size_t>(slot)] == key) {
    s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
    DeleteKey();
  }
  UnlockRecord(1);
}

}  // namespace

// The caller reads the outcome from InputResult: 0 when the customer was added, 3 when it was not.
// In between, a placeholder record is added, locked, filled in on the form, and then either
// rewritten or removed.
void AddCustomerOnTheFly(int lockEntry) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  const int16_t slot = ar.CustomerFileSlot;
  const std::string id = PadText(ar.CurrentCustomerId, 6);
  const std::string key = CustomerKey(id);
  if (AskAddCustomer() != -1 || slot < 1) {
    screen.InputResult = 3;
    return;
  }
  if (ar.PointOfSaleLinked && WarnLowerCaseCustomerId(id) == -1) {
    screen.InputResult = 3;
    return;
  }
  CustomerRecord customer = NewCustomerRecord(id, FirstTaxCode());

  // The placeholder reserves the ID at once.
  s.FileSlot = slot;
  PackRecord(CustomerLayout(), customer);
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  s.Files.KeyValue[static_cast<size_t>(slot)] = key;
  AddRecord();
  // A refused add returns without RemovePlaceholder, because a record already under this key
  // belongs to someone else.
  if (s.FileStatus == kStatusDuplicateKey || s.FileStatus != kStatusOk) {
    ShowArMessage("", "Error adding Customer " + id + ". " +
                          "Customer is probably being added by another user, please try again.",
                  PromptEnterToContinue());
    screen.InputResult = 3;
    return;
  }
  // The lock entry below copies the slot's record position, so the file must stand on the new
  // record first.
  PositionOn(slot, key);
  // The clamp leaves room for entry e + 1, which gets a zero handle. With lockEntry 0, entries 0
  // and 1 are used.
  const size_t e = static_cast<size_t>(std::clamp(lockEntry, 0, kLockListSize - 2));
  s.LockListHandle[e] = s.Files.FileHandle[static_cast<size_t>(slot)];
  s.LockListPosition[e] = s.Files.RecordPosition[static_cast<size_t>(slot)];
  s.LockListNumber[e] = 1;
  s.LockListHandle[e + 1] = 0;
  int16_t status = 0;
  LockRecordList(static_cast<int>(e), status);
  if (status != kStatusOk) {
    ShowArMessage("", s.Files.FileDescription[static_cast<size_t>(slot)] + " record: " + id +
                          " is in use by another program. Please try again later.",
                  PromptEnterToContinue());
    screen.InputResult = 3;
    return;
  }

  SaveScreen(kWindow);
  ShowMarkup("[W08KLM0150] Customer ID: " + MarkupLiteral(id) + "<>");
  const char* labels[] = {"Customer Name...:", "Address.........:", "Address.........:", "City, ST........:",
                          "ZIP Code........:", "Telephone.......:", "Contact.........:", "Salesperson.....:",
                          "Sales Tax Code..:", "Terms Code......:", "Credit Limit....:"};
  for (int k = 0; k < 11; ++k)
    ShowMarkup("[W08M" + TwoDigits(k + 2) + "03]" + std::string(labels[k]) + "<>");

  // The pointers lead into customer and terms, so an edit changes those variables directly and
  // both must live as long as the list. The terms code is a single char, so it is edited as a
  // string and copied back on acceptance.
  struct TextField { std::string* value; int length; const char* allowed; };
  std::string terms(1, customer.termsCode);
  // The order must match the labels: entry k is edited on row k + 2, beside label k. Entry 8 (tax
  // code) lands on row 10, and field 10 is the credit limit, edited separately as a number.
  std::vector<TextField> texts = {{&customer.name, 25, ""},      {&customer.address1, 25, ""},
                                  {&customer.address2, 25, ""},  {&customer.cityState, 25, ""},
                                  {&customer.zip, 10, ""},       {&customer.telephone, 12, ""},
                                  {&customer.contact, 25, ""},   {&customer.salesperson, 8, ""},
                                  {&customer.taxCode, 3, ""},    {&terms, 1, "12345"}};
  const int fieldCount = 11;
  int field = 0;
  bool added = false;
  while (true) {
    duerun::FieldExit exit;
    const std::string row = TwoDigits(field + 2);
    if (field < 10) {
      TextField& f = texts[static_cast<size_t>(field)];
      exit = duerun::EditText("[W08H]<A{  80}" + row + "21" + TwoDigits(f.length) + "063>", *f.value, f.length,
                              f.allowed);
    } else {
      exit = duerun::EditNumber("[W08H]<Q{  80}" + row + "2112072>", customer.creditLimit);
    }
    // Leaving here keeps added false, so the placeholder is removed below.
    if (exit.key == kKeyF8) break;
    if (exit.Back()) {
      // Going back from the first field wraps to the last: (0 + 11 - 1) % 11 = 10.
      field = (field + fieldCount - 1) % fieldCount;
      continue;
    }
    if (field == 0 && IsBlank(customer.name)) {
      duerun::Message("060");
      continue;
    }
    if (field == 10 && customer.creditLimit < 0) {
      duerun::Message("", "Invalid entry!  The credit limit cannot be less than zero.");
      continue;
    }
    if (!exit.Done()) {
      field = (field + 1) % fieldCount;
      continue;
    }
    // The tax code is looked up when the form is finished, not when its field is left, and a bad
    // one puts the user back on field 8.
    const int taxState = TaxCodeState(customer.taxCode);
    if (taxState != -1) {
      duerun::Message(taxState == 0 ? "020" : "071");
      field = 8;
      continue;
    }
    // Going back from field 0 skips the earlier name check, so a blank name can still arrive here.
    if (IsBlank(customer.name)) {
      duerun::Message("060");
      field = 0;
      continue;
    }
    screen.MarkupStart = 0;
    screen.MarkupText() = "[W08M1803H]Accept (Y/N):[H] <Y{ 8}000001>";
    screen.YesNoAnswer = -1;
    AskYesNo();
    if (screen.LastKey == kKeyF8) break;
    // An answer of -1 means yes; anything else returns to the first field with the entries kept.
    if (screen.InputResult > 1 || screen.YesNoAnswer != -1) {
      field = 0;
      continue;
    }
    customer.termsCode = terms.empty() ? '1' : terms[0];
    // The tax lookup used another file, so the customer file is made current and positioned again
    // before packing and rewriting.
    PositionOn(slot, key);
    PackRecord(CustomerLayout(), customer);
    RewriteRecord();
    if (s.FileStatus != kStatusOk) {
      duerun::Message("", "The new customer could not be written (file status " + std::to_string(s.FileStatus) + ").");
      break;
    }
    // Keys 2 and 3 are built from fields the user has just filled in. The placeholder was added
    // under key 1 alone, so they follow once the full record is written.
    s.Files.KeyNumber[static_cast<size_t>(slot)] = 2;
    s.Files.KeyValue[static_cast<size_t>(slot)] = CustomerClassKey(customer);
    AddKey();
    s.Files.KeyNumber[static_cast<size_t>(slot)] = 3;
    s.Files.KeyValue[static_cast<size_t>(slot)] = CustomerNameKey(customer);
    AddKey();
    added = true;
    break;
  }
  if (!added) RemovePlaceholder(slot, key);
  RestoreScreen(kWindow);
  PositionOn(slot, key);
  screen.InputResult = added ? 0 : 3;
}

}  // namespace suite
