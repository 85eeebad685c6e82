// STKRUN, the inventory processing program ("INPROC.RTM"): its function table and
// the functions built so far. The main module (main.cpp) only runs StkrunProgram();
// tests run the same table in the in-memory terminal.
//
// Selections of the processing group, the same with and without point of sale: 1
// query inventory items, 2 enter inventory transactions, 3 assemble/disassemble items,
// 4 close current period. Any other selection takes the frame's "Implementation
// Error Encountered While Loading Program" path back to the menu.
#pragma once

#include "common/frame/module_frame.h"

namespace suite {

// The program as the frame runs it.
ModuleProgram StkrunProgram();

// Start-up after the parameter string: the point-of-sale link and the menu table.
void StartStkrun();

// Selection 1: Query Inventory Items.
void InquireInventoryItems();
// Selection 2: Enter Inventory Transactions.
void EnterInventoryTransactions();
// Selection 3: Assemble/Disassemble Items.
void AssembleDisassembleItems();
// Selection 4: Close Current Period.
void CloseInventoryPeriod();

}  // namespace suite
