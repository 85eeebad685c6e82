// Opening the fixed-assets files (FACOMMON): the company record, the G/L options when
// the running function needs them, the options record "FA", the workstation's printer
// assignments, the file table and the eight classes of the class file. Every
// fixed-assets function runs after OpenFixedAssetsFiles.
//
// Invariants:
// - Every failure has been shown to the user and the module menu has run before the
//   opener returns; FileStatus is then -1 (0 on success).
// - The table is always opened whole (CloseAllFiles first); the slot variables of
//   FaShared() name the open slots, 0 for a file not in the table.
// - File names are built only from checked codes and paths.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "assets/lib/fa_records.h"

namespace suite {

enum class FaSlotRole { Company, Options, Asset, TaxTable, GLChart };

struct FaTableSlot {
  FaSlotRole role;
  std::string fileName;
  std::string description;
  int16_t mode;
};

struct FaFileTableInputs {
  std::string companyCode;
  std::string dataPath;         // fixed-assets data path
  bool optionsAlone = false;    // the options function: the options file in mode 15
  bool assetFile = true;        // false before the installation has created it
  bool glChart = false;         // the general ledger is installed
  std::string glPath;
  std::string glGeneration;     // two digits
};

// The table in slot order (slot k is entry k - 1); empty with `fault` set when a code
// or path cannot name a file.
std::vector<FaTableSlot> PlanFixedAssetsFileTable(const FaFileTableInputs& inputs, std::string& fault);

// Whether the running function needs the G/L options (the options function, the
// G/L transfer, the year end).
bool FunctionNeedsGLOptions(int program, int group, int selection);

// The opener (see the file comment). Uses ProgramShared() for company, group,
// selection, terminal and network mode and FaShared().RunningProgram.
void OpenFixedAssetsFiles();

// Every asset record of the asset file (its slot), in asset-code order, read through
// one pass; stops at the first failure, whose status is in FileStatus.
std::vector<AssetRecord> ReadAllRecordsOfSlot3();

// Stands the asset file's slot on the key-1 entry of `code` under whatever class it
// has (an asset code is on file under one class only); false when there is none or the
// seek failed (FileStatus says which).
bool SeekAssetByCode(const std::string& code);

// The printer assignment record of this terminal for "FA"; false when it cannot be read.
bool ReadFixedAssetsPrinterRecord(int16_t slot);

}  // namespace suite
