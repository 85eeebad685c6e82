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

// The class and asset range of the fixed-asset reports and their report date, set by
// the range prompts (fa_report_range.h) and read by every schedule. The key range is
// that of asset key 2: class + asset.
struct FaReportRange {
  static constexpr char kFirst = '\0';  // the range of "all": six characters of code 0
  static constexpr char kLast = '\x7E';  // to six of code 126
  std::string startClass = std::string(6, kFirst);
  std::string endClass = std::string(6, kLast);
  std::string startAsset = std::string(6, kFirst);
  std::string endAsset = std::string(6, kLast);
  bool assetRangeChosen = false;
  int promptMode = 1;         // 1 ask for classes (then assets in one class), 2 assets only
  int16_t reportDate = 0;     // day number; 0 until a program sets it

  std::string FromKey() const { return startClass + startAsset; }
  // The last key of the range; "" (to the last entry) for all classes and assets, so
  // that no code of the file escapes a whole-file report.
  std::string ToKey() const {
    const std::string last(6, kLast);
    return endClass == last && endAsset == last ? std::string() : endClass + endAsset;
  }
  void SetAll() {
    startClass = startAsset = std::string(6, kFirst);
    endClass = endAsset = std::string(6, kLast);
    assetRangeChosen = false;
  }
};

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

  // The reports: their range and date, the year-end flag ('Y' while Process End of
  // Year runs the schedules) and the abort flag a schedule sets when the user breaks
  // it off or its output fails.
  FaReportRange Range;
  char YearEnd = 'N';
  bool Aborted = false;
};

// The program's one block. Tests reset it with `FaShared() = FaSharedBlock{}`.
FaSharedBlock& FaShared();

// The fixed-assets data path (see the invariants).
std::string FixedAssetsDataPath();
// The company record's fixed-assets flag ("Y", "N", "C", "X").
char FixedAssetsInstalledFlag();

}  // namespace suite
