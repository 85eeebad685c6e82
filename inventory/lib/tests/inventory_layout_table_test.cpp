// Every inventory record against its documented field table, byte by byte: the
// options record, the item master, the extended description, the costing record with
// its twelve buckets, components, specific units and their history, the transaction
// register and the point-of-sale supplement.
#include <gtest/gtest.h>

#include "inventory/lib/inventory_records.h"
#include "runtime/core/tests/layout_table.h"

namespace suite {
namespace {

using testing_layout::ExpectLayoutAsDocumented;
using testing_layout::FieldTable;
using FK = FieldKind;

// The record length and positions 30-49 are not fixed by the documentation; 25-26 are unused.
TEST(InventoryLayoutTable, OptionsRecord) {
  // A row gives a field's name, its position counted from 1, its width in bytes and its kind, with
  // a repeat count where the field is an array. Positions are absolute, so changing one width
  // means moving the fields after it.
  const FieldTable table = {
      {"key", 1, 2, FK::Text},
      {"controllerPassword", 3, 8, FK::Text},
      {"operatorPassword", 11, 8, FK::Text},
      {"useMenus", 19, 1, FK::Text},
      {"allowChanges", 20, 1, FK::Text},
      {"forceControlReports", 21, 1, FK::Text},
      {"keepYearToDateDetail", 22, 1, FK::Text},
      {"generation", 23, 2, FK::Text},
      {"grandTotalsPage", 27, 1, FK::Text},
      {"defaultCostingType", 28, 1, FK::Text},
      {"keepUnitHistory", 29, 1, FK::Text},
      {"backupCodes", 50, 20, FK::Text},
  };
  // The last field starts at 50 and is 20 wide, so named fields end at 69 and the rest of the 128
  // bytes belongs to no row.
  ExpectLayoutAsDocumented(InventoryOptionsLayout(), 128, table);
}

// The first three fields, 1 + 3 + 15 characters, make up 19 bytes, the same width as the item keys
// in the component, specific unit, history and supplement records. Widening one of them would
// break the match with those records.
TEST(InventoryLayoutTable, ItemMasterRecord) {
  // Repeated fields take width times count. The three prices start at 105 and fill 24 bytes, so
  // reorderLevel follows at 129; the thirteen beginnings start at 220 and fill 52 bytes, so
  // unitsOnOrder follows at 272.
  const FieldTable table = {
      {"itemType", 1, 1, FK::Text},
      {"department", 2, 3, FK::Text},
      {"itemNumber", 5, 15, FK::Text},
      {"productCode", 20, 1, FK::Text},
      {"location", 21, 8, FK::Text},
      {"description", 29, 20, FK::Text},
      {"hasExtendedDescription", 49, 1, FK::Text},
      {"receivingUnit", 50, 4, FK::Text},
      {"sellingUnit", 54, 4, FK::Text},
      {"conversionFactor", 58, 4, FK::Single},
      {"vendorId", 62, 6, FK::Text},
      {"vendorItemNumber", 68, 10, FK::Text},
      {"negativeAllowed", 78, 1, FK::Text},
      {"costingType", 79, 1, FK::Text},
      {"componentStatus", 80, 1, FK::Text},
      {"currentCost", 81, 8, FK::Double},
      {"valuation", 89, 8, FK::Double},
      {"lastCost", 97, 8, FK::Double},
      {"prices", 105, 8, FK::Double, 3},  // A, B, C
      {"reorderLevel", 129, 4, FK::Single},
      {"reorderQuantity", 133, 4, FK::Single},
      {"reorderReportDate", 137, 2, FK::DayNumber},
      {"beginningQuantity", 139, 4, FK::Single},
      {"periodSales", 143, 8, FK::Double},
      {"periodCostOfSales", 151, 8, FK::Double},
      {"periodSold", 159, 4, FK::Single},
      {"periodReceived", 163, 4, FK::Single},
      {"periodReturned", 167, 4, FK::Single},
      {"periodAdjusted", 171, 4, FK::Single},
      {"periodComponents", 175, 4, FK::Single},
      {"unitsPending", 179, 4, FK::Single},
      {"yearSales", 183, 8, FK::Double},
      {"yearCostOfSales", 191, 8, FK::Double},
      {"yearSold", 199, 4, FK::Single},
      {"yearReceived", 203, 4, FK::Single},
      {"yearReturned", 207, 4, FK::Single},
      {"yearAdjusted", 211, 4, FK::Single},
      {"yearComponents", 215, 4, FK::Single},
      {"taxStatus", 219, 1, FK::Text},
      {"periodBeginnings", 220, 4, FK::Single, 13},
      {"unitsOnOrder", 272, 4, FK::Single},
      // 276-296 not used
  };
  // The length covers the unused tail as well: the last named field ends at 275, yet the record
  // must stay 296 bytes long.
  ExpectLayoutAsDocumented(InventoryItemLayout(), 296, table);
}

TEST(InventoryLayoutTable, ExtendedDescriptionRecord) {
  // Four lines of 40 characters follow the 19-byte key: 19 + 160 gives the length of 179.
  ExpectLayoutAsDocumented(ExtendedDescriptionLayout(), 179,
                           {{"itemKey", 1, 19, FK::Text}, {"lines", 20, 40, FK::Text, 4}});
}

TEST(InventoryLayoutTable, CostingRecordWithTwelveBuckets) {
  // Buckets are stored as four parallel arrays, not as twelve small records. Bucket 3, for
  // example, has its date at 24, its quantity at 52, its cost at 108 and its flag at 190, so one
  // index must be used across all four arrays.
  const FieldTable table = {
      {"department", 1, 3, FK::Text},
      {"itemNumber", 4, 15, FK::Text},
      {"costingType", 19, 1, FK::Text},
      {"dates", 20, 2, FK::DayNumber, 12},
      {"quantities", 44, 4, FK::Single, 12},
      {"costs", 92, 8, FK::Double, 12},
      {"flags", 188, 1, FK::Text, 12},
  };
  // The flags run from 188 to 199 and close the record. Changing the count of twelve in one array
  // moves the arrays behind it and changes this length.
  ExpectLayoutAsDocumented(CostRecordLayout(), 199, table);
}

TEST(InventoryLayoutTable, ComponentRecord) {
  // Both keys have the full 19-byte item key width, one for the assembly and one for the part, and
  // the 4-byte quantity at 39 ends the record at 42.
  ExpectLayoutAsDocumented(ComponentLayout(), 42,
                           {{"assemblyKey", 1, 19, FK::Text},
                            {"componentKey", 20, 19, FK::Text},
                            {"required", 39, 4, FK::Single}});
}

TEST(InventoryLayoutTable, SpecificUnitRecord) {
  // The cost fills 45 to 52, which leaves the single status character at 53 as the last byte.
  ExpectLayoutAsDocumented(SerialUnitLayout(), 53,
                           {{"itemKey", 1, 19, FK::Text},
                            {"serialNumber", 20, 25, FK::Text},
                            {"unitCost", 45, 8, FK::Double},
                            {"status", 53, 1, FK::Text}});
}

TEST(InventoryLayoutTable, SpecificUnitHistoryRecord) {
  // The history carries its own description, customer and price next to the key and serial number.
  // The key, serial number and cost have the same widths as in the specific unit record, though at
  // other positions.
  const FieldTable table = {
      {"itemKey", 1, 19, FK::Text},
      {"description", 20, 20, FK::Text},
      {"serialNumber", 40, 25, FK::Text},
      {"purchaseDate", 65, 2, FK::DayNumber},
      {"optionalDate", 67, 2, FK::DayNumber},
      {"customerName", 69, 25, FK::Text},
      {"customerId", 94, 6, FK::Text},
      {"unitPrice", 100, 8, FK::Double},
      {"unitCost", 108, 8, FK::Double},
      {"comment", 116, 25, FK::Text},
  };
  // The comment starts at 116 and is 25 wide, so it ends exactly at 140 with no spare bytes.
  ExpectLayoutAsDocumented(SerialTrackingLayout(), 140, table);
}

TEST(InventoryLayoutTable, TransactionRegisterRecord) {
  // The item is stored as type, department and number, in the order and at the positions of the
  // item master, so the first 19 bytes of both records line up.
  const FieldTable table = {
      {"itemType", 1, 1, FK::Text},
      {"department", 2, 3, FK::Text},
      {"itemNumber", 5, 15, FK::Text},
      {"generation", 20, 2, FK::Text},
      {"date", 22, 2, FK::DayNumber},
      {"code", 24, 3, FK::Text},
      {"quantity", 27, 4, FK::Single},
      {"unitPrice", 31, 8, FK::Double},
      {"unitCost", 39, 8, FK::Double},
  };
  // The two 8-byte amounts at 31 and 39 are the tail of the record and bring it to 46 bytes.
  ExpectLayoutAsDocumented(InventoryTransactionLayout(), 46, table);
}

TEST(InventoryLayoutTable, PointOfSaleSupplementRecord) {
  // The five categories fill 52 to 101, and the ten doubles after them fill 102 to 181. As the
  // doubles alternate quantity and price, the third pair starts at 102 + 4 * 8 = 134.
  const FieldTable table = {
      {"itemKey", 1, 19, FK::Text},
      {"description", 20, 20, FK::Text},
      {"posDepartment", 40, 4, FK::Text},
      {"classCode", 44, 4, FK::Text},
      {"subClass", 48, 4, FK::Text},
      {"categories", 52, 10, FK::Text, 5},
      {"quantityBreaks", 102, 8, FK::Double, 10},  // five pairs: quantity, price
      {"taxDigits", 182, 3, FK::Text},             // city, county, state
      {"hasExtendedDescription", 185, 1, FK::Text},
      {"specificUnit", 186, 1, FK::Text},
      // 187-200 blank
  };
  // Named fields stop at 186, so the length of 200 also holds the blank tail in place.
  ExpectLayoutAsDocumented(ItemSupplementLayout(), 200, table);
}

}  // namespace
}  // namespace suite
