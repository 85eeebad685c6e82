// The customer placeholder; see ar_customer_reservation.h.
#include "receivables/lib/ar_customer_reservation.h"

#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

// Positions 1-170 are text, 171-460 binary: the placeholder has blanks in the one
// and code 0 in the other wherever it sets no value.
constexpr size_t kCustomerTextPart = 170;

// The record of the ID in slot, read: true when it is a placeholder.
bool ReadPlaceholder(int16_t slot, const std::string& key) {
  // A failed seek and a finished customer both give false. Callers tell them apart by FileStatus,
  // which still shows an entry found when the record was read but is no placeholder.
  if (!ReadRecordByExactKey(slot, 1, key)) return false;
  return IsUnfinishedCustomer(Shared().Files.RecordBuffer[static_cast<size_t>(slot)]);
}

}  // namespace

std::string FirstTaxCode(int16_t taxSlot) {
  auto& s = Shared();
  // An unusable slot returns the default before any shared field is touched; past this point the
  // call moves the tax file to its first key 1 entry and changes FileSlot and FileStatus.
  if (taxSlot < 1 || taxSlot > kFileSlots) return "001";
  s.FileSlot = taxSlot;
  s.Files.KeyNumber[static_cast<size_t>(taxSlot)] = 1;
  s.RecordOperation = kSeekFirst;
  SeekKey();
  return EntryFound(s.FileStatus) ? PadText(s.Files.KeyValue[static_cast<size_t>(taxSlot)], 3) : "001";
}

std::string CustomerPlaceholderBytes(std::string_view customerId, std::string_view firstTaxCode) {
  const RecordLayout<CustomerRecord>& layout = CustomerLayout();
  // A new customer's values, but for the flags a finished form always sets and the
  // period-close date, which stay code 0.
  CustomerRecord r = NewCustomerRecord(customerId, firstTaxCode);
  r.dunningNotices = ' ';
  r.printStatements = '\0';
  r.printInvoices = '\0';
  r.lastCloseDate = 0;
  // Pack writes the fields over this base, so a position that belongs to no field keeps the blank
  // or code 0 given here.
  std::string bytes = std::string(kCustomerTextPart, ' ') +
                      std::string(static_cast<size_t>(layout.length) - kCustomerTextPart, '\0');
  layout.Pack(r, bytes);
  return bytes;
}

bool IsUnfinishedCustomer(std::string_view recordBytes) {
  // A record too short for the layout is refused before Unpack and so is never taken for a
  // placeholder.
  if (recordBytes.size() < static_cast<size_t>(CustomerLayout().length)) return false;
  const CustomerRecord c = CustomerLayout().Unpack(recordBytes);
  return IsBlankText(c.name) && c.printStatements == '\0' && c.printInvoices == '\0';
}

int16_t ReserveCustomerId(int16_t slot, std::string_view customerId, std::string_view firstTaxCode) {
  auto& s = Shared();
  if (slot < 1 || slot > kFileSlots) return kStatusNotOpen;
  const std::string key = CustomerKey(customerId);
  s.FileSlot = slot;
  // AddRecord takes its input from the shared slot fields, so buffer, key number and key value
  // must all be set before the call.
  s.Files.RecordBuffer[static_cast<size_t>(slot)] = CustomerPlaceholderBytes(customerId, firstTaxCode);
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  s.Files.KeyValue[static_cast<size_t>(slot)] = key;
  AddRecord();
  if (s.FileStatus != kStatusOk) return s.FileStatus;
  // The add is followed by a seek to the same key, which leaves the slot standing on the new
  // record for the caller.
  return SeekExactKey(slot, 1, key) ? kStatusOk : s.FileStatus;
}

int16_t FinishReservedCustomer(int16_t slot, const CustomerRecord& customer) {
  auto& s = Shared();
  if (slot < 1 || slot > kFileSlots) return kStatusNotOpen;
  const std::string key = CustomerKey(customer.id);
  // The rewrite and both key additions belong to this unit. Each early return below leaves without
  // Commit, which is what keeps the ID a placeholder when a step fails.
  UnitOfWork unit;
  // If a record was found but is a finished customer, the found status would read as success, so
  // it is turned into kStatusKeyNotFound.
  if (!ReadPlaceholder(slot, key)) return EntryFound(s.FileStatus) ? kStatusKeyNotFound : s.FileStatus;
  s.FileSlot = slot;
  PackRecord(CustomerLayout(), customer);
  RewriteRecord();
  if (s.FileStatus != kStatusOk) return s.FileStatus;
  // The placeholder is filed under key 1 only, so the class key (2) and the name key (3) are added
  // here, once the real values are in the record.
  for (const auto& [number, value] : {std::pair<int16_t, std::string>{2, CustomerClassKey(customer)},
                                      std::pair<int16_t, std::string>{3, CustomerNameKey(customer)}}) {
    s.FileSlot = slot;
    s.Files.KeyNumber[static_cast<size_t>(slot)] = number;
    s.Files.KeyValue[static_cast<size_t>(slot)] = value;
    AddKey();
    if (s.FileStatus != kStatusOk) return s.FileStatus;
  }
  const int16_t status = unit.Commit();
  if (status != kStatusOk) return status;
  // The last key added was key 3; this seek returns the slot to the customer under key 1.
  SeekExactKey(slot, 1, key);
  return kStatusOk;
}

int16_t RemoveCustomerReservation(int16_t slot, std::string_view customerId) {
  auto& s = Shared();
  if (slot < 1 || slot > kFileSlots) return kStatusNotOpen;
  const std::string key = CustomerKey(customerId);
  if (!ReadPlaceholder(slot, key)) {
    if (EntryFound(s.FileStatus)) return kStatusDuplicateKey;  // a finished customer
    // These three statuses mean that the ID is not on file, which is the wanted end state and
    // counts as success.
    return s.FileStatus == kStatusKeyNotFound || s.FileStatus == kStatusEndOfKey || s.FileStatus == kStatusNoEntries
               ? kStatusOk
               : s.FileStatus;
  }
  // A placeholder has no class or name key, so deleting its key 1 entry leaves no other key
  // behind.
  SeekExactKey(slot, 1, key);
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  DeleteKey();
  return s.FileStatus;
}

}  // namespace suite
