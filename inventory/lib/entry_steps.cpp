// Key-entry steps; see entry_steps.h.
#include "inventory/lib/entry_steps.h"

#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"

namespace suite {

// Performs single steps on a keyed file for callers that know the record position. Seeking and
// rewriting go through the shared block and leave its slot, position and FileStatus changed, while
// adding and removing key entries use the file handle directly and hand back their own status.
bool StandOnEntry(int16_t slot, int16_t keyNumber, const std::string& key, int32_t position) {
  auto& s = Shared();
  const auto i = static_cast<size_t>(slot);
  s.FileSlot = slot;
  s.Files.KeyNumber[i] = keyNumber;
  s.Files.KeyValue[i] = key;
  s.Files.RecordPosition[i] = position;
  s.RecordOperation = kSeekExact;
  SeekKey();
  return EntryFound(s.FileStatus);
}

int16_t RewriteAtPosition(int16_t slot, int32_t position, const std::string& record) {
  auto& s = Shared();
  // No seek or read is issued here, so slot, position and buffer must all be set before the
  // rewrite.
  s.FileSlot = slot;
  s.Files.RecordPosition[static_cast<size_t>(slot)] = position;
  s.Files.RecordBuffer[static_cast<size_t>(slot)] = record;
  RewriteRecord();
  return s.FileStatus;
}

int16_t AddEntryAtPosition(int16_t slot, int16_t keyNumber, const std::string& key, int32_t position) {
  // The result is returned, not copied to FileStatus, so callers must test the return value.
  int16_t status = 0;
  AddKeyEntry(Shared().Files.FileHandle[static_cast<size_t>(slot)], keyNumber, key, position, status);
  return status;
}

int16_t RemoveEntryAtPosition(int16_t slot, int16_t keyNumber, const std::string& key, int32_t position) {
  int16_t status = 0;
  RemoveKeyEntry(Shared().Files.FileHandle[static_cast<size_t>(slot)], keyNumber, key, position, status);
  return status;
}

}  // namespace suite
