// The printed invoice's layouts: a pair of options-file records per form (the
// standard form "I" in "I0"+"I1", the second standard form "S" in "I4"+"I5", the
// customised form "C" in "I2"+"I3"), the defaults the invoicing files are created
// with, and the element-by-element view the customised invoice editor and the form
// engine share.
//
// A form has 27 elements, each with a heading (a literal, or for element 2 the
// character its box is drawn with) and data, each printed or not by its own flag.
//
// Invariants:
// - The defaults are fixed data of this file: "I0"+"I1" prints a plain invoice on
//   any printer (every element on, the box drawn with "*", quantities and prices
//   with two decimals); "I2"+"I3" starts as a copy of it; "I4"+"I5" differs in that
//   element 9 is off, its row holding the customer ID on that form.
// - Writing the defaults never replaces a pair that is on file, so a customised
//   form survives a second set-up or a new installation of the files.
// - A literal is always kept at its element's width (blank-padded, cut).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "invoicing/lib/invoicing_records.h"

namespace suite {

// One form's layout: its two records.
struct InvoiceFormLayout {
  InvoiceFormFirstRecord first;
  InvoiceFormSecondRecord second;
};

// Layout kinds of ReadWriteInvoiceLayout.
inline constexpr int kStandardLayout = 1;    // "I0"+"I1", form "I"
inline constexpr int kSecondLayout = 2;      // "I4"+"I5", form "S"
inline constexpr int kCustomizedLayout = 3;  // "I2"+"I3", form "C"
inline constexpr int kDefaultLayout = 4;     // "I0"+"I1" read as the editor's defaults

// The layout kind of a form letter: "I" standard, "S" second standard, any other
// the customised form.
int LayoutKindOfForm(char form);

// The built-in layout of a kind (kinds 1 and 4 the standard form), with its keys.
InvoiceFormLayout DefaultInvoiceLayout(int kind);

// ---- Elements ------------------------------------------------------------------
// The width of an element's heading literal (element 2: its box character, 1;
// element 1: none, 0).
int ElementLiteralWidth(int element);
// The heading literal of an element as stored (element 2: the box character).
std::string ElementLiteral(const InvoiceFormLayout& layout, int element);
// Stores `literal` (cut or padded to the element's width); element 1 has none.
void SetElementLiteral(InvoiceFormLayout& layout, int element, std::string_view literal);
// Whether the element's heading or data is printed (-1 print, anything else not).
bool HeadingPrinted(const InvoiceFormLayout& layout, int element);
bool DataPrinted(const InvoiceFormLayout& layout, int element);

// ---- The editor's forms of the flags -------------------------------------------
// The heading flags as 27 characters, "Y" for -1 and "N" for anything else.
std::string HeadingFlagsText(const InvoiceFormFirstRecord& first);
// The characters back into the heading flags: "Y" -1, any other 0. Element 1 has no
// heading field on the editor's screen: its stored integer is left as it is.
void ApplyHeadingFlagsText(std::string_view text, InvoiceFormFirstRecord& first);
// The marker of an element whose literal became `literal`: "*" when it differs
// from the default's literal, " " when it is the same (trailing blanks aside).
char LiteralMarker(std::string_view literal, std::string_view defaultLiteral);

// ---- The spacing and numeric options -----------------------------------------------
// The eleven options of the second record in screen order (1 item spacing ... 11
// shipped decimals); the option `number` of `second`.
inline constexpr int kLayoutOptionCount = 11;
int16_t& LayoutOption(InvoiceFormSecondRecord& second, int number);
// The message code of a value the editor refuses for option `number` ("101" a
// spacing or decimals of 0-2, "102" a column of 0-35, "103" the discount column of
// 1-40, "104" price decimals of 2-4), or "" when it is accepted (option 3, the
// floating total, takes -1 or 0).
std::string CheckLayoutOption(int number, int16_t value);

// ---- The records in the options file ---------------------------------------------
// The layout of `kind` through the options slot of InvoicingShared(); a pair not on
// file (a company whose files are older than the form) reads as the built-in layout
// of that kind, never as blank records. True when the first record was on file.
bool ReadInvoiceLayoutOrDefault(int kind, InvoiceFormLayout& layout);
// Writes the default pairs that are not on file, in one unit of work, through the
// options slot of InvoicingShared(); 0, or the status of the write that failed
// (nothing written then).
int16_t WriteMissingInvoiceLayouts();

}  // namespace suite
