// Specific-unit history; see unit_history.h.
#include "inventory/lib/unit_history.h"

#include "inventory/lib/entry_steps.h"
#include "inventory/lib/inventory_shared.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

// History records are listed, reread, purged and rewritten here, through one file slot.
// PurgeCandidates gathers copies of the records with their positions, and RereadHistory and
// PurgeHistoryRecord use such an entry to find the same record again. The changes to the file run
// inside a unit of work that is committed only after each step has succeeded.
constexpr auto kSlot = kSerialTrackingSlot;

bool AtEntry(int16_t keyNumber, const std::string& key, int32_t position) {
  return StandOnEntry(kSlot, keyNumber, key, position);
}

}  // namespace

std::string CheckHistoryPrice(double unitPrice) { return unitPrice <= 0 ? "071" : ""; }
std::string CheckHistoryCost(double unitCost) { return unitCost <= 0 ? "041" : ""; }
// Equal price and cost do not count as below cost.
bool PriceBelowCost(double unitPrice, double unitCost) { return unitPrice < unitCost; }

// A unit purchased on the purging date itself is kept.
bool IsPurgeable(const SerialTrackingRecord& record, int16_t purgingDate) { return record.purchaseDate < purgingDate; }

std::vector<HistoryEntry> PurgeCandidates(int16_t purgingDate, int16_t& status) {
  std::vector<HistoryEntry> found;
  // The pass only collects, so no entry is deleted while the key is being walked. The list is
  // returned whatever the status, so callers must check the status as well.
  status = PassOverKeyRange(kSlot, 1, "", "", [&](const PassEntry& e) {
    const SerialTrackingRecord record = SerialTrackingLayout().Unpack(e.record);
    if (IsPurgeable(record, purgingDate)) found.push_back({e.position, record});
    return true;
  });
  return found;
}

bool RereadHistory(HistoryEntry& entry) {
  auto& s = Shared();
  if (!AtEntry(1, entry.record.itemKey.substr(0, kItemKeyLength), entry.position)) return false;
  ReadRecord();
  if (s.FileStatus != kStatusOk) return false;
  const SerialTrackingRecord now = SerialTrackingLayout().Unpack(s.Files.RecordBuffer[kSlot]);
  // The position alone is not enough: if another serial number now stands there, the reread fails
  // and the entry stays unchanged.
  if (now.serialNumber != entry.record.serialNumber) return false;
  entry.record = now;
  return true;
}

int16_t PurgeHistoryRecord(const HistoryEntry& entry) {
  auto& s = Shared();
  UnitOfWork unit;
  // The serial-number entry first: the record goes with its last entry.
  const int16_t status = RemoveEntryAtPosition(kSlot, 2, SerialNumberKey(entry.record.serialNumber), entry.position);
  // A serial-number entry that is already gone does not stop the purge; the item-key entry is
  // still removed.
  if (status != kStatusOk && status != kStatusKeyNotFound) return status;
  if (!AtEntry(1, entry.record.itemKey.substr(0, kItemKeyLength), entry.position)) return s.FileStatus;
  DeleteKey();
  if (s.FileStatus != kStatusOk) return s.FileStatus;
  return unit.Commit();
}

int16_t RewriteHistoryRecord(const SerialTrackingRecord& record) {
  auto& s = Shared();
  UnitOfWork unit;
  // The record is found by its serial number, so this function cannot change that number. The seek
  // must come first, because RewriteRecord works on the record it stands on.
  if (!SeekExactKey(kSlot, 2, SerialNumberKey(record.serialNumber))) return s.FileStatus;
  PackRecord(SerialTrackingLayout(), record);
  RewriteRecord();
  if (s.FileStatus != kStatusOk) return s.FileStatus;
  return unit.Commit();
}

}  // namespace suite
