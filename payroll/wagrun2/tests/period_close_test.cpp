// The rules of the period ends: who may be posted or closed (and the reasons
// shown), the closing dates against the header, and what the quarter and year
// closes make of an employee and of the header.
#include <gtest/gtest.h>

#include "payroll/lib/packed_amount.h"
#include "payroll/lib/payroll_files.h"
#include "payroll/wagrun2/employee_posting.h"
#include "payroll/wagrun2/period_close.h"
#include "runtime/core/dates.h"

namespace suite {
namespace {

// The result is dereferenced without a check, so only real calendar dates may be passed.
int16_t Day(int year, int month, int day) { return *DayNumberFromCivil({year, month, day}); }

// Key-2 entries: status digit and active flag.
std::vector<EmployeeEntry> Entries(const std::vector<std::pair<char, char>>& statusAndActive) {
  std::vector<EmployeeEntry> entries;
  int n = 0;
  for (const auto& [status, active] : statusAndActive) {
    // The scans read the status at position 8 and the active flag at position 14 of the key. The
    // first entry {'4', 'A'} becomes "011000WH4     A". Because n is raised here, the record
    // numbers below start at 1.
    std::string key = "01" + std::to_string(1000 + n++) + "WH" + std::string(1, status) + "     " + std::string(1, active);
    entries.push_back({key, n});
  }
  return entries;
}

TEST(PeriodClose, PostingNeedsOneEmployeeWhoseRegisterWasPrinted) {
  // Statuses 4 and 9 make the two eligible employees. The active employee of status 0 is not
  // counted, but does not stop the posting either.
  const StatusScan scan = ScanForPosting(Entries({{'4', 'A'}, {'9', 'A'}, {'0', 'A'}, {'3', 'I'}}));
  EXPECT_EQ(scan.eligible, 2);
  EXPECT_FALSE(scan.Refused()) << "an inactive employee of status 3 refuses nothing";

  // Each status leads to its own reason: 1 to the calculation, 2 to the checks, the two 3s to the
  // register, and 5 and 8 together to the 2 employees already posted.
  const StatusScan none = ScanForPosting(Entries({{'1', 'A'}, {'2', 'A'}, {'3', 'A'}, {'3', 'A'}, {'5', 'A'}, {'8', 'A'}}));
  EXPECT_EQ(none.eligible, 0);
  EXPECT_EQ(PostingRefusalLines(none),
            (std::vector<std::string>{"***   CALCULATE PAY NOT RUN FOR 1 EMPLOYEES   ***",
                                      "***   CHECKS NOT PRINTED FOR 1 EMPLOYEES   ***",
                                      "***   PAYROLL REGISTER NOT PRINTED FOR 2 EMPLOYEES   ***",
                                      "***   POST CURRENT PERIOD HAS BEEN RUN FOR 2 EMPLOYEES   ***",
                                      "***   CANNOT RUN POST CURRENT PERIOD   ***"}));
  // Status 0 has no reason line of its own, so a scan that finds nobody else falls back to the
  // general "no eligible" line.
  EXPECT_EQ(PostingRefusalLines(ScanForPosting(Entries({{'0', 'A'}}))),
            (std::vector<std::string>{"*** NO ELIGIBLE EMPLOYEES ***", "***   CANNOT RUN POST CURRENT PERIOD   ***"}));
}

TEST(PeriodClose, TheClosesRefuseUnfinishedActiveEmployees) {
  // The same status can pass one close and stop the other: 5 lets the quarter close but holds up
  // the year. Statuses 4 and 9, which make an employee eligible for posting, stop the quarter
  // close because that posting is still to be done. An unknown status such as 'X' refuses too,
  // with only the closing line.
  struct Case {
    const char* what;
    std::vector<std::pair<char, char>> employees;
    bool year;
    std::vector<std::string> lines;  // empty: the close may run
  } cases[] = {
      {"quarter after posting", {{'5', 'A'}, {'0', 'A'}, {'3', 'I'}}, false, {}},
      {"quarter with an active unprinted check",
       {{'5', 'A'}, {'2', 'A'}},
       false,
       {"***   CHECKS NOT PRINTED FOR 1 EMPLOYEES   ***", "***   CANNOT RUN Close Current Quarter   ***"}},
      {"quarter with registers printed and excluded employees not posted",
       {{'4', 'A'}, {'9', 'A'}},
       false,
       {"***   POST CURRENT PERIOD HAS NOT BEEN RUN FOR 2 EMPLOYEES   ***",
        "***   CANNOT RUN Close Current Quarter   ***"}},
      {"year after the fourth quarter", {{'6', 'A'}, {'8', 'A'}, {'7', 'A'}}, true, {}},
      {"year with a posted, unclosed quarter",
       {{'5', 'A'}},
       true,
       {"***   END OF QUARTER HAS NOT BEEN RUN FOR 1 EMPLOYEES   ***", "***   CANNOT RUN Close Current Year   ***"}},
      {"a status no reason names", {{'X', 'A'}}, false, {"***   CANNOT RUN Close Current Quarter   ***"}},
  };
  for (const Case& c : cases) {
    const StatusScan scan =
        c.year ? ScanForYearClose(Entries(c.employees)) : ScanForQuarterClose(Entries(c.employees));
    EXPECT_EQ(scan.Refused(), !c.lines.empty()) << c.what;
    // Refusal lines are asked for only when the scan refuses; a case with no lines expects the
    // close to be allowed.
    if (scan.Refused()) {
      EXPECT_EQ(CloseRefusalLines(scan, c.year), c.lines) << c.what;
    }
  }
}

TEST(PeriodClose, ClosingDatesAgainstTheHeader) {
  // September 30 does end a quarter, but the third, while the header stands at the second.
  EXPECT_EQ(QuarterCloseProblem(Day(2026, 9, 30), 2, 26), "Date not in current quarter.  Current Quarter:  2");
  // The date lies in the right quarter and year but is not the quarter's last day, which gives a
  // different answer from a wrong quarter.
  EXPECT_EQ(QuarterCloseProblem(Day(2026, 9, 29), 3, 26), "019");
  EXPECT_EQ(QuarterCloseProblem(Day(2025, 9, 30), 3, 26), "Date not in current year.  Current Year:  26");
  EXPECT_EQ(QuarterCloseProblem(Day(2026, 9, 30), 3, 26), "");
  EXPECT_EQ(QuarterCloseProblem(Day(2026, 3, 31), 1, 26), "");
  // Closing the fourth quarter moves the header to quarter 1, so the year close expects to find 1
  // there. A 4 is refused even though the date is right.
  EXPECT_EQ(YearCloseProblem(Day(2026, 12, 31), 4, 26), "021") << "the fourth quarter is not closed";
  EXPECT_EQ(YearCloseProblem(Day(2026, 12, 30), 1, 26), "020");
  EXPECT_EQ(YearCloseProblem(Day(2027, 12, 31), 1, 26), "Date not in current year.  Current Year:  26");
  EXPECT_EQ(YearCloseProblem(Day(2026, 12, 31), 1, 26), "");
}

// Builds an employee with nonzero amounts in the fields the closes clear or carry, so that a field
// left alone can be told from one set to zero. Record 1 is only blanks, as these tests read back
// records 0 and 2.
EmployeeRecords Employee(char active, char type) {
  EmployeeRecord0 r0 = EmployeeRecord0Layout().Blank();
  r0.department = "02";
  r0.employeeId = "2003";
  r0.recordType = '0';
  r0.name = "LANE, OSCAR";
  r0.socialSecurityNumber = "000-00-2003";
  r0.active = active;
  r0.payType = type;
  r0.processingStatus = '6';
  r0.groupTermLife = 'Y';
  r0.groupTermLifeFicaTaken = 'Y';
  EmployeeRecord2 r2 = EmployeeRecord2Layout().Blank();
  r2.department = "02";
  r2.employeeId = "2003";
  r2.recordType = '2';
  r2.quarterToDate[0] = 7500;
  r2.quarterWeeks = 1300;
  r2.yearToDate[0] = 30000;
  r2.yearToDate[9] = 2295;
  r2.yearWeeks = 5200;
  r2.outstandingDeferred = 80;
  // In this pair and in the tip shortfall and group-term life pairs, the first amount belongs to
  // the quarter and the second to the year. Each close clears its own half, and the differing
  // values show if the halves are swapped.
  r2.deferredTipsFica = {6, 5};
  r2.netPayToDate = 25000;
  r2.outstandingDraw = -28500;  // commissions beyond the draws
  r2.tipShortfallToDate = {3, 4};
  r2.sickBalance = 12;
  r2.sickUsed = 7;
  r2.vacationUsed = 9;
  r2.groupTermLifeFica = {10, 40};
  return {EmployeeRecord0Layout().Pack(r0), std::string(kEmployeeRecordLength, ' '), EmployeeRecord2Layout().Pack(r2)};
}

TEST(PeriodClose, TheQuarterCloseClearsTheQuarterAndKeepsTheYear) {
  const EmployeeRecords in = Employee('A', 'H');
  const EmployeeRecords out = CloseQuarterForEmployee(in);
  const EmployeeRecord0 r0 = EmployeeRecord0Layout().Unpack(out.record0);
  const EmployeeRecord2 r2 = EmployeeRecord2Layout().Unpack(out.record2);
  EXPECT_EQ(r0.processingStatus, '6');
  EXPECT_DOUBLE_EQ(r2.quarterToDate[0], 0);
  EXPECT_EQ(r2.quarterWeeks, 0);
  EXPECT_DOUBLE_EQ(r2.yearToDate[0], 30000);
  EXPECT_DOUBLE_EQ(r2.deferredTipsFica[0], 0);
  // The year's 5.00 stays as it was; the 6.00 cleared from the quarter is not added to it.
  EXPECT_DOUBLE_EQ(r2.deferredTipsFica[1], 5);
  EXPECT_DOUBLE_EQ(r2.tipShortfallToDate[0], 0);
  EXPECT_DOUBLE_EQ(r2.groupTermLifeFica[0], 0);
  EXPECT_DOUBLE_EQ(r2.groupTermLifeFica[1], 40);
  // Compares raw bytes from offset 203 to the end, so a change in a field not checked above is
  // caught too. The three packed amounts of 4 bytes allowed to differ lie at 207, 239 and 279 of
  // the record.
  EXPECT_EQ(out.record2.substr(203), in.record2.substr(203).replace(4, 4, PackAmount(0)).replace(36, 4, PackAmount(0))
                                         .replace(76, 4, PackAmount(0)))
      << "past the year's totals only the three quarter amounts change";
}

TEST(PeriodClose, TheQuarterCloseHeaderClearsTheDepositsAndMovesTheQuarter) {
  EmployeeFileHeader h = EmployeeFileHeaderLayout().Blank();
  h.currentQuarter = 4;
  h.currentYear = 26;
  h.lastCheckNumber = 1234;
  std::string header = EmployeeFileHeaderLayout().Pack(h);
  // PutDeposits writes into this same string, so it is first brought to the full record length.
  header.resize(kEmployeeRecordLength, ' ');
  FederalDeposits d;
  d.amount[2][7] = 500;
  PutDeposits(d, header);
  const std::string closed = CloseQuarterHeader(header, 4);
  const EmployeeFileHeader c = EmployeeFileHeaderLayout().Unpack(closed);
  // Quarter 4 wraps to 1 while the year stays 26; moving the year on is left to the year close.
  EXPECT_EQ(c.currentQuarter, 1);
  EXPECT_EQ(c.currentYear, 26);
  EXPECT_DOUBLE_EQ(c.lastCheckNumber, 1234);
  EXPECT_DOUBLE_EQ(DepositsOfHeader(closed).amount[2][7], 0);
  EXPECT_DOUBLE_EQ(AmountAt(closed, 108), 0);
  // The header passed here still says quarter 4, yet the result is 3: the new quarter follows from
  // the argument, not from the quarter stored in the header.
  EXPECT_EQ(EmployeeFileHeaderLayout().Unpack(CloseQuarterHeader(header, 2)).currentQuarter, 3);
}

TEST(PeriodClose, TheYearCloseCarriesTheOutstandingAmountsIntoAnEmptyYear) {
  YearCloseTotals totals;
  const YearCloseEmployee out = CloseYearForEmployee(Employee('A', 'D'), totals);
  EXPECT_FALSE(out.deleted);
  const EmployeeRecord0 r0 = EmployeeRecord0Layout().Unpack(out.records.record0);
  const EmployeeRecord2 r2 = EmployeeRecord2Layout().Unpack(out.records.record2);
  EXPECT_EQ(r0.processingStatus, '8');
  EXPECT_EQ(r0.groupTermLife, 'N');
  EXPECT_EQ(r0.groupTermLifeFicaTaken, 'N');
  // Draw: the year's draw of 30,000.00 with the -28,500.00 outstanding: 1,500.00.
  EXPECT_DOUBLE_EQ(r2.outstandingDraw, 1500);
  // The record keeps the net 75.00, while the report line and the totals below show the 80.00
  // before the tip tax is taken off, with the 5.00 on a line of its own.
  EXPECT_DOUBLE_EQ(r2.outstandingDeferred, 75) << "80.00 deferred less 5.00 of FICA on tips";
  EXPECT_DOUBLE_EQ(r2.deferredTipsFica[0], 6);
  EXPECT_DOUBLE_EQ(r2.deferredTipsFica[1], 0);
  EXPECT_DOUBLE_EQ(r2.netPayToDate, 0);
  EXPECT_DOUBLE_EQ(r2.tipShortfallToDate[1], 0);
  EXPECT_DOUBLE_EQ(r2.sickUsed, 0);
  EXPECT_DOUBLE_EQ(r2.vacationUsed, 0);
  // Only the time used starts again at zero; the sick balance is carried into the new year.
  EXPECT_DOUBLE_EQ(r2.sickBalance, 12);
  EXPECT_DOUBLE_EQ(r2.groupTermLifeFica[1], 0);
  EXPECT_DOUBLE_EQ(r2.yearToDate[0], 0);
  EXPECT_DOUBLE_EQ(r2.yearToDate[9], 0);
  EXPECT_EQ(r2.yearWeeks, 0);
  EXPECT_DOUBLE_EQ(r2.quarterToDate[0], 7500) << "the quarter was closed before";
  ASSERT_EQ(out.reportLines.size(), 4u);
  EXPECT_EQ(out.reportLines[0].substr(0, 43), "022003  LANE, OSCAR             000-00-2003");
  EXPECT_EQ(out.reportLines[1], std::string(49, ' ') + "OUTSTANDING DRAW -     1500.00");
  EXPECT_EQ(out.reportLines[2], std::string(34, ' ') + "OUTSTANDING DEFERRED DEDUCTIONS -       80.00");
  EXPECT_EQ(out.reportLines[3], std::string(40, ' ') + "OUTSTANDING FICA TIP TAX  -        5.00");
  EXPECT_DOUBLE_EQ(totals.draw, 1500);
  EXPECT_DOUBLE_EQ(totals.deferred, 80);
  EXPECT_EQ(totals.deleted, 0);
}

TEST(PeriodClose, ATerminatedEmployeeIsDroppedAndCountedAtTheYearClose) {
  YearCloseTotals totals;
  EmployeeRecords in = Employee('I', 'H');
  const int16_t terminated = Day(2026, 6, 12);
  // The record is already packed, so the date is put straight into its two bytes, low byte first:
  // a day number of 0x1234 would be stored as 0x34, 0x12.
  in.record0[155] = static_cast<char>(terminated & 0xFF);
  in.record0[156] = static_cast<char>((terminated >> 8) & 0xFF);
  const YearCloseEmployee out = CloseYearForEmployee(in, totals);
  EXPECT_TRUE(out.deleted);
  EXPECT_EQ(totals.deleted, 1);
  // What a dropped employee still owes goes into totals of its own, apart from the draw and
  // deferred totals of those who stay.
  EXPECT_DOUBLE_EQ(totals.terminatedDeferred, 80);
  EXPECT_DOUBLE_EQ(totals.terminatedTipsFica, 5);
  // The pay type decides, not the amounts: the record holds the same 30,000.00 and -28,500.00 that
  // gave 1,500.00 for type 'D'.
  EXPECT_DOUBLE_EQ(totals.terminatedDraw, 0) << "an hourly employee has no draw";
  // Only the name line and the termination date are printed; the outstanding amounts of this
  // employee appear just in the totals.
  ASSERT_EQ(out.reportLines.size(), 2u);
  EXPECT_EQ(out.reportLines[1], std::string(49, ' ') + "DATE TERMINATED - 06/12/26");
  EXPECT_EQ(YearCloseTotalLines(totals)[0], "1 EMPLOYEES WERE DELETED");
  EXPECT_EQ(YearCloseTotalLines(totals)[1],
            "TOTAL OUTSTANDING DEFERRED DEDUCTIONS FOR TERMINATED EMPLOYEES            80.00");
}

TEST(PeriodClose, TheYearCloseHeaderStartsTheNextYear) {
  EmployeeFileHeader h = EmployeeFileHeaderLayout().Blank();
  h.currentQuarter = 1;
  // The year has two digits, so 99 must wrap to 0 and not become 100.
  h.currentYear = 99;
  h.currentMonth = 1;
  h.lastCheckNumber = 77;
  const std::string closed = CloseYearHeader(EmployeeFileHeaderLayout().Pack(h));
  const EmployeeFileHeader c = EmployeeFileHeaderLayout().Unpack(closed);
  EXPECT_EQ(c.currentYear, 0);
  EXPECT_EQ(c.currentQuarter, 1);
  EXPECT_DOUBLE_EQ(c.lastCheckNumber, 77);
  EXPECT_EQ(closed[0], '\x01');
  EXPECT_EQ(closed[1], '\x00');
}

}  // namespace
}  // namespace suite
