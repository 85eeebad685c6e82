// Costing-file procedures over the slot named by CurrentCostingItem(). See costing_file.h.
#include "inventory/lib/costing_file.h"

#include <cstdio>

#include "inventory/lib/inventory_writers.h"

#include "runtime/core/dates.h"
#include "runtime/files/keyed_file.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

// Carries one item's cost buckets between the costing file and memory, leaving the bucket
// arithmetic to the in-memory operations. The caller fills CurrentCostingItem() first; its slot
// and key go into the shared block, the seek and read fill that slot's buffer, and the buffer is
// unpacked, changed as a CostRecord, then packed and rewritten. FileStatus in the shared block
// carries the result between these steps, so it is saved around message boxes.
void SelectSlot() {
  SharedFileBlock& s = Shared();
  const CostingItem& item = CurrentCostingItem();
  s.FileSlot = item.slot;
  s.Files.KeyNumber[static_cast<size_t>(item.slot)] = 1;
  s.Files.KeyValue[static_cast<size_t>(item.slot)] = CostRecordKey(item.department, item.itemNumber, item.costingType);
}

}  // namespace

// One instance serves all callers: what one of them assigns through the reference stays in force
// for later calls until it is assigned again.
CostingItem& CurrentCostingItem() {
  static CostingItem item;
  return item;
}

std::string ReadCostRecordQuietly() {
  SharedFileBlock& s = Shared();
  const CostingItem& item = CurrentCostingItem();
  // Must come before SelectSlot, which uses the slot as an array index. FileStatus is set here
  // because no file operation runs to set it, and LoadCostRecord judges success by it alone.
  if (item.slot < 1 || item.slot > kFileSlots) {
    s.FileStatus = kStatusNotOpen;
    return "Error encountered while seeking record in the costing file.";
  }
  SelectSlot();
  s.RecordOperation = kSeekEqualOrGreater;
  SeekKey();
  if (s.FileStatus == kStatusKeyNotFound || s.FileStatus == kStatusEndOfKey || s.FileStatus == kStatusNoEntries) {
    s.FileStatus = kStatusKeyNotFound;  // beyond the last key or an empty file: not on file either
    return "Cannot find the record for this item in the costing file.";
  }
  if (s.FileStatus != kStatusOk) return "Error encountered while seeking record in the costing file.";
  ReadRecord();
  if (s.FileStatus != kStatusOk) return "ERROR ENCOUNTERED WHILE READING RECORD IN COSTING FILE";
  return "";
}

void ReadCostRecord() {
  const std::string problem = ReadCostRecordQuietly();
  if (problem.empty()) return;
  // Saved because showing the message may change FileStatus, and LoadCostRecord tests it right
  // after this returns.
  const int16_t failed = Shared().FileStatus;
  ShowMessageWithCode("", problem);
  Shared().FileStatus = failed;
}

// On failure `record` keeps whatever the caller had in it.
bool LoadCostRecord(CostRecord& record) {
  ReadCostRecord();
  SharedFileBlock& s = Shared();
  if (s.FileStatus != kStatusOk) return false;
  record = CostRecordLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(s.FileSlot)]);
  return true;
}

// Call it only after a successful load, with no other read on the slot in between: no key is set
// here, so the rewrite relies on the record last read.
bool StoreCostRecord(const CostRecord& record) {
  SharedFileBlock& s = Shared();
  // Selected again in case another file's slot became current since the read.
  s.FileSlot = CurrentCostingItem().slot;
  std::string& buffer = s.Files.RecordBuffer[static_cast<size_t>(s.FileSlot)];
  buffer.assign(static_cast<size_t>(kCostRecordLength), ' ');
  CostRecordLayout().Pack(record, buffer);
  RewriteRecord();
  if (s.FileStatus != kStatusOk) {
    const int16_t failed = s.FileStatus;
    ShowMessageWithCode("", "ERROR ENCOUNTERED WHILE WRITING COSTING RECORD");
    s.FileStatus = failed;
    return false;
  }
  return true;
}

void AddCostRecord(const std::string& department, const std::string& itemNumber, char costingType, int16_t date,
                   double openingQuantity, double openingCost, int16_t& status) {
  // The key fields come from the arguments, but the slot still comes from CurrentCostingItem(), so
  // that must be set here too.
  CostRecord record = BlankCostRecord(department, itemNumber, costingType);
  if (openingQuantity > 0) {
    record.dates[0] = date;
    record.quantities[0] = static_cast<float>(openingQuantity);
    record.costs[0] = openingCost;
  }
  AddCostingRecord(CurrentCostingItem().slot, record, status);
}

void IssueFromCostLayers(double& quantity, double& totalCost, double& lastCost, double& onHand) {
  // Invoice posting starts from quantity x unit cost; inventory keeps the caller's total.
  if (CurrentCostingItem().policy.saleDefaultsToUnitCost) totalCost = quantity * lastCost;
  // Comes after the default above: under the invoice policy, 5 units at 2.00 with nothing on hand
  // leave totalCost at 10.00, while under the inventory policy totalCost is not touched.
  if (quantity <= 0 || onHand <= 0) return;
  CostRecord record;
  if (!LoadCostRecord(record)) {
    // No buckets to cost from: the sale still carries a cost, at the last cost.
    totalCost = quantity * lastCost;
    return;
  }
  const LayerIssue issue = IssueFromLayers(record, quantity, lastCost, onHand, CurrentCostingItem().policy);
  // An uncosted issue must not overwrite the total with the 0 that LayerIssue starts from.
  if (issue.costed) totalCost = issue.totalCost;
  lastCost = issue.lastCost;
  // A failed rewrite has been reported and leaves FileStatus set; the sale keeps its cost.
  if (issue.changed) StoreCostRecord(record);
}

void AddCostLayer(int16_t& receiptDate, double& quantity, double& unitCost, double& firstLayerCost, double& onHand) {
  CostRecord record;
  // A negative quantity returns before the read, so no message appears and FileStatus keeps its
  // earlier value.
  if (quantity < 0 || !LoadCostRecord(record)) return;
  const LayerAdd add = AddLayer(record, receiptDate, quantity, unitCost, onHand);
  // A receipt wholly absorbed by a negative balance makes no bucket, so nothing is written and
  // firstLayerCost stays as passed.
  if (!add.added) return;
  StoreCostRecord(record);
  firstLayerCost = add.firstLayerCost;
}

void PostToCostLayer(int16_t& receiptDate, double& quantity, int16_t& bucket, double& unitCost) {
  CostRecord record;
  if (!LoadCostRecord(record)) return;
  const LayerPost post = PostToLayer(record, receiptDate, quantity, bucket, unitCost, CurrentCostingItem().policy);
  if (!post.posted) {
    ShowMessageWithCode("085", "");
    Shared().FileStatus = kStatusInUse;  // 5: the caller asks the bucket again
    return;
  }
  // The caller's unitCost and bucket change only once the rewrite succeeds, so after a failure
  // they still hold what was entered.
  if (!StoreCostRecord(record)) return;
  unitCost = post.unitCost;
  bucket = static_cast<int16_t>(post.bucket);  // a new bucket: where it stands now
}

void NextLayerCost(double& fallback, double& result) {
  CostRecord record;
  // The CostRecord argument selects the in-memory overload, so this is not recursion.
  result = LoadCostRecord(record) ? NextLayerCost(record, fallback) : fallback;
}

void CostLayersValue(double& result) {
  CostRecord record;
  result = LoadCostRecord(record) ? CostLayersValue(record) : 0;
}

}  // namespace suite

namespace suite {

bool CostTransaction(const CostingInput& in, CostingOutcome& outcome) {
  CostRecord record;
  // Other costing types never touch the file; their rules ignore the blank record.
  if (UsesCostLayers(in.type) && !LoadCostRecord(record)) return false;
  outcome = ApplyCostingRule(in, record);
  if (!outcome.Posted()) {
    char code[8];
    // Pads to three digits, so 85 becomes "085".
    std::snprintf(code, sizeof code, "%03d", outcome.messageCode);
    ShowMessageWithCode(code, "");
    Shared().FileStatus = kStatusInUse;
    return false;
  }
  // `outcome` is already filled in when the rewrite fails, so callers must go by the return value.
  if (outcome.layersChanged && !StoreCostRecord(record)) return false;
  return true;
}

}  // namespace suite
