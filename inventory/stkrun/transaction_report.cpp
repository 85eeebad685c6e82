// The control report lines of Enter Inventory Transactions; see transaction_report.h.
#include "inventory/stkrun/transaction_report.h"

#include <cmath>
#include <cstdio>

#include "inventory/lib/report_lines.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"

namespace suite::stkrun {
namespace {

// Lays out the control report as text lines and adds up its amounts; the printing is left to the
// caller. Headings, transaction lines and totals place their text at matching fixed columns, so
// moving a column means changing all three. One EntryReportLine serves both EntryReportLineText,
// for its text, and EntryReportTotals::Add, for the sums that EntryReportTotalLines lays out as
// the closing block. The numeric value of the kind indexes those sums, so it must stay within 0 to
// 3.
size_t IndexOf(TransactionKind kind) { return static_cast<size_t>(kind); }

void At(std::string& line, int column, const std::string& text) { PlaceInLine(line, column, text); }

}  // namespace

// Amounts keep their sign: a return with sales of -7.00 lowers the return slot, and meets the
// sales only in the final sums.
void EntryReportTotals::Add(const EntryReportLine& line) {
  const size_t k = IndexOf(line.kind);
  sales[k] += line.salesAmount;
  quantity[k] += line.quantityEffect;
  value[k] += line.valueEffect;
  anyReceipt = anyReceipt || line.kind == TransactionKind::Receipt;
  anyLine = true;
}

std::string ReportAmount(double value) { return PictureNumber(value, 8, 2); }

std::vector<std::string> EntryReportHeadings() {
  std::string first, second;
  At(first, 38, "P");
  At(first, 41, "TRANSACTION");
  At(first, 57, "SALES");
  At(first, 70, "EFFECT ON");
  At(first, 83, "EFFECT ON");
  At(second, 1, "  DATE");
  At(second, 11, "T/C");
  At(second, 22, "ITEM ID");
  At(second, 38, "C");
  At(second, 41, "QUANTITY");
  At(second, 57, "AMOUNT");
  At(second, 70, "INV. QTY.");
  At(second, 84, "INV.  VALUE");
  At(second, 97, "COMMENT");
  At(second, 112, "WARNING MESSAGE");
  const std::string dashes(131, '-');
  return {dashes, first, second, dashes};
}

std::string EntryReportLineText(const EntryReportLine& l) {
  std::string line;
  At(line, 1, DateToText(l.date));
  At(line, 11, std::string(TransactionCode(l.kind)));
  At(line, 17, PadText(l.itemKey, kItemKeyLength));
  At(line, 38, std::string(1, l.productCode));
  At(line, 41, ReportAmount(l.quantity));
  // The quantity fills columns 41 to 52, so the star stands right behind it and marks a figure in
  // receiving units.
  if (l.kind == TransactionKind::Receipt) At(line, 53, "*");
  // Receipts and adjustments have no sales amount.
  if (l.kind == TransactionKind::Sale || l.kind == TransactionKind::Return) At(line, 55, ReportAmount(l.salesAmount));
  At(line, 69, ReportAmount(l.quantityEffect));
  At(line, 83, ReportAmount(l.valueEffect));
  At(line, 96, PadText(l.comment, 10));
  At(line, 108, l.warning);
  // Trimming makes the length vary: without a warning the line ends at the comment or earlier.
  return TrimTrailingBlanks(line);
}

std::string NewItemReportLine(const InventoryItemRecord& item) {
  return " *** NEW INVENTORY ITEM ADDED TO MASTER FILE: " + ItemKeyOf(item) + " - " + TrimTrailingBlanks(item.description);
}

std::vector<std::string> EntryReportTotalLines(const EntryReportTotals& t) {
  struct Row {
    const char* label;
    TransactionKind kind;
    bool sales;
  };
  // This order is the print order; the slot comes from the kind, so the two need not agree. A code
  // without transactions still gets its row, with zero amounts.
  const Row rows[] = {{"SALE TOTALS  :", TransactionKind::Sale, true},
                      {"RETURN TOTALS:", TransactionKind::Return, true},
                      {"RECEPT TOTALS:", TransactionKind::Receipt, false},
                      {"ADJUST TOTALS:", TransactionKind::Adjustment, false}};
  std::vector<std::string> lines = {""};
  double sales = 0, quantity = 0, value = 0;
  for (const Row& r : rows) {
    const size_t k = IndexOf(r.kind);
    std::string line;
    At(line, 22, r.label);
    if (r.sales) At(line, 55, ReportAmount(t.sales[k]));
    At(line, 69, ReportAmount(t.quantity[k]));
    At(line, 83, ReportAmount(t.value[k]));
    lines.push_back(line);
    // Sales of all four kinds are added, even where the row leaves the column blank.
    sales += t.sales[k];
    quantity += t.quantity[k];
    value += t.value[k];
  }
  std::string rule;
  // Twelve signs match the width of ReportAmount (eight digits, point, two decimals, sign),
  // underlining columns 55 to 66, 69 to 80 and 83 to 94.
  for (int column : {55, 69, 83}) At(rule, column, std::string(12, '='));
  lines.push_back(rule);
  std::string sums;
  At(sums, 22, "TOTALS       :");
  At(sums, 55, ReportAmount(sales));
  At(sums, 69, ReportAmount(quantity));
  At(sums, 83, ReportAmount(value));
  lines.push_back(sums);
  return lines;
}

}  // namespace suite::stkrun
