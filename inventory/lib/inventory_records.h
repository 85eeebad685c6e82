// Inventory data files: the record layouts of the options, item, costing, component,
// specific-unit, unit-history, transaction-register and point-of-sale supplement files,
// their generation-numbered names, their creation blocks and the keys built from them.
//
// Invariants:
// - Every record is declared once, as a layout table below; no other code in the area
//   knows a byte position. Unpacking and packing a stored record gives back the same bytes.
// - Key values are always built here, padded to their exact length, from record fields.
// - A new record starts from `Blank...()`; costing buckets of a blank costing record are
//   unused (date -32768, flag "N"), never "dated day 0".
// - Quantities are kept as singles and money as doubles, as the files store them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/records/deleted_records.h"
#include "runtime/core/record_layout.h"
#include "runtime/core/shared_block.h"

namespace suite {

inline constexpr int kItemKeyLength = 19;
inline constexpr int kDepartmentLength = 3;
inline constexpr int kItemNumberLength = 15;
inline constexpr int kSerialNumberLength = 25;
inline constexpr int kCostBuckets = 12;
inline constexpr int kPeriodHistory = 13;
inline constexpr int kBackupCodes = 20;

inline constexpr char kProductItem = 'P';
inline constexpr char kServiceItem = 'S';

// The item key: item type (1) + department (3) + item number (15), blank padded.
std::string ItemKey(char itemType, std::string_view department, std::string_view itemNumber);

// ---------------------------------------------------------------------------------------
// Options record (INCOMP, key "IN").
inline constexpr int kInventoryOptionsLength = 128;
inline constexpr std::string_view kInventoryOptionsKey = "IN";

struct InventoryOptionsRecord {
  std::string key;                  // 1-2 "IN"
  std::string controllerPassword;   // 3-10, upper case, blank = none
  std::string operatorPassword;     // 11-18
  char useMenus = 'Y';              // 19
  char allowChanges = 'Y';          // 20
  char forceControlReports = 'N';   // 21
  char keepYearToDateDetail = 'N';  // 22
  std::string generation;           // 23-24 "00".."99"
  char grandTotalsPage = 'N';       // 27
  char defaultCostingType = 'A';    // 28
  char keepUnitHistory = 'N';       // 29
  std::string backupCodes;          // 50-69, one "R"/"O"/"N" per program function
};
const RecordLayout<InventoryOptionsRecord>& InventoryOptionsLayout();

// ---------------------------------------------------------------------------------------
// Item master record (MST, 296 bytes).
inline constexpr int kInventoryItemLength = 296;

struct InventoryItemRecord {
  char itemType = 'P';              // 1
  std::string department;           // 2-4
  std::string itemNumber;           // 5-19
  char productCode = ' ';           // 20
  std::string location;             // 21-28
  std::string description;          // 29-48
  char hasExtendedDescription = 'N';// 49
  std::string receivingUnit;        // 50-53
  std::string sellingUnit;          // 54-57
  float conversionFactor = 1;       // 58-61 selling units per receiving unit
  std::string vendorId;             // 62-67 (key 2)
  std::string vendorItemNumber;     // 68-77
  char negativeAllowed = 'N';       // 78
  char costingType = 'A';           // 79
  char componentStatus = 'S';       // 80 "S" not a component, "C" also sold, "N" component only
  double currentCost = 0;           // 81-88
  double valuation = 0;             // 89-96 value of the quantity on hand
  double lastCost = 0;              // 97-104 unit cost of the last receipt
  std::array<double, 3> prices{};   // 105-128 prices A, B, C
  float reorderLevel = 0;           // 129-132
  float reorderQuantity = 0;        // 133-136
  int16_t reorderReportDate = 0;    // 137-138
  float beginningQuantity = 0;      // 139-142
  double periodSales = 0;           // 143-150
  double periodCostOfSales = 0;     // 151-158
  float periodSold = 0;             // 159-162
  float periodReceived = 0;         // 163-166
  float periodReturned = 0;         // 167-170
  float periodAdjusted = 0;         // 171-174
  float periodComponents = 0;       // 175-178
  float unitsPending = 0;           // 179-182 on invoices not yet posted
  double yearSales = 0;             // 183-190 year to last period
  double yearCostOfSales = 0;       // 191-198
  float yearSold = 0;               // 199-202
  float yearReceived = 0;           // 203-206
  float yearReturned = 0;           // 207-210
  float yearAdjusted = 0;           // 211-214
  float yearComponents = 0;         // 215-218
  char taxStatus = 'T';             // 219 "T" taxable, "E" exempt
  std::array<float, kPeriodHistory> periodBeginnings{};  // 220-271 newest first
  float unitsOnOrder = 0;           // 272-275
};
const RecordLayout<InventoryItemRecord>& InventoryItemLayout();
// A new item with the defaults of the file: units "EACH", factor 1, negative "N",
// component status "S", products taxable and services exempt.
InventoryItemRecord BlankInventoryItem(char itemType = kProductItem);

std::string ItemKeyOf(const InventoryItemRecord& item);                    // key 1
std::string VendorKeyOf(const InventoryItemRecord& item);                  // key 2 (6)
std::string DepartmentIndexKey(char itemType, std::string_view department);  // key 3 (4)

// Quantity on hand and available as the item record holds them (unrounded); compare
// through RoundToPlaces(..., 2).
double QuantityOnHand(const InventoryItemRecord& item);
double QuantityAvailable(const InventoryItemRecord& item);

// ---------------------------------------------------------------------------------------
// Extended description (EXD, 179 bytes).
inline constexpr int kExtendedDescriptionLength = 179;
struct ExtendedDescriptionRecord {
  std::string itemKey;              // 1-19
  std::array<std::string, 4> lines; // 20-179, 40 characters each
};
const RecordLayout<ExtendedDescriptionRecord>& ExtendedDescriptionLayout();

// ---------------------------------------------------------------------------------------
// Costing record (COST, 199 bytes): twelve buckets in consumption order.
inline constexpr int kCostRecordLength = 199;
struct CostRecord {
  std::string department;                          // 1-3
  std::string itemNumber;                          // 4-18
  char costingType = 'L';                          // 19 "L"/"F"
  std::array<int16_t, kCostBuckets> dates{};       // 20-43, -32768 unused
  std::array<float, kCostBuckets> quantities{};    // 44-91 selling units
  std::array<double, kCostBuckets> costs{};        // 92-187 unit costs
  std::array<char, kCostBuckets> flags{};          // 188-199 "N", "Y" merged
};
const RecordLayout<CostRecord>& CostRecordLayout();
// Department (3) + item number (15) + costing type: key 1.
std::string CostRecordKey(std::string_view department, std::string_view itemNumber, char costingType);
std::string CostRecordKeyOf(const CostRecord& record);
// Every bucket unused.
CostRecord BlankCostRecord(std::string_view department, std::string_view itemNumber, char costingType);

// ---------------------------------------------------------------------------------------
// Component record (ASM, 42 bytes).
inline constexpr int kComponentLength = 42;
struct ComponentRecord {
  std::string assemblyKey;   // 1-19 (key 1)
  std::string componentKey;  // 20-38 (key 2)
  float required = 0;        // 39-42 per assembly unit, > 0
};
const RecordLayout<ComponentRecord>& ComponentLayout();

// ---------------------------------------------------------------------------------------
// Specific unit (SERL, 53 bytes).
inline constexpr int kSerialUnitLength = 53;
inline constexpr char kUnitAvailable = 'A';
inline constexpr char kUnitCommitted = 'C';
struct SerialUnitRecord {
  std::string itemKey;       // 1-19 (key 1)
  std::string serialNumber;  // 20-44 (key 2, unique)
  double unitCost = 0;       // 45-52
  char status = 'A';         // 53
};
const RecordLayout<SerialUnitRecord>& SerialUnitLayout();
std::string SerialNumberKey(std::string_view serialNumber);  // 25, padded

// ---------------------------------------------------------------------------------------
// Specific-unit history (TRK, 140 bytes).
inline constexpr int kSerialTrackingLength = 140;
struct SerialTrackingRecord {
  std::string itemKey;          // 1-19 (key 1)
  std::string description;      // 20-39
  std::string serialNumber;     // 40-64 (key 2, unique)
  int16_t purchaseDate = 0;     // 65-66 date of the sale
  int16_t optionalDate = 0;     // 67-68
  std::string customerName;     // 69-93
  std::string customerId;       // 94-99
  double unitPrice = 0;         // 100-107
  double unitCost = 0;          // 108-115
  std::string comment;          // 116-140
};
const RecordLayout<SerialTrackingRecord>& SerialTrackingLayout();

// ---------------------------------------------------------------------------------------
// Transaction register (TRAN, 46 bytes).
inline constexpr int kInventoryTransactionLength = 46;
struct InventoryTransactionRecord {
  char itemType = 'P';       // 1
  std::string department;    // 2-4
  std::string itemNumber;    // 5-19
  std::string generation;    // 20-21
  int16_t date = 0;          // 22-23
  std::string code;          // 24-26 "REC" "SAL" "RET" "ADJ" "ASM" "ACM" "DIS" "DCM" "SAI" "REI"
  float quantity = 0;        // 27-30 selling units
  double unitPrice = 0;      // 31-38
  double unitCost = 0;       // 39-46
};
const RecordLayout<InventoryTransactionRecord>& InventoryTransactionLayout();
std::string TransactionKey1(const InventoryTransactionRecord& t);  // type + dept + generation
std::string TransactionKey2(const InventoryTransactionRecord& t);  // generation + type + dept
std::string TransactionKey3(const InventoryTransactionRecord& t);  // generation

// ---------------------------------------------------------------------------------------
// Point-of-sale supplement (SUP, 200 bytes).
inline constexpr int kItemSupplementLength = 200;
struct ItemSupplementRecord {
  std::string itemKey;                     // 1-19 (key 1)
  std::string description;                 // 20-39 (key 2)
  std::string posDepartment;               // 40-43
  std::string classCode;                   // 44-47
  std::string subClass;                    // 48-51
  std::array<std::string, 5> categories;   // 52-101, 10 each
  // 102-181: five quantity breaks, each a quantity then a price: q1 p1 q2 p2 ...
  std::array<double, 10> quantityBreaks{};
  double BreakQuantity(int n) const { return quantityBreaks[static_cast<size_t>(2 * (n - 1))]; }
  double BreakPrice(int n) const { return quantityBreaks[static_cast<size_t>(2 * (n - 1) + 1)]; }
  std::string taxDigits;                   // 182-184 city, county, state
  char hasExtendedDescription = 'N';       // 185
  char specificUnit = 'N';                 // 186
};
const RecordLayout<ItemSupplementRecord>& ItemSupplementLayout();
std::string SupplementKey2(const ItemSupplementRecord& s);  // description (20)
std::string SupplementKey3(const ItemSupplementRecord& s);  // item number (15)

// ---------------------------------------------------------------------------------------
// File names and creation blocks.

// The files of one generation, in creation order, and the two point-of-sale files.
enum class InventoryFile { Items, ExtendedDescriptions, Costing, Components, SerialUnits,
                           SerialTracking, Transactions, Supplement, PosTax };
inline constexpr std::array<InventoryFile, 7> kGenerationFiles = {
    InventoryFile::Items, InventoryFile::ExtendedDescriptions, InventoryFile::Costing,
    InventoryFile::Components, InventoryFile::SerialUnits, InventoryFile::SerialTracking,
    InventoryFile::Transactions};

struct InventoryFileTraits {
  std::string_view base;                // "MST", ...
  std::string_view openDescription;     // followed by cc " Generation " gg (for the table)
  std::string_view createDescription;   // the options function's wording
  int16_t fileType;
  int16_t recordLength;
  int16_t blockSize;
  std::array<int16_t, 3> keyLengths;    // 0 ends the list
  std::array<int16_t, 3> keyDuplicates; // 1 duplicates allowed
};
const InventoryFileTraits& TraitsOf(InventoryFile file);

// data path + "IN" + generation + base + ".D"/".K" + company. Codes and path are checked
// (RuntimeError kBadFileNameError on a refused one).
std::string InventoryFileName(std::string_view dataPath, std::string_view generation, InventoryFile file,
                              std::string_view companyCode, bool keyFile = false);
// data path + "INCOMP.D" + company.
std::string InventoryOptionsFileName(std::string_view dataPath, std::string_view companyCode, bool keyFile = false);
// "Inventory Items File For Company 01 Generation 00" and the like.
std::string InventoryFileDescription(InventoryFile file, std::string_view companyCode, std::string_view generation);
// The creation block of a file (key kind 12 for every key).
FileCreateBlock InventoryCreateBlock(InventoryFile file, const std::string& dataFileName);
// Two digits "00".."99".
bool IsValidInventoryGeneration(std::string_view generation);

}  // namespace suite
