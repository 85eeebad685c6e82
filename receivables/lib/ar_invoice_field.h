// The invoice-number field of the receivables screens and its open-invoice pick
// list: the customer's invoices that still have a balance, page by page, each with
// its due date, its balance and a mark while an early-payment discount can still
// be taken.
//
// Invariants:
// - The value left in CurrentInvoiceNumber() is always six characters: typed text
//   blank-padded, six digits under automatic numbering, "0     " for a number
//   whose value is 0 (the invoice of unapplied amounts).
// - The list shows only invoices of ArShared().CurrentCustomerId with an open
//   transaction and a balance of at least a cent; a leave from it changes nothing.
// - The caller's markup line and pop-up definition are put back as they were.
//
// The calling form with a markup string is the one transaction entry uses; its
// declarations match those DUERUN kept while the library lacked this routine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace suite {

// The invoice number the field left, in and out.
std::string& CurrentInvoiceNumber();

// Edits the six-character field of the markup line at MarkupStart, starting from
// CurrentInvoiceNumber(). The caller's pop-up definition is in MenuLines(0) (top
// row at 9-10, item columns at 17-18, "@@" for the count), e.g.
// "01Y000211001194301@@< Select Invoice >"; ArShared().ListRow is the page length
// (0: 11). F2, or Enter on a blank field with listOnBlank, opens the list;
// listOnBlank also turns the automatic-numbering checks off.
// InputResult: LastKey after F10 / Shift-F10 (F10 keeps what was typed), 2 when
// the field was left another way (Escape, Up, Shift-Tab, a key of the field's
// key block such as F8), 3 when the list had nothing to offer, else 0.
void EnterInvoiceNumberField(int16_t paymentDate, bool listOnBlank);
// The same over `markup` as line 0, with the standard definition above.
void EnterInvoiceNumberField(const std::string& markup, int16_t paymentDate, bool listOnBlank);

// RecordFoundFlag -1 when the transaction file holds a transaction (18-character
// key) of the current customer and CurrentInvoiceNumber(); its record is then in
// the slot's RecordBuffer. Else 0 and, with showError -1, the message
// "Invoice #... does not exist for this customer.".
void CheckInvoiceExists(int showError);

// The rounded balance of an invoice of a customer in the transaction file; found
// false (balance 0) when it has no transaction.
double InvoiceBalance(const std::string& customerId, const std::string& invoiceNumber, bool& found);

// -1 when each of the first six characters (blanks past the end) is a digit or a
// blank; else 0.
int IsDigitsOrBlanks(std::string_view text);

// The value with exactly two decimals, rounded half away from zero ("12.50",
// "-3.00").
std::string FormatBalanceText(double value);

// The value of the list line's mark, the rule payments apply a discount by: "*"
// while the payment date is before the discount date, the discount is above
// 0.005 % and no early-payment discount was taken on the invoice.
bool EarlyPaymentDiscountOpen(int16_t paymentDate, int16_t discountDate, float discountPercent,
                              bool hasEarlyPayment);

// The typed number as the field keeps it (see the file comment); nothing when
// automatic numbering refuses it (a character other than a digit or a blank).
bool NormaliseTypedInvoiceNumber(std::string_view typed, bool autoNumbering, std::string& number);

}  // namespace suite
