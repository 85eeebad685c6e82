// The lines of the "Change Item Numbers Control Report" (80 columns): the column
// heads under each page heading and one line per item renumbered, old key at the
// left and new key at the right.
#pragma once

#include <string>
#include <vector>

namespace suite::stkkeep2 {

inline constexpr const char* kItemNumberReportTitle = "Change Item Numbers Control Report";

std::vector<std::string> ItemNumberReportHeads();
std::string ItemNumberReportLine(const std::string& oldKey, const std::string& newKey);

}  // namespace suite::stkkeep2
