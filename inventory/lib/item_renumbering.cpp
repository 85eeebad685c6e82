// Item renumbering; see item_renumbering.h.
#include "inventory/lib/item_renumbering.h"

#include <vector>

#include "inventory/lib/inventory_records.h"
#include "inventory/lib/costing_file.h"
#include "inventory/lib/entry_steps.h"
#include "inventory/lib/inventory_shared.h"
#include "inventory/lib/specific_units.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"

namespace suite {
namespace {

// Callers use this after a failed seek or read to tell a plain absence, which most steps accept,
// from a real file error, which must stop the renumbering.
bool NotOnFile(int16_t status) {
  return status == kStatusKeyNotFound || status == kStatusEndOfKey || status == kStatusNoEntries;
}

// Reads the record at the entry (key, position) of `keyNumber` into the slot's buffer.
int16_t ReadAt(int16_t slot, int16_t keyNumber, const std::string& key, int32_t position) {
  // The key alone may not single out a record when several share it, so the position picks the
  // entry. ReadRecord takes no arguments and reads wherever this call has left the slot.
  if (!StandOnEntry(slot, keyNumber, key, position)) return Shared().FileStatus;
  ReadRecord();
  return Shared().FileStatus;
}

// The steps of one renumbering, each answering 0 or the failing status.
class Renumbering {
 public:
  Renumbering(std::string oldKey, std::string newKey) : old_(std::move(oldKey)), new_(std::move(newKey)) {}

  // The unit of work opens before the first file call, so abandoning it undoes whatever the steps
  // wrote. Steps sets `renumbered` early, right after the item record moves, so a later failure or
  // a failed commit has to clear it again here. An item not on file also ends in Abandon, with
  // status 0.
  RenumberOutcome Run() {
    RenumberOutcome out;
    UnitOfWork unit;
    const int16_t status = Steps(out);
    if (status != kStatusOk || !out.renumbered) {
      unit.Abandon();
      out.status = status;
      out.renumbered = false;
      return out;
    }
    out.status = unit.Commit();
    if (out.status != kStatusOk) out.renumbered = false;
    return out;
  }

 private:
  // These accessors cut the key by fixed widths: one type character, then kDepartmentLength
  // characters, then the item number. They rely on both keys being padded to full length before
  // the class is built.
  char OldType() const { return old_[0]; }
  char NewType() const { return new_[0]; }
  std::string OldDepartment() const { return old_.substr(1, kDepartmentLength); }
  std::string NewDepartment() const { return new_.substr(1, kDepartmentLength); }
  std::string OldNumber() const { return old_.substr(1 + kDepartmentLength); }
  std::string NewNumber() const { return new_.substr(1 + kDepartmentLength); }

  // Returns the status it was given, so a step can note the slot and leave in a single return
  // statement.
  int16_t Fail(RenumberOutcome& out, int16_t slot, int16_t status) {
    out.failedSlot = slot;
    return status;
  }

  // The unique keys the item will take must be free in every file before anything
  // is written: a key taken is the usual refusal, found without a write to undo.
  int16_t CheckNewKeysFree(RenumberOutcome& out) {
    auto& s = Shared();
    // A missing item is not an error here. Steps meets the same absence when it re-keys the item
    // record, and leaves with `renumbered` still false.
    if (!ReadRecordByExactKey(kItemFileSlot, 1, old_)) return NotOnFile(s.FileStatus) ? kStatusOk : s.FileStatus;
    const InventoryItemRecord item = InventoryItemLayout().Unpack(s.Files.RecordBuffer[kItemFileSlot]);
    const int16_t supplement = InventoryShared().ItemSupplementFileSlot;
    // The costing key holds department, number and costing letter but not the item type. When only
    // the type changes, old and new costing keys are equal, and the search would find the item's
    // own record and refuse it as a duplicate; the empty key in the table below skips that check.
    const std::string newCost = CostRecordKey(NewDepartment(), NewNumber(), item.costingType);
    const struct {
      int16_t slot;
      std::string key;
    } keys[] = {{kItemFileSlot, new_},
                {supplement, new_},
                {kExtendedDescriptionSlot, new_},
                {kCostingFileSlot, newCost == CostRecordKey(OldDepartment(), OldNumber(), item.costingType) ? "" : newCost}};
    for (const auto& k : keys) {
      if (k.slot <= 0 || k.key.empty()) continue;
      // Here finding the key is the failure and not finding it is the good case; any other status
      // is a file error.
      if (SeekExactKey(k.slot, 1, k.key)) return Fail(out, k.slot, kStatusDuplicateKey);
      if (!NotOnFile(s.FileStatus)) return Fail(out, k.slot, s.FileStatus);
    }
    return kStatusOk;
  }

  int16_t Steps(RenumberOutcome& out) {
    auto& s = Shared();
    const auto& in = InventoryShared();
    if (int16_t st = CheckNewKeysFree(out); st != kStatusOk) return st;
    // 1-2: the item record; the item is taken as it now stands.
    bool notFound = false;
    // The item record goes first because the later steps depend on it: the department search must
    // no longer find the item under its old key.
    if (int16_t st = ReKeyRecords(kItemFileSlot, new_, old_, new_, false, notFound); st != kStatusOk)
      return Fail(out, kItemFileSlot, st);
    if (notFound) return kStatusOk;
    out.renumbered = true;
    if (!ReadRecordByExactKey(kItemFileSlot, 1, new_)) return Fail(out, kItemFileSlot, s.FileStatus);
    InventoryItemRecord item = InventoryItemLayout().Unpack(s.Files.RecordBuffer[kItemFileSlot]);
    const int32_t itemPosition = s.Files.RecordPosition[kItemFileSlot];
    // These three are kept from before any change. A product turned into a service has its costing
    // letter overwritten with 'S' below, yet the costing step further down still needs the old
    // letter to build its keys.
    const char extended = item.hasExtendedDescription;
    const char costing = item.costingType;
    const char componentStatus = item.componentStatus;

    // 3: the department index.
    if (int16_t st = MoveDepartmentIndex(itemPosition); st != kStatusOk) return Fail(out, kItemFileSlot, st);

    // 5: a product that becomes a service: no layers, no units, standard cost.
    if (NewType() == kServiceItem && OldType() != kServiceItem) {
      if (costing == 'L' || costing == 'F') {
        // The costing record is still under its old key at this point. DeleteKey works on the
        // entry this seek has just found, so no other file call may come between them. An item
        // without a costing record is accepted.
        if (SeekExactKey(kCostingFileSlot, 1, CostRecordKey(OldDepartment(), OldNumber(), costing))) {
          DeleteKey();
          if (s.FileStatus != kStatusOk) return Fail(out, kCostingFileSlot, s.FileStatus);
        } else if (!NotOnFile(s.FileStatus)) {
          return Fail(out, kCostingFileSlot, s.FileStatus);
        }
      }
      if (costing == 'U') {
        int16_t st = 0;
        // The units go while they still carry the old key, so the re-keying loop further down
        // finds none left to move.
        DeleteItemSerialUnits(kSerialUnitSlot, old_, st);
        if (st != kStatusOk) return Fail(out, kSerialUnitSlot, st);
      }
      // The department step has been seeking through the item file and may have left it on another
      // item. Reading again puts the position and the buffer back on this item before the rewrite.
      if (!ReadRecordByExactKey(kItemFileSlot, 1, new_)) return Fail(out, kItemFileSlot, s.FileStatus);
      item = InventoryItemLayout().Unpack(s.Files.RecordBuffer[kItemFileSlot]);
      item.costingType = 'S';
      item.negativeAllowed = 'N';
      InventoryItemLayout().Pack(item, s.Files.RecordBuffer[kItemFileSlot]);
      s.FileSlot = kItemFileSlot;
      RewriteRecord();
      if (s.FileStatus != kStatusOk) return Fail(out, kItemFileSlot, s.FileStatus);
    }

    // 6: the point-of-sale supplement, and its item-number index.
    const int16_t supplement = in.ItemSupplementFileSlot;
    if (in.PointOfSaleLinked && supplement > 0 && componentStatus != 'N') {
      bool none = false;
      if (int16_t st = ReKeyRecords(supplement, new_, old_, new_, false, none); st != kStatusOk)
        return Fail(out, supplement, st);
      // Key 3 of the supplement is the item number alone, so a change of type or department leaves
      // it as it is.
      if (!none && OldNumber() != NewNumber()) {
        if (!ReadRecordByExactKey(supplement, 1, new_)) return Fail(out, supplement, s.FileStatus);
        const int32_t at = s.Files.RecordPosition[static_cast<size_t>(supplement)];
        if (int16_t st = AddEntryAtPosition(supplement, 3, PadText(NewNumber(), kItemNumberLength), at); st != kStatusOk)
          return Fail(out, supplement, st);
        const int16_t st = RemoveEntryAtPosition(supplement, 3, PadText(OldNumber(), kItemNumberLength), at);
        // An old number entry that was already absent is tolerated; the new one is in place by
        // then.
        if (st != kStatusOk && !NotOnFile(st)) return Fail(out, supplement, st);
      }
    }

    // 7-9: extended description, costing record, components, units and history.
    if (extended == 'Y') {
      // A flag of 'Y' without a record on file is accepted: `notFound` is set but not looked at.
      if (int16_t st = ReKeyRecords(kExtendedDescriptionSlot, new_, old_, new_, false, notFound); st != kStatusOk)
        return Fail(out, kExtendedDescriptionSlot, st);
    }
    const std::string oldCost = CostRecordKey(OldDepartment(), OldNumber(), costing);
    const std::string newCost = CostRecordKey(NewDepartment(), NewNumber(), costing);
    if (int16_t st = ReKeyRecords(kCostingFileSlot, newCost, oldCost, newCost, false, notFound); st != kStatusOk)
      return Fail(out, kCostingFileSlot, st);
    // An item can have many records in these three files, so every entry under the old key is
    // moved, not just the first.
    for (const int16_t slot : {kComponentFileSlot, kSerialUnitSlot, kSerialTrackingSlot})
      if (int16_t st = ReKeyRecords(slot, new_, old_, new_, true, notFound); st != kStatusOk) return Fail(out, slot, st);

    // 10: the assemblies that use the item as a component.
    if (int16_t st = MoveComponentUse(); st != kStatusOk) return Fail(out, kComponentFileSlot, st);
    // 11: the transaction register.
    if (int16_t st = MoveTransactions(); st != kStatusOk) return Fail(out, kTransactionFileSlot, st);
    return kStatusOk;
  }

  // Example: the item at position 40 leaves department A, where the item at 55 remains. If A's
  // entry leads to 40, it is removed and added again for 55; if it already leads to 55, it stays.
  // With no item left in A, the entry is removed. B then gets an entry for 40 only if it has none.
  int16_t MoveDepartmentIndex(int32_t itemPosition) {
    auto& s = Shared();
    const std::string oldIndex = DepartmentIndexKey(OldType(), OldDepartment());
    const std::string newIndex = DepartmentIndexKey(NewType(), NewDepartment());
    if (oldIndex == newIndex) return kStatusOk;
    // The old department's entry, and the first item it still has.
    int32_t indexPosition = 0;
    if (SeekExactKey(kItemFileSlot, 3, oldIndex)) {
      indexPosition = s.Files.RecordPosition[kItemFileSlot];
    } else if (!NotOnFile(s.FileStatus)) {
      return s.FileStatus;
    }
    int32_t remaining = 0;
    s.FileSlot = kItemFileSlot;
    s.Files.KeyNumber[kItemFileSlot] = 1;
    // The key value goes in as the bare type and department and comes back as the item key found.
    // Equal-or-greater lands on the first item at or after that prefix, which may belong to the
    // next department, so the prefix is compared afterwards.
    s.Files.KeyValue[kItemFileSlot] = oldIndex;
    s.RecordOperation = kSeekEqualOrGreater;
    SeekKey();
    if ((EntryFound(s.FileStatus) || s.FileStatus == kStatusKeyNotFound) &&
        s.Files.KeyValue[kItemFileSlot].compare(0, oldIndex.size(), oldIndex) == 0)
      remaining = s.Files.RecordPosition[kItemFileSlot];
    else if (!NotOnFile(s.FileStatus))
      return s.FileStatus;
    // The index key is unique: its entry goes before it is added again (the records
    // keep their other entries).
    if (indexPosition != 0 && (remaining == 0 || indexPosition == itemPosition)) {
      if (int16_t st = RemoveEntryAtPosition(kItemFileSlot, 3, oldIndex, indexPosition); st != kStatusOk) return st;
      if (remaining != 0)
        if (int16_t st = AddEntryAtPosition(kItemFileSlot, 3, oldIndex, remaining); st != kStatusOk) return st;
    }
    if (!SeekExactKey(kItemFileSlot, 3, newIndex)) {
      if (!NotOnFile(s.FileStatus)) return s.FileStatus;
      if (int16_t st = AddEntryAtPosition(kItemFileSlot, 3, newIndex, itemPosition); st != kStatusOk) return st;
    }
    return kStatusOk;
  }

  int16_t MoveComponentUse() {
    auto& s = Shared();
    const auto i = static_cast<size_t>(kComponentFileSlot);
    // Each pass takes one entry away from the old key, so the same read brings the next assembly
    // until none is left. This ends only because the old and new keys differ.
    while (ReadRecordByExactKey(kComponentFileSlot, 2, old_)) {
      const int32_t at = s.Files.RecordPosition[i];
      ComponentRecord component = ComponentLayout().Unpack(s.Files.RecordBuffer[i]);
      if (int16_t st = AddEntryAtPosition(kComponentFileSlot, 2, new_, at); st != kStatusOk) return st;
      if (int16_t st = RemoveEntryAtPosition(kComponentFileSlot, 2, old_, at); st != kStatusOk) return st;
      component.componentKey = new_;
      if (int16_t st = RewriteAtPosition(kComponentFileSlot, at, ComponentLayout().Pack(component)); st != kStatusOk) return st;
    }
    return NotOnFile(s.FileStatus) ? kStatusOk : s.FileStatus;
  }

  int16_t MoveTransactions() {
    auto& s = Shared();
    const auto i = static_cast<size_t>(kTransactionFileSlot);
    const std::string oldPrefix = DepartmentIndexKey(OldType(), OldDepartment());
    struct Found {
      std::string key;
      int32_t position;
    };
    // The matches are gathered first and changed afterwards, because changing key 1 entries during
    // the walk would alter the range being walked.
    std::vector<Found> found;
    const int16_t walk = PassOverKeyRange(kTransactionFileSlot, 1, oldPrefix, oldPrefix + "\xFF\xFF",
                                          [&](const PassEntry& e) {
                                            // The key range covers the whole department, so the
                                            // item itself is recognised by the first bytes of the
                                            // record.
                                            if (e.record.compare(0, kItemKeyLength, old_) == 0)
                                              found.push_back({e.key, e.position});
                                            return true;
                                          });
    if (walk != kStatusOk) return walk;
    // The register's two index keys are treated as depending on type and department only. A change
    // of item number alone rewrites the records and leaves their entries untouched.
    const bool moves = OldType() != NewType() || OldDepartment() != NewDepartment();
    for (const Found& f : found) {
      if (int16_t st = ReadAt(kTransactionFileSlot, 1, f.key, f.position); st != kStatusOk) return st;
      InventoryTransactionRecord t = InventoryTransactionLayout().Unpack(s.Files.RecordBuffer[i]);
      // Both old keys must be built before the fields are overwritten, since they are needed to
      // remove the old entries.
      const std::string oldKey1 = TransactionKey1(t), oldKey2 = TransactionKey2(t);
      t.itemType = NewType();
      t.department = NewDepartment();
      t.itemNumber = NewNumber();
      if (int16_t st = RewriteAtPosition(kTransactionFileSlot, f.position, InventoryTransactionLayout().Pack(t)); st != kStatusOk)
        return st;
      if (!moves) continue;
      if (int16_t st = AddEntryAtPosition(kTransactionFileSlot, 1, TransactionKey1(t), f.position); st != kStatusOk) return st;
      if (int16_t st = RemoveEntryAtPosition(kTransactionFileSlot, 1, oldKey1, f.position); st != kStatusOk) return st;
      if (int16_t st = AddEntryAtPosition(kTransactionFileSlot, 2, TransactionKey2(t), f.position); st != kStatusOk) return st;
      const int16_t st = RemoveEntryAtPosition(kTransactionFileSlot, 2, oldKey2, f.position);
      if (st != kStatusOk && !NotOnFile(st)) return st;
    }
    return kStatusOk;
  }

  // Both are padded to kItemKeyLength and never equal; RenumberItem sees to that before building
  // the object.
  std::string old_, new_;
};

}  // namespace

int16_t ReKeyRecords(int16_t slot, const std::string& newText, const std::string& oldKey, const std::string& newKey,
                     bool allRecords, bool& notFound) {
  auto& s = Shared();
  const auto i = static_cast<size_t>(slot);
  notFound = false;
  if (oldKey == newKey) {  // the key does not change (a cost record when only the item type does)
    // Adding an equal key and then removing it would gain nothing, and with `allRecords` the loop
    // below would never run out of entries. So only the record's presence is checked.
    notFound = !SeekExactKey(slot, 1, oldKey);
    return notFound && !NotOnFile(s.FileStatus) ? s.FileStatus : kStatusOk;
  }
  bool first = true;
  for (;;) {
    if (!ReadRecordByExactKey(slot, 1, oldKey)) {
      if (!NotOnFile(s.FileStatus)) return s.FileStatus;
      // With `allRecords` the last read always fails, which is the normal end; only a failure on
      // the very first read means there was no record.
      notFound = first;
      return kStatusOk;
    }
    first = false;
    const int32_t at = s.Files.RecordPosition[i];
    std::string record = s.Files.RecordBuffer[i];
    // The text is cut to the record, so its length never changes: "ABC" over "XYZ123" gives
    // "ABC123", and over "XY" gives "AB".
    record.replace(0, std::min(newText.size(), record.size()), newText.substr(0, record.size()));
    if (int16_t st = RewriteAtPosition(slot, at, record); st != kStatusOk) return st;
    if (int16_t st = AddEntryAtPosition(slot, 1, newKey, at); st != kStatusOk) return st;
    if (int16_t st = RemoveEntryAtPosition(slot, 1, oldKey, at); st != kStatusOk) return st;
    if (!allRecords) return kStatusOk;
  }
}

RenumberOutcome RenumberItem(const std::string& oldKey, const std::string& newKey) {
  const std::string from = PadText(oldKey, kItemKeyLength), to = PadText(newKey, kItemKeyLength);
  // Padding comes first, so keys that differ only in trailing blanks count as equal. The empty
  // outcome returned here, status 0 and not renumbered, looks the same to the caller as an item
  // not on file.
  if (from == to || to[0] == ' ' || IsBlankText(to.substr(1, kDepartmentLength)) ||
      IsBlankText(to.substr(1 + kDepartmentLength)))
    return {};
  return Renumbering(from, to).Run();
}

}  // namespace suite
