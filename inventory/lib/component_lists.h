// The bills of material of assembly items: the component file (ASM) holds one record
// per component of an assembly (key 1 the assembly's item key, key 2 the component's)
// with the number of the component one assembly unit needs. Assembly definitions
// keep these lists; assembling and disassembling reads them.
//
// Invariants:
// - A component line goes in under both keys, or not at all; so does a line that
//   leaves: each change is one unit of work.
// - A component item that is sold as well ("S") becomes "C" (a component also sold)
//   when it is first used as a component, in the same unit as the line.
// - An item is never a component of itself, a specific-unit item never a component,
//   and a number required is above zero.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "inventory/lib/inventory_records.h"

namespace suite {

struct ComponentLine {
  int32_t position = 0;
  ComponentRecord record;
};

// The components of the assembly in the order the file keeps them (slot 6).
// `status` 0 (also when there are none), else the failure.
std::vector<ComponentLine> ReadAssemblyComponents(const std::string& assemblyKey, int16_t& status);

// The message code refusing `component` in `assemblyKey` ("051" the assembly itself,
// "125" a specific-unit item), or "".
std::string CheckComponentItem(const std::string& assemblyKey, const InventoryItemRecord& component);
// "062" for a number required of zero or less, else "".
std::string CheckNumberRequired(double required);

// Adds a line (and marks its component item "C" when it was "S"). 0, or the failing
// status with nothing written.
int16_t AddComponentLine(const ComponentRecord& line);
// Rewrites the number required of the line at `position`; 105 when the line is no
// longer the one given (another workstation changed it).
int16_t RewriteComponentLine(int32_t position, const ComponentRecord& line);
// Removes the line at `position` under both keys.
int16_t DeleteComponentLine(int32_t position, const ComponentRecord& line);
// Removes every line of the assembly; `deleted` tells how many.
int16_t DeleteAllComponents(const std::string& assemblyKey, int& deleted);

}  // namespace suite
