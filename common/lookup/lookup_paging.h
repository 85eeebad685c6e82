// The lookup list's data side (CCEXLOOK): a LookupDefinition of 19 integers, the
// check of a definition, the line format, and the paging over one key of an open
// file through the shared block's record calls.
//
// Invariants:
// - One page is read per call: at most `Lines` entries forward, and for the page
//   before at most `Lines` steps back first.
// - A page never holds an entry outside the low and high key; a page move that
//   finds nothing leaves the previous page as it was.
// - Every line keeps its record position, so a chosen line is read back exactly,
//   even among duplicate keys.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

struct LookupDefinition {
  std::array<int16_t, 6> ColumnStart{};  // 1-based start of each field; 0 ends the list
  std::array<int16_t, 6> ColumnWidth{};  // width of each field; 0 ends the list
  int16_t KeyStart = 0;                  // where the chosen entry's key lies in the record
  int16_t KeyLength = 0;
  int16_t KeyNumber = 1;                 // key of the file that orders the list
  int16_t Row = 1;                       // top row of the pop-up
  int16_t Column = 1;                    // left column of the pop-up
  int16_t Lines = 10;                    // entries per page
  int16_t FileSlot = 1;                  // slot of the open file
};

// Definition statuses; a later failing check overwrites an earlier one.
inline constexpr int kLookupValid = 0;
inline constexpr int kLookupNoColumn = -1;
inline constexpr int kLookupBadLines = -2;    // Lines 0 or above 15
inline constexpr int kLookupBadRow = -3;      // Row outside 1..18
inline constexpr int kLookupBadColumn = -4;   // Column outside 1..78
inline constexpr int kLookupTooWide = -5;     // right column beyond 80
inline constexpr int kLookupMaxLines = 15;

// Page moves of FillLookupList.
inline constexpr int kFirstPage = 1;
inline constexpr int kPreviousPage = 2;
inline constexpr int kNextPage = 3;

// Columns in use: those before the first 0 start or width.
int LookupColumnCount(const LookupDefinition& definition);
// Status of the definition; `rightColumn` the pop-up's right column.
int CheckLookupDefinition(const LookupDefinition& definition, int& rightColumn);

// The column fields one after another: " - " after the first when there are several,
// two blanks between later ones. Bytes beyond the record read as blanks.
std::string FormatLookupLine(const LookupDefinition& definition, std::string_view record);

// The two record calls the paging makes (SeekKey and ReadRecord of the keyed files;
// a test may hand in others that work on the shared block the same way).
struct LookupFileCalls {
  void (*seekKey)();
  void (*readRecord)();
};

struct LookupPage {
  std::vector<std::string> lines;      // line k at k - 1
  std::vector<int32_t> positions;      // record position of line k at k - 1
  std::string firstKey, lastKey;       // keys of the first and last line
  int32_t firstPosition = 0, lastPosition = 0;
  int count() const { return static_cast<int>(lines.size()); }
};

struct LookupState {
  LookupDefinition definition;
  std::string startKey, lowKey, highKey;
  LookupPage page;
};

// Reads the first, previous or next page into state.page. In the first-page mode the
// page is replaced even when empty; a previous or next move that finds nothing keeps
// the page. Returns the number of lines read by this call.
int FillLookupList(LookupState& state, int mode, const LookupFileCalls& calls);

}  // namespace suite
