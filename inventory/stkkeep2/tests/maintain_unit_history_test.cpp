// Specific-unit history over the demo company's sold saw (CS-10040, sold 11/02/26 at
// 99.00, cost 60.00) and two more sold units (CS-10039 sold 10/05/26, CS-10038 sold
// 11/01/26): the purge selection, a record corrected by serial number and by item
// with its checks, and the purge with and without review.
#include <gtest/gtest.h>

#include "inventory/lib/unit_history.h"
#include "inventory/stkkeep2/tests/stkkeep2_fixture.h"

namespace suite::testing_inventory {
namespace {

// Tests the history functions both directly and through the screen, on three sold units of one saw
// that differ in serial number and sale date. SetUp opens the table and adds two units to the
// demo's one, so the direct calls can use the tracking slot at once. Tests that go through Run
// open the table afresh, and the readers then look a unit up by serial number under key 2. The
// sale dates 10/05, 11/01 and 11/02 let a purging date fall exactly on a sale.
std::string Saw() { return ItemKey('P', "EL", "SAW-CIRC"); }

class HistoryTest : public Stkkeep2Test {
 protected:
  void SetUp() override {
    Stkkeep2Test::SetUp();
    MakeCompany();
    Open(kMaintainUnitHistory);
    // Only the serial number and the purchase date differ between the two, and the purchase date
    // is what the purge compares.
    for (const auto& [serial, day] : {std::pair{"CS-10039", "10/05/26"}, std::pair{"CS-10038", "11/01/26"}}) {
      SerialTrackingRecord r = SerialTrackingLayout().Blank();
      r.itemKey = Saw();
      r.description = "CIRCULAR SAW 7 1/4";
      r.serialNumber = serial;
      r.purchaseDate = Day(day);
      r.optionalDate = kNoDate;
      r.unitPrice = 95;
      r.unitCost = 58;
      // Both entries are filed with the record: key 1 is shared by the saw's units, key 2 belongs
      // to one unit. A missing entry would hide the unit from one of the two searches.
      ASSERT_EQ(AddRecordWithNumberedKeys(kSerialTrackingSlot, SerialTrackingLayout().Pack(r),
                                          {{1, r.itemKey}, {2, SerialNumberKey(serial)}}),
                0);
    }
  }
  static SerialTrackingRecord History(const char* serial) {
    // A function that returns a value cannot use ASSERT, so a failed read is reported and the
    // unpacking still goes on.
    EXPECT_TRUE(ReadRecordByExactKey(kSerialTrackingSlot, 2, SerialNumberKey(serial))) << serial;
    return SerialTrackingLayout().Unpack(Shared().Files.RecordBuffer[kSerialTrackingSlot]);
  }
  static bool Tracked(const char* serial) { return KeyOnFile(kSerialTrackingSlot, 2, SerialNumberKey(serial)); }
};

TEST_F(HistoryTest, APurgeTakesTheRecordsSoldBeforeTheDateAndKeepsThoseOnIt) {
  int16_t status = -1;
  // The comparison is strict: with 11/01/26 the unit sold 10/05/26 is picked and the one sold that
  // very day is not. It becomes purgeable from 11/02/26, as the end of the test shows.
  const auto candidates = PurgeCandidates(Day("11/01/26"), status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(candidates[0].record.serialNumber, PadText("CS-10039", 25));
  ASSERT_EQ(PurgeHistoryRecord(candidates[0]), 0);
  EXPECT_FALSE(Tracked("CS-10039"));
  EXPECT_TRUE(Tracked("CS-10038"));
  // Three units stood under the saw's item key, so two remain after one purge.
  EXPECT_EQ(ReadAll(kSerialTrackingSlot, SerialTrackingLayout(), 1, Saw()).size(), 2u) << "gone under key 1 too";
  EXPECT_FALSE(IsPurgeable(History("CS-10038"), Day("11/01/26")));
  EXPECT_TRUE(IsPurgeable(History("CS-10038"), Day("11/02/26")));
}

TEST_F(HistoryTest, TheChecksOfACorrectedRecord) {
  // An empty answer means the value is accepted; otherwise it is the code of the message to show.
  EXPECT_EQ(CheckHistoryPrice(0), "071");
  EXPECT_EQ(CheckHistoryPrice(0.01), "");
  EXPECT_EQ(CheckHistoryCost(0), "041");
  EXPECT_EQ(CheckHistoryCost(-1), "041");
  // Equal price and cost is not below cost, so 60 against 60 raises no question.
  EXPECT_TRUE(PriceBelowCost(50, 60));
  EXPECT_FALSE(PriceBelowCost(60, 60));
}

TEST_F(HistoryTest, ARecordFoundBySerialNumberIsCorrectedAndPrinted) {
  // The two leading keys answer the report questions. Enter alone keeps a field as it stands, so
  // only the price changes, and the cost and customer checks below confirm it.
  Run(kMaintainUnitHistory, std::string(kScreenReport) + "MSCS-10040{Enter}N{Enter}{Enter}{Enter}{Enter}89{Enter}{F10}Y"
                                                         "{Esc}{Esc}{F10}{Esc}");
  const SerialTrackingRecord r = History("CS-10040");
  EXPECT_EQ(r.unitPrice, 89);
  EXPECT_EQ(r.unitCost, 60);
  EXPECT_EQ(r.customerName, PadText("Alder Street Hardware", 25));
  EXPECT_TRUE(ReportHas("UNIT SERIAL #.....: CS-10040")) << ReportText();
  // The new price stands in the left column and the earlier one in the right.
  EXPECT_TRUE(ReportHas("UNIT PRICE........:       89.0000                      99.0000")) << ReportText();
  EXPECT_TRUE(ReportHas("*** End of Maintain Specific Unit History Control Report ***")) << ReportText();
}

TEST_F(HistoryTest, APriceBelowTheCostIsKeptWhenConfirmedAndAZeroPriceRefused) {
  // The 0 is refused and its message passed with Enter. Then 50, below the cost of 60, is kept
  // because the question is answered Y.
  auto& keys = Run(kMaintainUnitHistory, "NMSCS-10040{Enter}N{Enter}{Enter}{Enter}{Enter}0{Enter}{Enter}50{Enter}Y{F10}Y"
                                         "{Esc}{Esc}{F10}");
  EXPECT_TRUE(keys.Showed("unit price must be greater than zero")) << Snapshots();
  EXPECT_TRUE(keys.Showed("unit price is less than the unit cost")) << Snapshots();
  EXPECT_EQ(History("CS-10040").unitPrice, 50);
}

TEST_F(HistoryTest, ByItemTheUnitIsPickedFromTheItemsUnitsAndAMissingOneIsTold) {
  // GONE-1 is refused first, then F2 opens the list of the item's units and Enter takes one from
  // it.
  auto& keys = Run(kMaintainUnitHistory, "NMIPEL SAW-CIRC{Enter}GONE-1{Enter}{Enter}{F2}{Enter}Y{Esc}{Esc}{Esc}{F10}");
  EXPECT_TRUE(keys.Showed("This serial number no longer exists in the Serial Items Tracking")) << Snapshots();
  EXPECT_TRUE(keys.Showed("Select Serial Number")) << Snapshots();
  EXPECT_TRUE(keys.Showed("ITEM DESCRIPTION..: CIRCULAR SAW 7 1/4")) << Snapshots();
}

TEST_F(HistoryTest, AnItemWithoutHistoryAndASerialNotTrackedAreRefused) {
  // One run covers both ways in: by item with the nails, which have no tracked units, then by
  // serial number with one that is not on file.
  auto& keys = Run(kMaintainUnitHistory, "NMIPHW NAIL-10D{Enter}{Enter}{Esc}SNOPE{Enter}{Enter}{Esc}{Esc}{F10}");
  EXPECT_TRUE(keys.Showed("no units in the serial tracking file")) << Snapshots();
  EXPECT_TRUE(keys.Showed("This serial number is not in the Serial Items Tracking file.")) << Snapshots();
}

TEST_F(HistoryTest, HistoryNotKeptEndsTheFunction) {
  auto& keys = RunAdjusted(kMaintainUnitHistory, [] { InventoryShared().Options.keepUnitHistory = 'N'; }, "N{Enter}");
  EXPECT_TRUE(keys.Showed("history is not kept")) << Snapshots();
}

TEST_F(HistoryTest, APurgeWithoutReviewDeletesEveryEarlierRecord) {
  // The N turns the review down, so the two units sold before 11/02/26 go without a question for
  // each.
  Run(kMaintainUnitHistory, std::string(kScreenReport) + "P11/02/26{Enter}NY{F10}{Esc}");
  EXPECT_FALSE(Tracked("CS-10039"));
  EXPECT_FALSE(Tracked("CS-10038"));
  EXPECT_TRUE(Tracked("CS-10040")) << "sold on the purging date: kept";
  EXPECT_TRUE(ReportHas("P EL  SAW-CIRC")) << ReportText();
  EXPECT_TRUE(ReportHas("CS-10039")) << ReportText();
  EXPECT_TRUE(ReportHas("*** End of Purge Records From Tracking File Control Report ***")) << ReportText();
}

TEST_F(HistoryTest, AReviewedPurgeDeletesOnlyWhatIsAnsweredYes) {
  // The first Y asks for the review. The N and Y after it answer for CS-10039 and CS-10038 in
  // turn, while CS-10040, sold on the purging date, is not offered.
  auto& keys = Run(kMaintainUnitHistory, "NP11/02/26{Enter}YNY{F10}");
  EXPECT_TRUE(keys.Showed("DELETE THIS RECORD?")) << Snapshots();
  EXPECT_FALSE(keys.Showed("No tracking record is older")) << Snapshots();
  EXPECT_TRUE(Tracked("CS-10039")) << "the first one was answered No";
  EXPECT_FALSE(Tracked("CS-10038"));
}

TEST_F(HistoryTest, NothingOlderThanThePurgingDateIsTold) {
  // The date lies before every sale in the file, so the purge finds no candidate and must say so.
  auto& keys = Run(kMaintainUnitHistory, "NP01/01/20{Enter}Y{Enter}{F10}");
  EXPECT_TRUE(keys.Showed("No tracking record is older than the purging date.")) << Snapshots();
  EXPECT_TRUE(Tracked("CS-10039"));
}

}  // namespace
}  // namespace suite::testing_inventory
