// The shared inventory procedures: rounding, the page test of each destination, the
// bucket sort and the purge of an item's units.
#include "inventory/lib/inventory_utilities.h"

#include "inventory/lib/inventory_writers.h"
#include "inventory/lib/tests/inventory_fixture.h"
#include "runtime/core/dates.h"
#include "runtime/reports/printer_table.h"

namespace suite {
namespace {

using testing_inventory::InventoryTest;

// Exercises the shared inventory helpers one by one. Rounding and bucket sorting change plain
// values passed by reference, while the page test also depends on the report destination and the
// printer table in shared state, which the test sets first. The purge runs on the files of an
// opened company and is judged by the records and keys it leaves.
TEST(RoundToDecimals, HalfAwayFromZeroOnTheDecimalValue) {
  struct Case { double value; int places; double expected; };
  // 2.005 is held in binary as slightly less than that, so rounding the raw double would give
  // 2.00; the expected 2.01 follows the decimal value.
  const Case cases[] = {
      {-2.125, 2, -2.13}, {2.125, 2, 2.13}, {2.005, 2, 2.01}, {2.004, 2, 2.00},
      {1.23455, 4, 1.2346}, {7.5, 0, 8}, {-7.5, 0, -8},
      {1.234567, 6, 1.2346},  // at most four places
  };
  for (const Case& c : cases) {
    double result = 0;
    RoundToDecimals(c.value, c.places, result);
    EXPECT_DOUBLE_EQ(result, c.expected) << c.value << " to " << c.places;
  }
}

TEST(SortCostLayers, LifoNewestFirstFifoOldestFirstUnusedLast) {
  std::array<int16_t, kCostBuckets> dates;
  // Bucket 1 stays without a date between used ones, so the sort must close gaps as well as order
  // the dates.
  dates.fill(kNoDate);
  dates[0] = 100;
  dates[2] = 300;
  dates[3] = 200;
  std::array<float, kCostBuckets> quantities{};
  quantities[0] = 1;
  quantities[2] = 3;
  quantities[3] = 2;
  std::array<double, kCostBuckets> costs{};
  costs[0] = 1.0;
  costs[2] = 3.0;
  costs[3] = 2.0;
  std::array<char, kCostBuckets> flags;
  flags.fill('N');
  flags[3] = 'Y';

  // The sort works in place, so LIFO gets copies and the FIFO call below still starts from the
  // unsorted arrays.
  auto lifo = dates;
  auto lq = quantities;
  auto lc = costs;
  auto lf = flags;
  SortCostLayers('L', lifo, lq, lc, lf);
  EXPECT_EQ((std::vector<int16_t>{lifo[0], lifo[1], lifo[2], lifo[3]}), (std::vector<int16_t>{300, 200, 100, kNoDate}));
  EXPECT_EQ(lc[1], 2.0);
  EXPECT_EQ(lq[1], 2.0f);
  EXPECT_EQ(lf[1], 'Y');  // the four fields of a bucket move together

  SortCostLayers('F', dates, quantities, costs, flags);
  EXPECT_EQ((std::vector<int16_t>{dates[0], dates[1], dates[2], dates[3]}),
            (std::vector<int16_t>{100, 200, 300, kNoDate}));
  EXPECT_EQ(costs[2], 3.0);
}

class UtilitiesTest : public InventoryTest {};

TEST_F(UtilitiesTest, CheckPageFullStartsANewPageWhenTheLinesDoNotFit) {
  auto& report = SharedReport();
  struct Case { const char* destination; int lines, needed, expected; };
  SharedPrinterTable().Printers[2].LinesPerPage = 66;
  // The last line of a page may be used: on the screen 58 + 2 = 60 fits and 61 does not; printer 2
  // accepts 61 + 0 and refuses 55 + 7 = 62.
  const Case cases[] = {
      {"S", 58, 2, 0}, {"S", 58, 3, -1},   // the screen page holds 60
      {"D", 60, 1, 0}, {"D", 60, 2, -1},   // disk: 66 less 5
      {"2", 61, 0, 0}, {"2", 55, 7, -1},   // printer 2: its 66 lines less 5
  };
  for (const Case& c : cases) {
    report.Destination = c.destination;
    int lines = c.lines;
    EXPECT_EQ(CheckPageFull(lines, c.needed), c.expected) << c.destination << " " << c.lines << "+" << c.needed;
    // A new page sets the caller's line count back to 0; otherwise the count is left alone.
    EXPECT_EQ(lines, c.expected == -1 ? 0 : c.lines);
  }
}

TEST_F(UtilitiesTest, PurgingAnItemsUnitsLeavesOtherItemsUnits) {
  OpenCompany(false);
  const std::string saw = ItemKey('P', "EL", "SAW-CIRC");
  const std::string drill = ItemKey('P', "EL", "DRILL-38");
  for (auto [key, serial] : {std::pair{saw, "CS-1"}, {saw, "CS-2"}, {drill, "DR-1"}}) {
    SerialUnitRecord unit = SerialUnitLayout().Blank();
    unit.itemKey = key;
    unit.serialNumber = serial;
    unit.status = kUnitAvailable;
    int16_t status = 0;
    AddSerialUnitRecord(kSerialUnitSlot, unit, status);
    ASSERT_EQ(status, 0);
  }
  PurgeItemSerialUnits(saw);
  EXPECT_EQ(Shared().FileStatus, 0);
  const auto left = ReadAll(kSerialUnitSlot, SerialUnitLayout());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].serialNumber, PadText("DR-1", 25));
  // The serial keys must go with the records: an entry left behind would make the number look on
  // file and block adding it again.
  EXPECT_FALSE(KeyOnFile(kSerialUnitSlot, 2, SerialNumberKey("CS-1")));
  EXPECT_FALSE(KeyOnFile(kSerialUnitSlot, 2, SerialNumberKey("CS-2")));
  EXPECT_TRUE(KeyOnFile(kSerialUnitSlot, 2, SerialNumberKey("DR-1")));
}

}  // namespace
}  // namespace suite
