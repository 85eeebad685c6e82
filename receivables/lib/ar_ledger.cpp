// A customer's transactions grouped by invoice; see ar_ledger.h.
#include "receivables/lib/ar_ledger.h"

#include "runtime/core/money.h"
#include "runtime/core/text.h"
#include "runtime/files/unit_of_work.h"

namespace suite {

// Turns a customer's transactions into a list of invoices with balances, which can then be
// totalled or searched. The reader collects the entries in key order and passes them to this
// grouping, which compares each entry only with the last group, so unsorted input would split an
// invoice in two.
std::vector<LedgerInvoice> GroupByInvoice(const std::vector<LedgerEntry>& entries) {
  std::vector<LedgerInvoice> ledger;
  for (const LedgerEntry& e : entries) {
    const std::string number = PadText(e.record.invoiceNumber, 6);
    if (ledger.empty() || ledger.back().number != number) ledger.push_back({number, {}, 0});
    LedgerInvoice& invoice = ledger.back();
    invoice.entries.push_back(e);
    invoice.balance += RoundMoney(e.record.amount);
  }
  for (LedgerInvoice& invoice : ledger) invoice.balance = RoundMoney(invoice.balance);
  return ledger;
}

double LedgerTotal(const std::vector<LedgerInvoice>& ledger) {
  double total = 0;
  for (const LedgerInvoice& invoice : ledger) total += invoice.balance;
  return RoundMoney(total);
}

// The pointer refers into the caller's vector and is valid only while that vector is neither
// changed nor destroyed.
const LedgerInvoice* FindLedgerInvoice(const std::vector<LedgerInvoice>& ledger, const std::string& number) {
  const std::string wanted = PadText(number, 6);
  for (const LedgerInvoice& invoice : ledger)
    if (invoice.number == wanted) return &invoice;
  return nullptr;
}

std::vector<LedgerInvoice> ReadCustomerLedger(int16_t slot, const std::string& customerId, int16_t& status) {
  const std::string id = PadText(customerId, 6);
  std::vector<LedgerEntry> entries;
  status = PassOverKeyRange(slot, 1, id, id + std::string(12, '\xFF'), [&](const PassEntry& e) {
    // The ID is padded to six, so customer "AB" does not also collect the entries of "ABC".
    if (e.key.compare(0, 6, id) != 0) return false;
    entries.push_back({TransactionLayout().Unpack(e.record), e.position});
    return true;
  });
  return GroupByInvoice(entries);
}

}  // namespace suite
