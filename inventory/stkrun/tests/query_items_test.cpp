// Query Inventory Items driven by keys over the demo company: the master, activity
// and costing or unit screens of an item of every costing type and of a service,
// the extended description, a merged bucket, an item not on file, and both
// printed copies (the item report and the costing report).
#include <gtest/gtest.h>

#include "inventory/lib/tests/screen_rows.h"
#include "inventory/stkrun/tests/stkrun_fixture.h"

namespace suite::testing_inventory {
namespace {

class QueryTest : public StkrunTest {
 protected:
  void SetUp() override {
    StkrunTest::SetUp();
    OpenForQuery();
  }
  // The table as the dispatch loop opens it for the query.
  void OpenForQuery() {
    RunningFunction(2, 1);
    ProgramShared().WorkingDate = "12/01/26";
    OpenInventoryFiles();
    ASSERT_EQ(Shared().FileStatus, 0);
  }
  // Runs the query on `script`; the module menu at its end waits for a key.
  RecordingTerminal& Query(const std::string& script) {
    // Each run starts from empty fields (a typed number overwrites only its length).
    InventoryShared().CurrentDepartment = std::string(3, ' ');
    InventoryShared().CurrentItemNumber = std::string(15, ' ');
    auto& keys = Keys(script);
    EXPECT_THROW(InquireInventoryItems(), KeyScriptExhausted);
    OpenForQuery();  // the menu closed the table
    return keys;
  }
  bool ShowedRow(const std::vector<std::string>& parts) const {
    return testing_inventory::ShowedRow(*terminal_, parts);
  }
};

// One item of each costing type and a service: its keys through the master screen,
// the activity screen and the view of its costing data, and what each must show
// (the demo company's figures).
struct ItemCase {
  const char* name;
  const char* keys;
  std::vector<std::vector<std::string>> rows;
};

TEST_F(QueryTest, EachScreenOfAnItemOfEveryCostingType) {
  const ItemCase cases[] = {
      {"FIFO nails: two buckets, oldest first",
       "P{Enter}HW{Enter}NAIL-10D{Enter}{Enter}C{Enter}{Enter}{Enter}{F10}",
       {{"COSTING METHOD....:", "FIFO"},
        {"CURRENT COST......:", "2.1000000"},
        {"CONVERSION FACTOR.:", "12.0000000"},
        {"QUANTITY-ON-HAND.....:", "40.0000"},
        {"# UNITS AVAILABLE....:", "40.0000"},
        {"ITEM VALUATION........:", "86.25"},
        {"'C' TO VIEW COSTING DATA"},
        {"Purchased", "Unit Cost", "Amount Remaining"},
        {" 1.", "10/05/26", "2.1000", "25.00"},
        {" 2.", "11/02/26", "2.2500", "15.00"}}},
      {"LIFO drill: newest bucket first",
       "P{Enter}EL{Enter}DRILL-38{Enter}{Enter}C{Enter}{Enter}{Enter}{F10}",
       {{"COSTING METHOD....:", "LIFO"},
        {"CURRENT COST......:", "48.0000000"},
        {"ITEM VALUATION........:", "462.00"},
        {" 1.", "11/02/26", "48.0000", "4.00"},
        {" 2.", "10/05/26", "45.0000", "6.00"}}},
      {"average-cost hammer: its year's sales",
       "P{Enter}HW{Enter}HAMMER-16{Enter}{Enter}{Enter}{F10}",
       {{"COSTING METHOD....:", "CURRENT AVG."},
        {"REORDER LEVEL.....:", "4.0000"},
        {"PRICE A..........:", "16.99"},
        {"# SOLD..........:", "0.0000", "# SOLD..........:", "30.0000"},
        {"ITEM VALUATION........:", "114.00"}}},
      {"standard-cost paint",
       "P{Enter}PT{Enter}PAINT-WHT{Enter}{Enter}{Enter}{F10}",
       {{"COSTING METHOD....:", "STANDARD COST"},
        {"NEGATIVE QUANTITY.:", "Y"},
        {"QUANTITY-ON-HAND.....:", "20.0000"},
        {"ITEM VALUATION........:", "220.00"}}},
      {"specific-unit saw: one sold, two units in stock",
       "P{Enter}EL{Enter}SAW-CIRC{Enter}{Enter}U{Enter}{Enter}{Enter}{F10}",
       {{"COSTING METHOD....:", "SPECIFIC UNIT"},
        {"SALES...........:", "99.00"},
        {"# SOLD..........:", "1.0000"},
        {"CURRENT QTY-ON-HAND...:", "2.0000"},
        {"ITEM VALUATION........:", "123.50"},
        {"'U' TO VIEW SERIAL NUMBER DATA"},
        {"SERIAL NUMBER", "UNIT COST", "STATUS"},
        {"1.", "CS-10041", "61.00", "A"},
        {"2.", "CS-10042", "62.50", "A"}}},
      {"a service shows no stock",
       "S{Enter}SV{Enter}DELIVERY{Enter}{Enter}{Enter}{F10}",
       {{"CURRENT COST......:", "12.0000000"},
        {"QUANTITY-ON-HAND.....:", "0.0000"},
        {"CURRENT QTY-ON-HAND...:", "0.0000"},
        {"# UNITS AVAILABLE.....:", "0.0000"}}},
  };
  for (const ItemCase& c : cases) {
    Query(c.keys);
    for (const auto& row : c.rows) {
      EXPECT_TRUE(ShowedRow(row)) << c.name << ": " << PartsText(row) << "\n" << Snapshots();
    }
    EXPECT_TRUE(terminal_->Showed("Inventory Program Selections")) << c.name << ": back in the module menu";
  }
}

TEST_F(QueryTest, TheExtendedDescriptionIsOfferedOnlyWhenTheItemHasOne) {
  auto& hammer = Query("P{Enter}HW{Enter}HAMMER-16{Enter}E{Enter}{Enter}{Enter}{Enter}{F10}");
  EXPECT_TRUE(hammer.Showed("'E' TO VIEW EXTENDED DESCRIPTION")) << Snapshots();
  EXPECT_TRUE(hammer.Showed("Extended Description"));
  EXPECT_TRUE(hammer.Showed("Drop-forged steel head, curved claw."));
  EXPECT_TRUE(hammer.Showed("from a head, handle, wedges and a grip."));
  // The nails have none: "E" is neither offered nor taken on their master screen.
  auto& nails = Query("P{Enter}HW{Enter}NAIL-10D{Enter}E{Enter}{Enter}{Enter}{F10}");
  EXPECT_TRUE(nails.Showed("NAILS 10D 1 LB BOX")) << Snapshots();
  EXPECT_FALSE(nails.Showed("'E' TO VIEW"));
  EXPECT_FALSE(nails.Showed("Extended Description"));
}

TEST_F(QueryTest, AMergedBucketIsMarkedAverageCost) {
  // The drill's older bucket holds two receipts merged at their average.
  ASSERT_TRUE(ReadRecordByExactKey(kCostingFileSlot, 1, CostRecordKey("EL", "DRILL-38", 'L')));
  CostRecord layers = CostRecordLayout().Unpack(Shared().Files.RecordBuffer[kCostingFileSlot]);
  layers.flags[1] = 'Y';
  CostRecordLayout().Pack(layers, Shared().Files.RecordBuffer[kCostingFileSlot]);
  RewriteRecord();
  ASSERT_EQ(Shared().FileStatus, 0);
  Query("P{Enter}EL{Enter}DRILL-38{Enter}{Enter}C{Enter}{Enter}{Enter}{F10}");
  EXPECT_TRUE(ShowedRow({" 2.", "10/05/26", "45.0000", "6.00", "(Avg. Cost)"})) << Snapshots();
  EXPECT_FALSE(ShowedRow({" 1.", "11/02/26", "(Avg. Cost)"}));
}

TEST_F(QueryTest, AnItemNotOnFileIsAskedAgain) {
  auto& keys = Query("P{Enter}HW{Enter}NOSUCH{Enter}{Enter}{Esc}{Esc}{F10}");
  EXPECT_TRUE(keys.Showed("This item is not on file for this department.")) << Snapshots();
  EXPECT_TRUE(keys.Showed("Inventory Program Selections"));
}

TEST_F(QueryTest, TheItemReportPrintsTheItemAsTheScreensShowIt) {
  Query("P{Enter}HW{Enter}HAMMER-16{Enter}P{Enter}S{Esc}{Enter}{Enter}{F10}");
  EXPECT_TRUE(ReportHas("Query Inventory Items Report")) << ReportText();
  EXPECT_TRUE(ReportHas("ITEM TYPE: P     DEPARTMENT: HW      ITEM NUMBER: HAMMER-16"));
  EXPECT_TRUE(ReportHas("ITEM DESCRIPTION..: CLAW HAMMER 16 OZ   --------- Extended Description ---------"));
  EXPECT_TRUE(ReportHas("PRICE A...........:       16.99"));
  EXPECT_TRUE(ReportHas("# SOLD..........:        0.0000         # SOLD..........:       30.0000"));
  EXPECT_TRUE(ReportHas("ITEM VALUATION....:      114.00"));
  EXPECT_TRUE(ReportHas("*** End of Query Inventory Items Report ***"));
}

TEST_F(QueryTest, TheCostingReportPrintsTheBuckets) {
  Query("P{Enter}HW{Enter}NAIL-10D{Enter}{Enter}C{Enter}P{Enter}S{Esc}{Enter}{Enter}{Enter}{F10}");
  EXPECT_TRUE(ReportHas("Query Inventory Items Costing Report")) << ReportText();
  EXPECT_TRUE(ReportHas("COSTING METHOD: FIFO"));
  EXPECT_TRUE(ReportHas("  1.         10/05/26" + std::string(15, ' ') + "2.1000" + std::string(18, ' ') + "25.00"));
  EXPECT_TRUE(ReportHas("  2.         11/02/26" + std::string(15, ' ') + "2.2500" + std::string(18, ' ') + "15.00"));
  EXPECT_TRUE(ReportHas("*** End of Query Inventory Items Costing Report ***"));
}

}  // namespace
}  // namespace suite::testing_inventory
