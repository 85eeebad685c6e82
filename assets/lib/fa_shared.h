// The fixed-assets part of the shared block: what the opener reads at every function
// (the company record, the options record "FA", the eight classes, the G/L options)
// and the slots of the fixed-assets file table, kept for the functions of FIXKEEP and
// FIXLIST2.
//
// Invariants:
// - A slot variable is 0 for a file that is not in the table (the asset file before
//   the installation has created it; the G/L chart without the general ledger).
// - The data path is the company record's fixed-assets path, or the parameter
//   string's path when the record names none.
#pragma once

#include <cstdint>
#include <string>

#include "assets/lib/fa_records.h"
#include "assets/lib/fa_tax_table.h"
#include "common/records/suite_records.h"

namespace suite {

inline constexpr int kFixedAssetsModule = 7;  // module number, suite order

// The fixed-assets programs by the program number of the menu (positions 14-15).
inline constexpr int kFixkeepProgram = 1;   // "FAMAINT.RTM"
inline constexpr int kFixrunProgram = 2;    // "FAPROC.RTM"
inline constexpr int kFixlist1Program = 3;  // "FARPTS1.RTM"
inline constexpr int kFixlist2Program = 4;  // "FARPTS2.RTM"

struct FaSharedBlock {
  int RunningProgram = kFixkeepProgram;  // the program this process is
  CompanyRecord Company;
  FixedAssetOptions Options;
  ClassTable Classes{};
  PrinterAssignmentRecord Printers;
  bool GLInstalled = false;
  std::string GLGeneration;   // G/L options 23-24
  std::string GLPeriodCount;  // G/L options 27-28

  // Slots of the file table (0: not open).
  int16_t CompanySlot = 0;
  int16_t OptionsSlot = 0;
  int16_t AssetSlot = 0;
  int16_t TaxSlot = 0;
  int16_t GLChartSlot = 0;

  int16_t ScreenPageLength = 20;  // lines of a screen report page

  // Asset maintenance: the tax tables read at its start, and the asset just saved
  // (asset code, for the ACE screen).
  TaxTables Tables;
  std::string CurrentAssetCode;
};

// The program's one block. Tests reset it with `FaShared() = FaSharedBlock{}`.
FaSharedBlock& FaShared();

// The fixed-assets data path (see the invariants).
std::string FixedAssetsDataPath();
// The company record's fixed-assets flag ("Y", "N", "C", "X").
char FixedAssetsInstalledFlag();

}  // namespace suite
