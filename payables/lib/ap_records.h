// The payables data files: their names (with the period code), creation blocks and
// keys, the two records built directly rather than through the layout table (the
// job-cost transfer record and the G/L transfer record), and the vendor file's
// control record.
//
// Invariants:
// - Every payables data file is payables path + "AP" + period code + base + ".D" +
//   company; the options file is payables path + "APCOMP.D" + company. Names are
//   built only from a checked path, a two-digit period code and a checked company
//   code.
// - Keys are built only by the builders here, each part blank-padded to its width;
//   date parts are DateKeyText, record positions their four bytes.
// - The control record is the vendor file's header area (one record length): bytes
//   1-2 are carried unchanged, bytes 3-10 hold the open-credit total.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jobcost/lib/area_files.h"
#include "receivables/lib/ar_records.h"
#include "runtime/core/record_layout.h"
#include "runtime/core/shared_block.h"

namespace suite {

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------

enum class PayablesFile { Options, Vendor, Address, AutoInvoice, Invoice, Detail, JobCostTransfer, Checks,
                          GLTransfer };

// The base is "VEND", ... ("COMP" for the options file); the description the file
// table's, followed by the company code.
using PayablesFileDefinition = KeyedFileDefinition;
inline constexpr int kChecksRecordLength = 120;
inline constexpr int kVendorRecordLength = 277;

const PayablesFileDefinition& PayablesFileDefinitionOf(PayablesFile file);
// The period files in slot order (slots 3 to 10), every file but the options file.
const std::vector<PayablesFile>& PayablesPeriodFiles();
// The slot of a file in the payables file table.
int16_t PayablesSlotOf(PayablesFile file);

// A period code: exactly two digits.
bool IsPayablesPeriodCode(std::string_view code);
// path + "AP" + period + base + ".D" + company; nothing for a refused path, code or
// period. The options file ignores the period.
std::optional<std::string> PayablesFileName(std::string_view dataPath, std::string_view periodCode, PayablesFile file,
                                            std::string_view companyCode);
FileCreateBlock PayablesCreateBlock(PayablesFile file, const std::string& dataFileName);

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

inline constexpr std::string_view kPayablesOptionsKey = "AP";
std::string VendorKey(std::string_view vendorId);                                   // 6
std::string AutoInvoiceKey(std::string_view vendorId, std::string_view autoId);     // 8
// INV key 1: vendor (6) + status (1) + invoice number (23).
std::string InvoiceKey1(std::string_view vendorId, char status, std::string_view invoiceNumber);
// INV key 2: status + due date key date + vendor; key 3: vendor + invoice date key date;
// key 4: key date of field 27 + cash account code + vendor + invoice number.
std::string InvoiceKey2(char status, int16_t dueDate, std::string_view vendorId);
std::string InvoiceKey3(std::string_view vendorId, int16_t invoiceDate);
std::string InvoiceKey4(int16_t selectedDate, char cashCode, std::string_view vendorId,
                        std::string_view invoiceNumber);
// Keys 1 to 3 of an invoice record (through the invoice layout, slot 6).
std::vector<std::string> InvoiceKeysOf(std::string_view invoiceRecord);
// DTL key 1: the invoice position (4 bytes) + the date's key date; key 2: vendor + kind
// + reference + cash account code; key 3: vendor + key date + kind + reference; key 4
// (payments by check only): cash code + reference + detail status + key date + vendor.
std::string DetailKey1(int32_t invoicePosition, int16_t date);
std::string DetailKey2(std::string_view vendorId, char kind, std::string_view reference, char cashCode);
std::string DetailKey3(std::string_view vendorId, int16_t date, char kind, std::string_view reference);
std::string DetailKey4(char cashCode, std::string_view reference, char status, int16_t date,
                       std::string_view vendorId);
// JOBC key 1: vendor + invoice number + type + reference (38).
std::string JobCostTransferKey(std::string_view vendorId, std::string_view invoiceNumber, char type,
                               std::string_view reference);

// ---------------------------------------------------------------------------
// Records built directly
// ---------------------------------------------------------------------------

// JOBC.D, 67 bytes, read and marked by the job-cost processing programs.
struct JobCostTransferRecord {
  std::string vendorId;       // 1-6
  std::string invoiceNumber;  // 7-29
  int32_t invoicePosition = 0;  // 30-33
  std::string jobNumber;      // 34-39
  std::string phaseCode;      // 40-41
  std::string costCode;       // 42-47
  int16_t date = 0;           // 48-49
  double amount = 0;          // 50-57, credits negative
  char status = 'A';          // 58 "A" as payables writes it
  char type = '1';            // 59 "1" invoice, "3" open credit, "5" specific credit
  std::string reference;      // 60-67
};
inline constexpr int kJobCostTransferLength = 67;
const RecordLayout<JobCostTransferRecord>& JobCostTransferLayout();

// TGLT.D is the suite's 50-byte G/L transfer record (TempGLTransactionRecord) with
// the source letter "A".
inline constexpr char kPayablesGLSource = 'A';
// An account as the transfer record holds it: the number right-justified in 6
// (40000 gives " 40000").
std::string GLTransferAccountText(double account);

// The control record in the vendor file's header area (one vendor record length;
// the bytes no field owns are kept).
struct VendorControlRecord {
  std::string carried;        // 1-2, kept as found
  double openCreditTotal = 0; // 3-10
};
const RecordLayout<VendorControlRecord>& VendorControlLayout();

}  // namespace suite
