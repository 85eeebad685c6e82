// Assembling and disassembling items; see assembly.h.
#include "inventory/lib/assembly.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "inventory/lib/cost_layers.h"
#include "inventory/lib/costing_file.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/inventory_writers.h"
#include "inventory/lib/report_lines.h"
#include "inventory/lib/specific_units.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

// Below this an average cost is not recomputed: on hand + N is as good as zero.
constexpr double kNoQuantity = 0.009;
// The lock list holds seven records a call, and three lock numbers keep their lists.
constexpr int kLockEntries = kLockListSize;
constexpr int kLockNumbers = kMaxLockNumber;

// Only products have their valuation moved here and can limit how many units are built. Items of
// another type still add their cost to the assembly and still get register records.
bool IsProduct(const InventoryItemRecord& item) { return item.itemType == kProductItem; }
// Costing types L and F keep their cost layers in a record of the costing file. ReadLayers,
// PlanAssembly and RewriteItem must agree on this test, or an item would be planned with layers
// that were never read.
bool Layered(const InventoryItemRecord& item) {
  return IsProduct(item) && (item.costingType == 'L' || item.costingType == 'F');
}
bool MayGoNegative(const InventoryItemRecord& item) { return item.negativeAllowed == 'Y'; }
// The period quantities are stored as float, so the result is rounded to two places before use.
// The exact comparisons with 0 in SettleValuation and PlanAssembly rely on this.
double OnHand(const InventoryItemRecord& item) { return RoundToPlaces(QuantityOnHand(item), 2); }
double Available(const InventoryItemRecord& item) { return RoundToPlaces(QuantityAvailable(item), 2); }

// Whole units of `quantity` / `per`, never below 0.
int WholeUnits(double quantity, double per) {
  // A zero or negative `per` would divide by zero or turn the sign, and a negative stock supports
  // no unit at all, so both give 0.
  if (per <= 0 || quantity <= 0) return 0;
  // The small addition keeps an exact fit from being lost in binary arithmetic: 0.3 / 0.1 comes
  // out just under 3 and would otherwise be floored to 2.
  return static_cast<int>(std::floor(quantity / per + 1e-9));
}

// Call this after the quantities and the valuation have been moved, since it tests the new on-hand
// figure. With nothing on hand, or less than half a cent of value left, the valuation becomes
// exactly 0, so rounding residue does not stay on an empty item. A negative current cost is raised
// to 0.
void SettleValuation(InventoryItemRecord& item) {
  if (!IsProduct(item)) return;
  if (std::fabs(item.valuation) < 0.005 || OnHand(item) == 0) item.valuation = 0;
  if (item.currentCost < 0) item.currentCost = 0;
}

// Quantity and value effect carry the same sign, negative for what leaves stock, so the unit cost
// comes out positive: -6 units worth -15.00 give 2.50. A zero quantity gives unit cost 0 instead
// of a division by zero.
InventoryTransactionRecord RegisterRecord(const InventoryItemRecord& item, const AssemblyInput& in, const char* code,
                                          double quantity, double valueEffect) {
  InventoryTransactionRecord t = InventoryTransactionLayout().Blank();
  t.itemType = item.itemType;
  t.department = item.department;
  t.itemNumber = item.itemNumber;
  t.generation = in.generation;
  t.date = in.date;
  t.code = code;
  t.quantity = static_cast<float>(quantity);
  t.unitPrice = 0;
  t.unitCost = quantity != 0 ? RoundToPlaces(valueEffect / quantity, 2) : 0;
  return t;
}

std::string Trimmed(std::string_view text) { return TrimTrailingBlanks(text); }
// "P HW  HAMMER-ASM": type, department and item number apart.
std::string KeyText(const std::string& key) {
  // Padding to the full key length first keeps the substr calls within the string when a key
  // arrives with its trailing blanks cut off.
  const std::string padded = PadText(key, kItemKeyLength);
  return TrimTrailingBlanks(padded.substr(0, 1) + " " + padded.substr(1, kDepartmentLength) + " " +
                            padded.substr(1 + kDepartmentLength));
}

}  // namespace

// ---- The checks -----------------------------------------------------------------------

AssemblySupport CheckAssemblySupport(const std::vector<AssemblyPart>& parts, int units) {
  // Finds the largest number of units that every component can cover, starting from the number
  // asked for and lowering it at each shortage. With 10 units asked, a component listed at 2 and
  // again at 1 per unit needs 30; if 20 are available, 20 / 3 allows 6 units. The shortage is
  // listed with the full 30 needed, not the amount for 6.
  AssemblySupport support;
  support.supportable = units;
  // One component listed twice needs both amounts.
  std::vector<std::string> order;
  // The map adds up amounts by key while `order` keeps the sequence of the component list, so
  // shortages are reported in that sequence and not in key order. The pointers refer into `parts`,
  // which must not change during the call.
  std::map<std::string, std::pair<double, const InventoryItemRecord*>> need;
  for (const AssemblyPart& p : parts) {
    if (p.item.componentStatus == 'S') continue;
    const std::string key = ItemKeyOf(p.item);
    if (need.find(key) == need.end()) {
      order.push_back(key);
      need[key] = {0.0, &p.item};
    }
    need[key].first += p.component.required;
  }
  for (const std::string& key : order) {
    const auto& [perUnit, item] = need[key];
    // An item that may go negative never limits the assembly, however little is available.
    if (!IsProduct(*item) || MayGoNegative(*item)) continue;
    const double needed = perUnit * units;
    const double available = Available(*item);
    if (available >= needed) continue;
    support.supportable = std::min(support.supportable, WholeUnits(available, perUnit));
    support.deficient.push_back({key, item->description, needed, available});
  }
  return support;
}

int DisassemblySupport(const InventoryItemRecord& assembly, int units) {
  // As with components, an item that is not a product or may go negative sets no limit. Otherwise
  // only whole units count: with 4.5 available, a request for 5 is cut to 4.
  if (!IsProduct(assembly) || MayGoNegative(assembly)) return units;
  const double available = Available(assembly);
  return units > available ? WholeUnits(available, 1) : units;
}

// ---- The plan -------------------------------------------------------------------------

AssemblyPlan PlanAssembly(const AssemblyInput& in) {
  // Works on copies only and touches no file, so the caller can drop the plan without anything to
  // undo. Both modes handle the components first, because the cost of an assembled unit is the sum
  // of what its components gave up.
  AssemblyPlan plan;
  const bool assembling = in.mode == AssemblyMode::Assemble;
  const double n = in.units;
  for (const AssemblyPart& p : in.parts)
    if (p.item.componentStatus != 'S' && IsProduct(p.item) && p.item.costingType == 'U') {
      plan.messageCode = 125;  // a specific-unit item is never a component
      return plan;
    }

  // A component listed twice shares one PlannedItem, so its second line starts from the quantity,
  // cost and layers the first line left. `before` runs parallel to plan.components and holds the
  // on-hand quantity ahead of the first line.
  std::map<std::string, size_t> index;
  std::vector<double> before;
  double total = 0;
  for (const AssemblyPart& p : in.parts) {
    const std::string key = ItemKeyOf(p.item);
    if (p.item.componentStatus == 'S') {
      if (std::find(plan.skipped.begin(), plan.skipped.end(), key) == plan.skipped.end()) plan.skipped.push_back(key);
      continue;
    }
    if (index.find(key) == index.end()) {
      index[key] = plan.components.size();
      plan.components.push_back({p.item, false, p.layers});
      before.push_back(OnHand(p.item));
    }
    // This reference is taken anew for each part because a push_back in a later pass may move the
    // vector's elements.
    PlannedItem& w = plan.components[index[key]];
    InventoryItemRecord& item = w.item;
    const double q = p.component.required * n;
    const double onHand = OnHand(item);
    const double cost = item.currentCost;
    if (assembling) {
      // The default is quantity times current cost. It stands for unlayered items, for layered
      // ones that may go negative and have nothing available, and whenever the layers yield no
      // cost.
      double used = q * cost;
      if (Layered(item) && !(MayGoNegative(item) && Available(item) <= 0)) {
        const LayerIssue issue = IssueFromLayers(w.layers, q, cost, onHand, kInventoryLayerPolicy);
        // The layers' own cost replaces the default, so units drawn from layers of different cost
        // are charged at what those layers hold.
        if (issue.costed) used = issue.totalCost;
        // The flag is only ever raised here: a second line that leaves the layers alone must not
        // cancel the rewrite the first line needs.
        w.layersChanged = w.layersChanged || issue.changed;
        item.currentCost = NextLayerCost(w.layers, cost);
      }
      total += used;
      // The quantity moves through a period counter; no on-hand figure is stored here. OnHand is
      // worked out again from the record afterwards.
      item.periodComponents = static_cast<float>(item.periodComponents + q);
      if (IsProduct(item)) item.valuation -= used;
      plan.registerRecords.push_back(RegisterRecord(item, in, "ACM", -q, -used));
    } else {
      // Parts taken back are valued at their own current cost, not at a share of the assembly's
      // cost. The two sides of a disassembly can therefore differ in value.
      const double value = q * cost;
      if (Layered(item)) {
        const LayerAdd add = AddLayer(w.layers, in.date, q, cost, onHand);
        if (add.added) {
          w.layersChanged = true;
          item.currentCost = NextLayerCost(w.layers, cost);
        }
      } else if (item.costingType == 'A' && std::fabs(onHand + q) > kNoQuantity) {
        // The value added is q x cost, so the average stays where it was apart from rounding: 10
        // on hand and 5 returned at 2.00 give 30.00 / 15 = 2.00. The quantity guard avoids
        // dividing by a sum that is practically zero.
        item.currentCost = (onHand * cost + value) / (onHand + q);
      }
      total += value;
      if (IsProduct(item)) {
        item.valuation += value;
        item.periodReceived = static_cast<float>(item.periodReceived + q);
      }
      plan.registerRecords.push_back(RegisterRecord(item, in, "DCM", q, value));
    }
    // This runs after each line, so a component used up completely carries no leftover value into
    // its next line.
    SettleValuation(item);
  }

  PlannedItem& a = plan.assembly;
  a.item = in.assembly;
  a.layers = in.assemblyLayers;
  InventoryItemRecord& item = a.item;
  // Quantity and cost are taken before the item is changed; the averages, the layer calls and the
  // final move all need the earlier figures.
  const double onHand = OnHand(item);
  const double cost = item.currentCost;
  if (assembling) {
    const double unitCost = n > 0 ? total / n : 0;
    if (Layered(item)) {
      const LayerAdd add = AddLayer(a.layers, in.date, n, unitCost, onHand);
      a.layersChanged = add.added;
      // With a layer added, the current cost follows the layers; without one, it becomes the cost
      // of the units just built.
      item.currentCost = add.added ? NextLayerCost(a.layers, cost) : unitCost;
    } else if (item.costingType == 'A') {
      // The average weighs old stock against the new units: 5 on hand at 10.00 plus 3 units built
      // for 36.00 give 86.00 / 8 = 10.75.
      if (std::fabs(onHand + n) > kNoQuantity) item.currentCost = (onHand * cost + total) / (onHand + n);
    } else if (item.costingType == 'U') {
      item.currentCost = unitCost;
    }
    if (IsProduct(item)) {
      item.periodReceived = static_cast<float>(item.periodReceived + n);
      item.valuation += total;
    }
    plan.registerRecords.push_back(RegisterRecord(item, in, "ASM", n, total));
    plan.unitCost = unitCost;
  } else {
    double value = n * cost;
    // An item that may go negative and has nothing on hand is valued at its current cost, and its
    // layers are left alone.
    const bool fromLayers = Layered(item) && (!MayGoNegative(item) || onHand > 0);
    if (fromLayers) {
      const LayerIssue issue = IssueFromLayers(a.layers, n, cost, onHand, kInventoryLayerPolicy);
      if (issue.costed) value = issue.totalCost;
      a.layersChanged = issue.changed;
      item.currentCost = NextLayerCost(a.layers, cost);
    } else if (IsProduct(item) && item.costingType == 'U') {
      // The removed unit's own cost, which PostAssembly takes from its serial record, replaces the
      // item's current cost as the value.
      value = in.unitCost * n;
      item.currentCost = in.unitCost;
    }
    if (IsProduct(item)) {
      // Taking assemblies apart counts as a downward adjustment, not as component use or a
      // negative receipt.
      item.periodAdjusted = static_cast<float>(item.periodAdjusted - n);
      item.valuation -= value;
      if (fromLayers) {
        const double left = OnHand(item);
        // For an item drawn from layers the subtraction above is overridden: the valuation becomes
        // the value of the remaining layers. Stock below zero has no layers to stand for it and is
        // valued at the current cost, so -2 on hand at 7.50 gives -15.00.
        item.valuation = left > 0 ? CostLayersValue(a.layers) : left < 0 ? left * item.currentCost : 0;
      }
    }
    plan.registerRecords.push_back(RegisterRecord(item, in, "DIS", -n, -value));
    plan.unitCost = n > 0 ? value / n : 0;
  }
  SettleValuation(item);
  // In both modes this is the components' total. When disassembling, it is what the parts were
  // taken back at, while plan.unitCost comes from the value removed from the assembly.
  plan.totalCost = total;

  for (size_t k = 0; k < plan.components.size(); ++k)
    plan.moves.push_back({ItemKeyOf(plan.components[k].item), before[k], OnHand(plan.components[k].item), false});
  // The assembly's move must stay last and be the one marked main, since AssemblyReportLines takes
  // it from the back of the list.
  plan.moves.push_back({ItemKeyOf(item), onHand, OnHand(item), true});
  return plan;
}

// ---- The reports ------------------------------------------------------------------------

std::vector<std::string> AssemblyReportHeadings() {
  std::string names, rules;
  // The columns here must match those in AssemblyReportLines, or the figures no longer stand under
  // their headings.
  const struct { int column; const char* name; int width; } columns[] = {
      {10, "Type", 4}, {15, "Dept", 4}, {20, "Item #", 15}, {38, "Quantity WAS", 12}, {52, "Quantity IS", 12}};
  for (const auto& c : columns) {
    PlaceInLine(names, c.column, c.name);
    PlaceInLine(rules, c.column, std::string(static_cast<size_t>(c.width), '-'));
  }
  return {names, rules};
}

std::vector<std::string> AssemblyReportLines(const AssemblyPlan& plan, AssemblyMode mode, int units, bool detailed) {
  const bool assembling = mode == AssemblyMode::Assemble;
  // Needs a plan that was carried through: one refused with a message code has no moves, and
  // back() on an empty list is undefined.
  const AssemblyMove& main = plan.moves.back();
  std::vector<std::string> out;
  out.push_back(TrimTrailingBlanks(PictureNumber(units, 8, 0) + "UNIT(S) OF ITEM " + KeyText(main.itemKey) + " " +
                                   (assembling ? "ASSEMBLED" : "DISASSEMBLY")));
  auto line = [](const char* label, const AssemblyMove& m) {
    const std::string key = PadText(m.itemKey, kItemKeyLength);
    std::string text = label;
    PlaceInLine(text, 10, key.substr(0, 1));
    PlaceInLine(text, 15, key.substr(1, kDepartmentLength));
    PlaceInLine(text, 20, key.substr(1 + kDepartmentLength));
    PlaceInLine(text, 38, PictureNumber(m.quantityWas, 8, 2));
    PlaceInLine(text, 52, PictureNumber(m.quantityIs, 8, 2));
    return TrimTrailingBlanks(text);
  };
  out.push_back(line("MAIN...:", main));
  if (detailed) {
    bool first = true;
    for (const AssemblyMove& m : plan.moves) {
      if (m.main) continue;
      // Only the first component line carries the label; the others leave that space blank.
      out.push_back(line(first ? "COMP(S):" : "", m));
      first = false;
    }
  }
  out.push_back("");
  return out;
}

// Prints the shortages in the order CheckAssemblySupport found them. Needed quantities are for the
// full number of units asked, which is why that number heads the listing.
std::vector<std::string> DeficientListingLines(const InventoryItemRecord& assembly, int units,
                                               const std::vector<DeficientItem>& deficient) {
  std::vector<std::string> out;
  out.push_back("ASSEMBLY ITEM: " + KeyText(ItemKeyOf(assembly)) + " - " + Trimmed(assembly.description));
  out.push_back("NUMBER OF UNITS TO ASSEMBLE: " + std::to_string(units));
  out.push_back("");
  std::string columns;
  PlaceInLine(columns, 1, "ITEM ID");
  PlaceInLine(columns, 24, "DESCRIPTION");
  PlaceInLine(columns, 46, "QTY NEEDED");
  PlaceInLine(columns, 61, "CURRENT QTY");
  out.push_back(columns);
  out.push_back(std::string(80, '-'));
  for (const DeficientItem& d : deficient) {
    std::string line = KeyText(d.itemKey);
    PlaceInLine(line, 24, PadText(d.description, 20));
    PlaceInLine(line, 45, PictureNumber(d.needed, 8, 2));
    PlaceInLine(line, 60, PictureNumber(d.current, 8, 2));
    out.push_back(TrimTrailingBlanks(line));
  }
  return out;
}

// ---- The writer -------------------------------------------------------------------------

namespace {

// A refusal without a file error arrives with status 0, which would read as success, so it is
// turned into -1.
AssemblyOutcome NotWritten(int16_t status, const std::string& code, const std::string& text = {}) {
  AssemblyOutcome out;
  out.status = status == 0 ? -1 : status;
  out.messageCode = code;
  out.messageText = text;
  return out;
}

// Separates a missing record from a failed read, so PostAssembly can answer with code 004 for the
// first and 005 for the second.
bool NotOnFile(int16_t status) {
  return status == kStatusKeyNotFound || status == kStatusEndOfKey || status == kStatusNoEntries;
}

// The records of the item file at `positions`, locked under lock numbers 1.. in lists
// of seven; all of them or none.
int16_t LockItems(const std::vector<int32_t>& positions, int& numbersUsed) {
  // Each list of up to seven positions goes under its own lock number: nine items take seven under
  // number 1 and two under number 2. If a list fails, the earlier ones stay locked and the caller
  // must release them through `numbersUsed`.
  auto& s = Shared();
  numbersUsed = 0;
  const int16_t handle = s.Files.FileHandle[kItemFileSlot];
  int16_t status = kStatusOk;
  for (size_t from = 0; from < positions.size() && status == kStatusOk; from += kLockEntries) {
    const size_t count = std::min(static_cast<size_t>(kLockEntries), positions.size() - from);
    // Clearing the handles keeps entries of the previous list out of a shorter last one.
    s.LockListHandle.fill(0);
    for (size_t k = 0; k < count; ++k) {
      s.LockListHandle[k] = handle;
      s.LockListPosition[k] = positions[from + k];
      s.LockListNumber[k] = static_cast<int16_t>(numbersUsed + 1);
    }
    LockRecordList(0, status);
    // Only lists actually obtained are counted, so UnlockItems never releases a number whose lock
    // was refused.
    if (status == kStatusOk) ++numbersUsed;
  }
  s.LockListHandle.fill(0);
  return status;
}

void UnlockItems(int numbersUsed) {
  for (int number = 1; number <= numbersUsed; ++number) UnlockRecord(static_cast<int16_t>(number));
}

bool ReadItem(const std::string& key, InventoryItemRecord& item) {
  auto& s = Shared();
  if (!ReadRecordByExactKey(kItemFileSlot, 1, key)) return false;
  const std::string& buffer = s.Files.RecordBuffer[kItemFileSlot];
  // A record bearing the deleted mark is still found by key. It is treated as missing, and the
  // shared status is set to match because callers choose their message from it.
  if (!buffer.empty() && buffer[0] == kDeletedRecordMark) {
    s.FileStatus = kStatusKeyNotFound;
    return false;
  }
  item = InventoryItemLayout().Unpack(buffer);
  return true;
}

bool ReadLayers(const InventoryItemRecord& item, CostRecord& layers) {
  // An item without layers gets a blank record and success, so callers need no separate case. A
  // layered item must have its costing record; without one the result is false.
  layers = BlankCostRecord(item.department, item.itemNumber, item.costingType);
  if (!Layered(item)) return true;
  if (!ReadRecordByExactKey(kCostingFileSlot, 1, CostRecordKey(item.department, item.itemNumber, item.costingType)))
    return false;
  layers = CostRecordLayout().Unpack(Shared().Files.RecordBuffer[kCostingFileSlot]);
  return true;
}

bool RewriteItem(const PlannedItem& planned, int16_t& status, std::string& code, std::string& text) {
  auto& s = Shared();
  const std::string key = ItemKeyOf(planned.item);
  // RewriteRecord takes no arguments and works on the record the seek has just positioned, so no
  // other file call may come between the two.
  if (!SeekExactKey(kItemFileSlot, 1, key)) {
    status = s.FileStatus;
    code = "003";
    return false;
  }
  std::string& buffer = s.Files.RecordBuffer[kItemFileSlot];
  buffer.assign(kInventoryItemLength, ' ');
  InventoryItemLayout().Pack(planned.item, buffer);
  RewriteRecord();
  if (s.FileStatus != kStatusOk) {
    status = s.FileStatus;
    code = "003";
    return false;
  }
  // The costing record is written only when the plan changed the layers, which also keeps
  // unlayered items from looking for a record they may not have.
  if (!planned.layersChanged) return true;
  if (!SeekExactKey(kCostingFileSlot, 1, CostRecordKeyOf(planned.layers))) {
    status = s.FileStatus;
    text = "ERROR ENCOUNTERED WHILE WRITING COSTING RECORD";
    return false;
  }
  std::string& layerBuffer = s.Files.RecordBuffer[kCostingFileSlot];
  layerBuffer.assign(kCostRecordLength, ' ');
  CostRecordLayout().Pack(planned.layers, layerBuffer);
  RewriteRecord();
  if (s.FileStatus != kStatusOk) {
    status = s.FileStatus;
    text = "ERROR ENCOUNTERED WHILE WRITING COSTING RECORD";
    return false;
  }
  return true;
}

}  // namespace

// Gives one part for each component record, with duplicates kept apart for the callers to add up.
// Component records are gathered first, and items and layers are read after the pass has ended. On
// a refusal `parts` may be partly filled and should not be used.
AssemblyRefusal ReadAssemblyParts(const std::string& assemblyKey, std::vector<AssemblyPart>& parts) {
  auto& s = Shared();
  parts.clear();
  std::vector<ComponentRecord> components;
  const int16_t status =
      PassOverKeyRange(kComponentFileSlot, 1, assemblyKey, assemblyKey, [&components](const PassEntry& e) {
        components.push_back(ComponentLayout().Unpack(e.record));
        return true;
      });
  if (status != kStatusOk) return {status, "050", ""};
  if (components.empty()) return {-1, "055", ""};
  for (const ComponentRecord& c : components) {
    AssemblyPart part;
    part.component = c;
    const std::string key = PadText(c.componentKey, kItemKeyLength);
    if (!ReadItem(key, part.item)) return {s.FileStatus, "049", "Component " + TrimTrailingBlanks(key) + "."};
    if (!ReadLayers(part.item, part.layers))
      return {s.FileStatus, "", "Cannot find the record for item " + TrimTrailingBlanks(key) + " in the costing file."};
    parts.push_back(part);
  }
  return {};
}

// Gathers the keys, finds and locks the records, then reads everything again, checks, plans and
// writes. What the caller saw on screen is not relied upon, since another workstation may have
// changed the stock before the locks were obtained.
AssemblyOutcome PostAssembly(const std::string& assemblyKey, AssemblyMode mode, int units, int16_t date,
                             const std::string& generation, const std::string& serialNumber) {
  auto& s = Shared();
  const bool assembling = mode == AssemblyMode::Assemble;

  // Every item to be written, locked before anything is.
  std::vector<std::string> keys = {assemblyKey};
  int16_t status = PassOverKeyRange(kComponentFileSlot, 1, assemblyKey, assemblyKey, [&keys](const PassEntry& e) {
    const std::string key = PadText(ComponentLayout().Unpack(e.record).componentKey, kItemKeyLength);
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    return true;
  });
  if (status != kStatusOk) return NotWritten(status, "050");
  // The list begins with the assembly itself, so a single key means there is no component to work
  // with.
  if (keys.size() == 1) return NotWritten(-1, "055");
  // Three lock numbers of seven records cover 21 items, which leaves room for 20 different
  // components beside the assembly.
  if (keys.size() > static_cast<size_t>(kLockEntries * kLockNumbers))
    return NotWritten(-1, "", "This assembly has more than " + std::to_string(kLockEntries * kLockNumbers - 1) +
                                  " component items: they cannot all be locked at once.");
  std::vector<int32_t> positions;
  for (const std::string& key : keys) {
    if (!SeekExactKey(kItemFileSlot, 1, key))
      return NotWritten(s.FileStatus, NotOnFile(s.FileStatus) ? "004" : "005",
                        key == assemblyKey ? "" : "Component " + TrimTrailingBlanks(key) + ".");
    positions.push_back(s.Files.RecordPosition[kItemFileSlot]);
  }
  int numbersUsed = 0;
  status = LockItems(positions, numbersUsed);
  if (status != kStatusOk) {
    // Lists locked before the one that failed are released here, so a refusal leaves no item held.
    UnlockItems(numbersUsed);
    return NotWritten(status == kStatusLockHeld ? kStatusLockHeld : status, "",
                      "An item of this assembly is in use by another program.  Nothing was " +
                          std::string(assembling ? "assembled." : "disassembled."));
  }

  AssemblyOutcome out = [&]() -> AssemblyOutcome {
    // Because the unit of work lives inside the lambda, it has ended on every return path before
    // the items are unlocked. Each refusal below returns without reaching Commit.
    UnitOfWork unit;
    AssemblyInput in;
    in.mode = mode;
    in.units = units;
    in.date = date;
    in.generation = generation;
    if (!ReadItem(assemblyKey, in.assembly)) return NotWritten(s.FileStatus, NotOnFile(s.FileStatus) ? "004" : "005");
    if (!ReadLayers(in.assembly, in.assemblyLayers))
      return NotWritten(s.FileStatus, "", "Cannot find the record for this item in the costing file.");
    if (const AssemblyRefusal read = ReadAssemblyParts(assemblyKey, in.parts); read.Refused())
      return NotWritten(read.status, read.messageCode, read.messageText);
    const bool specificUnit = IsProduct(in.assembly) && in.assembly.costingType == 'U';
    if (assembling) {
      // The support check is repeated on the locked figures; a shortage that arose in the meantime
      // refuses the whole request instead of building fewer units.
      if (CheckAssemblySupport(in.parts, units).supportable < units) return NotWritten(-1, "058");
    } else {
      if (DisassemblySupport(in.assembly, units) < units)
        return NotWritten(-1, "", "The current inventory does not support disassembly of " + std::to_string(units) +
                                      " units of this item.");
      if (specificUnit) {
        SerialUnitRecord u;
        // The serial number must be on file and belong to this very assembly, or the cost of some
        // other item's unit would be taken off.
        if (!FindSerialUnit(kSerialUnitSlot, serialNumber, u) || u.itemKey != assemblyKey) return NotWritten(-1, "073");
        in.unitCost = u.unitCost;
      }
    }

    AssemblyOutcome planned;
    planned.plan = PlanAssembly(in);
    if (!planned.plan.Planned()) {
      char code[8];
      // Message codes are passed as three digits with leading zeros, so 58 would become 058.
      std::snprintf(code, sizeof code, "%03d", planned.plan.messageCode);
      return NotWritten(-1, code);
    }

    // The unit moves first: a serial number on file refuses the whole assembly.
    if (specificUnit) {
      SpecificUnitMove move;
      move.kind = assembling ? UnitMoveKind::Receive : UnitMoveKind::Remove;
      move.serialNumber = serialNumber;
      // When assembling, this is the components' total per unit, so the serial record and the item
      // carry the same cost.
      move.unitCost = planned.plan.unitCost;
      const UnitMoveResult moved =
          ApplyUnitMove(assemblyKey, move, false, kSerialUnitSlot, kSerialTrackingSlot, kItemFileSlot);
      if (!moved.Done()) return NotWritten(moved.status, moved.messageCode, moved.messageText);
    }
    int16_t failed = 0;
    std::string code, text;
    for (const PlannedItem& p : planned.plan.components)
      if (!RewriteItem(p, failed, code, text)) return NotWritten(failed, code, text);
    if (!RewriteItem(planned.plan.assembly, failed, code, text)) return NotWritten(failed, code, text);
    for (const InventoryTransactionRecord& t : planned.plan.registerRecords) {
      AddTransactionRecord(kTransactionFileSlot, t, failed);
      if (failed != kStatusOk) return NotWritten(failed, "090");
    }
    // The plan is returned even if the commit fails. Callers must look at the status before
    // reporting its quantities as written.
    planned.status = unit.Commit();
    if (planned.status != kStatusOk)
      planned.messageText = s.Files.FileDescription[kItemFileSlot] + " in use by another program.";
    return planned;
  }();
  UnlockItems(numbersUsed);
  // The shared status is reset only after a success, whatever the last file call left in it.
  if (out.Written()) s.FileStatus = kStatusOk;
  return out;
}

}  // namespace suite
