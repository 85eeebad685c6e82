// Files made anew; see file_replacement.h.
#include "inventory/lib/file_replacement.h"

#include "runtime/files/keyed_file.h"

namespace suite {

// The functions work by file name on closed files: existence tests decide which deletions are
// needed, and the first failing step ends the replacement with its status.
bool FileIsThere(const std::string& name) {
  int result = 2;
  FileExists(name, result);
  return result == 0;
}

int16_t ReplaceKeyedFile(const FileCreateBlock& block) {
  FileCreateBlock fresh = block;
  fresh.CreateFileName = block.CreateFileName + "-NEW";
  int16_t status = 0;
  if (FileIsThere(fresh.CreateFileName)) {  // left by a replacement that was cut short
    // CreateKeyedFile then starts with the name free.
    DeleteKeyedFile(fresh.CreateFileName, status);
    if (status != kStatusOk) return status;
  }
  CreateKeyedFile(fresh, status);
  if (status != kStatusOk) return status;
  if (FileIsThere(block.CreateFileName)) {
    DeleteKeyedFile(block.CreateFileName, status);
    if (status != kStatusOk) {
      // The clean-up has its own status variable so that the caller still gets the status of the
      // failed deletion.
      int16_t ignored = 0;
      DeleteKeyedFile(fresh.CreateFileName, ignored);
      return status;
    }
  }
  RenameKeyedFile(fresh.CreateFileName, block.CreateFileName, status);
  return status;
}

int32_t KeyedFileRecordCount(const std::string& dataFileName) {
  int16_t handle = 0, status = 0;
  OpenKeyedFileDenyWrite(dataFileName, handle, status);
  if (status != kStatusOk) return -1;
  int32_t count = -1;
  HandleRecordCount(handle, count, status);
  // Closed before the status is judged, so a failed count leaves no handle open.
  CloseFileHandle(handle);
  return status == kStatusOk ? count : -1;
}

}  // namespace suite
