// The inventory shared block; see inventory_shared.h.
#include "inventory/lib/inventory_shared.h"

namespace suite {

InventorySharedBlock& InventoryShared() {
  static InventorySharedBlock block;
  return block;
}

std::string CurrentItemKey() {
  const auto& in = InventoryShared();
  return ItemKey(in.CurrentItemType, in.CurrentDepartment, in.CurrentItemNumber);
}

}  // namespace suite
