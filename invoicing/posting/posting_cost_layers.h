// The cost layers of invoice posting: a sale of a LIFO or FIFO item takes its cost
// out of the item's layers, a return puts the quantity back as a new layer at the
// line's unit cost, and the item's unit cost becomes that of the first layer still
// holding stock. Every step goes through the one cost-layer engine of inventory
// (inventory/lib/cost_layers.h) with its invoicing policy; these procedures only
// give the engine the calling form invoice posting uses, on a record in memory. The
// record is read by ReadPostingCostRecord and written by the posting's writer.
//
// Invariants (the engine's): no layer quantity falls below 0; quantity is never lost
// when a thirteenth layer has to be merged into the twelfth; what the layers cannot
// cover is costed at the unit cost, never left uncosted.
#pragma once

#include <cstdint>
#include <string>

#include "invoicing/lib/area_records.h"

namespace suite {

// The costing record of `itemKey` (type + department + item number) with costing
// type "L" or "F" in `slot`. False with `problem` the text the user is told when it
// is not on file, the seek failed or the read failed.
bool ReadPostingCostRecord(int16_t slot, const std::string& itemKey, char costingType, CostRecord& record,
                           std::string& problem);

// A sale of `quantity` against `onHand`: extendedCost is set (quantity x unitCost
// when the layers do not cost it); unitCost becomes the cost of the layer split
// last. `changed` tells whether the layers changed.
void CostSaleFromLayers(CostRecord& layers, double quantity, double& extendedCost, double& unitCost, double onHand,
                        bool& changed);
// A return of |quantity| into a new layer (layerIndex 0) dated `date` at unitCost, or
// into layer layerIndex (1-12); unitCost becomes the layer's cost. False when the
// layer would fall below zero (message "085" of the inventory messages), the
// layers unchanged.
bool ReturnToCostLayers(CostRecord& layers, int16_t date, double quantity, int layerIndex, double& unitCost);
// The cost of the first layer holding stock; `defaultCost` when none does or its cost is 0.
void FirstLayerCost(const CostRecord& layers, double defaultCost, double& result);
// Puts the layers in consumption order for the record's costing type.
void SortCostLayerArrays(CostRecord& layers);

}  // namespace suite
