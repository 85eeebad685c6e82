// Units of work and passes over a file; see unit_of_work.h.
//
// For now a unit only counts its levels: each record call inside it is still its
// own transaction, and a pass steps entry by entry through the record calls.
#include "runtime/files/unit_of_work.h"

#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"

namespace suite {
namespace {
int gUnitDepth = 0;
}  // namespace

void BeginUnit() {
  ++gUnitDepth;
  Shared().FileStatus = kStatusOk;
}

void CommitUnit(int16_t& status) {
  status = kStatusOk;
  if (gUnitDepth > 0) --gUnitDepth;
}

void AbandonUnit() { gUnitDepth = 0; }

bool InUnit() { return gUnitDepth > 0; }

int16_t PassOverKeyRange(int16_t slot, int16_t keyNumber, const std::string& fromKey, const std::string& toKey,
                         const std::function<bool(const PassEntry&)>& visit) {
  auto& s = Shared();
  if (slot < 1 || slot > kFileSlots) {
    s.FileStatus = kStatusNotOpen;
    return kStatusNotOpen;
  }
  const auto i = static_cast<size_t>(slot);
  s.FileSlot = slot;
  s.Files.KeyNumber[i] = keyNumber;
  s.Files.KeyValue[i] = fromKey;
  s.RecordOperation = kSeekEqualOrGreater;
  SeekKey();
  int16_t status = s.FileStatus;
  bool first = true;
  for (;;) {
    if (!first) {
      s.FileSlot = slot;
      s.RecordOperation = kSeekNext;
      SeekKey();
      status = s.FileStatus;
    }
    first = false;
    if (!(EntryFound(status) || status == kStatusKeyNotFound)) break;
    const std::string key = s.Files.KeyValue[i];
    if (!toKey.empty()) {
      std::string limit = toKey;
      if (limit.size() < key.size()) limit.resize(key.size(), ' ');
      if (key > limit) break;
    }
    s.FileSlot = slot;
    ReadRecord();
    if (s.FileStatus != kStatusOk) {
      status = s.FileStatus;
      return status;
    }
    const std::string record = s.Files.RecordBuffer[i];
    if (!visit(PassEntry{key, s.Files.RecordPosition[i], record})) break;
  }
  if (status == kStatusEndOfKey || status == kStatusNoEntries || EntryFound(status) || status == kStatusKeyNotFound)
    status = kStatusOk;
  s.FileStatus = status;
  return status;
}

ReadSnapshot::ReadSnapshot(int16_t slot) : slot_(slot) {}
ReadSnapshot::~ReadSnapshot() = default;

}  // namespace suite
