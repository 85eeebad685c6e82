// Seek-exact and add-with-keys over the record calls; see record_steps.h.
#include "runtime/files/record_steps.h"

#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"

namespace suite {
namespace {

bool UsableSlot(int16_t slot) {
  if (slot >= 1 && slot <= kFileSlots) return true;
  Shared().FileStatus = kStatusNotOpen;
  return false;
}

}  // namespace

bool SeekExactKey(int16_t slot, int16_t keyNumber, const std::string& key) {
  if (!UsableSlot(slot)) return false;
  auto& s = Shared();
  const auto i = static_cast<size_t>(slot);
  s.FileSlot = slot;
  s.Files.KeyNumber[i] = keyNumber;
  s.Files.KeyValue[i] = key;
  // Operation 1 answers 0 only for an equal key; 105 leaves the next greater current.
  s.RecordOperation = kSeekEqualOrGreater;
  SeekKey();
  return s.FileStatus == kStatusOk;
}

bool ReadRecordByExactKey(int16_t slot, int16_t keyNumber, const std::string& key) {
  if (!SeekExactKey(slot, keyNumber, key)) return false;
  ReadRecord();
  return Shared().FileStatus == kStatusOk;
}

int16_t AddRecordWithNumberedKeys(int16_t slot, const std::string& record, const std::vector<RecordKey>& keys,
                                  FurtherKeyDuplicates duplicates) {
  if (!UsableSlot(slot)) return kStatusNotOpen;
  auto& s = Shared();
  if (keys.empty()) {
    s.FileStatus = kStatusBadKeyNumber;
    return kStatusBadKeyNumber;
  }
  const auto i = static_cast<size_t>(slot);
  s.FileSlot = slot;
  s.Files.RecordBuffer[i] = record;
  for (size_t k = 0; k < keys.size(); ++k) {
    s.Files.KeyNumber[i] = keys[k].keyNumber;
    s.Files.KeyValue[i] = keys[k].value;
    if (k == 0) {
      AddRecord();
    } else {
      AddKey();
      if (s.FileStatus == kStatusDuplicateKey && duplicates == FurtherKeyDuplicates::Accept) s.FileStatus = kStatusOk;
    }
    if (s.FileStatus != kStatusOk) return s.FileStatus;
  }
  return kStatusOk;
}

int16_t AddRecordWithKeys(int16_t slot, const std::string& record, const std::vector<std::string>& keys,
                          FurtherKeyDuplicates duplicates) {
  std::vector<RecordKey> numbered;
  numbered.reserve(keys.size());
  for (size_t k = 0; k < keys.size(); ++k) numbered.push_back({static_cast<int16_t>(k + 1), keys[k]});
  return AddRecordWithNumberedKeys(slot, record, numbered, duplicates);
}

int16_t DeleteEntryAt(int16_t slot, int16_t keyNumber, const std::string& key, int32_t position) {
  if (!UsableSlot(slot)) return kStatusNotOpen;
  auto& s = Shared();
  const auto i = static_cast<size_t>(slot);
  s.FileSlot = slot;
  s.Files.KeyNumber[i] = keyNumber;
  s.Files.KeyValue[i] = key;
  s.Files.RecordPosition[i] = position;
  DeleteKey();
  return s.FileStatus;
}

}  // namespace suite
