// The point-of-sale presence test (CCISPOS): a company is linked to the point-of-sale
// product when "SUPPCOMP.DAT" in the current directory holds a "PS" record for it.
//
// Invariants: the file is only read; a missing file means no link; records are read
// by number from 1 up to the first one that cannot be read.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace suite {

// Reads record `number` (1-based) into `record`; false past the last record.
using ReadNumberedRecord = std::function<bool(int32_t number, std::string& record)>;

// The point-of-sale directory of `companyCode` (trimmed on both sides), or nothing.
std::optional<std::string> FindPointOfSaleDirectory(const ReadNumberedRecord& read,
                                                    std::string_view companyCode);

}  // namespace suite

namespace suite {

// CCISPOS: -1 when "SUPPCOMP.DAT" in the current directory holds a "PS" record of
// the current company (ProgramShared().CompanyCode), its directory then left in
// SuiteCopies().PointOfSaleDirectory; else 0. Closes the open-file table, so main
// modules call it before their area opener.
int HasPointOfSaleLink();

}  // namespace suite
