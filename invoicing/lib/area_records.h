// The records of the two areas invoicing posts into, receivables and inventory, for
// the translation units that need both.
#pragma once

#include "receivables/lib/ar_records.h"

#include "inventory/lib/inventory_records.h"
#include "inventory/lib/cost_layers.h"
#include "inventory/lib/inventory_writers.h"
