// Reading an invoice for posting and writing its plan; see posting_writer.h.
#include "invoicing/posting/posting_writer.h"

#include "invoicing/lib/invoicing_shared.h"
#include "invoicing/posting/posting_cost_layers.h"
#include "receivables/lib/ar_files.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

int16_t SlotOf(InvoicingRole role) { return InvoicingShared().SlotOf(role); }

// This is the slot's one shared buffer, not a copy: the next read on the slot replaces its
// contents, so a caller that needs the bytes longer must unpack or copy them.
std::string& Buffer(int16_t slot) { return Shared().Files.RecordBuffer[static_cast<size_t>(slot)]; }

// Rewrites the record of key 1 `key` from `record`, packed over the record as read.
template <class R>
int16_t RewriteByKey(int16_t slot, const std::string& key, const RecordLayout<R>& layout, const R& record) {
  // The read fetches the current bytes and makes this the record that is rewritten. A read that
  // fails while the status is 0 is returned as kStatusKeyNotFound, so a caller testing only the
  // status cannot take it for success.
  if (!ReadArRecordByKey(slot, key)) return Shared().FileStatus != 0 ? Shared().FileStatus : kStatusKeyNotFound;
  layout.Pack(record, Buffer(slot));
  Shared().FileSlot = slot;
  RewriteRecord();
  return Shared().FileStatus;
}

// Rewrites the record at `position`.
int16_t RewriteAt(int16_t slot, int32_t position, const std::string& bytes) {
  // Nothing is read first, so `bytes` must be the whole packed record and `position` that of the
  // record meant. The keys are not touched; a change that alters a key needs AddEntry and
  // DeleteEntryAt as well.
  auto& s = Shared();
  s.FileSlot = slot;
  s.Files.RecordPosition[static_cast<size_t>(slot)] = position;
  Buffer(slot) = bytes;
  RewriteRecord();
  return s.FileStatus;
}

// Adds one index entry for a record that already exists at `position`; the record's bytes stay as
// they are.
int16_t AddEntry(int16_t slot, int16_t keyNumber, const std::string& key, int32_t position) {
  auto& s = Shared();
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = keyNumber;
  s.Files.KeyValue[static_cast<size_t>(slot)] = key;
  s.Files.RecordPosition[static_cast<size_t>(slot)] = position;
  AddKey();
  return s.FileStatus;
}

// Removes a record with a unique key 2 and a key 1: the key-2 entry is found first.
int16_t DeleteBySecondKey(int16_t slot, const std::string& secondKey, const std::string& firstKey) {
  if (!SeekExactKey(slot, 2, secondKey)) return Shared().FileStatus != 0 ? Shared().FileStatus : kStatusKeyNotFound;
  // The position found through the unique key 2 also selects the key-1 entry. Key 1 may be shared,
  // as when two units of one item are in stock, and the position makes sure that the entry of this
  // unit goes and not its neighbour's.
  const int32_t position = Shared().Files.RecordPosition[static_cast<size_t>(slot)];
  if (int16_t st = DeleteEntryAt(slot, 2, secondKey, position); st != kStatusOk) return st;
  return DeleteEntryAt(slot, 1, firstKey, position);
}

// Carries out the plan step by step. Each step returns false at its first failure, after Check has
// stored the status and the step name in `outcome_`, and Run then gives up the whole unit. It
// holds only references, so the invoice and the plan must outlive it.
class Writer {
 public:
  Writer(const InvoiceToPost& invoice, const InvoicePostingPlan& plan) : in_(invoice), plan_(plan) {}

  PostingWriteOutcome Run() {
    UnitOfWork unit;
    // The || chain fixes the order of writing and stops at the first step that fails, so no later
    // step runs and `outcome_` still names the one that failed.
    if (!Inventory() || !Ledger() || !Lines() || !Receivables() || !Headers()) {
      unit.Abandon();
      return outcome_;
    }
    // The writes count only once the commit succeeds; a failed commit is returned like a failed
    // step, under its own name.
    const int16_t committed = unit.Commit();
    if (committed != kStatusOk) outcome_ = {committed, "the unit of work"};
    return outcome_;
  }

 private:
  bool Check(int16_t status, const char* step) {
    if (status == kStatusOk) return true;
    outcome_ = {status, step};
    return false;
  }

  // Takes the file of `slot` into the unit before `records` of it are read again
  // and rewritten, so each is read in the unit's own transaction.
  bool Join(int16_t slot, bool records, const char* step) { return !records || Check(JoinUnitNow(slot), step); }

  bool Inventory() {
    const int16_t items = SlotOf(InvoicingRole::Items);
    // The file is joined only when the plan has items to rewrite, so an invoice without them does
    // not take the item file into the unit at this point.
    if (!Join(items, !plan_.items.empty(), "item")) return false;
    for (const InventoryItemRecord& item : plan_.items)
      if (!Check(RewriteByKey(items, ItemKeyOf(item), InventoryItemLayout(), item), "item")) return false;
    const int16_t costs = SlotOf(InvoicingRole::Costing);
    if (!Join(costs, !plan_.costRecords.empty(), "costing")) return false;
    for (const CostRecord& record : plan_.costRecords)
      if (!Check(RewriteByKey(costs, CostRecordKeyOf(record), CostRecordLayout(), record), "costing")) return false;
    const int16_t register_ = SlotOf(InvoicingRole::InventoryTransactions);
    for (const InventoryTransactionRecord& t : plan_.inventoryTransactions) {
      int16_t status = 0;
      AddTransactionRecord(register_, t, status);
      if (!Check(status, "inventory transaction")) return false;
    }
    const int16_t units = SlotOf(InvoicingRole::SerialUnits);
    const int16_t history = SlotOf(InvoicingRole::UnitHistory);
    // The plan holds only the serial numbers of sold units, so each unit is read first to learn
    // the item key that its key-1 entry needs. A serial number that is not on file fails the whole
    // posting.
    for (const std::string& serial : plan_.unitsSold) {
      if (!SeekExactKey(units, 2, SerialNumberKey(serial))) return Check(kStatusKeyNotFound, "specific unit");
      const std::string itemKey = SerialUnitLayout().Unpack(ReadUnit(units)).itemKey;
      if (!Check(DeleteBySecondKey(units, SerialNumberKey(serial), itemKey), "specific unit")) return false;
    }
    // Removals come before the additions below. Key 2 is the serial number and is unique, so a
    // serial number that is both removed and added must lose its old entry before the new one can
    // go in.
    for (const SerialTrackingRecord& h : plan_.historyRemoved)
      if (!Check(DeleteBySecondKey(history, SerialNumberKey(h.serialNumber), PadText(h.itemKey, kItemKeyLength)),
                 "unit history"))
        return false;
    for (const SerialUnitRecord& unit : plan_.unitsReturned) {
      int16_t status = 0;
      AddSerialUnitRecord(units, unit, status);
      if (!Check(status, "specific unit")) return false;
    }
    for (const SerialTrackingRecord& h : plan_.historyAdded) {
      const int16_t status = AddRecordWithNumberedKeys(
          history, SerialTrackingLayout().Pack(h),
          {{1, PadText(h.itemKey, kItemKeyLength)}, {2, SerialNumberKey(h.serialNumber)}});
      if (!Check(status, "unit history")) return false;
    }
    return true;
  }

  // Valid only straight after a successful seek on the same slot, because ReadRecord takes its
  // place from that seek. The returned reference lasts until the slot's next read.
  const std::string& ReadUnit(int16_t slot) {
    ReadRecord();
    return Buffer(slot);
  }

  // Only adds records, one for each plan entry with the account as its single key; nothing
  // existing is read again, so no Join is needed.
  bool Ledger() {
    const int16_t slot = SlotOf(InvoicingRole::TempGL);
    for (const TempGLTransactionRecord& r : plan_.glRecords)
      if (!Check(AddRecordWithKeys(slot, TempGLTransactionLayout().Pack(r), {TempGLKey(r.account)}), "G/L"))
        return false;
    return true;
  }

  // Every change finds its record by position, because all lines of an invoice share one key 1:
  // six lines under P000101 cannot be told apart by key.
  bool Lines() {
    const int16_t slot = SlotOf(InvoicingRole::InvoiceDetail);
    for (const LineChange& change : plan_.lines) {
      const InvoiceDetailRecord& r = change.record;
      switch (change.kind) {
        // Moves a line from one key 1 to another, for example from C000101 to P000101 when it is
        // posted whole. The key-2 entry is left alone, so this suits only a change that keeps key
        // 2 the same.
        case LineChange::Kind::Rekey:
          // The new key first, so the record is never without an entry.
          if (!Check(AddEntry(slot, 1, InvoiceDetailKey1Of(r), change.position), "invoice line") ||
              !Check(DeleteEntryAt(slot, 1, change.oldKey1, change.position), "invoice line") ||
              !Check(RewriteAt(slot, change.position, InvoiceDetailLayout().Pack(r)), "invoice line"))
            return false;
          break;
        // Splits a line: the existing record is rewritten in place under its old keys as the part
        // that stays, and the part that was posted, if there is one, becomes a new record with
        // keys of its own. Invoice 000105 thus ends with a line under C000105 and another under
        // P000105.
        case LineChange::Kind::Remainder:
          if (!Check(RewriteAt(slot, change.position, InvoiceDetailLayout().Pack(r)), "invoice line")) return false;
          if (change.posted) {
            if (!Check(AddRecordWithKeys(slot, InvoiceDetailLayout().Pack(*change.posted),
                                         InvoiceDetailKeysOf(*change.posted)),
                       "invoice line"))
              return false;
          }
          break;
        case LineChange::Kind::Remove:
          // Only item lines have a key-2 entry; a comment line, for instance, is filed under key 1
          // alone.
          if (IsItemLineType(r.lineType)) {
            // A line that lacks its key-2 entry goes all the same.
            const int16_t status = DeleteEntryAt(slot, 2, InvoiceDetailKey2Of(r), change.position);
            if (status != kStatusOk && status != kStatusKeyNotFound) return Check(status, "invoice line");
          }
          if (!Check(DeleteEntryAt(slot, 1, change.oldKey1, change.position), "invoice line")) return false;
          break;
      }
    }
    return true;
  }

  bool Receivables() {
    // Both files are joined before either record is rewritten. A customer or tax record that the
    // plan leaves empty is neither joined nor written.
    if (!Join(SlotOf(InvoicingRole::Customer), plan_.customer.has_value(), "customer") ||
        !Join(SlotOf(InvoicingRole::SalesTax), plan_.salesTax.has_value(), "sales tax"))
      return false;
    if (plan_.customer &&
        !Check(RewriteByKey(SlotOf(InvoicingRole::Customer), CustomerKey(plan_.customer->id), CustomerLayout(),
                            *plan_.customer),
               "customer"))
      return false;
    const int16_t transactions = SlotOf(InvoicingRole::Transaction);
    for (const TransactionRecord& t : plan_.transactions)
      if (!Check(AddRecordWithKeys(transactions, TransactionLayout().Pack(t), {TransactionKey1(t), TransactionKey2(t)}),
                 "receivables transaction"))
        return false;
    if (plan_.salesTax &&
        !Check(RewriteByKey(SlotOf(InvoicingRole::SalesTax), SalesTaxKey(plan_.salesTax->code), SalesTaxLayout(),
                            *plan_.salesTax),
               "sales tax"))
      return false;
    return true;
  }

  // Settles the posted header first, by overwriting or adding it, and then the current one, which
  // is rewritten as a remainder, removed or left as it is. The remainder is tested first, so it
  // wins if the plan also asks for removal.
  bool Headers() {
    const int16_t slot = SlotOf(InvoicingRole::InvoiceHeader);
    if (plan_.postedHeader) {
      const InvoiceHeaderRecord& posted = *plan_.postedHeader;
      // Overwriting needs both the plan's wish and a posted header that ReadInvoiceToPost found,
      // since its position is used; otherwise a new record is added.
      if (plan_.overwritePostedHeader && in_.postedHeader) {
        const int32_t at = in_.postedHeaderPosition;
        // Key 2 contains the customer, so its entry must move when the customer differs, for
        // example from PHARBOR to PSCHOOL. Padding both ids to 6 keeps trailing blanks from
        // counting as a difference. Key 1 stays, as the invoice number is the same.
        if (PadText(in_.postedHeader->customerId, 6) != PadText(posted.customerId, 6)) {
          if (!Check(DeleteEntryAt(slot, 2, InvoiceHeaderKey2Of(*in_.postedHeader), at), "invoice header") ||
              !Check(AddEntry(slot, 2, InvoiceHeaderKey2Of(posted), at), "invoice header"))
            return false;
        }
        if (!Check(RewriteAt(slot, at, InvoiceHeaderLayout().Pack(posted)), "invoice header")) return false;
      } else if (!Check(AddRecordWithKeys(slot, InvoiceHeaderLayout().Pack(posted),
                                          {InvoiceHeaderKey1Of(posted), InvoiceHeaderKey2Of(posted)}),
                        "invoice header")) {
        return false;
      }
    }
    const InvoiceHeaderRecord& current = in_.header;
    // The remainder keeps the current header's position and keys, which is how C000105 and P000105
    // can both be on file afterwards.
    if (plan_.remainder)
      return Check(RewriteAt(slot, in_.headerPosition, InvoiceHeaderLayout().Pack(*plan_.remainder)), "invoice header");
    // Several invoices of one customer share a key 2, so the position decides which entry goes.
    if (plan_.removeCurrentHeader)
      return Check(DeleteEntryAt(slot, 2, InvoiceHeaderKey2Of(current), in_.headerPosition), "invoice header") &&
             Check(DeleteEntryAt(slot, 1, InvoiceHeaderKey1Of(current), in_.headerPosition), "invoice header");
    return true;
  }

  const InvoiceToPost& in_;
  const InvoicePostingPlan& plan_;
  PostingWriteOutcome outcome_;
};

// Slot 0 counts as a file that is not available. That case and a failed read both give an empty
// result, so callers cannot tell them apart.
template <class R>
std::optional<R> ReadByKey(InvoicingRole role, const std::string& key, const RecordLayout<R>& layout) {
  const int16_t slot = SlotOf(role);
  if (slot == 0 || !ReadArRecordByKey(slot, key)) return std::nullopt;
  return layout.Unpack(Buffer(slot));
}

// Returns a copy of the bytes, which stays valid when the slot is read again.
std::optional<std::string> ReadBySecondKey(InvoicingRole role, const std::string& key) {
  const int16_t slot = SlotOf(role);
  if (slot == 0 || !ReadRecordByExactKey(slot, 2, key)) return std::nullopt;
  return Buffer(slot);
}

}  // namespace

PostingWriteOutcome WriteInvoicePosting(const InvoiceToPost& invoice, const InvoicePostingPlan& plan) {
  return Writer(invoice, plan).Run();
}

int16_t ReadInvoiceToPost(const InvoiceHeaderRecord& header, int32_t headerPosition, InvoiceToPost& invoice) {
  invoice = InvoiceToPost{};
  invoice.header = header;
  invoice.headerPosition = headerPosition;
  const std::string key = InvoiceDetailKey1(kCurrentInvoice, header.invoiceNumber);
  // The range starts and ends at the same key, so the pass covers just this invoice's current
  // lines. Each line is kept with its position, by which a line can later be rewritten or removed.
  const int16_t status = PassOverKeyRange(SlotOf(InvoicingRole::InvoiceDetail), 1, key, key, [&](const PassEntry& e) {
    if (e.key != key) return false;
    invoice.lines.push_back({InvoiceDetailLayout().Unpack(e.record), e.position});
    return true;
  });
  if (status != kStatusOk) return status;
  const int16_t headers = SlotOf(InvoicingRole::InvoiceHeader);
  // Having no posted header is the normal case and no error: `postedHeader` stays empty and the
  // status is still kStatusOk. One is found when an earlier posting left a remainder that is now
  // posted in turn.
  if (ReadArRecordByKey(headers, InvoiceHeaderKey1(kPostedInvoice, header.invoiceNumber))) {
    invoice.postedHeader = InvoiceHeaderLayout().Unpack(Buffer(headers));
    invoice.postedHeaderPosition = Shared().Files.RecordPosition[static_cast<size_t>(headers)];
  }
  return kStatusOk;
}

// The lookups capture nothing and ask for their slot at each call, so the posting table must be
// open when they are called, not when they are made. Results are returned by value, but each read
// replaces the slot's buffer and the shared file status.
PostingLookups FilePostingLookups() {
  PostingLookups look;
  look.customer = [](const std::string& id) -> std::optional<CustomerRecord> {
    const int16_t slot = SlotOf(InvoicingRole::Customer);
    // The deletion mark is tested on the raw bytes, before they are unpacked.
    if (slot == 0 || !ReadArRecordByKey(slot, CustomerKey(id)) || IsDeletedRecord(Buffer(slot))) return std::nullopt;
    return CustomerLayout().Unpack(Buffer(slot));
  };
  look.salesTax = [](const std::string& code) {
    return ReadByKey(InvoicingRole::SalesTax, SalesTaxKey(code), SalesTaxLayout());
  };
  look.distribution = [](const std::string& type, char productCode) {
    return ReadByKey(InvoicingRole::Distribution, DistributionKey(type, productCode), DistributionLayout());
  };
  look.item = [](const std::string& itemKey) {
    return ReadByKey(InvoicingRole::Items, PadText(itemKey, kItemKeyLength), InventoryItemLayout());
  };
  // The one lookup that says why it failed: the text from ReadPostingCostRecord is handed on
  // through `problem`.
  look.costs = [](const std::string& itemKey, char costingType, std::string& problem) -> std::optional<CostRecord> {
    CostRecord record;
    if (!ReadPostingCostRecord(SlotOf(InvoicingRole::Costing), itemKey, costingType, record, problem))
      return std::nullopt;
    return record;
  };
  look.serialUnit = [](const std::string& serial) -> std::optional<SerialUnitRecord> {
    const auto bytes = ReadBySecondKey(InvoicingRole::SerialUnits, SerialNumberKey(serial));
    if (!bytes) return std::nullopt;
    return SerialUnitLayout().Unpack(*bytes);
  };
  look.unitHistory = [](const std::string& serial) -> std::optional<SerialTrackingRecord> {
    const auto bytes = ReadBySecondKey(InvoicingRole::UnitHistory, SerialNumberKey(serial));
    if (!bytes) return std::nullopt;
    return SerialTrackingLayout().Unpack(*bytes);
  };
  return look;
}

}  // namespace suite
