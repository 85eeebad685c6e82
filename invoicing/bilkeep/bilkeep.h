// BILKEEP, the invoicing maintenance program ("SIMAINT.RTM"): its function table.
// The main module (main.cpp) only runs BilkeepProgram(); tests run the same table
// in the in-memory terminal.
//
// Selections of the invoicing maintenance group: 1 ship-to addresses (the
// function the receivables maintenance program runs as well), 2 the invoicing
// options (not built yet: it answers as a selection without its program part).
#pragma once

#include "common/frame/module_frame.h"

namespace suite {

ModuleProgram BilkeepProgram();

// Start-up after the parameter string: the point-of-sale test and the run time's
// start-up services.
void StartBilkeep();
// The opener before a function: the ship-to addresses open through
// OpenInvoicingFiles with the options file shared and the inventory options read only.
void OpenBilkeepFiles();

}  // namespace suite
