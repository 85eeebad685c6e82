// The costing-file procedures: the cost-layer operations of cost_layers.h applied to the
// item's record in the costing file (COST.D, slot 5 of the inventory file table), with the
// procedure names and by-reference arguments transaction entry and assembly call.
//
// Invariants:
// - Every procedure reads the record first (ReadCostRecord). When the read fails the
//   procedure tells the user and leaves the file alone: it never rewrites a buffer that
//   holds some other record or nothing.
// - A record is written only when its buckets changed, packed from a blank buffer of
//   the record length, in one RewriteRecord (all or nothing in the file).
// - The item is named by CurrentCostingItem(), set by the caller before any call.
#pragma once

#include <cstdint>
#include <string>

#include "inventory/lib/cost_layers.h"
#include "inventory/lib/costing_rules.h"
#include "inventory/lib/inventory_records.h"

namespace suite {

inline constexpr int16_t kCostingFileSlot = 5;

// The shared values the procedures read: department, item number and costing type of
// the item, and the slot of the costing file (5 in the inventory file table).
struct CostingItem {
  std::string department;
  std::string itemNumber;
  char costingType = 'L';
  int16_t slot = kCostingFileSlot;
  CostLayerPolicy policy = kInventoryLayerPolicy;
};
CostingItem& CurrentCostingItem();

// Seeks the item's record under key 1 and reads it into the slot's buffer. FileStatus 0
// when read; otherwise the message box has told the user why.
void ReadCostRecord();
// The same without the message box (for writers inside a unit of work): the text
// the box would show, empty when the record was read.
std::string ReadCostRecordQuietly();
// ReadCostRecord and unpack; false (FileStatus non-zero) when the record is not there.
bool LoadCostRecord(CostRecord& record);
// Writes the record back over the one just read; false when the rewrite failed
// ("ERROR ENCOUNTERED WHILE WRITING COSTING RECORD" shown).
bool StoreCostRecord(const CostRecord& record);
// Adds the costing record of a new LIFO/FIFO item under key 1: bucket 1 holds the opening
// quantity at the opening cost, dated `date`, or no bucket when the quantity is not above 0.
void AddCostRecord(const std::string& department, const std::string& itemNumber, char costingType,
                   int16_t date, double openingQuantity, double openingCost, int16_t& status);

// The cost of issuing `quantity` against `onHand`. totalCost is set only when the buckets
// cost the issue (see LayerIssue::costed); lastCost becomes the cost of the bucket split.
void IssueFromCostLayers(double& quantity, double& totalCost, double& lastCost, double& onHand);
// A receipt as a new bucket; firstLayerCost = unit cost of bucket 1 after the update.
void AddCostLayer(int16_t& receiptDate, double& quantity, double& unitCost, double& firstLayerCost, double& onHand);
// A signed quantity into bucket `bucket` (0 = a new bucket at `unitCost`); unitCost
// becomes the bucket's cost and bucket the number it has after the buckets are re-sorted. A bucket that would fall below zero: message "085",
// FileStatus 5, nothing written.
void PostToCostLayer(int16_t& receiptDate, double& quantity, int16_t& bucket, double& unitCost);
// Unit cost of the first bucket holding stock, else `fallback`.
void NextLayerCost(double& fallback, double& result);
// Sum of quantity x unit cost over the buckets (0 when the record cannot be read).
void CostLayersValue(double& result);

// The costing step of one transaction: for LIFO/FIFO items reads the costing record,
// applies the costing rule and writes the record back when its buckets changed. False
// when the step is refused (message 085 or 113 shown, FileStatus 5) or the record could
// not be read or written; the item record is then not to be posted.
bool CostTransaction(const CostingInput& in, CostingOutcome& outcome);

}  // namespace suite
