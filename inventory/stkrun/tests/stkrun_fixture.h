// Fixture of the STKRUN tests: company "01" with its demo inventory, the file table
// of Enter Inventory Transactions opened as STKRUN opens it, working date 12/01/26,
// and readers for what a run left in the files.
#pragma once

#include "inventory/lib/cost_layers.h"
#include "inventory/lib/tests/inventory_fixture.h"
#include "inventory/stkrun/stkrun.h"

namespace suite::testing_inventory {

// Report on the screen, the working date.
inline constexpr const char* kScreenReport = "YS{Enter}";

class StkrunTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    InstallProgram("MENU.RTM");
    CreateCompany();
    ASSERT_EQ(CreateInventoryCompanyFiles("", "01", true), 0);
    Open();
  }

  // The table as the dispatch loop opens it before the function (on the terminal
  // in use, so that what a run showed stays readable).
  void Open() {
    RunningFunction(2, 2);
    ProgramShared().WorkingDate = "12/01/26";
    SetParameterField(ParameterString(), kWorkingDate, "12/01/26");
    OpenInventoryFiles();
    ASSERT_EQ(Shared().FileStatus, 0) << terminal_->Messages();
  }

  // Runs the function on `script`; the module menu at its end waits for a key.
  RecordingTerminal& Run(const std::string& script) {
    auto& keys = Keys(script);
    EXPECT_THROW(EnterInventoryTransactions(), KeyScriptExhausted);
    Open();  // the menu closed the table
    return keys;
  }

  static CostRecord Layers(const InventoryItemRecord& item) {
    EXPECT_TRUE(ReadRecordByExactKey(kCostingFileSlot, 1, CostRecordKey(item.department, item.itemNumber, item.costingType)));
    return CostRecordLayout().Unpack(Shared().Files.RecordBuffer[kCostingFileSlot]);
  }
  static std::vector<InventoryTransactionRecord> Register() {
    return ReadAll(kTransactionFileSlot, InventoryTransactionLayout());
  }
};

}  // namespace suite::testing_inventory
