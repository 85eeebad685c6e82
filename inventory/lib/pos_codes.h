// The department and class tables of the point of sale ("DEPT.DAT" and "CLASS.DAT"
// in the point-of-sale directory): a four-character code and a 23-character name per
// entry, kept with trailing blanks as NULs (key 1 the code, key 2 the name).
//
// Invariants:
// - Code "0000" of both tables and department "9999" are fixed entries: they are
//   shown, never renamed or deleted.
// - A code is reserved at once (its entry added under key 1, without a name) so that
//   two workstations cannot add it both; each later change of the entry is one unit
//   of work, its name entry always following its name.
#pragma once

#include <cstdint>
#include <string>

namespace suite {

enum class PosCodeKind { Department = 1, Class = 2 };

// "department" or "class".
std::string PosCodeWord(PosCodeKind kind);
bool IsFixedPosCode(PosCodeKind kind, const std::string& code);

// Key values: the code padded to 4 and the name to 23, trailing blanks as NULs.
std::string PosCodeKey(const std::string& code);
std::string PosNameKey(const std::string& name);
// A name as shown: NULs at its end as blanks.
std::string PosNameShown(const std::string& field);

// The entry of `code` in `slot`: its position and name; false when not on file
// (FileStatus says why).
bool FindPosCode(int16_t slot, const std::string& code, int32_t& position, std::string& name);
// Whether another entry than the one at `position` has the name.
bool PosNameTaken(int16_t slot, const std::string& name, int32_t position);

// UpdatePosCode, by mode: 1 reserves the code (an entry without a name, locked under
// lock 1; 125 when it was just added by another workstation); 2 renames it; 3 removes
// it under both keys; 4 gives a reserved code its name. 0, or the failing status.
int16_t ReservePosCode(int16_t slot, const std::string& code, int32_t& position);
int16_t RenamePosCode(int16_t slot, int32_t position, const std::string& code, const std::string& oldName,
                      const std::string& newName);
int16_t RemovePosCode(int16_t slot, int32_t position, const std::string& code, const std::string& name);
int16_t NamePosCode(int16_t slot, int32_t position, const std::string& code, const std::string& name);

}  // namespace suite
