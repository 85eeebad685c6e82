// Shared steps of making an area's files; see area_files.h.
#include "jobcost/lib/area_files.h"

#include "runtime/files/keyed_file.h"

namespace suite {

// Prepares keyed files for creation and opening: a definition becomes a creation block, with keys
// beyond the block's room left out, and a list of names fills the shared slot table from slot 1
// before one call opens them together.
FileCreateBlock CreateBlockOf(const KeyedFileDefinition& definition, const std::string& dataFileName) {
  FileCreateBlock block;
  block.CreateFileName = dataFileName;
  block.CreateFileType = definition.fileType;
  block.CreateRecordLength = definition.recordLength;
  block.CreateBlockSize = kAreaFileBlockSize;
  for (size_t k = 0; k < definition.keys.size() && k < block.CreateKeyLength.size(); ++k) {
    block.CreateKeyLength[k] = definition.keys[k].length;
    block.CreateKeyKind[k] = kAreaFileKeyKind;
    block.CreateKeyDuplicates[k] = definition.keys[k].duplicates ? 1 : 0;
  }
  return block;
}

int16_t OpenNamesInSlots(const std::vector<std::string>& names, int16_t mode) {
  auto& s = Shared();
  CloseAllFiles();
  for (size_t k = 0; k < names.size() && k + 1 <= kFileSlots; ++k) {
    s.Files.FileName[k + 1] = names[k];
    s.Files.FileDescription[k + 1] = names[k];
    s.Files.FileMode[k + 1] = mode;
  }
  // Drops names left in later slots by an earlier caller, so the open below takes in just this
  // list.
  ClearSlotNamesFrom(names.size() + 1);
  int16_t failed = 0;
  int16_t status = 0;
  OpenSlotFiles(failed, status);
  return status;
}

}  // namespace suite
