// Posting one invoice: what a current, accepted invoice does to inventory (item
// figures, cost layers, the transaction register, specific units and their history),
// to the temporary G/L transactions, to the customer, the receivables transactions
// and the sales-tax totals, and to the invoice itself (posted copies, a backorder
// remainder).
//
// PlanInvoicePosting is pure: it reads every record it needs through the lookups it
// is given and returns the complete set of writes, or the reason the invoice cannot
// be posted, before anything is written. WriteInvoicePosting (posting_writer.h)
// writes a plan inside one unit of work. So an invoice is posted whole or stays
// current with nothing of it written.
//
// Where the rules come from:
// - The customer's balance, statistics and the receivables transactions go through
//   the receivables posting rules (PlanPosting, receivables/posting/posting.h), one
//   transaction at a time: the amount billed as SA (or MC/CR), the payments as PA,
//   the service charges as SC. Invoice posting differs from a receivables posting in
//   five ways, applied after those rules: the balance moves by the invoice total;
//   the pending invoices go down by the header's total; the current ageing bucket
//   moves, by the invoice total, only for accounts that are not regular; service
//   charges are also added to the accumulated service charges; the salesperson is
//   the header's. The G/L pairs come per invoice line (not per transaction) and the
//   sales-tax totals per invoice with the county and city maxima, so PlanPosting's
//   G/L records and tax flag are not used.
// - Terms dates of terms code 5 through ComputeTermsDates (receivables/lib).
// - Cost layers through the one engine (posting_cost_layers.h).
//
// Checks (an invoice failing one is not posted): the customer, the sales-tax code,
// every item of an inventory line, the costing record of a LIFO or FIFO item, the
// specific unit of a sale (in stock, of that item, without a history record) or of a
// return (not in stock), and every distribution record a G/L pair needs; and no
// terms date beyond the range of dates.
//
// Invariants of a plan that posts:
// - The G/L records sum to zero (each pair is +x and -x).
// - Every line gets exactly one of: a posted copy in place (rekeyed from "C" to
//   "P"), a current remainder plus a new posted copy, or (an item line that shipped
//   nothing and has nothing left to ship) removal.
// - An item changed by several lines is written once, with every line's effect.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "invoicing/lib/area_records.h"
#include "invoicing/lib/invoicing_records.h"

namespace suite {

// The settings a posting run works with.
struct PostingSettings {
  bool inventoryInterface = false;   // "Use Inventory in Invoicing" not "N"
  bool updateJobCost = false;        // options 247 "Y"
  std::string periodCode;            // options 23-24
  std::array<float, 5> termsDiscountPercent{};
  std::array<int16_t, 5> termsDiscountDays{};
  std::array<int16_t, 5> termsDueDays{};
  bool discountNextMonth = false;    // options 248
  bool dueNextMonth = false;         // options 249
  int16_t today = 0;                 // the processing date
  std::string generation;            // inventory generation
  bool keepUnitHistory = false;      // inventory options 29 not "N"
};

// The records a plan reads, by key; nothing when not on file.
struct PostingLookups {
  std::function<std::optional<CustomerRecord>(const std::string& customerId)> customer;
  std::function<std::optional<SalesTaxRecord>(const std::string& taxCode)> salesTax;
  std::function<std::optional<DistributionRecord>(const std::string& type, char productCode)> distribution;
  std::function<std::optional<InventoryItemRecord>(const std::string& itemKey)> item;
  // The costing record of a LIFO/FIFO item; `problem` says why there is none.
  std::function<std::optional<CostRecord>(const std::string& itemKey, char costingType, std::string& problem)> costs;
  std::function<std::optional<SerialUnitRecord>(const std::string& serialNumber)> serialUnit;
  std::function<std::optional<SerialTrackingRecord>(const std::string& serialNumber)> unitHistory;
};

// A line of the invoice as read, with where it is.
struct PostingLine {
  InvoiceDetailRecord record;
  int32_t position = 0;
};

// The invoice as read: its current header and its current lines in key order.
struct InvoiceToPost {
  InvoiceHeaderRecord header;
  int32_t headerPosition = 0;
  std::vector<PostingLine> lines;
  // The posted header of the same number, when one is on file.
  std::optional<InvoiceHeaderRecord> postedHeader;
  int32_t postedHeaderPosition = 0;
};

// One item line as the control report shows it.
struct PostedLineReport {
  std::string itemKey;
  std::string lineType;
  std::string unitOfMeasure;
  double shipped = 0;
  bool ok = true;
};

// What happens to one line of the invoice.
struct LineChange {
  enum class Kind { Rekey, Remainder, Remove };
  Kind kind = Kind::Rekey;
  int32_t position = 0;
  InvoiceDetailRecord record;                // Rekey: the posted line; Remainder: the current line
  std::optional<InvoiceDetailRecord> posted; // Remainder: the new posted copy
  std::string oldKey1;                       // the line's key 1 as read
};

struct InvoicePostingPlan {
  enum class Outcome { Posted, NotPosted, Removed };
  Outcome outcome = Outcome::Posted;
  std::string problem;              // NotPosted: why
  std::string inventoryMessageCode; // NotPosted: the inventory message that says it ("085"), or ""
  std::vector<std::string> notes;   // posted, but the user is told (terms outside 1-5)
  std::vector<PostedLineReport> lineReports;

  // Inventory.
  std::vector<InventoryItemRecord> items;          // final state of every item changed
  std::vector<CostRecord> costRecords;             // costing records changed
  std::vector<InventoryTransactionRecord> inventoryTransactions;
  std::vector<std::string> unitsSold;              // serial numbers leaving stock
  std::vector<SerialUnitRecord> unitsReturned;     // units back in stock
  std::vector<SerialTrackingRecord> historyAdded;
  std::vector<SerialTrackingRecord> historyRemoved;
  // G/L.
  std::vector<TempGLTransactionRecord> glRecords;
  // Receivables.
  std::optional<CustomerRecord> customer;          // rewritten when set
  std::vector<TransactionRecord> transactions;
  std::optional<SalesTaxRecord> salesTax;          // rewritten when set
  // The invoice.
  std::vector<LineChange> lines;
  std::optional<InvoiceHeaderRecord> postedHeader; // added, or written over the one on file
  bool overwritePostedHeader = false;
  std::optional<InvoiceHeaderRecord> remainder;    // the current header kept as a backorder
  bool removeCurrentHeader = false;

  // Totals of the invoice (rounded).
  double invoiceTotal = 0;
  double payments = 0;
  double serviceCharges = 0;
  double billed = 0;
  double taxableSales = 0;
  double nonTaxableSales = 0;
  std::array<double, 3> taxes{};  // state, county, city
};

// The plan of one invoice. An unaccepted header gives Outcome::Removed with its
// lines to remove; a header already kept as a backorder remainder is not for this
// routine (the run skips it).
InvoicePostingPlan PlanInvoicePosting(const InvoiceToPost& invoice, const PostingSettings& settings,
                                      const PostingLookups& lookups);

// The 14-character label of a line type in G/L descriptions ("Sale          ", ...;
// blanks for a type without one).
std::string LineTypeLabel(const std::string& lineType);
// The 25-character G/L description of a line: the first 10 characters of `text`
// (left-trimmed for a line's own text), a blank and the label.
std::string GLDescription(const std::string& text, bool leftTrim, const std::string& lineType);

}  // namespace suite
