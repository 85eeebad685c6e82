// Component lists; see component_lists.h.
#include "inventory/lib/component_lists.h"

#include "inventory/lib/entry_steps.h"
#include "inventory/lib/inventory_shared.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

// Reads and changes component lines, each found by its record position and its keys. A change runs
// inside a UnitOfWork committed as the last step, so a return on a failed status skips the commit.
// Rewriting or deleting a single line first goes through ReadLineAt, which refuses a position that
// now holds another component. The writers do not call CheckComponentItem or CheckNumberRequired;
// callers apply those beforehand.
constexpr auto kSlot = kComponentFileSlot;

// Reads the line's record at `position`; 0 when it is still the line given.
int16_t ReadLineAt(int32_t position, const ComponentRecord& line) {
  auto& s = Shared();
  // ReadRecord takes no arguments: it reads the entry that StandOnEntry has just made current.
  if (!StandOnEntry(kSlot, 1, line.assemblyKey, position)) return s.FileStatus;
  ReadRecord();
  if (s.FileStatus != kStatusOk) return s.FileStatus;
  const ComponentRecord found = ComponentLayout().Unpack(s.Files.RecordBuffer[kSlot]);
  // Only the component key is compared, without padding, so pass the line as
  // ReadAssemblyComponents returned it. A changed number required still counts as the same line.
  return found.componentKey == line.componentKey ? kStatusOk : kStatusKeyNotFound;
}

int16_t RemoveLine(int32_t position, const ComponentRecord& line) {
  auto& s = Shared();
  // The key-2 entry first: the record goes with its last entry.
  const int16_t status = RemoveEntryAtPosition(kSlot, 2, PadText(line.componentKey, kItemKeyLength), position);
  // A missing key-2 entry is tolerated, so a line that has only its key-1 entry can still be
  // removed.
  if (status != kStatusOk && status != kStatusKeyNotFound) return status;
  if (!StandOnEntry(kSlot, 1, line.assemblyKey, position)) return s.FileStatus;
  DeleteKey();
  return s.FileStatus;
}

}  // namespace

std::vector<ComponentLine> ReadAssemblyComponents(const std::string& assemblyKey, int16_t& status) {
  std::vector<ComponentLine> lines;
  const std::string key = PadText(assemblyKey, kItemKeyLength);
  // The same key serves as both ends of the range, which limits the pass to one assembly;
  // returning true keeps it going.
  status = PassOverKeyRange(kSlot, 1, key, key, [&](const PassEntry& e) {
    lines.push_back({e.position, ComponentLayout().Unpack(e.record)});
    return true;
  });
  return lines;
}

std::string CheckComponentItem(const std::string& assemblyKey, const InventoryItemRecord& component) {
  if (ItemKeyOf(component) == PadText(assemblyKey, kItemKeyLength)) return "051";
  if (component.costingType == 'U') return "125";
  return "";
}

// Fractions are accepted: 0.5 gives "", while 0 gives "062".
std::string CheckNumberRequired(double required) { return required <= 0 ? "062" : ""; }

int16_t AddComponentLine(const ComponentRecord& line) {
  auto& s = Shared();
  UnitOfWork unit;
  ComponentRecord record = line;
  record.assemblyKey = PadText(line.assemblyKey, kItemKeyLength);
  record.componentKey = PadText(line.componentKey, kItemKeyLength);
  if (int16_t st = AddRecordWithNumberedKeys(kSlot, ComponentLayout().Pack(record),
                                             {{1, record.assemblyKey}, {2, record.componentKey}});
      st != kStatusOk)
    return st;
  // A component without an item record ends here, before the commit, although its line has already
  // been added within the unit.
  if (!ReadRecordByExactKey(kItemFileSlot, 1, record.componentKey)) return s.FileStatus;
  InventoryItemRecord item = InventoryItemLayout().Unpack(s.Files.RecordBuffer[kItemFileSlot]);
  if (item.componentStatus == 'S') {
    item.componentStatus = 'C';
    InventoryItemLayout().Pack(item, s.Files.RecordBuffer[kItemFileSlot]);
    // RewriteRecord works on the current slot, so the item file is selected before the call.
    s.FileSlot = kItemFileSlot;
    RewriteRecord();
    if (s.FileStatus != kStatusOk) return s.FileStatus;
  }
  return unit.Commit();
}

int16_t RewriteComponentLine(int32_t position, const ComponentRecord& line) {
  auto& s = Shared();
  UnitOfWork unit;
  if (int16_t st = ReadLineAt(position, line); st != kStatusOk) return st;
  // Starts from the record ReadLineAt left in the buffer and replaces one field, so the rest of
  // the stored line survives.
  ComponentRecord record = ComponentLayout().Unpack(s.Files.RecordBuffer[kSlot]);
  record.required = line.required;
  ComponentLayout().Pack(record, s.Files.RecordBuffer[kSlot]);
  s.FileSlot = kSlot;
  RewriteRecord();
  if (s.FileStatus != kStatusOk) return s.FileStatus;
  return unit.Commit();
}

int16_t DeleteComponentLine(int32_t position, const ComponentRecord& line) {
  UnitOfWork unit;
  if (int16_t st = ReadLineAt(position, line); st != kStatusOk) return st;
  if (int16_t st = RemoveLine(position, line); st != kStatusOk) return st;
  return unit.Commit();
}

int16_t DeleteAllComponents(const std::string& assemblyKey, int& deleted) {
  deleted = 0;
  int16_t status = 0;
  // The positions are collected before the first removal, so deleting does not disturb the pass
  // over the file.
  const std::vector<ComponentLine> lines = ReadAssemblyComponents(assemblyKey, status);
  if (status != kStatusOk) return status;
  UnitOfWork unit;
  for (const ComponentLine& line : lines)
    if (int16_t st = RemoveLine(line.position, line.record); st != kStatusOk) return st;
  if (int16_t st = unit.Commit(); st != kStatusOk) return st;
  // Set only after the commit, so a failure part way reports 0 deleted; an assembly without lines
  // also gives 0, with a good status.
  deleted = static_cast<int>(lines.size());
  return kStatusOk;
}

}  // namespace suite
