// The employee file update of Post Current Period as pure functions: one
// employee's records as the new generation of the employee file takes them (status
// "5", the period's amounts added to the quarter and the year, sick and vacation
// hours accrued and on request reset, outstanding draw and deferred deductions
// carried, group-term life), the federal deposit table of the file header, the
// header's month, and the lines of the "Post Current Period Control Report".
//
// Invariants:
// - Pure: records in, records out; the caller reads the old generation and writes
//   the new one, so the old generation is never changed.
// - Only an active employee whose status is "0", "4" or "9" is posted; any other is
//   taken over as it stands. Only a posted employee of status "4" whose last check
//   falls in the header's quarter and year adds to the totals.
// - Amounts stay in whole cents (hours in hundredths): every sum is rounded half
//   away from zero to two places.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "payroll/lib/payroll_records.h"

namespace suite {

// The balance cap of sick and vacation hours (no effective cap).
inline constexpr double kHoursBalanceCap = 9999999;

// Days in a pay period less one: weekly 6, bi-weekly 13, semi-monthly 14, monthly 29
// (30 for a period ending on the 31st, 26 ending February 27th, 27 ending February
// 28th); another cycle letter counts as weekly.
int PayPeriodDaysLessOne(char payCycle, int16_t periodEnding);

// The eighth-month period (0-7) of a day of the month: 1-3, 4-7, 8-11, 12-15,
// 16-19, 20-22, 23-25, 26-31.
int EighthMonthPeriod(int dayOfMonth);

// The 24 federal deposit amounts of the header (positions 12-107): month m (0-2) of
// the quarter and eighth-month period s at 12 + 32m + 4s.
struct FederalDeposits {
  std::array<std::array<double, 8>, 3> amount{};
};
FederalDeposits DepositsOfHeader(const std::string& header);
void PutDeposits(const FederalDeposits& deposits, std::string& header);

struct PostingRun {
  int16_t periodEnding = 0;
  bool resetSickAndVacation = false;  // the union employees' reset answer
  int headerQuarter = 0, headerYear = 0;
  PayrollOptions options;             // the tips and income disbursed flags
};

// The control report's totals; deductions, allocated and non-disbursed earnings
// add up as negative amounts.
struct PostingTotals {
  int employees = 0;
  double hours = 0, earnings = 0, notDisbursed = 0, deferred = 0, allocated = 0, deductions = 0, net = 0;
};

struct EmployeePosting {
  std::string record0, record1, record2;  // for the new generation
  bool posted = false;                    // status became "5"
  bool deleteTransactions = false;        // the status was "4": its transactions go
  std::vector<std::string> reportLines;   // resets and group-term life, for the control report
};

// One employee of the old generation. `active` and `status` are its key-2 entry's
// (positions 15 and 9). A posted employee adds its amounts to `totals` and its
// deposit to `deposits`.
EmployeePosting PostEmployee(const PostingRun& run, char active, char status, const std::string& record0,
                             const std::string& record1, const std::string& record2, PostingTotals& totals,
                             FederalDeposits& deposits);

// The header month after the posting: the period-ending month + 1 (13 becomes 1)
// after the last posting of the month, otherwise the month as it was.
int16_t HeaderMonthAfterPosting(int16_t month, int16_t periodEnding, bool lastPostingOfMonth);

// The totals lines that end the control report.
std::vector<std::string> PostingTotalLines(const PostingTotals& totals);

}  // namespace suite
