// The small routines every invoicing program shares: money and number formats, the
// readers and writers of the invoicing records of the options file (the invoice
// message and the form layouts), the header and item readers by the current values,
// and the screen routines (item-number field, price-code pop-up, screen redraw, the
// abort to the menu).
//
// Invariants:
// - Money rounds only through the suite's one routine (runtime/core/money.h).
// - A record of the options file is written only whole (287 bytes), over the record
//   as it was read, so the bytes no layout declares are kept.
// - Readers set InvoicingShared().RecordFoundFlag (-1 found, 0 not) and leave the
//   record in the slot's RecordBuffer.
// - Record data reaches the screen only through MarkupLiteral.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "invoicing/lib/invoicing_records.h"

namespace suite {

// ---- Numbers ----------------------------------------------------------------
// `result` = `value` rounded half away from zero to `places`.
void RoundInvoicingAmount(double value, int places, double& result);
// The value with exactly `places` decimals, rounded half away from zero ("12.50",
// "-3.000", "7" with 0 places).
std::string FormatDecimal(double value, int places);
// The integer right-justified in `width`: blanks in front when `pad` is non-zero,
// else zeros (after the sign). A number wider than `width` is given whole.
std::string PadNumber(int number, int width, int pad);

// ---- Records of the options file ---------------------------------------------
// `record` (287 bytes, its key in the first two) through the options slot. Result 0
// and nothing done when the key is blank or two NULs; else -1. Mode non-zero: the
// record is rewritten when on file, else added. Mode 0: read when on file, else its
// 285 bytes after the key become blanks.
int ReadWriteOptionsRecord(std::string& record, int mode);
// The invoice message "M1".
int ReadWriteInvoiceMessage(InvoiceMessageRecord& message, int mode);
// A form layout pair by kind (see FormLayoutKeysOf). Kinds 1, 2 and 4 transfer only
// when the mode is not -1 (0 reads, any other value writes); kind 3 always (0 reads,
// non-zero writes). Result as ReadWriteOptionsRecord's (0 for an unknown kind).
int ReadWriteInvoiceLayout(int kind, InvoiceFormFirstRecord& first, InvoiceFormSecondRecord& second, int mode);

// ---- Readers by the current values ---------------------------------------------
// The header of InvoicingShared().CurrentInvoiceNumber: status + number in SIINV, or
// in entry mode 2 "C" + ArShared().CurrentCustomerId + number in SIRINV (the status
// becoming "C").
void ReadInvoiceHeader(char& status);
// The item of the current item type, department and number in the item file.
void ReadInventoryItem();

// ---- Screens -------------------------------------------------------------------
// The item-number field of the markup line at MarkupStart (15 characters). F10 ends
// with InputResult 3; F2 or a blank entry opens the pick list of the items of the
// current item type and department; leaving the list puts the field back. The
// number is left in InvoicingShared().CurrentItemNumber.
void EnterItemNumber();
// An invoice-number field of the invoice header file (`markup` its one field):
// F2 (and, with `blankOpensList`, Enter on a blank field) opens the pick list of
// the invoices of `status` from the number typed, and nothing chosen asks again.
// A typed number must be one the invoicing options' numbering allows. True with
// the number in `number`, false when the field was left (Escape, Up, Shift-Tab).
bool EnterInvoiceNumberField(const std::string& markup, char status, bool blankOpensList, std::string& number);

// The price-code pop-up over five selling prices; `choice` 1-5, or the key that left it.
void SelectPriceCode(const std::array<double, 5>& prices, int16_t& choice);
// The line of one price: "2 - 12.5000" (the price rounded to 2 places).
std::string PriceCodeLine(int number, double price);
// The screen cleared, then the screen heading with the program title centred in 80
// columns at its "@@".
void RedrawInvoicingScreen();
// Message "005" and the module menu.
void AbortToInvoicingMenu();
// Puts the edit text at the end of the current markup line (before its closing "<>").
void PutEditTextInMarkupLine();

}  // namespace suite
