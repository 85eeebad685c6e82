// Test fixture of the receivables library: every test works in a fresh directory
// of its own (data paths are relative to the working directory) with the shared
// blocks reset, and helpers that create and fill receivables files there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/frame/tests/company_test_files.h"
#include "common/frame/tests/scratch_directory.h"
#include "common/records/suite_records.h"
#include "receivables/lib/ar_records.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/program_variables.h"

namespace suite::testing_ar {

using WorkDirectory = suite::testing::ScratchDirectory;

// Opens `names` in slots 1.. with `mode` and answers the status: for another
// program played by a partner process, where no test assertion may run.
inline int16_t OpenForAnotherProgram(const std::vector<std::string>& names, int16_t mode = kModeShared) {
  auto& s = Shared();
  for (size_t k = 0; k < names.size(); ++k) {
    s.Files.FileName[k + 1] = names[k];
    s.Files.FileMode[k + 1] = mode;
  }
  ClearSlotNamesFrom(names.size() + 1);
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  return status;
}

class ArFileTest : public ::testing::Test, protected suite::testing::SlotTableSteps {
 protected:
  void SetUp() override {
    CloseAllFiles();
    Shared() = SharedFileBlock{};
    ArShared() = ArSharedBlock{};
    SuiteCopies() = SuiteRecordCopies{};
    ProgramShared() = ProgramVariables{};
  }
  void TearDown() override { CloseAllFiles(); }

  // Creates an empty receivables file of period "01" for company "01" in the work
  // directory and returns its name.
  static std::string CreateArFile(ArFile file, const std::string& path = "") {
    const std::string name = ArDataFileName(path, "01", ArFileDefinitionOf(file).base, "01").value();
    FileCreateBlock block;
    FillCreateBlock(ArFileDefinitionOf(file), name, block);
    int16_t status = -1;
    CreateKeyedFile(block, status);
    EXPECT_EQ(status, 0) << name;
    return name;
  }

  // The creation block of the company file "COMP.D@@".
  static FileCreateBlock CompanyFileBlock() {
    FileCreateBlock block;
    block.CreateFileName = std::string(kCompanyFileName);
    block.CreateFileType = 1;
    block.CreateRecordLength = kCompanyRecordLength;
    block.CreateKeyLength[0] = 2;
    block.CreateKeyKind[0] = 12;
    return block;
  }

  // Adds a record under its keys (key 1 first) and expects success.
  static int16_t Add(int16_t slot, const std::string& record, const std::vector<std::string>& keys) {
    auto& s = Shared();
    s.FileSlot = slot;
    s.Files.RecordBuffer[static_cast<size_t>(slot)] = record;
    for (size_t k = 0; k < keys.size(); ++k) {
      s.Files.KeyNumber[static_cast<size_t>(slot)] = static_cast<int16_t>(k + 1);
      s.Files.KeyValue[static_cast<size_t>(slot)] = keys[k];
      if (k == 0) AddRecord(); else AddKey();
      if (s.FileStatus != 0) return s.FileStatus;
    }
    return 0;
  }

  // Every record of the file in `slot`, in key-1 order.
  template <class R>
  static std::vector<R> Records(int16_t slot, const RecordLayout<R>& layout) {
    std::vector<R> out;
    PassOverKeyRange(slot, 1, "", "", [&](const PassEntry& entry) {
      out.push_back(layout.Unpack(entry.record));
      return true;
    });
    return out;
  }

  static int16_t AddTransaction(int16_t slot, const TransactionRecord& t) {
    return Add(slot, TransactionLayout().Pack(t), {TransactionKey1(t), TransactionKey2(t)});
  }

  WorkDirectory dir_{"ar-lib"};
};

}  // namespace suite::testing_ar
