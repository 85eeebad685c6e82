// Inventory files of a new company: the options file with its first record and the
// seven files of generation "00", and on request the demo items (one of each costing
// type, with buckets, specific units and a sold unit's history). A company linked to a
// point of sale gets the supplement file and the point-of-sale tables as well.
//
// Invariants:
// - A file that exists already is left as it is (never emptied); only missing files are
//   created, so running the set-up twice loses nothing.
// - Every record is added under key 1 first and then under its other keys, as every
//   writer of these files does; a department gets its department-index entry once.
#pragma once

#include <string>

#include "inventory/lib/inventory_records.h"

namespace suite {

// Creates a keyed file unless it exists; 0 when it is there afterwards.
int16_t CreateFileUnlessPresent(const FileCreateBlock& block);

// The file type number and record layout of the options file (INCOMP).
inline constexpr int16_t kInventoryOptionsFileType = 259;
// The creation block of the options file `name`: one unique key of two characters.
FileCreateBlock InventoryOptionsCreateBlock(const std::string& name);

// The options record a new business starts with:
// - no controller or operator password (the options function asks for none);
// - Use Menus "Y", Allow Changes/Deletions "Y", Force Control Reports "N";
// - Keep Year-To-Date Detail "Y": the transaction register is kept across periods so
//   year-to-date reports work from the first period;
// - generation "00"; Grand Totals Page "N";
// - default costing type "A" (moving average: the simplest that follows purchase
//   prices); Keep Specific Unit History "Y" (sold serial numbers can be traced);
// - every automatic-backup code "N" (no backups are made by these programs).
InventoryOptionsRecord DefaultInventoryOptions();

// 0 on success, else the file status of the first failure.
int CreateInventoryCompanyFiles(const std::string& dataPath, const std::string& companyCode, bool withDemoData);

}  // namespace suite
