/*
 * Checks the suite-wide records from their stored bytes to the shared copies that programs read.
 * Records are built, packed and inspected at fixed offsets, then unpacked and copied to see what
 * is trimmed and what stays padded. The last test searches an in-memory supplemental file for the
 * point-of-sale directory of one company.
 */
#include "common/records/suite_records.h"

#include <gtest/gtest.h>

#include "common/records/point_of_sale.h"
#include "runtime/core/record_layout.h"

namespace suite {
namespace {

TEST(SuiteRecords, LayoutsHaveNoOverlapsAndFillTheirRecords) {
  // CheckLayout answers with a text, and the empty text means that it found nothing to report.
  EXPECT_EQ(CheckLayout(CompanyRecordLayout()), "");
  EXPECT_EQ(CheckLayout(PrinterAssignmentRecordLayout()), "");
  EXPECT_EQ(CheckLayout(SupplementalCompanyRecordLayout()), "");
}

TEST(SuiteRecords, CompanyRecordPutsFlagsAndPathsAtTheirPositions) {
  CompanyRecord c = NewCompanyRecord("01", "Harbour Supply Co.");
  c.address[2] = "Lowtown";
  c.accountLength = '6';
  c.installed[4] = kModuleInstalled;       // inventory, flag position 114
  c.moduleDataPath[4] = "01/IN/";           // inventory, path at 130 + 30 * 4 = 250
  const std::string bytes = CompanyRecordLayout().Pack(c);
  ASSERT_EQ(bytes.size(), 729u);
  EXPECT_EQ(bytes.substr(0, 2), "01");
  EXPECT_EQ(bytes.substr(2, 18), "Harbour Supply Co.");
  // Positions count from 1 and substr from 0: the third address line starts at 28 + 2 * 25 = 78,
  // which is offset 77.
  EXPECT_EQ(bytes.substr(77, 7), "Lowtown");
  EXPECT_EQ(bytes[102], '6');
  // Offset 109 is flag position 110. The fifth flag is the inventory Y, and the tenth is blank
  // because a new company gets N for modules 1 to 9 only.
  EXPECT_EQ(bytes.substr(109, 10), "NNNNYNNNN ");
  EXPECT_EQ(bytes.substr(249, 30), "01/IN/" + std::string(24, ' '));
  // Unpack keeps the padding to 30 characters; trimming is left to the copying step.
  EXPECT_EQ(CompanyRecordLayout().Unpack(bytes).moduleDataPath[4], "01/IN/" + std::string(24, ' '));
}

TEST(SuiteRecords, OpenerCopiesTrimmedPathsAndNineFlags) {
  CompanyRecord c = NewCompanyRecord("01", "Harbour Supply Co.");
  c.installed[2] = kModuleInstalled;
  c.moduleDataPath[2] = "01/AR/";
  c.positions105to109 = "ABCDE";
  // Packing and unpacking first pads the path to its stored width, so the comparison below really
  // tests the trimming.
  CopyCompanyRecord(CompanyRecordLayout().Unpack(CompanyRecordLayout().Pack(c)));
  EXPECT_EQ(SuiteCopies().ModuleDataPath[2], "01/AR/");
  EXPECT_EQ(SuiteCopies().ModuleDataPath[0], "");
  EXPECT_EQ(SuiteCopies().InstalledModules[2], 'Y');
  // Comparing 18 characters keeps the test independent of blanks that may follow the name.
  EXPECT_EQ(SuiteCopies().CompanyName.substr(0, 18), "Harbour Supply Co.");
  EXPECT_EQ(SuiteCopies().CompanyPositions105to109, "ABCDE");
}

TEST(SuiteRecords, PrinterRecordKeyAndNumbers) {
  EXPECT_EQ(PrinterAssignmentKey("01", "IN"), "01IN");
  EXPECT_EQ(PrinterAssignmentKey("01", "SI"), "01AR");  // invoicing uses the receivables record
  // Eight of the 24 bytes are given: terminal 03, module IN and the printers 1, 2, 1, 1 of the
  // first four reports. The fifth entry lies beyond the text.
  PrinterAssignmentRecord p = PrinterAssignmentRecordLayout().Unpack("03IN1211");
  EXPECT_EQ(p.terminalId, "03");
  CopyPrinterNumbers(p);
  EXPECT_EQ(SuiteCopies().PrinterNumber[0], '1');
  EXPECT_EQ(SuiteCopies().PrinterNumber[1], '2');
  EXPECT_EQ(SuiteCopies().PrinterNumber[4], ' ');  // short record: the rest blank
}

// A supplemental company file in memory, read by record number as the run time does.
ReadNumberedRecord FileOf(std::vector<std::string> records) {
  // The lambda keeps its own copy of the records, so it may outlive the argument. Numbers start at
  // 1, and false reports a number outside the file.
  return [records](int32_t number, std::string& out) {
    if (number < 1 || static_cast<size_t>(number) > records.size()) return false;
    out = records[static_cast<size_t>(number - 1)];
    return true;
  };
}

std::string Supp(const std::string& product, const std::string& company, const std::string& dir) {
  return SupplementalCompanyRecordLayout().Pack({product, company, dir});
}

TEST(PointOfSaleLink, OnlyAPointOfSaleRecordOfThisCompanyCounts) {
  EXPECT_FALSE(FindPointOfSaleDirectory(FileOf({}), "01"));
  EXPECT_FALSE(FindPointOfSaleDirectory(FileOf({Supp("PS", "02", "POS2")}), "01"));
  EXPECT_FALSE(FindPointOfSaleDirectory(FileOf({Supp("XX", "01", "OTHER")}), "01"));
  // Blanks are trimmed at both ends, but the drive and the backslashes stay as stored.
  const auto found =
      FindPointOfSaleDirectory(FileOf({Supp("PS", "02", "POS2"), Supp("PS", "01", "  C:\\POS\\01  ")}), "01");
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, "C:\\POS\\01");
}

}  // namespace
}  // namespace suite
