// Maintain Customers: adding, changing and deleting customers on the full customer
// form, the change of account type with its balance-forward transaction, the
// balance-forward ageing, the customer's ship-to addresses, and the control report.
//
// Invariants:
// - The customer is locked (lock 1) from the moment it is read or reserved until
//   the next customer is asked for.
// - A new customer is reserved at once by its placeholder (ar_customer_reservation.h)
//   and the placeholder is removed on every way out that abandons the add; one that
//   another workstation holds is an add under way there, never a customer to edit.
// - Nothing is written before the user accepts; every save and delete is one unit
//   of work (customer_rules.h), offered again while a file is busy.
// - Record data reaches the screen only as field values or through MarkupLiteral.
#include <cmath>

#include "common/frame/module_frame.h"
#include "receivables/duekeep/customer_rules.h"
#include "receivables/duekeep/duekeep.h"
#include "receivables/lib/ar_customer_form.h"
#include "receivables/lib/ar_customer_reservation.h"
#include "receivables/lib/ar_fields.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_maintenance.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "receivables/lib/ar_ship_to.h"
#include "receivables/lib/ar_supplemental.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

constexpr int16_t kCustomerLock = 1;
const char* const kReportTitle = "Maintain Customers Control Report";
const char* const kAgeingWindow = "100105201560<   Balance Forward Ageing >";
const char* const kAcceptPrompt = "[M2001H]Accept? (Y/N/D): <C{  8}000001157>";
const char* const kClearPrompt = "[M2001K]<>";

struct Label {
  const char* at;
  const char* text;
};
constexpr Label kLabels[] = {
    {"0201", "Customer Name...:"}, {"0301", "Address.........:"}, {"0401", "Address.........:"},
    {"0501", "City, ST........:"}, {"0601", "ZIP Code........:"}, {"0701", "Telephone.......:"},
    {"0801", "Contact.........:"}, {"0901", "Salesperson.....:"}, {"1101", "Customer Class..:"},
    {"1201", "Account Type....:"}, {"1301", "Terms Code......:"}, {"1401", "Sales Tax Code..:"},
    {"1501", "Discount Percent:"}, {"1601", "Ship Addresses..:"}, {"1701", "Dunning Notices.:"},
    {"1801", "Credit Limit....:"}, {"1125", "Service Chg Code:"}, {"1225", "Print Statements:"},
    {"1325", "Print Invoices..:"}};

// The right-hand panel: a group title and its three labels from the row given.
struct PanelGroup {
  int row;
  const char* title;
};
constexpr PanelGroup kPanel[] = {{1, "Debit"}, {5, "Credit"}, {9, "Payments"}, {13, "Service Charges"}};

void DrawForm() {
  const std::string bar(1, static_cast<char>(179));
  ShowMarkup("[C]<>");
  ShowMarkup("[M0101L]Customer ID.....:<>");
  for (const Label& label : kLabels) ShowMarkup("[M" + std::string(label.at) + "L]" + label.text + "<>");
  for (int row = 1; row <= 19; ++row) ShowMarkup("[M" + TwoDigits(row) + "47]" + bar + "<>");
  for (const PanelGroup& group : kPanel) {
    ShowMarkup("[M" + TwoDigits(group.row) + "49H]" + group.title + "[L]<>");
    ShowMarkup("[M" + TwoDigits(group.row + 1) + "50]Last Date<>");
    ShowMarkup("[M" + TwoDigits(group.row + 2) + "50]Last Amt<>");
    ShowMarkup("[M" + TwoDigits(group.row + 3) + "50]YTD  Amt<>");
  }
  ShowMarkup("[M1749H]Balance[L]<>");
}

void ShowBalance(double balance) { InputField("[H]<Q186714!", {balance}); }

// The customer being worked on.
struct Working {
  bool isNew = false;
  CustomerRecord read;  // as read or as last written (the placeholder of a new one)
  CustomerFormValues form;
  bool formEdited = false;     // the form was edited in this pass (N before Y)
  bool typeConfirmed = false;  // the change to regular was confirmed
};

const std::string& CustomerFileName() {
  return Shared().Files.FileDescription[static_cast<size_t>(ArShared().CustomerFileSlot)];
}

void Abandon(const Working& w) {
  if (w.isNew) RemoveCustomerReservation(ArShared().CustomerFileSlot, w.read.id);
  UnlockRecord(kCustomerLock);
}

// The window question of a change from balance forward to regular.
bool ConfirmAccountTypeChange() {
  SaveScreen("100112051878<>");
  ShowMarkup("[W10M0102]" + std::string("The customer's account type will be changed to regular.") + "<>");
  const bool yes = AskMaintenanceYesNo("[W10BM0302H]Change this customer's account type now? (Y/N): <Y000001>", true);
  RestoreScreen("100112051878<>");
  return yes;
}

// The rule of the account-type field beyond its list of types.
CustomerFieldHook AccountTypeHook(Working& w) {
  return [&w](int field, CustomerFormValues& form) {
    if (field != kFormAccountType) return true;
    const char typed = form.accountType.empty() ? ' ' : form.accountType[0];
    if (w.isNew || typed != 'R' || (w.read.accountType != 'B' && w.read.accountType != 'T')) {
      w.typeConfirmed = false;
      return true;
    }
    if (w.typeConfirmed) return true;
    if (ConfirmAccountTypeChange()) {
      w.typeConfirmed = true;
      return true;
    }
    form.accountType = std::string(1, w.read.accountType);
    return false;
  };
}

// ---- reading the customer ------------------------------------------------------

enum class Step { Again, End };

bool LockOnSlot(int16_t slot) {
  Shared().FileSlot = slot;
  int16_t granted = 0;
  LockRecord(kCustomerLock, granted);
  return granted == -1;
}

// The customer of `id`, locked, into `w`; false to ask for another ID.
bool ReadOrReserve(const std::string& id, Working& w) {
  auto& s = Shared();
  auto& ar = ArShared();
  const int16_t slot = ar.CustomerFileSlot;
  const std::string key = CustomerKey(id);
  if (ReadArRecordByKey(slot, key)) {
    const bool unfinished = IsUnfinishedCustomer(s.Files.RecordBuffer[static_cast<size_t>(slot)]);
    if (!LockOnSlot(slot)) {
      ShowMaintenanceMessage("", unfinished ? "Customer " + TrimTrailingBlanks(id) +
                                                  " is probably being added by another user, please try again."
                                            : "Customer " + TrimTrailingBlanks(id) + SharedModuleConstants().InUseText);
      return false;
    }
    if (!ReadArRecordByKey(slot, key)) {  // the record as it stands now that it is locked
      UnlockRecord(kCustomerLock);
      return false;
    }
    CustomerRecord c = CustomerLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(slot)]);
    if (IsUnfinishedCustomer(s.Files.RecordBuffer[static_cast<size_t>(slot)])) {
      // Its program ended during the form: the add goes on here.
      ShowMaintenanceMessage("", "Customer " + TrimTrailingBlanks(id) + " was left unfinished when it was being added.");
      w.isNew = true;
      w.read = c;
      w.form = CustomerFormValues::Of(NewCustomerRecord(id, c.taxCode));
      return true;
    }
    if (c.id != key) {
      ShowMaintenanceMessage("", "Data contention error.  Please try again.");
      UnlockRecord(kCustomerLock);
      return false;
    }
    c.balance = RoundMoney(c.balance);
    for (double* bucket : {&c.ageingCurrent, &c.ageingFirst, &c.ageingSecond, &c.ageingOlder}) *bucket = RoundMoney(*bucket);
    if (c.printStatements != 'Y' && c.printStatements != 'N') c.printStatements = 'Y';
    if (c.printInvoices != 'Y' && c.printInvoices != 'N') c.printInvoices = 'Y';
    w.isNew = false;
    w.read = c;
    w.form = CustomerFormValues::Of(c);
    return true;
  }
  if (LookupFailed("Customer " + TrimTrailingBlanks(id))) return false;
  if (ar.PointOfSaleLinked && WarnLowerCaseCustomerId(id) == -1) return false;
  AskAddWhenNotFound("CUSTOMER");
  if (SharedScreen().YesNoAnswer != -1) return false;
  const std::string taxCode = FirstTaxCode(ar.TaxFileSlot);
  const int16_t reserved = ReserveCustomerId(slot, id, taxCode);
  if (reserved != kStatusOk) {
    ShowMaintenanceMessage("", "Error adding Customer " + id + ". " +
                                   (reserved == kStatusDuplicateKey
                                        ? "Customer is probably being added by another user, please try again."
                                        : "Your Customer file may be damaged.  You should run the Recover Data Files "
                                          "program on the Utilities Menu and select Accounts Receivable."));
    return false;
  }
  w.isNew = true;
  w.read = CustomerLayout().Unpack(CustomerPlaceholderBytes(id, taxCode));
  w.form = CustomerFormValues::Of(NewCustomerRecord(id, taxCode));
  if (!LockOnSlot(slot)) {  // another workstation took it over at once: it is theirs now
    ShowMaintenanceMessage("", "Customer " + TrimTrailingBlanks(id) + SharedModuleConstants().InUseText);
    return false;
  }
  return true;
}

// ---- the ageing and ship-to steps ------------------------------------------------

enum class After { NextCustomer, BackToForm };

bool WriteCustomer(const CustomerSave& save) {
  return WriteTold(CustomerFileName(), "Customer " + TrimTrailingBlanks(save.customer.id), "Customer", false,
                   [&] { return SaveCustomer(save); });
}

// The four buckets in their window; true when accepted and written.
bool AgeingStep(Working& w, CustomerRecord offered, MaintenanceReport& report) {
  auto& screen = SharedScreen();
  const std::array<std::string, 4> labels = AgeingLabels(ArShared().Options.ageingDays);
  SaveScreen(kAgeingWindow);
  for (int k = 0; k < 4; ++k) ShowMarkup("[W10M" + TwoDigits(2 + k) + "03]" + labels[static_cast<size_t>(k)] + "<>");
  ShowMarkup("[W10M0603]Balance Forward:<>");
  ShowMarkup("[W10M0703]Balance Current:<>");
  const CustomerRecord kept = offered;
  auto show = [&] {
    InputField("[W10H]<Q022014Q032014Q042014Q052014Q062014Q072014!",
               {offered.ageingCurrent, offered.ageingFirst, offered.ageingSecond, offered.ageingOlder,
                offered.balanceForward, offered.balance});
  };
  bool accepted = false;
  while (true) {
    show();
    // The buckets in a cycle: past the last comes the first, before the first the
    // last; F10 ends them, F8 puts back what was offered.
    screen.CurrentField = 0;
    bool undo = false;
    while (true) {
      InputField("{ 80}[W10H]<Q022014134Q032014134Q042014134Q052014134>",
                 {offered.ageingCurrent, offered.ageingFirst, offered.ageingSecond, offered.ageingOlder});
      undo = screen.LastKey == kKeyF8;
      if (undo || screen.LastKey == kKeyF10) break;
      screen.CurrentField = screen.InputResult == 0 ? 0 : 3;
    }
    for (double* bucket : {&offered.ageingCurrent, &offered.ageingFirst, &offered.ageingSecond, &offered.ageingOlder})
      *bucket = RoundMoney(*bucket);
    if (undo) {
      offered = kept;
      continue;
    }
    if (!AgeingAddsUpToBalance(offered)) {
      ShowMaintenanceMessage("061");
      continue;
    }
    const bool yes = AskMaintenanceYesNo("[W10M0903KL]ACCEPT (Y/N):[H]<Y{  8}001501>", true, "[W10M0903K]<>");
    if (screen.InputResult > 1 || screen.LastKey == kKeyF8) break;  // Escape: the record as it was
    if (!yes) {
      if (!MaintenanceChangesAllowed()) {
        ShowMaintenanceMessage("024");
        break;
      }
      continue;
    }
    CustomerSave save;
    save.read = w.read;
    save.customer = offered;
    if (WriteCustomer(save)) {
      if (w.formEdited) report.Entry(CustomerAgeingLines(offered, ArShared().Options.ageingDays));
      w.read = offered;
      w.form = CustomerFormValues::Of(offered);
      accepted = true;
    }
    break;
  }
  RestoreScreen(kAgeingWindow);
  return accepted;
}

After ShipToStep(Working& w, MaintenanceReport& report) {
  if (w.read.hasShipTo != 'Y') return After::NextCustomer;
  auto& screen = SharedScreen();
  const bool yes = AskMaintenanceYesNo("[M2001KL]EDIT SHIP-TO ADDRESSES (Y/N):[H]<Y003101086>", true, kClearPrompt);
  if (screen.InputResult > 1) return After::BackToForm;
  if (!yes) return After::NextCustomer;
  const ShipToLoopEnd end = EditShipToAddresses(w.read, report);
  return end == ShipToLoopEnd::Back ? After::BackToForm : After::NextCustomer;
}

// ---- accept, delete and write --------------------------------------------------

enum class Answer { Next, Form };

Answer Delete(Working& w, MaintenanceReport& report) {
  const CustomerRecord& c = w.read;
  if (!MaintenanceChangesAllowed()) {
    ShowMaintenanceMessage("024");
    return Answer::Form;
  }
  switch (CustomerDeleteBarOf(c, CustomerHasCurrentPeriodActivity(c.id))) {
    case CustomerDeleteBar::Balance:
    case CustomerDeleteBar::CurrentActivity:
      ShowMaintenanceMessage("056");
      return Answer::Form;
    case CustomerDeleteBar::PendingInvoices:
      ShowMaintenanceMessage("", "This customer has pending invoices.  You cannot delete a \r customer with pending invoices.");
      return Answer::Form;
    case CustomerDeleteBar::None:
      break;
  }
  if (!AskMaintenanceYesNo("[M2001KHB]DELETE (Y/N):[H]<Y001501090>", false, kClearPrompt)) return Answer::Form;
  const int16_t status = WriteRetryingWhenBusy(CustomerFileName(), [&] { return DeleteCustomer(c); });
  if (status == kStatusOk) {
    report.Entry(CustomerReportBlock(c, "DELETE"));
  } else if (status != kStatusBusy) {
    ShowMaintenanceMessage("", "Error " + std::to_string(status) + " deleting Customer " + TrimTrailingBlanks(c.id) +
                                   ".  Nothing was deleted.");
  }
  UnlockRecord(kCustomerLock);
  return Answer::Next;
}

// Y at the accept prompt: the write and the steps that follow it.
Answer Save(Working& w, MaintenanceReport& report) {
  auto& ar = ArShared();
  CustomerRecord customer = w.form.Accepted();
  const char typeRead = w.isNew ? customer.accountType : w.read.accountType;
  const AccountTypeChange change = AccountTypeChangeOf(typeRead, customer.accountType);
  if (change == AccountTypeChange::FromRegular) StartBalanceForward(customer);
  const bool changed = w.isNew || CustomerLayout().Pack(customer) != CustomerLayout().Pack(w.read);
  if (changed) {
    CustomerSave save;
    save.read = w.read;
    save.customer = customer;
    save.isNew = w.isNew;
    save.today = ParseDate(ProgramShared().WorkingDate).dayNumber;
    if (save.today == kNoDate) save.today = 0;
    if (!WriteCustomer(save)) {
      Abandon(w);
      return Answer::Next;
    }
    if (w.isNew)
      report.Entry(CustomerReportBlock(customer, "ADD"));
    else if (w.formEdited)
      report.Entry(CustomerChangeLines(customer, w.read));
    if (ar.PointOfSaleLinked &&
        (w.isNew || customer.name != w.read.name || customer.cityState != w.read.cityState))
      BuildSupplementalCustomers(2, customer);
  }
  const bool wasNew = w.isNew;
  w.isNew = false;
  w.read = customer;
  w.form = CustomerFormValues::Of(customer);
  w.typeConfirmed = false;

  After next = After::NextCustomer;
  if (customer.accountType == 'R') {
    next = ShipToStep(w, report);
  } else if (change == AccountTypeChange::FromRegular) {
    ShowMaintenanceMessage("", "*** Warning ***\r\rYou have changed this customer's account from a regular account "
                               "type.  You may want to adjust your aging buckets to more accurately represent the "
                               "distribution of this customer's account. ");
    CustomerRecord offered = customer;  // all current, as written
    offered.balanceForward = SumBalanceBroughtForward(customer.id);
    next = AgeingStep(w, offered, report) ? ShipToStep(w, report) : After::BackToForm;
  } else if (wasNew) {
    next = ShipToStep(w, report);
  } else {
    auto& screen = SharedScreen();
    const bool yes =
        AskMaintenanceYesNo("[M2001KL]EDIT BALANCE FORWARD AGEING (Y/N):[H]<Y003601134>", false, kClearPrompt);
    if (screen.InputResult > 1) return Answer::Form;
    if (!yes) next = ShipToStep(w, report);
    else next = AgeingStep(w, w.read, report) ? ShipToStep(w, report) : After::BackToForm;
  }
  return next == After::BackToForm ? Answer::Form : Answer::Next;
}

// The form and its accept prompt, until the customer is done with.
void EditCustomer(Working& w, MaintenanceReport& report) {
  const CustomerFormLayout& layout = MaintenanceCustomerForm();
  bool edit = w.isNew;
  while (true) {
    DrawForm();
    InputField("[H]<A011906!", {w.read.id});
    ShowBalance(w.read.balance);
    ShowCustomerFormValues(layout, w.form);
    if (edit && EditCustomerForm(layout, w.form, 0, AccountTypeHook(w)) == CustomerFormEnd::Undo) {
      Abandon(w);
      return;
    }
    edit = false;
    uint16_t key = 0;
    const char answer = AskMaintenanceChoice(kAcceptPrompt, w.isNew ? "YN" : "YND", 'Y', key);
    ShowMarkup(kClearPrompt);
    if (answer == 0) {  // Escape or F8
      Abandon(w);
      return;
    }
    if (answer == 'N') {
      if (!MaintenanceChangesAllowed()) {
        ShowMaintenanceMessage("024");
        Abandon(w);
        return;
      }
      w.formEdited = true;
      edit = true;
      continue;
    }
    const Answer next = answer == 'D' ? Delete(w, report) : Save(w, report);
    if (next == Answer::Next) return;
  }
}

Step OneCustomer(MaintenanceReport& report) {
  auto& ar = ArShared();
  UnlockRecord(kCustomerLock);
  DrawForm();
  SetHotKeyBar("0 F10 - Menu");
  const CustomerIdEntry entry = EnterMaintenanceCustomerId("[M0101L]Customer ID.....:[H]<A{2 0*0}011906042>");
  if (entry == CustomerIdEntry::Leave) return Step::End;
  if (entry == CustomerIdEntry::Again) return Step::Again;
  SetHotKeyBar("0 F10 - Done");
  Working w;
  if (!ReadOrReserve(ar.CurrentCustomerId, w)) return Step::Again;
  EditCustomer(w, report);
  return Step::Again;
}

}  // namespace

void MaintainCustomers() {
  SetHotKeyBar("0 F10 - Menu");
  ShowMarkup("[C]<>");
  RunMaintenanceEntries(kReportTitle, "*** End Of - Maintain Customers Control Report ***", kCustomerLock,
                        [](MaintenanceReport& report) { return OneCustomer(report) == Step::Again; });
}

}  // namespace suite
