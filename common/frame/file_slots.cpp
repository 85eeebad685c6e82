// The file table's shared steps; see file_slots.h.
#include "common/frame/file_slots.h"

#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"

namespace suite {

// The slot is not checked here; callers must pass one inside the table.
void SetFileSlot(int slot, const std::string& name, const std::string& description, int16_t mode) {
  auto& files = Shared().Files;
  files.FileName[static_cast<size_t>(slot)] = name;
  files.FileDescription[static_cast<size_t>(slot)] = description;
  files.FileMode[static_cast<size_t>(slot)] = mode;
}

void ClearFileSlots(int16_t mode) {
  for (int slot = 1; slot <= kFileSlots; ++slot) SetFileSlot(slot, "", "", mode);
}

int16_t OpenFileAlone(const std::string& name, const std::string& description, int16_t mode) {
  CloseAllFiles();
  // A name left in slot 2 by an earlier opener would otherwise be opened along with slot 1.
  ClearFileSlots();
  SetFileSlot(1, name, description, mode);
  int16_t failed = 0, status = 0;
  // The failing slot is dropped, as only slot 1 is filled.
  OpenSlotFiles(failed, status);
  return status;
}

std::string SlotOpenFailureText(int16_t failedSlot, int16_t status) {
  // A slot such as 0 gives the bare " not found. " instead of indexing the table; any status other
  // than kStatusInUse also reads as not found.
  const bool inTable = failedSlot >= 1 && failedSlot <= kFileSlots;
  const std::string description = inTable ? Shared().Files.FileDescription[static_cast<size_t>(failedSlot)] : "";
  return description + (status == kStatusInUse ? " in use by another program." : " not found. ");
}

}  // namespace suite
