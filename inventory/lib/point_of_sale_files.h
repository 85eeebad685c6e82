// The files of a company linked to a point of sale: the item supplement file (SUP)
// and the supplemental tax file (PSTAX) of the inventory, and, in the point-of-sale
// directory, the department, class, tax-table and store tables the supplement's codes
// are checked against.
//
// The tables are keyed files of 32-byte records whose text is NUL padded:
// - "DEPT.DAT" and "CLASS.DAT": 1-4 code (key 1), 5-27 name (key 2), 28-32 NULs;
//   code "0000" of both and department "9999" are fixed entries;
// - "TAXTBL.DAT": 1 the tax-table digit (key 1), 2-21 its name;
// - "STORMAIN.DAT": 1-2 the store number (key 1), 3-27 the store name.
//
// Invariants: a file or table that exists is left as it is; fixed entries already
// there count as added, so the set-up can run twice.
#pragma once

#include <string>

#include "inventory/lib/inventory_records.h"

namespace suite {

inline constexpr int kPosTableLength = 32;

// A text field of the point-of-sale tables: padded to `width`, trailing blanks as NULs.
std::string PosTableField(const std::string& text, size_t width);

// A department or class record as the point-of-sale files hold it.
std::string PosCodeRecord(const std::string& code, const std::string& name);

// The supplement a set-up gives an item: NewSupplementRecord with the item's prices A,
// B and C as the first three breaks, its inventory department as the point-of-sale
// department and class "0000".
ItemSupplementRecord SetUpSupplementRecord(const InventoryItemRecord& item);

// Creates what is missing; with demo data the supplements of the items on file and a
// department per inventory department. 0, or the status of the first failure.
int CreatePointOfSaleFiles(const std::string& dataPath, const std::string& companyCode,
                           const std::string& pointOfSaleDirectory, bool withDemoData);

}  // namespace suite
