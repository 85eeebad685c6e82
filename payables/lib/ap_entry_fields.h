// The vendor-ID and invoice-number fields of the payables functions, with their pick
// lists: the "Select Vendor" list over the vendor file and the list of a vendor's
// invoices of given statuses.
//
// Invariants:
// - A vendor or invoice is found only by its whole key: a greater key that the seek
//   stands on instead counts as not on file.
// - A status of a record call above 105 is reported (ReportPayablesFileError): it
//   ends the function; everything up to 105 is an answer for the caller.
// - Record text in the lists goes through the markup's literal form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace suite {

// The answer of EnterVendorID when a key left the prompt before a search (Escape, Up,
// Shift-Tab, F10, Shift-F10, or the list left): LastKey tells which.
inline constexpr int16_t kVendorPromptLeft = -1;

// The vendor-ID field at (row, column) after `prompt`, with the "Select Vendor" list
// on F2 or a blank ID. Returns 0 when the vendor is on file (the slot stands on it),
// 105 when not, or kVendorPromptLeft.
int16_t EnterVendorID(std::string& vendorId, int row, int column, std::string_view prompt, std::string_view prefix);

// The invoice-number field: with `mustBeNew` a number found under vendor + status +
// number for any of `statuses` is refused ("023"); otherwise one not found is refused
// ("020") and the invoice found is left in `record`. F2 or a blank number opens the
// vendor's list when `listTitle` is given. Returns 0 with the number, or 2 (also in
// InputResult) when Escape, Up or Shift-Tab left the field.
int16_t EnterInvoiceNumber(int row, int column, std::string_view prompt, const std::string& vendorId,
                           std::string& invoiceNumber, int width, std::string& record, bool mustBeNew,
                           std::string_view statuses, std::string_view listTitle);

// The paged list of records of `slot` between `startKey` and `endKey` (key 1), one
// line per record from its column at `recordColumn` (1-based) of `columnWidth`
// characters, in a window at (row, column). Returns the chosen record's text of that
// column (its record in the slot's buffer), or "" when nothing was chosen;
// "No selections available." when the range is empty.
std::string SelectInvoiceFromList(int16_t slot, const std::string& startKey, const std::string& endKey,
                                  int recordColumn, int columnWidth, int row, int column, std::string_view title);

}  // namespace suite
