// STKKEEP2, the second inventory maintenance program ("STKKEEP2.RTM"): its function
// table and the seven functions it holds. The main module (main.cpp) only runs
// Stkkeep2Program(); tests run the same table in the in-memory terminal.
//
// Selections of the maintenance group, by the menu position table (with point of
// sale / without): K change item numbers 2/-, G point-of-sale departments and
// classes 3/-, P change item prices 4/2, A assembly definitions 6/4, F point-of-sale
// file set-up 7/-, Z specific-unit history 8/5, O inventory options 9/6. The other
// maintenance selections belong to STKKEEP1 and answer "Implementation Error
// Encountered While Loading Program." with the module menu.
#pragma once

#include "common/frame/module_frame.h"

namespace suite {

// The program as the frame runs it.
ModuleProgram Stkkeep2Program();

// Start-up after the parameter string: the point-of-sale link, the menu table, and a
// begun installation continued in the options.
void StartStkkeep2();
// Runs the function of the current selection.
void RunStkkeep2Selection();

void ChangeItemPrices();
void MaintainAssemblies();
void MaintainSpecificUnitHistory();
void MaintainInventoryOptions();
void ChangeItemNumbers();
void MaintainPosDepartmentsAndClasses();
void SetUpPointOfSaleFiles();

}  // namespace suite
