// An in-memory keyed file for the lookup tests: one key, entries in key order (and
// in the order added among duplicates), SeekKey and ReadRecord on the shared block
// with the statuses of the keyed files. Counts the calls so a test can see how much
// one keystroke reads. Also the customer list both lookup test files page through.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "common/lookup/lookup_paging.h"
#include "runtime/core/shared_block.h"

namespace suite::testing {

struct FakeEntry {
  std::string key;
  int32_t position;
  std::string record;
  bool readable = true;
};

struct FakeKeyedFile {
  std::vector<FakeEntry> entries;  // kept sorted by key, stable for duplicates
  int seeks = 0;
  int reads = 0;

  void Add(const std::string& key, const std::string& record, bool readable = true) {
    const int32_t position = static_cast<int32_t>(entries.size()) + 1;
    auto at = std::upper_bound(entries.begin(), entries.end(), key,
                               [](const std::string& k, const FakeEntry& e) { return k < e.key; });
    entries.insert(at, FakeEntry{key, position, record, readable});
  }
};

inline FakeKeyedFile& Fake() {
  static FakeKeyedFile file;
  return file;
}

inline void FakeSeekKey() {
  auto& s = Shared();
  auto& f = Fake();
  ++f.seeks;
  const size_t slot = static_cast<size_t>(s.FileSlot);
  std::string& key = s.Files.KeyValue[slot];
  int32_t& position = s.Files.RecordPosition[slot];
  auto exact = [&]() {
    for (size_t i = 0; i < f.entries.size(); ++i)
      if (f.entries[i].key == key && f.entries[i].position == position) return static_cast<long>(i);
    return -1L;
  };
  auto land = [&](long i, int16_t status) {
    key = f.entries[static_cast<size_t>(i)].key;
    position = f.entries[static_cast<size_t>(i)].position;
    s.FileStatus = status;
  };
  if (f.entries.empty()) { s.FileStatus = 103; return; }
  switch (s.RecordOperation) {
    case 1: {
      for (size_t i = 0; i < f.entries.size(); ++i)
        if (f.entries[i].key >= key) { land(static_cast<long>(i), f.entries[i].key == key ? 0 : 105); return; }
      s.FileStatus = 102;
      return;
    }
    case 2: {
      const long i = exact();
      if (i < 0) { s.FileStatus = 105; return; }
      if (static_cast<size_t>(i + 1) >= f.entries.size()) { s.FileStatus = 102; return; }
      land(i + 1, 0);
      return;
    }
    case 4: {
      const long i = exact();
      if (i < 0) { s.FileStatus = 105; return; }
      land(i, 0);
      return;
    }
    case 5: {
      const long i = exact();
      if (i < 0) { s.FileStatus = 105; return; }
      if (i == 0) { s.FileStatus = 102; return; }
      land(i - 1, 0);
      return;
    }
    default: s.FileStatus = 137;
  }
}

inline void FakeReadRecord() {
  auto& s = Shared();
  auto& f = Fake();
  ++f.reads;
  const size_t slot = static_cast<size_t>(s.FileSlot);
  for (const FakeEntry& e : f.entries)
    if (e.position == s.Files.RecordPosition[slot] && e.readable) {
      s.Files.RecordBuffer[slot] = e.record;
      s.FileStatus = 0;
      return;
    }
  s.FileStatus = 115;
}

inline const LookupFileCalls kFake{&FakeSeekKey, &FakeReadRecord};

// The customer pick list: number (6) " - " name (25), keyed on the number.
inline LookupDefinition CustomerList(int16_t lines) {
  LookupDefinition d;
  d.ColumnStart = {1, 7};
  d.ColumnWidth = {6, 25};
  d.KeyStart = 1;
  d.KeyLength = 6;
  d.KeyNumber = 1;
  d.Row = 1;
  d.Column = 16;
  d.Lines = lines;
  d.FileSlot = 2;
  return d;
}

// A 40-byte customer record: number, then name.
inline std::string Customer(const std::string& id, const std::string& name) {
  std::string r = id + name;
  r.resize(40, ' ');
  return r;
}

}  // namespace suite::testing
