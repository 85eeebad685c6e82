// Fixture of the inventory screen and file tests: a fresh work directory of the
// test's own (data paths are relative to it), the shared blocks reset, an in-memory
// terminal that keeps every screen and message shown while a key was waited for, a
// parameter-string store and a program directory, a recorded program start, and a
// company "01" whose company record says which modules are installed.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/frame/tests/recording_terminal.h"
#include "common/records/suite_records.h"
#include "inventory/lib/company_files.h"
#include "inventory/lib/costing_file.h"
#include "inventory/lib/inventory_files.h"
#include "inventory/lib/inventory_shared.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_start.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/message_file.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite::testing_inventory {

using RecordingTerminal = suite::testing::RecordingTerminal;

class InventoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/inventory-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    std::filesystem::create_directories(dir_ / "state");
    std::filesystem::permissions(dir_ / "state", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    std::filesystem::create_directories(dir_ / "programs");
    ::setenv("SUITE_STATE_DIR", (dir_ / "state").c_str(), 1);
    ::setenv("SUITE_PROGRAM_DIR", (dir_ / "programs").c_str(), 1);
    ::setenv("SUITE_TERMINAL_ID", "INTEST", 1);
    for (const char* file : {"INERROR", "INHELP"})
      std::filesystem::copy_file(std::filesystem::path(SUITE_SOURCE_DIR) / "inventory/messages" / file,
                                 dir_ / "programs" / file);
    ForgetMessageFiles();
    CloseAllFiles();
    Shared() = SharedFileBlock{};
    InventoryShared() = InventorySharedBlock{};
    SuiteCopies() = SuiteRecordCopies{};
    ProgramShared() = ProgramVariables{};
    CurrentCostingItem() = CostingItem{};
    SharedReport() = ReportOutput{};
    SharedScreen() = SharedScreenBlock{};
    FillKeyCodes(SharedScreen());
    SharedScreen().ErrorFileName = "INERROR";
    SharedScreen().HelpFileName = "INHELP";
    SetProgramStarter([this](const std::string& path) { started_.push_back(path); });
    ParameterString() = std::string(kParameterLength, ' ');
    Keys("");
  }
  void TearDown() override {
    CloseAllFiles();
    SetProgramStarter({});
    UseTerminal(nullptr);
    ::unsetenv("SUITE_STATE_DIR");
    ::unsetenv("SUITE_PROGRAM_DIR");
    ::unsetenv("SUITE_TERMINAL_ID");
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(dir_, ignored);
  }

  RecordingTerminal& Keys(std::string_view script) {
    auto terminal = std::make_unique<RecordingTerminal>(KeyScript(script));
    terminal_ = terminal.get();
    UseTerminal(std::move(terminal));
    ResetScreen();
    return *terminal_;
  }

  void InstallProgram(const std::string& name) { std::ofstream(dir_ / "programs" / name) << "program\n"; }

  // "COMP.D@@" with company "01" (inventory installed with `inventoryFlag`, receivables
  // and payables as given, their data paths "AR/" and "AP/") and "MODPTR.D@@" with the
  // inventory printer record of terminal "01".
  static void CreateCompany(char inventoryFlag = 'Y', char receivablesFlag = 'N', char payablesFlag = 'N') {
    FileCreateBlock block;
    block.CreateFileName = std::string(kCompanyFileName);
    block.CreateFileType = 100;
    block.CreateRecordLength = kCompanyRecordLength;
    block.CreateKeyLength[0] = 2;
    block.CreateKeyKind[0] = 12;
    int16_t status = -1;
    CreateKeyedFile(block, status);
    ASSERT_EQ(status, 0);
    FileCreateBlock printers = block;
    printers.CreateFileName = std::string(kPrinterAssignmentFileName);
    printers.CreateRecordLength = kPrinterAssignmentRecordLength;
    printers.CreateKeyLength[0] = 4;
    CreateKeyedFile(printers, status);
    ASSERT_EQ(status, 0);
    CompanyRecord company = NewCompanyRecord("01", "Harbour Supply Co.");
    company.installed[1] = payablesFlag;
    company.installed[2] = receivablesFlag;
    company.installed[4] = inventoryFlag;
    company.moduleDataPath[1] = "AP/";
    company.moduleDataPath[2] = "AR/";
    PrinterAssignmentRecord printer = PrinterAssignmentRecordLayout().Blank();
    printer.terminalId = "01";
    printer.moduleCode = "IN";
    printer.printerNumber.fill('1');
    OpenInSlots({std::string(kCompanyFileName), std::string(kPrinterAssignmentFileName)});
    ASSERT_EQ(AddRecordWithKeys(1, CompanyRecordLayout().Pack(company), {CompanyRecordKey("01")}), 0);
    ASSERT_EQ(AddRecordWithKeys(2, PrinterAssignmentRecordLayout().Pack(printer), {PrinterAssignmentKey("01", "IN")}), 0);
    CloseAllFiles();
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

  // Opens the names in slots 1.. with mode 6.
  static void OpenInSlots(const std::vector<std::string>& names) {
    auto& s = Shared();
    CloseAllFiles();
    for (size_t k = 0; k < names.size(); ++k) {
      s.Files.FileName[k + 1] = names[k];
      s.Files.FileDescription[k + 1] = names[k];
      s.Files.FileMode[k + 1] = kModeShared;
    }
    ClearSlotNamesFrom(names.size() + 1);
    int16_t failed = 0, status = 0;
    OpenSlotFiles(failed, status);
    ASSERT_EQ(status, 0) << "slot " << failed;
  }

  // The running program: company "01", module "IN", the function given, terminal
  // "01", data in the work directory; the parameter string stored.
  static void RunningFunction(int group, int selection) {
    auto& p = ProgramShared();
    p.CompanyCode = "01";
    p.ModuleCode = "IN";
    p.ProgramGroup = static_cast<int16_t>(group);
    p.Selection = static_cast<int16_t>(selection);
    p.TerminalId = "01";
    p.DataPath = "";
    p.WorkingDate = "03/15/24";
    std::string& text = ParameterString();
    SetParameterField(text, kWorkingDate, "03/15/24");
    SetParameterField(text, kCompanyCode, "01");
    SetParameterField(text, kModuleCode, "IN");
    SetParameterField(text, kProgramGroup, TwoDigits(group));
    SetParameterField(text, kSelection, TwoDigits(selection));
    SetParameterField(text, kTerminalId, "01");
    StoreParameterString(text);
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

  std::string Snapshots() const {
    std::string all;
    int n = 0;
    for (const auto& shot : terminal_->Snapshots()) all += "---- key " + std::to_string(++n) + "\n" + shot;
    return all;
  }

  std::filesystem::path dir_, previous_;
  std::vector<std::string> started_;
  RecordingTerminal* terminal_ = nullptr;
};

}  // namespace suite::testing_inventory
