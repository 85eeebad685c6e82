// Adding a customer on the fly: the placeholder that reserves the ID, the pop-up
// form of the 19 fields with its pick lists and checks, and the write of the
// accepted customer; see ar_customer_add.h.
#include "receivables/lib/ar_customer_add.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "receivables/lib/ar_calculations.h"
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
const std::string kHighestKey(1, static_cast<char>(255));

// The form's fields in their order; the field definition and the label of each.
enum Field : int {
  kName, kAddress1, kAddress2, kCityState, kZip, kTelephone, kContact, kSalesperson, kClass, kAccountType,
  kTerms, kTaxCode, kDiscount, kShipAddresses, kDunning, kCreditLimit, kServiceCharge, kPrintStatements,
  kPrintInvoices, kFieldCount
};
constexpr std::array<const char*, kFieldCount> kSpecs = {
    "A{! 80}012125063", "A022125064", "A032125064", "A042125064", "A052110207", "A062112067", "A072125049",
    "A082108020",       "C102101052", "C{!280}112101068", "C{!280}122101045", "A{!280}132103080", "Q142106056",
    "Y152101059",       "Y162101028", "Q{! 80}172112072", "A{!280}104501071", "Y114501254", "Y124501255"};
constexpr std::string_view kLinePrefix = "{ 80}[W08H]<";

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

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }
char FirstOr(const std::string& text, char fallback) { return text.empty() ? fallback : text[0]; }

void PositionOn(int16_t slot, const std::string& key) {
  auto& s = Shared();
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  s.Files.KeyValue[static_cast<size_t>(slot)] = key;
  s.RecordOperation = kSeekEqualOrGreater;
  SeekKey();
}

std::string FirstTaxCode() {
  auto& s = Shared();
  const int16_t slot = ArShared().TaxFileSlot;
  if (slot < 1) return "001";
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  s.RecordOperation = kSeekFirst;
  SeekKey();
  return EntryFound(s.FileStatus) ? PadText(s.Files.KeyValue[static_cast<size_t>(slot)], 3) : "001";
}

// "" when the code is an active tax code; else its message code.
std::string TaxCodeFault(const std::string& code) {
  auto& ar = ArShared();
  ar.CurrentTaxCode = PadText(code, 3);
  ReadSalesTaxRecord(0);
  if (ar.RecordFoundFlag != -1) return "020";
  const SalesTaxRecord tax =
      SalesTaxLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(ar.TaxFileSlot)]);
  return tax.status == 'D' ? "071" : "";
}

void Message(const std::string& code, const std::string& text = "") {
  ShowArMessage(code, text, PromptEnterToContinue());
}

// The placeholder goes only when it is still the entry of this ID.
void RemovePlaceholder(int16_t slot, const std::string& key) {
  auto& s = Shared();
  PositionOn(slot, key);
  if (EntryFound(s.FileStatus) && s.Files.KeyValue[static_cast<size_t>(slot)] == key) {
    s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
    DeleteKey();
  }
  UnlockRecord(1);
}

// A fixed pick list: MenuLines(0) the definition, then the lines. The choice
// (1-based) or 0 when the list was left.
int PickFromLines(const std::string& definition, const std::vector<std::string>& lines) {
  auto& screen = SharedScreen();
  screen.MenuLines[0] = definition;
  for (size_t k = 0; k < lines.size(); ++k) screen.MenuLines[k + 1] = lines[k];
  screen.MenuLines[lines.size() + 1].clear();
  int16_t choice = 0;
  ShowPopupMenu(choice);
  ClosePopupMenu();
  return choice >= 1 && choice <= static_cast<int16_t>(lines.size()) ? choice : 0;
}

// The tax-code pick list; the chosen code, or nothing.
bool PickTaxCode(std::string& code) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  if (ar.TaxFileSlot < 1) return false;
  screen.MenuLines[0] = "01Y000210742207101@@< Select Tax Code >";
  s.FileSlot = ar.TaxFileSlot;
  s.Files.KeyValue[static_cast<size_t>(ar.TaxFileSlot)] = "";
  int16_t result = 0;
  PickFromFile(kHighestKey, 1, 3, 10, 20, 12, 1, 1, result);
  if (screen.InputResult > 1) return false;
  code = s.Files.KeyValue[static_cast<size_t>(ar.TaxFileSlot)].substr(0, 3);
  return true;
}

// The form's values as InputField edits them.
struct FormValues {
  CustomerRecord customer;
  std::string customerClass, accountType, terms, serviceCharge;
  std::string shipAddresses = "N", dunning = "Y", printStatements = "Y", printInvoices = "Y";

  FieldRef Ref(int field) {
    switch (field) {
      case kName: return customer.name;
      case kAddress1: return customer.address1;
      case kAddress2: return customer.address2;
      case kCityState: return customer.cityState;
      case kZip: return customer.zip;
      case kTelephone: return customer.telephone;
      case kContact: return customer.contact;
      case kSalesperson: return customer.salesperson;
      case kClass: return customerClass;
      case kAccountType: return accountType;
      case kTerms: return terms;
      case kTaxCode: return customer.taxCode;
      case kDiscount: return customer.discountPercent;
      case kShipAddresses: return shipAddresses;
      case kDunning: return dunning;
      case kCreditLimit: return customer.creditLimit;
      case kServiceCharge: return serviceCharge;
      case kPrintStatements: return printStatements;
      default: return printInvoices;
    }
  }

  void ShowAll() {
    std::string line(kLinePrefix);
    std::vector<FieldRef> refs;
    for (int k = 0; k < kFieldCount; ++k) {
      line += kSpecs[static_cast<size_t>(k)];
      refs.push_back(Ref(k));
    }
    line += "!";
    InputField(line, std::span<const FieldRef>(refs.data(), refs.size()));
  }

  CustomerRecord Accepted() const {
    CustomerRecord c = customer;
    c.customerClass = FirstOr(customerClass, 'A');
    c.accountType = FirstOr(accountType, 'R');
    c.termsCode = FirstOr(terms, '1');
    c.serviceChargeCode = FirstOr(serviceCharge, '1');
    c.taxCode = PadText(c.taxCode, 3);
    auto yes = [](const std::string& answer) { return FirstOr(answer, 'Y') == 'N' ? 'N' : 'Y'; };
    c.hasShipTo = yes(shipAddresses);
    c.dunningNotices = yes(dunning);
    c.printStatements = yes(printStatements);
    c.printInvoices = yes(printInvoices);
    return c;
  }
};

enum class Step { Stay, Next, Previous };

// What a field's value may not be: a message code or a text; both empty when the
// value may be stored.
struct Fault {
  std::string code, text;
  bool None() const { return code.empty() && text.empty(); }
};

bool IsChoiceField(int field) {
  return field == kAccountType || field == kTerms || field == kTaxCode || field == kServiceCharge;
}

std::string ChoiceValue(int field, const FormValues& form) {
  switch (field) {
    case kAccountType: return form.accountType;
    case kTerms: return form.terms;
    case kTaxCode: return form.customer.taxCode;
    default: return form.serviceCharge;
  }
}

Fault FieldFault(int field, const FormValues& form) {
  auto among = [](const std::string& value, std::string_view valid) {
    return !value.empty() && valid.find(value[0]) != std::string_view::npos;
  };
  switch (field) {
    case kName: return IsBlank(form.customer.name) ? Fault{"060", ""} : Fault{};
    case kAccountType: return among(form.accountType, "RBT") ? Fault{} : Fault{"062", ""};
    case kTerms: return among(form.terms, "12345") ? Fault{} : Fault{"019", ""};
    case kTaxCode: return Fault{TaxCodeFault(form.customer.taxCode), ""};
    case kCreditLimit:
      return form.customer.creditLimit < 0 ? Fault{"", "Invalid entry!  The credit limit cannot be less than zero."}
                                           : Fault{};
    case kServiceCharge:
      return among(form.serviceCharge, "1234")
                 ? Fault{}
                 : Fault{"", "Invalid service charge code.\r\rValid entries are 1, 2, 3, and 4."};
    default: return Fault{};
  }
}

// The checks and pick lists of the field just left forward (or with a key of its
// block); Stay keeps the user on it. A choice field left blank, or with F2, opens
// its list.
Step CheckField(int field, FormValues& form, uint16_t key) {
  auto& ar = ArShared();
  const bool list = key == kKeyF2;
  if (IsChoiceField(field) && (list || IsBlank(ChoiceValue(field, form)))) {
    switch (field) {
      case kAccountType: {
        const int choice = PickFromLines("02Y00021112515520103RBT<< Select Account Type >",
                                         {" R  -  Regular         <068>", " B  -  Balance-Forward <068>",
                                          " T  -  Temporary       <068>"});
        if (choice == 0) return Step::Stay;
        form.accountType = std::string(1, "RBT"[choice - 1]);
        return Step::Next;
      }
      case kTerms: {
        std::vector<std::string> lines;
        for (int code = 1; code <= 5; ++code)
          lines.push_back(" " + std::to_string(code) + "  - " +
                          MarkupLiteral(ar.Options.termsDescriptions[static_cast<size_t>(code - 1)]) + " <045>");
        const int choice = PickFromLines("02Y0002113251949010512345<< Select Terms Code >", lines);
        if (choice == 0) return Step::Stay;
        form.terms = std::to_string(choice);
        return Step::Next;
      }
      case kTaxCode: {
        std::string code;
        if (!PickTaxCode(code)) return Step::Stay;
        form.customer.taxCode = code;
        if (const Fault fault = FieldFault(kTaxCode, form); !fault.None()) {
          Message(fault.code, fault.text);
          return Step::Stay;
        }
        return Step::Next;
      }
      default: {
        std::vector<std::string> lines;
        for (int code = 1; code <= 4; ++code) {
          const std::string amount = FormatAmount10(ar.Options.serviceChargeRates[static_cast<size_t>(code - 1)]);
          lines.push_back(" " + std::to_string(code) + "  - " + amount.substr(amount.size() - 5) + " <071>");
        }
        const int choice = PickFromLines("02Y000211225155402041234<< Select Service Charge Code >", lines);
        if (choice == 0) return Step::Stay;
        form.serviceCharge = std::to_string(choice);
        return Step::Next;
      }
    }
  }
  if (const Fault fault = FieldFault(field, form); !fault.None()) {
    Message(fault.code, fault.text);
    return Step::Stay;
  }
  return list ? Step::Stay : Step::Next;
}

// The form from the ID box to an accepted record; false when undone. Whatever key
// leaves a field, what was typed is checked: going back refuses a value the field
// cannot take (a choice left blank is asked for when the form is ended), and F10
// checks every field once more before Accept.
bool EditForm(FormValues& form) {
  auto& screen = SharedScreen();
  ShowMarkup("[W08KLM0150] Customer ID: " + MarkupLiteral(form.customer.id) + "<>");
  for (const Label& label : kLabels) ShowMarkup("[W08M" + std::string(label.at) + "]" + label.text + "<>");
  ShowMarkup("[W08M0903]" + std::string(48, static_cast<char>(196)) + "<>");
  form.ShowAll();
  int field = 0;
  while (true) {
    screen.CurrentField = 0;
    InputField(std::string(kLinePrefix) + kSpecs[static_cast<size_t>(field)] + ">", {form.Ref(field)});
    const uint16_t key = static_cast<uint16_t>(screen.LastKey);
    if (key == kKeyF8) return false;
    if (screen.InputResult == 2) {  // Escape: the field keeps what it held
      field = (field + kFieldCount - 1) % kFieldCount;
      continue;
    }
    if (screen.InputResult == 1) {  // Up, Shift-Tab: the value was taken
      const bool blankChoice = IsChoiceField(field) && IsBlank(ChoiceValue(field, form));
      if (const Fault fault = FieldFault(field, form); !fault.None() && !blankChoice) {
        Message(fault.code, fault.text);
        form.ShowAll();
        continue;
      }
      field = (field + kFieldCount - 1) % kFieldCount;
      continue;
    }
    const Step step = CheckField(field, form, key);
    form.ShowAll();
    if (step == Step::Stay) continue;
    if (key != kKeyF10) {
      field = (field + 1) % kFieldCount;
      continue;
    }
    // F10: every field once more (a tax code may have been deactivated meanwhile).
    int faulty = -1;
    for (int k = 0; k < kFieldCount && faulty < 0; ++k) {
      if (const Fault fault = FieldFault(k, form); !fault.None()) {
        Message(fault.code, fault.text);
        faulty = k;
      }
    }
    if (faulty >= 0) {
      field = faulty;
      continue;
    }
    screen.MarkupStart = 0;
    screen.MarkupText() = "[W08M1803H]Accept (Y/N):[H] <Y{ 8}000001>";
    screen.YesNoAnswer = -1;
    AskYesNo();
    screen.MarkupText() = "[W08M1803]                          <>";
    ShowMarkup();
    if (screen.LastKey == kKeyF8) return false;
    if (screen.InputResult <= 1 && screen.YesNoAnswer == -1) return true;
    field = 0;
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
  if (slot < 1 || AskAddCustomer() != -1) {
    screen.InputResult = 3;
    return;
  }
  if (ar.PointOfSaleLinked && WarnLowerCaseCustomerId(id) == -1) {
    screen.InputResult = 3;
    return;
  }
  FormValues form;
  form.customer = NewCustomerRecord(id, FirstTaxCode());
  form.customerClass = std::string(1, form.customer.customerClass);
  form.accountType = std::string(1, form.customer.accountType);
  form.terms = std::string(1, form.customer.termsCode);
  form.serviceCharge = std::string(1, form.customer.serviceChargeCode);

  const std::string callerBar = screen.HotKeyBar;
  SetHotKeyBar("8 F8 - Undo");
  SaveScreen(kWindow);
  auto leave = [&](int16_t result) {
    RestoreScreen(kWindow);
    SetHotKeyBar(callerBar);
    PositionOn(slot, key);
    screen.InputResult = result;
  };

  // The placeholder reserves the ID at once.
  s.FileSlot = slot;
  PackRecord(CustomerLayout(), form.customer);
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  s.Files.KeyValue[static_cast<size_t>(slot)] = key;
  AddRecord();
  if (s.FileStatus != kStatusOk) {
    const std::string why = s.FileStatus == kStatusDuplicateKey
                                ? "Customer is probably being added by another user, please try again."
                                : "File status " + std::to_string(s.FileStatus) + ".";
    Message("", "Error adding Customer " + id + ". " + why);
    RestoreScreen(kWindow);
    SetHotKeyBar(callerBar);
    screen.InputResult = 3;
    return;
  }
  PositionOn(slot, key);
  const size_t e = static_cast<size_t>(std::clamp<int>(lockEntry, 0, kLockListSize - 2));
  s.LockListHandle[e] = s.Files.FileHandle[static_cast<size_t>(slot)];
  s.LockListPosition[e] = s.Files.RecordPosition[static_cast<size_t>(slot)];
  s.LockListNumber[e] = 1;
  s.LockListHandle[e + 1] = 0;
  int16_t status = 0;
  LockRecordList(static_cast<int>(e), status);
  if (status != kStatusOk) {
    // Held elsewhere: the record is that workstation's now, so it stays.
    Message("", s.Files.FileDescription[static_cast<size_t>(slot)] + " record: " + TrimTrailingBlanks(id) +
                    " is in use by another program. Please try again later.");
    leave(3);
    return;
  }

  if (!EditForm(form)) {
    RemovePlaceholder(slot, key);
    leave(3);
    return;
  }
  const CustomerRecord customer = form.Accepted();
  PositionOn(slot, key);
  s.FileSlot = slot;
  PackRecord(CustomerLayout(), customer);
  RewriteRecord();
  if (s.FileStatus != kStatusOk) {
    Message("", "Error " + std::to_string(s.FileStatus) + " writing Customer " + id + ". Nothing was added.");
    RemovePlaceholder(slot, key);
    leave(3);
    return;
  }
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 2;
  s.Files.KeyValue[static_cast<size_t>(slot)] = CustomerClassKey(customer);
  AddKey();
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 3;
  s.Files.KeyValue[static_cast<size_t>(slot)] = CustomerNameKey(customer);
  AddKey();
  if (ar.PointOfSaleLinked) BuildSupplementalCustomers(1, customer);
  leave(0);
}

}  // namespace suite
