// Inventory records against fixtures written byte by byte at the stored files' positions:
// each fixture unpacks to the expected fields and packs back to the same bytes.
#include "inventory/lib/inventory_records.h"

#include <gtest/gtest.h>

#include "runtime/core/dates.h"
#include "runtime/core/errors.h"
#include "runtime/core/tests/record_fixture.h"

namespace suite {
namespace {

using testing_layout::RecordFixture;
using testing_layout::RoundTrip;

// Checks the stored layout of the inventory records, then the names and key definitions of their
// files. A fixture places text and numbers at byte positions counted from 1, and RoundTrip
// requires unpacking and packing to give back the same bytes. The named checks that follow are
// needed as well, since two fields swapped in both directions would still round-trip.
TEST(InventoryRecords, ItemRecordFromFixture) {
  RecordFixture f(296);
  f.Text(1, "PHW 10-PENNY-NAIL  ").Text(21, "AISLE 4 ").Text(29, "NAILS 10D BOX       ").Text(49, "N")
      .Text(50, "CASEEACH").F32(58, 12.0f).Text(62, "ACME01").Text(68, "N10-100   ").Text(78, "N").Text(79, "F")
      .Text(80, "S").F64(81, 2.5).F64(89, 300.0).F64(97, 2.75).F64(105, 4.99).F64(113, 4.49).F64(121, 3.99)
      .F32(129, 24).F32(133, 120).I16(137, kNoDate).F32(139, 100).F64(143, 49.9).F64(151, 25.0).F32(159, 10)
      .F32(163, 30).F32(167, 1).F32(171, -1).F32(175, 0).F32(179, 6).F64(183, 1000).F64(191, 500)
      .F32(199, 200).F32(203, 220).F32(207, 3).F32(211, 2).F32(215, 5).Text(219, "T").F32(272, 48);
  // Thirteen four-byte figures fill positions 220 to 271, right up to the units on order at 272.
  // They run from 100 down to 88, so a shifted index shows in the check of element 12.
  for (int i = 0; i < 13; ++i) f.F32(220 + 4 * i, static_cast<float>(100 - i));
  RoundTrip(InventoryItemLayout(), f.bytes);

  const InventoryItemRecord item = InventoryItemLayout().Unpack(f.bytes);
  EXPECT_EQ(ItemKeyOf(item), "PHW 10-PENNY-NAIL  ");
  EXPECT_EQ(item.costingType, 'F');
  EXPECT_EQ(item.conversionFactor, 12.0f);
  EXPECT_EQ(item.prices[1], 4.49);
  EXPECT_EQ(item.periodBeginnings[12], 88.0f);
  EXPECT_EQ(item.unitsOnOrder, 48.0f);
  // on hand 100 - 10 + 30 + 1 - 1 - 0 = 120; available 120 - 6 pending = 114
  EXPECT_DOUBLE_EQ(QuantityOnHand(item), 120.0);
  EXPECT_DOUBLE_EQ(QuantityAvailable(item), 114.0);
  EXPECT_EQ(VendorKeyOf(item), "ACME01");
  EXPECT_EQ(DepartmentIndexKey(item.itemType, item.department), "PHW ");
}

TEST(InventoryRecords, CostRecordFromFixture) {
  RecordFixture f(199);
  f.Text(1, "HW 10-PENNY-NAIL  L");
  // The twelve buckets are stored as four parallel arrays, not as twelve groups: dates from 20,
  // quantities from 44, costs from 92 and flags from 188. The sizes join exactly, as 20 + 12 x 2 =
  // 44 and 92 + 12 x 8 = 188, so a changed width would move all that follows.
  for (int i = 0; i < 12; ++i) {
    f.I16(20 + 2 * i, i < 2 ? static_cast<int16_t>(27000 - i) : kNoDate);
    f.F32(44 + 4 * i, i < 2 ? 3.0f - static_cast<float>(i) : 0.0f);
    f.F64(92 + 8 * i, i < 2 ? 2.0 + i : 0.0);
    f.Text(188 + i, i == 1 ? "Y" : "N");
  }
  RoundTrip(CostRecordLayout(), f.bytes);
  const CostRecord r = CostRecordLayout().Unpack(f.bytes);
  EXPECT_EQ(CostRecordKeyOf(r), "HW 10-PENNY-NAIL  L");
  EXPECT_EQ(r.dates[1], 26999);
  EXPECT_EQ(r.dates[2], kNoDate);
  EXPECT_EQ(r.quantities[1], 2.0f);
  EXPECT_EQ(r.costs[1], 3.0);
  EXPECT_EQ(r.flags[1], 'Y');
}

TEST(InventoryRecords, OptionsRecordFromFixture) {
  RecordFixture f(kInventoryOptionsLength);
  // The first text runs several fields together without separators: the controller password takes
  // positions 3 to 10, padded to eight, and the generation 23 and 24.
  f.Text(1, "INBOSS    CLERK   YYNY07").Text(27, "NLY").Text(50, "RONNNNNNNNNNNNNNNNNN");
  RoundTrip(InventoryOptionsLayout(), f.bytes);
  const InventoryOptionsRecord o = InventoryOptionsLayout().Unpack(f.bytes);
  EXPECT_EQ(o.controllerPassword, "BOSS    ");
  EXPECT_EQ(o.keepYearToDateDetail, 'Y');
  EXPECT_EQ(o.generation, "07");
  EXPECT_EQ(o.defaultCostingType, 'L');
  EXPECT_EQ(o.backupCodes.substr(0, 2), "RO");
}

TEST(InventoryRecords, UnitHistoryTransactionAndSupplementFromFixtures) {
  RecordFixture exd(179);
  exd.Text(1, "PHW 10-PENNY-NAIL  ").Text(20, std::string(40, 'a')).Text(60, std::string(40, 'b'));
  RoundTrip(ExtendedDescriptionLayout(), exd.bytes);

  RecordFixture asm_(42);
  // Two 19-character item keys stand back to back; the padding after KIT-1 is what puts the second
  // key at 20 and the number at 39.
  asm_.Text(1, "PHW KIT-1          PHW 10-PENNY-NAIL  ").F32(39, 2.5f);
  RoundTrip(ComponentLayout(), asm_.bytes);
  EXPECT_EQ(ComponentLayout().Unpack(asm_.bytes).required, 2.5f);

  RecordFixture serl(53);
  serl.Text(1, "PEL TV-27          SN-000123                ").F64(45, 199.95).Text(53, "C");
  RoundTrip(SerialUnitLayout(), serl.bytes);
  const SerialUnitRecord unit = SerialUnitLayout().Unpack(serl.bytes);
  EXPECT_EQ(unit.serialNumber, SerialNumberKey("SN-000123"));
  EXPECT_EQ(unit.unitCost, 199.95);
  EXPECT_EQ(unit.status, kUnitCommitted);

  RecordFixture trk(140);
  trk.Text(1, "PEL TV-27          TELEVISION 27 INCH  SN-000123                ").I16(65, 27100).I16(67, kNoDate)
      .Text(69, "HARBOUR DINER            C00042").F64(100, 349.0).F64(108, 199.95)
      .Text(116, "DELIVERED                ");
  RoundTrip(SerialTrackingLayout(), trk.bytes);
  EXPECT_EQ(SerialTrackingLayout().Unpack(trk.bytes).purchaseDate, 27100);

  RecordFixture tran(46);
  tran.Text(1, "PHW 10-PENNY-NAIL  07").I16(22, 27100).Text(24, "SAI").F32(27, -2).F64(31, 4.99).F64(39, 2.5);
  RoundTrip(InventoryTransactionLayout(), tran.bytes);
  const InventoryTransactionRecord t = InventoryTransactionLayout().Unpack(tran.bytes);
  // Keys 1 and 2 hold the same parts in a different order: one sorts by department and then
  // generation, the other by generation and then department.
  EXPECT_EQ(TransactionKey1(t), "PHW 07");
  EXPECT_EQ(TransactionKey2(t), "07PHW ");
  EXPECT_EQ(TransactionKey3(t), "07");
  EXPECT_EQ(t.quantity, -2.0f);

  RecordFixture sup(200);
  sup.Text(1, "PHW 10-PENNY-NAIL  NAILS 10D BOX       HARDNAILBOX ").Text(52, std::string(50, 'c'))
      .Text(182, "001NN");
  // Quantity and price alternate in pairs of 16 bytes from 102. BreakQuantity and BreakPrice count
  // from 1, so 3 means i = 2: 10.0 x 3 = 30.0 and 5.0 - 0.5 = 4.5.
  for (int i = 0; i < 5; ++i) sup.F64(102 + 16 * i, 10.0 * (i + 1)).F64(110 + 16 * i, 5.0 - i * 0.25);
  RoundTrip(ItemSupplementLayout(), sup.bytes);
  const ItemSupplementRecord s = ItemSupplementLayout().Unpack(sup.bytes);
  EXPECT_EQ(s.BreakQuantity(3), 30.0);
  EXPECT_EQ(s.BreakPrice(3), 4.5);
  EXPECT_EQ(SupplementKey3(s), "10-PENNY-NAIL  ");
}

TEST(InventoryRecords, BlankCostRecordHasOnlyUnusedBuckets) {
  const CostRecord r = BlankCostRecord("HW", "NAIL", 'F');
  const std::string bytes = CostRecordLayout().Pack(r);
  EXPECT_EQ(bytes.substr(0, 19), "HW NAIL" + std::string(11, ' ') + "F");
  for (int i = 0; i < 12; ++i) {
    // These offsets count from 0, so 19 and 187 are positions 20 and 188 of the fixture above. An
    // unused bucket holds kNoDate, not 0.
    EXPECT_EQ(GetInt16(bytes, 19 + 2 * static_cast<size_t>(i)), kNoDate);
    EXPECT_EQ(bytes[187 + static_cast<size_t>(i)], 'N');
  }
}

TEST(InventoryRecords, NewServiceItemIsTaxExemptAndProductsTaxable) {
  EXPECT_EQ(BlankInventoryItem(kServiceItem).taxStatus, 'E');
  const InventoryItemRecord p = BlankInventoryItem(kProductItem);
  EXPECT_EQ(p.taxStatus, 'T');
  EXPECT_EQ(p.receivingUnit, "EACH");
  EXPECT_EQ(p.conversionFactor, 1.0f);
  EXPECT_EQ(InventoryItemLayout().Pack(p).size(), 296u);
}

TEST(InventoryFiles, NamesCarryGenerationAndCompany) {
  // The slash is added when the directory lacks one. The last argument turns the D of the
  // extension into K, and a company code may hold letters.
  EXPECT_EQ(InventoryFileName("data/inv", "07", InventoryFile::Items, "01"), "data/inv/IN07MST.D01");
  EXPECT_EQ(InventoryFileName("data/inv/", "00", InventoryFile::Costing, "AB", true), "data/inv/IN00COST.KAB");
  EXPECT_EQ(InventoryOptionsFileName("data/inv/", "01"), "data/inv/INCOMP.D01");
  EXPECT_EQ(InventoryFileDescription(InventoryFile::Items, "01", "07"),
            "Inventory Items File For Company 01 Generation 07");
}

TEST(InventoryFiles, RefusedCodesNeverBecomeFileNames) {
  // The codes become part of a path, so one digit, a letter, a path step and an empty text are all
  // refused as a generation. The company code and the directory are checked too.
  for (std::string_view generation : {"7", "0A", "../", ""})
    EXPECT_THROW(InventoryFileName("/data", generation, InventoryFile::Items, "01"), RuntimeError) << generation;
  EXPECT_THROW(InventoryFileName("/data", "00", InventoryFile::Items, "../"), RuntimeError);
  EXPECT_THROW(InventoryFileName("/data/../etc", "00", InventoryFile::Items, "01"), RuntimeError);
}

TEST(InventoryFiles, CreationBlocksFollowTheFileTable) {
  struct Case { InventoryFile file; int type, length, block; std::array<int16_t, 4> keys, dups; };
  // A length of 0 marks a key the file does not have, and a 1 in dups a key that accepts repeated
  // values. The department key of Items and the generation key of Transactions do not, so a writer
  // must add an entry there just once for many records.
  const Case cases[] = {
      {InventoryFile::Items, 250, 296, 2048, {19, 6, 4, 0}, {0, 1, 0, 0}},
      {InventoryFile::Costing, 252, 199, 2048, {19, 0, 0, 0}, {0, 0, 0, 0}},
      {InventoryFile::SerialUnits, 254, 53, 2048, {19, 25, 0, 0}, {1, 0, 0, 0}},
      {InventoryFile::Transactions, 256, 46, 8192, {6, 6, 2, 0}, {1, 1, 0, 0}},
      {InventoryFile::Supplement, 258, 200, 2048, {19, 20, 15, 0}, {0, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    const FileCreateBlock b = InventoryCreateBlock(c.file, "X.D01");
    EXPECT_EQ(b.CreateFileType, c.type);
    EXPECT_EQ(b.CreateRecordLength, c.length);
    EXPECT_EQ(b.CreateBlockSize, c.block);
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(b.CreateKeyLength[k], c.keys[k]) << c.type << " key " << k + 1;
      EXPECT_EQ(b.CreateKeyDuplicates[k], c.dups[k]) << c.type << " key " << k + 1;
      EXPECT_EQ(b.CreateKeyKind[k], c.keys[k] ? 12 : 0);
    }
  }
}

}  // namespace
}  // namespace suite
