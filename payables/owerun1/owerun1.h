// OWERUN1, the payables processing program ("APPROC1.RTM"): its function table
// and the functions built so far. The main module (main.cpp) only runs
// OwerunProgram(); tests run the same table in the in-memory terminal.
//
// Selections of the processing group it holds: 1 query vendors, 2 enter invoices
// (with the automatic invoices and the job-cost distribution), 3 enter credits (open
// credits and specific credits), 4 delete invoices (invoices, discounts not allowed,
// open credits and specific credits). Any other selection answers "Program not
// implemented" and returns to the payables menu.
#pragma once

#include "common/frame/module_frame.h"

namespace suite {

ModuleProgram OwerunProgram();

// Start-up after the parameter string: the record layouts of the options, vendor,
// auto-invoice, invoice and detail files.
void StartOwerun();

// Selection 1: a vendor's balances and its invoices, payments and credits.
void QueryVendors();
// Selection 2: invoices entered and posted vendor by vendor.
void EnterInvoices();
// Selection 3: open credits and specific credits entered and posted vendor by vendor.
void EnterCredits();
// Selection 4: invoices, discounts not allowed, open credits and specific credits
// deleted, with what undoes their postings.
void DeleteInvoices();

}  // namespace suite
