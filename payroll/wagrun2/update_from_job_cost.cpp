// Selection 10, Update From Job Cost: the time job-cost processing left in the job
// transfer file goes into the payroll transactions of the current period, employee
// by employee, under the job-cost-to-payroll update semaphore (so job cost does not
// write the file meanwhile) and the payroll module's shared hold. Every transfer
// record is listed on the control report with its error, if any; the hours groups of
// the transaction records are put in order at the end; the transfer file is deleted
// when all of it was read.
//
// Each applied record is removed from the transfer file in the same unit of work as
// the employee's transaction records, so a run stopped anywhere, or an employee
// another program holds, leaves in the file exactly the records not yet applied: a
// second run takes those, never one twice. Records with errors stay until the file
// is deleted, as job cost must send them again.
#include "common/locks/module_semaphore.h"
#include "common/records/suite_records.h"
#include "payroll/lib/employee_file.h"
#include "payroll/lib/job_cost_update_lock.h"
#include "payroll/lib/job_transfer_file.h"
#include "payroll/lib/payroll_files.h"
#include "payroll/lib/payroll_library.h"
#include "payroll/lib/payroll_menu.h"
#include "payroll/lib/payroll_records.h"
#include "payroll/lib/payroll_screen.h"
#include "payroll/lib/payroll_units.h"
#include "payroll/wagrun2/job_cost_update.h"
#include "payroll/wagrun2/period_end_steps.h"
#include "payroll/wagrun2/wagrun2.h"
#include "runtime/core/money.h"
#include "runtime/core/shared_block.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/program_variables.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

constexpr int kJobCost = 8;
constexpr const char* kTitle = "Update From Job Cost Control Report";
constexpr const char* kInUse = "IN USE BY ANOTHER PROGRAM";

struct JobCostUpdateHeld {
  ~JobCostUpdateHeld() { UnlockJobCostUpdate(); }
};
struct EmployeeLockHeld {
  ~EmployeeLockHeld() { UnlockEmployee(); }
};

struct TransferEntry {
  std::string key;
  int32_t position = 0;
  JobTransferRecord record;
};

// The employee's transaction pair as it is on file, or the empty pair.
struct TransactionPair {
  TransactionRecord0 record0;
  TransactionRecord1 record1;
  bool have0 = false, have1 = false;
};

bool ReadTransaction(const std::string& key, std::string& record) {
  if (!ReadRecordByExactKey(kPayrollTransactionSlot, 1, key)) {
    if (Shared().FileStatus > kStatusKeyNotFound) ReportPayrollFileError();
    return false;
  }
  record = Shared().Files.RecordBuffer[kPayrollTransactionSlot];
  return true;
}

TransactionPair ReadPair(const EmployeeEntry& e) {
  TransactionPair pair{EmptyTransaction0(e.Department(), e.EmployeeId()),
                       EmptyTransaction1(e.Department(), e.EmployeeId()), false, false};
  std::string record;
  if (ReadTransaction(EmployeeKey1(e.Department(), e.EmployeeId(), '0'), record)) {
    pair.record0 = TransactionRecord0Layout().Unpack(record);
    pair.have0 = true;
  }
  if (ReadTransaction(EmployeeKey1(e.Department(), e.EmployeeId(), '1'), record)) {
    pair.record1 = TransactionRecord1Layout().Unpack(record);
    pair.have1 = true;
  }
  return pair;
}

// Writes one transaction record: rewritten when on file, added when not.
int16_t WriteTransaction(const std::string& key, const std::string& record, bool onFile) {
  auto& s = Shared();
  if (!onFile) return AddRecordWithKeys(kPayrollTransactionSlot, record, {key});
  if (!SeekExactKey(kPayrollTransactionSlot, 1, key)) return s.FileStatus;
  s.Files.RecordBuffer[kPayrollTransactionSlot] = record;
  RewriteRecord();
  return s.FileStatus;
}

class JobCostUpdate {
 public:
  void Run() {
    auto& s = Shared();
    if (!files_.Open()) return;
    jobSlot_ = static_cast<int16_t>(LastSlot());
    EmployeeEntry first;
    if (!FirstEmployeeEntryFrom("", first)) {
      PayrollMessage("", s.Files.FileDescription[kEmployeeSlot] + " not found. ");
      return;
    }
    grossAccount_ = GrossPayAccountText(PayrollLibrary().Options.glAccounts[13], SuiteCopies().AccountLength);
    if (!OpenStepReport(kTitle, 80)) return;
    page_.emplace(kTitle, JobTimeColumnHeadings(), lines_);
    page_->Heading();

    ShowMarkup("[M1101S19H]READING TEMPORARY FILE...<>");
    std::vector<TransferEntry> entries;
    PassOverKeyRange(jobSlot_, 1, "", "", [&](const PassEntry& e) {
      entries.push_back({e.key, e.position, JobTransferRecordLayout().Unpack(e.record)});
      return true;
    });
    ReportPayrollFileError();
    if (entries.empty()) {
      PayrollMessage("", "Temporary File is empty");
      End(false);
      return;
    }
    bool complete = true;
    for (const TransferEntry& t : entries) {
      const Applied applied = Apply(t);
      if (applied == Applied::DiskFull) {
        complete = false;
        break;
      }
      if (applied == Applied::Kept) complete = false;
    }
    OrderHoursGroups();
    for (const std::string& line : JobTimeTotalLines(totals_)) page_->Body(line);
    End(complete);
  }

 private:
  enum class Applied { Done, Error, Kept, DiskFull };

  static int LastSlot() {
    int last = 0;
    for (int slot = 1; slot <= kFileSlots; ++slot)
      if (!Shared().Files.FileName[static_cast<size_t>(slot)].empty()) last = slot;
    return last;
  }

  void Count(const JobTransferRecord& r, const std::string& error) {
    if (error.empty()) {
      totals_.appliedHours = RoundMoney(totals_.appliedHours + r.hours);
      totals_.appliedEarnings = RoundMoney(totals_.appliedEarnings + r.earnings);
    } else {
      ++totals_.errors;
      totals_.errorHours = RoundMoney(totals_.errorHours + r.hours);
      totals_.errorEarnings = RoundMoney(totals_.errorEarnings + r.earnings);
    }
    page_->Body(JobTimeLine(r, error));
  }

  Applied Apply(const TransferEntry& t) {
    auto& s = Shared();
    const JobTransferRecord& r = t.record;
    const std::string code = PadText(r.employeeCode, 6);
    ShowMarkup("[M1301KL]WORKING ON [H]" + MarkupLiteral(code) + "[L]...<>");
    if (code != employee_) {
      employee_ = code;
      averages_ = JobTimeAverages{};
    }
    EmployeeEntry e;
    if (!FindEmployeeEntry(code.substr(0, 2), code.substr(2, 4), e)) {
      Count(r, "INVALID EMPLOYEE CODE");
      return Applied::Error;
    }
    if (!LockEmployee(e.position)) {
      Count(r, kInUse);
      return Applied::Kept;
    }
    EmployeeLockHeld unlock;
    TransactionPair pair = ReadPair(e);
    JobTimeAverages averages = averages_;
    const JobTimeApplied applied = ApplyJobTime(r, e.PayType(), grossAccount_, pair.record0, pair.record1, averages);
    if (!applied.error.empty()) {
      Count(r, applied.error);
      return Applied::Error;
    }
    const int16_t written = WritePayrollUnit(s.Files.FileDescription[kPayrollTransactionSlot], [&] {
      int16_t status = WriteTransaction(EmployeeKey1(e.Department(), e.EmployeeId(), '0'),
                                        TransactionRecord0Layout().Pack(pair.record0), pair.have0);
      if (status == kStatusOk && (applied.record1Changed || !pair.have1))
        status = WriteTransaction(EmployeeKey1(e.Department(), e.EmployeeId(), '1'),
                                  TransactionRecord1Layout().Pack(pair.record1), pair.have1);
      if (status == kStatusOk) {
        // The record is taken: it leaves the transfer file with the change.
        s.FileSlot = jobSlot_;
        s.Files.KeyNumber[static_cast<size_t>(jobSlot_)] = 1;
        s.Files.KeyValue[static_cast<size_t>(jobSlot_)] = t.key;
        s.Files.RecordPosition[static_cast<size_t>(jobSlot_)] = t.position;
        DeleteKey();
        status = s.FileStatus;
      }
      return status;
    });
    if (written == kStatusDiskFull) {
      PayrollMessage("038");
      Count(r, kInUse);
      return Applied::DiskFull;
    }
    if (written != kStatusOk) {
      if (!InUseElsewhere(written)) {
        s.FileStatus = written;
        ReportPayrollFileError();
      }
      Count(r, kInUse);
      return Applied::Kept;
    }
    averages_ = averages;
    Count(r, "");
    return Applied::Done;
  }

  // The final step: in every transaction record "1" the filled hours groups first.
  void OrderHoursGroups() {
    auto& s = Shared();
    for (const EmployeeEntry& e : EmployeeEntriesBetween("", "")) {
      std::string raw;
      const std::string key = EmployeeKey1(e.Department(), e.EmployeeId(), '1');
      if (!ReadTransaction(key, raw)) continue;
      TransactionRecord1 r1 = TransactionRecord1Layout().Unpack(raw);
      if (!CompactHoursGroups(r1)) continue;
      std::string packed = raw;
      TransactionRecord1Layout().Pack(r1, packed);
      const int16_t written = WritePayrollUnit(s.Files.FileDescription[kPayrollTransactionSlot],
                                               [&] { return WriteTransaction(key, packed, true); });
      if (written != kStatusOk && !InUseElsewhere(written)) {
        s.FileStatus = written;
        ReportPayrollFileError();
      }
    }
  }

  void End(bool wholeFileRead) {
    CloseAllFiles();
    if (wholeFileRead) {
      int16_t status = 0;
      DeleteKeyedFile(JobTransferFileName(SuiteCopies().ModuleDataPath[kJobCost - 1], ProgramShared().CompanyCode),
                      status);
    }
    PrintEndOfReport(lines_, kTitle);
    CloseStepReport();
  }

  StepFiles files_ = [] {
    StepFiles f;
    const std::string& co = ProgramShared().CompanyCode;
    f.Add(JobTransferFileName(SuiteCopies().ModuleDataPath[kJobCost - 1], co), "JOB TRANSFER FILE FOR COMPANY " + co,
          kModeShared);
    return f;
  }();
  int16_t jobSlot_ = 0;
  std::string grossAccount_;
  int lines_ = 0;
  std::optional<PagedReport> page_;
  std::string employee_;
  JobTimeAverages averages_;
  JobTimeTotals totals_;
};

}  // namespace

void UpdateFromJobCost() {
  const auto& lib = PayrollLibrary();
  const std::string& co = ProgramShared().CompanyCode;
  if (SuiteCopies().InstalledModules[kJobCost - 1] != kModuleInstalled) {
    PayrollMessage("", "JOB COST MODULE NOT INSTALLED FOR COMPANY - " + co);
    ShowPayrollMenu();
    return;
  }
  LockModuleShared(lib.PayrollDataPath, "PR");
  int refused = 1;
  LockJobCostUpdate(SuiteCopies().ModuleDataPath[kJobCost - 1], refused);
  if (refused != 0) {
    ShowPayrollMenu();
    return;
  }
  {
    JobCostUpdateHeld unlock;
    JobCostUpdate().Run();
  }
  ShowPayrollMenu();
}

}  // namespace suite
