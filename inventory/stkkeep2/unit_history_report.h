// The lines of the two reports of specific-unit history: "Maintain Specific Unit
// History" (a unit's fields as they are now and as they were) and "Purge Tracking
// Records Control Report" (one line per record purged); 80 columns each.
#pragma once

#include <string>
#include <vector>

#include "inventory/lib/inventory_records.h"

namespace suite::stkkeep2 {

inline constexpr const char* kHistoryReportTitle = "Maintain Specific Unit History";
inline constexpr const char* kPurgeReportTitle = "Purge Tracking Records Control Report";

std::vector<std::string> HistoryReportHeads();
// The unit's block: its item and serial number, each field now and as it was, a rule.
std::vector<std::string> HistoryChangeLines(const SerialTrackingRecord& now, const SerialTrackingRecord& was);

std::vector<std::string> PurgeReportHeads();
std::string PurgedRecordLine(const SerialTrackingRecord& record);

}  // namespace suite::stkkeep2
