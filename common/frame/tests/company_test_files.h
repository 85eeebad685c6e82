// The suite-wide files a test's data directory starts from: the company file
// "COMP.D@@" and the printer assignment file "MODPTR.D@@", made empty in the current
// directory and given the test's company record and, when it has one, the
// workstation's printer record; the step that marks a module installed in the company
// record; and the step that opens a list of files in slots.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/suite_records.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"

namespace suite::testing {

// An empty keyed file `name` of `length`-byte records under one key of `keyLength`
// characters, made as a keyed file of `fileType`.
inline void CreateOneKeyFile(const std::string& name, int length, int keyLength, int16_t fileType = 1) {
  FileCreateBlock block;
  block.CreateFileName = name;
  block.CreateFileType = fileType;
  block.CreateRecordLength = static_cast<int16_t>(length);
  block.CreateKeyLength[0] = static_cast<int16_t>(keyLength);
  block.CreateKeyKind[0] = 12;
  int16_t status = -1;
  CreateKeyedFile(block, status);
  ASSERT_EQ(status, 0) << name;
}

// The step a fixture takes in as a base, so that its tests call it unqualified:
// the table closed, `names` set in slots 1.. with `mode` (each name its own
// description), the slots after them emptied, and the open expected to succeed.
struct SlotTableSteps {
  static void OpenInSlots(const std::vector<std::string>& names, int16_t mode = kModeShared) {
    auto& s = Shared();
    CloseAllFiles();
    for (size_t k = 0; k < names.size(); ++k) {
      s.Files.FileName[k + 1] = names[k];
      s.Files.FileDescription[k + 1] = names[k];
      s.Files.FileMode[k + 1] = mode;
    }
    ClearSlotNamesFrom(names.size() + 1);
    int16_t failed = 0, status = 0;
    OpenSlotFiles(failed, status);
    ASSERT_EQ(status, 0) << "slot " << failed;
  }
};

// `module` (its number, from 1) marked `flag` in `company` (installed: "Y"), its
// data in `path`.
inline void InstallModule(CompanyRecord& company, int module, const std::string& path, char flag = 'Y') {
  company.installed[static_cast<size_t>(module - 1)] = flag;
  company.moduleDataPath[static_cast<size_t>(module - 1)] = path;
}

// The printer record of workstation "01" for `module`: printer 1 for every report.
inline PrinterAssignmentRecord WorkstationPrinter(std::string_view module) {
  PrinterAssignmentRecord printer = PrinterAssignmentRecordLayout().Blank();
  printer.terminalId = "01";
  printer.moduleCode = std::string(module);
  printer.printerNumber.fill('1');
  return printer;
}

// Both files made as keyed files of `fileType` (payroll's fixtures make them as
// type 100, the other areas' as type 1), `company` added under its code and
// `printer` under its workstation and module; the files are closed again.
inline void CreateCompanyAndPrinterFiles(int16_t fileType, const CompanyRecord& company,
                               const std::optional<PrinterAssignmentRecord>& printer) {
  CreateOneKeyFile(std::string(kCompanyFileName), kCompanyRecordLength, 2, fileType);
  CreateOneKeyFile(std::string(kPrinterAssignmentFileName), kPrinterAssignmentRecordLength, 4, fileType);
  SlotTableSteps::OpenInSlots({std::string(kCompanyFileName), std::string(kPrinterAssignmentFileName)});
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_EQ(AddRecordWithKeys(1, CompanyRecordLayout().Pack(company), {CompanyRecordKey(company.code)}), 0);
  if (printer) {
    ASSERT_EQ(AddRecordWithKeys(2, PrinterAssignmentRecordLayout().Pack(*printer),
                                {PrinterAssignmentKey(printer->terminalId, printer->moduleCode)}),
              0);
  }
  CloseAllFiles();
}

}  // namespace suite::testing
