// Record adds with their keys in the files' order. See inventory_writers.h.
#include "inventory/lib/inventory_writers.h"

#include <string>
#include <utility>
#include <vector>

#include "runtime/files/keyed_file.h"

namespace suite {
namespace {

using KeyList = std::vector<std::pair<int16_t, std::string>>;

// Whether key `keyNumber` of the slot's file holds `value` (positions the slot: call it
// before the record whose keys are being added is added).
bool KeyOnFile(int16_t slot, int16_t keyNumber, const std::string& value) {
  SharedFileBlock& s = Shared();
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = keyNumber;
  s.Files.KeyValue[static_cast<size_t>(slot)] = value;
  s.RecordOperation = kSeekEqualOrGreater;
  SeekKey();
  return s.FileStatus == kStatusOk;
}

int16_t AddWithKeys(int16_t slot, const std::string& record, int16_t firstKeyNumber, const std::string& firstKey,
                    const KeyList& otherKeys) {
  SharedFileBlock& s = Shared();
  const size_t k = static_cast<size_t>(slot);
  s.FileSlot = slot;
  s.Files.RecordBuffer[k] = record;
  s.Files.KeyNumber[k] = firstKeyNumber;
  s.Files.KeyValue[k] = firstKey;
  AddRecord();
  if (s.FileStatus != kStatusOk) return s.FileStatus;
  for (const auto& [number, value] : otherKeys) {
    s.Files.KeyNumber[k] = number;
    s.Files.KeyValue[k] = value;
    AddKey();
    // A unique index entry another workstation added meanwhile is as good as ours.
    if (s.FileStatus != kStatusOk && s.FileStatus != kStatusDuplicateKey) return s.FileStatus;
  }
  s.FileStatus = kStatusOk;
  return kStatusOk;
}

}  // namespace

void AddItemRecord(int16_t slot, const InventoryItemRecord& item, int16_t& status) {
  const std::string department = DepartmentIndexKey(item.itemType, item.department);
  KeyList keys = {{2, VendorKeyOf(item)}};
  if (!KeyOnFile(slot, 3, department)) keys.push_back({3, department});
  status = AddWithKeys(slot, InventoryItemLayout().Pack(item), 1, ItemKeyOf(item), keys);
}

void AddSerialUnitRecord(int16_t slot, const SerialUnitRecord& unit, int16_t& status) {
  status = AddWithKeys(slot, SerialUnitLayout().Pack(unit), 2, SerialNumberKey(unit.serialNumber),
                       {{1, unit.itemKey.substr(0, kItemKeyLength)}});
}

void AddTransactionRecord(int16_t slot, const InventoryTransactionRecord& transaction, int16_t& status) {
  KeyList keys = {{2, TransactionKey2(transaction)}};
  if (!KeyOnFile(slot, 3, TransactionKey3(transaction))) keys.push_back({3, TransactionKey3(transaction)});
  status = AddWithKeys(slot, InventoryTransactionLayout().Pack(transaction), 1, TransactionKey1(transaction), keys);
}

void AddCostingRecord(int16_t slot, const CostRecord& record, int16_t& status) {
  status = AddWithKeys(slot, CostRecordLayout().Pack(record), 1, CostRecordKeyOf(record), {});
}

}  // namespace suite
