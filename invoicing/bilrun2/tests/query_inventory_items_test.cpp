// BILRUN2's item query (selection 2) over the invoicing table and the inventory
// demo items: the master screen without the stock block, the activity screen with
// the quantity available for invoicing, the costing and unit views of items of every
// costing type, the three printed reports, the inventory message file while the
// query runs, and a company whose invoicing does not use inventory.
#include <gtest/gtest.h>

#include "invoicing/lib/tests/invoicing_fixture.h"  // first: it includes both areas' records

#include "inventory/lib/company_files.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/tests/screen_rows.h"
#include "invoicing/bilrun2/bilrun2.h"
#include "runtime/reports/report_output.h"

namespace suite {
namespace {

using testing_inventory::PartsText;

// Runs the item query over company files built afresh for each test. SetUp leaves them closed and
// puts four hammers on pending invoices. Query opens them through OpenBilrun2Files as the menu
// would, and the tests then compare the rows on the terminal and the lines left in SharedReport.
class InvoicingItemQueryTest : public testing_si::InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    // QueryInventoryItems names INHELP as the help file while it runs, so the file has to stand in
    // the programs directory before a test begins.
    std::filesystem::copy_file(std::filesystem::path(SUITE_SOURCE_DIR) / "inventory/messages/INHELP",
                               dir_.path() / "programs" / "INHELP");
    ForgetMessageFiles();
    // The report output is shared by the whole program; without this reset, ReportHas could find
    // lines printed by an earlier test.
    SharedReport() = ReportOutput{};
    CreateCompanyFiles();
    ASSERT_EQ(CreateInventoryCompanyFiles("", "01", true), 0);
    // Four hammers are on invoices not posted yet.
    OpenInSlots({InName(InventoryFile::Items)});
    // The only file opened stands in slot 1, and the rewrite acts on the record read last there,
    // so the read has to come first. The other fields go back as they were read.
    InventoryItemRecord hammer = ReadRecord1<InventoryItemRecord>(InventoryItemLayout(), ItemKey('P', "HW", "HAMMER-16"));
    hammer.unitsPending = 4;
    RewriteCurrent(1, InventoryItemLayout(), hammer);
    CloseAllFiles();
  }

  // The dispatch loop's opener, then the query over `script`; the module menu at
  // its end waits for a key.
  testing_ar::RecordingTerminal& Query(const std::string& script) {
    // The department and item number are shared state. Tests that call Query several times would
    // otherwise begin with the item of the run before, and the same keys could then lead
    // elsewhere.
    InventoryShared().CurrentDepartment = std::string(3, ' ');
    InventoryShared().CurrentItemNumber = std::string(15, ' ');
    auto& keys = Keys(script);
    RunningFunction(2, 2, "SI");
    ProgramShared().WorkingDate = "03/20/24";
    // Cleared before the opener, so that the check after it sees only a status set by this
    // opening.
    Shared().FileStatus = 0;
    OpenBilrun2Files();
    EXPECT_EQ(Shared().FileStatus, 0) << Snapshots();
    // No script holds a key for the invoicing menu, so running out of keys is the normal end of a
    // run. The exception does not tell how far the query got; the row checks in the tests do that.
    EXPECT_THROW(QueryInventoryItems(), KeyScriptExhausted);
    return keys;
  }
  bool ShowedRow(const std::vector<std::string>& parts) const {
    return testing_inventory::ShowedRow(*terminal_, parts);
  }
  // Looks for the text within single report lines, so a text that spans two lines is never found.
  static bool ReportHas(const std::string& text) {
    for (const auto& line : SharedReport().ScreenLines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // Joins the report into one text, printed when an expectation fails.
  static std::string ReportText() {
    std::string all;
    for (const auto& line : SharedReport().ScreenLines) all += line + "\n";
    return all;
  }
};

// The rows prove the sum on the screen: 12.0000 on hand less the 4.0000 that SetUp wrote as
// pending gives 8.0000 available. The absent "INVENTORY STATUS" heading proves that the master
// screen was drawn in the invoicing style.
TEST_F(InvoicingItemQueryTest, TheActivityScreenShowsWhatIsAvailableForInvoicing) {
  // 12 on hand, 4 pending: 8 available. The master screen has no stock block.
  auto& keys = Query("P{Enter}HW{Enter}HAMMER-16{Enter}{Enter}{Enter}{F10}");
  EXPECT_TRUE(ShowedRow({"COSTING METHOD....:", "CURRENT AVG."})) << Snapshots();
  EXPECT_TRUE(ShowedRow({"PRICE A..........:", "16.99"}));
  EXPECT_FALSE(keys.Showed("INVENTORY STATUS"));
  EXPECT_TRUE(ShowedRow({"CURRENT QTY-ON-HAND...:", "12.0000"}));
  EXPECT_TRUE(ShowedRow({"(-) # UNITS PENDING...:", "4.0000"}));
  EXPECT_TRUE(ShowedRow({"# UNITS AVAILABLE.....:", "8.0000"}));
  EXPECT_TRUE(ShowedRow({"ITEM VALUATION........:", "114.00"}));
  EXPECT_TRUE(keys.Showed("Invoicing Program Selections")) << "back in the invoicing menu";
  EXPECT_EQ(SharedScreen().ErrorFileName, "ARERROR") << "the invoicing message file is named again";
}

// The two layered items have the same receipt dates but list them in opposite order: the FIFO
// nails show 10/05/26 first, the LIFO drill 11/02/26. The scripts choose C for cost layers and U
// for tracked units; the paint has neither key, and its quantity on hand is checked instead.
TEST_F(InvoicingItemQueryTest, EachCostingTypeShowsItsCostingView) {
  const struct {
    const char* name;
    const char* keys;
    // Each inner list holds the parts looked for together on one screen row, so a right cost
    // beside a wrong date does not pass.
    std::vector<std::vector<std::string>> rows;
  } cases[] = {
      {"FIFO nails", "P{Enter}HW{Enter}NAIL-10D{Enter}{Enter}C{Enter}{Enter}{Enter}{F10}",
       {{"COSTING METHOD....:", "FIFO"}, {" 1.", "10/05/26", "2.1000", "25.00"}, {" 2.", "11/02/26", "2.2500", "15.00"}}},
      {"LIFO drill", "P{Enter}EL{Enter}DRILL-38{Enter}{Enter}C{Enter}{Enter}{Enter}{F10}",
       {{"COSTING METHOD....:", "LIFO"}, {" 1.", "11/02/26", "48.0000", "4.00"}, {" 2.", "10/05/26", "45.0000", "6.00"}}},
      {"specific-unit saw", "P{Enter}EL{Enter}SAW-CIRC{Enter}{Enter}U{Enter}{Enter}{Enter}{F10}",
       {{"COSTING METHOD....:", "SPECIFIC UNIT"}, {"1.", "CS-10041", "61.00", "A"}, {"2.", "CS-10042", "62.50", "A"}}},
      {"standard-cost paint", "P{Enter}PT{Enter}PAINT-WHT{Enter}{Enter}{Enter}{F10}",
       {{"COSTING METHOD....:", "STANDARD COST"}, {"CURRENT QTY-ON-HAND...:", "20.0000"}}},
  };
  // The item's name goes into the failure text, since all four cases fail at the same statement.
  for (const auto& c : cases) {
    Query(c.keys);
    for (const auto& row : c.rows) EXPECT_TRUE(ShowedRow(row)) << c.name << ": " << PartsText(row) << "\n" << Snapshots();
  }
}

// The activity headings are checked as well as the missing quantity row; without them the test
// would also pass if the activity screen had never been reached.
TEST_F(InvoicingItemQueryTest, AServiceShowsItsActivityWithoutTheQuantityBlock) {
  auto& keys = Query("S{Enter}SV{Enter}DELIVERY{Enter}{Enter}{Enter}{F10}");
  EXPECT_TRUE(ShowedRow({"PTD ACTIVITY", "YTLP ACTIVITY"})) << Snapshots();
  EXPECT_FALSE(keys.Showed("CURRENT QTY-ON-HAND"));
}

// The text is looked for while QueryInventoryItems has INERROR named as the message file, which
// shows that the switch happens before the item is asked for.
TEST_F(InvoicingItemQueryTest, AnItemNotOnFileIsToldFromTheInventoryMessages) {
  auto& keys = Query("P{Enter}HW{Enter}NOSUCH{Enter}{Enter}{F10}");
  EXPECT_TRUE(keys.Showed("This item is not on file.")) << Snapshots();
}

// Prints the master, costing and unit tracking reports in three separate runs. Each has its own
// heading, so a heading found can't come from the run before.
TEST_F(InvoicingItemQueryTest, TheThreeReports) {
  Query("P{Enter}HW{Enter}HAMMER-16{Enter}P{Enter}S{Esc}{Enter}{Enter}{F10}");
  EXPECT_TRUE(ReportHas("Query Inventory Items Report")) << ReportText();
  EXPECT_TRUE(ReportHas("(-) UNITS PENDING.:        4.0000"));
  EXPECT_TRUE(ReportHas("# UNITS AVAILABLE.:        8.0000"));

  // The drill's older bucket merged: marked "*" on the invoicing copy.
  OpenInSlots({InName(InventoryFile::Costing)});
  CostRecord layers = ReadRecord1<CostRecord>(CostRecordLayout(), CostRecordKey("EL", "DRILL-38", 'L'));
  layers.flags[1] = 'Y';
  RewriteCurrent(1, CostRecordLayout(), layers);
  CloseAllFiles();
  Query("P{Enter}EL{Enter}DRILL-38{Enter}{Enter}C{Enter}P{Enter}S{Esc}{Enter}{Enter}{Enter}{F10}");
  EXPECT_TRUE(ReportHas("Query Inventory Items Costing Report")) << ReportText();
  // The blanks are counted out because they fix the columns: 14 between date and cost, 19 between
  // cost and quantity. A column moved by one place fails here.
  EXPECT_TRUE(ReportHas("  2.         10/05/26" + std::string(14, ' ') + "45.0000" + std::string(19, ' ') + "6.00  *"));
  EXPECT_TRUE(ReportHas("* - Receipts merged at their average cost."));

  Query("P{Enter}EL{Enter}SAW-CIRC{Enter}{Enter}U{Enter}P{Enter}S{Esc}{Enter}{Enter}{Enter}{F10}");
  EXPECT_TRUE(ReportHas("Query Inventory Items Unit Tracking Report")) << ReportText();
  EXPECT_TRUE(ReportHas("  1. CS-10041" + std::string(25, ' ') + "61.00" + std::string(8, ' ') + "A"));
  EXPECT_TRUE(ReportHas("  2. CS-10042" + std::string(25, ' ') + "62.50" + std::string(8, ' ') + "A"));
}

// Calls OpenBilrun2Files directly and not through Query, because the refusal comes from the
// opener, before the query itself would start. The single Enter is used up, and the next wait for
// a key ends the test.
TEST_F(InvoicingItemQueryTest, InvoicingWithoutInventoryRefusesTheQuery) {
  OpenInSlots({*ArOptionsFileName("", "01")});
  ArOptionsRecord options = ReadRecord1<ArOptionsRecord>(ArOptionsLayout(), "AR");
  options.useInventory = 'N';
  RewriteCurrent(1, ArOptionsLayout(), options);
  CloseAllFiles();
  auto& keys = Keys("{Enter}");
  RunningFunction(2, 2, "SI");
  Shared().FileStatus = 0;
  EXPECT_THROW(OpenBilrun2Files(), KeyScriptExhausted);
  EXPECT_TRUE(keys.ShowedMessage("Invoicing not interfaced with Inventory.  Query Inventory Items program cannot be run."))
      << keys.Messages();
}

}  // namespace
}  // namespace suite
