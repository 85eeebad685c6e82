// Record adds with their keys in the files' order. See inventory_writers.h.
#include "inventory/lib/inventory_writers.h"

#include <string>
#include <vector>

#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"

namespace suite {
namespace {

using KeyList = std::vector<RecordKey>;

// A unique index entry another workstation added meanwhile is as good as ours.
int16_t AddWithKeys(int16_t slot, const std::string& record, const KeyList& keys) {
  return AddRecordWithNumberedKeys(slot, record, keys, FurtherKeyDuplicates::Accept);
}

}  // namespace

void AddItemRecord(int16_t slot, const InventoryItemRecord& item, int16_t& status) {
  const std::string department = DepartmentIndexKey(item.itemType, item.department);
  // The department index is looked up before the item is added (see the header).
  KeyList keys = {{1, ItemKeyOf(item)}, {2, VendorKeyOf(item)}};
  if (!SeekExactKey(slot, 3, department)) keys.push_back({3, department});
  status = AddWithKeys(slot, InventoryItemLayout().Pack(item), keys);
}

void AddSerialUnitRecord(int16_t slot, const SerialUnitRecord& unit, int16_t& status) {
  status = AddWithKeys(slot, SerialUnitLayout().Pack(unit),
                       {{2, SerialNumberKey(unit.serialNumber)}, {1, unit.itemKey.substr(0, kItemKeyLength)}});
}

void AddTransactionRecord(int16_t slot, const InventoryTransactionRecord& transaction, int16_t& status) {
  KeyList keys = {{1, TransactionKey1(transaction)}, {2, TransactionKey2(transaction)}};
  if (!SeekExactKey(slot, 3, TransactionKey3(transaction))) keys.push_back({3, TransactionKey3(transaction)});
  status = AddWithKeys(slot, InventoryTransactionLayout().Pack(transaction), keys);
}

void AddCostingRecord(int16_t slot, const CostRecord& record, int16_t& status) {
  status = AddWithKeys(slot, CostRecordLayout().Pack(record), {{1, CostRecordKeyOf(record)}});
}

}  // namespace suite
