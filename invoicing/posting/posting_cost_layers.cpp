// Invoice posting's cost-layer procedures over the engine; see posting_cost_layers.h.
#include "invoicing/posting/posting_cost_layers.h"

#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"

namespace suite {

// Takes the record's key apart from `itemKey`: position 0 holds the type and is skipped, the
// department starts at 1 and the item number follows it. The key must therefore be at least 1 +
// kDepartmentLength characters long, since substr throws when it starts beyond the end.
bool ReadPostingCostRecord(int16_t slot, const std::string& itemKey, char costingType, CostRecord& record,
                           std::string& problem) {
  auto& s = Shared();
  const std::string key = CostRecordKey(itemKey.substr(1, kDepartmentLength),
                                        itemKey.substr(1 + kDepartmentLength, kItemNumberLength), costingType);
  if (!SeekExactKey(slot, 1, key)) {
    const int16_t status = s.FileStatus;
    // Three statuses mean that no such key exists; any other is told as a seek error.
    problem = status == kStatusKeyNotFound || status == kStatusEndOfKey || status == kStatusNoEntries
                  ? "Cannot find the record for this item in the costing file."
                  : "Error encountered while seeking record in the costing file.";
    return false;
  }
  // ReadRecord takes no slot or position, so it depends on the seek just made.
  ReadRecord();
  if (s.FileStatus != kStatusOk) {
    problem = "ERROR ENCOUNTERED WHILE READING RECORD IN COSTING FILE";
    return false;
  }
  record = CostRecordLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(slot)]);
  return true;
}

void CostSaleFromLayers(CostRecord& layers, double quantity, double& extendedCost, double& unitCost, double onHand,
                        bool& changed) {
  // `unitCost` is both the fallback cost going in and the last layer's cost coming out, so a
  // caller that still needs the old value must save it first.
  const LayerIssue issue = IssueFromLayers(layers, quantity, unitCost, onHand, kInvoiceLayerPolicy);
  extendedCost = issue.totalCost;
  unitCost = issue.lastCost;
  changed = issue.changed;
}

bool ReturnToCostLayers(CostRecord& layers, int16_t date, double quantity, int layerIndex, double& unitCost) {
  const LayerPost post = PostToLayer(layers, date, quantity, layerIndex, unitCost, kInvoiceLayerPolicy);
  // A refused return leaves `unitCost` as the caller passed it.
  if (!post.posted) return false;
  unitCost = post.unitCost;
  return true;
}

void FirstLayerCost(const CostRecord& layers, double defaultCost, double& result) {
  result = NextLayerCost(layers, defaultCost);
}

void SortCostLayerArrays(CostRecord& layers) { SortLayers(layers); }

}  // namespace suite
