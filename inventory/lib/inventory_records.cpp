// Inventory record layouts, key builders, file names and creation blocks.
// Positions are the stored files' own, 1-based; each appears once, in the tables below.
#include "inventory/lib/inventory_records.h"

#include <algorithm>

#include "common/records/data_names.h"
#include "runtime/core/dates.h"
#include "runtime/core/errors.h"
#include "runtime/core/text.h"

namespace suite {
namespace {
using K = FieldKind;

}  // namespace

// The key has 1 + 3 + 15 = 19 characters, the same parts in the same order as the first 19 bytes
// of the item record. Both texts are padded to full width, so a short department or item number
// still gives a key of fixed length that matches the stored one.
std::string ItemKey(char itemType, std::string_view department, std::string_view itemNumber) {
  return std::string(1, itemType) + PadText(department, kDepartmentLength) + PadText(itemNumber, kItemNumberLength);
}

const RecordLayout<InventoryOptionsRecord>& InventoryOptionsLayout() {
  using R = InventoryOptionsRecord;
  // Each row gives a name, the 1-based start, the width, the kind and the member. A start plus its
  // width is the first byte after the field: operatorPassword at 11 with width 8 ends just before
  // useMenus at 19. Bytes 25-26 and 30-49 belong to no field here. The table is built on the first
  // call and shared by later ones.
  static const RecordLayout<R> layout = {
      "InventoryOptionsRecord", kInventoryOptionsLength,
      {
          Field("key", 1, 2, K::Text, &R::key),
          Field("controllerPassword", 3, 8, K::Text, &R::controllerPassword),
          Field("operatorPassword", 11, 8, K::Text, &R::operatorPassword),
          Field("useMenus", 19, 1, K::Text, &R::useMenus),
          Field("allowChanges", 20, 1, K::Text, &R::allowChanges),
          Field("forceControlReports", 21, 1, K::Text, &R::forceControlReports),
          Field("keepYearToDateDetail", 22, 1, K::Text, &R::keepYearToDateDetail),
          Field("generation", 23, 2, K::Text, &R::generation),
          Field("grandTotalsPage", 27, 1, K::Text, &R::grandTotalsPage),
          Field("defaultCostingType", 28, 1, K::Text, &R::defaultCostingType),
          Field("keepUnitHistory", 29, 1, K::Text, &R::keepUnitHistory),
          Field("backupCodes", 50, kBackupCodes, K::Text, &R::backupCodes),
      }};
  return layout;
}

const RecordLayout<InventoryItemRecord>& InventoryItemLayout() {
  using R = InventoryItemRecord;
  // For an array member the width is that of one element, and the room up to the next field gives
  // the number of elements. Prices start at 105 and reorderLevel at 129, so 24 bytes hold three
  // prices of 8. The beginnings run from 220 to 271, which is 52 bytes or thirteen singles. Moving
  // or widening one field shifts the meaning of every byte after it in files already stored.
  static const RecordLayout<R> layout = {
      "InventoryItemRecord", kInventoryItemLength,
      {
          Field("itemType", 1, 1, K::Text, &R::itemType),
          Field("department", 2, 3, K::Text, &R::department),
          Field("itemNumber", 5, 15, K::Text, &R::itemNumber),
          Field("productCode", 20, 1, K::Text, &R::productCode),
          Field("location", 21, 8, K::Text, &R::location),
          Field("description", 29, 20, K::Text, &R::description),
          Field("hasExtendedDescription", 49, 1, K::Text, &R::hasExtendedDescription),
          Field("receivingUnit", 50, 4, K::Text, &R::receivingUnit),
          Field("sellingUnit", 54, 4, K::Text, &R::sellingUnit),
          Field("conversionFactor", 58, 4, K::Single, &R::conversionFactor),
          Field("vendorId", 62, 6, K::Text, &R::vendorId),
          Field("vendorItemNumber", 68, 10, K::Text, &R::vendorItemNumber),
          Field("negativeAllowed", 78, 1, K::Text, &R::negativeAllowed),
          Field("costingType", 79, 1, K::Text, &R::costingType),
          Field("componentStatus", 80, 1, K::Text, &R::componentStatus),
          Field("currentCost", 81, 8, K::Double, &R::currentCost),
          Field("valuation", 89, 8, K::Double, &R::valuation),
          Field("lastCost", 97, 8, K::Double, &R::lastCost),
          Field("prices", 105, 8, K::Double, &R::prices),
          Field("reorderLevel", 129, 4, K::Single, &R::reorderLevel),
          Field("reorderQuantity", 133, 4, K::Single, &R::reorderQuantity),
          Field("reorderReportDate", 137, 2, K::DayNumber, &R::reorderReportDate),
          Field("beginningQuantity", 139, 4, K::Single, &R::beginningQuantity),
          Field("periodSales", 143, 8, K::Double, &R::periodSales),
          Field("periodCostOfSales", 151, 8, K::Double, &R::periodCostOfSales),
          Field("periodSold", 159, 4, K::Single, &R::periodSold),
          Field("periodReceived", 163, 4, K::Single, &R::periodReceived),
          Field("periodReturned", 167, 4, K::Single, &R::periodReturned),
          Field("periodAdjusted", 171, 4, K::Single, &R::periodAdjusted),
          Field("periodComponents", 175, 4, K::Single, &R::periodComponents),
          Field("unitsPending", 179, 4, K::Single, &R::unitsPending),
          Field("yearSales", 183, 8, K::Double, &R::yearSales),
          Field("yearCostOfSales", 191, 8, K::Double, &R::yearCostOfSales),
          Field("yearSold", 199, 4, K::Single, &R::yearSold),
          Field("yearReceived", 203, 4, K::Single, &R::yearReceived),
          Field("yearReturned", 207, 4, K::Single, &R::yearReturned),
          Field("yearAdjusted", 211, 4, K::Single, &R::yearAdjusted),
          Field("yearComponents", 215, 4, K::Single, &R::yearComponents),
          Field("taxStatus", 219, 1, K::Text, &R::taxStatus),
          Field("periodBeginnings", 220, 4, K::Single, &R::periodBeginnings),
          Field("unitsOnOrder", 272, 4, K::Single, &R::unitsOnOrder),
      }};
  return layout;
}

// Blank() supplies the empty record, and only fields whose starting value differs from blank or
// must be certain are set afterwards. The department and item number are left for the caller, so
// the key is not complete yet.
InventoryItemRecord BlankInventoryItem(char itemType) {
  InventoryItemRecord item = InventoryItemLayout().Blank();
  item.itemType = itemType;
  item.receivingUnit = "EACH";
  item.sellingUnit = "EACH";
  // A factor of 1 makes one receiving unit equal one selling unit, in step with "EACH" in both
  // unit fields.
  item.conversionFactor = 1.0f;
  item.negativeAllowed = 'N';
  item.componentStatus = 'S';
  item.hasExtendedDescription = 'N';
  // A service starts with tax status 'E' and every other item type with 'T'.
  item.taxStatus = itemType == kServiceItem ? 'E' : 'T';
  return item;
}

std::string ItemKeyOf(const InventoryItemRecord& item) {
  return ItemKey(item.itemType, item.department, item.itemNumber);
}
// The width of 6 is that of the second key of the item file in TraitsOf. That key allows
// duplicates, so many items can share one vendor.
std::string VendorKeyOf(const InventoryItemRecord& item) { return PadText(item.vendorId, 6); }
// Type and department make 1 + 3 = 4 characters, the length of the item file's third key. The
// first two register keys contain the same four characters, so a change here alters those keys as
// well.
std::string DepartmentIndexKey(char itemType, std::string_view department) {
  return std::string(1, itemType) + PadText(department, kDepartmentLength);
}

double QuantityOnHand(const InventoryItemRecord& item) {
  // The cast makes the whole sum run in double, although the fields are singles. Adjustments carry
  // their own sign and are added: beginning 100, sold 30, received 20, returned 2, adjusted -5 and
  // components 4 give 83. The year figures take no part.
  return static_cast<double>(item.beginningQuantity) - item.periodSold + item.periodReceived +
         item.periodReturned + item.periodAdjusted - item.periodComponents;
}
// Pending units are still on hand but already spoken for, so 83 on hand with 10 pending leaves 73.
// The result is not held at zero and can be negative.
double QuantityAvailable(const InventoryItemRecord& item) { return QuantityOnHand(item) - item.unitsPending; }

const RecordLayout<ExtendedDescriptionRecord>& ExtendedDescriptionLayout() {
  using R = ExtendedDescriptionRecord;
  // After the 19-byte item key the lines take 40 bytes each. The record length of 179 in TraitsOf
  // leaves 160 bytes, enough for four lines.
  static const RecordLayout<R> layout = {"ExtendedDescriptionRecord", kExtendedDescriptionLength,
                                         {
                                             Field("itemKey", 1, 19, K::Text, &R::itemKey),
                                             Field("lines", 20, 40, K::Text, &R::lines),
                                         }};
  return layout;
}

const RecordLayout<CostRecord>& CostRecordLayout() {
  using R = CostRecord;
  // The four arrays run side by side, one element of each per bucket: 24 bytes of dates, 48 of
  // quantities, 96 of costs and 12 of flags each make twelve. Index i must mean the same bucket in
  // all four, so code that moves a bucket has to move its date, quantity, cost and flag together.
  static const RecordLayout<R> layout = {"CostRecord", kCostRecordLength,
                                         {
                                             Field("department", 1, 3, K::Text, &R::department),
                                             Field("itemNumber", 4, 15, K::Text, &R::itemNumber),
                                             Field("costingType", 19, 1, K::Text, &R::costingType),
                                             Field("dates", 20, 2, K::DayNumber, &R::dates),
                                             Field("quantities", 44, 4, K::Single, &R::quantities),
                                             Field("costs", 92, 8, K::Double, &R::costs),
                                             Field("flags", 188, 1, K::Text, &R::flags),
                                         }};
  return layout;
}

// The key ends with the costing type and leaves out the item type, 3 + 15 + 1 = 19 characters. An
// item whose costing type changes therefore looks up a different costing record, not the old one.
std::string CostRecordKey(std::string_view department, std::string_view itemNumber, char costingType) {
  return PadText(department, kDepartmentLength) + PadText(itemNumber, kItemNumberLength) + std::string(1, costingType);
}
std::string CostRecordKeyOf(const CostRecord& record) {
  return CostRecordKey(record.department, record.itemNumber, record.costingType);
}

// Department and number are padded here so that the fields already have their stored width when
// CostRecordKeyOf or Pack uses them.
CostRecord BlankCostRecord(std::string_view department, std::string_view itemNumber, char costingType) {
  CostRecord record = CostRecordLayout().Blank();
  record.department = PadText(department, kDepartmentLength);
  record.itemNumber = PadText(itemNumber, kItemNumberLength);
  record.costingType = costingType;
  // An empty bucket is marked by kNoDate and flag 'N', which are set outright for each bucket;
  // quantities and costs stay as Blank() left them.
  for (int i = 0; i < kCostBuckets; ++i) {
    record.dates[static_cast<size_t>(i)] = kNoDate;
    record.flags[static_cast<size_t>(i)] = 'N';
  }
  return record;
}

const RecordLayout<ComponentRecord>& ComponentLayout() {
  using R = ComponentRecord;
  // The record is two full item keys and a quantity, 19 + 19 + 4 = 42 bytes. Both keys allow
  // duplicates in TraitsOf, since an assembly has several components and one component can serve
  // several assemblies.
  static const RecordLayout<R> layout = {"ComponentRecord", kComponentLength,
                                         {
                                             Field("assemblyKey", 1, 19, K::Text, &R::assemblyKey),
                                             Field("componentKey", 20, 19, K::Text, &R::componentKey),
                                             Field("required", 39, 4, K::Single, &R::required),
                                         }};
  return layout;
}

const RecordLayout<SerialUnitRecord>& SerialUnitLayout() {
  using R = SerialUnitRecord;
  // The item key repeats for each unit of an item, but the serial number is a key without
  // duplicates. One serial number can therefore be on file only once, even across different items.
  static const RecordLayout<R> layout = {"SerialUnitRecord", kSerialUnitLength,
                                         {
                                             Field("itemKey", 1, 19, K::Text, &R::itemKey),
                                             Field("serialNumber", 20, 25, K::Text, &R::serialNumber),
                                             Field("unitCost", 45, 8, K::Double, &R::unitCost),
                                             Field("status", 53, 1, K::Text, &R::status),
                                         }};
  return layout;
}
// A serial number typed short must be padded to the stored width before a lookup, or it would not
// match the full-width key.
std::string SerialNumberKey(std::string_view serialNumber) { return PadText(serialNumber, kSerialNumberLength); }

const RecordLayout<SerialTrackingRecord>& SerialTrackingLayout() {
  using R = SerialTrackingRecord;
  // The item key comes first as in SerialUnitRecord, but the description pushes the serial number
  // from 20 to 40. The two records are not interchangeable, although both files have keys of 19
  // and 25 characters.
  static const RecordLayout<R> layout = {"SerialTrackingRecord", kSerialTrackingLength,
                                         {
                                             Field("itemKey", 1, 19, K::Text, &R::itemKey),
                                             Field("description", 20, 20, K::Text, &R::description),
                                             Field("serialNumber", 40, 25, K::Text, &R::serialNumber),
                                             Field("purchaseDate", 65, 2, K::DayNumber, &R::purchaseDate),
                                             Field("optionalDate", 67, 2, K::DayNumber, &R::optionalDate),
                                             Field("customerName", 69, 25, K::Text, &R::customerName),
                                             Field("customerId", 94, 6, K::Text, &R::customerId),
                                             Field("unitPrice", 100, 8, K::Double, &R::unitPrice),
                                             Field("unitCost", 108, 8, K::Double, &R::unitCost),
                                             Field("comment", 116, 25, K::Text, &R::comment),
                                         }};
  return layout;
}

const RecordLayout<InventoryTransactionRecord>& InventoryTransactionLayout() {
  using R = InventoryTransactionRecord;
  // The first 19 bytes are the item key split into its parts. The generation follows directly at
  // 20, and the three register keys are put together from these fields by the functions below.
  static const RecordLayout<R> layout = {"InventoryTransactionRecord", kInventoryTransactionLength,
                                         {
                                             Field("itemType", 1, 1, K::Text, &R::itemType),
                                             Field("department", 2, 3, K::Text, &R::department),
                                             Field("itemNumber", 5, 15, K::Text, &R::itemNumber),
                                             Field("generation", 20, 2, K::Text, &R::generation),
                                             Field("date", 22, 2, K::DayNumber, &R::date),
                                             Field("code", 24, 3, K::Text, &R::code),
                                             Field("quantity", 27, 4, K::Single, &R::quantity),
                                             Field("unitPrice", 31, 8, K::Double, &R::unitPrice),
                                             Field("unitCost", 39, 8, K::Double, &R::unitCost),
                                         }};
  return layout;
}
// With the generation last, the entries of one department stand together and are ordered by
// generation within it.
std::string TransactionKey1(const InventoryTransactionRecord& t) {
  return DepartmentIndexKey(t.itemType, t.department) + PadText(t.generation, 2);
}
// The same six characters as the first key with the generation in front, so all departments of one
// generation can be read in one run.
std::string TransactionKey2(const InventoryTransactionRecord& t) {
  return PadText(t.generation, 2) + DepartmentIndexKey(t.itemType, t.department);
}
// TraitsOf gives this key no duplicates, unlike the first two. Many transactions carry the same
// generation, so code that adds keys must expect this one to be present already.
std::string TransactionKey3(const InventoryTransactionRecord& t) { return PadText(t.generation, 2); }

const RecordLayout<ItemSupplementRecord>& ItemSupplementLayout() {
  using R = ItemSupplementRecord;
  // The array widths are again per element: categories from 52 to 101 are five texts of 10, and
  // quantity breaks from 102 to 181 are ten doubles. The last field ends at 186, while the record
  // length is 200.
  static const RecordLayout<R> layout = {"ItemSupplementRecord", kItemSupplementLength,
                                         {
                                             Field("itemKey", 1, 19, K::Text, &R::itemKey),
                                             Field("description", 20, 20, K::Text, &R::description),
                                             Field("posDepartment", 40, 4, K::Text, &R::posDepartment),
                                             Field("classCode", 44, 4, K::Text, &R::classCode),
                                             Field("subClass", 48, 4, K::Text, &R::subClass),
                                             Field("categories", 52, 10, K::Text, &R::categories),
                                             Field("quantityBreaks", 102, 8, K::Double, &R::quantityBreaks),
                                             Field("taxDigits", 182, 3, K::Text, &R::taxDigits),
                                             Field("hasExtendedDescription", 185, 1, K::Text,
                                                   &R::hasExtendedDescription),
                                             Field("specificUnit", 186, 1, K::Text, &R::specificUnit),
                                         }};
  return layout;
}
std::string SupplementKey2(const ItemSupplementRecord& s) { return PadText(s.description, 20); }
// The first four characters, item type and department, are skipped, so equal item numbers in
// different departments give the same key; duplicates are allowed for it. The item key must have
// at least 4 characters, since substr throws std::out_of_range for a start beyond the end.
std::string SupplementKey3(const ItemSupplementRecord& s) { return PadText(s.itemKey.substr(4), kItemNumberLength); }

const InventoryFileTraits& TraitsOf(InventoryFile file) {
  // The rows are found by the enumerator's value, so their order must follow InventoryFile, and a
  // new file needs a row in the same place and a larger array size. Record lengths repeat what the
  // layouts cover, as with 199 for costing, and must change with them. In the key lengths a 0
  // means no further key.
  static const std::array<InventoryFileTraits, 9> table = {{
      {"MST", "Inventory Items File For Company ", "Inventory Items Master File ", 250, 296, 2048, {19, 6, 4}, {0, 1, 0}},
      {"EXD", "Extended Description File For Company ", "Extended Description File ", 251, 179, 2048, {19, 0, 0}, {0, 0, 0}},
      {"COST", "Costing File For Company ", "Inventory Cost File ", 252, 199, 2048, {19, 0, 0}, {0, 0, 0}},
      {"ASM", "Component File for Company ", "Inventory Components File ", 253, 42, 2048, {19, 19, 0}, {1, 1, 0}},
      {"SERL", "Serialized Items File for Company ", "Inventory Serialized Items File ", 254, 53, 2048, {19, 25, 0}, {1, 0, 0}},
      {"TRK", "Serial Items Tracking File for Company ", "Inventory Serial Tracking File ", 255, 140, 2048, {19, 25, 0}, {1, 0, 0}},
      {"TRAN", "Transaction Register File for Company ", "Inventory Transaction File", 256, 46, 8192, {6, 6, 2}, {1, 1, 0}},
      {"SUP", "Supplemental Master File for Company ", "Supplemental Master File ", 258, 200, 2048, {19, 20, 15}, {0, 1, 1}},
      {"PSTAX", "Point-of-Sale Tax File for Company ", "Point-of-Sale Tax File ", 257, 32, 2048, {1, 0, 0}, {0, 0, 0}},
  }};
  return table[static_cast<size_t>(file)];
}

// The length is tested first, so the two index reads stay inside the text. "7" and "7 " are both
// refused; only "07" passes.
bool IsValidInventoryGeneration(std::string_view generation) {
  return generation.size() == 2 && generation[0] >= '0' && generation[0] <= '9' && generation[1] >= '0' &&
         generation[1] <= '9';
}

std::string InventoryFileName(std::string_view dataPath, std::string_view generation, InventoryFile file,
                              std::string_view companyCode, bool keyFile) {
  // The generation becomes part of a file name, so a bad one raises an error before any name is
  // built, instead of leading to a wrong or new file.
  if (!IsValidInventoryGeneration(generation))
    throw RuntimeError(kBadFileNameError, "inventory generation is not two digits");
  return DataFileName(dataPath, "IN", generation, TraitsOf(file).base, companyCode, keyFile);
}

// The options belong to the company and not to a generation, so the two-digit check of
// InventoryFileName has no place here.
std::string InventoryOptionsFileName(std::string_view dataPath, std::string_view companyCode, bool keyFile) {
  return DataFileName(dataPath, "IN", "", "COMP", companyCode, keyFile);
}

std::string InventoryFileDescription(InventoryFile file, std::string_view companyCode, std::string_view generation) {
  // The table text ends in a space, so the code can follow directly: company "01" and generation
  // "07" give "Costing File For Company 01 Generation 07". The generation is not checked here.
  return std::string(TraitsOf(file).openDescription) + std::string(companyCode) + " Generation " +
         std::string(generation);
}

FileCreateBlock InventoryCreateBlock(InventoryFile file, const std::string& dataFileName) {
  const InventoryFileTraits& traits = TraitsOf(file);
  FileCreateBlock block;
  block.CreateFileName = dataFileName;
  block.CreateFileType = traits.fileType;
  block.CreateRecordLength = traits.recordLength;
  block.CreateBlockSize = traits.blockSize;
  // The size test comes before the element is read, which stops a file with three keys at the end
  // of the array. Shorter lists stop at the first 0: the component file with {19, 19, 0} gets two
  // keys, and the remaining entries of the block keep their defaults.
  for (size_t k = 0; k < traits.keyLengths.size() && traits.keyLengths[k] != 0; ++k) {
    block.CreateKeyLength[k] = traits.keyLengths[k];
    block.CreateKeyKind[k] = 12;
    block.CreateKeyDuplicates[k] = traits.keyDuplicates[k];
  }
  return block;
}

}  // namespace suite
