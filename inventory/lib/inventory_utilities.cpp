// Shared inventory procedures; see inventory_utilities.h.
#include "inventory/lib/inventory_utilities.h"

#include <algorithm>
#include <cstdlib>

#include "inventory/lib/cost_layers.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/specific_units.h"
#include "runtime/core/money.h"
#include "runtime/reports/printer_table.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"

namespace suite {

void ShowInventoryMessage(const std::string& code, const std::string& text, const std::string& prompt) {
  ShowMessageWithCode(code, text, prompt);
}

bool AskInventoryQuestion(const std::string& question, int16_t defaultAnswer) {
  auto& screen = SharedScreen();
  screen.MarkupStart = 0;
  screen.MarkupText() = question;
  screen.YesNoAnswer = defaultAnswer;
  AskYesNo();
  // The answer counts only when InputResult is 0 or 1 or below; with a higher result the question
  // is taken as "no", even if YesNoAnswer still holds a default of -1.
  return screen.InputResult <= 1 && screen.YesNoAnswer == -1;
}

// The assignment inside the call stores the text in the shared screen block and passes that same
// text on to be shown.
void SetMenuKeyBar() { SetHotKeyBar(SharedScreen().HotKeyBar = "0 F10 - Menu"); }
void SetDoneKeyBar() { SetHotKeyBar(SharedScreen().HotKeyBar = "0 F10 - Done"); }
void SetDeleteKeyBar() { SetHotKeyBar(SharedScreen().HotKeyBar = "8 F8 - Delete"); }

void RoundToDecimals(double value, int places, double& result) {
  // Places outside the range are pulled to its nearest end: -1 rounds to whole numbers, 6 rounds
  // to 4 decimals.
  result = RoundToPlaces(value, std::clamp(places, 0, 4));
}

int ReportPageLines(int margin) {
  const std::string& destination = SharedReport().Destination;
  const auto& in = InventoryShared();
  if (destination == "S") return in.ScreenPageLength;
  if (destination == "D") return in.DiskPageLength - margin;
  // atoi gives 0 for an empty or non-numeric destination, so the range test below sends it to the
  // disk length before the printer table is indexed.
  const int printer = std::atoi(destination.c_str());
  if (printer < 1 || printer > kPrinterCount) return in.DiskPageLength - margin;
  return SharedPrinterTable().Printers[static_cast<size_t>(printer)].LinesPerPage - margin;
}

int CheckPageFull(int& lineCount, int linesNeeded, int margin) {
  // An exact fit stays on the page: with a disk length of 66 and margin 5, 58 + 3 = 61 returns 0,
  // while 59 + 3 starts a new page.
  if (lineCount + linesNeeded <= ReportPageLines(margin)) return 0;
  NewReportPage(lineCount);
  return -1;
}

void PurgeItemSerialUnits(const std::string& itemKey) {
  int16_t status = 0;
  DeleteItemSerialUnits(kSerialUnitSlot, itemKey, status);
}

void SortCostLayers(char costingType, std::array<int16_t, kCostBuckets>& dates,
                    std::array<float, kCostBuckets>& quantities, std::array<double, kCostBuckets>& costs,
                    std::array<char, kCostBuckets>& flags) {
  // The blank key fields only fill out a carrier record for SortLayers; the costing type selects
  // the order.
  CostRecord record = BlankCostRecord("", "", costingType);
  record.dates = dates;
  record.quantities = quantities;
  record.costs = costs;
  record.flags = flags;
  SortLayers(record);
  // All four arrays must be copied back together, because one index across them describes one
  // bucket; omitting one would pair a cost with another receipt's date.
  dates = record.dates;
  quantities = record.quantities;
  costs = record.costs;
  flags = record.flags;
}

}  // namespace suite
