// Fixture of the job-cost tests (and of the payables tests, which read the job-cost
// masters): every test works in a scratch directory of its own; small helpers open
// files in slots and read them back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/frame/tests/scratch_directory.h"
#include "jobcost/lib/area_files.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"

namespace suite::testing_jc {

using ScratchDirectory = suite::testing::ScratchDirectory;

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
