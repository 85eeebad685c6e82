// The tax tables of the shipped source, as a program reads them from the generated
// file: the fixture of the tests of the calculator, the rules and ACE.
#pragma once

#include "assets/lib/fa_tax_table.h"

namespace suite::testing_fa {

inline const TaxTables& ShippedTaxTables() {
  static const TaxTables tables =
      TaxTablesFromBytes(BuildTaxTableFile(ParseTaxTableSource(ShippedTaxTableSource()).source));
  return tables;
}

}  // namespace suite::testing_fa
