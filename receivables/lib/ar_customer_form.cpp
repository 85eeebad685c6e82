// The customer form: its two layouts, the field rules and pick lists, and the edit
// loop; see ar_customer_form.h.
#include "receivables/lib/ar_customer_form.h"

#include <algorithm>
#include <vector>

#include "receivables/lib/ar_calculations.h"
#include "receivables/lib/ar_fields.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_maintenance.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// A single byte 255 compares above any text that starts with a lower byte. PickTaxCode passes it
// to PickFromFile as the limit while the slot's own key starts out empty.
const std::string kHighestKey(1, static_cast<char>(255));

// A field can be left with empty text, so the first character is taken only when there is one.
// Anything after the first character is ignored.
char FirstOr(const std::string& text, char fallback) { return text.empty() ? fallback : text[0]; }

// "" when the code is an active tax code (a blank status is active); else its message code.
std::string TaxCodeFault(const std::string& code) {
  auto& ar = ArShared();
  // The lookup takes its key from shared state, so each check overwrites CurrentTaxCode and leaves
  // it changed. The padding to three characters turns "A" into "A" and two blanks.
  ar.CurrentTaxCode = PadText(code, 3);
  ReadSalesTaxRecord(0);
  // This test must come before the unpacking below: without a successful read the slot's buffer
  // does not hold the record of this code.
  if (ar.RecordFoundFlag != -1) return "020";
  const SalesTaxRecord tax =
      SalesTaxLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(ar.TaxFileSlot)]);
  return IsActiveTaxCode(tax) ? "" : "071";
}

void Message(const std::string& code, const std::string& text) { ShowArMessage(code, text, PromptEnterToContinue()); }

// The tax-code pick list; the chosen code, or nothing.
bool PickTaxCode(const CustomerFormLayout& layout, std::string& code) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  // The slot is used as an index below, so a value under 1 ends the pick here. The caller then
  // treats it as nothing chosen.
  if (ar.TaxFileSlot < 1) return false;
  screen.MenuLines[0] = layout.taxList;
  s.FileSlot = ar.TaxFileSlot;
  // The slot's key value serves both ways: it is emptied before the list opens, and afterwards the
  // key of the chosen record is read back from it.
  s.Files.KeyValue[static_cast<size_t>(ar.TaxFileSlot)] = "";
  int16_t result = 0;
  PickFromFile(kHighestKey, 1, 3, 10, 20, layout.taxListRow, 1, 1, result);
  // On this way out `code` is untouched, so the form keeps the tax code it had.
  if (screen.InputResult > 1) return false;
  code = s.Files.KeyValue[static_cast<size_t>(ar.TaxFileSlot)].substr(0, 3);
  return true;
}

// What a check tells the edit loop: Next lets it ask the hook and then move on, Stay keeps the
// user on the same field.
enum class Step { Stay, Next };

// The four fields with a pick list. For these a blank value is not refused at once: going forward
// it opens the list, going back it is let through.
bool IsChoiceField(int field) {
  return field == kFormAccountType || field == kFormTerms || field == kFormTaxCode || field == kFormServiceCharge;
}

// The default branch answers with the service charge code, so callers must ask IsChoiceField
// first; for a name or an amount the result would be meaningless.
std::string ChoiceValue(int field, const CustomerFormValues& form) {
  switch (field) {
    case kFormAccountType: return form.accountType;
    case kFormTerms: return form.terms;
    case kFormTaxCode: return form.customer.taxCode;
    default: return form.serviceCharge;
  }
}

// The amounts of the history that are debits (never below zero) and credits (never above).
bool IsDebitAmount(int field) {
  return field == kFormDiscount || field == kFormLastDebitAmount || field == kFormYtdDebits ||
         field == kFormLastServiceChargeAmount || field == kFormYtdServiceCharges;
}
bool IsCreditAmount(int field) {
  return field == kFormLastCreditAmount || field == kFormYtdCredits || field == kFormLastPaymentAmount ||
         field == kFormYtdPayments;
}
// The default branch stands for the year-to-date service charges alone. CheckCustomerField calls
// this only after IsDebitAmount or IsCreditAmount has accepted the field, and a field added to
// either of those needs its own case here.
double AmountOf(int field, const CustomerRecord& c) {
  switch (field) {
    case kFormDiscount: return c.discountPercent;
    case kFormLastDebitAmount: return c.lastDebitAmount;
    case kFormYtdDebits: return c.ytdDebits;
    case kFormLastCreditAmount: return c.lastCreditAmount;
    case kFormYtdCredits: return c.ytdCredits;
    case kFormLastPaymentAmount: return c.lastPaymentAmount;
    case kFormYtdPayments: return c.ytdPayments;
    case kFormLastServiceChargeAmount: return c.lastServiceChargeAmount;
    default: return c.ytdServiceCharges;
  }
}

// The pick list of a choice field; Stay when nothing was chosen (or the tax code
// chosen may not be stored).
Step PickChoice(const CustomerFormLayout& layout, int field, CustomerFormValues& form) {
  const auto& options = ArShared().Options;
  switch (field) {
    case kFormAccountType: {
      const int choice = ChooseLineFromPopupMenu(layout.accountTypeList, {layout.accountTypeLines[0], layout.accountTypeLines[1],
                                                                layout.accountTypeLines[2]});
      if (choice == 0) return Step::Stay;
      form.accountType = std::string(1, "RBT"[choice - 1]);
      return Step::Next;
    }
    case kFormTerms: {
      std::vector<std::string> lines;
      // The descriptions come from the options record and are numbered 1 to 5 in array order, so
      // the line chosen is itself the terms code.
      for (int code = 1; code <= 5; ++code)
        lines.push_back(" " + std::to_string(code) + "  - " +
                        MarkupLiteral(options.termsDescriptions[static_cast<size_t>(code - 1)]) + layout.termsHelp);
      const int choice = ChooseLineFromPopupMenu(layout.termsList, lines);
      if (choice == 0) return Step::Stay;
      form.terms = std::to_string(choice);
      return Step::Next;
    }
    case kFormTaxCode: {
      std::string code;
      if (!PickTaxCode(layout, code)) return Step::Stay;
      // The code goes into the form before it is checked, because CheckCustomerField reads it from
      // there. A refused code therefore stays in the field, and the user has to replace it before
      // going on.
      form.customer.taxCode = code;
      if (const CustomerFieldFault fault = CheckCustomerField(kFormTaxCode, form); !fault.None()) {
        Message(fault.code, fault.text);
        return Step::Stay;
      }
      return Step::Next;
    }
    default: {
      std::vector<std::string> lines;
      for (int code = 1; code <= 4; ++code) {
        const std::string amount = FormatAmount10(options.serviceChargeRates[static_cast<size_t>(code - 1)]);
        // Only the last five characters of the formatted rate are shown, so text ending in "
        // 1.50" appears as " 1.50". The text must be at least five characters long, or the
        // unsigned subtraction wraps and substr throws.
        lines.push_back(" " + std::to_string(code) + "  - " + amount.substr(amount.size() - 5) +
                        layout.serviceChargeHelp);
      }
      const int choice = ChooseLineFromPopupMenu(layout.serviceChargeList, lines);
      if (choice == 0) return Step::Stay;
      form.serviceCharge = std::to_string(choice);
      return Step::Next;
    }
  }
}

// The checks and pick lists of the field just left forward (or with a key of its
// block); Stay keeps the user on it. A choice field left blank, or with F2, opens
// its list.
Step CheckField(const CustomerFormLayout& layout, int field, CustomerFormValues& form, uint16_t key) {
  const bool list = key == kKeyF2;
  // Blank choices are caught before the rule check, which would otherwise refuse them with a
  // message and never open the list. A value taken from the list comes back as Next without
  // passing the check below; only the tax code is checked inside PickChoice.
  if (IsChoiceField(field) && (list || IsBlankText(ChoiceValue(field, form)))) return PickChoice(layout, field, form);
  if (const CustomerFieldFault fault = CheckCustomerField(field, form); !fault.None()) {
    Message(fault.code, fault.text);
    return Step::Stay;
  }
  // F2 on a field without a list still has its value checked, but does not move on.
  return list ? Step::Stay : Step::Next;
}

}  // namespace

// Built once, on the first call, and shared by reference afterwards. The pop-up and the
// maintenance layout feed the same loop, so a difference between the two screens belongs in these
// tables and not in the loop.
const CustomerFormLayout& PopUpCustomerForm() {
  static const CustomerFormLayout layout = [] {
    CustomerFormLayout l;
    l.linePrefix = "{ 80}[W08H]<";
    // Entry k describes field k of CustomerFormField, so the order here must follow the enum. The
    // 19 entries cover name to print invoices; the remaining pointers stay null, and fieldCount
    // keeps the loops away from them.
    l.specs = {"A{! 80}012125063", "A022125064", "A032125064", "A042125064", "A052110207", "A062112067",
               "A072125049",       "A082108020", "C102101052", "C{!280}112101068", "C{!280}122101045",
               "A{!280}132103080", "Q142106056", "Y152101059", "Y162101028", "Q{! 80}172112072",
               "A{!280}104501071", "Y114501254", "Y124501255"};
    l.fieldCount = kPopUpFormFieldCount;
    l.accountTypeList = "02Y00021112515520103RBT<< Select Account Type >";
    l.accountTypeLines = {" R  -  Regular         <068>", " B  -  Balance-Forward <068>",
                          " T  -  Temporary       <068>"};
    l.termsList = "02Y0002113251949010512345<< Select Terms Code >";
    l.termsHelp = " <045>";
    l.taxList = "01Y000210742207101@@< Select Tax Code >";
    l.taxListRow = 12;
    l.serviceChargeList = "02Y000211225155402041234<< Select Service Charge Code >";
    l.serviceChargeHelp = " <071>";
    return l;
  }();
  return layout;
}

// Same first 19 fields in the same order as the pop-up, at other places, followed by the 12
// history fields. A field added to the enum needs an entry here, and one in the pop-up too if it
// comes before the history.
const CustomerFormLayout& MaintenanceCustomerForm() {
  static const CustomerFormLayout layout = [] {
    CustomerFormLayout l;
    l.linePrefix = "{ 80}[H]<";
    // The last four groups of three each hold a date, an amount and a year-to-date total: debits,
    // credits, payments, service charges.
    l.specs = {"A{! 80}021925063", "A031925064", "A041925064", "A051925011", "A061910207", "A071912067",
               "A081925049",       "A091908020", "C111901052", "C{!280}121901068", "C{!280}131901045",
               "A{!280}141903118", "Q151906056", "Y161901059", "Y171901082", "Q{! 80}181912072",
               "C{!280}114301071", "Y124301254", "Y134301255",
               "B027308079",       "Q036714078", "Q046714077", "B067308076", "Q076714075", "Q086714074",
               "B107308084",       "Q116714085", "Q126714096", "B147308129", "Q156714130", "Q166714131"};
    l.fieldCount = kCustomerFormFieldCount;
    l.accountTypeList = "02Y00021122216490103RBT<<Select Account Type>";
    l.accountTypeLines = {" R  -  Regular <068>", " B  -  Balance-Forward <068>", " T  -  Temporary <068>"};
    l.termsList = "02Y0002114222049010512345<<Select Terms Code>";
    l.termsHelp = " <012>";
    l.taxList = "01Y000210722205201@@< SELECT TAX CODE >";
    l.taxListRow = 7;
    l.serviceChargeList = "02Y000211322165402041234<< Select Service Charge Code >";
    l.serviceChargeHelp = " <012>";
    return l;
  }();
  return layout;
}

// The record keeps choices and answers as single characters, while the fields edit strings, so
// they are copied out here. Accepted copies them back; until then those characters inside
// `customer` are out of date.
CustomerFormValues CustomerFormValues::Of(const CustomerRecord& customer) {
  CustomerFormValues form;
  form.customer = customer;
  form.customerClass = std::string(1, customer.customerClass);
  form.accountType = std::string(1, customer.accountType);
  form.terms = std::string(1, customer.termsCode);
  form.serviceCharge = std::string(1, customer.serviceChargeCode);
  auto answer = [](char flag) { return std::string(flag == 'N' ? "N" : "Y"); };
  // The defaults differ on purpose of the test: here only 'Y' gives "Y", while the answers around
  // it give "N" only for 'N'. A blank flag thus shows "N" for ship addresses but "Y" for dunning
  // notices, statements and invoices.
  form.shipAddresses = customer.hasShipTo == 'Y' ? "Y" : "N";
  form.dunning = answer(customer.dunningNotices);
  form.printStatements = answer(customer.printStatements);
  form.printInvoices = answer(customer.printInvoices);
  return form;
}

// Gives the input routine the member behind a field, so what is typed lands in this form. The form
// must outlive the input call, and `field` must be a valid enum value, since anything unknown ends
// at the year-to-date service charges.
FieldRef CustomerFormValues::Ref(int field) {
  CustomerRecord& c = customer;
  switch (field) {
    case kFormName: return c.name;
    case kFormAddress1: return c.address1;
    case kFormAddress2: return c.address2;
    case kFormCityState: return c.cityState;
    case kFormZip: return c.zip;
    case kFormTelephone: return c.telephone;
    case kFormContact: return c.contact;
    case kFormSalesperson: return c.salesperson;
    case kFormClass: return customerClass;
    case kFormAccountType: return accountType;
    case kFormTerms: return terms;
    case kFormTaxCode: return c.taxCode;
    case kFormDiscount: return c.discountPercent;
    case kFormShipAddresses: return shipAddresses;
    case kFormDunning: return dunning;
    case kFormCreditLimit: return c.creditLimit;
    case kFormServiceCharge: return serviceCharge;
    case kFormPrintStatements: return printStatements;
    case kFormPrintInvoices: return printInvoices;
    case kFormLastDebitDate: return c.lastDebitDate;
    case kFormLastDebitAmount: return c.lastDebitAmount;
    case kFormYtdDebits: return c.ytdDebits;
    case kFormLastCreditDate: return c.lastCreditDate;
    case kFormLastCreditAmount: return c.lastCreditAmount;
    case kFormYtdCredits: return c.ytdCredits;
    case kFormLastPaymentDate: return c.lastPaymentDate;
    case kFormLastPaymentAmount: return c.lastPaymentAmount;
    case kFormYtdPayments: return c.ytdPayments;
    case kFormLastServiceChargeDate: return c.lastServiceChargeDate;
    case kFormLastServiceChargeAmount: return c.lastServiceChargeAmount;
    default: return c.ytdServiceCharges;
  }
}

CustomerRecord CustomerFormValues::Accepted() const {
  CustomerRecord c = customer;
  // The fallbacks apply to empty text only; a blank typed as " " is stored as a blank. Empty
  // choices become class A, account type R, terms 1 and service charge code 1.
  c.customerClass = FirstOr(customerClass, 'A');
  c.accountType = FirstOr(accountType, 'R');
  c.termsCode = FirstOr(terms, '1');
  c.serviceChargeCode = FirstOr(serviceCharge, '1');
  c.taxCode = PadText(c.taxCode, 3);
  // Only a capital N counts as no: "N" gives 'N', while "n" and empty text both give 'Y'.
  auto yes = [](const std::string& answer) { return FirstOr(answer, 'Y') == 'N' ? 'N' : 'Y'; };
  c.hasShipTo = yes(shipAddresses);
  c.dunningNotices = yes(dunning);
  c.printStatements = yes(printStatements);
  c.printInvoices = yes(printInvoices);
  return c;
}

CustomerFieldFault CheckCustomerField(int field, const CustomerFormValues& form) {
  // Compares the first character only and is case-sensitive: "B" passes for an account type, "b"
  // and empty text do not.
  auto among = [](const std::string& value, std::string_view valid) {
    return !value.empty() && valid.find(value[0]) != std::string_view::npos;
  };
  const CustomerRecord& c = form.customer;
  switch (field) {
    case kFormName: return IsBlankText(c.name) ? CustomerFieldFault{"060", ""} : CustomerFieldFault{};
    case kFormAccountType: return among(form.accountType, "RBT") ? CustomerFieldFault{} : CustomerFieldFault{"062", ""};
    case kFormTerms: return among(form.terms, "12345") ? CustomerFieldFault{} : CustomerFieldFault{"019", ""};
    // Unlike the other rules this one reads a file, and it changes the current tax code and the
    // record buffer of the tax slot.
    case kFormTaxCode: return {TaxCodeFault(c.taxCode), ""};
    case kFormCreditLimit:
      return c.creditLimit < 0 ? CustomerFieldFault{"", "Invalid entry!  The credit limit cannot be less than zero."}
                               : CustomerFieldFault{};
    case kFormServiceCharge:
      return among(form.serviceCharge, "1234")
                 ? CustomerFieldFault{}
                 : CustomerFieldFault{"", "Invalid service charge code.\r\rValid entries are 1, 2, 3, and 4."};
    default:
      // Zero passes both sign rules. A discount of -1 is refused here; a last payment of 50.00 is
      // refused by the next test, because payments are held as negative amounts such as -50.00.
      if (IsDebitAmount(field) && AmountOf(field, c) < 0)
        return {"", "Invalid entry.  Amounts in this field cannot be less than zero."};
      if (IsCreditAmount(field) && AmountOf(field, c) > 0)
        return {"", "Invalid entry.  Amounts in this field cannot be greater than zero."};
      return {};
  }
}

void ShowCustomerFormValues(const CustomerFormLayout& layout, CustomerFormValues& form) {
  std::string line(layout.linePrefix);
  std::vector<FieldRef> refs;
  // Definitions and references are gathered in the same loop because they are matched by position:
  // the third definition shows the third reference.
  for (int k = 0; k < layout.fieldCount; ++k) {
    line += layout.specs[static_cast<size_t>(k)];
    refs.push_back(form.Ref(k));
  }
  // The closing "!" makes this a display line; EditCustomerForm closes its single-field line with
  // ">" to take input.
  line += "!";
  InputField(line, std::span<const FieldRef>(refs.data(), refs.size()));
}

CustomerFormEnd EditCustomerForm(const CustomerFormLayout& layout, CustomerFormValues& form, int startField,
                                 const CustomerFieldHook& hook) {
  auto& screen = SharedScreen();
  const int count = layout.fieldCount;
  // The count is added before the remainder is taken so that the result cannot be negative: with
  // 19 fields, going back from field 0 gives (0 + 18) % 19 = 18, the last field.
  auto previous = [count](int field) { return (field + count - 1) % count; };
  ShowCustomerFormValues(layout, form);
  int field = std::clamp(startField, 0, count - 1);
  while (true) {
    // Each input line below holds one field only, so the position within the line starts at 0
    // whatever the form's own field number is.
    screen.CurrentField = 0;
    InputField(std::string(layout.linePrefix) + layout.specs[static_cast<size_t>(field)] + ">", {form.Ref(field)});
    // Kept in a local because messages, lists and the hook may take further keys before the F10
    // test below.
    const uint16_t key = static_cast<uint16_t>(screen.LastKey);
    // Undo does not restore the form: values typed so far remain in it, and the caller has to
    // discard them.
    if (key == kKeyF8) return CustomerFormEnd::Undo;
    if (screen.InputResult == 2) {  // Escape: the field keeps what it held
      field = previous(field);
      continue;
    }
    if (screen.InputResult == 1) {  // Up, Shift-Tab: the value was taken
      // A blank choice may be left backwards without a message or a list. It cannot slip through
      // to the end, because the F10 pass checks it again.
      const bool blankChoice = IsChoiceField(field) && IsBlankText(ChoiceValue(field, form));
      if (const CustomerFieldFault fault = CheckCustomerField(field, form); !fault.None() && !blankChoice) {
        Message(fault.code, fault.text);
        ShowCustomerFormValues(layout, form);
        continue;
      }
      // The hook is promised a value the field may hold, so it is passed over for a blank choice.
      const bool kept = !hook || blankChoice || hook(field, form);
      ShowCustomerFormValues(layout, form);
      if (kept) field = previous(field);
      continue;
    }
    const Step step = CheckField(layout, field, form, key);
    const bool kept = step == Step::Next && (!hook || hook(field, form));
    // Redrawn before `kept` is tested, because a pick list or the hook may have changed values
    // even when the user stays on the field.
    ShowCustomerFormValues(layout, form);
    if (!kept) continue;
    // Any other key that leaves the field forward moves on and wraps from the last field to the
    // first, so only F10 or F8 ends the form.
    if (key != kKeyF10) {
      field = (field + 1) % count;
      continue;
    }
    // F10: every field once more.
    int faulty = -1;
    // Needed because Escape and a blank choice left backwards skip the check. It stops at the
    // first fault, so one message appears at a time, and the hook is not asked again.
    for (int k = 0; k < count && faulty < 0; ++k) {
      if (const CustomerFieldFault fault = CheckCustomerField(k, form); !fault.None()) {
        Message(fault.code, fault.text);
        faulty = k;
      }
    }
    if (faulty >= 0) {
      // Editing resumes at the faulty field: with a blank name, F10 pressed on the telephone field
      // leads back to field 0.
      field = faulty;
      continue;
    }
    return CustomerFormEnd::Done;
  }
}

}  // namespace suite
