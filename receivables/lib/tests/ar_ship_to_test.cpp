// Ship-to address maintenance driven by keys over the demo company, as DUEKEEP1
// opens it: an address added, one changed and one deleted with their control-report
// entries, the address ID equal to the customer ID refused, a customer set up for
// addresses (or not, when changes are not allowed), and the listing's lines.
#include "receivables/lib/ar_ship_to.h"

#include "receivables/lib/ar_files.h"
#include "receivables/lib/tests/ar_screen_fixture.h"
#include "runtime/files/record_steps.h"
#include "runtime/reports/report_output.h"

namespace suite {
namespace {

using testing_ar::ArScreenTest;

class ShipToTest : public ArScreenTest {
 protected:
  void SetUp() override {
    ArScreenTest::SetUp();
    CreateDemoCompany();
    SharedReport() = ReportOutput{};
    Open();
  }
  void Open() {
    RunningFunction(1, 2);
    ProgramShared().WorkingDate = "03/15/24";
    Keys("");
    OpenArFiles();
    ASSERT_EQ(Shared().FileStatus, 0);
  }
  // Runs the function over `keys` to the module menu; the screens shown, then the
  // files open again.
  std::string Run(const std::string& keys) {
    SharedScreen().MessageText.clear();
    auto& terminal = Keys(keys);
    EXPECT_THROW(MaintainShipToAddresses(), KeyScriptExhausted);
    std::string shown;
    for (const auto& screen : terminal.Snapshots()) shown += screen;
    EXPECT_NE(terminal.Snapshots().back().find("Accounts Receivable Program Selections"), std::string::npos) << shown;
    shown += terminal.Messages();
    Open();
    return shown;
  }
  static std::optional<ShipToRecord> Address(const char* customer, const char* id) {
    const int16_t slot = ArShared().ShipToFileSlot;
    if (!ReadRecordByExactKey(slot, 1, ShipToKey(customer, id))) return std::nullopt;
    return ShipToLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(slot)]);
  }
};

TEST_F(ShipToTest, AddressesAreAddedChangedAndDeletedWithTheirReport) {
  std::string renamed = "Cedar Ridge - Mill Yard";
  for (int k = 0; k < 25; ++k) renamed += "{Del}";
  // No listing; the report on the screen; CEDAR2. DEPOT is new: add, its fields,
  // accept. MILL: a new name, F10, accept. SHORE: F10, D, yes. CEDAR2 as an
  // address ID is refused; Escape; F10 ends; the report is left.
  const std::string shown = Run("NY{Enter}CEDAR2{Enter}"
                                "DEPOT{Enter}YDepot Yard{Enter}1 Rail St{Enter}{Enter}Hollin, DS{Enter}40233{Enter}"
                                "555-0191{Enter}Y"
                                "MILL{Enter}" + renamed + "{F10}{Enter}"
                                "SHORE{Enter}{F10}D{Enter}Y"
                                "CEDAR2{Enter}{Enter}{Esc}{F10}{Esc}");
  const auto depot = Address("CEDAR2", "DEPOT");
  ASSERT_TRUE(depot) << shown;
  EXPECT_EQ(depot->name, PadText("Depot Yard", 25));
  EXPECT_EQ(depot->address1, PadText("1 Rail St", 25));
  EXPECT_EQ(depot->cityState, PadText("Hollin, DS", 25));
  EXPECT_EQ(depot->zip, PadText("40233", 10));
  EXPECT_EQ(depot->telephone, PadText("555-0191", 12));
  EXPECT_EQ(Address("CEDAR2", "MILL")->name, PadText("Cedar Ridge - Mill Yard", 25));
  EXPECT_EQ(Address("CEDAR2", "MILL")->address1, PadText("Lot 4, Mill Road", 25)) << "the rest of the address stays";
  EXPECT_FALSE(Address("CEDAR2", "SHORE"));
  EXPECT_TRUE(shown.find("The Shipping ID cannot be the same as the Customer ID.") != std::string::npos);
  EXPECT_FALSE(Address("CEDAR2", "CEDAR2")) << "nothing is written under the customer's own ID";
  EXPECT_TRUE(ReportHas("MAINTAIN SHIP-TO ADDRESS CONTROL REPORT - ADD"));
  EXPECT_TRUE(ReportHas("MAINTAIN SHIP-TO ADDRESS CONTROL REPORT - CHANGE"));
  EXPECT_TRUE(ReportHas("CEDAR2   MILL            Cedar Ridge - Mill Yard    Cedar Ridge - Mill Road"));
  EXPECT_TRUE(ReportHas("MAINTAIN SHIP-TO ADDRESS CONTROL REPORT - DELETE"));
  EXPECT_TRUE(ReportHas("*** End Of - Maintain Ship-To Addresses Control Report ***"));
}

TEST_F(ShipToTest, AnIdEqualToTheCustomerDeletesNothingOnFile) {
  // An address filed under the customer's own ID by an older program stays.
  ShipToRecord own = ShipToLayout().Blank();
  own.customerId = "CEDAR2";
  own.shipToId = "CEDAR2";
  own.name = "Cedar Ridge Office";
  ASSERT_EQ(Add(ArShared().ShipToFileSlot, ShipToLayout().Pack(own), {ShipToKey("CEDAR2", "CEDAR2")}), 0);
  const std::string shown = Run("NNCEDAR2{Enter}CEDAR2{Enter}{Enter}{Esc}{F10}");
  EXPECT_NE(shown.find("The Shipping ID cannot be the same as the Customer ID."), std::string::npos) << shown;
  EXPECT_TRUE(Address("CEDAR2", "CEDAR2"));
}

TEST_F(ShipToTest, ACustomerWithoutAddressesIsSetUpForThemUnlessChangesAreNotAllowed) {
  struct Case {
    char changeFlag;
    char shipTo;
    const char* message;
  } cases[] = {{'N', 'N', "has no ship-to addresses and changes"},   // message 072
               {'Y', 'Y', "is not set up for ship-to addresses"}};  // message 047
  for (const Case& c : cases) {
    ArShared().Options.changeFlag = c.changeFlag;
    // ALDER1 has no addresses: continue; Escape from the address ID; F10.
    const std::string shown = Run(std::string("NNALDER1{Enter}") + (c.changeFlag == 'Y' ? "Y{Esc}" : "{Enter}") + "{F10}");
    EXPECT_NE(shown.find(c.message), std::string::npos) << c.changeFlag << shown;
    ASSERT_TRUE(ReadRecordByExactKey(ArShared().CustomerFileSlot, 1, CustomerKey("ALDER1")));
    EXPECT_EQ(CustomerLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(ArShared().CustomerFileSlot)]).hasShipTo,
              c.shipTo)
        << c.changeFlag;
  }
}

TEST_F(ShipToTest, TheListingShowsEachAddressWithItsPhoneAndCity) {
  // The listing on the screen, left; asked again: no; no report; F10.
  Run("Y{Enter}{Esc}NN{F10}");
  const std::vector<std::string> expected = {
      "CUST ID  SHIP ID        NAME/ADDRESS",
      std::string(79, '='),
      "CEDAR2    MILL     Cedar Ridge - Mill Road" + std::string(17, ' ') + "PHONE: 555-0190",
      "                   Lot 4, Mill Road",
      "",
      "                   Hollin, DS      40232",
      "",
      "CEDAR2    SHORE    Cedar Ridge - Shore Site" + std::string(16, ' ') + "PHONE: 555-0190",
  };
  const auto& lines = SharedReport().ScreenLines;
  const auto first = std::find(lines.begin(), lines.end(), expected[0]);
  ASSERT_NE(first, lines.end());
  ASSERT_GE(static_cast<size_t>(lines.end() - first), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(*(first + static_cast<long>(k)), expected[k]) << k;
  EXPECT_EQ(lines.back(), "*** End Of - Ship-To Address Listing ***");
}

}  // namespace
}  // namespace suite
