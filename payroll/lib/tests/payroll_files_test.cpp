// Payroll file names, the file table, the field-position lists and the record
// layouts held against those lists.
#include "payroll/lib/payroll_files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/records/data_names.h"
#include "payroll/lib/payroll_records.h"
#include "runtime/core/errors.h"
#include "runtime/core/shared_block.h"

namespace suite {
namespace {

// The names are put together from their parts alone. A path may end in a slash or not, as the
// first two cases show, and the company code always closes the name after ".D".
TEST(PayrollFileNames, CarryPathGenerationAndCompany) {
  EXPECT_EQ(PayrollOptionsFileName("data/pr", "01"), "data/pr/PRCOMP.D01");
  EXPECT_EQ(EmployeeFileName("data/pr/", "10", "01"), "data/pr/PR10EMP.D01");
  EXPECT_EQ(PayrollTaxFileName("data/pr", "AB"), "data/pr/PRTAX.DAB");
  EXPECT_EQ(PayrollTransactionFileName("data/pr", "01"), "data/pr/PRTRN.D01");
  EXPECT_EQ(GLChartFileName("data/gl", "03", "01"), "data/gl/GL03MST.D01");
  // Work and scratch files live with the company's data, never in the current directory.
  EXPECT_EQ(TaxWorkFileName("data/pr", "01"), "data/pr/TAX.D01");
  EXPECT_EQ(PostingWorkFileName("data/pr", "01"), "data/pr/PRWORK.D01");
  EXPECT_EQ(ScratchTransferFileName("data/pr", "01"), "data/pr/PR$$X.D01");
  // The period is written with two digits, so 3 becomes "03".
  EXPECT_EQ(PeriodTransferFileName("data/pr", 3, "01"), "data/pr/PR03X.D01");
  EXPECT_NE(ScratchTransferFileName("data/a", "01"), ScratchTransferFileName("data/a", "02"));
}

// The generation is counted as a number and written back as two digits; stepping only the last
// character would not carry from 9. After 99 it starts again at 00.
TEST(PayrollFileNames, GenerationNineIsFollowedByTen) {
  EXPECT_EQ(NextPayrollGeneration("09"), "10");
  EXPECT_EQ(EmployeeFileName("d", NextPayrollGeneration("09"), "01"), "d/PR10EMP.D01");
  EXPECT_EQ(NextPayrollGeneration("99"), "00");
}

TEST(PayrollFileNames, RefuseCodesAndPathsThatCouldPointElsewhere) {
  // True only for a RuntimeError with the bad-name number. A call that returns normally, or fails
  // with another number, counts as not refused.
  const auto refused = [](auto make) {
    try {
      make();
    } catch (const RuntimeError& e) {
      return e.number == kBadFileNameError;
    }
    return false;
  };
  EXPECT_TRUE(refused([] { return EmployeeFileName("d", "1/", "01"); }));
  // Letters are refused in a generation, though a company code may have them, as "AB" does above.
  EXPECT_TRUE(refused([] { return EmployeeFileName("d", "A1", "01"); }));
  EXPECT_TRUE(refused([] { return TaxWorkFileName("d", "../"); }));
  EXPECT_TRUE(refused([] { return ScratchTransferFileName("d/../etc", "01"); }));
  // 100 does not fit the two digits that the name has for the period.
  EXPECT_TRUE(refused([] { return PeriodTransferFileName("d", 100, "01"); }));
}

TEST(PayrollFileTable, SlotsWithAndWithoutTheGeneralLedger) {
  PayrollFileSet set{"d", "01", "07", false, "", ""};
  auto table = PayrollFileTable(set);
  ASSERT_EQ(table.size(), 5u);
  EXPECT_EQ(table[1].fileName, "d/PR07EMP.D01");
  EXPECT_EQ(table[1].description, "Payroll Master File For 01 GEN# 07");
  EXPECT_EQ(table[2].mode, 0);  // the tax file is read by record number
  // Without the G/L the COMP file closes up into slot 5; with it the chart takes slot 5 and COMP
  // moves to 6. Code that uses these slots must know which case applies.
  EXPECT_EQ(table[4].fileName, "COMP.D@@");
  EXPECT_EQ(table[4].slot, 5);
  set.glInstalled = true;
  set.glDataPath = "g";
  set.glGeneration = "02";
  table = PayrollFileTable(set);
  ASSERT_EQ(table.size(), 6u);
  EXPECT_EQ(table[4].fileName, "g/GL02MST.D01");
  EXPECT_EQ(table[4].mode, 14);
  EXPECT_EQ(table[5].slot, 6);
  // A name is left in slot 9 on purpose: filling the slots must also clear those beyond the table.
  // Slots count from 1 and the table from 0, so the tax file at table[2] lands in slot 3.
  Shared() = SharedFileBlock{};
  Shared().Files.FileName[9] = "stale";
  FillPayrollFileSlots(table);
  EXPECT_EQ(Shared().Files.FileName[3], "d/PRTAX.D01");
  EXPECT_EQ(Shared().Files.FileDescription[1], "Payroll Options File For 01");
  EXPECT_EQ(Shared().Files.FileName[9], "");
}

TEST(FieldPositions, LoadedListsSpanTheirRecords) {
  LoadFieldPositionTables();
  const auto& table = PayrollFieldPositions();
  // The raw table is indexed by field and then by list, while FieldStart and FieldWidth take the
  // list first.
  EXPECT_EQ(table[24][0], 177);  // pay rate
  EXPECT_EQ(table[81][1], 368);  // end of record "1"
  EXPECT_EQ(table[29][3], 120);
  EXPECT_EQ(FieldStart(0, 27), 187);
  EXPECT_EQ(FieldWidth(0, 27), 1);   // federal status
  EXPECT_EQ(FieldWidth(0, 32), 1);   // tax code 1 number
  EXPECT_EQ(FieldWidth(1, 44), 8);   // deduction code text
  EXPECT_EQ(FieldWidth(0, 88), 0);   // past the list
  EXPECT_EQ(FieldPositionCount(2), 78);
}

// Every element of every field of a layout starts where its list has a field.
template <class R>
void ExpectLayoutOnList(const RecordLayout<R>& layout, int list, int upTo) {
  // An empty text means that the layout passed its own check.
  EXPECT_EQ(CheckLayout(layout), "") << layout.name;
  std::vector<int> starts;
  for (int n = 0; n < FieldPositionCount(list); ++n) starts.push_back(FieldStart(list, n));
  for (const auto& f : layout.fields) {
    for (int i = 0; i < f.count; ++i) {
      // A repeated field is followed through each element: the second of the deduction limits, 4
      // bytes wide from 252, must have a start at 256.
      const int at = f.position + i * f.width;
      // Positions below 8 belong to the key, and those above upTo are left out of the comparison.
      if (at == 1 || at > upTo || at < 8) continue;
      EXPECT_NE(std::find(starts.begin(), starts.end(), at), starts.end())
          << layout.name << ": " << f.name << " element " << i << " at " << at;
    }
  }
}

TEST(PayrollLayouts, AgreeWithTheFieldPositionLists) {
  ExpectLayoutOnList(EmployeeRecord0Layout(), 0, 368);
  ExpectLayoutOnList(EmployeeRecord1Layout(), 1, 368);
  ExpectLayoutOnList(EmployeeRecord2Layout(), 2, 288);
  // The comparison stops at 111 because the commission lines start at 112.
  ExpectLayoutOnList(TransactionRecord0Layout(), 3, 111);
  EXPECT_EQ(CheckLayout(TransactionRecord1Layout()), "");
  EXPECT_EQ(CheckLayout(PayrollOptionsLayout()), "");
  EXPECT_EQ(CheckLayout(EmployeeFileHeaderLayout()), "");
}

TEST(PayrollLayouts, EmployeeRoundTripsAndBuildsKey2) {
  EmployeeRecord0 e = EmployeeRecord0Layout().Blank();
  e.department = "01";
  e.employeeId = "1001";
  e.recordType = '0';
  e.payCycle = 'W';
  e.payType = 'H';
  e.processingStatus = '2';
  e.warningCode = ' ';
  // The tax code numbers go into key 2 as raw bytes, so the unused ones are set to 0 here to match
  // the three zero bytes expected at the end.
  for (auto& code : e.taxCodes) code.number = 0;
  e.taxCodes[0] = {41, ' ', 2, 0, 120.00, 0};
  e.active = 'A';
  e.payRateTimesTen = 123.45;  // a rate of 12.345
  const std::string bytes = EmployeeRecord0Layout().Pack(e);
  ASSERT_EQ(bytes.size(), 368u);
  EXPECT_EQ(bytes.substr(0, 7), "0110010");
  // Offset 195 is position 196, the number of the first tax code, stored as one byte and not as
  // digits.
  EXPECT_EQ(static_cast<unsigned char>(bytes[195]), 41);
  const EmployeeRecord0 back = EmployeeRecord0Layout().Unpack(bytes);
  EXPECT_EQ(back.taxCodes[0].number, 41);
  EXPECT_EQ(back.taxCodes[0].exemptions, 2);
  EXPECT_DOUBLE_EQ(back.taxCodes[0].extraPerYear, 120.00);
  EXPECT_DOUBLE_EQ(back.payRateTimesTen, 123.45);
  // Key 2 is department, employee ID, cycle, type, processing status, warning code, the four tax
  // code bytes and the active flag, 15 characters in all. Hex 29 is 41. The zero bytes need the
  // counted constructor, since a literal would end at the first of them.
  EXPECT_EQ(EmployeeKey2(back), std::string("011001WH2 ") + std::string(1, '\x29') + std::string(3, '\0') + "A");
}

}  // namespace
}  // namespace suite
