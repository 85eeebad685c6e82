// Sales-tax maintenance rules: a new code as it starts, the bracket tables (a 99
// ends a table), the status a code shows, the control report's lines and the write
// of a code.
//
// Invariants: codes are never removed, only deactivated and activated again; a
// blank status is active; every number of a new code is 0; the sales totals that
// entry and invoicing add to are never changed here (a write reads the record
// again under the unit and keeps its totals).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "receivables/lib/ar_records.h"

namespace suite {

// A new code as maintenance starts it: every text blank (the status too), every
// number 0.
SalesTaxRecord NewMaintainedTaxCode(std::string_view code);

// A bracket value of two blanks on file (8224) reads as 0.
void ReadBracketsAsStored(SalesTaxRecord& tax);

// The values after the first 99 of a table become 0; the index of that 99, or 10.
size_t EndBracketTable(std::array<int16_t, 11>& brackets);

// "Active     " or "Deactivated", as the form shows the status.
std::string TaxStatusText(const SalesTaxRecord& tax);

// The control report's entries: every field of an added code, or the new and old
// value of every field of a changed one.
std::vector<std::string> SalesTaxReportBlock(const SalesTaxRecord& tax);
std::vector<std::string> SalesTaxChangeLines(const SalesTaxRecord& now, const SalesTaxRecord& before);

// Writes the code as one unit: added under key 1 (125 when it is on file), or
// rewritten with the sales totals on file kept. 0 or the failure.
int16_t WriteSalesTaxCode(const SalesTaxRecord& tax, bool isNew);

}  // namespace suite
