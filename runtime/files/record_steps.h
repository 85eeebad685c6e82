// Steps every area takes on top of the record calls: standing a slot on the entry
// of one exact key (and reading its record), adding a record under all its keys,
// deleting a record with all its keys, and removing one entry of a record.
//
// Invariants:
// - Each works on the slot it is given (Shared().FileSlot is set to it) and leaves
//   FileStatus as the last record call left it, so a caller can still tell why.
// - A slot outside 1..18 is refused with kStatusNotOpen before the block is touched.
// - A key is compared as the file compares it: padded with blanks to its length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace suite {

// Whether a seek or step handed back an entry: 0 (same key value as before) or 101
// (a new key value). 105 from operation 1 also leaves one current; callers that walk
// on from a greater key test for it themselves.
inline bool EntryFound(int16_t status) { return status == 0 || status == 101; }

// Stands `slot` on the first entry of key `keyNumber` equal to `key` (RecordOperation 1).
// True when there is one: FileStatus 0, KeyValue and RecordPosition that entry's. False
// otherwise, FileStatus saying why: 105 (the next greater entry is current), 102, 103,
// or the failure.
bool SeekExactKey(int16_t slot, int16_t keyNumber, const std::string& key);

// SeekExactKey, then ReadRecord: true when the record is in RecordBuffer(slot).
bool ReadRecordByExactKey(int16_t slot, int16_t keyNumber, const std::string& key);

// One key of a record to add: the key number and its value.
struct RecordKey {
  int16_t keyNumber;
  std::string value;
};

// What a further key already present under a unique key means to the caller.
enum class FurtherKeyDuplicates {
  Fail,    // status 125: the add stops there
  Accept,  // the entry another program added is as good as this one: go on
};

// Adds `record` to `slot` under key 1 (keys[0]), key 2 (keys[1]), 3 ... as one
// call: the record and all its entries, or nothing (a killed program never leaves
// the record without its further keys). Answers 0 when every key is in place
// (FileStatus 0; the slot on the record under its last key, as the last AddKey
// would leave it), else the status of the key that failed (125: that unique key is
// on file already; KeyNumber and KeyValue name it) and nothing was written. Inside
// a unit of work it is one call of the unit. An empty list is kStatusBadKeyNumber.
int16_t AddRecordWithKeys(int16_t slot, const std::string& record, const std::vector<std::string>& keys,
                          FurtherKeyDuplicates duplicates = FurtherKeyDuplicates::Fail);
// The same with each key's number given, in the order they are added (keys[0] by
// AddRecord), for files whose records go in under another key first or skip one.
int16_t AddRecordWithNumberedKeys(int16_t slot, const std::string& record, const std::vector<RecordKey>& keys,
                                  FurtherKeyDuplicates duplicates = FurtherKeyDuplicates::Fail);

// Removes the entry `key` of key `keyNumber` that names the record at `position`
// (DeleteKey); the record goes with its last entry. 0, or the status of the call.
int16_t DeleteEntryAt(int16_t slot, int16_t keyNumber, const std::string& key, int32_t position);

// Deletes the record `slot` stands on (its RecordPosition) with its entries under
// every key of `keys` (number and value, as the record holds them), as one call:
// all the entries, or none. A record left without entries goes with them. 0, or
// the status of the entry that could not be removed (105: not on file; KeyNumber
// and KeyValue name it) and nothing was deleted. Afterwards a step with operation 2
// under the last key goes on past the deleted entry, as after a DeleteKey.
int16_t DeleteRecordWithKeys(int16_t slot, const std::vector<RecordKey>& keys);

}  // namespace suite
