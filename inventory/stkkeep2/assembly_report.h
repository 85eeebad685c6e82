// The lines of the "Assembly Definition Control Report" (132 columns): the column
// heads, the main assembly item once, and one line per component added, edited or
// deleted.
#pragma once

#include <string>
#include <vector>

#include "inventory/lib/inventory_records.h"

namespace suite::stkkeep2 {

inline constexpr const char* kAssemblyReportTitle = "Assembly Definition Control Report";

std::vector<std::string> AssemblyReportHeads();
// "MAIN ASSEMBLY ITEM......:" with the item's key and description.
std::string MainAssemblyLine(const std::string& itemKey, const std::string& description);
// `label` ("ADD COMPONENT ITEM..:") with the component and its number required.
std::string ComponentChangeLine(const std::string& label, const std::string& componentKey,
                                const std::string& description, double required);

}  // namespace suite::stkkeep2
