// Files made anew: a keyed file replaced by an empty one of the same name, without a
// moment at which a failed creation has lost the old file, and the count of records
// a file holds, for the question that names what a replacement would lose.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/shared_block.h"

namespace suite {

// Creates `block`'s file, empty, in place of the one of that name: the new file is
// made beside the old one first, then the old one is deleted and the new one takes
// its name. 0, or the status of the failing step (the old file is kept unless the
// failure came after it was deleted, when the empty file stands beside its name).
int16_t ReplaceKeyedFile(const FileCreateBlock& block);

// The records of the keyed file `dataFileName` (read beside other programs); -1 when
// it cannot be opened.
int32_t KeyedFileRecordCount(const std::string& dataFileName);

// Whether the file is there.
bool FileIsThere(const std::string& name);

}  // namespace suite
