// The item-number control report lines; see item_number_report.h.
#include "inventory/stkkeep2/item_number_report.h"

#include "inventory/lib/inventory_records.h"
#include "runtime/core/text.h"
#include "runtime/reports/report_columns.h"

namespace suite::stkkeep2 {

// Builds the head lines and the detail lines of the renumbering report as plain text. The same
// four heads are placed twice, from column 4 for the old key and from column 44 for the new one,
// so both halves keep the same offsets: 7 to the department and 16 to the item number.
std::vector<std::string> ItemNumberReportHeads() {
  std::string title, item, names, rule;
  for (const int at : {4, 44}) {
    PutAt(title, at, at == 4 ? "--------- OLD ITEM ID ---------" : "--------- NEW ITEM ID ---------");
    PutAt(item, at, "ITEM");
    PutAt(names, at, "TYPE");
    PutAt(names, at + 7, "DEPT");
    PutAt(names, at + 16, "ITEM NUMBER");
    PutAt(rule, at, "----");
    PutAt(rule, at + 7, "----");
    PutAt(rule, at + 16, std::string(kItemNumberLength, '-'));
  }
  return {title, item, names, rule};
}

std::string ItemNumberReportLine(const std::string& oldKey, const std::string& newKey) {
  std::string line;
  // Padding first keeps the substr calls below within range when a key is short. Character 0 is
  // the type, the next kDepartmentLength are the department, and the rest is the item number.
  const std::string from = PadText(oldKey, kItemKeyLength), to = PadText(newKey, kItemKeyLength);
  PutAt(line, 5, from.substr(0, 1));
  PutAt(line, 12, from.substr(1, kDepartmentLength));
  PutAt(line, 20, from.substr(1 + kDepartmentLength));
  PutAt(line, 45, to.substr(0, 1));
  PutAt(line, 52, to.substr(1, kDepartmentLength));
  PutAt(line, 60, to.substr(1 + kDepartmentLength));
  return TrimTrailingBlanks(line);
}

}  // namespace suite::stkkeep2
