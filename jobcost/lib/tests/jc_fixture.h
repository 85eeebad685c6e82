// Fixture of the job-cost tests (and of the payables tests, which read the job-cost
// masters): every test works in a fresh directory of its own, its current
// directory, since data paths are relative to the data directory; the shared file
// block is reset, and small helpers open files in slots and read them back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "jobcost/lib/area_files.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"

namespace suite::testing_jc {

class ScratchDirectory {
 public:
  explicit ScratchDirectory(const char* prefix = "jc-lib") {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    CloseAllFiles();
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Opens the names in slots 1.. with `mode`; the status of the open.
inline int16_t OpenInSlots(const std::vector<std::string>& names, int16_t mode = kModeShared) {
  return OpenNamesInSlots(names, mode);
}

// Every record of `slot` in the order of key `keyNumber`.
inline std::vector<std::string> ReadAllRecords(int16_t slot, int16_t keyNumber = 1) {
  auto& s = Shared();
  std::vector<std::string> out;
  const auto i = static_cast<size_t>(slot);
  s.FileSlot = slot;
  s.Files.KeyNumber[i] = keyNumber;
  s.RecordOperation = kSeekFirst;
  for (SeekKey(); s.FileStatus == 0 || s.FileStatus == kStatusFoundNewKey; SeekKey()) {
    ReadRecord();
    if (s.FileStatus != 0) break;
    out.push_back(s.Files.RecordBuffer[i]);
    s.RecordOperation = kSeekNext;
  }
  return out;
}

}  // namespace suite::testing_jc
