// Receivables field entry and record readers: the fields that name a record
// (customer ID, ship-to ID, sales-tax code, product code) with their pick lists,
// the readers that fetch the record a field names, and the small questions and
// checks the receivables screens share.
//
// Invariants:
// - An entry routine edits one field of the markup line at MarkupStart and leaves
//   the value, blank-padded to its width, in its ArShared() variable; a pick list
//   that chooses nothing puts the field's markup line back as it was.
// - A reader sets RecordFoundFlag (-1 found, 0 not) and leaves the record in the
//   slot's RecordBuffer; only an entry whose key equals the one asked for counts.
// - Record data goes to the screen only through MarkupLiteral.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace suite {

inline constexpr std::string_view kProductCodeCharacters = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ ";

// Shows `value` in the field of the markup line `line` (its group closed by ">") as a
// display-only value `length` columns wide, at MarkupStart; the line is put back.
// A field left with a value chosen from a list shows it at once this way.
void ShowFieldValue(const std::string& line, const std::string& value, int length);

// The fields. InputResult 3 after F10 (and Shift-F10 for customer ID and tax code).
// A value chosen from a field's pick list is shown in the field.
void EnterCustomerIdField();
void EnterTaxCodeField();
void EnterShipToIdField(bool allowSame);
void EnterProductCodeField();

// The run-time pick list over the current slot (FileSlot) from KeyValue(slot) on,
// while the key compared over the length of `highKey` is not above it: each line the
// key part (keyStart, keyLength within the key) and a text part (textStart,
// textLength within the record; 0 shows none). The caller's pop-up definition is in
// MenuLines(0). Chosen: KeyValue and RecordBuffer of the slot hold the entry and
// InputResult is 1 or less; InputResult above 1 when nothing was chosen.
void PickFromFile(std::string_view highKey, int keyStart, int keyLength, int textStart, int textLength, int row,
                  int itemColumns, int keyNumber, int16_t& result);

// Readers; showError -1 shows the message when the record is missing.
void ReadCustomerRecord(int showError);
// Locks the found customer under lockNumber: locked -1 when now held, 0 when another
// workstation holds it (the lock number is then released); the record is read in
// either case. A record whose first byte is code 255 counts as missing. When the
// record cannot be read (a damaged file) FileStatus keeps the failure's status, so
// the caller never takes it for a customer that is not on file.
void ReadActiveCustomerRecord(int16_t& locked, int16_t lockNumber, int showError);
void ReadSalesTaxRecord(int showError);
void ReadShipToRecord(int showError);
void ReadDistributionRecord();

// "<what> NOT FOUND  ADD (Y/N):" in a window, default yes; the answer in YesNoAnswer.
void AskAddWhenNotFound(std::string_view what);
// "CUSTOMER NOT FOUND.  ADD? (Y/N):" default no; -1 for yes.
int AskAddCustomer();
// -1 when the ID holds lower-case letters and the user chooses to re-enter it.
int WarnLowerCaseCustomerId(std::string_view id);
// ok 0 at the first flagged slot (1..10) whose file is empty, after telling the
// user; -1 when none is. The flags are cleared.
void CheckRequiredFilesNotEmpty(int16_t& ok);
// -1 when the invoicing header file in `slot` holds the current invoice
// `invoiceNumber` of `customerId`; 0 when not, or when slot is 0.
int InvoiceInFile(std::string_view customerId, std::string_view invoiceNumber, int16_t slot);
// ok -1 when the distribution file holds ST, CO and CI (their accounts then in
// TaxCreditAccount / TaxDebitAccount); else the message naming the missing ones.
void CheckTaxDistributionCodes(int16_t& ok);

}  // namespace suite
