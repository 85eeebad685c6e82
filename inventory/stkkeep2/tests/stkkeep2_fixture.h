// Fixture of the STKKEEP2 tests: company "01" with its demo inventory (linked to a
// point of sale when a test asks), the file table opened as STKKEEP2 opens it for
// the function under test, working date 12/01/26, and readers for what a run left.
#pragma once

#include <functional>

#include "common/records/point_of_sale.h"
#include "inventory/lib/inventory_menu.h"
#include "inventory/lib/tests/inventory_fixture.h"
#include "inventory/stkkeep2/stkkeep2.h"
#include "runtime/core/dates.h"
#include "runtime/core/errors.h"
#include "runtime/program/program_start.h"

namespace suite::testing_inventory {

// Print the control report, on the screen.
inline constexpr const char* kScreenReport = "YS";

class Stkkeep2Test : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    InstallProgram("MENU.RTM");
    InstallProgram("STKKEEP2.RTM");
  }

  // The company; with `pointOfSale` linked to the point-of-sale directory "POS" first,
  // so that the set-up makes the supplements and tables too.
  void MakeCompany(bool demo = true, bool pointOfSale = false) {
    if (pointOfSale) LinkPointOfSale();
    CreateCompany();
    ASSERT_EQ(CreateInventoryCompanyFiles("", "01", demo), 0);
  }

  static void LinkPointOfSale() {
    int16_t status = -1;
    WritePlainFileWhole(std::string(kSupplementalCompanyFileName), "PS01" + PadText("POS", 30), status);
    ASSERT_EQ(status, 0);
  }

  // The function's selection in the running link, as the menu would leave it.
  static int SelectionOf(InventoryFunction function) {
    return InventoryFunctionOf(function).withPointOfSale > 0 && InventoryShared().PointOfSaleLinked
               ? InventoryFunctionOf(function).withPointOfSale
               : InventoryFunctionOf(function).withoutPointOfSale;
  }

  // The table as the dispatch loop opens it before `function`.
  void Open(InventoryFunction function) {
    auto& in = InventoryShared();
    RunningFunction(1, 0);
    in.PointOfSaleLinked = HasPointOfSaleLink() != 0;
    RunningFunction(1, SelectionOf(function));
    ProgramShared().WorkingDate = "12/01/26";
    SetParameterField(ParameterString(), kWorkingDate, "12/01/26");
    StoreParameterString(ParameterString());
    OpenInventoryFiles();
    ASSERT_EQ(Shared().FileStatus, 0) << terminal_->Messages();
  }

  // Runs `function` through STKKEEP2's dispatch on `script`, from a fresh table; the
  // module menu at its end waits for a key. The table is opened again afterwards
  // (on the same terminal, so what the run showed stays readable).
  // A run that ends in the suite menu (Home) is recorded in started_.
  RecordingTerminal& Run(InventoryFunction function, const std::string& script, bool reopen = true) {
    Open(function);
    auto& keys = Keys(script);
    try {
      RunStkkeep2Selection();
      std::string last;
      for (size_t k = keys.Snapshots().size() > 6 ? keys.Snapshots().size() - 6 : 0; k < keys.Snapshots().size(); ++k)
        last += "---- snapshot " + std::to_string(k + 1) + "\n" + keys.Snapshots()[k];
      ADD_FAILURE() << "the function returned without the module menu; keys left " << keys.KeysLeft() << "\n" << last;
    } catch (const KeyScriptExhausted&) {
    } catch (const ProgramEnded&) {
    } catch (const RuntimeError& e) {
      ADD_FAILURE() << "run-time error " << e.number << ": " << e.what();
    }
    if (reopen) Open(function);
    return keys;
  }

  // Runs `function` as Run does, with `adjust` applied to what the opener read (the
  // options, the workstation's access class or network mode) before it starts; the
  // table is left as the run left it.
  RecordingTerminal& RunAdjusted(InventoryFunction function, const std::function<void()>& adjust,
                                 const std::string& script) {
    Open(function);
    adjust();
    auto& keys = Keys(script);
    EXPECT_THROW(RunStkkeep2Selection(), KeyScriptExhausted);
    return keys;
  }

  // Whether the run ended by starting the suite menu.
  bool StartedSuiteMenu() const {
    for (const auto& p : started_)
      if (p.find("MENU.RTM") != std::string::npos) return true;
    return false;
  }

  static int16_t Day(const char* text) { return ParseDate(text).dayNumber; }
  static std::string ReportText() {
    std::string all;
    for (const auto& line : SharedReport().ScreenLines) all += line + "\n";
    return all;
  }
  static bool ReportHas(const std::string& text) { return ReportText().find(text) != std::string::npos; }
};

}  // namespace suite::testing_inventory
