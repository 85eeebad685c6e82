// Functions still to come (temporary).
#include "inventory/lib/inventory_menu.h"
#include "inventory/stkkeep2/stkkeep2.h"

namespace suite {
void MaintainPosDepartmentsAndClasses() { ShowInventoryMenu(); }
}  // namespace suite
