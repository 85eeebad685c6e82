// Giving an inventory item a new item key (type, department, item number) and carrying
// it through every inventory file that stores the key: the item record and its
// department index, the point-of-sale supplement, the extended description, the
// costing record, the component, specific-unit and unit-history records, the
// assemblies that use the item as a component, and the transaction register.
//
// Invariants:
// - One item is renumbered in one unit of work: every record of the item moves, or
//   (when a step fails) none does.
// - A record is re-keyed by adding its new key entry before its old one is removed,
//   so it is never left without an entry (which would delete it).
// - The department index keeps one entry per department that has items, each
//   leading to an item of that department: a department the item leaves keeps an
//   entry only while it has items, and an entry that led to the renumbered item is
//   moved to another item of its department.
// - Record calls only: nothing is shown, so the caller tells the user afterwards.
#pragma once

#include <cstdint>
#include <string>

namespace suite {

// Re-keys key 1 of `slot`: the record of each entry equal to `oldKey` gets `newText`
// over its first bytes and `newKey` as its key 1 (all entries with `allRecords`,
// else the first). `notFound` is set when there was none. 0, or the failing status.
int16_t ReKeyRecords(int16_t slot, const std::string& newText, const std::string& oldKey, const std::string& newKey,
                     bool allRecords, bool& notFound);

struct RenumberOutcome {
  int16_t status = 0;       // 0 done (or nothing to do), else the failing status
  bool renumbered = false;  // the item was found and moved
  int16_t failedSlot = 0;   // the slot of the failing call
};

// The whole change of one item on the open inventory file table (the supplement slot
// when point of sale is linked). Nothing happens when the keys are equal or a part
// of the new key is blank, or the old item is not on file.
RenumberOutcome RenumberItem(const std::string& oldKey, const std::string& newKey);

}  // namespace suite
