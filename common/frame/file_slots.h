// Steps over the file table (the slots 1..kFileSlots of the shared block) that every
// area's opener and menu takes alike: filling a slot, emptying the table, opening
// one file alone, and the message of an open that failed.
//
// Invariants:
// - OpenSlotFiles opens the slots from 1 up to the first without a name, so an
//   emptied table opens nothing past the slots filled after it.
// - An open that failed leaves nothing of the table open (OpenSlotFiles).
#pragma once

#include <cstdint>
#include <string>

namespace suite {

// Slot `slot`: the file's name, the description its messages name, the open mode.
void SetFileSlot(int slot, const std::string& name, const std::string& description, int16_t mode);

// Every slot without a name or description, in `mode`.
void ClearFileSlots(int16_t mode = 0);

// Closes every file, empties the table and opens `name` alone in slot 1; the open
// status.
int16_t OpenFileAlone(const std::string& name, const std::string& description, int16_t mode);

// What the user is told of a failed open: the failing slot's description (none for
// a slot outside the table) + " in use by another program." for a file another
// program holds, else " not found. ".
std::string SlotOpenFailureText(int16_t failedSlot, int16_t status);

}  // namespace suite
