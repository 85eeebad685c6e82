// The pop-up lookup list (CCEXLOOK): a pick list over one key of an open file that
// pages forward and back inside a key range and leaves the chosen record in the
// list's file slot. The data side is in lookup_paging.h.
//
// Invariants:
// - Chosen: FileSlot is the list's slot, RecordBuffer(slot) the chosen record (read
//   by its record position), KeyValue(slot) its key field, InputResult as the menu
//   left it (1 or less).
// - Not chosen: KeyValue(slot) and RecordBuffer(slot) empty, RecordPosition(slot)
//   0, InputResult 2.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/lookup/lookup_paging.h"

namespace suite {

// Shows the list from the first entry not below `startKey`, between `lowKey` and
// `highKey` (no limit: "" and "\xFF"). `status` is the definition's status; the list
// is shown in any case.
void ShowLookupList(const LookupDefinition& definition, std::string_view startKey, std::string_view lowKey,
                    std::string_view highKey, std::string_view title, int16_t& status);
// The same over other record calls (tests).
void ShowLookupList(const LookupDefinition& definition, std::string_view startKey, std::string_view lowKey,
                    std::string_view highKey, std::string_view title, int16_t& status,
                    const LookupFileCalls& calls);

// The menu definition line: "01Y00021" + row + column + bottom row + right column +
// "01" + count + "< " + title + " >", every number two digits.
std::string LookupMenuDefinition(const LookupDefinition& definition, int rightColumn, int count,
                                 std::string_view title);

// Shows the page as a pop-up menu and closes it. Returns the key: 13 with
// `chosenLine` (1-based) when a line was chosen, else the key that left the menu
// (201 leave, 202 and 203 the page keys) with `chosenLine` 0.
int RunLookupMenu(const LookupState& state, int rightColumn, std::string_view title, int& chosenLine);

}  // namespace suite
