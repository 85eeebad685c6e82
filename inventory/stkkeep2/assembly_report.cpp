// The assembly definition control report lines; see assembly_report.h.
#include "inventory/stkkeep2/assembly_report.h"

#include "runtime/core/text.h"
#include "runtime/reports/report_columns.h"

namespace suite::stkkeep2 {
namespace {

// The key is cut by position: first character the type, the next kDepartmentLength the department,
// the rest the item number. Padding it to full length first matters, because substr throws when
// its start lies beyond the end of a short key. The columns 29, 39, 51 and 72 must match those in
// AssemblyReportHeads.
void PutKey(std::string& line, const std::string& itemKey, const std::string& description) {
  const std::string key = PadText(itemKey, kItemKeyLength);
  PutAt(line, 29, key.substr(0, 1));
  PutAt(line, 39, key.substr(1, kDepartmentLength));
  PutAt(line, 51, key.substr(1 + kDepartmentLength));
  PutAt(line, 72, PadText(description, 20));
}

}  // namespace

std::vector<std::string> AssemblyReportHeads() {
  std::string names, rule;
  const struct {
    int column;
    const char* name;
  } heads[] = {{29, "TYPE"}, {39, "DEPARTMENT"}, {51, "ITEM NUMBER"}, {72, "DESCRIPTION"}, {98, "# REQUIRED"}};
  for (const auto& h : heads) {
    PutAt(names, h.column, h.name);
    // Each name is underlined by as many dashes as it has characters, so "TYPE" gets four.
    PutAt(rule, h.column, std::string(std::string(h.name).size(), '-'));
  }
  return {names, rule, ""};
}

std::string MainAssemblyLine(const std::string& itemKey, const std::string& description) {
  std::string line;
  PutAt(line, 1, "MAIN ASSEMBLY ITEM......:");
  PutKey(line, itemKey, description);
  return TrimTrailingBlanks(line);
}

std::string ComponentChangeLine(const std::string& label, const std::string& componentKey,
                                const std::string& description, double required) {
  std::string line;
  PutAt(line, 5, label);
  PutKey(line, componentKey, description);
  // The picture is ten characters wide, exactly the width of the head "# REQUIRED" at the same
  // column.
  PutAt(line, 98, FormatPicture(required, "#######.##"));
  return TrimTrailingBlanks(line);
}

}  // namespace suite::stkkeep2
