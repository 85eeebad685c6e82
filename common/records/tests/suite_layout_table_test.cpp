// The suite-wide records against their documented field tables, byte by byte: the
// company record, the printer assignment record and the supplemental company record.
#include <gtest/gtest.h>

#include "common/records/suite_records.h"
#include "runtime/core/tests/layout_table.h"

namespace suite {
namespace {

using testing_layout::ExpectLayoutAsDocumented;
using FK = FieldKind;

// A row gives the name, the first position counted from 1, the width, the kind and, for arrays,
// the number of entries. The three address lines of 25 fill 28 to 102, so accountLength follows at
// 103.
TEST(SuiteLayoutTable, CompanyRecord) {
  // The last of the 20 paths starts at 130 + 19 * 30 = 700 and ends at 729, the record length.
  ExpectLayoutAsDocumented(CompanyRecordLayout(), 729,
                           {{"code", 1, 2, FK::Text},
                            {"name", 3, 25, FK::Text},
                            {"address", 28, 25, FK::Text, 3},
                            {"accountLength", 103, 1, FK::Text},
                            {"position104", 104, 1, FK::Text},
                            {"positions105to109", 105, 5, FK::Text},
                            {"installed", 110, 1, FK::Text, 20},
                            {"moduleDataPath", 130, 30, FK::Text, 20}});
}

TEST(SuiteLayoutTable, PrinterAssignmentRecord) {
  // Twenty one-character entries from position 5 end at 24, so the table fills the record.
  ExpectLayoutAsDocumented(PrinterAssignmentRecordLayout(), 24,
                           {{"terminalId", 1, 2, FK::Text},
                            {"moduleCode", 3, 2, FK::Text},
                            {"printerNumber", 5, 1, FK::Text, 20}});
}

TEST(SuiteLayoutTable, SupplementalCompanyRecord) {
  // The directory runs from 5 to 5 + 30 - 1 = 34, which closes the record.
  ExpectLayoutAsDocumented(SupplementalCompanyRecordLayout(), 34,
                           {{"productCode", 1, 2, FK::Text},
                            {"companyCode", 3, 2, FK::Text},
                            {"directory", 5, 30, FK::Text}});
}

}  // namespace
}  // namespace suite
