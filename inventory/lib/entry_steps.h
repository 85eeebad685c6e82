// Steps on one key entry of a record, as the maintenance writers take them: the slot
// stood on the entry of a key that leads to a given record position, a record
// rewritten at its position, and key entries added and removed at a position without
// the record going with its last entry.
#pragma once

#include <cstdint>
#include <string>

namespace suite {

// Stands `slot` on the entry (`keyNumber`, `key`) that leads to `position`; false
// when there is none (FileStatus says why).
bool StandOnEntry(int16_t slot, int16_t keyNumber, const std::string& key, int32_t position);
// Rewrites `record` at `position` of `slot`. The status.
int16_t RewriteAtPosition(int16_t slot, int32_t position, const std::string& record);
// Adds the key entry at `position`; removes one, the record staying (the caller adds
// or removes its other entries). The status (105 when the entry to remove is none).
int16_t AddEntryAtPosition(int16_t slot, int16_t keyNumber, const std::string& key, int32_t position);
int16_t RemoveEntryAtPosition(int16_t slot, int16_t keyNumber, const std::string& key, int32_t position);

}  // namespace suite
