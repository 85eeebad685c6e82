// The update from job cost; see job_cost_update.h.
#include "payroll/wagrun2/job_cost_update.h"

#include <cstdio>

#include "payroll/pay/check_forms.h"
#include "receivables/posting/gl_journal.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// Adds job-cost time records, one at a time, to an employee's pair of transaction records and
// formats the control report. ApplyJobTime checks a record, works on copies of the pair and stores
// them back only when the record is accepted. One JobTimeAverages must serve all the records of
// one employee and start from zero for the next, because the group rates are recomputed from its
// sums. CompactHoursGroups belongs after the employee's last record, since ApplyJobTime finds a
// group by its fixed position.
constexpr const char* kEmptyAccount = "000000";

int HoursTypeIndex(char type) {
  switch (type) {
    case 'R': return 0;
    case '1': return 1;
    case '2': return 2;
    default: return -1;
  }
}

// The blank shift marks a group as unused; CompactHoursGroups tests for it when it decides whether
// anything changed.
HoursLine EmptyGroup() {
  HoursLine g;
  g.shift = ' ';
  g.payTypeCode = ' ';
  return g;
}

}  // namespace

// Digits are cut from the right: 123456 with length '5' gives "12345". A length code other than
// '5' means six, and a shorter number stays short until ApplyJobTime pads it.
std::string GrossPayAccountText(double account, char accountLength) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", RoundToPlaces(account, 0));
  std::string digits = text;
  const size_t length = accountLength == '5' ? 5 : 6;
  if (digits.size() > length) digits.resize(length);
  return digits;
}

TransactionRecord0 EmptyTransaction0(const std::string& department, const std::string& employeeId) {
  TransactionRecord0 t = TransactionRecord0Layout().Blank();
  t.department = department;
  t.employeeId = employeeId;
  t.recordType = '0';
  for (auto& line : t.distribution) line.account = kEmptyAccount;
  t.groupTermLifeFica = 'N';
  return t;
}

TransactionRecord1 EmptyTransaction1(const std::string& department, const std::string& employeeId) {
  TransactionRecord1 t = TransactionRecord1Layout().Blank();
  t.department = department;
  t.employeeId = employeeId;
  t.recordType = '1';
  for (auto& group : t.hours) group = EmptyGroup();
  for (auto& line : t.distribution) line.account = kEmptyAccount;
  return t;
}

JobTimeApplied ApplyJobTime(const JobTransferRecord& time, char employeePayType, const std::string& grossAccountText,
                            TransactionRecord0& record0, TransactionRecord1& record1, JobTimeAverages& averages) {
  JobTimeApplied out;
  // Type 'E' is taken as 'H' both for the match with the employee and for the hourly distribution
  // further down.
  const char payType = time.payType == 'E' ? 'H' : time.payType;
  if (payType != employeePayType) {
    out.error = "INVALID PAY TYPE";
    return out;
  }
  const int type = HoursTypeIndex(time.hoursType);
  if (type < 0) {
    out.error = "INVALID HOURS TYPE";
    return out;
  }
  // Shift '0' counts as the first shift, so its time lands in the same group as shift '1'.
  const char shift = time.shift == '0' ? '1' : time.shift;
  if (shift < '1' || shift > '3') {
    out.error = "INVALID SHIFT";
    return out;
  }

  TransactionRecord0 r0 = record0;
  TransactionRecord1 r1 = record1;
  // Record 1 and the averages stay untouched here, so record1Changed remains false. A salaried
  // employee's '1' or '2' time still takes the other branch.
  if (payType == 'S' && time.hoursType == 'R') {
    // A salaried employee's regular time is pay, not hours of a shift.
    r0.distribution[0].amount = RoundMoney(r0.distribution[0].amount + time.earnings);
    r0.amounts[0] = RoundMoney(r0.amounts[0] + time.earnings);
  } else {
    // Hours type '2' on shift '3' gives 3 * 2 + 2 = 8, the highest group this can reach.
    const size_t g = static_cast<size_t>(3 * type + (shift - '1'));
    HoursLine& group = r1.hours[g];
    group.shift = shift;
    group.differential = time.payRate;  // the group's pay rate
    // The rates are plain averages per record, not weighted by hours: first factors 1.5 and 2 give
    // (15 + 20) / 2 = 17.5. The counts change only after the checks above, so a rejected record
    // does not disturb them.
    ++averages.count[g];
    averages.firstSum[g] += 10 * time.firstFactor;
    averages.secondSum[g] += 10 * time.secondFactor;
    group.baseRateTimesTen = RoundToPlaces(averages.firstSum[g] / averages.count[g], 3);
    group.computedRateTimesTen = RoundToPlaces(averages.secondSum[g] / averages.count[g], 3);
    group.payTypeCode = time.hoursType;
    group.hours = RoundMoney(group.hours + time.hours);
    group.earnings = RoundMoney(group.earnings + time.earnings);
    // Earnings go to amounts 0-2 and hours to amounts 21-23 by hours type, so type '1' adds to 1
    // and 22.
    r0.amounts[static_cast<size_t>(type)] = RoundMoney(r0.amounts[static_cast<size_t>(type)] + time.earnings);
    r0.amounts[static_cast<size_t>(21 + type)] = RoundMoney(r0.amounts[static_cast<size_t>(21 + type)] + time.hours);
    if (payType == 'H') r1.distribution[0].amount = RoundMoney(r1.distribution[0].amount + time.earnings);
    r1.distribution[0].account = PadText(grossAccountText, 6);
    out.record1Changed = true;
  }
  r0.distribution[0].account = PadText(grossAccountText, 6);
  record0 = r0;
  record1 = r1;
  return out;
}

// Earnings alone decide whether a group is kept; one with hours but zero earnings is emptied. With
// earnings in groups 0 and 4 only, they end up in 0 and 1.
bool CompactHoursGroups(TransactionRecord1& record1) {
  std::array<HoursLine, kHoursGroups> packed;
  for (auto& group : packed) group = EmptyGroup();
  size_t next = 0;
  bool moved = false;
  for (size_t g = 0; g < record1.hours.size(); ++g) {
    if (record1.hours[g].earnings == 0) {
      // Emptying a group that held hours or a shift is a change too, even when no kept group
      // changes place.
      if (record1.hours[g].hours != 0 || record1.hours[g].shift != ' ') moved = true;
      continue;
    }
    if (next != g) moved = true;
    packed[next++] = record1.hours[g];
  }
  record1.hours = packed;
  return moved;
}

std::vector<std::string> JobTimeColumnHeadings() {
  std::string first = "EMPLOYEE PAY";
  PutAt(first, 21, "HOURS");
  PutAt(first, 61, "ERROR");
  return {first, " -CODE-  TYPE SHIFT TYPE  --HOURS-   --EARNINGS-   -------MESSAGES-------"};
}

// The codes are printed as they came in the record, so a shift '0' or pay type 'E' shows here
// although ApplyJobTime takes it as another value.
std::string JobTimeLine(const JobTransferRecord& time, const std::string& error) {
  std::string line = PadText(time.employeeCode, 6);
  PutAt(line, 11, std::string(1, time.payType));
  PutAt(line, 17, std::string(1, time.shift));
  PutAt(line, 23, std::string(1, time.hoursType));
  PutAt(line, 26, CheckPicture(time.hours, "######.##"));
  PutAt(line, 37, CheckPicture(time.earnings, "#########.##-"));
  if (!error.empty()) PutAt(line, 52, error);
  return TrimTrailingBlanks(line);
}

std::vector<std::string> JobTimeTotalLines(const JobTimeTotals& t) {
  std::string rule;
  PutAt(rule, 27, "========");
  PutAt(rule, 39, "===========");
  std::string applied = "  REPORT TOTALS";
  PutAt(applied, 26, CheckPicture(t.appliedHours, "######.##"));
  PutAt(applied, 37, CheckPicture(t.appliedEarnings, "#########.##-"));
  std::string errors = "  ERRORS:" + CheckPicture(t.errors, "#####");
  PutAt(errors, 26, CheckPicture(t.errorHours, "######.##"));
  PutAt(errors, 37, CheckPicture(t.errorEarnings, "#########.##-"));
  errors += "   NOT APPLIED";
  return {rule, TrimTrailingBlanks(applied), errors};
}

}  // namespace suite
