// Opening the inventory files: the company record, the options record "IN", the
// workstation's printer assignments, the payables and receivables options when
// those modules are installed, and the file table of the current generation with
// the open mode of the options file chosen by the function about to run. Every
// inventory program calls OpenInventoryFiles at start and after every function.
//
// Invariants:
// - Every failure has been shown to the user and the module menu has run before the
//   opener returns; FileStatus is then -1 (0 on success), so the dispatch loop never
//   runs a function over a half-opened table.
// - The table is always opened whole, in one call; a slot variable of
//   InventoryShared() is 0 for a file that is not in the table.
// - File names are built only from checked codes: the generation, the payables and
//   receivables period codes and the point-of-sale directory are refused with a
//   message before any name exists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "inventory/lib/inventory_shared.h"

namespace suite {

// What the file table depends on.
struct InventoryFileTableInputs {
  int group = 0;  // 1 maintenance, 2 processing, 3 reports
  int selection = 0;
  bool pointOfSale = false;
  std::string companyCode;
  std::string generation;
  std::string dataPath;  // inventory data path
  bool payablesInstalled = false;
  std::string payablesPath;
  std::string payablesPeriodCode;
  bool receivablesInstalled = false;
  std::string receivablesPath;
  std::string receivablesPeriodCode;
  std::string pointOfSaleDirectory;
};

enum class InventorySlotRole { Company, Options, Items, ExtendedDescriptions, Costing, Components, SerialUnits,
                               SerialTracking, Transactions, Vendors, ReceivablesDistribution, Supplement,
                               PosDepartments, PosTaxTables, PosClasses, PosStore };

struct InventoryTableSlot {
  InventorySlotRole role;
  std::string fileName;
  std::string description;
  int16_t mode;
};

// The table in slot order (slot k is entry k - 1), or an empty table and `fault` set
// when a code or path would make a bad file name.
std::vector<InventoryTableSlot> PlanInventoryFileTable(const InventoryFileTableInputs& inputs, std::string& fault);

// The open mode of the options file for a function: maintenance 15 for P, T, O and
// K, else 6; processing 14 for Q, 6 for E, 15 for W and C; reports 15 for R, else 14.
int16_t InventoryOptionsFileMode(int group, int selection, bool pointOfSale);
// Whether the function opens the point-of-sale department, tax, class and store
// files (maintenance I, G, A and Z, processing E), point of sale being linked.
bool UsesPointOfSaleTables(int group, int selection, bool pointOfSale);

// A point-of-sale file in the point-of-sale directory, joined with either separator;
// empty when the directory is refused.
std::string PointOfSaleFileName(const std::string& directory, const std::string& file);

// OpenInventoryFiles: see the file comment. FileStatus 0 or -1.
void OpenInventoryFiles();

}  // namespace suite
