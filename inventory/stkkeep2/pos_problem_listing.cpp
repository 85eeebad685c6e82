// The problem item numbers of the point of sale; see pos_problems.h.
#include <string>

#include "inventory/lib/inventory_utilities.h"
#include "inventory/stkkeep2/control_report.h"
#include "inventory/stkkeep2/pos_problems.h"
#include "inventory/stkkeep2/screen_steps.h"
#include "runtime/core/text.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/reports/report_columns.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"

namespace suite::stkkeep2 {
namespace {

// Three passes over keyed files gather unusable numbers into one PosProblemList, which is then
// turned into text lines and printed one by one. ListProblemItems drives the work: it collects
// first, checks the status, and only then builds and prints lines. The passes run in a fixed order
// and the first failure ends the collecting, so a list that comes with a nonzero status is
// incomplete. Formatting is kept apart from reading, and the small helpers share one set of print
// columns.
void ShowVerifying(const char* what, const std::string& value, int width) {
  std::string shown = value;
  // The width goes into the field code as two digits, with a zero put before a single one: 15
  // gives "<A000015!", while 9 would give "<A000009!".
  InputField("[M1610L]Verifying " + std::string(what) + ": [H]<A0000" + (width < 10 ? "0" : "") + std::to_string(width) + "!",
             {shown});
}

// Splits the key by position: one character of type, then kDepartmentLength of department, then
// the item number. The key is padded first because substr throws when its start lies past the end
// of a short string. Columns 13, 25 and 42 must agree with KeyHeads.
std::string Line(const std::string& itemKey, const std::string& text) {
  const std::string key = PadText(itemKey, kItemKeyLength);
  std::string line;
  PutAt(line, 6, key.substr(0, 1));
  PutAt(line, 13, key.substr(1, kDepartmentLength));
  PutAt(line, 25, key.substr(1 + kDepartmentLength));
  PutAt(line, 42, text);
  return TrimTrailingBlanks(line);
}

std::vector<std::string> KeyHeads(const char* last) {
  std::string heads, rule;
  PutAt(heads, 1, " Item Type");
  PutAt(heads, 13, "Department");
  PutAt(heads, 25, "Item Number");
  PutAt(heads, 42, last);
  PutAt(rule, 1, " ---------");
  PutAt(rule, 13, "----------");
  PutAt(rule, 25, "-----------");
  // The rule is as long as the title passed in, so "Serial Number(s)" gets 16 dashes and "Problem
  // Description" 19.
  PutAt(rule, 42, std::string(std::string(last).size(), '-'));
  return {heads, rule};
}

}  // namespace

// Returns what was found so far even on failure, so the caller must look at `status` before using
// the list.
PosProblemList CollectPosProblems(const PosSetUpSlots& slots, int16_t& status) {
  PosProblemList found;
  // 1: item numbers not unique in their first 12 characters, by the supplement's key 3.
  std::vector<SupplementEntry> entries;
  status = PassOverKeyRange(slots.supplement, 3, "", "", [&](const PassEntry& e) {
    const ItemSupplementRecord s = ItemSupplementLayout().Unpack(e.record);
    ShowVerifying("Item Number", s.itemKey.substr(1 + kDepartmentLength), 15);
    entries.push_back({s.itemKey.substr(1 + kDepartmentLength), s.itemKey, s.description});
    return true;
  });
  if (status != 0) return found;
  // Numbers can only be compared with each other once all are gathered, so this waits until the
  // pass has ended without error.
  found.duplicates = NonUniqueItemNumbers(entries);
  // 2: item numbers in lower case or longer than 12 characters.
  status = PassOverKeyRange(slots.items, 1, "", "", [&](const PassEntry& e) {
    const std::string key = e.record.substr(0, kItemKeyLength);
    ShowVerifying("Item Number", key.substr(1 + kDepartmentLength), 15);
    // Each problem text becomes an entry of its own with the full key, so an item with two
    // problems takes two rows in the listing.
    for (const std::string& problem : ItemNumberProblems(key.substr(1 + kDepartmentLength)))
      found.items.push_back({key, problem});
    return true;
  });
  if (status != 0) return found;
  // 3: serial numbers in lower case.
  status = PassOverKeyRange(slots.units, 2, "", "", [&](const PassEntry& e) {
    const SerialUnitRecord unit = SerialUnitLayout().Unpack(e.record);
    ShowVerifying("Serial Number", unit.serialNumber, 25);
    // The item key is kept beside the serial number because the listing identifies the item by it;
    // an item with several such units gets a row for each.
    if (HasLowerCase(unit.serialNumber)) found.serials.push_back({unit.itemKey, unit.serialNumber});
    return true;
  });
  return found;
}

// Each kind of problem forms a section that is left out when it has no entries. The first section
// is laid out by item id, the other two by the parts of the key.
std::vector<std::string> PosProblemLines(const PosProblemList& p) {
  std::vector<std::string> lines;
  if (!p.duplicates.empty()) {
    lines.push_back("The following item numbers are not unique:");
    lines.push_back("");
    std::string number, rule;
    PutAt(number, 1, "Number");
    PutAt(number, 16, "Item ID");
    PutAt(number, 38, "Description");
    PutAt(rule, 1, std::string(12, '-'));
    PutAt(rule, 16, std::string(kItemKeyLength, '-'));
    PutAt(rule, 38, std::string(20, '-'));
    lines.insert(lines.end(), {"Duplicate", "Item", number, rule});
    for (const auto& group : p.duplicates) {
      for (size_t k = 0; k < group.size(); ++k) {
        std::string line;
        // Only the first row of a group shows the shared 12 characters; the rows below leave the
        // column blank, so they read as belonging to it. Padding comes before the cut, so a
        // shorter number still fills the column.
        if (k == 0) PutAt(line, 1, PadText(group[k].itemNumber, kItemNumberLength).substr(0, 12));
        PutAt(line, 16, PadText(group[k].itemKey, kItemKeyLength));
        PutAt(line, 38, PadText(group[k].description, 20));
        lines.push_back(TrimTrailingBlanks(line));
      }
      lines.push_back("");
    }
  }
  if (!p.items.empty()) {
    lines.push_back("The following item numbers cannot be used by the Point of Sale:");
    lines.push_back("");
    // The loop keeps the returned vector alive until it ends, so its strings can be moved out
    // instead of copied.
    for (std::string& h : KeyHeads("Problem Description")) lines.push_back(std::move(h));
    for (const auto& item : p.items) lines.push_back(Line(item.itemKey, item.problem));
    lines.push_back("");
  }
  if (!p.serials.empty()) {
    lines.push_back("The following serial numbers contain lower case characters:");
    lines.push_back("");
    for (std::string& h : KeyHeads("Serial Number(s)")) lines.push_back(std::move(h));
    for (const auto& serial : p.serials) lines.push_back(Line(serial.itemKey, TrimTrailingBlanks(serial.serialNumber)));
    lines.push_back("");
  }
  // Reached from the menu when nothing was found; after the set-up, ListProblemItems returns
  // before asking for lines.
  if (lines.empty()) lines.push_back("No item or serial number was found that the Point of Sale cannot use.");
  return lines;
}

void ListProblemItems(int mode, const PosSetUpSlots& slots) {
  auto& screen = SharedScreen();
  ControlReport report{kProblemListingTitle, 80, 5};
  // From the menu the destination is settled before the passes, so a user who backs out doesn't
  // wait for the files to be read.
  if (mode == 2) {
    ChooseReportOutput(1, "");
    if (screen.InputResult == 400 || screen.InputResult > 1) return;
  }
  ShowMarkup("[CM1410]Please wait...Verifying Point of Sale Information<>");
  int16_t status = 0;
  const PosProblemList problems = CollectPosProblems(slots, status);
  // A partial list could pass for a full one, so nothing is printed after a failed pass.
  if (status != 0) {
    ShowInventoryMessage("", "The point-of-sale information could not be verified (error " + std::to_string(status) + ").");
    return;
  }
  if (mode == 1) {
    if (problems.Empty()) return;
    if (!AskMessageBoxYesNo("151", "", "03]Do you want to print a list of these item numbers? (Y/N): <Y000001255>", true))
      return;
    ChooseReportOutput(1, "");
    if (screen.InputResult == 400 || screen.InputResult > 1) return;
  }
  // The report is opened only here, after every early return above, so leaving earlier starts no
  // report.
  if (!report.Open()) return;
  for (const std::string& line : PosProblemLines(problems)) report.Print({line});
  report.Close({"", " *** End of " + std::string(kProblemListingTitle) + " ***"});
}

}  // namespace suite::stkkeep2
