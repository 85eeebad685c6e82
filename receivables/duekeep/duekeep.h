// DUEKEEP1, the first receivables maintenance program ("DUEKEEP1.RTM"): its
// function table and its functions. The main module (main.cpp) only runs
// DuekeepProgram(); tests run the same table in the in-memory terminal.
//
// Selections of the maintenance group: 1 customers, 2 ship-to addresses (the
// function BILKEEP runs as well), 3 sales-tax records, 4 the G/L distribution
// file, 5 automatic transactions and, with point of sale, 6 the point-of-sale
// customer set-up. Customers, ship-to addresses and automatic transactions need
// the distribution and tax files to hold records.
#pragma once

#include "common/frame/module_frame.h"

namespace suite {

ModuleProgram DuekeepProgram();

// Start-up after the parameter string: the point-of-sale test, the run time's
// start-up services, the program-number table.
void StartDuekeep();
// The opener before each function: the whole receivables table, or for the
// point-of-sale set-up the company and options files only.
void OpenDuekeepFiles();

// The functions, as the dispatch loop calls them (each ends in the module menu).
void MaintainCustomersSelection();
void MaintainShipToSelection();
void MaintainAutomaticSelection();
void SetUpPointOfSaleCustomers();

void MaintainCustomers();
void MaintainSalesTaxRecords();
void MaintainDistributionFile();
void MaintainAutomaticTransactions();

}  // namespace suite
