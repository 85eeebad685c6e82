// The rules of the payroll period ends as pure functions: which employees' status
// lets Post Current Period or a quarter or year close run (and why not), the
// checks of a closing date against the employee file's quarter and year, and what
// the quarter close and the year close make of one employee and of the file header.
//
// Processing-status digits: 1 exceptions entered, 2 pay calculated, 3 check printed,
// 4 payroll register printed, 5 posted, 6 quarter closed, 7 ready for the year
// close, 8 year closed, 0 nothing pending, 9 excluded from the pay run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "payroll/lib/employee_file.h"
#include "payroll/lib/payroll_records.h"

namespace suite {

// The refusals of a status scan, by reason.
struct StatusScan {
  int eligible = 0;
  std::array<int, 6> byReason{};  // reason 1-5 at 1-5
  int withoutReason = 0;          // refused with a digit no reason names
  bool Refused() const;
};

// Post Current Period: active employees of status "4" or "9" are eligible; "1", "2",
// "3" and "5" to "8" are refused (reasons 1, 2, 3, and 4 for all the others); "0"
// neither counts nor refuses.
StatusScan ScanForPosting(const std::vector<EmployeeEntry>& entries);
// The closes: active employees only; the quarter accepts "05678", the year "0678".
StatusScan ScanForQuarterClose(const std::vector<EmployeeEntry>& entries);
StatusScan ScanForYearClose(const std::vector<EmployeeEntry>& entries);

// The lines that tell why a run cannot start: "***   <reason> FOR <n> EMPLOYEES   ***"
// per counted reason (or "*** NO ELIGIBLE EMPLOYEES ***" when posting finds no
// reason), then "***   CANNOT RUN <what>   ***".
std::vector<std::string> PostingRefusalLines(const StatusScan& scan);
std::vector<std::string> CloseRefusalLines(const StatusScan& scan, bool year);

// A closing date against the header: "" when it may close, else a message code
// ("019" not a quarter's last day, "020" not December 31, "021" the fourth quarter
// not closed yet) or the text to show.
std::string QuarterCloseProblem(int16_t date, int headerQuarter, int headerYear);
std::string YearCloseProblem(int16_t date, int headerQuarter, int headerYear);

// ---- The quarter close ------------------------------------------------------------
struct EmployeeRecords {
  std::string record0, record1, record2;
};
// Quarter-to-date totals cleared (record "2" 8-105), the quarter's FICA-on-tips,
// tip shortfall and group-term-life FICA (208, 240, 280) cleared, status "6".
EmployeeRecords CloseQuarterForEmployee(const EmployeeRecords& in);
// The header: the deposit amounts (12-107) and the amount at 108-111 zero, the
// quarter on to the next (1 after the fourth).
std::string CloseQuarterHeader(const std::string& header, int closedQuarter);

// ---- The year close ----------------------------------------------------------------
struct YearCloseTotals {
  int deleted = 0;
  double terminatedDeferred = 0, terminatedTipsFica = 0, terminatedDraw = 0;
  double deferred = 0, tipsFica = 0, draw = 0;
};
struct YearCloseEmployee {
  bool deleted = false;            // a terminated ("I") employee: not carried into the new year
  EmployeeRecords records;         // for the new file
  std::vector<std::string> reportLines;
};
// One employee: a terminated one is listed and dropped; the others carry their
// outstanding draw, deferred deductions and FICA on tips into a year whose totals are
// zero, status "8".
YearCloseEmployee CloseYearForEmployee(const EmployeeRecords& in, YearCloseTotals& totals);
std::vector<std::string> YearCloseTotalLines(const YearCloseTotals& totals);
// The column heading of the year-end control report.
inline constexpr const char* kYearEndColumns = "EMP CODE     NAME                 SOC. SEC #       COMMENTS";
// The new year's header: positions 1-2 the integer 1, the year on by one.
std::string CloseYearHeader(const std::string& header);

}  // namespace suite
