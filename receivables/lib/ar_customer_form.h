// The customer form: the fields a customer is kept with, the rule and pick list of
// each, and the loop that edits them. Adding a customer on the fly shows the first
// 19 fields in a pop-up window; customer maintenance shows all 31 on the whole
// screen (the same 19, then the debit, credit, payment and service-charge
// history). Both run the one loop below; only where the fields stand differs.
//
// Invariants:
// - Whatever key leaves a field but Escape, what was typed is checked there: a value
//   the field may not hold is refused with its message and the user stays on it (a
//   choice left blank going back is asked for when the form is ended).
// - F10 checks every field of the form once more (a tax code may have been
//   deactivated meanwhile) before the form ends as done.
// - Record data reaches the screen only as field values or through MarkupLiteral.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "receivables/lib/ar_records.h"
#include "runtime/screen/screen.h"

namespace suite {

// The fields in their order of editing.
enum CustomerFormField : int {
  kFormName, kFormAddress1, kFormAddress2, kFormCityState, kFormZip, kFormTelephone, kFormContact,
  kFormSalesperson, kFormClass, kFormAccountType, kFormTerms, kFormTaxCode, kFormDiscount, kFormShipAddresses,
  kFormDunning, kFormCreditLimit, kFormServiceCharge, kFormPrintStatements, kFormPrintInvoices,
  kFormLastDebitDate, kFormLastDebitAmount, kFormYtdDebits, kFormLastCreditDate, kFormLastCreditAmount,
  kFormYtdCredits, kFormLastPaymentDate, kFormLastPaymentAmount, kFormYtdPayments, kFormLastServiceChargeDate,
  kFormLastServiceChargeAmount, kFormYtdServiceCharges, kCustomerFormFieldCount
};
// The pop-up edits the fields up to and including print invoices.
inline constexpr int kPopUpFormFieldCount = kFormPrintInvoices + 1;

// Where one form's fields and lists stand.
struct CustomerFormLayout {
  std::string_view linePrefix;  // key block and window of every field line: "{ 80}[W08H]<"
  std::array<const char*, kCustomerFormFieldCount> specs{};  // field definitions; the form's fields only
  int fieldCount = 0;
  const char* accountTypeList = "";
  std::array<const char*, 3> accountTypeLines{};
  const char* termsList = "";
  const char* termsHelp = "";      // " <045>"
  const char* taxList = "";
  int taxListRow = 12;
  const char* serviceChargeList = "";
  const char* serviceChargeHelp = "";
};
const CustomerFormLayout& PopUpCustomerForm();
const CustomerFormLayout& MaintenanceCustomerForm();

// The form's values as the fields edit them: the record, with its one-character
// choices and yes/no answers held as text.
struct CustomerFormValues {
  CustomerRecord customer;
  std::string customerClass, accountType, terms, serviceCharge;
  std::string shipAddresses, dunning, printStatements, printInvoices;

  static CustomerFormValues Of(const CustomerRecord& customer);
  FieldRef Ref(int field);
  // The record as the form holds it; yes/no answers other than "N" are "Y".
  CustomerRecord Accepted() const;
};

// A value a field may not hold: its message code or its text; both empty when the
// value may be stored. The tax code is looked up in the tax file (020 not on file,
// 071 deactivated; a blank status is active).
struct CustomerFieldFault {
  std::string code, text;
  bool None() const { return code.empty() && text.empty(); }
};
CustomerFieldFault CheckCustomerField(int field, const CustomerFormValues& form);

// Shows every field's value (display only).
void ShowCustomerFormValues(const CustomerFormLayout& layout, CustomerFormValues& form);

enum class CustomerFormEnd { Done, Undo };

// Asked after a field was left with a value it may hold (not after Escape); false
// keeps the user on the field: the hook has said why, and may have put the value back.
using CustomerFieldHook = std::function<bool(int field, CustomerFormValues& form)>;

// Edits the form from `startField`, wrapping after the last field; Done after F10
// with every field valid, Undo after F8.
CustomerFormEnd EditCustomerForm(const CustomerFormLayout& layout, CustomerFormValues& form, int startField,
                                 const CustomerFieldHook& hook = {});

}  // namespace suite
