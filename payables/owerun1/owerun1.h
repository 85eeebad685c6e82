// OWERUN1, the payables processing program ("APPROC1.RTM"): its function table
// and the functions built so far. The main module (main.cpp) only runs
// OwerunProgram(); tests run the same table in the in-memory terminal.
//
// Selections of the processing group it holds: 1 query vendors, 2 enter invoices,
// 3 enter credits, 4 delete invoices. Enter Invoices has its vendor prompt (with a
// vendor added on the fly) and no invoice entry yet; the other three, and any other
// selection, answer "Program not implemented" and return to the payables menu.
#pragma once

#include "common/frame/module_frame.h"

namespace suite {

ModuleProgram OwerunProgram();

// Start-up after the parameter string: the record layouts of the options, vendor,
// auto-invoice, invoice and detail files.
void StartOwerun();

// Selection 2: the vendor prompt of Enter Invoices.
void EnterInvoices();

}  // namespace suite
