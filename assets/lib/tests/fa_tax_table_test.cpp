// The tax-table file: the shipped source, the record bytes it generates and their
// reading back, and the refusal of a damaged source.
#include "assets/lib/fa_tax_table.h"

#include <gtest/gtest.h>

#include "assets/lib/tests/shipped_tables.h"

#include <cmath>

#include "runtime/core/dates.h"

namespace suite {
namespace {

// Runs the shipped tax-table source along its whole path: ParseTaxTableSource turns the text into
// rows, BuildTaxTableFile or BuildTaxTableRecords turns the rows into records of 192 bytes, and
// TaxTablesFromBytes reads them back for AcrsPercent. The tests check both ends, raw bytes at
// fixed offsets and the percentages a caller receives. A file cut short must give zero amounts,
// and a damaged source a message with its line. Day unwraps its result unchecked, so it must be
// given real calendar dates.
int16_t Day(int y, int m, int d) { return *DayNumberFromCivil({y, m, d}); }

TEST(ShippedTaxTable, EveryTableNamesItsSourceAndTheFileHasTwentyFourRecords) {
  const TaxTableParse p = ParseTaxTableSource(ShippedTaxTableSource());
  ASSERT_TRUE(p.ok) << p.message;
  EXPECT_EQ(p.source.tables.size(), 8u);
  EXPECT_EQ(p.source.computed.size(), 21u);  // every table but the four of record 1
  const std::string file = BuildTaxTableFile(p.source);
  EXPECT_EQ(file.size(), 24u * 192u);
}

// The tables are built on the first call and then shared by reference, so a test that needs other
// values has to work on a copy.
const TaxTables& ShippedTables() { return testing_fa::ShippedTaxTables(); }

TEST(ShippedTaxTable, EveryColumnOfEveryAcrsTableAddsUpToAHundredPercent) {
  const TaxTables& t = ShippedTables();
  for (int id = 0; id < kAcrsTableCount; ++id) {
    const AcrsTableLayout& layout = AcrsTableLayoutOf(static_cast<AcrsTable>(id));
    for (int month = 1; month <= (layout.byMonth ? 12 : 1); ++month) {
      int units = 0;
      // Percentages go back to whole units before they are added, so no binary fractions pile up:
      // at 10 units per percent, 8.8% arrives as 0.088, becomes 88, and the column must reach
      // exactly 1000. The product can fall just under the whole number, hence lround.
      for (int year = 0; year < layout.years; ++year)
        units += static_cast<int>(std::lround(AcrsPercent(t, layout.id, year, month) * 100 * layout.unitsPerPercent));
      EXPECT_EQ(units, 100 * layout.unitsPerPercent) << layout.name << " month " << month;
    }
  }
}

TEST(ShippedTaxTable, FifteenYearRealPropertyPlacedInJanuaryReadsAsPublished) {
  const TaxTables& t = ShippedTables();
  const int january[] = {12, 10, 9, 8, 7, 6, 6, 6, 6, 5, 5, 5, 5, 5, 5, 0};
  for (int year = 0; year < 16; ++year)
    EXPECT_DOUBLE_EQ(AcrsPercent(t, AcrsTable::T2, year, 1), january[year] / 100.0) << "year " << year + 1;
}

TEST(ShippedTaxTable, TheFirstYearIsTheMonthsInServiceAtTheStatutoryRate) {
  // 175% over 15 years, full-month: 11.67% x (13 - month) / 12, whole percent.
  const TaxTables& t = ShippedTables();
  const int fifteen[] = {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  // 175% over 19 years, mid-month: 9.21% x (12.5 - month) / 12, tenths.
  const int nineteen[] = {88, 81, 73, 65, 58, 50, 42, 35, 27, 19, 12, 4};
  for (int month = 1; month <= 12; ++month) {
    EXPECT_DOUBLE_EQ(AcrsPercent(t, AcrsTable::T2, 0, month), fifteen[month - 1] / 100.0) << month;
    EXPECT_DOUBLE_EQ(AcrsPercent(t, AcrsTable::T22, 0, month), nineteen[month - 1] / 1000.0) << month;
  }
  // The alternate 5-year period, half-year: 10%, four years of 20%, 10%.
  const double s5[] = {0.10, 0.20, 0.20, 0.20, 0.20, 0.10};
  for (int year = 0; year < 6; ++year) EXPECT_DOUBLE_EQ(AcrsPercent(t, AcrsTable::S5, year, 1), s5[year]);
}

TEST(ShippedTaxTable, PersonalPropertyTablesLieInRecordOne) {
  const TaxTables& t = ShippedTables();
  // Offsets count from 0 and byte positions from 1, so byte 160 is offset 159. Hex 19, 26 and 25
  // are 25, 38 and 37, which add up to 100.
  EXPECT_EQ(t.bytes.substr(159, 3), std::string("\x19\x26\x25"));  // 25, 38, 37 at bytes 160-162
  EXPECT_DOUBLE_EQ(AcrsPercent(t, AcrsTable::P5, 0, 7), 0.15);
  EXPECT_DOUBLE_EQ(AcrsPercent(t, AcrsTable::P5, 4, 7), 0.21);
  EXPECT_DOUBLE_EQ(AcrsPercent(t, AcrsTable::P15, 14, 1), 0.06);
  EXPECT_DOUBLE_EQ(AcrsPercent(t, AcrsTable::P15, 15, 1), 0);  // past the table
}

TEST(TaxTables, ARecordNotReadReadsAsNoAmount) {
  const std::string whole = BuildTaxTableFile(ParseTaxTableSource(ShippedTaxTableSource()).source);
  // The cut leaves two whole records and 100 bytes of the third, 484 bytes in all: enough for T2
  // but not for T3. The view points into whole, which has to stay alive during the read.
  const TaxTables cut = TaxTablesFromBytes(std::string_view(whole).substr(0, 2 * 192 + 100));
  EXPECT_TRUE(AcrsTableRead(cut, AcrsTable::T2));
  EXPECT_FALSE(AcrsTableRead(cut, AcrsTable::T3));
  // A table that was not read gives the same 0 as a year past a table's end; AcrsTableRead is what
  // tells the two apart.
  EXPECT_DOUBLE_EQ(AcrsPercent(cut, AcrsTable::T3, 0, 1), 0);
  EXPECT_FALSE(AcrsTableRead(cut, AcrsTable::T7));  // starts in record 7, runs into 8
}

TEST(ShippedTaxTable, RecordOneHoldsTheDbPercentagesAndSection179Rows) {
  const TaxTableParse p = ParseTaxTableSource(ShippedTaxTableSource());
  ASSERT_TRUE(p.ok);
  const std::string r1 = BuildTaxTableRecords(p.source)[0];
  EXPECT_EQ(static_cast<unsigned char>(r1[0]), 200u);  // method 5
  EXPECT_EQ(static_cast<unsigned char>(r1[2]), 150u);  // method 7
  EXPECT_EQ(static_cast<unsigned char>(r1[3]), 125u);  // method 8
  // Row 2 of the Section 179 limits at bytes 40-45: 1990, 100% of cost, $10,000.00.
  EXPECT_EQ(static_cast<unsigned char>(r1[39]), 90u);
  EXPECT_EQ(static_cast<unsigned char>(r1[40]), 100u);
  EXPECT_EQ(GetInt32(r1, 41), 1000000);
  const TaxTableRecord1 back = TaxTableRecord1Layout().Unpack(r1);
  EXPECT_EQ(back.section179[4].fromYear, 98);
  EXPECT_EQ(back.section179[4].annualLimitCents, 1850000);
  EXPECT_EQ(back.itcQualifyingPercentTimes100[0], 0);  // not shipped
  // The unpacked record is packed into zeroed bytes and must equal the original, so a byte that no
  // field of the layout covers can only be zero in the generated record.
  std::string again(192, '\0');
  TaxTableRecord1Layout().Pack(back, again);
  EXPECT_EQ(again, r1);
}

TEST(ShippedTaxTable, RecordFourHoldsTheAutomobileLimits) {
  const TaxTableParse p = ParseTaxTableSource(ShippedTaxTableSource());
  ASSERT_TRUE(p.ok);
  // Records are numbered from 1 but indexed from 0, so record 4 is element 3. An ACRS automobile
  // row takes 14 bytes, a two-byte date and three four-byte amounts, which puts the second row's
  // third amount at 14 + 2 + 8 = 24.
  const std::string r4 = BuildTaxTableRecords(p.source)[3];
  EXPECT_EQ(GetInt16(r4, 0), Day(1984, 6, 19));
  EXPECT_EQ(GetInt32(r4, 2), 400000);
  EXPECT_EQ(GetInt16(r4, 14), Day(1985, 4, 3));
  EXPECT_EQ(GetInt32(r4, 24), 67500);   // ITC limit after April 2, 1985
  EXPECT_EQ(GetInt32(r4, 30), 256000);  // MACRS first year, 1987
  EXPECT_EQ(GetInt32(r4, 42), 147500);  // each later year
  EXPECT_EQ(GetInt32(r4, 86), 266000);  // from 1989: bytes 87, 101, 115, 129
  EXPECT_EQ(GetInt32(r4, 100), 420000);
  EXPECT_EQ(GetInt32(r4, 114), 255000);
  EXPECT_EQ(GetInt32(r4, 128), 147500);
  const TaxTableRecord4 back = TaxTableRecord4Layout().Unpack(r4);
  EXPECT_EQ(back.macrsLimits1989Cents[1], 420000);
  std::string again(192, '\0');
  TaxTableRecord4Layout().Pack(back, again);
  EXPECT_EQ(again, r4);
}

TEST(TaxTableRows, Section179RowOfTheAcquisitionYear) {
  const TaxTableRecord1 r = ParseTaxTableSource(ShippedTaxTableSource()).source.record1;
  struct Case { int year; int32_t limit; };
  // $5,000 from 1982 (Economic Recovery Tax Act of 1981), $10,000 from 1990 (Deficit
  // Reduction Act of 1984), $17,500 from 1993 (Omnibus Budget Reconciliation Act of 1993).
  for (const Case& c : {Case{1982, 500000}, Case{1986, 500000}, Case{1989, 500000}, Case{1990, 1000000},
                        Case{1992, 1000000}, Case{1995, 1750000}, Case{1997, 1800000}, Case{1999, 1850000}}) {
    // Stops the test before an empty optional is dereferenced. The row in force is the latest one
    // that starts in or before the year: 1992 lies between the rows of 1990 and 1993 and takes
    // 1,000,000 cents.
    ASSERT_TRUE(Section179RowFor(r, c.year).has_value()) << c.year;
    EXPECT_EQ(Section179RowFor(r, c.year)->annualLimitCents, c.limit) << c.year;
  }
  EXPECT_FALSE(Section179RowFor(r, 1981).has_value());  // no expensing before 1982
}

TEST(TaxTableRows, AcrsAutomobileRowInForceOnTheAcquisitionDate) {
  const TaxTableRecord4 r = ParseTaxTableSource(ShippedTaxTableSource()).source.record4;
  // A row applies from its own date onward: 06/18/1984 comes a day before the first row and finds
  // none, while 04/02/1985 is the last day of that row's $4,000.
  EXPECT_FALSE(AcrsAutomobileRowFor(r, Day(1984, 6, 18)).has_value());
  EXPECT_EQ(AcrsAutomobileRowFor(r, Day(1984, 6, 19))->firstYearCents, 400000);
  EXPECT_EQ(AcrsAutomobileRowFor(r, Day(1985, 4, 2))->firstYearCents, 400000);
  EXPECT_EQ(AcrsAutomobileRowFor(r, Day(1985, 4, 3))->firstYearCents, 320000);
  EXPECT_EQ(AcrsAutomobileRowFor(r, Day(1986, 12, 30))->remainingYearsCents, 480000);
}

TEST(TaxTableSource, ADamagedSourceIsRefusedWithItsLine) {
  struct Case { const char* text; const char* line; };
  const Case cases[] = {
      {"table section-179-limits\n  row 82 100 5000.00\nend\n", "line 3"},       // no source
      {"table section-179-limits\n  source x\n  row 82 100 5000\nend\n", "line 3"},  // amount without cents
      {"table declining-balance-percent\n  source x\n  method 9 300\nend\n", "line 3"},
      {"table acrs-automobile-limits\n  source x\n  row 13/40/84 1.00 1.00 1.00\nend\n", "line 3"},
      {"table nonsense\n  source x\n  row 1\nend\n", "line 3"},
      {"table macrs-automobile-limits\n  source x\n", "line"},  // no end
      {"table acrs-personal-property\n  source x\n  years 3 25 38 36\nend\n", "line 3"},  // 99%
      {"table acrs-personal-property\n  source x\n  years 4 25 25 25 25\nend\n", "line 3"},
      {"table acrs-computed\n  source x\n  compute T2 declining 175 18 full-month\nend\n", "line 3"},  // 16 rows
      {"table acrs-computed\n  source x\n  compute S5 straight 5 full-month\nend\n", "line 3"},
      {"table acrs-computed\n  source x\n  compute P3 straight 3 half-year\nend\n", "line 3"},
      {"table acrs-computed\n  source x\n  compute T99 straight 3 half-year\nend\n", "line 3"},
  };
  for (const auto& c : cases) {
    const TaxTableParse p = ParseTaxTableSource(c.text);
    EXPECT_FALSE(p.ok) << c.text;
    EXPECT_NE(p.message.find(c.line), std::string::npos) << p.message;
  }
}

}  // namespace
}  // namespace suite
