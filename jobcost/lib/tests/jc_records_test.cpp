// The job-cost records against fixtures written byte by byte at the stored files'
// positions: each fixture unpacks to the fields it holds and packs back to the same
// bytes, filler included, so a field at a wrong place or width is caught.
#include "jobcost/lib/jc_records.h"

#include <gtest/gtest.h>

#include "runtime/core/dates.h"
#include "runtime/core/tests/record_fixture.h"

namespace suite {
namespace {

using testing_layout::RecordFixture;
using testing_layout::RoundTrip;

TEST(JobCostRecords, JobMasterFromFixtureKeepsTheUnusedPositions90To92) {
  // Positions in a fixture count from 1, an I16 takes 2 bytes and an F64 takes 8. The last field
  // starts at 172 and ends at 172 + 8 - 1 = 179, the record length.
  RecordFixture f(179);
  f.Text(1, "J1001 ").Text(7, "Harbour Road Warehouse   ").Text(32, "Ines Pardo               ")
      .Text(57, "ALDER1").Text(63, "PO-77120       ").I16(78, 26333).I16(80, kNoDate).F64(82, 1200.50)
      .Text(90, "xyz").F64(93, 800.25).F64(101, 455.10).F64(109, 9100.00).I16(117, 2).F64(119, 190000.00)
      .F64(127, 185000.00).I16(135, 45).I16(137, kNoDate).Text(139, "Y").F64(140, 4000).F64(148, 3000)
      .F64(156, 1000).F64(164, 900).F64(172, 200);
  // No field covers "xyz" at 90-92: the amount at 82 ends at 89 and the next starts at 93. The
  // bytes must still come back from the round trip, so unpacking has to carry them along.
  const JobMasterRecord job = RoundTrip(JobMasterLayout(), f.bytes);
  EXPECT_EQ(job.jobNumber, "J1001 ");
  EXPECT_EQ(job.customerNumber, "ALDER1");
  EXPECT_EQ(job.startDate, 26333);
  // The empty date has to survive as kNoDate and not turn into a real day.
  EXPECT_EQ(job.dueDate, kNoDate);
  EXPECT_DOUBLE_EQ(job.arBillings, 1200.50);
  EXPECT_DOUBLE_EQ(job.arPayments, 800.25);
  EXPECT_EQ(job.changeOrders, 2);
  EXPECT_DOUBLE_EQ(job.revisedPrice, 190000.00);
  EXPECT_DOUBLE_EQ(job.originalPrice, 185000.00);
  EXPECT_EQ(job.percentComplete, 45);
  EXPECT_EQ(job.preventPurge, 'Y');
  EXPECT_DOUBLE_EQ(job.otherCosts, 200);
  // The key keeps its trailing blank. Its six characters are the key length that the file
  // definition below expects for the job master.
  EXPECT_EQ(JobKey(job.jobNumber), "J1001 ");
}

TEST(JobCostRecords, PhaseCostCodeAndEquipmentFromFixtures) {
  // The three lengths follow from the last field of each record: 42 + 8 - 1 = 49, 45 + 8 - 1 = 52
  // and 56 + 2 - 1 = 57.
  RecordFixture phase(49);
  phase.Text(1, "02").Text(3, "Foundations              ").Text(28, "Y").Text(29, "M").Text(30, "CUYD")
      .F64(34, 118.0).F64(42, 145.0);
  const PhaseRecord p = RoundTrip(PhaseLayout(), phase.bytes);
  EXPECT_EQ(p.useCostCodes, 'Y');
  EXPECT_EQ(p.phaseType, 'M');
  EXPECT_DOUBLE_EQ(p.billingRate, 145.0);

  RecordFixture cost(52);
  cost.Text(1, "LUMBER").Text(7, "Framing Lumber           ").Text(32, "M").Text(33, "BDFT").F64(37, 0.85)
      .F64(45, 1.10);
  const CostCodeRecord c = RoundTrip(CostCodeLayout(), cost.bytes);
  EXPECT_EQ(c.costType, 'M');
  EXPECT_EQ(c.unitOfMeasure, "BDFT");
  EXPECT_DOUBLE_EQ(c.unitCost, 0.85);

  RecordFixture equipment(57);
  equipment.Text(1, "BK01").Text(5, "Backhoe                  ").Text(30, "01").Text(32, "ALL   ").F64(38, 65.0)
      .F64(46, 48000.0).I16(54, 25000).I16(56, kNoDate);
  const EquipmentRecord e = RoundTrip(EquipmentLayout(), equipment.bytes);
  EXPECT_EQ(e.phaseCode, "01");
  // Text fields come back at full width, so comparisons need the padding: "ALL" fills six
  // characters.
  EXPECT_EQ(e.costCode, "ALL   ");
  EXPECT_DOUBLE_EQ(e.acquisitionCost, 48000.0);
  EXPECT_EQ(e.acquisitionDate, 25000);
}

TEST(JobCostRecords, EmployeeCustomerAndAllocationFromFixtures) {
  RecordFixture employee(53);
  employee.Text(1, "EMP007").Text(7, "Rafe Okonjo              ").Text(32, "H").Text(33, "2").F64(34, 23.125)
      .Text(42, "N").Text(43, "123-45-6789");
  const JobEmployeeRecord m = RoundTrip(JobEmployeeLayout(), employee.bytes);
  EXPECT_EQ(m.shift, '2');
  EXPECT_DOUBLE_EQ(m.baseRate, 23.125);
  EXPECT_EQ(m.socialSecurityNumber, "123-45-6789");

  RecordFixture customer(31);
  customer.Text(1, "C100  ").Text(7, "Bayside Marine Supply    ");
  EXPECT_EQ(RoundTrip(JobCustomerLayout(), customer.bytes).name, "Bayside Marine Supply    ");

  // A negative percentage is stored on purpose, to show that the sign survives the round trip.
  RecordFixture allocation(33);
  allocation.Text(1, "02").Text(3, "CONC  ").Text(9, "A").Text(10, "03").Text(12, "LABOR ").F64(18, -12.5)
      .F64(26, 400.0);
  const AllocationRecord a = RoundTrip(AllocationLayout(), allocation.bytes);
  // The key is the first nine bytes of the record joined without separators: 2 + 6 + 1 characters.
  // That agrees with the key length of 9 in the file definitions.
  EXPECT_EQ(AllocationKey(a), "02CONC  A");
  EXPECT_DOUBLE_EQ(a.percent, -12.5);
}

TEST(JobCostRecords, OptionsRecordFromFixtureKeepsPositions21To26) {
  // The two tables at the end hold 20 characters each: 82 to 101 and 102 to 121, the last byte of
  // the record. "abcdef" lies in positions that have no field of their own and must return
  // unchanged.
  RecordFixture f(121);
  f.Text(1, "JC").Text(3, "BOSS    ").Text(11, "CLERK   ").Text(19, "Y").Text(20, "N").Text(21, "abcdef")
      .Text(27, "Y").Text(28, "Y").Text(29, "N").Text(30, "N").Text(31, "Y").Text(32, "N").F64(33, 1.5)
      .F64(41, 2.0).Text(49, "P").F64(50, 0.5).F64(58, 0.75).F64(66, 40.0).F64(74, 12.5)
      .Text(82, "RONNNNNNNNNNNNNNNNNN").Text(102, "12341111111111111111");
  const JobCostOptionsRecord o = RoundTrip(JobCostOptionsLayout(), f.bytes);
  EXPECT_EQ(o.controllerPassword, "BOSS    ");
  EXPECT_EQ(o.allowChanges, 'N');
  EXPECT_EQ(o.payablesInterface, 'Y');
  EXPECT_DOUBLE_EQ(o.overtime2Rate, 2.0);
  EXPECT_EQ(o.differentialKind, 'P');
  EXPECT_DOUBLE_EQ(o.payrollOverheadRate, 12.5);
  EXPECT_EQ(o.backupCodes[0], 'R');
  EXPECT_EQ(o.backupCodes[1], 'O');
  // Index 3 is position 102 + 3 = 105. The 4 stands out from the 1s after it, so a table read one
  // place too far would show.
  EXPECT_EQ(o.printerNumbers[3], '4');
}

TEST(JobCostRecords, TheAllCostCodeRecordIsFiftyTwoBytesAsTheInstallationWritesIt) {
  const std::string bytes = CostCodeLayout().Pack(AllCostCodeRecord());
  // The text part is 6 + 25 + 1 + 4 = 36 bytes, and the two zero amounts add 16 to make 52. The
  // zero bytes need the counted constructor, because a literal would end at the first of them.
  std::string expected = "ALL   COST DOES NOT APPLY      O    ";
  expected += std::string(16, '\0');  // unit cost and billing rate 0
  EXPECT_EQ(bytes, expected);
}

TEST(JobCostRecords, FileDefinitionsAsCreated) {
  struct Case {
    JobCostFile file;
    const char* name;
    int16_t type;
    int16_t length;
    std::vector<FileKeySpec> keys;
  };
  // Each key is given as its length and whether duplicates are allowed. Job totals, for example,
  // has three keys of 14 without duplicates, while both time-card keys allow them.
  const Case cases[] = {
      {JobCostFile::JobMaster, "01/JC/JCJOBMAS.D01", 410, 179, {{6, false}}},
      {JobCostFile::AllocationMaster, "01/JC/JCALLMAS.D01", 422, 33, {{9, true}}},
      {JobCostFile::JobTotals, "01/JC/JCJOBTOT.D01", 434, 50, {{14, false}, {14, false}, {14, false}}},
      {JobCostFile::TimeCardDetail, "01/JC/JCTIMDET.D01", 440, 69, {{12, true}, {10, true}}},
      {JobCostFile::Options, "01/JC/JCCOMP.D01", 408, 121, {{2, false}}},
  };
  for (const Case& c : cases) {
    const std::string name = JobCostFileName("01/JC/", c.file, "01").value();
    EXPECT_EQ(name, c.name);
    const FileCreateBlock block = JobCostCreateBlock(c.file, name);
    EXPECT_EQ(block.CreateFileType, c.type) << c.name;
    EXPECT_EQ(block.CreateRecordLength, c.length) << c.name;
    EXPECT_EQ(block.CreateBlockSize, 2048);
    for (size_t k = 0; k < c.keys.size(); ++k) {
      EXPECT_EQ(block.CreateKeyLength[k], c.keys[k].length) << c.name << " key " << k + 1;
      EXPECT_EQ(block.CreateKeyKind[k], 12);
      EXPECT_EQ(block.CreateKeyDuplicates[k], c.keys[k].duplicates ? 1 : 0) << c.name << " key " << k + 1;
    }
    // The length after the last expected key must be 0, which catches a definition with one key
    // too many.
    EXPECT_EQ(block.CreateKeyLength[c.keys.size()], 0) << c.name;
  }
  EXPECT_EQ(JobCostDataFiles().size(), 13u);
}

// Each call spoils one argument and keeps the other good: a slash in the code, a path that climbs
// out, and a code in small letters. A refusal is an empty result, not an exception.
TEST(JobCostRecords, NamesAreRefusedForBadCodesAndPaths) {
  EXPECT_FALSE(JobCostFileName("01/JC/", JobCostFile::JobMaster, "0/"));
  EXPECT_FALSE(JobCostFileName("../elsewhere/", JobCostFile::JobMaster, "01"));
  EXPECT_FALSE(JobCostFileName("01/JC/", JobCostFile::JobMaster, "ab"));
}

}  // namespace
}  // namespace suite
