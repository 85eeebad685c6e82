// Every payroll record against its documented field table, byte by byte: the options
// record "PR", the employee file's header and records "0", "1" and "2", the
// transaction records "0" and "1" and the figures of the tax file's records 4 and 5-160.
// Repeated groups (tax codes every 14 bytes from 196, distribution lines of 10 bytes,
// commission lines of 12, hours lines of 22) are laid out from their documented start
// and stride.
#include <gtest/gtest.h>

#include <string>

#include "payroll/lib/payroll_records.h"
#include "payroll/lib/tax_records.h"
#include "runtime/core/tests/layout_table.h"

namespace suite {
namespace {

using testing_layout::ExpectLayoutAsDocumented;
using testing_layout::FieldTable;
using testing_layout::KeepName;
using FK = FieldKind;

// These seven bytes open the employee and transaction records alike, so the tables of those
// records list their own fields from position 8 on.
const FieldTable kKey = {
    {"department", 1, 2, FK::Text}, {"employee ID", 3, 4, FK::Text}, {"record type", 7, 1, FK::Text}};

// The rows are taken by value, so the caller's table is left alone, and the key goes in front to
// keep the rows in order of position.
FieldTable WithKey(FieldTable rows) {
  rows.insert(rows.begin(), kKey.begin(), kKey.end());
  return rows;
}

// Distribution lines: G/L account (6 characters) + packed amount, 10 bytes each.
void AddDistributionLines(FieldTable& rows, int first, int count, int from) {
  for (int k = 0; k < count; ++k) {
    // The stride of 10 is the account's 6 bytes plus the amount's 4. Thirteen lines from 238
    // therefore start their last one at 358 and end at 367.
    const int at = from + 10 * k;
    const std::string n = "distribution " + std::to_string(first + k);
    // Names put together at run time go through KeepName, while the fixed ones stand in the tables
    // as literals.
    rows.push_back({KeepName(n + " account"), at, 6, FK::Text});
    rows.push_back({KeepName(n + " amount"), at + 6, 4, FK::PackedAmount});
  }
}

TEST(PayrollLayoutTable, OptionsRecord) {
  // A row gives name, start, width, kind and, for a repeated field, the number of elements. The
  // start of the next row checks the count: 23 accounts of 8 bytes from 62 end at 245, and the
  // department flags follow at 246. Positions missing from the table, such as 28 and 36-43, belong
  // to no listed field.
  const FieldTable table = {
      {"code", 1, 2, FK::Text},
      {"shared value 1", 3, 8, FK::Text},
      {"shared value 2", 11, 8, FK::Text},
      {"menu return flag", 19, 1, FK::Text},
      {"option 20", 20, 1, FK::Text},
      {"ask before control reports", 21, 1, FK::Text},
      {"option 22", 22, 1, FK::Text},
      {"employee generation", 23, 2, FK::Text},
      {"G/L transfer period", 25, 2, FK::Int16},
      {"G/L interface", 27, 1, FK::Text},
      {"no stub headings", 29, 1, FK::Text},
      {"company on checks", 30, 1, FK::Text},
      {"time card option 1", 31, 1, FK::Text},
      {"time card option 2", 32, 1, FK::Text},
      {"departments used", 33, 1, FK::Text},
      {"accrue sick", 34, 1, FK::Text},
      {"accrue vacation", 35, 1, FK::Text},
      {"overtime 1 factor", 44, 4, FK::Single},
      {"overtime 2 factor", 48, 4, FK::Single},
      {"shift differential type", 52, 1, FK::Text},
      {"second shift differential", 53, 4, FK::Single},
      {"third shift differential", 57, 4, FK::Single},
      {"tips through payroll", 61, 1, FK::Text},
      {"G/L accounts", 62, 8, FK::Double, 23},
      {"G/L department flags", 246, 24, FK::Text},
      {"miscellaneous income names", 270, 8, FK::Text, 3},
      {"miscellaneous not through payroll", 294, 1, FK::Text, 3},
      {"miscellaneous amount per year", 297, 1, FK::Text, 3},
      {"miscellaneous company limits", 300, 8, FK::Double, 3},
      {"earnings in general base", 324, 1, FK::Text, 4},
      {"deductions from general base", 328, 1, FK::Text, 6},
      {"flags", 344, 20, FK::Text},
  };
  ExpectLayoutAsDocumented(PayrollOptionsLayout(), PayrollOptionsLayout().length, table);
}

TEST(PayrollLayoutTable, EmployeeFileHeader) {
  // The header has no key rows, so WithKey is not used, but it is as long as the employee records
  // that share its file, 368 bytes.
  const FieldTable table = {
      {"federal deposits", 12, 96, FK::Text},
      {"last check number", 112, 4, FK::PackedAmount},
      {"current month", 116, 2, FK::Int16},
      {"current quarter", 118, 2, FK::Int16},
      {"current year", 120, 2, FK::Int16},
  };
  ExpectLayoutAsDocumented(EmployeeFileHeaderLayout(), 368, table);
}

TEST(PayrollLayoutTable, EmployeeRecord0StandingData) {
  // These rows follow one another without a gap from 8 to 195, so a wrong width shows up against
  // the start of the next row.
  FieldTable rows = {
      {"name", 8, 24, FK::Text},
      {"address 1", 32, 24, FK::Text},
      {"address 2", 56, 24, FK::Text},
      {"city", 80, 20, FK::Text},
      {"city rest", 100, 10, FK::Text},
      {"social security number", 110, 11, FK::Text},
      {"field 7", 121, 12, FK::Text},
      {"field 8", 133, 20, FK::Text},
      {"active", 153, 1, FK::Text},
      {"fields 10-11", 154, 4, FK::Text},  // two 2-byte fields kept by other programs
      {"last check date", 158, 2, FK::DayNumber},
      {"last check number", 160, 4, FK::PackedAmount},
      {"last check amount", 164, 4, FK::PackedAmount},
      {"fields 15-19", 168, 5, FK::Text},
      {"EIC status", 173, 1, FK::Text},
      {"shift", 174, 1, FK::Text},
      {"pay cycle", 175, 1, FK::Text},
      {"pay type", 176, 1, FK::Text},
      {"pay rate", 177, 4, FK::PackedAmount},
      {"commission percent", 181, 2, FK::Int16},
      {"check limit", 183, 4, FK::PackedAmount},
      {"federal status", 187, 1, FK::Text},
      {"federal exemptions", 188, 2, FK::Int16},
      {"federal extra per year", 190, 4, FK::PackedAmount},
      {"processing status", 194, 1, FK::Text},
      {"warning code", 195, 1, FK::Text},
  };
  // Tax codes 1-4 at 196, 210, 224, 238: number, status, exemptions, second count,
  // additional amount per year, extra amount (widths 1, 1, 2, 2, 4, 4).
  for (int code = 1; code <= 4; ++code) {
    // The four groups start at 196, 210, 224 and 238. The last ends at 251, right before the
    // deduction limits at 252.
    const int at = 196 + 14 * (code - 1);
    const std::string n = "tax code " + std::to_string(code);
    // The number is a single binary byte, unlike the status beside it, which is a character.
    rows.push_back({KeepName(n + " number"), at, 1, FK::Byte});
    rows.push_back({KeepName(n + " status"), at + 1, 1, FK::Text});
    rows.push_back({KeepName(n + " exemptions"), at + 2, 2, FK::Int16});
    rows.push_back({KeepName(n + " second count"), at + 4, 2, FK::Int16});
    rows.push_back({KeepName(n + " extra per year"), at + 6, 4, FK::PackedAmount});
    // This last field of the group starts 10 bytes in and is 4 wide, which makes up the stride of
    // 14.
    rows.push_back({KeepName(n + " extra amount"), at + 10, 4, FK::PackedAmount});
  }
  // The repeated fields lead into each other: 252 + 6 x 4 = 276, then six flags to 281, and 282 +
  // 3 x 4 = 294. The table ends with the rate at 325-328, and the rest of the 368 bytes has no
  // rows.
  const FieldTable tail = {
      {"deduction limits", 252, 4, FK::PackedAmount, 6},
      {"deduction uses company limit", 276, 1, FK::Text, 6},
      {"miscellaneous income amounts", 282, 4, FK::PackedAmount, 3},
      {"miscellaneous income limits", 294, 4, FK::PackedAmount, 3},
      {"miscellaneous uses company limit", 306, 1, FK::Text, 3},
      {"sick hours accrued", 309, 4, FK::PackedAmount},
      {"vacation hours accrued", 313, 4, FK::PackedAmount},
      {"group term life", 317, 1, FK::Text},
      {"group term life FICA taken", 318, 1, FK::Text},
      {"unemployment posted", 319, 1, FK::Text},
      {"fields 82-86", 320, 5, FK::Text},
      {"industrial insurance rate", 325, 4, FK::PackedAmount},
  };
  // The tail is added after the tax codes so that the table stays in order of position.
  rows.insert(rows.end(), tail.begin(), tail.end());
  ExpectLayoutAsDocumented(EmployeeRecord0Layout(), 368, WithKey(rows));
}

TEST(PayrollLayoutTable, EmployeeRecord1ThisPeriod) {
  // The fields run on without a gap up to the distribution lines: 8 + 8 x 4 = 40 for the EIC, and
  // 174 + 6 x 8 = 222 for the period beginning. Dates take two bytes as day numbers, amounts four.
  FieldTable rows = {
      {"earnings", 8, 4, FK::PackedAmount, 8},
      {"EIC", 40, 4, FK::PackedAmount},
      {"employee FICA", 44, 4, FK::PackedAmount},
      {"federal withholding", 48, 4, FK::PackedAmount},
      {"tax codes", 52, 4, FK::PackedAmount, 4},
      {"deductions", 68, 4, FK::PackedAmount, 6},
      {"hours", 92, 4, FK::PackedAmount, 3},
      {"weeks x 100", 104, 2, FK::Int16},
      {"sick hours taken", 106, 2, FK::Int16},
      {"vacation hours taken", 108, 2, FK::Int16},
      {"net pay", 110, 4, FK::PackedAmount},
      {"deferred tips FICA", 114, 4, FK::PackedAmount},
      {"deferred deductions", 118, 4, FK::PackedAmount},
      {"allocated deductions", 122, 4, FK::PackedAmount},
      {"weekly standard hours", 126, 4, FK::PackedAmount, 3},
      {"time card hours", 138, 4, FK::PackedAmount, 3},
      {"standing deductions", 150, 4, FK::PackedAmount, 6},
      {"deduction codes", 174, 8, FK::Text, 6},
      {"period beginning", 222, 2, FK::DayNumber},
      {"employer FICA", 224, 4, FK::PackedAmount},
      {"tip shortfall", 228, 4, FK::PackedAmount},
      {"prior draw applied", 232, 4, FK::PackedAmount},
      {"period ending", 236, 2, FK::DayNumber},
  };
  // All thirteen lines fit into this one record, ending one byte short of its length of 368.
  AddDistributionLines(rows, 1, 13, 238);
  ExpectLayoutAsDocumented(EmployeeRecord1Layout(), 368, WithKey(rows));
}

TEST(PayrollLayoutTable, EmployeeRecord2ToDate) {
  // Quarter and year have the same shape, 24 amounts and a two-byte count of weeks, so the year
  // starts 98 bytes after the quarter, at 106. The last field, two amounts from 280, ends at 287,
  // and the bytes after it have no rows.
  const FieldTable rows = {
      {"quarter to date", 8, 4, FK::PackedAmount, 24},
      {"quarter weeks", 104, 2, FK::Int16},
      {"year to date", 106, 4, FK::PackedAmount, 24},
      {"year weeks", 202, 2, FK::Int16},
      {"outstanding deferred", 204, 4, FK::PackedAmount},
      {"deferred tips FICA", 208, 4, FK::PackedAmount, 2},
      {"net pay to date", 216, 4, FK::PackedAmount},
      {"outstanding draw", 220, 4, FK::PackedAmount},
      {"group term life cost", 224, 4, FK::PackedAmount},
      {"fields 57-62", 228, 12, FK::Text},  // six 2-byte values kept by other programs
      {"tip shortfall to date", 240, 4, FK::PackedAmount, 2},
      {"field 65", 248, 4, FK::Text},
      {"sick method", 252, 1, FK::Text},
      {"sick value", 253, 4, FK::PackedAmount},
      {"sick balance", 257, 4, FK::PackedAmount},
      {"sick used", 261, 4, FK::PackedAmount},
      {"vacation method", 265, 1, FK::Text},
      {"vacation value", 266, 4, FK::PackedAmount},
      {"vacation balance", 270, 4, FK::PackedAmount},
      {"vacation used", 274, 4, FK::PackedAmount},
      {"reset date", 278, 2, FK::DayNumber},
      {"group term life FICA", 280, 4, FK::PackedAmount, 2},
  };
  ExpectLayoutAsDocumented(EmployeeRecord2Layout(), 368, WithKey(rows));
}

TEST(PayrollLayoutTable, TransactionRecord0Exceptions) {
  // The 24 amounts reach from 8 to 103, so the two fields of hours taken stand at 104 and 106,
  // each a two-byte whole number.
  FieldTable rows = {
      {"exception amounts", 8, 4, FK::PackedAmount, 24},
      {"sick hours taken", 104, 2, FK::Int16},
      {"vacation hours taken", 106, 2, FK::Int16},
      {"deferred to allocate", 108, 4, FK::PackedAmount},
  };
  // Ten commission lines of 12 bytes from 112: sales base, percent, commission.
  for (int line = 1; line <= 10; ++line) {
    // The tenth line starts at 112 + 12 x 9 = 220 and ends at 231, right before the prior draw at
    // 232.
    const int at = 112 + 12 * (line - 1);
    const std::string n = "commission " + std::to_string(line);
    rows.push_back({KeepName(n + " sales base"), at, 4, FK::PackedAmount});
    // The percent is a four-byte packed amount here, while the employee record keeps it as a
    // two-byte whole number.
    rows.push_back({KeepName(n + " percent"), at + 4, 4, FK::PackedAmount});
    rows.push_back({KeepName(n + " commission"), at + 8, 4, FK::PackedAmount});
  }
  rows.push_back({"prior draw applied", 232, 4, FK::PackedAmount});
  AddDistributionLines(rows, 11, 3, 236);
  rows.push_back({"group term life FICA", 266, 1, FK::Text});
  ExpectLayoutAsDocumented(TransactionRecord0Layout(), TransactionRecord0Layout().length, WithKey(rows));
}

TEST(PayrollLayoutTable, TransactionRecord1HoursLines) {
  FieldTable rows;
  // Ten hours lines of 22 bytes from 8: shift (1), differential (4), base rate (4),
  // pay type (1), computed rate (4), hours (4), earnings (4).
  for (int line = 1; line <= 10; ++line) {
    // The tenth line starts at 8 + 22 x 9 = 206 and ends at 227, so the distribution lines can
    // begin at 228.
    const int at = 8 + 22 * (line - 1);
    const std::string n = "hours line " + std::to_string(line);
    rows.push_back({KeepName(n + " shift"), at, 1, FK::Text});
    // The differential starts right after the one-byte shift, so the amounts in these lines lie at
    // odd and even positions alike and have to be read byte by byte, not through an aligned
    // number.
    rows.push_back({KeepName(n + " differential"), at + 1, 4, FK::PackedAmount});
    rows.push_back({KeepName(n + " base rate"), at + 5, 4, FK::PackedAmount});
    rows.push_back({KeepName(n + " pay type"), at + 9, 1, FK::Text});
    rows.push_back({KeepName(n + " computed rate"), at + 10, 4, FK::PackedAmount});
    rows.push_back({KeepName(n + " hours"), at + 14, 4, FK::PackedAmount});
    // The last amount starts 18 bytes in and is 4 wide, which gives the stride of 22. A field made
    // wider here would move each later line and the accounts after them.
    rows.push_back({KeepName(n + " earnings"), at + 18, 4, FK::PackedAmount});
  }
  // There is one distribution line for each hours line. The ten take 228-327, so the record ends
  // exactly with the last amount and its length of 327 leaves no spare byte.
  AddDistributionLines(rows, 1, 10, 228);
  ExpectLayoutAsDocumented(TransactionRecord1Layout(), 327, WithKey(rows));
}

// Record 4. The Medicare figures at 140 and 144 are this suite's, in the record's
// unused tail (older files hold blanks there).
TEST(PayrollLayoutTable, FederalTaxFigures) {
  // The rows cover only the figures the layout reads; what stands before position 30 or between 46
  // and 135 is not in the table. The rates are packed amounts just like the limits.
  const FieldTable table = {
      {"social security rate", 30, 4, FK::PackedAmount},
      {"unemployment rate", 34, 4, FK::PackedAmount},
      {"unemployment wage limit", 38, 4, FK::PackedAmount},
      {"minimum wage", 42, 4, FK::PackedAmount},
      {"social security wage base", 136, 4, FK::PackedAmount},
      {"medicare wage base", 140, 4, FK::PackedAmount},
      {"medicare rate", 144, 4, FK::PackedAmount},
      // The additional Medicare tax sits beside the Medicare fields, in the record's unused tail.
      {"additional medicare threshold", 148, 4, FK::PackedAmount},
      {"additional medicare rate", 152, 4, FK::PackedAmount},
  };
  ExpectLayoutAsDocumented(FederalTaxFiguresLayout(), 192, table);
}

TEST(PayrollLayoutTable, StateOrLocalTaxCodeHeading) {
  // The name at 2-11 is the one that the withholding labels are built from. Accounts are six
  // characters of text, as in the distribution lines, while the rate and the wage limit are
  // packed. The flags at 188-191 end one byte before the record does, so a longer flag field would
  // not fit.
  const FieldTable table = {
      {"code character", 1, 1, FK::Text},
      {"name", 2, 10, FK::Text},
      {"liability account", 27, 6, FK::Text},
      {"unemployment rate", 50, 4, FK::PackedAmount},
      {"unemployment wage limit", 54, 4, FK::PackedAmount},
      {"unemployment expense account", 176, 6, FK::Text},
      {"unemployment liability account", 182, 6, FK::Text},
      {"unemployment flags", 188, 4, FK::Text},
  };
  ExpectLayoutAsDocumented(TaxCodeHeadingLayout(), 192, table);
}

}  // namespace
}  // namespace suite
