// The shared block: the variables that every source module of a program and the
// run-time services see under the same names. Services take their inputs from it
// and leave their results in it, so a record request is: set FileSlot, the slot's
// KeyNumber and KeyValue and RecordOperation; call SeekKey; read FileStatus.
//
// This header holds the file part (the open-file table and its scalars, the lock
// list and the file-creation block). The screen variables live with the screen
// services, the parameter string with the program services.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace suite {

inline constexpr int kFileSlots = 18;   // slots 1..18
inline constexpr int kLockListSize = 7; // entries 0..6
inline constexpr int kCreateKeys = 19;  // key entries 0..18

// Parallel arrays by slot; index 0 is unused so slots read as the programs number them.
struct FileSlotTable {
  std::array<std::string, kFileSlots + 1> FileName;
  std::array<std::string, kFileSlots + 1> FileDescription;
  std::array<int16_t, kFileSlots + 1> FileMode{};
  std::array<int16_t, kFileSlots + 1> KeyNumber{};
  std::array<std::string, kFileSlots + 1> KeyValue;
  std::array<std::string, kFileSlots + 1> RecordBuffer;
  std::array<int32_t, kFileSlots + 1> RecordPosition{};
  std::array<int16_t, kFileSlots + 1> FileHandle{};
};

struct FileCreateBlock {
  std::string CreateFileName;
  int16_t CreateFileType = 0;
  int16_t CreateRecordLength = 0;
  int16_t CreateBlockSize = 2048;
  std::array<int16_t, kCreateKeys> CreateKeyLength{};
  std::array<int16_t, kCreateKeys> CreateKeyKind{};
  std::array<int16_t, kCreateKeys> CreateKeyDuplicates{};
};

struct SharedFileBlock {
  FileSlotTable Files;
  int16_t FileSlot = 0;
  int16_t RecordOperation = 0;
  int16_t FileStatus = 0;
  std::array<int16_t, kLockListSize> LockListHandle{};
  std::array<int32_t, kLockListSize> LockListPosition{};
  std::array<int16_t, kLockListSize> LockListNumber{};
  FileCreateBlock Create;
};

// The program's one block. Tests reset it with `Shared() = SharedFileBlock{}`.
SharedFileBlock& Shared();

}  // namespace suite
