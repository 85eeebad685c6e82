// The update of the payroll transactions from job cost as pure functions: one
// record of the job transfer file added to its employee's transaction records of
// the current period, the empty transaction pair an employee without transactions
// starts from, the hours groups put in order at the end, and the lines of the
// "Update From Job Cost Control Report".
//
// The transaction record "1" holds ten hours groups of 22 characters; job time
// fills groups 0-8: three per hours type ("R" 0-2, "1" 3-5, "2" 6-8), one per shift.
// A group holds the shift, the pay rate, the average of ten times the first factor,
// the hours type, the average of ten times the second factor, the hours and the
// earnings (positions as the transaction layout's hours lines).
//
// Invariants:
// - Pure; a record with an error changes nothing.
// - Only the hours groups are put in order; the gross-pay distribution lines of the
//   record stay as they are.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "payroll/lib/job_transfer_file.h"
#include "payroll/lib/payroll_records.h"

namespace suite {

inline constexpr int kHoursGroups = 10;

// The counts and factor sums of one employee's groups over the records of this run.
struct JobTimeAverages {
  std::array<int, kHoursGroups> count{};
  std::array<double, kHoursGroups> firstSum{}, secondSum{};
};

// The gross-pay account text: the account number without a leading blank, cut to
// the company's account length ("5" or "6" digits).
std::string GrossPayAccountText(double account, char accountLength);

// The transaction pair of an employee without transactions: zero amounts, empty
// hours groups and distribution lines.
TransactionRecord0 EmptyTransaction0(const std::string& department, const std::string& employeeId);
TransactionRecord1 EmptyTransaction1(const std::string& department, const std::string& employeeId);

struct JobTimeApplied {
  std::string error;        // "" when applied
  bool record1Changed = false;
};

// Adds the record's hours and earnings to the pair. `employeePayType` is the
// employee's (key 2 position 8). Errors: "INVALID PAY TYPE", "INVALID HOURS TYPE",
// "INVALID SHIFT".
JobTimeApplied ApplyJobTime(const JobTransferRecord& time, char employeePayType, const std::string& grossAccountText,
                            TransactionRecord0& record0, TransactionRecord1& record1, JobTimeAverages& averages);

// The groups whose earnings are not zero moved to the front, in their order; the
// others emptied. False when nothing moved.
bool CompactHoursGroups(TransactionRecord1& record1);

// ---- The control report -------------------------------------------------------------
std::vector<std::string> JobTimeColumnHeadings();
std::string JobTimeLine(const JobTransferRecord& time, const std::string& error);
struct JobTimeTotals {
  double appliedHours = 0, appliedEarnings = 0;
  int errors = 0;
  double errorHours = 0, errorEarnings = 0;
};
std::vector<std::string> JobTimeTotalLines(const JobTimeTotals& totals);

}  // namespace suite
