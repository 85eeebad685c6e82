// The inventory module menu: the table that maps each function to its selection
// number in its group (which differs with and without point of sale), the menu
// lines, the program file of each function, and ShowInventoryMenu, the module
// menu every inventory program links and every error trap resumes into.
//
// Invariants:
// - A function is continued in the running program only when it belongs to that
//   program's file and the menu was entered without a failure (FileStatus 0);
//   otherwise the program file is started anew.
// - The menu lines are fixed texts of this module; nothing from a record is spliced
//   into the menu's markup.
// - "Use Menus" "N" means no module menu after a function: the user goes back to
//   the suite menu instead. A program the suite menu started with selection 00
//   still shows the menu, since no function has run yet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "inventory/lib/inventory_shared.h"

namespace suite {

struct InventoryFunctionEntry {
  char letter;
  const char* text;        // " I - Maintain Inventory Items"
  int group;               // 1 maintenance, 2 processing, 3 reports
  int16_t withPointOfSale; // selection number, -1 not offered
  int16_t withoutPointOfSale;
};
const InventoryFunctionEntry& InventoryFunctionOf(InventoryFunction function);

// DefineInventoryMenuPositions: the selection of every function for the given link.
void DefineInventoryMenuPositions(bool pointOfSale, InventoryMenuPositions& table);
// The function that group + selection name, or kInventoryFunctionCount for none.
InventoryFunction FunctionAtSelection(const InventoryMenuPositions& table, int group, int selection);

struct InventoryMenuLine {
  std::string text;  // " E - Enter Inventory Transactions <100>"
  char key;
  int group;
  int selection;
  std::string program;
  bool isImport = false;
};

// AddImportMenuEntry: inserts " " + letter + " - Import From Additional Modules <100>"
// at the end of group 2 and moves the later lines down. The counts and first lines
// (1-based) are updated.
void AddImportMenuEntry(std::vector<std::string>& items, int& firstOfGroup2, int& countOfGroup2,
                        int& firstOfGroup3, int& total, char letter);

// The lines of the menu in their order: groups of 6, 4 and 11 lines, 9, 4 and 13
// with point of sale, the import line when the parameter string's flag is set, the
// QRX line when "QRX.EXE" exists.
std::vector<InventoryMenuLine> BuildInventoryMenuLines(bool pointOfSale, bool importFlag, bool queryProgramExists);

// The program file that holds a function: "STKKEEP1.RTM" for I and T,
// "STKKEEP2.RTM" for the other maintenance functions, "INPROC.RTM" for processing,
// "INRPTS.RTM" for reports.
std::string InventoryProgramFileFor(const InventoryMenuPositions& table, int group, int selection);

// ShowModuleMenu of the inventory programs.
void ShowInventoryMenu();

}  // namespace suite
