// The invoicing data files: invoice headers and lines (current and posted invoices,
// repeating invoices, and the work pair a purge builds), the invoice message and
// the printed-form layouts that live as further records in the receivables options
// file, each declared once as a struct with its layout, plus the key builders, the
// file definitions and the file names.
//
// Invariants:
// - A position appears only in the layouts below; every reader and writer packs and
//   unpacks through them, so a record read and written back is unchanged byte for byte
//   (the bytes the layouts do not declare are kept as read).
// - The first record of a form layout stores its element flags in element order
//   except that element 9 comes before element 8; the structs hold them in element
//   order and the layout alone knows of the swap.
// - Keys are built only by the key builders here, blank-padded to the key length.
// - File names are built only from checked codes (InvoicingFileName refuses any other).
//
// The invoicing settings of the receivables options record "AR" (positions 212-251)
// are members of ArOptionsRecord (receivables/lib/ar_records.h): autoNumbering,
// nextInvoiceNumber, highestInvoiceNumber, restartInvoiceNumber, useInventory,
// printCompanyName, printFieldTitles, useMenus, updateJobCost and printDepartment.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "receivables/lib/ar_records.h"
#include "runtime/core/dates.h"
#include "runtime/core/record_layout.h"

namespace suite {

inline constexpr int kInvoiceHeaderLength = 355;
inline constexpr int kInvoiceDetailLength = 288;
inline constexpr int kOptionsFileRecordLength = 287;  // every record of ARCOMP.D
inline constexpr int kInvoiceNumberLength = 6;
inline constexpr int kFormElements = 27;

// Header and line status.
inline constexpr char kCurrentInvoice = 'C';
inline constexpr char kPostedInvoice = 'P';
// Header kinds.
inline constexpr char kKindInvoice = 'I';
inline constexpr char kKindCreditMemo = 'C';
inline constexpr char kKindBackorder = 'B';
inline constexpr char kKindSample = 'A';
// Accepted flag.
inline constexpr char kInvoiceAccepted = 'A';
inline constexpr char kInvoiceVoided = 'V';

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

// SIINV.D (and SIRINV.D, SITINV.D), 355 bytes. Key 1: status + invoice number
// (unique; repeating headers: "C" + customer ID + invoice number); key 2: status +
// customer ID (duplicates).
struct InvoiceHeaderRecord {
  char status = kCurrentInvoice;   // 1 "C" current, "P" posted
  std::string invoiceNumber;       // 2-7
  char kind = kKindInvoice;        // 8 "I", "C" credit memo, "B" backorder remainder, "A" sample
  char printed = 'N';              // 9 "Y" once printed
  int16_t invoiceDate = kNoDate;   // 10-11
  std::string customerId;          // 12-17
  std::string customerName;        // 18-42
  std::string address1;            // 43-67
  std::string address2;            // 68-92
  std::string cityState;           // 93-117
  std::string zip;                 // 118-127
  std::string shipToName;          // 128-152
  std::string shipToAddress1;      // 153-177
  std::string shipToAddress2;      // 178-202
  std::string shipToCityState;     // 203-227
  std::string shipToZip;           // 228-237
  // Filled by invoice entry and printed as the data of form elements 13, 14, 9, 8.
  std::string element13Text;       // 238-251
  int16_t element14Date = kNoDate; // 252-253
  int16_t element9Date = kNoDate;  // 254-255
  std::string element8Text;        // 256-283
  std::string salesperson;         // 284-291 (copied into receivables transactions 48-55)
  char termsCode = '1';            // 292 "1".."5"
  std::string jobNumber;           // 293-298 blank: no job
  std::string taxCode;             // 299-301
  std::array<double, 4> amounts{}; // 302-333 amount fields 1-4 (2: service charge of service-charge invoices)
  double invoiceTotal = 0;         // 334-341
  char accepted = ' ';             // 342 "A" accepted, "V" voided
  // Filled by invoice entry; kept as read.
  std::string entryText343;        // 343-348
  char entryFlag349 = ' ';         // 349
  int16_t entryNumber350 = 0;      // 350-351
  int16_t entryNumber352 = 0;      // 352-353
  int16_t entryNumber354 = 0;      // 354-355
};

// SIDET.D (and SIRDET.D, SITDET.D), 288 bytes. Key 1: status + invoice number
// (duplicates; repeating lines: "C" + customer ID + invoice number); key 2, item
// lines only: item key + product code + invoice number (duplicates).
struct InvoiceDetailRecord {
  char status = kCurrentInvoice;  // 1 as the header's
  std::string invoiceNumber;      // 2-7
  char recordMark = 'I';          // 8 "I"
  char lineMark = 'L';            // 9 "L"
  std::string lineType;           // 10-11 SA RE SS RS SN RN ST CO CI PA SC AD CR FR MD MC CM
  std::string itemKey;            // 12-30 item type + department + item number; blank on other lines
  std::string description;        // 31-190 description or comment text
  char productCode = ' ';         // 191 second part of the distribution key
  std::string unitOfMeasure;      // 192-195
  double ordered = 0;             // 196-203
  double shipped = 0;             // 204-211 negative on returns
  double unitCost = 0;            // 212-219
  char entryFlag220 = ' ';        // 220 filled by invoice entry
  double unitPrice = 0;           // 221-228
  double amount = 0;              // 229-236 extension, signed
  std::string creditAccount;      // 237-242 (distribution 24-29)
  std::string debitAccount;       // 243-248 (distribution 30-35)
  double entryAmount249 = 0;      // 249-256 filled by invoice entry
  char taxStatus = 'T';           // 257 "T" taxable, "E" exempt
  std::string serialNumber;       // 258-282 serial number of a specific unit
  std::string entryText283;       // 283-288
};

// Options-file record "M1": the invoice message, four lines of 45.
struct InvoiceMessageRecord {
  std::string key;                  // 1-2 "M1"
  std::array<std::string, 4> lines; // 3-182
};

// First record of a form layout ("I0", "I2", "I4"). Flags: -1 print, 0 do not.
struct InvoiceFormFirstRecord {
  std::string key;                                        // 1-2
  std::array<int16_t, kFormElements> headingFlags{};      // element k at k-1 (3-110, 9 stored before 8)
  std::array<int16_t, kFormElements> dataFlags{};
  std::string markers;                                    // 111-137 "*" heading changed from the default
  char boxCharacter = ' ';                                // 138 element 2
  std::array<std::string, 3> literals3to5;                // 139-189, 17 each
  std::string literal6;                                   // 190-203 two heading lines of 7
  std::string literal7;                                   // 204-217 two heading lines of 7
  std::string literal8;                                   // 218-230
  std::string literal9;                                   // 231-243
};

// Second record of a form layout ("I1", "I3", "I5").
inline constexpr std::array<int, 18> kFormLiteralWidths10to27 = {13, 13, 16, 16, 16, 16, 16, 18, 12,
                                                                 13, 6,  13, 14, 3,  17, 17, 17, 17};
struct InvoiceFormSecondRecord {
  std::string key;                          // 1-2
  std::array<std::string, 18> literals;     // 3-255: elements 10-27, widths kFormLiteralWidths10to27
  int16_t itemSpacing = 0;                  // 256 blank lines between items, 0-2
  int16_t commentSpacing = 0;               // 258 0-2
  int16_t floatingTotals = 0;               // 260 -1 yes, 0 no
  int16_t descriptionColumn = 0;            // 262 0-35 (0 no description)
  int16_t discountColumn = 1;               // 264 "Discount On Above" column 1-40
  int16_t serialColumn = 0;                 // 266 0-35
  int16_t backorderColumn = 0;              // 268 0-35
  int16_t commentColumn = 0;                // 270 0-35
  int16_t priceDecimals = 2;                // 272 2-4
  int16_t orderedDecimals = 0;              // 274 0-2
  int16_t shippedDecimals = 0;              // 276 0-2
};

const RecordLayout<InvoiceHeaderRecord>& InvoiceHeaderLayout();
const RecordLayout<InvoiceDetailRecord>& InvoiceDetailLayout();
const RecordLayout<InvoiceMessageRecord>& InvoiceMessageLayout();
const RecordLayout<InvoiceFormFirstRecord>& InvoiceFormFirstLayout();
const RecordLayout<InvoiceFormSecondRecord>& InvoiceFormSecondLayout();

// A current invoice of `customer`: status "C", the number, the kind, printed "N",
// the invoice date, the customer's name and address (also as the ship-to
// address), salesperson, terms and sales-tax code; the dates invoice entry fills
// none, the amounts 0, not yet accepted.
InvoiceHeaderRecord NewInvoiceHeader(const CustomerRecord& customer, std::string_view invoiceNumber, char kind,
                                     int16_t invoiceDate);

// The item lines (sales and returns of inventory, service and non-inventory items):
// the lines with an item key, a key-2 entry and a quantity that inventory follows.
bool IsItemLineType(std::string_view lineType);

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------
std::string InvoiceHeaderKey1(char status, std::string_view invoiceNumber);   // 7
std::string InvoiceHeaderKey2(char status, std::string_view customerId);      // 7
std::string InvoiceHeaderKey1Of(const InvoiceHeaderRecord& header);
std::string InvoiceHeaderKey2Of(const InvoiceHeaderRecord& header);
std::string InvoiceDetailKey1(char status, std::string_view invoiceNumber);   // 7
std::string InvoiceDetailKey2(std::string_view itemKey, char productCode, std::string_view invoiceNumber);  // 26
std::string InvoiceDetailKey1Of(const InvoiceDetailRecord& line);
std::string InvoiceDetailKey2Of(const InvoiceDetailRecord& line);
// The keys a line is filed under: key 1, and key 2 for an item line.
std::vector<std::string> InvoiceDetailKeysOf(const InvoiceDetailRecord& line);
// Repeating invoices: "C" + customer ID + invoice number (13), headers and lines.
std::string RepeatingInvoiceKey(std::string_view customerId, std::string_view invoiceNumber);

inline constexpr std::string_view kInvoiceMessageKey = "M1";
// The layout pair of a kind: 1 and 4 "I0"+"I1" (the standard form and the editor's
// defaults), 2 "I4"+"I5" (the second standard form), 3 "I2"+"I3" (the customised form).
// Nothing for another kind.
struct FormLayoutKeys {
  std::string_view first;
  std::string_view second;
};
std::optional<FormLayoutKeys> FormLayoutKeysOf(int kind);

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------
enum class InvoicingFile { Header, Detail, RepeatingHeader, RepeatingDetail, NewHeader, NewDetail,
                           BackupHeader, BackupDetail };

// Base name ("INV"; the file is "SI" + base + ".D" + company), file type, record
// length, block size and keys (kind 12) in the receivables definition form.
const ArFileDefinition& InvoicingFileDefinitionOf(InvoicingFile file);
// The options program's wording when it creates the file ("Current Invoice Header
// File", ...); the work pair's "New Invoice Header File", "New Invoice Detail File".
std::string_view InvoicingFileCreateDescription(InvoicingFile file);

// dataPath + "SI" + base + ".D" + companyCode ("SIINV.D01"); nothing when the path or
// the company code is refused.
std::optional<std::string> InvoicingFileName(std::string_view dataPath, InvoicingFile file,
                                             std::string_view companyCode);

}  // namespace suite
