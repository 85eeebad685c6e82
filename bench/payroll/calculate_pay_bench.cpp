// Pay-calculation benchmark: a company of 10,000 employees in a scratch directory
// (a quarter of them hourly with overtime, a quarter salaried with a pre-tax
// deduction, a quarter commission and a quarter draw, with the commission entered
// as the period's exception), calculated once through the payroll files as Calculate
// Pay does it (the employee lock, three records and the exceptions read, the pay
// calculation, records "1" and "0" and key 2 written in one unit of work), and the
// pay calculation alone on records in memory. Microseconds per employee are
// printed; nothing is asserted.
//
// Usage: calculate_pay_bench [--quick] [--dir PATH]
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "payroll/lib/company_files.h"
#include "payroll/lib/employee_file.h"
#include "payroll/lib/payroll_files.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_records.h"
#include "payroll/pay/pay_period.h"
#include "payroll/wagrun1/calculate_pay.h"
#include "runtime/core/dates.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"

namespace {

using namespace suite;
using Clock = std::chrono::steady_clock;

// Measures the pay calculation twice over the same employees: first PlanEmployeePay on packed
// records in memory, then CalculateEmployeePay through the payroll files. MakeEmployee builds the
// records, and main adds them to the files that OpenTable has put in the shared slots. The options
// record must be unpacked into PayrollLibrary() and the run context loaded and dated before either
// pass, since both work from that context. Check ends the program at the first failed set-up step
// and prints the shared file status, which tells something only when the step was a file call.
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "benchmark step failed: %s (file status %d)\n", what, Shared().FileStatus);
    std::exit(1);
  }
}

// Divides the whole time by n: 0.5 s for 10,000 employees prints 50.0 us. The file pass gives the
// number really calculated as n, not the number asked for.
void Report(const char* what, int n, Clock::duration took) {
  const double micros = std::chrono::duration<double, std::micro>(took).count() / n;
  std::printf("  %-58s %9.1f us/employee  (%d employees, %.2f s)\n", what, micros, n,
              std::chrono::duration<double>(took).count());
}

// The records are kept packed, as they go to the files. Both transaction strings stay empty for an
// employee without exceptions, and main tests transaction0 for that.
struct Employee {
  std::string record0, record1, record2, transaction0, transaction1, key2;
};

// The result depends on n alone. The cycle changes with every n and the type with every fourth, so
// 16 employees in a row cover each pair once: n = 6 gives cycle 'S' (6 % 4 = 2) and type 'S' (6 /
// 4 = 1). Numbers are unique up to 10,000 employees.
Employee MakeEmployee(int n) {
  static const char kCycles[] = {'W', 'B', 'S', 'M'};
  static const char kTypes[] = {'H', 'S', 'C', 'D'};
  char id[8];
  std::snprintf(id, sizeof id, "%04d", n % 10000);
  const std::string department = n < 5000 ? "10" : "11";
  EmployeeRecord0 r0 = EmployeeRecord0Layout().Blank();
  r0.department = department;
  r0.employeeId = id;
  r0.recordType = '0';
  r0.name = "EMPLOYEE " + std::string(id);
  r0.active = 'A';
  r0.eicStatus = 'N';
  r0.shift = '1';
  r0.payCycle = kCycles[n % 4];
  r0.payType = kTypes[(n / 4) % 4];
  // The field holds ten times the rate: 187.5 for type 'H' and 480,000 for the other three.
  r0.payRateTimesTen = (r0.payType == 'H' ? 18.75 : 48000.0) * 10;
  r0.federalStatus = "SMH"[n % 3];
  // Types 'C' and 'D' are marked '1', and the same mark decides below whether transaction records
  // are built, so the two cannot disagree.
  r0.processingStatus = r0.payType == 'C' || r0.payType == 'D' ? '1' : '0';
  r0.lastCheckDate = kDateNotSet;
  for (auto& code : r0.taxCodes) code = {};  // no state or local tax codes
  EmployeeRecord1 r1 = EmployeeRecord1Layout().Blank();
  r1.department = department;
  r1.employeeId = id;
  r1.recordType = '1';
  r1.weeklyStandardHours = {40, 4, 0};
  if (r0.payType == 'S') r1.standingDeduction[2] = 5;  // 401(k), percent
  for (auto& line : r1.distribution) line.account = "000000";
  EmployeeRecord2 r2 = EmployeeRecord2Layout().Blank();
  r2.department = department;
  r2.employeeId = id;
  r2.recordType = '2';
  // Goes from 0 to 195,000 in steps of 5,000 and starts again at every 40th employee.
  r2.yearToDate[0] = 5000.0 * (n % 40);  // some past the social-security base
  Employee e;
  e.record0 = EmployeeRecord0Layout().Pack(r0);
  e.record1 = EmployeeRecord1Layout().Pack(r1);
  e.record2 = EmployeeRecord2Layout().Pack(r2);
  // Taken from the filled record 0, so it has to come after the fields are set.
  e.key2 = EmployeeKey2(r0);
  if (r0.processingStatus == '1') {
    TransactionRecord0 t0 = TransactionRecord0Layout().Blank();
    t0.department = department;
    t0.employeeId = id;
    t0.recordType = '0';
    t0.amounts[3] = 1250;
    for (auto& line : t0.distribution) line.account = "000000";
    // Only the employee and the record type are filled in; the rest stays as Blank() gives it.
    TransactionRecord1 t1 = TransactionRecord1Layout().Blank();
    t1.department = department;
    t1.employeeId = id;
    t1.recordType = '1';
    e.transaction0 = TransactionRecord0Layout().Pack(t0);
    e.transaction1 = TransactionRecord1Layout().Pack(t1);
  }
  return e;
}

// The files must exist already, so main creates them first. The last table entry is dropped before
// the slots are filled, which relies on the company file standing last.
void OpenTable() {
  PayrollFileSet set{"", "01", "01", false, "", ""};
  auto table = PayrollFileTable(set);
  table.pop_back();  // no company file needed
  FillPayrollFileSlots(table);
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  Check(status == 0, "open the payroll file table");
}

}  // namespace

int main(int argc, char** argv) {
  int employees = 10000;
  std::string dir;
  bool scratch = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) employees = 1000;
    else if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) dir = argv[++i];
  }
  if (dir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "payroll-bench-XXXXXX").string();
    Check(mkdtemp(pattern.data()) != nullptr, "make the scratch directory");
    dir = pattern;
    scratch = true;
  }
  // No payroll call is given dir, so the working directory is what puts the files there. A
  // directory given with --dir must exist, as current_path throws otherwise.
  std::filesystem::current_path(dir);
  Check(CreatePayrollCompanyFiles("", "01", false) == 0, "create the company's payroll files");

  std::printf("Calculate Pay, %d employees (scratch directory %s)\n", employees, dir.c_str());
  OpenTable();
  std::vector<Employee> all;
  for (int n = 0; n < employees; ++n) all.push_back(MakeEmployee(n));
  for (const Employee& e : all) {
    // The first six characters of record 0 begin the keys of all the employee's records, and the
    // digit after them is the record type. Record 0 alone gets a second key.
    const std::string prefix = e.record0.substr(0, 6);
    Check(AddRecordWithKeys(kEmployeeSlot, e.record0, {prefix + "0", e.key2}) == 0, "add record 0");
    Check(AddRecordWithKeys(kEmployeeSlot, e.record1, {prefix + "1"}) == 0, "add record 1");
    Check(AddRecordWithKeys(kEmployeeSlot, e.record2, {prefix + "2"}) == 0, "add record 2");
    if (!e.transaction0.empty()) {
      Check(AddRecordWithKeys(kPayrollTransactionSlot, e.transaction0, {prefix + "0"}) == 0, "add exceptions");
      Check(AddRecordWithKeys(kPayrollTransactionSlot, e.transaction1, {prefix + "1"}) == 0, "add hours lines");
    }
  }
  LoadFieldPositionTables();
  // The record read lands in the buffer of slot 1 and is unpacked from there at once, before
  // another read can replace it.
  Check(ReadRecordByExactKey(1, 1, "PR"), "read the options");
  PayrollLibrary().Options = PayrollOptionsLayout().Unpack(Shared().Files.RecordBuffer[1]);

  PayRunContext context;
  std::string fault;
  Check(LoadPayRunContext(context, fault), fault.c_str());
  // Set after the context is loaded and before the loop, which works out the beginning of each of
  // the four cycles from this date.
  context.run.periodEnding = ParseDate("03/13/26").dayNumber;
  for (size_t k = 0; k < 4; ++k)
    context.run.cycleBeginning[k] = DefaultPeriodBeginning(kPayCycles[k], context.run.periodEnding);

  // The calculation alone, on the records in memory.
  volatile double sink = 0;
  auto start = Clock::now();
  for (const Employee& e : all) {
    EmployeePayRecords records{e.record0, e.record1, e.record2, {}, {}};
    if (!e.transaction0.empty()) {
      records.transaction0 = e.transaction0;
      records.transaction1 = e.transaction1;
    }
    const auto pay = PlanEmployeePay(context.run, context.read, records, {});
    // The first problem is printed before the check stops the run, because the check itself only
    // names the step. No result at all also fails it.
    if (pay && !pay->problems.empty()) std::fprintf(stderr, "%s\n", pay->problems.front().message.c_str());
    Check(pay && pay->problems.empty(), "calculate in memory");
    sink = sink + pay->net;
  }
  Report("the pay calculation alone (records in memory)", employees, Clock::now() - start);

  // The whole step over the files, as the all-departments run makes it.
  start = Clock::now();
  // The clock already runs, so listing the employees and looking each one up again below are part
  // of the measured time.
  const std::vector<EmployeeEntry> entries = EmployeeEntriesBetween("", "");
  int calculated = 0;
  for (const EmployeeEntry& listed : entries) {
    EmployeeEntry entry;
    Check(FindEmployeeEntry(listed.Department(), listed.EmployeeId(), entry), "find the employee");
    std::string why;
    // An employee with any other result is left out of the count and the run goes on. The exit
    // code then shows the shortfall.
    if (CalculateEmployeePay(entry, context, {}, why) == EmployeePayResult::Calculated) ++calculated;
  }
  Report("Calculate Pay through the files (lock, read, calculate, write)", calculated, Clock::now() - start);
  CloseAllFiles();
  (void)sink;
  if (scratch) {
    // Leaves the scratch directory before removing it. The error code keeps a failed removal from
    // throwing, so the result of the run still decides the exit code.
    std::filesystem::current_path("/");
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  return calculated == employees ? 0 : 1;
}
