// Test helpers for the keyed-file manager: a private directory per test, a small
// keyed file with one unique and two duplicate keys, and short calls that set the
// shared block, call a service and give back FileStatus.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "runtime/files/keyed_file.h"

namespace suite::testing {

// A fresh directory, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "suite-files-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Customers by number (key 1, 6, unique), region (key 2, 4, duplicates) and
// salesman (key 3, 3, duplicates); records of 20 bytes.
inline constexpr int kFixtureRecordLength = 20;

inline FileCreateBlock FixtureBlock(const std::string& name, int recordLength = kFixtureRecordLength) {
  FileCreateBlock block;
  block.CreateFileName = name;
  block.CreateFileType = 151;
  block.CreateRecordLength = static_cast<int16_t>(recordLength);
  block.CreateKeyLength[0] = 6;
  block.CreateKeyLength[1] = 4;
  block.CreateKeyLength[2] = 3;
  block.CreateKeyKind = {12, 12, 12};
  block.CreateKeyDuplicates[1] = 1;
  block.CreateKeyDuplicates[2] = 1;
  return block;
}

inline int16_t CreateFixture(const std::string& name, int recordLength = kFixtureRecordLength) {
  int16_t status = -1;
  CreateKeyedFile(FixtureBlock(name, recordLength), status);
  return status;
}

// Opens `name` alone in slot 1 with `mode`; returns the open's status.
inline int16_t OpenAlone(const std::string& name, int16_t mode = kModeShared) {
  CloseAllFiles();
  Shared() = SharedFileBlock{};
  Shared().Files.FileName[1] = name;
  Shared().Files.FileMode[1] = mode;
  int16_t failed = 0;
  int16_t status = -1;
  OpenSlotFiles(failed, status);
  Shared().FileSlot = 1;
  return status;
}

inline std::string Padded(std::string text, size_t length) {
  text.resize(length, ' ');
  return text;
}

inline int16_t Seek(int16_t keyNumber, int16_t operation, const std::string& key = "", int32_t position = 0) {
  auto& s = Shared();
  s.Files.KeyNumber[s.FileSlot] = keyNumber;
  s.Files.KeyValue[s.FileSlot] = key;
  if (position != 0) s.Files.RecordPosition[s.FileSlot] = position;
  s.RecordOperation = operation;
  SeekKey();
  return s.FileStatus;
}

// Steps on from where the slot stands.
inline int16_t Step(int16_t operation) {
  Shared().RecordOperation = operation;
  SeekKey();
  return Shared().FileStatus;
}

inline const std::string& FoundKey() { return Shared().Files.KeyValue[Shared().FileSlot]; }
inline int32_t FoundPosition() { return Shared().Files.RecordPosition[Shared().FileSlot]; }

// Adds a fixture customer: record = number + region + salesman + filler, under all three keys.
inline int16_t AddCustomer(const std::string& number, const std::string& region, const std::string& salesman,
                           const std::string& filler = "") {
  auto& s = Shared();
  const int slot = s.FileSlot;
  s.Files.RecordBuffer[slot] = Padded(Padded(number, 6) + Padded(region, 4) + Padded(salesman, 3) + filler,
                                      kFixtureRecordLength);
  s.Files.KeyNumber[slot] = 1;
  s.Files.KeyValue[slot] = number;
  AddRecord();
  if (s.FileStatus != 0) return s.FileStatus;
  s.Files.KeyNumber[slot] = 2;
  s.Files.KeyValue[slot] = region;
  AddKey();
  if (s.FileStatus != 0) return s.FileStatus;
  s.Files.KeyNumber[slot] = 3;
  s.Files.KeyValue[slot] = salesman;
  AddKey();
  return s.FileStatus;
}

}  // namespace suite::testing
