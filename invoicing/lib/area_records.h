// The records of the two areas invoicing posts into, receivables and inventory, for
// the translation units that need both. Both area headers declare their own
// `kDeletedRecordMark` (the same code-255 byte); included side by side the second
// would redefine the first, so the inventory one is included here under another
// name. Every invoicing file that needs both includes this header before either.
#pragma once

#include "receivables/lib/ar_records.h"

#define kDeletedRecordMark kInventoryDeletedRecordMark
#include "inventory/lib/inventory_records.h"
#include "inventory/lib/cost_layers.h"
#include "inventory/lib/inventory_writers.h"
#undef kDeletedRecordMark
