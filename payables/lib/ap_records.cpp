// Payables file definitions, names, keys and the directly built records; see ap_records.h.
#include "payables/lib/ap_records.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "common/records/data_names.h"
#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "runtime/core/errors.h"
#include "runtime/core/text.h"

namespace suite {
namespace {
using K = FieldKind;
}  // namespace

// Describes the payables data files as fixed tables and builds the names, key strings and record
// layouts that go with them. A caller picks a PayablesFile value, which selects its definition,
// its slot and, through PayablesFileName, its path; PayablesCreateBlock then joins that name with
// the same definition. The key builders concatenate blank-padded parts whose widths must add up to
// the key lengths in the definitions. Nothing here opens or reads a file, and the static tables
// and layouts are built once and handed out by reference.
const PayablesFileDefinition& PayablesFileDefinitionOf(PayablesFile file) {
  // The payables table gives the files no type numbers; they take 200 and up.
  static const PayablesFileDefinition kOptions{"COMP", "Accounts Payable Options File For ", 200, 218, {{2, false}}};
  static const PayablesFileDefinition kVendor{"VEND", "Accounts Payable Vendor File For ", 202, kVendorRecordLength,
                                              {{6, false}}};
  static const PayablesFileDefinition kAddress{"ADDR", "Accounts Payable Vendor Alt. Address File For ", 204, 91,
                                               {{6, false}}};
  static const PayablesFileDefinition kAuto{"AUTO", "Accounts Payable Auto Invoice File For ", 206, 295,
                                            {{8, false}}};
  // The four lengths must equal what InvoiceKey1 to InvoiceKey4 produce: 6+1+23 = 30, 1+6+6 = 13,
  // 6+6 = 12 and 6+1+6+23 = 36, a date part taking 6. Changing a builder without its length here
  // would make lookups miss.
  static const PayablesFileDefinition kInvoice{"INV", "Accounts Payable Invoice File For ", 208, 237,
                                               {{30, false}, {13, true}, {12, true}, {36, true}}};
  // Lengths of DetailKey1 to DetailKey4 in order: 4+6 = 10, 6+1+8+1 = 16, 6+6+1+8 = 21 and
  // 1+8+1+6+6 = 22.
  static const PayablesFileDefinition kDetail{"DTL", "Accounts Payable Invoice Detail File For ", 210, 75,
                                              {{10, true}, {16, true}, {21, true}, {22, true}}};
  static const PayablesFileDefinition kJobCost{"JOBC", "Accounts Payable Job Cost Transfer File For ", 212,
                                               kJobCostTransferLength, {{38, true}}};
  // Kept by the check programs outside this system; OWERUN1 only opens it.
  static const PayablesFileDefinition kChecks{"CHKS", "Accounts Payable Temporary Check File For ", 214,
                                              kChecksRecordLength, {{15, true}}};
  static const PayablesFileDefinition kGLTransfer{"TGLT", "Accounts Payable G/L Transfer File For ", 216, 50,
                                                  {{6, true}}};
  switch (file) {
    case PayablesFile::Options: return kOptions;
    case PayablesFile::Vendor: return kVendor;
    case PayablesFile::Address: return kAddress;
    case PayablesFile::AutoInvoice: return kAuto;
    case PayablesFile::Invoice: return kInvoice;
    case PayablesFile::Detail: return kDetail;
    case PayablesFile::JobCostTransfer: return kJobCost;
    case PayablesFile::Checks: return kChecks;
    case PayablesFile::GLTransfer: return kGLTransfer;
  }
  // Reached only by a value outside the enumeration; it gives the reference return something valid
  // to refer to.
  return kOptions;
}

// A new period file has to be added here as well as to the definition and slot switches, since
// nothing derives this list from the enumeration.
const std::vector<PayablesFile>& PayablesPeriodFiles() {
  static const std::vector<PayablesFile> files{PayablesFile::Vendor,  PayablesFile::Address,
                                               PayablesFile::AutoInvoice, PayablesFile::Invoice,
                                               PayablesFile::Detail,  PayablesFile::JobCostTransfer,
                                               PayablesFile::Checks,  PayablesFile::GLTransfer};
  return files;
}

int16_t PayablesSlotOf(PayablesFile file) {
  switch (file) {
    case PayablesFile::Options: return kOptionsSlot;
    case PayablesFile::Vendor: return kVendorSlot;
    case PayablesFile::Address: return kAddressSlot;
    case PayablesFile::AutoInvoice: return kAutoInvoiceSlot;
    case PayablesFile::Invoice: return kInvoiceSlot;
    case PayablesFile::Detail: return kDetailSlot;
    case PayablesFile::JobCostTransfer: return kJobCostTransferSlot;
    case PayablesFile::Checks: return kChecksSlot;
    case PayablesFile::GLTransfer: return kGLTransferSlot;
  }
  // A value outside the enumeration gives slot 0, unlike PayablesFileDefinitionOf, which falls
  // back to the options definition.
  return 0;
}

bool IsPayablesPeriodCode(std::string_view code) {
  // The size test comes first so that neither index runs past a short code: "07" passes, "7" and
  // "123" do not. The casts are needed because isdigit is undefined for a negative char.
  return code.size() == 2 && std::isdigit(static_cast<unsigned char>(code[0])) &&
         std::isdigit(static_cast<unsigned char>(code[1]));
}

std::optional<std::string> PayablesFileName(std::string_view dataPath, std::string_view periodCode, PayablesFile file,
                                            std::string_view companyCode) {
  const bool options = file == PayablesFile::Options;
  // The period is checked here and not left to DataFileName, and the options file skips the check
  // because its name carries no period.
  if (!options && !IsPayablesPeriodCode(periodCode)) return std::nullopt;
  try {
    // DataFileName refuses a bad path or company code by throwing; the catch turns that into an
    // empty result, so callers must test the optional before using the name. Exceptions other than
    // RuntimeError still pass through.
    return DataFileName(dataPath, "AP", options ? "" : periodCode, PayablesFileDefinitionOf(file).base, companyCode);
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}

FileCreateBlock PayablesCreateBlock(PayablesFile file, const std::string& dataFileName) {
  return CreateBlockOf(PayablesFileDefinitionOf(file), dataFileName);
}

// Padding makes a short ID match the stored six bytes: "AB" becomes "AB" and four blanks.
std::string VendorKey(std::string_view vendorId) { return PadText(vendorId, 6); }

std::string AutoInvoiceKey(std::string_view vendorId, std::string_view autoId) {
  return PadText(vendorId, 6) + PadText(autoId, 2);
}

// The order of the parts matters: all invoices of one vendor with one status share the first seven
// bytes, so they can be reached by that prefix. "V1", 'A', "100" gives "V1" and four blanks, "A",
// then "100" and twenty blanks, 30 bytes.
std::string InvoiceKey1(std::string_view vendorId, char status, std::string_view invoiceNumber) {
  return PadText(vendorId, 6) + std::string(1, status) + PadText(invoiceNumber, 23);
}

// Status and date lead, so invoices of one status group by due date across vendors.
std::string InvoiceKey2(char status, int16_t dueDate, std::string_view vendorId) {
  return std::string(1, status) + DateKeyText(dueDate) + PadText(vendorId, 6);
}

std::string InvoiceKey3(std::string_view vendorId, int16_t invoiceDate) {
  return PadText(vendorId, 6) + DateKeyText(invoiceDate);
}

// With the date and cash code in front, invoices selected for the same day and cash account stand
// together whatever their vendor.
std::string InvoiceKey4(int16_t selectedDate, char cashCode, std::string_view vendorId,
                        std::string_view invoiceNumber) {
  return DateKeyText(selectedDate) + std::string(1, cashCode) + PadText(vendorId, 6) + PadText(invoiceNumber, 23);
}

// The keys come back in the order of the file's definition. Key 4 is left out, so a caller that
// needs it must build it with InvoiceKey4.
std::vector<std::string> InvoiceKeysOf(std::string_view r) {
  const std::string vendor = GetField(kInvoiceSlot, kInvVendor, r);
  // Taking the first character relies on the status field coming back with at least one byte.
  const char status = GetField(kInvoiceSlot, kInvStatus, r)[0];
  // Day numbers are read through the generic numeric getter and narrowed to the 16 bits the date
  // key builders take.
  const auto day = [&](int field) { return static_cast<int16_t>(FieldNumber(kInvoiceSlot, field, r)); };
  return {InvoiceKey1(vendor, status, GetField(kInvoiceSlot, kInvNumber, r)), InvoiceKey2(status, day(kInvDueDate), vendor),
          InvoiceKey3(vendor, day(kInvDate))};
}

// The position goes in as four raw bytes, not digits, so this key may hold zero bytes and must be
// handled by length, never as a C string.
std::string DetailKey1(int32_t invoicePosition, int16_t date) { return PositionBytes(invoicePosition) + DateKeyText(date); }

std::string DetailKey2(std::string_view vendorId, char kind, std::string_view reference, char cashCode) {
  return PadText(vendorId, 6) + std::string(1, kind) + PadText(reference, 8) + std::string(1, cashCode);
}

std::string DetailKey3(std::string_view vendorId, int16_t date, char kind, std::string_view reference) {
  return PadText(vendorId, 6) + DateKeyText(date) + std::string(1, kind) + PadText(reference, 8);
}

// The status stands between reference and date, so a search by cash code and check reference alone
// can use the first nine bytes.
std::string DetailKey4(char cashCode, std::string_view reference, char status, int16_t date,
                       std::string_view vendorId) {
  return std::string(1, cashCode) + PadText(reference, 8) + std::string(1, status) + DateKeyText(date) +
         PadText(vendorId, 6);
}

// Its 38 bytes (6+23+1+8) match the single key length in the job-cost transfer definition.
std::string JobCostTransferKey(std::string_view vendorId, std::string_view invoiceNumber, char type,
                               std::string_view reference) {
  return PadText(vendorId, 6) + PadText(invoiceNumber, 23) + std::string(1, type) + PadText(reference, 8);
}

const RecordLayout<JobCostTransferRecord>& JobCostTransferLayout() {
  using R = JobCostTransferRecord;
  // Positions count from 1 and each field starts where the one before ends: the reference at 60
  // with 8 bytes closes the record at byte 67. Moving or widening one field means shifting those
  // after it and changing the record length, and records already on disk would no longer read
  // correctly.
  static const RecordLayout<R> layout{
      "JobCostTransferRecord", kJobCostTransferLength,
      {
          Field("vendorId", 1, 6, K::Text, &R::vendorId),
          Field("invoiceNumber", 7, 23, K::Text, &R::invoiceNumber),
          Field("invoicePosition", 30, 4, K::Int32, &R::invoicePosition),
          Field("jobNumber", 34, 6, K::Text, &R::jobNumber),
          Field("phaseCode", 40, 2, K::Text, &R::phaseCode),
          Field("costCode", 42, 6, K::Text, &R::costCode),
          Field("date", 48, 2, K::DayNumber, &R::date),
          Field("amount", 50, 8, K::Double, &R::amount),
          Field("status", 58, 1, K::Text, &R::status),
          Field("type", 59, 1, K::Text, &R::type),
          Field("reference", 60, 8, K::Text, &R::reference),
      }};
  return layout;
}

std::string GLTransferAccountText(double account) {
  // Infinity and not-a-number would print as words, so they are taken as account 0, which gives
  // five blanks and "0".
  if (!std::isfinite(account)) account = 0;
  char text[64];
  std::snprintf(text, sizeof text, "%6.0f", account);
  const std::string out = text;
  // The format's width is only a minimum, so a longer number keeps its last six characters and the
  // field never outgrows its place: 1234567 gives "234567".
  return out.size() > 6 ? out.substr(out.size() - 6) : out;
}

const RecordLayout<VendorControlRecord>& VendorControlLayout() {
  using R = VendorControlRecord;
  // The layout spans a whole vendor record of 277 bytes although its two fields end at byte 10, so
  // bytes 11 to 277 belong to no field here.
  static const RecordLayout<R> layout{"VendorControlRecord", kVendorRecordLength,
                                      {
                                          Field("carried", 1, 2, K::Text, &R::carried),
                                          Field("openCreditTotal", 3, 8, K::Double, &R::openCreditTotal),
                                      }};
  return layout;
}

}  // namespace suite
