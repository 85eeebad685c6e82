// Cost-layer operations over a CostRecord in memory. See cost_layers.h for the invariants.
#include "inventory/lib/cost_layers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "runtime/core/dates.h"

namespace suite {
namespace {

// Bucket quantities are singles: a difference within a single's noise of zero is zero,
// so 0.3 taken out of a bucket of 0.3 empties it instead of leaving 1E-8 behind.
double CleanQuantity(double q) { return std::fabs(q) < 5e-6 ? 0.0 : q; }

// One working entry: the twelve stored buckets plus the one being inserted.
struct Entry {
  int16_t date = kNoDate;
  double quantity = 0;
  double cost = 0;
  char flag = 'N';
  int order = 0;  // tie-break among equal dates: the stored order, the new entry newest
  bool target = false;  // the entry a post went to, found again after the sort
  bool fresh = false;   // the entry being inserted
  bool InUse() const { return date != kNoDate; }
  bool Emptied() const { return InUse() && !fresh && !target && CleanQuantity(quantity) == 0; }
};

std::vector<Entry> LoadEntries(const CostRecord& r) {
  std::vector<Entry> entries;
  entries.reserve(kCostBuckets + 1);
  for (size_t i = 0; i < kCostBuckets; ++i)
    entries.push_back({r.dates[i], static_cast<double>(r.quantities[i]), r.costs[i], r.flags[i], static_cast<int>(i)});
  return entries;
}

void StoreEntries(const std::vector<Entry>& entries, CostRecord& r) {
  for (size_t i = 0; i < kCostBuckets; ++i) {
    const Entry e = i < entries.size() ? entries[i] : Entry{};
    r.dates[i] = e.date;
    r.quantities[i] = static_cast<float>(e.quantity);
    r.costs[i] = e.cost;
    r.flags[i] = e.flag == 'Y' ? 'Y' : 'N';
  }
}

// Makes room when thirteen entries are in use. A bucket already emptied holds
// nothing, so giving it up changes no cost: the oldest such bucket goes first. Only
// when all twelve stored buckets still hold stock do the last two become one. Only a
// real thirteenth bucket triggers either, so a record with room is never touched.
bool MakeRoom(std::vector<Entry>& entries) {
  if (entries.size() <= kCostBuckets) return false;
  if (!entries[kCostBuckets].InUse()) {
    entries.resize(kCostBuckets);
    return false;
  }
  auto emptied = entries.end();
  for (auto it = entries.begin(); it != entries.end(); ++it)
    if (it->Emptied() && (emptied == entries.end() || it->date < emptied->date)) emptied = it;
  if (emptied != entries.end()) {
    entries.erase(emptied);
    return false;
  }
  Entry& twelfth = entries[kCostBuckets - 1];
  const Entry& thirteenth = entries[kCostBuckets];
  const double sum = twelfth.quantity + thirteenth.quantity;
  twelfth.cost = sum == 0 ? (twelfth.cost + thirteenth.cost) / 2
                          : (twelfth.quantity * twelfth.cost + thirteenth.quantity * thirteenth.cost) / sum;
  twelfth.quantity = sum;
  twelfth.flag = 'Y';
  entries.resize(kCostBuckets);
  return true;
}

void OrderEntries(std::vector<Entry>& entries, char costingType) {
  if (costingType != 'L' && costingType != 'F') return;
  const bool lifo = costingType == 'L';
  std::stable_sort(entries.begin(), entries.end(), [lifo](const Entry& a, const Entry& b) {
    if (a.InUse() != b.InUse()) return a.InUse();
    if (!a.InUse()) return false;
    if (a.date != b.date) return lifo ? a.date > b.date : a.date < b.date;
    // Same date: LIFO consumes the newest first, FIFO last.
    return lifo ? a.order > b.order : a.order < b.order;
  });
}

// Order numbers of the stored entries follow consumption order; for LIFO the front is
// the newest, so the numbers count down towards the back.
void NumberStoredEntries(std::vector<Entry>& entries, char costingType, size_t from) {
  const int n = static_cast<int>(entries.size());
  for (size_t i = from; i < entries.size(); ++i)
    entries[i].order = costingType == 'L' ? n - static_cast<int>(i) : static_cast<int>(i);
}

Entry NewEntry(int16_t date, double quantity, double cost) { return {date, quantity, cost, 'N', 1 << 20, false, true}; }

}  // namespace

std::optional<CostingType> CostingTypeFromLetter(char letter) {
  switch (letter) {
    case 'S': return CostingType::Standard;
    case 'A': return CostingType::Average;
    case 'L': return CostingType::Lifo;
    case 'F': return CostingType::Fifo;
    case 'U': return CostingType::SpecificUnit;
    default: return std::nullopt;
  }
}

std::string_view CostingTypeName(CostingType type) {
  switch (type) {
    case CostingType::Standard: return "Standard Cost";
    case CostingType::Average: return "Current Average Cost";
    case CostingType::Lifo: return "LIFO";
    case CostingType::Fifo: return "FIFO";
    case CostingType::SpecificUnit: return "Specific Unit Costing";
  }
  return "";
}

std::string_view CostingTypeReportName(CostingType type) {
  switch (type) {
    case CostingType::Standard: return "STANDARD COST ";
    case CostingType::Average: return "CURRENT AVG.  ";
    case CostingType::Lifo: return "LIFO          ";
    case CostingType::Fifo: return "FIFO          ";
    case CostingType::SpecificUnit: return "SPECIFIC UNIT ";
  }
  return "";
}

bool BucketInUse(const CostRecord& record, int bucket) {
  return bucket >= 1 && bucket <= kCostBuckets && record.dates[static_cast<size_t>(bucket - 1)] != kNoDate;
}

int UsedBucketCount(const CostRecord& record) {
  int n = 0;
  while (n < kCostBuckets && BucketInUse(record, n + 1)) ++n;
  return n;
}

double BucketQuantityTotal(const CostRecord& record) {
  double sum = 0;
  for (float q : record.quantities) sum += q;
  return sum;
}

double CostLayersValue(const CostRecord& record) {
  double value = 0;
  for (size_t i = 0; i < kCostBuckets; ++i) value += static_cast<double>(record.quantities[i]) * record.costs[i];
  return value;
}

double NextLayerCost(const CostRecord& record, double fallback) {
  for (size_t i = 0; i < kCostBuckets; ++i) {
    if (record.quantities[i] > 0) return record.costs[i] != 0 ? record.costs[i] : fallback;
  }
  return fallback;
}

LayerIssue IssueFromLayers(CostRecord& record, double quantity, double lastCost, double onHand,
                           const CostLayerPolicy& policy) {
  LayerIssue out;
  out.lastCost = lastCost;
  if (policy.saleDefaultsToUnitCost) out.totalCost = quantity * lastCost;
  if (quantity <= 0 || onHand <= 0) return out;
  out.costed = true;
  const double take = std::min(quantity, onHand);

  if (BucketQuantityTotal(record) <= 0) {
    // Nothing in the buckets: the newest (LIFO) or next (FIFO) receipt's cost stands in.
    const double cost = BucketInUse(record, 1) ? record.costs[0] : lastCost;
    out.totalCost = cost * quantity;
    return out;
  }

  double remaining = take;
  double total = 0;
  for (size_t i = 0; i < kCostBuckets && remaining > 0; ++i) {
    const double held = record.quantities[i];
    if (held <= 0) continue;
    const double left = CleanQuantity(held - remaining);
    if (left <= 0) {
      total += held * record.costs[i];
      remaining = CleanQuantity(remaining - held);
      record.quantities[i] = 0;
    } else {
      total += remaining * record.costs[i];
      record.quantities[i] = static_cast<float>(left);
      remaining = 0;
      out.lastCost = record.costs[i];
    }
    out.changed = true;
  }
  out.fromBuckets = take - remaining;
  // What the buckets did not cover, and what was sold beyond the stock, at the last cost.
  total += (quantity - out.fromBuckets) * out.lastCost;
  out.totalCost = total;
  return out;
}

LayerAdd AddLayer(CostRecord& record, int16_t receiptDate, double quantity, double unitCost, double onHand) {
  LayerAdd out;
  if (quantity < 0) return out;
  double n = quantity;
  if (quantity > onHand && onHand < 0) n = quantity + onHand;  // the receipt first fills the shortfall
  n = CleanQuantity(n);
  out.bucketQuantity = n;
  if (n <= 0) return out;

  std::vector<Entry> entries = LoadEntries(record);
  NumberStoredEntries(entries, record.costingType, 0);
  entries.insert(entries.begin(), NewEntry(receiptDate, n, unitCost));
  out.merged = MakeRoom(entries);
  OrderEntries(entries, record.costingType);
  StoreEntries(entries, record);
  out.added = true;
  out.firstLayerCost = record.costs[0];
  return out;
}

LayerPost PostToLayer(CostRecord& record, int16_t receiptDate, double quantity, int bucket, double unitCost,
                      const CostLayerPolicy& policy) {
  LayerPost out;
  if (bucket < 0 || bucket > kCostBuckets || (bucket > 0 && !BucketInUse(record, bucket))) return out;
  const double amount = policy.postsAbsoluteQuantity ? std::fabs(quantity) : quantity;

  std::vector<Entry> entries = LoadEntries(record);
  NumberStoredEntries(entries, record.costingType, 0);
  if (bucket == 0) {
    entries.insert(entries.begin(), NewEntry(receiptDate, 0, unitCost));
    bucket = 1;
  }
  Entry& target = entries[static_cast<size_t>(bucket - 1)];
  const double after = CleanQuantity(target.quantity + amount);
  if (after < 0) return out;  // message 085: nothing is written
  target.quantity = after;
  target.target = true;
  out.unitCost = target.cost;
  MakeRoom(entries);
  if (policy.sortsAfterPost) OrderEntries(entries, record.costingType);
  StoreEntries(entries, record);
  out.posted = true;
  for (size_t i = 0; i < kCostBuckets; ++i)
    if (entries[i].target) out.bucket = static_cast<int>(i) + 1;
  return out;
}

void SortLayers(CostRecord& record) {
  std::vector<Entry> entries = LoadEntries(record);
  NumberStoredEntries(entries, record.costingType, 0);
  OrderEntries(entries, record.costingType);
  StoreEntries(entries, record);
}

}  // namespace suite
