// The item and serial numbers the point of sale cannot use, found over the item,
// supplement and specific-unit files of the point-of-sale set-up, and their listing
// "Problem Item Numbers Listing" (80 columns). Internal to STKKEEP2.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "inventory/lib/pos_setup.h"

namespace suite::stkkeep2 {

inline constexpr const char* kProblemListingTitle = "Problem Item Numbers Listing";

// The slots the set-up opens its files in.
struct PosSetUpSlots {
  int16_t items = 2, supplement = 3, units = 4, departments = 5;
};

struct PosProblemList {
  std::vector<std::vector<SupplementEntry>> duplicates;
  struct Item {
    std::string itemKey, problem;
  };
  std::vector<Item> items;
  struct Serial {
    std::string itemKey, serialNumber;
  };
  std::vector<Serial> serials;
  bool Empty() const { return duplicates.empty() && items.empty() && serials.empty(); }
};

// The three checks. `status` 0, or the failure of a pass.
PosProblemList CollectPosProblems(const PosSetUpSlots& slots, int16_t& status);
std::vector<std::string> PosProblemLines(const PosProblemList& problems);

// Mode 1 (after the set-up): asks at the first problem whether to print the list;
// mode 2 (from the menu): asks the destination first and prints at once.
void ListProblemItems(int mode, const PosSetUpSlots& slots);

}  // namespace suite::stkkeep2
