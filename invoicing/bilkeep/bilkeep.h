// BILKEEP, the invoicing maintenance program ("SIMAINT.RTM"): its function table.
// The main module (main.cpp) only runs BilkeepProgram(); tests run the same table
// in the in-memory terminal.
//
// Selections of the invoicing maintenance group: 1 ship-to addresses (the
// function the receivables maintenance program runs as well), 2 the invoicing
// options (with the customised invoice editor and the installation of invoicing).
#pragma once

#include "common/frame/module_frame.h"

namespace suite {

ModuleProgram BilkeepProgram();

// Start-up after the parameter string: the point-of-sale test and the run time's
// start-up services; started from the suite menu for a company whose invoicing
// installation has begun, it goes straight to the options, where the installation
// is finished or abandoned.
void StartBilkeep();
// The opener before a function: the ship-to addresses open through
// OpenInvoicingFiles with the options file shared and the inventory options read
// only; the options open their own files once they hold the module.
void OpenBilkeepFiles();

// Selection 2: the invoicing options.
void MaintainInvoicingOptions();

}  // namespace suite
