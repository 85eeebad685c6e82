// The payables record layouts: each record is described by a layout text, a list of
// (width, type letter) pairs in field order, loaded into the layout table by slot.
// Every field of the payables records is reached by its field number through this
// table; the numbers are the ones every screen definition and field access uses.
//
// Type letters and what a record holds for them (the empty value in brackets):
//   A, C, I  text, blank-padded to the width             (blanks)
//   Y        "Y" or "N"                                    ("N")
//   D        day number, 16-bit little-endian              (two zero bytes)
//   N        decimal digits, right-justified, leading zeros (all "0")
//   Q        IEEE double, little-endian                    (eight zero bytes)
//   L        32-bit little-endian integer: a record position (blanks)
// D, Q and L bytes are packed by the suite's one codec (runtime/core/record_layout.h,
// kinds DayNumber, Double and Int32); A, C, I, Y and N are text. A numeric field of
// blanks, or missing from a short record, reads as 0.
//
// Invariants:
// - Element 0 of a slot holds {field count, record length}; field k lies at its start
//   and width, fields follow each other without gaps.
// - A field number outside the slot's layout, or a slot outside the table, is run-time
//   error 9 (subscript out of range): a program fault, trapped back to the menu.
// - An N field is written only from a whole number that fits its digits (0 to
//   10^width - 1); anything else is refused and the record keeps its old digits.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

struct LayoutField {
  int16_t start = 0;  // 1-based
  int16_t width = 0;
  char type = ' ';
};

inline constexpr int kLayoutSlots = 9;  // slots 0..8

struct RecordLayoutTable {
  std::array<std::vector<LayoutField>, kLayoutSlots> slots;
};

// The program's one table.
RecordLayoutTable& PayablesLayouts();

// Loads a layout text ("6,A,25,A,...,0,0": width and letter per field, ended by a
// width of 0 or less) into `slot`. A malformed text is run-time error 5.
void ReadRecordLayout(int slot, std::string_view layoutData);

// The six layout texts of the payables records and their loaders.
extern const std::string_view kOptionsLayoutData;      // slot 2, 218 bytes
extern const std::string_view kVendorLayoutData;       // slot 3, 277
extern const std::string_view kAddressLayoutData;      // slot 4, 91
extern const std::string_view kAutoInvoiceLayoutData;  // slot 5, 295
extern const std::string_view kInvoiceLayoutData;      // slot 6, 237
extern const std::string_view kDetailLayoutData;       // slot 7, 75
void LoadOptionsLayout();
void LoadVendorLayout();
void LoadAddressLayout();
void LoadAutoInvoiceLayout();
void LoadInvoiceLayout();
void LoadDetailLayout();

// 50 for slot 10, 67 for slot 8, else the record length of the slot's layout.
int RecordLength(int slot);
int FieldCount(int slot);
const LayoutField& LayoutFieldOf(int slot, int field);
int FieldLength(int slot, int field);

// The field's characters (a short record reads as blanks beyond its end).
std::string GetField(int slot, int field, std::string_view record);
// Writes `value` over the field in place: at most the field's width is replaced, and
// a shorter value replaces only its own length (the rest keeps its characters).
void PutField(int slot, int field, std::string_view value, std::string& record);
// A record of the slot's length with every field at its empty value.
std::string ClearRecordFields(int slot);

// Typed access by the type letter.
// Text fields: the characters. Y: "Y"/"N".
std::string FieldText(int slot, int field, std::string_view record);
// Every numeric letter as a number: N the digits' value, Q the double, D the day
// number, L the position, Y -1 or 0.
double FieldNumber(int slot, int field, std::string_view record);
// Writes a number by the letter (N zero-padded, Q double, D day number, L position,
// Y -1/0); false, with the record unchanged, for an N value FitsNumericField refuses,
// a D value outside 16 bits, or a text field.
bool SetFieldNumber(int slot, int field, double value, std::string& record);
// Writes text over the whole field, blank-padded (A, C, I and N; Y takes its first
// letter). Text into a D, Q or L field is run-time error 13 (type mismatch).
void SetFieldText(int slot, int field, std::string_view text, std::string& record);

// The value of an N field's digits as BASIC's VAL reads them: leading blanks
// skipped, digits up to the first other character; blanks read 0.
double DigitsValue(std::string_view digits);

// ---------------------------------------------------------------------------
// Field numbers
// ---------------------------------------------------------------------------

// Slot numbers of the payables file table; the layout slots are the same numbers.
inline constexpr int16_t kGLChartSlot = 1;
inline constexpr int16_t kOptionsSlot = 2;
inline constexpr int16_t kVendorSlot = 3;
inline constexpr int16_t kAddressSlot = 4;
inline constexpr int16_t kAutoInvoiceSlot = 5;
inline constexpr int16_t kInvoiceSlot = 6;
inline constexpr int16_t kDetailSlot = 7;
inline constexpr int16_t kJobCostTransferSlot = 8;
inline constexpr int16_t kChecksSlot = 9;
inline constexpr int16_t kGLTransferSlot = 10;
inline constexpr int16_t kJobMasterSlot = 11;
inline constexpr int16_t kPhaseMasterSlot = 12;
inline constexpr int16_t kCostCodeMasterSlot = 13;
inline constexpr int16_t kScreenOnlySlot = 0;  // a layout for computed values on a screen

enum OptionsField : int {
  kOptKey = 1, kOptMenuReturn = 4, kOptChangesAllowed = 5, kOptByGeneration = 7, kOptPeriodCode = 8,
  kOptGLInterface = 10, kOptJobCostInterface = 11, kOptDiscountAccount = 14, kOptFirstAPAccount = 17,
  kOptFirstCashAccount = 26, kOptWideVendorList = 36, kOptFunctionFlags = 37,
};

enum VendorField : int {
  kVenId = 1, kVenName = 2, kVenAddress1 = 3, kVenAddress2 = 4, kVenAddress3 = 5, kVenPostalCode = 6,
  kVenTelephone = 7, kVenCalendarPurchases = 8, kVenCalendarPayments = 9, kVenBalance = 10,
  kVenLastCheckNumber = 11, kVenLastCheckDate = 12, kVenLastCheckAmount = 13, kVenOpenCredit = 18,
  kVen1099 = 19, kVen1099Type = 20, kVen1099Box = 21, kVenFederalId = 22, kVenContact = 23,
  kVenGLAccount = 24, kVenFiscalPurchases = 25, kVenFiscalPayments = 26, kVenTemporary = 27, kVenPending = 28,
};

enum AutoInvoiceField : int {
  kAutoVendor = 1, kAutoId = 2, kAutoStatus = 3, kAutoAmount = 4, kAutoInvoiceDay = 5, kAutoDiscountDay = 6,
  kAutoDiscountPercent = 7, kAutoDuration = 8, kAutoStartMonth = 9, kAutoFrequency = 10, kAutoLastMonth = 11,
  kAutoGenerated = 12, kAutoCashCode = 13, kAutoAPCode = 14, kAutoFirstAccount = 15, kAutoFirstAmount = 23,
  kAutoComment = 31, kAutoLastDate = 32, kAutoJobCostLines = 33,
};

enum InvoiceField : int {
  kInvVendor = 1, kInvNumber = 2, kInvDate = 3, kInvStatus = 4, kInvAmount = 5, kInvDueDate = 6,
  kInvDiscount = 7, kInvDiscountDate = 8, kInvFirstAccount = 9, kInvFirstAmount = 17, kInvAPCode = 25,
  kInvCashCode = 26, kInvSelectedDate = 27, kInvSelectedAmount = 28, kInvTakeDiscount = 29, kInvComment = 30,
  kInvDiscountPercent = 31, kInvPrePaid = 32, kInvCheckNumber = 33, kInvEntryDate = 34, kInvPeriod = 35,
  kInvPosition = 36, kInvBeginningBalance = 38,
};
inline constexpr int kDistributionLines = 8;

enum DetailField : int {
  kDtlVendor = 1, kDtlInvoice = 2, kDtlInvoicePosition = 3, kDtlKind = 4, kDtlStatus = 5, kDtlReference = 6,
  kDtlDate = 7, kDtlAmount = 8, kDtlAccount = 9, kDtlCashCode = 10, kDtlDiscount = 11, kDtlDiscountDate = 12,
  kDtlPeriod = 13, kDtlInvoiceStatus = 14, kDtlPrePaid = 15, kDtlBeginningBalance = 16,
};

// Invoice statuses (invoice field 4) and detail kinds (detail field 4).
inline constexpr char kInvoiceStatusInvoice = '1';
inline constexpr char kInvoiceStatusDiscountNotAllowed = '2';
inline constexpr char kInvoiceStatusOpenCredit = '3';
inline constexpr char kKindCheckPayment = '4';
inline constexpr char kKindCredit = '5';

}  // namespace suite
