// The rules of the period ends; see period_close.h.
#include "payroll/wagrun2/period_close.h"

#include <cmath>

#include "payroll/lib/packed_amount.h"
#include "payroll/pay/check_forms.h"
#include "payroll/pay/pay_period.h"
#include "payroll/wagrun2/employee_posting.h"
#include "receivables/posting/gl_journal.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// Decides whether posting, a quarter close or a year close may run, and builds the employee
// records and file header that a close leaves behind. The scans sort active employees by status
// into a StatusScan, whose counts the refusal functions turn into lines through this table,
// indexed by reason. The close functions change copies and leave their input alone, but the year
// close also adds to the caller's totals, so one totals object must serve the whole run. The
// fourth quarter has to be closed before the year, because YearCloseProblem expects the header
// quarter that CloseQuarterHeader sets.
constexpr const char* kReasons[] = {"",
                                    "CALCULATE PAY NOT RUN",
                                    "CHECKS NOT PRINTED",
                                    "PAYROLL REGISTER NOT PRINTED",
                                    "POST CURRENT PERIOD HAS NOT BEEN RUN",
                                    "END OF QUARTER HAS NOT BEEN RUN"};
// Posting is refused because it was already done, whereas the closes are refused because it was
// not; reason 4 therefore needs a text for each.
constexpr const char* kPostingRunReason4 = "POST CURRENT PERIOD HAS BEEN RUN";
constexpr const char* kMoney = "#########.##";

// A number as the run time writes it in a message: a leading blank when not negative.
std::string NumberText(int n) { return (n >= 0 ? " " : "") + std::to_string(n); }

// The position (1-based) of `digit` in `reasons`, 0 when it is not there.
int ReasonOf(char digit, std::string_view reasons) {
  const size_t at = reasons.find(digit);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// A status's place in `reasons` is its reason number, so the order of that string matters.
// Accepted statuses are taken first and never looked up, even where `reasons` also holds them.
StatusScan ScanClose(const std::vector<EmployeeEntry>& entries, std::string_view accepted, std::string_view reasons) {
  StatusScan scan;
  for (const EmployeeEntry& e : entries) {
    if (e.Active() != 'A') continue;
    if (accepted.find(e.Status()) != std::string_view::npos) {
      ++scan.eligible;
      continue;
    }
    int reason = ReasonOf(e.Status(), reasons);
    // '9' stands seventh in both closes' strings and so counts under reason 4. The digits before
    // it have to stay, even the accepted ones, to keep it in that place.
    if (reason == 7) reason = 4;
    if (reason >= 1 && reason <= 5) ++scan.byReason[static_cast<size_t>(reason)];
    else ++scan.withoutReason;
  }
  return scan;
}

// Employees counted in withoutReason get no line, so the result can be empty although the scan is
// refused.
std::vector<std::string> ReasonLines(const StatusScan& scan, const char* reason4) {
  std::vector<std::string> lines;
  for (size_t r = 1; r <= 5; ++r) {
    if (scan.byReason[r] == 0) continue;
    const std::string text = r == 4 ? reason4 : kReasons[r];
    lines.push_back("***   " + text + " FOR " + std::to_string(scan.byReason[r]) + " EMPLOYEES   ***");
  }
  return lines;
}

bool IsQuarterEnd(const CivilDate& d) {
  return (d.month == 3 && d.day == 31) || (d.month == 6 && d.day == 30) || (d.month == 9 && d.day == 30) ||
         (d.month == 12 && d.day == 31);
}

std::string Line(int column, const std::string& text) {
  std::string line;
  PutAt(line, column, text);
  return line;
}

}  // namespace

// One refused employee is enough, however many are eligible. With no employees the answer is
// false, so a caller that needs somebody to process must look at `eligible` too.
bool StatusScan::Refused() const {
  if (withoutReason > 0) return true;
  for (const int n : byReason)
    if (n > 0) return true;
  return false;
}

StatusScan ScanForPosting(const std::vector<EmployeeEntry>& entries) {
  StatusScan scan;
  for (const EmployeeEntry& e : entries) {
    if (e.Active() != 'A') continue;
    const char status = e.Status();
    if (status == '4' || status == '9') {
      ++scan.eligible;
      continue;
    }
    if (status == '0') continue;
    // Places beyond the fourth are all capped to reason 4: '7' stands sixth and becomes 4. A
    // status not in the string stays 0 and is counted without a reason.
    const int reason = std::min(ReasonOf(status, "1235678"), 4);
    if (reason >= 1) ++scan.byReason[static_cast<size_t>(reason)];
    else ++scan.withoutReason;
  }
  return scan;
}

StatusScan ScanForQuarterClose(const std::vector<EmployeeEntry>& entries) {
  return ScanClose(entries, "05678", "1234689");
}

StatusScan ScanForYearClose(const std::vector<EmployeeEntry>& entries) { return ScanClose(entries, "0678", "1234589"); }

std::vector<std::string> PostingRefusalLines(const StatusScan& scan) {
  std::vector<std::string> lines = ReasonLines(scan, kPostingRunReason4);
  // The scan can have no reason counts when the file is empty or holds only inactive or '0'
  // employees.
  if (lines.empty()) lines.push_back("*** NO ELIGIBLE EMPLOYEES ***");
  lines.push_back("***   CANNOT RUN POST CURRENT PERIOD   ***");
  return lines;
}

std::vector<std::string> CloseRefusalLines(const StatusScan& scan, bool year) {
  std::vector<std::string> lines = ReasonLines(scan, kReasons[4]);
  lines.push_back(std::string("***   CANNOT RUN Close Current ") + (year ? "Year" : "Quarter") + "   ***");
  return lines;
}

// The first failing test decides the answer: the day, then the quarter, then the year. The header
// year is compared as two digits.
std::string QuarterCloseProblem(int16_t date, int headerQuarter, int headerYear) {
  const CivilDate d = CivilFromDayNumber(date);
  if (!IsQuarterEnd(d)) return "019";
  if (QuarterOf(date) != headerQuarter)
    return "Date not in current quarter.  Current Quarter: " + NumberText(headerQuarter);
  if (TwoDigitYearOf(date) != headerYear) return "Date not in current year.  Current Year: " + NumberText(headerYear);
  return "";
}

std::string YearCloseProblem(int16_t date, int headerQuarter, int headerYear) {
  const CivilDate d = CivilFromDayNumber(date);
  if (d.month != 12 || d.day != 31) return "020";
  if (TwoDigitYearOf(date) != headerYear) return "Date not in current year.  Current Year: " + NumberText(headerYear);
  // Closing the fourth quarter sets the header quarter to 1 but leaves the year, so 1 together
  // with the old year is the state wanted here. A header still at 4 gives "021".
  if (headerQuarter != 1) return "021";
  return "";
}

// Record 1 passes through unchanged; only the status in record 0 and the totals in record 2 are
// altered.
EmployeeRecords CloseQuarterForEmployee(const EmployeeRecords& in) {
  EmployeeRecords out = in;
  EmployeeRecord0 r0 = EmployeeRecord0Layout().Unpack(in.record0);
  EmployeeRecord2 r2 = EmployeeRecord2Layout().Unpack(in.record2);
  r0.processingStatus = '6';
  r2.quarterToDate.fill(0);
  r2.quarterWeeks = 0;
  // In these three pairs element 0 is the quarter's amount; element 1 is kept for
  // CloseYearForEmployee to clear.
  r2.deferredTipsFica[0] = 0;
  r2.tipShortfallToDate[0] = 0;
  r2.groupTermLifeFica[0] = 0;
  EmployeeRecord0Layout().Pack(r0, out.record0);
  EmployeeRecord2Layout().Pack(r2, out.record2);
  return out;
}

std::string CloseQuarterHeader(const std::string& header, int closedQuarter) {
  std::string out = header;
  // A short header is filled with blanks to 121 characters so that the writes below have room; a
  // longer one keeps its length.
  out.resize(static_cast<size_t>(std::max<size_t>(out.size(), 121)), ' ');
  PutDeposits(FederalDeposits{}, out);
  PutAmountAt(out, 108, 0);
  EmployeeFileHeader h = EmployeeFileHeaderLayout().Unpack(out);
  // The next quarter comes from the argument, not from the header: 2 gives 3, and 4 gives 1. The
  // year is moved on separately by CloseYearHeader.
  h.currentQuarter = static_cast<int16_t>(closedQuarter >= 4 ? 1 : closedQuarter + 1);
  EmployeeFileHeaderLayout().Pack(h, out);
  return out;
}

YearCloseEmployee CloseYearForEmployee(const EmployeeRecords& in, YearCloseTotals& totals) {
  YearCloseEmployee out;
  out.records = in;
  EmployeeRecord0 r0 = EmployeeRecord0Layout().Unpack(in.record0);
  EmployeeRecord2 r2 = EmployeeRecord2Layout().Unpack(in.record2);
  const double deferred = r2.outstandingDeferred;
  const double tipsFica = r2.deferredTipsFica[1];
  // For pay type 'D' the year's first total is added to the draw brought forward: 120.00 and 80.00
  // give 200.00. Other types get 0, which is also what is stored for them. This must be computed
  // before yearToDate is cleared.
  const double draw = r0.payType == 'D' ? RoundMoney(r2.yearToDate[0] + r2.outstandingDraw) : 0;
  const std::string heading = FitText(r0.department + r0.employeeId, 6) + "  " + FitText(r0.name, 22) + "  " +
                              FitText(r0.socialSecurityNumber, 11);

  // A deleted employee's records are returned unchanged, so the caller has to test `deleted`
  // before writing them. The amounts go only to the terminated totals.
  if (r0.active == 'I') {
    out.deleted = true;
    ++totals.deleted;
    totals.terminatedDeferred = RoundMoney(totals.terminatedDeferred + deferred);
    totals.terminatedTipsFica = RoundMoney(totals.terminatedTipsFica + tipsFica);
    totals.terminatedDraw = RoundMoney(totals.terminatedDraw + draw);
    std::string line = heading;
    PutAt(line, 50, FitText(r0.outside133, 20));
    out.reportLines.push_back(line);
    // The date is a 16-bit number with its low byte first: bytes 0x10 and 0x27 make 0x2710, or
    // 10000. The unsigned casts keep a byte of 0x80 or more from being sign-extended into the
    // other half. A field too short to hold it counts as no date.
    const int16_t terminated = r0.outside154.size() >= 4
                                   ? static_cast<int16_t>(static_cast<unsigned char>(r0.outside154[2]) |
                                                          (static_cast<unsigned char>(r0.outside154[3]) << 8))
                                   : kNoDate;
    out.reportLines.push_back(Line(50, "DATE TERMINATED - " + DateToText(terminated)));
    return out;
  }

  r0.processingStatus = '8';
  r0.groupTermLife = 'N';
  r0.groupTermLifeFicaTaken = 'N';
  r2.outstandingDeferred = RoundMoney(deferred - tipsFica);
  r2.deferredTipsFica[1] = 0;
  r2.netPayToDate = 0;
  r2.tipShortfallToDate[1] = 0;
  r2.sickUsed = 0;
  r2.vacationUsed = 0;
  r2.groupTermLifeFica[1] = 0;
  r2.outstandingDraw = draw;
  r2.yearToDate.fill(0);
  r2.yearWeeks = 0;
  EmployeeRecord0Layout().Pack(r0, out.records.record0);
  EmployeeRecord2Layout().Pack(r2, out.records.record2);

  // At least one amount must be above zero for the employee to be listed and totalled; once
  // listed, a negative amount gets its line as well. With a draw of 50.00 and deferred deductions
  // of -10.00 both are shown. The deferred amount is the one read at the start, before the
  // subtraction above.
  if (draw > 0 || deferred > 0 || tipsFica > 0) {
    std::string line = heading;
    PutAt(line, 50, FitText(r0.outside133, 20));
    out.reportLines.push_back(line);
    if (std::fabs(draw) >= 0.01) out.reportLines.push_back(Line(50, "OUTSTANDING DRAW - " + CheckPicture(draw, "########.##")));
    if (std::fabs(deferred) >= 0.01)
      out.reportLines.push_back(Line(35, "OUTSTANDING DEFERRED DEDUCTIONS - " + CheckPicture(deferred, "########.##")));
    if (std::fabs(tipsFica) >= 0.01)
      out.reportLines.push_back(Line(41, "OUTSTANDING FICA TIP TAX  - " + CheckPicture(tipsFica, "########.##")));
    totals.deferred = RoundMoney(totals.deferred + deferred);
    totals.tipsFica = RoundMoney(totals.tipsFica + tipsFica);
    totals.draw = RoundMoney(totals.draw + draw);
  }
  return out;
}

// The totals without "FOR TERMINATED EMPLOYEES" do not include the terminated ones;
// CloseYearForEmployee adds each employee to one set at most.
std::vector<std::string> YearCloseTotalLines(const YearCloseTotals& t) {
  return {
      std::to_string(t.deleted) + " EMPLOYEES WERE DELETED",
      "TOTAL OUTSTANDING DEFERRED DEDUCTIONS FOR TERMINATED EMPLOYEES     " + CheckPicture(t.terminatedDeferred, kMoney),
      "TOTAL OUTSTANDING DEFERRED DEDUCTIONS                              " + CheckPicture(t.deferred, kMoney),
      "TOTAL OUTSTANDING FICA TIP TAX FOR TERMINATED EMPLOYEES            " + CheckPicture(t.terminatedTipsFica, kMoney),
      "TOTAL OUTSTANDING FICA TIP TAX                                     " + CheckPicture(t.tipsFica, kMoney),
      "TOTAL OUTSTANDING DRAW FOR TERMINATED EMPLOYEES                    " + CheckPicture(t.terminatedDraw, kMoney),
      "TOTAL OUTSTANDING DRAW                                             " + CheckPicture(t.draw, kMoney),
  };
}

std::string CloseYearHeader(const std::string& header) {
  std::string out = header;
  out.resize(static_cast<size_t>(std::max<size_t>(out.size(), 121)), ' ');
  PutInt16(out, 0, 1);
  EmployeeFileHeader h = EmployeeFileHeaderLayout().Unpack(out);
  // The year is kept in two digits, so 99 is followed by 0. The quarter needs no change, as
  // closing the fourth has already set it to 1.
  h.currentYear = static_cast<int16_t>((h.currentYear + 1) % 100);
  EmployeeFileHeaderLayout().Pack(h, out);
  return out;
}

}  // namespace suite
