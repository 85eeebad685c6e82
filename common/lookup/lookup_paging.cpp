// Lookup list paging: one page of a key range read through the slot's record calls.
#include "common/lookup/lookup_paging.h"

#include "runtime/core/shared_block.h"

namespace suite {

namespace {

constexpr int16_t kOpEqualOrGreater = 1;
constexpr int16_t kOpNext = 2;
constexpr int16_t kOpExact = 4;
constexpr int16_t kOpPrevious = 5;

bool Found(int16_t status) { return status == 0 || status == 101; }

// One seek on the list's slot under its key; true when an entry is positioned.
bool Seek(const LookupState& state, int16_t operation, std::string key, int32_t position,
          const LookupFileCalls& calls) {
  auto& s = Shared();
  const int16_t slot = state.definition.FileSlot;
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = state.definition.KeyNumber;
  s.Files.KeyValue[static_cast<size_t>(slot)] = std::move(key);
  s.Files.RecordPosition[static_cast<size_t>(slot)] = position;
  s.RecordOperation = operation;
  calls.seekKey();
  return Found(s.FileStatus) || (operation == kOpEqualOrGreater && s.FileStatus == 105);
}

}  // namespace

int LookupColumnCount(const LookupDefinition& d) {
  int n = 0;
  while (n < 6 && d.ColumnStart[static_cast<size_t>(n)] != 0 && d.ColumnWidth[static_cast<size_t>(n)] != 0) ++n;
  return n;
}

int CheckLookupDefinition(const LookupDefinition& d, int& rightColumn) {
  int status = kLookupValid;
  const int columns = LookupColumnCount(d);
  if (columns == 0) status = kLookupNoColumn;
  if (d.Lines <= 0 || d.Lines > kLookupMaxLines) status = kLookupBadLines;
  if (d.Row < 1 || d.Row > 18) status = kLookupBadRow;
  if (d.Column < 1 || d.Column > 78) status = kLookupBadColumn;
  int total = 2 + 3 * (columns > 0 ? columns - 1 : 0);
  for (int k = 0; k < columns; ++k) total += d.ColumnWidth[static_cast<size_t>(k)];
  rightColumn = d.Column + total;
  if (rightColumn > 80) status = kLookupTooWide;
  if (rightColumn < 80) ++rightColumn;
  return status;
}

std::string FormatLookupLine(const LookupDefinition& d, std::string_view record) {
  const int columns = LookupColumnCount(d);
  std::string line;
  for (int k = 0; k < columns; ++k) {
    if (k == 1) line += " - ";
    if (k >= 2) line += "  ";
    const size_t start = static_cast<size_t>(d.ColumnStart[static_cast<size_t>(k)] - 1);
    const size_t width = static_cast<size_t>(d.ColumnWidth[static_cast<size_t>(k)]);
    std::string field = start < record.size() ? std::string(record.substr(start, width)) : std::string();
    field.resize(width, ' ');
    line += field;
  }
  return line;
}

int FillLookupList(LookupState& state, int mode, const LookupFileCalls& calls) {
  auto& s = Shared();
  const LookupDefinition& d = state.definition;
  const size_t slot = static_cast<size_t>(d.FileSlot);
  if (d.FileSlot < 1 || d.FileSlot > kFileSlots || d.Lines <= 0) return 0;
  const int lines = d.Lines > kLookupMaxLines ? kLookupMaxLines : d.Lines;

  // Where the page starts: the first seek of the loop below.
  int16_t operation = kOpEqualOrGreater;
  std::string key;
  int32_t position = 0;
  if (mode == kFirstPage) {
    // A start key below the range starts the list at the range's first entry.
    key = state.startKey < state.lowKey ? state.lowKey : state.startKey;
  } else if (mode == kPreviousPage) {
    if (state.page.count() == 0) return 0;
    key = state.page.firstKey;
    position = state.page.firstPosition;
    operation = kOpExact;
    if (Seek(state, kOpExact, key, position, calls) && s.FileStatus != 105) {
      for (int step = 0; step < lines; ++step) {
        s.RecordOperation = kOpPrevious;
        s.FileSlot = d.FileSlot;
        calls.seekKey();
        if (!Found(s.FileStatus) || s.Files.KeyValue[slot] < state.lowKey) break;
        // Only an entry inside the range becomes the new start.
        key = s.Files.KeyValue[slot];
        position = s.Files.RecordPosition[slot];
      }
    } else {
      operation = kOpEqualOrGreater;  // the first line is gone: start at the next key
    }
  } else if (mode == kNextPage) {
    if (state.page.count() == 0) return 0;
    key = state.page.lastKey;
    position = state.page.lastPosition;
    operation = kOpNext;
  } else {
    return 0;
  }

  LookupPage page;
  for (int line = 0; line < lines; ++line) {
    bool found;
    if (line == 0) {
      found = Seek(state, operation, key, position, calls);
    } else {
      s.FileSlot = d.FileSlot;
      s.RecordOperation = kOpNext;  // on from the entry the last seek left
      calls.seekKey();
      found = Found(s.FileStatus);
    }
    if (!found || s.Files.KeyNumber[slot] != d.KeyNumber) break;
    if (s.Files.KeyValue[slot] > state.highKey || s.Files.KeyValue[slot] < state.lowKey) break;
    const std::string foundKey = s.Files.KeyValue[slot];
    const int32_t foundPosition = s.Files.RecordPosition[slot];
    calls.readRecord();
    const bool read = s.FileStatus == 0;
    // The next seek goes on from this entry whatever the read did.
    s.Files.KeyValue[slot] = foundKey;
    s.Files.RecordPosition[slot] = foundPosition;
    if (!read) continue;  // an entry whose record cannot be read is skipped
    if (page.lines.empty()) {
      page.firstKey = foundKey;
      page.firstPosition = foundPosition;
    }
    page.lastKey = foundKey;
    page.lastPosition = foundPosition;
    page.lines.push_back(FormatLookupLine(d, s.Files.RecordBuffer[slot]));
    page.positions.push_back(foundPosition);
  }
  const int read = page.count();
  if (read > 0 || mode == kFirstPage) state.page = std::move(page);
  return read;
}

}  // namespace suite
