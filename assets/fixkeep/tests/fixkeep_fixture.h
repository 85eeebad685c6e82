// Fixture of the FIXKEEP tests: a scratch directory as the data directory, the
// screen-test surroundings with the fixed-assets message and help files, printer 1
// set up, and company "01" whose fixed-assets files lie in "FA/".
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "assets/fixkeep/fixkeep.h"
#include "assets/lib/fa_company_files.h"
#include "assets/lib/fa_files.h"
#include "assets/lib/fa_shared.h"
#include "common/frame/tests/company_test_files.h"
#include "common/frame/tests/scratch_directory.h"
#include "common/frame/tests/screen_test_steps.h"
#include "common/records/suite_records.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/printer_table.h"
#include "runtime/screen/message_file.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::testing_fa {

using RecordingTerminal = suite::testing::RecordingTerminal;

class FixkeepTest : public ::testing::Test,
                    protected suite::testing::ScreenTestSteps,
                    protected suite::testing::SlotTableSteps {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "FA");
    ResetSuiteBlocks();
    FaShared() = FaSharedBlock{};
    StartScreenTest(dir_.path(), {"FATEST", {"assets/messages/FAERROR", "assets/messages/FAHELP"}, "FAERROR", "FAHELP"});
    ModulePrologue();  // the texts and key codes every program starts with
    SharedPrinterTable() = PrinterTable{};
    SharedPrinterTable().Printers[1].Name = "Office laser";
    SharedPrinterTable().Printers[1].Code = "LJ4";
    InstallProgram("MENU.RTM");
  }
  void TearDown() override {
    CloseAllFiles();
    EndScreenTest();
  }
  std::string Started(size_t k = 0) const {
    return k < started_.size() ? std::filesystem::path(started_[k]).filename().string() : "";
  }

  // "COMP.D@@" with company "01" (fixed assets `faFlag`, its path "FA/", the general
  // ledger `glFlag`) and "MODPTR.D@@" with the printer record of terminal "01".
  static void CreateCompany(char faFlag = 'Y', char glFlag = 'N', char accountLength = '5') {
    CompanyRecord company = NewCompanyRecord("01", "Harbour Lights Trading");
    company.accountLength = accountLength;
    company.installed[0] = glFlag;
    suite::testing::InstallModule(company, kFixedAssetsModule, PadText("FA/", kModulePathWidth), faFlag);
    suite::testing::CreateCompanyAndPrinterFiles(1, company, suite::testing::WorkstationPrinter("FA"));
  }

  // The demo company: fixed assets installed with the demo assets (first accounting
  // year 1990, last depreciation year 1998), FIXKEEP the running program.
  static void DemoCompany() {
    CreateCompany();
    ASSERT_EQ(CreateFixedAssetsCompanyFiles("FA/", "01", true), 0);
    FaShared().RunningProgram = kFixkeepProgram;
  }

  // The options record "FA" of company "01", as stored, and stored anew.
  static FixedAssetOptions StoredOptions() {
    OpenInSlots({"FA/FACOMP.D01"});
    EXPECT_TRUE(ReadRecordByExactKey(1, 1, "FA"));
    const FixedAssetOptions o = OptionsLayout().Unpack(Shared().Files.RecordBuffer[1]);
    CloseAllFiles();
    return o;
  }
  static void StoreOptions(const FixedAssetOptions& o) {
    OpenInSlots({"FA/FACOMP.D01"});
    ASSERT_TRUE(ReadRecordByExactKey(1, 1, "FA"));
    OptionsLayout().Pack(o, Shared().Files.RecordBuffer[1]);
    RewriteRecord();
    ASSERT_EQ(Shared().FileStatus, 0);
    CloseAllFiles();
  }

  // What another workstation does to hold the asset filed under `key1` (code + class)
  // under its lock 1: its answer is -1 when it holds it (for a PartnerProcess, started
  // before this program opens anything).
  static std::function<int16_t()> HoldAssetElsewhere(const std::string& key1) {
    return [key1] {
      auto& s = Shared();
      s.Files.FileName[1] = "FA/FAASSET.D01";
      s.Files.FileMode[1] = kModeShared;
      ClearSlotNamesFrom(2);
      int16_t failed = 0, status = 0;
      OpenSlotFiles(failed, status);
      if (status != 0 || !SeekExactKey(1, 1, key1)) return int16_t{0};
      int16_t granted = 0;
      LockRecord(1, granted);
      return granted;
    };
  }

  static CompanyRecord ReadCompany() {
    OpenInSlots({std::string(kCompanyFileName)});
    EXPECT_TRUE(ReadRecordByExactKey(1, 1, "01"));
    CompanyRecord company = CompanyRecordLayout().Unpack(Shared().Files.RecordBuffer[1]);
    CloseAllFiles();
    return company;
  }

  // The running function: company "01", module "FA", the program group and selection
  // given, terminal "01", working date 03/15/99; the parameter string stored.
  static void RunningFunction(int group, int selection) {
    ScreenTestSteps::RunningFunction("FA", group, selection, "03/15/99");
  }

  // The function's files opened as the dispatch loop opens them.
  void Open(int group, int selection) {
    RunningFunction(group, selection);
    Keys("");
    OpenFixedAssetsFiles();
    ASSERT_EQ(Shared().FileStatus, 0) << terminal_->Messages();
  }

  // The table again after a run, keeping the run's terminal (and what it showed).
  void Reopen(int group, int selection) {
    RunningFunction(group, selection);
    OpenFixedAssetsFiles();
    ASSERT_EQ(Shared().FileStatus, 0);
  }

  // Every asset of the open asset file.
  static std::vector<AssetRecord> Assets() { return ReadAllRecordsOfSlot3(); }
  static bool FindAsset(const std::string& code, AssetRecord& asset) {
    for (const AssetRecord& a : Assets())
      if (a.assetCode == PadText(code, 6)) {
        asset = a;
        return true;
      }
    return false;
  }
  static AssetFileHeader Header() {
    std::string bytes;
    int16_t status = 0;
    ReadHeaderRecord(Shared().Files.FileHandle[static_cast<size_t>(FaShared().AssetSlot)], bytes, status);
    return AssetFileHeaderLayout().Unpack(bytes);
  }

  suite::testing::ScratchDirectory dir_{"fixkeep"};
};

}  // namespace suite::testing_fa
