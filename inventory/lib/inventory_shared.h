// The inventory part of the shared block: what the opener copies from the company,
// options and printer records, the slots of the inventory file table, the menu
// position table, and the current item the entry fields leave their values in.
//
// Invariants:
// - The generation files always stand in slots 3 to 9 (kItemFileSlot ...); the
//   optional slots (vendor, receivables distribution, point-of-sale supplement and
//   tables) are 0 when their file is not in the open table.
// - GenerationNumber is two digits whenever a table is open: the opener refuses any
//   other value before a file name is built from it.
// - The current-item values are blank padded to their field widths.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/records/suite_records.h"
#include "inventory/lib/inventory_records.h"

namespace suite {

// The generation files' fixed slots (the costing slot is kCostingFileSlot, 5).
inline constexpr int16_t kCompanyFileSlot = 1;
inline constexpr int16_t kInventoryOptionsSlot = 2;
inline constexpr int16_t kItemFileSlot = 3;
inline constexpr int16_t kExtendedDescriptionSlot = 4;
inline constexpr int16_t kComponentFileSlot = 6;
inline constexpr int16_t kSerialUnitSlot = 7;
inline constexpr int16_t kSerialTrackingSlot = 8;
inline constexpr int16_t kTransactionFileSlot = 9;

// The functions of the inventory menus, as indexes of the menu position table.
enum InventoryFunction : int {
  kMaintainItems = 0,
  kChangeItemNumbers,
  kPosDepartmentsAndClasses,
  kChangeItemPrices,
  kChangeCostingType,
  kMaintainAssemblies,
  kPosFileSetup,
  kMaintainUnitHistory,
  kMaintainInventoryOptions,
  kListPosInformation,
  kPosTaxSummary,
  kQueryItems,
  kEnterInventoryTransactions,
  kAssembleItems,
  kCloseInventoryPeriod,
  kStatusReport,
  kTransactionRegister,
  kValuationReport,
  kPriceList,
  kDepartmentalSummary,
  kReorderReport,
  kPhysicalInventoryReport,
  kToDateReports,
  kListItems,
  kAssemblyReports,
  kSpecificUnitReports,
  kRunStoredProcedures,
  kInventoryFunctionCount
};
// Selection number of each function within its group; -1 when not offered.
using InventoryMenuPositions = std::array<int16_t, kInventoryFunctionCount>;

struct InventorySharedBlock {
  // From the options record "IN".
  InventoryOptionsRecord Options;
  std::string GenerationNumber = "00";
  std::string AutoBackupFlags = std::string(kBackupCodes, 'N');  // all "N" in multi-user mode
  // From the company record.
  CompanyRecord Company;
  std::string DataPath;             // the inventory data path (parameter string 61-90)
  std::string PayablesPath;         // set when payables is installed "Y"
  std::string ReceivablesPath;      // set when receivables is installed "Y"
  std::string PayablesPeriodCode;   // payables options 23-24
  std::string ReceivablesPeriodCode;// receivables options 23-24
  // From the workstation's printer assignment record (positions 5-24).
  std::array<char, kReportPrinterEntries> ReportPrinterNumbers{};

  bool PointOfSaleLinked = false;
  InventoryMenuPositions MenuPositions{};

  // Optional slots of the file table (0: not open).
  int16_t VendorFileSlot = 0;
  int16_t ReceivablesDistributionSlot = 0;
  int16_t ItemSupplementFileSlot = 0;
  int16_t PosDepartmentSlot = 0;
  int16_t PosTaxTableSlot = 0;
  int16_t PosClassSlot = 0;
  int16_t PosStoreSlot = 0;

  // The current item of the entry fields.
  char CurrentItemType = kProductItem;
  std::string CurrentDepartment = std::string(kDepartmentLength, ' ');
  std::string CurrentItemNumber = std::string(kItemNumberLength, ' ');
  char CurrentCostingType = ' ';
  int16_t AddNewKeyFlag = 0;  // -1 when the user agreed to add a department or item not on file

  // Report page lengths of the screen and of disk files.
  int ScreenPageLength = 60;
  int DiskPageLength = 66;
};

// The program's one block. Tests reset it with `InventoryShared() = InventorySharedBlock{}`.
InventorySharedBlock& InventoryShared();

// The current item's key: type + department + item number.
std::string CurrentItemKey();

}  // namespace suite
