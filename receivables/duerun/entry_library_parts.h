// What transaction entry needs of two receivables-library routines that the
// library does not hold yet: adding a customer on the fly, and the invoice-number
// field with its open-invoice pick list. Kept here, in the library's calling
// form, until the library takes them over.
//
// Invariants: the placeholder of a customer being added is locked from the moment
// it is written, so a second workstation adding the same ID is refused; an undo
// removes it. The invoice list shows only invoices of the current customer with
// a balance of at least a cent.
#pragma once

#include <cstdint>
#include <string>

namespace suite {

// The invoice number the field left ("0     " for an unapplied amount).
std::string& CurrentInvoiceNumber();

// Edits the six-character invoice field of `markup` for ArShared().CurrentCustomerId.
// F2 (or Enter on a blank field with listOnBlank) opens the open-invoice list.
// With automatic numbering and no listOnBlank a typed number must be digits and
// is right-justified with leading zeros; a value 0 is "0     ".
// InputResult: the key for F10 / Shift-F10; above 1 when left backward; 3 when
// the list had nothing to offer.
void EnterInvoiceNumberField(const std::string& markup, int16_t paymentDate, bool listOnBlank);

// RecordFoundFlag -1 when the transaction file holds a transaction of the current
// customer and invoice; else 0 and, with showError -1, "Invoice #... does not
// exist for this customer.".
void CheckInvoiceExists(int showError);
// The rounded balance of the current customer's invoice in the transaction file.
double InvoiceBalance(const std::string& customerId, const std::string& invoiceNumber, bool& found);

// Adds ArShared().CurrentCustomerId in a pop-up form. InputResult 3 when no
// customer was added; else the customer slot is positioned on the new record.
// The placeholder is locked through lock-list entry `lockEntry` under lock 1.
void AddCustomerOnTheFly(int lockEntry);

}  // namespace suite
