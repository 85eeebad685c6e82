// Pop-up pick lists of the records of the current file slot, in key order from a
// start key while the keys begin with a limit key, up to three columns cut from each
// record, paged with the page keys. SelectItemFromLookup serves the point-of-sale
// department, class and tax tables, whose text fields are NUL padded;
// SelectFromLookup serves the serial numbers of specific units.
//
// Invariants:
// - One page is read per key, under one read snapshot of the file; a page move that
//   finds nothing keeps the page shown.
// - Record data reaches the menu only as literal text.
// - Chosen: the slot stands on the chosen record (read by its position, so among
//   duplicate keys the right one), RecordBuffer holds it, KeyValue(slot) holds its
//   key part, InputResult is 1 or less and the result is the line. Not chosen:
//   InputResult 2 and the result 0, or the function key that left the list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace suite {

struct RecordPickList {
  std::string limitKey;  // keys must begin with it; "\xFF" alone: no limit
  std::array<int16_t, 3> columnStart{};   // 1-based start in the record; a length of 0 ends the columns
  std::array<int16_t, 3> columnLength{};
  int16_t lines = 10;                     // lines per page (at most 15)
  int16_t firstOperation = 1;             // 0 the first key, 1 from KeyValue(FileSlot)
  int16_t keyNumber = 1;
  int16_t keyPartStart = 1;               // the part of the chosen record returned in KeyValue(slot)
  int16_t keyPartLength = 0;
};

// The list over FileSlot; the caller's menu definition is MenuLines(0) with "@@"
// placeholders for the bottom row and the line count.
void SelectItemFromLookup(const RecordPickList& list, int16_t& result);
void SelectFromLookup(const RecordPickList& list, int16_t& result);

// The trailing run of `find` in `text` replaced by `replacement` (NUL to blank for
// the point-of-sale files' fields as read, blank to NUL as written).
std::string ReplaceTrailingChars(std::string_view text, char find, char replacement);

}  // namespace suite
