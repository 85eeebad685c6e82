// The small procedures every inventory function shares: the message box with an
// inventory message code, the function-key bar lines, rounding, the report page
// test, the purge of an item's specific units and the sort of costing buckets.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "inventory/lib/inventory_records.h"

namespace suite {

// The message box with an inventory message code (or none) and an answer line
// (the standard "press Enter" line when empty).
void ShowInventoryMessage(const std::string& code, const std::string& text = {}, const std::string& prompt = {});

// Asks `question` (a markup line with one Y field) from line 0 with `defaultAnswer`
// (-1 yes, 0 no). True when answered yes; LastKey tells a key of the field's block.
bool AskInventoryQuestion(const std::string& question, int16_t defaultAnswer);

// The hot-key bar: "0 F10 - Menu", "0 F10 - Done", "8 F8 - Delete".
void SetMenuKeyBar();
void SetDoneKeyBar();
void SetDeleteKeyBar();

// `value` rounded half away from zero to `places` decimals (0 to 4: the old routine
// held 10^places in a 16-bit integer; more places are taken as 4).
void RoundToDecimals(double value, int places, double& result);

// The report page test: -1 after a new report page was started because `linesNeeded`
// more lines do not fit below `lineCount`, else 0. The page holds the screen page
// length for "S", the disk page length less `margin` for "D" and the printer's lines
// per page less `margin` for a printer.
int CheckPageFull(int& lineCount, int linesNeeded, int margin = 5);
// The number of lines a page of the current destination holds (see CheckPageFull).
int ReportPageLines(int margin = 5);

// Deletes every unit of the item from the serial file (slot 7), under both keys,
// in one unit of work. FileStatus 0 when done (also when the item had none).
void PurgeItemSerialUnits(const std::string& itemKey);

// The twelve buckets sorted by receipt date: descending for "L", ascending for "F",
// unused buckets last; other types leave them as they are.
void SortCostLayers(char costingType, std::array<int16_t, kCostBuckets>& dates,
                    std::array<float, kCostBuckets>& quantities, std::array<double, kCostBuckets>& costs,
                    std::array<char, kCostBuckets>& flags);

}  // namespace suite
