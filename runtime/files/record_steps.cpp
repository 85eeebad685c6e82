// Seek-exact and add-with-keys over the record calls; see record_steps.h.
#include "runtime/files/record_steps.h"

#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/unit_of_work.h"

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

// AddRecordWithKeys, AddRecordWithNumberedKeys and DeleteRecordWithKeys are one
// call each of the store; they live with the slot calls in keyed_file.cpp.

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
