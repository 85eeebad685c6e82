// Fixture of the inventory screen and file tests: a scratch directory of the test's
// own (data paths are relative to it), the shared blocks reset, the screen-test
// surroundings with the inventory message and help files (an in-memory terminal that
// keeps every screen and message shown while a key was waited for, a parameter-string
// store, a program directory, recorded program starts), and a company "01" whose
// company record says which modules are installed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/frame/tests/company_test_files.h"
#include "common/frame/tests/recording_terminal.h"
#include "common/frame/tests/scratch_directory.h"
#include "common/frame/tests/screen_test_steps.h"
#include "common/records/suite_records.h"
#include "inventory/lib/company_files.h"
#include "inventory/lib/costing_file.h"
#include "inventory/lib/inventory_files.h"
#include "inventory/lib/inventory_shared.h"
#include "runtime/core/dates.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/terminal.h"

namespace suite::testing_inventory {

using RecordingTerminal = suite::testing::RecordingTerminal;

class InventoryTest : public ::testing::Test,
                      protected suite::testing::ScreenTestSteps,
                      protected suite::testing::SlotTableSteps {
 protected:
  void SetUp() override {
    ResetSuiteBlocks();
    InventoryShared() = InventorySharedBlock{};
    CurrentCostingItem() = CostingItem{};
    StartScreenTest(dir_.path(),
                    {"INTEST", {"inventory/messages/INERROR", "inventory/messages/INHELP"}, "INERROR", "INHELP"});
    Keys("");
  }
  void TearDown() override {
    CloseAllFiles();
    EndScreenTest();
    UseTerminal(nullptr);
  }

  // "COMP.D@@" with company "01" (inventory installed with `inventoryFlag`, receivables
  // and payables as given, their data paths "AR/" and "AP/") and "MODPTR.D@@" with the
  // inventory printer record of terminal "01".
  static void CreateCompany(char inventoryFlag = 'Y', char receivablesFlag = 'N', char payablesFlag = 'N') {
    CompanyRecord company = NewCompanyRecord("01", "Harbour Supply Co.");
    suite::testing::InstallModule(company, 2, "AP/", payablesFlag);
    suite::testing::InstallModule(company, 3, "AR/", receivablesFlag);
    company.installed[4] = inventoryFlag;
    suite::testing::CreateCompanyAndPrinterFiles(100, company, suite::testing::WorkstationPrinter("IN"));
  }

  // What another terminal does in a partner process (runtime/files/tests/
  // partner_process.h, started before this one opens anything): opens `fileName` and
  // locks the record of key 1 `key`. -1 when it holds the lock.
  static std::function<int16_t()> LockedElsewhere(std::string fileName, std::string key) {
    return [fileName, key] {
      auto& s = Shared();
      s = SharedFileBlock{};
      s.Files.FileName[1] = fileName;
      s.Files.FileMode[1] = kModeShared;
      int16_t failed = 0, status = 0;
      OpenSlotFiles(failed, status);
      if (status != 0) return status;
      if (!SeekExactKey(1, 1, key)) return s.FileStatus;
      int16_t granted = 0;
      LockRecord(1, granted);
      return granted;
    };
  }

  // The running program: company "01", module "IN", the function given, terminal
  // "01", data in the work directory; the parameter string stored.
  static void RunningFunction(int group, int selection) {
    ScreenTestSteps::RunningFunction("IN", group, selection, "03/15/24");
  }

  // Company "01" with its inventory files (demo items when asked), and the file
  // table of processing selection `selection` opened as STKRUN opens it.
  void OpenCompany(bool demo, int selection = 2) {
    CreateCompany();
    ASSERT_EQ(CreateInventoryCompanyFiles("", "01", demo), 0);
    RunningFunction(2, selection);
    Keys("");
    OpenInventoryFiles();
    ASSERT_EQ(Shared().FileStatus, 0) << terminal_->Messages();
  }

  // Every record of `slot` in key-1 order from `from`.
  template <class R>
  static std::vector<R> ReadAll(int16_t slot, const RecordLayout<R>& layout, int16_t keyNumber = 1,
                                const std::string& from = "") {
    auto& s = Shared();
    std::vector<R> out;
    s.FileSlot = slot;
    s.Files.KeyNumber[static_cast<size_t>(slot)] = keyNumber;
    s.Files.KeyValue[static_cast<size_t>(slot)] = from;
    s.RecordOperation = from.empty() ? kSeekFirst : kSeekEqualOrGreater;
    for (;;) {
      SeekKey();
      if (!EntryFound(s.FileStatus) && s.FileStatus != kStatusKeyNotFound) break;
      ReadRecord();
      out.push_back(layout.Unpack(s.Files.RecordBuffer[static_cast<size_t>(slot)]));
      s.RecordOperation = kSeekNext;
    }
    return out;
  }

  // Whether key `keyNumber` of `slot` holds exactly `key`.
  static bool KeyOnFile(int16_t slot, int16_t keyNumber, const std::string& key) {
    return SeekExactKey(slot, keyNumber, key);
  }

  // The item under its key, read again from the file.
  static InventoryItemRecord Item(const std::string& key) {
    EXPECT_TRUE(ReadRecordByExactKey(kItemFileSlot, 1, key)) << key;
    return InventoryItemLayout().Unpack(Shared().Files.RecordBuffer[kItemFileSlot]);
  }

  static int16_t Day(const char* text) { return ParseDate(text).dayNumber; }
  // The last screen report, its lines joined.
  static std::string ReportText() {
    std::string all;
    for (const auto& line : SharedReport().ScreenLines) all += line + "\n";
    return all;
  }
  static bool ReportHas(const std::string& text) { return ReportText().find(text) != std::string::npos; }

  suite::testing::ScratchDirectory dir_{"inventory-test"};
};

}  // namespace suite::testing_inventory
