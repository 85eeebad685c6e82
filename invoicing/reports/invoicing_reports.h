// The invoicing reports program ("SIRPTS.RTM"): its function table. The main module
// (main.cpp) only runs InvoicingReportsProgram(); tests run the same table in the
// in-memory terminal.
//
// Selections of the invoicing reports group: 1 print invoices; the invoice
// register, the backorder report and the inventory activity report (2-4) are not
// part of this program and answer that the program selected does not exist.
#pragma once

#include "common/frame/module_frame.h"

namespace suite {

ModuleProgram InvoicingReportsProgram();

// The opener before Print Invoices: the invoicing start-up (the reports' table),
// then the invoicing module's shared hold.
void OpenInvoicingReportFiles();

// Selection 1: which invoices, which form, the range, the message, the output,
// then PrintInvoices; again until the user leaves.
void PrintInvoicesFrontEnd();

}  // namespace suite
