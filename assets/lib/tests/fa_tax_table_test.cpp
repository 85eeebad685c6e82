// The tax-table file: the shipped source, the record bytes it generates and their
// reading back, and the refusal of a damaged source.
#include "assets/lib/fa_tax_table.h"

#include <gtest/gtest.h>

#include "runtime/core/dates.h"

namespace suite {
namespace {

int16_t Day(int y, int m, int d) { return *DayNumberFromCivil({y, m, d}); }

TEST(ShippedTaxTable, EveryTableNamesItsSourceAndTheFileHasTwentyFourRecords) {
  const TaxTableParse p = ParseTaxTableSource(ShippedTaxTableSource());
  ASSERT_TRUE(p.ok) << p.message;
  EXPECT_EQ(p.source.tables.size(), 6u);
  const std::string file = BuildTaxTableFile(p.source);
  EXPECT_EQ(file.size(), 24u * 192u);
  // ACRS percentage tables are not shipped: records 2, 3 and 5-24 are zero bytes.
  for (int record : {2, 3, 5, 24})
    EXPECT_EQ(file.substr(static_cast<size_t>(record - 1) * 192, 192), std::string(192, '\0')) << record;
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
  std::string again(192, '\0');
  TaxTableRecord1Layout().Pack(back, again);
  EXPECT_EQ(again, r1);
}

TEST(ShippedTaxTable, RecordFourHoldsTheAutomobileLimits) {
  const TaxTableParse p = ParseTaxTableSource(ShippedTaxTableSource());
  ASSERT_TRUE(p.ok);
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
    ASSERT_TRUE(Section179RowFor(r, c.year).has_value()) << c.year;
    EXPECT_EQ(Section179RowFor(r, c.year)->annualLimitCents, c.limit) << c.year;
  }
  EXPECT_FALSE(Section179RowFor(r, 1981).has_value());  // no expensing before 1982
}

TEST(TaxTableRows, AcrsAutomobileRowInForceOnTheAcquisitionDate) {
  const TaxTableRecord4 r = ParseTaxTableSource(ShippedTaxTableSource()).source.record4;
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
  };
  for (const auto& c : cases) {
    const TaxTableParse p = ParseTaxTableSource(c.text);
    EXPECT_FALSE(p.ok) << c.text;
    EXPECT_NE(p.message.find(c.line), std::string::npos) << p.message;
  }
}

}  // namespace
}  // namespace suite
