// WAGRUN2's function table, start-up, opener and the steps the dispatch takes
// before a function; see wagrun2.h.
#include "payroll/wagrun2/wagrun2.h"

#include "common/records/suite_records.h"
#include "payroll/lib/payroll_files.h"
#include "payroll/lib/payroll_menu.h"
#include "payroll/lib/payroll_open.h"
#include "payroll/lib/payroll_screen.h"
#include "payroll/lib/employee_file.h"
#include "payroll/lib/payroll_units.h"
#include "payroll/wagrun2/post_current_period.h"
#include "runtime/core/shared_block.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/program/program_variables.h"
#include "runtime/program/run_time.h"
#include "runtime/reports/report_output.h"

namespace suite {
namespace {

// Printer-assignment entries of the reports.
constexpr int kHoursEarningsPrinter = 5;
constexpr int kPayrollRegisterPrinter = 6;
constexpr int kDeductionRegisterPrinter = 7;
constexpr int kPostingPrinter = 8;
// Entry 9 belongs to selection 10. The close, selection 9, chooses no report output, so entry and
// selection numbers part after 8.
constexpr int kJobCostPrinter = 9;

int16_t CompanySlot() {
  // Looks for the first slot whose file name begins with the company file's name. Slots count from
  // 1, which leaves 0 free to mean not open.
  for (int16_t slot = 1; slot <= kFileSlots; ++slot)
    if (Shared().Files.FileName[static_cast<size_t>(slot)].rfind(std::string(kCompanyFileName), 0) == 0) return slot;
  return 0;
}

// Before posting and closing: the company record must be free to be locked and
// written (no one is installing or changing the company). False after the message
// and the payroll menu.
bool CompanyRecordAvailable() {
  auto& s = Shared();
  const std::string& co = ProgramShared().CompanyCode;
  const int16_t slot = CompanySlot();
  if (slot == 0 || !ReadRecordByExactKey(slot, 1, CompanyRecordKey(co))) {
    PayrollMessage("", "Error reading Company File record for Company " + co);
    ShowPayrollMenu();
    return false;
  }
  int16_t granted = 0;
  // LockRecord and UnlockRecord work on the current slot, so it is set before each. A grant of -1
  // means the lock was obtained.
  s.FileSlot = slot;
  LockRecord(1, granted);
  if (granted != -1) {
    PayrollMessage("", "Company File record for Company " + co + " is in use by another program.");
    ShowPayrollMenu();
    return false;
  }
  // Kept aside and put back after the seek inside the unit, so the record is rewritten with its
  // contents unchanged. The write serves only to show that the record can be written.
  const std::string record = s.Files.RecordBuffer[static_cast<size_t>(slot)];
  const int16_t written = WritePayrollUnit(s.Files.FileDescription[static_cast<size_t>(slot)], [&]() -> int16_t {
    if (!SeekExactKey(slot, 1, CompanyRecordKey(co))) return s.FileStatus;
    s.Files.RecordBuffer[static_cast<size_t>(slot)] = record;
    RewriteRecord();
    return s.FileStatus;
  });
  s.FileSlot = slot;
  // Released whatever the write gave: this is a check beforehand, and the record is not held
  // during the posting or close that follows.
  UnlockRecord(1);
  if (written == kStatusOk) return true;
  if (!InUseElsewhere(written)) PayrollMessage("", "Error reading Company File record for Company " + co);
  ShowPayrollMenu();
  return false;
}

}  // namespace

void StartWagrun2() {
  CheckFileSystem();
  if (Shared().FileStatus != 0) ShowPayrollMenu();
}

void OpenWagrun2Files() {
  OpenPayrollFiles();
  // The field position tables are loaded only after a good open; a failed one leaves its status in
  // the shared block.
  if (Shared().FileStatus != 0) return;
  LoadFieldPositionTables();
}

void RunHoursEarningsReport() {
  if (ChoosePayrollReportOutput(kHoursEarningsPrinter)) HoursEarningsReport();
}

void RunPayrollRegister() {
  if (ChoosePayrollReportOutput(kPayrollRegisterPrinter)) PrintPayrollRegister();
}

void RunDeductionRegister() {
  if (ChoosePayrollReportOutput(kDeductionRegisterPrinter)) DeductionRegister();
}

void RunPostCurrentPeriod() {
  // The company check comes before the choice of output, so a busy company ends the selection
  // before the user picks a printer. The hand-over lives for this one call and takes the first
  // half's results to the second, which is skipped after a cancel.
  if (!CompanyRecordAvailable()) return;
  if (!ChoosePayrollReportOutput(kPostingPrinter)) return;
  PostingHandOver handOver;
  if (PostCurrentPeriod(handOver)) PostCurrentPeriodPart2(handOver);
}

void RunCloseQuarterOrYear() {
  if (!CompanyRecordAvailable()) return;
  CloseQuarterOrYear();
}

void RunUpdateFromJobCost() {
  if (ChoosePayrollReportOutput(kJobCostPrinter)) UpdateFromJobCost();
}

ModuleProgram Wagrun2Program() {
  ModuleProgram program;
  program.headingMarkup = "[W06M0101]PRPROC2<>";
  program.errorFileName = "PRERROR";
  program.helpFileName = "PRHELP2";
  program.titleWidth = 36;
  program.startUp = StartWagrun2;
  program.openFiles = OpenWagrun2Files;
  // Selections 1 to 4 have no entry, as they belong to WAGRUN1. Selection 11 goes straight to its
  // function: it prints no report, makes no company-record check and takes its own module lock.
  program.functions = {{5, RunHoursEarningsReport}, {6, RunPayrollRegister},   {7, RunDeductionRegister},
                       {8, RunPostCurrentPeriod},   {9, RunCloseQuarterOrYear}, {10, RunUpdateFromJobCost},
                       {11, TransferTaxCodes}};
  program.notImplementedText = kProgramNotImplementedText;
  program.showModuleMenu = ShowPayrollMenu;
  return program;
}

}  // namespace suite
