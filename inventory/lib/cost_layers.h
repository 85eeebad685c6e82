// Cost layers: the twelve costing buckets of a LIFO or FIFO item, as pure operations on a
// CostRecord in memory. Transaction entry, assembly and invoice posting all cost through
// these; the file procedures (costing_file.h) only read the record, call one of them and
// write the record back when it changed.
//
// A bucket is a receipt date, a quantity (single, selling units), a unit cost and a merge
// flag. Invariants the operations keep:
// - Bucket order is consumption order: newest first for "L", oldest first for "F"; among
//   buckets of one date a new receipt counts as the newest (in front for "L", behind for
//   "F"). Unused buckets (date -32768) stand behind the used ones.
// - No bucket quantity falls below 0; a bucket emptied to 0 keeps its date and place
//   until a receipt needs its room.
// - Room for a thirteenth bucket: the oldest emptied bucket is given up first, so as long
//   as at most twelve buckets hold stock every issue costs exactly what LIFO or FIFO gives.
//   Only when all twelve hold stock do the two last stored buckets merge into one holding
//   their summed quantity at the quantity-weighted cost (the plain average of the two costs
//   when that sum is 0), flagged "Y". Neither step changes CostLayersValue.
// - An issue consumes buckets in order; what the buckets cannot cover is costed at the last
//   cost (the cost of the bucket split last, else the caller's), never left uncosted.
//
// Where the two callers differ (CostLayerPolicy):
// - Inventory transaction entry posts a signed quantity into a chosen bucket; invoice
//   posting puts back the quantity's absolute value. Both re-sort the buckets by date
//   after a post: a new bucket left in front would be consumed first, so a FIFO item
//   would sell its newest units (and a backdated LIFO bucket its oldest) before the rest.
// - Invoice posting starts a sale's cost at quantity x unit cost, so a sale the buckets do
//   not cost (nothing on hand) keeps that; inventory leaves the caller's total untouched.
//   `LayerIssue::costed` tells the caller which case it met.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "inventory/lib/inventory_records.h"

namespace suite {

// The costing type letter of an item (position 79).
enum class CostingType : char {
  Standard = 'S',
  Average = 'A',
  Lifo = 'L',
  Fifo = 'F',
  SpecificUnit = 'U',
};
std::optional<CostingType> CostingTypeFromLetter(char letter);
inline char CostingTypeLetter(CostingType type) { return static_cast<char>(type); }
// "Standard Cost", "Current Average Cost", "LIFO", "FIFO", "Specific Unit Costing".
std::string_view CostingTypeName(CostingType type);
// The 14-character form of reports: "STANDARD COST ", "CURRENT AVG.  ", "LIFO          ", ...
std::string_view CostingTypeReportName(CostingType type);
// Types that keep a costing record.
inline bool UsesCostLayers(CostingType type) { return type == CostingType::Lifo || type == CostingType::Fifo; }

struct CostLayerPolicy {
  std::string_view caller;
  bool postsAbsoluteQuantity;  // a posted quantity is taken as |quantity|
  bool sortsAfterPost;         // the buckets are re-sorted by date after a post
  bool saleDefaultsToUnitCost; // an uncosted sale keeps quantity x unit cost
};
inline constexpr CostLayerPolicy kInventoryLayerPolicy{"inventory transactions", false, true, false};
inline constexpr CostLayerPolicy kInvoiceLayerPolicy{"invoice posting", true, true, true};

bool BucketInUse(const CostRecord& record, int bucket);  // bucket 1..12
// Used buckets, counted from the front up to the first unused one.
int UsedBucketCount(const CostRecord& record);
double BucketQuantityTotal(const CostRecord& record);
// Sum over the twelve buckets of quantity x unit cost.
double CostLayersValue(const CostRecord& record);
// Unit cost of the first bucket with a quantity above 0; `fallback` when there is none or
// its cost is 0.
double NextLayerCost(const CostRecord& record, double fallback);

struct LayerIssue {
  bool costed = false;      // false: nothing to cost (quantity or on hand not above 0)
  double totalCost = 0;     // cost of the whole quantity
  double lastCost = 0;      // cost of the bucket split last, else the caller's last cost
  double fromBuckets = 0;   // units taken out of the buckets
  bool changed = false;     // bucket quantities changed: the record must be written
};
// Takes min(quantity, onHand) out of the buckets in order. Units beyond what the buckets
// held, and beyond the quantity on hand, are costed at the last cost. When the buckets hold
// nothing at all the whole quantity is costed at bucket 1's cost (the last cost when bucket
// 1 was never used) and the record is unchanged.
LayerIssue IssueFromLayers(CostRecord& record, double quantity, double lastCost, double onHand, const CostLayerPolicy& policy);

struct LayerAdd {
  bool added = false;        // false: the receipt only filled a negative balance (or was negative)
  double bucketQuantity = 0; // N: quantity + on hand when on hand was negative
  double firstLayerCost = 0; // unit cost of bucket 1 after the update (when added)
  bool merged = false;       // the two last buckets were merged to make room (no bucket was empty)
};
// Records a receipt as a new bucket, in date order.
LayerAdd AddLayer(CostRecord& record, int16_t receiptDate, double quantity, double unitCost, double onHand);

struct LayerPost {
  bool posted = false;   // false: refused, the bucket would fall below zero (message 085)
  int bucket = 0;        // the bucket posted to, where it stands after the update
  double unitCost = 0;   // that bucket's unit cost
};
// Adds `quantity` to bucket `bucket` (1..12), or to a new bucket dated `receiptDate` at
// `unitCost` when `bucket` is 0. Refused, leaving the record unchanged, when the bucket
// would fall below zero or names no used bucket.
LayerPost PostToLayer(CostRecord& record, int16_t receiptDate, double quantity, int bucket, double unitCost,
                      const CostLayerPolicy& policy);

// Puts the used buckets in consumption order for the record's costing type (stable, so
// buckets of one date keep their order). Other costing types are left as they are.
void SortLayers(CostRecord& record);

}  // namespace suite
