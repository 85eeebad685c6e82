// The lines of the "Enter Transactions Control Report" (132 columns): the column
// headings, one line per transaction, the line of an item added on the fly, and the
// totals per transaction code with their sums.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "inventory/lib/costing_rules.h"
#include "inventory/lib/inventory_records.h"

namespace suite::stkrun {

inline constexpr const char* kEntryReportTitle = "Enter Transactions Control Report";

struct EntryReportLine {
  int16_t date = 0;
  TransactionKind kind = TransactionKind::Sale;
  std::string itemKey;      // type + department + item number
  char productCode = ' ';
  double quantity = 0;      // as keyed: a receipt in receiving units
  double salesAmount = 0;
  double quantityEffect = 0;
  double valueEffect = 0;
  std::string comment;
  std::string warning;      // "RETURNS > YTD # SOLD", "UNIT COST > UNIT PRICE" or empty
};

// Sums per code (index by TransactionKind) and whether a receipt was printed.
struct EntryReportTotals {
  std::array<double, 4> sales{}, quantity{}, value{};
  bool anyReceipt = false;
  bool anyLine = false;
  void Add(const EntryReportLine& line);
};

// "########.##-": right-aligned in 11, two decimals, a trailing "-" for negatives.
std::string ReportAmount(double value);

std::vector<std::string> EntryReportHeadings();
std::string EntryReportLineText(const EntryReportLine& line);
std::string NewItemReportLine(const InventoryItemRecord& item);
// The totals block, without the end line.
std::vector<std::string> EntryReportTotalLines(const EntryReportTotals& totals);

}  // namespace suite::stkrun
