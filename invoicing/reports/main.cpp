// The invoicing reports program ("SIRPTS.RTM"): the frame runs its function table
// (invoicing/reports/invoicing_reports.h).
#include "invoicing/reports/invoicing_reports.h"

int main() { return suite::RunModuleProgram(suite::InvoicingReportsProgram()); }
