// Assembling and disassembling items: building N units of an assembly item out of
// the components its component records (ASM) list, or breaking N units down into
// them. Quantities, costs and valuations move between the components and the
// assembly item, their costing buckets and specific units are kept right, and every
// item moved gets a register record ("ACM"/"ASM" when assembling, "DCM"/"DIS" when
// disassembling).
//
// Like the posting of a transaction (inventory_posting.h) it comes in two parts:
// - the pure pieces (CheckAssemblySupport, DisassemblySupport, PlanAssembly and the
//   report lines) read nothing and write nothing;
// - PostAssembly takes the record locks of the assembly item and of every component
//   in one lock list before it writes anything, then reads, plans and writes the
//   whole assembly inside one unit of work: every component with its layers and
//   register record, then the assembly item with its layers, its specific unit and
//   its register record. A lock held elsewhere refuses the assembly with nothing
//   written; once the writing has begun it is never left half done.
//
// Rules, for N units and a component needing r per unit (q = r x N):
// - A component whose status is "S" (not a component) is skipped and told.
// - Assembling, a component costs q x its current cost, except a LIFO or FIFO item
//   (not at a negative balance that is allowed) whose buckets give the cost of q;
//   the assembly item is received at the total cost T (unit cost T / N): a LIFO or
//   FIFO bucket for what does not fill a negative balance, a moving average for an
//   average-cost item, a new unit for a specific-unit item.
// - Disassembling, each component comes back at q x its current cost (a LIFO or
//   FIFO bucket at that cost) and the assembly item gives up N units, a LIFO or
//   FIFO item from its buckets.
// - After a bucket is added or taken, an item's current cost is the cost of its
//   next bucket holding stock, as transaction entry leaves it.
// - A valuation counts as zero when its absolute value is below 0.005, and is zero
//   when the item's quantity on hand is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "inventory/lib/inventory_records.h"

namespace suite {

enum class AssemblyMode { Assemble, Disassemble };

// One component as read: its component record, its item and, for LIFO/FIFO, its
// costing record.
struct AssemblyPart {
  ComponentRecord component;
  InventoryItemRecord item;
  CostRecord layers;
};

// ---- The checks before the units are moved ----------------------------------------

struct DeficientItem {
  std::string itemKey;
  std::string description;
  double needed = 0;   // required x N
  double current = 0;  // the quantity available
};
struct AssemblySupport {
  int supportable = 0;                 // N when nothing is short
  std::vector<DeficientItem> deficient;
  bool Short() const { return !deficient.empty(); }
};
// Every component product that may not go negative and has less available than
// N x required limits the build to INT(available / required) (never below 0).
// Components skipped for their status do not limit it.
AssemblySupport CheckAssemblySupport(const std::vector<AssemblyPart>& parts, int units);
// The units of the assembly item that may be broken down: N, or INT(available)
// (at least 0) when N is more than a product that may not go negative has available.
int DisassemblySupport(const InventoryItemRecord& assembly, int units);

// ---- The plan -------------------------------------------------------------------------

struct AssemblyInput {
  AssemblyMode mode = AssemblyMode::Assemble;
  int units = 0;
  int16_t date = 0;
  std::string generation = "00";
  InventoryItemRecord assembly;
  CostRecord assemblyLayers;           // LIFO/FIFO assembly items
  std::vector<AssemblyPart> parts;     // in component-record order
  double unitCost = 0;                 // a specific unit taken apart: its stored cost
};

// One item the plan moves, as the control report prints it.
struct AssemblyMove {
  std::string itemKey;
  double quantityWas = 0;
  double quantityIs = 0;
  bool main = false;
};

struct PlannedItem {
  InventoryItemRecord item;     // after
  bool layersChanged = false;
  CostRecord layers;            // after (LIFO/FIFO)
};

struct AssemblyPlan {
  int messageCode = 0;                       // refused: 125 a specific-unit component
  std::vector<PlannedItem> components;       // each component item once, in the order first met
  PlannedItem assembly;
  std::vector<InventoryTransactionRecord> registerRecords;  // components first, the assembly last
  std::vector<AssemblyMove> moves;           // the report lines, components first
  std::vector<std::string> skipped;          // keys of components skipped for status "S"
  double totalCost = 0;                      // T
  double unitCost = 0;                       // T / N assembling; the unit's value taken apart
  bool Planned() const { return messageCode == 0; }
};
AssemblyPlan PlanAssembly(const AssemblyInput& in);

// ---- The reports ------------------------------------------------------------------------

inline constexpr const char* kAssemblyReportTitle = "Assembly/Disassembly Control Report";
inline constexpr const char* kDeficientListingTitle = "Deficient Items Listing";

std::vector<std::string> AssemblyReportHeadings();
// The lines of one assembly: the count and mode, the main item and, in detailed
// mode, every component.
std::vector<std::string> AssemblyReportLines(const AssemblyPlan& plan, AssemblyMode mode, int units, bool detailed);
std::vector<std::string> DeficientListingLines(const InventoryItemRecord& assembly, int units,
                                               const std::vector<DeficientItem>& deficient);

// ---- Reading and writing ------------------------------------------------------------------

// What a read or a posting could not do.
struct AssemblyRefusal {
  int16_t status = 0;
  std::string messageCode;
  std::string messageText;
  bool Refused() const { return status != 0; }
};

// The component records of `assemblyKey` (key 1 of the component file) with their
// items and, for LIFO/FIFO items, their costing records, from the open inventory
// file table. No component at all is message 055.
AssemblyRefusal ReadAssemblyParts(const std::string& assemblyKey, std::vector<AssemblyPart>& parts);

struct AssemblyOutcome {
  int16_t status = 0;       // 0 written; kStatusLockHeld: an item in use; kStatusBusy; else why not
  std::string messageCode;
  std::string messageText;
  AssemblyPlan plan;
  bool Written() const { return status == 0; }
};

// Builds or breaks down `units` of the assembly item `assemblyKey` on the open
// inventory file table (items 3, costing 5, components 6, units 7, register 9).
// `serialNumber` names the specific unit made or taken apart of a specific-unit
// assembly item. A component now short refuses the build with message 058.
AssemblyOutcome PostAssembly(const std::string& assemblyKey, AssemblyMode mode, int units, int16_t date,
                             const std::string& generation, const std::string& serialNumber);

}  // namespace suite
