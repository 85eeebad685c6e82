// Invoice totals over the transaction file and the report page check.
#include "receivables/lib/ar_invoices.h"

#include <algorithm>
#include <cstdlib>

#include "receivables/lib/ar_records.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/reports/printer_table.h"
#include "runtime/reports/report_output.h"

namespace suite {


// Gathers the transactions under a customer or invoice key prefix and reduces them to totals,
// counts and a file position. Every invoice routine here hands a visitor to this one walk over key
// 1, using a 12-character prefix of customer ID plus invoice number. Results come back partly
// through arguments and partly through shared state: LatestDueDate, RecordFoundFlag and the
// current entry of the file slot. The page check at the end is separate and works only from the
// report destination and the line count.
void ForEachTransactionUnder(int16_t slot, const std::string& key, size_t prefixLength, bool fullKeysOnly,
                             const TransactionVisitor& visit) {
  constexpr size_t kKeyLength = 18;
  // A rejected call visits nothing and looks to the caller like an empty range, so callers set
  // their results to zero or empty before walking.
  if (slot < 1 || slot > kFileSlots || key.size() < prefixLength || prefixLength > kKeyLength) return;
  // One read of the file: its entries from `key` to the last one with the prefix.
  const std::string last = key.substr(0, prefixLength) + std::string(kKeyLength - prefixLength, '\xff');
  ReadSnapshot view(slot);
  // The range starts at the whole key, not at its prefix. With a prefix of 12 the upper bound is
  // those characters plus six 0xFF bytes, which sorts no lower than any 18-character key of that
  // invoice.
  PassOverKeyRange(slot, 1, key, last, [&](const PassEntry& e) {
    // Returning false ends the walk here; it does not skip the one entry.
    if (fullKeysOnly && e.key.size() != kKeyLength) return false;
    visit(TransactionLayout().Unpack(e.record), e.key, e.position);
    return true;
  });
}

void SumInvoiceTransactions(const std::string& key, double& total) {
  auto& ar = ArShared();
  ar.LatestDueDate = 0;
  total = 0;
  ForEachTransactionUnder(ar.TransactionFileSlot, key, 12, false,
                            [&](const TransactionRecord& t, const std::string&, int32_t) {
                              // Rounding before adding keeps the total equal to the cents shown
                              // per transaction: 10.004 twice gives 20.00, while rounding only the
                              // raw sum 20.008 would give 20.01.
                              total += RoundMoney(t.amount);
                              ar.LatestDueDate = std::max(ar.LatestDueDate, t.dueDate);
                            });
  total = RoundMoney(total);
}

void PositionOnLastInvoiceTransaction(const std::string& key) {
  auto& s = Shared();
  const int16_t slot = ArShared().TransactionFileSlot;
  std::string lastKey;
  int32_t lastPosition = 0;
  ForEachTransactionUnder(slot, key, 12, false, [&](const TransactionRecord&, const std::string& k, int32_t position) {
    lastKey = k;
    lastPosition = position;
  });
  // Without transactions the shared slot, key and operation stay as the caller had them.
  if (lastKey.empty()) return;
  s.FileSlot = slot;
  s.Files.KeyValue[static_cast<size_t>(slot)] = lastKey;
  s.Files.RecordPosition[static_cast<size_t>(slot)] = lastPosition;
  // The seek takes its slot, key and operation from shared state, so all are set first. FileSlot
  // and RecordOperation keep these values afterwards.
  s.RecordOperation = kSeekExact;
  SeekKey();
}

void SummariseInvoice(InvoiceSummary& summary, double& total) {
  auto& s = Shared();
  auto& ar = ArShared();
  summary.latestDueDate = 0;
  summary.openCount = summary.closedCount = summary.currentPeriodCount = 0;
  summary.forcedCount = summary.unforcedCount = 0;
  summary.closedAmount = summary.forcedAmount = 0;
  summary.firstKey.clear();
  summary.firstPosition = 0;
  total = 0;
  ar.RecordFoundFlag = 0;
  const int16_t keptSlot = s.FileSlot;
  const int16_t keptOperation = s.RecordOperation;
  // Periods are compared as numbers, so "04" and " 4" count as the same period.
  const int period = std::atoi(summary.period.c_str());
  const std::string key = PadText(summary.customerId, 6) + PadText(summary.invoiceNumber, 6);
  std::string lastKey;
  int32_t lastPosition = 0;
  ForEachTransactionUnder(summary.fileSlot, key, 12, true,
                            [&](const TransactionRecord& t, const std::string& k, int32_t position) {
                              // The found flag doubles as the first-visit test: the first key is
                              // stored once, while the last key is overwritten on each visit.
                              if (ar.RecordFoundFlag == 0) {
                                summary.firstKey = k;
                                summary.firstPosition = position;
                              }
                              ar.RecordFoundFlag = -1;
                              lastKey = k;
                              lastPosition = position;
                              const double amount = RoundMoney(t.amount);
                              total += amount;
                              summary.latestDueDate = std::max(summary.latestDueDate, t.dueDate);
                              const std::string comment = TrimTrailingBlanks(t.reference);
                              // Both marks add to forcedAmount; only the two counts tell them
                              // apart.
                              if (comment == "~FORCED~" || comment == "~UNFORCED~") {
                                (comment == "~FORCED~" ? summary.forcedCount : summary.unforcedCount)++;
                                summary.forcedAmount += t.amount;
                              }
                              // A status other than 'C', blank included, counts as open.
                              if (t.status == 'C') {
                                ++summary.closedCount;
                                summary.closedAmount += amount;
                              } else {
                                ++summary.openCount;
                              }
                              if (std::atoi(TrimTrailingBlanks(t.period).c_str()) == period) ++summary.currentPeriodCount;
                            });
  if (!lastKey.empty()) {
    s.FileSlot = summary.fileSlot;
    s.Files.KeyValue[static_cast<size_t>(summary.fileSlot)] = lastKey;
    s.Files.RecordPosition[static_cast<size_t>(summary.fileSlot)] = lastPosition;
    s.RecordOperation = kSeekExact;
    SeekKey();
  }
  // Only the shared selectors go back. The summary's slot itself stays positioned on the invoice's
  // last transaction.
  s.FileSlot = keptSlot;
  s.RecordOperation = keptOperation;
  summary.closedAmount = RoundMoney(summary.closedAmount);
  summary.forcedAmount = RoundMoney(summary.forcedAmount);
  total = RoundMoney(total);
}

int CheckPageBreak(int linesNeeded, int& lineCount) {
  const std::string& destination = SharedReport().Destination;
  bool full = false;
  if (destination == "S") {
    // On the screen only the page length decides; linesNeeded plays no part.
    full = lineCount >= ArShared().ScreenPageLength;
  } else {
    // "D" means printer 1, and so does text that gives no valid printer number.
    int printer = destination == "D" ? 1 : std::atoi(destination.c_str());
    if (printer < 1 || printer > kPrinterCount) printer = 1;
    // With 60 lines per page and 5 needed, a new page starts once lineCount reaches 55.
    full = SharedPrinterTable().Printers[static_cast<size_t>(printer)].LinesPerPage - linesNeeded <= lineCount;
  }
  if (!full) return 0;
  NewReportPage(lineCount);
  return -1;
}

}  // namespace suite
