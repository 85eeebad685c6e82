// The G/L distribution of a posted pay period as pure functions: every eligible
// employee's current-period amounts become entries on the G/L accounts of the
// payroll options (net pay, the withholdings, the employer's FICA, FUTA, state
// unemployment and industrial insurance, the deductions, gross pay and its
// distribution lines); the entries add up by account, department and kind into
// work lines; the work lines print as the "General Ledger Transaction Register"
// and become the G/L transfer records of the suite (source "P").
//
// A work line's key (18 characters) is the account (6, right-justified, its last
// two digits replaced by the employee's department when the account's department
// flag is "Y") + the employee's department (2) + one of: "*" + the two-digit entry
// description + 7 blanks; "!" + the first 9 characters of a tax code's name (state
// unemployment); the tax code's 10-character name (state or local withholding).
// Lines print in key order, grouped by account.
//
// Invariants:
// - Pure: no file or screen; the caller reads the records and writes the results.
// - Debits and credits are kept in whole cents, so totals are exact; an entry below
//   one cent is not made.
// - Every employee's entries balance: the debits equal the credits.
// - The FUTA rate is the tax file's rate after the state credit (record 4 holds
//   0.60 % for 2026, as the starting tax file documents), taken as it stands.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "payroll/lib/payroll_records.h"
#include "payroll/lib/tax_records.h"
#include "receivables/lib/ar_records.h"

namespace suite {

inline constexpr int kDistributionSlots = 23;
inline constexpr int kEntryDescriptions = 30;
inline constexpr char kPayrollGLSource = 'P';
inline constexpr int kWorkKeyLength = 18;

// Account slots of the options record (positions 62-245).
namespace gl_slot {
inline constexpr int kNetPay = 0;
inline constexpr int kEmployeeFica = 1;
inline constexpr int kEmployerFicaExpense = 2;
inline constexpr int kEmployerFicaLiability = 3;
inline constexpr int kFederalWithholding = 4;
inline constexpr int kDeduction1 = 5;  // 5-10
inline constexpr int kEarnedIncomeCredit = 11;
inline constexpr int kDrawExceedsCommission = 12;
inline constexpr int kGrossPay = 13;
inline constexpr int kTips = 14;
inline constexpr int kMiscellaneous1 = 15;  // 15-17
inline constexpr int kFutaExpense = 18;
inline constexpr int kFutaLiability = 19;
inline constexpr int kDeferredDeductions = 20;
inline constexpr int kIndustrialExpense = 21;
inline constexpr int kIndustrialLiability = 22;
}  // namespace gl_slot

// One state or local tax code as posting uses it (tax record 5-160).
struct PostingTaxCode {
  bool defined = false;
  std::string name;                 // 10 characters
  std::string liabilityAccount;     // 6: the withholding liability
  double unemploymentRate = 0;      // hundredths of a percent (270.00 = 2.7 %)
  double unemploymentWageLimit = 0;
  std::string unemploymentExpenseAccount, unemploymentLiabilityAccount;  // 6 each
  std::string unemploymentFlags;    // tips, miscellaneous 1-3: "Y" subject to it
};

struct DistributionSetup {
  std::array<std::string, kDistributionSlots> accounts;  // 6 characters, right-justified
  std::string departmentFlags;  // 24: slots 0-22, then the state tax and unemployment accounts
  std::array<std::string, kEntryDescriptions> descriptions;
  bool tipsThroughPayroll = false;          // options 61 "Y"
  std::array<bool, 3> miscNotDisbursed{};   // options 294-296 "N"
  double futaRate = 0;                      // tax record 4 at 34, hundredths of a percent
  double futaWageLimit = 0;                 // at 38
  std::string futaEarningsFlags = "NNNN";   // at 22-25: tips, miscellaneous 1-3 "Y"
  std::array<bool, 6> deductionOutOfUnemploymentWages{};  // tax record 2 at 4k + 106 "N"
  std::array<PostingTaxCode, kLastTaxCode + 1> taxCodes;  // by code number; 5-160 used
};

// The setup from the options record and the tax file (records 2, 4 and 5-160).
DistributionSetup BuildDistributionSetup(const PayrollOptions& options, const TaxRecordReader& read);

// The entry descriptions 0-29 ("NET PAY", ..., deduction names + " DED.", income
// names + " INC.", ..., "INDUSTRIAL INS. LIABILITY").
std::array<std::string, kEntryDescriptions> EntryDescriptions(const DeductionDefinitions& deductions,
                                                              const PayrollOptions& options);

// An account as the options record holds it, as 6 characters right-justified.
std::string AccountText(double account);

// One entry: the work key and the signed amount (debit positive, credit negative).
struct DistributionEntry {
  std::string key;
  double amount = 0;
};

// The entries of one employee, in the order they are made. The employee's status
// is not looked at here (the caller distributes status "4" only).
std::vector<DistributionEntry> DistributeEmployee(const DistributionSetup& setup, const EmployeeRecord0& r0,
                                                  const EmployeeRecord1& r1, const EmployeeRecord2& r2);

// A work line: what the entries of its key came to, in cents.
struct WorkLine {
  int64_t debitCents = 0;
  int64_t creditCents = 0;
};
using WorkLines = std::map<std::string, WorkLine>;

// Adds entries into the work lines: an entry below one cent is not made; one of 0
// or more adds to the debits, a negative one to the credits.
void AddToWorkLines(WorkLines& lines, const std::vector<DistributionEntry>& entries);

// How the register hands its lines to the G/L.
enum class TransferMode { None, Detail, Summary };

struct RegisterTotals {
  int count = 0;
  int64_t debitCents = 0, creditCents = 0;
};

struct TransactionRegister {
  std::vector<std::string> columnHeadings;  // the two lines under every page heading
  std::vector<std::string> lines;           // the body, in print order
  std::vector<TempGLTransactionRecord> transfers;
  RegisterTotals totals;
};

// The register's body and the transfer records of `lines`: each work line, then
// per account a dash line and the account's totals, at the end the grand totals.
// Detail mode writes each line's records after it (credit first, then debit, each
// only when at least one cent) with the line's description; summary mode the
// account's records after its totals with a blank description.
TransactionRegister BuildTransactionRegister(const WorkLines& lines,
                                             const std::array<std::string, kEntryDescriptions>& descriptions,
                                             int16_t periodEnding, TransferMode mode);

// The description a work line prints with (and detail transfers carry).
std::string WorkLineDescription(const std::string& key, const WorkLine& line,
                                const std::array<std::string, kEntryDescriptions>& descriptions);

// Half away from zero: amount x percent / 100 to cents, exactly.
double PercentOfAmount(double amount, double percent);

}  // namespace suite
