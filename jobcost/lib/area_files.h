// Two steps of making an area's keyed files that job cost and payables share: the
// creation block of a file definition, and opening a list of files in slots 1...
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/shared_block.h"

namespace suite {

struct FileKeySpec {
  int16_t length;
  bool duplicates;
};

// One keyed file as it is created: base name ("JOBMAS"), description, file type,
// record length and its keys in key order.
struct KeyedFileDefinition {
  std::string_view base;
  std::string_view description;
  int16_t fileType;
  int16_t recordLength;
  std::vector<FileKeySpec> keys;
};

inline constexpr int16_t kAreaFileBlockSize = 2048;
inline constexpr int16_t kAreaFileKeyKind = 12;

// The creation block of `definition` for `dataFileName`: block size 2048, key kind 12.
FileCreateBlock CreateBlockOf(const KeyedFileDefinition& definition, const std::string& dataFileName);

// Closes the table and opens `names` in slots 1.. with `mode` (each name its own
// description); the status of the open.
int16_t OpenNamesInSlots(const std::vector<std::string>& names, int16_t mode);

}  // namespace suite
